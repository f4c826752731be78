// Pictures and buttons of the sheet toolkit that react to the mouse: bitmap
// links, options and check boxes drawn as pictures, framed and textured text
// buttons with a hover look, tooltips over any input item, and ready-made
// import buttons.

#include "concrete/sheet_hover.h"

#include <algorithm>
#include <string_view>

#include "concrete/sheet_text.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

// Puts sheet controls into view areas and lets a single mouse handler paint hover looks and
// tooltips over them, straight on the screen. Register_Sheet_Window has to come first, because
// hover entries and tooltips are only recorded while Sheet_Mouse_Installed is set. The Add
// functions leave the box of the new item in Last_Sheet_Item, and Attach_Tooltip reads it, so a
// tooltip must be attached before the next item is added. Sheet_Mouse_Move finds the window of an
// entry by its escape area, converts between screen and view-area coordinates, and keeps in
// Sheet_Hover what it must put back later.
int Sheet_Mouse_Installed = 0;
std::vector<HoverButton> Sheet_Hover_Buttons;
std::vector<SheetTooltip> Sheet_Tooltips;
SheetHoverState Sheet_Hover;

// Forgets the state without a call to pxStRc or to the platform's handler functions; the
// registered windows in Sheet_Windows are not touched either.
void Reset_Sheet_Hover() {
    Sheet_Mouse_Installed = 0;
    Sheet_Hover_Buttons.clear();
    Sheet_Tooltips.clear();
    Sheet_Hover = SheetHoverState{};
}

// Sheet_Hover keeps its state here. If a look or tooltip is on the screen, the next
// Sheet_Mouse_Move finds no entry under the mouse and puts the saved pixels back.
void Clear_Sheet_Hover_Lists() {
    Sheet_Hover_Buttons.clear();
    Sheet_Tooltips.clear();
}

void Register_Sheet_Window(int escape_area, int view_area, int left, int top, int right, int bottom,
                           int* displacement_x, int* displacement_y) {
    auto& w = Sheet_Windows;
    if (w.count >= Sheet_Window_Capacity) return;   // the table is full: the window has no hover looks
    // The displacements are kept as pointers and read at each mouse check, so hit tests follow a
    // window whose displacement changes after registration.
    w.entries[static_cast<std::size_t>(w.count++)] = {escape_area, view_area, left, top, right, bottom,
                                                      displacement_x, displacement_y};
    // Only the first window installs the handler; further windows share it until the last one is
    // unregistered.
    if (!Sheet_Mouse_Installed) {
        Define_Call_Allways_Function(Sheet_Mouse_Move);
        Activate_Call_Allways_Function(1);
        Sheet_Mouse_Installed = 1;
    }
}

// Takes away the window registered last, so windows must be unregistered in the reverse order of
// their registration. With an empty table the count stays at 0.
void Unregister_Sheet_Window() {
    auto& w = Sheet_Windows;
    if (w.count > 0) w.entries[static_cast<std::size_t>(--w.count)] = SheetWindow{};
    if (w.count == 0 && Sheet_Mouse_Installed) {
        Activate_Call_Allways_Function(0);
        Sheet_Mouse_Installed = 0;
    }
}

// Pauses or resumes the handler without changing Sheet_Mouse_Installed, so items added during a
// pause still get their hover entries. Without an installed handler a nonzero flag still results
// in 0.
void Set_Sheet_Mouse_Activity(int flag) { Activate_Call_Allways_Function(flag && Sheet_Mouse_Installed ? 1 : 0); }

namespace {

// The window of an escape area, or null.
const SheetWindow* window_of(int escape_area) {
    // The search runs from the newest window to the oldest, so if an escape area occurs twice, the
    // later registration wins.
    for (int i = Sheet_Windows.count - 1; i >= 0; --i)
        if (Sheet_Windows.entries[static_cast<std::size_t>(i)].escape_area == escape_area)
            return &Sheet_Windows.entries[static_cast<std::size_t>(i)];
    return nullptr;
}

// The mouse in the view-area coordinates of a window.
bool mouse_in(const SheetWindow& w, int& x, int& y) {
    // A null displacement counts as 0. With the mouse at 300, a displacement of 20, a left edge of
    // 50 and a scroll of 10, x becomes 300 - 20 - 50 + 10 = 240, which can be compared with the
    // boxes stored for the items.
    const int dx = w.displacement_x ? *w.displacement_x : 0, dy = w.displacement_y ? *w.displacement_y : 0;
    int sx = 0, sy = 0;
    Inquire_View_Area_Scroll(w.view_area, &sx, &sy);
    x = M_XPOS - dx - w.left + sx;
    y = M_YPOS - dy - w.top + sy;
    return true;
}

// Screen position of a view-area point of a window.
void to_screen(const SheetWindow& w, int& x, int& y) {
    // This is the inverse of mouse_in and must use the same terms with opposite signs: 240 + 20 +
    // 50 - 10 gives 300 again.
    const int dx = w.displacement_x ? *w.displacement_x : 0, dy = w.displacement_y ? *w.displacement_y : 0;
    int sx = 0, sy = 0;
    Inquire_View_Area_Scroll(w.view_area, &sx, &sy);
    x = x + dx + w.left - sx;
    y = y + dy + w.top - sy;
}

// The edges themselves do not count: a box from 10 to 22 is hit from 11 to 21. Two boxes sharing
// an edge are therefore never both hit.
bool inside(int x, int y, int l, int r, int t, int b) { return x > l && x < r && y > t && y < b; }

// Turns an anchor point into the top left corner. Horizontal 1 makes x the right edge and 4 the
// centre; vertical 2 makes y the bottom edge and 4 the middle; other values leave the point as
// left or top. A width of 51 at x = 100 gives 49, 75 or 100.
void place_box(int view_area, int x, int y, int vertical, int horizontal, int width, int height, int& x1, int& y1) {
    (void)view_area;
    x1 = horizontal == 1 ? x - width : horizontal == 4 ? x - width / 2 : x;
    y1 = vertical == 2 ? y - height : vertical == 4 ? y - height / 2 : y;
}

}  // namespace

// Runs again and again while it is active, so it paints only when the mouse enters a box and
// restores only when it has left them all. Tooltips and hover looks are handled one after the
// other, with separate flags and separate saved pixels.
void Sheet_Mouse_Move() {
    auto& h = Sheet_Hover;
    // Tooltips.
    bool over_tip = false;
    for (const auto& t : Sheet_Tooltips) {
        // Entries whose escape area is not in state 1 are passed over as if the mouse were
        // elsewhere, which also lets a shown tooltip be taken away.
        if (ActivState_of_Button_PS(t.escape_area) != 1) continue;
        const SheetWindow* w = window_of(t.escape_area);
        if (!w) continue;
        int x = 0, y = 0;
        mouse_in(*w, x, y);
        if (!inside(x, y, t.left, t.right, t.top, t.bottom)) continue;
        over_tip = true;
        if (h.tooltip_shown) break;
        // The box starts at the middle of the item, 5 pixels below or above it. For an item from
        // 100 to 151 across and 40 to 76 down with a tooltip 30 high, that is x = 125 and y = 81
        // below, or y = 5 above.
        int mx = (t.left + t.right) / 2, my = t.below ? t.bottom + 5 : t.top - 5 - t.height;
        to_screen(*w, mx, my);
        // In mode 3 the middle becomes the right edge: with a width of 80 and a middle of 125 the
        // box runs from 45 to 125.
        const int x1 = t.mode == 3 ? mx - t.width : mx, y1 = my;
        const int x2 = x1 + t.width, y2 = y1 + t.height;
        ScreenDrawGuard guard;
        // The pixels must be saved before anything is painted, otherwise the later restore would
        // bring back the tooltip itself.
        pxSvRc(x1, y1, x2, y2, &h.tooltip_save);
        pxFgc(Nearest_RGB_Color(255, 255, 255));
        pxRect(x1, y1, x2, y2);
        pxFgc(Nearest_RGB_Color(64, 64, 64));
        pxLine(x1, y1, x2, y1);
        pxLine(x2, y1, x2, y2);
        pxLine(x2, y2, x1, y2);
        pxLine(x1, y2, x1, y1);
        // Attach_Tooltip measured the lines with the same font flags; a different value here would
        // let the text miss the width of the box.
        Pop_RFont(0x1000);
        for (std::size_t i = 0; i < t.lines.size(); ++i)
            pxText(x1 + 3, y1 + 12 + 12 * static_cast<int>(i), t.lines[i].c_str(), static_cast<int>(t.lines[i].size()));
        Push_RFont();
        h.tooltip_shown = true;
        break;
    }
    // Reached when no tooltip entry is under the mouse, including when the lists were cleared
    // while one was showing.
    if (!over_tip && h.tooltip_shown) {
        ScreenDrawGuard guard;
        pxStRc(h.tooltip_save);
        h.tooltip_shown = false;
    }
    // Hover looks.
    int over = -1;
    // The first matching entry wins, so of overlapping buttons the one added earlier gets the
    // look.
    for (std::size_t i = 0; i < Sheet_Hover_Buttons.size(); ++i) {
        const auto& b = Sheet_Hover_Buttons[i];
        if (ActivState_of_Button_PS(b.escape_area) != 1) continue;
        const SheetWindow* w = window_of(b.escape_area);
        if (!w) continue;
        int x = 0, y = 0;
        mouse_in(*w, x, y);
        if (inside(x, y, b.left, b.right, b.top, b.bottom)) {
            over = static_cast<int>(i);
            break;
        }
    }
    if (over >= 0 && !h.look_shown) {
        const auto& b = Sheet_Hover_Buttons[static_cast<std::size_t>(over)];
        const SheetWindow* w = window_of(b.escape_area);
        int x1 = b.left, y1 = b.top, x2 = b.right, y2 = b.bottom;
        // Entries are stored in view-area coordinates, so both corners and later the text position
        // are converted at the moment of painting, with the current scroll and displacement.
        to_screen(*w, x1, y1);
        to_screen(*w, x2, y2);
        ScreenDrawGuard guard;
        pxSvRc(x1, y1, x2, y2, &h.look_save);
        if (!b.hover_picture.empty()) {
            int r = 0, g = 0, bl = 0;
            pxQCR(b.transparent, &r, &g, &bl);
            pxDrawPartialTransparentDIB(b.hover_picture.c_str(), 0, 0, x2 - x1, y2 - y1, x1, y1, x2, y2, 201, 0, r, g,
                                        bl);
        }
        // The picture has just covered the label, so the label is painted again on top. For a
        // frame button without a hover picture this repainted text is the whole hover look.
        if (b.has_text) {
            int tx = b.text_x, ty = b.text_y;
            to_screen(*w, tx, ty);
            pxFgc(b.text_colour);
            // Bit 0x10000 is kept from the font call and handled here instead: the text is painted
            // a second time one pixel to the right, which makes it heavier.
            Pop_RFont(b.text_flags & ~0x10000);
            pxText(tx, ty, b.text.c_str(), static_cast<int>(b.text.size()));
            if (b.text_flags & 0x10000) pxText(tx + 1, ty, b.text.c_str(), static_cast<int>(b.text.size()));
            Push_RFont();
        }
        h.look_shown = true;
        h.look_entry = over;
    } else if (over < 0 && h.look_shown) {
        ScreenDrawGuard guard;
        pxStRc(h.look_save);
        h.look_shown = false;
        h.look_entry = -1;
    }
}

int Add_Bitmap_Link(int view_area, int x, int y, int width, int height, int vertical, int horizontal,
                    const char* picture, const char* inactive_picture, int transparent, int data, int* result,
                    int* active) {
    int x1 = 0, y1 = 0;
    place_box(view_area, x, y, vertical, horizontal, width, height, x1, y1);
    // A null active pointer counts as active throughout these picture and frame buttons.
    const bool on = !active || *active;
    if (on) {
        if (picture) Add_Bitmap_to_View_Area(view_area, picture, x1, y1, x1 + width, y1 + height, transparent);
        Add_Hot_Spot_to_View_Area(view_area, x1, y1, x1 + width, y1 + height, data,
                                  reinterpret_cast<ViewAreaValue*>(result));
        Set_View_Area_Hot_Spot_Cursor(view_area, 18);
    } else if (inactive_picture) {
        Add_Bitmap_to_View_Area(view_area, inactive_picture, x1, y1, x1 + width, y1 + height, transparent);
    }
    // Attach_Tooltip wants a non-null pointer to a nonzero flag, so an inactive link, or one added
    // without a flag, takes no tooltip.
    Last_Sheet_Item = {x1, x1 + width, y1, y1 + height, on ? active : nullptr};
    return width;
}

int Add_Hover_Bitmap_Button(int view_area, int x, int y, int width, int height, int vertical, int horizontal,
                            const char* picture, const char* inactive_picture, const char* hover_picture,
                            const char* inactive_hover_picture, int transparent, int data, int* result,
                            int* active) {
    // Without a registered window nothing is drawn and the width is 0, unlike Add_Bitmap_Link,
    // which works without the handler.
    if (!Sheet_Mouse_Installed) return 0;
    Add_Bitmap_Link(view_area, x, y, width, height, vertical, horizontal, picture, inactive_picture, transparent, data,
                    result, active);
    const bool on = !active || *active;
    const char* hover = on ? hover_picture : inactive_hover_picture;
    // Once the list is full the button is still drawn and can be clicked; it just gets no hover
    // look.
    if (hover && Sheet_Hover_Buttons.size() < static_cast<std::size_t>(Sheet_Hover_Capacity)) {
        HoverButton b;
        b.escape_area = Sheet_Text_Style.escape_area;
        const char* normal = on ? picture : inactive_picture;
        if (normal) b.picture = normal;
        b.hover_picture = hover;
        // The box comes from the Add_Bitmap_Link call above, which has already applied the anchor
        // codes, so no other item may be added in between.
        b.left = Last_Sheet_Item.left;
        b.right = Last_Sheet_Item.right;
        b.top = Last_Sheet_Item.top;
        b.bottom = Last_Sheet_Item.bottom;
        b.transparent = transparent;
        b.text_colour = Nearest_RGB_Color(0, 0, 0);
        Sheet_Hover_Buttons.push_back(std::move(b));
    }
    return width;
}

namespace {
int frame_button(int view_area, int x, int y, int width, int vertical, int horizontal, int text_colour,
                 int frame_colour, const char* text, int data, int* result, int* active, const char* background,
                 const char* hover_normal, const char* hover_picture) {
    int x1 = 0, y1 = 0;
    place_box(view_area, x, y, vertical, horizontal, width, 18, x1, y1);
    const bool on = !active || *active;
    // The background goes in first so that the frame and the text lie over it.
    if (background) Add_Bitmap_to_View_Area(view_area, background, x1, y1, x1 + width, y1 + 18, -1);
    const int frame = on ? frame_colour : Nearest_RGB_Color(196, 196, 196);
    Add_Line_to_View_Area(view_area, x1, y1, x1 + width - 1, y1, frame);
    Add_Line_to_View_Area(view_area, x1 + width - 1, y1, x1 + width - 1, y1 + 17, frame);
    Add_Line_to_View_Area(view_area, x1 + width - 1, y1 + 17, x1, y1 + 17, frame);
    Add_Line_to_View_Area(view_area, x1, y1 + 17, x1, y1, frame);
    const std::string t = text ? text : "";
    Pop_RFont(0);
    const int tw = Text_Width(t);
    Push_RFont();
    // Centres the text inside the frame with 3 pixels taken off: a width of 100 and a text of 56
    // give (99 - 56 - 3) / 2 = 20 pixels from the left edge.
    const int tx = x1 + (width - 1 - tw - 3) / 2, ty = y1 + 14;
    Add_Text_to_View_Area(view_area, tx, ty, t.c_str(), 0, on ? text_colour : Sheet_Inactive_Colour(), 0);
    if (on) {
        Add_Hot_Spot_to_View_Area(view_area, x1, y1, x1 + width, y1 + 18, data, reinterpret_cast<ViewAreaValue*>(result));
        Set_View_Area_Hot_Spot_Cursor(view_area, 18);
    }
    Last_Sheet_Item = {x1, x1 + width, y1, y1 + 18, on ? active : nullptr};
    // An active button is recorded even without a hover picture because its text changes; an
    // inactive one only has something to show if it has a picture.
    if ((on || hover_picture) && Sheet_Mouse_Installed &&
        Sheet_Hover_Buttons.size() < static_cast<std::size_t>(Sheet_Hover_Capacity)) {
        HoverButton b;
        b.escape_area = Sheet_Text_Style.escape_area;
        if (hover_normal) b.picture = hover_normal;
        if (hover_picture) b.hover_picture = hover_picture;
        b.left = x1;
        b.right = x1 + width;
        b.top = y1;
        b.bottom = y1 + 18;
        b.text = t;
        b.has_text = on;
        b.text_flags = 0x10000;
        b.text_x = tx;
        b.text_y = ty;
        b.text_colour = text_colour;
        Sheet_Hover_Buttons.push_back(std::move(b));
    }
    return width;
}
}  // namespace

int Add_Hover_Frame_Button(int view_area, int x, int y, int width, int vertical, int horizontal, int text_colour,
                           int frame_colour, const char* text, int data, int* result, int* active) {
    return frame_button(view_area, x, y, width, vertical, horizontal, text_colour, frame_colour, text, data, result,
                        active, nullptr, nullptr, nullptr);
}

// Chooses colours and pictures by activity before calling frame_button, which tests the same flag
// again for the hot spot and the recorded item.
int Add_Text_Button(int view_area, int x, int y, int width, int vertical, int horizontal, const char* text, int data,
                    int* result, int* active) {
    const bool on = !active || *active;
    return on ? frame_button(view_area, x, y, width, vertical, horizontal, Nearest_RGB_Color(0, 0, 0),
                             Nearest_RGB_Color(144, 144, 144), text, data, result, active, "textbuttonbg.bmp",
                             "TextButtonBg.bmp", "TextButtonBg_ro.bmp")
              : frame_button(view_area, x, y, width, vertical, horizontal, Sheet_Inactive_Colour(),
                             Nearest_RGB_Color(196, 196, 196), text, data, result, active, "TextButtonBgInaktive.bmp",
                             "TextButtonBgInaktive.bmp", "TextButtonBgInaktive_ro.bmp");
}

namespace {
int bitmap_choice(int view_area, int x, int y, bool option, int value, int* variable,
                  const std::array<const char*, 4>& pictures, int* active) {
    const bool on = !active || *active;
    // An option is selected when the variable equals its own value, a check box when the variable
    // is not 0. A null variable counts as not selected.
    const bool selected = variable && (option ? *variable == value : *variable != 0);
    // The pictures are ordered active selected, active unselected, inactive selected, inactive
    // unselected; an inactive, unselected item takes index 2 + 1 = 3. The choice rests on the
    // variable's value at the time of the call.
    const char* picture = pictures[static_cast<std::size_t>((on ? 0 : 2) + (selected ? 0 : 1))];
    if (option)
        Add_Choice_to_View_Area(view_area, x + 20, y, "", 0, Sheet_Text_Style.text_colour, value, variable, active);
    else
        Add_Logical_to_View_Area(view_area, x + 20, y, "", 0, Sheet_Text_Style.text_colour, variable, active);
    if (picture) Add_Bitmap_to_View_Area(view_area, picture, x, y - 10, x + 12, y + 2, Nearest_RGB_Color(255, 255, 255));
    Last_Sheet_Item = {x, x + 12, y - 10, y + 2, on ? active : nullptr};
    return 12;
}
}  // namespace

int Add_Bitmap_Option(int view_area, int x, int y, int value, int* variable, const std::array<const char*, 4>& pictures,
                      int* active) {
    return bitmap_choice(view_area, x, y, true, value, variable, pictures, active);
}

int Add_Bitmap_Check_Box(int view_area, int x, int y, int* variable, const std::array<const char*, 4>& pictures,
                         int* active) {
    return bitmap_choice(view_area, x, y, false, 0, variable, pictures, active);
}

void Attach_Tooltip(const char* text, int below, int mode) {
    if (!Sheet_Mouse_Installed || !text) return;
    // A flag of -1 passes this test, so items in that state can carry a tooltip too.
    if (!Last_Sheet_Item.active || *Last_Sheet_Item.active == 0) return;
    if (Sheet_Tooltips.size() >= static_cast<std::size_t>(Sheet_Tooltip_Capacity)) return;
    SheetTooltip t;
    t.escape_area = Sheet_Text_Style.escape_area;
    t.left = Last_Sheet_Item.left;
    t.right = Last_Sheet_Item.right;
    t.top = Last_Sheet_Item.top;
    t.bottom = Last_Sheet_Item.bottom;
    t.below = below;
    t.mode = mode;
    std::string_view rest(text);
    while (t.lines.size() < 5) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        // An overlong line is cut at 99 characters and its remainder is read as the next line: 120
        // characters give lines of 99 and 21. Text left over after the fifth line is dropped.
        if (line.size() > 99) {
            t.lines.emplace_back(line.substr(0, 99));
            rest.remove_prefix(99);
            continue;
        }
        t.lines.emplace_back(line);
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    int widest = 0;
    for (const auto& l : t.lines) {
        Pop_RFont(0x1000);
        const int w = Text_Width(l);
        Push_RFont();
        widest = std::max(widest, w == 0 ? 0 : w + 3);
    }
    // The width allows 3 pixels before the text and some room after it, and the height is 12 per
    // line plus 6. Two lines, the wider measuring 120, give a box of 129 by 30.
    t.width = widest + 6;
    t.height = 12 * static_cast<int>(t.lines.size()) + 6;
    Sheet_Tooltips.push_back(std::move(t));
}

namespace {
int bitmap_button(int x, int y_top, int width, int height, const char* file, int tile, int colour, const char* tip,
                  int value, int* variable, int* active) {
    Add_Bitmap_Button_to_View_Area(Sheet_Text_Style.target, x, y_top, width, height, file, tile, colour, 18, tip, value,
                                   variable, active);
    // As with the links, a null or zero flag leaves no active pointer behind, and a following
    // Attach_Tooltip then does nothing.
    Last_Sheet_Item = {x, x + width, y_top, y_top + height, active && *active ? active : nullptr};
    return width;
}
}  // namespace

int Add_Component_Import_Button(int x, int y, const char* label, int value, int* variable, int* active) {
    if (Sheet_Text_Style.target < 0) return 0;
    const bool on = !active || *active;
    // The running position moves on by the width of each piece, so the button lands right of the
    // text whatever the label's length or the active state.
    int at = x;
    at += Draw_Sheet_Text(at, y, label ? label : Cp850("Lagergrößen importieren aus ").c_str(), active);
    if (on) {
        Add_Bitmap_to_View_Area(Sheet_Text_Style.target, "Ruz5I.dir", at, y - 12, at + 55, y + 2, -1);
        at += 55;
    } else {
        const int grey = Sheet_Inactive_Colour();
        Add_Text_to_View_Area(Sheet_Text_Style.target, at, y, "5M-", Sheet_Text_Style.flags, grey, 0);
        at += Sheet_Text_Width("5M-", Sheet_Text_Style.flags);
    }
    at += Draw_Sheet_Text(at, y, "Programmen ...", active);
    // The component import is a program of its own that is not installed
    // with this one: its button stays greyed.
    static int disabled = 0;
    // The flag is static because the button is given its address, which has to stay valid after
    // this function has returned.
    bitmap_button(at + 3, y - 23, 51, 33, "SniGrImportButton.bmp", 0, Nearest_RGB_Color(255, 255, 255),
                  "Werte aus VUR-Bauteil\nimportieren", value, variable, &disabled);
    Attach_Tooltip("Werte aus VUR-Bauteil\nimportieren", 1, 0);
    return at + 3 - x + 54;
}

int Add_File_Import_Button(int x, int y, const char* label, int value, int* variable, int* active) {
    if (Sheet_Text_Style.target < 0) return 0;
    const std::string text = std::string(label ? label : "Lastkollektive importieren aus") + " Datei ...";
    int at = x + Draw_Sheet_Text(x, y, text, active);
    bitmap_button(at + 3, y - 16, 51, 36, "SniGrImportButton.bmp", 76, Nearest_RGB_Color(255, 255, 255),
                  "Werte aus ASCII-Datei\nimportieren", value, variable, active);
    Attach_Tooltip("Werte aus ASCII-Datei\nimportieren", 1, 0);
    // Counts the text, a gap of 3, the button's 51 and 3 more behind it: a text 200 wide gives
    // 257.
    return at + 3 - x + 54;
}

int Add_Delete_Collectives_Button(int x, int y, const char* tooltip, int value, int* variable, int* active) {
    if (Sheet_Text_Style.target < 0) return 0;
    bitmap_button(x, y, 51, 36, "SniGrImportButton.bmp", 36, Nearest_RGB_Color(198, 222, 228), tooltip, value, variable,
                  active);
    // The tooltip is attached before the text to the right is drawn, while Last_Sheet_Item still
    // describes the button.
    if (tooltip) Attach_Tooltip(tooltip, 1, 0);
    return 51 + Draw_Sheet_Text(x + 51, y + 12, Cp850(".... alle Lastkollektive löschen"), active);
}

int Add_Explorer_Button(int x, int y, int value, int* variable, int* active) {
    // A negative target means there is nothing to draw into; the width 0 then adds nothing to the
    // caller's layout.
    if (Sheet_Text_Style.target < 0) return 0;
    bitmap_button(x, y, 38, 38, "deskbuts.bmp", 250, Nearest_RGB_Color(255, 251, 240),
                  "Aufruf Eplorer um Datei zu finden", value, variable, active);
    Attach_Tooltip("Aufruf Eplorer um Datei zu finden", 1, 0);
    return 38;
}
