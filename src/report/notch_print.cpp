// The notch checks at the supports of the main beam: table, rule and verdict
// in the load-bearing part of the print list, and the summary's lines.

#include "report/notch_print.h"

#include <algorithm>
#include <cmath>

#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "model/bars.h"
#include "nad/nad_ec5.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/report_tables.h"

// Takes the result buffer of the design code in force, skips points without a check and compares
// each remaining point with the row added last. Two points therefore merge if they follow each
// other in the buffer with the same bar and the same support bar; a notch on the other side of the
// support belongs to another bar and gets its own row.
std::vector<NotchRow> Notch_Rows() {
    std::vector<NotchRow> rows;
    const CheckRunState& runs = Check_Run_State();
    const ResultBuffer& b = Design_Code_Is_EC5() ? runs.EC5_Results : runs.Din1052_Results;
    // The two points of a bar at its supported node are one notch: the
    // larger u of them stands.
    const BeamBar* last_bar = nullptr;
    for (std::size_t k = 0; k < b.notch.size(); ++k) {
        const NotchCheckValues& v = b.notch[k];
        if (!v.checked) continue;
        // The bar list may be shorter than the notch list; a point beyond its end counts as having
        // no bar instead of reading past it.
        const BeamBar* bar = k < b.bar_beam.size() ? b.bar_beam[k] : nullptr;
        if (!rows.empty() && bar == last_bar && rows.back().values.support_bar == v.support_bar) {
            // The whole record is replaced, not u alone, so that h, x, k_v and the stresses of a
            // row belong to the u printed beside them.
            if (v.u > rows.back().values.u) rows.back().values = v;
            continue;
        }
        rows.push_back({Support_Label(v.support_bar), v});
        last_bar = bar;
    }
    return rows;
}

namespace {

// The rule the notches were checked by.
const char* Notch_Rule() {
    // Asks the same switch as Notch_Rows, so the rule named matches the buffer the rows came from.
    return Design_Code_Is_EC5() ? " ╬bk╬\\v╬r nach DIN EN 1995-1-1, 6.5.2, Gl. (6.62)"
                                : " ╬bk╬\\v╬r nach DIN 1052:2008-12 für Ausklinkungen am Auflager";
}

}  // namespace

void Dru_Print_Notch_Checks(KavStream* file) {
    if (!file || !Component_Settings().uls_check) return;
    const std::vector<NotchRow> rows = Notch_Rows();
    if (rows.empty()) return;
    // The loop below fills these columns by index, c[0] to c[9]; a column inserted or moved here
    // needs the same change there.
    std::vector<KavColumn> c = {
        Report_Column("Lager", "TXT", 3, 40),        Report_Column("h", "mm", 6, 0),
        Report_Column("h╬\\ef╬r", "mm", 6, 0),       Report_Column("Ó", "-", 5, 2),
        Report_Column("x", "mm", 6, 0),               Report_Column("k╬\\n╬r", "-", 5, 1),
        Report_Column("k╬\\v╬r", "-", 6, 3),         Report_Column("Í╬\\d╬r", "N/mm╬/2", 8, 2),
        Report_Column("k╬\\v╬r f╬\\v,d╬r", "N/mm╬/2", 9, 2), Report_Column("u", "-", 5, 2)};
    c.back().extreme_mode_1 = c.back().extreme_mode_2 = 2;
    double u_max = 0;
    for (const NotchRow& r : rows) {
        const NotchCheckValues& v = r.values;
        c[0].texts.push_back(r.label);
        c[1].values.push_back(v.h);
        c[2].values.push_back(v.h_ef);
        c[3].values.push_back(v.alpha);
        c[4].values.push_back(v.x);
        c[5].values.push_back(v.k_n);
        c[6].values.push_back(v.k_v);
        c[7].values.push_back(v.tau);
        c[8].values.push_back(v.kv_fvd);
        c[9].values.push_back(v.u);
        // std::max(u_max, NaN) would return u_max and hide the invalid value. NaN is therefore set
        // explicitly and, once set, stays to the end of the loop.
        u_max = std::isnan(v.u) || std::isnan(u_max) ? std::nan("") : std::max(u_max, v.u);
    }
    Report_Table(file, "╬bNachweis der Ausklinkungen am Auflager", c, static_cast<int>(rows.size()));
    Kav_Text(file, "%s", Cp850(Notch_Rule()).c_str());
    Kav_Text(file, "%s",
             Cp850(" ╬bGeschwächte Abschnitte am Auflager gelten als rechtwinklige Ausklinkung (i = 0) auf der "
                   "Auflagerseite, x von Auflagermitte bis zur Ausklinkungsecke.")
                 .c_str());
    // Catches NaN and infinity before the comparison with the limit. The limit 1.0001 leaves room
    // for rounding: u = 1.00005 is printed as 1.000 and counts as fulfilled.
    if (!std::isfinite(u_max))
        Kav_Text(file, "%s",
                 Cp850(" ╬bNachweis der Ausklinkungen nicht bestimmbar: die Ergebnisse enthalten ungültige Zahlen.")
                     .c_str());
    else
        Kav_Text(file, "%s",
                 Kav_Format_String(Cp850(u_max <= 1.0001 ? " ╬bNachweis der Ausklinkungen (u = %.3lf) erfüllt!"
                                                         : " ╬bNachweis der Ausklinkungen (u = %.3lf) nicht erfüllt!")
                                       .c_str(),
                                   u_max)
                     .c_str());
}

// Formats the rows of Notch_Rows under the same ultimate-limit-state switch as the table, so both
// show the same governing values. The verdict is converted to the code page separately because it
// enters as an argument after the format was converted.
std::vector<std::string> Notch_Summary_Lines() {
    std::vector<std::string> lines;
    if (!Component_Settings().uls_check) return lines;
    for (const NotchRow& r : Notch_Rows()) {
        const NotchCheckValues& v = r.values;
        const char* verdict = v.u <= 1.0001 ? "erfüllt" : "nicht erfüllt";
        lines.push_back(Kav_Format_String(
            Cp850(" Ausklinkung am Lager %s: h╬\\ef╬r = %.0f mm, Ó = %.2f, x = %.0f mm, k╬\\v╬r = %.3f, Í╬\\d╬r = "
                  "%.2f N/mm╬/2╬r, k╬\\v╬r f╬\\v,d╬r = %.2f N/mm╬/2╬r, u = %.2f %s")
                .c_str(),
            r.label.c_str(), v.h_ef, v.alpha, v.x, v.k_v, v.tau, v.kv_fvd, v.u, Cp850(verdict).c_str()));
    }
    return lines;
}
