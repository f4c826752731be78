// View areas: scrollable rectangles on the current property sheet whose content
// is a list of items (texts, lines, bitmaps, pictures, boxes drawn by the
// caller, check boxes, options, hot spots, number and text inputs, drop-down
// choices, bitmap buttons, multi-line text editors).

#include "ui/view_area.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/environment.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"
#include "ui/text_editor.h"
#include "ui/view_area_internal.h"

// Keeps a fixed table of scrollable areas, each with its rectangle, scroll position and an ordered
// list of items it owns. Adders append an item in content coordinates and widen the area's extent;
// setters for extra properties then change the last item if it has a fitting kind.
// Update_View_Area hands extent and scroll position to the platform, whose paint callback leads to
// Draw_View_Area, which walks the list and turns content into screen coordinates. So an area is
// defined first, filled next and updated last. Items keep the caller's pointers to variables and
// read them at each drawing, so these must outlive the items.
std::array<ViewArea, VIEW_AREA_SLOTS> View_Areas{};

namespace {

// What all areas share; Reset_View_Areas sets it back so that colours and short keys are looked up
// again.
struct Library {
    int background = -1;  // the default background, looked up once
    ViewAreaShortKeys keys;
    Colours colours;
    bool colours_set = false;
};

Library& Lib() {
    static Library lib;
    return lib;
}

int default_background() {
    // A negative value means not looked up yet.
    if (Lib().background < 0) Lib().background = Nearest_RGB_Color(255, 251, 240);
    return Lib().background;
}

void read_short_keys() {
    auto& k = Lib().keys;
    // The user settings are read once and kept until Reset_View_Areas clears the mark.
    if (k.read) return;
    k.read = true;
    auto one = [](const char* name) {
        char buffer[22] = {};
        if (!VURGetUserString(name, buffer, 21)) return 0;
        int v = 0;
        char rest = 0;
        // The extra %c catches trailing characters: "12" converts one item and gives 12, "12x"
        // converts two and gives 0. A missing or unreadable setting is 0 as well, which counts as
        // off.
        return std::sscanf(buffer, "%d%c", &v, &rest) == 1 ? v : 0;
    };
    k.sheet_break = one("UseSheetBreakShortKey");
    k.sheet_ok = one("UseSheetOkShortKey");
    k.sheet_help = one("UseSheetHelpShortKey");
    k.sheet_jump = one("UseSheetJumpShortKey");
}

int free_slot() {
    // A slot is free when its area_id is negative. The value 0 counts as taken, which
    // Define_View_Area relies on when no platform area came about.
    for (int i = 0; i < VIEW_AREA_SLOTS; ++i)
        if (View_Areas[static_cast<std::size_t>(i)].area_id < 0) return i;
    std::fputs("maximale Anzahl Scrollable_View_Areas erreicht\n", stdout);
    std::fflush(stdout);
    return -1;
}

int paint_area(const ScrollPaint& p) {
    auto* area = static_cast<ViewArea*>(p.datum);
    // The platform hands back the slot's address given at creation, which stays valid because the
    // table is a fixed array. An area whose drawing is not 1 paints nothing.
    if (area && area->drawing == 1) Draw_View_Area(p.origin_x, p.origin_y, p.x1, p.y1, p.x2, p.y2, area);
    return 0;
}

// Creates the platform's area and sliders. The platform keeps its sliders
// inside the rectangle it is given, so it gets the rectangle with the
// sliders' room; the slot keeps the visible part.
void create_platform_area(ViewArea& a, int left, int top, int right, int bottom, int hs, int vs) {
    a.area_id = Add_Scrollable_Area_to_PS(left, top, right, bottom, 1, 0, 10, 10, paint_area, &a, 1);
    Set_Scrollable_Area_PS_Frameflag(a.area_id, 0);
    // 0 stands for no slider; later code tests these handles before it touches a slider and also
    // uses them as flags.
    a.vslider = a.hslider = 0;
    if (vs) {
        a.vslider = Add_VSlider_to_Scrollable_Area(a.area_id, 5, 10, -1, 0);
        Set_VSlider_Speed(a.vslider, 0.1, 0.0);
    }
    if (hs) {
        a.hslider = Add_HSlider_to_Scrollable_Area(a.area_id, 5, 10, -1, 0);
        Set_HSlider_Speed(a.hslider, 0.1, 0.0);
    }
}

void store_rect(ViewArea& a, int left, int top, int right, int bottom, int hs, int vs) {
    a.left = left;
    a.top = top;
    // A vertical slider takes its width from the right and a horizontal one its height from the
    // bottom, so the stored rectangle is the part that shows content.
    a.right = vs ? right - VIEW_AREA_SLIDER : right;
    a.bottom = hs ? bottom - VIEW_AREA_SLIDER : bottom;
}

void clear_options(ViewArea& a) {
    a.key_return = a.right_click_return = 0;
    a.stop_flag = nullptr;
    a.wait_rect = a.wait_x1 = a.wait_y1 = a.wait_x2 = a.wait_y2 = 0;
    a.esc_value = a.ok_value = a.help_value = 0;
    a.esc_target = a.ok_target = a.help_target = nullptr;
}

void grow(ViewArea& a, int w, int h) {
    // The extent can only grow here; Clear_View_Area and Undefine_View_Area set it back to 0.
    a.extent_w = std::max(a.extent_w, w);
    a.extent_h = std::max(a.extent_h, h);
}

// Gives the newest item if its kind is among those asked for, else null. The setters built on it
// therefore have to follow their adder directly; after another item has been added they do
// nothing.
ViewAreaItem* last_of(int slot, std::initializer_list<int> kinds) {
    ViewArea* a = View_Area_Record(slot);
    if (!a || a->items.empty()) return nullptr;
    ViewAreaItem* i = a->items.back().get();
    for (int k : kinds)
        if (i->kind == k) return i;
    return nullptr;
}

ViewAreaItem* add(ViewArea* a, int kind) {
    ViewAreaItem* i = New_View_Area_Item(a);
    i->kind = kind;
    return i;
}

// If several style bits are set, light shading wins over shading and shading over bold. The
// drawing of plain texts reads the same numbers: 1 bold, 2 and 3 a shadow.
int style_of(int font) {
    if (font & VA_FONT_LIGHT_SHADED) return 3;
    if (font & VA_FONT_SHADED) return 2;
    if (font & VA_FONT_BOLD) return 1;
    return 0;
}

// Takes the style bits out, leaving the number that is handed to the font calls.
int plain_font(int font) { return font & ~(VA_FONT_BOLD | VA_FONT_SHADED | VA_FONT_LIGHT_SHADED); }

std::string formatted(const ViewAreaItem& i) {
    if (i.kind == VA_TEXT_INPUT) {
        // A text input shows at most y2 characters of the caller's buffer; a number input without
        // a variable shows 0.
        std::string s = i.buffer ? i.buffer : "";
        return s.substr(0, static_cast<std::size_t>(std::max(i.y2, 0)));
    }
    return Format_View_Area_Number(i.text, i.number ? *i.number : 0.0);
}

// The text adders' extent rule: x + text width + 10, y + 10.
void grow_text(ViewArea& a, int x, int y, const std::string& text, int font) {
    grow(a, x + Font_Text_Width(text, font) + 10, y + 10);
}

}  // namespace

// ---- shared helpers --------------------------------------------------------

const Colours& VA_Colours() {
    auto& l = Lib();
    // Looked up at first use and again after a reset.
    if (!l.colours_set) {
        l.colours.grey = Nearest_RGB_Color(190, 190, 190);
        l.colours.black = Nearest_RGB_Color(0, 0, 0);
        l.colours.white = Nearest_RGB_Color(255, 255, 255);
        l.colours_set = true;
    }
    return l.colours;
}

int Font_Text_Width(const std::string& text, int font) {
    // The font is set just for the measuring and put back afterwards, so callers need not care
    // which font is current.
    Pop_RFont(font);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

std::string Format_View_Area_Number(const std::string& format, double value) {
    // The format is the caller's printf pattern for one double; anything else
    // is shown with %g rather than handed to printf.
    int conversions = 0;
    // Goes through the pattern and counts conversions; "%%" is plain text and is stepped over.
    bool ok = true;
    for (std::size_t k = 0; k < format.size(); ++k) {
        if (format[k] != '%') continue;
        if (k + 1 < format.size() && format[k + 1] == '%') {
            ++k;
            continue;
        }
        std::size_t j = k + 1;
        while (j < format.size() && std::strchr("-+ #0123456789.", format[j])) ++j;
        // In "%14.7f" the scan passes "14.7" and accepts the f. "%d", "%ld" or a "*" width make
        // the pattern unfit, since they would ask for arguments other than the one double.
        if (j >= format.size() || !std::strchr("feEgG", format[j])) ok = false;
        ++conversions;
        k = j;
    }
    char buffer[128];
    // Exactly one fitting conversion is needed; text without any also falls back to %g. Output
    // beyond 127 characters is cut.
    if (ok && conversions == 1) std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    else std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

bool VA_Short_Key_On() {
    const auto& k = Lib().keys;
    return k.sheet_break || k.sheet_ok || k.sheet_help || k.sheet_jump;
}

ViewAreaShortKeys& View_Area_Short_Keys() { return Lib().keys; }

// The common gate to a slot: null when it is out of range or free. The public functions return
// quietly on null, so a stale slot number does no work unless the slot has been given out again.
ViewArea* View_Area_Record(int slot) {
    if (slot < 0 || slot >= VIEW_AREA_SLOTS) return nullptr;
    ViewArea& a = View_Areas[static_cast<std::size_t>(slot)];
    return a.area_id < 0 ? nullptr : &a;
}

void Reset_View_Areas() {
    // Takes down the tooltip before the items go.
    Show_Tooltip(nullptr, 0);
    for (auto& a : View_Areas) {
        a = ViewArea{};
        // Marks the slot free, the state free_slot looks for. The platform's own areas are not
        // touched here.
        a.area_id = -1;
    }
    Lib().background = -1;
    Lib().keys = {};
    Lib().colours_set = false;
    Reset_Text_Editors();
}

// ---- definition and release ----------------------------------------------------

int Define_View_Area(int left, int top, int right, int bottom, int hs, int vs) {
    read_short_keys();
    const int background = default_background();
    const int slot = free_slot();
    // With no slot free the caller gets −1, which the other functions accept and ignore.
    if (slot < 0) return -1;
    ViewArea& a = View_Areas[static_cast<std::size_t>(slot)];
    // Everything left from the slot's earlier use goes, items included, before the new rectangle
    // is stored.
    a = ViewArea{};
    store_rect(a, left, top, right, bottom, hs, vs);
    a.background = background;
    a.frame_flag = 1;
    a.drawing = 1;
    // Return conditions and targets start off; they have to be set again after each definition.
    clear_options(a);
    create_platform_area(a, left, top, right, bottom, hs, vs);
    if (a.area_id <= 0) a.area_id = 0;  // no sheet: the slot is still taken, drawing finds no area
    return slot;
}

// Takes a slot without creating a platform area, so that its number is known before its place is.
// Define_Reserved_View_Area completes it.
int Reserve_View_Area() {
    const int background = default_background();
    const int slot = free_slot();
    if (slot < 0) return -1;
    ViewArea& a = View_Areas[static_cast<std::size_t>(slot)];
    // The frame flag of the slot's earlier use is carried over the clearing; the other fields
    // start anew.
    const int frame = a.frame_flag;
    a = ViewArea{};
    a.frame_flag = frame;
    a.area_id = VIEW_AREA_RESERVED;
    a.background = background;
    // No drawing until the area really exists.
    a.drawing = 0;
    return slot;
}

void Define_Reserved_View_Area(int slot, int left, int top, int right, int bottom, int hs, int vs) {
    if (slot < 0 || slot >= VIEW_AREA_SLOTS) return;
    ViewArea& a = View_Areas[static_cast<std::size_t>(slot)];
    // Works once per reservation: afterwards the id is no longer the reserved mark. Background,
    // frame flag and other settings made since the reservation are kept.
    if (a.area_id != VIEW_AREA_RESERVED) return;
    read_short_keys();
    store_rect(a, left, top, right, bottom, hs, vs);
    a.drawing = 1;
    create_platform_area(a, left, top, right, bottom, hs, vs);
    if (a.area_id <= 0) a.area_id = 0;
}

void Undefine_View_Area(int slot) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    // Destroys the items, so pointers to them end here; the frame flag stays and is what
    // Reserve_View_Area picks up.
    a->items.clear();
    a->extent_w = a->extent_h = 0;
    a->area_id = -1;
}

void Clear_View_Area(int slot) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    // Fetches the scroll position before the content goes, so that Update_View_Area can return to
    // it once the area is filled again.
    if (a->drawing) Inquire_Scrollable_Area_PS(a->area_id, &a->scroll_x, &a->scroll_y);
    a->items.clear();
    a->extent_w = a->extent_h = 0;
}

void Release_All_View_Areas() {
    for (int s = 0; s < VIEW_AREA_SLOTS; ++s) {
        ViewArea* a = View_Area_Record(s);
        if (!a) continue;
        // A reserved slot has no platform area to ask for its position.
        if (a->drawing && a->area_id != VIEW_AREA_RESERVED)
            Inquire_Scrollable_Area_PS(a->area_id, &a->scroll_x, &a->scroll_y);
        a->items.clear();
        a->area_id = -1;
    }
}

// The rectangle comes in screen coordinates, while the slot stores it relative to the sheet. With
// a sheet displacement of 100 a left edge of 150 is stored as 50. The slider handles serve as
// flags for the room the sliders take.
void Reshape_View_Area(int slot, int left, int top, int right, int bottom) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    Reshape_Scrollable_Area_PS(a->area_id, left, top, right, bottom, 5, 10, 5, 10);
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    store_rect(*a, left - dx, top - dy, right - dx, bottom - dy, a->hslider, a->vslider);
}

void Update_View_Area(int slot) {
    ViewArea* a = View_Area_Record(slot);
    if (!a || a->area_id == VIEW_AREA_RESERVED) return;
    // The extent goes first, so that the platform knows the size of the content when the position
    // is set.
    Resize_Origin_of_Scrollable_Area_PS(a->area_id, a->extent_w, a->extent_h);
    Set_Scrollable_Area_PS(a->area_id, a->scroll_x, a->scroll_y);
    // Reads back the position the platform really holds, which may differ from the one asked for.
    Inquire_Scrollable_Area_PS(a->area_id, &a->scroll_x, &a->scroll_y);
    // Comes after the extent is final, since the sliders are switched by comparing it with the
    // visible size.
    VA_Set_Slider_Activity(*a);
    Change_Activity_PS(a->area_id, 1);
}

void VA_Set_Slider_Activity(ViewArea& a) {
    // A slider is active just when the content is larger than the visible part in its direction;
    // content of exactly that size leaves it off.
    if (a.vslider) Change_Activity_PS(a.vslider, a.extent_h > a.bottom - a.top ? 1 : -1);
    if (a.hslider) Change_Activity_PS(a.hslider, a.extent_w > a.right - a.left ? 1 : -1);
}

// ---- settings ----------------------------------------------------------------------

void Set_View_Area_Activity(int slot, int active) {
    ViewArea* a = View_Area_Record(slot);
    // Setting the state it already has does nothing and so causes no needless work on the
    // platform.
    if (!a || active == a->drawing) return;
    a->drawing = active;
    if (a->vslider) Change_Activity_PS(a->vslider, active);
    if (a->hslider) Change_Activity_PS(a->hslider, active);
    Change_Activity_PS(a->area_id, active);
}

// The area draws its own frame round the visible rectangle; the platform's
// frame would take a pixel of the content, so it stays off.
void Set_View_Area_Frameflag(int slot, int flag) {
    if (ViewArea* a = View_Area_Record(slot)) a->frame_flag = flag;
}

void Set_View_Area_Background(int slot, int colour) {
    // Stored for the next drawing; nothing is redrawn here.
    if (ViewArea* a = View_Area_Record(slot)) a->background = colour;
}

int Get_View_Area_Background(int slot) {
    ViewArea* a = View_Area_Record(slot);
    return a ? a->background : -1;
}

void Set_View_Area_Key_Return(int slot, int flag) {
    if (ViewArea* a = View_Area_Record(slot)) a->key_return = flag;
}
void Set_View_Area_Right_Click_Return(int slot, int flag) {
    if (ViewArea* a = View_Area_Record(slot)) a->right_click_return = flag;
}
void Set_View_Area_Stop_Flag(int slot, int* flag) {
    // The address is kept, not the value, so the caller's flag has to live as long as the area
    // uses it.
    if (ViewArea* a = View_Area_Record(slot)) a->stop_flag = flag;
}
void Set_View_Area_Wait_Rect(int slot, int x1, int y1, int x2, int y2) {
    if (ViewArea* a = View_Area_Record(slot)) {
        // Marks the four coordinates as given; a cleared area has 0 here.
        a->wait_rect = 1;
        a->wait_x1 = x1;
        a->wait_y1 = y1;
        a->wait_x2 = x2;
        a->wait_y2 = y2;
    }
}
void Set_View_Area_Break_Target(int slot, int value, int* target) {
    if (ViewArea* a = View_Area_Record(slot)) {
        // Value and target belong together, as in the two setters below; the target's address is
        // kept, and null means none.
        a->esc_value = value;
        a->esc_target = target;
    }
}
void Set_View_Area_Ok_Target(int slot, int value, int* target) {
    if (ViewArea* a = View_Area_Record(slot)) {
        a->ok_value = value;
        a->ok_target = target;
    }
}
void Set_View_Area_Help_Target(int slot, int value, int* target) {
    if (ViewArea* a = View_Area_Record(slot)) {
        a->help_value = value;
        a->help_target = target;
    }
}

// ---- adders ------------------------------------------------------------------------

ViewAreaItem* New_View_Area_Item(ViewArea* area) {
    // Items are allocated one by one, so the returned pointer stays valid when the list grows. It
    // ends when the area is cleared or the item is erased.
    area->items.push_back(std::make_unique<ViewAreaItem>());
    return area->items.back().get();
}

void Add_Text_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int align) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, VA_TEXT);
    i->text = text ? text : "";
    i->font = plain_font(font);
    i->colour = colour;
    // The field holds the style here, not a coordinate.
    i->x2 = style_of(font);
    // Right alignment is settled at once: x 200 with a text 60 wide starts at 140, and the extent
    // reaches 140 + 60 + 10 = 210.
    if (align == 1) x -= Font_Text_Width(i->text, i->font);
    i->x1 = x;
    i->y1 = y;
    grow_text(*a, x, y, i->text, i->font);
}

void Add_Rotated_Text_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int angle) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, VA_ROTATED_TEXT);
    i->text = text ? text : "";
    i->font = plain_font(font);
    i->colour = colour;
    i->x1 = x;
    i->y1 = y;
    i->x2 = (font & VA_FONT_BOLD) ? 1 : 0;
    // Keeps the direction as the bit passed on to pxBTxt. Angles other than 90, 180 and 270 are
    // treated as upright text.
    i->y2 = angle == 90 ? 256 : angle == 180 ? 512 : angle == 270 ? 1024 : 0;
    const int w = Font_Text_Width(i->text, i->font);
    // The extent follows the way the text runs: to the right for upright text, downwards for 270.
    // At 90 and 180 it runs back from its anchor, so the margin of 10 is enough.
    if (i->y2 == 0) grow(*a, x + w + 10, y + 10);
    else if (i->y2 == 1024) grow(*a, x + 10, y + w + 10);
    else grow(*a, x + 10, y + 10);
}

namespace {
void add_shape(int slot, int kind, int x1, int y1, int x2, int y2, int colour, bool margin) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, kind);
    i->x1 = x1;
    i->y1 = y1;
    i->x2 = x2;
    i->y2 = y2;
    i->colour = colour;
    const int m = margin ? 10 : 0;
    // The larger of each pair counts, so the corners may come in any order.
    grow(*a, std::max(x1, x2) + m, std::max(y1, y2) + m);
}
}  // namespace

void Add_Line_to_View_Area(int slot, int x1, int y1, int x2, int y2, int colour) {
    add_shape(slot, VA_LINE, x1, y1, x2, y2, colour, true);
}

void Add_Filled_Rect_to_View_Area(int slot, int x1, int y1, int x2, int y2, int colour) {
    // Without the margin, so that a rectangle filling the visible part exactly does not switch the
    // sliders on.
    add_shape(slot, VA_FILLED_RECT, x1, y1, x2, y2, colour, false);
}

void Add_Bitmap_to_View_Area(int slot, const char* file, int x1, int y1, int x2, int y2, int transparent) {
    // The colour field carries the colour that is left out when the bitmap is drawn.
    add_shape(slot, VA_BITMAP, x1, y1, x2, y2, transparent, true);
    if (ViewAreaItem* i = last_of(slot, {VA_BITMAP})) i->text = file ? file : "";
}

void Set_View_Area_Bitmap_Fixed(int slot) {
    // Such a bitmap is placed from the area's corner without the scroll offset, so it stays put
    // while the rest moves.
    if (ViewAreaItem* i = last_of(slot, {VA_BITMAP})) i->aux = 1;
}

void Add_Draw_Box_to_View_Area(int slot, int x1, int y1, int x2, int y2, void* data, ViewAreaDrawFct callback) {
    add_shape(slot, VA_DRAW_BOX, x1, y1, x2, y2, 0, true);
    if (ViewAreaItem* i = last_of(slot, {VA_DRAW_BOX})) {
        // Handed back unchanged to the callback at each drawing; it stays the caller's.
        i->data = data;
        i->draw = callback;
    }
}

void Add_Picture_to_View_Area(int slot, int x, int y, const ViewAreaPicture* picture, int colour) {
    if (!picture) return;
    // Both corners are inside the picture, hence the − 1: at x 10 a width of 20 ends at 29. Just
    // the pointer to the picture is kept, so it must outlive the item.
    add_shape(slot, VA_PICTURE, x, y, x + picture->width - 1, y + picture->height - 1, colour, true);
    if (ViewAreaItem* i = last_of(slot, {VA_PICTURE})) i->picture = picture;
}

void Add_Tree_Image_to_View_Area(int slot, const TreeImage* image, int x1, int y1, int x2, int y2, int colour) {
    add_shape(slot, VA_TREE_IMAGE, x1, y1, x2, y2, colour, true);
    // Tree images share the field that check boxes use for their on state.
    if (ViewAreaItem* i = last_of(slot, {VA_TREE_IMAGE})) i->image_on = image;
}

namespace {
ViewAreaItem* add_button(int slot, int kind, int x, int y, const char* text, int font, int colour, int* variable,
                         int* active) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return nullptr;
    ViewAreaItem* i = add(a, kind);
    // Tells a missing text from an empty one.
    i->has_text = text != nullptr;
    i->text = text ? text : "";
    i->font = plain_font(font);
    i->x2 = (font & VA_FONT_BOLD) ? 1 : 0;
    i->colour = colour;
    i->x1 = x;
    i->y1 = y;
    // The caller's variable and its active flag are referenced, not copied, so a later change
    // shows at the next drawing.
    i->variable = variable;
    i->active = active;
    grow_text(*a, x, y, i->text, i->font);
    return i;
}
}  // namespace

void Add_Logical_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int* variable,
                              int* active) {
    add_button(slot, VA_CHECK_BOX, x, y, text, font, colour, variable, active);
}

void Add_Choice_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int value,
                             int* variable, int* active) {
    // Options form a group by sharing one variable: the option whose value equals it is drawn as
    // chosen.
    if (ViewAreaItem* i = add_button(slot, VA_OPTION, x, y, text, font, colour, variable, active)) i->aux = value;
}

void Set_View_Area_Button_Images(int slot, const TreeImage* on, const TreeImage* off) {
    if (ViewAreaItem* i = last_of(slot, {VA_CHECK_BOX, VA_OPTION})) {
        // Once either image is given, the built-in marks are no longer drawn; a state whose image
        // is null then shows no mark.
        i->image_on = on;
        i->image_off = off;
    }
}

void Add_Value_Text_to_View_Area(int slot, int x, int y, const char* text, int font, int colour, int align,
                                 int highlight, ViewAreaValue value, ViewAreaValue* target) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, VA_VALUE_TEXT);
    i->text = text ? text : "";
    i->font = plain_font(font);
    i->x2 = (font & VA_FONT_BOLD) ? 1 : 0;
    i->colour = colour;
    if (align == 1) x -= Font_Text_Width(i->text, i->font);
    i->x1 = x;
    i->y1 = y;
    // The colour laid behind the text while the target holds this item's value.
    i->aux2 = highlight;
    i->value = value;
    i->target = target;
    grow_text(*a, x, y, i->text, i->font);
}

void Add_Hot_Spot_to_View_Area(int slot, int x1, int y1, int x2, int y2, ViewAreaValue value,
                               ViewAreaValue* target) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    // Draws nothing itself; a visible sign for the place has to be added as another item.
    ViewAreaItem* i = add(a, VA_HOT_SPOT);
    i->x1 = x1;
    i->y1 = y1;
    i->x2 = x2;
    i->y2 = y2;
    i->value = value;
    i->target = target;
    grow(*a, x2 + 10, y2 + 10);
}

void Set_View_Area_Hot_Spot_Cursor(int slot, int cursor) {
    if (ViewAreaItem* i = last_of(slot, {VA_HOT_SPOT})) i->aux = cursor;
}

void Set_View_Area_Hot_Spot_Tip(int slot, const char* text, int font, int colour, int flag) {
    if (ViewAreaItem* i = last_of(slot, {VA_HOT_SPOT})) {
        i->text = text ? text : "";
        i->has_text = text != nullptr;
        i->font = plain_font(font);
        i->colour = colour;
        // Bit 0 is bold and bit 4 the flag, so a bold tip with flag 1 gives 17.
        i->aux2 = ((font & VA_FONT_BOLD) ? 1 : 0) | (flag == 1 ? 16 : 0);
    }
}

void Add_Float_Input_to_View_Area(int slot, int x, int y, double* variable, const char* format, int font,
                                  int colour, int* active) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, VA_NUMBER_INPUT);
    i->text = format ? format : "%g";
    i->font = plain_font(font) & ~0x1000;
    i->x2 = (font & VA_FONT_BOLD) ? 1 : 0;
    i->colour = colour;
    i->x1 = x;
    i->y1 = y;
    i->number = variable;
    i->active = active;
    // The number of characters zero takes in this format is the field's length, and longer numbers
    // are cut to it when shown: "%14.7f" gives 14. The format should therefore carry a field
    // width.
    i->aux = static_cast<int>(Format_View_Area_Number(i->text, 0.0).size());
    grow_text(*a, x, y, formatted(*i), i->font);
}

void Add_Text_Input_to_View_Area(int slot, int x, int y, char* buffer, int font, int colour, int* active) {
    ViewArea* a = View_Area_Record(slot);
    if (!a || !buffer) return;
    ViewAreaItem* i = add(a, VA_TEXT_INPUT);
    i->buffer = buffer;
    i->font = plain_font(font) & ~0x1000;
    i->x2 = (font & VA_FONT_BOLD) ? 1 : 0;
    i->colour = colour;
    i->x1 = x;
    i->y1 = y;
    i->active = active;
    // The length of the text at this moment is the field's size, so the buffer has to be filled to
    // the wanted length beforehand. The shown width starts out the same.
    i->aux = static_cast<int>(std::strlen(buffer));
    i->y2 = i->aux;
    grow_text(*a, x, y, formatted(*i), i->font);
}

void Set_View_Area_Text_Input_Width(int slot, int n) {
    // Can narrow the shown part but not widen it beyond the length found when the input was added.
    if (ViewAreaItem* i = last_of(slot, {VA_TEXT_INPUT})) i->y2 = std::min(n, i->aux);
}

void Set_View_Area_Inactive_Text(int slot, const char* text) {
    if (ViewAreaItem* i = last_of(slot, {VA_NUMBER_INPUT, VA_TEXT_INPUT})) {
        // Shown instead of the content while the input is inactive; null takes it away.
        i->text2 = text ? text : "";
        i->has_text2 = text != nullptr;
    }
}

void Add_List_Choice_to_View_Area(int slot, int x, int y, const ViewAreaListEntry* entries, int font,
                                  int width_chars, int count, int* index, int* active) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, VA_LIST_CHOICE);
    i->entries = entries;
    i->font = plain_font(font);
    i->x2 = (font & VA_FONT_BOLD) ? 1 : 0;
    // Keeps the width in characters; the colour of the text comes from the chosen entry.
    i->colour = width_chars;
    i->x1 = x;
    i->y1 = y;
    i->aux2 = count;
    i->variable = index;
    i->active = active;
    Pop_RFont(0);
    // The field's width is counted in the pitch of font 0, whatever font the entries use. The two
    // measures are read while that font is set.
    i->aux = width_chars * (RFONT_SPACE + RFONT_WIDTH);
    Push_RFont();
    // An index out of range is corrected in the caller's own variable.
    if (index && (*index < 0 || *index >= count)) *index = 0;
    grow(*a, x + i->aux + 10, y + 10);
}

void Add_Bitmap_List_to_View_Area(int slot, int x, int y, const char* file, int image_width, int image_height,
                                  int count, int reserved, int* index, int* active) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, VA_BITMAP_LIST);
    i->text = file ? file : "";
    i->x1 = x;
    i->y1 = y;
    // These two fields hold the image size here, not the second corner.
    i->x2 = image_width;
    i->y2 = image_height;
    i->aux = reserved;
    i->aux2 = count;
    i->variable = index;
    i->active = active;
    if (index && (*index < 0 || *index >= count)) *index = 0;
    // The drawn field is at most image_width + 21 by image_height + 6, so this leaves at least 10
    // pixels beyond it.
    grow(*a, x + image_width + 31, y + image_height + 16);
}

void Add_Bitmap_Button_to_View_Area(int slot, int x, int y, int width, int height, const char* file, int row_y,
                                    int transparent, int cursor, const char* tooltip, int value, int* variable,
                                    int* active) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    ViewAreaItem* i = add(a, VA_BITMAP_BUTTON);
    i->x1 = x;
    i->y1 = y;
    i->x2 = x + width;
    i->y2 = y + height;
    i->text = file ? file : "";
    // The upper edge of the button's images within the bitmap, so one file can hold several
    // buttons one above the other.
    i->aux = row_y;
    i->aux2 = transparent;
    i->colour = cursor;
    i->text2 = tooltip ? tooltip : "";
    i->has_text2 = tooltip != nullptr;
    // The font field carries the button's value, as the colour field carries its cursor; a bitmap
    // button has no text to need them.
    i->font = value;
    i->variable = variable;
    i->active = active;
    grow(*a, i->x2, i->y2);
}

void Add_Text_Editor_to_View_Area(int slot, int x1, int y1, int x2, int y2, char* buffer, int max_length,
                                  int text_colour, int background_colour, int frame, int* active) {
    ViewArea* a = View_Area_Record(slot);
    if (!a || !buffer) return;
    ViewAreaItem* i = add(a, VA_TEXT_EDITOR);
    i->x1 = x1;
    i->y1 = y1;
    i->x2 = x2;
    i->y2 = y2;
    i->buffer = buffer;
    i->colour = text_colour;
    i->aux2 = background_colour;
    i->aux = frame;
    i->active = active;
    i->editor = std::make_unique<TextEditState>();
    i->editor->max_length = std::max(max_length, 0);
    // Reads up to max_length + 1 bytes, so the buffer must be that large or hold a zero earlier.
    i->editor->length = static_cast<int>(strnlen(buffer, static_cast<std::size_t>(i->editor->max_length) + 1));
    i->editor->buffer = buffer;
    // The state points back to its item, which is what lets the editing mode redraw it.
    i->editor->item = i;
    grow(*a, x2 + 4, y2 + 4);
}

void Set_View_Area_Editor_Font(int slot, int font) {
    if (ViewAreaItem* i = last_of(slot, {VA_TEXT_EDITOR})) i->editor->font = font;
}

void Set_View_Area_Change_Callback(int slot, ViewAreaChangeFct callback) {
    // Applies to items bound to an int; the overload below serves number inputs with their double.
    if (ViewAreaItem* i = last_of(slot, {VA_CHECK_BOX, VA_OPTION, VA_LIST_CHOICE, VA_BITMAP_LIST}))
        i->change = callback;
}

void Set_View_Area_Change_Callback(int slot, ViewAreaFloatChangeFct callback) {
    if (ViewAreaItem* i = last_of(slot, {VA_NUMBER_INPUT})) i->float_change = callback;
}

void Add_Marker_to_View_Area(int slot, int key) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    // An invisible item that marks a place in the list for Clear_View_Area_From_Marker.
    add(a, VA_MARKER)->aux = key;
}

void Clear_View_Area_From_Marker(int slot, int key) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    auto it = std::find_if(a->items.begin(), a->items.end(),
                           [&](const auto& i) { return i->kind == VA_MARKER && i->aux == key; });
    // Erases the first marker with this key and all items behind it, so the marker must be added
    // again before the tail is rebuilt. The extent keeps the size it had reached.
    if (it != a->items.end()) a->items.erase(it, a->items.end());
}

// ---- scrolling and geometry --------------------------------------------------------------

namespace {
// How far the content can be scrolled; negative when it is smaller than the visible part.
int range_x(const ViewArea& a) { return a.extent_w - (a.right - a.left); }
int range_y(const ViewArea& a) { return a.extent_h - (a.bottom - a.top); }
}  // namespace

void Set_View_Area_Scroll(int slot, double fx, double fy) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    // An extent of 500 with 300 visible has a range of 200, so 0.5 gives 100. Values above 1 count
    // as 1, a negative one leaves the direction alone, and Update_View_Area makes the new position
    // visible.
    if (a->hslider && fx >= 0) a->scroll_x = static_cast<int>(std::max(range_x(*a), 0) * std::min(fx, 1.0));
    if (a->vslider && fy >= 0) a->scroll_y = static_cast<int>(std::max(range_y(*a), 0) * std::min(fy, 1.0));
}

void Inquire_View_Area_Scroll(int slot, int* x, int* y) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    // Asks the platform for the current position; the stored one is not changed.
    Inquire_Scrollable_Area_PS(a->area_id, x, y);
}

void Save_View_Area_Scroll(int slot) {
    ViewArea* a = View_Area_Record(slot);
    // Brings the stored position up to date; the fraction below is worked out from it.
    if (a) Inquire_Scrollable_Area_PS(a->area_id, &a->scroll_x, &a->scroll_y);
}

void Inquire_View_Area_Scroll_Fraction(int slot, double* fx, double* fy) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    const int rx = range_x(*a), ry = range_y(*a);
    // Uses the stored position, and answers 0 where there is no slider or nothing to scroll.
    if (fx) *fx = a->hslider && rx > 0 ? static_cast<double>(a->scroll_x) / rx : 0.0;
    if (fy) *fy = a->vslider && ry > 0 ? static_cast<double>(a->scroll_y) / ry : 0.0;
}

void Scroll_View_Area_By(int slot, int* dx, int* dy) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    Inquire_Scrollable_Area_PS(a->area_id, &a->scroll_x, &a->scroll_y);
    // Moves one direction within its limits and writes back the step really made: from 90 by 20
    // with a range of 100 the position becomes 100 and the step 10. The caller has to update the
    // area afterwards.
    auto axis = [](int& scroll, int* delta, int range) {
        if (!delta) return;
        const int old = scroll;
        scroll += *delta;
        if (scroll < 0) scroll = 0;
        if (scroll > range) scroll = range;
        *delta = scroll - old;
    };
    if (a->hslider) axis(a->scroll_x, dx, range_x(*a));
    if (a->vslider) axis(a->scroll_y, dy, range_y(*a));
}

void Show_View_Area_Rect(int slot, int x1, int y1, int x2, int y2) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, a->extent_w);
    y2 = std::min(y2, a->extent_h);
    const int w = a->right - a->left, h = a->bottom - a->top;
    const int sx = a->scroll_x, sy = a->scroll_y;
    // Nothing moves when the rectangle is already in sight at the stored position.
    if (x1 >= sx && x2 <= sx + w && y1 >= sy && y2 <= sy + h) return;
    // A rectangle to the left, or one at least as wide as the view, is aligned at its left edge,
    // any other at its right: with 200 visible and scroll 0, the range 250 to 300 gives 300 − 200
    // = 100. The line below does the same for the height.
    int tx = (x1 < sx || x2 - x1 >= w) ? x1 : x2 - w;
    int ty = (y1 < sy || y2 - y1 >= h) ? y1 : y2 - h;
    tx = std::min(std::max(tx, 0), range_x(*a));
    ty = std::min(std::max(ty, 0), range_y(*a));
    for (int k = 1; k <= 10; ++k) {
        // Each of the ten steps is counted from the starting position, so rounding does not add
        // up, and the tenth lands exactly on the target. The whole movement takes at least 300
        // milliseconds of waiting.
        a->scroll_x = sx + k * (tx - sx) / 10;
        a->scroll_y = sy + k * (ty - sy) / 10;
        Update_View_Area(slot);
        VURSleep(30);
    }
}

void Inquire_View_Area_Position(int slot, int* x, int* y) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // Adds the sheet's displacement, so the answer is in screen coordinates. Either pointer may be
    // null.
    if (x) *x = dx + a->left;
    if (y) *y = dy + a->top;
}

void Inquire_View_Area_Size(int slot, int* w, int* h) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    if (w) *w = a->right - a->left;
    if (h) *h = a->bottom - a->top;
}

void Inquire_View_Area_Extent(int slot, int* w, int* h) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    if (w) *w = a->extent_w;
    if (h) *h = a->extent_h;
}

int Text_Prefix_Width(const char* text, int n) {
    if (!text || n <= 0) return 0;
    TextBox box;
    // Measures in the font set at the moment, so the caller has to set the one it means.
    pxQTxX(text, n, &box);
    return box.right - box.left;
}

// ---- drawing -----------------------------------------------------------------------------

namespace {

constexpr std::array<std::uint16_t, 13> kCheckOn = {0xFFF8, 0xFFF8, 0xC018, 0xC058, 0xC0D8, 0xD1D8, 0xDB98,
                                                    0xDF18, 0xCE18, 0xC418, 0xC018, 0xFFF8, 0xFFF8};
constexpr std::array<std::uint16_t, 13> kCheckOff = {0xFFF8, 0xFFF8, 0xC018, 0xC018, 0xC018, 0xC018, 0xC018,
                                                     0xC018, 0xC018, 0xC018, 0xC018, 0xFFF8, 0xFFF8};
constexpr std::array<std::uint16_t, 12> kOptionOn = {0x0F00, 0x3FC0, 0x70E0, 0x6060, 0xC630, 0xCF30,
                                                     0xCF30, 0xC630, 0x6060, 0x70E0, 0x3FC0, 0x0F00};
constexpr std::array<std::uint16_t, 12> kOptionOff = {0x0F00, 0x3FC0, 0x70E0, 0x6060, 0xC030, 0xC030,
                                                      0xC030, 0xC030, 0x6060, 0x70E0, 0x3FC0, 0x0F00};
constexpr std::array<std::uint16_t, 13> kDropDown = {0xFFF8, 0x8008, 0x8008, 0x8008, 0x8008, 0xBFE8, 0x9FC8,
                                                     0x8F88, 0x8708, 0x8208, 0x8008, 0x8008, 0xFFF8};
constexpr std::array<std::uint16_t, 13> kArrowUp = {0xFFF8, 0x8008, 0x8008, 0x8008, 0x8208, 0x8708, 0x8F88,
                                                    0x9FC8, 0xBFE8, 0x8008, 0x8008, 0x8008, 0xFFF8};
constexpr std::array<std::uint16_t, 12> kOpenMarker = {0x0000, 0x1F00, 0x3F80, 0x7FC0, 0x7FC0, 0x7FC0,
                                                       0x7FC0, 0x7FC0, 0x3F80, 0x1F00, 0x0000, 0x0000};

void text_at(int x, int y, const std::string& text, int font, bool bold) {
    Pop_RFont(font);
    pxText(x, y, text.c_str(), -1);
    // Bold is made by drawing the text again one pixel to the right.
    if (bold) pxText(x + 1, y, text.c_str(), -1);
    Push_RFont();
}

int mix(int background, int colour, double share) {
    int r1, g1, b1, r2, g2, b2;
    pxQCR(background, &r1, &g1, &b1);
    pxQCR(colour, &r2, &g2, &b2);
    // Blends one colour channel: share 0 gives the background and 1 the colour, and 0.5 between
    // 200 and 100 gives 150.
    auto m = [&](int a, int b) { return static_cast<int>(a * (1.0 - share) + b * share); };
    return Nearest_RGB_Color(m(r1, r2), m(g1, g2), m(b1, b2));
}

void dotted_frame(int x1, int y1, int x2, int y2, int colour) {
    pxFgc(colour);
    pxSULn(0xAAAAAAAAu);
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
    // Sets the line style back, so that lines drawn later do not take on the dots.
    pxSLn(0);
}

}  // namespace

void VA_Draw_Mask(VA_MASK mask, int x1, int y1, int x2, int y2) {
    std::span<const std::uint16_t> bits;
    switch (mask) {
        case VA_MASK::CheckOn: bits = kCheckOn; break;
        case VA_MASK::CheckOff: bits = kCheckOff; break;
        case VA_MASK::OptionOn: bits = kOptionOn; break;
        case VA_MASK::OptionOff: bits = kOptionOff; break;
        case VA_MASK::DropDown: bits = kDropDown; break;
        case VA_MASK::ArrowUp: bits = kArrowUp; break;
        case VA_MASK::OpenMarker: bits = kOpenMarker; break;
    }
    pxMask(x1, y1, x2, y2, bits, 2);
}

void VA_Dotted_Frame(int x1, int y1, int x2, int y2, int colour) { dotted_frame(x1, y1, x2, y2, colour); }

// Rounds an odd width up: 7 becomes 8, 8 stays.
int VA_Even(int w) { return w + (w & 1); }

int VA_Input_Shown_Width(const ViewAreaItem& i, std::string* shown) {
    // The one place that works out an input's text and width together, so that code using both
    // agrees on them. The width is that of the text after cutting.
    std::string s = formatted(i);
    if (i.kind == VA_NUMBER_INPUT && static_cast<int>(s.size()) > i.aux && i.aux > 0)
        s.resize(static_cast<std::size_t>(i.aux));
    const int w = VA_Even(Font_Text_Width(s, i.font));
    if (shown) *shown = s;
    return w;
}

void Draw_View_Area(int sx, int sy, int left, int top, int right, int bottom, ViewArea* area) {
    if (!area) return;
    const Colours& c = VA_Colours();
    // Drawing colour, view and buffering are saved here and put back at the end, because the
    // caller may be in the middle of its own drawing.
    const int colour = pxQFgc();
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    if (area->frame_flag) {
        // A sunken two-pixel frame round the visible rectangle.
        pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        // The frame lies one and two pixels outside the rectangle, so the view is opened to the
        // whole screen for it.
        const int dark = GetVURColor(-3), light = GetVURColor(-2);
        pxFgc(dark);
        pxLine(left - 2, top - 2, right + 2, top - 2);
        pxLine(left - 2, top - 2, left - 2, bottom + 2);
        pxFgc(light);
        pxLine(right + 2, top - 2, right + 2, bottom + 2);
        pxLine(left - 2, bottom + 2, right + 2, bottom + 2);
        pxFgc(c.black);
        pxLine(left - 1, top - 1, right + 1, top - 1);
        pxLine(left - 1, top - 1, left - 1, bottom + 1);
    }
    // Content is clipped to the area and to the view the caller had set.
    pxView(std::max(left, cx1), std::max(top, cy1), std::min(right, cx2), std::min(bottom, cy2));
    const int buffered = pxBuff(-1);
    pxFgc(area->background);
    pxRect(left, top, right, bottom);
    // From content to screen: with left at 100 and a scroll of 30, an item at 50 appears at 120.
    auto X = [&](int x) { return left + x - sx; };
    auto Y = [&](int y) { return top + y - sy; };
    // Visible content range, for the skip rules.
    const int vx1 = sx, vy1 = sy, vx2 = sx + (right - left), vy2 = sy + (bottom - top);
    auto outside = [&](int x1, int y1, int x2, int y2) {
        // Compares in content coordinates and orders each pair first, so lines and boxes may be
        // given from any corner.
        return std::max(x1, x2) < vx1 || std::min(x1, x2) > vx2 || std::max(y1, y2) < vy1 || std::min(y1, y2) > vy2;
    };
    // List order is drawing order: an item added later covers earlier ones.
    for (auto& ip : area->items) {
        ViewAreaItem& i = *ip;
        const int x = X(i.x1), y = Y(i.y1);
        switch (i.kind) {
            case VA_TEXT: {
                // y is the baseline, so a text up to 12 pixels below the lower edge may still
                // reach into view. There is no test on the left, since a text starting there can
                // run into the area.
                if (y < top || y > bottom + 12 || x > right) break;
                if (i.x2 == 2 || i.x2 == 3) {
                    // The shadow is drawn first, one pixel to the right, in a mixture with the
                    // background; the text then goes over it.
                    pxFgc(mix(area->background, i.colour, i.x2 == 2 ? 0.35 : 0.1));
                    text_at(x + 1, y, i.text, i.font, false);
                }
                pxFgc(i.colour);
                text_at(x, y, i.text, i.font, i.x2 == 1);
                break;
            }
            case VA_ROTATED_TEXT: {
                pxFgc(i.colour);
                Pop_RFont(i.font);
                const int align = 1 | 32 | i.y2;
                pxBTxt(x, y, x, y, i.text.c_str(), -1, align);
                if (i.x2) {
                    // For bold the second drawing is moved one pixel in the direction the text
                    // runs, so the shift turns with the text.
                    const int bx = i.y2 == 512 ? x - 1 : i.y2 == 0 ? x + 1 : x;
                    const int by = i.y2 == 1024 ? y + 1 : i.y2 == 256 ? y - 1 : y;
                    pxBTxt(bx, by, bx, by, i.text.c_str(), -1, align);
                }
                Push_RFont();
                break;
            }
            case VA_LINE:
                if (outside(i.x1, i.y1, i.x2, i.y2)) break;
                pxFgc(i.colour);
                pxLine(x, y, X(i.x2), Y(i.y2));
                break;
            case VA_FILLED_RECT:
                if (outside(i.x1, i.y1, i.x2, i.y2)) break;
                pxFgc(i.colour);
                pxRect(x, y, X(i.x2), Y(i.y2));
                break;
            case VA_PICTURE: {
                if (outside(i.x1, i.y1, i.x2, i.y2) || !i.picture || !i.picture->bits) break;
                const auto& p = *i.picture;
                // Each row of the mask fills whole 16-bit words: a width of 20 takes 2 words, so
                // 10 rows take 20. Negative sizes count as 0.
                const std::size_t words =
                    static_cast<std::size_t>((std::max(p.width, 0) + 15) / 16) * static_cast<std::size_t>(std::max(p.height, 0));
                pxFgc(i.colour);
                pxMask(x, y, X(i.x2), Y(i.y2), std::span<const std::uint16_t>(p.bits, words), p.format);
                break;
            }
            case VA_BITMAP: {
                int r, g, b;
                pxQCR(i.colour, &r, &g, &b);
                if (i.aux) pxDrawTransparentDIB(i.text.c_str(), left + i.x1, top + i.y1, left + i.x2, top + i.y2, 201, -1, r, g, b);
                else pxDrawTransparentDIB(i.text.c_str(), x, y, X(i.x2), Y(i.y2), 201, -1, r, g, b);
                break;
            }
            case VA_DRAW_BOX:
                // Called at each drawing, also when the box is scrolled out of sight; the callback
                // gets screen coordinates.
                if (i.draw) i.draw(x, y, X(i.x2), Y(i.y2), i.data);
                break;
            case VA_TREE_IMAGE:
                if (outside(i.x1, i.y1, i.x2, i.y2) || !i.image_on) break;
                // The image is placed by the middle of its rectangle.
                Draw_TreeViewImage(i.image_on, X((i.x1 + i.x2) / 2), Y((i.y1 + i.y2) / 2), i.colour);
                break;
            case VA_CHECK_BOX:
            case VA_OPTION: {
                // A check box is on for any value but 0, an option just for its own value; without
                // a variable both are off.
                const bool on = i.variable && (i.kind == VA_CHECK_BOX ? *i.variable != 0 : *i.variable == i.aux);
                const int col = i.is_active() ? i.colour : c.grey;
                pxFgc(col);
                if (i.has_text && !i.text.empty()) text_at(x, y, i.text, i.font, i.x2 == 1);
                if (i.image_on || i.image_off) {
                    const TreeImage* img = on ? i.image_on : i.image_off;
                    if (img) Draw_TreeViewImage(img, x - 13, y - 3, col);
                } else if (i.kind == VA_CHECK_BOX) {
                    pxFgc(col);
                    // Marks stand to the left of the text: 13 pixels wide for check boxes, 12 for
                    // options, matching the number of rows in their masks.
                    VA_Draw_Mask(on ? VA_MASK::CheckOn : VA_MASK::CheckOff, x - 20, y - 10, x - 8, y + 2);
                } else {
                    pxFgc(col);
                    VA_Draw_Mask(on ? VA_MASK::OptionOn : VA_MASK::OptionOff, x - 20, y - 10, x - 9, y + 1);
                }
                break;
            }
            case VA_VALUE_TEXT:
                if (i.target && *i.target == i.value) {
                    pxFgc(i.aux2);
                    // The highlight goes down before the text, which would otherwise be covered.
                    pxRect(x - 2, y - 10, x + Font_Text_Width(i.text, i.font) + 4, y + 2);
                }
                pxFgc(i.colour);
                text_at(x, y, i.text, i.font, i.x2 == 1);
                break;
            case VA_NUMBER_INPUT:
            case VA_TEXT_INPUT: {
                std::string shown;
                // The width comes from the content even when the replacement text is shown, so the
                // frame keeps its size when the input changes between active and inactive.
                int w = VA_Input_Shown_Width(i, &shown);
                const bool active = i.is_active();
                int font = i.font;
                if (active) {
                    pxFgc(c.white);
                    pxRect(x - 6, y - 13, x + w + 6, y + 5);
                } else if (i.has_text2) {
                    shown = i.text2;
                    font = 4096;
                }
                pxFgc(i.colour);
                text_at(x, y, shown, font, i.x2 == 1);
                dotted_frame(x - 7, y - 13, x + w + 7, y + 5, active ? c.black : c.grey);
                break;
            }
            case VA_LIST_CHOICE: {
                const int w = VA_Even(i.aux);
                const bool active = i.is_active();
                if (active) {
                    pxFgc(c.white);
                    pxRect(x - 6, y - 13, x + w + 24, y + 5);
                }
                const int index = i.variable ? *i.variable : 0;
                // The caller's variable may have changed since the item was added, so the index is
                // tested again; outside the list the field stays empty.
                if (i.entries && index >= 0 && index < i.aux2) {
                    const ViewAreaListEntry& e = i.entries[index];
                    int vx1, vy1, vx2, vy2;
                    pxQVwp(&vx1, &vy1, &vx2, &vy2);
                    // Narrows the view to the text part of the field, so that a long entry does
                    // not run over the arrow. A field reaching beyond the area's right edge is
                    // already clipped there.
                    if (x + w + 6 < right) pxView(vx1, vy1, std::min(vx2, x + w + 6), vy2);
                    pxFgc(e.colour);
                    text_at(x, y, e.text ? e.text : "", i.font, i.x2 == 1);
                    pxView(vx1, vy1, vx2, vy2);
                }
                dotted_frame(x - 7, y - 13, x + w + 25, y + 5, active ? c.black : c.grey);
                pxFgc(active ? c.black : c.grey);
                VA_Draw_Mask(VA_MASK::DropDown, x + w + 10, y - 10, x + w + 22, y + 2);
                break;
            }
            case VA_BITMAP_LIST: {
                const int iw = i.x2, ih = i.y2;
                // Both sizes come out even: an image of 16 by 16 gives 36 by 22, one of 15 by 15
                // gives 36 by 20. The 20 extra pixels hold the arrow.
                const int W = iw + (iw & 1) + 20, H = ih + ((ih & 1) ? 0 : 1) + 5;
                if (outside(i.x1, i.y1, i.x1 + W, i.y1 + H)) break;
                const bool active = i.is_active();
                if (active) {
                    pxFgc(c.white);
                    pxRect(x, y, x + W, y + H);
                }
                dotted_frame(x, y, x + W, y + H, active ? c.black : c.grey);
                pxFgc(active ? c.black : c.grey);
                VA_Draw_Mask(VA_MASK::DropDown, x + W - 15, y + 3, x + W - 3, y + 15);
                const int index = i.variable ? *i.variable : 0;
                // The bitmap holds two columns of images, active ones on the left and inactive
                // ones on the right, with one row for each entry.
                const int sx1 = active ? 0 : iw, sx2 = active ? iw : 2 * iw;
                pxDrawPartialTransparentDIB(i.text.c_str(), sx1, index * ih, sx2, index * ih + ih, x + 3, y + 3,
                                            x + iw + 2, y + ih + 2, 201, -1, 255, 255, 255);
                break;
            }
            case VA_BITMAP_BUTTON: {
                const int w = i.x2 - i.x1, h = i.y2 - i.y1;
                int r, g, b;
                pxQCR(i.aux2, &r, &g, &b);
                // Here the columns lie the other way round from the bitmap list: the active image
                // is the second one.
                const int sxb = i.is_active() ? w : 0;
                pxDrawPartialTransparentDIB(i.text.c_str(), sxb, i.aux, sxb + w - 1, i.aux + h - 1, x, y, X(i.x2) - 1,
                                            Y(i.y2) - 1, 201, -1, r, g, b);
                break;
            }
            case VA_TEXT_EDITOR:
                if (i.aux) dotted_frame(x, y, X(i.x2), Y(i.y2), i.is_active() ? c.black : c.grey);
                // Fills from one pixel inside the box, so the dotted frame drawn before it stays.
                Editor_Draw_Text(&i, x, y, X(i.x2), Y(i.y2));
                break;
            // Hot spots and markers come here; they leave nothing on the screen.
            default:
                break;
        }
    }
    pxBuff(buffered);
    pxFgc(colour);
    pxView(cx1, cy1, cx2, cy2);
}

void VA_Redraw(ViewArea& a) {
    // Draws at once, without waiting for the platform's paint callback, but under the same
    // condition as that callback.
    if (a.drawing != 1) return;
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    int sx = a.scroll_x, sy = a.scroll_y;
    // The position held by the platform counts where there is an area to ask; otherwise the stored
    // one is used.
    if (a.area_id > 0 && a.area_id != VIEW_AREA_RESERVED) Inquire_Scrollable_Area_PS(a.area_id, &sx, &sy);
    ScreenDrawGuard guard;
    Draw_View_Area(sx, sy, dx + a.left, dy + a.top, dx + a.right, dy + a.bottom, &a);
}
