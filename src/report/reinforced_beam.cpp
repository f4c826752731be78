// The system part of a beam with lateral reinforcements: the bar sections with
// a drawing of every cross-section, the tables of the main-beam sections and of
// the reinforcements, the fastener data of every reinforced bar with its dowel
// coordinates; then the supports, the actions and the check options.

#include "checks/check_values.h"
#include "report/reinforced_beam.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/bar_input.h"
#include "checks/ec5_point_check.h"
#include "connections/conn_messages.h"
#include "connections/conn_predicates.h"
#include "materials/fastener_catalogue.h"
#include "materials/material_catalogue.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "report/fastener_description.h"
#include "report/print_list.h"
#include "report/system_blocks.h"
#include "report/report_tables.h"
#include "report/system_graphic.h"

namespace {

using Bar = ReportBar;


// Gives a borrowed pointer that stays owned by the bar, or null if the entry has no bar or the bar
// has no element. Report_Bars passes null bars on as entries, so callers test the result before
// they use it; a non-null result also proves that b.bar is set.
const TimberElement* element(const Bar& b) { return b.bar ? b.bar->element.get() : nullptr; }

// One reinforced side is enough; an entry without an element counts as not reinforced.
bool reinforced(const Bar& b) {
    const TimberElement* e = element(b);
    return e && (e->left.kind != REINF_NONE || e->right.kind != REINF_NONE);
}

// Height and width (cm) of a side's reinforcement.
void side_extent(const ReinforcementSide& r, double& h, double& w) {
    // Both extents start at zero, so a side without reinforcement adds nothing to the widths and
    // heights that section_drawings compares.
    h = w = 0;
    if (r.kind == REINF_U || r.kind == REINF_L) {
        h = r.profile.values[0];
        w = r.profile.values[1];
    } else if (r.kind == REINF_TIMBER || r.kind == REINF_PLATE) {
        h = r.h;
        w = r.b;
    }
}

// Draws with the fill, pen and line colour set last, so callers set these first. The area goes
// before the polyline so that the outline stays on top of the fill. The point count is taken from
// x, so y must have as many entries.
void shape(std::vector<double> x, std::vector<double> y) {
    const int n = static_cast<int>(x.size());
    Plot_Area_If_Enabled(n, x, y);
    Plot_Polyline(n, x, y);
}

void rect(double x1, double y1, double x2, double y2) { shape({x1, x2, x2, x1}, {y1, y1, y2, y2}); }

// The outline of a side: sign -1 left (towards smaller x), +1 right.
void side_outline(const ReinforcementSide& r, double x0, double sign) {
    // The side is centred on the beam axis, so y0 is half its height below zero. X measures
    // outwards from the joint at x0: with x0 = -8 and sign -1, a distance of 7.5 lands at -15.5.
    // The same point lists thus serve both sides. In the profiles, values[2] is the thickness of
    // the upright part at the joint and values[3] that of the horizontal legs.
    double h = 0, w = 0;
    side_extent(r, h, w);
    const double y0 = -h / 2, s = r.profile.values[2], t = r.profile.values[3];
    auto X = [&](double d) { return x0 + sign * d; };
    if (r.kind == REINF_U)
        shape({X(0), X(w), X(w), X(s), X(s), X(w), X(w), X(0)},
              {y0, y0, y0 + t, y0 + t, y0 + h - t, y0 + h - t, y0 + h, y0 + h});
    else if (r.kind == REINF_L)
        shape({X(0), X(w), X(w), X(s), X(s), X(0)}, {y0, y0, y0 + t, y0 + t, y0 + h, y0 + h});
    else
        shape({X(0), X(w), X(w), X(0)}, {y0, y0, y0 + h, y0 + h});
}

// Must run before side_outline, which draws with the current settings. Whatever is not timber,
// profiles and plates alike, takes the second set of colours.
void side_colours(const ReinforcementSide& r) {
    if (r.kind == REINF_TIMBER) {
        Plot_Set_Fill_RGB(100, 62, 15);
        Plot_Set_Pen(43);
    } else {
        Plot_Set_Fill_RGB(0, 0, 50);
        Plot_Set_Line_RGB(100, 201, 255);
        Plot_Set_Pen(28);
    }
}

// The outer face and the free-height limits of a side.
struct Face {
    // x is where the fastener meets the outside of the side; lower and upper bound the height in
    // which it may lie, measured from the beam axis.
    double x = 0, lower = 0, upper = 0;
};
// Works out where fasteners enter a side and how much height they have there. Section coordinates
// are in cm with zero at the centre of the main beam.
Face face(const ReinforcementSide& r, double b, double h_main, double sign) {
    Face f;
    double h = 0, w = 0;
    side_extent(r, h, w);
    const double y0 = -h / 2, t = r.profile.values[3];
    switch (r.kind) {
    // The fastener sits on the upright part, between the two legs. With b = 16, h = 20, values[2]
    // = 0.85 and values[3] = 1.15 the right face is at x = 8.85 and the free height runs from
    // -8.85 to 8.85.
    case REINF_U: f = {sign * (b / 2 + r.profile.values[2]), y0 + t, y0 + h - t}; break;
    // The L has a leg at the bottom only, so the upper limit is its full top edge.
    case REINF_L: f = {sign * (b / 2 + r.profile.values[2]), y0 + t, y0 + h}; break;
    case REINF_TIMBER:
    case REINF_PLATE: f = {sign * (b / 2 + w), y0, y0 + h}; break;
    // Without reinforcement the face is the flank of the main beam itself, and the beam's own
    // height gives the limits.
    default: f = {sign * b / 2, -h_main / 2, h_main / 2}; break;
    }
    return f;
}

// The connectors at each reinforced joint of a row: four rectangles h_c/2
// wide either side of the joint and d_c high above and below the row, black
// and white alternating; the reinforcement's pair only for timber.
void connector_checkers(const TimberElement& e, double b, double y) {
    Plot_Set_Pen(50);
    // Dividing by 20 gives half of dc in cm, as each cell reaches from the row's axis to one edge
    // of the connector: 80 becomes 4. hc is kept whole here and halved where the cells are placed.
    const double dc = Get_Connector_Value(e.fastener_kind, e.size_index, "dc") / 20.0;
    const double hc = Get_Connector_Value(e.fastener_kind, e.size_index, "hc") / 10.0;
    // Changes the current fill colour and does not restore it; the row loop in fasteners sets the
    // fill again before it draws the next shank.
    auto cell = [&](double x1, double x2, double y1, double y2, bool black) {
        if (black) Plot_Set_Fill_RGB(0, 0, 0);
        else Plot_Set_Fill_RGB(255, 255, 255);
        rect(x1, y1, x2, y2);
    };
    for (int side = 0; side < 2; ++side) {
        const ReinforcementSide& r = side == 0 ? e.left : e.right;
        if (r.kind == REINF_NONE) continue;
        const double joint = side == 0 ? -b / 2 : b / 2;
        const double inward = side == 0 ? 1 : -1;  // towards the beam
        // Beam side: black below at the left joint, white below at the right one.
        const bool beam_black_below = side == 0;
        // The inward direction is negative at the right joint, so min and max put the x values in
        // ascending order. With the left joint at -8 and hc = 3 the cell spans -8 to -6.5.
        cell(std::min(joint, joint + inward * hc / 2), std::max(joint, joint + inward * hc / 2), y - dc, y, beam_black_below);
        cell(std::min(joint, joint + inward * hc / 2), std::max(joint, joint + inward * hc / 2), y, y + dc, !beam_black_below);
        const bool timber = r.kind == REINF_TIMBER && (side == 0 ? r.h / 10.0 : r.h) >= 0.001 && r.b >= 0.001;
        if (!timber) continue;
        const double outward = -inward;
        // The colours are swapped against the beam side, so cells that meet across the joint
        // contrast just as those above and below the row do.
        cell(std::min(joint, joint + outward * hc / 2), std::max(joint, joint + outward * hc / 2), y - dc, y, !beam_black_below);
        cell(std::min(joint, joint + outward * hc / 2), std::max(joint, joint + outward * hc / 2), y, y + dc, beam_black_below);
    }
}

// Draws the fasteners of one section on top of the outlines already plotted. Dowels, bolts and
// ring or disc connectors run through from face to face; nails, screws and kind 1 are drawn per
// side from the outer face inwards; other kinds draw nothing. A fastener that reaches or passes a
// limit of the free height is filled red instead of blue.
void fasteners(const TimberElement& e, double b, double h) {
    Plot_Set_Pen(10);
    Plot_Record(" 6 %lf\n", 0.01);
    // A row count stored in the element takes precedence over that of the layout, and at least one
    // row is drawn even if both are zero.
    const int rows = std::max(1, e.rows > 0 ? e.rows : e.layout.rows);
    const double p = e.a2 / 10.0;
    const Face L = face(e.left, b, h, -1), R = face(e.right, b, h, 1);
    const int kind = e.fastener_kind;
    const bool ring = Is_Ring_Or_Disc_Connector(kind) != 0;
    if (kind == kFastenerDowel || kind == kFastenerBolt || ring) {
        // The clamp keeps the table lookup within entries 0 to 7 whatever index the element holds.
        const auto idx = static_cast<std::size_t>(std::clamp(e.bolt_diameter_index, 0, 7));
        // Half the table diameter, in cm: 12 gives 0.6.
        const double rho = Dowel_Bolt_Diameters.bolt[idx] / 20.0;
        const bool timber_side = e.left.material_type != STEEL_MATERIAL_TYPE || e.right.material_type != STEEL_MATERIAL_TYPE;
        // The distance kept to the limits is that of the connector, half of e.d, where a ring or
        // disc connector meets a side that is not steel; otherwise it is the radius of the shank.
        const double edge = ring && timber_side ? e.d / 20.0 : rho;
        for (int r = 0; r < rows; ++r) {
            // Spreads the rows evenly about the beam axis: three rows at p = 5 lie at -5, 0 and 5,
            // and a single row lies at 0.
            const double y = static_cast<float>(-(rows - 1) / 2.0 * p) + r * p;
            Plot_Line(L.x, y, R.x, y);
            // Touching a limit already counts as outside, since both comparisons include equality.
            if (y - edge <= L.lower || y + edge >= L.upper) Plot_Set_Fill_RGB(130, 0, 0);
            else Plot_Set_Fill_RGB(0, 0, 130);
            rect(L.x, y - rho, R.x, y + rho);
            if (kind != 29) {
                // The end pieces sit outside the faces, 1.5 rho wide and 3 rho high: with rho =
                // 0.6 that is 0.9 by 1.8 cm.
                rect(L.x - 1.5 * rho, y - 1.5 * rho, L.x, y + 1.5 * rho);
                rect(R.x, y - 1.5 * rho, R.x + 1.5 * rho, y + 1.5 * rho);
            }
            // Comes after the shank so that the black and white cells cover it at the joints.
            if (ring) connector_checkers(e, b, y);
        }
        return;
    }
    if (!(Is_Nail_Or_Screw(kind) || kind == 1)) return;
    // A head value that does not exceed the shank diameter is replaced by twice that diameter, so
    // a head stays visible: d = 4 with dk = 0 gives 0.8 cm.
    const double dk = e.dk > e.d ? e.dk / 10.0 : 2.0 * e.d / 10.0;
    // The part of the crown seen in the section depends on the angle: at 90 degrees the full width
    // shows, at 30 degrees half of it. It is used for kind 1 alone.
    const double crown = dk * std::sin(e.staple_angle * M_PI / 180.0);
    const bool has_left = e.left.kind != REINF_NONE, has_right = e.right.kind != REINF_NONE;
    // A bar reinforced on one side only is fastened on that side in every row.
    const bool both = e.layout_int != 0 || !has_left || !has_right;
    // Draws a single fastener on one side; sign is -1 for the left and +1 for the right, as in
    // face.
    auto one = [&](const Face& f, double sign, double y) {
        const double lo = y + e.d / 20.0 - e.dk / 10.0, hi = y + e.d / 20.0 + e.dk / 10.0;
        if (lo <= f.lower || hi >= f.upper) Plot_Set_Fill_RGB(130, 0, 0);
        else Plot_Set_Fill_RGB(0, 0, 130);
        // The tip lies e.l inwards from the outer face. For a face at 8.85 and a length of 60 it
        // is at 2.85 on the right, and mirrored at -2.85 on the left.
        const double inner = f.x - sign * e.l / 10.0, half = e.d / 20.0;
        if (kind == 1) {
            // Two parallel legs, half a projected crown above and below the row; this kind gets no
            // head.
            rect(std::min(f.x, inner), y - crown / 2 - half, std::max(f.x, inner), y - crown / 2 + half);
            rect(std::min(f.x, inner), y + crown / 2 - half, std::max(f.x, inner), y + crown / 2 + half);
        } else {
            rect(std::min(f.x, inner), y - half, std::max(f.x, inner), y + half);
            // The head projects outwards from the face by half its diameter, so it does not cover
            // the reinforcement.
            const double outer = f.x + sign * dk / 2;
            rect(std::min(f.x, outer), y - dk / 2, std::max(f.x, outer), y + dk / 2);
        }
    };
    for (int r = 0; r < rows; ++r) {
        const double y = static_cast<float>(-(rows - 1) / 2.0 * p) + r * p;
        if (both) {
            if (has_left) one(L, -1, y);
            if (has_right) one(R, 1, y);
        } else if (r % 2 == 0) {
            // With both sides reinforced and layout_int zero, the rows alternate: even rows,
            // counted from 0 at the bottom, go right and odd rows left. Fasteners on the same side
            // are then 2p apart.
            one(R, 1, y);
        } else {
            one(L, -1, y);
        }
    }
}

// Runs over the bars twice. The first pass finds one scale and one plot window that serve all the
// drawings; the second places the drawings side by side in rows of n.
void section_drawings(KavStream* file, const ComponentSettings& cs, const std::vector<Bar>& list) {
    // A plot size that is zero or negative falls back to 6 cm.
    const double W = cs.section_plot_width > 0 ? cs.section_plot_width : 6.0;
    const double H = cs.section_plot_height > 0 ? cs.section_plot_height : 6.0;
    const int n = Section_Plots_Per_Row(W);
    const double b = cs.section_width;
    std::vector<const Bar*> drawn;
    for (const Bar& bar : list)
        if (element(bar) && (!cs.plot_reinforced_sections_only || reinforced(bar))) drawn.push_back(&bar);
    // Leaving here keeps the start value of s, 1e300, from being used as a scale; beyond this
    // point each entry in drawn has a non-null element.
    if (drawn.empty()) return;
    double s = 1e300, xl_min = 0, xr_max = 0, h_max_all = 0;
    for (const Bar* bar : drawn) {
        const TimberElement& e = *element(*bar);
        const double h = Get_Segment_Section_Height(bar->bar);
        double lh, lw, rh, rw;
        side_extent(e.left, lh, lw);
        side_extent(e.right, rh, rw);
        const double xl = -b / 2 - lw, xr = b / 2 + rw, hm = std::max({h, lh, rh});
        // The factor that fits this section into W by H with a small margin. For b = 16 and h = 40
        // without reinforcement and a 6 by 6 cm plot, the width gives 6 / 16.8 = 0.357 and the
        // height 6 / 40.8 = 0.147; the smaller one counts, and Section_Plot_Scale turns it into
        // 1:7.
        const double fit = std::min(W / (1.05 * (xr - xl)), H / (1.02 * hm));
        // The smallest scale wins, so the drawings can be compared with each other by size.
        s = std::min(s, 1.0 / Section_Plot_Scale(fit));
        xl_min = std::min(xl_min, 1.05 * xl);
        xr_max = std::max(xr_max, 1.05 * xr);
        h_max_all = std::max(h_max_all, hm);
    }
    // Slot 2 holds the top of the current row. It has to be stored before the loop because the
    // first drawing already restores it.
    KAV_storeYPosition(file, 2);
    int c = 0;
    for (const Bar* bar : drawn) {
        const TimberElement& e = *element(*bar);
        // The row is full: the present position becomes the top of the next row, and this drawing
        // is its first, hence c = 1. With n = 3 and W = 6, drawings start at 0, 6 and 12 cm and
        // the fourth goes back to 0.
        if (c == n) {
            KAV_storeYPosition(file, 2);
            KAV_setMarginsCM(file, 1, 0, 0);
            c = 1;
        } else {
            KAV_restoreYPosition(file, 2);
            KAV_setMarginsCM(file, 1, c * W, 0);
            ++c;
        }
        KAV_reserveSpaceCM(file, H);
        Kav_Text(file, "%s",
                 Kav_Format_String(Cp850("╬bSchnitt Abschnitt %d, Maßstab 1:%2.0lf╬r").c_str(), bar->k, 1.0 / s).c_str());
        // Holds just when Section_Plot_Scale found no table entry and returned a computed
        // denominator larger than the last one.
        if (1.0 / s > SECTION_PLOT_SCALES.back())
            Kav_Text_Small(file, "%s",
                           Cp850("Kein Maßstab der Tabelle passt: der Schnitt ist im errechneten Maßstab gezeichnet.")
                               .c_str());
        // The same window for each drawing keeps the main beam at the same place in its plot, even
        // where one bar is reinforced on one side and the next on both.
        Plot_Begin_Graphic_Uniform(file, xl_min, -0.51 * h_max_all, xr_max, 0.51 * h_max_all, s, 0.0, nullptr);
        Plot_Record(" 6 %lf\n", 0.04);
        const double h = Get_Segment_Section_Height(bar->bar);
        Plot_Set_Fill_RGB(100, 62, 15);
        Plot_Set_Pen(32);
        Plot_Set_Line_RGB(218, 165, 32);
        // The main beam is drawn first, then the sides, then the fasteners, because later shapes
        // cover earlier ones.
        shape({-b / 2, -b / 2, b / 2, b / 2}, {-h / 2, h / 2, h / 2, -h / 2});
        if (e.left.kind != REINF_NONE) {
            side_colours(e.left);
            side_outline(e.left, -b / 2, -1);
        }
        if (e.right.kind != REINF_NONE) {
            side_colours(e.right);
            side_outline(e.right, b / 2, 1);
        }
        // fasteners dereferences the element and places rows relative to b and h, so it runs only
        // for a reinforced bar with a real main section.
        if (reinforced(*bar) && h > 0 && b > 0) fasteners(e, b, h);
        Plot_Set_Line_RGB(255, 255, 255);
        Plot_Set_Fill_RGB(0, 0, 0);
        Plot_Record(" -1\n");
    }
}

// Fills the columns for each bar whether or not they are printed, then adds to the table those
// that the active checks call for. Each column needs one entry per bar, so missing data gets
// dashes, zero or "-" rather than being left out.
void main_beam_table(KavStream* file, const ComponentSettings& cs, const std::vector<Bar>& list) {
    const bool ltb = cs.ltb_check != 0, ltb_fire = cs.fire_check && cs.ltb_fire_check;
    // The deflection columns depend on different settings under the two kinds of design code; one
    // active deflection check is enough.
    const bool deflection = Design_Code_Is_EC5() ? (cs.winst_check || cs.wfin_check || cs.wnet_fin_check)
                                                  : (cs.rare_check || cs.quasi_permanent_check);
    std::vector<KavColumn> c;
    c.push_back(Report_Column("Abschnitt", "ZZ", 3, 0));
    KavColumn xa = Report_Column("x╬\\A╬r", "m", 6, 2), xe = Report_Column("x╬\\E╬r", "m", 6, 2), l = Report_Column("l", "m", 6, 2);
    KavColumn lef = Report_Column("l╬\\ef╬r", "m", 6, 2), km = Report_Column("k╬\\m╬r", "-", 7, 4);
    KavColumn leff = Report_Column("l╬\\ef,brand╬r", "m", 6, 2), kmf = Report_Column("k╬\\m,brand╬r", "-", 7, 4);
    KavColumn lv = Report_Column("l╬\\v╬r", "m", 6, 2), cant = Report_Column("Kragarm", "TXT", 2, 0);
    KavColumn h = Report_Column("h╬\\HT╬r", "mm", 6, 0);
    const Ec5CheckInputs fire_inputs = Settings_Check_Inputs(cs);
    for (const Bar& b : list) {
        const TimberElement* e = element(b);
        // A missing bar has length zero, so its row shows the same start and end.
        const double length = b.bar ? b.bar->length : 0.0;
        xa.values.push_back(b.xa);
        xe.values.push_back(b.xa + length);
        l.values.push_back(length);
        // l_ef and k_crit as the checks took them.
        const ElementStabilityValues taken = e ? Element_Stability_Values(*e) : ElementStabilityValues{};
        // Dashes appear when kcrit was not formed by the formula, as no effective length belongs
        // to it then.
        lef.values.push_back(e && e->kcrit_formula ? taken.lef : KAV_DASHES);
        km.values.push_back(e ? taken.kcrit : 0.0);
        // In fire the factor the fire check takes: of the residual section,
        // with the effective length it was formed over ("---" when given).
        const FireKcrit fk = e ? Bar_Fire_Kcrit(fire_inputs, *e) : FireKcrit{};
        leff.values.push_back(fk.lef > 0 ? fk.lef : KAV_DASHES);
        kmf.values.push_back(e ? fk.kcrit : 0.0);
        int free_end = 0;
        // A reference length entered by hand goes before the span length. free_end merely receives
        // the second result of the call and is not read.
        lv.values.push_back(e && !e->ref_length_auto ? e->ref_length : Get_Span_Length(b.bar, &free_end));
        cant.texts.push_back(Deflection_Is_Cantilever(b.bar) ? "x" : "-");
        // The section height is in cm and the column in mm, hence the factor 10; a bar whose main
        // beam is missing shows dashes instead.
        h.values.push_back(e && e->main_beam_state == MAIN_BEAM_MISSING ? KAV_DASHES
                                                                         : 10.0 * Get_Segment_Section_Height(b.bar));
    }
    // push_back copies the columns, so they must be filled completely before this point; values
    // added to xa or the others afterwards would not reach the table.
    c.push_back(xa);
    c.push_back(xe);
    c.push_back(l);
    // The comma joins both calls into one statement, so the condition covers the pair and the two
    // columns appear or drop out together.
    if (ltb) c.push_back(lef), c.push_back(km);
    if (ltb_fire) c.push_back(leff), c.push_back(kmf);
    if (deflection) c.push_back(lv), c.push_back(cant);
    c.push_back(h);
    Report_Table(file, "Hauptträgerabschnitte", c, static_cast<int>(list.size()));
}

// Decides on the mark "1)" in side_text and on the matching footnote in reinforcement_table, so a
// change here affects both.
bool mark_kh(const ReinforcementSide& r) {
    return r.kh_increase && (Is_Glulam(r.material_type) || Is_Solid_Timber(r.material_type));
}
// The counterpart for "2)"; it applies under the German annex and to glulam alone.
bool mark_nci(const ReinforcementSide& r) {
    return Annex_Is_German() && Is_Glulam(r.material_type) && r.nci_increase;
}

// Builds the table cell of one side. Sizes are stored in cm and printed as width/height in mm: b =
// 4 and h = 20 give "40/200 mm". Profiles show their name instead of a size, and a side without
// reinforcement gives "-".
std::string side_text(const ReinforcementSide& r, int grade, bool left) {
    const float w = static_cast<float>(10.0 * r.b), h = static_cast<float>(10.0 * r.h);
    switch (r.kind) {
    case REINF_U:
    case REINF_L: return Get_Material_Full_Name(STEEL_MATERIAL_TYPE, grade) + " " + Kav_Plain_Text(r.profile.name);
    case REINF_TIMBER:
        return Get_Material_Full_Name(r.material_type, grade) +
               Kav_Format_String(" %.0f/%.0f mm%s%s", w, h, mark_kh(r) ? " 1)" : "", mark_nci(r) ? " 2)" : "");
    case REINF_PLATE:
        return Get_Material_Full_Name(STEEL_MATERIAL_TYPE, grade) +
               Kav_Format_String(left ? " %3.0f/%.0f mm" : " %.0f/%.0f mm", w, h);
    default: return "-";
    }
}

void reinforcement_table(KavStream* file, const std::vector<Bar>& list) {
    std::vector<KavColumn> c{Report_Column("Abschnitt", "ZZ", 3, 0), Report_Column("Verstärkung links", "TXT", 50, 0),
                             Report_Column("Verstärkung rechts", "TXT", 50, 0)};
    c[1].decimals = c[2].decimals = 50;
    bool any_kh = false, any_nci = false;
    for (const Bar& b : list) {
        const TimberElement* e = element(b);
        // A bar without an element still gets an entry in both text columns, because the row count
        // is the length of the list.
        c[1].texts.push_back(e ? side_text(e->left, e->steel_grade_left, true) : "-");
        c[2].texts.push_back(e ? side_text(e->right, e->steel_grade_right, false) : "-");
        if (e) {
            // Collected over all bars so that each footnote is printed once below the table.
            any_kh = any_kh || mark_kh(e->left) || mark_kh(e->right);
            any_nci = any_nci || mark_nci(e->left) || mark_nci(e->right);
        }
    }
    Report_Table(file, "Abschnitte mit Verstärkungen", c, static_cast<int>(list.size()));
    if (any_kh) Kav_Text(file, "%s", Cp850("1) f╬\\mk╬r und f╬\\t0k╬r sind mit dem Beiwert k╬\\hk╬r erhöht").c_str());
    if (any_nci)
        Kav_Text(file, "%s",
                 Cp850("2) f╬\\mk╬r gemäß NCI zu 3.3 (NA.6) um 20%% erhöht (Hochkantbiegebeanspruchung)").c_str());
}

// Codes from 1000 upwards are notes and lower ones errors; each group has its own text lookup.
std::string message_text(int code) {
    return code >= 1000 ? Get_Connection_Note_Text(code) : Get_Connection_Error_Text(code);
}

// Chooses between one common fastener description and one per side. A bar reinforced on one side
// counts as different, so that its description gets the heading of that side. Heights and widths
// that differ by less than 1e-5 are taken as equal.
bool sides_differ(const TimberElement& e) {
    if (e.left.kind == REINF_NONE || e.right.kind == REINF_NONE) return true;
    if (e.left.kind != e.right.kind || e.left.material_type != e.right.material_type) return true;
    return std::fabs(e.left.h - e.right.h) >= 1e-5 || std::fabs(e.left.b - e.right.b) >= 1e-5 ||
           e.steel_grade_left != e.steel_grade_right;
}

// Prints a block for each reinforced bar that has fastener positions: description, warnings, then
// the table of coordinates. The warnings come from two sources, the connection results in the
// element and the check messages that carry the bar's number.
void fastener_data(KavStream* file, const std::vector<Bar>& list) {
    Kav_Heading(file, 1, "%s", "Verbindungsmitteldaten");
    KAV_setMarginsCM(file, 1, 0, 0);
    // Fetched once before the loop, since the same table is searched for each bar.
    const std::vector<CheckMessage> messages = Check_Message_Table();
    for (const Bar& b : list) {
        const TimberElement* e = element(b);
        if (!e || e->positions.empty() || !reinforced(b)) continue;
        const double length = b.bar->length;
        Kav_Text(file, "%s",
                 Kav_Format_String(Cp850("╬bAbschnitt %d von x╬\\A╬r╬b = %.2lf m bis x╬\\E╬r╬b = %.2lf").c_str(), b.k,
                                   b.xa, b.xa + length)
                     .c_str());
        if (sides_differ(*e)) {
            if (e->left.kind != REINF_NONE) Dru_Print_Joint_Fasteners(file, Cp850("╬bLinks:").c_str(), *e, 2);
            if (e->right.kind != REINF_NONE) Dru_Print_Joint_Fasteners(file, Cp850("╬bRechts:").c_str(), *e, 1);
        } else {
            Dru_Print_Joint_Fasteners(file, nullptr, *e, 0);
        }
        // Only the prefix is converted here, so the text passed in must already be in the print
        // list's code page. Printing through "%s" keeps percent signs in the message from being
        // read as format.
        auto warn = [&](const std::string& text) {
            Kav_Text(file, "%s", (Cp850("╬bAchtung! ") + text).c_str());
        };
        const int left_code = e->connection_results[0], right_code = e->connection_results[1];
        if (left_code) warn(message_text(left_code));
        // When both sides report the same code, the message is printed once.
        if (right_code && right_code != left_code) warn(message_text(right_code));
        for (const CheckMessage& m : messages) {
            // Messages carry the bar counter that starts at 1, as k does, not an index into the
            // list.
            if (m.bar_number != b.k) continue;
            const char* part = Get_Part_Name(m.part_index);
            const std::string pn = part ? part : "";
            // The meaning of detail depends on the code: for 110 it selects the bar end, with -1
            // for the start, while for 22 and 23 it is the number of the fastener column. Other
            // codes are passed over.
            if (m.code == 110)
                warn(Get_Connection_Error_Text(m.code) + pn + " (" + (m.detail == -1 ? "Anfang" : "Ende") + ")");
            else if (m.code == 22 || m.code == 23)
                warn(Kav_Format_String("%s%d'te Verbindungsmittelspalte (%s)", Get_Connection_Error_Text(m.code).c_str(),
                                       m.detail, pn.c_str()));
        }
        std::vector<KavColumn> c{Report_Column("Nr.", "ZZ", 3, 0), Report_Column("x╬\\Abs╬r", "m", 7, 3), Report_Column("x╬\\D╬r", "m", 7, 3)};
        for (double p : e->positions) {
            c[1].values.push_back(p);
            // Positions count from the start of the bar; adding xa gives the coordinate along the
            // whole beam. For xa = 4 and p = 0.25 the row reads 0.250 and 4.250.
            c[2].values.push_back(p + b.xa);
        }
        Report_Table(file, Kav_Format_String("Dübelkoordinaten Abschnitt %d", b.k).c_str(), c,
              static_cast<int>(e->positions.size()));
    }
    Kav_Text(file, " ");
}

}  // namespace

// The denominators ascend, so the first match gives the largest drawing that fits. A factor of
// 0.00003 matches none and yields ceil(33333.3) = 33334; zero, a negative factor or NaN yields the
// last table entry, so the caller can divide by the result.
double Section_Plot_Scale(double fit) {
    for (double q : SECTION_PLOT_SCALES)
        if (1.0 / q <= fit) return q;
    return fit > 0 && std::isfinite(fit) ? std::ceil(1.0 / fit) : SECTION_PLOT_SCALES.back();
}

int Section_Plots_Per_Row(double W) {
    // Written as a negation so that NaN is caught along with zero and negative widths.
    if (!(W > 0)) return 1;
    // The row is 18 cm wide and the quotient is cut to a whole number: W = 6 gives 3 and W = 7
    // gives 2. A width of 20 would give 0 and is raised to 1, which section_drawings needs for its
    // row break.
    return std::max(1, static_cast<int>(18.0 / W));
}

// Prints the whole part in a fixed order and returns 0 on each path, also for a null stream, so
// the result says nothing about what was printed.
int Dru_Print_System_Reinforced_Beam(KavStream* file) {
    if (!file) return 0;
    const ComponentSettings& cs = Component_Settings();
    KAV_setFlags(file, 640);
    KAV_setYPositionCM(file, 4, 0);
    KAV_setMarginsCM(file, 1, 0, 0);
    KAV_reserveSpaceCM(file, 4.0);
    const std::vector<Bar> list = Report_Bars();
    int r = 0;
    // Counts reinforced sides, not bars: a bar with both sides counts twice. Below, it only
    // matters whether the sum is zero, in which case the reinforcement table and the fastener data
    // are left out.
    for (const Bar& b : list)
        if (const TimberElement* e = element(b)) r += (e->left.kind != REINF_NONE) + (e->right.kind != REINF_NONE);
    // This selection covers drawings, tables and fastener data together; supports and actions are
    // printed regardless of it.
    if (Dru_Is_Print_Object_Selected(nullptr, 1003)) {
        KAV_setLayout(file, 4115);
        KAV_reserveSpaceCM(file, 3.0);
        Kav_Heading(file, 1, "%s", "Stababschnitte");
        KAV_setMarginsCM(file, 1, 0, 0);
        KAV_setLayout(file, 4114);
        if (Dru_Is_Print_Object_Selected(nullptr, 1210)) {
            // Most plot calls in section_drawings name no stream and rely on the one pushed here,
            // so push and pop must enclose the call as a pair.
            Plot_Push_Stream(file);
            section_drawings(file, cs, list);
            Plot_Pop_Stream();
            // The last drawing leaves the margin shifted by its place in the row; without this
            // reset the tables would start there.
            KAV_setMarginsCM(file, 1, 0, 0);
        }
        main_beam_table(file, cs, list);
        if (r > 0) reinforcement_table(file, list);
        KAV_setMarginsCM(file, 1, 0, 0);
        KAV_setLayout(file, 4115);
        KAV_reserveSpaceCM(file, 3.0);
        if (r > 0) fastener_data(file, list);
    }
    Dru_Print_Supports(file, SystemForm::ReinforcedBeam);
    Dru_Print_Actions_Block(file, SystemForm::ReinforcedBeam);
    return 0;
}
