#pragma once
// The message list of a calculation (connection messages of the bars) in a
// sheet of its own, "Fehlermeldungen": the legend of the four kinds of
// lines and one bold line per message.

#include <string>
#include <vector>

// The sheet's close button (a code no other sheet of the program uses).
inline constexpr int ERROR_LIST_CLOSE = 971;

// Shows the lines (code page 850) until the sheet is closed.
void Show_Error_List_Dialog(const std::vector<std::string>& lines);
// Makes it the calculation driver's error list.
void Install_Error_List_Sheet();
