// The two drawing areas of the main sheet: bands of diagrams stacked from top
// to bottom, each drawn by its own callback, scrolled vertically; the clicks in
// the areas, the splitter between them and the tree splitter.

#include "shell/main_areas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/small_helpers.h"
#include "calc/result_views.h"
#include "diagrams/result_area.h"
#include "loads/loadmodel.h"
#include "model/input_file.h"
#include "model/bars.h"
#include "shell/display_copies.h"
#include "shell/load_picking.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "shell/main_sheet.h"
#include "shell/save.h"
#include "shell/shell_state.h"
#include "shell/system_graphic.h"
#include "model/settings.h"
#include "diagrams/result_menus.h"

namespace {

// One record serves both areas: area_scrolled overwrites it on each redraw with whether pixels
// were moved and which rows were drawn afresh.
ScrollRedraw& last_redraw() {
    static ScrollRedraw r;
    return r;
}

int paper() { return App_State().Colour_Paper; }

// Area 0 prefers the current graphics menu and falls back to the system graphic; any other number
// means the results. The answer can be null, so callers test it before use.
ResultMenu* menu_of(int area) {
    if (area == 0) {
        if (ResultMenu* m = Current_Graphics_Menu()) return m;
        return System_Graphic_Menu();
    }
    return Current_Result_Menu();
}

// Fills the rectangle with paper colour when there is nothing to draw. It may be the whole area or
// just the strip a scroll has uncovered.
void clear_area(const Rect& r) {
    Free_Pending_Pick_Areas();
    ScreenDrawGuard guard;
    pxView(r.x1, r.y1, r.x2, r.y2);
    pxFgc(paper());
    pxRect(r.x1, r.y1, r.x2, r.y2);
}

// Draws an area's diagrams into a rectangle (the whole area or a strip).
void draw_menu(int area, const Rect& r, bool layout) {
    ResultMenu* menu = menu_of(area);
    MainSheetState& m = Main_Sheet();
    int& scroll = area == 0 ? View_Settings().Graphics_Scroll : View_Settings().Result_Scroll;
    // The menu's prepare and finish callbacks get the whole area even when only the strip r is
    // drawn, since positions are counted from the area's own top.
    const Rect& whole = area == 0 ? m.Graphics_Area_Rect : m.Result_Area_Rect;
    // A prepare that answers 0 means there is nothing to show: the rectangle is cleared, and
    // layout, drawing and finish are all skipped.
    if (!menu || (menu->prepare && menu->prepare(menu, scroll, whole.x1, whole.y1, whole.x2, whole.y2) == 0)) {
        clear_area(r);
        return;
    }
    // Layout has to come first: it sets the top and bottom the drawing reads and may clamp the
    // stored scroll position, which scroll refers to. A scroll passes false because the bands keep
    // the places of the last layout.
    if (layout) Layout_Area_Diagrams(area, menu->items);
    Draw_Area_Diagrams(menu->items, scroll, r.x1, r.y1, r.x2, r.y2);
    if (menu->finish) menu->finish(menu, scroll, whole.x1, whole.y1, whole.x2, whole.y2);
}

void stale_notice(const Rect& r) {
    ScreenDrawGuard guard;
    pxView(r.x1, r.y1, r.x2, r.y2);
    pxFgc(paper());
    pxRect(r.x1, r.y1, r.x2, r.y2);
    int cx = static_cast<int>((r.x1 + r.x2) * 0.5), cy = static_cast<int>((r.y1 + r.y2) * 0.5);
    pxInvRotate(&cx, &cy);
    pxFgc(BLACK_CI);
    pxBTxt(cx, cy, cx, cy, STALE_NOTICE, 28, 2 | 16);
}

// The dash pattern is set for this one line and the line style put back to 0, so that lines drawn
// later do not inherit it.
void band_line(int x1, int y, int x2, std::uint32_t pattern) {
    pxSULn(pattern);
    pxLine(x1, y, x2, y);
    pxSLn(0);
}

}  // namespace


void Install_Result_Area_Hooks() {
    DiagramHostHooks& d = Diagram_Host_Hooks();
    d.layout_system_graphic = Measure_System_Graphic;
    d.draw_system_graphic = Draw_System_Graphic;
    d.layout_load_case_graphic = Measure_Load_Case_Graphic;
    d.draw_load_case_graphic = Draw_Load_Case_Graphic;
    d.layout_action_graphic = Measure_Action_Graphic;
    d.draw_action_graphic = Draw_Action_Graphic;
    d.load_drawing_scale = Load_Drawing_Scale;
    d.draw_load_diagram = Draw_Beam_Axis;
    // Read at each call instead of once at installation, so a paper colour changed later is picked
    // up.
    d.paper_colour = [] { return App_State().Colour_Paper; };
    Global_Data_Hooks().derive_after_read = [] { Setup_Result_Menus(); };
}

// The order matters: purge the load model, rebuild the display copies, calculate if wanted, and
// only then draw, so that the diagrams see current data.
void Draw_Main_Areas(int mask) {
    MainSheetState& m = Main_Sheet();
    AppState& app = App_State();
    // Load pictures left without data by an edit go, and actions and load
    // cases are in the order of their ids again before anything is drawn.
    Purge_LoadModel(Einw_Action_List().get(), 0);
    // Resetting the remembered heights makes the next layout of an area with visible bands find a
    // different total. Otherwise it would return early and leave the scroll range and slider as
    // they were.
    if (mask & REDRAW_REMEASURE) m.band_total[0] = m.band_total[1] = DIAGRAM_GAP;
    if (app.Recalc_State & RECALC_SYSTEM_GRAPHICS) {
        Build_System_Display_Bars(1);
        Build_Load_Graphics(1);
        app.Recalc_State &= ~RECALC_SYSTEM_GRAPHICS;
    }
    // Without the last condition, input that cannot be calculated would start the same failing
    // calculation again at every redraw.
    if (View_Settings().Auto_Calc && (app.Recalc_State & RECALC_RESULTS) && !Calculation_Failed_As_It_Stands())
        Start_Calculation();
    const int colour = pxQFgc();
    const int buffered = pxBuff(-1);
    if ((mask & REDRAW_GRAPHICS) && m.Graphics_Area_Shown == 1) draw_menu(0, m.Graphics_Area_Rect, true);
    if (m.Result_Area_Shown == 1) {
        // The flag is tested again after the possible calculation, so results made current in this
        // pass are drawn at once. The notice does not depend on REDRAW_RESULTS: while results are
        // outdated it is painted on every call.
        if (app.Recalc_State & RECALC_RESULTS) stale_notice(m.Result_Area_Rect);
        else if (mask & REDRAW_RESULTS) draw_menu(1, m.Result_Area_Rect, true);
    }
    pxBuff(buffered);
    pxFgc(colour);
}

// Stacks the visible bands with a gap before, between and after them. With gap g and sizes 100 and
// 50, the tops are g and 2g + 100, and the total is 3g + 150. Positions are relative to the
// content, without scroll or screen offset.
int Layout_Area_Diagrams(int area, std::vector<ResultMenuItem>& items) {
    MainSheetState& m = Main_Sheet();
    int pos = DIAGRAM_GAP;
    for (auto& i : items) {
        if (i.state == 0) {
            // Only a size that can be measured again is zeroed. A fixed size is held nowhere else
            // here and must survive until the band is shown again.
            if (i.size_fct) i.size = 0;
            continue;
        }
        const int size = i.size_fct ? i.size_fct() : i.size;
        i.size = size;
        i.top = pos;
        i.bottom = pos + size;
        // An empty band takes neither height nor gap; the drawing skips it as well.
        if (size > 0) pos = i.bottom + DIAGRAM_GAP;
    }
    const int total = pos;
    const int index = area == 0 ? 0 : 1;
    // With an unchanged total the scroll range and the slider still fit, so the platform is left
    // alone.
    if (total == m.band_total[index]) return total;
    const Rect& r = area == 0 ? m.Graphics_Area_Rect : m.Result_Area_Rect;
    int& scroll = area == 0 ? View_Settings().Graphics_Scroll : View_Settings().Result_Scroll;
    const int v = r.y2 - r.y1;
    // Keeps the view within the content. With v = 400 and total = 1000, a scroll of 700 becomes
    // 599; with total = 300 the result is -101, which the next line raises to 0.
    if (scroll + v >= total) scroll = total - (v + 1);
    if (scroll < 0) scroll = 0;
    const int handle = area == 0 ? m.graphics_area : m.result_area;
    const int slider = area == 0 ? m.graphics_slider : m.result_slider;
    // A handle of 0 is skipped here and for the slider, so a layout can run without either
    // control.
    if (handle) {
        Resize_Origin_of_Scrollable_Area_PS(handle, 10, total);
        Set_Scrollable_Area_PS(handle, 0, scroll);
    }
    if (slider) Change_Activity_PS(slider, v < total ? 1 : -1);
    m.band_total[index] = total;
    return total;
}

void Draw_Area_Diagrams(std::vector<ResultMenuItem>& items, int scroll, int x1, int y1, int x2, int y2) {
    Free_Pending_Pick_Areas();
    ScreenDrawGuard guard;
    pxView(x1, y1, x2, y2);
    int rx1 = x1, ry1 = y1, rx2 = x2, ry2 = y2;
    pxInvRotateRect(&rx1, &ry1, &rx2, &ry2);
    pxFgc(App_State().Colour_Paper);
    pxRotRect(rx1, ry1, rx2, ry2);
    // The band rectangle of the whole area, not of a strip: bands are
    // placed from the area's own top.
    const MainSheetState& m = Main_Sheet();
    const Rect* whole = nullptr;
    // A strip lies inside one of the two areas, and this finds which. If neither contains the
    // rectangle, its own top serves as the origin.
    for (const Rect* r : {&m.Graphics_Area_Rect, &m.Result_Area_Rect})
        if (x1 >= r->x1 && x2 <= r->x2 && y1 >= r->y1 && y2 <= r->y2) whole = r;
    const int top_of_area = whole ? whole->y1 : y1;
    // Turns content positions into screen rows: with the area's top at 50 and a scroll of 120, a
    // band whose top is 200 starts at row 130.
    const int offset = top_of_area - scroll;
    const int left = x1 + DIAGRAM_GAP, right = x2 - DIAGRAM_GAP;
    for (auto& i : items) {
        if (i.state == 0 || i.size <= 0) continue;
        const int top = i.top + offset, bottom = i.bottom + offset;
        const bool visible = bottom >= y1 && top <= y2;
        // A band with negative state has its callback called even when it is out of view, though
        // without a frame; one with positive state is skipped.
        if (i.state > 0 && !visible) continue;
        if (visible) {
            pxFgc(BLACK_CI);
            int start = top;
            std::uint32_t side = 0x88888888u;
            if (top >= y1) {
                band_line(left, top, right, 0x11111111u);
            } else {
                start = y1;
                // Shifts the dashes of the side lines by the rows cut off above, so they join
                // those already on screen. For 3 rows the shift gives 0x44444440, and or-ing in
                // the copy moved down by 8 bits refills the emptied end to 0x44444444.
                const std::uint32_t p = 0x88888888u << ((y1 - top) % 8);
                side = p | (p >> 8);
            }
            if (bottom <= y2) band_line(left, bottom, right, 0x11111111u);
            pxSULn(side);
            pxLine(left, start, left, bottom);
            pxLine(right, start, right, bottom);
            pxSLn(0);
        }
        if (i.draw) {
            // The callback gets the full band, not the part in view, so its coordinates may reach
            // beyond the strip being drawn.
            int bx1 = left, by1 = top, bx2 = right, by2 = bottom;
            pxRotateRect(&bx1, &by1, &bx2, &by2);
            i.draw(bx1, by1, bx2, by2);
        }
    }
}

namespace {

void area_scrolled(int area, int origin_x, int origin_y) {
    MainSheetState& m = Main_Sheet();
    // The position is the distance between the turned origin and the turned zero point, so it also
    // holds when the display is rotated.
    int ax = 0, ay = 0, bx = origin_x, by = origin_y;
    pxInvRotateRect(&ax, &ay, &bx, &by);
    const int now = by - ay;
    int& scroll = area == 0 ? View_Settings().Graphics_Scroll : View_Settings().Result_Scroll;
    // Positive when the view moves towards the top, so the picture moves down by delta rows.
    const int delta = scroll - now;
    if (delta == 0) return;
    // An area without diagrams keeps the stored position: the platform's
    // clamping of an empty area is no move of the user's, and an unchanged
    // component saves unchanged.
    if (!menu_of(area)) return;
    scroll = now;
    // With automatic calculation off and something still to recalculate, the new position is
    // stored but nothing is redrawn.
    if (area == 1 && !View_Settings().Auto_Calc && App_State().Recalc_State != 0) return;
    const int shown = area == 0 ? m.Graphics_Area_Shown : m.Result_Area_Shown;
    if (!shown || !menu_of(area)) return;
    const int colour = pxQFgc();
    const int buffered = pxBuff(-1);
    const Rect r = area == 0 ? m.Graphics_Area_Rect : m.Result_Area_Rect;
    Rect strip = r;
    ScrollRedraw& redraw = last_redraw();
    redraw.moved = false;
    // Headings and row titles written upwards stand in the part of their
    // row that is in view: a scroll moves them within the area, so the
    // area is drawn whole; the pixels moved and a strip drawn would keep
    // the old titles beside the new ones, cut where the strip begins.
    const bool titles_follow_view = Headings_Vertical() || Row_Titles_Vertical();
    // A jump of more than the area's height leaves no pixels to reuse; the strip then stays the
    // whole area.
    if (!titles_follow_view && std::abs(delta) <= r.y2 - r.y1) {
        ScreenDrawGuard guard;
        // Going from scroll 120 to 100 gives delta 20: the rows move down by 20 and the top 20
        // rows are drawn afresh.
        if (delta > 0) {
            pxRotMove(r.x1, r.y1, r.x2, r.y2 - delta, 0, delta);
            strip.y2 = r.y1 + delta - 1;
        } else {
            // In an area from row 50 to 450 with delta -30, rows 80 to 450 move up to 50 to 420,
            // and the strip is 421 to 450.
            pxRotMove(r.x1, r.y1 - delta, r.x2, r.y2, 0, delta);
            strip.y1 = r.y2 + delta + 1;
        }
        redraw.moved = true;
    }
    redraw.y1 = strip.y1;
    redraw.y2 = strip.y2;
    draw_menu(area, strip, false);
    pxBuff(buffered);
    pxFgc(colour);
}

}  // namespace

void Graphics_Area_Scrolled(int origin_x, int origin_y) { area_scrolled(0, origin_x, origin_y); }
void Result_Area_Scrolled(int origin_x, int origin_y) { area_scrolled(1, origin_x, origin_y); }

// Follows the mouse until the left button is released, then picks by rectangle or by point. Area 0
// is the graphics, 1 the results.
void Area_Click(int x1, int y1, int x2, int y2, int area) {
    const int x0 = M_XPOS, y0 = M_YPOS;
    bool band = false;
    int ex = x0, ey = y0;
    for (int guard = 0; M_LEFT && guard < 100000; ++guard) {
        Get_Mouse_Event();
        // Movement of up to 8 pixels in both directions still counts as a click, so a slightly
        // unsteady hand does not start a rubber band.
        if (!band && M_LEFT && (std::abs(M_XPOS - x0) > 8 || std::abs(M_YPOS - y0) > 8)) {
            Pop_Mouse_Move_Restriction(x1, y1, x2, y2);
            Drag_Rubber_Band(x0, y0, &ex, &ey);
            Push_Mouse_Move_Restriction();
            band = true;
        }
    }
    int cx1, cy1, cx2, cy2;
    // Picking runs with the view set to the clicked area; the caller's view is put back
    // afterwards.
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(x1, y1, x2, y2);
    if (band) {
        Pick_Main_In_Rect(x0, y0, ex, ey, area);
    } else {
        // The point is where the button was released, which may lie up to 8 pixels from where it
        // was pressed.
        Pick_Main_At_Point(M_XPOS, M_YPOS, area);
    }
    pxView(cx1, cy1, cx2, cy2);
}

void Click_Graphics_Area() {
    const Rect& G = Main_Sheet().Graphics_Area_Rect;
    Area_Click(G.x1, G.y1, G.x2, G.y2, 0);
}

void Click_Result_Area() {
    const Rect& R = Main_Sheet().Result_Area_Rect;
    Area_Click(R.x1, R.y1, R.x2, R.y2, 1);
}

// ---- splitters ----

void Draw_Area_Splitter(int dragging) {
    // Paints the six rows directly above the result area, from R.y1 - 6 to R.y1 - 1, so R.y1 must
    // already have its new value.
    MainSheetState& m = Main_Sheet();
    const Rect& R = m.Result_Area_Rect;
    {
        ScreenDrawGuard guard;
        auto line = [&](int y, int colour, int x2) {
            pxFgc(colour);
            pxLine(R.x1, y, x2, y);
        };
        line(R.y1 - 1, BLACK_CI, R.x2);
        line(R.y1 - 2, GetVURColor(-3), R.x2 - 1);
        line(R.y1 - 3, GetVURColor(-1), R.x2 - 1);
        line(R.y1 - 4, GetVURColor(-1), R.x2 - 1);
        line(R.y1 - 5, GetVURColor(-2), R.x2 - 1);
        line(R.y1 - 6, GetVURColor(-4), R.x2 - 1);
        pxFgc(BLACK_CI);
        pxLine(R.x2, R.y1 - 1, R.x2, R.y1 - 6);
        pxFgc(GetVURColor(-2));
        pxLine(R.x1, R.y1 - 1, R.x1, R.y1 - 6);
    }
    // Only a call with 0 registers the strip for the mouse and stores its handle. Calls during a
    // drag or a repaint only paint, which avoids adding a further strip each time.
    if (dragging == 0) m.splitter_layout = Create_SpecMouseLayout_Area_PS(R.x1, R.y1 - 9, R.x2, R.y1 + 1, 14, 1);
}

void Drag_Area_Splitter() { Drag_Splitter_Stacked(); }

void Drag_Splitter_Stacked() {
    MainSheetState& m = Main_Sheet();
    // References into the main sheet: Draw_Area_Splitter reads the same rectangle, so every change
    // of R.y1 must be made before it is called.
    Rect& G = m.Graphics_Area_Rect;
    Rect& R = m.Result_Area_Rect;
    const int buffered = pxBuff(-1);
    // Lets the splitter go down to R.y2 + 1. With G.y1 = 50 and R.y2 = 650 the limit is 601, so
    // R.y1 can range from 56 to 651.
    const int limit = R.y2 - G.y1 + 1;
    {
        ScreenDrawGuard guard;
        for (auto [x, c] : {std::pair{R.x1 - 1, -3}, {R.x1 - 2, -15}, {R.x2 + 1, -4}, {R.x2 + 2, -2}}) {
            pxFgc(GetVURColor(c));
            pxLine(x, R.y1 - 7, x, R.y1 - 1);
        }
    }
    // Puts the pointer on the result area's top row, so that the first distance measured agrees
    // with d and the splitter does not jump when grabbed elsewhere in its strip.
    msStCu(M_XPOS, R.y1);
    int d = R.y1 - G.y1;
    for (int guard = 0; M_LEFT && guard < 100000; ++guard) {
        if (GetVURMessage(33, nullptr) == 0 && !M_LEFT) break;
        // The inner max keeps the upper bound from falling below 6; std::clamp is undefined when
        // its bounds are reversed.
        const int nd = std::clamp(M_YPOS - G.y1, 6, std::max(limit, 6));
        if (nd == d) continue;
        {
            // The old splitter rows are painted over before R.y1 changes, because their place is
            // derived from it.
            ScreenDrawGuard g2;
            pxFgc(App_State().Colour_Paper);
            pxRect(R.x1, R.y1 - 6, R.x2, R.y1 - 1);
        }
        d = nd;
        R.y1 = G.y1 + d;
        Draw_Area_Splitter(1);
    }
    Change_Activity_PS(m.graphics_slider, 0);
    Change_Activity_PS(m.result_slider, 0);
    // An upper area left too low folds away. With G.y1 = 50, any R.y1 up to 89 snaps to 56,
    // leaving just the splitter's six rows above the results.
    if (G.y1 + 39 >= R.y1) {
        m.Graphics_Area_Shown = 0;
        R.y1 = G.y1 + 6;
        Rebuild_System_Graphics();
    } else {
        m.Graphics_Area_Shown = 1;
    }
    // The same at the lower end: with R.y2 = 650, any R.y1 from 611 on becomes 651, which leaves
    // the result rectangle empty.
    if (R.y2 - 39 <= R.y1) {
        m.Result_Area_Shown = 0;
        R.y1 = R.y2 + 1;
        Hook_Splitter_Dragged();
        if (m.result_list) Change_Activity_PS(m.result_list, -1);
    } else {
        m.Result_Area_Shown = 1;
        if (m.result_list) {
            // The result list can be used only while the results are current and there is at least
            // one view to choose.
            const bool on = !(App_State().Recalc_State & RECALC_RESULTS) && Result_View_State().Result_View_Count > 0;
            Change_Activity_PS(m.result_list, on ? 1 : -1);
        }
    }
    Result_View_State().Result_Area_Shown = m.Result_Area_Shown;
    Draw_Area_Splitter(0);
    // The graphics end just above the splitter's six rows. For a folded area this puts G.y2 one
    // row above G.y1, hence the max in the reshaping below; the min does the same for a folded
    // result area.
    G.y2 = R.y1 - 7;
    View_Settings().Graphics_Area_Size = G.y2 - 45;
    Reshape_Scrollable_Area_PS(m.graphics_area, G.x1, G.y1, G.x2 + 17, std::max(G.y2, G.y1), 5, 10, 5, 10);
    Reshape_Scrollable_Area_PS(m.result_area, R.x1, std::min(R.y1, R.y2), R.x2 + 17, R.y2, 5, 10, 5, 10);
    if (m.Graphics_Area_Shown) {
        Change_Activity_PS(m.graphics_slider, 1);
        Refresh_Scrollable_Area_PS(m.graphics_area);
    }
    if (m.Result_Area_Shown) {
        Change_Activity_PS(m.result_slider, 1);
        Refresh_Scrollable_Area_PS(m.result_area);
    }
    Resize_Escape_Area_of_PS(m.graphics_escape, G.x1, G.y1, G.x2, G.y2);
    Resize_Escape_Area_of_PS(m.result_escape, R.x1, R.y1, R.x2, R.y2);
    Resize_Escape_Area_of_PS(m.splitter_escape, R.x1, R.y1 - 7, R.x2, R.y1);
    App_State().Redraw_Mask |= 0xf;
    pxBuff(buffered);
}

namespace {
// Draws the outline of the tree panel as it would be with its edge at x: a box with crossed
// diagonals and three grip lines. The drag draws it a second time at the same x to remove it.
void tree_marker(const Rect& P, int x) {
    for (int dx : {1, 3, 5}) pxLine(x + dx, P.y1, x + dx, P.y2);
    pxLine(x, P.y1, P.x1, P.y1);
    pxLine(x, P.y2, P.x1, P.y2);
    pxLine(P.x1, P.y1, x, P.y2);
    pxLine(P.x1, P.y2, x, P.y1);
}
}  // namespace

// Answers the tree width chosen by dragging, with 0 for a shut tree. It stores nothing itself; the
// caller has to apply the result.
int Drag_Tree_Splitter() {
    const Rect& P = Main_Sheet().Tree_Panel_Rect;
    ScreenDrawGuard guard;
    pxFgc(GetVURColor(-1));
    pxRect(P.x2 - 4, P.y1, P.x2 + 2, P.y2);
    pxSBop(3);
    pxFgc(1);
    int x = P.x2 + 2;
    tree_marker(P, x);
    pxLine(P.x1, P.y2, P.x1, P.y1);
    // Moves the pointer onto the marker's edge, so that the drag starts without a jump.
    msStCu(x, M_YPOS);
    int d = x - 4;
    bool moved = false;
    for (int g = 0; M_LEFT && g < 100000; ++g) {
        if (GetVURMessage(33, nullptr) == 0 && !M_LEFT) break;
        const int nx = M_XPOS <= P.x1 ? P.x1 : M_XPOS;
        if (nx != x) {
            // The marker must be removed at the old x before x changes; otherwise the second
            // drawing would miss the first and leave its lines behind.
            tree_marker(P, x);
            x = nx;
            tree_marker(P, x);
            moved = true;
        }
        d = x - 4;
    }
    // One last drawing at the final x takes the marker away, and the left edge drawn before the
    // loop goes the same way. This has to happen before the drawing mode is put back to 0.
    tree_marker(P, x);
    pxLine(P.x1, P.y2, P.x1, P.y1);
    pxSBop(0);
    const int w = std::abs(d);
    // A click without moving keeps the width (it would otherwise widen the
    // tree by a pixel: the panel ends at the width + 3).
    if (!moved) return View_Settings().Tree_Width;
    // Widths below 60 shut the tree and those from 60 to 119 open it at the minimum of 120: 59
    // gives 0, 60 gives 120, 200 stays 200.
    if (2 * w <= 119) return 0;
    return std::max(w, 120);
}

void Draw_Tree_Splitter() {
    Paint_Tree_Splitter();
    const Rect& P = Main_Sheet().Tree_Panel_Rect;
    // This frees the strip of the area splitter too, so its stored handle is reset.
    // Draw_Area_Splitter(0) has to run afterwards to make that splitter draggable again.
    Free_All_SpecMouseLayout_Area_PS();
    Main_Sheet().splitter_layout = 0;
    Create_SpecMouseLayout_Area_PS(P.x2, P.y1, P.x2 + 10, P.y2, 16, 1);
}

void Paint_Window_Between_Areas() {
    const MainSheetState& m = Main_Sheet();
    const Rect& P = m.Tree_Panel_Rect;
    {
        // The strip between the tree panel and the areas, in the window's
        // colour, then its splitter; the splitter above the result area.
        ScreenDrawGuard guard;
        pxFgc(GetVURColor(-1));
        pxRect(P.x2 + 1, P.y1, m.Graphics_Area_Rect.x1 - 1, P.y2);
    }
    Paint_Tree_Splitter();
    // Called with 1 to paint only: the strip registered for the mouse stays as it is.
    if (m.Result_Area_Shown) Draw_Area_Splitter(1);
}

void Paint_Tree_Splitter() {
    const Rect& P = Main_Sheet().Tree_Panel_Rect;
    {
        ScreenDrawGuard guard;
        const int colours[] = {BLACK_CI, GetVURColor(-3), GetVURColor(-1), GetVURColor(-1), GetVURColor(-2),
                               GetVURColor(-4)};
        // The six columns run from P.x2 + 8 leftwards to P.x2 + 3, the black one outermost on the
        // side of the areas.
        for (int k = 0; k < 6; ++k) {
            pxFgc(colours[k]);
            pxLine(P.x2 + 8 - k, P.y1, P.x2 + 8 - k, P.y2);
        }
        // The mark that tells the strip can be dragged: grips above and
        // below an arrow in its middle, the arrow pointing the way the
        // tree panel opens (right while it is shut, left while it is open).
        const int cy = (P.y1 + P.y2) / 2, left = P.x2 + 4, right = P.x2 + 7;
        pxFgc(BLACK_CI);
        // Three grips on each side, 14, 17 and 20 rows from the middle.
        for (int k = 0; k < 3; ++k) {
            pxLine(left, cy - 14 - 3 * k, right, cy - 14 - 3 * k);
            pxLine(left, cy + 14 + 3 * k, right, cy + 14 + 3 * k);
        }
        const bool shut = View_Settings().Tree_Width <= 0;
        // Four columns form the arrow, reaching 6, 4, 2 and 0 rows above and below the middle; the
        // tallest is its base and the last its tip. Counting from the left or the right turns it
        // round.
        for (int k = 0; k < 4; ++k) {
            const int x = shut ? left + k : right - k;
            pxLine(x, cy - 6 + 2 * k, x, cy + 6 - 2 * k);
        }
    }
}
