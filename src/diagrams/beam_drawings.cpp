// The drawings of the beam below the system graphic in the graphics area
// (elevations with the lateral reinforcements and their fasteners, the parts of
// a built-up section, the main beam of a floor), and the value accessors of the
// bar diagrams.

#include "diagrams/beam_drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "base/text_tools.h"
#include "connections/conn_predicates.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_sources.h"
#include "model/bar_section_kind.h"
#include "model/bars.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/screen.h"

namespace {
// The accessors turn a point index and a sub-value index into an abscissa and one or two values,
// each with its own addressing of the record's arrays, and leave their outputs untouched when they
// answer 0. The drawings go through frame, which sets the horizontal scale and the vertical
// origin, calls a lambda for the bars and then adds the title and the beam line. Y and the
// abscissa conversions rely on that setup, so nothing can be drawn to scale before it. Section
// heights are centimetres measured downwards from the top of the section.
bool point_ok(int i, const BarDiagram* r) { return r && r->x && i >= 0 && i < r->point_count; }
// The product is formed in ptrdiff_t so that a large index times the stride does not overflow int.
// Point 3 with stride 4 and offset 2 reads element 14. No bound is checked here: callers test the
// point first, and stride and offset must fit the array.
std::ptrdiff_t at(int i, int stride, int offset) {
    return static_cast<std::ptrdiff_t>(i) * stride + offset;
}
}  // namespace

// The sub-value j is added to the first offset, so the sub-values of a point lie side by side in
// its block: stride 10, first offset 5, point 2 and j = 1 read element 26. j is not checked; the
// caller must keep it inside the block.
int Bar_Value_Offset(int i, int j, BarDiagram* r, double* x, double* v) {
    if (!point_ok(i, r) || !r->values) return 0;
    *x = r->x[i];
    v[0] = r->values[at(i, r->stride, j + r->offsets[0])];
    return 1;
}

// Here j selects one of the record's offsets instead of being added to one, so the components may
// lie anywhere in a point's block. Because it indexes the offset list, it is checked against the
// list's size.
int Bar_Value_Component(int i, int j, BarDiagram* r, double* x, double* v) {
    if (!point_ok(i, r) || !r->values || j < 0 || j >= static_cast<int>(r->offsets.size())) return 0;
    *x = r->x[i];
    v[0] = r->values[at(i, r->stride, r->offsets[static_cast<std::size_t>(j)])];
    return 1;
}

// Both values come from one array, at two base offsets shifted by the same j. v needs room for two
// doubles.
int Bar_Value_MinMax_Offset(int i, int j, BarDiagram* r, double* x, double* v) {
    if (!point_ok(i, r) || !r->values) return 0;
    *x = r->x[i];
    v[0] = r->values[at(i, r->stride, r->offsets[0] + j)];
    v[1] = r->values[at(i, r->stride, r->offsets[1] + j)];
    return 1;
}

// Minimum and maximum lie in two separate arrays with one element per point, so stride, offsets
// and j play no part and both arrays must be present.
int Bar_Value_MinMax_Arrays(int i, int, BarDiagram* r, double* x, double* v) {
    if (!point_ok(i, r) || !r->values || !r->second) return 0;
    *x = r->x[i];
    v[0] = r->values[i];
    v[1] = r->second[i];
    return 1;
}

int Bar_Value_Array(int i, int, BarDiagram* r, double* x, double* v) {
    if (!point_ok(i, r) || !r->values) return 0;
    *x = r->x[i];
    v[0] = r->values[i];
    return 1;
}

// ---------------------------------------------------------------- drawings


namespace {

struct DrawingColours {
    int timber = 0, golden = 0, grain = 0, dark = 0, steel = 0, shade = 0;
};

// Looked up at every drawing: an exact palette slot or a free one given the
// colour (the palette may be set up again between drawings, and a slot kept
// from an earlier one would then hold another colour).
const DrawingColours& drawing_colours() {
    // One shared object is refreshed by each call, and callers hold a reference to it, so a nested
    // call such as the one in timber_piece updates the colours an outer drawing is using.
    static DrawingColours c;
    c.timber = Nearest_Color_Index(255, 255, 0);
    c.golden = Nearest_Color_Index(239, 195, 0);
    c.grain = Nearest_Color_Index(200, 200, 170);
    c.dark = Nearest_Color_Index(192, 160, 128);
    c.steel = Nearest_Color_Index(96, 160, 192);
    c.shade = Nearest_Color_Index(79, 116, 148);
    return c;
}

// The band being drawn: heights are centimetres, drawn to the scale of the
// beam's length below an origin 15 pixels under the band's top.
struct DrawingBand {
    int origin = 0;
};
// Set by frame and read by Y; it keeps the origin of the last band drawn.
DrawingBand Drawing_Band;
int Y(double h_cm) { return Drawing_Band.origin + Diagram_Length_To_Pixels(h_cm * 0.01); }

// Draws one piece between the heights ha (upper edge) and hb (lower edge). The order matters:
// fill, second fill, grain lines, and the outline last so that it lies over the ends of the grain
// lines.
void timber_piece(int xa, int xe, double ha, double hb, int grain) {
    const DrawingColours& c = drawing_colours();
    const int ya = Y(ha), yb = Y(hb);
    pxFgc(c.timber);
    pxRect(xa, ya, xe, yb);
    pxFgc(c.golden);
    pxSFA(28);
    pxRect(xa, ya, xe, yb);
    // Set back to 0 so that later rectangles, such as a reinforcement's fill, are not drawn with
    // the setting 28.
    pxSFA(0);
    pxFgc(grain);
    // Grain lines keep 3 pixels off the top edge and stop above the bottom: edges at 100 and 110
    // give lines at 103, 106 and 109. A piece 3 pixels high or less gets none.
    for (int y = ya + 3; y < yb; y += 3) pxLine(xa, y, xe, y);
    pxFgc(BLACK_CI);
    pxLine(xa, ya, xe, ya);
    pxLine(xe, ya, xe, yb);
    pxLine(xe, yb, xa, yb);
    pxLine(xa, yb, xa, ya);
}

double section_height() { return Component_Settings().section_height; }

template <class PerBar>
void frame(int x0, int y0, int x1, int y1, const char* title, PerBar per_bar) {
    // Must precede the callbacks, because they convert abscissas and heights with this band and
    // origin.
    Set_Diagram_Band(x0, x1);
    Drawing_Band.origin = y0 + 15;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    // The last entry of the list is not passed to the callback. Writing the test as k + 1 < size
    // also covers an empty list, where size - 1 would wrap around.
    for (std::size_t k = 0; k + 1 < bars.size(); ++k) per_bar(bars[k].get(), k);
    Draw_Text_In_Font(x0 + 5, y1 - 2, FONT_SMALL2, BLACK_CI, 225, title);
    Trace_Text(x0 + 5, y1 - 2, BLACK_CI, title ? title : "");
    // The system graphic's beam line: the spans with their lengths.
    Draw_Load_Diagram(y1 - 26, 1, 98);
}

const ReinforcementSide& side_of(const TimberElement& e, bool left) { return left ? e.left : e.right; }

// Profile dimensions are millimetres, so a first value of 200 gives 20 cm; the other kinds carry
// their height in centimetres.
double reinforcement_height(const ReinforcementSide& s) {
    if (s.kind == REINF_U || s.kind == REINF_L) return s.profile.values[0] / 10.0;  // mm
    return s.h;
}

// A missing neighbour or a bar without an element counts as having no reinforcement, which gives
// the reinforcement its end line there.
int side_kind(const BeamBar* bar, bool left) {
    return bar && bar->element ? side_of(*bar->element, left).kind : REINF_NONE;
}

// Several rows get a small symbol, a white ring one pixel around a black dot, which takes less
// height in the section. A single row gets a larger one reaching 3 pixels each way.
void fastener_symbol(int x, int y, int rows) {
    if (rows > 1) {
        pxFgc(WHITE_CI);
        pxLine(x - 1, y - 1, x + 1, y - 1);
        pxLine(x + 1, y - 1, x + 1, y + 1);
        pxLine(x + 1, y + 1, x - 1, y + 1);
        pxLine(x - 1, y + 1, x - 1, y - 1);
        pxFgc(BLACK_CI);
        pxDot(x, y);
        return;
    }
    pxFgc(WHITE_CI);
    pxLine(x - 3, y, x - 2, y);
    pxLine(x + 2, y, x + 3, y);
    pxLine(x, y - 3, x, y - 2);
    pxLine(x, y + 2, x, y + 3);
    pxFgc(BLACK_CI);
    for (int d : {1, 2}) {
        pxDot(x - d, y - d);
        pxDot(x + d, y - d);
        pxDot(x - d, y + d);
        pxDot(x + d, y + d);
    }
}

void elevation(int x0, int y0, int x1, int y1, bool left) {
    const DrawingColours& c = drawing_colours();
    const char* title = Cp850_Text(left ? "TRÄGER RÜCKANSICHT (Verstärkung links)"
                                              : "TRÄGER VORDERANSICHT (Verstärkung rechts)");
    const double H = section_height();
    frame(x0, y0, x1, y1, title, [&](BeamBar* bar, std::size_t) {
        if (!bar->element) return;
        const TimberElement& e = *bar->element;
        const int xa = Diagram_X_To_Pixel(bar->start_x), xe = Diagram_X_To_Pixel(bar->start_x + bar->length);
        const double Z = Get_Segment_Section_Height(bar);
        // Each segment is centred on the common height: H = 40 and Z = 30 place it from 5 to 35.
        timber_piece(xa, xe, (H - Z) / 2, (H + Z) / 2, c.grain);
        const ReinforcementSide& s = side_of(e, left);
        if (s.kind != REINF_NONE) {
            const double r = reinforcement_height(s);
            const int yt = Y((H - r) / 2), yb = Y((H + r) / 2);
            auto hline = [&](int y, int colour) {
                pxFgc(colour);
                pxLine(xa, y, xe, y);
            };
            pxFgc(s.kind == REINF_TIMBER ? c.dark : c.steel);
            pxRect(xa, yt, xe, yb);
            switch (s.kind) {
            case REINF_U:
                for (int y : {yt - 1, yt + 2, yb + 1, yb - 2}) hline(y, BLACK_CI);
                hline(yt, WHITE_CI);
                hline(yb - 1, WHITE_CI);
                // The shade lines lie 3 and 4 pixels below the top edge and are left out on low
                // profiles, where they would crowd the lines of the bottom edge.
                if (yb - yt > 10) {
                    hline(yt + 3, c.shade);
                    hline(yt + 4, c.shade);
                }
                break;
            case REINF_L:
                for (int y : {yt - 1, yb + 1, yb - 2}) hline(y, BLACK_CI);
                hline(yt, WHITE_CI);
                hline(yb - 1, WHITE_CI);
                break;
            default:
                hline(yt - 1, BLACK_CI);
                hline(yb + 1, BLACK_CI);
                hline(yt, WHITE_CI);
                break;
            }
            const BeamBar* prev = Previous_Bar(bar);
            const BeamBar* next = Next_Bar(bar);
            // End lines are drawn only where the neighbouring bar has no reinforcement on this
            // side, so one running over several bars shows no joints.
            if (side_kind(prev, left) == REINF_NONE) {
                pxFgc(WHITE_CI);
                pxLine(xa, yt, xa, yb);
            }
            if (side_kind(next, left) == REINF_NONE) {
                pxFgc(BLACK_CI);
                pxLine(xe, yt, xe, yb);
            }
        }
        // A reinforcement on either side is enough: its fasteners appear in both views, even on a
        // side that has none.
        if (e.left.kind == REINF_NONE && e.right.kind == REINF_NONE) return;
        const int n = std::max(e.rows, 1);
        const double spacing = e.a2 / 10.0;  // mm to cm
        const bool alternate = Is_Nail_Or_Screw(e.fastener_kind) && e.arrangement == 0;
        for (std::size_t p = 0; p < e.positions.size(); ++p) {
            const int x = Diagram_X_To_Pixel(bar->start_x + e.positions[p]);
            for (int k = 0; k < n; ++k) {
                // The rear view skips what the front view shows and the reverse, so each
                // alternating fastener appears in exactly one of them.
                if (alternate && Fastener_In_Front_View(static_cast<int>(p), k, n) == left) continue;
                // The rows are centred on mid-height: H = 40 with three rows 6 cm apart gives 14,
                // 20 and 26.
                const double h = H / 2 - (n - 1) * spacing / 2 + k * spacing;
                fastener_symbol(x, Y(h), n);
            }
        }
    });
}

}  // namespace

// With an even n the sides alternate along the rows and from position to position: for n = 2,
// position 0 has row 0 in front and position 1 has row 1. With an odd n the row alone decides, and
// even rows are in front.
bool Fastener_In_Front_View(int position, int k, int n) { return (position * (n + 1) + k) % 2 == 0; }

int Layout_Section_Drawing() {
    double H = section_height();
    if (Component_Settings().Component_Variant == 1) Get_Section_Overall_Size(nullptr, &H);
    // The band is laid out before it is drawn: its height takes the system
    // graphic's drawing width, which the window's layout has set (the band
    // of a drawing only where no window laid the graphic out).
    const int width = Bar_List_State().Drawing_Width;
    const double total = Diagram_Beam_Length();
    // A width of 800 pixels, a height of 40 cm and a beam of 10 m give 32 + 60 = 92 pixels. The
    // test on total also prevents a division by zero.
    if (width > 0 && total > 0) return static_cast<int>(std::lround(std::fabs(width * H * 0.01 / total))) + 60;
    return Diagram_Length_To_Pixels(H * 0.01) + 60;
}

void Draw_Beam_Rear_View(int x0, int y0, int x1, int y1) { elevation(x0, y0, x1, y1, true); }
void Draw_Beam_Front_View(int x0, int y0, int x1, int y1) { elevation(x0, y0, x1, y1, false); }

void Draw_Beam_Section_View(int x0, int y0, int x1, int y1) {
    const double H = section_height();
    frame(x0, y0, x1, y1, Cp850_Text("TRÄGER SCHNITT"), [&](BeamBar* bar, std::size_t) {
        const int xa = Diagram_X_To_Pixel(bar->start_x), xe = Diagram_X_To_Pixel(bar->start_x + bar->length);
        const double Z = Get_Segment_Section_Height(bar);
        timber_piece(xa, xe, (H - Z) / 2, (H + Z) / 2, drawing_colours().grain);
    });
}

void Draw_Built_Up_View(int x0, int y0, int x1, int y1) {
    const ComponentSettings& s = Component_Settings();
    const SectionPartDimensions d = Get_Section_Part_Dimensions(s);
    const double h1 = d.height[0], h2 = d.height[1], h3 = d.height[2];
    frame(x0, y0, x1, y1, Cp850_Text("TRÄGER ANSICHT"), [&](BeamBar* bar, std::size_t) {
        const int xa = Diagram_X_To_Pixel(bar->start_x), xe = Diagram_X_To_Pixel(bar->start_x + bar->length);
        const int light = drawing_colours().grain, dark = drawing_colours().dark;
        switch (s.section_kind) {
        case 0: timber_piece(xa, xe, 0, h1, dark); break;
        case 1:
            // The upper part only where the bar has it and it is joined to
            // the main part.
            if (bar->element && bar->element->fastener_kind != -2 && Bar_Section_Kind(s, bar->element.get()) != 0)
                timber_piece(xa, xe, 0, h2, light);
            // The main part starts at h2 even where the upper part is left out, so it keeps its
            // level from bar to bar.
            timber_piece(xa, xe, h2, h2 + h1, dark);
            break;
        case 2: case 5: case 7:
            timber_piece(xa, xe, 0, h2, light);
            timber_piece(xa, xe, h2, h2 + h1, dark);
            timber_piece(xa, xe, h2 + h1, h2 + h1 + h3, light);
            break;
        case 3:
            timber_piece(xa, xe, 0, h2, light);
            timber_piece(xa, xe, h2, h2 + h1, dark);
            break;
        // In this kind h1 is measured from the top and not stacked on h2: h2 = 4 and h1 = 24 put
        // the dark piece from 4 to 24, where kind 3 would end it at 28.
        case 4:
            timber_piece(xa, xe, 0, h2, light);
            timber_piece(xa, xe, h2, h1, dark);
            break;
        // h1 again spans all three pieces: h1 = 30 with h2 = h3 = 4 gives 0 to 4, 4 to 26 and 26
        // to 30.
        case 6: case 8:
            timber_piece(xa, xe, 0, h2, light);
            timber_piece(xa, xe, h2, h1 - h3, dark);
            timber_piece(xa, xe, h1 - h3, h1, light);
            break;
        default: break;
        }
    });
}
