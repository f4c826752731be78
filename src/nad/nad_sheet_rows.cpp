// Row layout shared by the clause-table sheets of the national-annex blocks
// (steel, masonry, aluminium): a header "Kapitel / Parameter / Erläuterung",
// text rows, and factor rows with a band and a number input.

#include "nad/nad_sheet_rows.h"

#include "nad/nad_prints.h"
#include "platform/screen.h"
#include "ui/view_area.h"

namespace nad_rows {

namespace {
int Always = 1;   // fold check boxes take clicks also when the sheet is read-only
}

void Text(int area, int x, int y, const char* utf8) {
    Add_Text_to_View_Area(area, x, y, Nad_Print_Text(utf8).c_str(), FONT_NORMAL, BLACK_CI, 0);
}

int Title_Band(int area, int y, const char* title, int* unfolded) {
    Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 19, Nearest_Color_Index(205, 254, 244));
    Add_Logical_to_View_Area(area, 26, y + 14, Nad_Print_Text(title).c_str(), FONT_NORMAL | VA_FONT_BOLD, BLACK_CI,
                             unfolded, &Always);
    return y + 26;
}

void Header(int area, int& y) {
    Text(area, Clause_X, y + 12, "Kapitel");
    Text(area, Parameter_X, y + 12, "Parameter");
    Text(area, Explanation_X, y + 12, "Erläuterung");
    Add_Line_to_View_Area(area, 4, y + 18, 382, y + 18, BLACK_CI);
    y += 24;
}

void Line(int area, int& y, const char* clause, const char* meaning, const char* parameter) {
    if (clause) Text(area, Clause_X, y + 14, clause);
    if (parameter) Text(area, Parameter_X, y + 14, parameter);
    if (meaning) Text(area, Explanation_X, y + 14, meaning);
    y += 20;
}

void Factor(int area, int& y, const char* clause, const char* symbol, double* value, const char* meaning,
            int* active, const char* format) {
    Add_Filled_Rect_to_View_Area(area, 4, y, 382, y + 20, Nearest_Color_Index(234, 255, 251));
    if (clause) Text(area, Clause_X, y + 14, clause);
    if (symbol) Text(area, Parameter_X, y + 14, symbol);
    Add_Float_Input_to_View_Area(area, Input_X, y + 14, value, format, FONT_NORMAL, BLACK_CI, active);
    if (meaning) Text(area, Explanation_X, y + 14, meaning);
    y += 22;
}

}  // namespace nad_rows
