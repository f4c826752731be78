// The choice of a check type for a new check: the dialog "einen neuen Nachweis
// hinzufügen" with the tree of groups and types of the definition file on the
// left and the description of the selected type on the right.

#include "checkset/type_dialog.h"

#include "checkset/nchw_types.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

struct DialogState {
    NchwStructNode* selected = nullptr;
    int centre_x = -1, centre_y = -1;
};
DialogState& State() {
    static DialogState s;
    return s;
}

void Collect(NchwStructNode* node, int level, int& y, std::vector<NchwTypeTreeRow>& rows) {
    for (auto& child : node->children) {
        rows.push_back({child.get(), level, y});
        y += 14;
        if (child->open && !child->children.empty()) Collect(child.get(), level + 1, y, rows);
    }
}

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

void Reset_Nchw_Type_Dialog() { State() = DialogState{}; }

std::vector<NchwTypeTreeRow> Nchw_Type_Tree_Rows() {
    std::vector<NchwTypeTreeRow> rows;
    NchwTypeState& s = Nchw_Type_State();
    if (!s.root) return rows;
    int y = 43;
    Collect(s.root.get(), 0, y, rows);
    return rows;
}

NchwStructNode* Nchw_Type_Tree_Hit(int y) {
    for (const NchwTypeTreeRow& r : Nchw_Type_Tree_Rows())
        if (y >= r.y - 10 && y <= r.y + 3) return r.node;
    return nullptr;
}

void Select_Nchw_Type_Node(NchwStructNode* node) {
    if (!node) return;
    State().selected = node;
    if (node->typeId == 0) node->open = !node->open;
}


std::vector<std::string> Describe_Nchw_Type(NchwType& t) {
    std::vector<std::string> out;
    auto add = [&](const std::string& s) { out.push_back(s); };
    auto add_utf8 = [&](const char* s) { out.push_back(Cp850(s)); };
    add_utf8("BEZEICHNUNG:");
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

void Draw_Nchw_Type_Tree(int x0, int y0, int x2, int y2) {
    pxFgc(WHITE_CI);
    pxRect(x0, y0, x2, y2);
    Draw_Funny_Text_to_PS(x0 + 6, y0 + 20, "Auswahl der Nachweistypen", 4096, 0);
    pxFgc(BLACK_CI);
    pxLine(x0 + 6, y0 + 24, x0 + 170, y0 + 24);
    for (const NchwTypeTreeRow& r : Nchw_Type_Tree_Rows()) {
        if (y0 + r.y + 3 > y2) break;
        const NchwStructNode& n = *r.node;
        const bool chosen = &n == State().selected && n.typeId != 0;
        const int x = x0 + 34 + 14 * r.level, y = y0 + r.y;
        pxFgc(chosen ? n.selBackground : n.background);
        pxRect(x0, y - 10, x0 + 295, y + 3);
        pxFgc(chosen ? WHITE_CI : n.symbolColour);
        pxRect(x - 13, y - 8, x - 5, y);
        if (n.typeId == 0) {
            pxFgc(WHITE_CI);
            pxRect(x - 28, y - 8, x - 19, y);
            pxFgc(BLACK_CI);
            pxLine(x - 26, y - 4, x - 21, y - 4);
            if (!n.open) pxLine(x - 24, y - 6, x - 24, y - 2);
        }
        pxFgc(chosen ? WHITE_CI : n.textColour);
        pxBTxt(x, y - 10, x0 + 295, y + 3, n.label.c_str(), static_cast<int>(n.label.size()), 0);
    }
}

const NchwType* Select_Nchw_Type_Dialog() {
    DialogState& s = State();
    if (s.centre_x < 0) {
        s.centre_x = NPIXEL_X / 2;
        s.centre_y = NPIXEL_Y / 2;
    }
    int x1 = s.centre_x - 295, y1 = s.centre_y - 193, x2 = x1 + 590, y2 = y1 + 386;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, Cp850("einen neuen Nachweis hinzufügen").c_str(), 10, 0);
    Set_Windows_Break_Button(2);
    Add_Single_Button_to_PS(x1 + 8, y1 + 357, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 280, y1 + 357, 1, 0, "?", "XNCHW_GLOBAL");
    const int ok = Add_Single_Button_to_PS(x1 + 552, y1 + 357, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Escape_Area_to_PS(x1 + 8, y1 + 39, x1 + 302, y1 + 344, 1, 3);
    msStCu(x1 + 16, y1 + 365);
    Activate_Prop_Sheet();
    for (;;) {
        Draw_Nchw_Type_Tree(x1 + 8, y1 + 39, x1 + 322, y1 + 344);
        Change_Activity_PS(ok, s.selected && s.selected->typeId != 0 ? 1 : -1);
        const int event = Edit_Prop_Sheet();
        if (event == 3) {
            NchwStructNode* hit = Nchw_Type_Tree_Hit(M_YPOS - (y1 + 39));
            if (hit) {
                Select_Nchw_Type_Node(hit);
                pxFgc(MENUE_CI);
                pxRect(x1 + 330, y1 + 40, x1 + 584, y1 + 350);
                if (hit->typeId != 0)
                    for (auto& t : Nchw_Type_State().types)
                        if (t->complete && t->id == hit->typeId) {
                            int y = y1 + 55;
                            for (const std::string& line : Describe_Nchw_Type(*t)) {
                                Draw_Funny_Text_to_PS(x1 + 336, y, line.c_str(), 4096, 0);
                                y += 14;
                            }
                            break;
                        }
            }
            continue;
        }
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        s.centre_x += dx;
        s.centre_y += dy;
        Undefine_Prop_Sheet();
        if (event == 1 && s.selected && s.selected->typeId != 0) return Find_Nchw_Type(s.selected->typeId);
        return nullptr;
    }
}
