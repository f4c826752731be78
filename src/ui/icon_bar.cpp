// Icon bars: rows of picture buttons cut from one bitmap, drawn directly on the
// screen, with a highlight under the mouse, a pressed look, tips after a rest
// and drop-down sub-bars that open while the mouse rests on their button.

#include "ui/icon_bar.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/environment.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "ui/busy.h"

// Runs a bar as a closed loop: Run_Icon_Bar looks for the button under the mouse, highlights it
// and follows it until the pointer leaves or a click gives a value. A button with a sub-bar opens
// it and calls Run_Icon_Bar again for it, so a value chosen there travels back through the outer
// call. One shared record remembers the rectangle of the open tip and that of the open sub-bar;
// what is covered is saved before drawing and restored before anything new is drawn there.
std::intptr_t Icon_Bar_Background = 0;

namespace {

// The rectangles f... (sub-bar) and t... (tip) count only while their flag is set, and there is
// room for one of each. last_state is keyed by button value, so buttons with equal values share an
// entry.
struct Shared {
    bool sub_open = false;
    int fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
    bool tip_shown = false;
    int tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0;
    std::map<int, int> last_state;
};

Shared& S() {
    static Shared s;
    return s;
}

// The edges do not count: a button 20 wide at x = 100 reacts from 101 to 119, so the shared edge
// of two adjoining buttons belongs to neither.
bool inside_strict(int x, int y, int x1, int y1, int x2, int y2) { return x > x1 && x < x2 && y > y1 && y < y2; }

// The edges count here, unlike in inside_strict. A pointer strictly inside a sub-bar therefore
// passes the first check of the nested run.
bool on_bar(const IconBar& b) { return M_XPOS >= b.left && M_XPOS <= b.right && M_YPOS >= b.top && M_YPOS <= b.bottom; }

bool on_button(const IconBar& b, const IconButton& k) {
    const int x1 = b.left + k.dx, y1 = b.top + k.dy;
    return inside_strict(M_XPOS, M_YPOS, x1, y1, x1 + k.width, y1 + k.height);
}

// With the scripted backend a "no message" answer means that nothing more
// comes for the bar: the run ends as when the mouse leaves it.
bool input_ended() {
    // No entry at all, or a next entry that is no mouse event, counts as the end.
    const ScriptEntry* e = Script_Peek();
    if (!e) return true;
    switch (e->kind) {
        case ScriptKind::Down:
        case ScriptKind::Up:
        case ScriptKind::Move:
        case ScriptKind::DoubleClick:
        case ScriptKind::Wheel: return false;
        default: return true;
    }
}

// Reads mouse events until the left button is up, so that one press is not taken for a second
// click by whoever reads next. The counter keeps the wait finite.
void wait_icon_release() {
    for (int guard = 0; M_LEFT && guard < 100000; ++guard) Get_Mouse_Event();
}

// Does nothing without a tip, so callers need not ask first. Clearing the flag keeps a second call
// from putting old pixels over newer drawing.
void remove_tip() {
    auto& s = S();
    if (!s.tip_shown) return;
    Restore_Screen_Rectangle(s.tx1, s.ty1, s.tx2, s.ty2);
    s.tip_shown = false;
}

// An empty text gives one empty line, and a final '\n' adds an empty last line. Whatever follows
// the 50th line is dropped.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < 50) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void show_tip(const std::string& text) {
    auto& s = S();
    // The old tip has to go before the new rectangle is saved, or its pixels would be saved as
    // background and come back later.
    remove_tip();
    Icon_Tip_Box(text.c_str(), M_XPOS, M_YPOS, &s.tx1, &s.ty1, &s.tx2, &s.ty2);
    Save_Screen_Rectangle(s.tx1, s.ty1, s.tx2, s.ty2);
    s.tip_shown = true;
    ScreenDrawGuard guard;
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    pxRect(s.tx1, s.ty1, s.tx2, s.ty2);
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    pxLine(s.tx1, s.ty1, s.tx2, s.ty1);
    pxLine(s.tx2, s.ty1, s.tx2, s.ty2);
    pxLine(s.tx2, s.ty2, s.tx1, s.ty2);
    pxLine(s.tx1, s.ty2, s.tx1, s.ty1);
    Pop_RFont(0x1000);
    int i = 1;
    // Text is placed by its base line, so the first line stands one font height below the top.
    // With a height of 14, two lines stand at 14 and 28 in a box 33 high.
    for (const auto& l : split_lines(text)) pxText(s.tx1 + 5, s.ty1 + i++ * RFONT_HEIGHT, l.c_str(), -1);
    Push_RFont();
}

void close_sub_bar() {
    auto& s = S();
    if (!s.sub_open) return;
    Restore_Screen_Rectangle(s.fx1, s.fy1, s.fx2, s.fy2);
    s.sub_open = false;
}

// The frame reaches 7 pixels beyond the sub-bar at the sides and 2 above and below. That whole
// rectangle is saved first, so close_sub_bar can remove frame and buttons together.
void open_sub_bar(const IconBar& sub) {
    auto& s = S();
    close_sub_bar();
    s.fx1 = sub.left - 7;
    s.fy1 = sub.top - 2;
    s.fx2 = sub.right + 7;
    s.fy2 = sub.bottom + 2;
    Save_Screen_Rectangle(s.fx1, s.fy1, s.fx2, s.fy2);
    s.sub_open = true;
    const int grey = Nearest_RGB_Color(158, 158, 158);
    for (int k = 1; k <= 4; ++k) {
        // The frame rolls down in quarters: 80 pixels of height give lower edges at 20, 40, 60 and
        // 80. Each step fills again from the top and so covers the lower edge of the step before.
        const int line = s.fy1 + (s.fy2 - s.fy1) * k / 4;
        {
            ScreenDrawGuard guard;
            pxFgc(GetVURColor(-1));
            pxRect(s.fx1, s.fy1, s.fx2, line);
            pxFgc(GetVURColor(-15));
            pxLine(s.fx1, s.fy1, s.fx1, line);
            pxLine(s.fx2, s.fy1, s.fx2, line);
            pxLine(s.fx1, line, s.fx2, line);
            pxFgc(GetVURColor(-3));
            pxLine(s.fx1 + 1, s.fy1, s.fx2 - 1, s.fy1);
            pxFgc(GetVURColor(-2));
            pxLine(s.fx1 + 1, line - 1, s.fx2 - 1, line - 1);
            pxFgc(grey);
            pxLine(s.fx1 + 1, s.fy1 + 1, s.fx2 - 1, s.fy1 + 1);
            pxLine(s.fx1 + 1, s.fy1 + 2, s.fx2 - 1, s.fy1 + 2);
        }
        // The guard's block has ended here, so each step is flushed without it before the pause.
        pxFlsh();
        VURSleep(50);
    }
    Draw_Icon_Bar(&sub);
    Set_Deadline(1.0);
}

}  // namespace

// Measures with the same font call as show_tip draws with, so the lines fit the box. A null text
// counts as one empty line. On a screen 1024 wide, a box from 1000 to 1070 is moved left by 51 and
// covers 949 to 1019.
void Icon_Tip_Box(const char* text, int mx, int my, int* x1, int* y1, int* x2, int* y2) {
    Pop_RFont(0x1000);
    int w = 0;
    const auto lines = split_lines(text ? text : "");
    for (const auto& l : lines) {
        TextBox box;
        pxQTxX(l.c_str(), -1, &box);
        w = std::max(w, box.right - box.left);
    }
    const int h = static_cast<int>(lines.size()) * RFONT_HEIGHT + 5;
    Push_RFont();
    int left = mx, top = my + 20;
    int right = left + w + 10, bottom = top + h;
    if (right > NPIXEL_X - 5) {
        left -= right - (NPIXEL_X - 5);
        right = NPIXEL_X - 5;
    }
    if (bottom > NPIXEL_Y - 5) {
        top -= bottom - (NPIXEL_Y - 5);
        bottom = NPIXEL_Y - 5;
    }
    *x1 = left;
    *y1 = top;
    *x2 = right;
    *y2 = bottom;
}

void Set_Icon_Bar_Background(std::intptr_t flag) { Icon_Bar_Background = flag; }

void Draw_Icon_Button(int bar_left, int bar_top, const IconButton* k, const IconBar* bar, int state) {
    if (!k || !bar) return;
    // The button's own activity outranks the requested state, so callers may ask for a highlight
    // without checking it.
    if (k->activity <= 0) state = ICON_INACTIVE;
    int sx = k->normal_x, sy = k->normal_y;
    if (state == ICON_HIGHLIGHTED) sx = k->highlighted_x, sy = k->highlighted_y;
    else if (state == ICON_PRESSED) sx = k->pressed_x, sy = k->pressed_y;
    else if (state == ICON_INACTIVE) sx = k->inactive_x, sy = k->inactive_y;
    else state = ICON_NORMAL;
    S().last_state[k->value] = state;
    ScreenDrawGuard guard;
    const int x = bar_left + k->dx, y = bar_top + k->dy;
    if (Icon_Bar_Background) {
        pxFgc(GetVURColor(-1));
        pxRect(x, y, x + k->width - 1, y + k->height - 1);
    }
    // Both ends of a rectangle are included, hence the - 1: a width of 24 from sx = 48 takes
    // columns 48 to 71. Source and target are equally large, so nothing is scaled.
    pxDrawPartialTransparentDIB(bar->bitmap.c_str(), sx, sy, sx + k->width - 1, sy + k->height - 1, x, y,
                                x + k->width - 1, y + k->height - 1, 201, -1, 192, 192, 192);
}

void Draw_Icon_Button_Normal(int bar_left, int bar_top, const IconButton* k, const IconBar* bar) {
    Draw_Icon_Button(bar_left, bar_top, k, bar, ICON_NORMAL);
}

void Draw_Icon_Bar(const IconBar* bar) {
    if (!bar) return;
    for (const auto& k : bar->buttons) Draw_Icon_Button_Normal(bar->left, bar->top, &k, bar);
}

// The outer loop looks for a button, the inner one stays with it until the pointer leaves. Both
// are bounded by counters. The answer is 0 for a null bar, for leaving it and for a click beside
// the active buttons.
int Run_Icon_Bar(IconBar* bar) {
    if (!bar) return 0;
    const int timer = VURSetTimer(1);
    VURMessage m;
    auto next = [&] {
        InitVURMessage(&m);
        m.words[6] = 100;
        return GetVURMessage(0x40000022, &m);
    };
    int result = 0;
    const IconButton* greyed_tip = nullptr;  // the greyed button whose tip shows
    // It answers the result as it stands at the call, so a value must be stored before. The
    // caller's timer, taken over at the start, is set again here.
    auto finish = [&] {
        wait_icon_release();
        remove_tip();
        VURSetTimer(timer);
        return result;
    };
    for (int guard = 0; guard < 100000; ++guard) {
        if (!on_bar(*bar)) return finish();
        // A press that brought the mouse here (into a sub-bar) is handled
        // as it is; otherwise the next message is awaited.
        if (!(guard == 0 && M_LEFT)) {
            const int kind = next();
            if (kind == 0 && input_ended()) return finish();
        }
        IconButton* hit = nullptr;
        const IconButton* greyed = nullptr;
        // The first button under the pointer wins, and at most one of hit and greyed is set.
        for (auto& k : bar->buttons)
            if (on_button(*bar, k)) {
                if (k.activity > 0) hit = &k;
                else greyed = &k;
                break;
            }
        if (!hit) {
            // A greyed button tells what it is too: it takes no click.
            if (greyed && !greyed->tip.empty()) {
                // The comparison keeps a tip that already shows from being drawn again with each
                // message.
                if (greyed != greyed_tip) show_tip(greyed->tip);
                greyed_tip = greyed;
            } else if (greyed_tip) {
                remove_tip();
                greyed_tip = nullptr;
            }
            if (M_LEFT) return finish();
            continue;
        }
        // Must come before the highlight: restoring the tip's rectangle afterwards could put old
        // pixels over the button.
        if (greyed_tip) {
            remove_tip();
            greyed_tip = nullptr;
        }
        // Hover.
        Draw_Icon_Button(bar->left, bar->top, hit, bar, ICON_HIGHLIGHTED);
        int last_y = M_YPOS;
        bool tip_done = false, pinned = false, end_run = false;
        // The pointer has left the button on its way to the sub-bar.
        bool leaving = false;
        for (int g2 = 0; g2 < 100000; ++g2) {
            if (hit->sub_bar) {
                IconBar& sub = *hit->sub_bar;
                if (!S().sub_open) open_sub_bar(sub);
                if (inside_strict(M_XPOS, M_YPOS, sub.left, sub.top, sub.right, sub.bottom)) {
                    // An answer of 0 means the pointer left the sub-bar without a choice; it stays
                    // open and the tests below decide on the next message.
                    const int r = Run_Icon_Bar(&sub);
                    if (r != 0) {
                        result = r;
                        close_sub_bar();
                        Draw_Icon_Button_Normal(bar->left, bar->top, hit, bar);
                        return finish();
                    }
                } else if (on_button(*bar, *hit)) {
                    leaving = false;
                    if (M_LEFT) {
                        wait_icon_release();
                        // A click on the button pins the sub-bar: it then ignores the deadline and
                        // the direction of movement, and closes on a choice or on a click outside.
                        pinned = true;
                    }
                } else if (pinned) {
                    if (M_LEFT) {
                        close_sub_bar();
                        Draw_Icon_Button_Normal(bar->left, bar->top, hit, bar);
                        result = 0;
                        return finish();
                    }
                } else {
                    // The sub-bar waits a second for the pointer from the
                    // moment it leaves the button, however long it rested
                    // on the button before.
                    if (!leaving) Set_Deadline(1.0);
                    leaving = true;
                    // Moving up, away from a sub-bar hanging below, closes it at once, as does
                    // leaving the frame sideways. With sub.left = 100 that is x below 93.
                    const bool upwards = M_YPOS < last_y;
                    const bool sideways = M_XPOS < sub.left - 7 || M_XPOS > sub.right + 7;
                    if (upwards || sideways || Deadline_Passed()) {
                        close_sub_bar();
                        Draw_Icon_Button_Normal(bar->left, bar->top, hit, bar);
                        break;
                    }
                }
            } else {
                // The tip shows as soon as the pointer stands on the button,
                // as a sheet's controls show theirs: a window sends no rests.
                if (!tip_done && !hit->tip.empty()) {
                    show_tip(hit->tip);
                    tip_done = true;
                }
                if (on_button(*bar, *hit)) {
                    if (M_LEFT) {
                        // This exit does the steps of finish itself, because the pressed look must
                        // stay until the button is released. The tip goes first, so that its
                        // restored background does not cover the pressed picture.
                        result = hit->value;
                        remove_tip();
                        Draw_Icon_Button(bar->left, bar->top, hit, bar, ICON_PRESSED);
                        wait_icon_release();
                        Draw_Icon_Button_Normal(bar->left, bar->top, hit, bar);
                        VURSetTimer(timer);
                        return result;
                    }
                } else {
                    remove_tip();
                    Draw_Icon_Button_Normal(bar->left, bar->top, hit, bar);
                    if (M_LEFT) end_run = true;
                    break;
                }
            }
            // Taken just before the wait, so that the upward test compares two successive mouse
            // positions.
            last_y = M_YPOS;
            const int k2 = next();
            if (k2 == 0 && input_ended()) {
                close_sub_bar();
                remove_tip();
                Draw_Icon_Button_Normal(bar->left, bar->top, hit, bar);
                return finish();
            }
        }
        if (end_run) return finish();
    }
    return finish();
}

// 0 means never drawn; the real states begin at 1.
int Icon_Button_Last_State(int value) {
    auto it = S().last_state.find(value);
    return it == S().last_state.end() ? 0 : it->second;
}

bool Icon_Sub_Bar_Open() { return S().sub_open; }

// Forgets an open tip or sub-bar without restoring its pixels.
void Reset_Icon_Bars() {
    S() = Shared{};
    Icon_Bar_Background = 0;
}
