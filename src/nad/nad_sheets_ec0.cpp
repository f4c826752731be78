// Editing sheet of the load factors (EC0 block): partial factors of the
// actions and combination factors, for buildings and for bridges, in two
// foldable sections. Rows stand 22 units apart; the inputs keep the places of
// the printed factor tables so that the pages of the national-annex editor
// line up. The row labels are drawn as texts at the rows they name.

#include <array>
#include <string>

#include "nad/nad_common.h"
#include "nad/nad_ec0.h"
#include "nad/nad_prints.h"
#include "nad/nad_sheets.h"
#include "platform/screen.h"
#include "ui/view_area.h"

int Nad_EC0_Building_Unfolded = 1;
int Nad_EC0_Bridge_Unfolded = 1;
int Nad_EC0_Sheet_Editable = 0;

namespace {

constexpr int Row_Step = 22;
constexpr int Label_X = 14;
// Title font of the bands: bold, with the band's own font bits.
constexpr int Band_Title_Font = 69636;
// Where the bridge band stands with the building section shown and unfolded;
// every bridge position below moves with the band.
constexpr int Bridge_Band_Top = 1555;

int Always = 1;
const char Blank_Box_Text[] = "                         ";   // 25 blanks

void Plain_Text(int area, int x, int y, const std::string& print_text) {
    Add_Text_to_View_Area(area, x, y, print_text.c_str(), FONT_NORMAL, BLACK_CI, 0);
}

void Fold_Band(int area, int top, int* unfolded, const char* title) {
    Add_Filled_Rect_to_View_Area(area, 10, top, 350, top + 19, Nearest_Color_Index(83, 217, 190));
    Add_Logical_to_View_Area(area, 35, top + 14, Blank_Box_Text, FONT_NORMAL, BLACK_CI, unfolded, &Always);
    Add_Text_to_View_Area(area, 35, top + 15, Nad_Print_Text(title).c_str(), Band_Title_Font, BLACK_CI, 0);
}

void Gamma_Row(int area, int y, const std::string& label, NadGammaPair& pair) {
    Plain_Text(area, Label_X, y, label);
    Add_Float_Input_to_View_Area(area, 262, y, &pair.sup, "%5.2f", FONT_NORMAL, BLACK_CI, &Nad_EC0_Sheet_Editable);
    Add_Float_Input_to_View_Area(area, 321, y, &pair.inf, "%5.2f", FONT_NORMAL, BLACK_CI, &Nad_EC0_Sheet_Editable);
}

// Heading of a partial-factor table: its title two rows above the first row,
// the column heads one row above.
void Gamma_Head(int area, int first_row, const char* title) {
    Plain_Text(area, Label_X, first_row - 2 * Row_Step, Nad_Print_Text(title));
    Plain_Text(area, Label_X, first_row - Row_Step, Nad_Print_Text("Einwirkungsart"));
    Plain_Text(area, 262, first_row - Row_Step, Nad_Print_Text("@g@_F,sup@r"));
    Plain_Text(area, 321, first_row - Row_Step, Nad_Print_Text("@g@_F,inf@r"));
}

void Psi_Head(int area, int first_row, const char* title, bool seismic) {
    Plain_Text(area, Label_X, first_row - 2 * Row_Step, Nad_Print_Text(title));
    Plain_Text(area, Label_X, first_row - Row_Step, Nad_Print_Text("Einwirkung"));
    Plain_Text(area, 231, first_row - Row_Step, Nad_Print_Text("@p@_0@r"));
    Plain_Text(area, 281, first_row - Row_Step, Nad_Print_Text("@p@_1@r"));
    Plain_Text(area, 331, first_row - Row_Step, Nad_Print_Text("@p@_2@r"));
    if (seismic) Plain_Text(area, 381, first_row - Row_Step, Nad_Print_Text("@p@_2E@r"));
}

void Psi_Input(int area, int x, int y, double* value) {
    Add_Float_Input_to_View_Area(area, x, y, value, "%4.2f", FONT_NORMAL, BLACK_CI, &Nad_EC0_Sheet_Editable);
}

void Psi_Triple_Row(int area, int y, const std::string& label, NadPsiTriple& psi, bool with_psi1 = true) {
    Plain_Text(area, Label_X, y, label);
    Psi_Input(area, 231, y, &psi.psi0);
    if (with_psi1) Psi_Input(area, 281, y, &psi.psi1);
    Psi_Input(area, 331, y, &psi.psi2);
}

const char* const Situation_Titles[NAD_EC0_SITUATIONS] = {
    "@HStändige und vorübergehende Bemessungssituation@r", "@HAußergewöhnliche Bemessungssituation@r",
    "@HErdbebenbemessungssituation@r", "@HGebrauchstauglichkeit und Ermüdung@r"};

void Building_Section(int area, NadEC0Params& b) {
    // Partial factors per situation: the first row of each table and the
    // action types shown in it (type 6, the earthquake, stands in the row of
    // type 6 with the row of type 5 left empty).
    struct Table {
        int situation, first_row;
        std::array<int, 7> types;
        int count;
    };
    const Table tables[] = {{NAD_SIT_PERSISTENT, 124, {0, 1, 2, 3, 4}, 5},
                            {NAD_SIT_ACCIDENTAL, 369, {0, 1, 2, 3, 4, 5}, 6},
                            {NAD_SIT_SEISMIC, 613, {0, 1, 2, 3, 4, 6}, 6},
                            {NAD_SIT_SERVICEABILITY, 861, {0, 1, 2, 3, 4}, 5}};
    for (const Table& t : tables) {
        Gamma_Head(area, t.first_row, Situation_Titles[t.situation]);
        for (int i = 0; i < t.count; ++i) {
            const int type = t.types[static_cast<std::size_t>(i)];
            Gamma_Row(area, t.first_row + type * Row_Step, Nad_EC0_Building_Action_Label(type),
                      b.gamma_building[static_cast<std::size_t>(t.situation)][static_cast<std::size_t>(type)]);
        }
    }
    // Combination factors, with an empty row after rows 2 and 5.
    Psi_Head(area, 1113, "@HKombinationsbeiwerte@r", true);
    int y = 1113;
    for (int i = 0; i < NAD_EC0_BUILDING_CATEGORIES; ++i) {
        NadPsiBuilding& psi = b.psi_building[static_cast<std::size_t>(i)];
        Plain_Text(area, Label_X, y, Nad_EC0_Building_Category_Label(i));
        Plain_Text(area, 196, y, Nad_EC0_Building_Category_Code(i));
        Psi_Input(area, 231, y, &psi.psi0);
        Psi_Input(area, 281, y, &psi.psi1);
        Psi_Input(area, 331, y, &psi.psi2);
        Psi_Input(area, 381, y, &psi.psi2_seismic);
        y += Row_Step;
        if (i == 2 || i == 5) y += Row_Step;
    }
}

void Bridge_Section(int area, NadEC0Params& b, int shift) {
    // Partial factors: types 0–10 from the first row; the remaining types at
    // the rows the situation uses for them.
    struct Table {
        int situation, first_row;
        std::array<int, 2> extra_types;
        std::array<int, 2> extra_rows;
        int extras;
    };
    const Table tables[] = {{NAD_SIT_PERSISTENT, 1664, {12, 0}, {1928, 0}, 1},
                            {NAD_SIT_ACCIDENTAL, 2050, {12, 13}, {2314, 2336}, 2},
                            {NAD_SIT_SEISMIC, 2458, {12, 14}, {2722, 2744}, 2},
                            {NAD_SIT_SERVICEABILITY, 2866, {12, 0}, {3130, 0}, 1}};
    for (const Table& t : tables) {
        auto& row = b.gamma_bridge[static_cast<std::size_t>(t.situation)];
        Gamma_Head(area, t.first_row + shift, Situation_Titles[t.situation]);
        for (int type = 0; type <= 10; ++type)
            Gamma_Row(area, t.first_row + shift + type * Row_Step, Nad_EC0_Bridge_Action_Label(type),
                      row[static_cast<std::size_t>(type)]);
        for (int e = 0; e < t.extras; ++e) {
            const int type = t.extra_types[static_cast<std::size_t>(e)];
            Gamma_Row(area, t.extra_rows[static_cast<std::size_t>(e)] + shift, Nad_EC0_Bridge_Action_Label(type),
                      row[static_cast<std::size_t>(type)]);
        }
    }
    Psi_Head(area, 3233 + shift, "@HKombinationsbeiwerte Straßenbrücken@r", false);
    for (int i = 0; i < NAD_EC0_ROAD_ROWS; ++i)
        Psi_Triple_Row(area, 3233 + shift + i * Row_Step, Nad_EC0_Bridge_Psi_Label(0, i),
                       b.psi_road_bridge[static_cast<std::size_t>(i)]);
    Psi_Head(area, 3621 + shift, "@HKombinationsbeiwerte Fußgängerbrücken@r", false);
    for (int i = 0; i < NAD_EC0_FOOT_ROWS; ++i)
        Psi_Triple_Row(area, 3621 + shift + i * Row_Step, Nad_EC0_Bridge_Psi_Label(1, i),
                       b.psi_footbridge[static_cast<std::size_t>(i)]);
    // Railway bridges: rows 0–8, then rows 9–30 after a gap; no ψ1 for the
    // rows whose ψ1 is given by the number of loaded tracks.
    Psi_Head(area, 3855 + shift, "@HKombinationsbeiwerte Eisenbahnbrücken@r", false);
    for (int i = 0; i < NAD_EC0_RAIL_ROWS; ++i) {
        const int y = (i <= 8 ? 3855 + i * Row_Step : 4071 + (i - 9) * Row_Step) + shift;
        Psi_Triple_Row(area, y, Nad_EC0_Bridge_Psi_Label(2, i), b.psi_rail_bridge[static_cast<std::size_t>(i)],
                       i != 0 && i != 1 && i != 8);
    }
    const char* const tracks[3] = {"a: 1 Gleis belastet", "a: 2 Gleise belastet", "a: 3 oder mehr Gleise belastet"};
    for (int i = 0; i < 3; ++i) {
        const int y = 4585 + i * Row_Step + shift;
        Plain_Text(area, Label_X, y, Nad_Print_Text(tracks[i]));
        Psi_Input(area, 281, y, &b.rail_track_factor[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

void Nad_EC0_Sheet(int area, NadEC0Params* ec0, int editable) {
    Clear_View_Area(area);
    Nad_EC0_Sheet_Editable = editable ? 1 : 0;
    if (!ec0) {
        Update_View_Area(area);
        return;
    }
    const bool building = Nad_Filter_Shows(0, 0) == 1;
    if (building) {
        Fold_Band(area, 14, &Nad_EC0_Building_Unfolded, "Faktoren für den Hochbau");
        if (Nad_EC0_Building_Unfolded) Building_Section(area, *ec0);
    }
    if (Nad_Filter_Shows(0, 1) == 1) {
        const int top = !building ? 14 : (Nad_EC0_Building_Unfolded ? Bridge_Band_Top : 44);
        Fold_Band(area, top, &Nad_EC0_Bridge_Unfolded, "Faktoren für den Brückenbau");
        if (Nad_EC0_Bridge_Unfolded) Bridge_Section(area, *ec0, top - Bridge_Band_Top);
    }
    Update_View_Area(area);
}
