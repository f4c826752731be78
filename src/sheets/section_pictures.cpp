// Pictures of the segment sheet: the primitives (hatched timber, fastener
// shanks, connector bodies), the cross-section of a reinforced beam, of a floor
// and of a built-up section with its fastener rows, and the elevation of a bar
// with its fasteners for the spacing page.

#include "sheets/section_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "connections/conn_predicates.h"
#include "materials/clt.h"
#include "materials/fastener_catalogue.h"
#include "materials/ijoist.h"
#include "materials/material_keys.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "platform/plots.h"
#include "platform/screen.h"
#include "sheetdata/fastener_geometry.h"
#include "sheetdata/segment_values.h"

namespace {

// Draws scaled pictures into a pixel box and records what was drawn, so that a caller can ask for
// the result afterwards. A picture clears its box, which also empties the shared summary, picks
// one scale in pixels per cm that fits the section, and maps cm to pixels through small local
// functions. Parts are painted first and fasteners over them, and the primitives add their bounds
// to the summary as they go. Section sizes are in cm, while most fastener sizes are in mm and are
// divided by 10, or by 20 for a half.
PictureSummary& Summary() {
    static PictureSummary summary;
    return summary;
}

// Colours of the pictures, looked up once per run.
struct PictureColours {
    int yellow, gold, brown, steel, dark_steel, dark_brown, grain, fastener, fastener_2, black, white, red;
};
// Looked up at every drawing: an exact palette slot or a free one given the
// colour (the palette may be rebuilt between drawings).
const PictureColours& Colours() {
    // One static object is overwritten at each call, so references taken earlier see the refreshed
    // indices too.
    static PictureColours c{};
    // The values are assigned by position and must keep the order of the fields in PictureColours:
    // yellow, gold, brown, steel and so on.
    c = {Nearest_Color_Index(255, 255, 0),   Nearest_Color_Index(239, 195, 0),   Nearest_Color_Index(192, 160, 128),
         Nearest_Color_Index(96, 160, 192),  Nearest_Color_Index(79, 116, 148),  Nearest_Color_Index(128, 68, 15),
         Nearest_Color_Index(200, 200, 170), Nearest_Color_Index(0, 50, 150),    Nearest_Color_Index(0, 100, 200),
         Nearest_Color_Index(0, 0, 0),       Nearest_Color_Index(255, 255, 255), Nearest_Color_Index(255, 0, 0)};
    return c;
}

// Diagonal hatch of timber.
void Hatch_Pattern() {
    std::array<std::uint16_t, 16> rows{};
    // Two set bits, eight places apart, move one place per row: 0x8080, 0x4040, down to 0x0101 in
    // row 7, then 0x8080 again. The period of eight in both directions lets the diagonals continue
    // without a break from one tile to the next.
    for (std::size_t r = 0; r < 16; ++r) rows[r] = static_cast<std::uint16_t>(0x8080u >> (r % 8));
    pxSUFA(std::span<const std::uint16_t, 16>(rows));
}

// Cuts towards zero, 12.9 to 12. The pictures share this one rounding, so two parts that meet at
// the same cm value get the same pixel and leave no gap.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// A filled rectangle between two corners in any order.
void Box(int colour, int x1, int y1, int x2, int y2) {
    pxFgc(colour);
    // The corners are sorted because mirrored parts and shanks drawn from the right pass them in
    // reverse.
    pxRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

void Outline(int n, const int* xs, const int* ys) {
    pxFgc(Colours().black);
    // The modulo joins the last point to the first, so callers list the corners once and do not
    // repeat the start.
    for (int k = 0; k < n; ++k) pxLine(xs[k], ys[k], xs[(k + 1) % n], ys[(k + 1) % n]);
}

PictureRect Bounds(int n, const int* xs, const int* ys) {
    // Starts from the first point, so n must be at least 1.
    PictureRect r{xs[0], ys[0], xs[0], ys[0]};
    for (int k = 1; k < n; ++k) {
        r.x1 = std::min(r.x1, xs[k]);
        r.y1 = std::min(r.y1, ys[k]);
        r.x2 = std::max(r.x2, xs[k]);
        r.y2 = std::max(r.y2, ys[k]);
    }
    return r;
}

// A filled polygon with a black outline, recorded as a part.
void Polygon(int colour, int n, const int* xs, const int* ys) {
    pxFgc(colour);
    pxFill(n, xs, ys);
    Outline(n, xs, ys);
    Summary().parts.push_back(Bounds(n, xs, ys));
}

void Rect_Quad(int x1, int y1, int x2, int y2, int fill, int hatch) {
    // The corners go round the rectangle. Listed row by row instead, the fill and the outline
    // would cross over in the middle.
    const int xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    Draw_Hatched_Quad(xs, ys, fill, hatch);
}

// Clears the box inside its frame.
void Clear_Box(int x1, int y1, int x2, int y2) {
    Set_RPC_Color(-1, Nearest_RGB_Color(200, 200, 200), Nearest_RGB_Color(120, 120, 120), 0, 0, 0, 4);
    // One pixel is left on each side so that a frame drawn on the box edge survives.
    Box(Colours().white, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    // Emptying the summary here ties it to the picture now being drawn. A drawing that stops early
    // for lack of valid sizes leaves an empty summary and not the previous one.
    Summary() = PictureSummary{};
}

void Record_Fastener(int x1, int y1, int x2, int y2, bool red) {
    // Stored with sorted corners, so a shank driven from the right is recorded like one from the
    // left.
    Summary().fasteners.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    if (red) ++Summary().red_fasteners;
}

// Height (cm) and width (cm) of a reinforcement side as drawn.
struct SideSize {
    double h = 0, b = 0;
};
SideSize Side_Size(const ReinforcementSide& side, double h_mm, double b_mm) {
    // Profiles bring their own height and width in cm. Timber and plates take the sheet's values
    // in mm, so 200 by 60 mm becomes 20 by 6 cm. A side without reinforcement gives 0 by 0 and so
    // adds nothing to the overall width.
    if (side.kind == REINF_U || side.kind == REINF_L) return {side.profile.values[0], side.profile.values[1]};
    if (side.kind == REINF_TIMBER || side.kind == REINF_PLATE) return {h_mm / 10, b_mm / 10};
    return {};
}

}  // namespace

// The reference points to the shared record, which the next picture empties and refills. A caller
// that needs the values longer has to copy them.
const PictureSummary& Last_Picture_Summary() { return Summary(); }

// ---------------------------------------------------------------- primitives

void Draw_Hatched_Quad(const int xs[4], const int ys[4], int fill_colour, int hatch_colour) {
    // The order of the passes matters: solid colour, white half-tone over it, hatch over both,
    // outline last. The fill style is set back to 0 before leaving, because the plain fills
    // elsewhere do not set a style themselves.
    pxFgc(fill_colour);
    pxFill(4, xs, ys);
    // Every other pixel white (the environment's half-tone) lightens the
    // fill; the hatch goes over it.
    pxFgc(Colours().white);
    pxSFA(28);
    pxFill(4, xs, ys);
    Hatch_Pattern();
    pxFgc(hatch_colour);
    pxSFA(1);
    pxFill(4, xs, ys);
    pxSFA(0);
    Outline(4, xs, ys);
    Summary().parts.push_back(Bounds(4, xs, ys));
}

void Draw_Shank_Vertical(int colour, int x, int y, double d, double l, double scale) {
    const SegmentSheetValues& w = Segment_Sheet_Values();
    // The shank is centred on cx and starts at y. With d = 0.5 cm, a scale of 10 and cx = 100 it
    // covers x from 97 (97.5 cut) to 102. Here d and l are in cm, unlike in the connector
    // functions below.
    auto leg = [&](double cx) {
        const int x1 = Trunc(cx - d * scale / 2), x2 = Trunc(cx + d * scale / 2), y2 = Trunc(y + l * scale);
        Box(colour, x1, y, x2, y2);
        Record_Fastener(x1, y, x2, y2, false);
    };
    if (Current_Fastener_Kind() == kFastenerStaple) {
        // A staple is drawn as two legs, dk / 10 cm apart and centred on x. Each leg is recorded,
        // so one staple adds two entries to the summary.
        const double b = w.element.dk / 10;
        leg(x - b * scale / 2);
        leg(x + b * scale / 2);
    } else {
        leg(x);
    }
}

void Draw_Shank_Horizontal(int colour, int x, int y, double d, double l, double scale) {
    const SegmentSheetValues& w = Segment_Sheet_Values();
    auto leg = [&](double cy) {
        const int y1 = Trunc(cy - d * scale / 2), y2 = Trunc(cy + d * scale / 2), x2 = Trunc(x + l * scale);
        Box(colour, x, y1, x2, y2);
        Record_Fastener(x, y1, x2, y2, false);
    };
    if (Current_Fastener_Kind() == kFastenerStaple) {
        // In this view the legs lie apart by the part of the staple's width that the angle turns
        // into the vertical. A width of 10 mm at 30 degrees gives 1 cm * 0.5 = 0.5 cm; at 0
        // degrees both legs fall on the same line.
        const double b = w.element.dk / 10 * std::sin(w.element.staple_angle * 3.14159265358979323846 / 180);
        leg(y - b * scale / 2);
        leg(y + b * scale / 2);
    } else {
        leg(y);
    }
}

void Draw_Connector_At_Horizontal_Joint(int x, int y, double d, double l, double scale) {
    // Here d and l are in mm: w is half the diameter and h the depth on one side of the joint, in
    // pixels. With d = 65, l = 15 and a scale of 4, w = 13 and h = 6. The body is four boxes
    // around (x, y), black and white diagonally opposed.
    const int w = Trunc(scale * d / 20), h = Trunc(scale * l / 10);
    const PictureColours& c = Colours();
    Box(c.black, x, y, x + w, y + h + 1);
    // When the scale is so small that h is cut to 0, the upper boxes are left out. The lower ones
    // reach one pixel further and keep the body visible.
    if (h > 0) Box(c.white, x, y - h, x + w, y);
    Box(c.white, x - w, y, x, y + h + 1);
    if (h > 0) Box(c.black, x - w, y - h, x, y);
    ++Summary().connector_bodies;
}

void Draw_Connector_At_Vertical_Joint(int x, int y, double d, double l, double scale) {
    // The joint runs vertically, so the two sizes change places: the diameter w is laid off up and
    // down, the depth h to the left and right.
    const int w = Trunc(scale * d / 20), h = Trunc(scale * l / 10);
    const PictureColours& c = Colours();
    Box(c.black, x, y, x + h, y + w);
    Box(c.white, x, y - w, x + h, y);
    Box(c.white, x - h, y, x, y + w);
    Box(c.black, x - h, y - w, x, y);
    ++Summary().connector_bodies;
}

void Connector_Half_At_Vertical_Joint(int x, int y, double d, double l, double scale, int direction) {
    const int w = Trunc(scale * d / 20), h = Trunc(scale * l / 10);
    const PictureColours& c = Colours();
    // A direction of 0 or more draws the half to the right of the joint, a negative one the half
    // to the left. The colours match the same quarters of the full body, and a half also counts as
    // one body in the summary.
    if (direction >= 0) {
        Box(c.black, x, y, x + h, y + w);
        Box(c.white, x, y - w, x + h, y);
    } else {
        Box(c.white, x - h, y, x, y + w);
        Box(c.black, x - h, y - w, x, y);
    }
    ++Summary().connector_bodies;
}

const EditorColours& Init_Editor_Colours_A() {
    // Looked up at the first call and then kept, in contrast to Colours(), which asks again each
    // time.
    static const EditorColours c{Nearest_RGB_Color(0, 0, 0), Nearest_RGB_Color(192, 192, 192),
                                 Nearest_RGB_Color(255, 0, 0), Nearest_RGB_Color(255, 255, 255)};
    return c;
}

const EditorColours& Init_Editor_Colours_B() {
    // As in the set above, but the third entry is a plain 0 and involves no palette lookup.
    static const EditorColours c{Nearest_RGB_Color(0, 0, 0), Nearest_RGB_Color(192, 192, 192), 0,
                                 Nearest_RGB_Color(255, 255, 255)};
    return c;
}

// ---------------------------------------------------------------- beam

void Draw_Bar_Section_Picture(int x1, int y1, int x2, int y2) {
    Clear_Box(x1, y1, x2, y2);
    const PictureColours& col = Colours();
    const ComponentSettings& c = Component_Settings();
    const SegmentSheetValues& w = Segment_Sheet_Values();
    const TimberElement& e = w.element;
    const SideSize left = Side_Size(e.left, w.left_h, w.left_b), right = Side_Size(e.right, w.right_h, w.right_b);
    const double B = c.section_width, hm = w.main_height / 10;
    // The width is the sum of beam and both sides, the height that of the tallest part, since the
    // parts are centred on a common mid-height.
    const double W = B + left.b + right.b, H = std::max({hm, left.h, right.h});
    if (!(W > 0) || !(H > 0)) return;
    // The 30 pixels leave a margin of 15 on each side. In a box of 330 by 230 pixels a section of
    // 20 by 40 cm gets min(300 / 20, 200 / 40) = 5 pixels per cm.
    const double s = std::min((x2 - x1 - 30) / W, (y2 - y1 - 30) / H);
    Summary().scale = s;
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // X counts from the left outer edge of the whole section and Y from its top, both in cm, so
    // the left face of the beam lies at X = left.b.
    auto px = [&](double X) { return Trunc(cx + s * (X - W / 2)); };
    auto py = [&](double Y) { return Trunc(cy + s * (Y - H / 2)); };

    // Without a beam height or width the reinforcements are still drawn, but the function then
    // ends before the fasteners.
    const bool beam = hm > 0 && B > 0;
    if (beam) Rect_Quad(px(left.b), py((H - hm) / 2), px(left.b + B), py((H + hm) / 2), col.yellow, col.brown);

    // Reinforcements against the faces, centred on the height.
    auto side = [&](const ReinforcementSide& r, const SideSize& size, bool is_left) {
        if (r.kind == REINF_NONE) return;
        const double face = is_left ? left.b : left.b + B;
        const double dir = is_left ? -1 : 1;
        const double top = (H - size.h) / 2;
        // Distances are measured outwards from the beam's face, and dir mirrors them. One outline
        // therefore serves both sides: 2 cm outwards is face - 2 on the left and face + 2 on the
        // right.
        auto X = [&](double outwards) { return px(face + dir * outwards); };
        if (r.kind == REINF_U || r.kind == REINF_L) {
            // The order in the profile is height, width, web thickness, flange thickness. The
            // first two must agree with what Side_Size reads.
            const double h = r.profile.values[0], b = r.profile.values[1], sw = r.profile.values[2],
                         t = r.profile.values[3];
            // The points are pairs of distance outwards and depth from the profile's top. The web
            // stands against the beam from 0 to sw; the L has one flange at the bottom, the U one
            // at the top and one at the bottom, both pointing away from the beam.
            std::vector<std::pair<double, double>> pts;
            if (r.kind == REINF_L)
                pts = {{0, 0}, {sw, 0}, {sw, h - t}, {b, h - t}, {b, h}, {0, h}};
            else
                pts = {{0, 0}, {b, 0}, {b, t}, {sw, t}, {sw, h - t}, {b, h - t}, {b, h}, {0, h}};
            std::vector<int> xs, ys;
            for (const auto& [ox, oy] : pts) {
                xs.push_back(X(ox));
                ys.push_back(py(top + oy));
            }
            Polygon(col.steel, static_cast<int>(xs.size()), xs.data(), ys.data());
        } else {
            const int xs[4] = {X(0), X(size.b), X(size.b), X(0)};
            const int ys[4] = {py(top), py(top), py(top + size.h), py(top + size.h)};
            Polygon(r.kind == REINF_TIMBER ? col.gold : col.steel, 4, xs, ys);
        }
    };
    side(e.left, left, true);
    side(e.right, right, false);
    if (!beam) return;

    // Fasteners in their rows about the beam's mid-height.
    const int kind = Current_Fastener_Kind();
    if (kind < 0) return;
    // At least one row and at most eight are drawn, whatever the record holds.
    const int n = std::clamp(e.rows, 1, 8);
    const double bolt = Get_Fastener_Diameter(kFastenerBolt, e.bolt_diameter_index);
    const bool connector = Is_Ring_Or_Disc_Connector(kind) != 0;
    // Tells whether the band lo to hi, in pixels, touches or passes the top or bottom edge of a
    // reinforcement. Such a fastener is drawn red. A side without reinforcement cannot turn it
    // red.
    auto edge_band = [&](const ReinforcementSide& r, const SideSize& size, double lo, double hi) {
        if (r.kind == REINF_NONE) return false;
        const double top = py((H - size.h) / 2), bottom = py((H + size.h) / 2);
        return lo <= top || hi >= bottom;
    };
    for (int j = 0; j < n; ++j) {
        // The rows lie symmetrically about mid-height. With three rows and a2 = 40 mm the offsets
        // are -4, 0 and 4 cm, with two rows -2 and 2 cm.
        const double Y = H / 2 + (j - (n - 1) / 2.0) * e.a2 / 10;
        const int y = py(Y);
        if (Is_Nail_Or_Screw(kind) || kind == kFastenerStaple) {
            const bool both = e.left.kind != REINF_NONE && e.right.kind != REINF_NONE;
            bool on_left = e.left.kind != REINF_NONE, on_right = e.right.kind != REINF_NONE;
            // With reinforcements on both sides and layout 0 the rows change sides: rows 0, 2, 4
            // come from the right, rows 1, 3, 5 from the left. In other layouts each row is driven
            // from both sides.
            if (both && e.layout_int == 0) {
                on_right = j % 2 == 0;
                on_left = !on_right;
            }
            // Half the thickness is at least one pixel, so thin nails remain visible at a small
            // scale.
            const int half = std::max(1, Trunc(e.d * s / 20));
            const double band = e.d * s / 20, dk = e.dk * s / 10;
            for (int k = 0; k < 2; ++k) {
                const bool is_left = k == 0;
                if (is_left ? !on_left : !on_right) continue;
                const bool red = edge_band(is_left ? e.left : e.right, is_left ? left : right, y + band - dk, y + band + dk);
                const int colour = red ? col.red : col.fastener;
                // The shank starts at the outer face of the whole section and runs inwards by its
                // length e.l, whichever parts it crosses on the way.
                const int outer = is_left ? px(0) : px(W);
                const int inner = is_left ? Trunc(outer + e.l * s / 10) : Trunc(outer - e.l * s / 10);
                auto shank = [&](int yy) {
                    Box(colour, outer, yy - half, inner, yy + half);
                    // The head lies outside the face, 4 pixels deep and twice as thick as the
                    // shank. It is not part of the recorded rectangle. Staples have no head.
                    if (kind != kFastenerStaple) Box(colour, is_left ? outer - 4 : outer, yy - 2 * half,
                                                      is_left ? outer : outer + 4, yy + 2 * half);
                    Record_Fastener(outer, yy - half, inner, yy + half, red);
                };
                if (kind == kFastenerStaple) {
                    // This is half the distance between the legs, hence the 20 where the full
                    // width would be divided by 10. Both legs share the colour found for the row.
                    const double gap = e.dk * std::sin(e.staple_angle * 3.14159265358979323846 / 180) * s / 20;
                    shank(Trunc(y - gap));
                    shank(Trunc(y + gap));
                } else {
                    shank(y);
                }
            }
        } else {
            // Dowels, bolts and connectors pass through every part.
            const double db = kind == kFastenerDowel ? e.d : bolt;
            const int half = std::max(1, Trunc(db * s / 20));
            const bool steel_both = e.left.material_type == 12 && e.right.material_type == 12;
            // The band for the edge test reaches a connector's radius to each side, or the bolt's
            // full diameter where no connector counts. At a scale of 4 a connector of 65 mm gives
            // 65 * 4 / 20 = 13 pixels, a bolt of 16 mm alone gives 6.4.
            const double reach = connector && !steel_both ? e.d * s / 20 : 2 * (db * s / 20);
            const bool red = edge_band(e.left, left, y - reach, y + reach);
            const int colour = red ? col.red : col.fastener;
            pxFgc(col.black);
            pxSLn(1);
            // The axis sticks out 8 pixels on both sides. It is drawn before the shank, which
            // covers it in between, and the line style is set back at once because the outlines
            // rely on it.
            pxLine(px(0) - 8, y, px(W) + 8, y);
            pxSLn(0);
            Box(colour, px(0), y - half, px(W), y + half);
            Record_Fastener(px(0), y - half, px(W), y + half, red);
            // Bolts and connector bolts get a head and a nut outside the outer faces; a dowel ends
            // flush with them.
            if (kind != kFastenerDowel) {
                Box(colour, px(0) - 4, y - 2 * half, px(0), y + 2 * half);
                Box(colour, px(W), y - 2 * half, px(W) + 4, y + 2 * half);
            }
            if (connector) {
                // At each face where a reinforcement meets the beam the body
                // sits half in the beam; its other half shows only in a timber
                // reinforcement (a steel part takes no connector body).
                const double he = Get_Connector_Value(kind, e.type_index, "he");
                auto joint = [&](const ReinforcementSide& r, const SideSize& size, int x, int into_beam) {
                    if (r.kind == REINF_NONE) return;
                    if (r.kind == REINF_TIMBER && size.h > 0 && size.b > 0)
                        Draw_Connector_At_Vertical_Joint(x, y, e.d, he, s);
                    else
                        Connector_Half_At_Vertical_Joint(x, y, e.d, he, s, into_beam);
                };
                // The beam lies to the right of its left face and to the left of its right face,
                // hence the directions 1 and -1 for the half bodies.
                joint(e.left, left, px(left.b), 1);
                joint(e.right, right, px(left.b + B), -1);
            }
        }
    }
}

// ---------------------------------------------------------------- floor

void Draw_Floor_Section_Picture(int x1, int y1, int x2, int y2) {
    Clear_Box(x1, y1, x2, y2);
    const PictureColours& col = Colours();
    const ComponentSettings& c = Component_Settings();
    double W = c.section_width, H = c.section_height;
    const double overlay = c.floor_kind == 2 ? c.sheathing_thickness / 10 : 0;
    if (c.floor_kind == 2) {
        H += overlay;
        // The joist spacing is in m. At 0.625 m the picture is 62.5 cm wide, even if the joist
        // itself is only 8 cm, so the sheathing shows the full strip carried by one joist.
        W = std::max(W, c.joist_spacing * 100);
    }
    if (!(W > 0) || !(H > 0)) return;
    const double s = std::min((x2 - x1 - 30) / W, (y2 - y1 - 30) / H);
    Summary().scale = s;
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    auto px = [&](double X) { return Trunc(cx + s * X); };  // X from the centre line
    auto py = [&](double Y) { return Trunc(cy + s * (Y - H / 2)); };
    if (c.floor_kind == 0) {
        Rect_Quad(px(-W / 2), py(0), px(W / 2), py(H), col.yellow, col.brown);
        // The user's own build-up goes before the catalogue, and a negative index is read as 0. If
        // no product is found, the plain panel drawn above remains as the picture.
        const CltProduct* p = c.user_clt_material
                                  ? &c.clt
                                  : Get_Clt_Product(static_cast<unsigned>(std::max(c.floor_ints[0], 0)), c.floor_ints[1]);
        if (!p) return;
        double top = 0;  // mm
        for (int k = 0; k < p->layer_count && k < static_cast<int>(p->layers.size()); ++k) {
            const CltLayer& layer = p->layers[static_cast<std::size_t>(k)];
            // Layers with direction 1 are painted over the panel in a second hatch; the others
            // keep the panel's own. The depth advances for both sorts: layers of 30, 20 and 30 mm
            // with directions 1, 0, 1 are painted at 0 to 3 and 5 to 8 cm.
            if (layer.direction == 1)
                Rect_Quad(px(-W / 2), py(top / 10), px(W / 2), py((top + layer.thickness) / 10), col.yellow, col.gold);
            top += layer.thickness;
        }
        return;
    }
    if (c.floor_kind == 1) {
        Rect_Quad(px(-W / 2), py(0), px(W / 2), py(H), col.yellow, col.brown);
        return;
    }
    const double top = overlay;
    // The product is looked up only for the two joist materials. Other materials, an unknown grade
    // or a flange height of 0 end in the plain rectangle further down.
    const I_Joist_Product* joist =
        c.material_type[0] == MT_STEICO_JOIST || c.material_type[0] == MT_STEICO_WALL ? Find_I_Joist_Key(c.material_type[0], c.grade[0])
                                                                                       : nullptr;
    const I_Joist_Table* table = joist ? I_Joist_Table_Of_Type(c.material_type[0]) : nullptr;
    const double b = c.section_width, h = c.section_height;
    if (joist && table && joist->hf > 0) {
        // The catalogue sizes are in mm. The web fills the height between the flanges, so a joist
        // of 24 cm with flanges of 3.9 cm gets a web from 3.9 to 20.1 cm below the sheathing.
        const double hf = joist->hf / 10, bf = joist->b / 10, tw = table->web_thickness / 10;
        Rect_Quad(px(-bf / 2), py(top), px(bf / 2), py(top + hf), col.yellow, col.brown);
        Rect_Quad(px(-tw / 2), py(top + hf), px(tw / 2), py(top + h - hf), col.dark_brown, col.gold);
        Rect_Quad(px(-bf / 2), py(top + h - hf), px(bf / 2), py(top + h), col.yellow, col.brown);
    } else {
        Rect_Quad(px(-b / 2), py(top), px(b / 2), py(top + h), col.yellow, col.brown);
    }
    // The sheathing takes the top of the picture across the full width; the joist was moved down
    // by the same thickness.
    if (c.floor_kind == 2 && overlay > 0) Rect_Quad(px(-W / 2), py(0), px(W / 2), py(overlay), col.yellow, col.gold);
}

// ---------------------------------------------------------------- built-up

namespace {

// The parts of a built-up section of `kind` (0 to 8) with the part sizes of
// `c` (cm), overall B × H, at scale s about the box centre (cx, cy).
void Draw_Built_Up_Parts(const ComponentSettings& c, int kind, double B, double H, double s, int cx, int cy) {
    const PictureColours& col = Colours();
    // X counts from the section's centre line and Y from its top edge. Nothing is cleared here, as
    // the callers have done that already.
    auto px = [&](double X) { return Trunc(cx + s * X); };
    auto py = [&](double Y) { return Trunc(cy + s * (Y - H / 2)); };
    const auto& b = c.part_width;
    const auto& bb = c.part_effective_width;
    const auto& h = c.part_height;
    auto part = [&](double xa, double xb, double ya, double yb, int hatch) {
        Rect_Quad(px(xa), py(ya), px(xb), py(yb), col.yellow, hatch);
    };
    auto white = [&](double xa, double xb, double ya, double yb) {
        // The test is needed because Box sorts its corners: with an effective width larger than
        // the flange, the reversed strip would otherwise be painted white over the flange.
        if (xb > xa) Box(col.white, px(xa), py(ya), px(xb), py(yb));
    };
    // The flange outside its effective width is left white.
    auto flange = [&](double half, double half_eff, double ya, double yb) {
        // The full flange is drawn first and its ineffective ends are whitened afterwards. With
        // half = 30 and half_eff = 20 the strips from -30 to -20 and from 20 to 30 turn white.
        part(-half, half, ya, yb, col.gold);
        white(-half, -half_eff, ya, yb);
        white(half_eff, half, ya, yb);
    };
    switch (kind) {
        case 0:
            // A single part lies at the top when the section itself has one part. Otherwise it
            // keeps its place below part 1, at depth h[1].
            if (c.section_kind == 0) part(-B / 2, B / 2, 0, h[0], col.brown);
            else part(-B / 2, B / 2, h[1], h[1] + h[0], col.brown);
            break;
        case 1:
            part(-B / 2, B / 2, 0, h[1], col.brown);
            part(-B / 2, B / 2, h[1], h[1] + h[0], col.brown);
            break;
        case 2:
            part(-B / 2, B / 2, 0, h[1], col.brown);
            part(-B / 2, B / 2, h[1], h[1] + h[0], col.brown);
            part(-B / 2, B / 2, h[1] + h[0], H, col.brown);
            break;
        case 3:
            flange(b[1] / 2, bb[1] / 2, 0, h[1]);
            part(-b[0] / 2, b[0] / 2, h[1], h[1] + h[0], col.brown);
            break;
        case 4:
            // The side pieces are drawn as one flange running through the web, which is painted
            // over it next; the order must stay. With b[0] = 10 and b[1] = 30 the flange reaches 5
            // + 30 = 35 cm from the centre line.
            flange(b[0] / 2 + b[1], b[0] / 2 + bb[1], 0, h[1]);
            part(-b[0] / 2, b[0] / 2, 0, h[0], col.brown);
            break;
        case 5:
            flange(b[1] / 2, bb[1] / 2, 0, h[1]);
            part(-b[0] / 2, b[0] / 2, h[1], h[1] + h[0], col.brown);
            // The lower flange is measured from the bottom edge H, not from the end of the web.
            flange(b[2] / 2, bb[2] / 2, H - h[2], H);
            break;
        case 6:
            flange(b[0] / 2 + b[1], b[0] / 2 + bb[1], 0, h[1]);
            flange(b[0] / 2 + b[2], b[0] / 2 + bb[2], H - h[2], H);
            part(-b[0] / 2, b[0] / 2, 0, h[0], col.brown);
            break;
        case 7:
            part(-B / 2, B / 2, 0, h[1], col.gold);
            // The webs stand between the two plates, flush with the outer edges. In the last kind
            // they run past the plates on the outside, starting at the top.
            part(-B / 2, -B / 2 + b[0], h[1], h[1] + h[0], col.brown);
            part(B / 2 - b[0], B / 2, h[1], h[1] + h[0], col.brown);
            part(-B / 2, B / 2, H - h[2], H, col.gold);
            break;
        default:
            part(-b[1] / 2, b[1] / 2, 0, h[1], col.gold);
            part(-B / 2, -B / 2 + b[0], 0, h[0], col.brown);
            part(B / 2 - b[0], B / 2, 0, h[0], col.brown);
            part(-b[2] / 2, b[2] / 2, H - h[2], H, col.gold);
            break;
    }
}

}  // namespace

void Draw_Jointed_Section_Picture(int x1, int y1, int x2, int y2) {
    Clear_Box(x1, y1, x2, y2);
    const PictureColours& col = Colours();
    const ComponentSettings& c = Component_Settings();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const int kind = e.doubling;
    // Only kinds 0 to 8 have a drawing; for others the cleared box stays empty.
    if (kind < 0 || kind > 8) return;
    double B = 0, H = 0;
    Get_Section_Overall_Size(&B, &H);
    if (!(B > 0) || !(H > 0)) return;
    const double s = std::min((x2 - x1 - 30) / B, (y2 - y1 - 30) / H);
    Summary().scale = s;
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    auto px = [&](double X) { return Trunc(cx + s * X); };
    auto py = [&](double Y) { return Trunc(cy + s * (Y - H / 2)); };
    Draw_Built_Up_Parts(c, kind, B, H, s, cx, cy);
    const auto& b = c.part_width;
    const auto& h = c.part_height;
    const int fastener = Current_Fastener_Kind();
    if (fastener < 0) {
        pxSLn(0);
        return;
    }
    const bool connector = Is_Ring_Or_Disc_Connector(fastener) != 0;
    // For a connector e.d is the size of the body, so the shank is drawn with the diameter of its
    // bolt. The body follows later with e.d.
    const double drawn_d = connector ? Get_Fastener_Diameter(kFastenerBolt, e.bolt_diameter_index) : e.d;
    // Works out the rows for the current input before they are read below; the sizes are passed in
    // cm. Both the call and the loop use e.jointed, so the sheet's record itself is updated by
    // drawing.
    Calc_Fastener_Geometry(nullptr, e.jointed, e.d / 10, e.l / 10, e.a2 / 10, e.rows, e.layout_int);
    // Origins of the row lists (cm) by kind.
    std::array<std::pair<double, double>, 4> origin{};
    switch (kind) {
        case 1:
        case 3: origin = {{{0, h[1] / 2}, {0, h[1] / 2}, {0, H - h[0] / 2}, {0, H - h[0] / 2}}}; break;
        case 4:
            origin = {{{-(b[0] + b[1]) / 2, h[1] / 2}, {(b[0] + b[1]) / 2, h[1] / 2}, {0, 0}, {0, 0}}};
            break;
        case 6:
            origin = {{{-(b[0] + b[1]) / 2, h[1] / 2},
                       {(b[0] + b[1]) / 2, h[1] / 2},
                       {-(b[0] + b[2]) / 2, H - h[2] / 2},
                       {(b[0] + b[2]) / 2, H - h[2] / 2}}};
            break;
        default: origin = {{{0, h[1] / 2}, {0, h[1] / 2}, {0, H - h[2] / 2}, {0, H - h[2] / 2}}}; break;
    }
    const bool horizontal = kind == 4 || kind == 6 || kind == 8;
    for (std::size_t list = 0; list < 4; ++list) {
        if (kind == 4 && list >= 2) break;
        const bool first_colour = (horizontal && (list == 0 || list == 2)) ||
                                  ((kind == 2 || kind == 5 || kind == 7) && list <= 1) || kind == 1 || kind == 3;
        const int colour = first_colour ? col.fastener : col.fastener_2;
        // The stored count is held within the capacity, so a wrong value cannot read past the
        // list.
        const int count = std::clamp(e.jointed.row_count[list], 0, static_cast<int>(FASTENER_ROW_LIST_CAPACITY));
        for (int k = 0; k < count; ++k) {
            const FastenerRow& r = e.jointed.rows[list][static_cast<std::size_t>(k)];
            // The row's start is relative to the origin of its list. The origin is cut to a pixel
            // first, then the offset is added and cut again.
            const int x = Trunc(px(origin[list].first) + r.y_start * s);
            const int y = Trunc(py(origin[list].second) + r.z_start * s);
            if (horizontal)
                Draw_Shank_Horizontal(colour, x, y, drawn_d / 10, r.y_end - r.y_start, s);
            else
                Draw_Shank_Vertical(colour, x, y, drawn_d / 10, r.z_end - r.z_start, s);
            // The remaining steps draw connector bodies, which belong to the fastener kinds 25 to
            // 28.
            if (!(fastener >= 25 && fastener <= 28)) continue;
            const double he = Get_Connector_Value(fastener, e.type_index, "he");
            // Bodies sit on the joint and not at the end of the shank. One list of a group places
            // them, otherwise coinciding rows would draw the same body twice and count it twice.
            if ((kind == 1 || kind == 3) && list == 0) {
                Draw_Connector_At_Horizontal_Joint(x, py(h[1]), e.d, he, s);
            } else if ((kind == 2 || kind == 5 || kind == 7) && (list == 2 || (kind == 7 && list == 3))) {
                // A bolt through three parts crosses two joints, at depth h[1] and at h[1] + h[0],
                // so one row gives two bodies.
                Draw_Connector_At_Horizontal_Joint(x, py(h[1]), e.d, he, s);
                Draw_Connector_At_Horizontal_Joint(x, py(h[1] + h[0]), e.d, he, s);
            } else if ((kind == 4 && list == 1) || (kind == 6 && (list == 1 || list == 3))) {
                // One list serves both faces of the web, at -b[0] / 2 and b[0] / 2, with y taken
                // from the row.
                Draw_Connector_At_Vertical_Joint(px(-b[0] / 2), y, e.d, he, s);
                Draw_Connector_At_Vertical_Joint(px(b[0] / 2), y, e.d, he, s);
            } else if (kind == 8 && (list == 1 || list == 3)) {
                // Here the joints are the side faces of the plates between the webs, so the
                // distance comes from the upper plate for list 1 and from the lower plate for list
                // 3.
                const double half = (list == 1 ? b[1] : b[2]) / 2;
                Draw_Connector_At_Vertical_Joint(px(-half), y, e.d, he, s);
                Draw_Connector_At_Vertical_Joint(px(half), y, e.d, he, s);
            }
        }
    }
    pxSLn(0);
}

void Draw_Segment_Section_Picture(int x1, int y1, int x2, int y2) {
    switch (Component_Settings().Component_Variant) {
        case VARIANT_BUILT_UP: Draw_Jointed_Section_Picture(x1, y1, x2, y2); break;
        case VARIANT_FLOOR: Draw_Floor_Section_Picture(x1, y1, x2, y2); break;
        // A variant other than built-up or floor is drawn as a beam.
        default: Draw_Bar_Section_Picture(x1, y1, x2, y2); break;
    }
}

// ---------------------------------------------------------------- layout

void Draw_Fastener_Layout(int x1, int y1, int x2, int y2, int side, double length) {
    Clear_Box(x1, y1, x2, y2);
    const PictureColours& col = Colours();
    const ComponentSettings& c = Component_Settings();
    const SegmentSheetValues& w = Segment_Sheet_Values();
    const TimberElement& e = w.element;
    // Side 1 is the left reinforcement, any other value the right one.
    const ReinforcementSide& r = side == 1 ? e.left : e.right;
    const SideSize size = Side_Size(r, side == 1 ? w.left_h : w.right_h, side == 1 ? w.left_b : w.right_b);
    const double hr = size.h;
    // A missing beam has height 0 and is not drawn, an intact one has the full section height, and
    // otherwise the remaining height from the sheet counts, converted from mm.
    double hm = e.main_beam_state == MAIN_BEAM_MISSING ? 0
                : e.main_beam_state == MAIN_BEAM_INTACT ? c.section_height
                                                        : w.main_height / 10;
    hm = std::max(hm, 0.0);
    const double H = std::max(c.section_height, hr);
    if (!(H > 0)) return;
    double s = (y2 - y1 - 30) / H;
    // The beam is never drawn higher than the box is wide. In a box 200 wide and 330 high a beam
    // of 30 cm gets min(300 / 30, 200 / 30) = 6.67 pixels per cm.
    if (hm > 0) s = std::min(s, (x2 - x1) / hm);
    Summary().scale = s;
    const int y0 = y1 + 15;
    if (hm > 0) {
        const int top = Trunc(y0 + s * (H - hm) / 2), bottom = Trunc(y0 + s * H);
        Box(col.yellow, x1, top, x2, bottom);
        pxFgc(col.grain);
        // Grain lines every third pixel, beginning 3 below the top edge so that they stay clear of
        // the outline.
        for (int y = top + 3; y < bottom; y += 3) pxLine(x1, y, x2, y);
        const int xs[4] = {x1, x2, x2, x1}, ys[4] = {top, top, bottom, bottom};
        Outline(4, xs, ys);
        Summary().parts.push_back({x1, top, x2, bottom});
    }
    if (r.kind != REINF_NONE && hr > 0) {
        const int top = Trunc(y0 + s * (H - hr) / 2), bottom = Trunc(y0 + s * (H + hr) / 2);
        Box(r.kind == REINF_TIMBER ? col.brown : col.steel, x1, top, x2, bottom);
        pxFgc(col.black);
        // Dark lines outside the edges and at the right end, with a light one along the top, make
        // the part stand out from the beam behind it.
        pxLine(x1, top - 1, x2, top - 1);
        pxLine(x1, bottom + 1, x2, bottom + 1);
        pxLine(x2, top, x2, bottom);
        pxFgc(col.white);
        pxLine(x1, top, x2, top);
        if (r.kind == REINF_U || r.kind == REINF_L) {
            pxFgc(col.black);
            pxLine(x1, top + 2, x2, top + 2);
            pxLine(x1, bottom - 2, x2, bottom - 2);
            // The shadow under the upper flange needs room. On a part of 10 pixels or less it
            // would run into the lines of the lower flange.
            if (bottom - top > 10) {
                pxFgc(col.dark_steel);
                pxLine(x1, top + 3, x2, top + 3);
                pxLine(x1, top + 4, x2, top + 4);
            }
            pxFgc(col.white);
            pxLine(x1, bottom - 1, x2, bottom - 1);
            pxLine(x1, top, x1, bottom);
        }
        Summary().parts.push_back({x1, top, x2, bottom});
    }
    // The positions are divided by the length below, so a length of 0 or less must end the picture
    // here.
    if ((e.left.kind == REINF_NONE && e.right.kind == REINF_NONE) || !(length > 0)) return;
    const int kind = Current_Fastener_Kind();
    const bool alternating = Is_Nail_Or_Screw(kind) && e.layout_int != 1;
    const int n = std::clamp(e.rows, 1, 8);
    const int count = std::clamp(static_cast<int>(w.count), 0, static_cast<int>(FREE_POSITION_CAPACITY));
    // The two sides start opposite to each other. A place left free on one side is therefore the
    // one occupied on the other.
    int toggle = side == 1 ? 0 : 1;
    for (int k = 0; k < count; ++k) {
        // Positions and length share one unit, and the full length spans the box: position 250 of
        // 1000 in a box 400 pixels wide lies at x1 + 100.
        const int x = Trunc(x1 + w.free_positions[static_cast<std::size_t>(k)] * (x2 - x1) / length);
        for (int j = 0; j < n; ++j) {
            const int y = Trunc(y0 + s * (H / 2 - (n - 1) * e.a2 / 20 + j * e.a2 / 10));
            const bool draw = toggle == 0 || !alternating;
            // The flip comes before the skip, so free places count as well. With three rows,
            // position 0 shows rows 0 and 2 and position 1 shows row 1. With two rows, position 0
            // shows row 0 and, after the extra flip below, position 1 shows row 1.
            toggle = 1 - toggle;
            if (!draw) continue;
            // Several rows get a small dot in a white ring, which leaves neighbours apart; a
            // single row has room for a larger cross.
            if (n > 1) {
                pxFgc(col.white);
                const int xs[4] = {x - 1, x + 1, x + 1, x - 1}, ys[4] = {y - 1, y - 1, y + 1, y + 1};
                for (int q = 0; q < 4; ++q) pxLine(xs[q], ys[q], xs[(q + 1) % 4], ys[(q + 1) % 4]);
                pxFgc(col.black);
                pxDot(x, y);
            } else {
                pxFgc(col.white);
                pxLine(x - 3, y, x - 2, y);
                pxLine(x + 2, y, x + 3, y);
                pxLine(x, y - 3, x, y - 2);
                pxLine(x, y + 2, x, y + 3);
                pxFgc(col.black);
                for (int q : {1, 2}) {
                    pxDot(x - q, y - q);
                    pxDot(x + q, y - q);
                    pxDot(x - q, y + q);
                    pxDot(x + q, y + q);
                }
            }
            // Recorded as 3 by 3 pixels around the centre for both symbols, although the cross
            // reaches further out.
            Record_Fastener(x - 1, y - 1, x + 1, y + 1, false);
        }
        // An even row count flips once more, so that the rows of successive
        // positions alternate like a checkerboard.
        if (n % 2 == 0) toggle = 1 - toggle;
    }
}

void Draw_Section_Preview(int x1, int y1, int x2, int y2, const ComponentSettings& settings) {
    Clear_Box(x1, y1, x2, y2);
    const PictureColours& col = Colours();
    if (settings.Component_Variant != VARIANT_BUILT_UP) {
        // Variants other than built-up are shown as one plain rectangle from width and height,
        // without reinforcement, layers or fasteners.
        const double B = settings.section_width, H = settings.section_height;
        if (!(B > 0) || !(H > 0)) return;
        const double s = std::min((x2 - x1 - 30) / B, (y2 - y1 - 30) / H);
        Summary().scale = s;
        const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        Rect_Quad(Trunc(cx - s * B / 2), Trunc(cy - s * H / 2), Trunc(cx + s * B / 2), Trunc(cy + s * H / 2), col.yellow,
                  col.brown);
        return;
    }
    const SectionPreviewFrame f = Section_Preview_Frame(x1, y1, x2, y2, settings);
    if (!(f.scale > 0)) return;
    Summary().scale = f.scale;
    // The kind comes from the settings passed in, whereas the segment picture takes it from the
    // segment's element.
    Draw_Built_Up_Parts(settings, settings.section_kind, f.width, f.height, f.scale, f.cx, f.cy);
    pxSLn(0);
}

// The same mapping as in Draw_Built_Up_Parts, so a point placed through the frame falls on the
// edges of the drawn parts. Changing one requires changing the other.
int SectionPreviewFrame::x(double X) const { return Trunc(cx + scale * X); }
int SectionPreviewFrame::y(double Y) const { return Trunc(cy + scale * (Y - height / 2)); }

SectionPreviewFrame Section_Preview_Frame(int x1, int y1, int x2, int y2, const ComponentSettings& settings) {
    SectionPreviewFrame f;
    // The overall size is the model's, for the settings shown.
    double B = 0, H = 0;
    {
        // The overall size is computed from the global settings, so the shown ones are put in
        // their place for this one call. The kept value must be a full copy, and it goes back
        // before anything else reads the settings.
        const ComponentSettings kept = Component_Settings();
        Component_Settings() = settings;
        Get_Section_Overall_Size(&B, &H);
        Component_Settings() = kept;
    }
    // An unusable size or a kind outside 0 to 8 returns the frame as it was created.
    // Draw_Section_Preview recognises this by a scale that is not above 0 and draws nothing more.
    if (!(B > 0) || !(H > 0) || settings.section_kind < 0 || settings.section_kind > 8) return f;
    f.scale = std::min((x2 - x1 - 30) / B, (y2 - y1 - 30) / H);
    f.width = B;
    f.height = H;
    f.cx = (x1 + x2) / 2;
    f.cy = (y1 + y2) / 2;
    return f;
}
