// The message list of a calculation (connection messages of the bars) in a
// sheet of its own, "Fehlermeldungen": the legend of the four kinds of lines
// and one bold line per message.

#include "shell/error_list_sheet.h"

#include <algorithm>
#include <string_view>

#include "calc/calc_driver.h"
#include "checkset/sheet_pictures.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

struct Centre {
    int x = -1, y = -1;
};
Centre& centre() {
    static Centre c;
    return c;
}

}  // namespace

void Show_Error_List_Dialog(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    Centre& c = centre();
    if (c.x < 0) {
        c.x = NPIXEL_X / 2;
        c.y = NPIXEL_Y / 2;
    }
    const int w = std::min(NPIXEL_X, 635) - 15;
    const int h = NPIXEL_Y < 416 ? NPIXEL_Y - 15 : 400;
    int x1 = c.x - w / 2, y1 = c.y - h / 2, x2 = x1 + w, y2 = y1 + h;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    c.x = (x1 + x2) / 2;
    c.y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Fehlermeldungen", 10, 1);
    // The legend: bold warnings, normal messages, green status lines, pale hints.
    Draw_Funny_Text_to_PS(x1 + 60, y1 + 30,
                          Cp850("fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)").c_str(),
                          0x11000, 2);
    Draw_Funny_Text_to_PS(x1 + 60, y1 + 45,
                          Cp850("normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)").c_str(),
                          0x1000, 2);
    Draw_Coloured_Text_to_PS(x1 + 60, y1 + 60,
                             Cp850("Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)").c_str(),
                             0x1000, 2, Nearest_Color_Index(0, 128, 0));
    Draw_Coloured_Text_to_PS(x1 + 60, y1 + 75,
                             Cp850("blass gesetzte Hinweise (geben Tipps, wie Missstände behoben werden können)").c_str(),
                             0x1000, 2, Nearest_Color_Index(128, 160, 224));
    Draw_Funny_Line_to_PS(x1 + 10, y1 + 90, x2 - 10, y1 + 90, 1);
    // One bold line per message; a message wider than the sheet goes on in
    // an indented line after its last blank that fits.
    int y = y1 + 110;
    for (const std::string& message : lines) {
        std::string rest = message;
        int x = x1 + 20;
        while (!rest.empty() && y <= y2 - 45) {
            const int room = x2 - 20 - x;
            std::size_t cut = rest.size();
            while (cut > 0 && Prop_Sheet_Text_Width(std::string_view(rest).substr(0, cut), 0x11000) > room) {
                const std::size_t blank = rest.rfind(' ', cut - 1);
                cut = blank == std::string::npos || blank == 0 ? cut - 1 : blank;
            }
            if (cut == 0) cut = rest.size();
            Draw_Funny_Text_to_PS(x, y, rest.substr(0, cut).c_str(), 0x11000, 2);
            rest.erase(0, cut);
            while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            x = x1 + 40;
            y += 15;
        }
    }
    // The legend's picture, drawn with the sheet whenever it is drawn.
    Add_Sheet_Picture("checkpic.bmp", x1 + 10, y1 + 10, -1, -1, 255, 251, 240);
    Add_Single_Button_to_PS(x2 - 55, y2 - 35, 1, ERROR_LIST_CLOSE, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Windows_Break_Button(ERROR_LIST_CLOSE);
    Activate_Prop_Sheet();
    while (Edit_Prop_Sheet() != ERROR_LIST_CLOSE) {
    }
    Undefine_Prop_Sheet();
}

void Install_Error_List_Sheet() { Design_Check_Hooks().show_error_list = Show_Error_List_Dialog; }
