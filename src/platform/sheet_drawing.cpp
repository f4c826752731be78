// Drawing the sheets and their controls.

#include "platform/sheet_model_internal.h"

namespace sheet_impl {

// ---- drawing ----

int face_colour() { return GetVURColor(-1); }

// Leaves the drawing colour set to this one, so callers that go on to draw lines or polygons pick
// their own colour after the fill, not before.
void fill(int x1, int y1, int x2, int y2, int colour) {
    pxFgc(colour);
    pxRect(x1, y1, x2, y2);
}

// The tl colour takes the top and left edges, br the bottom and right. The br pair is drawn last
// and so owns the two corners where the colours meet. Callers pass GetVURColor(-2),
// GetVURColor(-3) for a raised look and swap the two for a sunken one.
void frame_lines(int x1, int y1, int x2, int y2, int tl, int br) {
    pxFgc(tl);
    pxLine(x1, y1, x2, y1);
    pxLine(x1, y1, x1, y2);
    pxFgc(br);
    pxLine(x2, y1, x2, y2);
    pxLine(x1, y2, x2, y2);
}

// Pop_RFont selects the font and Push_RFont ends its use, so the two calls must stay paired. The
// return for empty text comes before the pair for that reason.
void text_at(int x, int baseline, std::string_view text, int colour, int font) {
    if (text.empty()) return;
    Pop_RFont(font);
    pxFgc(colour);
    // A string_view need not end in a zero byte, but pxText gets a C string, hence the copy.
    const std::string t(text);
    pxText(x, baseline, t.c_str(), -1);
    Push_RFont();
}

void text_centred(int x1, int y1, int x2, int y2, std::string_view text, int colour, int font) {
    if (text.empty()) return;
    Pop_RFont(font);
    pxFgc(colour);
    const std::string t(text);
    pxBTxt(x1, y1, x2, y2, t.c_str(), -1, 2 | 16);
    Push_RFont();
}

// Activity 1 alone counts as active here; any other value gets the inactive colour.
int text_colour(const Item& item) { return item.activity == 1 ? BLACK_CI : GetVURColor(-14); }

// Draws around the middle of the box with fixed offsets, so the marks keep their size whatever the
// box measures. The check mark and the cross turn green or red only when the caller's colour is
// black; any other colour, such as that of an inactive item, is kept. An unknown symbol draws
// nothing.
void draw_symbol(const Raster& r, int x1, int y1, int x2, int y2, int colour) {
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    switch (r.symbol) {
        case 1:  // OK: a check mark
            pxFgc(colour == BLACK_CI ? GREEN_CI : colour);
            pxTkLn(cx - 8, cy, cx - 3, cy + 5, 3);
            pxTkLn(cx - 3, cy + 5, cx + 8, cy - 6, 3);
            break;
        case 2:  // cancel: a cross
            pxFgc(colour == BLACK_CI ? RED_CI : colour);
            pxTkLn(cx - 6, cy - 6, cx + 6, cy + 6, 3);
            pxTkLn(cx - 6, cy + 6, cx + 6, cy - 6, 3);
            break;
        case 3:  // copy: two sheets
            pxFgc(colour);
            frame_lines(cx - 8, cy - 7, cx + 2, cy + 5, colour, colour);
            frame_lines(cx - 3, cy - 3, cx + 7, cy + 9, colour, colour);
            break;
        case 4:  // more
            text_centred(x1, y1, x2, y2, "...", colour);
            break;
        default:
            break;
    }
}

// A raster is either a numbered symbol, drawn with lines, or a bitmap in bits when symbol is 0. In
// a bitmap only the set bits are painted, so the background shows through the rest.
void draw_raster(const Raster& r, int x, int y, int colour) {
    if (r.symbol != 0) {
        draw_symbol(r, x, y, x + r.width - 1, y + r.height - 1, colour);
        return;
    }
    // Rows are padded to whole bytes, with the leftmost pixel in the highest bit. A width of 10
    // takes (10 + 7) / 8 = 2 bytes a row, so column 9 of row 3 is in byte 3 * 2 + 1 = 7 under the
    // mask 0x80 >> 1 = 0x40.
    const int bytes = (r.width + 7) / 8;
    // A colour of the raster's own wins over the caller's, so such a picture does not change with
    // the item's activity.
    pxFgc(r.colour >= 0 ? r.colour : colour);
    for (int row = 0; row < r.height; ++row)
        for (int col = 0; col < r.width; ++col) {
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(bytes) + static_cast<std::size_t>(col / 8);
            // The byte index never falls as the loops advance, so once it passes the end of the
            // data no later pixel can have any, and the drawing stops there.
            if (at >= r.bits.size()) return;
            if (r.bits[at] & (0x80u >> (col % 8))) pxDot(x + col, y + row);
        }
}

// The variable holds a zero-based index into the entries. Without a variable, or with an index out
// of range, the result is empty and the closed list shows no text.
std::string list_text(const Item& list) {
    if (!list.ivar) return {};
    const int i = *list.ivar;
    if (i < 0 || i >= static_cast<int>(list.entries.size())) return {};
    return list.entries[static_cast<std::size_t>(i)].second;
}

std::string input_text(const Item& item) {
    if (item.kind == Kind::Text) {
        if (!item.buffer) return {};
        // The length bounds the search for the end, so a buffer filled to its last byte without a
        // terminator is still read only within item.length.
        return std::string(item.buffer, strnlen(item.buffer, static_cast<std::size_t>(item.length)));
    }
    // This is the number at its full width; draw_field puts the fitted form in its place before
    // drawing.
    if (item.kind == Kind::Float && item.dvar) return Format_Number(item.format, *item.dvar);
    return {};
}

// A number as its format writes it, with fewer decimals where that is wider
// than the room (the current font): a field shows its whole value, never
// the tail of it ("1000.000" in a field of six becomes "1000.0", not
// "000.000").
std::string fitted_number(const std::string& format, double value, int room) {
    std::string t = Format_Number(format, value);
    if (Text_Width(t) <= room) return t;
    const std::size_t dot = format.find('.');
    // atoi stops at the first character that is not a digit: for "%8.3f" it reads "3f" and gives
    // 3. A format without a dot gives 0, which leaves the loop below nothing to try.
    int decimals = dot == std::string::npos ? 0 : std::atoi(format.c_str() + dot + 1);
    const char conversion = format.empty() ? 'f' : format.back();
    // Only fixed-point formats can lose decimals this way; a number in any other conversion is
    // returned whole, even if it is too wide.
    if (conversion != 'f') return t;
    std::string shorter = t;
    // Starts one below the format's own count, as that width has just failed: three decimals lead
    // to tries with 2, 1 and 0. If even 0 decimals are too wide, that last text is returned, so
    // the result can still exceed the room.
    for (decimals = std::min(decimals, 12) - 1; decimals >= 0; --decimals) {
        char buffer[64];
        // No field width is given here, so padding that the original format asked for goes as
        // well.
        Num_Snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        shorter = buffer;
        if (Text_Width(shorter) <= room) break;
    }
    return shorter;
}

void draw_label(const Item& item) {
    if (item.label.empty()) return;
    // A negative label colour means none was set, and the label then follows the item's activity.
    const int colour = item.label_colour >= 0 ? item.label_colour : text_colour(item);
    if (item.label_at) text_at(item.label_x, item.label_y, item.label, colour, item.label_font);
    else text_at(item.x2 + 6, (item.y1 + item.y2) / 2 + 5, item.label, colour, item.label_font);
}

// Declared ahead because draw_item calls it for a scrollable area, while it calls draw_item in
// turn for that area's sliders.
void draw_scroll(Sheet& sheet, Item& area, int flag);

// A push button or a help button: its face, its picture and text.
void draw_button(const Item& item, int tc) {
    fill(item.x1, item.y1, item.x2, item.y2, item.bg >= 0 ? item.bg : GetVURColor(-4));
    if (item.framed) frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-2), GetVURColor(-3));
    // A text colour set on the button applies whatever its activity, unlike in draw_field, where
    // it counts for an active input only.
    const int colour = item.fg >= 0 ? item.fg : tc;
    if (item.picture) {
        const Raster& r = *item.picture;
        // A picture alone is centred; with text it moves to the left edge and the text is centred
        // in what remains. With x1 = 10, x2 = 49 and a width of 20, px is (59 - 20) / 2 + 1 = 20,
        // which leaves 10 pixels on either side.
        const int px = item.text.empty() ? (item.x1 + item.x2 - r.width) / 2 + 1 : item.x1 + 4;
        draw_raster(r, px, (item.y1 + item.y2 - r.height) / 2 + 1, colour);
        if (!item.text.empty()) text_centred(px + r.width, item.y1, item.x2, item.y2, item.text, colour);
    } else {
        text_centred(item.x1, item.y1, item.x2, item.y2, item.text, colour);
    }
    draw_label(item);
}

// A check box or an option: the box with its mark, or a picture option.
void draw_check(const Item& item, int face, int tc) {
    // A check box is on for any non-zero value. An option is on when the variable equals its own
    // value, so options that share one variable exclude each other as long as their values differ.
    // Without a variable the item shows as off.
    const bool on = item.ivar && (item.kind == Kind::Logical ? *item.ivar != 0 : *item.ivar == item.value);
    // Only a bitmap takes this path; an option whose picture is a numbered symbol is drawn as a
    // plain box with a dot.
    if (item.kind == Kind::Alternativ && item.picture && item.picture->symbol == 0) {
        // A picture option: the chosen one pressed in on white, the
        // others raised on the face; the picture greys with the
        // button.
        fill(item.x1, item.y1, item.x2, item.y2, on ? WHITE_CI : face);
        if (on) {
            frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-3), GetVURColor(-2));
            frame_lines(item.x1 + 1, item.y1 + 1, item.x2 - 1, item.y2 - 1, GetVURColor(-3), GetVURColor(-2));
        } else {
            frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-2), GetVURColor(-3));
        }
        const Raster& r = *item.picture;
        draw_raster(r, (item.x1 + item.x2 - r.width) / 2 + 1, (item.y1 + item.y2 - r.height) / 2 + 1, tc);
        draw_label(item);
        return;
    }
    fill(item.x1, item.y1, item.x2, item.y2, item.activity == 1 ? WHITE_CI : face);
    frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-3), GetVURColor(-2));
    if (on) {
        pxFgc(tc);
        const int cx = (item.x1 + item.x2) / 2, cy = (item.y1 + item.y2) / 2;
        if (item.kind == Kind::Alternativ) {
            int xs[12], ys[12];
            for (int k = 0; k < 12; ++k) {
                // The dot is a twelve-sided polygon. lround rounds halves away from zero, so 3.5
                // and -3.5 become 4 and -4 and the dot stays symmetric about its centre.
                xs[k] = cx + static_cast<int>(std::lround(3.5 * std::cos(k * M_PI / 6)));
                ys[k] = cy + static_cast<int>(std::lround(3.5 * std::sin(k * M_PI / 6)));
            }
            pxFill(12, xs, ys);
        } else {
            pxTkLn(item.x1 + 3, cy, cx - 1, item.y2 - 3, 2);
            pxTkLn(cx - 1, item.y2 - 3, item.x2 - 3, item.y1 + 3, 2);
        }
    }
    draw_label(item);
}

// A number or text field with its value, and its step buttons.
void draw_field(const Item& item, int face, int tc) {
    int x2 = item.x2;
    // From here x2 is the right edge of the value box, while item.x2 stays the outer edge, which
    // the step buttons use.
    if (item.stepped) x2 -= kStepWidth;
    fill(item.x1, item.y1, x2, item.y2, item.activity == 1 ? WHITE_CI : face);
    frame_lines(item.x1, item.y1, x2, item.y2, GetVURColor(-3), GetVURColor(-2));
    // Clips to the inside of the frame, so that a long text cannot run over the border or the step
    // buttons.
    pxView(item.x1 + 1, item.y1 + 1, x2 - 1, item.y2 - 1);
    std::string t = input_text(item);
    // An active input may be given its own text colour.
    const int value_colour = item.activity == 1 && item.fg >= 0 ? item.fg : tc;
    if (item.kind == Kind::Float) {
        // The font has to be selected before fitted_number, which measures the text in the current
        // font.
        Pop_RFont(FONT_NORMAL);
        // The room is the box less 3 pixels at either end, the same span pxBTxt gets below: with
        // x1 = 100 and x2 = 160 it is 157 - 103 = 54. Without a variable t is already empty.
        if (item.dvar) t = fitted_number(item.format, *item.dvar, x2 - 3 - (item.x1 + 3));
        pxFgc(value_colour);
        pxBTxt(item.x1 + 3, item.y1, x2 - 3, item.y2, t.c_str(), -1, 4 | 16);
        Push_RFont();
    } else {
        text_at(item.x1 + 3, item.y2 - 5, t, value_colour);
    }
    // Back to the whole screen before going on, since the step buttons and the label lie outside
    // the clipped box.
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    if (item.stepped) {
        const int mid = (item.y1 + item.y2) / 2;
        fill(x2 + 1, item.y1, item.x2, item.y2, GetVURColor(-4));
        frame_lines(x2 + 1, item.y1, item.x2, mid, GetVURColor(-2), GetVURColor(-3));
        frame_lines(x2 + 1, mid + 1, item.x2, item.y2, GetVURColor(-2), GetVURColor(-3));
        const int cx = (x2 + 1 + item.x2) / 2;
        // The triangles have their bases near the middle line and their points towards the outer
        // edges, so they grow with the height of the field.
        const int up_x[] = {cx - 3, cx + 3, cx}, up_y[] = {mid - 2, mid - 2, item.y1 + 2};
        const int dn_x[] = {cx - 3, cx + 3, cx}, dn_y[] = {mid + 3, mid + 3, item.y2 - 2};
        pxFgc(tc);
        pxFill(3, up_x, up_y);
        pxFill(3, dn_x, dn_y);
    }
    draw_label(item);
}

// A list shown closed: the chosen entry, the arrow and its step buttons.
void draw_list(const Item& item, int face, int tc) {
    // The list has its two step buttons side by side and gives up two widths for them, whereas a
    // field stacks its two in one.
    int x2 = item.x2 - (item.stepped ? 2 * kStepWidth : 0);
    fill(item.x1, item.y1, x2, item.y2, item.activity == 1 ? WHITE_CI : face);
    frame_lines(item.x1, item.y1, x2, item.y2, GetVURColor(-3), GetVURColor(-2));
    fill(x2 - 15, item.y1 + 1, x2 - 1, item.y2 - 1, GetVURColor(-4));
    const int cx = x2 - 8, cy = (item.y1 + item.y2) / 2;
    const int ax[] = {cx - 4, cx + 4, cx}, ay[] = {cy - 2, cy - 2, cy + 3};
    pxFgc(tc);
    pxFill(3, ax, ay);
    // The clip ends at x2 - 17, short of the arrow's face, which starts at x2 - 15, so a long
    // entry is cut before it reaches the arrow.
    pxView(item.x1 + 1, item.y1 + 1, x2 - 17, item.y2 - 1);
    const int i = item.ivar ? *item.ivar : -1;
    int colour = tc;
    // The first half of an entry is its colour. Zero or less means none, and an inactive list
    // ignores it so that it still looks inactive.
    if (i >= 0 && i < static_cast<int>(item.entries.size()) && item.entries[static_cast<std::size_t>(i)].first > 0 &&
        item.activity == 1)
        colour = item.entries[static_cast<std::size_t>(i)].first;
    text_at(item.x1 + 3, item.y2 - 5, list_text(item), colour, item.font);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    if (item.stepped) {
        for (int k = 0; k < 2; ++k) {
            // The first button covers x2 + 1 to x2 + kStepWidth, and the second follows directly
            // and ends on item.x2.
            const int bx1 = x2 + 1 + k * kStepWidth, bx2 = bx1 + kStepWidth - 1;
            fill(bx1, item.y1, bx2, item.y2, GetVURColor(-4));
            frame_lines(bx1, item.y1, bx2, item.y2, GetVURColor(-2), GetVURColor(-3));
            text_centred(bx1, item.y1, bx2, item.y2, k == 0 ? "-" : "+", tc);
        }
    }
    draw_label(item);
}

// A register: its strip and its tabs.
void draw_register(Sheet& sheet, const Item& item, int face) {
    fill(item.x1, item.y1, item.x2, item.y2, face);
    pxFgc(GetVURColor(-2));
    pxLine(item.x1, item.y2, item.x2, item.y2);
    // The tabs come after the strip and its base line, since the chosen tab paints over part of
    // that line. draw_sheet leaves the tabs out and relies on this loop.
    for (auto& m : sheet.items)
        if (m->kind == Kind::Member && m->reg == item.handle) draw_item(sheet, *m);
}

// A tab of a register.
void draw_member(const Item& item, int face, int tc) {
    const Item* reg = find_item(item.reg);
    // The register stores the handle of its chosen tab; a tab whose register is not found is drawn
    // as not chosen.
    const bool sel = reg && reg->selected == item.handle;
    fill(item.x1, item.y1, item.x2, item.y2, sel ? GetVURColor(-5) : face);
    frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-2), GetVURColor(-3));
    // Paints over the bottom edge between the two corners, which opens the tab towards the page.
    if (sel) {
        pxFgc(GetVURColor(-5));
        pxLine(item.x1 + 1, item.y2, item.x2 - 1, item.y2);
    }
    // The chosen tab is marked by its face joined to the page below;
    // its text keeps the width the tab was made for.
    text_centred(item.x1, item.y1, item.x2, item.y2, item.text, tc, FONT_NORMAL);
}

// A slide control: its track and its knob.
void draw_slide(const Item& item) {
    const int cy = (item.y1 + item.y2) / 2;
    fill(item.x1, cy - 2, item.x2, cy + 2, WHITE_CI);
    frame_lines(item.x1, cy - 2, item.x2, cy + 2, GetVURColor(-3), GetVURColor(-2));
    const double v = item.dvar ? *item.dvar : item.dmin;
    // The test keeps an empty or reversed range from dividing by zero or running backwards, and
    // the clamp holds a value outside the range at the nearer end. For 0 to 10, a value of 2.5
    // gives t = 0.25; on a track from 100 to 200 the knob centres on 125 and spans 121 to 129.
    const double t = item.dmax > item.dmin ? std::clamp((v - item.dmin) / (item.dmax - item.dmin), 0.0, 1.0) : 0.0;
    const int tx = item.x1 + static_cast<int>(std::lround(t * (item.x2 - item.x1)));
    fill(tx - 4, item.y1, tx + 4, item.y2, GetVURColor(-4));
    frame_lines(tx - 4, item.y1, tx + 4, item.y2, GetVURColor(-2), GetVURColor(-3));
}

// A scrollable area's slider: its track and its thumb.
void draw_slider(const Item& item) {
    Item* area = find_item(item.owner);
    fill(item.x1, item.y1, item.x2, item.y2, GetVURColor(-5));
    frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-3), GetVURColor(-2));
    // A slider whose area is not found shows its bare track.
    if (!area) return;
    const bool vertical = item.kind == Kind::VSlider;
    const int track = vertical ? item.y2 - item.y1 + 1 : item.x2 - item.x1 + 1;
    // What shortens the view is the other slider: a horizontal one takes height from the vertical
    // view, and the reverse.
    const int view = vertical ? (area->y2 - area->y1 + 1 - (area->hslider ? kSliderWidth : 0))
                              : (area->x2 - area->x1 + 1 - (area->vslider ? kSliderWidth : 0));
    const int content = std::max(vertical ? area->content_h : area->content_w, 1);
    const int origin = vertical ? area->oy : area->ox;
    // The thumb is to the track as the view is to the content, but at least 8 pixels. A track and
    // view of 200 with a content of 800 give 50. std::clamp needs its lower bound not above its
    // upper one, so the track must be at least 8 long.
    const int len = std::clamp(track * view / std::max(content, view), 8, track);
    // Maps the scroll range onto the free part of the track: in the same case an origin of 300
    // gives 150 * 300 / 600 = 75, and the last origin, 600, gives 150, where the thumb touches the
    // end. Content that fits keeps the thumb at the start and avoids the division by zero.
    const int pos = content > view ? (track - len) * origin / (content - view) : 0;
    if (vertical) {
        fill(item.x1 + 1, item.y1 + pos, item.x2 - 1, item.y1 + pos + len - 1, GetVURColor(-4));
        frame_lines(item.x1 + 1, item.y1 + pos, item.x2 - 1, item.y1 + pos + len - 1, GetVURColor(-2), GetVURColor(-3));
    } else {
        fill(item.x1 + pos, item.y1 + 1, item.x1 + pos + len - 1, item.y2 - 1, GetVURColor(-4));
        frame_lines(item.x1 + pos, item.y1 + 1, item.x1 + pos + len - 1, item.y2 - 1, GetVURColor(-2), GetVURColor(-3));
    }
}

// A table's column: its shown rows.
void draw_column(const Item& item, int face, int tc) {
    const Item* table = find_item(item.table);
    // A column whose table is not found still draws one row, unscrolled.
    const int rows = table ? std::max(table->rows, 1) : 1;
    const int scroll = table ? table->scroll : 0;
    for (int r = 0; r < rows; ++r) {
        // The item's own rectangle gives the column's x range and the top of its first row; the
        // rows below are reckoned from kRowHeight, not from item.y2.
        const int y1 = item.y1 + r * kRowHeight, y2 = y1 + kRowHeight - 1;
        // Here r is the place on the screen and row the index into the data. With a scroll of 5
        // the top line shows cell 5, and a count column numbers it 6. Rows past the end of the
        // data are drawn as empty cells.
        const int row = r + scroll;
        fill(item.x1, y1, item.x2, y2, item.count_column ? face : (item.activity == 1 ? WHITE_CI : face));
        frame_lines(item.x1, y1, item.x2, y2, GetVURColor(-3), GetVURColor(-3));
        std::string t;
        if (item.count_column) {
            t = std::to_string(row + 1);
        } else if (item.text_column) {
            if (row < static_cast<int>(item.tcells.size())) t = item.tcells[static_cast<std::size_t>(row)];
        }
        const int colour = item.activity == 1 ? BLACK_CI : (item.deact_colour >= 0 ? item.deact_colour : tc);
        pxView(item.x1 + 1, y1, item.x2 - 1, y2);
        Pop_RFont(FONT_NORMAL);
        if (!item.count_column && !item.text_column && row < static_cast<int>(item.dcells.size()))
            t = fitted_number(item.format, item.dcells[static_cast<std::size_t>(row)], item.x2 - item.x1 - 6);
        pxFgc(colour);
        pxBTxt(item.x1 + 3, y1, item.x2 - 3, y2, t.c_str(), -1, (item.text_column ? 1 : 4) | 16);
        Push_RFont();
        pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    }
}

// Draws one item if its sheet is active and the item is shown. Registers and tables come back here
// for their tabs and columns, so those pass the same tests, and ScreenDrawGuard must bear being
// nested.
void draw_item(Sheet& sheet, Item& item) {
    if (!sheet.active) return;
    ScreenDrawGuard guard;
    if (!shown(sheet, item)) return;
    const int face = face_colour();
    const int tc = text_colour(item);
    switch (item.kind) {
        case Kind::Button:
        case Kind::Help:
            draw_button(item, tc);
            break;
        case Kind::Logical:
        case Kind::Alternativ:
            draw_check(item, face, tc);
            break;
        case Kind::Text:
        case Kind::Float:
            draw_field(item, face, tc);
            break;
        case Kind::List:
            draw_list(item, face, tc);
            break;
        case Kind::Register:
            draw_register(sheet, item, face);
            break;
        case Kind::Member:
            draw_member(item, face, tc);
            break;
        case Kind::Slide:
            draw_slide(item);
            break;
        case Kind::Scroll:
            draw_scroll(sheet, item, 0);
            break;
        case Kind::VSlider:
        case Kind::HSlider:
            draw_slider(item);
            break;
        case Kind::Table:
            // A table paints nothing itself; its columns are separate items that name it by
            // handle.
            for (auto& c : sheet.items)
                if (c->kind == Kind::Column && c->table == item.handle) draw_item(sheet, *c);
            break;
        case Kind::Column:
            draw_column(item, face, tc);
            break;
        case Kind::Escape:
            break;
    }
}

// Gives the part of the area its content may use: inside the frame and clear of the sliders. In a
// very small area x2 can come out below x1, or y2 below y1, so a caller must be ready for an empty
// view.
void scroll_view(const Item& area, int& x1, int& y1, int& x2, int& y2) {
    x1 = area.x1 + (area.framed ? 1 : 0);
    y1 = area.y1 + (area.framed ? 1 : 0);
    x2 = area.x2 - (area.framed ? 1 : 0) - (area.vslider ? kSliderWidth : 0);
    y2 = area.y2 - (area.framed ? 1 : 0) - (area.hslider ? kSliderWidth : 0);
}

void clamp_origin(Item& area) {
    int x1, y1, x2, y2;
    scroll_view(area, x1, y1, x2, y2);
    // The largest origin puts the end of the content at the end of the view: 500 of content in a
    // view of 200 allows 0 to 300. The inner max makes that limit 0 when the content is smaller,
    // which also keeps the bounds of std::clamp in order. draw_scroll takes the origin as it
    // stands, so it has to be clamped beforehand.
    area.ox = std::clamp(area.ox, 0, std::max(0, area.content_w - (x2 - x1 + 1)));
    area.oy = std::clamp(area.oy, 0, std::max(0, area.content_h - (y2 - y1 + 1)));
}

// Makes its own tests for an active sheet and a shown area, so it can be called without going
// through draw_item. The flag is handed on to the paint function unread; draw_item passes 0.
void draw_scroll(Sheet& sheet, Item& area, int flag) {
    if (!sheet.active || !shown(sheet, area)) return;
    int x1, y1, x2, y2;
    scroll_view(area, x1, y1, x2, y2);
    {
        ScreenDrawGuard guard;
        if (area.framed) frame_lines(area.x1, area.y1, area.x2, area.y2, GetVURColor(-3), GetVURColor(-2));
    }
    // The paint function is not called for an empty view, so it can count on at least one pixel
    // each way.
    if (area.paint && x2 >= x1 && y2 >= y1) {
        ScreenDrawGuard guard;
        pxView(x1, y1, x2, y2);
        ScrollPaint p;
        p.area = area.handle;
        p.flag = flag;
        p.origin_x = area.ox;
        p.origin_y = area.oy;
        p.x1 = x1; p.y1 = y1; p.x2 = x2; p.y2 = y2;
        p.datum = area.datum;
        area.paint(p);
    }
    for (int slider : {area.vslider, area.hslider})
        if (Item* s = find_item(slider)) draw_item(sheet, *s);
}

void draw_sheet(Sheet& sheet) {
    if (!sheet.active) return;
    {
        ScreenDrawGuard guard;
        auto& st = St();
        if (sheet.framed) {
            // The shadow goes first and the face covers most of it, leaving the shifted rim
            // visible. It starts higher when there is a title, because the title bar lies above
            // sheet.y1.
            fill(sheet.x1 + st.shadow_dx, sheet.y1 + st.shadow_dy - (sheet.title.empty() ? 0 : kTitleHeight),
                 sheet.x2 + st.shadow_dx, sheet.y2 + st.shadow_dy, st.shadow_colour < 0 ? GetVURColor(st.shadow_colour) : st.shadow_colour);
        }
        fill(sheet.x1, sheet.y1, sheet.x2, sheet.y2, face_colour());
        if (sheet.framed) {
            frame_lines(sheet.x1, sheet.y1, sheet.x2, sheet.y2, GetVURColor(-2), GetVURColor(-3));
            if (!sheet.title.empty()) {
                const int ty1 = sheet.y1 - kTitleHeight, ty2 = sheet.y1 - 1;
                fill(sheet.x1, ty1, sheet.x2, ty2, GetVURColor(-8));
                text_at(sheet.x1 + 6, ty2 - 5, sheet.title, GetVURColor(-10), FONT_NORMAL | FONT_BOLD_BIT);
                if (sheet.break_code) {
                    fill(sheet.x2 - 17, ty1 + 3, sheet.x2 - 4, ty2 - 3, GetVURColor(-4));
                    pxFgc(BLACK_CI);
                    pxLine(sheet.x2 - 14, ty1 + 6, sheet.x2 - 7, ty2 - 6);
                    pxLine(sheet.x2 - 14, ty2 - 6, sheet.x2 - 7, ty1 + 6);
                }
            }
        }
        for (const auto& s : sheet.statics) {
            switch (s.kind) {
                // The style of a text serves as its font, once two bits that are not meant for the
                // font call are masked out.
                case Static::Text: text_at(s.x1, s.y1, s.text, s.colour, s.style & ~0x20000 & ~0x40000); break;
                case Static::Line:
                    pxFgc(GetVURColor(-3));
                    // For a line the style is the thickness, raised to 1 where it is smaller.
                    pxTkLn(s.x1, s.y1, s.x2, s.y2, std::max(1, s.style));
                    break;
                case Static::Fill: fill(s.x1, s.y1, s.x2, s.y2, s.colour); break;
                case Static::Area: {
                    const int inset = s.style >= 3 ? 2 : 1;
                    frame_lines(s.x1, s.y1, s.x2, s.y2, GetVURColor(-3), GetVURColor(-2));
                    // The second frame, one pixel in, has the two colours swapped, so the pair
                    // looks like a groove rather than a sunken panel.
                    if (inset == 2) frame_lines(s.x1 + 1, s.y1 + 1, s.x2 - 1, s.y2 - 1, GetVURColor(-2), GetVURColor(-3));
                    break;
                }
            }
        }
    }
    // By index: the paint of a scrollable area may add a control to the
    // sheet (the message window's check box), which moves the list.
    for (std::size_t k = 0; k < sheet.items.size(); ++k) {
        // This reference outlives a growing list, because the list holds pointers and the items
        // themselves do not move.
        Item& i = *sheet.items[k];
        // These four kinds are drawn by the register, table or scrollable area they belong to;
        // drawing them here too would paint them twice.
        if (i.kind == Kind::Member || i.kind == Kind::Column || i.kind == Kind::VSlider || i.kind == Kind::HSlider) continue;
        draw_item(sheet, i);
    }
    // The custom drawing comes last and so lies on top of the controls.
    for (auto& [h, c] : sheet.custom)
        if (c.draw) {
            ScreenDrawGuard guard;
            c.draw();
        }
}

// The title bar counts only on a framed sheet, the same condition under which draw_sheet paints
// it.
int outer_top(const Sheet& s) { return s.y1 - ((s.framed && !s.title.empty()) ? kTitleHeight : 0); }

// Saves everything the sheet will cover, title bar and shadow included. It has to run before the
// sheet is first drawn, or the saved picture would contain the sheet itself.
void save_under(Sheet& sheet) {
    pxSvRc(sheet.x1, outer_top(sheet), sheet.x2 + St().shadow_dx, sheet.y2 + St().shadow_dy, &sheet.under);
    sheet.saved = true;
}

// Clearing the flag makes a second call harmless: the old picture is not put back over whatever
// has been drawn since.
void restore_under(Sheet& sheet) {
    if (sheet.saved) pxStRc(sheet.under);
    sheet.saved = false;
}

// Needs a current sheet, which is used without a test. The item is only entered in the list here,
// not drawn.
Item& add(Kind kind, int x1, int y1, int x2, int y2, int activity, int code) {
    Sheet* sheet = current();
    auto item = std::make_unique<Item>();
    item->handle = St().next_handle++;
    item->kind = kind;
    item->x1 = x1; item->y1 = y1; item->x2 = x2; item->y2 = y2;
    item->activity = activity;
    item->code = code;
    // Ties the new item to the tab chosen at this moment, so a page's controls must be added while
    // its tab is selected. With several registers the last one that has a chosen tab wins.
    for (const auto& i : sheet->items)
        if (i->kind == Kind::Register && i->selected) item->page = i->selected;
    sheet->items.push_back(std::move(item));
    // The item lives on the heap behind a unique_ptr, so the reference stays good when later
    // additions make the list grow.
    return *sheet->items.back();
}

// A handle that finds no item is ignored.
void redraw(int handle) {
    const Found f = find(handle);
    if (f.item) draw_item(*f.sheet, *f.item);
}

}  // namespace sheet_impl
