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
struct EC6EC9SheetState {
    int editable_ec6 = 0;
    int editable_ec9 = 0;
};
// Static storage, because the rows hold the address of a flag after the build function has
// returned; the editable parameter would be gone by then.
EC6EC9SheetState EC6EC9_Sheet;

}  // namespace

// Rebuilds the whole sheet from the row flags and the fold state. The rows receive addresses of
// fields in block, so the block must outlive their use of it. A null block or a folded sheet
// leaves just the title band.
void Nad_Build_EC6_Sheet(int area, NadEC6Params* block, int editable) {
    Nad_EC6_Row_Flags();
    // Any non-zero argument becomes 1, and the EC6 factor rows share this one flag.
    EC6EC9_Sheet.editable_ec6 = editable ? 1 : 0;
    Clear_View_Area(area);
    int y = 7;
    // Drawn before the block is tested, so the band that carries the fold state is still there
    // when the sheet is folded.
    y = nad_rows::Title_Band(area, y, "EN 1996-1-1 (Eurocode 6)", &Nad_Sheet_State.ec6_unfolded);
    if (block && Nad_Sheet_State.ec6_unfolded) {
        nad_rows::Header(area, y);
        if (Nad_EC6_Rows[EC6_ROW_MASONRY_FACTORS]) {
            nad_rows::Line(area, y, "2.4.3", "Materialsicherheitsbeiwerte");
            nad_rows::Line(area, y, nullptr, "im Grenzzustand der Tragfähigkeit");
            nad_rows::Line(area, y, "(1)", "Bemessungssituation:");
            nad_rows::Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_persistent, "ständig und vorübergehend", &EC6EC9_Sheet.editable_ec6);
            // Nested in the masonry flag: with that one clear, the accidental and seismic rows
            // stay away whatever this flag says.
            if (Nad_EC6_Rows[EC6_ROW_EXTRA_SITUATIONS]) {
                nad_rows::Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_accidental, "außergewöhnlich", &EC6EC9_Sheet.editable_ec6);
                nad_rows::Factor(area, y, nullptr, "@g@_M@r", &block->gamma_M_seismic, "Erdbeben", &EC6EC9_Sheet.editable_ec6);
            }
            nad_rows::Factor(area, y, "2.4.4", "@g@_M@r", &block->gamma_M_serviceability, "Materialsicherheitsbeiwert",
                             &EC6EC9_Sheet.editable_ec6);
            // Second half of the label begun in the row above.
            nad_rows::Line(area, y, nullptr, "im Grenzzustand der Gebrauchstaugl.");
        }
    }
    Update_View_Area(area);
}

// Works like the EC6 sheet but without title band and folding, so a null block leaves the cleared
// area without rows.
void Nad_Build_EC9_Sheet(int area, NadEC9Params* block, int editable) {
    Nad_EC9_Row_Flags();
    EC6EC9_Sheet.editable_ec9 = editable ? 1 : 0;
    Clear_View_Area(area);
    int y = 7;
    if (block) {
        NadEC9Params& b = *block;
        int* active = &EC6EC9_Sheet.editable_ec9;
        nad_rows::Header(area, y);
        nad_rows::Line(area, y, "6.1.3", "Teilsicherheitsbeiwerte");
        if (Nad_EC9_Rows[EC9_ROW_SECTION_FACTORS]) {
            nad_rows::Line(area, y, "(1)", "Teilsicherheitsbeiwerte für");
            nad_rows::Line(area, y, nullptr, "Querschnitte / Bauteile");
            nad_rows::Factor(area, y, nullptr, "@g@_M0@r", &b.gamma_M0, "Querschnittsversagen", active);
            nad_rows::Factor(area, y, nullptr, "@g@_M1@r", &b.gamma_M1, "Stabilitätsversagen", active);
            if (Nad_EC9_Rows[EC9_ROW_TENSION_RUPTURE]) nad_rows::Factor(area, y, nullptr, "@g@_M2@r", &b.gamma_M2, "Bruchversagen infolge Zug", active);
        }
        nad_rows::Line(area, y, "6.2", "Beanspruchbarkeit der Querschnitte");
        // Outside the flag tests: the row for constant_C appears whenever there is a block.
        nad_rows::Factor(area, y, "(5)", "C", &b.constant_C, "Konstante C, Gleichnung 6.15", active);
        // The joint rows need both flags. With EC9_ROW_JOINTS set and EC9_ROW_SECTION_FACTORS
        // clear, the sheet ends after the constant_C row.
        if (Nad_EC9_Rows[EC9_ROW_SECTION_FACTORS] && Nad_EC9_Rows[EC9_ROW_JOINTS]) {
            nad_rows::Line(area, y, "8", "Bemessung von Anschlüssen");
            nad_rows::Line(area, y, "8.1.1", "Einführung");
            nad_rows::Line(area, y, "(2)", "Teilsicherheitsbeiwerte für");
            nad_rows::Line(area, y, nullptr, "Anschlüsse");
            nad_rows::Factor(area, y, nullptr, "@g@_Mp@r", &b.gamma_Mp, "Bolzenverbindungen", active);
            nad_rows::Factor(area, y, nullptr, "@g@_Mw@r", &b.gamma_Mw, "Schweißverbindungen", active);
            nad_rows::Factor(area, y, nullptr, "@g@_Ms,ser@r", &b.gamma_Ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.", active);
            nad_rows::Factor(area, y, nullptr, "@g@_Ms,ult@r", &b.gamma_Ms_ult, "Gleitwiderstand im GZ d. Tragf.", active);
            nad_rows::Factor(area, y, nullptr, "@g@_Ma@r", &b.gamma_Ma, "Geklebte Verbindungen", active);
            nad_rows::Factor(area, y, nullptr, "@g@_Mp,ser@r", &b.gamma_Mp_ser, "Bolzen im GZ d. Gebrauchst.", active);
        }
    }
    Update_View_Area(area);
}
