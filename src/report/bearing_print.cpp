// The bearing-pressure check of the main beam at its supports: a table with a
// row per support point of the result buffer of the design code in force, a
// note naming the supports without a check, a note on user-defined k_c,90, a
// line per support with its effective contact length and the parts of it, a
// line per support whose k_c,90 the program chose with the rule that gave it
// (both from the support's bearing record of the run), and the verdict line.

#include "report/bearing_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "checks/bearing_check.h"
#include "checks/bearing_support.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "connections/conn_predicates.h"
#include "model/bars.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "report/system_blocks.h"
#include "report/report_tables.h"

namespace {

double value(const ResultBlock& b, int r, std::size_t i) {
    const auto a = b[STORE_SUPPORT + r];
    return i < a.size() ? a[i] : 0.0;
}

}  // namespace

void Dru_Print_Bearing_Pressure(KavStream* s) {
    if (!s) return;
    const bool ec5 = Design_Code_Is_EC5();
    const CheckRunState& runs = Check_Run_State();
    const ResultBuffer& buffer = ec5 ? runs.EC5_Results : runs.Din1052_Results;
    const ResultBlock* block = buffer.Block(ec5 ? CHECK_TYPE_EC5_ULS : CHECK_TYPE_DIN_ULS);
    const int rows = block && !block->Is_Deflection() && block->Count() > SUPPORT_UTILISATION ? buffer.n_s : 0;
    const bool ijoist = Is_I_Joist_Material(Component_Settings().material_type[0]) != 0;
    double u_max = 0;
    bool any = false, user = false;
    std::string skipped;
    std::vector<std::string> automatic;  // k_c,90 chosen by the rule, per support
    std::vector<std::string> contact;    // l_ef and its parts, per support
    std::vector<KavColumn> c;
    if (ijoist) {
        c = {Report_Column("Lager", "TXT", 3, 40),          Report_Column("l╬\\ef╬r", "mm", 6, 0), Report_Column("vorh A╬\\P╬r", "N", 8, 0),
             Report_Column("k╬\\mod╬r", "-", 4, 2),          Report_Column("zul A╬\\P╬r", "N", 8, 0), Report_Column("u", "-", 5, 2)};
    } else {
        c = {Report_Column("Lager", "TXT", 3, 40),       Report_Column("l╬\\ef╬r", "mm", 6, 0),     Report_Column("A╬\\ef╬r", "mm╬/2", 8, 0),
             Report_Column("A╬\\P╬r", "N", 8, 0),        Report_Column("k╬\\c90╬r", "TXT", 7, 40), Report_Column("k╬\\mod╬r", "-", 4, 2),
             Report_Column("f╬\\c90d╬r", "N/mm╬/2", 8, 2), Report_Column("╠╬\\c90d╬r", "N/mm╬/2", 8, 2),
             Report_Column("u", "-", 5, 2)};
    }
    KavColumn& u_column = c.back();
    u_column.extreme_mode_1 = u_column.extreme_mode_2 = 2;
    for (int r = 0; r < rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // Supports are named by their node: a node without support (the start
        // of a reinforcement, a hinge) takes a letter too.
        const BeamBar* bar = i < buffer.bar_support.size() ? buffer.bar_support[i] : nullptr;
        const std::string label = Support_Label(bar && bar->number >= 1 ? bar->number : r + 1);
        c[0].texts.push_back(label);
        const double lef = value(*block, SR_CONTACT, i);
        if (lef <= 0.01) {
            for (std::size_t k = 1; k < c.size(); ++k) {
                if (c[k].unit == "TXT") c[k].texts.push_back(" ---");
                else c[k].values.push_back(KAV_DASHES);
            }
            skipped += (skipped.empty() ? "" : ", ") + label;
            continue;
        }
        const double force = value(*block, SR_FORCE, i), kmod = value(*block, SR_KMOD_1, i);
        const double u = value(*block, SR_UTILISATION, i);
        if (ijoist) {
            c[1].values.push_back(lef);
            c[2].values.push_back(force * 1000.0);
            c[3].values.push_back(kmod);
            c[4].values.push_back(value(*block, SR_IJOIST_R, i) * 1000.0);
            c[5].values.push_back(u);
        } else {
            const double kc90 = value(*block, SR_KC90_1, i);
            const SupportBearing* bearing = i < buffer.bearing.size() && buffer.bearing[i].evaluated
                                                ? &buffer.bearing[i]
                                                : nullptr;
            const bool entered = bearing && bearing->kc90_entered && kc90 > 0;
            if (entered) {
                user = true;
            } else if (bearing && std::abs(bearing->kc90[0] - kc90) < 1e-9) {
                // The rule is named only beside the value it gave.
                automatic.push_back(Cp850(Kav_Format_String(" k╬\\c,90╬r = %4.2lf an Lager ", kc90) + label + ": ") +
                                    bearing->kc90_condition);
            }
            if (bearing) contact.push_back(Cp850(" l╬\\ef╬r an Lager " + label + ": ") + Contact_Length_Text(bearing->contact));
            c[1].values.push_back(lef);
            c[2].values.push_back(lef * value(*block, SR_WIDTH, i));
            c[3].values.push_back(force * 1000.0);
            c[4].texts.push_back(Kav_Format_String(entered ? "%4.2lf*" : "%4.2lf ", kc90));
            c[5].values.push_back(kmod);
            c[6].values.push_back(value(*block, SR_FC90D_1, i));
            c[7].values.push_back(value(*block, SR_SIGMA, i));
            c[8].values.push_back(u);
        }
        // A utilisation that is no number is neither met nor failed.
        u_max = std::isnan(u) || std::isnan(u_max) ? std::nan("") : std::max(u_max, u);
        any = true;
    }
    const std::array<int, 3> counts{0, 1, 0};
    const std::array<std::string, 1> title{Cp850("╬bNachweis der Lagerpressung")};
    KavTabelle(s, static_cast<int>(c.size()), rows, c, {}, {}, 0, 0, counts, title, {});
    if (!skipped.empty()) Kav_Text(s, "%s", (Cp850(" ╬bKein Nachweis von Lager ") + skipped + "!").c_str());
    if (!ijoist && user) Kav_Text(s, "%s", Cp850(" ╬b* =  benutzerdefinierter Wert").c_str());
    if (!contact.empty()) {
        const double c_mm = buffer.bearing.empty() ? 30.0 : buffer.bearing.front().contact.c;
        Kav_Text(s, "%s",
                 (Cp850(ec5 ? " l╬\\ef╬r nach DIN EN 1995-1-1, 6.1.5: l + je Seite min(" : " l╬\\ef╬r nach DIN 1052, 10.2.4: l + je Seite min(") +
                  Kav_Format_String("%.0lf mm; a; l; ", c_mm) + Cp850("l╬\\1╬r/2)"))
                     .c_str());
        for (const std::string& line : contact) Kav_Text(s, "%s", line.c_str());
    }
    if (!automatic.empty()) {
        Kav_Text(s, "%s",
                 Cp850(ec5 ? " k╬\\c,90╬r nach DIN EN 1995-1-1, 6.1.5:" : " k╬\\c,90╬r nach DIN 1052, 10.2.4:").c_str());
        for (const std::string& line : automatic) Kav_Text(s, "%s", line.c_str());
    }
    if (any && !std::isfinite(u_max))
        Kav_Text(s, "%s",
                 Cp850(" ╬bNachweis der Lagerpressungen für den Hauptträger nicht bestimmbar: die Ergebnisse "
                       "enthalten ungültige Zahlen.")
                     .c_str());
    else if (any)
        Kav_Text(s, "%s",
                 Kav_Format_String(Cp850(u_max <= 1.0001
                                             ? " ╬bNachweis der Lagerpressungen für den Hauptträger(u = %.3lf) erfüllt!"
                                             : " ╬bNachweis der Lagerpressungen für den Hauptträger(u = %.3lf) nicht "
                                               "erfüllt!")
                                       .c_str(),
                                   u_max)
                     .c_str());
}
