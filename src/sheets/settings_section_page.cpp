// The beam type and section page of the sheet "Globale Einstellungen": the
// section of a beam or floor with its preview, the nine kinds of a
// built-up section with the dimension inputs on the kind's picture.
#include "sheets/settings_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/settings_rules.h"
#include "sheets/section_pictures.h"
#include "sheets/settings_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace settings_sheet {

DimensionDrawing& Dimensions() {
    static DimensionDrawing drawing;
    return drawing;
}

namespace {

// The section as entered, beside the dimension inputs.
int Paint_Preview(const ScrollPaint& paint) {
    ComponentSettings stored = Globals_Sheet_Copy().s;
    Scale_Dimensions(stored, 1 / LENGTH);
    Draw_Section_Preview(paint.x1, paint.y1, paint.x2, paint.y2, stored);
    return 0;
}
// Typical part sizes (cm) of a kind's picture: b0, b1, b2, h0, h1, h2.
ComponentSettings Kind_Picture(int kind) {
    static constexpr std::array<std::array<double, 6>, 9> SIZES{{
        {18, 18, 18, 30, 0, 0},
        {18, 18, 18, 18, 14, 0},
        {18, 18, 18, 14, 10, 10},
        {12, 28, 0, 26, 8, 0},
        {10, 10, 0, 34, 12, 0},
        {12, 26, 26, 22, 7, 7},
        {10, 10, 10, 36, 10, 10},
        {10, 30, 30, 22, 7, 7},
        {10, 10, 10, 34, 7, 7},
    }};
    ComponentSettings c;
    c.Component_Variant = VARIANT_BUILT_UP;
    // A kind outside 0 to 8 (kept from a file) has no picture.
    c.section_kind = kind;
    const auto& v = SIZES[static_cast<std::size_t>(std::clamp(kind, 0, 8))];
    c.part_width = {v[0], v[1], v[2]};
    c.part_effective_width = c.part_width;
    c.part_height = {v[3], v[4], v[5]};
    return c;
}

// A kind's picture with its typical part sizes; the chosen kind framed in
// the error colour.
int Paint_Kind_Icon(const ScrollPaint& paint) {
    const int kind = paint.datum ? *static_cast<const int*>(paint.datum) : 0;
    // The picture's margin is for large boxes: the icon fills its box (the
    // area clips the rest).
    Draw_Section_Preview(paint.x1 - 12, paint.y1 - 12, paint.x2 + 12, paint.y2 + 12, Kind_Picture(kind));
    if (kind == Globals_Sheet_Copy().s.section_kind) {
        pxFgc(Nearest_RGB_Color(180, 20, 20));
        for (int k = 0; k < 2; ++k) {
            pxLine(paint.x1 + k, paint.y1 + k, paint.x2 - k, paint.y1 + k);
            pxLine(paint.x2 - k, paint.y1 + k, paint.x2 - k, paint.y2 - k);
            pxLine(paint.x2 - k, paint.y2 - k, paint.x1 + k, paint.y2 - k);
            pxLine(paint.x1 + k, paint.y2 - k, paint.x1 + k, paint.y1 + k);
        }
    }
    return 0;
}
void Preview(int x, int y, int width = 200, int height = 240) {
    Add_Scrollable_Area_to_PS(x, y, x + width, y + height, 1, 0, width, height, Paint_Preview, nullptr, 0);
}

// ---- dimension inputs of built-up sections ----------------------------------------

constexpr int ARROW_LENGTH = 7, ARROW_HALF_WIDTH = 3;
// Pixels from a part's edge to its dimension line: widths above or below,
// heights beside the section (far enough for the input centred on the line).
constexpr int WIDTH_GAP = 22, HEIGHT_GAP = 36, LINK_STEP = 26, EXTENSION_OVERRUN = 3;
// A number input is 8 pixels per character and 8 more wide, 20 high.
constexpr int INPUT_HEIGHT = 20;

// The arrow head with its tip at (tip_x, tip_y), pointing away from (from_x,
// from_y): the tip, then the two barbs ARROW_LENGTH back along the line.
std::array<int, 6> Arrow_Head(int tip_x, int tip_y, int from_x, int from_y) {
    const double dx = tip_x - from_x, dy = tip_y - from_y, length = std::hypot(dx, dy);
    const double ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
    const double bx = tip_x - ARROW_LENGTH * ux, by = tip_y - ARROW_LENGTH * uy;
    auto r = [](double v) { return static_cast<int>(std::lround(v)); };
    return {tip_x, tip_y, r(bx - ARROW_HALF_WIDTH * uy), r(by + ARROW_HALF_WIDTH * ux),
            r(bx + ARROW_HALF_WIDTH * uy), r(by - ARROW_HALF_WIDTH * ux)};
}

// A dimension line from (x1, y1) to (x2, y2) with the number input centred
// on it; with `linked` the input of the effective width above or below it.
void Add_Dimension_Input(int x1, int y1, int x2, int y2, const char* format, double* value, int code,
                         double* linked = nullptr, int linked_code = 0, bool linked_above = true) {
    DimensionInput d;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.arrows = {Arrow_Head(x1, y1, x2, y2), Arrow_Head(x2, y2, x1, y1)};
    d.value = value;
    d.format = format;
    d.code = code;
    const int chars = format[0] == '%' ? std::clamp(std::atoi(format + 1), 1, 9) : 6;
    const int w = Input_Width(chars), mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    d.input = {mx - w / 2, my - INPUT_HEIGHT / 2, mx - w / 2 + w - 1, my - INPUT_HEIGHT / 2 + INPUT_HEIGHT - 1};
    Add_Float_to_PS(d.input[0], d.input[1], chars, format, 1, code, value);
    if (linked) {
        const int lw = Input_Width(6), ly = d.input[1] + (linked_above ? -LINK_STEP : LINK_STEP);
        d.linked = linked;
        d.linked_code = linked_code;
        d.linked_above = linked_above;
        d.linked_input = {mx - lw / 2, ly, mx - lw / 2 + lw - 1, ly + INPUT_HEIGHT - 1};
        Add_Float_to_PS(d.linked_input[0], ly, 6, "%6.1lf", 1, linked_code, linked);
    }
    Dimensions().inputs.push_back(d);
}

int Paint_Dimension_Picture(const ScrollPaint& paint) {
    const DimensionDrawing& d = Dimensions();
    pxFgc(Nearest_Color_Index(255, 255, 255));
    pxRect(paint.x1, paint.y1, paint.x2, paint.y2);
    Draw_Section_Preview(d.box[0], d.box[1], d.box[2], d.box[3], d.picture);
    pxFgc(Nearest_RGB_Color(90, 90, 90));
    for (const auto& e : d.extensions) pxLine(e[0], e[1], e[2], e[3]);
    for (const DimensionInput& in : d.inputs) {
        pxLine(in.x1, in.y1, in.x2, in.y2);
        for (const auto& a : in.arrows) {
            const int xs[3] = {a[0], a[2], a[4]}, ys[3] = {a[1], a[3], a[5]};
            pxFill(3, xs, ys);
        }
    }
    pxFgc(Nearest_Color_Index(0, 0, 0));
    Pop_RFont(FONT_NORMAL);
    for (const DimensionInput& in : d.inputs)
        if (in.linked) pxText(in.linked_input[0] - 30, in.linked_input[1] + 14, "b\xCE\\ef\xCEr", -1);
    Push_RFont();
    return 0;
}

// The kind's picture in the area (x1, y1)–(x2, y2) with the dimension inputs
// of the kind placed on its parts, in the page's order.
void Kind_Picture_With_Inputs(int x1, int y1, int x2, int y2, ComponentSettings& s) {
    DimensionDrawing& d = Dimensions();
    d = DimensionDrawing{};
    d.picture = Kind_Picture(s.section_kind);
    d.box = {x1 + 70, y1 + 60, x1 + 310, y2 - 50};
    Add_Scrollable_Area_to_PS(x1, y1, x2, y2, 1, 0, x2 - x1, y2 - y1, Paint_Dimension_Picture, nullptr, 0);
    const SectionPreviewFrame f = Section_Preview_Frame(d.box[0], d.box[1], d.box[2], d.box[3], d.picture);
    if (!(f.scale > 0)) return;
    const auto& pb = d.picture.part_width;
    const auto& ph = d.picture.part_height;
    const double B = f.width, H = f.height;
    auto& b = s.part_width;
    auto& h = s.part_height;
    auto& ef = s.part_effective_width;
    int code = CODE_DIMENSION;
    enum Where { ABOVE, BELOW, ACROSS };
    // A width from xa to xb (cm) above the top edge, below the bottom edge or
    // across the part at depth y (cm).
    auto width = [&](double xa, double xb, Where where, double y, double* value, double* linked = nullptr) {
        const int line = where == ABOVE ? f.y(0) - WIDTH_GAP : where == BELOW ? f.y(H) + WIDTH_GAP : f.y(y);
        if (where != ACROSS) {
            const int edge = f.y(where == ABOVE ? 0 : H), over = where == ABOVE ? -EXTENSION_OVERRUN : EXTENSION_OVERRUN;
            d.extensions.push_back({f.x(xa), edge, f.x(xa), line + over});
            d.extensions.push_back({f.x(xb), edge, f.x(xb), line + over});
        }
        const int own = code++;
        const int link = linked ? code++ : 0;
        Add_Dimension_Input(f.x(xa), line, f.x(xb), line, "%5.1lf", value, own, linked, link, where == ABOVE);
    };
    // A height from depth ya to yb (cm) beside the section (right or left),
    // its extension lines starting at the part's edge x (cm).
    auto height = [&](double ya, double yb, bool right, double edge_x, double* value) {
        const int line = right ? f.x(B / 2) + HEIGHT_GAP : f.x(-B / 2) - HEIGHT_GAP;
        const int over = right ? EXTENSION_OVERRUN : -EXTENSION_OVERRUN;
        d.extensions.push_back({f.x(edge_x), f.y(ya), line + over, f.y(ya)});
        d.extensions.push_back({f.x(edge_x), f.y(yb), line + over, f.y(yb)});
        Add_Dimension_Input(line, f.y(ya), line, f.y(yb), "%6.1lf", value, code++);
    };
    switch (s.section_kind) {
        case 0:
            width(-B / 2, B / 2, BELOW, 0, &b[0]);
            height(0, H, true, B / 2, &h[0]);
            break;
        case 1:
            width(-B / 2, B / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], H, true, B / 2, &h[0]);
            break;
        case 2:
            width(-B / 2, B / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], ph[1] + ph[0], true, B / 2, &h[0]);
            height(ph[1] + ph[0], H, true, B / 2, &h[2]);
            break;
        case 3:
            width(-pb[1] / 2, pb[1] / 2, ABOVE, 0, &b[1], &ef[1]);
            width(-pb[0] / 2, pb[0] / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], H, true, pb[0] / 2, &h[0]);
            break;
        case 4:
            width(pb[0] / 2, pb[0] / 2 + pb[1], ABOVE, 0, &b[1]);
            width(-pb[0] / 2, pb[0] / 2, BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(0, H, false, -pb[0] / 2, &h[0]);
            break;
        case 5:
            width(-pb[1] / 2, pb[1] / 2, ABOVE, 0, &b[1], &ef[1]);
            width(-pb[2] / 2, pb[2] / 2, BELOW, 0, &b[2], &ef[2]);
            width(-pb[0] / 2, pb[0] / 2, ACROSS, ph[1] + ph[0] / 2, &b[0]);
            height(0, ph[1], true, pb[1] / 2, &h[1]);
            height(ph[1], ph[1] + ph[0], true, pb[0] / 2, &h[0]);
            height(H - ph[2], H, true, pb[2] / 2, &h[2]);
            break;
        case 6:
            width(pb[0] / 2, pb[0] / 2 + pb[1], ABOVE, 0, &b[1]);
            width(-pb[0] / 2, pb[0] / 2, BELOW, 0, &b[0]);
            width(pb[0] / 2, pb[0] / 2 + pb[2], BELOW, 0, &b[2]);
            height(0, ph[1], true, pb[0] / 2 + pb[1], &h[1]);
            height(H - ph[2], H, true, pb[0] / 2 + pb[2], &h[2]);
            height(0, H, false, -pb[0] / 2, &h[0]);
            break;
        case 7:
            width(-B / 2, B / 2, ABOVE, 0, &b[1]);
            width(-B / 2, -B / 2 + pb[0], ACROSS, ph[1] + ph[0] / 2, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(ph[1], ph[1] + ph[0], true, B / 2, &h[0]);
            height(H - ph[2], H, true, B / 2, &h[2]);
            break;
        case 8:
            width(-pb[1] / 2, pb[1] / 2, ABOVE, 0, &b[1]);
            width(-B / 2, -B / 2 + pb[0], BELOW, 0, &b[0]);
            height(0, ph[1], true, B / 2, &h[1]);
            height(0, H, false, -B / 2, &h[0]);
            height(H - ph[2], H, true, B / 2, &h[2]);
            break;
        default: break;
    }
}

// Solid timber floors: width, height and axis spacing of at least 20 mm;
// joist floors: an axis spacing of at least 20 mm, the least the input file
// holds.
void Limit_Floor_Dimensions(ComponentSettings& s) {
    if (s.Component_Variant != VARIANT_FLOOR) return;
    if (s.floor_kind == -1) {
        s.section_width = Clamp_Min_20(s.section_width);
        s.section_height = Clamp_Min_20(s.section_height);
    }
    if (s.floor_kind == -1 || s.floor_kind == 2) s.joist_spacing = Clamp_Min_20(s.joist_spacing);
}

}  // namespace

void Dimension_Page(int x, int y, int bottom) {
    GlobalsSheetCopy& w = Globals_Sheet_Copy();
    ComponentSettings& s = w.s;
    int top = y;
    if (!Group_Band(x, top, GROUP_BEAM, T("Hauptträger"), "")) return;
    y = top - 20;
    if (s.Component_Variant == VARIANT_REINFORCED_BEAM) {
        Number(x + 5, y + 20, "b", "%5.0f", &s.section_width, CODE_DIMENSION);
        Number(x + 5, y + 45, "h", "%5.0f", &s.section_height, CODE_DIMENSION + 1);
        Sheet_Text(x + 5, y + 90, "Angaben in [mm]");
        Preview(x + 300, y + 20);
        return;
    }
    if (s.Component_Variant == VARIANT_FLOOR) {
        Option(x + 5, y + 20, "Vollholz", &s.floor_kind, -1, 3, CODE_FLOOR);
        Option(x + 125, y + 20, "Brettsperrholz", &s.floor_kind, 0, 3, CODE_FLOOR);
        Option(x + 245, y + 20, "Balkendecke", &s.floor_kind, 2, 3, CODE_FLOOR);
        Limit_Floor_Dimensions(s);
        Number(x + 5, y + 50, "b", "%5.0f", &s.section_width, CODE_DIMENSION);
        if (s.floor_kind != 0) {
            Number(x + 5, y + 75, "h", "%5.0f", &s.section_height, CODE_DIMENSION + 1);
        } else {
            // The thickness of a CLT floor is its product's.
            char thickness[32];
            std::snprintf(thickness, sizeof thickness, "%.0lf", Clt_Floor_Thickness(s));
            Sheet_Text(x + 5, y + 89, "h");
            Sheet_Text(x + 240, y + 89, thickness);
        }
        if (s.floor_kind == -1 || s.floor_kind == 2) {
            Sheet_Text(x + 5, y + 115,
                       s.floor_kind == -1 ? "Achsabstand (für Gleichflächenlast und Schwingnachweis relevant):"
                                          : "Achsabstand");
            Add_Float_to_PS(x + 235, y + 120, 5, "%5.0f", 1, CODE_DIMENSION + 2, &s.joist_spacing);
            Check(x + 5, y + 150, "Balken schubweich rechnen", &s.shear_flexible, 0);
            // A CLT floor switched to timber or joists keeps its strip's
            // width and its product's thickness: said until they are changed.
            const ComponentSettings& stored = Component_Settings();
            if (stored.floor_kind == 0 && s.section_width == stored.section_width * LENGTH &&
                s.section_height == stored.section_height * LENGTH)
                for (const auto& [dy, line] : {std::pair{222, "b und h von der Brettsperrholzdecke"},
                                               std::pair{240, "übernommen: bitte prüfen"}})
                    Sheet_Text(x + 5, y + dy, line, Sheet_Error_Colour());
        }
        Sheet_Text(x + 5, y + 190, "Angaben in [mm]");
        // A low sheet takes a smaller picture, clear of its buttons.
        if (s.floor_kind != 0) Preview(x + 300, y + 200, 200, std::clamp(bottom - (y + 200), 60, 240));
        return;
    }
    // The nine kinds, each over a small picture of its parts.
    static constexpr std::array<int, 9> KINDS{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int k = 0; k < 9; ++k) {
        Add_Alternativ_Button_to_PS(x + 20 + 52 * k, y + 20, 1, CODE_KIND, &s.section_kind, k, 3, RADIO_BUTTON_LAYOUT);
        Add_Scrollable_Area_to_PS(x + 8 + 52 * k, y + 38, x + 52 + 52 * k, y + 82, 1, 0, 44, 44, Paint_Kind_Icon,
                                  const_cast<int*>(&KINDS[static_cast<std::size_t>(k)]), 0);
    }
    // The kind's picture with its dimension inputs; beside it the section
    // as entered. On a low sheet the picture is drawn smaller: its inputs
    // and the note under it stay above the sheet's buttons.
    const int picture_bottom = std::clamp(bottom - 25, y + 315, y + 515);
    Kind_Picture_With_Inputs(x, y + 95, x + 380, picture_bottom, s);
    Sheet_Text(x + 5, picture_bottom + 20, "Alle Maßangaben in [mm]");
    Preview(x + 390, y + 95, 110, 200);
}

}  // namespace settings_sheet

const std::vector<DimensionInput>& Section_Dimension_Inputs() { return settings_sheet::Dimensions().inputs; }
