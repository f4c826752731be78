#include "sheets/segment_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "materials/fastener_catalogue.h"
#include "materials/fastener_names.h"
#include "connections/conn_messages.h"
#include "steel/steel_grades.h"
#include "materials/material_catalogue.h"
#include "connections/conn_predicates.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/load_editing.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/fastener_page_rules.h"
#include "sheetdata/fastener_positions.h"
#include "sheetdata/fastener_side.h"
#include "sheetdata/input_ranges.h"
#include "sheetdata/joint_stiffness.h"
#include "sheetdata/reinforcement_rules.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/spacing_check.h"
#include "sheetdata/segment_values.h"
#include "sheetdata/settings_rules.h"
#include "sheetdata/steel_profiles.h"
#include "sheets/section_pictures.h"
#include "sheets/sheet_common.h"
#include "sheets/support_sheet.h"

namespace {

constexpr int CODE_ESCAPE = 3, CODE_OK = 8, CODE_CANCEL = 9;
constexpr int CODE_TAB_FIRST = 10001;
// Codes of the page controls whose change redraws what depends on them.
constexpr int CODE_LENGTH = 30, CODE_SPLIT_MODE = 31, CODE_POINTS = 32, CODE_DIRECTION = 33, CODE_SPLIT_ROWS = 40,
              CODE_FREE_ROWS = 41, CODE_STATE = 50, CODE_LEFT_KIND = 51, CODE_RIGHT_KIND = 52, CODE_LEFT_PROFILE = 53,
              CODE_RIGHT_PROFILE = 54, CODE_FAMILY = 60, CODE_ARRANGEMENT = 70, CODE_CHAIN = 71, CODE_A1 = 72,
              CODE_COUNT = 73, CODE_FIRST_GIVEN = 74, CODE_FIRST = 75, CODE_LAST = 76, CODE_KCRIT_AUTO = 80,
              CODE_LENGTH_AUTO = 81, CODE_LEF = 82, CODE_KCRIT = 83, CODE_REF_LENGTH = 84, CODE_FLANGE = 85,
              CODE_HEIGHT = 55, CODE_REINFORCEMENT = 56, CODE_FASTENER = 61,
              CODE_LAST_GIVEN = 77;

struct SegmentSheetState {
    SheetPlace place;
    int page = 1;
};
SegmentSheetState& State() {
    static SegmentSheetState state;
    return state;
}

bool Selected(const BeamBar* bar) { return bar && bar->span_selection != nullptr; }



// The colour of a label: black beside an active item, grey beside an inactive one.
int Label_Colour(int activity) { return activity > 0 ? BLACK_CI : Sheet_Grey(); }
void Label(int x, int y, const std::string& cp850, int activity) {
    Draw_Coloured_Text_to_PS(x, y, cp850.c_str(), 0x1000, 0, Label_Colour(activity));
}

// The header bars of the segment sheet: a brown panel with a white title,
// the panel light brown on a page that does not apply.
int Panel_Colour(bool active) { return active ? Nearest_RGB_Color(126, 89, 1) : Nearest_RGB_Color(226, 189, 101); }
void Header_Box(int x, int y, int width, const char* title, bool active = true) {
    Draw_Coloured_Area_to_PS(x, y, x + width, y + 19, Panel_Colour(active));
    Draw_Coloured_Text_to_PS(x + 6, y + 15, T(title).c_str(), 0x11000, 0, WHITE_CI);
}

// One block of the lateral-torsional check: the automatic switch, l_ef or
// the typed factor, and the factor computed on the (residual) section.
void Kcrit_Block(int x, int y, bool ec5, const char* title, int* automatic, double* lef, double* kcrit, bool fire,
                 int& lef_item, int& kcrit_item) {
    const ComponentSettings& c = Component_Settings();
    const SegmentSheetValues& w = Segment_Sheet_Values();
    const std::string sub = ec5 ? "crit" : "m";
    Header_Box(x, y, 540, title);
    const std::string box = ec5 ? "k\xCE\\crit\xCEr nach DIN EN 1995-1-1 Gl(6.30,6.34)"
                                : "k\xCE\\m\xCEr nach DIN 1052:2008-12 Gl(68,70)";
    const int item = Add_Logical_Button_to_PS(x + 5, y + 28, 1, CODE_KCRIT_AUTO, automatic, 0, 0, SYMBOLIC_YES_RASTER,
                                              SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(item, box.c_str());
    if (!*automatic) {
        Draw_Funny_Text_to_PS(x + 10, y + 70, ("k\xCE\\" + sub + "\xCEr =").c_str(), 0x1000, 0);
        kcrit_item = Add_Float_to_PS(x + 70, y + 55, 7, "%7.5f", 1, CODE_KCRIT, kcrit);
        return;
    }
    Draw_Funny_Text_to_PS(x + 10, y + 70, "l\xCE\\ef\xCEr =", 0x1000, 0);
    lef_item = Add_Float_to_PS(x + 70, y + 55, 5, "%5.2f", 1, CODE_LEF, lef);
    Sheet_Text(x + 130, y + 70, "m");
    *kcrit = Segment_Kcrit(c, w.main_height / 10, *lef, fire);
    char text[64];
    std::snprintf(text, sizeof text, "\x88 k\xCE\\%s\xCEr = %.5f", sub.c_str(), *kcrit);
    Draw_Funny_Text_to_PS(x + 200, y + 70, text, 0x1000, 0);
    Draw_Funny_Line_to_PS(x + 200, y + 74, x + 330, y + 74, 1);
}

// The two steel grades of U, L and plate reinforcements.
void Steel_Grade_Options(int x, int y, int* grade, int group) {
    for (int k = 0; k < 2; ++k) {
        const int value = k == 0 ? 5 : 7;
        const int item = Add_Alternativ_Button_to_PS(x + 230 * k, y, 1, CODE_REINFORCEMENT, grade, value, group,
                                                     RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(item, Get_Material_Full_Name(STEEL_MATERIAL_TYPE, value).c_str());
    }
}

// Grade indices of the two sides while the page is drawn (the grade words
// keep their upper bits).
std::array<int, 2>& Side_Grades() {
    static std::array<int, 2> grades{};
    return grades;
}

// One side of the reinforcement page: the kind and its details.
void Reinforcement_Side(int x, int y, int index) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const bool left = index == 0;
    ReinforcementSide& side = left ? e.left : e.right;
    int& word = left ? e.steel_grade_left : e.steel_grade_right;
    double& h1 = left ? w.left_h : w.right_h;
    double& b1 = left ? w.left_b : w.right_b;
    const bool ec5 = Design_EC5_Nad_Params != nullptr;
    Apply_Side_Rules(side, word, h1, ec5, ec5 && Design_EC5_Nad_Params->code != 0);
    int& grade = Side_Grades()[static_cast<std::size_t>(index)];
    grade = Side_Grade(word);
    const int group = 20 + 4 * index;

    Header_Box(x, y, 540, left ? "Links" : "Rechts");
    // The kinds in the order of the screen.
    static constexpr std::array<std::pair<int, const char*>, 5> KINDS{
        {{REINF_NONE, "Keine"}, {REINF_U, "U-Profil"}, {REINF_L, "L-Profil"}, {REINF_PLATE, "Blech"}, {REINF_TIMBER, "Holz"}}};
    for (std::size_t k = 0; k < KINDS.size(); ++k) {
        const int item = Add_Alternativ_Button_to_PS(x + 5 + 105 * static_cast<int>(k), y + 26, 1,
                                                     left ? CODE_LEFT_KIND : CODE_RIGHT_KIND, &side.kind,
                                                     KINDS[k].first, group, RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(item, KINDS[k].second);
    }
    const int yy = y + 52;
    switch (side.kind) {
        case REINF_TIMBER: {
            Draw_Funny_Text_to_PS(x + 5, yy + 15, "b\xCE\\1\xCEr", 0x1000, 0);
            Add_Float_to_PS(x + 30, yy, 4, "%4.0f", 1, CODE_REINFORCEMENT, &b1);
            Draw_Funny_Text_to_PS(x + 100, yy + 15, "h\xCE\\1\xCEr", 0x1000, 0);
            Add_Float_to_PS(x + 125, yy, 4, "%4.0f", 1, CODE_REINFORCEMENT, &h1);
            Sheet_Text(x + 180, yy + 15, "mm");
            static constexpr std::array<int, 6> TYPES{0, 1, 2, 3, 10, 11};
            for (std::size_t k = 0; k < TYPES.size(); ++k) {
                const int item = Add_Alternativ_Button_to_PS(
                    x + 5 + 180 * static_cast<int>(k % 3), yy + 25 + 20 * static_cast<int>(k / 3), 1,
                    CODE_REINFORCEMENT, &side.material_type, TYPES[k], group + 1, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(item, Get_Material_Full_Name(TYPES[k], -1).c_str());
            }
            int width = 12, count = 0;
            if (const auto* grades = Get_Material_Grade_List(side.material_type, &width, &count, BLACK_CI)) {
                const int list = Add_Stringlist_to_PS(x + 5, yy + 70, 1, CODE_REINFORCEMENT, std::max(width, 12), 6,
                                                      std::max(count, 1), &grade);
                for (const ChoiceItem& g : *grades) Fill_Stringlist_of_PS(list, g.colour, g.text ? g.text : "");
            }
            const int type = side.material_type;
            if (ec5 && (Is_Glulam(type) || Is_Solid_Timber(type))) {
                const int kh = Add_Logical_Button_to_PS(x + 250, yy + 70, 1, CODE_REINFORCEMENT, &side.kh_increase, 0,
                                                        0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
                Add_Connected_Text_to_Button_of_PS(
                    kh, T("f\xCE\\m,k\xCEr und f\xCE\\t,0,k\xCEr mit dem Beiw. k\xCE\\h\xCEr erhöhen").c_str());
                if (side.kh_increase) {
                    char text[48];
                    std::snprintf(text, sizeof text, "k\xCE\\h\xCEr = %5.3f -", side.kh);
                    Draw_Funny_Text_to_PS(x + 275, yy + 105, text, 0x1000, 0);
                }
                if (Design_EC5_Nad_Params->code != 0 && Is_Glulam(type)) {
                    const int nci = Add_Logical_Button_to_PS(x + 250, yy + 115, 1, CODE_REINFORCEMENT,
                                                             &side.nci_increase, 0, 0, SYMBOLIC_YES_RASTER,
                                                             SYMBOLIC_NO_RASTER);
                    Add_Connected_Text_to_Button_of_PS(nci, T("f\xCE\\m,k\xCEr gemäß NCI zu 3.3 (NA.6) um 20%").c_str());
                    Sheet_Text(x + 275, yy + 148, "erhöhen (Hochkantbiegung)");
                }
            }
            break;
        }
        case REINF_U:
        case REINF_L: {
            Steel_Grade_Options(x + 5, yy, &grade, group + 2);
            const int list = Add_Stringlist_to_PS(x + 5, yy + 25, 1, left ? CODE_LEFT_PROFILE : CODE_RIGHT_PROFILE, 10,
                                                  6, side.kind == REINF_L ? static_cast<int>(L_PROFILE_COUNT)
                                                                          : static_cast<int>(U_PROFILE_COUNT),
                                                  &side.profile_index);
            if (side.kind == REINF_L)
                for (std::string_view name : L_Profile_Names) Fill_Stringlist_of_PS(list, BLACK_CI, std::string(name).c_str());
            else
                for (std::string_view name : U_Profile_Names) Fill_Stringlist_of_PS(list, BLACK_CI, std::string(name).c_str());
            // The record follows the chosen name; a failed read leaves it.
            Read_Steel_Profile(side.profile, side.kind, side.profile_index);
            char text[96];
            std::snprintf(text, sizeof text, "%s:  h = %.1f  b = %.1f  s = %.2f  t = %.2f cm", side.profile.name.c_str(),
                          side.profile.values[0], side.profile.values[1], side.profile.values[2],
                          side.profile.values[3]);
            Sheet_Text(x + 150, yy + 40, text);
            break;
        }
        case REINF_PLATE: {
            Draw_Funny_Text_to_PS(x + 5, yy + 15, "h\xCE\\1\xCEr", 0x1000, 0);
            Add_Float_to_PS(x + 30, yy, 5, "%5.0f", 1, CODE_REINFORCEMENT, &h1);
            Sheet_Text(x + 95, yy + 15, "mm");
            Draw_Funny_Text_to_PS(x + 5, yy + 40, "b\xCE\\1\xCEr", 0x1000, 0);
            Add_Float_to_PS(x + 30, yy + 25, 5, "%5.0f", 1, CODE_REINFORCEMENT, &b1);
            Sheet_Text(x + 95, yy + 40, "mm");
            Steel_Grade_Options(x + 130, yy, &grade, group + 2);
            break;
        }
        default: break;
    }
}

// The reinforcement page of a beam: the main beam, then both sides.
void Reinforcement_Page(int px, int py) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    Apply_Main_Beam_Rules(w, Component_Settings().section_height);
    const int x = px + 10;
    int y = py + 5;
    Header_Box(x, y, 540, "Hauptträger");
    const bool weakened = e.main_beam_state == MAIN_BEAM_WEAKENED;
    // The height is entered only for a weakened main beam; grey otherwise.
    const int height_activity = weakened ? 1 : -1;
    Sheet_Text(x + 5, y + 45, "Höhe", Label_Colour(height_activity));
    Add_Float_to_PS(x + 50, y + 30, 5, "%5.0f", height_activity, CODE_HEIGHT, &w.main_height);
    Sheet_Text(x + 110, y + 45, "mm", Label_Colour(height_activity));
    const char* states[3] = {"ungeschwächt", "geschwächt", "ausgefallen"};
    for (int k = 0; k < 3; ++k) {
        const int activity = k == MAIN_BEAM_MISSING && !Missing_Main_Beam_Allowed(e) ? -1 : 1;
        const int item = Add_Alternativ_Button_to_PS(x + 160 + 125 * k, y + 30, activity, CODE_STATE,
                                                     &e.main_beam_state, k, 6, RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(item, T(states[k]).c_str());
    }
    y += 65;
    Reinforcement_Side(x, y, 0);
    Reinforcement_Side(x, y + 200, 1);
}

// Under the table of an irregular split: the rest of the bar beyond the
// rows and the bar's length as their sum; a negative rest (rows beyond the
// bar's end) is marked with a red "??".
constexpr int SPLIT_ROW_HEIGHT = 18;
void Split_Rest(int x, int y, const std::vector<double>& rows, double length) {
    double sum = 0;
    for (double r : rows) sum += r;
    const double rest = length - sum;
    char text[48];
    Sheet_Text(x, y + 20, "Rest   +");
    std::snprintf(text, sizeof text, "%7.3f", rest);
    Sheet_Text(x + 57, y + 20, text);
    Draw_Funny_Line_to_PS(x - 1, y + 25, x + 130, y + 25, 1);
    Sheet_Text(x, y + 40, "Summe");
    std::snprintf(text, sizeof text, "%7.3f", length);
    Sheet_Text(x + 57, y + 40, text);
    if (rest < 0) Sheet_Text(x + 115, y + 40, "??", Sheet_Red());
    Draw_Funny_Line_to_PS(x - 1, y + 45, x + 130, y + 45, 1);
    Draw_Funny_Line_to_PS(x - 1, y + 48, x + 130, y + 48, 1);
}

// Grade indices chosen on the page go back into the grade words.
void Store_Side_Grades() {
    TimberElement& e = Segment_Sheet_Values().element;
    if (e.left.kind != REINF_NONE) Set_Side_Grade(e.steel_grade_left, Side_Grades()[0]);
    if (e.right.kind != REINF_NONE) Set_Side_Grade(e.steel_grade_right, Side_Grades()[1]);
}

// The doubling pictures: a piece on a piece with the doubling, one piece
// without it.
void Doubling_Icon(int x, int y, bool doubled) {
    Draw_Funny_Area_to_PS(0x1000, x + 20, y + 40, x + 80, y + 90, 0);
    Draw_Prop_Sheet_Box(x + 20, y + 40, x + 80, y + 90);
    if (doubled) Draw_Prop_Sheet_Box(x + 20, y + 5, x + 80, y + 40);
}

// Check box of the fastener page with its text (code page 850 from UTF-8).
int Page_Check_Bytes(int x, int y, const std::string& text_cp850, int* value, int activity = 1) {
    const int item =
        Add_Logical_Button_to_PS(x, y, activity, CODE_FASTENER, value, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    return item;
}
int Page_Check(int x, int y, const char* text, int* value, int activity = 1) {
    return Page_Check_Bytes(x, y, T(text), value, activity);
}
// The sheets' font shows "≥" and "≤" at these bytes.
constexpr const char* AT_LEAST = "\xF2";
constexpr const char* AT_MOST = "\xF3";
int Page_Option(int x, int y, const std::string& text_cp850, int* value, int v, int group, int activity = 1) {
    const int item = Add_Alternativ_Button_to_PS(x, y, activity, CODE_FASTENER, value, v, group, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    return item;
}
// A number with its label (funny text) and unit, grey while it is inactive.
void Page_Number(int x, int y, const char* label, const char* format, double* value, int activity, const char* unit) {
    Label(x, y + 15, label, activity);
    Add_Float_to_PS(x + 25, y, 5, format, activity, CODE_FASTENER, value);
    if (unit) Label(x + 77, y + 15, unit, activity);
}
// The note text of a connection message, wrapped under its option to the
// page's right edge by the width the sheet font gives it.
constexpr int PAGE_RIGHT = 545;
int Page_Note(int x, int y, int code, int page_x, int colour = BLACK_CI) {
    const int left = x + 20;
    // Baselines 12 pixels below the row's top; the next row starts below the last line.
    return Draw_Wrapped_Sheet_Text(left, y + 12, 17, page_x + PAGE_RIGHT - left, 1 << 30, colour,
                                   Get_Connection_Note_Text(code)) - 12;
}

// The fastener page: the family list, classes, catalogue entry and length,
// the block of the kind, rows and spacing, the code options of the kind and
// the verification method. The working copy is corrected by the page's
// rules at every build.
void Fastener_Page(int px, int py, int picture_x, int picture_y, std::vector<FastenerFamily>& codes, int& index) {
    const ComponentSettings& c = Component_Settings();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const int variant = c.Component_Variant;
    const FastenerPageActivity page = Fastener_Page_Activity(variant, c.section_kind, e.left.kind, e.right.kind);
    const FastenerPageCode code = Fastener_Page_Code();
    const int activity = page.active ? 1 : -1;
    const int kind = Current_Fastener_Kind();
    Apply_Fastener_Page_Rules(w, c, kind, code);
    // Spacings left to the minimum take the last check's governing values.
    Apply_Minimum_Spacings(w, variant);

    const int x = px + 5, y = py;
    Header_Box(x, y + 4, 232, "Verbindungsmittel", page.active);
    const std::span<const ChoiceItem> families = Get_Fastener_Family_List(page.mask, BLACK_CI, codes);
    const FastenerFamily family = Get_Fastener_List_Position(kind, nullptr, nullptr);
    const auto found = std::find(codes.begin(), codes.end(), family);
    index = found == codes.end() ? 0 : static_cast<int>(found - codes.begin());
    const int list = Add_Stringlist_to_PS(x + 7, y + 32, activity, CODE_FAMILY, 24, 25,
                                          std::max(static_cast<int>(families.size()), 1), &index);
    for (const ChoiceItem& item : families) Fill_Stringlist_of_PS(list, item.colour, item.text ? item.text : "");

    int row = y + 58;
    const bool screw = kind >= 2 && kind <= 10, special = Is_Special_Nail(kind) != 0;
    if (screw || special) {
        Sheet_Text(x + 7, row + 15, "Tragfähigkeitsklasse", Label_Colour(activity));
        const int classes = Add_Stringlist_to_PS(x + 151, row, activity, CODE_FASTENER, 3, 1, 3, &Fastener_Sub_Choice(e, 0));
        for (const char* t : {"1 ", "2 ", "3 "}) Fill_Stringlist_of_PS(classes, BLACK_CI, t);
        const int letters = Add_Stringlist_to_PS(x + 199, row, screw && e.washer_auto ? -1 : activity, CODE_FASTENER, 3,
                                                 1, special ? 6 : 3, &Fastener_Sub_Choice(e, 1));
        for (const char* t : {"A ", "B ", "C ", "D ", "E ", "F "}) {
            if (!special && t[0] > 'C') break;
            Fill_Stringlist_of_PS(letters, BLACK_CI, t);
        }
        row += 25;
    }
    if (kind >= 0) {
        const std::span<const ChoiceItem> diameters = Get_Fastener_Diameter_List2(kind, BLACK_CI);
        if (!diameters.empty()) {
            Sheet_Text(x + 7, row + 15, "Durchmesser", Label_Colour(activity));
            const int d_list = Add_Stringlist_to_PS(x + 143, row, activity, CODE_FASTENER, 10, 8,
                                                    static_cast<int>(diameters.size()), &e.type_index);
            for (const ChoiceItem& item : diameters) Fill_Stringlist_of_PS(d_list, item.colour, item.text ? item.text : "");
            row += 25;
        }
        if (Is_Nail_Or_Screw(kind) || kind == kFastenerStaple) {
            const std::span<const ChoiceItem> lengths = Get_Fastener_Length_List(kind, e.type_index, BLACK_CI);
            if (!lengths.empty()) {
                Sheet_Text(x + 7, row + 15, "Länge", Label_Colour(activity));
                const int l_list = Add_Stringlist_to_PS(x + 143, row, activity, CODE_FASTENER, 10, 8,
                                                        static_cast<int>(lengths.size()), &e.min_thickness_int);
                for (const ChoiceItem& item : lengths) Fill_Stringlist_of_PS(l_list, item.colour, item.text ? item.text : "");
                row += 25;
            }
        } else if ((kind >= 25 && kind <= 28) || (kind >= 31 && kind <= 33)) {
            const std::span<const ChoiceItem> bolts = Get_Fastener_Diameter_List(kFastenerBolt, BLACK_CI);
            Sheet_Text(x + 7, row + 15, "Bolzendurchmesser", Label_Colour(activity));
            const int b_list = Add_Stringlist_to_PS(x + 143, row, activity, CODE_FASTENER, 10, 8,
                                                    std::max(static_cast<int>(bolts.size()), 1), &e.bolt_diameter_index);
            for (const ChoiceItem& item : bolts) Fill_Stringlist_of_PS(b_list, item.colour, item.text ? item.text : "");
            row += 25;
        }
    }

    // The block of the kind: free parameters and the geometry of dowel-type
    // fasteners, staple angle and strength.
    const bool dowel_type = (kind >= 0 && kind <= 10) || special;
    const int free_activity = e.detail_int ? activity : -1;
    if (kind == kFastenerStaple) {
        Label(x + 7, row + 15, T("Klammerrücken-Faserwinkel ") + "\xF8", activity);
        Add_Float_to_PS(x + 197, row, 2, "%2.0f", activity, CODE_FASTENER, &e.staple_angle);
        row += 22;
    }
    if (kind == kFastenerStaple || screw || special) {
        Page_Number(x + 7, row, "f\xCE\\uk\xCEr", "%4.0f", &e.fu_k, activity, "N/mm\xFD");
        row += 22;
    }
    if (dowel_type) {
        Page_Check(x + 7, row, "freie Parameter", &e.detail_int, activity);
        row += 24;
        Page_Number(x + 7, row, "d", kind == kFastenerStaple ? "%5.2f" : "%5.1f", &e.d, free_activity, "mm");
        Page_Number(x + 127, row, kind == kFastenerStaple ? "br" : "d\xCE\\k\xCEr", "%5.1f", &e.dk,
                    e.detail_int || Get_Fastener_Value(kind, e.type_index, "dk") <= 0 ? activity : -1, "mm");
        row += 22;
        Page_Number(x + 7, row, "l", "%5.1f", &e.l, free_activity, "mm");
        Page_Number(x + 127, row, "l\xCE\\ef\xCEr", "%5.1f", &e.lef_fastener, special && e.detail_int ? activity : -1,
                    "mm");
        row += 22;
        if (screw) {
            Page_Number(x + 7, row, "d\xCE\\1\xCEr", "%5.1f", &e.further_length, free_activity, "mm");
            row += 22;
        }
    }
    if (kind >= 11 && kind <= 15) {
        Page_Option(x + 27, row, "Kohlenstoffstahl", &e.fastener_steel, 0, 30, activity);
        Page_Option(x + 147, row, "rostfreier Stahl", &e.fastener_steel, 1, 30, activity);
        row += 22;
    }
    if (Fastener_Shows_Washer(kind, variant, e) && !((kind >= 25 && kind <= 28) || (kind >= 31 && kind <= 33))) {
        Page_Check_Bytes(x + 27, row,
                         kind >= 11 && kind <= 15 ? std::string("Unterlegscheibe")
                                                  : "Unterlegscheibe (" + std::string(AT_LEAST) + " 3 d)",
                         &e.washer_auto, activity);
        if (kind == kFastenerAssyS) {
            Page_Option(x + 177, row, "gepresst", &e.installation, 1, 31, activity);
            Page_Option(x + 257, row, "gedreht", &e.installation, 2, 31, activity);
        }
        row += 22;
        const int diameter_activity = e.washer_auto && !e.washer_3d ? activity : -1;
        Label(x + 7, row + 15, "\x8C", diameter_activity);
        Add_Float_to_PS(x + 31, row, 5, "%5.1f", diameter_activity, CODE_FASTENER, &e.detail_auto);
        Sheet_Text(x + 83, row + 15, "mm", Label_Colour(diameter_activity));
        Page_Check(x + 147, row, "automatisch", &e.washer_3d, e.washer_auto ? activity : -1);
        row += 22;
    }

    // Rows and their spacing. The side from which nails, screws and staples
    // are driven is settled first: it may force alternate rows and with them
    // at least two rows.
    const bool side_choice = kind >= 0 && (Is_Nail_Or_Screw(kind) || kind == kFastenerStaple);
    const int side_offer = side_choice ? Settle_Fastener_Side(w) : SIDE_NOT_SHOWN;
    if (kind >= 0) {
        for (int k = 0; k < 8; ++k)
            Page_Option(x + 27 + 120 * (k / 4), row + 20 * (k % 4), std::to_string(k + 1) + "-Reihig", &e.rows, k + 1,
                        32, activity);
        row += 85;
        const int rows_activity = e.rows > 1 ? activity : -1;
        // Black only with more than one row.
        Label(x + 7, row + 15, "Abstand a\xCE\\2\xCEr", rows_activity);
        // The box stands between label and input: on the input's own place
        // the input would hide it.
        Page_Check(x + 90, row - 4, "", &e.a2_minimal, rows_activity);
        Add_Float_to_PS(x + 109, row, 6, "%6.1f", e.a2_minimal && e.rows > 1 ? activity : -1, CODE_FASTENER, &e.a2);
        Sheet_Text(x + 170, row + 15, "mm  minimal", Label_Colour(rows_activity));
        row += 25;
        if (side_offer == SIDE_ABOVE_OR_BELOW) {
            Page_Option(x + 27, row, "von oben ", &e.layout_int, 0, 33, activity);
            Page_Option(x + 147, row, "von unten", &e.layout_int, 1, 33, activity);
        } else if (side_offer == SIDE_ACTIVE || side_offer == SIDE_INACTIVE) {
            // Both sides only while the fasteners driven from both outer
            // members do not overlap in the middle one.
            const int side_activity = side_offer == SIDE_ACTIVE ? activity : -1;
            Page_Option(x + 27, row, "wechselseitig", &e.layout_int, 0, 33, side_activity);
            Page_Option(x + 147, row, "beidseitig   ", &e.layout_int, 1, 33, side_activity);
        }
    }

    // Built-up sections: the spacing a1 of the fasteners along the bar; the
    // count and end distances follow from it.
    if (variant == VARIANT_BUILT_UP && kind >= 0) {
        row += 25;
        // Entered while the box is set, else the governing a1,min.
        Label(x + 7, row + 15, "Abstand a\xCE\\1\xCEr", activity);
        Page_Check(x + 90, row - 4, "", &e.second_minimal, activity);
        Add_Float_to_PS(x + 109, row, 6, "%6.2f", e.second_minimal ? activity : -1, CODE_FASTENER, &w.distances[0]);
        Sheet_Text(x + 170, row + 15, "mm  minimal", Label_Colour(activity));
    }

    // Right column: options of the design code and the notes that go with them.
    const int rx = px + 280;
    int ry = y + 36;
    auto option = [&](const char* text, int* value, int note, int act = 1) {
        Page_Check(rx, ry, text, value, act * activity);
        ry += 20;
        // The note is black while its box can be set.
        if (note) ry = Page_Note(rx, ry, note, px, Label_Colour(act * activity)) + 4;
    };
    const char* min_thickness = code.ec5 ? "Mindestdicke t nach Gleichung (8.18)" : "Mindestdicke t nach Gleichung (219)";
    if (kind == kFastenerNail || kind == kFastenerStaple) {
        option(kind == kFastenerNail ? "vorgebohrt" : "geharzt",
               kind == kFastenerNail ? &e.flag_v17 : &e.capacity_classes[2], 0);
        if (code.ec5) {
            option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
            option(min_thickness, &e.min_thickness_rule, 1018);
            option("Fv,Rk gemäß 8.2.2(2) erhöhen", &e.rope_effect, 1001);
        } else {
            option(min_thickness, &e.min_thickness_rule, 1018);
        }
    } else if (screw) {
        option("vorgebohrt", &e.flag_v17, 0, e.d > 8 ? -1 : 1);
        option(min_thickness, &e.min_thickness_rule, 1018);
        if (code.ec5) option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
        option(code.ec5 ? "Fv,Rk gemäß 8.2.3 erhöhen" : "Rk gemäß 12.5.3 (9) erhöhen", &e.rope_effect, 1002);
    } else if (kind >= 11 && kind <= 15) {
        option("vorgebohrt", &e.flag_v17, 0);
        option("Fichte, Tanne, Kiefer", &e.species_spruce, 1020, e.flag_v17 ? -1 : 1);
        option("Douglasie", &e.species_douglas, 1021, e.flag_v17 ? -1 : 1);
        option(code.ec5 ? "Fv,Rk gemäß 8.2.3 erhöhen" : "Rk gemäß 12.5.3 (9) erhöhen", &e.rope_effect, 1002);
        option(min_thickness, &e.min_thickness_rule, 1018);
        if (code.ec5) option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
    } else if (special) {
        if (!code.ec5 || code.special_nail_predrilling) {
            option("vorgebohrt mit d > d Kern", &e.flag_v17, 0, e.predrilled ? -1 : 1);
            Page_Check_Bytes(rx, ry, "vorgebohrt mit d " + std::string(AT_MOST) + " d Kern", &e.predrilled, activity);
            ry = Page_Note(rx, ry + 20, 1012, px, Label_Colour(activity)) + 4;
        }
        if (code.ec5) {
            option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
            option(min_thickness, &e.min_thickness_rule, 1018);
            option("Fv,Rk gemäß 8.2 erhöhen", &e.rope_effect, 1001);
        } else {
            option(min_thickness, &e.min_thickness_rule, 1018);
        }
    } else if (kind == kFastenerDowel || kind == kFastenerBolt || (kind >= 25 && kind <= 28) ||
               (kind >= 31 && kind <= 33)) {
        Label(rx, ry + 12, "\xCE" "b" + T("Stahlgüte") + "\xCE" "b", activity);
        ry += 18;
        const int first = kind == kFastenerDowel ? 29 : 22, last = kind == kFastenerDowel ? 31 : 27;
        for (int g = first; g <= last; ++g) {
            Page_Option(rx, ry, Get_Steel_Grade_Name(g), &e.bolt_steel_grade, g, 34, activity);
            ry += 20;
        }
        if (kind == kFastenerBolt) {
            option("als Passbolzen", &e.fitted_bolt, 0);
            if (!code.ec5 || code.threaded_rods) {
                option(code.ec5 ? "als Gewindestange nach DIN 976" : "als Gewindestange nach DIN 976", &e.threaded_rod, 0);
                option("Fv,Rk gemäß 8.2.2(2) erhöhen", &e.rope_effect, 1001);
            }
        } else if (kind != kFastenerDowel && kind != 25) {
            option("als Gewindestange", &e.threaded_rod, 0);
            option("als Passbolzen", &e.fitted_bolt, 0);
            option(code.ec5 ? "Fv,Rk gemäß 8.2.2 erhöhen" : "Rk gemäß 12.3 (8) erhöhen", &e.rope_effect, 1003);
            Label(rx - 15, ry + 15, "\x8C - Unterlegscheibe (" + std::string(AT_LEAST) + " 3 d)", activity);
            ry += 22;
            const int diameter_activity = e.washer_3d ? -1 : activity;
            Sheet_Text(rx, ry + 15, "du", Label_Colour(diameter_activity));
            Add_Float_to_PS(rx + 34, ry, 5, "%5.1f", diameter_activity, CODE_FASTENER, &e.detail_auto);
            Sheet_Text(rx + 86, ry + 15, "mm", Label_Colour(diameter_activity));
            Page_Check(rx + 145, ry, "automatisch", &e.washer_3d, activity);
            ry += 24;
        }
    }

    // Verification method.
    if (kind >= 0) {
        ry += 10;
        Header_Box(rx - 15, ry, 283, "Optionen", page.active);
        ry += 26;
        if (kind != 25) {
            std::vector<std::pair<int, const char*>> methods;
            if (code.ec5) {
                if (code.simplified_method) methods.push_back({0, "Vereinfachter Nachweis nach NAD"});
                methods.push_back({1, "Genauer Nachweis nach DIN EN 1995, 8.2.2"});
            } else {
                methods.push_back({0, "Vereinfachter Nachweis"});
                methods.push_back({1, "Genauer Nachweis nach DIN 1052, G.2"});
            }
            methods.push_back({2, "Bemessungswerte-Verfahren"});
            for (const auto& [value, text] : methods) {
                Page_Option(rx, ry, T(text), &e.calc_method, value, 35, activity);
                ry += 20;
            }
            Sheet_Text(rx + 20, ry + 12, "(mit fhd und Myd rechnen)", Label_Colour(activity));
        }
    }

    // Pictures of the fastener and its counterpart.
    const FastenerPictures pictures = Fastener_Page_Pictures(variant, e.left.kind, e.right.kind, kind);
    int pxx = picture_x;
    for (int k : {pictures.first, pictures.second}) {
        if (k < -2) continue;
        Draw_Prop_Sheet_Box(pxx, picture_y, pxx + 153, picture_y + 100);
        const char* name = Get_Fastener_Kind_Name(k, 0);
        // The picture's name greys with the page like its other labels.
        Draw_Coloured_Text_to_PS(pxx + 6, picture_y + 54, name ? name : "", 0x1000, 0, Label_Colour(activity));
        pxx += 160;
    }
    Calc_Fastener_Page_Values();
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

// The result table of the connection: R_k and the minimum spacings of each
// joint, then the message of the spacing check (note in black, error in
// red as far as the font allows: the texts are drawn one under the other).
void Connection_Results(int x1, int y1, int x2, int y2, int variant) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    const bool beam = variant == VARIANT_REINFORCED_BEAM;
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
    int y = bottom + 18;
    // Messages wrapped to the area's width by the sheet font, 18 pixels apart.
    // Errors are red, notes of a beam's spacing messages black.
    auto wrapped = [&](const std::string& text, int colour) {
        y = Draw_Wrapped_Sheet_Text(x1 + 5, y, 18, x2 - x1 - 10, y2, colour, text);
    };
    const int red = Sheet_Red();
    if (beam) {
        // A connection that cannot be designed shows only why.
        if (check.calc_code > 0) {
            wrapped(Get_Connection_Error_Text(check.calc_code), red);
            return;
        }
        if (check.code > 0) {
            const std::string note = Get_Connection_Note_Text(check.code), error = Get_Connection_Error_Text(check.code);
            wrapped(note, BLACK_CI);
            if (error != note) wrapped(error, red);
        }
        return;
    }
    if (check.calc_code > 0) wrapped(Get_Connection_Error_Text(check.calc_code), red);
    // A joint that failed ends the message with its error.
    const auto& joints = Spacing_Joints();
    const int failed = joints[2].computed && joints[2].code != 0   ? joints[2].code
                       : joints[3].computed && joints[3].code != 0 ? joints[3].code
                                                                   : 0;
    if (failed != 0) {
        if (failed != check.calc_code) wrapped(Get_Connection_Error_Text(failed), red);
        return;
    }
    if (check.code > 0) wrapped(Get_Connection_Note_Text(check.code), red);
}

// The checks page: lateral-torsional or flange buckling factors, then the
// deflection options. Computed factors are stored into the working copy.
void Checks_Page(int px, int py, int variant, int& lef_item, int& kcrit_item, int& ref_length_item) {
    const ComponentSettings& c = Component_Settings();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const bool ec5 = Design_EC5_Nad_Params != nullptr;
    int y = py + 10;
    if (variant == VARIANT_REINFORCED_BEAM ||
        (variant == VARIANT_FLOOR && (c.floor_kind == 2 || c.floor_kind == -1))) {
        Kcrit_Block(px + 10, y, ec5, "Kippsicherheitsnachweis im Tragfähigkeitsnachweis", &e.kcrit_formula, &e.lef,
                    &e.kcrit, false, lef_item, kcrit_item);
        y += 95;
        int fire_lef = 0, fire_kcrit = 0;
        Kcrit_Block(px + 10, y, ec5, "Kippsicherheitsnachweis im Brandschutznachweis", &e.check_int, &e.lef_2, &e.k_2,
                    true, fire_lef, fire_kcrit);
        y += 95;
    } else if (variant == VARIANT_BUILT_UP) {
        const int kind = e.doubling;
        if (kind == 0) {
            e.compression_flange = 0;
            Kcrit_Block(px + 10, y, ec5, "Kippsicherheitsnachweis im Tragfähigkeitsnachweis", &e.kcrit_formula, &e.lef,
                        &e.kcrit, false, lef_item, kcrit_item);
            e.kc[0] = e.kcrit;
        } else {
            Header_Box(px + 10, y, 540, "Knicksicherheitsnachweis des Druckgurtes");
            const std::string box = ec5 ? "k\xCE\\c\xCEr nach DIN EN 1995-1-1 Gl.(6.25)"
                                        : "k\xCE\\c\xCEr nach DIN 1052:2008-12 Gl.(64)";
            const int item = Add_Logical_Button_to_PS(px + 15, y + 28, 1, CODE_KCRIT_AUTO, &e.kcrit_formula, 0, 0,
                                                      SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
            Add_Connected_Text_to_Button_of_PS(item, box.c_str());
            e.kc[1] = e.kc[2] = 1.0;
            const bool two_flanges = kind == 2 || (kind >= 5 && kind <= 8);
            if (two_flanges) {
                const int top = Add_Alternativ_Button_to_PS(px + 300, y + 28, 1, CODE_FLANGE, &e.compression_flange, 1,
                                                            12, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(top, "Druckgurt oben");
                const int bottom = Add_Alternativ_Button_to_PS(px + 300, y + 48, 1, CODE_FLANGE,
                                                               &e.compression_flange, 2, 12, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(bottom, "Druckgurt unten");
            }
            if (e.compression_flange < 1 || e.compression_flange > 2 || !two_flanges) e.compression_flange = 1;
            const std::size_t f = static_cast<std::size_t>(e.compression_flange);
            const std::string sub = two_flanges ? "\xCE\\c\xCEr" : "";
            if (!e.kcrit_formula) {
                Draw_Funny_Text_to_PS(px + 20, y + 90, ("k" + sub + " =").c_str(), 0x1000, 0);
                kcrit_item = Add_Float_to_PS(px + 80, y + 75, 7, "%7.5f", 1, CODE_KCRIT, &e.kc[f]);
            } else {
                Draw_Funny_Text_to_PS(px + 20, y + 90, "l\xCE\\ef\xCEr =", 0x1000, 0);
                lef_item = Add_Float_to_PS(px + 80, y + 75, 5, "%5.2f", 1, CODE_LEF, &e.lef);
                Sheet_Text(px + 140, y + 90, "m");
                e.kc[f] = Segment_Flange_Kc(c, kind, e.compression_flange, e.lef);
                char text[64];
                std::snprintf(text, sizeof text, "\x88 k\xCE\\c\xCEr = %.5f", e.kc[f]);
                Draw_Funny_Text_to_PS(px + 210, y + 90, text, 0x1000, 0);
                Draw_Funny_Line_to_PS(px + 210, y + 94, px + 340, y + 94, 1);
            }
        }
        y += 115;
    }
    Header_Box(px + 10, y, 540, "Verformungsnachweis");
    Sheet_Text(px + 15, y + 45, "für Verformungen:");
    const int length_auto = Add_Logical_Button_to_PS(px + 150, y + 30, 1, CODE_LENGTH_AUTO, &e.ref_length_auto, 0, 0,
                                                     SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(length_auto, T("Vergleichslänge automatisch").c_str());
    // The comparison length is typed only while it is not automatic; its
    // texts are grey with the input.
    const int length_activity = e.ref_length_auto ? -1 : 1;
    Label(px + 15, y + 75, T("Vergleichslänge des Stabes:  l") + "\xCE\\v\xCEr", length_activity);
    ref_length_item =
        Add_Float_to_PS(px + 250, y + 60, 5, "%5.2f", length_activity, CODE_REF_LENGTH, &e.ref_length);
    Sheet_Text(px + 310, y + 75, "m   autom.", Label_Colour(length_activity));
    const int cantilever =
        Add_Logical_Button_to_PS(px + 15, y + 90, 1, 0, &e.cantilever, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(cantilever, "Kragarm");
}
}  // namespace

bool Selection_Is_Contiguous(BeamBar* bar) {
    if (!bar) return false;
    bool gap = false;
    for (BeamBar* b = Previous_Bar(bar); b; b = Previous_Bar(b)) {
        if (!Selected(b))
            gap = true;
        else if (gap)
            return false;
    }
    gap = false;
    for (BeamBar* b = Next_Bar(bar); b; b = Next_Bar(b)) {
        if (!Selected(b))
            gap = true;
        else if (gap)
            return false;
    }
    return true;
}

std::vector<double> Split_Positions(int mode, int direction, int points, const std::vector<double>& rows,
                                    double length) {
    std::vector<double> cuts;
    if (mode == 1) {
        points = std::min(points, 10);
        for (int i = 1; i <= points; ++i) cuts.push_back(i * length / (points + 1));
    } else if (mode == 2) {
        double sum = 0;
        for (double row : rows) {
            sum += row;
            cuts.push_back(direction == 2 ? length - sum : sum);
        }
        if (direction == 2) std::reverse(cuts.begin(), cuts.end());
    }
    return cuts;
}

int Split_Bar_At_Positions(BeamBar* bar, const std::vector<double>& positions) {
    if (!bar) return 0;
    const double length = bar->length;
    BeamBar* current = bar;
    double offset = 0;
    std::vector<BeamBar*> created;
    for (double p : positions) {
        if (!(p > offset + 1e-9) || !(p < length - 1e-9)) continue;
        BeamBar* next = Insert_Bar(current);
        if (!next) break;
        next->length = current->length - (p - offset);
        current->length = p - offset;
        Split_Timber_Element(current, next);
        created.push_back(next);
        offset = p;
        current = next;
    }
    Renumber_Bars();
    if (!created.empty() && Edit_Support_Hinge_Sheet(1, created.back()) == 1)
        for (std::size_t i = 0; i + 1 < created.size(); ++i) Copy_Bar_Support(created.back(), created[i]);
    return static_cast<int>(created.size());
}

namespace {

// The rules of the checks page on the working copy: the factors computed
// from l_ef while they are automatic.
void Checks_Page_Rules(int variant) {
    const ComponentSettings& c = Component_Settings();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    if (variant == VARIANT_REINFORCED_BEAM ||
        (variant == VARIANT_FLOOR && (c.floor_kind == 2 || c.floor_kind == -1))) {
        if (e.kcrit_formula) e.kcrit = Segment_Kcrit(c, w.main_height / 10, e.lef, false);
        if (e.check_int) e.k_2 = Segment_Kcrit(c, w.main_height / 10, e.lef_2, true);
    } else if (variant == VARIANT_BUILT_UP) {
        const int kind = e.doubling;
        if (kind == 0) {
            e.compression_flange = 0;
            if (e.kcrit_formula) e.kcrit = Segment_Kcrit(c, w.main_height / 10, e.lef, false);
            e.kc[0] = e.kcrit;
        } else {
            e.kc[1] = e.kc[2] = 1.0;
            const bool two_flanges = kind == 2 || (kind >= 5 && kind <= 8);
            if (e.compression_flange < 1 || e.compression_flange > 2 || !two_flanges) e.compression_flange = 1;
            const std::size_t f = static_cast<std::size_t>(e.compression_flange);
            if (e.kcrit_formula) e.kc[f] = Segment_Flange_Kc(c, kind, e.compression_flange, e.lef);
        }
    }
}

// The bar's element as the sheet's rules alone make it: every page's rules
// applied to the unedited working copy, stored as OK stores it. The working
// copy the sheet edits is left as it was.
TimberElement Unedited_Segment_Result(const TimberElement& before, double length, double marked_length, bool one_bar,
                                      int doubling) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    const SegmentSheetValues edited = w;
    const ComponentSettings& c = Component_Settings();
    const int variant = c.Component_Variant;
    Load_Segment_Sheet_Values(before);
    TimberElement& e = w.element;
    e.doubling = doubling;
    w.marked_length = marked_length;
    if (variant == VARIANT_REINFORCED_BEAM) {
        Apply_Main_Beam_Rules(w, c.section_height);
        const bool ec5 = Design_EC5_Nad_Params != nullptr;
        const bool nci = ec5 && Design_EC5_Nad_Params->code != 0;
        Apply_Side_Rules(e.left, e.steel_grade_left, w.left_h, ec5, nci);
        Apply_Side_Rules(e.right, e.steel_grade_right, w.right_h, ec5, nci);
    }
    // The fastener page and the connection's check, twice as the page
    // builds settle: the check's minimum spacings feed the next build.
    for (int pass = 0; pass < 2; ++pass) {
        const int kind = Current_Fastener_Kind();
        Apply_Fastener_Page_Rules(w, c, kind, Fastener_Page_Code());
        Apply_Minimum_Spacings(w, variant);
        if (kind >= 0 && (variant == VARIANT_BUILT_UP || e.left.kind != REINF_NONE || e.right.kind != REINF_NONE)) {
            const SpacingCheck check =
                variant == VARIANT_REINFORCED_BEAM ? Check_Reinforcement_Spacings() : Check_Flange_Spacings();
            Calc_Fastener_Page_Values();
            e.connection_results[0] = check.code;
        }
    }
    // The spacing page's positions follow its values.
    if (variant == VARIANT_REINFORCED_BEAM && e.arrangement != FASTENERS_FREE) {
        std::vector<double> positions;
        const int wanted = static_cast<int>(std::clamp(w.count, 0.0, static_cast<double>(FREE_POSITION_CAPACITY)));
        const int n = Distribute_Fastener_Positions(e.arrangement, e.auto_end_distances, wanted, w.distances[3] / 1000,
                                                    w.distances[4] / 1000, w.distances[0] / 1000, marked_length,
                                                    positions);
        const std::size_t kept = std::min(positions.size(), FREE_POSITION_CAPACITY);
        std::copy_n(positions.begin(), kept, w.free_positions.begin());
        if (one_bar && n >= 0)
            w.count = static_cast<double>(std::min<std::size_t>(kept, static_cast<std::size_t>(n)));
    }
    Checks_Page_Rules(variant);
    // Free positions are kept as the rows of their distances; a1 is the
    // smallest of them.
    if (variant != VARIANT_BUILT_UP && e.arrangement == FASTENERS_FREE) {
        std::vector<double> rows;
        double previous = 0;
        for (int k = 0; k < e.position_count && k < static_cast<int>(FREE_POSITION_CAPACITY); ++k) {
            const double p = w.free_positions[static_cast<std::size_t>(k)];
            rows.push_back((p - previous) * 1000);
            previous = p;
        }
        const FreeSpacingResult free = Free_Spacings_To_Positions(rows);
        const std::size_t n = std::min(free.positions.size(), FREE_POSITION_CAPACITY);
        std::copy_n(free.positions.begin(), n, w.free_positions.begin());
        w.count = static_cast<double>(n);
        if (n > 0) w.distances[0] = free.a1;
    }
    Calc_Fastener_Page_Values();
    TimberElement out = before;
    Store_Segment_Sheet_Values(out, 1);
    if (variant == VARIANT_BUILT_UP) {
        out.positions.clear();
        out.position_count = 0;
    }
    Regenerate_Fastener_Positions(length, out);
    w = edited;
    return out;
}

}  // namespace

int Edit_Segment(int count, BeamBar* bar) { return Edit_Segment_Sheet(bar, count < 1 ? 1 : count, nullptr, nullptr); }

int Edit_Segment_Sheet(BeamBar* bar, int count, int* anchor_start, int* anchor_end) {
    if (!bar || !bar->element) return 0;
    count = std::max(count, 1);
    if (count >= 2 && !Selection_Is_Contiguous(bar)) {
        PrintMessage("%s", T("Die Eigenschaften der Verstärkungen\nkönnen nur für zusammenhängende Abschnitte\n"
                             "bearbeitet werden !!!")
                               .c_str());
        return 0;
    }
    // The run of bars from `bar`: the sheet edits them together.
    std::vector<BeamBar*> run{bar};
    for (BeamBar* b = Next_Bar(bar); b && static_cast<int>(run.size()) < count && Next_Bar(b); b = Next_Bar(b))
        run.push_back(b);
    count = static_cast<int>(run.size());

    ComponentSettings& c = Component_Settings();
    const int variant = c.Component_Variant;
    const std::array<bool, 5> register_active{
        true, variant == VARIANT_REINFORCED_BEAM || (variant == VARIANT_BUILT_UP && c.section_kind == 1),
        variant == VARIANT_REINFORCED_BEAM || (variant == VARIANT_BUILT_UP && c.section_kind != 0),
        variant == VARIANT_REINFORCED_BEAM, true};
    // OK without a change of the user's leaves the bars as they were.
    const int inputs_at_open = Prop_Sheet_Input_Count();
    SegmentSheetState& state = State();
    if (state.page < 1 || state.page > 5 || !register_active[static_cast<std::size_t>(state.page - 1)]) state.page = 1;

    Load_Segment_Sheet_Values(*bar->element);
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    // A built-up bar without the doubling register has the component's kind.
    if (variant == VARIANT_BUILT_UP && !register_active[1]) e.doubling = c.section_kind;
    double total_length = 0;
    for (BeamBar* b : run) total_length += b->length;
    w.marked_length = total_length;
    // The last length that was within what a bar may be: a length outside
    // is refused with its range and this one is shown again.
    double taken_length = total_length;

    // Split page values.
    int split_mode = 1, direction = 1;
    double points = 0;
    int own_start = bar->number, own_end = run.back()->number;
    // The input assistant's working bar stands for every bar of the beam and
    // is no record of the chain (it comes with the anchors of the reinforced
    // range): its sheet offers the anchors, never a length or a split, which
    // would cut a bar that is not the beam's.
    const bool for_all = anchor_start != nullptr;
    const bool single = count == 1 && !for_all;
    const int spans = std::max(count, static_cast<int>(Bar_List_State().Beam_Bar_List.size()) - 1);
    int* start_anchor = anchor_start ? anchor_start : &own_start;
    int* end_anchor = anchor_end ? anchor_end : &own_end;
    std::vector<FastenerFamily> family_codes;
    int last_given = 0;
    int family_index = 0;

    // Rows of the split table and of the free fastener distances (mm) live
    // here between the builds of the sheet.
    std::vector<double> split_rows, free_rows;
    if (e.arrangement == FASTENERS_FREE) {
        double previous = 0;
        for (int k = 0; k < e.position_count && k < static_cast<int>(FREE_POSITION_CAPACITY); ++k) {
            const double p = w.free_positions[static_cast<std::size_t>(k)];
            free_rows.push_back((p - previous) * 1000);
            previous = p;
        }
    }
    int result = 0;
    for (bool open = true; open;) {
        // The sheet is built for the selected register; choosing another one
        // builds it anew at the same place.
        const SheetRect r = Place_Sheet(state.place, 899, 619);
        const std::string title = single ? "ABSCHNITT " + std::to_string(bar->number) : T("VERSTÄRKUNGEN");
        Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, title.c_str(), 400, 1);
        Set_Windows_Break_Button(CODE_CANCEL);
        Set_Prop_Sheet_Edit_Float_Auto_Mode();
        const int px = r.x1 + 310, py = r.y1 + 50;  // the page area

        // Buttons and the escape area belong to every page: added before the tabs.
        const int cancel =
            Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, CODE_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
        Add_Help_to_PS((r.x1 + r.x2) / 2 - 30, r.y2 - 40, 1, 0, "Hilfe",
                       variant == VARIANT_BUILT_UP ? "abschnitt172" : "abschnitt");
        Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, CODE_OK, nullptr, SYMBOLIC_OK_RASTER, 0);
        Add_Escape_Area_to_PS(px, py, r.x2 - 10, r.y2 - 50, 1, CODE_ESCAPE);
        const int reg = Add_Register_to_PS(px, r.y1 + 10, px + 5 * 111, r.y1 + 36, 1);
        const std::vector<std::string> labels{single ? "Abschnitt teilen" : "Abschnitte",
                                              variant == VARIANT_REINFORCED_BEAM ? T("Verstärkung") : "Aufdoppelung",
                                              "Verbindungsmittel", T("Abstände"), "Nachweise"};
        std::vector<int> activity;
        for (bool on : register_active) activity.push_back(on ? 1 : -1);
        const std::vector<int> members =
            Add_Fitted_Tabs(reg, px, px + 5 * 111 - 1, r.y1 + 10, r.y1 + 36, labels, CODE_TAB_FIRST, activity);

        Set_Selected_Register_Member(reg, members[static_cast<std::size_t>(state.page - 1)]);
        const int state_page_drawn = state.page;
        int split_table = 0, split_column = 0, free_table = 0, free_column = 0, lef = 0, kcrit = 0, ref_length = 0;
        if (state.page == 1 && single) {
            Header_Box(px + 10, py + 5, 530, "Abschnittslänge");
            Add_Float_to_PS(px + 25, py + 35, 6, "%6.3f", 1, CODE_LENGTH, &total_length);
            Sheet_Text(px + 90, py + 50, "m");
            Header_Box(px + 10, py + 68, 530, "Abschnitt Unterteilen");
            const int regular = Add_Alternativ_Button_to_PS(px + 25, py + 103, 1, CODE_SPLIT_MODE, &split_mode, 1, 1,
                                                            RADIO_BUTTON_LAYOUT);
            Add_Connected_Text_to_Button_of_PS(regular, T("regelmäßig").c_str());
            const int irregular = Add_Alternativ_Button_to_PS(px + 25, py + 123, 1, CODE_SPLIT_MODE, &split_mode, 2, 1,
                                                              RADIO_BUTTON_LAYOUT);
            Add_Connected_Text_to_Button_of_PS(irregular, T("unregelmäßig").c_str());
            // The items of the split mode chosen; the fastener options follow
            // below them.
            int chain_y = 165;
            if (split_mode == 1) {
                Add_Float_to_PS(px + 25, py + 150, 3, "%3.0f", 1, CODE_POINTS, &points);
                Sheet_Text(px + 70, py + 165, "Zwischenpunkte");
                chain_y = 195;
            } else if (split_mode == 2) {
                Sheet_Text(px + 20, py + 165, "gemessen von");
                const int from_start = Add_Alternativ_Button_to_PS(px + 25, py + 173, 1, CODE_DIRECTION, &direction, 1,
                                                                   2, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(from_start, "Anfangspunkt (links)");
                const int from_end = Add_Alternativ_Button_to_PS(px + 25, py + 193, 1, CODE_DIRECTION, &direction, 2, 2,
                                                                 RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(from_end, "Endpunkt (rechts)");
                Sheet_Text(px + 305, py + 120, "Abstände in m");
                split_table = Add_Tabel_to_PS(0, 10, 0);
                Add_Count_Column_to_Tabel(px + 305, py + 135, 3, split_table);
                split_column = Add_Doub_Column_to_Tabel(px + 345, py + 135, 1, split_table, 8, "%7.3f", 0.0);
                Set_Tabel_Column_ReturnCode(split_column, CODE_SPLIT_ROWS);
                for (double row : split_rows) Fill_Doub_Column_of_Tabel(split_column, row);
                Split_Rest(px + 305, py + 135 + 10 * SPLIT_ROW_HEIGHT, split_rows, total_length);
                chain_y = 233;
            }
            if (e.left.kind != REINF_NONE || e.right.kind != REINF_NONE) {
                // Options at baselines chain_y and chain_y + 20, the second
                // one's last line 15 pixels below; beside the table of
                // lengths their texts wrap short of it.
                const int limit = split_mode == 2 ? 305 - 45 - 10 : 1 << 20;
                int oy = chain_y;
                auto chain_option = [&](int value, std::string_view utf8, std::string_view more_utf8) {
                    std::vector<std::string> lines = Wrap_Sheet_Text(T(utf8), limit);
                    if (!more_utf8.empty())
                        for (std::string& line : Wrap_Sheet_Text(T(more_utf8), limit)) lines.push_back(line);
                    const int button = Add_Alternativ_Button_to_PS(px + 25, py + oy - 12, 1, 0, &e.spacing_reference,
                                                                   value, 3, RADIO_BUTTON_LAYOUT);
                    Add_Connected_Text_to_Button_of_PS(button, lines.empty() ? "" : lines[0].c_str());
                    for (std::size_t k = 1; k < lines.size(); ++k) {
                        oy += 15;
                        Draw_Funny_Text_to_PS(px + 45, py + oy, lines[k].c_str(), 0x1000, 0);
                    }
                    oy += 20;
                };
                chain_option(0, "Dübelabstände beim Unterteilen anpassen", "");
                chain_option(1, "Dübelabstände beim Unterteilen kopieren", "und auf neue Länge skalieren");
            }
        } else if (state.page == 1) {
            Header_Box(px + 10, py + 5, 250, "Anker Anfang");
            Header_Box(px + 270, py + 5, 250, "Anker Ende");
            const int anchors = anchor_start ? spans + 1 : 1;
            for (int k = 0; k < anchors; ++k) {
                const int value = anchor_start ? k + 1 : *start_anchor;
                const int end_value = anchor_start ? k + 1 : *end_anchor;
                const std::string a = Bar_Letter(value - 1), b = Bar_Letter(end_value - 1);
                const int s = Add_Alternativ_Button_to_PS(px + 25, py + 40 + 20 * k, anchor_start ? 1 : -1, 0,
                                                          start_anchor, value, 4, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(s, a.c_str());
                const int t = Add_Alternativ_Button_to_PS(px + 285, py + 40 + 20 * k, anchor_start ? 1 : -1, 0,
                                                          end_anchor, end_value, 5, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(t, b.c_str());
            }
        }

        // Page 2: reinforcement of a beam, or the doubling of a built-up section.
        if (state.page == 2 && variant == VARIANT_REINFORCED_BEAM) {
            Reinforcement_Page(px, py);
        } else if (state.page == 2) {
            const int yes = Add_Alternativ_Button_to_PS(px + 25, py + 30, 1, 0, &e.doubling, 1, 6, RADIO_BUTTON_LAYOUT);
            Add_Connected_Text_to_Button_of_PS(yes, "Aufdoppelung vorhanden");
            const int no = Add_Alternativ_Button_to_PS(px + 25, py + 130, 1, 0, &e.doubling, 0, 6, RADIO_BUTTON_LAYOUT);
            Add_Connected_Text_to_Button_of_PS(no, "Aufdoppelung nicht vorhanden");
            Doubling_Icon(px + 320, py + 20, true);
            Doubling_Icon(px + 320, py + 120, false);
        }

        // Page 3: fastener.
        if (state.page == 3) Fastener_Page(px, py, px + 10, py + 395, family_codes, family_index);

        // Page 4: spacings of a beam's reinforcement connection.
        int layout_top = 0, layout_boxes = 0;
        if (state.page == 4) {
            const bool page_active = e.left.kind != REINF_NONE || e.right.kind != REINF_NONE;
            const int activity = page_active ? 1 : -1;
            Header_Box(px + 5, py + 4, 525, "Verbindungsmittelabstände", page_active);
            const int colour = Label_Colour(activity);
            const char* arrangements[3] = {"Äquidistant verteilen", "Gruppiert", "Frei"};
            const int option_x[3] = {40, 220, 335};
            for (int k = 0; k < 3; ++k) {
                const int item = Add_Alternativ_Button_to_PS(px + option_x[k], py + 30, activity, CODE_ARRANGEMENT,
                                                             &e.arrangement, k, 10, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(item, T(arrangements[k]).c_str());
            }
            layout_top = py + 55;
            layout_boxes = (e.left.kind != REINF_NONE ? 1 : 0) + (e.right.kind != REINF_NONE ? 1 : 0);
            const int g = layout_top + 120 * layout_boxes;
            const int h = g + 20, m = g + 45, o = g + 70, rr = g + 95;
            int t = g + 125;
            if (e.arrangement == FASTENERS_FREE) {
                Label(px + 15, g + 15, T("Abstände a\xCE\\1,i\xCEr  [mm] vom Abschnittsanfang"), activity);
                free_table = Add_Tabel_to_PS(0, 10, 0);
                Add_Count_Column_to_Tabel(px + 20, g + 25, 3, free_table);
                free_column = Add_Doub_Column_to_Tabel(px + 60, g + 25, activity, free_table, 6, "%5.0f", 0.0);
                Set_Tabel_Column_ReturnCode(free_column, CODE_FREE_ROWS);
                for (double row : free_rows) Fill_Doub_Column_of_Tabel(free_column, row);
                t = m + 200;
            } else {
                const bool grouped = e.arrangement == FASTENERS_GROUPED;
                // The inputs right of the longest caption.
                constexpr int ix = 350, ux = 400;
                const int first_activity = grouped || e.auto_end_distances ? activity : -1;
                const int last_activity = grouped || !e.auto_end_distances ? activity : -1;
                // The distance not entered is grey with its input.
                Sheet_Text(px + 20, h + 14, "Abstand vom Abschnittsanfang zum ersten Dübel", Label_Colour(first_activity));
                Add_Float_to_PS(px + ix, h, 4, "%4.0f", first_activity, CODE_FIRST, &w.distances[3]);
                Sheet_Text(px + ux, h + 14, "mm", Label_Colour(first_activity));
                Sheet_Text(px + 20, m + 14, "Abstand vom Abschnittsende zum letzten Dübel", Label_Colour(last_activity));
                Add_Float_to_PS(px + ix, m, 4, "%4.0f", last_activity, CODE_LAST, &w.distances[4]);
                Sheet_Text(px + ux, m + 14, "mm", Label_Colour(last_activity));
                if (!grouped) {
                    // Exactly one of the two distances is entered.
                    Add_Logical_Button_to_PS(px + 430, h, activity, CODE_FIRST_GIVEN, &e.auto_end_distances, 0, 0,
                                             SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
                    last_given = e.auto_end_distances ? 0 : 1;
                    Add_Logical_Button_to_PS(px + 430, m, activity, CODE_LAST_GIVEN, &last_given, 0, 0,
                                             SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
                    Sheet_Text(px + 455, h + 14, "autom.", colour);
                }
                Label(px + 20, o + 14, T("Abstand a\xCE\\1\xCEr der Dübel in Faserrichtung"), activity);
                Add_Float_to_PS(px + ix, o, 4, "%4.0f", activity, CODE_A1, &w.distances[0]);
                Sheet_Text(px + ux, o + 14, "mm", colour);
                Sheet_Text(px + 20, rr + 14, "Anzahl", colour);
                Add_Float_to_PS(px + ix, rr, 4, "%4.0f", activity, CODE_COUNT, &w.count);
                Sheet_Text(px + ux, rr + 14, "-", colour);
                // The positions follow the values at once (the pictures show them).
                std::vector<double> positions;
                const int wanted = static_cast<int>(std::clamp(w.count, 0.0, static_cast<double>(FREE_POSITION_CAPACITY)));
                const int n = Distribute_Fastener_Positions(e.arrangement, e.auto_end_distances, wanted,
                                                            w.distances[3] / 1000, w.distances[4] / 1000,
                                                            w.distances[0] / 1000, total_length, positions);
                const std::size_t kept = std::min(positions.size(), FREE_POSITION_CAPACITY);
                std::copy_n(positions.begin(), kept, w.free_positions.begin());
                if (count == 1 && n >= 0) w.count = static_cast<double>(std::min<std::size_t>(kept, static_cast<std::size_t>(n)));
            }
            if (count > 1) {
                const int each = Add_Alternativ_Button_to_PS(px + 220, t, activity, CODE_CHAIN, &e.spacing_reference, 0,
                                                             11, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(each, T("Dübelabstände gelten für jeden einzelnen der").c_str());
                Sheet_Text(px + 240, t + 30, "markierten Stäbe", colour);
                const int chain = Add_Alternativ_Button_to_PS(px + 220, t + 35, activity, CODE_CHAIN,
                                                              &e.spacing_reference, 1, 11, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(chain, T("Dübelabstände auf den gesamten markierten").c_str());
                Sheet_Text(px + 240, t + 65, "Stabzug beziehen", colour);
            }
        }

        // Page 5: checks of the bar.
        if (state.page == 5) Checks_Page(px, py, variant, lef, kcrit, ref_length);

        // The cross-section of the bar, and on the spacing page the bar's
        // elevation per reinforced side.
        Add_Scrollable_Area_to_PS(r.x1 + 10, r.y1 + 40, r.x1 + 300, r.y1 + 407, 1, 0, 290, 367, Paint_Section, nullptr,
                                  0);
        if (state.page == 4) {
            Layout_Length() = total_length;
            int box_y = layout_top;
            for (int side : {1, 0}) {
                const ReinforcementSide& rs = side == 1 ? e.left : e.right;
                if (rs.kind == REINF_NONE) continue;
                static int sides[2] = {0, 1};
                Sheet_Text(px + 15, box_y + 12,
                           side == 1 ? "TRÄGER RÜCKANSICHT (Verstärkung links)" : "TRÄGER (Verstärkung rechts)");
                Add_Scrollable_Area_to_PS(px + 15, box_y + 16, px + 545, box_y + 116, 1, 0, 530, 100, Paint_Layout,
                                          &sides[side == 1 ? 1 : 0], 0);
                box_y += 120;
            }
        }
        // The resistance and minimum spacings of the connection.
        if ((state.page == 3 || state.page == 4) && Current_Fastener_Kind() >= 0 &&
            (variant == VARIANT_BUILT_UP || e.left.kind != REINF_NONE || e.right.kind != REINF_NONE))
            Connection_Results(r.x1 + 10, r.y1 + 412, r.x1 + 300, r.y2 - 50, variant);
        Activate_Prop_Sheet();
        Move_Mouse_Cursor_to_Button_of_PS(cancel);

        auto read_tables = [&] {
            if (split_column) {
                split_rows.clear();
                for (int k = 0; k < Inquire_Tabel_Length(split_table); ++k)
                    split_rows.push_back(Get_Doub_Column_of_Tabel(split_column, k));
            }
            if (free_column) {
                free_rows.clear();
                for (int k = 0; k < Inquire_Tabel_Length(free_table); ++k)
                    free_rows.push_back(Get_Doub_Column_of_Tabel(free_column, k));
            }
        };
        // The values as this build shows them: an event corrects only the
        // value that changed.
        const TimberElement built = e;
        auto correct = [](double& value, double shown, double (*rule)(double)) {
            if (value != shown) value = rule(value);
        };
        bool rebuild = false;
        for (;;) {
            const int code = Edit_Prop_Sheet();
            if (code >= CODE_TAB_FIRST && code < CODE_TAB_FIRST + 5) {
                const std::size_t k = static_cast<std::size_t>(code - CODE_TAB_FIRST);
                if (register_active[k] && static_cast<int>(k) + 1 != state.page) {
                    state.page = static_cast<int>(k) + 1;
                    rebuild = true;
                    break;
                }
            } else if (code == CODE_LENGTH || code == CODE_POINTS || code == CODE_SPLIT_ROWS) {
                // The rest under the rows follows the length and the rows. No
                // length, a negative one or one longer than a file holds is an
                // input error; a short one is raised to 3 cm.
                const std::string wrong =
                    First_Value_Out_Of_Range({{"Abschnittslänge", total_length, 0, true, BAR_LENGTH_MAX, "m"}});
                if (!wrong.empty()) {
                    PrintMessage("%s", T("unzulässige Werte:\n" + wrong).c_str());
                    total_length = taken_length;
                }
                total_length = std::max(total_length, 0.03);
                taken_length = total_length;
                points = std::clamp(points, 0.0, 10.0);
                rebuild = true;
                break;
            } else if (code == CODE_LEFT_KIND || code == CODE_RIGHT_KIND) {
                // A U or L side names the profile it held, if the new table has it.
                ReinforcementSide& side = code == CODE_LEFT_KIND ? e.left : e.right;
                if (side.kind == REINF_U || side.kind == REINF_L) {
                    const int held = Steel_Profile_Index(side.kind, side.profile.name);
                    side.profile_index = held >= 0 ? held : 0;
                }
                rebuild = true;
                break;
            } else if (code == CODE_HEIGHT) {
                w.main_height = Clamp_Height_Input(w.main_height);
                rebuild = true;
                break;
            } else if (code == CODE_REINFORCEMENT || code == CODE_LEFT_PROFILE || code == CODE_RIGHT_PROFILE) {
                rebuild = true;
                break;
            } else if (code == CODE_LAST_GIVEN || code == CODE_FIRST_GIVEN) {
                if (code == CODE_LAST_GIVEN) e.auto_end_distances = last_given ? 0 : 1;
                rebuild = true;
                break;
            } else if (code == CODE_A1 || code == CODE_COUNT || code == CODE_FIRST || code == CODE_LAST) {
                rebuild = true;
                break;
            } else if (code == CODE_STATE || code == CODE_SPLIT_MODE || code == CODE_ARRANGEMENT) {
                rebuild = true;
                break;
            } else if (code == CODE_FAMILY) {
                // The family chosen, with the classes of screws and special nails.
                const int kind = Map_Fastener_List_Index(family_index, Fastener_Sub_Choice(e, 0),
                                                         Fastener_Sub_Choice(e, 1), family_codes);
                if (kind != kFastenerKindInvalid) w.list_position = Fastener_List_Position_Of(kind);
                rebuild = true;
                break;
            } else if (code == CODE_FASTENER) {
                rebuild = true;
                break;
            } else if (code == CODE_KCRIT_AUTO || code == CODE_FLANGE) {
                rebuild = true;
                break;
            } else if (code == CODE_LEF) {
                correct(e.lef, built.lef, Clamp_Length_Input);
                correct(e.lef_2, built.lef_2, Clamp_Length_Input);
                rebuild = true;
                break;
            } else if (code == CODE_KCRIT) {
                correct(e.kcrit, built.kcrit, Clamp_Factor_Input);
                correct(e.k_2, built.k_2, Clamp_Factor_Input);
                for (std::size_t k = 0; k < e.kc.size(); ++k) correct(e.kc[k], built.kc[k], Clamp_Factor_Input);
            } else if (code == CODE_REF_LENGTH) {
                correct(e.ref_length, built.ref_length, Clamp_Reference_Length);
            } else if (code == CODE_LENGTH_AUTO) {
                // The length's texts change colour with it.
                rebuild = true;
                break;
            } else if (code == CODE_CANCEL) {
                break;
            } else if (code == CODE_OK) {
                // An irregular split whose rows exceed the bar cannot be confirmed.
                read_tables();
                if (single && split_mode == 2 &&
                    !Split_Rows_Fit(split_rows.data(), split_rows.size(), total_length)) {
                    PrintMessage("%s", T("Die Abstände passen nicht in den Abschnitt:\nRest   +  ??").c_str());
                    continue;
                }
                // A value outside what a component file holds is an input
                // error: the sheet stays open for its correction.
                if (single) {
                    const std::string pieces = Split_Pieces_Out_Of_Range(
                        Split_Positions(split_mode, direction, static_cast<int>(points), split_rows, total_length),
                        total_length);
                    if (!pieces.empty()) {
                        PrintMessage("%s", T("unzulässige Werte:\n" + pieces).c_str());
                        continue;
                    }
                }
                // The free positions lie in the shortest bar that takes them.
                double shortest = total_length;
                if (count > 1)
                    for (BeamBar* b : run) shortest = std::min(shortest, b->length);
                const std::string wrong = Segment_Input_Out_Of_Range(
                    w, variant, Free_Spacings_To_Positions(free_rows).positions, shortest);
                if (!wrong.empty()) {
                    PrintMessage("%s", T("unzulässige Werte:\n" + wrong).c_str());
                    continue;
                }
                result = 1;
                break;
            }
        }
        read_tables();
        if (state_page_drawn == 2 && variant == VARIANT_REINFORCED_BEAM) Store_Side_Grades();
        Remember_Sheet_Place(state.place);
        Undefine_Prop_Sheet();
        open = rebuild;
    }
    if (result != 1 || Prop_Sheet_Input_Count() == inputs_at_open) return 0;

    // OK: the working copy goes into the bars.
    if (variant != VARIANT_BUILT_UP && e.arrangement == FASTENERS_FREE) {
        const FreeSpacingResult free = Free_Spacings_To_Positions(free_rows);
        const std::size_t n = std::min(free.positions.size(), FREE_POSITION_CAPACITY);
        std::copy_n(free.positions.begin(), n, w.free_positions.begin());
        w.count = static_cast<double>(n);
        if (n > 0) w.distances[0] = free.a1;
    }
    Calc_Fastener_Page_Values();
    // The values the user's edits left as the rules alone make them stay
    // the bars' own.
    const int doubling = e.doubling;
    std::vector<TimberElement> unedited;
    for (BeamBar* b : run)
        unedited.push_back(Unedited_Segment_Result(*b->element, b->length, w.marked_length, count == 1, doubling));
    if (single) {
        const TimberElement before = *bar->element;
        Store_Segment_Sheet_Values(*bar->element, 1);
        bar->length = total_length;
        if (variant == VARIANT_BUILT_UP) {
            bar->element->positions.clear();
            bar->element->position_count = 0;
        }
        Regenerate_Fastener_Positions(bar->length, *bar->element);
        *bar->element = Merge_Segment_Edit(before, unedited.front(), *bar->element);
        const std::vector<double> cuts =
            Split_Positions(split_mode, direction, static_cast<int>(points), split_rows, total_length);
        const int cuts_made = Split_Bar_At_Positions(bar, cuts);
        if (variant == VARIANT_BUILT_UP) {
            BeamBar* b = bar;
            for (int k = 0; k <= cuts_made && b; ++k, b = Next_Bar(b)) {
                if (!b->element) continue;
                b->element->positions.clear();
                b->element->position_count = 0;
            }
        }
        Renumber_Bars();
        Mark_Changed(RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);
        return 1;
    }
    for (std::size_t k = 0; k < run.size(); ++k) {
        BeamBar* b = run[k];
        const TimberElement before = *b->element;
        Store_Segment_Sheet_Values(*b->element, 1);
        Regenerate_Fastener_Positions(b->length, *b->element);
        *b->element = Merge_Segment_Edit(before, unedited[k], *b->element);
    }
    TimberElement& first = *bar->element;
    if (variant == VARIANT_REINFORCED_BEAM && first.spacing_reference == 1) {
        std::vector<double> positions;
        // The count entered for the chain, not what the first bar alone held.
        const int chain_count = static_cast<int>(std::clamp(w.count, 0.0, 1e6));
        const int n =
            Distribute_Fastener_Positions(first.arrangement, first.auto_end_distances, chain_count, first.distances[3],
                                          first.distances[4], first.distances[0], total_length, positions);
        if (n > 0 && first.arrangement != FASTENERS_FREE) {
            std::sort(positions.begin(), positions.end());
            std::size_t next = 0;
            double start = 0;
            for (std::size_t k = 0; k < run.size(); ++k) {
                TimberElement& t = *run[k]->element;
                t.arrangement = FASTENERS_FREE;
                t.keep_own_positions = k > 0 ? 1 : 0;
                t.positions.clear();
                while (next < positions.size() && positions[next] - start < run[k]->length)
                    t.positions.push_back(positions[next++] - start);
                t.position_count = static_cast<int>(t.positions.size());
                start += run[k]->length;
            }
        }
    }
    if (variant == VARIANT_BUILT_UP)
        for (BeamBar* b : run) {
            b->element->positions.clear();
            b->element->position_count = 0;
        }
    Mark_Changed(RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);
    return 1;
}
