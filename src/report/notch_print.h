#pragma once
// The notch checks at the supports of the main beam (load-bearing check of
// the design code in force): a table with a row per notched support, the
// rule it was checked by and the verdict line, and the lines of the summary
// of all utilisations.

#include <string>
#include <vector>

#include "checks/point_records.h"

class KavStream;

// One notched support: its label and the governing values of its check.
struct NotchRow {
    std::string label;
    NotchCheckValues values;
};
// The notched supports of the last run, in the order of the beam points;
// a support notched on both sides has a row per side.
std::vector<NotchRow> Notch_Rows();

// The table "Nachweis der Ausklinkungen", the rule and the verdict line;
// nothing when no notch was checked.
void Dru_Print_Notch_Checks(KavStream* file);

// The lines of the summary (code page 850), one per notched support with
// h_ef, α, x, k_v, τ_d, k_v f_v,d and u.
std::vector<std::string> Notch_Summary_Lines();
