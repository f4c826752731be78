// The protocol texts of the steel check that stand beside the check itself: the
// material and section heading of a section, the lines naming the verification
// method, a material line with a diameter and the opening line of an elastic
// check.

#include "steel/steel_check_texts.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "combination/nchw_payloads.h"
#include "sections/simple_shapes.h"
#include "sections/text_lines.h"
#include "steel/partial_forces.h"
#include "steel/steel_section_check.h"
#include "steel/steel_section_values.h"

namespace {

// Writes the report lines that tell the reader which material, method and buckling lengths a steel
// check uses. Each writer fetches the section through Get_Steel_Section_Of and returns silently if
// its stream is closed or the section is not found. The check mask, derived from norm and section,
// then decides which lines appear, so the text follows the same switches as the check. Section
// values come from the shared record Dwqb_Section_Values and are only read after a successful
// calculation.
void Put(std::FILE* f, const std::string& text) {
    if (f) std::fputs(text.c_str(), f);
}

const char* const kIn = "  ";
const char* const kMN = "MN/m\xCE/2\xCEr";
const char* const kGammaM = "\xC0\xCE\\M\xCEr";

const char* Code_Text(int code) {
    return code == STEEL_NORM_EN1999 ? " (EN 1999)" : code == STEEL_NORM_EN1993 ? " (EN 1993)" : " (DIN 18800)";
}

// Kind 214 takes the third value if it is present and positive, and otherwise falls back to the
// first like the other kinds. Without a table the factor is 1.0.
double Check_Gamma_M(const NchwItemTable* t) {
    if (!t || t->doubles.empty()) return 1.0;
    if (t->owner_kind == 214 && t->doubles.size() > 2 && t->doubles[2] > 0) return t->doubles[2];
    return t->doubles[0];
}

// The checked stresses of the elastic check as the method line names them.
std::string Checked_Stresses(int mask) {
    std::string s;
    // Puts the separator before every entry but the first, so an empty mask gives an empty string
    // that the caller can test.
    auto add = [&](const char* t) { s += (s.empty() ? "" : ", ") + std::string(t); };
    if (mask & SCM_NORMAL) add("\xCC");
    if (mask & SCM_SHEAR) add("\xD6");
    if (mask & SCM_COMPARISON) add("\xCC\xCE\\v\xCEr");
    return s;
}

}  // namespace

// The hook fills all three records; a return of 0 means the section is not available, and the
// records must not be used.
bool Get_Steel_Section_Of(int section_id, SteelSectionDescription& d, SteelSectionRequest& q, SteelSectionName& n) {
    return Call_Section_Text_Hook(section_id, &d, &q, &n) != 0;
}

void Write_Steel_Check_Header(const SteelCheckNorm* norm, int section_id, int spatial) {
    std::FILE* f = Section_Report_Stream;
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName name;
    if (!f || !Get_Steel_Section_Of(section_id, d, q, name)) return;
    const int code = Steel_Norm_Code(norm);
    const int mask = Get_Steel_Check_Mask(norm, d, name, q, spatial);
    const int mode = Get_Steel_Check_Section_Mode(d.kind, spatial);
    // A negative kind skips the calculation, and a positive return value means it failed; both
    // give a thickness of 0. Otherwise t_max is converted from cm to mm.
    const double t_mm = d.kind < 0 || Calc_Steel_Section_Values_Unplaced(d, name, q, mode, nullptr, nullptr) > 0
                            ? 0.0
                            : 10 * Dwqb_Section_Values.t_max;
    const int material = Make_Section_Material_Code(norm, d.grade & 0xFFFF);
    // The yield strength depends on the thickness, so t_mm has to be known before this call.
    const double fy = Get_Section_Material_Fy(norm, material, t_mm);
    std::string line = Text_Format(" %sMaterial%s:  %s %s,  t\xCE\\max\xCEr = %.0f mm", kIn, Code_Text(code),
                              code == STEEL_NORM_EN1999 ? "Aluminium" : "Stahl",
                              Get_Section_Material_Name(norm, material).c_str(), t_mm);
    if (mask & SCM_FIRE) {
        // A reduction factor of 0 or less counts as not given and becomes 1.0. With fy = 235 and k
        // = 0.78 the line shows 183.
        const double k = q.values[SCR_FIRE] > 0 ? q.values[SCR_FIRE] : 1.0;
        line += Text_Format(",  f\xCE\\y,k\xCEr * k\xCE\\y,theta\xCEr = %.0f * %.3f = %.0f %s\n", fy, k, fy * k, kMN);
    } else {
        line += Text_Format(",  f\xCE\\y,k\xCEr = %.0f %s\n", fy, kMN);
    }
    Put(f, line);
    Write_Steel_Section_Text(norm, d, q, name, spatial);
    // The interaction line takes precedence; the shape factors are printed only when the
    // interaction bit is off.
    if (mask & SCM_INTERACTION)
        Put(f, Text_Format(" %sInteraktion %d:  %.3g, %.3g, %.3g, %.3g, %.3g, %.3g\n", kIn, d.interaction, q.values[0],
                      q.values[1], q.values[2], q.values[3], q.values[4], q.values[5]));
    else if (mask & SCM_I_PARTIAL)
        Put(f, Text_Format(" %sPlastische Formbeiwerte:  \xBA\xCE\\pl,y\xCEr = %.3f,  \xBA\xCE\\pl,z\xCEr = %.3f\n", kIn,
                      q.values[SCR_ALPHA_PL], q.values[SCR_ALPHA_PL + 1]));
}

void Write_Steel_Check_Method_Text(int section_id, const NchwItemTable* check, int spatial) {
    std::FILE* f = Section_Report_Stream;
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName name;
    if (!f || !Get_Steel_Section_Of(section_id, d, q, name)) return;
    const SteelCheckNorm norm = Get_Steel_Check_Norm(check);
    const int code = Steel_Norm_Code(&norm);
    const double gamma = Check_Gamma_M(check);
    const int mask = Get_Steel_Check_Mask(&norm, d, name, q, spatial);
    const int material = Make_Section_Material_Code(&norm, d.grade & 0xFFFF);
    // Read for thickness 0, so the design strength below does not follow the plate thickness shown
    // in the header.
    const double fy = Get_Section_Material_Fy(&norm, material, 0);
    // A factor of 0 gives a design strength of 0 instead of a division by zero.
    const double fyd = gamma != 0 ? fy / gamma : 0;
    const auto& sym = Steel_Check_Symbols(code, Get_Steel_Check_Symbol_Option());
    if (mask & SCM_FIRE) {
        const double k = q.values[SCR_FIRE] > 0 ? q.values[SCR_FIRE] : 1.0;
        Put(f, Text_Format(" %sBrandfall:  f\xCE\\y,k\xCEr * k\xCE\\y,theta\xCEr = %.0f * %.3f = %.0f %s\n", kIn, fy, k, fy * k,
                      kMN));
    }
    // Bit 17 switches off the cross-section checks and with them this whole block; the c/t and
    // buckling lines below are still written.
    if (!(norm.word0 & 0x20000)) {
        const bool plastic = mask & (SCM_INTERACTION | SCM_LIMIT_STATE | SCM_LINES_PARTIAL | SCM_I_PARTIAL);
        // Several method bits may be set at once. The order of these tests decides which method is
        // named, and none of the texts ends its line, because the partial safety factor is
        // appended after them.
        if (mask & SCM_INTERACTION)
            Put(f, Text_Format(" %sPlastischer Nachweis (%s):  Interaktion %d", kIn,
                          code == 0 ? "El. 757" : "EN 1993-1-1 6.2.1(6)", d.interaction));
        else if (mask & SCM_LIMIT_STATE)
            Put(f, (q.shape_word & 0x2)
                       ? Text_Format(" %sPlastischer Querschnittsnachweis: Dehnungsiteration, ohne Iteration der Schubausnutzung",
                                kIn)
                       : Text_Format(" %sPlastischer Querschnittsnachweis: Dehnungsiteration, Iteration der Schubausnutzung "
                                "(tol = %.3g)",
                                kIn, static_cast<double>(q.extension[2])));
        else if (mask & SCM_LINES_PARTIAL)
            Put(f, Text_Format(" %sPlastischer Querschnittsnachweis: erweitertes Teilschnittgr\x94\xE1" "enverfahren", kIn));
        else if (mask & SCM_I_PARTIAL)
            Put(f, Text_Format(" %sPlastischer Querschnittsnachweis: Teilschnittgr\x94\xE1" "enverfahren%s", kIn,
                          (mask & SCM_NO_MOMENT_LIMIT) ? " ohne Umlagerung" : " mit Umlagerung"));
        if (plastic) {
            // Completes the line begun by the method text above.
            Put(f, Text_Format(",  %s = %.2f,  f\xCE\\y,d\xCEr = %.1f %s\n", kGammaM, gamma, fyd, kMN));
            // The plate forces are listed only if the partial internal forces method is the one
            // named above, not when its bit merely accompanies another method.
            if ((mask & SCM_I_PARTIAL) && !(mask & (SCM_INTERACTION | SCM_LIMIT_STATE | SCM_LINES_PARTIAL))) {
                // Plastic normal forces of the plates (upper flange, web, lower
                // flange) of the plate model, at the design yield strength.
                const int kind = q.shape_word & 0xF;
                // Only these two kinds store flange and web dimensions; for round and rectangular
                // models the same fields would not describe three plates.
                if (kind == TSV_ONE_FLANGE || kind == TSV_TWO_FLANGES) {
                    auto area = [&](int b, int t) {
                        return static_cast<double>(q.extension[static_cast<std::size_t>(b)]) *
                               static_cast<double>(q.extension[static_cast<std::size_t>(t)]);
                    };
                    std::string parts;
                    auto add = [&](const char* index, double a) {
                        // A plate without area, such as the missing flange of a T, is left out.
                        // Area in cm2 times N/mm2 divided by 10 gives kN: 20 * 235 / 10 = 470 kN.
                        if (a > 0)
                            parts += Text_Format("%sN\xCE\\pl,%s\xCEr = %.2f kN", parts.empty() ? "" : ",  ", index, a * fyd / 10);
                    };
                    add("o", area(TSV_BO, TSV_TO));
                    add("s", area(TSV_HS, TSV_TS));
                    add("u", area(TSV_BU, TSV_TU));
                    if (!parts.empty()) Put(f, Text_Format(" %s Plastische Grenzkr\x84" "fte:  ", kIn) + parts + "\n");
                }
            }
            // The limit on the plastic moments belongs to the partial internal forces method
            // alone, so the other plastic methods also report that there is none.
            if (mask & SCM_NO_MOMENT_LIMIT || !(mask & SCM_I_PARTIAL)) {
                Put(f, code == 0 ? Text_Format(" %s Keine Begrenzung der Grenzbiegemomente nach Element 755.\n", kIn)
                                 : Text_Format(" %s Keine Begrenzung der Grenzbiegemomente.\n", kIn));
            } else {
                // A shape factor above 1.25 is limited by raising the moment by a / 1.25 = 0.8a. A
                // factor of 1.5 gives 1.2; at 1.25 both branches give 1.0.
                auto factor = [](double a) { return a > 1.25 ? 0.8 * a : 1.0; };
                Put(f, Text_Format(" %s Faktoren der Biegemomente wegen der Begrenzung nach El. 755:  %.3f, %.3f\n", kIn,
                              factor(q.values[SCR_ALPHA_PL]), factor(q.values[SCR_ALPHA_PL + 1])));
            }
        } else if (mask & SCM_ELASTIC_GROUP) {
            std::string line;
            if (code == STEEL_NORM_EN1993)
                line = Text_Format(" %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s = %.2f", kIn, kGammaM, gamma);
            else if (code == STEEL_NORM_EN1999)
                line = Text_Format(" %sElastischer Nachweis (EN 1999-1-1 6.2.1(5)):  %s = %.2f,  C = %.2f", kIn, kGammaM,
                              gamma, Get_Alu_Sigma_V_Factor());
            else
                line = Text_Format(" %sElastischer Nachweis (El. 747):  %s = %.2f", kIn, kGammaM, gamma);
            // Without a stress bit in the mask the utilisation part is dropped altogether.
            const std::string stresses = Checked_Stresses(mask);
            if (!stresses.empty()) line += ",  Ausnutzung aus " + stresses;
            // Collects the rules for local yielding that are switched on; the extra line appears
            // only if there is at least one.
            std::string local;
            if (mask & SCM_COMPARISON_IF_NEEDED) local += "El. 747";
            if (mask & SCM_ALLOWANCE_11) local += std::string(local.empty() ? "" : ", ") + "El. 749";
            if (mask & SCM_PLASTIC_MODULI) local += std::string(local.empty() ? "" : ", ") + "El. 750";
            if (!local.empty()) line += Text_Format("\n %s\x99rtlich begrenzte Plastizierung nach ", kIn) + local;
            Put(f, line + "\n");
        }
    }
    // Written for every section, also without cross-section checks; when the c/t check is off, the
    // word "keine" says so.
    Put(f, Text_Format(" %s%sGrenzwerte grenz (%s)\n", kIn, (mask & SCM_CT) ? "" : "keine ", sym[0]));
    // Direction 0 is buckling in the plane or about y, direction 1 out of the plane or about z;
    // each has its own mask bit.
    for (int dir = 0; dir < 2; ++dir) {
        if (!(mask & (dir == 0 ? SCM_BUCKLING_IN : SCM_BUCKLING_OUT))) continue;
        // The values hold a pair for each direction, first the length factor and then the length
        // in metres. A factor of 0.7 with 5 m prints 0.70 * 500 cm = 350 cm.
        const double beta = q.values[static_cast<std::size_t>(SCR_BUCKLING + 2 * dir)];
        const double L = 100.0 * q.values[static_cast<std::size_t>(SCR_BUCKLING + 2 * dir + 1)];
        // Spatial systems name the section axis, plane systems the direction relative to the
        // frame.
        const std::string head = spatial ? Text_Format(" %sKnicken um die %s-Achse", kIn, dir == 0 ? "y" : "z")
                                         : Text_Format(" %sKnicken %s", kIn, dir == 0 ? "in der Ebene" : "aus der Ebene heraus");
        Put(f, head + Text_Format(":  L\xCE\\cr\xCEr = \xBB * L = %.2f * %.0f cm = %.0f cm\n", beta, L, beta * L));
    }
}

void Write_Steel_Grade_Line(const SteelCheckNorm* norm, int section_id) {
    std::FILE* f = Section_Report_Stream;
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName name;
    if (!f || !Get_Steel_Section_Of(section_id, d, q, name)) return;
    // The first dimension of the request is in cm and serves as the diameter; below it also stands
    // in for the thickness when the yield strength is read.
    const double diameter = 10.0 * q.values[kRequestDimsField];
    // These defaults are what gets printed without a norm: an unknown grade with 235 under the EN
    // label.
    std::string grade = "?????";
    double fy = 235;
    int code = STEEL_NORM_EN1993;
    if (norm) {
        code = Steel_Norm_Code(norm);
        const int material = Make_Section_Material_Code(norm, d.grade & 0xFFFF);
        grade = Get_Section_Material_Name(norm, material);
        fy = Get_Section_Material_Fy(norm, material, diameter);
    }
    Put(f, Text_Format(" %sMaterial%s:  %s %s,  d = %.1f mm,  f\xCE\\y,k\xCEr = %.0f %s\n", kIn, Code_Text(code),
                  code == STEEL_NORM_EN1999 ? "Aluminium" : "Stahl", grade.c_str(), diameter, fy, kMN));
}

void Write_Elastic_Check_Line(int section_id, const NchwItemTable* check) {
    // Goes to the stream of the check itself and uses its indent, whereas the other writers use
    // the section report.
    std::FILE* f = Steel_Check_Report_Stream;
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName name;
    if (!f || !Get_Steel_Section_Of(section_id, d, q, name)) return;
    const SteelCheckNorm norm = Get_Steel_Check_Norm(check);
    const bool en = Steel_Norm_Code(&norm) == STEEL_NORM_EN1993;
    Put(f, Text_Format("%sElastischer Nachweis (%s):  %s = %.2f\n", Steel_Check_Indent.c_str(),
                  en ? "EN 1993-1-1 6.2.1(5)" : "El. 747", kGammaM, Check_Gamma_M(check)));
}
