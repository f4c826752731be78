// What the print list says about the dowel-type fasteners or connectors of one
// joint: kind and sizes, material and pre-drilling, the clauses that raised
// their resistance, rows and check method, and the characteristic values of the
// connection calculation.

#include "report/fastener_description.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>

#include "calc/bar_input.h"
#include "connections/conn_messages.h"
#include "connections/conn_predicates.h"
#include "connections/conn_thickness.h"
#include "materials/material_accessors.h"
#include "materials/fastener_catalogue.h"
#include "materials/fastener_names.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/report_tables.h"
#include "steel/steel_grades.h"

namespace {

// Passes the finished text as an argument to "%s", so a percent sign in it is not read as a
// conversion by Kav_Text.
int text(KavStream* s, const std::string& cp850) { return Kav_Text(s, "%s", cp850.c_str()); }

// Turns a null name into an empty string, because building a std::string from a null pointer is
// undefined.
std::string kind_name(int kind) {
    const char* n = Get_Fastener_Kind_Name(kind, 0);
    return n ? n : "";
}

std::string grade_name(int code) { return Get_Steel_Grade_Name(code); }

// The same null guard as for the kind's name; an empty approval text simply adds nothing to the
// method line.
std::string approval(int kind) {
    const char* a = Get_Fastener_Approval_Text(kind);
    return a ? a : "";
}

}  // namespace

// Copies only what the element itself knows. Thicknesses, grades, shear planes, f_uk, washer, nail
// shank, resin coating and panel increase keep their defaults. With both thicknesses at 0 the
// description prints no penetration verdict; Fastener_Joint_Of fills the member data in from the
// designed joint.
FastenerDescriptionInput Fastener_Input_Of(const TimberElement& e) {
    FastenerDescriptionInput in;
    in.fastener_kind = e.fastener_kind;
    in.predrilled = Fastener_Predrilled(e);
    // Set for special nails only, the one kind whose branch in the description prints the core
    // pre-drilling line.
    in.predrilled_core = Is_Special_Nail(e.fastener_kind) && Fastener_Predrilled_Within_Core(e);
    in.as_fitted_bolt = e.fitted_bolt;
    in.threaded_rod = e.threaded_rod;
    in.species_spruce = e.species_spruce;
    in.species_douglas = e.species_douglas;
    in.bolt_steel_grade = e.bolt_steel_grade;
    in.d = e.d;
    in.d_k = e.dk;
    in.l = e.l;
    in.l_ef = e.lef_fastener;
    in.check_method = e.calc_method;
    in.rk_increase = e.rope_effect;
    in.fibre_saturation = e.fibre_saturation;
    in.stainless = e.fastener_steel;
    // An angle of zero or below counts as not given and becomes 90°, at right angles to the
    // surface; an entered 45 stays 45.
    in.insertion_angle = e.staple_angle > 0 ? e.staple_angle : 90.0;
    in.rows = e.rows;
    bool minimal = false;
    // Only the built-up variant asks Built_Up_Row_Spacing, which also reports through minimal
    // whether the spacing is the least one. The flag must therefore be copied after this call; in
    // the other variants it stays false and a2 comes straight from the element.
    in.spacing_a2 = Component_Settings().Component_Variant == VARIANT_BUILT_UP ? Built_Up_Row_Spacing(e, &minimal) : e.a2;
    in.spacing_a2_minimal = minimal;
    in.bolt_diameter_index = e.bolt_diameter_index;
    // The left reinforcement goes first and the right one is used only when there is none on the
    // left, the same preference as side 0 in Fastener_Joint_Of.
    in.member1_material_type = e.left.kind != REINF_NONE ? e.left.material_type : e.right.material_type;
    return in;
}

// Overwrites all three outputs on every call. The element's data come first, then the chosen slot
// adds members and results, but only if its design gave a resistance. Callers tell the two
// outcomes apart by result.valid.
void Fastener_Joint_Of(const TimberElement& e, int side, FastenerDescriptionInput& in,
                       FastenerDescriptionResult& result, double& k_ser) {
    in = Fastener_Input_Of(e);
    // Resets the result before the early return below, so a reused object cannot show the values
    // of a previous joint.
    result = FastenerDescriptionResult{};
    k_ser = 0;
    const BarConnectionSlots& c = e.connections;
    // Sides 1 to 4 name a fixed slot. Any other value, 0 included, takes the left slot if the
    // element has a left reinforcement and the right slot otherwise.
    const ConnectionSlot& slot = side == 3   ? c.joint_1
                                 : side == 4 ? c.joint_2
                                 : side == 1 ? c.right
                                 : side == 2 ? c.left
                                 : e.left.kind != REINF_NONE ? c.left
                                                             : c.right;
    const ConnectionInput& ci = slot.input;
    const ConnectionResult& cr = slot.result;
    // Either resistance above zero is enough to count as designed. Written as a negated
    // comparison, the test also treats a NaN as not designed.
    if (!(cr.Rk_sum > 0) && !(cr.Rk > 0)) return;   // not designed: the description shows the input alone
    // Replaces the material type that Fastener_Input_Of took from the reinforcement, so that it
    // matches the grade and thickness set with it from the same slot.
    in.member1_material_type = ci.material_type_1;
    in.member2_material_type = ci.material_type_2;
    in.member1_grade = ci.grade_1;
    in.member2_grade = ci.grade_2;
    in.member1_thickness = ci.t1;
    in.member2_thickness = ci.t2;
    in.shear_planes = ci.shear_planes;
    in.fu_k = ci.f_uk;
    result.valid = true;
    result.rk_fastener = cr.Rk;
    result.rk_connector = cr.Rk_connector;
    result.gamma_m_fastener = cr.gamma_M;
    result.gamma_m_connector = cr.gamma_M_connector;
    // A reduction of zero or below means none was set and becomes 1.0, which keeps the reduction
    // line out of the print, as that needs a factor below 1.
    result.rk_reduction = cr.reduction_t > 0 ? cr.reduction_t : 1.0;
    result.fu_k = cr.f_uk_used;
    result.rk_total = cr.Rk_sum;
    result.rk_rope_effect = cr.delta_Rk;
    result.my_k = cr.My_k;
    result.my_d = cr.My_d;
    result.governing_equation = cr.rule_Rk;
    // Prefers the number of planes the design worked with and falls back to the entered number
    // when the design left it at zero.
    result.shear_plane_count = cr.shear_planes_used > 0 ? cr.shear_planes_used : ci.shear_planes;
    k_ser = cr.K_ser;
}

// Reruns the penetration rule for the joint and words its case number as a sentence. The plane
// count n is only printed; which wording applies depends on in.shear_planes, so the two may
// differ. An empty string means there is nothing to say, and the caller then prints no line.
std::string Fastener_Penetration_Verdict(const FastenerDescriptionInput& in, int n) {
    const int kind = in.fastener_kind;
    const bool pin = Is_Nail_Or_Special_Nail(kind) || kind == kFastenerStaple;
    const bool wood_screw = Is_Wood_Screw(kind);
    if (!pin && !wood_screw) return {};
    // The sentences below exist for one and two shear planes only, so any other count ends here
    // before the rule is called.
    if (in.shear_planes != 1 && in.shear_planes != 2) return {};
    double rho_1 = 0, rho_2 = 0;
    // Both densities start at zero and are looked up from type, grade and thickness, since the
    // joint's input does not carry them.
    Get_Material_Density(in.member1_material_type, in.member1_grade, in.member1_thickness, &rho_1, nullptr);
    Get_Material_Density(in.member2_material_type, in.member2_grade, in.member2_thickness, &rho_2, nullptr);
    // The penetration rules note their findings in the module's lists; a
    // print must leave them as the design left them.
    const ConnectionCodeLists kept = Connection_Code_Lists;
    // Receivers for the outputs of the rule. Of these only t, the penetration depth in mm, goes
    // into the sentences; the others are there because the call fills them.
    double t = 0, kt = 1, t1_min = 0, t2_req = 0;
    int holding = 0;
    const int c = Calc_Penetration_Case(kind, in.fu_k, in.shear_planes, in.d, in.l, in.insertion_angle, 0,
                                        in.stainless, 0, 0, in.member1_thickness, in.member2_thickness, rho_1, rho_2,
                                        in.member1_material_type, in.member2_material_type, in.member1_grade,
                                        in.member2_grade, nullptr, nullptr, &t, &holding, &kt, &t1_min, &t2_req);
    // Has to follow the call directly, ahead of the many returns below, or one of them would leave
    // the print's findings in the lists.
    Connection_Code_Lists = kept;
    // The depth printed for comparison: a 4 mm nail gives 16 mm. The sentences round to whole
    // millimetres, so d = 3.1 gives 12.4 and prints as 12.
    const double four_d = 4 * in.d;
    if (pin) {
        const char* X = kind == kFastenerStaple ? "Klammer" : "Nagel";
        // Cases 0 (ends in the first member) and 4 (too long) are taken out first for either plane
        // count, so the sentences after them deal only with a fastener that ends in the second
        // member.
        if (c == 0) return Report_Format("%s endet in Holz 1 => längeren %s wählen!", X, X);
        if (c == 4) return Report_Format("%s ist zu lang => kürzeren %s wählen!", X, X);
        if (in.shear_planes == 1)
            return Report_Format("%s endet in Holz 2, Einschlagtiefe t = %.0lf mm > 4 d = %.0lf mm, %d Scherfläche", X, t, four_d, n);
        // With two planes, case 3 has its own wording, "Scherfläche(n)", as n may be more than
        // one; the remaining cases use the singular.
        if (c == 3)
            return Report_Format("%s endet in Holz 2, %d Scherfläche(n), Einschlagtiefe t = %.0lf mm > 4 d = %.0lf mm", X, n, t,
                       four_d);
        return Report_Format("%s endet in Holz 2, %d Scherfläche, Einschlagtiefe t = %.0lf mm > 4 d = %.0lf mm", X, n, t, four_d);
    }
    // Too long reads the same for one and two planes, so it is settled before the split by shear
    // planes.
    if (c == 4) return Report_Format("Schraube ist zu lang => kürzere Schraube wählen!");
    if (in.shear_planes == 1) {
        if (c == 0) return Report_Format("Schraube endet in Holz 1 => längere Schraube wählen!");
        return Report_Format("Schraube endet in Holz 2, Einschraubtiefe t = %.0lf mm > 4 d = %.0lf mm, %d Scherfläche", t, four_d, n);
    }
    if (c == 0) return Report_Format("Schraube endet in der Holz 1 => längere Schraube wählen!");
    if (c == 3)
        return Report_Format("Schraube endet in Holz 2, %d Scherfläche(n), Einschraubtiefe t = %.0lf mm > 4 d = %.0lf mm", n, t,
                   four_d);
    return Report_Format("Schraube endet im Holz 2, %d Scherfläche, Einschraubtiefe t = %.0lf mm > 4 d = %.0lf mm", n, t, four_d);
}

// Below two rows there is no spacing between rows to show, so a2 is left out. One row gives "1  -
// reihig"; two rows at 40 mm give "2 - reihig mit a2 = 40.0 mm", followed by " (minimal)" when the
// flag is set.
std::string Fastener_Rows_Text(const FastenerDescriptionInput& in) {
    if (in.rows < 2) return Report_Format("%d  - reihig", in.rows);
    return Report_Format("%d - reihig mit a╬\\2╬r = %.1lf mm", in.rows, in.spacing_a2) +
           (in.spacing_a2_minimal ? " (minimal)" : "");
}

// Collects the joint and prints it in one step. An undesigned joint leaves result.valid false,
// which drops the value lines but keeps kind, rows and method.
void Dru_Print_Joint_Fasteners(KavStream* stream, const char* text, const TimberElement& e, int side) {
    FastenerDescriptionInput in;
    FastenerDescriptionResult result;
    double k_ser = 0;
    Fastener_Joint_Of(e, side, in, result, k_ser);
    Dru_Print_Fastener_Description(stream, text, in, result, k_ser);
}

// Writes the paragraphs in a fixed order, each part deciding from the input whether it has
// anything to print. Results of the single paragraphs are dropped; only that of the closing one is
// returned. A null stream gives -1 before any text is built.
int Dru_Print_Fastener_Description(KavStream* s, const char* caller, const FastenerDescriptionInput& in,
                                   const FastenerDescriptionResult& r, double k_ser) {
    if (!s) return -1;
    const int kind = in.fastener_kind;
    const bool ec5 = Design_Code_Is_EC5();
    const std::string N = Kav_Plain_Text(kind_name(kind));
    // P carries its own leading comma because it is appended to a kind line; Q below is the same
    // statement for the screws, which place it after the steel on a line of its own.
    const std::string P = in.predrilled ? ", vorgebohrt" : ", nicht vorgebohrt";
    const std::string Q = in.predrilled ? "vorgebohrt" : "nicht vorgebohrt";
    const std::string S = in.stainless ? "aus rostfreiem Stahl" : "aus Kohlenstoffstahl";
    // A diameter up to 1 mm counts as no washer. W then stays empty, and the kind branches use
    // that emptiness as their test for printing the line.
    const std::string W = in.washer_diameter > 1 ? Report_Format("Unterlegscheibe d = %.0lf mm", in.washer_diameter) : "";
    const std::string fibre = in.fibre_saturation ? Cp850(", Bauholz mit Fasersättigung") : "";
    const std::string bolt = in.threaded_rod ? "Gewindestange" : "Bolzen";
    const std::string fitted = in.as_fitted_bolt ? " als Passbolzen" : "";
    // Looks up the bolt that goes with a ring or disc connector, as in.d holds the connector's own
    // diameter there. The index is clamped to 0..7 to stay inside the table: 9 reads entry 7 and
    // -1 reads entry 0.
    auto bolt_d = [&] {
        const auto i = static_cast<std::size_t>(std::clamp(in.bolt_diameter_index, 0, 7));
        return Dowel_Bolt_Diameters.bolt[i];
    };
    // The head diameter where one is given; a fastener without one (0 in
    // the input) prints none rather than "d_k = 0.0 mm".
    const std::string dk = in.d_k > 0 ? Report_Format(", d╬\\k╬r = %.1lf mm", in.d_k) : std::string();
    // 1. The kind lines.
    if (Is_Special_Nail(kind)) {
        text(s, Report_Format("%s, %.1lf x %.1lf mm%s, l╬\\ef╬r = %.1lf mm%s", N.c_str(), in.d, in.l, dk.c_str(), in.l_ef,
                    P.c_str()));
        if (in.predrilled_core) text(s, Report_Format("Vorgebohrt mit Bohrlochdurchmesser %s Kerndurchmesser", "\xF3"));
    } else if (Is_Nail_Or_Special_Nail(kind)) {
        text(s, Report_Format("%s, %.1lf x %.1lf mm%s%s%s", N.c_str(), in.d, in.l, dk.c_str(), P.c_str(), fibre.c_str()));
    } else if (Is_Spax_Screw(kind)) {
        // This one kind is printed without an effective length; the other screws of the branch
        // show l_ef before the angle.
        if (kind == kFastenerSpaxSVg)
            text(s, Report_Format("%s, %.1lf x %.1lf mm%s, Einschraubwinkel %s = %.1lf °", N.c_str(), in.d, in.l, dk.c_str(),
                        "\xBB", in.insertion_angle));
        else
            text(s, Report_Format("%s, %.1lf x %.1lf mm%s, l╬\\ef╬r = %.1lf mm, Einschraubwinkel %s = %.1lf °", N.c_str(), in.d,
                        in.l, dk.c_str(), in.l_ef, "\xBB", in.insertion_angle));
        text(s, Report_Format("%s, %s", S.c_str(), Q.c_str()));
        if (in.species_spruce) text(s, Report_Format("Verwendung der Holzarten: Fichte, Tanne oder Kiefer"));
        // The washer line is left out for this kind even if a diameter was entered.
        if (kind != kFastenerSpaxTTg && !W.empty()) text(s, W);
    } else if (Is_Assy_Screw(kind)) {
        text(s, Report_Format("%s, %.0lf x %.0lf mm%s%s", N.c_str(), in.d, in.l, dk.c_str(),
                    in.species_douglas ? ", Douglasie" : ""));
        text(s, Report_Format("%s, %s, Einschraubwinkel %s = %.1lf °", S.c_str(), Q.c_str(), "\xBB", in.insertion_angle));
        if (in.species_spruce) text(s, Report_Format("Verwendung der Holzarten: Fichte, Tanne oder Kiefer"));
        if (kind == kFastenerAssyZ && !W.empty()) text(s, W);
        // This kind words the washer itself: nail_shank 1 prints it as pressed, any other value as
        // turned. It therefore tests the diameter with the same limit of 1 mm instead of using W.
        if (kind == kFastenerAssyS && in.washer_diameter > 1)
            text(s, Report_Format("%s Unterlegscheibe d = %.0lf mm", in.nail_shank == 1 ? "gepresste" : "gedrehte",
                        in.washer_diameter));
    } else if (kind == kFastenerStaple) {
        // For staples in.d_k is printed as "br", not as a head diameter, so the shared dk text is
        // not used and the value appears even when it is zero.
        text(s, Report_Format("%s, %.2lf x %.0lf mm, br = %.1lf mm%s%s", N.c_str(), in.d, in.l, in.d_k,
                    in.resin_coated ? ", geharzt" : "", fibre.c_str()));
    } else if (Is_Wood_Screw(kind)) {
        text(s, Report_Format("%s, %.1lf x %.0lf mm%s, l╬\\ef╬r = %.1lf%s, M╬\\yk╬r im Gewindeteil auf 50%%%% abgem.", N.c_str(),
                    in.d, in.l, dk.c_str(), in.l_ef, P.c_str()));
        if (!W.empty()) text(s, W);
    } else if (kind == kFastenerDowel) {
        text(s, Report_Format("Stabdübel %.0lf mm, %s", in.d, grade_name(in.bolt_steel_grade).c_str()));
    } else if (kind == kFastenerBolt) {
        text(s, Report_Format("%s %.0lf mm, %s %s╬r", bolt.c_str(), in.d, grade_name(in.bolt_steel_grade).c_str(), fitted.c_str()));
        if (!W.empty()) text(s, W);
    } else if (kind == kFastenerRingA1) {
        // Connectors take two lines: the connector with its diameter in.d, then its bolt with the
        // size from bolt_d() and the steel grade.
        text(s, Report_Format("Ringdübel Typ A1 dc %.0lf\n", in.d));
        text(s, Report_Format("%s M %.0lf, %s%s╬r", bolt.c_str(), bolt_d(), grade_name(in.bolt_steel_grade).c_str(),
                    fitted.c_str()));
    } else if (Is_Ring_Or_Disc_Connector(kind)) {
        text(s, Report_Format("%s d╬\\c╬r = %.0lf mm, %s╬r\n", N.c_str(), in.d, grade_name(in.bolt_steel_grade).c_str()));
        text(s, Report_Format("%s M %.0lf, %s%s╬r", bolt.c_str(), bolt_d(), grade_name(in.bolt_steel_grade).c_str(),
                    fitted.c_str()));
        if (!W.empty()) text(s, W);
    }
    // 2. The caller's line (built-up sections).
    if (caller && Component_Settings().Component_Variant == VARIANT_BUILT_UP) text(s, caller);
    // 3. Increases of the resistance.
    if (in.rk_increase) {
        // The constant 215 is a bit mask over the distance from kFastenerDiscC1. Bits 0, 1, 2, 4,
        // 6 and 7 are set, so those kinds name the washer; 3 and 5 do not. For c = 4, 215 >> 4 is
        // 13, which is odd, so it applies; for c = 3, 215 >> 3 is 26, so it does not. The range
        // test must come first, as shifting by a negative or too large count is undefined.
        const int c = kind - kFastenerDiscC1;
        const bool washer_form = c >= 0 && c <= 7 && ((215 >> c) & 1);
        // A steel plate as first member changes the clause that is quoted, under either design
        // code.
        const bool steel = in.member1_material_type == MT_STEEL_PLATE;
        if (ec5) {
            if (washer_form)
                text(s, Report_Format("F╬\\v,Rk╬r wird gemäß DIN EN 1995, 8.2.2(2) erhöht mit Unterlegscheibe d = %.0lf mm",
                            in.washer_diameter));
            else
                text(s, Report_Format("F╬\\v,Rk╬r wird gemäß DIN EN 1995, %s erhöht", steel ? "8.2.3(4)" : "8.2.2(2)"));
            // Nested in the rk_increase block, so the panel clause appears only together with the
            // other increase.
            if (in.panel_increase)
                text(s, Report_Format("R╬\\k╬r wird gemäß DIN EN 1995, 9.2.4.2 (5) erhöht, gilt für Platten mit allseitig "
                            "schubsteif verbundenen Plattenrändern"));
        } else {
            if (washer_form)
                text(s, Report_Format("R╬\\k╬r wird gemäß DIN 1052, 12.3 (8) erhöht mit Unterlegscheibe d = %.0lf mm",
                            in.washer_diameter));
            else
                text(s, Report_Format("R╬\\k╬r wird gemäß DIN 1052, %s erhöht", steel ? "12.5.4 (3)" : "12.5.3 (9)"));
            if (in.panel_increase)
                text(s, Report_Format("R╬\\k╬r wird gemäß DIN 1052, 10.6 (4) erhöht, gilt für Platten mit allseitig "
                            "schubsteif verbundenen Plattenrändern"));
        }
    }
    // 4. Rows and method.
    std::string rows = Fastener_Rows_Text(in);
    // These two connectors get the rows alone; for the others the check method and the approval
    // text follow on the same line.
    if (kind != kFastenerRingA1 && kind != kFastenerDiscB1) {
        const std::string A = Kav_Plain_Text(approval(kind));
        const bool steel = in.member1_material_type == MT_STEEL_PLATE;
        const char* m = nullptr;
        // Method 1 is the exact check and 2 the one with design values; any other number prints as
        // simplified, with the clause depending on whether the first member is steel. Each text
        // must keep exactly one %s, which takes the approval text.
        if (ec5)
            m = in.check_method == 1   ? ", genauer Nachweis nach DIN EN 1995, 8.2.2%s"
                : in.check_method == 2 ? ", Bemessungswerte-Verfahren%s"
                : steel                ? ", vereinfachter Nachweis nach NA.8.2.5%s"
                                       : ", vereinfachter Nachweis nach NA.8.2.4%s";
        else
            m = in.check_method == 1   ? ", genauer Nachweis nach DIN 1052:2008, Anhang G.2%s"
                : in.check_method == 2 ? " ,Bemessungswerte-Verfahren%s"
                : steel                ? ", vereinfachter Nachweis nach DIN 1052:2008, 12.5.4(2)%s"
                                       : ", vereinfachter Nachweis nach DIN 1052:2008, 12.2(2)%s";
        // The pattern is converted to code page 850 before the approval text goes in, so the
        // approval text itself is not passed through the conversion.
        rows += Kav_Format_String(Cp850(m).c_str(), A.c_str());
    }
    text(s, rows);
    // 5. Where the fastener ends, once the members of the joint are known.
    if (in.member1_thickness > 0 || in.member2_thickness > 0) {
        // An unsupported kind or plane count returns an empty verdict, and no blank paragraph is
        // printed for it.
        const std::string verdict = Fastener_Penetration_Verdict(in, r.shear_plane_count);
        if (!verdict.empty()) text(s, verdict);
    }
    // 6. Values of the connection calculation.
    if (r.valid) {
        // The unit the resistances refer to: per staple for staples, per shear plane for
        // everything else.
        const std::string U = kind == kFastenerStaple ? "Klammer" : "Scherfläche";
        const std::string G = "\xC0", D = "\xA3";
        // A rope effect smaller than 0.00001 N in size counts as none, so the lines do not show a
        // sum with a zero term.
        const bool rope = std::fabs(r.rk_rope_effect) >= 0.00001;
        // Method 2 shows the design yield moment M_yd, the other methods the characteristic M_yk;
        // the tensile strength is the same in both texts.
        const std::string fu = in.check_method == 2
                                   ? Report_Format("f╬\\uk╬r = %.0lf N/mm╬/2╬r, M╬\\yd╬r = %.0lf Nmm", r.fu_k, r.my_d)
                                   : Report_Format("f╬\\uk╬r = %.0lf N/mm╬/2╬r, M╬\\yk╬r = %.0lf Nmm", r.fu_k, r.my_k);
        const bool pin = Is_Nail_Or_Special_Nail(kind) || Is_Wood_Screw(kind) || kind == kFastenerStaple ||
                         kind == kFastenerDowel || kind == kFastenerBolt;
        const bool screw = Is_Spax_Screw(kind) || Is_Assy_Screw(kind);
        // Prints the total resistance with the connector's partial factor on a single line; these
        // two kinds show no separate share for the bolt.
        if (kind == kFastenerRingA1 || kind == kFastenerDiscB1) {
            text(s, Report_Format("K╬\\ser╬r = %.0lf N/mm, %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N, ╬balle Werte pro %s╬r", k_ser,
                        G.c_str(), r.gamma_m_connector, r.rk_total, Cp850("Scherfläche").c_str()));
        } else if (kind == kFastenerDiscC1 || kind == kFastenerDiscC5 || kind == kFastenerDiscC10 ||
                   kind == kFastenerDiscC2 || kind == kFastenerDiscC11) {
            text(s, fu);
            // The bolt of the connector: the exact method names the governing
            // equation and the displacement modulus, the others a reduction.
            if (in.check_method == 1) {
                // The bolt's sum with the rope effect is formed here, for example 4000 N + 1000 N
                // = 5000 N. r.rk_total cannot stand in for it, because it is printed below as the
                // sum of the whole connection.
                if (!rope)
                    text(s, Report_Format("Bolzen: Maßgebend ist Gl. (%d), K╬\\ser╬r = %.0lf N/mm, %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N",
                                r.governing_equation, k_ser, G.c_str(), r.gamma_m_fastener, r.rk_fastener));
                else
                    text(s, Report_Format("Bolzen: Maßgebend ist Gl. (%d), K╬\\ser╬r = %.0lf N/mm, %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N + "
                                "%sR╬\\k╬r╬b = %.1lf N = %.1lf N",
                                r.governing_equation, k_ser, G.c_str(), r.gamma_m_fastener, r.rk_fastener, D.c_str(),
                                r.rk_rope_effect, r.rk_rope_effect + r.rk_fastener));
            } else {
                // Shown only for a real reduction: 0.85 prints f = 0.850, while the default 1.0
                // prints nothing.
                if (r.rk_reduction < 1)
                    text(s, Report_Format("Abminderung von R╬\\k╬r mit f = %.3lf da ╬\\vorh╬rt <  t╬\\req╬r", r.rk_reduction));
                if (!rope)
                    text(s, Report_Format("Bolzen: %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N", G.c_str(), r.gamma_m_fastener, r.rk_fastener));
                else
                    text(s, Report_Format("Bolzen: %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N + %sR╬\\k╬r╬b = %.1lf N = %.1lf N", G.c_str(),
                                r.gamma_m_fastener, r.rk_fastener, D.c_str(), r.rk_rope_effect,
                                r.rk_rope_effect + r.rk_fastener));
            }
            // The connector's share follows the bolt's with its own partial factor, and the next
            // line gives the total for both.
            text(s, Report_Format("Dübel: %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N", G.c_str(), r.gamma_m_connector, r.rk_connector));
            text(s, Report_Format("Summe: ╬bR╬\\k,sum╬r╬b = %.1lf N, K╬\\ser╬r = %.0lf N/mm, ╬balle Werte pro %s╬r", r.rk_total, k_ser,
                        Cp850(U).c_str()));
        } else if (pin || screw) {
            // Screws show the yield moment without the tensile strength that the other pins get
            // through fu.
            if (screw) {
                text(s, in.check_method == 2 ? Report_Format("M╬\\yd╬r = %.0lf Nmm", r.my_d) : Report_Format("M╬\\yk╬r = %.0lf Nmm", r.my_k));
                // One degree either side of 90 still counts as perpendicular. A screw set at 45°
                // gets the note, because its shear resistance is worked out as if it stood at
                // right angles.
                if (in.insertion_angle < 89 || in.insertion_angle > 91)
                    text(s, Report_Format("Die Schertragfähigkeit wird für ein senkrecht eingebrachtes Verbindungsmittel berechnet"));
            } else {
                text(s, fu);
            }
            // The unit contains an umlaut, so it is converted to code page 850 before it goes into
            // the lines as an argument.
            const std::string u = Cp850(U);
            if (in.check_method == 1) {
                // Without a rope effect the total stands alone. With one, the line shows fastener
                // share + rope effect = total, all three as the design delivered them; nothing is
                // added up here, unlike for the connector's bolt.
                if (!rope)
                    text(s, Report_Format("Maßgebend ist Gl. (%d), K╬\\ser╬r = %.0lf N/mm, %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N, "
                                "╬balle Werte pro %s╬r",
                                r.governing_equation, k_ser, G.c_str(), r.gamma_m_fastener, r.rk_total, u.c_str()));
                else
                    text(s, Report_Format("Maßgebend ist Gl. (%d), K╬\\ser╬r = %.0lf N/mm, %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N + "
                                "%sR╬\\k╬r╬b = %.1lf N = %.1lf N ╬balle Werte pro %s╬r",
                                r.governing_equation, k_ser, G.c_str(), r.gamma_m_fastener, r.rk_fastener, D.c_str(),
                                r.rk_rope_effect, r.rk_total, u.c_str()));
            } else {
                if (r.rk_reduction < 1)
                    text(s, Report_Format("Abminderung von R╬\\k╬r mit f = %.3lf da ╬\\vorh╬rt <  t╬\\req╬r", r.rk_reduction));
                // The same two forms as for the exact method, without the governing equation,
                // which is printed for method 1 only.
                if (!rope)
                    text(s, Report_Format("K╬\\ser╬r = %.0lf N/mm, %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N, ╬balle Werte pro %s╬r",
                                k_ser, G.c_str(), r.gamma_m_fastener, r.rk_total, u.c_str()));
                else
                    text(s, Report_Format("K╬\\ser╬r = %.0lf N/mm, %s╬\\M╬r = %.2lf, ╬bR╬\\k╬r╬b = %.1lf N + %sR╬\\k╬r╬b = %.1lf N = "
                                "%.1lf N, ╬balle Werte pro %s╬r",
                                k_ser, G.c_str(), r.gamma_m_fastener, r.rk_fastener, D.c_str(), r.rk_rope_effect,
                                r.rk_total, u.c_str()));
            }
        }
    }
    // 7. Closing paragraph.
    return Kav_Text(s, "%s", "  ");
}
