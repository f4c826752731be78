// The events a sheet answers: clicks, keys, the wheel, script entries,
// and the fields' in-place editing.

#include "platform/sheet_model_internal.h"

namespace sheet_impl {

// ---- events ----

int step_float(Sheet& sheet, Item& item, int direction) {
    if (!item.dvar) return 0;
    double v = *item.dvar + direction * item.sstep;
    if (item.smax > item.smin) v = std::clamp(v, item.smin, item.smax);
    *item.dvar = v;
    draw_item(sheet, item);
    return item.code;
}

int step_list(Sheet& sheet, Item& item, int direction) {
    if (!item.ivar || item.entries.empty()) return 0;
    int i = *item.ivar;
    const int n = static_cast<int>(item.entries.size());
    do {
        i += direction;
    } while (i >= 0 && i < n && item.entries[static_cast<std::size_t>(i)].second == STRING_LIST_SEPARATOR);
    if (i < 0 || i >= n) return 0;
    *item.ivar = i;
    draw_item(sheet, item);
    return item.code;
}

void set_alternative(Sheet& sheet, Item& item) {
    if (!item.ivar) return;
    *item.ivar = item.value;
    for (auto& i : sheet.items)
        if (i->kind == Kind::Alternativ && i->ivar == item.ivar) draw_item(sheet, *i);
}

void select_member(Sheet& sheet, Item& reg, int member) {
    if (reg.selected == member) return;
    reg.selected = member;
    if (sheet.active) {
        restore_under(sheet);
        save_under(sheet);
        draw_sheet(sheet);
    }
}

// Carries out a press of the control; answers the event code that ends the
// wait, or 0 to go on waiting.
int activate(Sheet& sheet, Item& item) {
    switch (item.kind) {
        case Kind::Logical:
            if (item.ivar) *item.ivar = *item.ivar ? 0 : 1;
            draw_item(sheet, item);
            return item.code;
        case Kind::Alternativ:
            set_alternative(sheet, item);
            return item.code;
        case Kind::Help:
            Helpview(item.help_key.c_str());
            return item.code;
        case Kind::Member:
            if (Item* reg = find_item(item.reg)) select_member(sheet, *reg, item.handle);
            return item.code;
        case Kind::Text:
        case Kind::Float:
            sheet.focus = item.handle;
            return item.code;
        default:
            return item.code;
    }
}

// Applies a scripted value to a control; answers the code that ends the wait.
int set_value(Sheet& sheet, Item& item, const std::string& value, int line) {
    switch (item.kind) {
        case Kind::Text: {
            if (!item.buffer) return 0;
            const std::size_t n = std::min(value.size(), static_cast<std::size_t>(item.length));
            if (n < value.size())
                script_note(line, "text cut to the field's " + std::to_string(item.length) + " characters: " + decode(value));
            std::memcpy(item.buffer, value.data(), n);
            item.buffer[n] = '\0';
            break;
        }
        case Kind::Float:
        case Kind::Slide: {
            const auto v = parse_number(value);
            if (!v || !item.dvar) {
                script_note(line, "not a number: " + decode(value));
                return 0;
            }
            *item.dvar = item.kind == Kind::Slide ? std::clamp(*v, item.dmin, item.dmax) : *v;
            break;
        }
        case Kind::Logical: {
            const auto v = parse_int(value);
            if (!v || !item.ivar) return 0;
            *item.ivar = *v ? 1 : 0;
            break;
        }
        case Kind::Alternativ: {
            const auto v = parse_int(value);
            if (!v || !item.ivar) return 0;
            // The option of this code with that value, if there is one.
            for (auto& i : sheet.items)
                if (i->kind == Kind::Alternativ && i->code == item.code && i->ivar == item.ivar && i->value == *v &&
                    usable(sheet, *i)) {
                    set_alternative(sheet, *i);
                    return i->code;
                }
            script_note(line, "no option with value " + value);
            return 0;
        }
        case Kind::List: {
            const auto v = parse_int(value);
            if (!v || !item.ivar || *v < 0 || *v >= static_cast<int>(item.entries.size())) {
                script_note(line, "no list entry " + decode(value));
                return 0;
            }
            *item.ivar = *v;
            break;
        }
        case Kind::Column: {
            const auto space = value.find(' ');
            const auto row = parse_int(value.substr(0, space));
            const std::string cell = space == std::string::npos ? std::string() : value.substr(space + 1);
            const Item* table = find_item(item.table);
            const int limit = table ? std::max(table->rows, 0) + 1000 : 1000;
            if (!row || *row < 0 || *row > limit) {
                script_note(line, "no table row in " + decode(value));
                return 0;
            }
            const auto r = static_cast<std::size_t>(*row);
            if (item.text_column) {
                if (item.tcells.size() <= r) item.tcells.resize(r + 1);
                item.tcells[r] = cell;
            } else {
                const auto v = parse_number(cell);
                if (!v) {
                    script_note(line, "not a number: " + decode(cell));
                    return 0;
                }
                if (item.dcells.size() <= r) item.dcells.resize(r + 1, item.default_value);
                item.dcells[r] = *v;
            }
            if (table)
                for (auto& c : sheet.items)
                    if (c->kind == Kind::Column && c->table == item.table && !c->count_column) {
                        if (c->text_column && c->tcells.size() <= r) c->tcells.resize(r + 1);
                        if (!c->text_column && c->dcells.size() <= r) c->dcells.resize(r + 1, c->default_value);
                    }
            break;
        }
        default:
            return activate(sheet, item);
    }
    draw_item(sheet, item);
    return item.code;
}

bool inside(const Item& i, int x, int y) { return x >= i.x1 && x <= i.x2 && y >= i.y1 && y <= i.y2; }


std::vector<Stop> tab_stops(Sheet& sheet) {
    std::vector<Stop> stops;
    for (const auto& i : sheet.items) {
        if (!usable(sheet, *i)) continue;
        if (i->kind == Kind::Float || i->kind == Kind::Text) {
            stops.push_back({i->handle, -1});
        } else if (i->kind == Kind::Column && !i->count_column) {
            const Item* table = find_item(i->table);
            const int first = table ? table->scroll : 0, rows = table ? table->rows : 1;
            for (int r = first; r < first + rows; ++r) stops.push_back({i->handle, r});
        }
    }
    return stops;
}

// The input after (direction 1) or before (-1) the given one, round the
// sheet; the first or last when the given one is none of them.
Stop next_stop(Sheet& sheet, Stop from, int direction) {
    const std::vector<Stop> stops = tab_stops(sheet);
    if (stops.empty()) return {};
    const int n = static_cast<int>(stops.size());
    for (int k = 0; k < n; ++k) {
        const Stop& s = stops[static_cast<std::size_t>(k)];
        if (s.handle == from.handle && s.row == from.row)
            return stops[static_cast<std::size_t>(((k + direction) % n + n) % n)];
    }
    return direction > 0 ? stops.front() : stops.back();
}


// Typing into a field edited in a window. The box shows the typed text
// with a cursor; each keystroke draws the box alone, and the window is sent
// only what changed.
Typed type_into(const TypingBox& box, std::string& text, bool back_tab_ends,
                const std::function<bool(const std::string&)>& takes, bool arrows_end) {
    const int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
    // The old value stays in sight, marked, until a key decides over it.
    bool marked = !box.shown.empty();
    auto show = [&] {
        {
            ScreenDrawGuard guard;
            if (box.framed) {
                fill(x1, y1, x2, y2, WHITE_CI);
                frame_lines(x1, y1, x2, y2, BLACK_CI, BLACK_CI);
            } else {
                fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, WHITE_CI);
            }
            pxView(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
            if (marked) {
                Pop_RFont(FONT_NORMAL);
                const int w = Text_Width(box.shown);
                Push_RFont();
                // In the environment's selection colours, as a chosen text.
                fill(x1 + 2, y1 + 2, std::min(x1 + 3 + w, x2 - 2), y2 - 2, GetVURColor(-12));
                text_at(x1 + 3, y2 - 5, box.shown, GetVURColor(-13));
            } else {
                text_at(x1 + 3, y2 - 5, text + "_", BLACK_CI);
            }
            pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        }
        pxFlsh();
    };
    show();
    // A key past the most the input keeps: a note under the box says how
    // many it keeps, until the typing ends (the text stays as typed so far).
    struct FullNote {
        int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
        bool shown = false;
        ~FullNote() {
            if (shown) {
                Restore_Screen_Rectangle(x1, y1, x2, y2);
                pxFlsh();
            }
        }
    } full;
    auto tell_full = [&] {
        if (full.shown) return;
        const std::string note = Cp850("höchstens " + std::to_string(box.limit) + " Zeichen");
        Platform_Log("[field] " + decode(note));
        ScreenDrawGuard guard;
        Pop_RFont(FONT_SMALL);
        const int w = Text_Width(note), h = RFONT_HEIGHT + 4;
        full.x1 = std::max(0, std::min(x1, NPIXEL_X - w - 8));
        full.y1 = y2 + 2 + h < NPIXEL_Y ? y2 + 2 : std::max(0, y1 - h - 2);
        full.x2 = full.x1 + w + 7;
        full.y2 = full.y1 + h - 1;
        Save_Screen_Rectangle(full.x1, full.y1, full.x2, full.y2);
        full.shown = true;
        fill(full.x1, full.y1, full.x2, full.y2, GetVURColor(-11));
        Draw_Outline(full.x1, full.y1, full.x2, full.y2, RED_CI);
        pxFgc(RED_CI);
        pxText(full.x1 + 4, full.y2 - 3, note.c_str(), -1);
        Push_RFont();
    };
    for (;;) {
        const ScriptEntry* e = Script_Peek();
        if (!e) return Typed::Kept;
        if (e->kind == ScriptKind::Up || e->kind == ScriptKind::Move) {
            Apply_Mouse_Entry(*Script_Take());
            continue;
        }
        if (e->kind != ScriptKind::Key) {
            // A click elsewhere leaves the field with what was typed, as
            // desktop programs do; any other event leaves it as it was.
            const bool click = e->kind == ScriptKind::Down || e->kind == ScriptKind::DoubleClick;
            return click ? Typed::Click : Typed::Kept;
        }
        const int code = Script_Take()->code;
        const bool arrow = arrows_end && (code == kKeyUp || code == kKeyDown);
        if (code == 13 || code == kTab || (back_tab_ends && code == kBackTab) || arrow) {
            // A text the field cannot take stays open for correction, after
            // saying so as the sheets say other input errors.
            if (!text.empty() && !takes(text)) {
                PrintMessage("Die Eingabe \"%s\"\nist keine Zahl !!!", text.c_str());
                show();
                continue;
            }
            if (arrow) return code == kKeyUp ? Typed::Up : Typed::Down;
            return code == 13 ? Typed::Return : (code == kTab ? Typed::Tab : Typed::BackTab);
        }
        if (code == 27) return Typed::Kept;
        marked = false;
        if (code == 8) {
            if (!text.empty()) text.pop_back();
        } else if (code >= 32 && code < 256) {
            if (text.size() < std::min<std::size_t>(box.limit, 255)) text.push_back(static_cast<char>(code));
            else if (box.limit < 255) tell_full();
        }
        show();
    }
}

// A field's text without the blanks its format pads it with.
std::string trimmed(const std::string& t) {
    const std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// In a real window a click into a number or text field, or into a row of a
// table's column, edits it in place: the typed characters (code page 850)
// replace its text, backspace takes one back, Return takes the value, Tab
// and Shift+Tab take it and go on to the next or the previous input, Escape
// keeps the old one; a click elsewhere takes what was typed and is then
// handled as itself. The script backend sets fields with "set" instead.
int edit_in_place(Sheet& sheet, Item& item, int row = -1) {
    sheet.focus = item.handle;
    sheet.focus_row = row;
    int x1 = item.x1, y1 = item.y1, x2 = item.stepped ? item.x2 - kStepWidth : item.x2, y2 = item.y2;
    if (row >= 0) {
        const Item* table = find_item(item.table);
        y1 = item.y1 + (row - (table ? table->scroll : 0)) * kRowHeight;
        y2 = y1 + kRowHeight - 1;
    }
    // A number field takes only a number.
    auto fits = [&](const std::string& t) {
        return item.kind == Kind::Text || item.text_column || parse_number(t).has_value();
    };
    std::string text;
    // Inside the field's own frame, its value shown until typing starts; a
    // table's row shows its cell's (none for a row not filled yet).
    std::string shown = row >= 0 ? std::string() : input_text(item);
    const std::size_t r = static_cast<std::size_t>(std::max(row, 0));
    if (row >= 0 && item.text_column && r < item.tcells.size()) shown = item.tcells[r];
    if (row >= 0 && !item.text_column && !item.count_column && r < item.dcells.size())
        shown = Format_Number(item.format, item.dcells[r]);
    TypingBox box{x1, y1, x2, y2, false, trimmed(shown)};
    if (item.kind == Kind::Text) box.limit = static_cast<std::size_t>(item.length);
    const Typed end = type_into(box, text, true, fits);
    bool take = end != Typed::Kept;
    if (end == Typed::Click) St().click_after_typing = Script_Position();
    const int move = end == Typed::Tab ? 1 : (end == Typed::BackTab ? -1 : 0);
    // A text that is no number is not taken by a click elsewhere either.
    if (take && !text.empty() && !fits(text)) take = false;
    if (move) {
        const Stop next = next_stop(sheet, {item.handle, row}, move);
        sheet.tab_next = next.handle;
        sheet.tab_row = next.row;
        // A sheet that the value makes its program build anew (same title,
        // same inputs) goes on at the same place of the new one.
        const std::vector<Stop> stops = tab_stops(sheet);
        auto& st = St();
        st.tab_title = sheet.title;
        st.tab_sheet = sheet.id;
        st.tab_ordinal = -1;
        for (std::size_t k = 0; k < stops.size(); ++k)
            if (stops[k].handle == next.handle && stops[k].row == next.row) st.tab_ordinal = static_cast<int>(k);
    }
    int result = 0;
    if (take && !text.empty()) {
        ++St().inputs;  // typed and taken: the user's value, even an equal one
        result = set_value(sheet, item, row >= 0 ? std::to_string(row) + " " + text : text, 0);
        if (row >= 0) {
            // The table's columns drawn again: a new row shows in all of them.
            if (Item* table = find_item(item.table)) draw_item(sheet, *table);
        }
    } else {
        draw_item(sheet, item);
    }
    pxFlsh();
    return result;
}

// The input Tab went on to, edited now when it is still on the sheet.
int edit_tab_next(Sheet& sheet) {
    const int handle = sheet.tab_next, row = sheet.tab_row;
    sheet.tab_next = 0;
    sheet.tab_row = -1;
    St().tab_ordinal = -1;
    for (const Stop& s : tab_stops(sheet))
        if (s.handle == handle && s.row == row)
            if (Item* i = find_item(handle)) return edit_in_place(sheet, *i, row);
    return 0;
}

Item* hit(Sheet& sheet, int x, int y, bool escapes) {
    for (auto it = sheet.items.rbegin(); it != sheet.items.rend(); ++it) {
        Item& i = **it;
        const bool is_escape = i.kind == Kind::Escape;
        if (is_escape != escapes || i.kind == Kind::Register || i.kind == Kind::Table) continue;
        if (!shown(sheet, i) || !inside(i, x, y)) continue;
        // A table's column is hit as a whole; its rows are told by y.
        return &i;
    }
    return nullptr;
}

Item* scroll_area_at(Sheet& sheet, int x, int y) {
    for (auto it = sheet.items.rbegin(); it != sheet.items.rend(); ++it)
        if ((*it)->kind == Kind::Scroll && shown(sheet, **it) && inside(**it, x, y)) return it->get();
    return nullptr;
}

void scroll_by(Sheet& sheet, Item& area, int dx, int dy) {
    const int ox = area.ox, oy = area.oy;
    area.ox += dx;
    area.oy += dy;
    clamp_origin(area);
    if (area.ox != ox || area.oy != oy) draw_scroll(sheet, area, 1);
}

void slider_to(Sheet& sheet, Item& slider, int x, int y) {
    Item* area = find_item(slider.owner);
    if (!area) return;
    const bool vertical = slider.kind == Kind::VSlider;
    int vx1, vy1, vx2, vy2;
    scroll_view(*area, vx1, vy1, vx2, vy2);
    const int track = vertical ? slider.y2 - slider.y1 : slider.x2 - slider.x1;
    const double t = track > 0 ? std::clamp(static_cast<double>(vertical ? y - slider.y1 : x - slider.x1) / track, 0.0, 1.0) : 0.0;
    const int ox = area->ox, oy = area->oy;
    if (vertical) area->oy = static_cast<int>(std::lround(t * (area->content_h - (vy2 - vy1 + 1))));
    else area->ox = static_cast<int>(std::lround(t * (area->content_w - (vx2 - vx1 + 1))));
    clamp_origin(*area);
    if (area->ox != ox || area->oy != oy) draw_scroll(sheet, *area, 1);
}

// The drop-down of a list opens below its box with as many rows as the
// list shows; where the screen has no room for them below, above the box
// when they fit there, else on the side with more room, with as many rows as
// fit and a bar to scroll the rest. The entry chosen stands in the middle
// where it can.
DropDown place_dropdown(const Item& list) {
    const int n = static_cast<int>(list.entries.size());
    const int wanted = std::clamp(list.visible, 1, std::max(n, 1));
    const int below = std::max(0, (NPIXEL_Y - 1 - list.y2) / kRowHeight);
    const int above = std::max(0, list.y1 / kRowHeight);
    bool up = false;
    int count = wanted;
    if (wanted > below) {
        up = above >= wanted || above > below;
        count = std::max(1, std::min(wanted, up ? above : below));
    }
    DropDown d;
    d.count = count;
    d.scrolls = count < n;
    d.x1 = list.x1;
    d.x2 = list.x2 - (list.stepped ? 2 * kStepWidth : 0);
    if (d.x2 > NPIXEL_X - 1) {
        const int dx = d.x2 - (NPIXEL_X - 1);
        d.x1 = std::max(0, d.x1 - dx);
        d.x2 -= dx;
    }
    if (up) {
        d.y2 = list.y1 - 1;
        d.y1 = d.y2 - count * kRowHeight + 1;
    } else {
        d.y1 = list.y2 + 1;
        d.y2 = d.y1 + count * kRowHeight - 1;
    }
    const int chosen = list.ivar ? *list.ivar : -1;
    d.hot = chosen >= 0 && chosen < n ? chosen : -1;
    d.first = chosen >= 0 ? std::clamp(chosen - count / 2, 0, std::max(0, n - count)) : 0;
    return d;
}

namespace {

// The bar of a scrolling drop-down: its track and the thumb within it.
struct DropBar {
    int x1, thumb_y1, thumb_y2;
};

DropBar drop_bar(const DropDown& d, int n) {
    const int track = d.y2 - d.y1 - 1;
    const int thumb = std::max(8, track * d.count / std::max(n, 1));
    const int room = std::max(0, track - thumb);
    const int top = n > d.count ? room * d.first / (n - d.count) : 0;
    return {d.x2 - kDropBarWidth, d.y1 + 1 + top, d.y1 + top + thumb};
}

void draw_dropdown(const Item& list, const DropDown& d) {
    const int n = static_cast<int>(list.entries.size());
    ScreenDrawGuard guard;
    fill(d.x1, d.y1, d.x2, d.y2, WHITE_CI);
    frame_lines(d.x1, d.y1, d.x2, d.y2, BLACK_CI, BLACK_CI);
    const int text_x2 = d.scrolls ? d.x2 - kDropBarWidth - 1 : d.x2 - 1;
    for (int r = 0; r < d.count; ++r) {
        const int i = d.first + r;
        if (i >= n) break;
        const auto& [colour, text] = list.entries[static_cast<std::size_t>(i)];
        const int y1 = d.y1 + r * kRowHeight;
        if (i == d.hot) fill(d.x1 + 1, y1, text_x2, y1 + kRowHeight - 1, GetVURColor(-12));
        if (text == STRING_LIST_SEPARATOR) {
            pxFgc(GetVURColor(-3));
            pxLine(d.x1 + 3, y1 + kRowHeight / 2, text_x2 - 2, y1 + kRowHeight / 2);
        } else {
            pxView(d.x1 + 1, d.y1 + 1, text_x2, d.y2 - 1);
            text_at(d.x1 + 3, y1 + kRowHeight - 5, text, i == d.hot ? GetVURColor(-13) : (colour > 0 ? colour : BLACK_CI),
                    list.font);
            pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        }
    }
    if (d.scrolls) {
        const DropBar bar = drop_bar(d, n);
        fill(bar.x1, d.y1 + 1, d.x2 - 1, d.y2 - 1, face_colour());
        pxFgc(BLACK_CI);
        pxLine(bar.x1, d.y1 + 1, bar.x1, d.y2 - 1);
        fill(bar.x1 + 2, bar.thumb_y1, d.x2 - 2, bar.thumb_y2, GetVURColor(-3));
    }
    pxFlsh();
}

bool separator(const Item& list, int i) {
    return list.entries[static_cast<std::size_t>(i)].second == STRING_LIST_SEPARATOR;
}

// The open drop-down made to show its hot entry.
void show_hot(Sheet& sheet, const Item& list) {
    DropDown& d = sheet.drop;
    const int n = static_cast<int>(list.entries.size());
    if (d.hot >= 0) {
        if (d.hot < d.first) d.first = d.hot;
        if (d.hot >= d.first + d.count) d.first = d.hot - d.count + 1;
    }
    d.first = std::clamp(d.first, 0, std::max(0, n - d.count));
    draw_dropdown(list, d);
}

}  // namespace

void open_dropdown(Sheet& sheet, Item& list) {
    if (sheet.open_list) close_dropdown(sheet);
    sheet.drop = place_dropdown(list);
    const DropDown& d = sheet.drop;
    Save_Screen_Rectangle(d.x1, d.y1, d.x2, d.y2);
    sheet.open_list = list.handle;
    draw_dropdown(list, d);
}

void close_dropdown(Sheet& sheet) {
    if (!sheet.open_list) return;
    sheet.open_list = 0;
    const DropDown& d = sheet.drop;
    // What the rows covered comes back as it was when the list opened.
    Restore_Screen_Rectangle(d.x1, d.y1, d.x2, d.y2);
    pxFlsh();
    sheet.drop = DropDown{};
}

int dropdown_pick(const Sheet& sheet, const Item& list, int x, int y) {
    const DropDown& d = sheet.drop;
    if (x < d.x1 || x > d.x2 || y < d.y1 || y > d.y2) return -1;
    if (d.scrolls && x >= d.x2 - kDropBarWidth) return -1;
    const int i = d.first + (y - d.y1) / kRowHeight;
    if (i < 0 || i >= static_cast<int>(list.entries.size()) || separator(list, i)) return -1;
    return i;
}

void scroll_dropdown(Sheet& sheet, int rows) {
    const Item* list = find_item(sheet.open_list);
    if (!list) return;
    DropDown& d = sheet.drop;
    const int n = static_cast<int>(list->entries.size());
    const int first = std::clamp(d.first + rows, 0, std::max(0, n - d.count));
    if (first == d.first) return;
    d.first = first;
    draw_dropdown(*list, d);
}

bool dropdown_key(Sheet& sheet, int key, int& code) {
    code = 0;
    Item* list = find_item(sheet.open_list);
    if (!list) return false;
    DropDown& d = sheet.drop;
    const int n = static_cast<int>(list->entries.size());
    if (key == 27) {
        close_dropdown(sheet);
        return true;
    }
    if (key == 13) {
        const int pick = d.hot >= 0 && d.hot < n && !separator(*list, d.hot) ? d.hot : -1;
        close_dropdown(sheet);
        if (pick >= 0 && list->ivar) {
            *list->ivar = pick;
            draw_item(sheet, *list);
            code = list->code;
        }
        return true;
    }
    // The cursor keys walk the entries (over separators), paging by the
    // rows shown; Home and End go to the first and the last.
    int step = 0, to = -1;
    switch (key) {
        case kKeyUp: step = -1; break;
        case kKeyDown: step = 1; break;
        case 329: step = -d.count; break;  // page up
        case 337: step = d.count; break;   // page down
        case 327: to = 0; break;           // Home
        case 335: to = n - 1; break;       // End
        default:
            // Tab and the other keys close the list and go on as usual.
            close_dropdown(sheet);
            return false;
    }
    if (n == 0) return true;
    int hot = to >= 0 ? to : std::clamp((d.hot < 0 ? (step > 0 ? -1 : n) : d.hot) + step, 0, n - 1);
    const int dir = to == 0 || step > 0 ? 1 : -1;
    while (hot >= 0 && hot < n && separator(*list, hot)) hot += dir;
    if (hot < 0 || hot >= n) return true;
    d.hot = hot;
    show_hot(sheet, *list);
    return true;
}

void move_sheet(Sheet& sheet, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    restore_under(sheet);
    sheet.x1 += dx; sheet.x2 += dx; sheet.y1 += dy; sheet.y2 += dy;
    for (auto& i : sheet.items) {
        i->x1 += dx; i->x2 += dx; i->y1 += dy; i->y2 += dy;
        if (i->label_at) { i->label_x += dx; i->label_y += dy; }
    }
    for (auto& s : sheet.statics) {
        s.x1 += dx; s.x2 += dx; s.y1 += dy; s.y2 += dy;
    }
    for (auto& [h, c] : sheet.custom) {
        c.x1 += dx; c.x2 += dx; c.y1 += dy; c.y2 += dy;
        if (c.moved) c.moved(dx, dy);
    }
    sheet.moved_x += dx;
    sheet.moved_y += dy;
    if (sheet.disp_x) *sheet.disp_x = sheet.moved_x;
    if (sheet.disp_y) *sheet.disp_y = sheet.moved_y;
    save_under(sheet);
    draw_sheet(sheet);
}

// After the window shrank: a sheet over the window's own sheet is moved so
// that it lies inside the screen again (its title bar first), so that its
// buttons stay within reach.
void keep_in_view(Sheet& sheet) {
    if (St().stack.size() < 2 || !sheet.active) return;
    int dx = 0, dy = 0;
    if (sheet.x2 + St().shadow_dx >= NPIXEL_X) dx = NPIXEL_X - 1 - St().shadow_dx - sheet.x2;
    if (sheet.x1 + dx < 0) dx = -sheet.x1;
    if (sheet.y2 + St().shadow_dy >= NPIXEL_Y) dy = NPIXEL_Y - 1 - St().shadow_dy - sheet.y2;
    if (outer_top(sheet) + dy < 0) dy = -outer_top(sheet);
    move_sheet(sheet, dx, dy);
}

bool in_title(const Sheet& s, int x, int y) {
    return s.framed && !s.title.empty() && x >= s.x1 && x <= s.x2 && y >= s.y1 - kTitleHeight && y < s.y1;
}

bool in_close_box(const Sheet& s, int x, int y) { return in_title(s, x, y) && x >= s.x2 - 17; }

bool in_sheet(const Sheet& s, int x, int y) { return x >= s.x1 && x <= s.x2 && y >= outer_top(s) && y <= s.y2; }

// A mouse press at (x, y): answers the code that ends the wait, or 0.
int mouse_down(Sheet& sheet, const ScriptEntry& e) {
    const int x = e.x, y = e.y;
    if (sheet.open_list) {
        Item* list = find_item(sheet.open_list);
        const DropDown& d = sheet.drop;
        // The bar of a scrolling list pages towards the press.
        if (list && d.scrolls && x >= d.x2 - kDropBarWidth && x <= d.x2 && y >= d.y1 && y <= d.y2) {
            const DropBar bar = drop_bar(d, static_cast<int>(list->entries.size()));
            if (y < bar.thumb_y1) scroll_dropdown(sheet, -d.count);
            else if (y > bar.thumb_y2) scroll_dropdown(sheet, d.count);
            return 0;
        }
        const int pick = list ? dropdown_pick(sheet, *list, x, y) : -1;
        close_dropdown(sheet);
        if (list && pick >= 0) {
            if (list->ivar) *list->ivar = pick;
            draw_item(sheet, *list);
            return list->code;
        }
        if (list && inside(*list, x, y)) return 0;  // the list's own box closes it
    }
    if (e.button == 2) {
        if (sheet.menu && in_sheet(sheet, x, y)) Menue_Manager(sheet.menu);
        for (auto it = sheet.items.rbegin(); it != sheet.items.rend(); ++it)
            if ((*it)->kind == Kind::Escape && usable(sheet, **it) && inside(**it, x, y)) return (*it)->code;
        return 0;
    }
    if (in_close_box(sheet, x, y) && sheet.break_code) return sheet.break_code;
    if (in_title(sheet, x, y)) {
        sheet.dragging = true;
        sheet.drag_x = x;
        sheet.drag_y = y;
        return 0;
    }
    if (!in_sheet(sheet, x, y)) return sheet.outside_code;
    if (Item* i = hit(sheet, x, y, false)) {
        if (i->activity != 1) return 0;
        switch (i->kind) {
            case Kind::Float:
                if (i->stepped && x > i->x2 - kStepWidth) return step_float(sheet, *i, y <= (i->y1 + i->y2) / 2 ? 1 : -1);
                if (Window_Backend_Active()) return edit_in_place(sheet, *i);
                return activate(sheet, *i);
            case Kind::Text:
                if (Window_Backend_Active()) return edit_in_place(sheet, *i);
                return activate(sheet, *i);
            case Kind::List:
                if (i->stepped && x > i->x2 - 2 * kStepWidth) return step_list(sheet, *i, x > i->x2 - kStepWidth ? 1 : -1);
                open_dropdown(sheet, *i);
                return 0;
            case Kind::Slide:
                if (i->dvar) {
                    const double t = i->x2 > i->x1 ? std::clamp(static_cast<double>(x - i->x1) / (i->x2 - i->x1), 0.0, 1.0) : 0.0;
                    *i->dvar = i->dmin + t * (i->dmax - i->dmin);
                }
                draw_item(sheet, *i);
                return i->code;
            case Kind::VSlider:
            case Kind::HSlider:
                sheet.slider_drag = i->handle;
                slider_to(sheet, *i, x, y);
                return 0;
            case Kind::Column: {
                const Item* table = find_item(i->table);
                const int row = (y - i->y1) / kRowHeight + (table ? table->scroll : 0);
                sheet.focus = i->handle;
                sheet.focus_row = row;
                if (Window_Backend_Active() && !i->count_column) return edit_in_place(sheet, *i, row);
                return 0;
            }
            case Kind::Scroll:
                break;
            default:
                return activate(sheet, *i);
        }
    }
    for (auto it = sheet.custom.rbegin(); it != sheet.custom.rend(); ++it) {
        const auto& c = it->second;
        if (c.hit && x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2) {
            const int code = c.hit(x, y, e.kind == ScriptKind::DoubleClick);
            if (code) return code;
        }
    }
    if (Item* esc = hit(sheet, x, y, true); esc && esc->activity == 1) return esc->code;
    return 0;
}

void hide_tooltip(Sheet& sheet) {
    if (!sheet.tooltip) return;
    Restore_Screen_Rectangle(sheet.tip_x1, sheet.tip_y1, sheet.tip_x2, sheet.tip_y2);
    sheet.tooltip = false;
}

// The comment of a control under the pointer, in a box below it, until the
// next event (lines separated by "\n").
void show_tooltip(Sheet& sheet, const Item& item) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= item.comment.size() && lines.size() < 40) {
        const std::size_t end = std::min(item.comment.find('\n', start), item.comment.size());
        lines.push_back(item.comment.substr(start, end - start));
        if (end >= item.comment.size()) break;
        start = end + 1;
    }
    ScreenDrawGuard guard;
    Pop_RFont(FONT_SMALL);
    int w = 0;
    for (const auto& l : lines) w = std::max(w, Text_Width(l));
    const int h = static_cast<int>(lines.size()) * RFONT_HEIGHT + 5;
    int x1 = item.x1, y1 = item.y2 + 4;
    if (x1 + w + 8 > NPIXEL_X) x1 = std::max(0, NPIXEL_X - w - 8);
    if (y1 + h > NPIXEL_Y) y1 = std::max(0, item.y1 - h - 4);
    sheet.tip_x1 = x1; sheet.tip_y1 = y1; sheet.tip_x2 = x1 + w + 7; sheet.tip_y2 = y1 + h - 1;
    Save_Screen_Rectangle(sheet.tip_x1, sheet.tip_y1, sheet.tip_x2, sheet.tip_y2);
    sheet.tooltip = true;
    fill(sheet.tip_x1, sheet.tip_y1, sheet.tip_x2, sheet.tip_y2, GetVURColor(-11));
    Draw_Outline(sheet.tip_x1, sheet.tip_y1, sheet.tip_x2, sheet.tip_y2, BLACK_CI);
    int y = y1 + RFONT_HEIGHT - 1;
    for (const auto& l : lines) {
        pxFgc(BLACK_CI);
        pxText(x1 + 4, y, l.c_str(), -1);
        y += RFONT_HEIGHT;
    }
    Push_RFont();
}

int mouse_move(Sheet& sheet, const ScriptEntry& e) {
    if (sheet.slider_drag) {
        if (Item* s = find_item(sheet.slider_drag)) slider_to(sheet, *s, e.x, e.y);
        if (e.kind == ScriptKind::Up) sheet.slider_drag = 0;
        return 0;
    }
    if (sheet.dragging) {
        if (e.kind == ScriptKind::Up) {
            sheet.dragging = false;
            move_sheet(sheet, e.x - sheet.drag_x, e.y - sheet.drag_y);
            return sheet.move_code;
        }
        return 0;
    }
    // While a drop-down is open the pointer only points: no tooltip and no
    // event to the program draws over the list.
    if (sheet.open_list) return 0;
    if (e.kind == ScriptKind::Move) {
        if (St().always_on && St().always) St().always();
        if (Item* i = hit(sheet, e.x, e.y, false); i && !i->comment.empty()) show_tooltip(sheet, *i);
        for (auto it = sheet.items.rbegin(); it != sheet.items.rend(); ++it)
            if ((*it)->kind == Kind::Escape && (*it)->mouse_move && usable(sheet, **it) && inside(**it, e.x, e.y))
                return (*it)->code;
    }
    return 0;
}

int wheel(Sheet& sheet, const ScriptEntry& e) {
    // An open drop-down takes the wheel: a notch scrolls three rows.
    if (sheet.open_list) {
        scroll_dropdown(sheet, -e.steps * kWheelLines);
        return 0;
    }
    for (auto it = sheet.custom.rbegin(); it != sheet.custom.rend(); ++it) {
        const auto& c = it->second;
        if (c.wheel && e.x >= c.x1 && e.x <= c.x2 && e.y >= c.y1 && e.y <= c.y2 && c.wheel(e.x, e.y, e.steps)) return 0;
    }
    for (auto it = sheet.items.rbegin(); it != sheet.items.rend(); ++it)
        if ((*it)->kind == Kind::Escape && (*it)->mouse_move && usable(sheet, **it) && inside(**it, e.x, e.y))
            return (*it)->code;
    // Over a table the rows scroll, one row a step.
    for (auto it = sheet.items.rbegin(); it != sheet.items.rend(); ++it) {
        if ((*it)->kind != Kind::Column || !shown(sheet, **it) || !inside(**it, e.x, e.y)) continue;
        const Found t = find((*it)->table);
        if (!t.item) return 0;
        const int length = Inquire_Tabel_Length(t.item->handle);
        const int scroll = std::clamp(t.item->scroll - e.steps, 0, std::max(0, length + 1 - t.item->rows));
        if (scroll != t.item->scroll) {
            t.item->scroll = scroll;
            draw_item(sheet, *t.item);
        }
        return 0;
    }
    if (Item* area = scroll_area_at(sheet, e.x, e.y)) {
        // A notch scrolls three lines, never more than the area shows.
        int x1, y1, x2, y2;
        scroll_view(*area, x1, y1, x2, y2);
        const int step = std::clamp(kWheelLines * kRowHeight, 1, std::max(1, y2 - y1 + 1));
        scroll_by(sheet, *area, 0, -e.steps * step);
    }
    return 0;
}

int key(Sheet& sheet, const ScriptEntry& e) {
    // An open drop-down takes the keys before the sheet does.
    if (sheet.open_list) {
        int code = 0;
        if (dropdown_key(sheet, e.code, code)) return code;
    }
    if (sheet.key_code) {
        Push_Key(e.code);
        return sheet.key_code;
    }
    if (e.code == 13 && sheet.ok_code) return sheet.ok_code;
    if (e.code == 27 && sheet.break_code) return sheet.break_code;
    for (auto it = sheet.items.rbegin(); it != sheet.items.rend(); ++it)
        if ((*it)->kind == Kind::Escape && (*it)->mouse_move && usable(sheet, **it) && inside(**it, M_XPOS, M_YPOS)) {
            Push_Key(e.code);
            return (*it)->code;
        }
    if (e.code == 315) {
        for (auto& i : sheet.items)
            if (i->kind == Kind::Help && usable(sheet, *i)) return activate(sheet, *i);
    }
    if ((e.code == kTab || e.code == kBackTab) && Window_Backend_Active()) {
        // Tab goes to the input after the one last edited (the first when
        // none was), Shift+Tab to the one before.
        const Stop next = next_stop(sheet, {sheet.focus, sheet.focus_row}, e.code == kTab ? 1 : -1);
        if (Item* i = find_item(next.handle)) return edit_in_place(sheet, *i, next.row);
    }
    script_note(e.line, "key " + std::to_string(e.code) + " not used by the sheet");
    return 0;
}

Item* item_by_target(Sheet& sheet, const ScriptEntry& e) {
    if (e.ordinal) {
        if (e.code >= 1 && e.code <= static_cast<int>(sheet.items.size())) return sheet.items[static_cast<std::size_t>(e.code - 1)].get();
        return nullptr;
    }
    Item* any = nullptr;
    for (auto& i : sheet.items) {
        if (i->code != e.code || i->kind == Kind::Register) continue;
        if (usable(sheet, *i)) return i.get();
        if (!any) any = i.get();
    }
    for (auto& [h, c] : sheet.custom)
        if (c.owns && c.owns(e.code)) return nullptr;
    return any;
}

bool custom_owns(Sheet& sheet, int code) {
    for (auto& [h, c] : sheet.custom)
        if (c.owns && c.owns(code)) return true;
    return false;
}

// The code a sheet that the script does not answer closes with, without
// ending the program: its close box, its OK key code, or its active OK
// button; 0 when it has none.
int default_code(Sheet& sheet) {
    if (sheet.break_code) return sheet.break_code;
    if (sheet.ok_code) return sheet.ok_code;
    for (auto& i : sheet.items)
        if (i->kind == Kind::Button && i->picture == SYMBOLIC_OK_RASTER && i->code != 0 && usable(sheet, *i))
            return activate(sheet, *i);
    return 0;
}

void log_default_close(const Sheet& sheet, int code, const char* why) {
    Platform_Log("[script] sheet \"" + decode(sheet.title) + "\" " + why + ": closed with its default (code " +
                 std::to_string(code) + ")");
}

// Whether a script entry may be meant for the sheet: a press or set of one
// of its codes, and every entry that is found by position or focus (mouse,
// keys, typed text, a set by place). Answers and menu picks are for the
// questions and menus, never for a sheet.
bool may_be_for(Sheet& sheet, const ScriptEntry& e) {
    switch (e.kind) {
        case ScriptKind::Press:
            if (e.code == sheet.break_code || e.code == sheet.ok_code || custom_owns(sheet, e.code)) return true;
            for (const auto& i : sheet.items)
                if (i->code == e.code) return true;
            return false;
        case ScriptKind::Set:
            if (e.ordinal || custom_owns(sheet, e.code)) return true;
            for (const auto& i : sheet.items)
                if (i->code == e.code) return true;
            return false;
        case ScriptKind::Answer:
        case ScriptKind::Menu:
            return false;
        default:
            return true;
    }
}

// A run without a window whose script holds nothing more for this sheet (a
// warning the script did not expect): the sheet closes with its default,
// logged, and the entries stay for the sheets they are meant for. A program
// that opens the sheet again and again without the script moving on gets
// the entries after the third time (logged and skipped), so no run loops.
int unanswered_default(Sheet& sheet) {
    if (Window_Backend_Active()) return 0;
    const ScriptEntry* next = Script_Peek();
    if (!next) return 0;
    const int line = next->line;
    if (Script_Holds([&sheet](const ScriptEntry& e) { return may_be_for(sheet, e); })) return 0;
    auto& st = St();
    if (st.unanswered_at != Script_Position()) {
        st.unanswered_at = Script_Position();
        st.unanswered_closes = 0;
    }
    if (st.unanswered_closes >= 3) return 0;
    const int code = default_code(sheet);
    if (!code) return 0;
    ++st.unanswered_closes;
    log_default_close(sheet, code,
                      ("not answered by the rest of the script (from line " + std::to_string(line) + ")").c_str());
    return code;
}

// The close event when the script has run out: the sheet's default, else the
// frame (the main window's close question).
int close_event(Sheet& sheet) {
    if (const int code = default_code(sheet)) {
        if (!sheet.break_code) log_default_close(sheet, code, "not answered by the script");
        return code;
    }
    Frame_Close();
    return 0;
}

int handle_entry(Sheet& sheet, const ScriptEntry& e) {
    hide_tooltip(sheet);
    // An open drop-down stays for the pointer, the wheel and the keys; any
    // other event closes it first, so that nothing of it stays on the screen.
    switch (e.kind) {
        case ScriptKind::Down:
        case ScriptKind::DoubleClick:
        case ScriptKind::Up:
        case ScriptKind::Move:
        case ScriptKind::Wheel:
        case ScriptKind::Key:
            break;
        default:
            close_dropdown(sheet);
    }
    switch (e.kind) {
        case ScriptKind::Press: {
            ScriptEntry target = e;
            target.ordinal = false;
            Item* i = item_by_target(sheet, target);
            if (!i) {
                if (custom_owns(sheet, e.code)) return e.code;
                if (e.code == sheet.break_code || e.code == sheet.ok_code) return e.code;
                script_note(e.line, "no control with code " + std::to_string(e.code));
                return 0;
            }
            if (!usable(sheet, *i)) {
                script_note(e.line, "control with code " + std::to_string(e.code) + " is not active");
                return 0;
            }
            const int code = activate(sheet, *i);
            return code ? code : 0;
        }
        case ScriptKind::Set: {
            Item* i = item_by_target(sheet, e);
            if (!i || !usable(sheet, *i)) {
                script_note(e.line, std::string("no active control ") + (e.ordinal ? "#" : "") + std::to_string(e.code));
                return 0;
            }
            return set_value(sheet, *i, e.text, e.line);
        }
        case ScriptKind::Type: {
            Item* i = find_item(sheet.focus);
            if (!i || !usable(sheet, *i)) {
                script_note(e.line, "no input has the focus");
                return 0;
            }
            return set_value(sheet, *i, e.text, e.line);
        }
        case ScriptKind::DoubleClick:
            // In a window the first press of a double click came before:
            // when it closed the sheet it went to (a double click on OK),
            // the second is no click on the window below, a sheet opened
            // before that one. (A sheet built anew for the same dialog is
            // younger and takes it; a script's "dclick" stands alone.)
            if (Window_Backend_Active() && sheet.id < St().pressed_sheet) {
                Apply_Mouse_Entry(e);
                return 0;
            }
            [[fallthrough]];
        case ScriptKind::Down:
            if (e.button == 1) St().pressed_sheet = sheet.id;
            Apply_Mouse_Entry(e);
            return mouse_down(sheet, e);
        case ScriptKind::Up:
        case ScriptKind::Move:
            Apply_Mouse_Entry(e);
            return mouse_move(sheet, e);
        case ScriptKind::Wheel:
            Apply_Mouse_Entry(e);
            return wheel(sheet, e);
        case ScriptKind::Key:
            return key(sheet, e);
        case ScriptKind::Answer:
            script_note(e.line, "no question is open");
            return 0;
        case ScriptKind::Menu:
            script_note(e.line, "no menu is open");
            return 0;
        case ScriptKind::Resize:
            Frame_Resize(e.x, e.y);
            keep_in_view(sheet);
            return 0;
        case ScriptKind::Close:
            return close_event(sheet);
        case ScriptKind::Wait:
            // Never handed out: a wait is quiet time before the next entry.
            return 0;
    }
    return 0;
}

}  // namespace sheet_impl
