// The dialog "Allgemeine Nachweiseinstellungen": the general check settings
// edited on a working copy that reaches the settings only on OK.

#include "checkset/check_settings_dialog.h"

#include <string>
#include <vector>

#include "checkset/checks_manager.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_model.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/input.h"
#include "platform/sheets.h"

NchwSettingsWork Nchw_Settings_Work() {
    NchwSettingsWork w;
    w.s = Nchw_Global_Settings();
    w.snowAbove = Snow_Above_1000m() == 1 ? 1 : 0;
    if (w.s.serviceClass < 0 || w.s.serviceClass > 2) w.s.serviceClass = 0;
    int rules = w.s.autoExtrRules;
    if ((w.s.sectionMask & NCHW_SECTION_AUTO_RULES) && Nchw_List().empty())
        rules = AUTO_EXTR_PERSISTENT | AUTO_EXTR_ACCIDENTAL | AUTO_EXTR_EARTHQUAKE;
    w.rulePersistent = (rules & AUTO_EXTR_PERSISTENT) != 0;
    w.ruleAccidental = (rules & AUTO_EXTR_ACCIDENTAL) != 0;
    w.ruleLowlands = (rules & AUTO_EXTR_ACCIDENTAL_NDT) != 0;
    w.ruleEarthquake = (rules & AUTO_EXTR_EARTHQUAKE) != 0;
    return w;
}

void Apply_Nchw_Standard_Values(NchwSettingsWork& w) {
    NchwGlobalSettings& s = w.s;
    if (w.concreteStandard) {
        s.gammaCPersistent = s.gammaCFatigue = s.gammaCSeismic = 1.50;
        s.gammaSPersistent = s.gammaSFatigue = s.gammaSSeismic = 1.15;
        s.gammaCAccidental = 1.30;
        s.gammaSAccidental = 1.00;
    }
    if (s.gammaMStandard) {
        s.gammaMPersistent = 1.3;
        s.gammaMSeismic = 1.3;
        s.gammaMAccidental = 1.0;
    }
    if (s.kmodStandard) {
        // Solid timber and glulam by service class (k_mod per load-duration
        // class, k_def).
        if (s.serviceClass == 2) s.kmod = {0.5, 0.55, 0.65, 0.7, 0.9};
        else s.kmod = {0.6, 0.7, 0.8, 0.9, 1.1};
        if (s.serviceClass == 0) s.kdef = 0.6;
        if (s.serviceClass == 1) s.kdef = 0.8;
        if (s.serviceClass == 2) s.kdef = 2.0;
    }
    if (s.deflectionStandard) {
        s.limitQInstSpan = 300;
        s.limitQInstCantilever = 150;
        s.limitFinMinusGSpan = 200;
        s.limitFinMinusGCantilever = 100;
        s.limitFinMinusW0Span = 200;
        s.limitFinMinusW0Cantilever = 100;
    }
    if (!(s.sectionMask & NCHW_SECTION_AUTO_RULES))
        w.rulePersistent = w.ruleAccidental = w.ruleLowlands = w.ruleEarthquake = 0;
}

void Store_Nchw_Settings_Work(const NchwSettingsWork& w) {
    NchwGlobalSettings s = w.s;
    s.din18800Combination = s.din18800Combination == 4 ? 4 : 1;
    s.autoExtrRules = (s.sectionMask & NCHW_SECTION_AUTO_RULES)
                          ? (w.rulePersistent ? AUTO_EXTR_PERSISTENT : 0) | (w.ruleAccidental ? AUTO_EXTR_ACCIDENTAL : 0) |
                                (w.ruleLowlands ? AUTO_EXTR_ACCIDENTAL_NDT : 0) |
                                (w.ruleEarthquake ? AUTO_EXTR_EARTHQUAKE : 0)
                          : 0;
    Nchw_Global_Settings() = s;
    Snow_Above_1000m() = w.snowAbove ? 1 : 0;
    Update_Nchw_Auto_Rules();
    NchwModelState& m = Nchw_Model_State();
    if (m.Cur_Nchw_Extr) Show_Extr_Panel(m.Cur_Nchw_Extr);
    if (m.Cur_Nchw) Show_Nchw_Panel(m.Cur_Nchw);
}

int Nchw_Global_Settings_Sheet() {
    if (Nchw_Global_Settings().sectionMask == 0) return 0;
    // A snow value not yet set (−1) is shown as "up to NN + 1000 m"; it
    // changes only on OK, like every other setting.
    NchwSettingsWork w = Nchw_Settings_Work();
    const int mask = w.s.sectionMask;
    int x1 = NPIXEL_X / 2 - 180, y1 = NPIXEL_Y / 2 - 250, x2 = NPIXEL_X / 2 + 179, y2 = NPIXEL_Y / 2 + 249;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Allgemeine Nachweiseinstellungen", 80, 0);
    Set_Windows_Break_Button(2);
    const int ok = Add_Single_Button_to_PS(x2 - 38, y2 - 28, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 13, y2 - 28, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((x1 + x2) / 2 - 15, y2 - 28, 1, 0, "?", "XNCHW_GLOBAL");
    auto text = [](int x, int y, const char* utf8) { Draw_Funny_Text_to_PS(x, y, Cp850(utf8).c_str(), 4096, 2); };
    // Texts with the sheet font's γ (byte 0xC0), already code page 850.
    auto raw = [](int x, int y, const char* cp850) { Draw_Funny_Text_to_PS(x, y, cp850, 4096, 2); };
    std::vector<std::pair<int, double*>> std_inputs[3];  // γM, kmod/kdef, deflection
    int y = y1 + 55;
    int code = 10;
    if (mask & NCHW_SECTION_AUTO_RULES) {
        text(x1 + 12, y, "Tragfähigkeitsnachweise nach Eurocode");
        int* bits[4] = {&w.rulePersistent, &w.ruleAccidental, &w.ruleLowlands, &w.ruleEarthquake};
        const char* labels[4] = {"ständige und vorübergeh. Bemessungssituation", "außergewöhnliche Bemessungssituation",
                                 "Sonderfall: Norddeutsche Tiefebene", "Erdbeben"};
        for (int k = 0; k < 4; ++k) {
            const int b = Add_Logical_Button_to_PS(x1 + 16, y + 8 + 18 * k, 1, code++, bits[k], 0, 1, nullptr, nullptr);
            Add_Connected_Text_to_Button_of_PS(b, Cp850(labels[k]).c_str());
        }
        y += 90;
    }
    if (mask & NCHW_SECTION_SNOW) {
        text(x1 + 12, y, "Höhe über NN:   Das Bauwerk wird erstellt");
        const int a = Add_Alternativ_Button_to_PS(x1 + 16, y + 8, 1, code++, &w.snowAbove, 1, 1, nullptr);
        Add_Connected_Text_to_Button_of_PS(a, Cp850("über NN + 1000m").c_str());
        const int b = Add_Alternativ_Button_to_PS(x1 + 180, y + 8, 1, code++, &w.snowAbove, 0, 1, nullptr);
        Add_Connected_Text_to_Button_of_PS(b, Cp850("bis  NN + 1000m").c_str());
        y += 36;
    }
    if (mask & NCHW_SECTION_TIMBER) {
        text(x1 + 12, y, "Holzbau   Nutzungsklasse des Bauwerks:");
        const int l = Add_Stringlist_to_PS(x1 + 290, y - 12, 1, 5, 4, 3, 3, &w.s.serviceClass);
        for (const char* n : {"1", "2", "3"}) Fill_Stringlist_of_PS(l, BLACK_CI, n);
        y += 22;
        raw(x1 + 12, y, "DIN 1052:2008   \xC0M");
        const int g = Add_Logical_Button_to_PS(x1 + 250, y - 12, 1, 6, &w.s.gammaMStandard, 0, 1, nullptr, nullptr);
        Add_Connected_Text_to_Button_of_PS(g, "standard");
        double* gm[3] = {&w.s.gammaMPersistent, &w.s.gammaMSeismic, &w.s.gammaMAccidental};
        for (int k = 0; k < 3; ++k)
            std_inputs[0].push_back({Add_Float_to_PS(x1 + 40 + 70 * k, y + 6, 5, "%5.2f", 1, 0, gm[k]), gm[k]});
        y += 40;
        text(x1 + 12, y, "kmod / kdef");
        const int km = Add_Logical_Button_to_PS(x1 + 250, y - 12, 1, 6, &w.s.kmodStandard, 0, 1, nullptr, nullptr);
        Add_Connected_Text_to_Button_of_PS(km, "standard");
        for (int k = 0; k < 5; ++k)
            std_inputs[1].push_back(
                {Add_Float_to_PS(x1 + 12 + 55 * k, y + 6, 5, "%5.2f", 1, 0, &w.s.kmod[static_cast<std::size_t>(k)]),
                 &w.s.kmod[static_cast<std::size_t>(k)]});
        std_inputs[1].push_back({Add_Float_to_PS(x1 + 290, y + 6, 5, "%5.2f", 1, 0, &w.s.kdef), &w.s.kdef});
        y += 40;
        text(x1 + 12, y, "Grenzwerte   l / n");
        const int d = Add_Logical_Button_to_PS(x1 + 110, y - 12, 1, 6, &w.s.deflectionStandard, 0, 1, nullptr, nullptr);
        Add_Connected_Text_to_Button_of_PS(d, Cp850("empfohlene Richtwerte").c_str());
        double* lim[6] = {&w.s.limitQInstSpan,     &w.s.limitQInstCantilever,     &w.s.limitFinMinusGSpan,
                          &w.s.limitFinMinusGCantilever, &w.s.limitFinMinusW0Span, &w.s.limitFinMinusW0Cantilever};
        for (int k = 0; k < 6; ++k)
            std_inputs[2].push_back({Add_Float_to_PS(x1 + 12 + 55 * k, y + 6, 3, "%3.0f", 1, 0, lim[k]), lim[k]});
        y += 40;
    }
    if (mask & NCHW_SECTION_GAMMA_G) {
        raw(x1 + 12, y, "DIN 1055-100   \xC0G,sup / \xC0G,inf");
        const char* pairs[3] = {"1.35 / 1.00", "1.10 / 0.90", "1.05 / 0.95"};
        for (int k = 0; k < 3; ++k) {
            const int a = Add_Alternativ_Button_to_PS(x1 + 16 + 110 * k, y + 8, 1, code++, &w.s.gammaGChoice, k + 1, 2,
                                                      nullptr);
            Add_Connected_Text_to_Button_of_PS(a, pairs[k]);
        }
    }
    msStCu(x1 + 21, y2 - 15);
    Activate_Prop_Sheet();
    int event = 0;
    for (;;) {
        Apply_Nchw_Standard_Values(w);
        const int on[3] = {w.s.gammaMStandard, w.s.kmodStandard, w.s.deflectionStandard};
        for (int k = 0; k < 3; ++k)
            for (auto& [item, value] : std_inputs[k]) {
                (void)value;
                // Hidden and shown again: the input shows the forced value.
                Change_Activity_PS(item, 0);
                Change_Activity_PS(item, on[k] ? -1 : 1);
            }
        event = Edit_Prop_Sheet();
        if (event == 1 || event == 2) break;
    }
    Undefine_Prop_Sheet();
    (void)ok;
    if (event != 1) return 0;
    Apply_Nchw_Standard_Values(w);
    Store_Nchw_Settings_Work(w);
    return 1;
}
