// The segment sheet's model and loop: the selection and split of bars, the
// edit of a run of bars opened, each build of the sheet and its events,
// and OK storing the working copy into the bars.
#include "sheets/segment_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "materials/fastener_catalogue.h"
#include "materials/fastener_names.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/load_editing.h"
#include "model/load_types.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/fastener_page_rules.h"
#include "sheetdata/fastener_positions.h"
#include "sheetdata/input_ranges.h"
#include "sheetdata/joint_stiffness.h"
#include "sheetdata/reinforcement_rules.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/segment_values.h"
#include "sheetdata/settings_rules.h"
#include "sheetdata/spacing_check.h"
#include "sheetdata/steel_profiles.h"
#include "sheets/segment_sheet_internal.h"
#include "sheets/sheet_common.h"
#include "sheets/support_sheet.h"
#include "ui/row_table.h"
#include "ui/view_area.h"

namespace {

struct SegmentSheetState {
    SheetPlace place;
    int page = 1;
};
SegmentSheetState& Segment_Sheet_State() {
    static SegmentSheetState state;
    return state;
}

bool Selected(const BeamBar* bar) { return bar && bar->span_selection != nullptr; }

}  // namespace

void Reset_Segment_Sheet() { Segment_Sheet_State() = SegmentSheetState{}; }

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
        // The loads keep their places: those anchored at the nodes after the
        // new one move on with them.
        Fix_Point_Loads_Bar_Inserted(next);
        Fix_Line_Loads_Bar_Inserted(next);
        created.push_back(next);
        offset = p;
        current = next;
    }
    Renumber_Bars();
    if (!created.empty() && Edit_Support_Hinge_Sheet(1, created.back()) == 1)
        for (std::size_t i = 0; i + 1 < created.size(); ++i) Copy_Bar_Support(created.back(), created[i]);
    return static_cast<int>(created.size());
}

namespace segment_sheet {
namespace {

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
        const bool ec5 = Design_Code_Is_EC5();
        const bool nci = Annex_Is_German();
        Apply_Side_Rules(e.left, e.steel_grade_left, w.left_h, ec5, nci);
        Apply_Side_Rules(e.right, e.steel_grade_right, w.right_h, ec5, nci);
    }
    // Free positions are kept as the rows of their distances, read back as
    // every build reads them before the check: a1 is the smallest row.
    if (variant != VARIANT_BUILT_UP && e.arrangement == FASTENERS_FREE) {
        std::vector<double> rows = Free_Spacing_Rows(w, e.position_count);
        Read_Free_Spacing_Table(w, rows);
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
    if (variant == VARIANT_REINFORCED_BEAM && e.arrangement != FASTENERS_FREE)
        Distribute_Working_Positions(w, marked_length, one_bar);
    Checks_Page_Rules(variant);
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

// The edit of the run of bars from `bar` opened: the bars the sheet edits
// together, the registers that apply, the working copy loaded and the
// values of the pages that live outside it.
void Open_Segment_Edit(SegmentSheetEdit& edit, BeamBar* bar, int count, int* anchor_start, int* anchor_end) {
    edit.bar = bar;
    // The run of bars from `bar`: the sheet edits them together.
    std::vector<BeamBar*>& run = edit.run;
    run = {bar};
    for (BeamBar* b = Next_Bar(bar); b && static_cast<int>(run.size()) < count && Next_Bar(b); b = Next_Bar(b))
        run.push_back(b);
    count = static_cast<int>(run.size());
    edit.count = count;

    ComponentSettings& c = Component_Settings();
    const int variant = c.Component_Variant;
    edit.variant = variant;
    edit.register_active = {
        true, variant == VARIANT_REINFORCED_BEAM || (variant == VARIANT_BUILT_UP && c.section_kind == 1),
        variant == VARIANT_REINFORCED_BEAM || (variant == VARIANT_BUILT_UP && c.section_kind != 0),
        variant == VARIANT_REINFORCED_BEAM, true};
    const std::array<bool, 5>& register_active = edit.register_active;
    // OK without a change of the user's leaves the bars as they were.
    edit.inputs_at_open = Prop_Sheet_Input_Count();
    SegmentSheetState& state = Segment_Sheet_State();
    if (state.page < 1 || state.page > 5 || !register_active[static_cast<std::size_t>(state.page - 1)]) state.page = 1;
    // The input assistant's sheet opens on its anchors and the ranges the
    // beam holds: a range is chosen before its values.
    if (anchor_start) state.page = 1;

    Load_Segment_Sheet_Values(*bar->element);
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    // A built-up bar without the doubling register has the component's kind.
    if (variant == VARIANT_BUILT_UP && !register_active[1]) e.doubling = c.section_kind;
    double total_length = 0;
    for (BeamBar* b : run) total_length += b->length;
    w.marked_length = total_length;
    edit.total_length = total_length;
    // The last length that was within what a bar may be: a length outside
    // is refused with its range and this one is shown again.
    edit.taken_length = total_length;

    // Split page values: a regular split without points, measured from the
    // start.
    edit.own_start = bar->number;
    edit.own_end = run.back()->number;
    // The input assistant's working bar stands for every bar of the beam and
    // is no record of the chain (it comes with the anchors of the reinforced
    // range): its sheet offers the anchors, never a length or a split, which
    // would cut a bar that is not the beam's.
    const bool for_all = anchor_start != nullptr;
    edit.single = count == 1 && !for_all;
    edit.spans = std::max(count, static_cast<int>(Bar_List_State().Beam_Bar_List.size()) - 1);
    edit.anchor_start = anchor_start;
    edit.start_anchor = anchor_start ? anchor_start : &edit.own_start;
    edit.end_anchor = anchor_end ? anchor_end : &edit.own_end;
    // A range without a bar (a beam without reinforcements starts so) is
    // shown as its first bar: the sheet offers no end anchor at its start.
    if (anchor_start && anchor_end) {
        *anchor_start = std::clamp(*anchor_start, 1, std::max(edit.spans, 1));
        if (*anchor_end <= *anchor_start) *anchor_end = *anchor_start + 1;
        *anchor_end = std::min(*anchor_end, edit.spans + 1);
    }

    // Rows of the split table and of the free fastener distances (mm) live
    // here between the builds of the sheet.
    if (e.arrangement == FASTENERS_FREE) edit.free_rows = Free_Spacing_Rows(w, e.position_count);
}

// One build of the sheet for the selected register, at the sheet's place:
// frame, buttons and registers, the page, the bar's section and the
// connection's results. Answers the items the build's events refer to.
SegmentSheetItems Build_Segment_Sheet(SegmentSheetEdit& edit) {
    SegmentSheetState& state = Segment_Sheet_State();
    const TimberElement& e = Segment_Sheet_Values().element;
    const BeamBar* bar = edit.bar;
    const int variant = edit.variant;
    const bool single = edit.single;
    const std::array<bool, 5>& register_active = edit.register_active;
    SegmentSheetItems items;
    // The sheet is built for the selected register; choosing another one
    // builds it anew at the same place.
    // A window narrower than the sheet (a screen of 800 pixels) gets it
    // without the column of the section and the connection's results; a
    // window lower than it gets the button row moved up below the pages'
    // lowest line; a window too low for that too (800 x 600 less a window
    // frame) gets the buttons in a column right of the pages and the sheet
    // as high as the window lets it. So its buttons ("OK" among them) stand
    // whole in view.
    constexpr int title_bar = 20 + 2;
    const bool with_section = NPIXEL_X >= 899 + 5;
    const bool full_height = NPIXEL_Y >= 619 + 20 + 5;
    const bool compact_height = NPIXEL_Y >= 573 + title_bar + 2;
    const bool side_buttons = !full_height && !compact_height;
    const int column = with_section ? 300 : 0;
    const int height = full_height ? 619 : compact_height ? 573 : std::max(NPIXEL_Y - title_bar - 2, 200);
    const SheetRect r = Place_Sheet(state.place, 599 + column + (side_buttons ? 90 : 0), height);
    // Several bars at once: a beam's lateral reinforcements, or the bar
    // properties (fasteners, checks) of a built-up section or a floor, which
    // have no reinforcement.
    const std::string title = single ? "ABSCHNITT " + std::to_string(bar->number)
                              : variant == VARIANT_REINFORCED_BEAM ? T("VERSTÄRKUNGEN")
                                                                   : std::string("STABEIGENSCHAFTEN");
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, title.c_str(), 400, 1);
    Set_Windows_Break_Button(CODE_CANCEL);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int px = r.x1 + 10 + column, py = r.y1 + 50;  // the page area
    edit.page_bottom = side_buttons ? r.y2 - 10 : r.y2 - 50;

    // Buttons and the escape area belong to every page: added before the tabs.
    // In the right column: OK at the top, help and cancel below it.
    const int button_x = side_buttons ? r.x2 - 80 : 0;
    const int cancel = Add_Single_Button_to_PS(side_buttons ? button_x : r.x1 + 10, side_buttons ? py + 100 : r.y2 - 40,
                                               1, CODE_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(side_buttons ? button_x : (r.x1 + r.x2) / 2 - 30, side_buttons ? py + 50 : r.y2 - 40, 1, 0, "Hilfe",
                   variant == VARIANT_BUILT_UP ? "abschnitt172" : "abschnitt");
    Add_Single_Button_to_PS(side_buttons ? button_x : r.x2 - 80, side_buttons ? py : r.y2 - 40, 1, CODE_OK, nullptr,
                            SYMBOLIC_OK_RASTER, 0);
    Add_Escape_Area_to_PS(px, py, side_buttons ? button_x - 10 : r.x2 - 10, edit.page_bottom, 1, CODE_ESCAPE);
    const int reg = Add_Register_to_PS(px, r.y1 + 10, px + 5 * 111, r.y1 + 36, 1);
    const std::vector<std::string> labels{single ? "Abschnitt teilen" : "Abschnitte",
                                          variant == VARIANT_REINFORCED_BEAM ? T("Verstärkung") : "Aufdoppelung",
                                          "Verbindungsmittel", T("Abstände"), "Nachweise"};
    std::vector<int> activity;
    for (bool on : register_active) activity.push_back(on ? 1 : -1);
    const std::vector<int> members =
        Add_Fitted_Tabs(reg, px, px + 5 * 111 - 1, r.y1 + 10, r.y1 + 36, labels, CODE_TAB_FIRST, activity);

    Set_Selected_Register_Member(reg, members[static_cast<std::size_t>(state.page - 1)]);
    items.page_drawn = state.page;
    // The free table's rows are the positions of the arrangement "Frei":
    // the pictures and the connection's check take them as they stand.
    if (variant != VARIANT_BUILT_UP && e.arrangement == FASTENERS_FREE)
        Read_Free_Spacing_Table(Segment_Sheet_Values(), edit.free_rows);
    int lef = 0, kcrit = 0, ref_length = 0;
    if (state.page == 1 && single)
        Split_Segment_Sheet(edit, items, px, py);
    else if (state.page == 1)
        Anchor_Page(edit, px, py);

    // Page 2: reinforcement of a beam, or the doubling of a built-up section.
    if (state.page == 2 && variant == VARIANT_REINFORCED_BEAM)
        Reinforcement_Page(edit, px, py);
    else if (state.page == 2)
        Doubling_Page(px, py);

    // Page 3: fastener.
    if (state.page == 3) Edit_Fastener_Sheet(px, py, px + 10, py + 395, edit.family_codes, edit.family_index);

    // Page 4: spacings of a beam's reinforcement connection.
    if (state.page == 4) Edit_Fastener_Spacing_Sheet(edit, items, px, py);

    // Page 5: checks of the bar.
    if (state.page == 5) Checks_Page(px, py, variant, lef, kcrit, ref_length);

    // The cross-section of the bar, and on the spacing page the bar's
    // elevation per reinforced side.
    if (with_section)
        Add_Scrollable_Area_to_PS(r.x1 + 10, r.y1 + 40, r.x1 + 300, r.y1 + 407, 1, 0, 290, 367, Paint_Section,
                                  nullptr, 0);
    if (state.page == 4) Spacing_Pictures(edit, items, px);
    // The resistance and minimum spacings of the connection.
    if (with_section && (state.page == 3 || state.page == 4) && Current_Fastener_Kind() >= 0 &&
        (variant == VARIANT_BUILT_UP || e.left.kind != REINF_NONE || e.right.kind != REINF_NONE)) {
        if (variant == VARIANT_REINFORCED_BEAM)
            Show_Reinforcement_Connection_Results(r.x1 + 10, r.y1 + 412, r.x1 + 300, r.y2 - 50);
        else
            Show_Flange_Connection_Results(r.x1 + 10, r.y1 + 412, r.x1 + 300, r.y2 - 50);
    }
    Activate_Prop_Sheet();
    if (items.split_area >= 0) Update_View_Area(items.split_area);
    if (items.free_area >= 0) Update_View_Area(items.free_area);
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
    return items;
}

// The events of one build, until the sheet closes or is to be built anew
// (true); then the tables' rows are read back and the sheet taken down.
bool Run_Segment_Sheet_Events(SegmentSheetEdit& edit, const SegmentSheetItems& items) {
    SegmentSheetState& state = Segment_Sheet_State();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const std::vector<BeamBar*>& run = edit.run;
    const int count = edit.count, variant = edit.variant;
    const bool single = edit.single;
    const std::array<bool, 5>& register_active = edit.register_active;
    double& total_length = edit.total_length;
    double& taken_length = edit.taken_length;
    // The values the sheet's controls hold: read as the user left them.
    int& split_mode = edit.split_mode;
    int& direction = edit.direction;
    double& points = edit.points;
    std::vector<double>& split_rows = edit.split_rows;
    std::vector<double>& free_rows = edit.free_rows;
    int& last_given = edit.last_given;
    int& family_index = edit.family_index;
    const std::vector<FastenerFamily>& family_codes = edit.family_codes;
    int& result = edit.result;

    auto read_tables = [&] {
        // Each table holds its rows up to its limit; rows beyond are dropped.
        if (items.split_table >= 0) split_rows = Read_Split_Length_Rows(items);
        if (items.free_table >= 0) free_rows = Read_Free_Distance_Rows(items);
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
        // A click on the table of lengths: a row typed, appended, duplicated
        // or deleted; the rest and the sum follow the rows.
        if (code == CODE_SPLIT_ROWS && items.split_table >= 0) {
            if (!Handle_Row_Table_Click(items.split_table)) continue;
            edit.table_used = true;
        }
        // A click on the free distances: a row typed, appended, duplicated or
        // deleted; the positions, the pictures and the check follow.
        if (code == CODE_FREE_ROWS && items.free_table >= 0) {
            if (!Handle_Row_Table_Click(items.free_table)) continue;
            edit.table_used = true;
        }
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
        } else if (code == CODE_ARRANGEMENT) {
            // Changed to "Frei": the table starts from the positions the
            // page placed, so that the layout stays as it was shown.
            if (e.arrangement == FASTENERS_FREE && built.arrangement != FASTENERS_FREE)
                free_rows = Free_Spacing_Rows(w, items.positions_placed);
            rebuild = true;
            break;
        } else if (code == CODE_STATE || code == CODE_SPLIT_MODE || code == CODE_FREE_ROWS) {
            // Free rows: the positions, the pictures and the check follow them.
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
        } else if (code == CODE_START_ANCHOR || code == CODE_END_ANCHOR) {
            // The range keeps one bar at least: the other anchor gives way.
            // The page is built anew: the list shows the range the anchors
            // now choose.
            int& first = *edit.start_anchor;
            int& end = *edit.end_anchor;
            if (end <= first) {
                if (code == CODE_START_ANCHOR) end = first + 1;
                else first = end - 1;
            }
            // The pages show the chosen segments as they are (a new range
            // over intact segments opens intact, not with the range shown
            // before); a range cleared before is another range's matter now.
            edit.cleared_first = edit.cleared_end = -1;
            const BeamBar* source = Bar_At_Index(first - 1);
            if (source && source->element) {
                const double marked = w.marked_length;
                Load_Segment_Sheet_Values(*source->element);
                w.marked_length = marked;
                if (e.arrangement == FASTENERS_FREE) free_rows = Free_Spacing_Rows(w, e.position_count);
            }
            rebuild = true;
            break;
        } else if (code == CODE_RANGE_PICK) {
            // A range of the list: its anchors, and the values of its first
            // bar to be changed.
            const std::vector<ReinforcementRangeRow> ranges = Reinforcement_Ranges();
            const int k = edit.picked_range;
            if (k >= 0 && k < static_cast<int>(ranges.size())) {
                const ReinforcementRangeRow& picked = ranges[static_cast<std::size_t>(k)];
                edit.cleared_first = edit.cleared_end = -1;
                *edit.start_anchor = picked.first;
                *edit.end_anchor = picked.end;
                const BeamBar* source = Bar_At_Index(picked.first - 1);
                if (source && source->element) {
                    const double marked = w.marked_length;
                    Load_Segment_Sheet_Values(*source->element);
                    w.marked_length = marked;
                    if (e.arrangement == FASTENERS_FREE) free_rows = Free_Spacing_Rows(w, e.position_count);
                }
            }
            rebuild = true;
            break;
        } else if (code == CODE_RANGE_CLEAR) {
            // The chosen range without its weakening and reinforcements.
            e.main_beam_state = MAIN_BEAM_INTACT;
            e.left.kind = REINF_NONE;
            e.right.kind = REINF_NONE;
            Apply_Main_Beam_Rules(w, Component_Settings().section_height);
            // The list says so at once; the bars take it on OK.
            if (edit.start_anchor && edit.end_anchor) {
                edit.cleared_first = *edit.start_anchor;
                edit.cleared_end = *edit.end_anchor;
            }
            rebuild = true;
            break;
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
            // A range over others that it does not match replaces them:
            // asked first (no: the sheet stays open).
            if (edit.anchor_start && !Confirm_Replaced_Ranges(*edit.start_anchor, *edit.end_anchor)) continue;
            result = 1;
            break;
        }
    }
    read_tables();
    if (items.page_drawn == 2 && variant == VARIANT_REINFORCED_BEAM) Store_Side_Grades(edit);
    Remember_Sheet_Place(state.place);
    SegmentSheetItems built_items = items;
    Release_Split_Length_Area(built_items);
    Release_Free_Distance_Area(built_items);
    Undefine_Prop_Sheet();
    return rebuild;
}

// OK: the working copy goes into the bars; one bar takes its length and
// is split. Answers 1.
int Store_Into_Bars(SegmentSheetEdit& edit) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    BeamBar* const bar = edit.bar;
    const std::vector<BeamBar*>& run = edit.run;
    const int count = edit.count, variant = edit.variant;
    const bool single = edit.single;
    const double total_length = edit.total_length;
    const int split_mode = edit.split_mode, direction = edit.direction;
    const double points = edit.points;
    const std::vector<double>& split_rows = edit.split_rows;
    if (variant != VARIANT_BUILT_UP && e.arrangement == FASTENERS_FREE) Read_Free_Spacing_Table(w, edit.free_rows);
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

}  // namespace
}  // namespace segment_sheet

int Edit_Segment(int count, BeamBar* bar) { return Edit_Segment_Sheet(bar, count < 1 ? 1 : count, nullptr, nullptr); }

int Edit_Segment_Sheet(BeamBar* bar, int count, int* anchor_start, int* anchor_end) {
    using namespace segment_sheet;
    if (!bar || !bar->element) return 0;
    count = std::max(count, 1);
    if (count >= 2 && !Selection_Is_Contiguous(bar)) {
        PrintMessage("%s", T("Die Eigenschaften der Verstärkungen\nkönnen nur für zusammenhängende Abschnitte\n"
                             "bearbeitet werden !!!")
                               .c_str());
        return 0;
    }
    SegmentSheetEdit edit;
    Open_Segment_Edit(edit, bar, count, anchor_start, anchor_end);
    for (bool open = true; open;) {
        const SegmentSheetItems items = Build_Segment_Sheet(edit);
        open = Run_Segment_Sheet_Events(edit, items);
    }
    if (edit.result != 1 || (!edit.table_used && Prop_Sheet_Input_Count() == edit.inputs_at_open)) return 0;
    return Store_Into_Bars(edit);
}
