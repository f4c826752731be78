// Modal property-sheet frames of the sheet toolkit: one page or several pages
// under tabs, each page a scrollable view area (and optionally a row table)
// built anew on every pass by the caller's content builder; buttons in a bottom
// row; on closing the shown values of the input items are written back and the
// answer says whether the user confirmed.

#include "concrete/sheet_frames.h"

#include <algorithm>
#include <array>

#include "base/message_sink.h"
#include "concrete/sheet_hover.h"
#include "concrete/sheet_items.h"
#include "concrete/sheet_text.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

// Runs modal sheets as a stack of levels: the public run functions hand their pages to run_frame,
// which pushes a level, places and defines the sheet, loops in run_events and pops the level
// again. Each pass of the loop rebuilds the current page, takes one event and sorts it into
// cancel, confirm, tab change or page input. Callbacks steer the loop through the shared state in
// `frames`: the page functions act on the innermost open frame, and the request functions set
// flags that the loop reads. The sheet's position, last page and scroll positions are stored on
// closing, so that a later opening can resume there.
SheetFrameCentre Sheet_Frame_Centre;
int Mouse_To_Default_Button = 1;

namespace {

constexpr int Max_Levels = 5;
// Pixel heights set aside for the button row and the title; Sheet_Frame_Geometry and add_tabs must
// use the same title height, or the tabs and the content drift apart.
constexpr int Bottom_Row = 27, Title_Row = 33;

// Handles of one page's areas, valid only while its frame is open; −1 means not created.
struct PageState {
    int escape_area = -1;
    int view_area = -1;
    int row_table = -1;
    // Starts at 0, so a row table stays undrawn until Set_Sheet_Page_Table_Shown asks for it.
    int table_shown = 0;
    // Remembers whether Register_Sheet_Window was called, so that closing undoes exactly those
    // registrations.
    bool registered = false;
};

// One open frame. `frame` and `pages` point at objects owned by the caller of run_frame, and
// `page_states` runs parallel to `pages`, so callbacks must not resize the page vector while the
// frame is open.
struct LevelState {
    SheetFrame* frame = nullptr;
    std::vector<SheetPage>* pages = nullptr;
    int current = 0;
    std::vector<PageState> page_states;
    int x1 = 0, y1 = 0;
    // The addresses of these two are handed to the sheet and window calls, so a level must stay at
    // a fixed place in memory while it is open.
    int displacement_x = 0, displacement_y = 0;
};

struct FrameState {
    int level = 0;
    // Index 0 stays unused: level 1 is the outermost frame, hence one element more than
    // Max_Levels. A fixed array keeps references to outer levels valid while inner frames open.
    std::array<LevelState, Max_Levels + 1> levels{};
    // One set of flags for all levels, not one per frame.
    bool leave = false, confirm = false, rebuild = false;
};
FrameState frames;

// Null when no frame is open; callers test for this before they touch a page.
LevelState* current_level() { return frames.level > 0 ? &frames.levels[static_cast<std::size_t>(frames.level)] : nullptr; }

int shown_pages(const std::vector<SheetPage>& pages) {
    return static_cast<int>(std::count_if(pages.begin(), pages.end(), [](const SheetPage& p) { return p.kind != -2; }));
}

bool has_bottom_row(int kind) { return kind != SHEET_FRAME_KIND_NO_BOTTOM_ROW && kind != SHEET_FRAME_KIND_WHOLE_SCREEN; }

}  // namespace

// For use only while no frame is open: run_frame holds a reference to its level and counts the
// level down at the end, which would take a zeroed counter to −1.
void Reset_Sheet_Frames() {
    frames = FrameState{};
    Sheet_Frame_Centre = SheetFrameCentre{};
    Mouse_To_Default_Button = 1;
}

void Init_Sheet_Frame(SheetFrame& frame) { frame = SheetFrame{}; }

// Discards whatever the vector held; a negative count gives an empty vector, which run_frame
// answers with 0.
void Init_Sheet_Pages(int count, std::vector<SheetPage>& pages) {
    pages.assign(static_cast<std::size_t>(std::max(count, 0)), SheetPage{});
}

// Works out the sheet rectangle first and the content rectangle from its final corners. Example
// with the default frame, one page and the centre at x = 400: W = 8 + 200 + 8 = 216, so x runs
// from 292 to 507 and the content from 300 to 499. Vertically H = 27 + 150 + 8 + 33 + 8 = 226, and
// the content spans y1 + 41 to y1 + 190, which is the requested 150 pixels.
SheetFrameGeometry Sheet_Frame_Geometry(const SheetFrame& f, int pages_shown, const SheetPage& page) {
    SheetFrameGeometry r;
    const bool whole = f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN || f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN_NEXT;
    const int bottom_row = has_bottom_row(f.kind) ? Bottom_Row : 0;
    const int title_row = f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN ? 0 : Title_Row;
    // A single shown page gets no tab row; otherwise the default is 30 + 10 = 40 pixels.
    const int tab_row = pages_shown > 1 ? (f.tab_height > 0 ? f.tab_height : 30) + 10 : 0;
    if (whole) {
        r.x1 = 0;
        r.y1 = 0;
        r.x2 = NPIXEL_X - 1;
        r.y2 = NPIXEL_Y - 1;
    } else {
        // A negative stored centre counts as not set, and the middle of the screen is used. Each
        // coordinate is tested on its own.
        const int cx = Sheet_Frame_Centre.x >= 0 ? Sheet_Frame_Centre.x : NPIXEL_X / 2;
        const int cy = Sheet_Frame_Centre.y >= 0 ? Sheet_Frame_Centre.y : NPIXEL_Y / 2;
        // Too large a request is cut to the screen less margins and a reserve: at 800 pixels and
        // margins of 8, at most 800 − 16 − 15 = 769 remain for the content.
        const int w = std::min(f.width, NPIXEL_X - f.left_margin - f.right_margin - 15);
        const int W = f.left_margin + w + f.right_margin;
        const int h = std::min(f.height, NPIXEL_Y - title_row - f.top_margin - f.bottom_margin - bottom_row - 30 - tab_row);
        const int H = bottom_row + h + f.top_margin + title_row + f.bottom_margin + tab_row;
        r.x1 = cx - W / 2;
        r.x2 = r.x1 + W - 1;
        r.y1 = cy - H / 2;
        r.y2 = r.y1 + H - 1;
        // May change the corners through the pointers, so the content rectangle has to be derived
        // after this call.
        Check_Prop_Sheet_Frames(&r.x1, &r.y1, &r.x2, &r.y2);
    }
    // The horizontal offset counts only together with a positive content width, whereas the
    // vertical offset below needs no content height.
    r.content_left = r.x1 + f.left_margin + (page.content_x > 0 && page.content_width > 0 ? page.content_x : 0);
    r.content_right = r.x2 - f.right_margin;
    if (page.content_width > 0) r.content_right = std::min(r.content_right, r.content_left + page.content_width);
    r.content_top = r.y1 + title_row + f.top_margin + tab_row + (page.content_y > 0 ? page.content_y : 0);
    r.content_bottom = r.y2 - f.bottom_margin - bottom_row;
    // A page can make its content area smaller than the frame allows but not larger, as the
    // minimum keeps it above the bottom row.
    if (page.content_height > 0) r.content_bottom = std::min(r.content_bottom, r.content_top + page.content_height);
    return r;
}

// Hiding or showing a page here does not change the tabs of the open frame, since they are laid
// out once on opening. Without an open frame or with an index out of range nothing happens.
void Set_Sheet_Page_Kind(int page, int kind) {
    LevelState* l = current_level();
    if (l && page >= 0 && page < static_cast<int>(l->pages->size())) (*l->pages)[static_cast<std::size_t>(page)].kind = kind;
}
int Get_Sheet_Page_Kind(int page) {
    LevelState* l = current_level();
    if (!l || page < 0 || page >= static_cast<int>(l->pages->size())) return 0;
    return (*l->pages)[static_cast<std::size_t>(page)].kind;
}
int Current_Sheet_Page() {
    LevelState* l = current_level();
    return l ? l->current : -1;
}
// The flag holds until it is changed again and takes effect at the next build of the page,
// provided the page has a row table.
void Set_Sheet_Page_Table_Shown(int page, int flag) {
    LevelState* l = current_level();
    if (l && page >= 0 && page < static_cast<int>(l->page_states.size()))
        l->page_states[static_cast<std::size_t>(page)].table_shown = flag;
}
// The placed corner plus the current displacement of the sheet; either pointer may be null, and
// without an open frame the answer is 0, 0.
void Get_Sheet_Frame_Origin(int* x1, int* y1) {
    LevelState* l = current_level();
    if (x1) *x1 = l ? l->x1 + l->displacement_x : 0;
    if (y1) *y1 = l ? l->y1 + l->displacement_y : 0;
}
// Read only after the event handler has run. It ends the frame with 0 without asking the cancel
// check, and it wins over a confirm request made in the same pass.
void Request_Sheet_Leave() { frames.leave = true; }
// Has the effect of the confirm button, so the close checks and the confirm check can still refuse
// it.
void Request_Sheet_Confirm() { frames.confirm = true; }
// Works only from within a page's content builder: build_page clears the flag before each build
// and looks at it afterwards.
void Request_Sheet_Rebuild() { frames.rebuild = true; }
void Set_Mouse_To_Default_Button(int flag) { Mouse_To_Default_Button = flag; }
void Enable_Mouse_To_Default_Button() { Mouse_To_Default_Button = 1; }
void Disable_Mouse_To_Default_Button() { Mouse_To_Default_Button = 0; }
int Current_Sheet_Level() { return frames.level; }

namespace {
// Asks the pages in order, hidden ones included, and stops at the first nonzero answer; later
// pages are then not asked. Nonzero means the page objects to closing.
int close_checks(int level) {
    const LevelState& l = frames.levels[static_cast<std::size_t>(level)];
    if (!l.pages) return 0;
    for (std::size_t i = 0; i < l.pages->size(); ++i) {
        const SheetPage& p = (*l.pages)[i];
        if (!p.close_check) continue;
        const int answer = p.close_check(i < l.page_states.size() ? l.page_states[i].view_area : -1);
        if (answer) return answer;
    }
    return 0;
}
}  // namespace

// Writes the values back without closing the sheet. They are already written when a close check
// objects, so a nonzero answer does not mean that nothing was stored.
int Commit_Sheet_Level(int level) {
    if (level < 1 || level > frames.level) return 0;
    Write_Back_Sheet_Level(level, false);
    return close_checks(level);
}

// Goes from the innermost level outwards and does not stop at an objection. If levels 3, 2 and 1
// answer 0, 5 and 7, all three are written back and the result is 5.
int Commit_All_Sheet_Levels() {
    int first = 0;
    for (int level = frames.level; level >= 1; --level) {
        Write_Back_Sheet_Level(level, true);
        const int a = close_checks(level);
        if (a && !first) first = a;
    }
    return first;
}

void Select_Sheet_Page(int page) {
    LevelState* l = current_level();
    if (!l || page < 0 || page >= static_cast<int>(l->pages->size()) || page == l->current) return;
    // The check has to answer nonzero to allow the change, the opposite sense of the close, cancel
    // and confirm checks.
    if (l->frame->page_change_check && !l->frame->page_change_check(l->current, page)) return;
    const PageState& old = l->page_states[static_cast<std::size_t>(l->current)];
    Set_View_Area_Activity(old.view_area, 0);
    // Only the page number changes here; the new page is built on the next pass of run_events.
    l->current = page;
}

namespace {

struct Buttons {
    int cancel_code = SHEET_FRAME_CANCEL, confirm_code = SHEET_FRAME_CONFIRM;
    bool simple = false;
};

// Clears and refills the current page. The builder may ask for one repeat, for instance when it
// changes a value that it has already shown; a request made in the second round is ignored, so the
// loop cannot run forever.
void build_page(LevelState& l) {
    const std::size_t i = static_cast<std::size_t>(l.current);
    SheetPage& p = (*l.pages)[i];
    PageState& ps = l.page_states[i];
    for (int round = 0; round < 2; ++round) {
        frames.rebuild = false;
        Clear_View_Area(ps.view_area);
        Select_Sheet_Text_Style(ps.view_area);
        if (p.content) p.content(ps.view_area, ps.view_area, ps.row_table);
        if (ps.table_shown && ps.row_table >= 0) Draw_Row_Table(ps.row_table);
        // A stored scroll position is applied once and then set back to −1, otherwise each later
        // pass would undo the user's scrolling. If only one direction is set, the other starts at
        // 0.
        if (p.scroll_x >= 0 || p.scroll_y >= 0) {
            Set_View_Area_Scroll(ps.view_area, std::max(p.scroll_x, 0.0), std::max(p.scroll_y, 0.0));
            p.scroll_x = p.scroll_y = -1;
        }
        Set_View_Area_Activity(ps.view_area, 1);
        Update_View_Area(ps.view_area);
        if (!frames.rebuild) break;
    }
}

// The tabs of the shown pages (a hidden page's member takes no room).
void add_tabs(const SheetFrame& f, const std::vector<SheetPage>& pages, const LevelState& l,
              const SheetFrameGeometry& geo, int shown, int count) {
    const int tab_h = f.tab_height > 0 ? f.tab_height : 30;
    const int content_w = geo.x2 - geo.x1 + 1 - f.left_margin - f.right_margin;
    // Divides by the number of shown tabs, so it must not be 0; run_frame calls this only for more
    // than one. Example: content width 200 and three tabs give (200 + 20 − 2) / 3 = 72.
    const int tab_w = f.tab_width > 0 ? f.tab_width : (content_w + 20 - (shown - 1)) / shown;
    const int top = geo.y1 + Title_Row + f.top_margin;
    const int reg = Add_Register_to_PS(geo.x1 + f.left_margin, top, geo.x2 - f.right_margin, top + tab_h, 1);
    int k = 0;
    for (int i = 0; i < count; ++i) {
        const SheetPage& p = pages[static_cast<std::size_t>(i)];
        if (p.kind == -2) {
            // A hidden page still gets an empty member, so that member positions match page
            // numbers; the selection at the end passes a page number.
            Add_Member_to_Register(reg, 0, top, 0, top + tab_h, 0, SHEET_FRAME_TAB + i, "");
            continue;
        }
        const int x = geo.x1 + f.left_margin + k * (tab_w + 1);
        const bool last = k == shown - 1;
        // With computed widths the last tab ends at the content edge. In the example above the
        // tabs start at 0, 73 and 146, and the last one ends at 199 instead of 218.
        const int right = last && f.tab_width <= 0 ? geo.x2 - f.right_margin : x + tab_w;
        Add_Member_to_Register(reg, x, top, right, top + tab_h, 1, SHEET_FRAME_TAB + i, p.tab_label.c_str());
        ++k;
    }
    Set_Selected_Register_Member(reg, l.current);
}

// Pages: an escape area, a view area and, with rows, a row table each.
void add_pages(const SheetFrame& f, const std::vector<SheetPage>& pages, LevelState& l, int shown, int count) {
    // All pages get their areas on opening, even hidden ones, and these may overlap; only the
    // current page's escape area starts active. The geometry is worked out per page because each
    // may have its own content offset and size.
    for (int i = 0; i < count; ++i) {
        const SheetPage& p = pages[static_cast<std::size_t>(i)];
        PageState& ps = l.page_states[static_cast<std::size_t>(i)];
        const SheetFrameGeometry pg = Sheet_Frame_Geometry(f, shown, p);
        ps.escape_area = Add_Escape_Area_to_PS(pg.content_left, pg.content_top, pg.content_right, pg.content_bottom,
                                               i == l.current ? 1 : 0, SHEET_FRAME_PAGE + i);
        Set_Escape_Area_to_MouseMoveEvent(ps.escape_area, 1);
        ps.view_area = Define_View_Area(pg.content_left, pg.content_top, pg.content_right, pg.content_bottom,
                                        p.horizontal_slider, p.vertical_slider);
        if (p.content && p.row_size > 0) {
            // Without a given width the table fills the content less 10 pixels and, with a
            // vertical slider, 17 more: content from 300 to 499 with a slider gives 199 − 10 − 17
            // = 172.
            const int width = p.table_width > 0 ? p.table_width
                                                : pg.content_right - pg.content_left - 10 - (p.vertical_slider ? 17 : 0);
            ps.row_table = Define_Row_Table(ps.view_area, p.table_top, p.table_left, p.table_left + width, 20,
                                            p.row_size, p.row_callback);
            if (p.table_created) p.table_created(ps.row_table);
        }
        if (f.kind != SHEET_FRAME_KIND_NEXT_CANCEL && f.kind != SHEET_FRAME_KIND_NEXT_CONFIRM) {
            Register_Sheet_Window(ps.escape_area, ps.view_area, pg.content_left, pg.content_top, pg.content_right,
                                  pg.content_bottom, &l.displacement_x, &l.displacement_y);
            ps.registered = true;
        }
    }
}

// Buttons of the bottom row; the button the mouse goes to.
int add_bottom_row(const SheetFrame& f, const SheetFrameGeometry& geo, const Buttons& buttons) {
    int default_button = 0;
    if (has_bottom_row(f.kind)) {
        const int row = geo.y2 - 29;
        const int middle = (geo.x1 + geo.x2) / 2;
        const int confirm_x = geo.x2 - f.right_margin - 23 - 40;
        auto help = [&] {
            if (f.help_topic.empty()) return;
            // With a status line the help button moves to the left beside cancel, since the status
            // text takes the middle of the row.
            const int x = f.status ? geo.x1 + f.left_margin + 32 : middle - 23;
            const int h = Add_Help_to_PS(x, row, 1, 0, "Hilfe", f.help_topic.c_str());
            Set_Comment_to_Button_PS(h, "Hilfe");
        };
        if (buttons.simple || f.kind == SHEET_FRAME_KIND_CANCEL_HELP_CONFIRM || f.kind == SHEET_FRAME_KIND_CONFIRM_DEFAULT || f.kind == SHEET_FRAME_KIND_CANCEL_HELP || f.kind == SHEET_FRAME_KIND_HELP_CONFIRM) {
            if (f.kind != SHEET_FRAME_KIND_HELP_CONFIRM || buttons.simple) {
                const int c = Add_Single_Button_to_PS(geo.x1 + f.left_margin - 3, row, 1, buttons.cancel_code, nullptr,
                                                      SYMBOLIC_BREAK_RASTER, 0);
                Set_Comment_to_Button_PS(c, "abbrechen");
                // Cancel is the default for now; the confirm branch below replaces it for the two
                // kinds that prefer confirm.
                default_button = c;
            }
            help();
            if (f.kind != SHEET_FRAME_KIND_CANCEL_HELP || buttons.simple) {
                const int o = Add_Single_Button_to_PS(confirm_x, row, 1, buttons.confirm_code, nullptr,
                                                      SYMBOLIC_OK_RASTER, 0);
                Set_Comment_to_Button_PS(o, "best\x84tigen");
                if (f.kind == SHEET_FRAME_KIND_CONFIRM_DEFAULT || f.kind == SHEET_FRAME_KIND_HELP_CONFIRM) default_button = o;
            }
        } else if (f.kind == SHEET_FRAME_KIND_NEXT_CANCEL || f.kind == SHEET_FRAME_KIND_NEXT_CONFIRM) {
            // The one button carries the cancel or the confirm code, so the kind alone decides
            // whether "Weiter" restores the input or keeps it.
            default_button = Add_Single_Button_to_PS(middle - 50, row, 1, f.kind == SHEET_FRAME_KIND_NEXT_CANCEL ? SHEET_FRAME_CANCEL : SHEET_FRAME_CONFIRM,
                                                     "Weiter      ", nullptr, 0);
        } else if (f.kind == SHEET_FRAME_KIND_CONFIRM_SYMBOL) {
            default_button = Add_Single_Button_to_PS(confirm_x, row, 1, SHEET_FRAME_CONFIRM, nullptr, SYMBOLIC_OK_RASTER, 0);
        } else if (f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN_NEXT) {
            default_button = Add_Single_Button_to_PS(middle - 50, row - 8, 1, SHEET_FRAME_CONFIRM, "Weiter      ", nullptr, 0);
        }
        // Reached only for kinds with a bottom row; for the others the decoration callback is not
        // called.
        if (f.decoration) f.decoration(geo.x1, geo.y1, geo.x2, geo.y2);
    }
    return default_button;
}

// The sheet's events until it is left (0) or confirmed (1).
int run_events(SheetFrame& f, LevelState& l, const SheetFrameGeometry& geo, bool tabbed, const Buttons& buttons,
               int count) {
    int result = 0;
    // Requests left over from before this frame must not end it on its first pass.
    frames.leave = frames.confirm = false;
    for (;;) {
        if (f.status) {
            std::string status;
            f.status(status);
            // Longer status texts are cut to 199 bytes.
            if (status.size() > 199) status.resize(199);
            ScreenDrawGuard guard;
            const int row = geo.y2 - 27;
            pxFgc(GetVURColor(-1));
            pxRect(geo.x1 + f.left_margin + 60, row, geo.x2 - f.right_margin - 70, row + 20);
            pxFgc(Nearest_RGB_Color(0, 0, 0));
            pxText(geo.x1 + f.left_margin + 64, row + 15, status.c_str(), static_cast<int>(status.size()));
        }
        if (f.page_shown) f.page_shown(l.current);
        build_page(l);
        const PageState& ps = l.page_states[static_cast<std::size_t>(l.current)];
        Change_Action_State_PS(ps.escape_area, 1);
        int event = 0;
        // A preset event stands in for the first wait and is used up at once; the page has already
        // been built by then, as for a real event.
        if (f.preset_event >= 0) {
            event = f.preset_event;
            f.preset_event = -1;
        } else {
            event = Edit_Prop_Sheet();
        }
        bool confirm = frames.confirm;
        // Cancel is tested before a pending confirm request, so it wins when both are present.
        if (event == buttons.cancel_code || (buttons.simple && event == 1)) {
            // A nonzero answer keeps the sheet open.
            if (f.cancel_check && f.cancel_check()) continue;
            result = 0;
            break;
        }
        if (!confirm && event == buttons.confirm_code) confirm = true;
        if (!confirm) {
            // Tab events are dealt with here and do not reach the frame's event handler. A refused
            // change or a click on the current tab just leads to another pass.
            if (tabbed && event >= SHEET_FRAME_TAB && event < SHEET_FRAME_TAB + count) {
                const int page = event - SHEET_FRAME_TAB;
                if (page != l.current && (!f.page_change_check || f.page_change_check(l.current, page))) {
                    Set_View_Area_Activity(ps.view_area, 0);
                    Change_Action_State_PS(ps.escape_area, 0);
                    l.current = page;
                }
                continue;
            }
            int handled = 0;
            if (f.event) {
                // Sheet mouse handling is switched off while the caller's handler runs, which may
                // itself open another frame.
                Set_Sheet_Mouse_Activity(0);
                handled = f.event(event);
                Set_Sheet_Mouse_Activity(1);
            }
            // The default handling applies only if the handler returned 0. Event 2003 belongs to
            // page 3; its row table gets the click first, and the view area only if the table did
            // not take it.
            if (!handled && event >= SHEET_FRAME_PAGE && event < SHEET_FRAME_PAGE + 1000) {
                const int page = event - SHEET_FRAME_PAGE;
                if (page >= 0 && page < count) {
                    const PageState& target = l.page_states[static_cast<std::size_t>(page)];
                    const int taken = target.row_table >= 0 ? Handle_Row_Table_Click(target.row_table) : 0;
                    if (!taken) Handle_View_Area_Event(target.view_area);
                }
            }
            if (frames.leave) {
                result = 0;
                break;
            }
            confirm = frames.confirm;
            if (!confirm) continue;
        }
        // Cleared before the checks, otherwise a refused confirmation would confirm itself again
        // on the next pass.
        frames.confirm = false;
        // Confirmed: the shown values go back; a page's close check or the
        // confirm check may keep the sheet open.
        Write_Back_Sheet_Level(frames.level, false);
        // The page checks come before the frame's confirm check and see values already written
        // back. After a refusal these stay written while the sheet is open; a later cancel goes
        // through Restore_Sheet_Level.
        if (close_checks(frames.level)) continue;
        if (f.confirm_check && f.confirm_check()) continue;
        result = 1;
        break;
    }
    return result;
}

// Closing: the values go back or are restored, the centre and the pages'
// scroll positions are kept and the pages' areas are freed.
void close_frame(const SheetFrame& f, std::vector<SheetPage>& pages, LevelState& l, const SheetFrameGeometry& geo,
                 int result) {
    if (result == 1) {
        Write_Back_Sheet_Level(frames.level, false);
        Drop_Sheet_Snapshots(frames.level);
    } else {
        Restore_Sheet_Level(frames.level);
    }
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // Whole-screen frames leave the stored centre alone, so the next centred frame appears where
    // the last centred one was. With x from 292 to 507 and a displacement of 20, the new centre is
    // 399 + 20 = 419.
    if (!(f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN || f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN_NEXT)) {
        Sheet_Frame_Centre.x = (geo.x1 + geo.x2) / 2 + dx;
        Sheet_Frame_Centre.y = (geo.y1 + geo.y2) / 2 + dy;
    }
    for (std::size_t i = 0; i < l.page_states.size(); ++i) {
        PageState& ps = l.page_states[i];
        // Has to be asked before the view area is undefined. The values start at −1, which
        // build_page takes as no stored position.
        double fx = -1, fy = -1;
        Inquire_View_Area_Scroll_Fraction(ps.view_area, &fx, &fy);
        pages[i].scroll_x = fx;
        pages[i].scroll_y = fy;
        Undefine_View_Area(ps.view_area);
        // The call names no area, so there must be exactly one for each registered page.
        if (ps.registered) Unregister_Sheet_Window();
    }
}

int run_frame(SheetFrame& f, std::vector<SheetPage>& pages, bool tabbed, const Buttons& buttons) {
    if (pages.empty()) return 0;
    // A sixth nested frame is reported and answered with 0, which the caller cannot tell from a
    // cancel.
    if (frames.level >= Max_Levels) {
        Report_Error("%s", "Zu viele verschachtelte Bl\x84tter");
        return 0;
    }
    ++frames.level;
    Sheet_Values.level = frames.level;
    // Stays valid while callbacks open further frames, because those use other elements of the
    // same array.
    LevelState& l = frames.levels[static_cast<std::size_t>(frames.level)];
    l = LevelState{};
    l.frame = &f;
    l.pages = &pages;
    l.page_states.assign(pages.size(), PageState{});
    const int count = static_cast<int>(pages.size());
    // The remembered page is limited to the present pages: 7 with three pages becomes 2, and −1
    // becomes 0.
    l.current = f.last_page < 0 ? 0 : std::min(f.last_page, count - 1);
    const int shown = tabbed ? shown_pages(pages) : 1;
    const SheetFrameGeometry geo = Sheet_Frame_Geometry(f, shown, pages[static_cast<std::size_t>(l.current)]);
    l.x1 = geo.x1;
    l.y1 = geo.y1;
    // Applies to the next sheet defined, so it must come before Define_Prop_Sheet.
    if (f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN || f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN_NEXT) Set_NoFrameFlag_to_Next_PropSheet();
    // The count includes hidden pages: three tabbed pages at style 40 give 40 + 100 + 15 = 155.
    const int style = buttons.simple ? 140 : f.style + (tabbed ? 100 + 5 * count : 105);
    Define_Prop_Sheet(geo.x1, geo.y1, geo.x2, geo.y2, style, 0, f.kind == SHEET_FRAME_KIND_WHOLE_SCREEN ? "" : f.title.c_str(), 100, 1);
    Set_Windows_Break_Button(buttons.cancel_code);
    Prop_Sheet_Displacement(&l.displacement_x, &l.displacement_y);
    if (tabbed && shown > 1) add_tabs(f, pages, l, geo, shown, count);
    add_pages(f, pages, l, shown, count);
    const int default_button = add_bottom_row(f, geo, buttons);
    Activate_Prop_Sheet();
    if (tabbed && shown > 1 && !f.tab_picture.empty()) {
        // The picture stands for the tab texts.
        ScreenDrawGuard guard;
        // Drawing straight to the screen needs the displacement added by hand, unlike the
        // positions given to the sheet calls above.
        const int top = geo.y1 + Title_Row + f.top_margin + l.displacement_y;
        pxDrawTransparentDIB(f.tab_picture.c_str(), geo.x1 + f.left_margin + l.displacement_x, top, -1, -1, 0, 0, 192,
                             192, 192);
    }
    if (default_button && Mouse_To_Default_Button) Move_Mouse_Cursor_to_Button_of_PS(default_button);
    Sheet_Mouse_Move();
    const int result = run_events(f, l, geo, tabbed, buttons, count);
    close_frame(f, pages, l, geo, result);
    // Runs while this level is still the current one, but after the view areas are gone; the page
    // functions still answer for this frame.
    if (f.close) f.close();
    f.last_page = l.current;
    Undefine_Prop_Sheet();
    l = LevelState{};
    --frames.level;
    // Falls back to 1, not 0, once the outermost frame is closed.
    Sheet_Values.level = std::max(frames.level, 1);
    return result;
}

}  // namespace

// Works on a copy that replaces the caller's page at the end, so changes that callbacks make
// directly to that page object have no effect on the run and are lost.
int Run_Sheet_Frame(SheetFrame& frame, SheetPage& page) {
    std::vector<SheetPage> pages{page};
    const int r = run_frame(frame, pages, false, Buttons{});
    page = pages[0];
    return r;
}

int Run_Tabbed_Sheet_Frame(SheetFrame& frame, int count, std::vector<SheetPage>& pages) {
    if (count < 1) return 0;
    // With fewer pages wanted than given, the first `count` run as a copy and are copied back, and
    // the rest stay untouched. Otherwise the caller's vector is used directly, and a count above
    // its size is simply limited by it.
    if (static_cast<int>(pages.size()) > count) {
        std::vector<SheetPage> part(pages.begin(), pages.begin() + count);
        const int r = run_frame(frame, part, true, Buttons{});
        std::copy(part.begin(), part.end(), pages.begin());
        return r;
    }
    return run_frame(frame, pages, true, Buttons{});
}

// The frame is local, so each call opens on page 0; scroll positions do survive, because they are
// copied back with the pages. Null texts count as empty.
int Run_Simple_Tabbed_Sheet(int height, int width, const char* title, int count, std::vector<SheetPage>& pages,
                            const char* help_topic) {
    if (count < 1 || pages.empty()) return 0;
    SheetFrame f;
    f.height = height;
    f.width = width;
    f.title = title ? title : "";
    f.help_topic = help_topic ? help_topic : "";
    if (count == 1) f.top_margin = f.bottom_margin = f.left_margin = f.right_margin = 4;
    Buttons b;
    // These codes replace 100 and 200, so in such a sheet event 1 cancels and event 2 confirms.
    b.cancel_code = 1;
    b.confirm_code = 2;
    b.simple = true;
    std::vector<SheetPage> part(pages.begin(), pages.begin() + std::min(count, static_cast<int>(pages.size())));
    const int r = run_frame(f, part, true, b);
    std::copy(part.begin(), part.end(), pages.begin());
    return r;
}
