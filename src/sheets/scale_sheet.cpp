// The sheet "Skalierungen": one slider per drawing scale factor (section
// depths, point loads, line loads, forces, limit lines), each kept within its
// range.

#include "sheets/scale_sheet.h"

#include <array>

#include "model/load_editing.h"
#include "model/scale_settings.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {
constexpr int kCancel = 13, kOk = 15;
// The sheet's centre, kept for its next opening (x < 0: the screen centre at
// the first opening).
struct SheetCentre {
    int x = -1, y = -1;
};
}  // namespace

int Edit_Scale_Settings(ScaleSettings& record) {
    static SheetCentre centre;
    if (centre.x < 0) {
        centre.x = NPIXEL_X / 2;
        centre.y = NPIXEL_Y / 2;
    }
    int x1 = centre.x - 148, y1 = centre.y - 125, x2 = x1 + 296, y2 = y1 + 250;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Skalierungen", 8, 1);
    struct Row {
        const char* text;
        int y;
        int factor;
        int item;
    };
    const Row rows[] = {{"Querschnittshöhen", 79, 0, 8}, {"Einzellasten", 102, 1, 1}, {"Linienlasten", 125, 2, 2},
                        {"Kräfte", 179, 3, 4},           {"Grenzlinien", 202, 4, 6}};
    for (const Row& r : rows) {
        Draw_Funny_Text_to_PS(x1 + 22, y1 + r.y, Cp850(r.text).c_str(), 0x1000, 0);
        Draw_Funny_Text_to_PS(x1 + 146, y1 + r.y, "-", 0, 0);
        Draw_Funny_Text_to_PS(x1 + 279, y1 + r.y, "+", 0, 0);
    }
    for (int dx : {13, 14}) {
        Draw_Funny_Text_to_PS(x1 + dx, y1 + 55, "Belastung", 0x1000, 0);
        Draw_Funny_Text_to_PS(x1 + dx, y1 + 155, "Ergebnisse", 0x1000, 0);
    }
    std::array<double, SCALE_FACTOR_COUNT> copy{};
    for (int i = 0; i < SCALE_FACTOR_COUNT; ++i)
        copy[static_cast<std::size_t>(i)] = Clamp_Scale_Factor(i, record.factors[static_cast<std::size_t>(i)]);
    for (const Row& r : rows) {
        const ScaleRange range = Scale_Ranges[static_cast<std::size_t>(r.factor)];
        Add_Slide_Control_to_PS(x1 + 156, y1 + r.y - 7, x1 + 276, y1 + r.y + 1, &copy[static_cast<std::size_t>(r.factor)],
                                range.low, range.high, r.item);
    }
    // Cancel and OK are 30 pixels high: from y 220 they end on the sheet's
    // last row inside the frame (from y 222 they would run past it).
    Add_Single_Button_to_PS(x1 + 16, y1 + 220, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 136, y1 + 222, 1, 0, nullptr, "BORT_SCALE");
    // OK at the right edge: the 48-pixel button ends on the sheet's last
    // pixel inside the frame (from x 256 it would run 8 pixels past it).
    Add_Single_Button_to_PS(x1 + 248, y1 + 220, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(kCancel);
    Activate_Prop_Sheet();
    msStCu(x1 + 24, y1 + 230);
    int result = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        const int code = Edit_Prop_Sheet();
        if (code == kCancel) break;
        if (code == kOk) {
            for (int i = 0; i < SCALE_FACTOR_COUNT; ++i)
                record.factors[static_cast<std::size_t>(i)] = Clamp_Scale_Factor(i, copy[static_cast<std::size_t>(i)]);
            if (Model_Edit_Hooks().request_redraw) Model_Edit_Hooks().request_redraw(2);
            result = 1;
            break;
        }
    }
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    centre.x += dx;
    centre.y += dy;
    Undefine_Prop_Sheet();
    return result;
}
