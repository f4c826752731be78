// Editing sheets of the masonry (EC6) and aluminium (EC9) factors.

#include "nad/nad_ec6_ec9.h"
#include "nad/nad_prints.h"
#include "nad/nad_sheets.h"
#include "platform/screen.h"
#include "ui/view_area.h"

int Nad_EC6_Unfolded = 1;

namespace {

int Editable_EC6 = 0;
int Editable_EC9 = 0;
int Always = 1;

void Text(int area, int x, int y, const char* utf8) {
    Add_Text_to_View_Area(area, x, y, Nad_Print_Text(utf8).c_str(), FONT_NORMAL, BLACK_CI, 0);
}

void Header(int area, int& y) {
    Text(area, 10, y + 12, "Kapitel");
    Text(area, 67, y + 12, "Parameter");
    Text(area, 206, y + 12, "Erläuterung");
    Add_Line_to_View_Area(area, 4, y + 18, 382, y + 18, BLACK_CI);
    y += 24;
}

// A row with a factor input on its band.
void Factor(int area, int& y, const char* clause, const char* symbol, double* value, const char* meaning, int* active) {
    Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 20, Nearest_Color_Index(234, 255, 251));
    if (clause) Text(area, 10, y + 14, clause);
    if (symbol) Text(area, 67, y + 14, symbol);
    Add_Float_Input_to_View_Area(area, 136, y + 14, value, "%5.2f", FONT_NORMAL, BLACK_CI, active);
    Text(area, 206, y + 14, meaning);
    y += 22;
}

void Line(int area, int& y, const char* clause, const char* meaning) {
    if (clause) Text(area, 10, y + 14, clause);
    if (meaning) Text(area, 206, y + 14, meaning);
    y += 20;
}

}  // namespace

void Nad_Build_EC6_Sheet(int area, NadEC6Params* block, int editable) {
    Nad_EC6_Row_Flags();
    Editable_EC6 = editable ? 1 : 0;
    Clear_View_Area(area);
    int y = 7;
    Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 19, Nearest_Color_Index(205, 254, 244));
    Add_Logical_to_View_Area(area, 26, y + 14, "EN 1996-1-1 (Eurocode 6)", FONT_NORMAL | VA_FONT_BOLD, BLACK_CI,
                             &Nad_EC6_Unfolded, &Always);
    y += 26;
    if (block && Nad_EC6_Unfolded) {
        Header(area, y);
        if (Nad_EC6_Rows[0]) {
            Line(area, y, "2.4.3", "Materialsicherheitsbeiwerte");
            Line(area, y, nullptr, "im Grenzzustand der Tragfähigkeit");
            Line(area, y, "(1)", "Bemessungssituation:");
            Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_persistent, "ständig und vorübergehend", &Editable_EC6);
            if (Nad_EC6_Rows[1]) {
                Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_accidental, "außergewöhnlich", &Editable_EC6);
                Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_seismic, "Erdbeben", &Editable_EC6);
            }
            Factor(area, y, "2.4.4", "@g@_M@r", &block->gamma_M_serviceability, "Materialsicherheitsbeiwert",
                   &Editable_EC6);
            Line(area, y, nullptr, "im Grenzzustand der Gebrauchstaugl.");
        }
    }
    Update_View_Area(area);
}

void Nad_Build_EC9_Sheet(int area, NadEC9Params* block, int editable) {
    Nad_EC9_Row_Flags();
    Editable_EC9 = editable ? 1 : 0;
    Clear_View_Area(area);
    int y = 7;
    if (block) {
        NadEC9Params& b = *block;
        int* active = &Editable_EC9;
        Header(area, y);
        Line(area, y, "6.1.3", "Teilsicherheitsbeiwerte");
        if (Nad_EC9_Rows[0]) {
            Line(area, y, "(1)", "Teilsicherheitsbeiwerte für");
            Line(area, y, nullptr, "Querschnitte / Bauteile");
            Factor(area, y, nullptr, "@g@_M0@r", &b.gamma_M0, "Querschnittsversagen", active);
            Factor(area, y, nullptr, "@g@_M1@r", &b.gamma_M1, "Stabilitätsversagen", active);
            if (Nad_EC9_Rows[1]) Factor(area, y, nullptr, "@g@_M2@r", &b.gamma_M2, "Bruchversagen infolge Zug", active);
        }
        Line(area, y, "6.2", "Beanspruchbarkeit der Querschnitte");
        Factor(area, y, "(5)", "C", &b.constant_C, "Konstante C, Gleichnung 6.15", active);
        if (Nad_EC9_Rows[0] && Nad_EC9_Rows[2]) {
            Line(area, y, "8", "Bemessung von Anschlüssen");
            Line(area, y, "8.1.1", "Einführung");
            Line(area, y, "(2)", "Teilsicherheitsbeiwerte für");
            Line(area, y, nullptr, "Anschlüsse");
            Factor(area, y, nullptr, "@g@_Mp@r", &b.gamma_Mp, "Bolzenverbindungen", active);
            Factor(area, y, nullptr, "@g@_Mw@r", &b.gamma_Mw, "Schweißverbindungen", active);
            Factor(area, y, nullptr, "@g@_Ms,ser@r", &b.gamma_Ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.", active);
            Factor(area, y, nullptr, "@g@_Ms,ult@r", &b.gamma_Ms_ult, "Gleitwiderstand im GZ d. Tragf.", active);
            Factor(area, y, nullptr, "@g@_Ma@r", &b.gamma_Ma, "Geklebte Verbindungen", active);
            Factor(area, y, nullptr, "@g@_Mp,ser@r", &b.gamma_Mp_ser, "Bolzen im GZ d. Gebrauchst.", active);
        }
    }
    Update_View_Area(area);
}
