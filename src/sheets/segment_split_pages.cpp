// Pages 1 and 4 of the segment sheet: the length of one bar and its split
// into several, the anchors of a run of bars, and the spacings of a beam's
// reinforcement connection with the pictures of the reinforced sides.
#include "sheets/segment_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/bars.h"
#include "model/load_editing.h"
#include "model/timber_element.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/fastener_positions.h"
#include "sheetdata/free_spacing_table.h"
#include "sheetdata/segment_values.h"
#include "sheets/segment_sheet_internal.h"
#include "sheets/sheet_common.h"
#include "ui/row_table.h"
#include "ui/view_area.h"

namespace {

// What a bar's range holds, in the words of the reinforcement page; empty
// for a bar of the section's own main beam without a reinforcement.
std::string range_content(const TimberElement& e) {
    static const char* const kinds[] = {"keine", "U-Profil", "L-Profil", "Holz", "Blech"};
    auto kind = [](int k) { return k >= 0 && k < 5 ? kinds[k] : "?"; };
    std::string out;
    if (e.main_beam_state == MAIN_BEAM_WEAKENED) {
        char height[40];
        std::snprintf(height, sizeof height, " (%.0f mm)", e.own_height * 10);
        out = std::string("Hauptträger geschwächt") + (e.own_height > 0 ? height : "");
    } else if (e.main_beam_state == MAIN_BEAM_MISSING) {
        out = "Hauptträger ausgefallen";
    }
    if (e.left.kind != REINF_NONE || e.right.kind != REINF_NONE) {
        if (!out.empty()) out += ", ";
        out += std::string("links ") + kind(e.left.kind) + ", rechts " + kind(e.right.kind);
    }
    return out;
}

}  // namespace

std::vector<ReinforcementRangeRow> Reinforcement_Ranges() {
    std::vector<ReinforcementRangeRow> ranges;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    auto letter = [](int index) {
        std::string l = Bar_Letter(index);
        while (!l.empty() && l.back() == ' ') l.pop_back();
        while (!l.empty() && l.front() == ' ') l.erase(l.begin());
        return l;
    };
    // The last record is the end node: it has no span.
    for (std::size_t i = 0; i + 1 < bars.size();) {
        const std::string what = bars[i]->element ? range_content(*bars[i]->element) : std::string();
        std::size_t j = i + 1;
        while (j + 1 < bars.size() && bars[j]->element && range_content(*bars[j]->element) == what) ++j;
        if (!what.empty())
            ranges.push_back({static_cast<int>(i) + 1, static_cast<int>(j) + 1,
                              letter(static_cast<int>(i)) + " - " + letter(static_cast<int>(j)) + ": " + what});
        i = j;
    }
    return ranges;
}

namespace segment_sheet {

int& Split_Length_Table() {
    static int slot = -1;
    return slot;
}

int Draw_Split_Length_Row(int kind, int view_area, int x, int y, void* row) {
    if (kind != 1 || !row) return 1;
    // The lengths are added up: a "+" before every row after the first.
    if (Row_Table_Row_Number(Split_Length_Table(), row) > 1)
        Add_Text_to_View_Area(view_area, x + 42, y + 10, "+", 0x1000, BLACK_CI, 0);
    Add_Float_Input_to_View_Area(view_area, x + 60, y + 10, static_cast<double*>(row), "%7.3f", 0x1000, BLACK_CI,
                                 nullptr);
    return 1;
}

namespace {

// The area of the table of lengths on the page: its content x and y are
// those of the page less (SPLIT_AREA_X, SPLIT_AREA_Y).
constexpr int SPLIT_AREA_X = 300, SPLIT_AREA_Y = 125, SPLIT_AREA_RIGHT = 545, SPLIT_AREA_BOTTOM = 440;
constexpr int SPLIT_TABLE_LEFT = 305, SPLIT_TABLE_TOP = 135, SPLIT_TABLE_RIGHT = 435, SPLIT_ROW_HEIGHT = 20;

// Under the rows of an irregular split (y_n = 20 n for n rows): the rest of
// the bar beyond the rows and the bar's length as their sum; a negative rest
// (rows beyond the bar's end) is marked with a red "??".
void Split_Rest(int area, const std::vector<double>& rows, double length) {
    const int dx = -SPLIT_AREA_X, dy = -SPLIT_AREA_Y;
    const int yn = SPLIT_ROW_HEIGHT * static_cast<int>(rows.size());
    double sum = 0;
    for (double r : rows) sum += r;
    const double rest = length - sum;
    char text[48];
    Add_Text_to_View_Area(area, 305 + dx, yn + 170 + dy, "Rest   +", 0x1000, BLACK_CI, 0);
    std::snprintf(text, sizeof text, "%7.3f", rest);
    Add_Text_to_View_Area(area, 362 + dx, yn + 170 + dy, text, 0x1000, BLACK_CI, 0);
    Add_Line_to_View_Area(area, 304 + dx, yn + 175 + dy, 435 + dx, yn + 175 + dy, BLACK_CI);
    Add_Text_to_View_Area(area, 305 + dx, yn + 190 + dy, "Summe", 0x1000, BLACK_CI, 0);
    std::snprintf(text, sizeof text, "%7.3f", length);
    Add_Text_to_View_Area(area, 362 + dx, yn + 190 + dy, text, 0x1000, BLACK_CI, 0);
    if (rest < 0) Add_Text_to_View_Area(area, 420 + dx, yn + 190 + dy, "??", 0x1000, Sheet_Red(), 0);
    Add_Line_to_View_Area(area, 304 + dx, yn + 195 + dy, 435 + dx, yn + 195 + dy, BLACK_CI);
    Add_Line_to_View_Area(area, 304 + dx, yn + 198 + dy, 435 + dx, yn + 198 + dy, BLACK_CI);
}

// The table of lengths as a row table in its view area, with the rest and
// the sum below its rows; at most SPLIT_ROWS_MAX rows.
void Split_Length_Area(const std::vector<double>& rows, double length, int px, int py, SegmentSheetItems& items) {
    items.split_escape = Add_Escape_Area_to_PS(px + SPLIT_AREA_X, py + SPLIT_AREA_Y, px + SPLIT_AREA_RIGHT,
                                               py + SPLIT_AREA_BOTTOM, 1, CODE_SPLIT_ROWS);
    const int area = Define_View_Area(px + SPLIT_AREA_X, py + SPLIT_AREA_Y, px + SPLIT_AREA_RIGHT,
                                      py + SPLIT_AREA_BOTTOM, 0, 0);
    items.split_area = area;
    if (area < 0) return;
    Set_View_Area_Frameflag(area, 0);
    const int table =
        Define_Row_Table(area, SPLIT_TABLE_TOP - SPLIT_AREA_Y, SPLIT_TABLE_LEFT - SPLIT_AREA_X,
                         SPLIT_TABLE_RIGHT - SPLIT_AREA_X, SPLIT_ROW_HEIGHT, sizeof(double),
                         [](int kind, int va, int x, int y, void* row) { Draw_Split_Length_Row(kind, va, x, y, row); });
    items.split_table = table;
    Split_Length_Table() = table;
    if (table < 0) return;
    const double empty = 0.0;
    Set_Row_Table_Template(table, &empty);
    Set_Row_Table_Button(table, ROW_DELETE, 0, -2);
    Set_Row_Table_Button(table, ROW_DUPLICATE, 17, -2);
    Set_Row_Table_Button(table, ROW_APPEND, 3, -2);
    Set_Row_Table_Limit(table, static_cast<int>(SPLIT_ROWS_MAX));
    for (std::size_t k = 0; k < rows.size() && k < SPLIT_ROWS_MAX; ++k) Append_Row_Table_Row(table, &rows[k]);
    Draw_Split_Length_Area(items, length);
}

}  // namespace

void Draw_Split_Length_Area(const SegmentSheetItems& items, double length) {
    if (items.split_area < 0) return;
    Clear_View_Area(items.split_area);
    Draw_Row_Table(items.split_table);
    Split_Rest(items.split_area, Read_Split_Length_Rows(items), length);
}

std::vector<double> Read_Split_Length_Rows(const SegmentSheetItems& items) {
    std::vector<double> rows;
    for (void* r = First_Row_Table_Row(items.split_table); r && rows.size() < SPLIT_ROWS_MAX;
         r = Next_Row_Table_Row(items.split_table))
        rows.push_back(*static_cast<double*>(r));
    return rows;
}

void Release_Split_Length_Area(SegmentSheetItems& items) {
    if (items.split_table >= 0) Free_Row_Table(items.split_table);
    if (items.split_area >= 0) Undefine_View_Area(items.split_area);
    items.split_table = items.split_area = -1;
    Split_Length_Table() = -1;
}

void Split_Segment_Sheet(SegmentSheetEdit& edit, SegmentSheetItems& items, int px, int py) {
    TimberElement& e = Segment_Sheet_Values().element;
    double& total_length = edit.total_length;
    int& split_mode = edit.split_mode;
    int& direction = edit.direction;
    double& points = edit.points;
    const std::vector<double>& split_rows = edit.split_rows;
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
        Split_Length_Area(split_rows, total_length, px, py, items);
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
}

void Anchor_Page(SegmentSheetEdit& edit, int px, int py) {
    int* const anchor_start = edit.anchor_start;
    int* const start_anchor = edit.start_anchor;
    int* const end_anchor = edit.end_anchor;
    const int spans = edit.spans;
    Header_Box(px + 10, py + 5, 250, "Anker Anfang");
    Header_Box(px + 270, py + 5, 250, "Anker Ende");
    // The reinforced range holds one bar at least: it starts at a node
    // before the last (A …) and ends at one after the first (B …).
    const int anchors = anchor_start ? spans : 1;
    for (int k = 0; k < anchors; ++k) {
        const int value = anchor_start ? k + 1 : *start_anchor;
        const int end_value = anchor_start ? k + 2 : *end_anchor;
        const std::string a = Bar_Letter(value - 1), b = Bar_Letter(end_value - 1);
        const int s = Add_Alternativ_Button_to_PS(px + 25, py + 40 + 20 * k, anchor_start ? 1 : -1, CODE_START_ANCHOR,
                                                  start_anchor, value, CODE_START_ANCHOR, RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(s, a.c_str());
        const int t = Add_Alternativ_Button_to_PS(px + 285, py + 40 + 20 * k, anchor_start ? 1 : -1, CODE_END_ANCHOR,
                                                  end_anchor, end_value, CODE_END_ANCHOR, RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(t, b.c_str());
    }
    if (!anchor_start) return;
    // The ranges the beam holds: each stays as it was entered, another
    // range is one more. A range chosen in the list shows its anchors and
    // values to be changed; "Bereich löschen" gives it the section's own
    // main beam and no reinforcement, both taken on OK.
    int y = py + 40 + 20 * anchors + 15;
    Header_Box(px + 10, y, 510, "Bereiche des Trägers");
    y += 35;
    const int bottom = edit.page_bottom - 10;
    const std::vector<ReinforcementRangeRow> ranges = Reinforcement_Ranges();
    edit.picked_range = -1;
    for (std::size_t k = 0; k < ranges.size(); ++k)
        if (ranges[k].first == *start_anchor && ranges[k].end == *end_anchor) edit.picked_range = static_cast<int>(k);
    if (ranges.empty() && y + 20 <= bottom) Sheet_Text(px + 25, y + 15, "keine");
    for (std::size_t k = 0; k < ranges.size() && y + 20 <= bottom; ++k, y += 20) {
        const int row = Add_Alternativ_Button_to_PS(px + 25, y, 1, CODE_RANGE_PICK, &edit.picked_range,
                                                    static_cast<int>(k), CODE_RANGE_PICK, RADIO_BUTTON_LAYOUT);
        // A range "Bereich löschen" cleared: said at once, taken on OK.
        const bool cleared = ranges[k].first == edit.cleared_first && ranges[k].end == edit.cleared_end;
        Add_Connected_Text_to_Button_of_PS(
            row, T(cleared ? ranges[k].text + "  (gelöscht beim Bestätigen)" : ranges[k].text).c_str());
    }
    y += ranges.empty() ? 25 : 10;
    if (y + 25 <= bottom)
        Add_Single_Button_to_PS(px + 25, y, edit.picked_range >= 0 ? 1 : -1, CODE_RANGE_CLEAR,
                                T("Bereich löschen").c_str(), nullptr, 0);
    Draw_Wrapped_Sheet_Text(px + 25, y + 45, 16, 495, bottom, BLACK_CI,
                            T("Ändern: den Bereich wählen (oder seine Anker), seine Werte ändern und bestätigen. "
                              "Andere Anker geben einen weiteren Bereich. \"Bereich löschen\" nimmt dem gewählten "
                              "Bereich Schwächung und Verstärkungen."));
}

bool Confirm_Replaced_Ranges(int first, int end) {
    std::string replaced;
    for (const ReinforcementRangeRow& r : Reinforcement_Ranges())
        if (r.first < end && first < r.end && !(r.first == first && r.end == end))
            replaced += (replaced.empty() ? "" : "\n") + r.text;
    if (replaced.empty()) return true;
    auto letter = [](int index) {
        std::string l = Bar_Letter(index);
        std::erase(l, ' ');
        return l;
    };
    Init_Message();
    Set_Message_Title(T("Verstärkungen"));
    Fill_Message(T("Der Bereich " + letter(first - 1) + " - " + letter(end - 1) + " überdeckt:"));
    for (std::size_t from = 0; from <= replaced.size();) {
        const std::size_t to = std::min(replaced.find('\n', from), replaced.size());
        Fill_Message(T("  " + replaced.substr(from, to - from)));
        from = to + 1;
    }
    Fill_Message(T("Diese Bereiche werden ersetzt. Fortfahren?"));
    Set_Message_Symbol(2, 1, 5, 5);
    return Answer_is_Yes(1) != 0;
}

namespace {

// The free distances of the spacing page: the row table of one distance
// per fastener (mm, the first from the bar's start) in a view area from the
// page's left edge and 20 pixels below the pictures (y = g + 20) down to the
// page's bottom, its slider right of the rows; the rows start at the page's
// (35, g + 25). The escape area over the rows hands the area its clicks.
constexpr int FREE_AREA_X = 0, FREE_AREA_DY = 20, FREE_AREA_WIDTH = 205, FREE_SLIDER = 20;

void Free_Distance_Area(const std::vector<double>& rows, bool active, int px, int g, int bottom,
                        SegmentSheetItems& items) {
    const int x1 = px + FREE_AREA_X, y1 = g + FREE_AREA_DY, x2 = x1 + FREE_AREA_WIDTH;
    if (bottom <= y1 + 40) bottom = y1 + 40;
    if (active) Add_Escape_Area_to_PS(x1, y1, x2 - FREE_SLIDER, bottom, 1, CODE_FREE_ROWS);
    const int area = Define_View_Area(x1, y1, x2, bottom, 0, 1);
    items.free_area = area;
    if (area < 0) return;
    Set_View_Area_Frameflag(area, 0);
    FreeSpacingTableState& table_place = Free_Spacing_Table_State();
    table_place.top = 25 - FREE_AREA_DY;
    const int table = Define_Free_Spacing_Table(area);
    items.free_table = table;
    if (table >= 0) {
        for (std::size_t k = 0; k < rows.size() && k < FREE_SPACING_ROWS_MAX; ++k)
            Append_Row_Table_Row(table, &rows[k]);
        // The positions, count and a1 of the working copy as the rows give them.
        Read_Free_Spacing_Table(table);
        Clear_View_Area(area);
        Draw_Row_Table(table);
    }
    if (!active) Set_View_Area_Activity(area, 0);
}

}  // namespace

std::vector<double> Read_Free_Distance_Rows(const SegmentSheetItems& items) {
    std::vector<double> rows;
    for (void* r = First_Row_Table_Row(items.free_table); r && rows.size() < FREE_SPACING_ROWS_MAX;
         r = Next_Row_Table_Row(items.free_table))
        rows.push_back(*static_cast<double*>(r));
    return rows;
}

void Release_Free_Distance_Area(SegmentSheetItems& items) {
    if (items.free_table >= 0) Free_Row_Table(items.free_table);
    if (items.free_area >= 0) Undefine_View_Area(items.free_area);
    items.free_table = items.free_area = -1;
    Reset_Free_Spacing_Table();
}

void Edit_Fastener_Spacing_Sheet(SegmentSheetEdit& edit, SegmentSheetItems& items, int px, int py) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const std::vector<double>& free_rows = edit.free_rows;
    const double total_length = edit.total_length;
    const int count = edit.count;
    int& last_given = edit.last_given;
    int& layout_top = items.layout_top;
    int layout_boxes = 0;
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
        Free_Distance_Area(free_rows, page_active, px, g, edit.page_bottom > 0 ? edit.page_bottom : py + 560,
                           items);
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
            // Both distances carry "autom.": the one not entered follows.
            Sheet_Text(px + 455, h + 14, "autom.", colour);
            Sheet_Text(px + 455, m + 14, "autom.", colour);
        }
        Label(px + 20, o + 14, T("Abstand a\xCE\\1\xCEr der Dübel in Faserrichtung"), activity);
        Add_Float_to_PS(px + ix, o, 4, "%4.0f", activity, CODE_A1, &w.distances[0]);
        Sheet_Text(px + ux, o + 14, "mm", colour);
        Sheet_Text(px + 20, rr + 14, "Anzahl", colour);
        Add_Float_to_PS(px + ix, rr, 4, "%4.0f", activity, CODE_COUNT, &w.count);
        Sheet_Text(px + ux, rr + 14, "-", colour);
        // The positions follow the values at once (the pictures show them).
        items.positions_placed = Distribute_Working_Positions(w, total_length, count == 1);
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

void Spacing_Pictures(const SegmentSheetEdit& edit, const SegmentSheetItems& items, int px) {
    const TimberElement& e = Segment_Sheet_Values().element;
    const double total_length = edit.total_length;
    const int layout_top = items.layout_top;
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

}  // namespace segment_sheet
