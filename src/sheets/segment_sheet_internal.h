#pragma once
// What the pages of the segment sheet share among the files that build them
// and the sheet's event loop: the event codes of the pages' controls, the
// labels and header bars every page draws, the pages themselves, the
// pictures and the connection's result table beside them, and what the
// sheet keeps while it is open.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "materials/fastener_catalogue.h"
#include "platform/sheets.h"

struct BeamBar;

namespace segment_sheet {

constexpr int CODE_ESCAPE = 3, CODE_OK = 8, CODE_CANCEL = 9;
// The anchors of the reinforced range (the sheet of several bars).
constexpr int CODE_START_ANCHOR = 4, CODE_END_ANCHOR = 5;
// A range of the input assistant's list chosen, and the chosen one cleared.
constexpr int CODE_RANGE_PICK = 6, CODE_RANGE_CLEAR = 7;
constexpr int CODE_TAB_FIRST = 10001;
// Codes of the page controls whose change redraws what depends on them.
constexpr int CODE_LENGTH = 30, CODE_SPLIT_MODE = 31, CODE_POINTS = 32, CODE_DIRECTION = 33, CODE_SPLIT_ROWS = 40,
              CODE_FREE_ROWS = 41, CODE_STATE = 50, CODE_LEFT_KIND = 51, CODE_RIGHT_KIND = 52, CODE_LEFT_PROFILE = 53,
              CODE_RIGHT_PROFILE = 54, CODE_FAMILY = 60, CODE_ARRANGEMENT = 70, CODE_CHAIN = 71, CODE_A1 = 72,
              CODE_COUNT = 73, CODE_FIRST_GIVEN = 74, CODE_FIRST = 75, CODE_LAST = 76, CODE_KCRIT_AUTO = 80,
              CODE_LENGTH_AUTO = 81, CODE_LEF = 82, CODE_KCRIT = 83, CODE_REF_LENGTH = 84, CODE_FLANGE = 85,
              CODE_HEIGHT = 55, CODE_REINFORCEMENT = 56, CODE_FASTENER = 61,
              CODE_LAST_GIVEN = 77;

// What the sheet keeps while it is open, between its builds: the run of
// bars it edits, the registers that apply, and the values of the split,
// anchor and spacing pages that live outside the working copy.
struct SegmentSheetEdit {
    BeamBar* bar = nullptr;
    // The lowest row the pages may use: the button row stands below it.
    int page_bottom = 0;
    std::vector<BeamBar*> run;
    int count = 1;
    int variant = 0;
    std::array<bool, 5> register_active{};
    // OK without a change of the user's leaves the bars as they were.
    int inputs_at_open = 0;
    // A row of a table typed, appended, duplicated or deleted: an input
    // of the sheet as much as one of its own controls.
    bool table_used = false;
    // The length of the run as the page shows it, and the last one that was
    // within what a bar may be (a length outside is refused with its range
    // and this one is shown again).
    double total_length = 0;
    double taken_length = 0;
    // Split page values.
    int split_mode = 1, direction = 1;
    double points = 0;
    int own_start = 0, own_end = 0;
    // The caller's anchors (null when it has none) and the anchors shown.
    int* anchor_start = nullptr;
    int* start_anchor = nullptr;
    int* end_anchor = nullptr;
    // The range of the list whose anchors are shown (-1: none).
    int picked_range = -1;
    // The anchors of the range "Bereich löschen" cleared in the working
    // copy (-1: none); the list marks it until OK takes it.
    int cleared_first = -1, cleared_end = -1;
    // One bar: its length and split are offered.
    bool single = false;
    int spans = 0;
    std::vector<FastenerFamily> family_codes;
    int last_given = 0;
    int family_index = 0;
    // Rows of the split table and of the free fastener distances (mm).
    std::vector<double> split_rows, free_rows;
    // Reinforcement page: the grade indices of the two sides while the page
    // is drawn (the grade words keep their upper bits).
    std::array<int, 2> side_grades{};
    int result = 0;

    SegmentSheetEdit() = default;
    // The anchors shown may point into the edit itself.
    SegmentSheetEdit(const SegmentSheetEdit&) = delete;
    SegmentSheetEdit& operator=(const SegmentSheetEdit&) = delete;
};

// The items of one build of the sheet that its events refer to.
struct SegmentSheetItems {
    int page_drawn = 0;
    // The table of lengths of an irregular split: a row table in a view
    // area, with the escape area that hands the area its clicks (-1 none).
    int split_table = -1, split_area = -1, split_escape = 0;
    // The free fastener distances of the spacing page: a row table in a
    // view area with a slider, and the escape area over its rows (-1 none).
    int free_table = -1, free_area = -1;
    // Top of the spacing page's pictures of the reinforced sides.
    int layout_top = 0;
    // Positions the spacing page placed for the arrangements 0 and 1.
    int positions_placed = 0;
};

// The split table holds at most this many rows.
inline constexpr std::size_t SPLIT_ROWS_MAX = 10;

// ---- labels, header bars, pictures and results ----------------------------------

// The colour of a label: black beside an active item, grey beside an inactive one.
int Label_Colour(int activity);
void Label(int x, int y, const std::string& cp850, int activity);
// The header bars of the segment sheet: a brown panel with a white title,
// the panel light brown on a page that does not apply.
void Header_Box(int x, int y, int width, const char* title, bool active = true);

// Paint callbacks of the picture areas: the bar's section, and the bar's
// elevation of one reinforced side over the length Layout_Length().
int Paint_Section(const ScrollPaint& paint);
double& Layout_Length();
int Paint_Layout(const ScrollPaint& paint);

// The result area (x1, y1)–(x2, y2) of the fastener and spacing pages: the
// resistance and minimum spacings of the connection and the message of the
// spacing check, for the reinforcements of a beam or the joints of a
// built-up section. Both answer the message code, which the working copy
// keeps as well.
int Show_Reinforcement_Connection_Results(int x1, int y1, int x2, int y2);
int Show_Flange_Connection_Results(int x1, int y1, int x2, int y2);
// A message in the result area from y_top on: split at blanks into lines
// narrower than width - 10 in the sheet font, 5 pixels in from x1 and 18
// pixels apart, none below y_bottom. Answers the y of the next line.
int Draw_Wrapped_Text(int x1, int y_top, int width, int y_bottom, int colour, std::string_view cp850);

// ---- the pages ------------------------------------------------------------------

// Page 1 of one bar: its length and split; of a run: the anchors.
void Split_Segment_Sheet(SegmentSheetEdit& edit, SegmentSheetItems& items, int px, int py);
// The table of lengths of an irregular split: the row callback (kind 1: the
// row's length input, after the first row with a "+" before it), the slot
// of the table the callback serves, the area drawn anew (rows, rest and sum
// for the length), its rows read back, and the area and table freed.
int Draw_Split_Length_Row(int kind, int view_area, int x, int y, void* row);
int& Split_Length_Table();
void Draw_Split_Length_Area(const SegmentSheetItems& items, double length);
std::vector<double> Read_Split_Length_Rows(const SegmentSheetItems& items);
void Release_Split_Length_Area(SegmentSheetItems& items);
void Anchor_Page(SegmentSheetEdit& edit, int px, int py);
// Whether the range first..end (anchor numbers from 1) may replace the
// ranges of the beam it overlaps without matching one: asked, true when it
// overlaps none.
bool Confirm_Replaced_Ranges(int first, int end);
// Page 2: the reinforcement of a beam, or the doubling of a built-up section.
void Reinforcement_Page(SegmentSheetEdit& edit, int px, int py);
void Doubling_Page(int px, int py);
// Grade indices chosen on the reinforcement page go back into the grade words.
void Store_Side_Grades(const SegmentSheetEdit& edit);
// Page 3: the fastener.
void Edit_Fastener_Sheet(int px, int py, int picture_x, int picture_y, std::vector<FastenerFamily>& codes, int& index);
// Page 4: the spacings of a beam's reinforcement connection, and their
// pictures of the reinforced sides.
void Edit_Fastener_Spacing_Sheet(SegmentSheetEdit& edit, SegmentSheetItems& items, int px, int py);
// The rows of the free distances as the table holds them (mm), and the
// table and its area freed.
std::vector<double> Read_Free_Distance_Rows(const SegmentSheetItems& items);
void Release_Free_Distance_Area(SegmentSheetItems& items);
void Spacing_Pictures(const SegmentSheetEdit& edit, const SegmentSheetItems& items, int px);
// Page 5: the checks of the bar, and the rules of that page alone.
void Checks_Page(int px, int py, int variant, int& lef_item, int& kcrit_item, int& ref_length_item);
void Checks_Page_Rules(int variant);

}  // namespace segment_sheet
