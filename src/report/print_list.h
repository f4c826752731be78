#pragma once
// The print list of the component: the input part, the result part included
// from its own file, the bearing-pressure check, the notch checks at the
// supports, the summary of all utilisations with the verdict, the detail
// check points of built-up sections and CLT floors, the connection messages
// and the messages of the calculation, in this order.
//
// The print selection is the print list's (list 0) of the output lists.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "checks/check_notes.h"

class KavStream;

// Print-list modes: 0 the environment's list, 1 and 2 the standalone list.
inline constexpr int PRINT_LIST_ENVIRONMENT = 0, PRINT_LIST_STANDALONE = 1, PRINT_LIST_SAVE = 2;

// A connection or section message collected by the checks.
struct CheckMessage {
    int code = 0;
    int bar_number = 0;  // from 1
    int detail = 1;      // code 110: -1 start of the bar; codes 22, 23: the fastener column
    int part_index = 0;
};

// The connection and section messages the checks of the last run collected,
// in the order they were first reported (the register of the bars holds at
// most 500).
std::vector<CheckMessage> Check_Message_Table();
// The largest utilisation of the bearing-pressure check over the support
// points of the design code in force (0 when nothing was checked; negative
// values count as 0; NaN when a value is no number).
double Max_Bearing_Pressure_Utilisation();

// The largest utilisations of the checks (all start at 0), and what else
// the verdict rests on: a check that ran, the checks' notes, the messages of
// the connections and of the calculation.
struct UtilisationSummary {
    bool ec5 = true;
    double T = 0;             // load-bearing capacity
    double B = 0;             // bearing pressure at the supports
    double D = 0;             // deflections (DIN EN 1995)
    double D1 = 0, D2 = 0;    // rare and quasi-permanent deflections (DIN 1052)
    double F = 0;             // fire
    double V = 0;             // fastener groups (reinforced beams)
    double W = 0;             // floor vibration (DIN EN 1995, floors)
    double vibration = 0;     // the vibration utilisation as the buffer holds it
    bool any_check_ran = true;
    // Checks that failed without a usable utilisation or could not be made.
    std::vector<CheckNote> notes;
    bool connection_errors = false;   // the connections' register holds messages
    bool calculation_errors = false;  // the calculation protocol received errors
    bool result_part_missing = false; // the result part of the list could not be written
    bool tables_missing = false;      // tables of the result part were left out (no format)
    // The notches at supports with their values (code page 850), printed
    // before the verdict; their u is part of T.
    std::vector<std::string> notch_lines;
    // The rules a check took where the program keeps a model of its own
    // (UTF-8, a line each), printed beside the verdict; they judge nothing.
    std::vector<std::string> rules;
    double U() const;
};
// From the result buffers of the design code in force, the run's flags and
// notes, and the message hooks.
UtilisationSummary Collect_Utilisation_Summary();
// The heading "Ausnutzungen aller Nachweise" with the verdict lines: " Alle
// Nachweise erfüllt!" only when a check ran, nothing was noted, no
// connection or calculation error was reported and every utilisation is at
// most 1.0001; otherwise a line per failed or undetermined check (a noted
// check by its reason instead of its utilisation) and per kind of error.
void Dru_Write_Utilisation_Summary(KavStream* file, const UtilisationSummary& s);

// Positions and utilisations of detail rows: the indices written, at most
// one per 0.02 m step from the smallest position, the row within 0.01 m of
// the step with the largest utilisation (the earlier on a tie).
struct DetailRowPick {
    double x = 0;
    double utilisation = 0;
    bool active = true;
};
std::vector<int> Pick_Detail_Rows(const std::vector<DetailRowPick>& rows);
// CLT rows: the indices written, cold (0x10000) and fire (0x80000) rows not
// within 0.01 m of a written row of their kind; other kinds always.
struct CltRowPick {
    double x = 0;
    int kind = 0;
    bool active = true;
};
std::vector<int> Pick_Clt_Rows(const std::vector<CltRowPick>& rows);

// What a print list is told of the report it becomes, and what the driver
// found while writing it. A list that is not whole, or whose input was not
// saved, says so at its top, above everything else.
struct PrintListRun {
    // Set by the caller: the report this list becomes goes over one of an
    // earlier run.
    bool replaces_report = false;
    // Set by the caller once the run's input could not be saved: the list
    // was computed from input that is not the component's input file.
    bool input_not_saved = false;
    // Set by the caller once the run has failed (what failed first, UTF-8;
    // empty while it has not): a report of such a run is not its result.
    std::string run_failed;
    // Set by the driver: why the last list written is not whole (UTF-8,
    // empty when it is whole).
    std::string incomplete_reason;
};
PrintListRun& Print_List_Run();
void Reset_Print_List_Run();

// The notice at the top of a list: that it is incomplete and why (without
// a verdict, and that it replaced a report of an earlier run where it did),
// that its input was not saved; nothing when neither holds.
void Dru_Write_Run_Notice(KavStream* file, const PrintListRun& run);

// The notice at the top of a list computed on another national-annex set
// than the one the component names (a set not installed here, the warning
// confirmed in the window): both sets named (the names in the file's code
// page). Nothing when the component's set was used.
void Dru_Write_Annex_Notice(KavStream* file, const std::optional<std::string>& component_set,
                            const std::string& used_set);

// The whole print list into `file`; `results_current` is 0 when the results
// are stale (not calculated, or the calculation failed): the list then says
// that the results are missing and prints no result chapter and no verdict.
// The result part is written into its own file (`Write_Result_Part_File`)
// and included; one that could not be written is said in a message, noted
// as a write failure of the run and leaves the list without a verdict too;
// so does one from which tables were left out for lack of their formats
// (`Result_Part_Missing_Formats`). Each is said at the top of the list
// (`Dru_Write_Run_Notice`).
// 1 for a null file (nothing written), else 0.
int Dru_Write_Print_List(KavStream* file, int mode, int results_current);
// The environment's print list: removes every component file "*VUR.KAV",
// writes "_VUR.KAV" with mode 0; 0 when the file cannot be written, else the
// driver's result.
int Dru_Write_VUR_Print_List(int results_current = 1);
