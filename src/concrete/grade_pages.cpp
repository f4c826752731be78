// Page content of the concrete tools: grade rows choosing a concrete or
// reinforcing-steel grade from the catalogue, the parameter blocks of a user-
// defined grade (in place or on a sheet of its own behind a link), and the page
// of switched-off program notes.

#include "concrete/grade_pages.h"

#include <string>

#include "base/text_tools.h"
#include "concrete/sheet_frames.h"
#include "concrete/sheet_hover.h"
#include "concrete/sheet_items.h"
#include "concrete/sheet_sketch.h"
#include "concrete/sheet_text.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "ui/view_area.h"

namespace {

// Builds the sheet items for choosing a concrete or steel grade, entering a user-defined one, and
// switching program notes back on. The functions are called anew at each page build and share one
// static state, whose members' addresses are given to the items, so a click arrives as a changed
// variable and is handled in the next build. A grade row first handles a pending click by running
// the definition sheet, then draws the choice and what the chosen entry needs below it.
// Set_Free_Definition_Mode has to come after Reset_Grade_Pages, which clears the link.
struct FreeSheet {
    bool set = false;
    SheetFrame frame;
    SheetPage page;
};

// The pages' state: the link a grade row reports its click into (null while
// the user definition is shown in place), the activity every item shows, the
// program notes' reactivation button, and the sheets of a user definition.
struct GradePagesState {
    long* link = nullptr;
    int active = 1;
    int reactivate = 0;
    FreeSheet concrete_sheet, steel_sheet;
};
// Static, because the items are given pointers to `active`, `reactivate` and the link variable
// that must hold beyond the call that adds them.
GradePagesState pages;

// The colour of a link's text.
int link_colour() { return Nearest_RGB_Color(0, 0, 255); }

// A clicked link is acted upon at the next build and then cleared.
bool link_clicked() {
    // The first row that asks uses up the click. Concrete and steel rows share the one link
    // variable, so a further row in the same build finds it zero.
    if (!pages.link || *pages.link == 0) return false;
    *pages.link = 0;
    return true;
}

int link(int x, int y, const char* text) {
    // The text colour is shared by whatever is drawn next, so it is restored after the link.
    const int colour = Get_Sheet_Text_Color();
    Set_Sheet_Text_Color(link_colour());
    Draw_Sheet_Link_Text(x, y, Cp850(text), 1, pages.link, &pages.active);
    Set_Sheet_Text_Color(colour);
    return 23;
}

int key_of(const GradeChoiceList& list, int index, int* flags = nullptr) {
    // The presets mean "no entry": -1 matches none of the keys tested below, and zero flags ask
    // for no density row.
    int key = -1, f = 0;
    Grade_List_Key(list, index, key, f);
    if (flags) *flags = f;
    return key;
}

}  // namespace

void Reset_Grade_Pages() {
    // Assigns in place, so addresses already given out still point at the same members. The sheets
    // lose their `set` mark and are set up afresh at their next use.
    pages = GradePagesState{};
}

// The pointer is kept, not the value, so the variable has to live as long as the pages are built
// with it. Null selects the blocks in place.
void Set_Free_Definition_Mode(long* link) { pages.link = link; }

// The first row lies at y + 57, not at y; callers shift y to suit. The input helpers return the
// width used, from which the unit text is placed.
int Concrete_Parameter_Block(int, int x, int y, ConcreteGrade& g) {
    const int* a = &pages.active;
    const int ix = x + 75;
    Draw_Sheet_Text(x, y + 57, "Rohdichte", a);
    Draw_Sheet_Text(ix + Add_Density_Input(ix, y + 57, &g.density, &pages.active) + 3, y + 57, "kg/m\xFA", a);
    Draw_Sheet_Symbol(x, y + 80, "\xBA", "c", a);
    Add_Sheet_Scaled_Input(ix, y + 80, &g.alpha, 1, 8, 3, a);
    Draw_Sheet_Symbol(x, y + 103, "f", "ck", a);
    int w = Add_Sheet_Scaled_Input(ix, y + 103, &g.fck, 0.001, 8, 2, a);
    Draw_Sheet_Text(ix + w + 3, y + 103, "MN/m\xFD", a);
    Draw_Sheet_Symbol(x, y + 126, "\xBE", "c2", a);
    // Two hyphens three units apart read as one longer minus sign. The factor -1000 below keeps
    // the field itself positive: a strain of -0.002 goes with a field value of 2.
    Draw_Sheet_Text(x + 65, y + 126, "-", a);
    Draw_Sheet_Text(x + 68, y + 126, "-", a);
    w = Add_Sheet_Scaled_Input(ix, y + 126, &g.eps_c2, -1000, 8, 3, a);
    Draw_Sheet_Text(ix + w + 3, y + 126, "\x89", a);
    Draw_Sheet_Symbol(x, y + 149, "\xBE", "c2u", a);
    Draw_Sheet_Text(x + 65, y + 149, "-", a);
    Draw_Sheet_Text(x + 68, y + 149, "-", a);
    w = Add_Sheet_Scaled_Input(ix, y + 149, &g.eps_c2u, -1000, 8, 3, a);
    Draw_Sheet_Text(ix + w + 3, y + 149, "\x89", a);
    Draw_Sheet_Symbol(x, y + 172, "n", "c", a);
    Add_Sheet_Scaled_Input(ix, y + 172, &g.n, 1, 8, 2, a);
    Draw_Sheet_Symbol(x, y + 207, "E", "cm", a);
    // While the modulus is automatic, the field gets this value in place of the shared activity.
    // It is static because the item is handed its address.
    static int shown_only = -1;
    w = Add_Sheet_Scaled_Input(ix, y + 207, &g.Ecm, 0.001, 8, 1, g.modulus_automatic ? &shown_only : a);
    if (g.modulus_automatic) {
        // The shown values are in MN/m²: the modulus follows the shown fck.
        g.Ecm = Concrete_Ecm(g.fck * 1000) * 0.001;
    }
    const int unit = Draw_Sheet_Text(ix + w + 3, y + 207, "MN/m\xFD", a);
    Add_Sheet_Check_Box(ix + w + 3 + unit + 5, y + 207, "E-Modul automatisch ermitteln", &g.modulus_automatic, a);
    if (Get_Sheet_Text_Target() >= 0)
        Add_Bitmap_to_View_Area(Get_Sheet_Text_Target(), "tools\\velun_fcd.bmp", x + 200, y, x + 420, y + 192,
                                Nearest_RGB_Color(239, 253, 238));
    // Counted from the grade row, which passes y - 34: the last line at 207 then lies 173 below
    // that row.
    return 183;
}

// Unlike the concrete block, the rows start at y + 23, so a grade row can pass its own y
// unchanged.
int Steel_Parameter_Block(int, int x, int y, ReinforcingSteelGrade& g) {
    const int* a = &pages.active;
    const int ix = x + 75;
    if (Get_Sheet_Text_Target() >= 0)
        Add_Bitmap_to_View_Area(Get_Sheet_Text_Target(), "tools\\velun_fyk.bmp", x + 220, y, x + 436, y + 141,
                                Nearest_RGB_Color(239, 253, 238));
    Draw_Sheet_Symbol(x, y + 23, "f", "yk", a);
    int w = Add_Sheet_Scaled_Input(ix, y + 23, &g.fyk, 0.001, 8, 2, a);
    Draw_Sheet_Text(ix + w + 3, y + 23, "MN/m\xFD", a);
    Draw_Sheet_Symbol(x, y + 46, "f", "tk", a);
    w = Add_Sheet_Scaled_Input(ix, y + 46, &g.ftk, 0.001, 8, 2, a);
    Draw_Sheet_Text(ix + w + 3, y + 46, "MN/m\xFD", a);
    Draw_Sheet_Symbol(x, y + 69, "\xBE", "su", a);
    Add_Sheet_Scaled_Input(ix, y + 69, &g.eps_uk, 1000, 8, 3, a);
    Draw_Sheet_Symbol(x, y + 92, "E", "s", a);
    w = Add_Sheet_Scaled_Input(ix, y + 92, &g.Es, 0.001, 8, 1, a);
    Draw_Sheet_Text(ix + w + 3, y + 92, "MN/m\xFD", a);
    return 107;
}

namespace {
// Runs the free-definition sheet of a grade on the caller's record; a
// cancelled sheet gives the record its start value back.
template <class Grade, class Block>
int edit_free(FreeSheet& s, Grade& grade, const char* title, const char* page_title, int width, int height,
              Block block) {
    // Taken before the sheet runs, since its fields write straight into the caller's record.
    const Grade backup = grade;
    // The frame is set up once and reused by later runs.
    if (!s.set) {
        Init_Sheet_Frame(s.frame);
        s.frame.title = title;
        s.frame.width = width;
        s.frame.height = height;
        s.page.tab_label = page_title;
        s.set = true;
    }
    // The callback holds a reference to the caller's grade, while the page outlives this call. It
    // is therefore removed right after the run, before the reference can go stale.
    s.page.content = [&grade, block](int, int view_area, int) { block(view_area, grade); };
    const int r = Run_Sheet_Frame(s.frame, s.page);
    s.page.content = nullptr;
    if (!r) grade = backup;
    return r;
}
}  // namespace

int Edit_Free_Concrete(ConcreteGrade& grade) {
    // Comes before edit_free takes its backup, so a cancelled sheet leaves these start values, not
    // what the record held before the call.
    Init_Concrete_Grade(grade, 3, 0, 2200);
    return edit_free(pages.concrete_sheet, grade, "Freie Definition des Betons", "Betonparameter", 440, 220,
                     [](int view_area, ConcreteGrade& g) { Concrete_Parameter_Block(view_area, 20, 0, g); });
}

int Edit_Free_Steel(ReinforcingSteelGrade& grade) {
    // As for the concrete, the sheet opens with the start values and not with earlier entries.
    Init_Steel_Grade(grade, 0);
    return edit_free(pages.steel_sheet, grade, "Freie Definition des Stahls", "Stahlparameter", 470, 170,
                     [](int view_area, ReinforcingSteelGrade& g) { Steel_Parameter_Block(view_area, 20, 15, g); });
}

int Concrete_Grade_Row(int view_area, int x, int y, ConcreteGrade& grade, const GradeChoiceList& list, int* index) {
    // Handled before anything is drawn, so the items below already show the edited grade.
    if (link_clicked()) Edit_Free_Concrete(grade);
    Add_Sheet_Grade_Choice(x, y, list, index, &pages.active);
    int flags = 0;
    // A null index is read as the first entry.
    const int key = key_of(list, index ? *index : 0, &flags);
    int height = 0;
    if (key == 20) {
        if (pages.link)
            height = link(x - 75, y + 23, "-> Betonparameter definieren");
        else
            height = Concrete_Parameter_Block(view_area, x - 75, y - 34, grade);
    } else if (flags & 2) {
        Draw_Sheet_Text(x - 75, y + 23, "Rohdichte", &pages.active);
        const int w = Add_Density_Input(x, y + 23, &grade.density, &pages.active);
        Draw_Sheet_Text(x + w + 3, y + 23, "kg/m\xFA", &pages.active);
        height = 23;
    }
    // The user-defined grade is left out because its own block or sheet already offers this value.
    // Otherwise the row goes below whatever was drawn: after a density row it lies at y + 46 and
    // the height returned is 46.
    if (list.offers_alpha && key != 20) {
        const int row = y + height + 23;
        Draw_Sheet_Symbol(x - 75, row, "\xBA", "c", &pages.active);
        Add_Sheet_Scaled_Input(x, row, &grade.alpha, 1, 8, 3, &pages.active);
        height += 23;
    }
    return height;
}

int Concrete_Grade_Row_Labelled(int view_area, int x, int y, ConcreteGrade& grade, const GradeChoiceList& list,
                                int* index) {
    const int flags = Get_Sheet_Text_Flags(), colour = Get_Sheet_Text_Color();
    Set_Sheet_Text_Flags(flags | 0x20000);
    Set_Sheet_Text_Color(Nearest_RGB_Color(0, 0, 0));
    Draw_Sheet_Text(x, y, Cp850("Betongüte"), &pages.active);
    // Flags and colour are put back before the row is built, so that they affect the label only.
    Set_Sheet_Text_Flags(flags);
    Set_Sheet_Text_Color(colour);
    return Concrete_Grade_Row(view_area, x + 75, y, grade, list, index);
}

int Concrete_Grade_Choice(int, int x, int y, const GradeChoiceList& list, int* index) {
    Draw_Sheet_Text_Bold(x, y, Cp850("Betongüte"), &pages.active);
    Add_Sheet_Grade_Choice(x + 75, y, list, index, &pages.active);
    // No height is reported because nothing is drawn below the choice itself.
    return 0;
}

int Steel_Grade_Choice(int, int x, int y, const GradeChoiceList& list, int* index) {
    Draw_Sheet_Text_Bold(x, y, Cp850("Stahlgüte"), &pages.active);
    Add_Sheet_Grade_Choice(x + 75, y, list, index, &pages.active);
    return 0;
}

int Steel_Grade_Row(int view_area, int x, int y, ReinforcingSteelGrade& grade, const GradeChoiceList& list,
                    int* index) {
    if (link_clicked()) Edit_Free_Steel(grade);
    Draw_Sheet_Text_Bold(x, y, Cp850("Stahlgüte"), &pages.active);
    Add_Sheet_Grade_Choice(x + 75, y, list, index, &pages.active);
    const int key = key_of(list, index ? *index : 0);
    // Key 5 is the user-defined steel; other grades need nothing below the choice.
    if (key != 5) return 0;
    if (pages.link) return link(x, y + 23, "-> Stahlparameter definieren");
    return Steel_Parameter_Block(view_area, x, y, grade);
}

int Program_Notes_Page(int view_area, std::array<int, 4>& notes, int page_width) {
    // The button sets the variable; the next build acts on it before counting, so the page at once
    // shows no note as switched off.
    if (pages.reactivate) {
        notes = {1, 1, 1, 1};
        pages.reactivate = 0;
    }
    int k = 0;
    // A zero entry is a note switched off.
    for (int n : notes) k += n == 0 ? 1 : 0;
    const int middle = page_width / 2;
    const std::string first = "Von insgesamt " + Number_Word(4, 0) + Cp850(" möglichen Programmhinweisen ") +
                              (k < 2 ? "ist" : "sind");
    Draw_Sheet_Text_Centred(middle, 50, first, &pages.active);
    const int colour = Get_Sheet_Text_Color();
    Set_Sheet_Text_Color(Nearest_RGB_Color(0, 95, 0));
    const int flags = Get_Sheet_Text_Flags();
    Set_Sheet_Text_Flags(flags | 0x10000);
    // No note switched off reads "keiner" (the number words start at one).
    Draw_Sheet_Text_Centred(middle, 75, k == 0 ? std::string("keiner") : Number_Word(k, 0), &pages.active);
    Set_Sheet_Text_Flags(flags);
    Set_Sheet_Text_Color(colour);
    Draw_Sheet_Text_Centred(middle, 100, "deaktiviert.", &pages.active);
    char tip[64];
    std::snprintf(tip, sizeof tip, "%d %s wieder aktivieren", k, k < 2 ? "Hinweis" : "Hinweise");
    // The button keeps to an address, hence static values. It is on only if there is something to
    // reactivate.
    static int on = 1, off = 0;
    if (view_area >= 0)
        Add_Bitmap_Button_to_View_Area(view_area, middle - 106, 130, 212, 21, "but_hinweise_reaktivieren.bmp", 0,
                                       Nearest_RGB_Color(255, 251, 240), 18, tip, 1, &pages.reactivate, k ? &on : &off);
    // The integer division rounds down: a middle of 400 gives a box from 218 to 583, still 365
    // wide.
    const int box_left = middle - 365 / 2, box_right = box_left + 365;
    const int green = Nearest_RGB_Color(0, 95, 0);
    if (view_area >= 0) {
        Add_Filled_Rect_to_View_Area(view_area, box_left, 202, box_right, 262, Nearest_RGB_Color(240, 240, 240));
        Add_Line_to_View_Area(view_area, box_left, 202, box_right, 202, green);
        Add_Line_to_View_Area(view_area, box_right, 202, box_right, 262, green);
        Add_Line_to_View_Area(view_area, box_right, 262, box_left, 262, green);
        Add_Line_to_View_Area(view_area, box_left, 262, box_left, 202, green);
        // Drawn after the border, as it covers part of the upper line at 202 to make room for the
        // heading.
        Add_Filled_Rect_to_View_Area(view_area, box_left + 10, 193, box_left + 130, 210, Nearest_RGB_Color(255, 251, 240));
    }
    Draw_Sheet_Text_Bold(box_left + 14, 206, "Programmhinweise", &pages.active);
    const char* lines[4] = {"Programmhinweise machen den Anwender darauf aufmerksam, dass die",
                            "aktuellen Einstellungen entweder den Anwendungsvoraussetzungen nicht",
                            "entsprechen oder zu ungültigen bzw. außergewöhnlichen Ergebnissen", "führen."};
    for (int i = 0; i < 4; ++i) Draw_Sheet_Text_Small(box_left + 8, 221 + 10 * i, Cp850(lines[i]), &pages.active);
    // The lower edge of the box, measured from the top of the page.
    return 262;
}
