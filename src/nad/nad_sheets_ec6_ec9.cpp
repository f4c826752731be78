// Editing sheets of the masonry (EC6) and aluminium (EC9) factors.

#include "nad/nad_ec6_ec9.h"
#include "nad/nad_prints.h"
#include "nad/nad_sheet_rows.h"
#include "nad/nad_sheets.h"
#include "platform/screen.h"
#include "ui/view_area.h"


namespace {

// Whether the masonry and the aluminium sheet take input (the rows keep a
// pointer to these).
struct SheetState {
    int editable_ec6 = 0;
    int editable_ec9 = 0;
};
SheetState Sheet;

using nad_rows::Factor;
using nad_rows::Header;
using nad_rows::Line;

}  // namespace

void Nad_Build_EC6_Sheet(int area, NadEC6Params* block, int editable) {
    Nad_EC6_Row_Flags();
    Sheet.editable_ec6 = editable ? 1 : 0;
    Clear_View_Area(area);
    int y = 7;
    y = nad_rows::Title_Band(area, y, "EN 1996-1-1 (Eurocode 6)", &Nad_Sheet_State.ec6_unfolded);
    if (block && Nad_Sheet_State.ec6_unfolded) {
        Header(area, y);
        if (Nad_EC6_Rows[EC6_ROW_MASONRY_FACTORS]) {
            Line(area, y, "2.4.3", "Materialsicherheitsbeiwerte");
            Line(area, y, nullptr, "im Grenzzustand der Tragfähigkeit");
            Line(area, y, "(1)", "Bemessungssituation:");
            Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_persistent, "ständig und vorübergehend", &Sheet.editable_ec6);
            if (Nad_EC6_Rows[EC6_ROW_EXTRA_SITUATIONS]) {
                Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_accidental, "außergewöhnlich", &Sheet.editable_ec6);
                Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_seismic, "Erdbeben", &Sheet.editable_ec6);
            }
            Factor(area, y, "2.4.4", "@g@_M@r", &block->gamma_M_serviceability, "Materialsicherheitsbeiwert",
                   &Sheet.editable_ec6);
            Line(area, y, nullptr, "im Grenzzustand der Gebrauchstaugl.");
        }
    }
    Update_View_Area(area);
}

void Nad_Build_EC9_Sheet(int area, NadEC9Params* block, int editable) {
    Nad_EC9_Row_Flags();
    Sheet.editable_ec9 = editable ? 1 : 0;
    Clear_View_Area(area);
    int y = 7;
    if (block) {
        NadEC9Params& b = *block;
        int* active = &Sheet.editable_ec9;
        Header(area, y);
        Line(area, y, "6.1.3", "Teilsicherheitsbeiwerte");
        if (Nad_EC9_Rows[EC9_ROW_SECTION_FACTORS]) {
            Line(area, y, "(1)", "Teilsicherheitsbeiwerte für");
            Line(area, y, nullptr, "Querschnitte / Bauteile");
            Factor(area, y, nullptr, "@g@_M0@r", &b.gamma_M0, "Querschnittsversagen", active);
            Factor(area, y, nullptr, "@g@_M1@r", &b.gamma_M1, "Stabilitätsversagen", active);
            if (Nad_EC9_Rows[EC9_ROW_TENSION_RUPTURE]) Factor(area, y, nullptr, "@g@_M2@r", &b.gamma_M2, "Bruchversagen infolge Zug", active);
        }
        Line(area, y, "6.2", "Beanspruchbarkeit der Querschnitte");
        Factor(area, y, "(5)", "C", &b.constant_C, "Konstante C, Gleichnung 6.15", active);
        if (Nad_EC9_Rows[EC9_ROW_SECTION_FACTORS] && Nad_EC9_Rows[EC9_ROW_JOINTS]) {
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
