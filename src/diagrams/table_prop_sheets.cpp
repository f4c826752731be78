// The property sheets of a table property set: "Tabelleneigenschaften" (values
// at the nodes, on a grid, as a min/max grid or per component, with the
// clipping window) and "Linientabelleneigenschaften" (the values printed along
// a line, interpolation and optimisation).

#include "diagrams/table_prop_sheets.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "diagrams/property_records.h"
#include "diagrams/selection_archive.h"
#include "diagrams/table_props.h"
#include "diagrams/table_storage.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/input.h"
#include "platform/keyfile.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// The three states an item can be given. activity() yields only the first two; HIDDEN is passed
// explicitly for the fields of the page that is not shown.
constexpr int ACTIVE = 1, INACTIVE = -1, HIDDEN = 0;
// Size of the name buffer handed to the copy dialog. The same constant goes along as the length
// argument, so buffer and limit cannot drift apart.
constexpr int COPY_NAME_SIZE = 261;
// Any one of these bits makes a table sheet "special": the mode list, the window fields and the
// limit fields are then inactive.
constexpr std::uint32_t SPECIAL_TABLE = TABLE_LINE | TABLE_SPARE_KIND | TABLE_COMPONENTS;

int activity(bool on) { return on ? ACTIVE : INACTIVE; }

// Labels are converted with Cp850 on the way to the screen, so callers pass plain literals,
// umlauts included.
void text(int x, int y, const char* t, int style) { Draw_Funny_Text_to_PS(x, y, Cp850(t).c_str(), style, 2); }

// Runs the store-or-fetch dialog for the set: 1 stored, 2 fetched, 0 nothing
// (failures are reported by the storage).
int store_or_fetch(TableProps* set) {
    // The handle and the key are worked out once and used for both the dialog and the action it
    // returns, so the name picked there belongs to the same key. A failed fetch gives 0, like a
    // dialog left without a choice, and the sheet then simply goes on.
    const int handle = Open_Desk_Key_File();
    const int key = Table_Props_Key(*set);
    char name[COPY_NAME_SIZE] = {};
    const int action = Edit_CopyAction_of_PS(handle, key, name, CurOb_Programname(), COPY_NAME_SIZE);
    if (action == 1) {
        Store_Table_Props(handle, key, name, set);
        return 1;
    }
    if (action == 2) return Fetch_Table_Props(handle, key, name, set) ? 2 : 0;
    return 0;
}

// Turns a remembered sheet centre into frame corners. The first call takes the middle of the
// screen and marks the centre as set. With cx 512 and halves 205 and 204 the frame runs from x 307
// to 716.
void fit_frame(bool& set, int& cx, int& cy, int half_left, int half_top, int half_right, int half_bottom, int* x0,
               int* y0, int* x1, int* y1) {
    if (!set) {
        cx = NPIXEL_X / 2;
        cy = NPIXEL_Y / 2;
        set = true;
    }
    *x0 = cx - half_left;
    *y0 = cy - half_top;
    *x1 = cx + half_right;
    *y1 = cy + half_bottom;
    Check_Prop_Sheet_Frames(x0, y0, x1, y1);
    // The check may have changed the corners, so the centre is worked back from the left and top
    // edge. If x0 became 0 with half_left 205, cx is now 205, and the next sheet opens at the
    // corrected place.
    cx = *x0 + half_left;
    cy = *y0 + half_top;
}

// ------------------------------------------------------------ table sheet

struct TableSheet {
    // The sheet works directly on the caller's set: most events write into it at once. Cancel
    // therefore undoes nothing here; Table_Props_Sheet puts its snapshot back.
    TableProps& set;
    bool special = false;
    bool grid_page = false;
    int shown_page = -1;  // -1 none yet, 0 limit page, 1 grid page
    // Targets of the buttons and lists, which take int pointers. The two auto values are the
    // inverse of TABLE_USER_WINDOW and TABLE_USER_SPACING and must be changed together with those
    // flags.
    int auto_window = 1, auto_grid = 1, extent = 0, mode = 0;
    // Edit copies of the set's float values, double because the float fields take double pointers.
    // The fields point into this object, so it has to stay in place while the sheet is being
    // edited.
    double wx0 = 0, wx1 = 0, wy0 = 0, wy1 = 0, sx = 0, sy = 0, ox = 0, oy = 0, lp = 0, la = 0;
    int f_wx0 = 0, f_wx1 = 0, f_wy0 = 0, f_wy1 = 0, f_sx = 0, f_sy = 0, f_ox = 0, f_oy = 0, f_lp = 0, f_la = 0;
    int b_auto_window = 0, b_auto_grid = 0;
    int x0 = 0, y0 = 0;
    int dx = 0, dy = 0;  // how far the user moved the sheet

    explicit TableSheet(TableProps& s) : set(s) {}

    // Overwrites every edit copy with the value in the set. Input that has not been taken into the
    // set before this call is lost.
    void take_values() {
        wx0 = set.window.xmin;
        wx1 = set.window.xmax;
        wy0 = set.window.ymin;
        wy1 = set.window.ymax;
        sx = set.gridSpacing[0];
        sy = set.gridSpacing[1];
        ox = set.gridOrigin[0];
        oy = set.gridOrigin[1];
        lp = set.limitPercent;
        la = set.limitAbsolute;
    }

    // The window can be typed in only when the table is not special and the automatic window is
    // off; any other combination makes the four fields inactive.
    void window_activity() {
        const int a = activity(!special && !auto_window);
        for (int f : {f_wx0, f_wx1, f_wy0, f_wy1}) Change_Activity_PS(f, a);
    }

    // Call this after flags, target or mode have been written to the set: recompute() works on the
    // set, and only then are its results copied into the fields.
    void refresh() {
        set.recompute();
        take_values();
        window_activity();
        // These items get back the activity they already have, so the fields of the page not shown
        // stay hidden. A caller that wants another state must set it before refresh().
        for (int f : {f_sx, f_sy, f_ox, f_oy, f_lp, f_la}) Change_Activity_PS(f, Activity_of_PS_Item(f));
    }

    // Swaps the left half of the sheet between limit page and grid page. It does nothing when the
    // wanted page is already up, so run() can call it before every wait for input; shown_page -1
    // forces the first drawing.
    void show_page() {
        const int page = grid_page ? 1 : 0;
        if (page == shown_page) return;
        shown_page = page;
        // These locals hide the members of the same name on purpose: the members keep the position
        // at build time, while drawing needs the place the sheet has been moved to.
        const int x0 = this->x0 + dx, y0 = this->y0 + dy;
        pxFgc(GetVURColor(-1));
        // The three rectangles wipe the old page's labels but stay clear of the frame and its
        // dividing lines. The lines lie at 128 and 212, the wiped strips at 99 to 124, 132 to 209
        // and 216 to 293.
        pxRect(x0 + 14, y0 + 99, x0 + 197, y0 + 124);
        pxRect(x0 + 14, y0 + 216, x0 + 197, y0 + 293);
        pxRect(x0 + 14, y0 + 132, x0 + 197, y0 + 209);
        if (grid_page) {
            text(x0 + 18, y0 + 145, "Gitterabstand", 0x1002);
            text(x0 + 27, y0 + 166, "x-Richtung", 0x1002);
            text(x0 + 27, y0 + 193, "y-Richtung", 0x1002);
            text(x0 + 18, y0 + 230, "Gitterursprung", 0x1002);
            text(x0 + 27, y0 + 251, "x-Richtung", 0x1002);
            text(x0 + 27, y0 + 278, "y-Richtung", 0x1002);
            for (int y : {168, 195, 253, 280}) text(x0 + 186, y0 + y, "m", 0x1002);
            // The limit fields lie at the same coordinates as the spacing fields, so one pair is
            // hidden before the other is shown.
            Change_Activity_PS(f_lp, HIDDEN);
            Change_Activity_PS(f_la, HIDDEN);
            Change_Activity_PS(b_auto_grid, ACTIVE);
            // Spacing and origin are both locked while the automatic spacing is on.
            for (int f : {f_sx, f_sy, f_ox, f_oy}) Change_Activity_PS(f, activity(!auto_grid));
        } else {
            text(x0 + 18, y0 + 145, "Grenze im Ausdruck", 0x1002);
            text(x0 + 27, y0 + 166, "prozentual", 0x1002);
            text(x0 + 27, y0 + 193, "absolut", 0x1002);
            for (int f : {f_sx, f_sy, f_ox, f_oy, b_auto_grid}) Change_Activity_PS(f, HIDDEN);
            Change_Activity_PS(f_lp, activity(!special));
            Change_Activity_PS(f_la, activity(!special));
        }
    }

    // Creates all items of both pages once. The number given to each item comes back from
    // Edit_Prop_Sheet as the event, so these codes and the case labels in run() have to be changed
    // together.
    void build(int& cx, int& cy, bool& centre_set) {
        int x1 = 0, y1 = 0;
        fit_frame(centre_set, cx, cy, 205, 169, 204, 168, &x0, &y0, &x1, &y1);
        Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "Tabelleneigenschaften", 21, 1);
        // Code 6 is also that of the break button added below, and run() treats it as cancel.
        Set_Windows_Break_Button(6);
        special = (set.flags & SPECIAL_TABLE) != 0;
        auto_window = (set.flags & TABLE_USER_WINDOW) ? 0 : 1;
        auto_grid = (set.flags & TABLE_USER_SPACING) ? 0 : 1;
        extent = set.extent;
        mode = set.mode;
        // Modes 1 and 2 work on a grid and need spacing and origin; 0 (nodes) and 3 (components)
        // show the limits instead.
        grid_page = mode != 0 && mode != 3;
        // Forces show_page() to draw the labels and set the left-hand fields, which are created
        // hidden below.
        shown_page = -1;
        take_values();
        text(x0 + 208, y0 + 55, "Ausschnitt", 0x1000);
        text(x0 + 9, y0 + 55, "Ergebnisse", 0x1000);
        Draw_Funny_Area_to_PS(6, x0 + 208, y0 + 95, x0 + 399, y0 + 297, 0);
        Draw_Funny_Area_to_PS(6, x0 + 10, y0 + 95, x0 + 201, y0 + 297, 0);
        for (int y : {128, 212}) {
            Draw_Funny_Line_to_PS(x0 + 209, y0 + y, x0 + 398, y0 + y, 1);
            Draw_Funny_Line_to_PS(x0 + 11, y0 + y, x0 + 200, y0 + y, 1);
        }
        // The extent can be chosen only when there is a selection that differs from the part
        // itself; otherwise both entries would mean the same or the second would have no target.
        const bool parts = set.selectedParts && set.selectedParts != set.part;
        const int extent_list = Add_Stringlist_to_PS(x0 + 208, y0 + 66, activity(parts), 12, 20, 5, 10, &extent);
        // The order of the entries fixes the value of extent: 0 is the whole system, 1 the
        // selected parts, as case 12 in run() expects.
        Fill_Stringlist_of_PS(extent_list, 0, "Gesamtsystem");
        Fill_Stringlist_of_PS(extent_list, 0, Cp850("ausgewählte Bauteile").c_str());
        const int mode_list = Add_Stringlist_to_PS(x0 + 9, y0 + 66, activity(!special), 23, 20, 5, 10, &mode);
        // Here too the position in the list is the stored mode, 0 to 2; the component entry, added
        // only for component tables, becomes 3.
        for (const char* t : {"in den Knoten", "in den Rasterpunkten", "als Min/Max-Raster"})
            Fill_Stringlist_of_PS(mode_list, 0, t);
        if (set.flags & TABLE_COMPONENTS) Fill_Stringlist_of_PS(mode_list, 0, "der Bauteile");
        b_auto_window = Add_Logical_Button_to_PS(x0 + 215, y0 + 105, activity(!special), 7, &auto_window, 0, 0,
                                                 SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
        text(x0 + 238, y0 + 114, "Ausschnitt automatisch", 0x1002);
        text(x0 + 217, y0 + 145, "x-Ausschnitt", 0x1002);
        text(x0 + 226, y0 + 166, "Minimum", 0x1002);
        text(x0 + 226, y0 + 193, "Maximum", 0x1002);
        text(x0 + 217, y0 + 230, "y-Ausschnitt", 0x1002);
        text(x0 + 226, y0 + 251, "Minimum", 0x1002);
        text(x0 + 226, y0 + 278, "Maximum", 0x1002);
        for (int y : {168, 195, 253, 280}) text(x0 + 385, y0 + y, "m", 0x1002);
        const int wa = activity(!special && !auto_window);
        f_wx0 = Add_Float_to_PS(x0 + 290, y0 + 155, 9, "%9.2f", wa, 14, &wx0);
        f_wx1 = Add_Float_to_PS(x0 + 290, y0 + 182, 9, "%9.2f", wa, 13, &wx1);
        f_wy0 = Add_Float_to_PS(x0 + 290, y0 + 240, 9, "%9.2f", wa, 16, &wy0);
        f_wy1 = Add_Float_to_PS(x0 + 290, y0 + 267, 9, "%9.2f", wa, 15, &wy1);
        b_auto_grid = Add_Logical_Button_to_PS(x0 + 17, y0 + 105, HIDDEN, 8, &auto_grid, 0, 0, SYMBOLIC_YES_RASTER,
                                               SYMBOLIC_NO_RASTER);
        text(x0 + 40, y0 + 114, "Gitterabstand automatisch", 0x1002);
        f_sx = Add_Float_to_PS(x0 + 91, y0 + 155, 9, "%9.2f", HIDDEN, 18, &sx);
        f_sy = Add_Float_to_PS(x0 + 91, y0 + 182, 9, "%9.2f", HIDDEN, 17, &sy);
        f_ox = Add_Float_to_PS(x0 + 91, y0 + 240, 9, "%9.2f", HIDDEN, 20, &ox);
        f_oy = Add_Float_to_PS(x0 + 91, y0 + 267, 9, "%9.2f", HIDDEN, 19, &oy);
        // The limit fields share codes 18 and 17 with the spacing fields. Only one pair is visible
        // at a time, and run() tells them apart by grid_page.
        f_lp = Add_Float_to_PS(x0 + 91, y0 + 155, 9, "%9.2f", HIDDEN, 18, &lp);
        f_la = Add_Float_to_PS(x0 + 91, y0 + 182, 9, "%9.2f", HIDDEN, 17, &la);
        Add_Single_Button_to_PS(x0 + 22, y0 + 309, ACTIVE, 6, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Single_Button_to_PS(x0 + 130, y0 + 309, ACTIVE, 3, nullptr, SYMBOLIC_COPY_RASTER, 0);
        Add_Help_to_PS(x0 + 250, y0 + 309, ACTIVE, 0, nullptr, "PVW:TableSheet");
        Add_Single_Button_to_PS(x0 + 364, y0 + 309, ACTIVE, 4, nullptr, SYMBOLIC_OK_RASTER, 0);
        msStCu(x0 + 30, y0 + 317);
        Set_Prop_Sheet_Edit_Float_Auto_Mode();
        // The value returned here is handed back to pxBuff after the activation, so the changed
        // setting lasts for that one call only.
        const int buffered = pxBuff(-1);
        Activate_Prop_Sheet();
        pxBuff(buffered);
    }

    // Takes the window fields, and on the limit page the limits, into the set. The comparison is
    // made in float: a value copied from float to double converts back exactly, so an untouched
    // field never looks changed.
    void take_window_and_limits() {
        const float fx0 = static_cast<float>(wx0), fx1 = static_cast<float>(wx1);
        const float fy0 = static_cast<float>(wy0), fy1 = static_cast<float>(wy1);
        if (fx0 != set.window.xmin || fx1 != set.window.xmax || fy0 != set.window.ymin || fy1 != set.window.ymax) {
            // Minimum and maximum may be typed in either order. With 8 as minimum and 3 as
            // maximum, the window gets xmin 3 and xmax 8.
            set.window = Box2D{std::min(fx0, fx1), std::min(fy0, fy1), std::max(fx0, fx1), std::max(fy0, fy1), 0};
            // A window that was changed by hand is no longer automatic, so flag, variable and
            // button are switched over together.
            if (auto_window) {
                set.flags |= TABLE_USER_WINDOW;
                auto_window = 0;
                Change_Activity_PS(b_auto_window, activity(!special));
            }
        }
        if (!grid_page) {
            set.limitPercent = static_cast<float>(lp);
            set.limitAbsolute = static_cast<float>(la);
        }
    }

    // The origin is taken as it is and leaves the automatic setting alone. Only a changed spacing,
    // say 0.5 to 1, marks the spacing as the user's own and turns the automatic off.
    void take_grid() {
        set.gridOrigin = {static_cast<float>(ox), static_cast<float>(oy)};
        const float fx = static_cast<float>(sx), fy = static_cast<float>(sy);
        if (fx != set.gridSpacing[0] || fy != set.gridSpacing[1]) {
            set.gridSpacing = {fx, fy};
            set.flags |= TABLE_USER_SPACING;
            auto_grid = 0;
            Change_Activity_PS(b_auto_grid, ACTIVE);
        }
        take_window_and_limits();
    }

    // 1 OK, 0 cancel, 2 fetched (the sheet is built again).
    int run(int& cx, int& cy) {
        // The displacement is kept in the members because show_page() needs it as well; on
        // leaving, it is added to the remembered centre.
        Prop_Sheet_Displacement(&dx, &dy);
        for (;;) {
            show_page();
            const int event = Edit_Prop_Sheet();
            switch (event) {
            case 7:
                // The button has already changed auto_window; the flag follows as its inverse
                // before refresh() recomputes the set.
                if (auto_window)
                    set.flags &= ~TABLE_USER_WINDOW;
                else
                    set.flags |= TABLE_USER_WINDOW;
                refresh();
                break;
            case 8:
                if (auto_grid)
                    set.flags &= ~TABLE_USER_SPACING;
                else
                    set.flags |= TABLE_USER_SPACING;
                // This must come before refresh(), which only passes on the activity these fields
                // have at that moment.
                for (int f : {f_sx, f_sy, f_ox, f_oy}) Change_Activity_PS(f, activity(!auto_grid));
                refresh();
                break;
            case 12:
                set.extent = extent;
                // The target has to be switched and the pending state cleared before refresh(), so
                // that the recomputation covers the newly chosen parts.
                set.target = extent == 1 ? set.selectedParts : set.part;
                set.clearPending();
                refresh();
                break;
            case 23:
                set.mode = mode;
                // Only the wanted page is noted here; show_page() at the top of the loop does the
                // actual change.
                grid_page = mode != 0 && !special;
                refresh();
                break;
            case 17:
            case 18:
                // Code 18 is the upper field of the page and 17 the lower one: x and y spacing on
                // the grid page, percentage and absolute limit on the other.
                if (grid_page) {
                    double& field = event == 18 ? sx : sy;
                    // A spacing of zero or less is refused before anything reaches the set. If -1
                    // is typed over a stored 0.5, the message appears and the field goes back to
                    // 0.5.
                    if (field <= 0) {
                        Init_Message();
                        Fill_Message(Cp850("Der Differenzwert muß"));
                        Fill_Message(Cp850("größer als 0 sein."));
                        Draw_Message();
                        field = set.gridSpacing[event == 18 ? 0 : 1];
                        Change_Activity_PS(event == 18 ? f_sx : f_sy, activity(!auto_grid));
                        break;
                    }
                    take_grid();
                } else {
                    take_window_and_limits();
                }
                break;
            case 19:
            case 20:
                take_grid();
                break;
            case 13:
            case 14:
            case 15:
            case 16:
            case 24:
            case 25:
                take_window_and_limits();
                break;
            case 3:
                if (store_or_fetch(&set) == 2) {
                    // Moving the centre along lets the rebuilt sheet appear where the user left
                    // it: centre 512 moved by 40 gives 552.
                    cx += dx;
                    cy += dy;
                    return 2;
                }
                break;
            case 4:
                cx += dx;
                cy += dy;
                return 1;
            case 6:
                cx += dx;
                cy += dy;
                return 0;
            default:
                break;
            }
        }
    }
};

// ------------------------------------------------------------- line sheet

struct LineSheet {
    // Unlike the table sheet, this one edits only its own copies; the set changes in apply(), on
    // OK or before storing, or through a fetch.
    TableProps& set;
    int edge = 0, extreme = 0, intermediate = 0, choice = 0;
    double spacing = 0, origin = 0, lp = 0, la = 0, dev_pct = 0, dev_abs = 0;
    int l_choice = 0, f_spacing = 0, f_origin = 0, f_dev_pct = 0, f_dev_abs = 0;
    int x0 = 0, y0 = 0;

    explicit LineSheet(TableProps& s) : set(s) {}

    // The choice list counts only while intermediate values are wanted, and the deviation fields
    // only when its entry 1, "optimiert", is chosen as well.
    void update_activity() {
        Change_Activity_PS(l_choice, activity(intermediate != 0));
        const int interpolation = activity(intermediate != 0 && choice == 2);
        Change_Activity_PS(f_spacing, interpolation);
        Change_Activity_PS(f_origin, interpolation);
        const int deviation = activity(intermediate != 0 && choice == 1);
        Change_Activity_PS(f_dev_pct, deviation);
        Change_Activity_PS(f_dev_abs, deviation);
    }

    void apply() {
        // Only the bits this sheet edits are cleared, so other bits in lineBits survive.
        std::uint32_t bits = set.lineBits & ~(LINE_EDGE_VALUES | LINE_EXTREME_VALUES | LINE_INTERMEDIATE_VALUES |
                                              LINE_VALUE_CHOICE);
        if (edge) bits |= LINE_EDGE_VALUES;
        if (extreme) bits |= LINE_EXTREME_VALUES;
        if (intermediate) bits |= LINE_INTERMEDIATE_VALUES;
        // The choice is stored in the four bits from bit 8 up: choice 1 becomes 0x100. build()
        // shifts it back by the same 8.
        bits |= (static_cast<std::uint32_t>(choice) & 0xF) << 8;
        set.lineBits = bits;
        set.gridSpacing[0] = static_cast<float>(spacing);
        set.gridOrigin[0] = static_cast<float>(origin);
        set.limitPercent = static_cast<float>(lp);
        set.limitAbsolute = static_cast<float>(la);
        // A line table has one direction only, so the second origin and spacing elements carry the
        // permitted deviation: percentage in gridOrigin[1], absolute in gridSpacing[1]. build()
        // reads them in the same way, and the two must stay in step.
        set.gridOrigin[1] = static_cast<float>(dev_pct);
        set.gridSpacing[1] = static_cast<float>(dev_abs);
    }

    void build(int& cx, int& cy, bool& centre_set) {
        int x1 = 0, y1 = 0;
        fit_frame(centre_set, cx, cy, 199, 153, 199, 152, &x0, &y0, &x1, &y1);
        Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "Linientabelleneigenschaften", 21, 1);
        Set_Windows_Break_Button(2);
        edge = (set.lineBits & LINE_EDGE_VALUES) ? 1 : 0;
        extreme = (set.lineBits & LINE_EXTREME_VALUES) ? 1 : 0;
        intermediate = (set.lineBits & LINE_INTERMEDIATE_VALUES) ? 1 : 0;
        choice = static_cast<int>((set.lineBits & LINE_VALUE_CHOICE) >> 8);
        spacing = set.gridSpacing[0];
        origin = set.gridOrigin[0];
        lp = set.limitPercent;
        la = set.limitAbsolute;
        dev_pct = set.gridOrigin[1];
        dev_abs = set.gridSpacing[1];
        Draw_Funny_Area_to_PS(6, x0 + 9, y0 + 40, x0 + 199, y0 + 168, 0);
        Draw_Funny_Area_to_PS(6, x0 + 198, y0 + 40, x0 + 388, y0 + 168, 0);
        Draw_Funny_Area_to_PS(6, x0 + 9, y0 + 167, x0 + 199, y0 + 269, 0);
        Draw_Funny_Area_to_PS(6, x0 + 198, y0 + 167, x0 + 388, y0 + 269, 0);
        text(x0 + 16, y0 + 59, "Zu druckende Werte", 0x1000);
        struct Box {
            int y;
            int* var;
            int code;
            const char* label;
        };
        // Code 0 has no case in run(), so the first two boxes just change their variable. The
        // third has code 23, because switching it opens or locks other fields.
        for (const Box& b : {Box{70, &edge, 0, "Randwerte"}, Box{94, &extreme, 0, "Extremalwerte"},
                             Box{118, &intermediate, 23, "Zwischenwerte"}}) {
            const int button = Add_Logical_Button_to_PS(x0 + 33, y0 + b.y, ACTIVE, b.code, b.var, 0, 0,
                                                        SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
            Add_Funny_Text_to_Button_of_PS(button, x0 + 61, y0 + b.y + 11, b.label, 0x1002, 2);
        }
        l_choice = Add_Stringlist_to_PS(x0 + 60, y0 + 138, ACTIVE, 25, 12, 5, 10, &choice);
        Fill_Stringlist_of_PS(l_choice, BLACK_CI, "alle           ");
        Fill_Stringlist_of_PS(l_choice, BLACK_CI, "optimiert      ");
        text(x0 + 207, y0 + 59, "Interpolation", 0x1000);
        text(x0 + 222, y0 + 86, "Abstand", 0x1002);
        // The float fields of this sheet have code 0 and need no event of their own; apply() picks
        // up whatever their variables hold.
        f_spacing = Add_Float_to_PS(x0 + 297, y0 + 73, 6, "%6.2f", ACTIVE, 0, &spacing);
        Add_SingleStep_to_Float(f_spacing, 0.5, 0.1, 100);
        text(x0 + 222, y0 + 114, "Ursprung", 0x1002);
        f_origin = Add_Float_to_PS(x0 + 297, y0 + 101, 6, "%6.2f", ACTIVE, 0, &origin);
        Add_SingleStep_to_Float(f_origin, 0, 0.1, 100);
        text(x0 + 16, y0 + 189, "Grenze im Ausdruck", 0x1000);
        text(x0 + 33, y0 + 246, "prozentual", 0x1002);
        Add_Float_to_PS(x0 + 108, y0 + 233, 8, "%8.2f", ACTIVE, 0, &lp);
        text(x0 + 33, y0 + 216, "absolut", 0x1002);
        Add_Float_to_PS(x0 + 108, y0 + 203, 8, "%8.2f", ACTIVE, 0, &la);
        text(x0 + 205, y0 + 189, "Abweichung bei Optimierung", 0x1000);
        text(x0 + 222, y0 + 246, "prozentual", 0x1002);
        f_dev_pct = Add_Float_to_PS(x0 + 297, y0 + 233, 8, "%8.2f", ACTIVE, 0, &dev_pct);
        text(x0 + 222, y0 + 216, "absolut", 0x1002);
        f_dev_abs = Add_Float_to_PS(x0 + 297, y0 + 203, 8, "%8.2f", ACTIVE, 0, &dev_abs);
        Add_Single_Button_to_PS(x0 + 24, y0 + 277, ACTIVE, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Copy_Button_to_PS(x0 + 129, y0 + 277, 1, 36, 9999);
        Add_Help_to_PS(x0 + 246, y0 + 277, ACTIVE, 0, nullptr, "PVW:LineTableSheet");
        Add_Single_Button_to_PS(x0 + 349, y0 + 277, ACTIVE, 4, nullptr, SYMBOLIC_OK_RASTER, 0);
        // The list and the fields above were all created active; this brings them in line with the
        // loaded values before the sheet is shown.
        update_activity();
        msStCu(x0 + 32, y0 + 286);
        Set_Prop_Sheet_Edit_Float_Auto_Mode();
        const int buffered = pxBuff(-1);
        Activate_Prop_Sheet();
        pxBuff(buffered);
    }

    // Gives the same results as the table sheet: 1 OK, 0 cancel, 2 fetched. The set may already
    // have been changed on cancel, since storing applies the values, which is why the caller
    // restores its snapshot in that case too.
    int run(int& cx, int& cy) {
        int dx = 0, dy = 0;
        Prop_Sheet_Displacement(&dx, &dy);
        for (;;) {
            const int event = Edit_Prop_Sheet();
            switch (event) {
            case 23:
            case 25:
                update_activity();
                break;
            case 36:
                if (store_or_fetch_line()) {
                    cx += dx;
                    cy += dy;
                    return 2;
                }
                break;
            case 4:
                cx += dx;
                cy += dy;
                // OK is the only way out that takes over the edits; leaving with code 2 drops
                // them.
                apply();
                return 1;
            case 2:
                cx += dx;
                cy += dy;
                return 0;
            default:
                break;
            }
        }
    }

    // Storing takes the sheet's values first; true after a fetch.
    bool store_or_fetch_line() {
        const int handle = Open_Desk_Key_File();
        const int key = Table_Props_Key(set);
        char name[COPY_NAME_SIZE] = {};
        const int action = Edit_CopyAction_of_PS(handle, key, name, CurOb_Programname(), COPY_NAME_SIZE);
        if (action == 1) {
            // The storage writes from the set, so the edit copies must be put there first, or the
            // old values would be stored.
            apply();
            Store_Table_Props(handle, key, name, &set);
        } else if (action == 2) {
            return Fetch_Table_Props(handle, key, name, &set);
        }
        return false;
    }
};

}  // namespace

TableSheetState& Table_Sheet_State() {
    // One state for the whole run, created at the first call. It holds the centres of both sheets,
    // so each kind reopens where it was last left.
    static TableSheetState state;
    return state;
}

// Assigns to the existing object, so references obtained earlier stay valid and see the default
// state.
void Reset_Table_Sheets() { Table_Sheet_State() = TableSheetState{}; }

// Runs the sheet that fits the set until the user leaves it, and returns true only for OK. A fetch
// closes the sheet and builds it again, because activities and list entries depend on the new
// values. A null set gives false.
bool Table_Props_Sheet(TableProps* set) {
    if (!set) return false;
    set->recompute();
    // Taken after recompute() and before the loop, so cancel goes back to this state even when
    // sets were fetched in between.
    TablePropsRecord snapshot;
    set->toRecord(&snapshot);
    TableSheetState& s = Table_Sheet_State();
    const bool line = (set->flags & TABLE_LINE) != 0;
    for (;;) {
        int result = 0;
        if (line) {
            LineSheet sheet(*set);
            sheet.build(s.line_x, s.line_y, s.line_set);
            result = sheet.run(s.line_x, s.line_y);
        } else {
            TableSheet sheet(*set);
            sheet.build(s.table_x, s.table_y, s.table_set);
            result = sheet.run(s.table_x, s.table_y);
        }
        Undefine_Prop_Sheet();
        if (result == 2) continue;  // fetched: the sheet again with the new values
        if (result == 0) {
            // The name is carried across the restore, so cancel resets the properties but leaves
            // the set's name as it is.
            const std::string name = set->name;
            set->fromRecord(&snapshot);
            set->name = name;
        }
        return result == 1;
    }
}

// Edits a bare record by way of a temporary set. Null means there was no record, the user
// cancelled or memory ran out, and the given record is then unchanged. Otherwise the result is the
// record that holds the new values, which need not be the one passed in.
void* TableProps::editRecord(void* record, bool line, int) {
    if (!record) return nullptr;
    TableProps work("", line ? TABLE_LINE : TABLE_PENDING);
    work.fromRecord(static_cast<const TablePropsRecord*>(record));
    if (!Table_Props_Sheet(&work)) return nullptr;
    TablePropsRecord* target = static_cast<TablePropsRecord*>(record);
    const TablePropsRecord* defaults = line ? Line_Table_Default_Record() : Table_Default_Record();
    // The default record is shared and must not take on one user's edits, so a new record is
    // allocated for them. The caller has to use the returned pointer and owns that new record.
    if (target == defaults) {
        target = new (std::nothrow) TablePropsRecord(*defaults);
        if (!target) return nullptr;
    }
    work.toRecord(target);
    return target;
}

// Hooks editRecord in as the editor of table records; it has to run before records are edited
// through that hook.
void Install_Table_Prop_Sheets() { Set_Table_Record_Edit_Hook(TableProps::editRecord); }
