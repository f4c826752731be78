// Page 2 of the segment sheet: the reinforcement of a beam (the main
// beam's state, the kind and details of each side) or the doubling of a
// built-up section.
#include "sheets/segment_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "connections/conn_predicates.h"
#include "materials/fastener_names.h"
#include "materials/material_catalogue.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/reinforcement_rules.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/segment_values.h"
#include "sheetdata/steel_profiles.h"
#include "sheets/segment_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace segment_sheet {

namespace {

// The two steel grades of U, L and plate reinforcements.
void Steel_Grade_Options(int x, int y, int* grade, int group) {
    // Both buttons write to the same grade and share one group, so choosing one releases the
    // other. The stored value is the grade number itself, not the button's position: k = 0 writes
    // 5 at x, k = 1 writes 7 at x + 230.
    for (int k = 0; k < 2; ++k) {
        const int value = k == 0 ? 5 : 7;
        const int item = Add_Alternativ_Button_to_PS(x + 230 * k, y, 1, CODE_REINFORCEMENT, grade, value, group,
                                                     RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(item, Get_Material_Full_Name(STEEL_MATERIAL_TYPE, value).c_str());
    }
}

// One side of the reinforcement page: the kind and its details; the side's
// grade index is kept in `grades` while the page is drawn.
void Reinforcement_Side(std::array<int, 2>& grades, int x, int y, int index) {
    // The controls keep pointers to what they edit, and the events run after this function has
    // returned. So every control here is bound to the working copy or to the edit's side_grades,
    // never to a local variable.
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const bool left = index == 0;
    ReinforcementSide& side = left ? e.left : e.right;
    int& word = left ? e.steel_grade_left : e.steel_grade_right;
    double& h1 = left ? w.left_h : w.right_h;
    double& b1 = left ? w.left_b : w.right_b;
    const bool ec5 = Design_Code_Is_EC5();
    // The rules run on every build before anything is drawn or unpacked, so the page shows values
    // that already obey them. Unedited_Segment_Result applies the same rules to an unedited copy;
    // if the two differed, OK could take a value set by a rule for a change of the user's.
    Apply_Side_Rules(side, word, h1, ec5, Annex_Is_German());
    int& grade = grades[static_cast<std::size_t>(index)];
    // Each build unpacks the grade from the word again. A choice on the page therefore survives a
    // rebuild only because Store_Side_Grades packs it back when the events of the previous build
    // end.
    grade = Side_Grade(word);
    // The left side uses groups 20 to 22 and the right side 24 to 26: the kinds, then the timber
    // types (+1), then the steel grades (+2). Overlapping numbers would tie the buttons of both
    // sides together.
    const int group = 20 + 4 * index;

    Header_Box(x, y, 540, left ? "Links" : "Rechts");
    // The kinds in the order of the screen.
    static constexpr std::array<std::pair<int, const char*>, 5> KINDS{
        {{REINF_NONE, "Keine"}, {REINF_U, "U-Profil"}, {REINF_L, "L-Profil"}, {REINF_PLATE, "Blech"}, {REINF_TIMBER, "Holz"}}};
    for (std::size_t k = 0; k < KINDS.size(); ++k) {
        // Each side has its own event code because the handler must know whose profile name to
        // look up in the new table when the kind becomes U or L.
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
                // Three buttons stand in a row: k = 4 gives column 1, row 1, at x + 185 and yy +
                // 45. It stores TYPES[4] = 10, the material type, and not the index 4.
                const int item = Add_Alternativ_Button_to_PS(
                    x + 5 + 180 * static_cast<int>(k % 3), yy + 25 + 20 * static_cast<int>(k / 3), 1,
                    CODE_REINFORCEMENT, &side.material_type, TYPES[k], group + 1, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(item, Get_Material_Full_Name(TYPES[k], -1).c_str());
            }
            int width = 12, count = 0;
            // The local grades hides the parameter of the same name, while grade still refers to
            // this side's entry in the parameter. A type without a grade list gets no list box; an
            // empty list still gets one row.
            if (const auto* grades = Get_Material_Grade_List(side.material_type, &width, &count, BLACK_CI)) {
                const int list = Add_Stringlist_to_PS(x + 5, yy + 70, 1, CODE_REINFORCEMENT, std::max(width, 12), 6,
                                                      std::max(count, 1), &grade);
                // An entry without text still fills a row, so the rows after it keep the index
                // that is stored in grade.
                for (const ChoiceItem& g : *grades) Fill_Stringlist_of_PS(list, g.colour, g.text ? g.text : "");
            }
            const int type = side.material_type;
            // The switch for k_h is offered only under EC5 and for glulam or solid timber. The NCI
            // switch below is nested in this condition and also needs the German annex and glulam.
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
                if (Annex_Is_German() && Is_Glulam(type)) {
                    const int nci = Add_Logical_Button_to_PS(x + 250, yy + 115, 1, CODE_REINFORCEMENT,
                                                             &side.nci_increase, 0, 0, SYMBOLIC_YES_RASTER,
                                                             SYMBOLIC_NO_RASTER);
                    Add_Connected_Text_to_Button_of_PS(nci, T("f\xCE\\m,k\xCEr gemäß NCI zu 3.3 (NA.6) um 20%").c_str());
                    // This is the second line of the NCI button's label, drawn as separate text
                    // below it.
                    Sheet_Text(x + 275, yy + 148, "erhöhen (Hochkantbiegung)");
                }
            }
            break;
        }
        case REINF_U:
        case REINF_L: {
            // For steel, grade holds the number 5 or 7, whereas for timber it is a row of the
            // grade list. The same variable serves both, so its meaning depends on the side's
            // kind.
            Steel_Grade_Options(x + 5, yy, &grade, group + 2);
            // The row count and the names must come from the same table, in table order, because
            // the chosen row is the index with which the profile is read.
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
            // A plate edits the same two fields as a timber side, here with the height first.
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

// The doubling pictures: a piece on a piece with the doubling, one piece
// without it.
void Doubling_Icon(int x, int y, bool doubled) {
    // The fill comes before the frame so that it does not cover the outline. The doubling is 35
    // high and shares the edge at y + 40 with the piece below.
    Draw_Funny_Area_to_PS(0x1000, x + 20, y + 40, x + 80, y + 90, 0);
    Draw_Prop_Sheet_Box(x + 20, y + 40, x + 80, y + 90);
    if (doubled) Draw_Prop_Sheet_Box(x + 20, y + 5, x + 80, y + 40);
}

}  // namespace

// The reinforcement page of a beam: the main beam, then both sides.
void Reinforcement_Page(SegmentSheetEdit& edit, int px, int py) {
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
        // The loop index is the stored state, so the order of the texts must match the MAIN_BEAM
        // constants. Whether "ausgefallen" can be chosen is asked anew on each build, as it
        // depends on the element's current values.
        const int activity = k == MAIN_BEAM_MISSING && !Missing_Main_Beam_Allowed(e) ? -1 : 1;
        const int item = Add_Alternativ_Button_to_PS(x + 160 + 125 * k, y + 30, activity, CODE_STATE,
                                                     &e.main_beam_state, k, 6, RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(item, T(states[k]).c_str());
    }
    y += 65;
    // Index 0 is the left side and 1 the right, as Store_Side_Grades expects.
    Reinforcement_Side(edit.side_grades, x, y, 0);
    Reinforcement_Side(edit.side_grades, x, y + 200, 1);
}

// Reached only when the component's section kind is 1; for other built-up sections
// Open_Segment_Edit sets the doubling from that kind. The buttons write 1 or 0 straight into the
// working copy, so nothing has to be stored when the page is left.
void Doubling_Page(int px, int py) {
    TimberElement& e = Segment_Sheet_Values().element;
    const int yes = Add_Alternativ_Button_to_PS(px + 25, py + 30, 1, 0, &e.doubling, 1, 6, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(yes, "Aufdoppelung vorhanden");
    const int no = Add_Alternativ_Button_to_PS(px + 25, py + 130, 1, 0, &e.doubling, 0, 6, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(no, "Aufdoppelung nicht vorhanden");
    Doubling_Icon(px + 320, py + 20, true);
    Doubling_Icon(px + 320, py + 120, false);
}

// Grade indices chosen on the page go back into the grade words.
void Store_Side_Grades(const SegmentSheetEdit& edit) {
    TimberElement& e = Segment_Sheet_Values().element;
    // A side without reinforcement showed no grade, so its word stays untouched. The caller must
    // make sure that page 2 was the page drawn, since only that page fills side_grades; it checks
    // page_drawn because a click on a tab has already changed the selected page.
    if (e.left.kind != REINF_NONE) Set_Side_Grade(e.steel_grade_left, edit.side_grades[0]);
    if (e.right.kind != REINF_NONE) Set_Side_Grade(e.steel_grade_right, edit.side_grades[1]);
}

}  // namespace segment_sheet
