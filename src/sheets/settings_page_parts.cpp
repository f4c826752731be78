// The controls every page of the sheet "Globale Einstellungen" draws with:
// numbers with captions, check boxes, options and the collapsible groups.
#include "sheets/settings_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/settings_rules.h"
#include "sheets/settings_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace settings_sheet {

// One number input with its caption and unit.
int Number(int x, int y, const char* caption, const char* format, double* value, int code, int activity,
           int width) {
    Sheet_Text(x, y + 14, caption);
    return Add_Float_to_PS(x + 230, y, width, format, activity, code, value);
}

// A code page 850 caption: black beside an active input, grey beside an
// inactive one.
void Caption_Cp850(int x, int y, const char* cp850, bool active) {
    Draw_Coloured_Text_to_PS(x, y, cp850, 0x1000, 0, active ? BLACK_CI : Sheet_Grey());
}

int Check(int x, int y, const std::string& text_cp850, int* value, int code, int activity) {
    const int item = Add_Logical_Button_to_PS(x, y, activity, code, value, 0, 0, SYMBOLIC_YES_RASTER,
                                              SYMBOLIC_NO_RASTER);
    // Texts with subscripts are drawn beside the box by the sheet font.
    if (text_cp850.find('\xCE') != std::string::npos) {
        Add_Connected_Text_to_Button_of_PS(item, " ");
        Draw_Funny_Text_to_PS(x + 20, y + 14, text_cp850.c_str(), 0x1000, 0);
    } else {
        Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    }
    return item;
}

int Option(int x, int y, const std::string& text_cp850, int* value, int v, int group, int code, int activity) {
    const int item = Add_Alternativ_Button_to_PS(x, y, activity, code, value, v, group, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    return item;
}

namespace {

// Every group open but the material groups of the second and third part.
std::array<int, GROUP_COUNT> Initial_Group_Open() {
    std::array<int, GROUP_COUNT> a{};
    a.fill(1);
    a[GROUP_PART + 1] = a[GROUP_PART + 2] = 0;
    return a;
}

}  // namespace

// Open or closed state of the collapsible groups, kept for the program's
// run.
std::array<int, GROUP_COUNT>& Group_Open() {
    static std::array<int, GROUP_COUNT> open = Initial_Group_Open();
    return open;
}

void Reset_Group_Open() { Group_Open() = Initial_Group_Open(); }

// A group band of the page with its title, status and fold button; true
// while the group is open.
// The band takes the band colour unless a colour is given (the fire band
// takes the error colour); title and status are white on it.
bool Group_Band(int x, int& y, int id, const std::string& title_cp850, const std::string& status_utf8, int colour) {
    const int open = Group_Open()[static_cast<std::size_t>(id)];
    Add_Single_Button_to_PS(x - 4, y + 1, 1, Group_Code(id), open ? "-" : "+", nullptr, 0);
    Draw_Coloured_Area_to_PS(x + 18, y, x + 500, y + 18, colour >= 0 ? colour : Sheet_Band_Colour());
    Draw_Coloured_Text_to_PS(x + 22, y + 14, ("\xCE" "b" + title_cp850 + "\xCE" "b").c_str(), 0x11000, 0,
                             Sheet_White());
    Draw_Coloured_Text_to_PS(x + 380, y + 14, T(status_utf8).c_str(), 0x1000, 0, Sheet_White());
    y += 24;
    return open != 0;
}

}  // namespace settings_sheet
