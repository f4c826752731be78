// Built-up sections of flanges and web: the system part (bar sections, the
// stiffness values of the jointed section in three states, the net section
// values, the fastener rows, then supports, actions and check options) and the
// check results at a detail point.

#include "report/built_up.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "calc/bar_input.h"
#include "checks/check_values.h"
#include "checks/builtup_check.h"
#include "checks/builtup_joint_capacity.h"
#include "checks/check_runs.h"
#include "checks/din_builtup_check.h"
#include "checks/utilisation_rows.h"
#include "connections/conn_factors.h"
#include "connections/conn_messages.h"
#include "materials/fastener_catalogue.h"
#include "model/bar_section_kind.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "report/fastener_description.h"
#include "report/print_list.h"
#include "report/reinforced_beam.h"
#include "report/system_blocks.h"
#include "report/report_tables.h"
#include "report/system_graphic.h"
#include "sheetdata/steel_profiles.h"

namespace {

KavColumn column(const std::string& heading, const char* unit, int width, int decimals) {
    KavColumn c;
    c.heading = Cp850(heading);
    c.unit = Cp850(unit);
    c.width = width;
    c.decimals = decimals;
    return c;
}

// A part's k_mod, with two decimals as the bearing table prints it: the
// values 0.55 and 0.65 of service class 3 would stand as 0.6 and 0.7 with one.
KavColumn kmod_column(const std::string& heading) { return column(heading, "-", 4, 2); }

void table(KavStream* file, const std::string& title, const std::vector<KavColumn>& cols, int rows) {
    const std::array<int, 3> counts{0, 1, 0};
    const std::array<std::string, 1> lines{Cp850(title)};
    KavTabelle(file, static_cast<int>(cols.size()), rows, cols, {}, {}, 0, 0, counts, lines, {});
}

// 1 one part, 2 two parts (kinds 1, 3, 4), 3 three parts (2, 5-8).
int form_group(int kind) {
    if (kind == 1 || kind == 3 || kind == 4) return 2;
    if (kind == 2 || (kind >= 5 && kind <= 8)) return 3;
    return 1;
}

using Bar = ReportBar;

int bar_kind(const ComponentSettings& cs, const Bar& b) {
    return Bar_Section_Kind(cs, b.bar ? b.bar->element.get() : nullptr);
}

// Whether some bar goes without the doubling of the component's section.
bool some_bar_differs(const ComponentSettings& cs, const std::vector<Bar>& list) {
    return std::any_of(list.begin(), list.end(), [&](const Bar& b) { return bar_kind(cs, b) != cs.section_kind; });
}

void sections_table(const ComponentSettings& cs, KavStream* file, const std::vector<Bar>& list) {
    const bool buckling = cs.flange_buckling_check != 0;
    const bool deflection = Design_Code_Is_EC5() ? (cs.winst_check || cs.wfin_check || cs.wnet_fin_check)
                                                  : (cs.rare_check || cs.quasi_permanent_check);
    // A single rectangle (kind 0) is checked for lateral torsional buckling:
    // its factor is k_crit (DIN EN 1995) or k_m (DIN 1052), which no
    // column-buckling value belongs to.
    const bool tipping = cs.section_kind == 0;
    std::vector<KavColumn> c{column("Abschn.", "ZZ", 3, 0), column("x╬\\A╬r", "m", 6, 2), column("x╬\\E╬r", "m", 6, 2),
                             column("l", "m", 6, 2)};
    KavColumn lef = column("l╬\\ef╬r", "m", 6, 2), iz = column("i╬\\z╬r", "mm", 7, 4), k = column("k", "-", 7, 4),
              lambda = column("┼", "-", 7, 4), rel = column("┼╬\\rel,c╬r", "-", 7, 4),
              kc = column(!tipping                ? "k╬\\c╬r"
                          : Design_Code_Is_EC5() ? "k╬\\crit╬r"
                                                 : "k╬\\m╬r",
                          "-", 7, 4),
              lv = column("l╬\\v╬r", "m", 6, 2),
              cant = column("Kragarm", "TXT", 2, 0), sef = column("s╬\\ef╬r", "mm", 6, 1),
              missing = column("Querschnittsausfall", "TXT", 18, 40);
    const SectionPartDimensions dims = Get_Section_Part_Dimensions(cs);
    for (const Bar& b : list) {
        const TimberElement* e = b.bar ? b.bar->element.get() : nullptr;
        const double length = b.bar ? b.bar->length : 0.0;
        c[1].values.push_back(b.xa);
        c[2].values.push_back(b.xa + length);
        c[3].values.push_back(length);
        // l_ef and k_c as the checks took them.
        const ElementStabilityValues taken = e ? Element_Stability_Values(*e) : ElementStabilityValues{};
        lef.values.push_back(e ? taken.lef : 0.0);
        // The buckling values behind the check's kc, recomputed from the
        // same part and l_ef; printed only where they give the kc the check
        // used (a kc given by hand has none).
        const int kind = bar_kind(cs, b);
        const int part = e ? std::clamp(e->compression_flange, 0, Section_Kind_Part_Count(kind) - 1) : 0;
        const auto pi = static_cast<std::size_t>(std::max(part, 0));
        const double kc_used = e ? taken.kc[pi] : 0.0;
        const BuiltUpBuckling bk = Built_Up_Buckling(kind, dims.width[pi], dims.height[pi], cs.material_type[pi],
                                                     cs.grade[pi], e ? taken.lef : 0.0);
        // A bar without its doubling tips as a single rectangle does.
        const bool known = e && !tipping && kind != 0 && e->kcrit_formula && std::fabs(bk.kc - kc_used) < 1e-9;
        iz.values.push_back(known ? bk.i : KAV_DASHES);
        k.values.push_back(known ? bk.k : KAV_DASHES);
        lambda.values.push_back(known ? bk.lambda : KAV_DASHES);
        rel.values.push_back(known ? bk.lambda_rel : KAV_DASHES);
        kc.values.push_back(kc_used);
        int free_end = 0;
        lv.values.push_back(e && !e->ref_length_auto ? e->ref_length : Get_Span_Length(b.bar, &free_end));
        cant.texts.push_back(Deflection_Is_Cantilever(b.bar) ? "x" : "-");
        const bool no_fasteners = !e || e->fastener_kind == kFastenerNone || e->fastener_kind == kFastenerGlued;
        sef.values.push_back(no_fasteners ? KAV_NOT_EXISTING : 1000.0 * e->distances[0]);
        missing.texts.push_back(kind != cs.section_kind ? "keine Aufdoppelung" : "---");
    }
    if (buckling) {
        for (KavColumn* col : {&lef, &iz, &k, &lambda, &rel, &kc}) c.push_back(*col);
    }
    if (deflection) c.push_back(lv), c.push_back(cant);
    c.push_back(sef);
    if (some_bar_differs(cs, list)) c.push_back(missing);
    table(file, "Trägerabschnitte", c, static_cast<int>(list.size()));
}

// The rule that gave a part's length of the gamma method, beside it; the
// notes below the tables give each rule's length.
const char* gamma_length_rule(GammaLengthRule r) {
    switch (r) {
    case GammaLengthRule::SingleSpan: return "Einfeldträger";
    case GammaLengthRule::Continuous: return "Durchlaufträger";
    case GammaLengthRule::Cantilever: return "Kragarm";
    case GammaLengthRule::CarriesHinge: return "Kragarm zum Gelenk";
    case GammaLengthRule::HungSingle: return "eingehängt";
    case GammaLengthRule::HungEndSpan: return "eingehängt, Endfeld";
    default: return "---";
    }
}

void stiffness_tables(const ComponentSettings& cs, KavStream* file, const std::vector<Bar>& list) {
    const int group = form_group(cs.section_kind);
    const char* titles[3] = {"Steifigkeitswerte Gebrauchsfähigkeit Anfangszustand",
                             "Steifigkeitswerte Tragfähigkeit Anfangszustand",
                             "Steifigkeitswerte Tragfähigkeit Endzustand"};
    for (int state = 0; state < 3; ++state) {
        std::vector<KavColumn> c{column("Abschn.", "ZZ", 3, 0)};
        // The length of the gamma values beside it (the span, 0.8 of it in a
        // continuous beam, twice a cantilever's length).
        KavColumn lg = column("l╬\\└╬r", "m", 6, 2), rule = column("Regel", "TXT", 20, 40);
        KavColumn g2 = column("└╬\\2╬r", "-", 6, 4), a2 = column("a╬\\2╬r", "mm", 6, 1);
        KavColumn k1 = column("K╬\\1╬r", "N/mm", 0, 0), g1 = column("└╬\\1╬r", "-", 6, 4),
                  a1 = column("a╬\\1╬r", "mm", 6, 1);
        KavColumn k3 = column("K╬\\3╬r", "N/mm", 0, 0), g3 = column("└╬\\3╬r", "-", 6, 4),
                  a3 = column("a╬\\3╬r", "mm", 6, 1);
        const char* suffix = state == 2 ? "inf" : "inst";
        // EI in kNm² and I in cm⁴: in Nmm² and mm⁴ the values run to 13
        // digits with four meaningless decimals.
        KavColumn ei = column(std::string("EI╬\\ef,") + suffix + "╬r", "kNm╬/2", 10, 1);
        // The creep of the two shares of the deflection: the bending with the
        // effective bending stiffness of the parts and joints at their final
        // moduli, the webs' shear with the web's kdef.
        KavColumn creep_m = column("k╬\\def,M╬r", "-", 7, 4), creep_v = column("k╬\\def,V╬r", "-", 7, 4);
        KavColumn ie = column(std::string("I╬\\ef,") + suffix + "╬r", "cm╬/4", 10, 1);
        // The web's shear of the load-bearing states as the check takes it
        // (B.9): h_q the depth h = h_2 / 2 + a_2 of the web below the neutral
        // axis, A_q the area V / τ_2,max.
        KavColumn hq = column(std::string("h╬\\q,") + suffix + "╬r", "mm", 6, 2);
        KavColumn aq = column(std::string("A╬\\q,") + suffix + "╬r", "mm╬/2", 7, 2);
        for (const Bar& b : list) {
            const BarDerivedValues* d = Get_Bar_Derived_Values(b.bar);
            const bool valid = d && d->valid;
            const GammaResult g = valid ? d->built_up.state[static_cast<std::size_t>(state)] : GammaResult{};
            lg.values.push_back(valid ? d->built_up.l_mm / 1000.0 : KAV_DASHES);
            rule.texts.push_back(Cp850(valid ? gamma_length_rule(d->built_up.l_rule) : "---"));
            // Without derived values there are no slip moduli to print (zeros).
            const std::array<double, 2> K = !valid       ? std::array<double, 2>{}
                                            : state == 0 ? d->built_up.K_ser
                                            : state == 1 ? d->built_up.K_u
                                                         : d->built_up.K_fin;
            // The distances as DIN EN 1995-1-1 Annex B gives them (B.6): a_2
            // of the web positive when the neutral axis lies above the web's
            // centre, a_1 of the upper and a_3 of the lower part towards their
            // own side (both positive). The gamma method keeps positions with
            // the upper part on the negative side.
            g2.values.push_back(g.gamma[0]);
            a2.values.push_back(static_cast<float>(-10.0 * g.a[0]));
            g1.values.push_back(g.gamma[1]);
            a1.values.push_back(static_cast<float>(-10.0 * g.a[1]));
            g3.values.push_back(g.gamma[2]);
            a3.values.push_back(static_cast<float>(10.0 * g.a[2]));
            k1.values.push_back(valid ? K[0] : 0.0);
            k3.values.push_back(valid ? K[1] : 0.0);
            ei.values.push_back(g.EI_ef / 1e5);  // N/mm² cm⁴ to kNm²
            // The creep the final deflections of this section take (its
            // parts with E / (1 + kdef), its joints with their slip creep),
            // not the ratio of the two ultimate states, which follows psi2.
            const double kdef_m = valid ? d->built_up.Bending_Creep() : NAN;
            creep_m.values.push_back(std::isfinite(kdef_m) ? kdef_m : KAV_DASHES);
            creep_v.values.push_back(valid && d->built_up.GA_web > 0 ? d->built_up.kdef_web : KAV_DASHES);
            const double E = valid ? d->built_up.E_ref : 0.0;
            ie.values.push_back(E > 0 ? g.EI_ef / E : KAV_DASHES);
            // A web alone (no doubling) takes the shear on its own rectangle.
            BuiltUpSection s;
            const bool jointed = state > 0 && b.bar && Built_Up_Section_Of(const_cast<BeamBar*>(b.bar), s) &&
                                 Built_Up_Part_Count(s.kind) > 1;
            const double area = jointed ? Built_Up_Web_Shear_Area(s, state - 1) : 0.0;
            hq.values.push_back(area > 0 ? 10.0 * Built_Up_Web_Shear_Depth(s, state - 1) : KAV_DASHES);
            aq.values.push_back(area > 0 ? 100.0 * area : KAV_DASHES);
        }
        c.push_back(lg);
        if (state == 0) c.push_back(rule);
        c.push_back(g2);
        c.push_back(a2);
        if (group >= 2) c.push_back(k1), c.push_back(g1), c.push_back(a1);
        if (group == 3) c.push_back(k3), c.push_back(g3), c.push_back(a3);
        c.push_back(ei);
        if (state == 0) {
            c.push_back(creep_m);
            c.push_back(creep_v);
        } else {
            c.push_back(ie);
            c.push_back(hq);
            c.push_back(aq);
        }
        table(file, titles[state], c, static_cast<int>(list.size()));
    }
    Kav_Text(file, "%s",
             Cp850(std::string(" l╬\\└╬r: Länge des └-Verfahrens nach ") +
                   (Design_Code_Is_EC5() ? "DIN EN 1995-1-1, Anhang B" : "DIN 1052") +
                   ": Stützweite l, im Durchlaufträger 4/5 l, am Kragarm 2 l")
                 .c_str());
    Kav_Text(file, "%s",
             Cp850(" Gelenk im Feld: der Teil vom Auflager zum Gelenk, der das Gelenk trägt, als Kragarm 2 l, "
                   "der eingehängte Teil als Einfeldträger l, "
                   "läuft der Träger über sein Auflager weiter, als Endfeld des Durchlaufträgers 4/5 l")
                 .c_str());
    // What the load-bearing tables' h_q and A_q are (a web alone: "---").
    Kav_Text(file, "%s",
             Cp850(std::string(" h╬\\q╬r, A╬\\q╬r: Schub im Steg ") +
                   (Design_Code_Is_EC5() ? "nach DIN EN 1995-1-1, (B.9)" : "wie nach DIN EN 1995-1-1, (B.9)") +
                   ": Tiefe h = h╬\\2╬r/2 + a╬\\2╬r des Stegs unter der Nulllinie, Schubfläche A╬\\q╬r = V / max Í╬\\2╬r")
                 .c_str());
}

// The net section values of the bars that have joints (not those without
// their doubling); no table when there is none.
void net_table(const ComponentSettings& cs, KavStream* file, const std::vector<Bar>& all) {
    std::vector<Bar> list;
    std::copy_if(all.begin(), all.end(), std::back_inserter(list), [&](const Bar& b) { return bar_kind(cs, b) != 0; });
    if (list.empty()) return;
    const int group = form_group(cs.section_kind);
    std::vector<KavColumn> c{column("Abschn.", "ZZ", 3, 0)};
    const char* names[3] = {"2", "1", "3"};
    const int parts[3] = {0, 1, 2};
    const int count = group == 3 ? 3 : group == 2 ? 2 : 1;
    for (int p = 0; p < count; ++p) {
        c.push_back(column(std::string("A╬\\n,") + names[p] + "╬r", "cm╬/2", 6, 2));
        c.push_back(column(std::string("W╬\\n,") + names[p] + "╬r", "cm╬/3", 6, 2));
        c.push_back(column(std::string("I╬\\n,") + names[p] + "╬r", "cm╬/4", 8, 2));
    }
    for (const Bar& b : list) {
        const TimberElement* e = b.bar ? b.bar->element.get() : nullptr;
        // The net section the calculation derived, else the one the bar's
        // editors formed.
        const BarDerivedValues* d = e ? Get_Bar_Derived_Values(b.bar) : nullptr;
        const JointedSection* net = d ? &d->built_up.net : e ? &e->jointed : nullptr;
        for (int p = 0; p < count; ++p) {
            const auto i = static_cast<std::size_t>(parts[p]);
            c[static_cast<std::size_t>(1 + 3 * p)].values.push_back(net ? net->net_area[i] : 0.0);
            c[static_cast<std::size_t>(2 + 3 * p)].values.push_back(net ? net->modulus[i] : 0.0);
            c[static_cast<std::size_t>(3 + 3 * p)].values.push_back(net ? net->inertia[i] : 0.0);
        }
    }
    table(file, "Nettoquerschnittswerte", c, static_cast<int>(list.size()));
}

}  // namespace

bool Built_Up_Joints_Differ(const TimberElement& e) {
    const ConnectionSlot &top = e.connections.joint_1, &bottom = e.connections.joint_2;
    const ConnectionInput &a = top.input, &b = bottom.input;
    if (a.fastener_kind != b.fastener_kind || a.shear_planes != b.shear_planes ||
        a.material_type_1 != b.material_type_1 || a.material_type_2 != b.material_type_2 || a.grade_1 != b.grade_1 ||
        a.grade_2 != b.grade_2)
        return true;
    return std::fabs(a.t1 - b.t1) >= 1e-5 || std::fabs(a.t2 - b.t2) >= 1e-5 ||
           std::fabs(top.result.Rk_sum - bottom.result.Rk_sum) >= 1e-5;
}

namespace {

void fastener_rows(const ComponentSettings& cs, KavStream* file, const std::vector<Bar>& list) {
    Kav_Heading(file, 1, "%s", "Verbindungsmittel");
    KAV_setMarginsCM(file, 1, 0, 0);
    const std::vector<CheckMessage> messages = Check_Message_Table();
    for (const Bar& b : list) {
        const TimberElement* e = b.bar ? b.bar->element.get() : nullptr;
        if (!e) continue;
        const std::string head = Kav_Format_String(
            Cp850("╬bAbschnitt %d von x╬\\A╬r╬b = %.2lf m bis x╬\\E╬r╬b = %.2lf").c_str(), b.k, b.xa, b.xa + b.bar->length);
        const int kind = bar_kind(cs, b);
        if (kind == 0) {
            Kav_Text(file, "%s", (head + ", keine Aufdoppelung").c_str());
            continue;
        }
        if (e->fastener_kind == kFastenerGlued) {
            Kav_Text(file, "%s", (head + ", Klebeverbindung").c_str());
            continue;
        }
        if (e->fastener_kind == kFastenerNone) {
            Kav_Text(file, "%s", (head + ", ohne Verbund").c_str());
            continue;
        }
        Kav_Text(file, "%s", head.c_str());
        const std::string rows =
            Kav_Format_String(Cp850("%d-reihig mit a╬\\1╬r╬b = %.1lf mm").c_str(), e->rows, 1000.0 * e->distances[0]);
        // A three-part section joins both flanges to the web; when the two
        // joints came out differently each is described with its flange.
        if (Is_Section_Kind_2_Or_5_To_8(kind) && Built_Up_Joints_Differ(*e)) {
            Dru_Print_Joint_Fasteners(file, ("Gurt Oben: " + rows).c_str(), *e, 3);
            Dru_Print_Joint_Fasteners(file, ("Gurt Unten: " + rows).c_str(), *e, 4);
        } else {
            Dru_Print_Joint_Fasteners(file, rows.c_str(), *e, 3);
        }
        auto warn = [&](const std::string& t) { Kav_Text(file, "%s", (Cp850("╬bAchtung! ") + t).c_str()); };
        // The codes of the joints' designs (the element's connection results
        // of a built-up section are the joints' shear planes).
        const int top = e->connections.joint_1.code, bottom = e->connections.joint_2.code;
        if (top) warn(Get_Connection_Error_Text(top));
        if (bottom && bottom != top) warn(Get_Connection_Error_Text(bottom));
        for (const CheckMessage& m : messages) {
            if (m.bar_number != b.k) continue;
            const char* part = Get_Part_Name(m.part_index);
            const std::string pn = part ? part : "";
            const std::string text = Get_Connection_Error_Text(m.code);
            if (m.code == 110) warn(text + pn + " (" + (m.detail == -1 ? "Anfang" : "Ende") + ")");
            else if (m.code == 22 || m.code == 23) warn(text + " (" + pn + ")");
            else if (m.code == 124) warn(Kav_Format_String("%s an Stab %d", text.c_str(), m.bar_number));
        }
    }
    Kav_Text(file, " ");
}

// The point check's values of one state: forces of a part, stresses.
const SectionForces& forces(const UtilisationRow& r, int part, int state) {
    return r.forces[static_cast<std::size_t>(part)][static_cast<std::size_t>(state)];
}
const SectionStressResult& stresses(const UtilisationRow& r, int part, int state) {
    return r.stresses[static_cast<std::size_t>(part)][static_cast<std::size_t>(state)];
}

}  // namespace

int Dru_Print_System_Built_Up_Section(KavStream* file) {
    if (!file) return 0;
    const ComponentSettings& cs = Component_Settings();
    KAV_setYPositionCM(file, 4, 0);
    KAV_setMarginsCM(file, 1, 0, 0);
    KAV_reserveSpaceCM(file, 4.0);
    const std::vector<Bar> list = Report_Bars();
    if (Dru_Is_Print_Object_Selected(nullptr, 1003)) {
        KAV_setLayout(file, 4115);
        KAV_reserveSpaceCM(file, 3.0);
        Kav_Heading(file, 1, "%s", "Stababschnitte");
        KAV_setMarginsCM(file, 1, 0, 0);
        KAV_setLayout(file, 4114);
        sections_table(cs, file, list);
        if (cs.section_kind != 0) {
            stiffness_tables(cs, file, list);
            net_table(cs, file, list);
        }
        KAV_setMarginsCM(file, 1, 0, 0);
        KAV_setLayout(file, 4115);
        KAV_reserveSpaceCM(file, 3.0);
        if (cs.section_kind != 0) fastener_rows(cs, file, list);
    }
    Dru_Print_Supports(file, SystemForm::BuiltUpSection);
    Dru_Print_Actions_Block(file, SystemForm::BuiltUpSection);
    return 0;
}

void Dru_Print_Built_Up_Fastener_Check(KavStream* s) {
    const BuiltUpFastenerCheck& f = Built_Up_Component_Maxima().fastener;
    if (!s || !(f.u > 0)) return;
    Kav_Heading(s, 1, "%s", "Nachweis der Verbindungsmittel");
    std::vector<KavColumn> c{column("x", "m", 6, 2), column("Zustand", "TXT", 7, 40),
                             column(Kav_Format_String("F╬\\%d,d╬r", f.joint), "N", 7, 0),
                             column(Kav_Format_String("R╬\\%d,d╬r", f.joint), "N", 7, 0),
                             column(Kav_Format_String("u╬\\%d,d╬r", f.joint), "-", 5, 2)};
    c[0].values = {f.x};
    c[1].texts = {f.state == 0 ? "Anfang" : "End"};
    c[2].values = {f.force * 1000.0};
    c[3].values = {f.resistance * 1000.0};
    c[4].values = {f.u};
    table(s, "Maßgebende Kraft je Verbindungsmittel", c, 1);
}

namespace {

// What the steps of one check point's print share: the point, the section
// kind, the two load states printed and the design shear force.
struct PointPrint {
    KavStream* s;
    const UtilisationRow& row;
    const ComponentSettings& cs;
    const TimberElement& e;
    int kind;
    bool rows;
    std::array<int, 2> states;
    double V;

    double k_of(int part) const { return row.params.part_kmod[static_cast<std::size_t>(part)]; }
    KavColumn names_column() const {
        const char* state_names[2] = {"Anfang", "End"};
        KavColumn z = column("Zustand", "TXT", 7, 40);
        if (rows) z.texts = {state_names[0], state_names[1]};
        return z;
    }
};

// The print font's σ and τ.
constexpr const char* kSigma = "╠";
constexpr const char* kTau = "Í";

// Internal forces of the section and of its parts.
void print_point_forces(const PointPrint& p) {
    const UtilisationRow& row = p.row;
    const int kind = p.kind;
    const char* names[4] = {"Anfang,min", "Anfang,max", "End,min", "End,max"};
    std::vector<KavColumn> c{column("Zustand", "TXT", 11, 40), column("M", "kNm", 6, 2), column("V", "kN", 6, 2)};
    const int shown = kind == 3 ? 2 : (kind == 2 || kind == 5 || kind == 6 || kind == 8) ? 3 : 0;
    const int order[3] = {1, 0, 2};
    for (int part = 0; part < shown; ++part) {
        KavColumn m = column(Kav_Format_String("M╬\\%d╬r", part + 1), "Nmm", 9, 0),
                  n = column(Kav_Format_String("N╬\\%d╬r", part + 1), "N ", 7, 0);
        m.factor = 1000000.0;
        n.factor = 1000.0;
        for (int st = 0; st < 4; ++st) {
            m.values.push_back(forces(row, order[part], st).My);
            n.values.push_back(forces(row, order[part], st).N);
        }
        c.push_back(m);
        c.push_back(n);
    }
    for (int st = 0; st < 4; ++st) {
        c[0].texts.push_back(names[st]);
        c[1].values.push_back(st % 2 ? row.point.M_max() : row.point.M_min());
        c[2].values.push_back(st % 2 ? row.point.V_max() : row.point.V_min());
    }
    table(p.s, "Schnittgrößen", c, 4);
}

// The web's stress and utilisation columns; numbered where flanges are
// printed beside it.
void web_columns(const PointPrint& p, std::vector<KavColumn>& c, bool numbered) {
    const std::string sig = kSigma, tau = kTau;
    KavColumn km = kmod_column(numbered ? "k╬\\mod,2╬r" : "k╬\\mod╬r");
    KavColumn sm = column(sig + (numbered ? "╬\\m,2╬r" : "╬\\m╬r"), "N/mm╬/2", 8, 2);
    KavColumn sc = column(sig + (numbered ? "╬\\c,2╬r" : "╬\\c╬r"), "N/mm╬/2", 8, 2);
    KavColumn us = column("u╬\\" + sig + (numbered ? ",2╬r" : "╬r"), "-", 8, 2);
    us.extreme_mode_2 = 2;
    KavColumn t = column(tau + (numbered ? "╬\\2╬r" : ""), "N/mm╬/2", 8, 2);
    KavColumn ut = column("u╬\\" + tau + "╬r", "-", 5, 2);
    KavColumn u = column("u╬\\2╬r", "-", 5, 2);
    u.extreme_mode_1 = u.extreme_mode_2 = 2;
    if (p.rows)
        for (int st : p.states) {
            const SectionStressResult& b = stresses(p.row, 0, st);
            const double u_sigma = std::max(b.eta_c, b.eta_t);
            km.values.push_back(p.k_of(0));
            sm.values.push_back(std::fabs(b.sigma_My_top));
            sc.values.push_back(std::fabs(b.sigma_N));
            us.values.push_back(u_sigma);
            t.values.push_back(std::fabs(b.tau_V));
            ut.values.push_back(b.eta_tau);
            u.values.push_back(std::max(u_sigma, b.eta_tau));
        }
    for (KavColumn* col : {&km, &sm, &sc, &us, &t, &ut, &u}) c.push_back(*col);
}

// One flange's stress and utilisation columns under its printed number.
void flange_columns(const PointPrint& p, std::vector<KavColumn>& c, int part, int number) {
    const std::string sig = kSigma;
    KavColumn km = kmod_column(Kav_Format_String("k╬\\mod,%d╬r", number));
    KavColumn sm = column(sig + Kav_Format_String("╬\\m,%d╬r", number), "N/mm╬/2", 8, 2);
    KavColumn sc = column(sig + Kav_Format_String("╬\\c,%d╬r", number), "N/mm╬/2", 8, 2);
    KavColumn u = column(Kav_Format_String("u╬\\%d╬r", number), "-", 8, 2);
    u.extreme_mode_2 = 2;
    if (p.rows)
        for (int st : p.states) {
            const SectionStressResult& b = stresses(p.row, part, st);
            km.values.push_back(p.k_of(part));
            sm.values.push_back(std::fabs(b.sigma_My_top));
            sc.values.push_back(b.sigma_N);
            u.values.push_back(b.eta_max);
        }
    for (KavColumn* col : {&km, &sm, &sc, &u}) c.push_back(*col);
}

// Stresses and utilisation of the parts, web and flanges in one table or
// in one each, by the section kind.
void print_point_stresses(const PointPrint& p) {
    const int n_rows = p.rows ? 2 : 0;
    if (n_rows == 0) return;
    const int kind = p.kind;
    if (kind == 0) {
        std::vector<KavColumn> c{p.names_column()};
        web_columns(p, c, false);
        table(p.s, "Spannungen und Ausnutzung", c, n_rows);
    } else if (kind == 1 || kind == 3) {
        std::vector<KavColumn> c{p.names_column()};
        flange_columns(p, c, 1, 1);
        web_columns(p, c, true);
        table(p.s, "Spannungen und Ausnutzung", c, n_rows);
    } else if (kind == 2 || kind == 5 || kind == 6 || kind == 8) {
        std::vector<KavColumn> w{p.names_column()};
        web_columns(p, w, true);
        table(p.s, "Spannungen und Ausnutzung Steg", w, n_rows);
        std::vector<KavColumn> f{p.names_column()};
        flange_columns(p, f, 1, 1);
        flange_columns(p, f, 2, 3);
        table(p.s, "Spannungen und Ausnutzung Gurte", f, n_rows);
    }
}

// Joints: glue-line shear or fastener forces, as the point's check kept them.
void print_point_joints(const PointPrint& p) {
    const BuiltUpJointValues& kept = p.row.joints;
    const TimberElement& e = p.e;
    const int kind = p.kind;
    const bool glued = e.fastener_kind == kFastenerGlued || e.fastener_kind == kFastenerNone;
    const bool second = kind >= 5 && kind <= 8;
    const double fv1d = kept.glue_strength[0], fv2d = kept.glue_strength[1];
    std::array<std::array<double, 2>, 2> S{}, tau_j{}, F{}, R_d{}, u{};
    bool any = false;
    if (p.rows && kind != 0) {
        for (int r = 0; r < 2; ++r) {  // initial, final
            for (int j = 0; j < (second ? 2 : 1); ++j) {
                const auto jj = static_cast<std::size_t>(j), rr = static_cast<std::size_t>(r);
                S[rr][jj] = kept.static_moment[jj][rr];
                if (glued) {
                    tau_j[rr][jj] = kept.glue_shear[jj][rr];
                } else {
                    F[rr][jj] = kept.fastener_force[jj][rr] * 1000.0;
                    R_d[rr][jj] = kept.resistance[jj][rr] * 1000.0;
                }
                u[rr][jj] = kept.utilisation[jj][rr];
                if (u[rr][jj] > 0.001) any = true;
            }
        }
    }
    if (!any) return;
    std::vector<KavColumn> c{p.names_column()};
    for (int j = 0; j < (second ? 2 : 1); ++j) {
        const auto jj = static_cast<std::size_t>(j);
        KavColumn uc = column(Kav_Format_String("u╬\\%d,d╬r", j + 1), "-", 5, 2);
        uc.extreme_mode_2 = 2;
        if (glued) {
            KavColumn sc = column(Kav_Format_String("S╬\\%d,d╬r", j + 1), "cm╬/3", 7, 0);
            KavColumn tc = column(std::string(kTau) + Kav_Format_String("╬\\%d,d╬r", j + 1), "N/mm╬/2", 7, 4);
            for (int r = 0; r < 2; ++r) {
                sc.values.push_back(S[static_cast<std::size_t>(r)][jj]);
                tc.values.push_back(tau_j[static_cast<std::size_t>(r)][jj]);
                uc.values.push_back(u[static_cast<std::size_t>(r)][jj]);
            }
            c.push_back(sc);
            c.push_back(tc);
        } else {
            KavColumn fc = column(Kav_Format_String("F╬\\%d,d╬r", j + 1), "N", 7, 0);
            KavColumn rc = column(Kav_Format_String("R╬\\%d,d╬r", j + 1), "N", 7, 0);
            for (int r = 0; r < 2; ++r) {
                fc.values.push_back(F[static_cast<std::size_t>(r)][jj]);
                rc.values.push_back(R_d[static_cast<std::size_t>(r)][jj]);
                uc.values.push_back(u[static_cast<std::size_t>(r)][jj]);
            }
            c.push_back(fc);
            c.push_back(rc);
        }
        c.push_back(uc);
    }
    std::string title;
    if (e.fastener_kind == kFastenerNone) title = "ohne Verbund";
    else if (glued && second && std::fabs(fv2d - fv1d) >= 0.00001)
        title = Kav_Format_String("Klebefuge mit fv1,d = %.3lf N/mm2 und fv2,d = %.3lf N/mm╬/2", fv1d, fv2d);
    else if (glued) title = Kav_Format_String("Klebefuge mit fv1,d = %.3lf N/mm╬/2", fv1d);
    else title = "Verbindungsmittel";
    table(p.s, title, c, 2);
}

// Web buckling: the slenderness relation and, where it is met, the shear
// force limit, each with its utilisation; the largest of them is the point's
// web-buckling value of the summary (at V = 0 the slenderness alone).
// The relations as the check formed them (`UtilisationRow::web`).
void print_point_web_buckling(const PointPrint& p) {
    KavStream* s = p.s;
    const int kind = p.kind;
    const double V = p.V;
    const WebBucklingResult& w = p.row.web;
    const double bw = w.b_w;
    const double hw = w.h_w;
    const bool ec5 = Design_Code_Is_EC5();
    Kav_Heading(s, 3, "%s",
                Kav_Format_String(ec5 ? "Nachweis des Stegbeulens nach DIN EN 1995, 9.1.1(7) mit bw/hw = %.0lf/%.0lf mm"
                                      : "Nachweis des Stegbeulens nach DIN 1052, 10.5.1 mit bw/hw = %.0lf/%.0lf mm",
                                  bw * 10, hw * 10)
                    .c_str());
    const bool met = hw <= 70.0 * bw;
    const double u_slender = w.s;
    // The relation as it stands: met or not, with its verdict.
    Kav_Text(s, "%s",
             Kav_Format_String(Cp850(ec5 ? " Gl. (9.8) h╬\\w╬r = %.0lf %s 70 b╬\\w╬r = %.0lf, u = %.2lf%s"
                                         : " Gl. (101) h╬\\w╬r = %.0lf %s 70 b╬\\w╬r = %.0lf, u = %.2lf%s")
                                   .c_str(),
                               hw, met ? "\xF3" : ">", 70.0 * bw, u_slender,
                               met ? "" : Cp850(" nicht erfüllt!").c_str())
                 .c_str());
    // Jointed by fasteners, the web counts up to the flanges' middles.
    const bool fasteners = p.e.fastener_kind != kFastenerGlued && p.e.fastener_kind != kFastenerNone && kind != 0;
    if (fasteners) {
        const double hf_sum = w.h_f;
        const double u_flanges = w.s_flanges;
        Kav_Text(s, "%s",
                 Kav_Format_String(Cp850(" h╬\\w╬r + (h╬\\f,t╬r + h╬\\f,c╬r)/2 = %.0lf %s 70 b╬\\w╬r = %.0lf, u = %.2lf")
                                       .c_str(),
                                   hw + hf_sum, u_flanges <= 1 ? "\xF3" : ">", 70.0 * bw, u_flanges)
                     .c_str());
    }
    if (met) {
        const double limit = w.limit;
        const bool ok = V <= limit;
        Kav_Text(s, "%s",
                 Kav_Format_String(Cp850(ec5 ? " Gl. (9.9) V╬\\d╬r = %.2lf kN %s %.2lf kN, u = %.2lf%s"
                                             : " Gl. (102) V╬\\d╬r = %.2lf kN %s %.2lf kN, u = %.2lf%s")
                                       .c_str(),
                                   V, ok ? "\xF3" : ">", limit, limit > 0 ? V / limit : 0.0,
                                   ok ? "" : Cp850(" nicht erfüllt!").c_str())
                     .c_str());
    }
}

}  // namespace

void Dru_Print_Built_Up_Point_Check(KavStream* s, const UtilisationRow& row) {
    if (!s || !row.point.bar || !row.point.bar->element) return;
    const ComponentSettings& cs = Component_Settings();
    const int st_initial = row.governing == 1 ? 1 : 0;
    const PointPrint p{s,
                       row,
                       cs,
                       *row.point.bar->element,
                       Bar_Section_Kind(cs, row.point.bar->element.get()),
                       row.governing == 0 || row.governing == 1,
                       {st_initial, st_initial + 2},
                       std::max(std::fabs(row.point.V_min()), std::fabs(row.point.V_max()))};
    Kav_Heading(s, 2, "%s", Kav_Format_String(Cp850("Nachweis der Tragfähigkeit bei x = %.2lf m").c_str(), row.point.x).c_str());
    print_point_forces(p);
    print_point_stresses(p);
    print_point_joints(p);
    if (cs.web_buckling_check) print_point_web_buckling(p);
    Kav_Text(s, "%s",
             Kav_Format_String(Cp850("╬bResultierende Ausnutzung am Nachweispunkt u╬\\res╬r╬b = %.3lf╬r").c_str(),
                               row.utilisation)
                 .c_str());
}

std::vector<std::string> Built_Up_Check_Rule_Lines() {
    const ComponentSettings& cs = Component_Settings();
    std::vector<std::string> lines;
    if (cs.Component_Variant != VARIANT_BUILT_UP) return lines;
    const std::vector<Bar> list = Report_Bars();
    const bool ec5 = Design_Code_Is_EC5();
    // The deflections of a jointed section: its effective bending stiffness
    // and, for T, I and box sections, the webs' shear deformation.
    const bool jointed = std::any_of(list.begin(), list.end(), [&](const Bar& b) { return bar_kind(cs, b) != 0; });
    if (jointed) {
        const bool webs = cs.section_kind >= 3 && cs.section_kind <= 8;
        if (webs)
            lines.push_back("Durchbiegungen des zusammengesetzten Querschnitts aus der wirksamen Biegesteifigkeit "
                            "und der Schubverformung der Stege (G des Stegs, Fläche der Stege zwischen den Gurten).");
        else
            lines.push_back("Durchbiegungen des zusammengesetzten Querschnitts aus der wirksamen Biegesteifigkeit; "
                            "Rechteckquerschnitte wie Vollholz ohne Schubverformung.");
        // The final deflections, where a deflection check let loads creep.
        const ResultBuffer& b = ec5 ? Check_Run_State().EC5_Results : Check_Run_State().Din1052_Results;
        if (std::isfinite(b.built_up_creep.factor)) {
            lines.push_back(std::string("Endverformungen ") +
                            (ec5 ? "nach DIN EN 1995-1-1, 2.3.2.2 (1)" : "mit den Endwerten der Steifigkeiten") +
                            ": das System mit (EI)ef / (1 + kdef,M)" + (webs ? " und G A / (1 + kdef,V) der Stege" : "") +
                            " berechnet, der Kriechanteil jeder Last als Unterschied zum Anfangszustand "
                            "(im Durchlaufträger mit der Umlagerung der Schnittgrößen).");
            lines.push_back(Kav_Format_String("An der Stelle des größten w_fin = %.2lf mm (x = %.3lf m): Kriechanteil / "
                                              "Anfangsdurchbiegung der kriechenden Lasten = %.3lf.",
                                              b.built_up_creep.w, b.built_up_creep.x, b.built_up_creep.factor));
        }
        // The slip of mechanical joints under DIN 1052: the rule taken where
        // its text could not be confirmed (data/SOURCES.md).
        const bool fasteners = std::any_of(list.begin(), list.end(), [&](const Bar& b) {
            const TimberElement* e = b.bar ? b.bar->element.get() : nullptr;
            return e && bar_kind(cs, b) != 0 && e->fastener_kind != kFastenerGlued && e->fastener_kind != kFastenerNone;
        });
        if (!ec5 && fasteners)
            lines.push_back("Kriechen der Verbindungsmittel: K / (1 + kdef,1 + kdef,2), der Mittelwert der kdef der "
                            "verbundenen Teile verdoppelt wie nach DIN EN 1995-1-1, 2.3.2.2 (3) (Endzustand und "
                            "Endverformungen; der Wortlaut der DIN 1052 dazu ist hier nicht belegt, gewählt ist die "
                            "Lesart mit der größeren Durchbiegung).");
    }
    if (!cs.uls_check) return lines;
    const bool glued = std::any_of(list.begin(), list.end(), [&](const Bar& b) {
        const TimberElement* e = b.bar ? b.bar->element.get() : nullptr;
        return e && e->fastener_kind == kFastenerGlued && bar_kind(cs, b) != 0;
    });
    if (!glued) return lines;
    const bool timber_web = Built_Up_Glued_Web_As_Member(cs.material_type[0]);
    const std::string thin = ec5 ? "nach DIN EN 1995-1-1, 9.1.1 und 9.1.2" : "wie geklebte Tafel- und Stegträger";
    lines.push_back(std::string(timber_web ? "Geklebter Querschnitt: Gurte " : "Geklebter Querschnitt: Gurte und Steg ") +
                    thin + " (Randspannung gegen fm,d, Schwerpunktspannung gegen ft,0,d oder kc fc,0,d, je für sich).");
    if (timber_web)
        lines.push_back(std::string("Steg aus Vollholz oder Brettschichtholz als Stab unter Biegung und Längskraft ") +
                        (ec5 ? "nach DIN EN 1995-1-1, (6.17) und (6.19)." : "nach DIN 1052, 10.2."));
    return lines;
}
