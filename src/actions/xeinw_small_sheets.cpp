// The small sheets of the actions editor: load-case overview, view options,
// names of the alternative groups, renumbering, the state check and the
// load-scheme library.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actions/xeinw_check.h"
#include "actions/xeinw_describe.h"
#include "actions/xeinw_edit.h"
#include "actions/xeinw_library.h"
#include "actions/xeinw_query.h"
#include "actions/xeinw_sheet.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "ui/view_area.h"

namespace {

// Centre of a sheet in screen pixels. A negative x means the sheet has not been placed yet; y is
// not tested on its own.
struct Place {
    int x = -1, y = -1;
};

// Defines a sheet of w × h around its remembered centre (first centred).
void Define_Centred(Place& p, int w, int h, const char* title_utf8, int capacity, int& x1, int& y1) {
    // On first use the centre is the middle of the screen: with 1024 × 768 pixels it is (512,
    // 384), so a sheet of 300 × 200 gets its corner at (362, 284).
    if (p.x < 0) {
        p.x = NPIXEL_X / 2;
        p.y = NPIXEL_Y / 2;
    }
    x1 = p.x - w / 2;
    y1 = p.y - h / 2;
    int x2 = x1 + w, y2 = y1 + h;
    // The four edges go in by address and may come back shifted. The centre is therefore taken
    // again from the result, and callers must lay out their contents from the returned x1, y1, not
    // from a corner of their own. An odd width does not make the sheet drift: with centre 512 and
    // w = 345 the edges are 340 and 685, and 1025 / 2 gives 512 again.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    p.x = (x1 + x2) / 2;
    p.y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, Cp850(title_utf8).c_str(), capacity, 1);
}

// The legend's picture at (x, y) as an area of the current sheet, drawn
// whenever the sheet is (a picture drawn once before the sheet was shown
// was covered by its face).
void Legend_Picture(int x, int y) {
    // Both callbacks hold the same pair, so a shift applied by `moved` is what the next `draw`
    // reads. The shared pointer keeps the position alive after this function has returned.
    auto at = std::make_shared<std::pair<int, int>>(x, y);
    SheetCustomArea area;
    area.x1 = area.x2 = x;
    area.y1 = area.y2 = y;
    area.draw = [at] { pxDrawTransparentDIB("checkpic.bmp", at->first, at->second, -1, -1, 0, 0, 255, 251, 240); };
    area.moved = [at](int dx, int dy) {
        at->first += dx;
        at->second += dy;
    };
    Sheet_Add_Custom_Area(std::move(area));
}

// Expects text already in code page 850: callers wrap literals with umlauts in Cp850 and may pass
// plain ASCII as it is. Style 0x1000 is the normal face, 0x11000 the bold one.
void Text(int x, int y, const std::string& cp850, int style = 0x1000) {
    Draw_Funny_Text_to_PS(x, y, cp850.c_str(), style, 2);
}

// Where each small sheet stood when it last closed, and the tab of the
// library dialog last chosen.
struct SmallSheetState {
    Place overview, view, group, renumber, check, library, picture_warning;
    int library_tab = 1;
};
// Lives as long as the process, so a sheet opened again starts from its last stored centre. The
// tab number counts from 1, while the register's member index counts from 0.
SmallSheetState sheets;

// These codes hold for the sheets built with Run_Ok_Cancel and for the two report sheets. The
// load-picture warning numbers its buttons the other way round, 1 for cancel and 2 for delete, so
// the constants must not be used there.
constexpr int CANCEL = 2, OK = 1;

// The cancel, help and OK buttons on the line y of a sheet at x1 (cancel 20
// in, help and OK at the offsets given); then runs the sheet until OK or
// cancel and answers which. The sheet stays defined.
int Run_Ok_Cancel(int x1, int y, int help_x, int ok_x, const char* help) {
    Add_Single_Button_to_PS(x1 + 20, y, 1, CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + help_x, y, 1, 0, nullptr, help);
    Add_Single_Button_to_PS(x1 + ok_x, y, 1, OK, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(CANCEL);
    Activate_Prop_Sheet();
    int code;
    // Any other code a control reports is ignored and the sheet goes on running. Because the sheet
    // is still defined on return, the caller can read its controls, and must then call
    // Undefine_Prop_Sheet itself on both answers.
    while ((code = Edit_Prop_Sheet()) != OK && code != CANCEL) {
    }
    return code;
}

}  // namespace

// ---------------------------------------------------------------- overview

void Show_XEinwLf_Overview() {
    const int rows = XEinw_Load_Cases.count();
    const int w = std::min(700, NPIXEL_X - 20);
    // The 17 pixels per load case are the row step used below, and 105 cover title, heads and
    // button line. Ten load cases give 275 pixels; on a screen 768 high the limit of 728 takes
    // effect from 37 load cases on.
    const int h = std::min(17 * rows + 105, NPIXEL_Y - 40);
    int x1 = 0, y1 = 0;
    Define_Centred(sheets.overview, w, h, "Übersicht über alle definierten Lastfälle", 10, x1, y1);
    static const char* const norms[] = {"(DIN 1055-100)", "(Eurocode)", "(DIN 18800)", "(DIN 1045 '88)", "(DIN 1052 '88)"};
    std::string action_head = "Einwirkungszuordnung";
    // A view norm outside 0 to 4 leaves the head without a suffix, which also keeps the index
    // inside the array.
    if (XEinw_View_Norm >= 0 && XEinw_View_Norm <= 4) action_head += std::string(" ") + norms[XEinw_View_Norm];
    int name_width = 85;
    // Text_Width measures in the font in force, so the font of the rows is set for the measuring
    // and Push_RFont ends that section. The two calls must stay paired around the loop.
    Pop_RFont(0x1000);
    // The widest name sets the column, with 50 pixels added for the number in front and the gap;
    // short names still get 85. The heads and all rows use this one value, so the columns stay in
    // line.
    for (const auto& lf : XEinw_Load_Cases.items) name_width = std::max(name_width, Text_Width(XEinw_Trimmed(lf->name)) + 50);
    Push_RFont();
    Text(x1 + 10, y1 + 40, "Lastfall", 0x11000);
    Text(x1 + 40 + name_width, y1 + 40, "Gruppe", 0x11000);
    Text(x1 + 100 + name_width, y1 + 40, action_head, 0x11000);
    // The rows scroll below the column heads, so that every load case can
    // be seen however many there are.
    const int area = Define_View_Area(x1 + 5, y1 + 47, x1 + w - 5, y1 + h - 40, 0, 1);
    // The button (48 pixels wide) ends inside the sheet's frame.
    Add_Single_Button_to_PS(x1 + w - 55, y1 + h - 30, 1, CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Windows_Break_Button(CANCEL);
    Activate_Prop_Sheet();
    const int black = Nearest_Color_Index(0, 0, 0), red = Nearest_Color_Index(255, 0, 0);
    auto row_text = [area](int x, int y, const std::string& cp850, int colour) {
        Add_Text_to_View_Area(area, x, y, cp850.c_str(), 0x1000, colour, 0);
    };
    // Row positions count from the corner of the view area, which starts 5 pixels inside the
    // sheet. That is why the action column is at 95 + name_width here and its head at x1 + 100 +
    // name_width.
    int y = 13;
    for (const auto& lf : XEinw_Load_Cases.items) {
        char num[16];
        std::snprintf(num, sizeof num, "%3d", lf->number);
        row_text(5, y, std::string(num) + " " + XEinw_Trimmed(lf->name), black);
        // An additive load case belongs to no alternative group and shows a dash; the others show
        // the letter of their group.
        const std::string group = lf->kind == XEINW_LF_ADDITIVE ? "-" : std::string(1, XEinw_Group_Letter(lf->group));
        row_text(45 + name_width, y, group, black);
        // The action pointer is null for a load case that is not assigned, so it must be tested
        // before number, name or category is read. Such rows are set in red.
        if (lf->action)
            row_text(95 + name_width, y,
                     std::to_string(lf->action->number) + ": " + XEinw_Trimmed(lf->action->name) + " (" +
                         Describe_XEinw_Category(lf->action->category, lf->action->psi_type) + ")",
                     black);
        else
            row_text(95 + name_width, y, Cp850("keine Zuordnung (wird bei den Nachweisen nicht berücksichtigt)"), red);
        y += 17;
    }
    // Called once after all rows have been added, so the area is brought up to date with the full
    // list.
    Update_View_Area(area);
    while (Edit_Prop_Sheet() != CANCEL) {
    }
    // The view area lies on the sheet and is released before it.
    Undefine_View_Area(area);
    Undefine_Prop_Sheet();
}

// ---------------------------------------------------------------- view options

void Edit_XEinw_View_Options() {
    const std::vector<int>& norms = XEinw_Offered_Norms();
    int x1 = 0, y1 = 0;
    Define_Centred(sheets.view, 300, 200, "Darstellungsoptionen", 10, x1, y1);
    Text(x1 + 20, y1 + 40, "Die Eigenschaften der Einwirkungen");
    Text(x1 + 20, y1 + 56, "werden dargestellt, wie sie nach");
    // The choice is a position in the offer list, not a norm number: with offers {1, 3} and view
    // norm 3 it is 1. If the current norm is not offered, find returns the end and the choice
    // starts one past the last entry.
    int choice = std::max(0, static_cast<int>(std::find(norms.begin(), norms.end(), XEinw_View_Norm) - norms.begin()));
    const int list = Add_Stringlist_to_PS(x1 + 20, y1 + 66, 1, 3, 26, 6, static_cast<int>(norms.size()) + 1, &choice);
    for (int n : norms) Fill_Stringlist_of_PS(list, BLACK_CI, XEinw_Norm_Name(n).c_str());
    // The sentence begun above the list ends here, so the selected norm name reads as part of it.
    Text(x1 + 20, y1 + 110, Cp850("berücksichtigt werden."));
    const int code = Run_Ok_Cancel(x1, y1 + 160, 130, 250, "XEINW_VIEW");
    Undefine_Prop_Sheet();
    if (code != OK) return;
    // A choice outside the offer list gives norm 0. Cancelling has already returned above and
    // leaves the view norm as it was.
    XEinw_View_Norm = choice >= 0 && choice < static_cast<int>(norms.size()) ? norms[static_cast<std::size_t>(choice)] : 0;
    // The labels of the action pane depend on the view norm, so a current action is shown again
    // under the new one.
    if (XEinw_Actions.current) Show_XEinw_Pane(XEinw_Actions.current);
}

// ---------------------------------------------------------------- group names

std::string Fit_XEinw_Group_Name(int index, const std::string& name) {
    // The length limit is applied first, then the width limit takes single bytes off the end,
    // which are whole characters in code page 850. An empty name passes through unchanged.
    std::string n = name.substr(0, XEINW_GROUP_NAME_LENGTH);
    // The prefix is part of the measured width but not of the result. An index outside 0 to 9 is
    // measured with the nearest letter, so 12 counts as "J: ".
    const std::string prefix = std::string(1, static_cast<char>('A' + std::clamp(index, 0, 9))) + ": ";
    Pop_RFont(0x1000);
    while (!n.empty() && Text_Width(prefix + n) > 250) n.pop_back();
    Push_RFont();
    return n;
}

void Edit_XEinw_Group_Names() {
    int x1 = 0, y1 = 0;
    Define_Centred(sheets.group, 420, 300, "Bezeichnungen der alternativen Gruppen", 10, x1, y1);
    // One row for each group; the letters are only a label column, and only the names column is
    // read back.
    const int table = Add_Tabel_to_PS(0, XEINW_GROUP_COUNT, 0);
    const int letters = Add_Text_Column_to_Tabel(x1 + 20, y1 + 40, -1, table, 2);
    const int names = Add_Text_Column_to_Tabel(x1 + 50, y1 + 40, 1, table, 40);
    for (int i = 0; i < XEINW_GROUP_COUNT; ++i) {
        Fill_Text_Column_of_Tabel(letters, std::string(1, static_cast<char>('A' + i)).c_str());
        Fill_Text_Column_of_Tabel(names, Get_XEinw_Group_Name(i).c_str());
    }
    const int code = Run_Ok_Cancel(x1, y1 + 260, 190, 370, "XEINW_ALTGROUPTEXT");
    // The texts are copied out before the sheet is undefined, since the columns belong to it. This
    // happens on cancel too, where the copies are simply dropped. A null column text counts as
    // blank.
    std::vector<std::string> texts;
    for (int i = 0; i < XEINW_GROUP_COUNT; ++i) {
        const char* t = Get_Text_Column_of_Tabel(names, i);
        texts.push_back(XEinw_Trimmed(t ? t : ""));
    }
    Undefine_Prop_Sheet();
    if (code != OK) return;
    for (int i = 0; i < XEINW_GROUP_COUNT; ++i)
        Set_XEinw_Group_Name(i, Fit_XEinw_Group_Name(i, texts[static_cast<std::size_t>(i)]));
    // The pane of the current load case is shown again so that it is rebuilt with the new names in
    // force.
    if (XEinw_Load_Cases.current) Show_XEinwLf_Pane(XEinw_Load_Cases.current);
}

// ---------------------------------------------------------------- renumbering

void Renumber_XEinw() {
    int x1 = 0, y1 = 0;
    // 345 pixels wide (313 in the first layout): the longest line of the
    // explanation is that wide in the sheet font.
    constexpr int w = 345;
    Define_Centred(sheets.renumber, w, 232, "Objekte neu durchnumerieren", 10, x1, y1);
    // The loop adds 16 before each line, so the four lines stand at 46, 62, 78 and 94 below the
    // sheet's top, and the first check box follows at 110.
    int y = y1 + 30;
    for (const char* l : {"Bei Bestätigung des Eigenschaftsblattes werden", "die unten ausgewählten Objekttypen in der",
                          "Reihenfolge ihres Auftretens im Baumfenster", "mit '1' beginnend neu durchnumeriert."})
        Text(x1 + 15, y += 16, Cp850(l));
    // Each kind starts ticked if it has objects. An empty kind starts at 0 and its button gets
    // mode −1 instead of 1. The buttons write through the addresses of these locals, so they must
    // outlive the sheet.
    int actions = XEinw_Actions.empty() ? 0 : 1;
    int lfs = XEinw_Load_Cases.empty() ? 0 : 1;
    int imperfs = XEinw_Imperfections.empty() ? 0 : 1;
    const int b1 = Add_Logical_Button_to_PS(x1 + 20, y1 + 110, actions ? 1 : -1, 0, &actions, 0, 0,
                                            CHBOX_BUTTON_LAYOUT, CHBOX_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(b1, "Einwirkungen");
    const int b2 = Add_Logical_Button_to_PS(x1 + 20, y1 + 130, lfs ? 1 : -1, 0, &lfs, 0, 0, CHBOX_BUTTON_LAYOUT,
                                            CHBOX_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(b2, Cp850("Lastfälle").c_str());
    const int b3 = Add_Logical_Button_to_PS(x1 + 20, y1 + 150, imperfs ? 1 : -1, 0, &imperfs, 0, 0,
                                            CHBOX_BUTTON_LAYOUT, CHBOX_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(b3, "Imperfektionen");
    // With w = 345 the help button is at 160 and OK at 277; OK is 48 wide and ends 20 pixels
    // before the right edge, matching the 20 pixels left of cancel.
    const int code = Run_Ok_Cancel(x1, y1 + 195, w / 2 - 12, w - 68, "XEINW_RENUMBER");
    Undefine_Prop_Sheet();
    if (code != OK) return;
    Renumber_XEinw_Objects(actions != 0, lfs != 0, imperfs != 0);
    // The hook may be unset. When set, it runs after every confirmed sheet, even if no kind was
    // ticked.
    if (XEinw_After_Structure_Change) XEinw_After_Structure_Change();
}

// ---------------------------------------------------------------- load pictures

void Define_Load_Picture_Warning(int pictures) {
    // Only defines the sheet; activating, running and undefining it are left to the caller, as
    // Confirm_Load_Picture_Delete does.
    int x1 = 0, y1 = 0;
    Define_Centred(sheets.picture_warning, 300, 200, "Warnung", 10, x1, y1);
    // The picture beside the texts, drawn with the sheet (transparent on its
    // background colour).
    auto at = std::make_shared<std::pair<int, int>>(x1 + 15, y1 + 20);
    SheetCustomArea area;
    area.x1 = area.x2 = at->first;
    area.y1 = area.y2 = at->second;
    area.draw = [at] { pxDrawTransparentDIB("del_lpic.bmp", at->first, at->second, -1, -1, 0, 0, 255, 251, 240); };
    area.moved = [at](int dx, int dy) {
        at->first += dx;
        at->second += dy;
    };
    Sheet_Add_Custom_Area(std::move(area));
    char count[40];
    // The plural line is always prepared but used only when the count is not 1. The buffer has
    // room for any int.
    std::snprintf(count, sizeof count, "sind %d Lastbilder", pictures);
    const int x = x1 + 85;
    Text(x, y1 + 30, "Dem Lastfall", 0x11000);
    Text(x, y1 + 46, pictures == 1 ? "ist noch ein Lastbild" : count);
    Text(x, y1 + 62, "zugeordnet!", 0x11000);
    Text(x, y1 + 90, Cp850("Beim Löschen eines Lastfalles"));
    Text(x, y1 + 106, "werden die Lastbilder auto-");
    Text(x, y1 + 122, Cp850("matisch mit gelöscht!"));
    Add_Single_Button_to_PS(x1 + 15, y1 + 160, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 195, y1 + 163, 1, 2, Cp850("Löschen").c_str(), nullptr, 0);
    // The break button is code 1, so breaking off counts as cancel and never as delete.
    Set_Windows_Break_Button(1);
}

// Runs until one of the two buttons answers, then removes the sheet. The button code is turned
// into a yes/no value: 2 becomes 1, and 1 becomes 0, which callers must read as "keep the load
// case".
int Confirm_Load_Picture_Delete(int pictures) {
    Define_Load_Picture_Warning(pictures);
    Activate_Prop_Sheet();
    int code;
    while ((code = Edit_Prop_Sheet()) != 1 && code != 2) {
    }
    Undefine_Prop_Sheet();
    return code == 2 ? 1 : 0;
}

// ---------------------------------------------------------------- state check

void Check_XEinw_State() {
    XEinwCheckReport report;
    // The checks run before the sheet is defined because its height depends on the number of lines
    // found.
    Run_XEinw_Checks(report);
    int x1 = 0, y1 = 0;
    // Each line takes 15 pixels, the same step as in the loop below, plus 180 for legend and
    // button line: 20 lines give 480. The cap keeps a long report on the screen, and the rest is
    // reached by scrolling.
    const int h = std::min(NPIXEL_Y - 40, 120 + 15 * static_cast<int>(report.lines.size()) + 60);
    Define_Centred(sheets.check, 630, h, "Überpüfung des aktuellen Zustandes", 10, x1, y1);
    Legend_Picture(x1 + 10, y1 + 10);
    Text(x1 + 60, y1 + 30, Cp850("fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)"), 0x11000);
    Text(x1 + 60, y1 + 45, Cp850("normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)"));
    Draw_Coloured_Text_to_PS(x1 + 60, y1 + 60, Cp850("Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)").c_str(),
                             0x1000, 2, Nearest_Color_Index(0, 128, 0));
    Draw_Coloured_Text_to_PS(x1 + 60, y1 + 75,
                             Cp850("blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)").c_str(),
                             0x1000, 2, Nearest_Color_Index(128, 160, 224));
    // The report scrolls below the legend, so that every finding can be read
    // however many there are.
    const int area = Define_View_Area(x1 + 5, y1 + 92, x1 + 625, y1 + h - 40, 0, 1);
    // The button (48 pixels wide) ends inside the sheet's frame.
    Add_Single_Button_to_PS(x1 + 575, y1 + h - 30, 1, CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Windows_Break_Button(CANCEL);
    Activate_Prop_Sheet();
    const int black = Nearest_Color_Index(0, 0, 0), green = Nearest_Color_Index(0, 128, 0),
              pale = Nearest_Color_Index(128, 160, 224);
    int y = 18;
    for (const XEinwCheckLine& l : report.lines) {
        // A warning is bold whatever its flag says; lines of other kinds are bold only if the
        // check marked them so.
        const bool bold = l.bold || l.kind == XEinwCheckKind::Warning;
        // Status lines green and hints pale, as the legend shows them.
        const int x = l.kind == XEinwCheckKind::Hint ? 35 : 15;
        const int colour =
            l.kind == XEinwCheckKind::Status ? green : l.kind == XEinwCheckKind::Hint ? pale : black;
        // The text is passed on without Cp850, so the checks must deliver it already in the code
        // page of the sheet.
        Add_Text_to_View_Area(area, x, y, l.text.c_str(), bold ? 0x11000 : 0x1000, colour, 0);
        y += 15;
    }
    Update_View_Area(area);
    while (Edit_Prop_Sheet() != CANCEL) {
    }
    Undefine_View_Area(area);
    Undefine_Prop_Sheet();
}

// ---------------------------------------------------------------- library

void XEinw_Library_Dialog() {
    // The index is read at each opening, before the sheet is built, because the lists and the
    // preset name below are filled from it.
    Read_XEinw_Library_Index();
    int x1 = 0, y1 = 0;
    Define_Centred(sheets.library, 420, 330, "Import / Export", 30, x1, y1);
    pxDrawPartialTransparentDIB("copysave.bmp", 0, 0, 63, 63, x1 + 340, y1 + 50, x1 + 403, y1 + 113, 0, 0, 255, 251,
                                240);
    // Both buffers hold the 28 characters of their text fields and the terminator. The save name
    // starts as blanks; the rename field starts with the first entry, which matches rename_choice
    // = 0, and a longer name is cut at 28.
    char save_name[29], rename_name[29];
    std::memset(save_name, ' ', 28);
    save_name[28] = '\0';
    std::memcpy(rename_name, save_name, sizeof rename_name);
    if (!XEinw_Library_Index.empty())
        std::snprintf(rename_name, sizeof rename_name, "%s", XEinw_Library_Index.front().name.c_str());
    int load_choice = 0, rename_choice = 0, delete_choice = 0;
    const int reg = Add_Register_to_PS(x1 + 10, y1 + 30, x1 + 410, y1 + 320, 1);
    const char* tabs[] = {"sichern", "laden", "umbenennen", "löschen"};
    // The save tab has no list, so tabs 1 to 3 use the slots 0 to 2.
    int lists[3] = {0, 0, 0};
    for (int t = 0; t < 4; ++t) {
        Add_Member_to_Register(reg, x1 + 10 + 100 * t, y1 + 30, x1 + 105 + 100 * t, y1 + 50, 1, 10001 + t,
                               Cp850(tabs[t]).c_str());
        // Controls added from here on belong to the selected member, so the selection must precede
        // them in each round. After the loop the remembered tab is selected again.
        Set_Selected_Register_Member(reg, t);
        if (t == 0) {
            // The field and its OK button share code 101, so either of them triggers saving.
            Add_Text_to_PS(x1 + 30, y1 + 150, 28, 1, 101, save_name);
            Add_Single_Button_to_PS(x1 + 350, y1 + 280, 1, 101, nullptr, SYMBOLIC_OK_RASTER, 0);
        } else {
            int* choice = t == 1 ? &load_choice : t == 2 ? &rename_choice : &delete_choice;
            // Only the rename list reports a selection, as code 302, because the name field has to
            // follow it. The other lists just store their choice, which is read when their button
            // is pressed.
            const int code = t == 2 ? 302 : 0;
            lists[t - 1] = Add_Stringlist_to_PS(x1 + 30, y1 + 120, 1, code, 30, 8, 40, choice);
            for (const XEinwLibraryEntry& e : XEinw_Library_Index)
                Fill_Stringlist_of_PS(lists[t - 1], BLACK_CI, XEinw_Trimmed(e.name).c_str());
            if (t == 1) Add_Single_Button_to_PS(x1 + 350, y1 + 280, 1, 201, nullptr, SYMBOLIC_OK_RASTER, 0);
            if (t == 2) Add_Text_to_PS(x1 + 30, y1 + 250, 28, 1, 301, rename_name);
            if (t == 3) Add_Single_Button_to_PS(x1 + 350, y1 + 280, 1, 401, Cp850("löschen").c_str(), nullptr, 0);
        }
    }
    Set_Selected_Register_Member(reg, sheets.library_tab - 1);
    // No button on the sheet carries code 500; it comes from the window's break and ends the
    // dialog loop.
    Set_Windows_Break_Button(500);
    Activate_Prop_Sheet();
    // The texts of the selected tab, over a cleared text area.
    auto tab_texts = [&] {
        static const std::vector<const char*> texts[4] = {
            {"Sie können die aktuellen Defintionen", "von Einwirkungen und Lastfällen", "schreibtischbezogen speichern.",
             "Bezeichnung"},
            {"Sie können bereits gespeicherte", "Defintionen laden. Hierdurch werden",
             "die aktuellen Definitionen überschrieben."},
            {"Sie können bereits gespeicherte", "Defintionen umbenennen.", "Auswahl", "aktuelle Bezeichnung"},
            {"Sie können gespeicherte Definitionen", "löschen, wenn Sie sie nicht mehr benötigen."}};
        // The tabs have different numbers of lines. Without clearing, changing from the load tab
        // with three lines to the delete tab with two would leave the old third line standing.
        pxFgc(MENUE_CI);
        pxRect(x1 + 20, y1 + 55, x1 + 330, y1 + 112);
        int ty = y1 + 60;
        for (const char* t : texts[std::clamp(sheets.library_tab, 1, 4) - 1]) Text(x1 + 30, ty += 14, Cp850(t));
    };
    tab_texts();
    // All three lists show the same index, so after a rename or a deletion each is emptied and
    // filled anew, not just the one on the current tab.
    auto refill = [&] {
        for (int l : lists) {
            Truncate_Stringlist_of_PS(l, 0, 0);
            for (const XEinwLibraryEntry& e : XEinw_Library_Index)
                Fill_Stringlist_of_PS(l, BLACK_CI, XEinw_Trimmed(e.name).c_str());
        }
    };
    bool done = false;
    while (!done) {
        const int code = Edit_Prop_Sheet();
        if (code >= 10001 && code <= 10004) {
            // Code 10003 gives tab 3, which is member 2 of the register at the next opening.
            sheets.library_tab = code - 10000;
            tab_texts();
            continue;
        }
        switch (code) {
        case 500: done = true; break;
        case 101:
            // A failed save leaves the dialog open with the typed name still in the field.
            if (Save_XEinw_Library_Entry(save_name)) done = true;
            break;
        case 201: {
            if (XEinw_Library_Index.empty()) break;
            // The question appears only if actions or load cases would be overwritten. Answering
            // no leaves the switch, so the dialog stays open and nothing is loaded.
            if (!XEinw_Actions.empty() || !XEinw_Load_Cases.empty()) {
                Init_Message();
                Set_Message_Title("Warnung");
                Set_Message_Symbol(2, 1, 5, 5);
                for (const char* l : {"Es sind bereits Einwirkungen und/oder Lastfälle",
                                      "definiert! Das gespeicherte Belastungsschema",
                                      "wird die aktuellen Definitionen überschreiben!", " ",
                                      "Wenn bereits Lastbilder definiert sind, werden",
                                      "diese entweder gelöscht oder falsch zugeordnet.", " ", "Wollen Sie das wirklich?"})
                    Fill_Message(Cp850(l));
                if (!Answer_is_Yes(0)) break;
            }
            // Only a complete read closes the dialog; after any other result the user can choose
            // again.
            if (Load_XEinw_Library_Entry(load_choice) == XEINW_READ_COMPLETE) done = true;
            break;
        }
        case 302:
            // The choice is checked against the index before use, since the list may be empty or
            // have become shorter after a deletion.
            if (rename_choice >= 0 && rename_choice < static_cast<int>(XEinw_Library_Index.size()))
                std::snprintf(rename_name, sizeof rename_name, "%s",
                              XEinw_Library_Index[static_cast<std::size_t>(rename_choice)].name.c_str());
            break;
        case 301:
            if (Rename_XEinw_Library_Entry(rename_choice, rename_name)) refill();
            break;
        case 401:
            Init_Message();
            Fill_Message(Cp850("Eintrag wirklich löschen?"));
            // The deletion is tried only after a yes, and the lists are refilled only if it
            // succeeded.
            if (Answer_is_Yes(0) && Delete_XEinw_Library_Entry(delete_choice)) refill();
            break;
        default: break;
        }
    }
    Undefine_Prop_Sheet();
    // This runs on every way out, also after a plain break. The action pane is hidden first,
    // because loading may have replaced the actions it was showing.
    if (XEinw_After_Structure_Change) {
        Hide_XEinw_Pane();
        XEinw_After_Structure_Change();
    }
}
