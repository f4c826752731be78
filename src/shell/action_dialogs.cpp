// The four small pop-up dialogs of picture buttons at the top left of the main
// sheet: "GLOBALES" (global settings), "SONSTIGES" (the dialog "Objekte
// bearbeiten"), "ERZEUGEN" (a new line or point load) and "AUSGEWÄHLTE OBJEKTE
// BEARBEITEN" (edit, deselect or delete the selected objects).

#include "shell/action_dialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/load_editing.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "sheets/settings_sheet.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/selection.h"
#include "shell/shell_state.h"
#include "ui/busy.h"

namespace {

constexpr int CLOSED = 10;

struct DialogButton {
    int number, x, y, w, h;
    const char* tip;
    int activity;
};

// What one dialog shows: size, heading place, its bitmap (file, part of the
// file, place in the dialog) and the buttons.
struct DialogSpec {
    int width, height;
    const char* heading;
    int heading_x, style, items;
    const char* bitmap;
    int sx1, sy1, sx2, sy2;  // part of the bitmap file
    int bx1, by1, bx2, by2;  // place in the dialog
    std::vector<DialogButton> buttons;
};

// The look of a frameless button: a shape of its size without set pixels, so
// that the bitmap beneath shows.
const Raster* shape(int w, int h) {
    static std::vector<std::unique_ptr<Raster>> shapes;
    for (const auto& s : shapes)
        if (s->width == w && s->height == h) return s.get();
    auto r = std::make_unique<Raster>();
    r->width = w;
    r->height = h;
    r->bits.assign(static_cast<std::size_t>((w + 7) / 8 * h), 0);
    shapes.push_back(std::move(r));
    return shapes.back().get();
}

// Runs one dialog: the chosen button's number, or CLOSED.
int run_dialog(const DialogSpec& spec, DialogRect from, int x, int y, int* cursor) {
    int x1 = x, y1 = y, x2 = x + spec.width, y2 = y + spec.height;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Zoom_Rectangle(from.x1, from.y1, from.x2, from.y2, x1, y1, x2, y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", spec.items, 0);
    Set_Windows_Break_Button(CLOSED);
    const std::string heading = Cp850(spec.heading);
    Draw_Funny_Text_to_PS(x1 + spec.heading_x, y1 + 18, heading.c_str(), spec.style, 2);
    Draw_Funny_Text_to_PS(x1 + spec.heading_x - 1, y1 + 18, heading.c_str(), spec.style, 2);
    std::vector<int> items;
    for (const DialogButton& b : spec.buttons) {
        // The platform's button is its picture plus 8 pixels across and 4
        // down: the shape is cut so that the button takes the given size
        // and neighbours 38 pixels apart do not overlap.
        const int item = Add_Single_Button_to_PS(x1 + b.x, y1 + b.y, b.activity, b.number, nullptr, shape(b.w - 8, b.h - 4), 0);
        Change_Action_State_PS(item, 0);
        Reset_Button_Frame(item);
        items.push_back(item);
    }
    // The bitmap over the buttons, drawn with the sheet; inactive buttons
    // greyed over it.
    {
        SheetCustomArea area;
        area.x1 = x1 + spec.bx1;
        area.y1 = y1 + spec.by1;
        area.x2 = x1 + spec.bx2;
        area.y2 = y1 + spec.by2;
        const DialogSpec* s = &spec;
        const int ox = x1, oy = y1;
        area.draw = [s, ox, oy] {
            ScreenDrawGuard guard;
            pxDrawPartialTransparentDIB(s->bitmap, s->sx1, s->sy1, s->sx2, s->sy2, ox + s->bx1, oy + s->by1, ox + s->bx2,
                                        oy + s->by2, 210, 0, 192, 192, 192);
            pxFgc(GetVURColor(-1));
            for (const DialogButton& b : s->buttons)
                if (b.activity != 1)
                    for (int yy = oy + b.y; yy < oy + b.y + b.h; ++yy)
                        for (int xx = ox + b.x + (yy & 1); xx < ox + b.x + b.w; xx += 2) pxDot(xx, yy);
        };
        Sheet_Add_Custom_Area(std::move(area));
    }
    for (int item : items) Snap_Colored_Layout_of_Single_Button(item);
    Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, CLOSED);
    Set_ClickOutsideEvent_to_PS(CLOSED);
    for (std::size_t k = 0; k < items.size(); ++k)
        Set_Comment_to_Button_PS(items[k], Cp850(spec.buttons[k].tip).c_str());
    msStCu(x1 + cursor[0], y1 + cursor[1]);
    Activate_Prop_Sheet();
    int chosen = Edit_Prop_Sheet();
    // The release of the choosing click is discarded.
    if (M_LEFT) {
        VURMessage pending;
        InitVURMessage(&pending);
        GetVURMessage(1, &pending);
    }
    int mx = 0, my = 0, buttons = 0;
    msStat(&mx, &my, &buttons);
    cursor[0] = mx - x1;
    cursor[1] = my - y1;
    bool known = false;
    for (const DialogButton& b : spec.buttons)
        if (b.number == chosen && b.activity == 1) known = true;
    if (!known) chosen = CLOSED;
    return chosen;
}

int active(int count) { return count != 0 ? 1 : -1; }

}  // namespace

ActionDialogCursors& Action_Dialog_Cursors() {
    static ActionDialogCursors c;
    return c;
}
void Reset_Action_Dialogs() { Action_Dialog_Cursors() = ActionDialogCursors{}; }

int Edit_Global_Settings_Marked() {
    const int r = Edit_Global_Settings();
    if (r) {
        App_State().Recalc_State |= RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
        Request_Redraw(-1);
    }
    return r;
}

int Global_Dialog(DialogRect button, int x, int y) {
    static const DialogSpec spec{91, 63, "GLOBALES", 11, 0, 2, "glbbuts.bmp", 0, 0, 68, 28, 8, 26, 76, 54,
                                 {{1, 7, 24, 32, 30, "Globale\nEinstellungen", 1}}};
    const int chosen = run_dialog(spec, button, x, y, Action_Dialog_Cursors().global);
    Undefine_Prop_Sheet();
    if (chosen == 1) Edit_Global_Settings_Marked();
    return 1;
}

int Misc_Dialog(DialogRect button, int x, int y) {
    static const DialogSpec spec{91, 63, "SONSTIGES", 11, 0x1000, 2, "etcbuts.bmp", 0, 0, 68, 28, 8, 26, 76, 54,
                                 {{1, 7, 24, 32, 30, "Objekte\nbearbeiten", 1}}};
    const int chosen = run_dialog(spec, button, x, y, Action_Dialog_Cursors().misc);
    Undefine_Prop_Sheet();
    if (chosen == 1) Edit_Objects_Dialog();
    return 1;
}

int Create_Dialog(DialogRect button, int x, int y) {
    // The create glyphs are the lower row of the bitmap.
    static const DialogSpec spec{91, 59, "ERZEUGEN", 13, 0x1000, 10, "actobuts.bmp", 0, 28, 68, 56, 12, 23, 80, 51,
                                 {{1, 7, 24, 35, 26, "Linienlast\nerzeugen", 1},
                                  {2, 46, 24, 35, 26, "Einzellast\nerzeugen", 1}}};
    const int chosen = run_dialog(spec, button, x, y, Action_Dialog_Cursors().create);
    Undefine_Prop_Sheet();
    if (chosen == 1) return Create_Line_Load() == 0 ? 0 : 1;
    if (chosen == 2) return Create_Point_Load() == 0 ? 0 : 1;
    return 1;
}

void Edit_Selected_Dialog(DialogRect button, int x, int y) {
    const auto& c = Selection_Counts();
    const DialogSpec spec{258, 59, "AUSGEWÄHLTE OBJEKTE BEARBEITEN", 9, 0x1000, 8, "actobuts.bmp", 0, 0, 233, 28,
                          9, 23, 242, 51,
                          {{1, 10, 24, 35, 26, "Abschnitte\nbearbeiten", active(c[SEL_SECTIONS])},
                           {2, 48, 24, 35, 26, "Lager\nbearbeiten", active(c[SEL_SUPPORTS])},
                           {3, 86, 24, 35, 26, "Linienlasten\nbearbeiten", active(c[SEL_LINE_LOADS])},
                           {4, 124, 24, 35, 26, "Einzellasten\nbearbeiten", active(c[SEL_POINT_LOADS])},
                           {5, 172, 24, 35, 26, "Objekte\nabwählen", 1},
                           {6, 210, 24, 35, 26, "Objekte\nlöschen", 1}}};
    const int chosen = run_dialog(spec, button, x, y, Action_Dialog_Cursors().edit);
    Undefine_Prop_Sheet();
    switch (chosen) {
        case 1: Edit_Selected_Sections(); break;
        case 2: Edit_Selected_Supports(); break;
        case 3: Edit_Selected_Line_Loads(); break;
        case 4: Edit_Selected_Point_Loads(); break;
        case 5: Deselect_All_Objects(); break;
        case 6:
            Init_Message();
            Fill_Message(Cp850("       Die ausgewählten"));
            Fill_Message(Cp850("       Objekte sollen"));
            Fill_Message(Cp850("       gelöscht werden?"));
            Set_Message_Symbol(2, 1, 2, 3);
            if (Answer_is_Yes(1)) Delete_Selected_Objects();
            break;
        default: break;
    }
}

// The dialogs as the start bar's buttons open them (the button's rectangle
// and the dialog's corner below it).
int Main_Global_Dialog() { return Global_Dialog({7, 5, 38, 34}, 0, 42); }
int Main_Create_Dialog() { return Create_Dialog({44, 5, 75, 34}, 37, 42); }
void Main_Edit_Selected_Dialog() { Edit_Selected_Dialog({81, 5, 112, 34}, 74, 42); }
int Main_Misc_Dialog() { return Misc_Dialog({118, 5, 149, 34}, 111, 42); }
