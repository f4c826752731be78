// The multi-line text editor item of the view areas: lays out and draws the
// caller's buffer wrapped at the box width, and runs the editing mode (caret,
// selection, clipboard, special characters) from a click into its box until a
// click outside it.

#include "ui/text_editor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/environment.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tools.h"
#include "ui/view_area_internal.h"

namespace {

// Wraps a caller-owned character buffer into a table of line starts, draws it and edits it in
// place. Editor_Edit stores the box and buffer in the state, makes that state the current one and
// turns mouse, wheel and key events into changes of caret, selection and text. After a change of
// text the line table has to be rebuilt before a caret position is turned into a line, so the
// editing functions run relayout and then refresh. The table ends with an extra entry holding the
// text length, so a table of n entries describes n − 1 lines.
TextEditState*& current() {
    static TextEditState* editor = nullptr;
    return editor;
}

// Row pitch in pixels; drawing, caret placement and mouse hits all divide or multiply by it, so
// they stay in step.
constexpr int kLineHeight = 14;

int selection_colour() { return Nearest_RGB_Color(153, 180, 209); }

// Index of the line that holds the buffer position.
int line_of(const TextEditState& s, int pos) {
    int line = 0;
    const int count = static_cast<int>(s.lines.size());
    for (int k = 0; k + 1 < count; ++k)
        if (s.lines[static_cast<std::size_t>(k)] <= pos) line = k;
    return line;
}

// Indexes are clamped, so asking for the line behind the last one answers the closing entry, the
// text length. Editor_Key uses this to find where the last line ends.
int line_start(const TextEditState& s, int line) {
    if (s.lines.empty()) return 0;
    line = std::clamp(line, 0, static_cast<int>(s.lines.size()) - 1);
    return s.lines[static_cast<std::size_t>(line)];
}

// Characters of a line without its line feed.
int line_length(const TextEditState& s, int line) {
    const int start = line_start(s, line);
    const int end = line + 1 < static_cast<int>(s.lines.size()) ? line_start(s, line + 1) : start;
    int n = end - start;
    if (n > 0 && s.buffer[end - 1] == '\n') --n;
    return n;
}

// The furthest place the mouse and the movement keys can put the caret: on the last character, not
// behind it; 0 for an empty text.
int last_char(const TextEditState& s) { return std::max(s.length - 1, 0); }

// Uses the box Editor_Edit stored in the state, so that box has to be set first.
void redraw(TextEditState& s) {
    if (!s.item) return;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    Editor_Draw_Text(s.item, s.left, s.top, s.right, s.bottom);
    pxView(cx1, cy1, cx2, cy2);
}

// Erases a drawn caret with a line in the background colour.
void erase_caret(TextEditState& s) {
    // A caret_x of 0 means that no caret is on the screen. The line's ends must match those in
    // Editor_Draw_Caret, or parts of the old caret stay.
    if (s.caret_x == 0) return;
    pxFgc(s.background);
    pxLine(s.caret_x, s.caret_y - 10, s.caret_x, s.caret_y + 4);
    s.caret_x = 0;
}

// After a change of text, caret or selection.
void refresh(TextEditState& s) {
    // The order matters: the redraw fills the box and would cover a caret drawn earlier, and
    // scrolling may redraw once more, so the caret comes last.
    erase_caret(s);
    redraw(s);
    Editor_Keep_Caret_Visible(&s);
    Editor_Draw_Caret(&s);
}

// The selection is half open, sel_start to just before sel_end; −1 means none, and equal ends
// count as none.
bool has_selection(const TextEditState& s) { return s.sel_start >= 0 && s.sel_end > s.sel_start; }

void clear_selection(TextEditState& s) { s.sel_start = s.sel_end = -1; }

void insert_char(TextEditState& s, char ch) {
    // At max_length the character is dropped silently. The closing zero can land at index
    // max_length, so the buffer needs max_length + 1 bytes.
    if (s.length >= s.max_length) return;
    // The characters behind the caret move up one place; the buffer's zero
    // tail stays.
    std::memmove(s.buffer + s.caret + 1, s.buffer + s.caret, static_cast<std::size_t>(s.length - s.caret));
    // With "abd" and the caret at 2, one byte has moved up, 'c' goes into the gap, and length
    // becomes 4 and caret 3.
    s.buffer[s.caret] = ch;
    ++s.length;
    s.buffer[s.length] = '\0';
    ++s.caret;
}

void delete_at(TextEditState& s, int pos) {
    if (pos < 0 || pos >= s.length) return;
    // Moves the characters behind pos down by one; the zero is written again after that because
    // the move leaves it out. The caret is the caller's business.
    std::memmove(s.buffer + pos, s.buffer + pos + 1, static_cast<std::size_t>(s.length - pos - 1));
    --s.length;
    s.buffer[s.length] = '\0';
}

void relayout(TextEditState& s) {
    Pop_RFont(s.font);
    // The usable width must be the one Editor_Draw_Text takes, otherwise the caret's lines differ
    // from the drawn ones. The font is set around the layout because the wrapping measures text.
    Editor_Layout(s, s.right - s.left - 20);
    Push_RFont();
}

void copy_selection(TextEditState& s) {
    if (!has_selection(s)) return;
    // The selection has no zero behind it in the buffer, so it is copied into a string first.
    // Without a selection the clipboard keeps its content.
    const std::string text(s.buffer + s.sel_start, static_cast<std::size_t>(s.sel_end - s.sel_start));
    VURSetClipboardText(text.c_str());
}

void paste(TextEditState& s) {
    // The selection goes before the clipboard is read, so it is gone even when there is no text to
    // paste.
    Editor_Delete_Selection(&s);
    std::vector<char> buffer(5001, '\0');
    if (!VURGetClipboardText(buffer.data(), 5001)) return;
    buffer[5000] = '\0';
    // Stops at the clipboard's zero or when the editor is full; the rest is dropped. Carriage
    // returns become line feeds, the one character the layout breaks at. The caller has to lay out
    // again.
    for (const char* p = buffer.data(); *p && s.length < s.max_length; ++p)
        insert_char(s, *p == '\r' ? '\n' : *p);
}

}  // namespace

TextEditState* Current_Text_Editor() { return current(); }
void Set_Current_Text_Editor(TextEditState* state) { current() = state; }
void Reset_Text_Editors() { current() = nullptr; }

int Editor_Text_Prefix_Width(const char* text, int n) {
    if (!text || n <= 0) return 0;
    // While an editor with font 0 is being edited, widths come from a fixed pitch of 8 pixels less
    // 3: three characters give 21. In other cases the text is measured in the font set at the
    // moment, so callers set it first.
    if (current() && current()->font == 0) return n * 8 - 3;
    TextBox box;
    pxQTxX(text, n, &box);
    return box.right - box.left;
}

void Editor_Draw_Caret(TextEditState* state) {
    if (!state || !state->buffer) return;
    TextEditState& s = *state;
    erase_caret(s);
    const int line = line_of(s, s.caret);
    // Both ends are included, so visible_lines + 1 rows can carry the caret. Outside them nothing
    // is drawn and caret_x stays 0.
    if (line < s.first_line || line > s.first_line + s.visible_lines) return;
    const int start = line_start(s, line);
    // At a line's start the caret stands on the text's left edge; inside a
    // line two pixels behind the characters before it.
    Pop_RFont(s.font);
    const int d = s.caret > start ? Editor_Text_Prefix_Width(s.buffer + start, s.caret - start) + 2 : 0;
    Push_RFont();
    // The text starts at left + 7. Three characters into a line of font 0 in editing mode, d is 21
    // + 2 = 23 and the caret stands at left + 30; two rows below the first shown line its baseline
    // is top + 44.
    const int x = s.left + 7 + d;
    const int baseline = s.top + 16 + (line - s.first_line) * kLineHeight;
    pxFgc(Nearest_RGB_Color(0, 0, 255));
    pxLine(x, baseline - 10, x, baseline + 4);
    s.caret_x = x;
    s.caret_y = baseline;
}

void Editor_Draw_Indicators(TextEditState* state) {
    if (!state) return;
    TextEditState& s = *state;
    if (s.max_length > 0) {
        pxFgc(Nearest_RGB_Color(255, 140, 140));
        // The gauge grows with the share of max_length used: in a box 207 pixels wide, 50 of 200
        // characters give 50 pixels.
        const int w = static_cast<int>(static_cast<double>(s.length) / s.max_length * (s.right - s.left - 7));
        pxRect(s.left + 2, s.bottom - 3, s.left + 2 + w, s.bottom - 2);
    }
    const int count = static_cast<int>(s.lines.size());
    // The test for more than one entry protects the division by count − 1: an empty text has one
    // entry, and a box under 36 pixels high has no more than 0 visible_lines.
    if (count > s.visible_lines && count > 1) {
        const double h = s.bottom - s.top - 4;
        const int y1 = s.top + 2 + static_cast<int>(static_cast<double>(s.first_line) / (count - 1) * h);
        const int y2 = s.top + 2 + static_cast<int>(static_cast<double>(s.first_line + s.visible_lines + 1) / (count - 1) * h);
        pxFgc(Nearest_RGB_Color(88, 199, 143));
        pxRect(s.right - 3, y1, s.right - 2, y2);
    }
}

void Editor_Keep_Caret_Visible(TextEditState* state) {
    if (!state) return;
    TextEditState& s = *state;
    const int line = line_of(s, s.caret);
    if (line < s.first_line) {
        s.first_line = line;
        redraw(s);
    } else if (line > s.first_line + s.visible_lines) {
        s.first_line = line - s.visible_lines;
        redraw(s);
    }
}

// Each pass finds the end of one line: at the zero, behind a line feed, or where the text gets
// wider than usable. It takes at least one character, so the loop ends. With font 0 in editing
// mode and 60 usable pixels, "hello world" passes the limit at 8 characters (61), goes back to the
// space at 5 and gives the table 0, 6, 11.
void Editor_Layout(TextEditState& s, int usable) {
    s.lines.clear();
    const char* b = s.buffer;
    if (!b) return;
    const int length = static_cast<int>(strnlen(b, static_cast<std::size_t>(std::max(s.max_length, 0)) + 1));
    int start = 0;
    while (start < length) {
        s.lines.push_back(start);
        int n = 0, end = start;
        while (true) {
            const char ch = b[start + n];
            if (ch == '\0') {
                end = start + n;
                break;
            }
            ++n;
            if (ch == '\n') {
                end = start + n;
                break;
            }
            if (Editor_Text_Prefix_Width(b + start, n) > usable) {
                // A line feed directly behind the overflowing character is taken into this line;
                // otherwise it would make an empty line of its own.
                if (b[start + n] == '\n') {
                    end = start + n + 1;
                    break;
                }
                int j = n;
                while (j >= 1 && b[start + j] != ' ') --j;
                // The space stays at the end of the upper line. A word without a usable space is
                // cut behind the character that passed the limit.
                end = j >= 1 ? start + j + 1 : start + n;
                break;
            }
        }
        start = end;
    }
    // The closing entry; for an empty text it is the only one, 0.
    s.lines.push_back(length);
    // The table grows by four as the layout needs it.
    while (s.line_capacity < static_cast<int>(s.lines.size())) s.line_capacity *= 4;
}

void Editor_Draw_Text(ViewAreaItem* item, int left, int top, int right, int bottom) {
    if (!item || !item->editor || !item->buffer) return;
    TextEditState& s = *item->editor;
    s.buffer = item->buffer;
    // Buffer and length are taken anew at each drawing, so text the caller changed in between is
    // shown.
    s.length = static_cast<int>(strnlen(item->buffer, static_cast<std::size_t>(s.max_length) + 1));
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    // Clipped one pixel inside the box, so that a frame drawn round it survives the fill, and to
    // the view already set.
    pxView(std::max(left + 1, cx1), std::max(top + 1, cy1), std::min(right - 1, cx2), std::min(bottom - 1, cy2));
    pxFgc(item->aux2);
    pxRect(left + 1, top + 1, right - 1, bottom - 1);
    // One less than the rows shown: a box 120 pixels high gives 98 / 14 = 7, and rows 0 to 7 are
    // drawn, the last baseline at top + 114.
    s.visible_lines = (bottom - top - 22) / kLineHeight;
    Pop_RFont(s.font);
    Editor_Layout(s, right - left - 20);
    const int count = static_cast<int>(s.lines.size());
    for (int line = s.first_line; line <= s.first_line + s.visible_lines && line + 1 < count; ++line) {
        const int start = line_start(s, line);
        const int n = line_length(s, line);
        const int base = top + 16 + (line - s.first_line) * kLineHeight;
        if (has_selection(s)) {
            const int a = std::max(s.sel_start, start), e = std::min(s.sel_end, start + n + 1);
            if (a < e) {
                pxFgc(selection_colour());
                pxRect(left + 8 + Editor_Text_Prefix_Width(item->buffer + start, a - start), base - 10,
                       left + 8 + Editor_Text_Prefix_Width(item->buffer + start, e - start), base + 2);
            }
        }
        pxFgc(item->colour);
        if (n > 0) pxText(left + 7, base, item->buffer + start, n);
    }
    Push_RFont();
    // The fill went over a drawn caret.
    s.caret_x = 0;
    pxView(cx1, cy1, cx2, cy2);
}

void Editor_Caret_From_Mouse(TextEditState* s) {
    if (!s || !s->buffer) return;
    const int count = static_cast<int>(s->lines.size());
    // Row 0 begins 7 pixels below the top: a pointer 40 pixels down gives 33 / 14 = 2, the third
    // shown row. Places below the text take the last character.
    const int line = std::max((M_YPOS - s->top - 7) / kLineHeight + s->first_line, 0);
    if (line >= count - 1) {
        s->caret = last_char(*s);
        return;
    }
    const int start = line_start(*s, line);
    const int n = line_length(*s, line);
    const int mx = M_XPOS - s->left - 7;
    Pop_RFont(s->font);
    // Picks the character boundary nearest to the pointer; on a tie the left one stays. In font 0,
    // 20 pixels into the line lies 5 from boundary 2 and 3 from boundary 3, so 3 wins.
    int best = 0, best_d = std::abs(mx - 2);
    for (int i = 1; i <= n; ++i) {
        const int d = std::abs(mx - (Editor_Text_Prefix_Width(s->buffer + start, i) + 2));
        if (d < best_d) {
            best = i;
            best_d = d;
        }
    }
    Push_RFont();
    s->caret = std::min(start + best, last_char(*s));
}

void Editor_Move_Caret(int dx, int dlines, TextEditState* s) {
    if (!s || !s->buffer) return;
    if (has_selection(*s)) {
        clear_selection(*s);
        redraw(*s);
    }
    s->caret += dx;
    if (dlines != 0) {
        const int line = line_of(*s, s->caret);
        const int text_lines = std::max(static_cast<int>(s->lines.size()) - 1, 1);
        // On the first line a move up, and on the last a move down, leaves the caret where it is.
        // Longer moves are cut at the first or last line.
        if (!(dlines < 0 && line == 0) && !(dlines > 0 && line >= text_lines - 1)) {
            const int target = std::clamp(line + dlines, 0, text_lines - 1);
            Pop_RFont(s->font);
            const int start = line_start(*s, line);
            // Up and down keep the pixel column, not the character count, because fonts may have
            // varying widths. The caret takes the first place in the target line at or beyond that
            // column, or its end if the line is too short.
            const int column = Editor_Text_Prefix_Width(s->buffer + start, s->caret - start);
            const int tstart = line_start(*s, target);
            const int n = line_length(*s, target);
            int pos = tstart + n;
            for (int i = 0; i <= n; ++i)
                if (Editor_Text_Prefix_Width(s->buffer + tstart, i) >= column) {
                    pos = tstart + i;
                    break;
                }
            Push_RFont();
            s->caret = pos;
        }
    }
    s->caret = std::clamp(s->caret, 0, last_char(*s));
}

void Editor_Delete_Selection(TextEditState* s) {
    if (!s || !has_selection(*s)) return;
    const int a = s->sel_start, e = std::min(s->sel_end, s->length);
    // Closes the gap and clears the bytes freed at the end: "abcdef" with 1 to 3 selected moves
    // "def" to 1, zeroes two bytes and leaves "adef" with the caret at 1.
    std::memmove(s->buffer + a, s->buffer + e, static_cast<std::size_t>(s->length - e));
    std::memset(s->buffer + s->length - (e - a), 0, static_cast<std::size_t>(e - a));
    clear_selection(*s);
    s->caret = a;
    s->length = static_cast<int>(std::strlen(s->buffer));
    relayout(*s);
}

void Editor_Key(TextEditState* s, int key) {
    if (!s || !s->buffer) return;
    // Makes the line table match the buffer before keys that work by lines use it.
    relayout(*s);
    const int visible = std::max(s->visible_lines, 1);
    switch (key) {
        case 1:  // Ctrl+A
            if (s->length > 1) {
                s->sel_start = 0;
                // Leaves the last character out, as the delete key below does.
                s->sel_end = s->length - 1;
                s->caret = s->sel_end;
            }
            break;
        // Copying changes nothing on the screen, so the layout and refresh at the end are skipped.
        case 3: copy_selection(*s); return;
        case 24:
            copy_selection(*s);
            Editor_Delete_Selection(s);
            break;
        case 22: paste(*s); break;
        case 8:
            if (has_selection(*s)) Editor_Delete_Selection(s);
            else if (s->caret > 0) {
                --s->caret;
                delete_at(*s, s->caret);
            }
            break;
        case 339:
            if (has_selection(*s)) Editor_Delete_Selection(s);
            else if (s->caret < s->length - 1) delete_at(*s, s->caret);
            break;
        case 327:
        case 335: {
            clear_selection(*s);
            const int line = line_of(*s, s->caret);
            const int start = line_start(*s, line);
            s->caret = key == 327 ? start : start + std::max(line_start(*s, line + 1) - start - 1, 0);
            s->caret = std::clamp(s->caret, 0, last_char(*s));
            break;
        }
        case 375: clear_selection(*s); s->caret = 0; break;
        case 373: clear_selection(*s); s->caret = last_char(*s); break;
        case 328: Editor_Move_Caret(0, -1, s); break;
        case 336: Editor_Move_Caret(0, 1, s); break;
        case 329: Editor_Move_Caret(0, -visible, s); break;
        case 337: Editor_Move_Caret(0, visible, s); break;
        case 331: Editor_Move_Caret(-1, 0, s); break;
        case 333: Editor_Move_Caret(1, 0, s); break;
        default:
            if (key == 13 || (key >= 32 && key <= 255)) {
                // Typing replaces a selection; a code outside these ranges returns with text and
                // selection unchanged.
                Editor_Delete_Selection(s);
                insert_char(*s, key == 13 ? '\n' : static_cast<char>(key));
            } else {
                return;
            }
            break;
    }
    relayout(*s);
    refresh(*s);
}

int Editor_Insert_Special_Character(int) {
    TextEditState* s = current();
    if (!s) return 0;
    const int ch = Get_UserSelected_SpecialCharacter();
    if (ch < 0) return 0;
    // The selection is deleted after the choice, so a negative answer leaves it as it was. The
    // editor comes from current(), since a menu callback gets no state.
    Editor_Delete_Selection(s);
    insert_char(*s, ch == 13 ? '\n' : static_cast<char>(ch));
    relayout(*s);
    refresh(*s);
    return 0;
}

void Editor_Edit(ViewAreaItem* item, int left, int top, int right, int bottom) {
    if (!item || !item->editor || !item->buffer) return;
    TextEditState& s = *item->editor;
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(std::max(left, cx1), std::max(top, cy1), std::min(right, cx2), std::min(bottom, cy2));
    s.left = left;
    s.top = top;
    s.right = right;
    s.bottom = bottom;
    s.background = item->aux2;
    s.text_colour = item->colour;
    s.buffer = item->buffer;
    s.item = item;
    s.length = static_cast<int>(strnlen(item->buffer, static_cast<std::size_t>(s.max_length) + 1));
    // Has to be set before the first redraw: the width function looks at it to choose the fixed
    // pitch of font 0.
    current() = &s;
    redraw(s);
    Editor_Caret_From_Mouse(&s);
    Editor_Draw_Caret(&s);
    Editor_Draw_Indicators(&s);
    static const MEN_TEXT_t kSpecial[] = {{"Sonderzeichen", 1, nullptr, "_SPEC", 0, Editor_Insert_Special_Character}};
    static const MenuHeader kMenu{1, 13, 0, 0, 0, kSpecial};
    auto inside = [&](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
    while (true) {
        VURMessage m;
        InitVURMessage(&m);
        const int kind = GetVURMessage(0x2 | 0x8 | 0x20 | 0x4000 | VUR_MSG_KEYS, &m);
        if (kind == 0) break;  // nothing more comes: the editing ends as by a click outside
        if (kind == 2) {
            Editor_Key(&s, getkey());
        } else if (M_SCROLL != 0) {
            const int count = static_cast<int>(s.lines.size());
            // The last text line has index count − 2, so scrolling ends when it reaches the lowest
            // row. The caret moves along by a line; otherwise refresh could scroll straight back
            // to it.
            if (M_SCROLL < 0 && s.first_line + s.visible_lines < count - 2) {
                ++s.first_line;
                Editor_Move_Caret(0, 1, &s);
            } else if (M_SCROLL > 0 && s.first_line > 0) {
                --s.first_line;
                Editor_Move_Caret(0, -1, &s);
            }
            refresh(s);
        } else if (M_LEFT) {
            if (!inside(M_XPOS, M_YPOS)) break;
            Editor_Caret_From_Mouse(&s);
            const int press = s.caret, px = M_XPOS, py = M_YPOS;
            bool dragging = false;
            while (M_LEFT) {
                if (GetVURMessage(0x2 | 0x20, nullptr) == 0) break;
                if (!M_LEFT) break;
                // Movement of up to 5 pixels is still a click. Once passed, the limit no longer
                // applies to this drag.
                if (!dragging && std::abs(M_XPOS - px) <= 5 && std::abs(M_YPOS - py) <= 5) continue;
                dragging = true;
                const int count = static_cast<int>(s.lines.size());
                bool scrolled = false;
                if (M_YPOS >= bottom && s.first_line + s.visible_lines < count - 2) {
                    ++s.first_line;
                    scrolled = true;
                } else if (M_YPOS <= top && s.first_line > 0) {
                    --s.first_line;
                    scrolled = true;
                }
                Editor_Caret_From_Mouse(&s);
                s.sel_start = std::min(press, s.caret);
                s.sel_end = std::max(press, s.caret);
                refresh(s);
                // Slows the scrolling while the pointer is held at or beyond the upper or lower
                // edge.
                if (scrolled) VURSleep(50);
            }
            if (!dragging) clear_selection(s);
            refresh(s);
        } else if (M_RIGHT) {
            Menue_Manager(&kMenu);
        }
        // A redraw fills the box over the gauge and scroll indicator, so they are drawn again
        // after each event.
        Editor_Draw_Indicators(&s);
    }
    erase_caret(s);
    clear_selection(s);
    // Outside editing the text is shown from its first line, without caret or selection.
    s.first_line = 0;
    redraw(s);
    current() = nullptr;
    pxView(cx1, cy1, cx2, cy2);
}
