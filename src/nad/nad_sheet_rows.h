#pragma once
// Row layout shared by the clause-table sheets of the national-annex blocks
// (steel, masonry, aluminium): a header "Kapitel / Parameter / Erläuterung",
// text rows, and factor rows with a band and a number input. Texts are print
// texts (see Nad_Print_Text); x positions 10 (clause), 67 (parameter), 136
// (input) and 206 (explanation).

namespace nad_rows {

inline constexpr int Clause_X = 10;
inline constexpr int Parameter_X = 67;
inline constexpr int Input_X = 136;
inline constexpr int Explanation_X = 206;

void Text(int area, int x, int y, const char* utf8);
// The title band of a part with its fold check box; returns the next y.
int Title_Band(int area, int y, const char* title, int* unfolded);
void Header(int area, int& y);
// A row of texts without input.
void Line(int area, int& y, const char* clause, const char* meaning, const char* parameter = nullptr);
// A row with a band, the symbol and one number input.
void Factor(int area, int& y, const char* clause, const char* symbol, double* value, const char* meaning,
            int* active, const char* format = "%5.2f");

}  // namespace nad_rows
