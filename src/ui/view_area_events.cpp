// Mouse and key handling of the view areas: clicks on items, the in-place
// editors of inputs with the walk to the next field, the short keys, the
// waiting with hover looks, the drop-down lists and the tooltip.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "ui/text_editor.h"
#include "ui/view_area.h"
#include "ui/view_area_internal.h"

namespace {

// State of the single tooltip. The corners are those of the screen rectangle saved when it was
// shown, so hiding it must restore exactly these and not a box computed afresh from a mouse that
// has moved since.
struct Tooltip {
    bool shown = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// One instance for the whole program, created on first use; a tooltip shown for one area is
// therefore removed by the next call for another.
Tooltip& Tip() {
    static Tooltip t;
    return t;
}

// Polls until the left button is up. The count bounds the loop, so a release that never arrives
// cannot hang the caller.
void wait_area_release() {
    int guard = 0;
    while (M_LEFT && guard++ < 100000) Get_Mouse_Event();
}

// Keys typed before the field opened are dropped; what the script still
// holds is for the field's editor.
void discard_keys() { Flush_Key_Queue(); }

// True when the sheet defines a short key for this key code. The wait uses it to decide whether to
// end; the key itself stays queued for the handler to consume.
bool short_key(int key) {
    const auto& k = View_Area_Short_Keys();
    return (key == 27 && k.sheet_break) || (key == 13 && k.sheet_ok) || (key == 315 && k.sheet_help);
}

// A snapshot of where the area sits and how far it is scrolled, used to turn content pixels into
// screen pixels. With left 110 and scroll 30, content x 50 is screen x 110 + 50 - 30 = 130. It
// goes stale as soon as the area scrolls and must then be taken again.
struct Screen {
    int dx = 0, dy = 0, sx = 0, sy = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int X(int x) const { return left + x - sx; }
    int Y(int y) const { return top + y - sy; }
};

// The stored scroll values are the fallback. Once the area has a real id, the sheet is asked
// instead, as it knows where the user has moved the sliders; a reserved slot has an id but nothing
// behind it to ask.
Screen screen_of(const ViewArea& a) {
    Screen s;
    Inquire_Prop_Sheet_Displacement(&s.dx, &s.dy);
    s.sx = a.scroll_x;
    s.sy = a.scroll_y;
    if (a.area_id > 0 && a.area_id != VIEW_AREA_RESERVED) Inquire_Scrollable_Area_PS(a.area_id, &s.sx, &s.sy);
    s.left = s.dx + a.left;
    s.top = s.dy + a.top;
    s.right = s.dx + a.right;
    s.bottom = s.dy + a.bottom;
    return s;
}

// For an item without text the result is -9, which makes the click range in click() run from 20 to
// 9 pixels left of the item's x: the box alone.
int text_hit_width(const ViewAreaItem& i) {
    if (!i.has_text || i.text.empty()) return -9;
    return Font_Text_Width(i.text, i.font);
}

// The kinds the walk from field to field stops at. The caller's active flag is read on each call,
// so a field switched on or off by an earlier edit is judged by its new state.
bool editable(const ViewAreaItem& i) {
    return (i.kind == VA_NUMBER_INPUT || i.kind == VA_TEXT_INPUT || i.kind == VA_LIST_CHOICE ||
            i.kind == VA_BITMAP_LIST) &&
           i.is_active();
}

// Width of one character cell in the current font; text inputs are sized as a number of these
// cells.
int x_width() {
    return Font_Text_Width("X", Current_RFont()) + 1;
}

// Width of a field for the walk to the next field.
int field_width(const ViewAreaItem& i) {
    // The items reuse generic members: y2 is the visible character count of a text input, aux the
    // field width of a list choice, x2 the image width of a bitmap list. The 18 and 20 pixels
    // added are for the drop-down button beside the field.
    switch (i.kind) {
        case VA_NUMBER_INPUT: return VA_Input_Shown_Width(i, nullptr) + 2;
        case VA_TEXT_INPUT: return i.y2 * x_width();
        case VA_LIST_CHOICE: return i.aux + 18;
        case VA_BITMAP_LIST: return i.x2 + 20;
        default: return 0;
    }
}

// The button's looks lie side by side in its bitmap, starting at row aux: 1 at rest, 2 under the
// mouse, 3 pressed. For a button 24 pixels wide, look 2 is columns 48 to 71. Drawing is clipped to
// the area, so a half-scrolled button does not paint over the sheet.
void draw_button_frame(const ViewArea& a, const ViewAreaItem& i, int frame) {
    const Screen s = screen_of(a);
    const int w = i.x2 - i.x1, h = i.y2 - i.y1;
    int r, g, b;
    pxQCR(i.aux2, &r, &g, &b);
    ScreenDrawGuard guard;
    pxView(s.left, s.top, s.right, s.bottom);
    pxDrawPartialTransparentDIB(i.text.c_str(), frame * w, i.aux, frame * w + w - 1, i.aux + h - 1, s.X(i.x1),
                                s.Y(i.y1), s.X(i.x2) - 1, s.Y(i.y2) - 1, 201, -1, r, g, b);
}

// Edits one field at its screen position; the edit's result (non-zero: go
// on to the next field).
int edit_field(ViewArea& a, ViewAreaItem& i, const Screen& s) {
    const int sx = s.X(i.x1), sy = s.Y(i.y1);
    int result = 0;
    switch (i.kind) {
        case VA_NUMBER_INPUT:
            if (i.number) result = Short_Edit_Float(sx - 8, sy - 14, i.text.c_str(), i.number);
            break;
        case VA_TEXT_INPUT: {
            // The work buffer is as long as the field needs (at least the
            // platform's own 512 bytes).
            const std::size_t size = std::max<std::size_t>(static_cast<std::size_t>(i.aux) + 1, 512);
            // The edit runs on a copy. With a limit of 600 characters the copy has 602 bytes, with
            // a limit of 20 it has 513.
            std::vector<char> work(size + 1, '\0');
            // strncpy writes no terminator when the source fills the limit, hence the explicit
            // zero after it.
            std::strncpy(work.data(), i.buffer, static_cast<std::size_t>(i.aux));
            work[static_cast<std::size_t>(i.aux)] = '\0';
            // Scroll mode is needed when the text may be longer than the visible cells or than 511
            // characters.
            if (i.aux > i.y2 || i.aux > 511) Set_Short_Edit_Text_Scrollmode(i.aux);
            result = Short_Edit_Text(sx - 8, sy - 14, work.data(), i.y2, 0);
            // Cutting at the limit again before copying back keeps the write within aux + 1 bytes,
            // which the caller's buffer must provide.
            work[static_cast<std::size_t>(i.aux)] = '\0';
            std::strcpy(i.buffer, work.data());
            break;
        }
        case VA_LIST_CHOICE: result = Pick_From_Text_List(sx, sy, &i); break;
        case VA_BITMAP_LIST: result = Pick_From_Bitmap_List(s.top, s.bottom, sx, sy, &i); break;
        default: break;
    }
    // The callbacks run after every edit, whatever its result and even if the value is unchanged.
    // The item is read again afterwards, so a callback must not remove it from the area.
    if (i.kind == VA_NUMBER_INPUT && i.float_change) i.float_change(i.number);
    if ((i.kind == VA_LIST_CHOICE || i.kind == VA_BITMAP_LIST) && i.change && i.variable) i.change(*i.variable);
    // Leaves the mouse on the field just edited; a drop-down has by now put it back where it was
    // when the list opened.
    msStCu(sx, sy - 8);
    (void)a;
    return result;
}

// Edits the clicked field, then walks on through the later ones for as long as the edits return
// non-zero. The result is 1 in every case, so the caller treats the variables as written even when
// the user changed nothing.
int edit_inputs(ViewArea& a, std::size_t index) {
    // The opening click must be over first: a drop-down starts with its button state up and would
    // take a button still held for a new press, closing at once.
    wait_area_release();
    discard_keys();
    Screen s = screen_of(a);
    int result = edit_field(a, *a.items[index], s);
    VA_Redraw(a);
    if (result == 0) return 1;
    while (result != 0) {
        // Walks in the order the items were added, skipping inactive ones. There is no
        // wrap-around: going on from the last editable field ends the editing.
        std::size_t next = index + 1;
        while (next < a.items.size() && !editable(*a.items[next])) ++next;
        if (next >= a.items.size()) break;
        index = next;
        ViewAreaItem& i = *a.items[index];
        s = screen_of(a);
        const int w = field_width(i);
        const int vw = a.right - a.left, vh = a.bottom - a.top;
        // Finds the scroll position that shows the next field, keeping the present one if it
        // already fits. Left and top need a margin of 9 and 13 pixels. On the right, a field at x
        // 280 with width 60 in an area 300 wide gives 280 + 60 + 6 - 300 = 46. The right and
        // bottom tests come last and so win when both sides cannot fit.
        int nx = i.x1 - s.sx < 9 ? i.x1 - 9 : s.sx;
        int ny = i.y1 - s.sy < 13 ? i.y1 - 13 : s.sy;
        if (s.left + i.x1 - nx + w + 5 >= s.right) nx = i.x1 + w + 6 - vw;
        if (s.top + i.y1 - ny + 4 >= s.bottom) ny = i.y1 + 5 - vh;
        // A field close to the content's edge would ask for a negative scroll: x 4 gives 4 - 9 =
        // -5, which becomes 0.
        nx = std::max(nx, 0);
        ny = std::max(ny, 0);
        // The new position goes both into the record and to the sheet, because screen_of() reads
        // the sheet's value for a created area.
        if (nx != s.sx || ny != s.sy) {
            a.scroll_x = nx;
            a.scroll_y = ny;
            Set_Scrollable_Area_PS(a.area_id, nx, ny);
            VA_Set_Slider_Activity(a);
        }
        VA_Redraw(a);
        // Taken again after the scroll; with the old snapshot the editor would open where the
        // field used to be.
        s = screen_of(a);
        result = edit_field(a, i, s);
    }
    VA_Redraw(a);
    return 1;
}

// Handles one press in the area. Items are tested in the order they were added and the first one
// hit wins, so of two overlapping items the earlier acts. Returns 1 when something was hit or a
// selection was cleared, 0 otherwise.
int click(ViewArea& a) {
    const Screen s = screen_of(a);
    const int mx = M_XPOS, my = M_YPOS;
    bool reset = false;
    // Value texts act as a selection: all their non-zero targets are cleared before the hit test,
    // and a hit then writes the new value. A click on empty ground thus deselects.
    for (auto& ip : a.items)
        if (ip->kind == VA_VALUE_TEXT && ip->target && *ip->target != 0) {
            *ip->target = 0;
            reset = true;
        }
    for (std::size_t k = 0; k < a.items.size(); ++k) {
        ViewAreaItem& i = *a.items[k];
        const int sx = s.X(i.x1), sy = s.Y(i.y1);
        bool acted = false;
        switch (i.kind) {
            case VA_CHECK_BOX:
            case VA_OPTION:
                if (!i.is_active()) break;
                // The y of a text is its baseline, so the target reaches further up than down. For
                // a text at screen (100, 50) it covers rows 40 to 52 and starts at column 80,
                // where the box is.
                if (mx >= sx - 20 && my >= sy - 10 && my <= sy + 2 && mx <= sx + text_hit_width(i)) {
                    if (i.variable) {
                        // Any non-zero value toggles to 0. An option stores its own number
                        // instead; options sharing one variable form a group, and clicking the
                        // chosen one again writes the same number and runs the callback again.
                        if (i.kind == VA_CHECK_BOX) *i.variable = *i.variable == 0 ? 1 : 0;
                        else *i.variable = i.aux;
                        if (i.change) i.change(*i.variable);
                    }
                    // Set even when no variable is bound, so the click is used up and reported as
                    // handled.
                    acted = true;
                }
                break;
            case VA_VALUE_TEXT:
                if (mx >= sx - 2 && my >= sy - 9 && my <= sy + 2 && mx <= sx + Font_Text_Width(i.text, i.font) + 2) {
                    if (i.target) *i.target = i.value;
                    acted = true;
                }
                break;
            case VA_HOT_SPOT:
                if (mx >= sx && mx <= s.X(i.x2) && my >= sy && my <= s.Y(i.y2)) {
                    if (i.target) *i.target = i.value;
                    acted = true;
                }
                break;
            case VA_BITMAP_BUTTON:
                if (!i.is_active()) break;
                if (mx >= sx && mx <= s.X(i.x2) && my >= sy && my <= s.Y(i.y2)) {
                    // The pressed look stays until the button is released, and the variable is
                    // written after that, wherever the mouse is by then. A bitmap button keeps its
                    // value in the font member.
                    draw_button_frame(a, i, 3);
                    wait_area_release();
                    draw_button_frame(a, i, 1);
                    if (i.variable) *i.variable = i.font;
                    acted = true;
                }
                break;
            case VA_NUMBER_INPUT:
            case VA_TEXT_INPUT:
            case VA_LIST_CHOICE: {
                if (!i.is_active()) break;
                // A number field is as wide as its formatted value, so its click range changes
                // with the number. Without a bound number the width is that of 0.0.
                const int fw = i.kind == VA_NUMBER_INPUT ? Font_Text_Width(Format_View_Area_Number(i.text, i.number ? *i.number : 0.0), i.font)
                               : i.kind == VA_TEXT_INPUT ? i.y2 * x_width()
                                                         : i.aux + 18;
                // Besides the mouse position this demands that the field is in view: its baseline
                // at least 12 pixels below the visible top and more than 2 above the bottom. A
                // click on a field cut off there is not taken by it.
                if (mx >= sx - 6 && my >= sy - 13 && my <= sy + 5 && i.y1 - s.sy >= 12 && sy + 2 < s.bottom &&
                    mx <= sx + fw + 6)
                    return edit_inputs(a, k);
                break;
            }
            case VA_BITMAP_LIST:
                if (!i.is_active()) break;
                // Unlike the text fields, this one is placed by its top-left corner, so the range
                // runs downwards from y.
                if (mx >= sx && mx <= sx + i.x2 + 20 && my >= sy && my <= sy + i.y2 + 5) return edit_inputs(a, k);
                break;
            case VA_TEXT_EDITOR:
                if (mx >= sx && mx <= s.X(i.x2) && my >= sy && my <= s.Y(i.y2)) {
                    Editor_Edit(&i, sx, sy, s.X(i.x2), s.Y(i.y2));
                    return 0;  // the click that ended the editing reaches the sheet
                }
                break;
            default: break;
        }
        // Redrawn before waiting for the release, so the change shows while the button is still
        // down. Without the wait, the next call of the handler would see the same press and, for a
        // check box, toggle it back.
        if (acted) {
            VA_Redraw(a);
            wait_area_release();
            return 1;
        }
    }
    // Nothing was hit, but cleared selections must still vanish from the screen and count as a
    // change for the caller.
    if (reset) VA_Redraw(a);
    wait_area_release();
    return reset ? 1 : 0;
}

// ---- drop-down lists ----

struct DropColours {
    int background, highlight, track, black, white, red;
};
DropColours drop_colours() {
    return {Nearest_RGB_Color(235, 255, 255), Nearest_RGB_Color(0, 80, 150), Nearest_RGB_Color(201, 237, 237),
            Nearest_RGB_Color(0, 0, 0), Nearest_RGB_Color(255, 255, 255), Nearest_RGB_Color(255, 0, 0)};
}

// State of an open list, shared by drawing and event code. `first` is the top visible entry and
// stays within 0 and count - rows; `highlight` is an index into the whole list, not a row on the
// screen. The box is rows * row + 6 pixels high.
struct Drop {
    int left = 0, top = 0, right = 0, bottom = 0;
    int row = 13;
    int rows = 0, count = 0, first = 0, highlight = 0;
    bool slider = false;
    // The left button as the last message left it, and, while it is held on
    // a slider arrow, the arrow's direction (-1 up, 1 down; 0 none).
    bool button_down = false;
    int held_arrow = 0;
    // The thumb was pressed and is dragged while the button is held.
    bool held_thumb = false;
};

// The thumb of the slider: its top and height.
void thumb_of(const Drop& d, int* top, int* height) {
    // The arrows take 16 pixels at each end. For a box from 100 to 236 with 10 of 40 entries
    // visible the track is 104, the thumb 10 * 104 / 40 = 26 high, and at first entry 15 its top
    // is 116 + 78 * 15 / 30 = 155. The lower limits keep the thumb large enough to grab and the
    // divisors above zero.
    const int track = d.bottom - d.top - 32;
    *height = std::max(6, d.rows * track / std::max(d.count, 1));
    *top = d.top + 16 + (track - *height) * d.first / std::max(d.count - d.rows, 1);
}

// Drawn after the rows and over them, in the box's rightmost 15 columns.
void draw_slider(const Drop& d, const DropColours& c) {
    if (!d.slider) return;
    const int x1 = d.right - 15, x2 = d.right - 1;
    pxFgc(c.track);
    pxRect(x1, d.top + 15, x2, d.bottom - 15);
    pxFgc(c.black);
    VA_Draw_Mask(VA_MASK::ArrowUp, x1 + 1, d.top + 2, x1 + 13, d.top + 14);
    VA_Draw_Mask(VA_MASK::DropDown, x1 + 1, d.bottom - 14, x1 + 13, d.bottom - 2);
    int ty = 0, thumb = 0;
    thumb_of(d, &ty, &thumb);
    pxFgc(c.white);
    pxRect(x1 + 1, ty, x2 - 1, ty + thumb);
    pxFgc(c.black);
    Draw_Outline_Rect(x1 + 1, ty, x2 - 1, ty + thumb);
}

// The slider arrow under the mouse: -1 up, 1 down, 0 none.
int arrow_at(const Drop& d, int x, int y) {
    if (!d.slider || x < d.right - 15 || x > d.right || y < d.top || y > d.bottom) return 0;
    if (y <= d.top + 15) return -1;
    if (y >= d.bottom - 15) return 1;
    return 0;
}

// Scrolls the visible entries to start at `first` (within the list); the
// highlight keeps its row.
void scroll_to(Drop& d, int first) {
    // With first 4 and highlight 6, scrolling to 5 moves the highlight to 7. At either end of the
    // list `first` is clamped and then the highlight does not move either.
    const int row_of_highlight = d.highlight - d.first;
    d.first = std::clamp(first, 0, std::max(d.count - d.rows, 0));
    d.highlight = std::clamp(d.first + row_of_highlight, 0, d.count - 1);
}

// Confirmed is the Enter key and leads on to the next field; Taken is a mouse click and ends the
// walk. Both store the choice. Cancelled leaves the variable as it was.
enum class DropEnd { Open, Confirmed, Taken, Cancelled };

// The repeat of an arrow held down: one entry per time-out.
constexpr int kArrowRepeatMs = 100;

// One message of an open drop-down list.
DropEnd drop_event(Drop& d) {
    // Waits for one message and changes the state accordingly; it draws nothing, as run_drop
    // repaints before the next call. The order of the tests matters: time-outs, keys and the wheel
    // return early, before the mouse position is read as a click or a hover.
    VURMessage m;
    InitVURMessage(&m);
    int mask = 0x14022;
    // While the button is held on an arrow, the wait ends after the repeat
    // time too.
    if (d.held_arrow != 0) {
        mask |= VUR_MSG_TIMEOUT;
        m.words[6] = kArrowRepeatMs;
    }
    const int kind = GetVURMessage(mask, &m);
    // Must be computed before button_down is updated: a press is the change from up to down, and a
    // held button must not count again with each message.
    const bool press = M_LEFT && !d.button_down;
    d.button_down = M_LEFT != 0;
    if (kind == VUR_MSG_KIND_NONE) return DropEnd::Cancelled;  // nothing more comes: closed without change
    if (kind == VUR_MSG_KIND_TIMEOUT) {
        // A time-out scrolls on only while the button is down and the mouse is still on the arrow
        // first pressed; otherwise the repeat stops.
        if (d.held_arrow != 0 && M_LEFT && arrow_at(d, M_XPOS, M_YPOS) == d.held_arrow)
            scroll_to(d, d.first + d.held_arrow);
        else
            d.held_arrow = 0;
        return DropEnd::Open;
    }
    // A release, or the mouse off the arrow held, ends the repeat.
    if (!M_LEFT || arrow_at(d, M_XPOS, M_YPOS) != d.held_arrow) d.held_arrow = 0;
    if (kind == VUR_MSG_KIND_KEY) {
        const int key = getkey();
        if (key == 328 || key == 336) {
            // The highlight stops at both ends, and the visible window follows it. With 10 rows
            // from entry 0 and the highlight on 9, one step down gives highlight 10 and first
            // entry 1.
            d.highlight = std::clamp(d.highlight + (key == 336 ? 1 : -1), 0, d.count - 1);
            if (d.highlight < d.first) d.first = d.highlight;
            if (d.highlight >= d.first + d.rows) d.first = d.highlight - d.rows + 1;
            return DropEnd::Open;
        }
        // Any key other than the two arrows and Enter closes the list without a choice.
        return key == 13 ? DropEnd::Confirmed : DropEnd::Cancelled;
    }
    const bool in_list = M_XPOS >= d.left && M_XPOS <= d.right && M_YPOS >= d.top && M_YPOS <= d.bottom;
    const bool on_slider = d.slider && in_list && M_XPOS >= d.right - 15;
    if (M_SCROLL != 0 && in_list) {
        if (d.slider) {
            // The highlight moves by the distance really scrolled, so it keeps its row and stands
            // still once the list has reached its end. In a list without a slider the wheel has no
            // effect.
            const int step = M_SCROLL < 0 ? 1 : -1;
            const int first = std::clamp(d.first + step, 0, d.count - d.rows);
            d.highlight = std::clamp(d.highlight + (first - d.first), 0, d.count - 1);
            d.first = first;
        }
        return DropEnd::Open;
    }
    if (M_LEFT && press) {
        if (on_slider) {
            const int arrow = arrow_at(d, M_XPOS, M_YPOS);
            if (arrow != 0) {
                // A press on an arrow scrolls one entry at once and then one
                // every time-out while the button stays on it.
                scroll_to(d, d.first + arrow);
                d.held_arrow = arrow;
                return DropEnd::Open;
            }
            // The track above or below the thumb jumps to the first or the
            // last page; the thumb is dragged.
            int ty = 0, thumb = 0;
            thumb_of(d, &ty, &thumb);
            if (M_YPOS < ty) scroll_to(d, 0);
            else if (M_YPOS > ty + thumb) scroll_to(d, d.count - d.rows);
            else d.held_thumb = true;
        } else if (in_list) {
            // The rows begin 2 pixels below the top edge. With top 100 and rows of 13, a click at
            // y 130 is row 28 / 13 = 2. The clamp takes care of the pixels below the last row.
            d.highlight = std::clamp(d.first + (M_YPOS - d.top - 2) / d.row, 0, d.count - 1);
            return DropEnd::Taken;
        } else {
            return DropEnd::Cancelled;
        }
    }
    // A press on the thumb reaches this in the same call, so the thumb's top moves to the mouse at
    // once. Leaving the slider column pauses the drag; coming back with the button still held
    // resumes it.
    if (M_LEFT && d.held_thumb && on_slider) {
        int ty = 0, thumb = 0;
        thumb_of(d, &ty, &thumb);
        // The inverse of the position in thumb_of: with track 104, thumb 26 and 30 hidden entries,
        // a mouse 39 pixels into the track gives 39 * 30 / 78 = entry 15.
        scroll_to(d, (M_YPOS - d.top - 16) * std::max(d.count - d.rows, 1) / std::max(d.bottom - d.top - 32 - thumb, 1));
        return DropEnd::Open;
    }
    if (!M_LEFT) d.held_thumb = false;
    // The highlight follows the mouse, so Enter takes the entry the mouse was last moved over.
    if (in_list && !on_slider) d.highlight = std::clamp(d.first + (M_YPOS - d.top - 2) / d.row, 0, d.count - 1);
    return DropEnd::Open;
}

// The red open marker on the field's button while the list is open: its
// corners on the screen (the disc of the mask in its top left).
struct MarkerBox {
    int x1, y1, x2, y2;
};

// Runs an open list until it closes; the caller has already set the box, row height, row count and
// slider, and draw_rows paints the visible entries. Returns 1 only after Enter, which is what
// makes edit_inputs go on. Without an index the list starts at entry 0 and the choice is not
// stored.
template <class DrawRows>
int run_drop(Drop& d, int* index, const MarkerBox& marker, DrawRows draw_rows) {
    const DropColours c = drop_colours();
    int cx1, cy1, cx2, cy2;
    // The clip view is narrowed to the list below and has to be put back for whoever draws next.
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    const int mouse_x = M_XPOS, mouse_y = M_YPOS;
    d.highlight = std::clamp(index ? *index : 0, 0, std::max(d.count - 1, 0));
    // Opens with the current entry about mid-window. For 40 entries and 10 rows, entry 20 starts
    // the window at 15, while entry 38 is held at 30 so that no empty rows show.
    d.first = d.slider ? std::max(0, std::min(d.count - d.rows, d.highlight - d.rows / 2)) : 0;
    // Both rectangles are saved before anything is painted, so they hold the plain sheet, and they
    // are restored in reverse order at the end.
    Save_Screen_Rectangle(d.left, d.top, d.right, d.bottom);
    Save_Screen_Rectangle(marker.x1, marker.y1, marker.x2, marker.y2);
    {
        ScreenDrawGuard g;
        pxFgc(c.red);
        VA_Draw_Mask(VA_MASK::OpenMarker, marker.x1, marker.y1, marker.x2, marker.y2);
    }
    // The mouse is not confined to the list: a click outside it must stay
    // possible, as it is the way to close the list without a change.
    msStCu(d.left + (d.right - d.left) / 2, d.top + (d.highlight - d.first) * d.row + 6);
    int result = 0;
    // The list is repainted whole before each message. Running out of turns ends it like a cancel,
    // with nothing stored.
    for (int guard = 0; guard < 100000; ++guard) {
        {
            ScreenDrawGuard g;
            pxView(d.left, d.top, d.right, d.bottom);
            pxFgc(c.background);
            pxRect(d.left, d.top, d.right, d.bottom);
            VA_Dotted_Frame(d.left, d.top, d.right, d.bottom, c.black);
            draw_rows(d, c);
            draw_slider(d, c);
        }
        const DropEnd end = drop_event(d);
        if (end == DropEnd::Open) continue;
        if (end == DropEnd::Confirmed || end == DropEnd::Taken) {
            if (index) *index = d.highlight;
            result = end == DropEnd::Confirmed ? 1 : 0;
        }
        break;
    }
    msStCu(mouse_x, mouse_y);
    Restore_Screen_Rectangle(marker.x1, marker.y1, marker.x2, marker.y2);
    Restore_Screen_Rectangle(d.left, d.top, d.right, d.bottom);
    pxView(cx1, cy1, cx2, cy2);
    return result;
}

}  // namespace

void Draw_Outline_Rect(int x1, int y1, int x2, int y2) {
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

void Text_List_Geometry(int field_width, int count, int x, int y, int* left, int* top, int* width, int* rows,
                        bool* slider) {
    *width = VA_Even(field_width) + 32;
    *left = x - 7;
    // Entries take 13 pixels and the frame 6. On a screen 768 high, 12 entries (162 pixels) for a
    // baseline at 600 do not fit in the 138 below, so the list goes above: top 600 - 162 - 13 =
    // 425, bottom 587.
    const int full = count * 13 + 6;
    *rows = count;
    *slider = false;
    if (full < NPIXEL_Y - y - 30) {
        *top = y + 5;
    } else if (full < y - 30) {
        *top = y - full - 13;
    } else {
        *slider = true;
        // Neither side holds the full list, so the roomier one gets a scrolling list. For 100
        // entries at baseline 600 that is above, with (600 - 48) / 13 = 42 rows and top 600 - 546
        // - 19 = 35.
        const bool above = y > NPIXEL_Y - y;
        const int space = above ? y : NPIXEL_Y - y;
        *rows = std::max((space - 48) / 13, 1);
        *top = above ? y - *rows * 13 - 19 : y + 5;
    }
}

int Pick_From_Text_List(int x, int y, ViewAreaItem* item) {
    // An empty list opens nothing and returns 0, which also stops the walk through the fields. For
    // list items aux2 is the number of entries.
    if (!item || item->aux2 <= 0 || !item->entries) return 0;
    Drop d;
    int width = 0;
    Text_List_Geometry(item->aux, item->aux2, x, y, &d.left, &d.top, &width, &d.rows, &d.slider);
    d.count = item->aux2;
    d.row = 13;
    d.right = d.left + width;
    d.bottom = d.top + d.rows * 13 + 6;
    const int font = item->font;
    const ViewAreaListEntry* entries = item->entries;
    const MarkerBox marker{d.right - 14, y - 9, d.right - 4, y + 1};
    return run_drop(d, item->variable, marker, [&](const Drop& dd, const DropColours& c) {
        // Pop_RFont with the font before the texts and Push_RFont after them form a pair; leaving
        // the function between them would break it.
        Pop_RFont(font);
        for (int k = 0; k < dd.rows && dd.first + k < dd.count; ++k) {
            const int e = dd.first + k;
            const int base = dd.top + 13 * (k + 1);
            if (e == dd.highlight) {
                pxFgc(c.highlight);
                // The bar stops short of the slider's columns. The text on it is drawn in the
                // background colour, since the entry's own colour might not be readable there.
                pxRect(dd.left + 2, base - 11, dd.right - 2 - (dd.slider ? 15 : 0), base + 3);
                pxFgc(c.background);
            } else {
                pxFgc(entries[e].colour);
            }
            pxText(x, base, entries[e].text ? entries[e].text : "", -1);
        }
        Push_RFont();
    });
}

void Bitmap_List_Geometry(int area_top, int area_bottom, int x, int y, int image_width, int image_height, int count,
                          int* left, int* top, int* width, int* rows, bool* slider) {
    // The field's height: the image height made odd, plus 5. An image 16 high gives 22, one 15
    // high gives 20.
    const int box_height = image_height + ((image_height & 1) ? 0 : 1) + 5;
    const int row = image_height + 4;
    const int full = count * row + 6;
    *width = VA_Even(image_width) + 20;
    *left = x;
    // Room is measured against the area here, not against the screen as for text lists, and y is
    // the field's top edge.
    const int below = area_bottom - y - box_height, above = y - area_top;
    *rows = count;
    *slider = false;
    if (full < below - 7) {
        *top = y + box_height;
    } else if (full < above - 15) {
        *top = y - full;
    } else if (below < above - 8) {
        *slider = true;
        *rows = std::max((above - 33) / row, 1);
        *top = y - *rows * row - 6;
    } else {
        *slider = true;
        *rows = std::max((below - 25) / row, 1);
        *top = y + box_height;
    }
    // A long list takes the room below the field down to the screen's
    // bottom, up to half its entries.
    if (count > 3 * *rows) {
        // With 40 entries of 20 pixels, 5 rows so far and y 300 on a screen 768 high, (768 - 300 -
        // 20 - 10) / 20 = 21 would fit and half the list, 20, is taken. The slider stays on,
        // because a list that fits whole never gets here.
        const int fit = (NPIXEL_Y - y - row - 10) / row;
        if (fit > *rows) {
            *rows = std::min(fit, count / 2);
            *top = y + box_height;
        }
    }
}

int Pick_From_Bitmap_List(int area_top, int area_bottom, int x, int y, ViewAreaItem* item) {
    if (!item || item->aux2 <= 0) return 0;
    const int iw = item->x2, ih = item->y2;
    Drop d;
    d.row = ih + 4;
    d.count = item->aux2;
    int width = 0;
    Bitmap_List_Geometry(area_top, area_bottom, x, y, iw, ih, d.count, &d.left, &d.top, &width, &d.rows, &d.slider);
    // The slider takes the 15 pixels right of the images.
    d.right = d.left + width;
    d.bottom = d.top + d.rows * d.row + 6;
    const std::string file = item->text;
    // The right end of the field's box, with an odd image width rounded up: 33 counts as 34. The
    // marker is placed from it, not from the list, whose own right edge is set separately.
    const int box_right = x + iw + (iw & 1) + 20;
    const MarkerBox marker{box_right - 14, y + 4, box_right - 4, y + 15};
    return run_drop(d, item->variable, marker, [&](const Drop& dd, const DropColours& c) {
        for (int k = 0; k < dd.rows && dd.first + k < dd.count; ++k) {
            const int e = dd.first + k;
            const int rt = dd.top + k * dd.row;
            if (e == dd.highlight) {
                pxFgc(c.white);
                pxRect(dd.left + 1, rt + 1, dd.left + iw + 4, rt + ih + 4);
            }
            // The images are stacked in one file, so entry 3 of height 16 starts at row 48. The
            // white backing must be painted before the image and the double outline after it, or
            // the image would cover them.
            pxDrawPartialTransparentDIB(file.c_str(), 0, e * ih, iw, e * ih + ih, dd.left + 3, rt + 3,
                                        dd.left + 3 + iw - 1, rt + 3 + ih - 1, 201, -1, 255, 255, 255);
            if (e == dd.highlight) {
                pxFgc(c.highlight);
                Draw_Outline_Rect(dd.left + 1, rt + 1, dd.left + iw + 4, rt + ih + 4);
                Draw_Outline_Rect(dd.left + 2, rt + 2, dd.left + iw + 3, rt + ih + 3);
            }
        }
    });
}

// ---- tooltip ----

void Tooltip_Box(const char* text, int mouse_x, int mouse_y, int* x1, int* y1, int* x2, int* y2) {
    // Splits at line breaks, up to 50 lines. An empty or null text still yields one empty line, so
    // the box has a height.
    std::vector<std::string> lines;
    std::string all = text ? text : "";
    std::size_t start = 0;
    while (true) {
        const std::size_t end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos || lines.size() >= 50) break;
        start = end + 1;
    }
    // Measured in the font Show_Tooltip draws with; the two must use the same number or the text
    // will not fit its box.
    Pop_RFont(4096);
    int w = 0;
    for (const auto& l : lines) w = std::max(w, Text_Width(l));
    const int height = RFONT_HEIGHT * static_cast<int>(lines.size()) + 5;
    Push_RFont();
    int left = mouse_x, top = mouse_y + 20;
    int right = left + w + 10, bottom = top + height;
    // Shifts the box without shrinking it. On a screen 1024 wide, a right edge of 1050 becomes
    // 1015 and the left edge moves by the same 35 pixels.
    if (right >= NPIXEL_X - 8) {
        left -= right - (NPIXEL_X - 9);
        right = NPIXEL_X - 9;
    }
    if (bottom >= NPIXEL_Y - 8) {
        top -= bottom - (NPIXEL_Y - 9);
        bottom = NPIXEL_Y - 9;
    }
    *x1 = left;
    *y1 = top;
    *x2 = right;
    *y2 = bottom;
}

void Show_Tooltip(const char* text, int show) {
    Tooltip& t = Tip();
    // A tooltip still on the screen is removed first, before the new area is saved; otherwise the
    // saved picture would contain the old one.
    if (t.shown) {
        Restore_Screen_Rectangle(t.x1, t.y1, t.x2, t.y2);
        t.shown = false;
    }
    if (!text || show != 1) return;
    Tooltip_Box(text, M_XPOS, M_YPOS, &t.x1, &t.y1, &t.x2, &t.y2);
    Save_Screen_Rectangle(t.x1, t.y1, t.x2, t.y2);
    t.shown = true;
    ScreenDrawGuard g;
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    pxRect(t.x1, t.y1, t.x2, t.y2);
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    Draw_Outline_Rect(t.x1, t.y1, t.x2, t.y2);
    Pop_RFont(4096);
    std::string all = text;
    std::size_t start = 0;
    // Must split and stop exactly as Tooltip_Box does, since the box was sized for those lines.
    // Counting starts at 1 because texts are placed by their baseline.
    for (int k = 1;; ++k) {
        const std::size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        pxText(t.x1 + 5, t.y1 + k * RFONT_HEIGHT, line.c_str(), -1);
        if (end == std::string::npos || k >= 50) break;
        start = end + 1;
    }
    Push_RFont();
}

bool Tooltip_Shown() { return Tip().shown; }

// ---- waiting ----

void Wait_View_Area_Event(int slot) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return;
    // Taken once for the whole wait. That holds because wheel, press and leaving the rectangle all
    // end the wait, so a scroll by the user is handled by the caller.
    const Screen s = screen_of(*a);
    int rx1 = s.left, ry1 = s.top, rx2 = s.right, ry2 = s.bottom;
    // A wait rectangle is given in content pixels and replaces the area's own rectangle as the
    // region whose leaving ends the wait.
    if (a->wait_rect) {
        rx1 = s.X(a->wait_x1);
        ry1 = s.Y(a->wait_y1);
        rx2 = s.X(a->wait_x2);
        ry2 = s.Y(a->wait_y2);
    }
    int mask = 0x2 | 0x20 | 0x4000 | 0x80000;
    // Keys are requested only if a key can end the wait; otherwise they are left unread in the
    // queue.
    if (VA_Short_Key_On() || a->key_return) mask |= VUR_MSG_KEYS;
    if (a->right_click_return) mask |= 0x8;
    if (a->stop_flag) mask |= VUR_MSG_TIMEOUT;
    ViewAreaItem* hovered = nullptr;
    bool cursor_set = false;
    // Undoes the hover look. The tooltip goes first: the picture saved under it may contain the
    // highlighted button, and restoring that after the button was redrawn would bring the
    // highlight back.
    auto leave_hover = [&] {
        if (!hovered) return;
        Show_Tooltip(nullptr, 0);
        if (hovered->kind == VA_BITMAP_BUTTON) draw_button_frame(*a, *hovered, 1);
        if (cursor_set) setMouseCursor(0);
        cursor_set = false;
        hovered = nullptr;
    };
    auto inside = [](int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
    for (int guard = 0; guard < 100000; ++guard) {
        if (a->stop_flag && *a->stop_flag) break;
        VURMessage m;
        InitVURMessage(&m);
        // The time-out wakes the loop so that the stop flag is looked at even when no input comes.
        if (a->stop_flag) m.words[6] = 100;
        // With nothing more to read (the scripted backend's "no message"),
        // the wait ends: the sheet's loop takes the next entry.
        if (GetVURMessage(mask, &m) == 0 && !(a->stop_flag && *a->stop_flag)) break;
        // These events belong to the caller, so they end the wait untouched; the handler and the
        // sheet then read the same mouse and key state.
        if (!inside(M_XPOS, M_YPOS, rx1, ry1, rx2, ry2) || M_LEFT || M_SCROLL != 0 || getkeymask() == 1) break;
        const int key = (mask & VUR_MSG_KEYS) ? hitkey() : -1;
        if (key != -1 && (a->key_return || short_key(key))) break;
        if (M_RIGHT && a->right_click_return) break;
        if (hovered && !inside(M_XPOS, M_YPOS, s.X(hovered->x1), s.Y(hovered->y1), s.X(hovered->x2), s.Y(hovered->y2)))
            leave_hover();
        if (!hovered) {
            // The first suitable item under the mouse gets the hover. Hot spots take part only if
            // they have a cursor or a tip, buttons only while active.
            for (auto& ip : a->items) {
                ViewAreaItem& i = *ip;
                const bool candidate = (i.kind == VA_BITMAP_BUTTON && i.is_active()) ||
                                       (i.kind == VA_HOT_SPOT && (i.aux != 0 || (i.has_text && !i.text.empty())));
                if (!candidate || !inside(M_XPOS, M_YPOS, s.X(i.x1), s.Y(i.y1), s.X(i.x2), s.Y(i.y2))) continue;
                hovered = &i;
                if (i.kind == VA_BITMAP_BUTTON) {
                    // Drawn before the tooltip appears, so that the tip lies on top and its saved
                    // picture matches what was beneath it.
                    draw_button_frame(*a, i, 2);
                    if (i.colour) {
                        setMouseCursor(i.colour);
                        cursor_set = true;
                    }
                    if (i.has_text2) Show_Tooltip(i.text2.c_str(), 1);
                } else {
                    if (i.aux) {
                        setMouseCursor(i.aux);
                        cursor_set = true;
                    }
                    if (!i.text.empty()) Show_Tooltip(i.text.c_str(), 1);
                }
                break;
            }
        }
    }
    // Every way out of the loop passes here, so no tip, cursor or highlight outlives the wait.
    leave_hover();
}

// ---- the handler ----

int Handle_View_Area_Event(int slot) {
    ViewArea* a = View_Area_Record(slot);
    if (!a) return 0;
    // Waits only while the button is up. The press that ends the wait is then handled by this same
    // call, so the caller does not need a second one.
    if (!M_LEFT) Wait_View_Area_Event(slot);
    if (getkeymask() == 1) return 0;
    if (M_LEFT) return click(*a);
    if (!VA_Short_Key_On()) return 0;
    const int key = hitkey();
    if (key == -1) return 0;
    const auto& k = View_Area_Short_Keys();
    auto take = [&](int value, int* target) {
        // Without a target the key is left in the queue and 0 returned, so others can still use
        // it. With one, the value is written and the key removed, or the next call would act on it
        // again.
        if (!target) return 0;
        *target = value;
        getkey();
        return 1;
    };
    // The sheet must define the short key and the area must have a target; a missing short key
    // falls through to the final 0 and leaves the key queued.
    if (key == 27 && k.sheet_break) return take(a->esc_value, a->esc_target);
    if (key == 13 && k.sheet_ok) return take(a->ok_value, a->ok_target);
    if (key == 315 && k.sheet_help) return take(a->help_value, a->help_target);
    return 0;
}
