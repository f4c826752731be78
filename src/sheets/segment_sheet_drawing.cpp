// The labels and header bars of the segment sheet's pages, the paint
// callbacks of its pictures and the result table of the connection.
#include "sheets/segment_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "connections/conn_messages.h"
#include "model/settings.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/fastener_page_rules.h"
#include "sheetdata/joint_stiffness.h"
#include "sheetdata/segment_values.h"
#include "sheetdata/spacing_check.h"
#include "sheets/section_pictures.h"
#include "sheets/segment_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace segment_sheet {

// The colour of a label: black beside an active item, grey beside an inactive one.
int Label_Colour(int activity) { return activity > 0 ? BLACK_CI : Sheet_Grey(); }
void Label(int x, int y, const std::string& cp850, int activity) {
    Draw_Coloured_Text_to_PS(x, y, cp850.c_str(), 0x1000, 0, Label_Colour(activity));
}

namespace {

// The header bars of the segment sheet: a brown panel with a white title,
// the panel light brown on a page that does not apply.
int Panel_Colour(bool active) { return active ? Nearest_RGB_Color(126, 89, 1) : Nearest_RGB_Color(226, 189, 101); }

}  // namespace

void Header_Box(int x, int y, int width, const char* title, bool active) {
    Draw_Coloured_Area_to_PS(x, y, x + width, y + 19, Panel_Colour(active));
    Draw_Coloured_Text_to_PS(x + 6, y + 15, T(title).c_str(), 0x11000, 0, WHITE_CI);
}

// Paint callbacks of the picture areas.
int Paint_Section(const ScrollPaint& paint) {
    Draw_Segment_Section_Picture(paint.x1, paint.y1, paint.x2, paint.y2);
    return 0;
}
double& Layout_Length() {
    static double length = 0;
    return length;
}
int Paint_Layout(const ScrollPaint& paint) {
    const int side = paint.datum ? *static_cast<const int*>(paint.datum) : 1;
    Draw_Fastener_Layout(paint.x1, paint.y1, paint.x2, paint.y2, side, Layout_Length());
    return 0;
}

namespace {

// The result table of the connection: R_k and the minimum spacings of each
// joint (left and right reinforcement, or upper and lower joint), the check
// made first. Answers the check and the y below the table.
SpacingCheck connection_table(int x1, int y1, int x2, bool beam) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    // The fastener's catalogue values, also when its page was not drawn.
    Apply_Fastener_Page_Rules(w, Component_Settings(), Current_Fastener_Kind(), Fastener_Page_Code());
    const SpacingCheck check = beam ? Check_Reinforcement_Spacings() : Check_Flange_Spacings();
    // The check may have taken its minimum spacings into a1 and a: the count
    // and end distances follow from a1 again.
    Calc_Fastener_Page_Values();
    w.connection_message = check.code;
    w.element.connection_results[0] = check.code;
    const int rows = beam ? 3 : 4;
    const int bottom = y1 + (beam ? 75 : 91);  // below the last row's subscripts
    Draw_Funny_Line_to_PS(x1, y1 + 20, x2, y1 + 20, 1);
    Draw_Funny_Line_to_PS(x1 + 100, y1, x1 + 100, bottom, 1);
    Draw_Funny_Line_to_PS(x1 + 195, y1, x1 + 195, bottom, 1);
    Draw_Funny_Line_to_PS(x1, bottom, x2, bottom, 1);
    Sheet_Text(x1 + 108, y1 + 16, beam ? "links" : "oben");
    Sheet_Text(x1 + 203, y1 + 16, beam ? "rechts" : "unten");
    const char* labels[4] = {"R\xCE\\k\xCEr [N]", "a\xCE\\1,min\xCEr [mm]",
                             beam ? "a\xCE\\4,t,min\xCEr [mm]" : "a\xCE\\2,min\xCEr [mm]", "a\xCE\\4,c,min\xCEr [mm]"};
    for (int k = 0; k < rows; ++k) Draw_Funny_Text_to_PS(x1 + 5, y1 + 36 + 16 * k, labels[k], 0x1000, 0);
    for (std::size_t j = 0; j < 2; ++j) {
        if (!check.shown[j]) continue;
        const int x = x1 + 108 + 95 * static_cast<int>(j);
        const double values[4] = {check.rk[j], check.a1_min[j], beam ? check.a4_min[j] : check.a2_min[j], check.a4_min[j]};
        for (int k = 0; k < rows; ++k) {
            char text[32];
            std::snprintf(text, sizeof text, k == 0 ? "%.0lf" : "%3.0lf", values[k]);
            Draw_Funny_Text_to_PS(x, y1 + 36 + 16 * k, text, 0x1000, 0);
        }
    }
    return check;
}

}  // namespace

int Draw_Wrapped_Text(int x1, int y_top, int width, int y_bottom, int colour, std::string_view cp850) {
    return Draw_Wrapped_Sheet_Text(x1 + 5, y_top, 18, width - 10, y_bottom, colour, cp850);
}

int Show_Reinforcement_Connection_Results(int x1, int y1, int x2, int y2) {
    const SpacingCheck check = connection_table(x1, y1, x2, true);
    int y = y1 + 75 + 18;
    const int red = Sheet_Red();
    // A connection that cannot be designed shows only why.
    if (check.calc_code > 0) {
        Draw_Wrapped_Text(x1, y, x2 - x1, y2, red, Get_Connection_Error_Text(check.calc_code));
        return check.code;
    }
    // The note in black, the error in red below it (when it says more).
    if (check.code > 0) {
        const std::string note = Get_Connection_Note_Text(check.code), error = Get_Connection_Error_Text(check.code);
        y = Draw_Wrapped_Text(x1, y, x2 - x1, y2, BLACK_CI, note);
        if (error != note) Draw_Wrapped_Text(x1, y, x2 - x1, y2, red, error);
    }
    return check.code;
}

int Show_Flange_Connection_Results(int x1, int y1, int x2, int y2) {
    const SpacingCheck check = connection_table(x1, y1, x2, false);
    int y = y1 + 91 + 18;
    const int red = Sheet_Red();
    if (check.calc_code > 0) y = Draw_Wrapped_Text(x1, y, x2 - x1, y2, red, Get_Connection_Error_Text(check.calc_code));
    // A joint that failed ends the message with its error.
    const auto& joints = Spacing_Joints();
    const int failed = joints[2].computed && joints[2].code != 0   ? joints[2].code
                       : joints[3].computed && joints[3].code != 0 ? joints[3].code
                                                                   : 0;
    if (failed != 0) {
        if (failed != check.calc_code) Draw_Wrapped_Text(x1, y, x2 - x1, y2, red, Get_Connection_Error_Text(failed));
        return check.code;
    }
    if (check.code > 0) Draw_Wrapped_Text(x1, y, x2 - x1, y2, red, Get_Connection_Note_Text(check.code));
    return check.code;
}

}  // namespace segment_sheet
