// The two small sheets of the fire and vibration page: "Brandschutzplatte" (the
// protection board of one side) and "Parameter für Estrichsorte" (the screed
// kind).

#include "sheets/fire_subsheets.h"

#include <cstdio>
#include <string>

#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/settings_rules.h"
#include "sheets/sheet_common.h"

namespace {

constexpr int CODE_FIRE_OK = 8, CODE_FIRE_CANCEL = 9, CODE_KIND = 10, CODE_THICKNESS = 11;

SheetPlace& Board_Place() {
    static SheetPlace place;
    return place;
}
SheetPlace& Screed_Place() {
    static SheetPlace place;
    return place;
}

void Buttons(const SheetRect& r) {
    Set_Windows_Break_Button(CODE_FIRE_CANCEL);
    Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, CODE_FIRE_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, CODE_FIRE_OK, nullptr, SYMBOLIC_OK_RASTER, 0);
}

}  // namespace

int Edit_Protection_Board_Sheet(int& kind, double& thickness, double& k2) {
    int local_kind = kind == 1 ? 1 : 0;
    double d = Clamp_Protection_Board_Thickness(local_kind, thickness);
    const SheetRect r = Place_Sheet(Board_Place(), 460, 180);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, "Brandschutzplatte", 40, 1);
    Buttons(r);
    const int x = r.x1 + 10, y = r.y1 + 10;
    const int gypsum = Add_Alternativ_Button_to_PS(x, y, 1, CODE_KIND, &local_kind, 0, 1, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(gypsum, T("Gipsplatte Typ F gemäß EC 5, 3.4.3.2 (2)").c_str());
    const int wool = Add_Alternativ_Button_to_PS(x, y + 22, 1, CODE_KIND, &local_kind, 1, 1, RADIO_BUTTON_LAYOUT);
    // ≥ and ρ are symbol bytes of the sheet font (0xF2, 0xCB); ² and ° are
    // code page 850 (0xFD, 0xF8). The text is wider than the sheet: the
    // melting point goes on a second line under the option's label, which
    // starts 20 pixels right of the button.
    const int label_x = x + 20, label_width = r.x2 - 10 - label_x;
    Add_Connected_Text_to_Button_of_PS(wool, "Steinwolle mit d \xF2 20 mm, \xCB \xF2 26 kg/m\xFD,");
    Draw_Wrapped_Sheet_Text(label_x, y + 22 + 12 + 16, 16, label_width, y + 22 + 12 + 16, BLACK_CI,
                            "Schmelzpunkt \xF2 1000 \xF8" "C");
    const int row = y + 8;  // the thickness row, below the option's second line
    Sheet_Text(x, row + 70, "Dicke d =              mm");
    Add_Float_to_PS(x + 70, row + 55, 5, "%5.1f", 1, CODE_THICKNESS, &d);
    double shown_k2 = Protection_Board_K2(local_kind, d);
    // k2 on a light panel.
    Draw_Coloured_Area_to_PS(x + 222, row + 50, x + 335, row + 80, Nearest_RGB_Color(255, 251, 240));
    Sheet_Text(x + 230, row + 70, "k2 =");
    const int k2_field = Add_Float_to_PS(x + 270, row + 55, 5, "%5.3f", -1, 0, &shown_k2);
    Activate_Prop_Sheet();
    int code = 0;
    for (;;) {
        code = Edit_Prop_Sheet();
        // The least thickness is the one of the board chosen now.
        d = Clamp_Protection_Board_Thickness(local_kind, d);
        shown_k2 = Protection_Board_K2(local_kind, d);
        Change_Activity_PS(k2_field, -1);
        if (code == CODE_FIRE_OK || code == CODE_FIRE_CANCEL) break;
    }
    Remember_Sheet_Place(Board_Place());
    Undefine_Prop_Sheet();
    kind = local_kind;
    thickness = d;
    k2 = shown_k2;
    return code;
}

int Edit_Screed_Kind_Sheet(int& kind, double& weight_per_cm, double& modulus) {
    int local_kind = kind >= 0 && kind <= 2 ? kind : 0;
    const SheetRect r = Place_Sheet(Screed_Place(), 220, 180);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, T("Parameter für Estrichsorte").c_str(), 20, 1);
    Buttons(r);
    const char* kinds[3] = {"Zement-Estrich", "Anhydrit-Estrich", "Gussasphalt-Estrich"};
    for (int k = 0; k < 3; ++k) {
        const int item = Add_Alternativ_Button_to_PS(r.x1 + 10, r.y1 + 10 + 22 * k, 1, CODE_KIND, &local_kind, k, 1,
                                                     RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(item, kinds[k]);
    }
    Activate_Prop_Sheet();
    int code = 0;
    do code = Edit_Prop_Sheet();
    while (code != CODE_FIRE_OK && code != CODE_FIRE_CANCEL);
    Remember_Sheet_Place(Screed_Place());
    Undefine_Prop_Sheet();
    kind = local_kind;
    const ScreedValues v = Screed_Kind_Values(local_kind);
    weight_per_cm = v.weight_per_cm;
    modulus = v.modulus;
    return code;
}
