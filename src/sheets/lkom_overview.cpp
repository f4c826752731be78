// The read-only grid of all load collectives of one check: one line per
// collective, one column per load case (and imperfection, when the check type
// combines them), each cell the collective's factor of that load case or a grey
// dash.

#include "sheets/lkom_overview.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/textfile.h"
#include "calc/lkom_gen.h"
#include "calc/lkom_gen_adapter.h"
#include "checkset/nchw_model.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheets/sheet_place.h"
#include "ui/view_area.h"

namespace {

// Column pitch in pixels, used by both the size calculation and the drawing, so that the sheet
// width follows the number of columns.
constexpr int kColumn = 35;

// Text_Width takes no font argument, so the measurement has to stay between the two font calls.
// Callers must pass the font number they later draw with, or centring and column starts drift.
int Width_In(const std::string& text, int font) {
    Pop_RFont(font);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

// Only mode 2 gives imperfections columns of their own; with any other mode the dialog counts m =
// 0 and draws load cases alone.
bool Imperfections_Of(const Nchw& check) {
    return Lkom_Imperfection_Mode(check.type) == 2;
}

}  // namespace

LkomOverviewState& Lkom_Overview_State() {
    static LkomOverviewState s;
    return s;
}
void Reset_Lkom_Overview() { Lkom_Overview_State() = LkomOverviewState{}; }

// The minimum width is settled before the imperfection columns are added: n = 4 gives 290, is
// raised to 550, and m = 2 makes it 620. The label width counts towards the height because the
// labels stand rotated below the grid: 10 collectives and a 120 pixel label give 180 + 120 + 135 =
// 435. Each dimension ends at most 15 pixels short of the screen.
LkomOverviewSize Lkom_Overview_Size(int n, int m, bool imperfections, int collectives, int label_width, int screen_w,
                                    int screen_h) {
    LkomOverviewSize s;
    s.width = kColumn * n + 150;
    if (s.width < 450) s.width = 550;
    if (imperfections) s.width += kColumn * m;
    if (s.width >= screen_w - 14) s.width = screen_w - 15;
    s.height = 18 * collectives + label_width + 135;
    if (s.height >= screen_h - 14) s.height = screen_h - 15;
    return s;
}

void Lkom_Overview_Dialog() {
    const NchwLkom* current = Nchw_Model_State().Cur_Nchw_Lkom;
    if (!current || !current->owner) return;
    const Nchw& check = *current->owner;
    const auto& lfs = Comb_List_State().Comb_Lf_List.entries;
    const auto& imps = Comb_List_State().Comb_Imperf_List.entries;
    const int n = static_cast<int>(lfs.size());
    const bool with_imperf = Imperfections_Of(check);
    // With m = 0 the right grid edge E falls on lc_end, so the later line drawing needs no
    // separate case.
    const int m = with_imperf ? static_cast<int>(imps.size()) : 0;
    const int N = check.lkomCount();
    int label_width = 0;
    for (const CombLf& l : lfs) label_width = std::max(label_width, Width_In(l.text, 0x1000));
    for (const CombImperf& i : imps) label_width = std::max(label_width, Width_In(i.text, 0x1000));

    LkomOverviewState& st = Lkom_Overview_State();
    const LkomOverviewSize size = Lkom_Overview_Size(n, m, with_imperf, N, label_width, NPIXEL_X, NPIXEL_Y);
    const SheetFrame frame = Place_Sheet_At_Centre(st.centre_x, st.centre_y, size.width, size.height);
    int x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;
    std::string title;
    // Only a check with a positive number is named in the title; otherwise the collectives are
    // announced as generated from the current settings.
    if (check.number > 0) {
        title = Cp850("Übersicht über alle Lastkollektive zum Nachweis: ") + Trim_To_Buffer(check.name);
    } else {
        title = Cp850("Übersicht über die generierten Lastkollektive entspr. der aktuellen Einstellungen");
    }
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, title.c_str(), 10, 0);
    Set_Windows_Break_Button(1);
    const int area = Define_View_Area(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
    const int blue = Nearest_Color_Index(0, 0, 100), red = Nearest_Color_Index(200, 0, 0);
    const int grey = Nearest_Color_Index(200, 200, 200), list_grey = Nearest_Color_Index(144, 144, 144);
    Add_Text_to_View_Area(area, 15, 35, "Faktoren", 0x1000, blue, 0);
    int widest = 0, k = 0;
    for (const auto& l : check.lkoms) {
        const std::string name = Trim_To_Buffer(l->name);
        Add_Text_to_View_Area(area, 10, 59 + 18 * k, name.c_str(), 0x11000, BLACK_CI, 0);
        widest = std::max(widest, Width_In(name, 0x11000));
        ++k;
    }
    // The grid starts 20 pixels right of the widest collective name, which is why the names are
    // written first. A widest name of 90 gives x0 = 110; 4 load cases then end at lc_end = 250 and
    // 2 imperfections at E = 320.
    const int x0 = N > 0 ? widest + 20 : 20;
    // Bottom edge of the grid: 3 collectives give 102, while an empty check still keeps one line's
    // height with 66.
    const int yb = N > 0 ? 48 + 18 * N : 66;
    const int lc_end = x0 + kColumn * n;
    const int E = lc_end + kColumn * m;
    if (n > 2) Add_Text_to_View_Area(area, x0 + 13, 19, Cp850("Lastfälle ....").c_str(), 0x11000, list_grey, 0);
    // Draws one complete column: centred heading, right border and one cell per collective. Rows
    // step by 18 in the order of check.lkoms, the same as for the names on the left, so both loops
    // must keep the same offsets.
    auto column = [&](int x, int number, int head_colour, const std::string& head) {
        Add_Text_to_View_Area(area, x + (kColumn - Width_In(head, 0x11000)) / 2, 38, head.c_str(), 0x11000, head_colour, 0);
        Add_Line_to_View_Area(area, x + kColumn, 25, x + kColumn, yb, BLACK_CI);
        int row = 0;
        for (const auto& l : check.lkoms) {
            // The first row carrying the number supplies the factor, and later rows with the same
            // number are ignored. A factor of zero still prints as 0.00; the dash means that the
            // collective has no such row.
            const NchwLkomRow* hit = nullptr;
            for (const NchwLkomRow& r : l->rows)
                if (r.number == number) {
                    hit = &r;
                    break;
                }
            if (hit) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.2f", hit->factor);
                Add_Text_to_View_Area(area, x + (kColumn - Width_In(buf, 0x1000)) / 2, 59 + 18 * row, buf, 0x1000, blue, 0);
            } else {
                // The dash is 15 pixels long with 10 free on either side of the 35 pixel column, 4
                // above the base line of the text.
                Add_Line_to_View_Area(area, x + 10, 55 + 18 * row, x + 25, 55 + 18 * row, grey);
            }
            ++row;
        }
    };
    for (int i = 0; i < n; ++i)
        column(x0 + kColumn * i, lfs[static_cast<std::size_t>(i)].number, BLACK_CI,
               std::to_string(lfs[static_cast<std::size_t>(i)].number));
    if (with_imperf && m > 0) {
        if (n > 2) Add_Text_to_View_Area(area, lc_end + 13, 19, "Imperfektionen ....", 0x11000, list_grey, 0);
        for (int i = 0; i < m; ++i) {
            const int num = imps[static_cast<std::size_t>(i)].number;
            // Rows hold imperfections under negative numbers, so load case 3 and imperfection 3
            // stay apart; the lookup needs -num and the heading shows the same sign.
            column(lc_end + kColumn * i, -num, red, "-" + std::to_string(num));
        }
    }
    // One separator fewer than there are collectives, since the double line at yb closes the last
    // one.
    for (int r = 0; r + 1 < N; ++r) Add_Line_to_View_Area(area, 10, 64 + 18 * r, E, 64 + 18 * r, grey);
    Add_Line_to_View_Area(area, x0, 25, E, 25, BLACK_CI);
    for (int y : {43, 44, yb, yb + 1}) Add_Line_to_View_Area(area, 10, y, E, y, BLACK_CI);
    for (int x : {x0 - 1, x0, lc_end, lc_end - 1}) Add_Line_to_View_Area(area, x, 10, x, yb, BLACK_CI);
    for (int x : {E, E - 1}) Add_Line_to_View_Area(area, x, 25, x, yb, BLACK_CI);
    // Labels begin 7 pixels below the grid in both cases: 55 + 18N against 48 + 18N, or 73 against
    // 66.
    const int label_y = N > 0 ? 55 + 18 * N : 73;
    for (int i = 0; i < n; ++i)
        Add_Rotated_Text_to_View_Area(area, x0 + 15 + kColumn * i, label_y, lfs[static_cast<std::size_t>(i)].text.c_str(),
                                      0x1000, BLACK_CI, 270);
    if (with_imperf)
        for (int i = 0; i < m; ++i)
            Add_Rotated_Text_to_View_Area(area, lc_end + 15 + kColumn * i, label_y,
                                          imps[static_cast<std::size_t>(i)].text.c_str(), 0x1000, red, 270);
    Update_View_Area(area);
    Activate_Prop_Sheet();
    // Event 1 or a negative event ends the loop; everything else is passed to the view area.
    for (;;) {
        const int ev = Edit_Prop_Sheet();
        if (ev == 1 || ev < 0) break;
        Handle_View_Area_Event(area);
    }
    Follow_Sheet_Displacement(st.centre_x, st.centre_y);
    Undefine_View_Area(area);
    Undefine_Prop_Sheet();
}

void Lkom_Overview_For(Nchw* check) {
    // The dialog takes its check solely from Cur_Nchw_Lkom, so the first collective is put there
    // while the modal sheet runs and the pointer is cleared afterwards. A check without
    // collectives leaves the pointer alone, and the dialog then returns at once.
    NchwModelState& m = Nchw_Model_State();
    // The manager opens the grid of the current collective's check; from a
    // check's panel the check's first collective stands for it.
    if ((!m.Cur_Nchw_Lkom || !m.Cur_Nchw_Lkom->owner) && check && !check->lkoms.empty()) {
        m.Cur_Nchw_Lkom = check->lkoms.front().get();
        Lkom_Overview_Dialog();
        m.Cur_Nchw_Lkom = nullptr;
        return;
    }
    Lkom_Overview_Dialog();
}
