// The fire chapter's own lines: the residual section of the fire check with
// the parts of its charring depth, and the reinforcements' joints and steel
// sides in fire while they count.

#include "checks/fire_chapter_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/bar_input.h"
#include "checks/ec5_point_check.h"
#include "checks/reinforcement_fire.h"
#include "materials/clt.h"
#include "materials/fire_factors.h"
#include "model/bars.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "sheetdata/segment_checks.h"

namespace {

// Builds the German report lines of the fire chapter from the component's settings and the results
// kept by the fire check. The residual-section lines and the notes take their depths from the
// charring functions again; Charring_Depth_Parts then splits a computed depth so that the printed
// sum closes on it. Reinforcement_Fire_Check_Lines instead reads what Reinforcement_Fire_Checks
// holds, so the fire pass has to come first. Lengths that arrive in cm are multiplied by 10 on
// their way into a line. Format fills a fixed buffer, so text beyond 511 bytes is cut off.
std::string Format(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Outside EC5 the same clause is cited by analogy ("wie nach"), because the residual-section rule
// comes from the Eurocode in both cases.
const char* Clause(bool ec5) { return ec5 ? "DIN EN 1995-1-2" : "wie nach DIN EN 1995-1-2"; }

// "d_ef = d_char,n + k0 d0 = 44.00 + 1.00 × 7.00 = 51.00 mm"
std::string Depth_Parts_Text(const CharringDepthParts& p) {
    return Format("d╬\\ef╬r = d╬\\char,n╬r + k╬\\0╬r d╬\\0╬r = %.2f + %.2f × %.2f = %.2f mm", p.d_char, p.k0, p.d0,
                  p.d_ef);
}

// b_r × h_r of a beam with its formula for the exposure case (mm).
std::string Beam_Residual_Text(int exposure, double d, double b, double h) {
    const BeamResidualSection r = Beam_Residual_Section(exposure, d, b, h);
    std::string width = Format("%.1f", b), height = Format("%.1f", h);
    // The number of charred sides is read back from the loss: 1.5 d lies midway between one depth
    // and two. With d = 51, b = 200 and a residual width of 98 the loss is 102 > 76.5, which
    // prints "(200.0 - 2 × 51.0)"; a loss of 51 prints without the "2 × ". An uncharred side keeps
    // its plain number.
    if (r.width != b) width = Format("(%.1f - %s%.1f)", b, b - r.width > 1.5 * d ? "2 × " : "", d);
    if (r.height != h) height = Format("(%.1f - %s%.1f)", h, h - r.height > 1.5 * d ? "2 × " : "", d);
    return Format("b╬\\r╬r × h╬\\r╬r = %s × %s = %.1f × %.1f mm", width.c_str(), height.c_str(), r.width, r.height);
}

std::vector<std::string> Beam_Lines(const ComponentSettings& c, bool ec5) {
    std::vector<std::string> lines;
    const double d = 10 * Component_Charring_Depth(c);  // mm
    lines.push_back(Format(" Restquerschnitt nach t╬\\f╬r = %d min (%s, 4.2.2):", c.fire_duration, Clause(ec5)));
    if (c.charring_auto) {
        const double beta = Component_Charring_Rate(c);
        // Only k0 and d0 of the split are printed here. The beam is treated as unprotected, hence
        // false and a start of charring of 0. The printed total is d itself, the depth used for
        // the residual section below.
        const CharringDepthParts p = Charring_Depth_Parts(d, false, c.fire_duration, 0);
        lines.push_back(Format(" d╬\\ef╬r = ╗╬\\n╬r t╬\\f╬r + k╬\\0╬r d╬\\0╬r = %.2f × %d + %.2f × %.2f = %.2f mm",
                               beta, c.fire_duration, p.k0, p.d0, d));
    } else {
        lines.push_back(Format(" d╬\\ef╬r = %.2f mm (eingegeben)", d));
    }
    // One line for each height of the bars (the main beam's own height or
    // the component's).
    std::vector<double> heights;
    for (int i = 0, n = Count_Bars(); i < n; ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        const TimberElement* e = bar ? bar->element.get() : nullptr;
        if (!e) continue;
        const double h = Get_Segment_Section_Height(e->main_beam_state, e->own_height);
        // Heights are compared with a tolerance, so that bars of equal depth share one line even
        // when their values differ by rounding.
        if (std::none_of(heights.begin(), heights.end(), [h](double x) { return std::abs(x - h) < 1e-9; }))
            heights.push_back(h);
    }
    const int exposure = Beam_Fire_Exposure_Case(c);
    for (double h : heights) {
        // The height is named only when there are several; with a single one the line needs no
        // prefix.
        const std::string at = heights.size() > 1 ? Format("h = %.1f mm: ", 10 * h) : std::string();
        lines.push_back(" " + at + Beam_Residual_Text(exposure, d, 10 * c.section_width, 10 * h));
    }
    return lines;
}

std::vector<std::string> Floor_Lines(const ComponentSettings& c, bool ec5) {
    const Ec5CheckInputs in = Settings_Check_Inputs(c);
    CltProduct scratch;
    // Stays null for the other floor kinds, and also when no product is found; both cases take the
    // kcrit section below. The scratch object is declared outside so that it lives as long as this
    // pointer.
    const CltProduct* product = c.floor_kind == 0 ? Floor_Clt_Product(scratch) : nullptr;
    double b_r = 0, h_r = 0;  // mm
    if (product) {
        b_r = 10 * in.b;
        // The product's thickness is already in mm, unlike the width in cm, so it takes no factor
        // 10.
        h_r = Clt_Residual_Product(in, *product).total_thickness;
    } else {
        const BeamResidualSection r = Fire_Kcrit_Section(in, in.H);
        b_r = 10 * r.width;
        h_r = 10 * r.height;
    }
    std::vector<std::string> lines{Format(" Restquerschnitt nach t╬\\f╬r = %d min (%s, 4.2.2): b╬\\r╬r × h╬\\r╬r = "
                                          "%.1f × %.1f mm",
                                          c.fire_duration, Clause(ec5), b_r, h_r)};
    const char* names[4] = {"unten", "oben", "links", "rechts"};
    // Sides are stored top, bottom, left, right but printed from the bottom up; this table maps
    // the print order to the stored index and must stay in step with the names above it.
    const std::size_t sides[4] = {1, 0, 2, 3};
    for (int k = 0; k < 4; ++k) {
        const std::size_t i = sides[k];
        if (i >= in.floor_fire.size() || !in.floor_fire[i].exposed) continue;
        // A CLT strip chars from its faces only; its width stays.
        if (product && i >= 2) continue;
        const Ec5FireSide& s = in.floor_fire[i];
        // A CLT face and a side of another floor have their own depth functions; both results are
        // in mm and are printed without conversion.
        const double d = product ? Clt_Face_Charring_Depth(in, *product, i) : Floor_Side_Charring_Depth(in, i);
        // An entered depth has no parts: it is printed as entered.
        if (!product && Floor_Side_Depth_Entered(c, i))
            lines.push_back(Format(" %s: d╬\\ef╬r = %.2f mm (eingegeben)", names[k], d));
        else
            lines.push_back(Format(" %s: ", names[k]) +
                            Depth_Parts_Text(Charring_Depth_Parts(d, s.is_protected, c.fire_duration, s.t_ch)));
    }
    return lines;
}

// "0.80 mm/min × 30 min + 1.00 × 7 mm = 31.00 mm": d_ef of an unprotected
// side by DIN EN 1995-1-2, (4.1) and 4.2.2, at the component's rate.
std::string Standard_Depth_Text(const ComponentSettings& c, double* d_ef) {
    const double beta = Component_Charring_Rate(c), t = c.fire_duration;
    *d_ef = Calc_Unprotected_Charring_Depth(beta, t);
    // The 7 mm of d0 is written into the text, while the total comes from
    // Calc_Unprotected_Charring_Depth. The line adds up only while both use the same d0 and k0, so
    // change them together.
    return Format("%.2f mm/min × %d min + %.2f × 7 mm = %.2f mm", beta, c.fire_duration, Calc_K0_Fire(0, t, 0.0),
                  *d_ef);
}

const char* Side_Name(int index) { return index == 0 ? "links" : "rechts"; }

// The small margin keeps a utilisation that exceeds 1 by rounding alone, such as 1.00005, from
// being printed as exceeded.
std::string Utilisation_Text(double u) { return u > 1.0001 ? Format("╬bu = %.2f > 1╬r", u) : Format("u = %.2f", u); }

}  // namespace

// Works backwards from the finished depth: 51 mm on an unprotected side after 30 min has k0 = 1,
// which leaves d_char = 51 - 7 = 44 mm. This makes sense only for depths computed as such a sum;
// an entered depth of 5 mm would leave -2 mm.
CharringDepthParts Charring_Depth_Parts(double d_ef_mm, bool is_protected, double t, double t_ch) {
    CharringDepthParts p;
    p.d_ef = d_ef_mm;
    p.k0 = Calc_K0_Fire(is_protected ? 1 : 0, t, is_protected ? t_ch : 0.0);
    p.d_char = d_ef_mm - p.k0 * p.d0;
    return p;
}

bool Floor_Side_Depth_Entered(const ComponentSettings& c, std::size_t side) {
    // The bound on side protects the array access below. Floor kind 0 is the CLT branch of
    // Floor_Lines, whose depths come from the product.
    if (c.Component_Variant != VARIANT_FLOOR || c.floor_kind == 0 || side >= 4) return false;
    // Row 0 marks the side as exposed, row 1 as protected and row 3 as automatic; one of the last
    // two is enough to make the depth a computed one.
    return c.fire_exposure[0][side] && !c.fire_exposure[1][side] && !c.fire_exposure[3][side];
}

std::vector<std::string> Entered_Charring_Depth_Notes(const ComponentSettings& c, bool ec5) {
    std::vector<std::string> lines;
    if (!c.fire_check) return lines;
    double standard = 0;
    const std::string formula = Standard_Depth_Text(c, &standard);
    const std::string clause = std::string(ec5 ? "nach " : "wie nach ") + "DIN EN 1995-1-2, 4.2.2";
    // Below the standard's depth by more than the printed digits.
    const auto below = [standard](double entered) { return entered < standard - 0.005; };
    if (c.Component_Variant == VARIANT_REINFORCED_BEAM && !c.charring_auto) {
        const double entered = 10 * Component_Charring_Depth(c);  // mm
        if (below(entered))
            lines.push_back(Format("Brandschutznachweis mit der eingegebenen Abbrandtiefe d_ef = %.2f mm, kleiner als "
                                   "%s: d_ef = %s.",
                                   entered, clause.c_str(), formula.c_str()));
    } else if (c.Component_Variant == VARIANT_FLOOR) {
        const char* names[4] = {"unten", "oben", "links", "rechts"};
        const std::size_t sides[4] = {1, 0, 2, 3};
        for (int k = 0; k < 4; ++k) {
            const std::size_t i = sides[k];
            if (!Floor_Side_Depth_Entered(c, i)) continue;
            // Already in mm, whereas the beam's depth above needs the factor 10.
            const double entered = Floor_Side_Charring_Depth(c, i);
            if (below(entered))
                lines.push_back(Format("Brandschutznachweis mit der eingegebenen Abbrandtiefe %s d_ef = %.2f mm, "
                                       "kleiner als %s: d_ef = %s.",
                                       names[k], entered, clause.c_str(), formula.c_str()));
        }
    }
    return lines;
}

std::vector<std::string> Fire_Residual_Section_Lines(const ComponentSettings& c, bool ec5) {
    if (c.Component_Variant == VARIANT_REINFORCED_BEAM) return Beam_Lines(c, ec5);
    if (c.Component_Variant == VARIANT_FLOOR) return Floor_Lines(c, ec5);
    return {};
}

std::vector<std::string> Reinforcement_Fire_Check_Lines(const ComponentSettings& c, bool ec5) {
    std::vector<std::string> lines;
    const ReinforcementFireRule rule = Reinforcement_Fire_Rule(c);
    // Leaves before the kept values are touched: they describe the joints and plates only when the
    // reinforcements counted in fire.
    if (!rule.applies || !rule.counted) return lines;
    const ReinforcementFireChecks& checks = Reinforcement_Fire_Checks();
    for (int i = 0; i < 2; ++i) {
        const JointFireCheck& j = checks.joint[static_cast<std::size_t>(i)];
        if (!j.checked) continue;
        const char* fastener = Fire_Fastener_Name(j.fastener_kind, false);
        lines.push_back(Format(" Verbindung %s im Brandfall (%s, 6.2.2.1): %s, Seitenteil aus %s", Side_Name(i),
                               Clause(ec5), fastener, j.steel_sides ? "Stahl" : "Holz"));
        const ConnectionFireFactors& f = j.factors;
        // Without k there is neither a reduction factor nor a resistance, so the joint ends with
        // this message and the loop goes on to the other side.
        if (!f.known) {
            lines.push_back("   Tabelle 6.3 gibt keinen Wert k: die Tragfähigkeit im Brandfall ist nicht bestimmbar.");
            continue;
        }
        // For example k = 0.04 over 20 min gives exp(-0.8) = 0.449.
        lines.push_back(Format("   ┴ = exp(-k t╬\\f╬r) = exp(-%.3f × %d) = %.3f (k nach Tabelle 6.3, bis %.0f min)",
                               f.k, c.fire_duration, f.eta, f.valid_minutes));
        lines.push_back(Format("   k╬\\fi╬r = %.2f (Tabelle 2.1), └╬\\M,fi╬r = %.2f", f.k_fi, j.gamma_M));
        // Recomputed for display only; the utilisation printed beside it is the one stored by the
        // check. With η = 0.449, k_fi = 1.15, R_k = 10 kN and γ = 1 the line shows 5.16 kN.
        const double Rd = f.eta * f.k_fi * j.Rk / j.gamma_M;
        lines.push_back(Format("   Stab %d: F╬\\fi╬r = %.2f kN unter ║ = %.1f°, R╬\\k╬r = %.2f kN, R╬\\d,fi╬r = ┴ "
                               "k╬\\fi╬r R╬\\k╬r / └╬\\M,fi╬r = %.2f kN: %s",
                               j.bar, j.F, j.alpha, j.Rk, Rd, Utilisation_Text(j.u).c_str()));
    }
    // A second loop, so that the joints of both sides come before the steel parts.
    for (int i = 0; i < 2; ++i) {
        const SteelPlateFireCheck& p = checks.plate[static_cast<std::size_t>(i)];
        if (!p.checked) continue;
        lines.push_back(Format(" Stahlteil %s im Brandfall, ungeschützt (%s, 6.3.1: DIN EN 1993-1-2):", Side_Name(i),
                               Clause(ec5)));
        lines.push_back(Format("   ░╬\\a╬r = %.0f °C nach %d min Einheits-Temperaturzeitkurve bei A╬\\m╬r/V = %.0f 1/m "
                               "(4.2.5.1)",
                               p.state.theta, c.fire_duration, p.state.section_factor));
        lines.push_back(Format("   k╬\\y,░╬r = %.3f (Tabelle 3.1), f╬\\y,░╬r = k╬\\y,░╬r f╬\\y╬r; Stab %d: %s",
                               p.state.k_y, p.bar, Utilisation_Text(p.u).c_str()));
        lines.push_back(Format("   k╬\\E,░╬r = %.3f (Tabelle 3.1): Schnittgrößen mit E╬\\a,░╬r = k╬\\E,░╬r E╬\\a╬r "
                               "verteilt",
                               p.state.k_E));
    }
    // Comes last because it draws the conclusion from the utilisations above: once the check has
    // fallen back to the timber alone, the reader has to know that the reinforcements no longer
    // carry.
    if (checks.timber_alone)
        lines.push_back(Format(" Verbindungen oder Stahlteile versagen im Brandfall (u = %.2f > 1): nachgewiesen ist "
                               "der Restquerschnitt des Hauptträgers allein (wie nach %.0f min).",
                               Reinforcement_Fire_Max_Utilisation(checks), rule.joint_minutes));
    return lines;
}
