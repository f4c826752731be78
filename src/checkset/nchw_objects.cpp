// The registry of object kinds and objects to which checks can be restricted
// (nine kinds, 0 to 8; the host program fills them — this program registers
// none), the operations on a check's list of selected objects, the selection
// dialog "Auswahl der %s", the framed text box and the start-up call of the
// wheel.

#include "checkset/nchw_objects.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/small_helpers.h"
#include "base/text_tools.h"
#include "base/textfile.h"
#include "checkset/nchw_util.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"

// One registry serves the whole program; it is built on the first call. Filter, dialog, toggling
// and drawing all meet in its `current` kind and in the entries' `selected` flags, so each new use
// of a kind overwrites the marks left by the last one.
NchwObjectRegistry& Nchw_Object_Registry() {
    static NchwObjectRegistry r;
    return r;
}
// Assigning a fresh registry replaces the vector of kinds, so a kind pointer taken earlier must
// not be used afterwards. All capacities are 0 again and the dialog centre is back at -1.
void Reset_Nchw_Object_Registry() { Nchw_Object_Registry() = NchwObjectRegistry{}; }

namespace {
// Gives null for a number outside 0 to 8, which callers must test before use. The pointer refers
// into the registry's vector.
NchwObjectKind* Kind(int kind) {
    if (kind < 0 || kind >= NCHW_OBJECT_KINDS) return nullptr;
    return &Nchw_Object_Registry().kinds[static_cast<std::size_t>(kind)];
}
NchwObjectKind* Current() { return Kind(Nchw_Object_Registry().current); }

// The pitch leaves room for the check box and a gap. An entry paints from x - 19 to x + text width
// + 7, so with a widest label of 100 the pitch is 130: one cell ends at x + 107 and the next
// starts at x + 111.
int Column_Width(const NchwObjectKind& k) { return k.widest + 30; }
}  // namespace

// Must run before objects of the kind are added: a kind starts with capacity 0, and adding to a
// full kind does nothing. It also drops the entries and the measured width.
void Reset_Nchw_Object_Kind(int kind, int capacity) {
    NchwObjectKind* k = Kind(kind);
    if (!k) return;
    *k = NchwObjectKind{};
    k->capacity = std::max(capacity, 0);
}

// An unknown kind or a full one ignores the object silently. Ids are not checked for duplicates; a
// repeated id gives a second entry, which a stored list can never mark.
void Add_Nchw_Object(int kind, int id, const char* name) {
    NchwObjectKind* k = Kind(kind);
    if (!k || static_cast<int>(k->entries.size()) >= k->capacity) return;
    char text[160];
    std::snprintf(text, sizeof text, "%d: %s", id, Trim_To_Buffer(name ? name : "").c_str());
    NchwObjectEntry e;
    e.id = id;
    e.label = Cut_Bytes(text, 30);
    // The label is measured after the cut and in the font used for drawing and hit testing;
    // another font would make the column pitch disagree with the painted text.
    Pop_RFont(0x1000);
    k->widest = std::max(k->widest, Text_Width(e.label));
    Push_RFont();
    k->entries.push_back(std::move(e));
}

// The id comes first here, the kind second, unlike in the neighbouring functions.
int Has_Nchw_Object(int id, int kind) {
    const NchwObjectKind* k = Kind(kind);
    if (!k) return 0;
    for (const auto& e : k->entries)
        if (e.id == id) return 1;
    return 0;
}

// Works on the current kind and returns the ids in registration order. No selection gives an
// absent list, so a present list is never empty.
NchwIdList Collect_Selected_Nchw_Objects() {
    const NchwObjectKind* k = Current();
    if (!k) return std::nullopt;
    std::vector<int> ids;
    for (const auto& e : k->entries)
        if (e.selected) ids.push_back(e.id);
    if (ids.empty()) return std::nullopt;
    return ids;
}

namespace {
// Clears all old marks first, so an absent list leaves nothing selected. Ids without an entry are
// passed over.
void Mark(NchwObjectKind& k, const NchwIdList& list) {
    for (auto& e : k.entries) e.selected = 0;
    if (!list) return;
    for (int id : *list)
        for (auto& e : k.entries)
            if (e.id == id) {
                e.selected = 1;
                break;
            }
}
}  // namespace

// Passes the list through the selection marks: with entries 1, 2, 3 the list 3, 7, 3, 1 becomes 1,
// 3. Unknown and repeated ids vanish and registration order wins. The kind stays current and keeps
// these marks.
NchwIdList Filter_Nchw_Object_List(NchwIdList list, int kind) {
    NchwObjectKind* k = Kind(kind);
    if (!k) return std::nullopt;
    Nchw_Object_Registry().current = kind;
    Mark(*k, list);
    return Collect_Selected_Nchw_Objects();
}

// Rounds up to whole columns: 20 entries give 39 / 20 = 1, 21 give 40 / 20 = 2, and none give 0.
int Nchw_Object_Columns(int n) { return (n + NCHW_OBJECT_ROWS - 1) / NCHW_OBJECT_ROWS; }

// Both corners may be the same point, which is how a plain click is handled. The corners may come
// in any order, since a drag can run up or to the left.
void Toggle_Nchw_Objects_In(int x1, int y1, int x2, int y2) {
    NchwObjectKind* k = Current();
    if (!k) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int width = Column_Width(*k);
    Pop_RFont(0x1000);
    for (std::size_t i = 0; i < k->entries.size(); ++i) {
        NchwObjectEntry& e = k->entries[i];
        // Entries run down a column first: entry 23 is in column 1, row 3, so x is 30 + width and
        // y is 16 + 48 = 64. The drawing routine uses the same formula; change both together or
        // clicks miss the visible entries.
        const int x = 30 + static_cast<int>(i / NCHW_OBJECT_ROWS) * width;
        const int y = 16 + 16 * static_cast<int>(i % NCHW_OBJECT_ROWS);
        // The sensitive zone reaches from the check box to the end of the text and from y - 10 to
        // y. Rows are 16 pixels apart, so a click in the 5 pixels between two zones toggles
        // nothing.
        if (y - 10 <= y2 && y >= y1 && x - 18 <= x2 && x + Text_Width(e.label) >= x1) e.selected = !e.selected;
    }
    Push_RFont();
}

namespace {

// The entries of the current kind in columns of 20, the list's left edge at
// origin_x and its top at origin_y (sheet font 0x1000, restored afterwards).
void Draw_Nchw_Object_Entries(int origin_x, int origin_y) {
    const NchwObjectKind* k = Current();
    if (!k) return;
    const int background = Nearest_Color_Index(255, 251, 240);
    const int selected = Nearest_Color_Index(160, 224, 128);
    const int grey = Nearest_Color_Index(144, 144, 144);
    Pop_RFont(0x1000);
    const int width = Column_Width(*k);
    for (std::size_t i = 0; i < k->entries.size(); ++i) {
        const NchwObjectEntry& e = k->entries[i];
        const int x = origin_x + 30 + static_cast<int>(i / NCHW_OBJECT_ROWS) * width;
        const int y = origin_y + 16 + 16 * static_cast<int>(i % NCHW_OBJECT_ROWS);
        const int w = Text_Width(e.label);
        // Unselected entries are filled with the background colour too, which wipes the green left
        // from an earlier selection.
        pxFgc(e.selected ? selected : background);
        pxRect(x - 19, y - 11, x + w + 7, y + 3);
        pxFgc(BLACK_CI);
        // The black square stays solid for a selected entry; otherwise the white one, a pixel
        // smaller on each side, leaves just its outline.
        pxRect(x - 12, y - 8, x - 4, y);
        if (!e.selected) {
            pxFgc(WHITE_CI);
            pxRect(x - 11, y - 7, x - 5, y - 1);
        }
        pxFgc(e.selected ? BLACK_CI : grey);
        pxBTxt(x, y - 11, x + w, y + 3, e.label.c_str(), static_cast<int>(e.label.size()), 0);
    }
    Push_RFont();
}

// The list area: limited to its rectangle, filled with the background and
// the entries drawn at the area's scroll offset.
void Draw_Nchw_Object_Area(int ax, int ay, int ax2, int ay2) {
    if (!Current()) return;
    int vx1, vy1, vx2, vy2;
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    pxView(ax, ay, ax2, ay2);
    pxFgc(Nearest_Color_Index(255, 251, 240));
    pxRect(ax, ay, ax2, ay2);
    // Shifting the origin left by the offset scrolls the columns; the view limits set above cut
    // off what falls outside.
    Draw_Nchw_Object_Entries(ax - Nchw_Object_Registry().offset, ay);
    pxView(vx1, vy1, vx2, vy2);
}

}  // namespace

// OK returns the marked ids, or an absent list when none is marked; leaving any other way returns
// the caller's list unchanged. An unknown kind or one without objects returns an absent list,
// whatever was passed in.
NchwIdList Nchw_Object_Select_Dialog(int kind, const char* kind_name, NchwIdList list) {
    NchwObjectKind* k = Kind(kind);
    if (!k) return std::nullopt;
    const std::string name = kind_name ? kind_name : "";
    if (k->entries.empty()) {
        Init_Message();
        Fill_Message("Es existieren aktuell keine");
        Fill_Message("Nachweisobjekte vom Typ");
        Fill_Message(name);
        Draw_Message();
        return std::nullopt;
    }
    NchwObjectRegistry& r = Nchw_Object_Registry();
    r.current = kind;
    Mark(*k, list);
    // A negative centre means the dialog has not been placed yet, so it starts in the middle of
    // the screen.
    if (r.centre_x < 0) {
        r.centre_x = NPIXEL_X / 2;
        r.centre_y = NPIXEL_Y / 2;
    }
    int x1 = r.centre_x - 303, y1 = r.centre_y - 215, x2 = r.centre_x + 303, y2 = r.centre_y + 214;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The centre is taken again from the corners, as the frame check receives them by address and
    // can change them.
    r.centre_x = (x1 + x2) / 2;
    r.centre_y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, (Cp850("Auswahl der ") + name).c_str(), 20, 0);
    Set_Windows_Break_Button(2);
    Draw_Funny_Area_to_PS(3, x1 + 9, y1 + 69, x1 + 597, y1 + 401, 0);
    Add_Escape_Area_to_PS(x1 + 11, y1 + 71, x1 + 595, y1 + 399, 1, 6);
    Add_Single_Button_to_PS(x1 + 9, y1 + 39, 1, 3, Cp850("alle auswählen").c_str(), nullptr, 0);
    Add_Single_Button_to_PS(x1 + 143, y1 + 39, 1, 4, Cp850("alle abwählen").c_str(), nullptr, 0);
    Add_Single_Button_to_PS(x1 + 269, y1 + 39, 1, 5, "invertieren", nullptr, 0);
    Add_Single_Button_to_PS(x1 + 399, y1 + 39, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 431, y1 + 39, 1, 0, "?", "XNCHW_OBJSELECT");
    Add_Single_Button_to_PS(x1 + 461, y1 + 39, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    msStCu(x1 + 283, y1 + 47);
    Activate_Prop_Sheet();
    const int ax = x1 + 11, ay = y1 + 71, ax2 = x1 + 595, ay2 = y1 + 399;
    Draw_Nchw_Object_Area(ax, ay, ax2, ay2);
    for (;;) {
        const int event = Edit_Prop_Sheet();
        if (event == 1 || event == 2 || event <= 0) {
            int dx = 0, dy = 0;
            // The displacement is read while the sheet still exists and added to the centre, so a
            // sheet the user moved opens at its new place next time, after OK and cancel alike.
            Inquire_Prop_Sheet_Displacement(&dx, &dy);
            r.centre_x += dx;
            r.centre_y += dy;
            Undefine_Prop_Sheet();
            if (event == 1) return Collect_Selected_Nchw_Objects();
            return list;
        }
        if (event >= 3 && event <= 5) {
            for (auto& e : k->entries) e.selected = event == 3 ? 1 : event == 4 ? 0 : !e.selected;
        } else if (event == 6) {
            // A click toggles the entry under the press point; a drag of more
            // than 8 pixels toggles every entry the band touches.
            const int px = M_XPOS, py = M_YPOS;
            int ex = px, ey = py;
            if (M_LEFT) {
                Init_Mouse_Move_Restriction(ax, ay, ax2, ay2);
                Drag_Rubber_Band(px, py, &ex, &ey);
                Push_Mouse_Move_Restriction();
            }
            // Subtracting this origin turns screen positions into list coordinates and must match
            // the origin used for drawing, including the scroll offset.
            const int ox = ax - r.offset, oy = ay;
            if (std::abs(ex - px) > 8 || std::abs(ey - py) > 8)
                Toggle_Nchw_Objects_In(px - ox, py - oy, ex - ox, ey - oy);
            else
                Toggle_Nchw_Objects_In(px - ox, py - oy, px - ox, py - oy);
        }
        Draw_Nchw_Object_Area(ax, ay, ax2, ay2);
    }
}

// The value -10000 as fill or text colour leaves out that step, and a negative font keeps the
// current one. Colour and view limits are saved first and put back at the end.
void Draw_Framed_Text_Box(int x0, int y0, int x1, int y1, const char* text, int mode, int frame_style, int font,
                          int text_colour, int fill_colour) {
    const int colour = pxQFgc();
    int vx1, vy1, vx2, vy2;
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    pxView(x0, y0, x1, y1);
    int inset = 0;
    if (frame_style > 0) {
        Draw_Funny_Area_to_PS(frame_style, x0, y0, x1, y1, 0);
        inset = frame_style <= 2 ? 1 : 2;
        // Narrowing the view by the frame's width keeps fill and long text off the frame.
        pxView(x0 + inset, y0 + inset, x1 - inset, y1 - inset);
    }
    if (fill_colour != -10000) {
        pxFgc(fill_colour);
        pxRect(x0 + inset, y0 + inset, x1 - inset, y1 - inset);
    }
    if (text && text_colour != -10000) {
        if (font >= 0) Pop_RFont(font);
        pxFgc(text_colour);
        // With a frame the text gets extra margins: style 3 and x0 = 10 give 10 + 2 + 3 = 15 as
        // the left edge.
        const int left = x0 + inset + (frame_style > 0 ? 3 : 0);
        const int right = x1 - inset - (frame_style > 0 ? 1 : 0);
        pxBTxt(left, y0 + inset, right, y1 - inset, text, static_cast<int>(std::string_view(text).size()), mode);
        if (font >= 0) Push_RFont();
    }
    pxFgc(colour);
    pxView(vx1, vy1, vx2, vy2);
    pxFlsh();
}

void Init_Stdio_And_Wheel() {
    // This program's standard I/O is the platform's own; only the wheel is
    // switched on.
    Set_MouseWheel_Activity(1);
}
