// Taking over the result of a generation run: the sheet "Übernahmemodus" shows
// the number of collectives and offers to adopt them into the check now
// ("Generierung jetzt durchführen") or to store the settings as a generation
// rule that the calculation runs later ("Generierungsvorschrift speichern"),
// within the limits of the generator.

#include "sheets/lkom_adoption.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/lkom_gen.h"
#include "checkset/checks_manager.h"
#include "checkset/checks_tree.h"
#include "checkset/nchw_auto.h"
#include "checkset/xnchw_block.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheet_texts.h"
#include "platform/sheets.h"
#include "sheets/sheet_place.h"

namespace {

// The texts beside the choice list stand in lines as they are written; the
// sheet is wide enough for the longest of them in the sheet font (341 pixels
// from x 118), with the box of the count, the separator, the choice area and
// the OK button following its right edge.
constexpr int kAdoptionWidth = 470, kAdoptionHeight = 380;
constexpr int kRight = kAdoptionWidth - 4;  // right edge of the area of a choice's texts

// The picture of the overview button, 40 x 36: a list of collectives under a
// magnifying glass ('#' set).
constexpr const char* kOverviewPattern[36] = {
    "........................................",
    "........................................",
    "........................................",
    "...########################.............",
    "...#......................#.............",
    "...#......................#.............",
    "...#......................#.............",
    "...#...################...#.............",
    "...#......................#.............",
    "...#......................#.............",
    "...#......................#.............",
    "...#...############.......#.............",
    "...#...................#####............",
    "...#.................#########..........",
    "...#...............####...#.####........",
    "...#...################...#...##........",
    "...#..............##......#....##.......",
    "...#..............##......#....##.......",
    "...#.............##.......#.....##......",
    "...#...############.......#.....##......",
    "...#.............##.......#.....##......",
    "...#.............##.......#.....##......",
    "...#.............##.......#.....##......",
    "...#...################...#....##.......",
    "...#..............##......#....##.......",
    "...#...............##.....#...##........",
    "...#...............####...#.####........",
    "...#...############..#############......",
    "...#...................#####...####.....",
    "...#......................#.....####....",
    "...########################......####...",
    "..................................####..",
    "...................................####.",
    "....................................####",
    ".....................................###",
    "......................................##"};

const Raster* Overview_Raster() {
    static const Raster r = [] {
        Raster p;
        p.width = 40;
        p.height = 36;
        for (const char* row : kOverviewPattern)
            for (int byte = 0; byte < 5; ++byte) {
                std::uint8_t bits = 0;
                for (int b = 0; b < 8; ++b)
                    if (row[byte * 8 + b] == '#') bits = static_cast<std::uint8_t>(bits | (0x80 >> b));
                p.bits.push_back(bits);
            }
        return p;
    }();
    return &r;
}

// The part of "nchwgene.bmp" of a choice beside the choice list; grey
// (192, 192, 192) is transparent.
void Show_Picture(int x0, int y0, int choice) {
    if (choice == 0)
        pxDrawPartialTransparentDIB("nchwgene.bmp", 0, 0, 80, 100, x0 + 26, y0 + 132, x0 + 98, y0 + 233, 0, 0, 192,
                                    192, 192);
    else if (choice == 1)
        pxDrawPartialTransparentDIB("nchwgene.bmp", 70, 0, 150, 100, x0 + 26, y0 + 132, x0 + 98, y0 + 233, 0, 0, 192,
                                    192, 192);
}
constexpr int kCodeChoice = 1, kCodeOverview = 2, kCodeOk = 10, kCodeCancel = 11;

struct Limits {
    int stored = 0, generated = 0, middle = 0, immediate = 0;
};
Limits Current_Limits() {
    Limits l;
    Get_Lkom_Limits(&l.stored, &l.generated, &l.middle, &l.immediate);
    return l;
}

void Adoption_Message(std::initializer_list<const char*> lines) {
    Init_Message();
    for (const char* l : lines) Fill_Message(Cp850(l));
    Draw_Message();
}

void Adoption_Text(int x0, int y0, int x, int y, const char* utf8) {
    Draw_Funny_Text_to_PS(x0 + x, y0 + y, Cp850(utf8).c_str(), 0x1000, 0);
}

// Rebuilds the checks manager's tree (while the manager is open) and shows
// the record the take-over leaves to look at, the check or a rule of it,
// selected and visible, with its panel.
void Refresh_Tree(const Nchw* check, const NchwLkomGenRule* rule) {
    NchwTreeState& t = Nchw_Tree_State();
    if (check && t.Nchw_Tree_Exists) t.Nchw_Tree_Selection = {check->number, -1, -1, rule ? rule->number : -1};
    auto& h = Nchw_Refresh_Hooks();
    if (h.clear_tree) h.clear_tree();
    if (h.build_tree) h.build_tree();
    if (t.Nchw_Tree_Exists && t.Nchw_Tree && t.shown) Nchw_Tree_Event(t.Nchw_Tree, t.shown, TREE_EVENT_CHECK, 0);
}

void Delete_Collectives(Nchw* check) {
    while (!check->lkoms.empty()) Delete_Nchw_Lkom(check->lkoms.back().get());
}

// The picture area, and beside the list the texts of the choice shown
// before, painted over in the sheet's background; those texts and the paint
// before are forgotten, so that a redraw of the sheet never shows them under
// the new ones.
void Clear_Choice(int x0, int y0, int choice) {
    Forget_Prop_Sheet_Statics(x0 + 26, y0 + 132, x0 + 98, y0 + 234);
    Draw_Coloured_Area_to_PS(x0 + 26, y0 + 132, x0 + 98, y0 + 234, GetVURColor(-1));
    if (choice != 2) {
        Forget_Prop_Sheet_Statics(x0 + 117, y0 + 154, x0 + kRight, y0 + 234);
        Draw_Coloured_Area_to_PS(x0 + 117, y0 + 154, x0 + kRight, y0 + 234, GetVURColor(-1));
    }
}

// The texts of a choice beside the picture.
void Show_Choice(int x0, int y0, int choice) {
    if (choice == 0) {
        Adoption_Text(x0, y0, 118, 166, "Alle sich ergebenden Lastkollektive werden jetzt");
        Adoption_Text(x0, y0, 118, 181, "erzeugt und erscheinen sofort im Objektfenster");
        Adoption_Text(x0, y0, 118, 196, "der Nachweisverwaltung.");
        Adoption_Text(x0, y0, 118, 216, "Vorteil:  Lastkollektive können einzeln augewählt,");
        Adoption_Text(x0, y0, 167, 231, "nachbearbeitet oder gelöscht werden.");
    } else if (choice == 1) {
        Adoption_Text(x0, y0, 118, 166, "Im Objektfenster der Nachweisverwaltung erscheint");
        Adoption_Text(x0, y0, 118, 181, "das nebenstehende Symbol. Die Durchführung der");
        Adoption_Text(x0, y0, 118, 196, "Generierungsvorschrift erfolgt im Rechenprogramm.");
        Adoption_Text(x0, y0, 118, 216, "Vorteil:  Die Generierungsvorschrift kann zu einem");
        Adoption_Text(x0, y0, 167, 231, "späteren Zeitpunkt geändert werden.");
    }
}

}  // namespace

LkomAdoptionState& Lkom_Adoption_State() {
    static LkomAdoptionState s;
    return s;
}

void Reset_Lkom_Adoption() { Lkom_Adoption_State() = LkomAdoptionState{}; }

AdoptionChoices Lkom_Adoption_Choices(int n, bool rule_edited) {
    const Limits l = Current_Limits();
    const bool no_rules = Lkom_Adoption_State().No_Gen_Rules != 0;
    AdoptionChoices c;
    c.adopt_red = n > l.immediate;
    c.store_offered = l.stored > 0 && !no_rules;
    c.store_red = n > l.stored;
    c.initial = (n <= l.stored && !no_rules) ? 1 : 0;
    if (rule_edited) c.initial = 1;
    if (n > l.immediate) {
        c.initial = 1;
        if (n > l.stored || no_rules) c.initial = 2;
    }
    return c;
}

int Lkom_Adoption_Sheet(Nchw* check, NchwLkomGenRule* rule, int n, bool has_collectives) {
    auto& st = Lkom_Adoption_State();
    const Limits l = Current_Limits();
    const AdoptionChoices ch = Lkom_Adoption_Choices(n, rule != nullptr);
    int choice = ch.initial;
    int delete_box = 0;
    const SheetFrame frame = Place_Sheet_At_Centre(st.centre_x, st.centre_y, kAdoptionWidth, kAdoptionHeight);
    int x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, Cp850("Übernahmemodus").c_str(), 40, 0);
    Adoption_Text(x1, y1, 117, 117, "Wählen Sie eine der folgenden Möglichkeiten");
    Draw_Funny_Line_to_PS(x1 + 1, y1 + 281, x1 + kAdoptionWidth - 1, y1 + 281, 1);
    Adoption_Text(x1, y1, 82, 308, "Klicken Sie auf das nebenstehende Symbol, um die");
    Adoption_Text(x1, y1, 82, 325, "sich aktuell ergebenden Lastkollektive einzusehen.");
    Draw_Funny_Area_to_PS(1, x1 + 28, y1 + 45, x1 + kAdoptionWidth - 30, y1 + 92, 0);
    Adoption_Text(x1, y1, 36, 64, "Unter Berücksichtigung der aktuell definierten");
    Adoption_Text(x1, y1, 36, 81, "Einschränkungen ergeben sich");
    char count[64];
    if (n > l.generated) std::snprintf(count, sizeof count, "über %d Lastkollektive.", l.generated);
    else std::snprintf(count, sizeof count, "%d Lastkollektive.", n);
    // The count follows the words before it after a blank, bold.
    const int count_x = std::max(217, 36 + Prop_Sheet_Text_Width(Cp850("Einschränkungen ergeben sich "), 0x1000));
    Adoption_Text(x1, y1, count_x, 81, count);
    Adoption_Text(x1, y1, count_x + 1, 81, count);
    const int box = Add_Logical_Button_to_PS(x1 + 39, y1 + 248, has_collectives ? 1 : -1, 0, &delete_box, 0, 1,
                                             nullptr, nullptr);
    Add_Aligned_Connected_Text_to_Button_of_PS(box, Cp850("bestehende Lastkollektive zum Nachweis vorher löschen").c_str(),
                                               0x1000, -1);
    const int list = Add_Stringlist_to_PS(x1 + 118, y1 + 125, 1, kCodeChoice, 28, 5, 3, &choice);
    const int red = Nearest_Color_Index(255, 0, 0);
    Fill_Stringlist_of_PS(list, ch.adopt_red ? red : -1, Cp850("Generierung jetzt durchführen").c_str());
    if (ch.store_offered) Fill_Stringlist_of_PS(list, ch.store_red ? red : -1, "Generierungsvorschrift speichern");
    const int ok = Add_Single_Button_to_PS(x1 + kAdoptionWidth - 48, y1 + 352, 1, kCodeOk, "", SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 24, y1 + 352, 1, kCodeCancel, "", SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + kAdoptionWidth / 2 - 12, y1 + 352, 1, 0, "", "");
    Add_Single_Button_to_PS(x1 + 27, y1 + 294, 1, kCodeOverview, "", Overview_Raster(), 0);
    if (choice == 2) {
        Change_Activity_PS(list, -1);
        Change_Activity_PS(ok, -1);
        Change_Activity_PS(box, -1);
        Fill_Stringlist_of_PS(list, -1, " ");
        Adoption_Text(x1, y1, 118, 166, "Es existiert im aktuell bearbeiteten Modul");
        Adoption_Text(x1, y1, 118, 181, "keine Methode, die so viele Lastkollektive");
        Adoption_Text(x1, y1, 118, 196, "verwalten kann.");
        Adoption_Text(x1, y1, 118, 216, "Verringern Sie die Anzahl der Lastkollektive!");
        Adoption_Text(x1, y1, 119, 216, "Verringern Sie die Anzahl der Lastkollektive!");
    } else {
        Show_Choice(x1, y1, choice);
    }
    // Closing the window cancels.
    Set_Windows_Break_Button(kCodeCancel);
    Activate_Prop_Sheet();
    // The picture goes on the sheet as it is shown (activating draws the
    // sheet anew).
    Show_Picture(x1, y1, choice);
    int result = -1;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kCodeChoice) {
            if (choice == 0 && n > l.immediate) {
                Adoption_Message({"Es ergeben sich zu viele", "Lastkollektive für die", "ausgewählte Methode!"});
                choice = 1;
            } else if (choice == 0 && rule) {
                Adoption_Message({"Die Lastkollektive ergeben sich aus einer bereits",
                         "definierten Lastkollektiv-Generierungsvorschrift.",
                         "Wenn Sie \"Generierung jetzt durchführen\" wählen,", "werden die Lastkollektive erzeugt und die",
                         "Generierungsvorschrift aufgegeben."});
            }
            Clear_Choice(x1, y1, choice);
            Show_Picture(x1, y1, choice);
            Show_Choice(x1, y1, choice);
        } else if (code == kCodeOverview) {
            Nchw_Model_State().Cur_Nchw_Lkom =
                Generated_Lkom_Nchw().lkoms.empty() ? nullptr : Generated_Lkom_Nchw().lkoms.front().get();
            if (st.overview) st.overview(Generated_Lkom_Nchw());
            Nchw_Model_State().Cur_Nchw_Lkom = nullptr;
        } else if (code == kCodeOk || code == kCodeCancel || code < 0) {
            Follow_Sheet_Displacement(st.centre_x, st.centre_y);
            result = code == kCodeOk ? choice : -1;
            break;
        }
    }
    Undefine_Prop_Sheet();
    st.keep_existing = delete_box ? 0 : 1;
    (void)check;
    return result;
}

void Adopt_Generated_Lkoms(Nchw* check, NchwLkomGenRule* rule) {
    if (!check) return;
    auto& st = Lkom_Adoption_State();
    Nchw& pseudo = Generated_Lkom_Nchw();
    if (pseudo.lkoms.empty()) {
        // Nothing was generated: the check's collectives go only when asked.
        if (st.keep_existing == 0 && !check->lkoms.empty()) {
            Init_Message();
            Fill_Message(Cp850("Es wurden keine Lastkollektive erzeugt."));
            Fill_Message(Cp850("Sollen die bestehenden Lastkollektive des Nachweises gelöscht werden?"));
            if (Answer_is_Yes(0)) Delete_Collectives(check);
        }
        Select_Generation_Nchw();
        // The edited rule stays: it is shown instead of its check.
        Refresh_Tree(check, rule);
        return;
    }
    if (st.keep_existing == 0) Delete_Collectives(check);
    if (rule) Delete_Lkom_Gen_Rule(rule);
    for (auto& c : pseudo.lkoms) check->lkoms.push_back(std::move(c));
    pseudo.lkoms.clear();
    int number = 0;
    for (auto& c : check->lkoms) {
        c->owner = check;
        c->number = ++number;
    }
    Refresh_Tree(check, nullptr);
}

NchwLkomGenRule* Store_Generation_Result(Nchw* check, NchwLkomGenRule* rule) {
    if (!check) return nullptr;
    if (Lkom_Adoption_State().keep_existing == 0) Delete_Collectives(check);
    // The collectives of the run are discarded; the count of the run stays
    // with the rule.
    const int kept = Lkom_Gen_State().N_GENERATED_LKOMS_EXIST;
    Select_Generation_Nchw();
    Lkom_Gen_State().N_GENERATED_LKOMS_EXIST = kept;
    NchwLkomGenRule* stored = Store_Generation_Rule(check, rule);
    Refresh_Tree(check, stored);
    return stored;
}
