#pragma once
// The check of the current state of the checks: every condition of the
// checks editor's model that would make a check fail or behave unexpectedly,
// in four groups (checks, extremisation tables, load-collective tables,
// objects). It changes nothing.
//
// The groups write their lines into a report (the sheet shows it); `area`
// below 0 means no sheet (then the two messages that only matter on screen
// are not counted).

#include <string>
#include <vector>

inline constexpr int STATE_BOLD = 69632;
inline constexpr int STATE_NORMAL = 4096;
inline constexpr int STATE_PALE = 4098;

struct NchwStateLine {
    int x = 10;
    int y = 0;
    int flags = STATE_NORMAL;
    int colour = 0;
    std::string text;  // code page 850
};
struct NchwStateReport {
    int y = 105;
    std::vector<NchwStateLine> lines;
    int status_colour = 0;
    int hint_colour = 0;
};

int Check_Nchw_States(int area, NchwStateReport& report);
int Check_Extr_Tables(int area, NchwStateReport& report);
int Check_Lkom_Tables(int area, NchwStateReport& report);
int Check_Nchw_Objects(int area, NchwStateReport& report);
// All four groups; then the load-collective limit.
int Count_Nchw_Warnings(int area, NchwStateReport& report);
// The modal sheet "Überpüfung des aktuellen Zustandes".
void Nchw_State_Check_Dialog();

