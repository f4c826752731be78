// The choice of a check type for a new check: the dialog "einen neuen Nachweis
// hinzufügen" with the tree of groups and types of the definition file on the
// left and the description of the selected type on the right.

#include "checkset/type_dialog.h"

#include <algorithm>

#include "checkset/nchw_types.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

// Lets the user pick a check type in a loop that ends with a button. Each round redraws the tree
// from the node list, and a click leaves the address of the hit node in the shared static state
// below. The loop then selects that node, opens or closes it if it is a group, and repaints the
// description. The same row walk serves the drawing and the row list, so both place a node at the
// same height. Selection and window centre live on between calls, so the dialog reopens where it
// was left.
struct DialogState {
    NchwStructNode* selected = nullptr;
    int centre_x = -1, centre_y = -1;
    // The node whose hot spot was clicked, since the last click.
    ViewAreaValue clicked = 0;
};
DialogState& Dialog_State() {
    static DialogState s;
    return s;
}

// Visits the shown rows from `first` and its siblings on: each node at its
// level and baseline, then, for an open node, its children one level deeper.
template <class Row>
void Walk_Rows(NchwStructNode* first, int level, int& y, Row&& row) {
    // y is shared by the whole recursion: each shown row moves it on by 14, children included, and
    // on return it holds the next free baseline. A closed node's children are skipped and take up
    // no height.
    for (NchwStructNode* n = first; n; n = n->nextSibling()) {
        row(n, level, y);
        y += 14;
        if (n->open && !n->children.empty()) Walk_Rows(n->firstChild(), level + 1, y, row);
    }
}

// 1, 2 and 4 are bits and 3, 5, 6 and 7 their sums: 5 = 1 + 4 gives "Stahlbeton und Holz". 8, 16
// and 32 count only alone. Null tells Describe_Nchw_Type to fall back to 63.
const char* Material_Text(int m) {
    switch (m) {
    case 1: return "Stahlbeton";
    case 2: return "Stahl";
    case 3: return "Stahlbeton und Stahl";
    case 4: return "Holz";
    case 5: return "Stahlbeton und Holz";
    case 6: return "Stahl und Holz";
    case 7: return "Stahlbeton, Stahl und Holz";
    case 8: return "benutzerdefinierte Materialien";
    case 16: return "Stahlbeton (Brückenbau)";
    case 32: return "Aluminium";
    default: return nullptr;
    }
}

// Bits again: 6 = 2 + 4 gives "häufig oder quasiständig". 7, the sum of the three, is left out on
// purpose of the caller, which shows it and unknown values as "frei wählbar".
const char* Combination_Text(int c) {
    switch (c) {
    case 1: return "selten";
    case 2: return "häufig";
    case 3: return "selten oder häufig";
    case 4: return "quasiständig";
    case 5: return "selten oder quasiständig";
    case 6: return "häufig oder quasiständig";
    case 8: return "nicht-häufig";
    default: return nullptr;
    }
}

}  // namespace

// Also drops the bare pointer to the selected node, which must not outlive the tree it points
// into. The next dialog starts centred on the screen again.
void Reset_Nchw_Type_Dialog() { Dialog_State() = DialogState{}; }

std::vector<NchwTypeTreeRow> Nchw_Type_Tree_Rows() {
    std::vector<NchwTypeTreeRow> rows;
    NchwTypeState& s = Nchw_Type_State();
    if (!s.root) return rows;
    // Must equal the starting baseline in Draw_Nchw_Type_Tree, or hits would miss the drawn rows.
    // The root has no row of its own; its children are level 0.
    int y = 43;
    Walk_Rows(s.root->firstChild(), 0, y,
              [&](NchwStructNode* n, int level, int row_y) { rows.push_back({n, level, row_y}); });
    return rows;
}

NchwStructNode* Nchw_Type_Tree_Hit(int y) {
    // A row covers 14 pixels, both ends included, so rows meet without gap or overlap: baseline 43
    // takes 33 to 46, baseline 57 takes 47 to 60.
    for (const NchwTypeTreeRow& r : Nchw_Type_Tree_Rows())
        if (y >= r.y - 10 && y <= r.y + 3) return r.node;
    return nullptr;
}

void Select_Nchw_Type_Node(NchwStructNode* node) {
    if (!node) return;
    Dialog_State().selected = node;
    // Type number 0 marks a group. A group becomes the selected node too, which disables the OK
    // button until a type is picked.
    if (node->typeId == 0) node->open = !node->open;
}


// The order of the first four lines is fixed, because Nchw_Type_Description_Font knows the
// description and the number by their indices 2 and 3.
std::vector<std::string> Describe_Nchw_Type(NchwType& t) {
    std::vector<std::string> out;
    auto add = [&](const std::string& s) { out.push_back(s); };
    auto add_utf8 = [&](const char* s) { out.push_back(Cp850(s)); };
    add_utf8("BEZEICHNUNG:");
    // Name and description go in as they are stored; only the literals of this source pass through
    // Cp850.
    add(t.name);
    add(t.description);
    add("interne Nummer = " + std::to_string(t.id));
    add_utf8("MATERIAL:");
    if (const char* m = Material_Text(t.material)) {
        add_utf8(m);
    } else {
        t.material = 63;
        add_utf8("alle Materialien");
    }
    add_utf8("KOMBINATIONSTYPEN:");
    // Only the lowest bit of each mask counts. When just one way of combining is allowed it is
    // shown as required, since the other is ruled out.
    const bool e = t.extrMask & 1, l = t.lkomMask & 1;
    if (e && l) {
        add_utf8("Extremierungen erlaubt");
        add_utf8("Lastkollektive erlaubt");
    } else if (e) {
        add_utf8("Extremierungen erforderlich");
        add_utf8("Lastkollektive nicht möglich");
    } else if (l) {
        add_utf8("Extremierungen nicht möglich");
        add_utf8("Lastkollektive erforderlich");
    } else {
        add_utf8("Extremierungen nicht möglich");
        add_utf8("Lastkollektive nicht möglich");
    }
    add_utf8("NACHWEISTYP:");
    if (t.checkKind == 1) {
        add_utf8("Tragfähigkeitsnachweis");
    } else if (t.checkKind == 2) {
        add_utf8("Gebrauchstauglichkeitsnachweis");
        add_utf8("KOMBINATION:");
        // The combination is looked up, and replaced by 7 where unknown, for kind 2 only; with
        // other kinds it is neither shown nor changed.
        if (const char* c = Combination_Text(t.combination)) {
            add_utf8(c);
        } else {
            t.combination = 7;
            add_utf8("frei wählbar");
        }
    } else if (t.checkKind == 3) {
        add_utf8("frei wählbar");
    } else {
        t.checkKind = 0;
        add_utf8("irelevant");
    }
    add_utf8("KOMBINATIONSREGEL:");
    // An unknown rule shows as "einstellbar" but keeps its value, unlike material, kind and
    // combination.
    switch (t.rule) {
    case 1: add_utf8("DIN1055-100"); break;
    case 2: add_utf8("Eurocode"); break;
    case 4: add_utf8("DIN 18800"); break;
    case 8: add_utf8("charakteristisch"); break;
    case 16: add_utf8("DIN 1072"); break;
    case 32: add_utf8("Brückenbau"); break;
    default: add_utf8("einstellbar"); break;
    }
    add_utf8("OPTIONEN:");
    add_utf8(t.optionCount > 0 ? "einstellbar" : "keine");
    add_utf8("RECHENMODUS:");
    add_utf8(t.calcMode == 1   ? "lineare Schnittgrößenberechnung"
             : t.calcMode == 2 ? "nichtlineare Schnittgrößenberechnung"
                               : "keine Angaben");
    return out;
}

void Draw_Nchw_Type_Subtree(int area, int x, int& y, NchwStructNode* first) {
    // Turns the label's x back into a level: 34 gives 0, 48 gives 1, 62 gives 2. An x left of 34
    // counts as level 0.
    const int level = std::max(0, (x - 34) / 14);
    Walk_Rows(first, level, y, [area](NchwStructNode* n, int row_level, int row_y) {
        // A selected group is not highlighted, only a selected type.
        const bool chosen = n == Dialog_State().selected && n->typeId != 0;
        const int lx = 34 + 14 * row_level;
        Add_Filled_Rect_to_View_Area(area, 0, row_y - 10, 295, row_y + 3, chosen ? n->selBackground : n->background);
        Add_Text_to_View_Area(area, lx, row_y, n->label.c_str(), n->textStyle, chosen ? WHITE_CI : n->textColour, 0);
        Add_Filled_Rect_to_View_Area(area, lx - 13, row_y - 8, lx - 5, row_y, chosen ? WHITE_CI : n->symbolColour);
        if (n->typeId == 0) {
            // The group's box: minus when open, plus when closed.
            Add_Filled_Rect_to_View_Area(area, lx - 28, row_y - 8, lx - 19, row_y, WHITE_CI);
            Add_Line_to_View_Area(area, lx - 26, row_y - 4, lx - 21, row_y - 4, BLACK_CI);
            if (!n->open) Add_Line_to_View_Area(area, lx - 24, row_y - 6, lx - 24, row_y - 2, BLACK_CI);
        }
        // The node's address is the value of its hot spot. A click puts it into the static dialog
        // state, whose address stays valid after this function has returned.
        Add_Hot_Spot_to_View_Area(area, 0, row_y - 10, 295, row_y + 3, reinterpret_cast<ViewAreaValue>(n),
                                  &Dialog_State().clicked);
    });
}

void Draw_Nchw_Type_Tree(int area) {
    Clear_View_Area(area);
    Add_Text_to_View_Area(area, 6, 20, "Auswahl der Nachweistypen", 4096, BLACK_CI, 0);
    Add_Line_to_View_Area(area, 6, 24, 170, 24, BLACK_CI);
    NchwTypeState& s = Nchw_Type_State();
    int y = 43;
    if (s.root) Draw_Nchw_Type_Subtree(area, 34, y, s.root->firstChild());
    Update_View_Area(area);
}

int Nchw_Type_Description_Font(const std::string& line, std::size_t index) {
    static const char* const captions[] = {"BEZEICHNUNG:", "MATERIAL:",   "KOMBINATIONSTYPEN:", "NACHWEISTYP:",
                                           "KOMBINATION:", "KOMBINATIONSREGEL:", "OPTIONEN:", "RECHENMODUS:"};
    // The type's description and its internal number follow its name.
    if (index == 2 || index == 3) return 4098;
    // The captions are plain ASCII, the same bytes in UTF-8 and code page 850, so the converted
    // lines can be compared with these literals.
    for (const char* c : captions)
        if (line == c) return 4098;
    return 4096;
}

namespace {

// The description panel of a type: captions with a grey rule under them.
void Draw_Type_Description(int x1, int y1, NchwType& t) {
    const int grey = Nearest_RGB_Color(128, 128, 128);
    int y = y1 + 55;
    const std::vector<std::string> lines = Describe_Nchw_Type(t);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int font = Nchw_Type_Description_Font(lines[k], k);
        Draw_Funny_Text_to_PS(x1 + 336, y, lines[k].c_str(), font, 0);
        // Description and number share the caption font, so the closing colon decides which lines
        // get the rule.
        if (font == 4098 && !lines[k].empty() && lines[k].back() == ':') {
            pxFgc(grey);
            pxLine(x1 + 336, y + 3, x1 + 580, y + 3);
        }
        y += 14;
    }
}

}  // namespace

const NchwType* Select_Nchw_Type_Dialog() {
    DialogState& s = Dialog_State();
    // A negative centre means not yet placed: the first call takes the middle of the screen.
    if (s.centre_x < 0) {
        s.centre_x = NPIXEL_X / 2;
        s.centre_y = NPIXEL_Y / 2;
    }
    // The frame is 590 by 386 around the centre. The frame check gets the corners by address and
    // may move them, so later positions are counted from x1 and y1.
    int x1 = s.centre_x - 295, y1 = s.centre_y - 193, x2 = x1 + 590, y2 = y1 + 386;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, Cp850("einen neuen Nachweis hinzufügen").c_str(), 10, 0);
    Set_Windows_Break_Button(2);
    Add_Single_Button_to_PS(x1 + 8, y1 + 357, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 280, y1 + 357, 1, 0, "?", "XNCHW_GLOBAL");
    const int ok = Add_Single_Button_to_PS(x1 + 552, y1 + 357, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    // Clicks left of the slider reach the tree; the slider scrolls it.
    Add_Escape_Area_to_PS(x1 + 8, y1 + 39, x1 + 302, y1 + 344, 1, 3);
    const int area = Define_View_Area(x1 + 8, y1 + 39, x1 + 322, y1 + 344, 0, 1);
    msStCu(x1 + 16, y1 + 365);
    Activate_Prop_Sheet();
    for (;;) {
        // Redrawn in each round, because a click can change the highlight, the open groups and
        // with them the rows below.
        Draw_Nchw_Type_Tree(area);
        // A selection kept from an earlier call enables OK at once.
        Change_Activity_PS(ok, s.selected && s.selected->typeId != 0 ? 1 : -1);
        const int event = Edit_Prop_Sheet();
        if (event == 3) {
            // Cleared before the event is handled, so that a click beside the rows or on the
            // slider does not repeat the last hit.
            s.clicked = 0;
            Handle_View_Area_Event(area);
            if (auto* hit = reinterpret_cast<NchwStructNode*>(s.clicked)) {
                Select_Nchw_Type_Node(hit);
                pxFgc(MENUE_CI);
                // The old description is wiped for a group as well, which leaves the panel empty.
                pxRect(x1 + 330, y1 + 40, x1 + 584, y1 + 350);
                if (hit->typeId != 0)
                    for (auto& t : Nchw_Type_State().types)
                        if (t->complete && t->id == hit->typeId) {
                            Draw_Type_Description(x1, y1, *t);
                            break;
                        }
            }
            s.clicked = 0;
            continue;
        }
        int dx = 0, dy = 0;
        // The distance the user moved the window goes into the kept centre, and is asked for while
        // the sheet still exists.
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        s.centre_x += dx;
        s.centre_y += dy;
        Undefine_View_Area(area);
        Undefine_Prop_Sheet();
        // Event 1 is the OK button. The selection is tested again here, so a group gives null like
        // a cancel.
        if (event == 1 && s.selected && s.selected->typeId != 0) return Find_Nchw_Type(s.selected->typeId);
        return nullptr;
    }
}
