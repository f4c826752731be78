// The bearing-pressure check of the main beam at its supports: a table with a
// row per support point of the result buffer of the design code in force, a
// note naming the supports without a check, a note on user-defined k_c,90, a
// line per support whose k_c,90 the program chose with the rule that gave it,
// and the verdict line.

#include "report/bearing_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "checks/bearing_check.h"
#include "checks/bearing_kc90.h"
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

std::string mm(double v) { return Kav_Format_String("%.0lf mm", v); }

// Why k_c,90 is what it is, in code page 850 (≥ and ≤ are the print
// font's symbol bytes 0xF2 and 0xF3).
std::string kc90_condition(const Kc90Choice& k, double value) {
    const std::string ge = "\xF2", le = "\xF3";
    const std::string member = k.member == Kc90Member::Glulam ? "Brettschichtholz" : "Nadelvollholz";
    const std::string bearing = k.bearing == Kc90Bearing::Discrete ? "Einzelauflager" : "kontinuierliche Auflagerung";
    const std::string l1 = std::isinf(k.l1) ? "kein benachbartes Lager, keine Einzellast"
                                             : Cp850("l╬\\1╬r = ") + mm(k.l1) +
                                                   (k.reason == Kc90Reason::ShortDistance ? " < " : " " + ge + " ") +
                                                   "2h = " + mm(2 * k.h);
    switch (k.reason) {
    case Kc90Reason::Increased:
        return member + ", " + bearing + ", " + l1 +
               (k.member == Kc90Member::Glulam && k.bearing == Kc90Bearing::Discrete
                    ? ", l = " + mm(k.l) + " " + le + " 400 mm"
                    : "");
    case Kc90Reason::ShortDistance: return member + ", " + l1;
    case Kc90Reason::LongContact: return member + ", " + bearing + ", l = " + mm(k.l) + " > 400 mm";
    case Kc90Reason::BuiltUp: return Cp850("Gurt oder unteres Teil des zusammengesetzten Querschnitts liegt auf, keine Erhöhung");
    case Kc90Reason::Clt: return Cp850("Brettsperrholz, keine Erhöhung");
    case Kc90Reason::Material: break;
    }
    return Cp850(value == 1.0 ? "erhöht nur für Nadelvollholz und Brettschichtholz" : "Wert des Werkstoffs");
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
            if (kc90 < 0 || value(*block, SR_KC90_2, i) < 0) {
                user = true;
            } else if (bar && bar->element) {
                const double width = bar->element->support_width;
                const Kc90Choice k = Support_Kc90(bar, Bearing_Contact_Length(width, ec5), kc90);
                // The rule is named only beside the value it gave (results
                // of another input than the support's say nothing).
                if (std::abs(k.value - kc90) < 1e-9)
                    automatic.push_back(Cp850(Kav_Format_String(" k╬\\c,90╬r = %4.2lf an Lager ", kc90) + label +
                                              ": ") +
                                        kc90_condition(k, kc90));
            }
            c[1].values.push_back(lef);
            c[2].values.push_back(lef * value(*block, SR_WIDTH, i));
            c[3].values.push_back(force * 1000.0);
            c[4].texts.push_back(kc90 < 0 ? Kav_Format_String("%4.2lf*", -kc90) : Kav_Format_String("%4.2lf ", kc90));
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
