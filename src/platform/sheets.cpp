#include "platform/sheets.h"
#include "platform/sheet_texts.h"

#include <algorithm>
#include <functional>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/codepage.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/window_backend.h"
#include "platform/sheets_internal.h"

namespace {

constexpr int kTitleHeight = 20;
constexpr int kRowHeight = 18;
// Lines a notch of the mouse wheel scrolls an area by.
constexpr int kWheelLines = 3;
constexpr int kSliderWidth = 17;
constexpr int kStepWidth = 14;
constexpr int kCharWidth = 8;

const Raster kOk{40, 26, -1, {}, 1};
const Raster kBreak{40, 26, -1, {}, 2};
const Raster kCopy{40, 26, -1, {}, 3};
const Raster kMore{40, 26, -1, {}, 4};
const Raster kYes{15, 15, -1, {}, 5};
const Raster kNo{15, 15, -1, {}, 6};
const Raster kCheckBox{15, 15, -1, {}, 7};
const Raster kRadio{15, 15, -1, {}, 8};

enum class Kind {
    Button, Logical, Alternativ, Text, Float, List, Escape, Scroll, VSlider, HSlider,
    Register, Member, Help, Slide, Table, Column,
};

struct Item {
    int handle = 0;
    Kind kind = Kind::Button;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int activity = 1;
    int code = 0;
    int page = 0;  // member handle of the register page the control belongs to; 0 = every page
    std::string text;
    std::string label;
    int label_x = 0, label_y = 0, label_font = FONT_NORMAL, label_colour = -1;
    bool label_at = false;
    std::string comment;
    const Raster* picture = nullptr;
    const Raster* picture_no = nullptr;
    bool framed = true;
    int fg = -1, bg = -1;
    int* ivar = nullptr;
    int value = 0, group = 0;
    double* dvar = nullptr;
    std::string format;
    bool stepped = false;
    double smin = 0, sstep = 1, smax = 0;
    char* buffer = nullptr;
    int length = 0;
    std::vector<std::pair<int, std::string>> entries;
    int visible = 1;
    int capacity = 0;
    int font = FONT_NORMAL;
    bool mouse_move = false;
    // scrollable area
    int content_w = 0, content_h = 0, ox = 0, oy = 0;
    ScrollPaintFct paint = nullptr;
    void* datum = nullptr;
    int vslider = 0, hslider = 0, owner = 0;
    double speed = 0.1;
    // register
    int reg = 0, selected = 0;
    std::string help_key;
    double dmin = 0, dmax = 1;
    // table and columns
    int table = 0, rows = 0, scroll = 0;
    std::vector<int> columns;
    bool count_column = false, text_column = false;
    std::vector<double> dcells;
    std::vector<std::string> tcells;
    double default_value = 0;
    int deact_colour = -1;
    std::vector<std::string> menu;
};

struct Static {
    enum { Text, Line, Area, Fill } kind;
    int x1, y1, x2, y2;
    int style, mode;
    std::string text;
    int colour;  // texts and filled areas
};

struct Sheet {
    int id = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string title;
    bool framed = true;
    bool active = false;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<Static> statics;
    std::vector<std::pair<int, SheetCustomArea>> custom;
    int* disp_x = nullptr;
    int* disp_y = nullptr;
    int moved_x = 0, moved_y = 0;
    int break_code = 0, move_code = 0, key_code = 0, ok_code = 0, outside_code = 0, forced = 0;
    ScreenSave under;
    bool saved = false;
    int focus = 0;
    int focus_row = -1;  // the row of a table column that has the focus
    // The input that Tab or Shift+Tab went on to, edited at the next wait.
    int tab_next = 0, tab_row = -1;
    int open_list = 0;
    const MenuHeader* menu = nullptr;
    bool dragging = false;
    int drag_x = 0, drag_y = 0;
    int slider_drag = 0;
    bool tooltip = false;
    int tip_x1 = 0, tip_y1 = 0, tip_x2 = 0, tip_y2 = 0;
};

struct SheetsState {
    std::vector<std::unique_ptr<Sheet>> stack;
    int next_handle = 1;
    int next_sheet = 1;
    int* return_flag = nullptr;
    // Events that changed a value bound to a control of a sheet.
    int inputs = 0;
    bool no_frame_next = false;
    int base_x1 = 0, base_y1 = 0, base_x2 = -1, base_y2 = -1;
    int shadow_dx = 4, shadow_dy = 4, shadow_colour = -15;
    void (*sometimes)() = nullptr;
    void (*always)() = nullptr;
    bool always_on = false;
    int short_edit_limit = 0;
    std::vector<std::vector<std::string>> select_menus;
    int mouse_areas = 0;
    // Sheets closed with their default for a script that holds nothing for
    // them, at the script position where it happened.
    long unanswered_at = -1;
    int unanswered_closes = 0;
    // Where Tab went last (the sheet's id and title, the input's place
    // among the sheet's inputs; -1 none), for a sheet built anew after it.
    int tab_sheet = 0, tab_ordinal = -1;
    std::string tab_title;
};

SheetsState& St() {
    static SheetsState s;
    return s;
}

Sheet* current() { return St().stack.empty() ? nullptr : St().stack.back().get(); }

struct Found {
    Sheet* sheet = nullptr;
    Item* item = nullptr;
};

Found find(int handle) {
    if (handle <= 0) return {};
    for (auto it = St().stack.rbegin(); it != St().stack.rend(); ++it)
        for (auto& i : (*it)->items)
            if (i->handle == handle) return {it->get(), i.get()};
    return {};
}

Item* find_item(int handle) { return find(handle).item; }

std::string decode(std::string_view cp850) { return To_Utf8(cp850, CodePage::CP850); }

std::optional<double> parse_number(std::string_view text) {
    std::string t(text);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    std::size_t start = 0;
    while (start < t.size() && std::isspace(static_cast<unsigned char>(t[start]))) ++start;
    t = t.substr(start);
    if (t.empty()) return std::nullopt;
    // A decimal comma ("2,5") reads as the decimal point it stands for; a
    // text with both a point and a comma stays unreadable.
    if (const std::size_t comma = t.find(','); comma != std::string::npos) {
        if (t.find(',', comma + 1) != std::string::npos || t.find('.') != std::string::npos) return std::nullopt;
        t[comma] = '.';
    }
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parse_int(std::string_view text) {
    const auto d = parse_number(text);
    if (!d || *d != std::floor(*d) || std::fabs(*d) > 1e9) return std::nullopt;
    return static_cast<int>(*d);
}

void script_note(int line, const std::string& what) {
    Platform_Log("[script] line " + std::to_string(line) + ": " + what);
}

// ---- visibility ----

bool page_visible(const Sheet& sheet, const Item& item) {
    if (item.page == 0) return true;
    for (const auto& i : sheet.items)
        if (i->kind == Kind::Register) {
            for (const auto& m : sheet.items)
                if (m->handle == item.page && m->reg == i->handle) return i->selected == item.page;
        }
    return true;
}

bool shown(const Sheet& sheet, const Item& item) {
    if (item.activity == 0 || !page_visible(sheet, item)) return false;
    if (item.kind == Kind::VSlider || item.kind == Kind::HSlider) {
        const Item* area = nullptr;
        for (const auto& i : sheet.items)
            if (i->handle == item.owner) area = i.get();
        if (area && (area->activity == 0 || !page_visible(sheet, *area))) return false;
    }
    if (item.kind == Kind::Column) {
        for (const auto& i : sheet.items)
            if (i->handle == item.table) return i->activity != 0 && page_visible(sheet, *i);
    }
    return true;
}

bool usable(const Sheet& sheet, const Item& item) { return item.activity == 1 && shown(sheet, item); }

// ---- drawing ----

int face_colour() { return GetVURColor(-1); }

void fill(int x1, int y1, int x2, int y2, int colour) {
    pxFgc(colour);
    pxRect(x1, y1, x2, y2);
}

void frame_lines(int x1, int y1, int x2, int y2, int tl, int br) {
    pxFgc(tl);
    pxLine(x1, y1, x2, y1);
    pxLine(x1, y1, x1, y2);
    pxFgc(br);
    pxLine(x2, y1, x2, y2);
    pxLine(x1, y2, x2, y2);
}

void text_at(int x, int baseline, std::string_view text, int colour, int font = FONT_NORMAL) {
    if (text.empty()) return;
    Pop_RFont(font);
    pxFgc(colour);
    const std::string t(text);
    pxText(x, baseline, t.c_str(), -1);
    Push_RFont();
}

void text_centred(int x1, int y1, int x2, int y2, std::string_view text, int colour, int font = FONT_NORMAL) {
    if (text.empty()) return;
    Pop_RFont(font);
    pxFgc(colour);
    const std::string t(text);
    pxBTxt(x1, y1, x2, y2, t.c_str(), -1, 2 | 16);
    Push_RFont();
}

int text_colour(const Item& item) { return item.activity == 1 ? BLACK_CI : GetVURColor(-14); }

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

void draw_raster(const Raster& r, int x, int y, int colour) {
    if (r.symbol != 0) {
        draw_symbol(r, x, y, x + r.width - 1, y + r.height - 1, colour);
        return;
    }
    const int bytes = (r.width + 7) / 8;
    pxFgc(r.colour >= 0 ? r.colour : colour);
    for (int row = 0; row < r.height; ++row)
        for (int col = 0; col < r.width; ++col) {
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(bytes) + static_cast<std::size_t>(col / 8);
            if (at >= r.bits.size()) return;
            if (r.bits[at] & (0x80u >> (col % 8))) pxDot(x + col, y + row);
        }
}

std::string list_text(const Item& list) {
    if (!list.ivar) return {};
    const int i = *list.ivar;
    if (i < 0 || i >= static_cast<int>(list.entries.size())) return {};
    return list.entries[static_cast<std::size_t>(i)].second;
}

std::string input_text(const Item& item) {
    if (item.kind == Kind::Text) {
        if (!item.buffer) return {};
        return std::string(item.buffer, strnlen(item.buffer, static_cast<std::size_t>(item.length)));
    }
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
    int decimals = dot == std::string::npos ? 0 : std::atoi(format.c_str() + dot + 1);
    const char conversion = format.empty() ? 'f' : format.back();
    if (conversion != 'f') return t;
    std::string shorter = t;
    for (decimals = std::min(decimals, 12) - 1; decimals >= 0; --decimals) {
        char buffer[64];
        Num_Snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        shorter = buffer;
        if (Text_Width(shorter) <= room) break;
    }
    return shorter;
}

void draw_label(const Item& item) {
    if (item.label.empty()) return;
    const int colour = item.label_colour >= 0 ? item.label_colour : text_colour(item);
    if (item.label_at) text_at(item.label_x, item.label_y, item.label, colour, item.label_font);
    else text_at(item.x2 + 6, (item.y1 + item.y2) / 2 + 5, item.label, colour, item.label_font);
}

void draw_scroll(Sheet& sheet, Item& area, int flag);

void draw_item(Sheet& sheet, Item& item) {
    if (!sheet.active) return;
    ScreenDrawGuard guard;
    if (!shown(sheet, item)) return;
    const int face = face_colour();
    const int tc = text_colour(item);
    switch (item.kind) {
        case Kind::Button:
        case Kind::Help: {
            fill(item.x1, item.y1, item.x2, item.y2, item.bg >= 0 ? item.bg : GetVURColor(-4));
            if (item.framed) frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-2), GetVURColor(-3));
            const int colour = item.fg >= 0 ? item.fg : tc;
            if (item.picture) {
                const Raster& r = *item.picture;
                const int px = item.text.empty() ? (item.x1 + item.x2 - r.width) / 2 + 1 : item.x1 + 4;
                draw_raster(r, px, (item.y1 + item.y2 - r.height) / 2 + 1, colour);
                if (!item.text.empty()) text_centred(px + r.width, item.y1, item.x2, item.y2, item.text, colour);
            } else {
                text_centred(item.x1, item.y1, item.x2, item.y2, item.text, colour);
            }
            draw_label(item);
            break;
        }
        case Kind::Logical:
        case Kind::Alternativ: {
            const bool on = item.ivar && (item.kind == Kind::Logical ? *item.ivar != 0 : *item.ivar == item.value);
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
                break;
            }
            fill(item.x1, item.y1, item.x2, item.y2, item.activity == 1 ? WHITE_CI : face);
            frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-3), GetVURColor(-2));
            if (on) {
                pxFgc(tc);
                const int cx = (item.x1 + item.x2) / 2, cy = (item.y1 + item.y2) / 2;
                if (item.kind == Kind::Alternativ) {
                    int xs[12], ys[12];
                    for (int k = 0; k < 12; ++k) {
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
            break;
        }
        case Kind::Text:
        case Kind::Float: {
            int x2 = item.x2;
            if (item.stepped) x2 -= kStepWidth;
            fill(item.x1, item.y1, x2, item.y2, item.activity == 1 ? WHITE_CI : face);
            frame_lines(item.x1, item.y1, x2, item.y2, GetVURColor(-3), GetVURColor(-2));
            pxView(item.x1 + 1, item.y1 + 1, x2 - 1, item.y2 - 1);
            std::string t = input_text(item);
            // An active input may be given its own text colour.
            const int value_colour = item.activity == 1 && item.fg >= 0 ? item.fg : tc;
            if (item.kind == Kind::Float) {
                Pop_RFont(FONT_NORMAL);
                if (item.dvar) t = fitted_number(item.format, *item.dvar, x2 - 3 - (item.x1 + 3));
                pxFgc(value_colour);
                pxBTxt(item.x1 + 3, item.y1, x2 - 3, item.y2, t.c_str(), -1, 4 | 16);
                Push_RFont();
            } else {
                text_at(item.x1 + 3, item.y2 - 5, t, value_colour);
            }
            pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
            if (item.stepped) {
                const int mid = (item.y1 + item.y2) / 2;
                fill(x2 + 1, item.y1, item.x2, item.y2, GetVURColor(-4));
                frame_lines(x2 + 1, item.y1, item.x2, mid, GetVURColor(-2), GetVURColor(-3));
                frame_lines(x2 + 1, mid + 1, item.x2, item.y2, GetVURColor(-2), GetVURColor(-3));
                const int cx = (x2 + 1 + item.x2) / 2;
                const int up_x[] = {cx - 3, cx + 3, cx}, up_y[] = {mid - 2, mid - 2, item.y1 + 2};
                const int dn_x[] = {cx - 3, cx + 3, cx}, dn_y[] = {mid + 3, mid + 3, item.y2 - 2};
                pxFgc(tc);
                pxFill(3, up_x, up_y);
                pxFill(3, dn_x, dn_y);
            }
            draw_label(item);
            break;
        }
        case Kind::List: {
            int x2 = item.x2 - (item.stepped ? 2 * kStepWidth : 0);
            fill(item.x1, item.y1, x2, item.y2, item.activity == 1 ? WHITE_CI : face);
            frame_lines(item.x1, item.y1, x2, item.y2, GetVURColor(-3), GetVURColor(-2));
            fill(x2 - 15, item.y1 + 1, x2 - 1, item.y2 - 1, GetVURColor(-4));
            const int cx = x2 - 8, cy = (item.y1 + item.y2) / 2;
            const int ax[] = {cx - 4, cx + 4, cx}, ay[] = {cy - 2, cy - 2, cy + 3};
            pxFgc(tc);
            pxFill(3, ax, ay);
            pxView(item.x1 + 1, item.y1 + 1, x2 - 17, item.y2 - 1);
            const int i = item.ivar ? *item.ivar : -1;
            int colour = tc;
            if (i >= 0 && i < static_cast<int>(item.entries.size()) && item.entries[static_cast<std::size_t>(i)].first > 0 &&
                item.activity == 1)
                colour = item.entries[static_cast<std::size_t>(i)].first;
            text_at(item.x1 + 3, item.y2 - 5, list_text(item), colour, item.font);
            pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
            if (item.stepped) {
                for (int k = 0; k < 2; ++k) {
                    const int bx1 = x2 + 1 + k * kStepWidth, bx2 = bx1 + kStepWidth - 1;
                    fill(bx1, item.y1, bx2, item.y2, GetVURColor(-4));
                    frame_lines(bx1, item.y1, bx2, item.y2, GetVURColor(-2), GetVURColor(-3));
                    text_centred(bx1, item.y1, bx2, item.y2, k == 0 ? "-" : "+", tc);
                }
            }
            draw_label(item);
            break;
        }
        case Kind::Register: {
            fill(item.x1, item.y1, item.x2, item.y2, face);
            pxFgc(GetVURColor(-2));
            pxLine(item.x1, item.y2, item.x2, item.y2);
            for (auto& m : sheet.items)
                if (m->kind == Kind::Member && m->reg == item.handle) draw_item(sheet, *m);
            break;
        }
        case Kind::Member: {
            const Item* reg = find_item(item.reg);
            const bool sel = reg && reg->selected == item.handle;
            fill(item.x1, item.y1, item.x2, item.y2, sel ? GetVURColor(-5) : face);
            frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-2), GetVURColor(-3));
            if (sel) {
                pxFgc(GetVURColor(-5));
                pxLine(item.x1 + 1, item.y2, item.x2 - 1, item.y2);
            }
            // The chosen tab is marked by its face joined to the page below;
            // its text keeps the width the tab was made for.
            text_centred(item.x1, item.y1, item.x2, item.y2, item.text, tc, FONT_NORMAL);
            break;
        }
        case Kind::Slide: {
            const int cy = (item.y1 + item.y2) / 2;
            fill(item.x1, cy - 2, item.x2, cy + 2, WHITE_CI);
            frame_lines(item.x1, cy - 2, item.x2, cy + 2, GetVURColor(-3), GetVURColor(-2));
            const double v = item.dvar ? *item.dvar : item.dmin;
            const double t = item.dmax > item.dmin ? std::clamp((v - item.dmin) / (item.dmax - item.dmin), 0.0, 1.0) : 0.0;
            const int tx = item.x1 + static_cast<int>(std::lround(t * (item.x2 - item.x1)));
            fill(tx - 4, item.y1, tx + 4, item.y2, GetVURColor(-4));
            frame_lines(tx - 4, item.y1, tx + 4, item.y2, GetVURColor(-2), GetVURColor(-3));
            break;
        }
        case Kind::Scroll:
            draw_scroll(sheet, item, 0);
            break;
        case Kind::VSlider:
        case Kind::HSlider: {
            Item* area = find_item(item.owner);
            fill(item.x1, item.y1, item.x2, item.y2, GetVURColor(-5));
            frame_lines(item.x1, item.y1, item.x2, item.y2, GetVURColor(-3), GetVURColor(-2));
            if (!area) break;
            const bool vertical = item.kind == Kind::VSlider;
            const int track = vertical ? item.y2 - item.y1 + 1 : item.x2 - item.x1 + 1;
            const int view = vertical ? (area->y2 - area->y1 + 1 - (area->hslider ? kSliderWidth : 0))
                                      : (area->x2 - area->x1 + 1 - (area->vslider ? kSliderWidth : 0));
            const int content = std::max(vertical ? area->content_h : area->content_w, 1);
            const int origin = vertical ? area->oy : area->ox;
            const int len = std::clamp(track * view / std::max(content, view), 8, track);
            const int pos = content > view ? (track - len) * origin / (content - view) : 0;
            if (vertical) {
                fill(item.x1 + 1, item.y1 + pos, item.x2 - 1, item.y1 + pos + len - 1, GetVURColor(-4));
                frame_lines(item.x1 + 1, item.y1 + pos, item.x2 - 1, item.y1 + pos + len - 1, GetVURColor(-2), GetVURColor(-3));
            } else {
                fill(item.x1 + pos, item.y1 + 1, item.x1 + pos + len - 1, item.y2 - 1, GetVURColor(-4));
                frame_lines(item.x1 + pos, item.y1 + 1, item.x1 + pos + len - 1, item.y2 - 1, GetVURColor(-2), GetVURColor(-3));
            }
            break;
        }
        case Kind::Table:
            for (auto& c : sheet.items)
                if (c->kind == Kind::Column && c->table == item.handle) draw_item(sheet, *c);
            break;
        case Kind::Column: {
            const Item* table = find_item(item.table);
            const int rows = table ? std::max(table->rows, 1) : 1;
            const int scroll = table ? table->scroll : 0;
            for (int r = 0; r < rows; ++r) {
                const int y1 = item.y1 + r * kRowHeight, y2 = y1 + kRowHeight - 1;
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
            break;
        }
        case Kind::Escape:
            break;
    }
}

void scroll_view(const Item& area, int& x1, int& y1, int& x2, int& y2) {
    x1 = area.x1 + (area.framed ? 1 : 0);
    y1 = area.y1 + (area.framed ? 1 : 0);
    x2 = area.x2 - (area.framed ? 1 : 0) - (area.vslider ? kSliderWidth : 0);
    y2 = area.y2 - (area.framed ? 1 : 0) - (area.hslider ? kSliderWidth : 0);
}

void clamp_origin(Item& area) {
    int x1, y1, x2, y2;
    scroll_view(area, x1, y1, x2, y2);
    area.ox = std::clamp(area.ox, 0, std::max(0, area.content_w - (x2 - x1 + 1)));
    area.oy = std::clamp(area.oy, 0, std::max(0, area.content_h - (y2 - y1 + 1)));
}

void draw_scroll(Sheet& sheet, Item& area, int flag) {
    if (!sheet.active || !shown(sheet, area)) return;
    int x1, y1, x2, y2;
    scroll_view(area, x1, y1, x2, y2);
    {
        ScreenDrawGuard guard;
        if (area.framed) frame_lines(area.x1, area.y1, area.x2, area.y2, GetVURColor(-3), GetVURColor(-2));
    }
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
                case Static::Text: text_at(s.x1, s.y1, s.text, s.colour, s.style & ~0x20000 & ~0x40000); break;
                case Static::Line:
                    pxFgc(GetVURColor(-3));
                    pxTkLn(s.x1, s.y1, s.x2, s.y2, std::max(1, s.style));
                    break;
                case Static::Fill: fill(s.x1, s.y1, s.x2, s.y2, s.colour); break;
                case Static::Area: {
                    const int inset = s.style >= 3 ? 2 : 1;
                    frame_lines(s.x1, s.y1, s.x2, s.y2, GetVURColor(-3), GetVURColor(-2));
                    if (inset == 2) frame_lines(s.x1 + 1, s.y1 + 1, s.x2 - 1, s.y2 - 1, GetVURColor(-2), GetVURColor(-3));
                    break;
                }
            }
        }
    }
    for (auto& i : sheet.items) {
        if (i->kind == Kind::Member || i->kind == Kind::Column || i->kind == Kind::VSlider || i->kind == Kind::HSlider) continue;
        draw_item(sheet, *i);
    }
    for (auto& [h, c] : sheet.custom)
        if (c.draw) {
            ScreenDrawGuard guard;
            c.draw();
        }
}

int outer_top(const Sheet& s) { return s.y1 - ((s.framed && !s.title.empty()) ? kTitleHeight : 0); }

void save_under(Sheet& sheet) {
    pxSvRc(sheet.x1, outer_top(sheet), sheet.x2 + St().shadow_dx, sheet.y2 + St().shadow_dy, &sheet.under);
    sheet.saved = true;
}

void restore_under(Sheet& sheet) {
    if (sheet.saved) pxStRc(sheet.under);
    sheet.saved = false;
}

Item& add(Kind kind, int x1, int y1, int x2, int y2, int activity, int code) {
    Sheet* sheet = current();
    auto item = std::make_unique<Item>();
    item->handle = St().next_handle++;
    item->kind = kind;
    item->x1 = x1; item->y1 = y1; item->x2 = x2; item->y2 = y2;
    item->activity = activity;
    item->code = code;
    for (const auto& i : sheet->items)
        if (i->kind == Kind::Register && i->selected) item->page = i->selected;
    sheet->items.push_back(std::move(item));
    return *sheet->items.back();
}

void redraw(int handle) {
    const Found f = find(handle);
    if (f.item) draw_item(*f.sheet, *f.item);
}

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

// The inputs of a sheet in the order they were added, as Tab walks them:
// number and text fields, and each shown row of a table's number or text
// column (row -1 for a field).
struct Stop {
    int handle = 0;
    int row = -1;
};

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

// The key codes of Tab and Shift+Tab (256 + the scan code 15).
constexpr int kTab = 9, kBackTab = 271;

// In a real window a click into a number or text field, or into a row of a
// table's column, edits it in place: the typed characters (code page 850)
// replace its text, backspace takes one back, Return takes the value, Tab
// and Shift+Tab take it and go on to the next or the previous input, Escape
// keeps the old one; a click elsewhere takes what was typed and is then
// handled as itself. Each keystroke draws the field alone, and the window
// is sent only what changed. The script backend sets fields with "set"
// instead.
int edit_in_place(Sheet& sheet, Item& item, int row = -1) {
    sheet.focus = item.handle;
    sheet.focus_row = row;
    int x1 = item.x1, y1 = item.y1, x2 = item.stepped ? item.x2 - kStepWidth : item.x2, y2 = item.y2;
    if (row >= 0) {
        const Item* table = find_item(item.table);
        y1 = item.y1 + (row - (table ? table->scroll : 0)) * kRowHeight;
        y2 = y1 + kRowHeight - 1;
    }
    std::string text;
    auto show = [&] {
        {
            ScreenDrawGuard guard;
            fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, WHITE_CI);
            pxView(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
            text_at(x1 + 3, y2 - 5, text + "_", BLACK_CI);
            pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        }
        pxFlsh();
    };
    show();
    bool take = false;
    int move = 0;
    for (;;) {
        const ScriptEntry* e = Script_Peek();
        if (!e) break;
        if (e->kind == ScriptKind::Up || e->kind == ScriptKind::Move) {
            Apply_Mouse_Entry(*Script_Take());
            continue;
        }
        if (e->kind != ScriptKind::Key) {
            // A click elsewhere (or any other event) leaves the field with
            // what was typed, as desktop programs do.
            take = e->kind == ScriptKind::Down || e->kind == ScriptKind::DoubleClick;
            break;
        }
        const int code = Script_Take()->code;
        if (code == 13 || code == kTab || code == kBackTab) {
            // A number field keeps a text that is no number open for
            // correction, after saying so as the sheets say other input errors.
            if (item.kind != Kind::Text && !item.text_column && !text.empty() && !parse_number(text)) {
                PrintMessage("Die Eingabe \"%s\"\nist keine Zahl !!!", text.c_str());
                show();
                continue;
            }
            take = true;
            if (code != 13) move = code == kTab ? 1 : -1;
            break;
        }
        if (code == 27) break;
        if (code == 8) {
            if (!text.empty()) text.pop_back();
        } else if (code >= 32 && code < 256 && text.size() < 255) {
            text.push_back(static_cast<char>(code));
        }
        show();
    }
    // A text that is no number is not taken by a click elsewhere either.
    if (take && item.kind != Kind::Text && !item.text_column && !text.empty() && !parse_number(text)) take = false;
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
        if (i.kind == Kind::Column) {
            // A column is hit as a whole; its rows are told by y.
            return &i;
        }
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

// The drop-down rows of an open list.
struct DropDown {
    int x1, y1, x2, y2, first, count;
};

DropDown dropdown_of(const Item& list) {
    const int n = static_cast<int>(list.entries.size());
    const int count = std::clamp(list.visible, 1, std::max(n, 1));
    int first = list.ivar ? std::clamp(*list.ivar - count / 2, 0, std::max(0, n - count)) : 0;
    return {list.x1, list.y2 + 1, list.x2 - (list.stepped ? 2 * kStepWidth : 0), list.y2 + count * kRowHeight, first, count};
}

void open_dropdown(Sheet& sheet, Item& list) {
    const DropDown d = dropdown_of(list);
    Save_Screen_Rectangle(d.x1, d.y1, d.x2, d.y2);
    sheet.open_list = list.handle;
    ScreenDrawGuard guard;
    fill(d.x1, d.y1, d.x2, d.y2, WHITE_CI);
    frame_lines(d.x1, d.y1, d.x2, d.y2, BLACK_CI, BLACK_CI);
    for (int r = 0; r < d.count; ++r) {
        const int i = d.first + r;
        if (i >= static_cast<int>(list.entries.size())) break;
        const auto& [colour, text] = list.entries[static_cast<std::size_t>(i)];
        const int y1 = d.y1 + r * kRowHeight;
        if (list.ivar && *list.ivar == i) fill(d.x1 + 1, y1, d.x2 - 1, y1 + kRowHeight - 1, GetVURColor(-12));
        if (text == STRING_LIST_SEPARATOR) {
            pxFgc(GetVURColor(-3));
            pxLine(d.x1 + 3, y1 + kRowHeight / 2, d.x2 - 3, y1 + kRowHeight / 2);
        } else {
            text_at(d.x1 + 3, y1 + kRowHeight - 5, text, (list.ivar && *list.ivar == i) ? GetVURColor(-13) : (colour > 0 ? colour : BLACK_CI), list.font);
        }
    }
}

void close_dropdown(Sheet& sheet) {
    Item* list = find_item(sheet.open_list);
    sheet.open_list = 0;
    if (!list) return;
    const DropDown d = dropdown_of(*list);
    Restore_Screen_Rectangle(d.x1, d.y1, d.x2, d.y2);
}

// A click in an open drop-down: answers the chosen index or -1.
int dropdown_pick(Item& list, int x, int y) {
    const DropDown d = dropdown_of(list);
    if (x < d.x1 || x > d.x2 || y < d.y1 || y > d.y2) return -1;
    const int i = d.first + (y - d.y1) / kRowHeight;
    if (i < 0 || i >= static_cast<int>(list.entries.size())) return -1;
    if (list.entries[static_cast<std::size_t>(i)].second == STRING_LIST_SEPARATOR) return -1;
    return i;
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
        const int pick = list ? dropdown_pick(*list, x, y) : -1;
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
        case ScriptKind::Down:
        case ScriptKind::DoubleClick:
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
    }
    return 0;
}

}  // namespace

// ---- pictures ----

const Raster* const SYMBOLIC_OK_RASTER = &kOk;
const Raster* const SYMBOLIC_BREAK_RASTER = &kBreak;
const Raster* const SYMBOLIC_COPY_RASTER = &kCopy;
const Raster* const SYMBOLIC_MORE_RASTER = &kMore;
const Raster* const SYMBOLIC_YES_RASTER = &kYes;
const Raster* const SYMBOLIC_NO_RASTER = &kNo;
const Raster* const CHBOX_BUTTON_LAYOUT = &kCheckBox;
const Raster* const RADIO_BUTTON_LAYOUT = &kRadio;
const char* const STRING_LIST_SEPARATOR = "\x01-";

// ---- internal ----

int Sheet_Add_Custom_Area(SheetCustomArea area) {
    Sheet* s = current();
    if (!s) return 0;
    const int h = St().next_handle++;
    s->custom.emplace_back(h, std::move(area));
    return h;
}

void Sheet_Remove_Custom_Area(int handle) {
    for (auto& s : St().stack)
        std::erase_if(s->custom, [&](const auto& p) { return p.first == handle; });
}


void Draw_Outline(int x1, int y1, int x2, int y2, int colour) { frame_lines(x1, y1, x2, y2, colour, colour); }

void Draw_3D_Box(int x1, int y1, int x2, int y2, bool raised, int face) {
    ScreenDrawGuard guard;
    fill(x1, y1, x2, y2, face);
    frame_lines(x1, y1, x2, y2, GetVURColor(raised ? -2 : -3), GetVURColor(raised ? -3 : -2));
}

// ---- life cycle ----

void Init_Prop_Sheets() {}

void Exit_Prop_Sheets() {
    while (current()) Undefine_Prop_Sheet();
}

void Set_Prop_Sheet_Colours(int, int, int, int, int, int, int, int, int, int, int, int, int, int) {}

void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int) {
    St().shadow_dx = std::clamp(dx, 0, 20);
    St().shadow_dy = std::clamp(dy, 0, 20);
    St().shadow_colour = colour;
}

void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
    St().base_x1 = x1; St().base_y1 = y1; St().base_x2 = x2; St().base_y2 = y2;
}

void Set_NoFrameFlag_to_Next_PropSheet() { St().no_frame_next = true; }

void Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2) {
    if (!x1 || !y1 || !x2 || !y2) return;
    auto& st = St();
    const int bx1 = st.base_x2 >= st.base_x1 ? st.base_x1 : 0;
    const int by1 = st.base_y2 >= st.base_y1 ? st.base_y1 : 0;
    const int bx2 = st.base_x2 >= st.base_x1 ? st.base_x2 : NPIXEL_X - 1;
    const int by2 = st.base_y2 >= st.base_y1 ? st.base_y2 : NPIXEL_Y - 1;
    if (*x1 > *x2) std::swap(*x1, *x2);
    if (*y1 > *y2) std::swap(*y1, *y2);
    int dx = 0, dy = 0;
    if (*x2 > bx2) dx = bx2 - *x2;
    if (*x1 + dx < bx1) dx = bx1 - *x1;
    if (*y2 > by2) dy = by2 - *y2;
    if (*y1 + dy < by1 + kTitleHeight) dy = by1 + kTitleHeight - *y1;
    *x1 += dx; *x2 += dx; *y1 += dy; *y2 += dy;
}

int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int, int, const char* title, int, int) {
    auto sheet = std::make_unique<Sheet>();
    sheet->id = St().next_sheet++;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    sheet->x1 = x1; sheet->y1 = y1; sheet->x2 = x2; sheet->y2 = y2;
    sheet->title = title ? title : "";
    sheet->framed = !St().no_frame_next;
    St().no_frame_next = false;
    if (St().stack.size() >= 64) {
        Platform_Log("[sheet] too many nested sheets");
        return 0;
    }
    // What lies under the sheet is kept as it was before the program drew
    // anything of it (pictures and tree views drawn before the activation
    // are the sheet's, not the window's).
    save_under(*sheet);
    St().stack.push_back(std::move(sheet));
    // The limit of waits after the script ended holds for each sheet.
    Script_Reset_Idle();
    return 1;
}

int Prop_Sheets_Defined() { return St().next_sheet - 1; }

void Activate_Prop_Sheet() {
    Sheet* s = current();
    if (!s) return;
    if (!s->active) {
        if (!s->saved) save_under(*s);
        s->active = true;
    }
    draw_sheet(*s);
}

namespace {
// The values bound to the sheet's controls, to tell whether an event
// changed any of them.
std::string bound_values(const Sheet& sheet) {
    std::string out;
    auto put = [&out](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    for (const auto& i : sheet.items) {
        if (i->ivar) put(i->ivar, sizeof(int));
        if (i->dvar) put(i->dvar, sizeof(double));
        if (i->buffer) out.append(i->buffer, strnlen(i->buffer, static_cast<std::size_t>(std::max(i->length, 0)) + 1));
        if (!i->dcells.empty()) put(i->dcells.data(), i->dcells.size() * sizeof(double));
        for (const auto& t : i->tcells) out += t + '\0';
        out += '|';
    }
    return out;
}
}  // namespace

int Prop_Sheet_Input_Count() { return St().inputs; }

namespace {

// A text's ink as the sheets draw it: from its first to its last visible
// character (blanks that pad it are left out), from the capital height above
// the baseline to the baseline.
struct SheetTextBox {
    std::string text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

SheetTextBox ink_box(int x, int baseline, const std::string& text, int font) {
    SheetTextBox b{text, x, baseline, x, baseline};
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return b;
    const std::size_t last = text.find_last_not_of(' ');
    Pop_RFont(font);
    b.x1 = x + Text_Width(std::string_view(text).substr(0, first));
    b.x2 = x + Text_Width(std::string_view(text).substr(0, last + 1)) - 1;
    b.y1 = baseline - (RFONT_HEIGHT * 2) / 3;
    Push_RFont();
    return b;
}

// A text padded with blanks to stand around a control (a caption, the
// control, its unit) is measured piece by piece: the pieces are the runs
// between two or more blanks.
void add_pieces(std::vector<SheetTextBox>& out, int x, int baseline, const std::string& text, int font) {
    std::size_t start = text.find_first_not_of(' ');
    while (start != std::string::npos) {
        std::size_t gap = text.find("  ", start);
        if (gap == std::string::npos) gap = text.size();
        SheetTextBox piece = ink_box(x, baseline, text.substr(0, gap), font);
        Pop_RFont(font);
        piece.x1 = x + Text_Width(std::string_view(text).substr(0, start));
        Push_RFont();
        piece.text = text.substr(start, gap - start);
        out.push_back(piece);
        start = text.find_first_not_of(' ', gap);
    }
}

bool overlap(const SheetTextBox& a, int x1, int y1, int x2, int y2) {
    return a.x1 < a.x2 && a.x1 < x2 && x1 < a.x2 && a.y1 < y2 && y1 < a.y2;
}

std::string printable(const std::string& cp850) {
    std::string out;
    for (unsigned char c : cp850) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

void Forget_Prop_Sheet_Statics(int x1, int y1, int x2, int y2) {
    Sheet* s = current();
    if (!s) return;
    auto inside = [&](const Static& st) {
        return std::min(st.x1, st.x2) >= x1 && std::max(st.x1, st.x2) <= x2 && std::min(st.y1, st.y2) >= y1 &&
               std::max(st.y1, st.y2) <= y2;
    };
    s->statics.erase(std::remove_if(s->statics.begin(), s->statics.end(), inside), s->statics.end());
}

std::vector<std::string> Sheet_Text_Faults() {
    std::vector<std::string> faults;
    const Sheet* sheet = current();
    if (!sheet || !sheet->active) return faults;
    std::vector<SheetTextBox> texts;
    for (const Static& st : sheet->statics)
        if (st.kind == Static::Text) add_pieces(texts, st.x1, st.y1, st.text, st.style & ~0x20000 & ~0x40000);
    for (const auto& i : sheet->items) {
        const Item& item = *i;
        if (!shown(*sheet, item)) continue;
        if (!item.label.empty()) {
            if (item.label_at) add_pieces(texts, item.label_x, item.label_y, item.label, item.label_font);
            else add_pieces(texts, item.x2 + 6, (item.y1 + item.y2) / 2 + 5, item.label, item.label_font);
        }
        // The entry a list shows must fit left of its arrow.
        if (item.kind == Kind::List) {
            std::string shown_entry = list_text(item);
            shown_entry.erase(shown_entry.find_last_not_of(' ') + 1);
            const int x2 = item.x2 - (item.stepped ? 2 * kStepWidth : 0) - 17;
            Pop_RFont(item.font);
            const int width = Text_Width(shown_entry);
            Push_RFont();
            if (!shown_entry.empty() && item.x1 + 3 + width - 1 > x2)
                faults.push_back("\"" + printable(shown_entry) + "\" is wider than its list");
        }
        // A face text must fit its button or tab.
        const bool tab = item.kind == Kind::Member;
        if ((item.kind == Kind::Button || item.kind == Kind::Help || tab) && !item.text.empty()) {
            const int left = item.picture && item.kind != Kind::Member ? item.x1 + 4 + item.picture->width : item.x1;
            const SheetTextBox face = ink_box(0, 0, item.text, FONT_NORMAL);
            if (face.x2 - face.x1 + 1 > item.x2 - left - 3)
                faults.push_back("\"" + printable(item.text) + "\" is wider than its " + (tab ? "tab" : "button"));
        }
    }
    // Every text inside the sheet's frame, clear of every control (its own
    // included) and of every other text.
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const SheetTextBox& t = texts[a];
        if (t.x1 >= t.x2) continue;
        if (t.x1 < sheet->x1 + 2 || t.x2 > sheet->x2 - 2 || t.y2 > sheet->y2 - 2)
            faults.push_back("\"" + printable(t.text) + "\" runs past the sheet's edge");
        for (const auto& i : sheet->items) {
            const Item& item = *i;
            if (!shown(*sheet, item)) continue;
            if (item.kind == Kind::Escape || item.kind == Kind::Register || item.kind == Kind::Table) continue;
            if (overlap(t, item.x1, item.y1, item.x2, item.y2))
                faults.push_back("\"" + printable(t.text) + "\" runs into a control");
        }
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            // A text drawn twice one pixel apart is a bold one.
            const SheetTextBox& u = texts[b];
            if (u.text == t.text && u.y2 == t.y2 && std::abs(u.x1 - t.x1) <= 1) continue;
            if (overlap(t, u.x1, u.y1, u.x2, u.y2))
                faults.push_back("\"" + printable(t.text) + "\" and \"" + printable(texts[b].text) + "\" run together");
        }
    }
    return faults;
}

int Edit_Prop_Sheet() {
    Sheet* sheet = current();
    if (!sheet) {
        Platform_Log("[sheet] Edit_Prop_Sheet without a sheet");
        Script_Idle_Wait();
        return 0;
    }
    if (!sheet->active) Activate_Prop_Sheet();
    const int id = sheet->id;
    while (true) {
        auto& st = St();
        // The return request (a resize) is for the window's own sheet at
        // the bottom; a sheet opened over it goes on being edited, and the
        // bottom sheet answers 0 once the sheets over it are closed.
        Frame_Take_Pending_Resize();
        if (st.return_flag && *st.return_flag && st.stack.front()->id == id) return 0;
        if (current() == nullptr || current()->id != id) return 0;
        if (sheet->forced) {
            const int code = sheet->forced;
            sheet->forced = 0;
            return code;
        }
        if (st.sometimes) st.sometimes();
        if (!sheet->tab_next && st.tab_ordinal >= 0 && st.tab_sheet != id && sheet->title == st.tab_title) {
            // The sheet Tab left was built anew: the same place in this one.
            const std::vector<Stop> stops = tab_stops(*sheet);
            if (st.tab_ordinal < static_cast<int>(stops.size())) {
                sheet->tab_next = stops[static_cast<std::size_t>(st.tab_ordinal)].handle;
                sheet->tab_row = stops[static_cast<std::size_t>(st.tab_ordinal)].row;
            }
        }
        st.tab_ordinal = -1;
        if (sheet->tab_next) {
            if (const int code = edit_tab_next(*sheet)) return code;
            if (current() == nullptr || current()->id != id) return 0;
            continue;
        }
        if (const int unanswered = unanswered_default(*sheet)) {
            hide_tooltip(*sheet);
            return unanswered;
        }
        const auto e = Script_Take();
        int code = 0;
        if (!e) {
            hide_tooltip(*sheet);
            Script_Idle_Wait();
            code = close_event(*sheet);
        } else {
            const std::string before = bound_values(*sheet);
            code = handle_entry(*sheet, *e);
            // A value typed or given counts even when it equals the old one:
            // the user confirmed it.
            const bool entered = e->kind == ScriptKind::Set || e->kind == ScriptKind::Type;
            if (current() != nullptr && current()->id == id && (entered || bound_values(*sheet) != before))
                ++St().inputs;
        }
        if (current() == nullptr || current()->id != id) return code;
        if (code != 0) {
            hide_tooltip(*sheet);  // the program draws next: nothing of ours stays on top
            return code;
        }
    }
}

int Quick_Edit_Prop_Sheet(int list) {
    const Found f = find(list);
    if (!f.item || f.item->kind != Kind::List) return -1;
    Sheet& sheet = *f.sheet;
    Item& item = *f.item;
    const bool was_active = sheet.active;
    if (!was_active) Activate_Prop_Sheet();
    open_dropdown(sheet, item);
    int result = -1;
    const ScriptEntry* e = Script_Peek();
    if (e && (e->kind == ScriptKind::Down || e->kind == ScriptKind::DoubleClick)) {
        const ScriptEntry taken = *Script_Take();
        Apply_Mouse_Entry(taken);
        result = dropdown_pick(item, taken.x, taken.y);
    } else if (e && e->kind == ScriptKind::Set) {
        const ScriptEntry taken = *Script_Take();
        const auto v = parse_int(taken.text);
        if (v && *v >= 0 && *v < static_cast<int>(item.entries.size())) result = *v;
        else script_note(taken.line, "no list entry " + decode(taken.text));
    } else if (e && e->kind == ScriptKind::Key && e->code == 27) {
        Script_Take();
    }
    close_dropdown(sheet);
    if (result >= 0 && item.ivar && *item.ivar != result) ++St().inputs;
    if (result >= 0 && item.ivar) *item.ivar = result;
    return result >= 0 ? result : -1;
}

void Quick_Check_Prop_Sheet() {
    Sheet* s = current();
    if (!s) return;
    ScriptEntry e;
    e.x = M_XPOS;
    e.y = M_YPOS;
    int code = 0;
    if (M_SCROLL != 0) {
        e.kind = ScriptKind::Wheel;
        e.steps = M_SCROLL;
        code = wheel(*s, e);
    } else {
        e.kind = ScriptKind::Down;
        e.button = M_RIGHT ? 2 : 1;
        code = mouse_down(*s, e);
    }
    if (code) s->forced = code;
}

void Undefine_Prop_Sheet() {
    Sheet* s = current();
    if (!s) return;
    hide_tooltip(*s);
    if (s->open_list) close_dropdown(*s);
    restore_under(*s);
    St().stack.pop_back();
}

int Prop_Sheet_Depth() { return static_cast<int>(St().stack.size()); }

void Set_Prop_Sheet_ReturnFlag(int* word) { St().return_flag = word; }

void Prop_Sheet_Displacement(int* dx, int* dy) {
    Sheet* s = current();
    if (!s) return;
    s->disp_x = dx;
    s->disp_y = dy;
    if (dx) *dx = s->moved_x;
    if (dy) *dy = s->moved_y;
}

void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) {
    const Sheet* s = current();
    if (dx) *dx = s ? s->moved_x : 0;
    if (dy) *dy = s ? s->moved_y : 0;
}

void Set_Windows_Break_Button(int code) { if (Sheet* s = current()) s->break_code = code; }
void Set_MoveButton_ReturnCode(int code) { if (Sheet* s = current()) s->move_code = code; }
void Set_KeyboardBreakEvent_to_PS(int code) { if (Sheet* s = current()) s->key_code = code; }
void Set_ShortKeyOK_Returnvalue(int code) { if (Sheet* s = current()) s->ok_code = code; }
void Set_ClickOutsideEvent_to_PS(int code) { if (Sheet* s = current()) s->outside_code = code; }
void Set_Forced_Next_Event_to_Prop_Sheet(int code) { if (Sheet* s = current()) s->forced = code; }

void Quick_Mark_Next_WinTextBuffer(int item) {
    const Found f = find(item);
    if (f.item && (f.item->kind == Kind::Text || f.item->kind == Kind::Float)) f.sheet->focus = item;
}

void Set_CallSometimesFunc_to_PS(void (*fct)()) { St().sometimes = fct; }
void Set_Prop_Sheet_Edit_Float_Auto_Mode() {}

void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2) { Draw_3D_Box(x1, y1, x2, y2, true, face_colour()); }

// ---- statics ----

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int style, int mode) {
    Draw_Coloured_Text_to_PS(x, y, text, style, mode, BLACK_CI);
}

void Draw_Coloured_Text_to_PS(int x, int y, const char* text, int style, int mode, int colour) {
    Sheet* s = current();
    if (!s || !text) return;
    s->statics.push_back({Static::Text, x, y, x, y, style, mode, text, colour});
    if (s->active) {
        ScreenDrawGuard guard;
        text_at(x, y, text, colour, style & ~0x20000 & ~0x40000);
    }
}

int Prop_Sheet_Text_Width(std::string_view text, int style) {
    Pop_RFont(style & ~0x20000 & ~0x40000);
    const int width = Text_Width(text);
    Push_RFont();
    return width;
}

void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int width) {
    Sheet* s = current();
    if (!s) return;
    s->statics.push_back({Static::Line, x1, y1, x2, y2, width, 0, {}, BLACK_CI});
    if (s->active) draw_sheet(*s);
}

void Draw_Coloured_Area_to_PS(int x1, int y1, int x2, int y2, int colour) {
    Sheet* s = current();
    if (!s) return;
    s->statics.push_back({Static::Fill, x1, y1, x2, y2, 0, 0, {}, colour});
    if (s->active) draw_sheet(*s);
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int) {
    Sheet* s = current();
    if (!s) return;
    s->statics.push_back({Static::Area, x1, y1, x2, y2, style, 0, {}, BLACK_CI});
    if (s->active) draw_sheet(*s);
}

// ---- buttons ----

int Add_Single_Button_to_PS(int x, int y, int activity, int code, const char* text, const Raster* picture, int) {
    if (!current()) return 0;
    int w = 0, h = 24;
    const std::string t = text ? text : "";
    if (picture) {
        w = picture->width + 8;
        h = std::max(h, picture->height + 4);
    }
    if (!t.empty()) {
        Pop_RFont(FONT_NORMAL);
        w += Text_Width(t) + 16;
        Push_RFont();
    }
    w = std::max(w, 24);
    Item& i = add(Kind::Button, x, y, x + w - 1, y + h - 1, activity, code);
    i.text = t;
    i.picture = picture;
    redraw(i.handle);
    return i.handle;
}

int Add_Copy_Button_to_PS(int x, int y, int activity, int code, int flag) {
    return Add_Single_Button_to_PS(x, y, activity, code, nullptr, SYMBOLIC_COPY_RASTER, flag);
}

int Add_Logical_Button_to_PS(int x, int y, int activity, int code, int* var, int, int, const Raster* yes, const Raster* no) {
    if (!current()) return 0;
    Item& i = add(Kind::Logical, x, y, x + 14, y + 14, activity, code);
    i.ivar = var;
    i.picture = yes;
    i.picture_no = no;
    redraw(i.handle);
    return i.handle;
}

// An option button; a layout picture of its own (not one of the built-in
// symbols) is the button's face, the chosen one pressed in.
int Add_Alternativ_Button_to_PS(int x, int y, int activity, int code, int* var, int value, int group, const Raster* layout) {
    if (!current()) return 0;
    // A picture of its own makes the button the picture's size.
    const bool pictured = layout && layout->symbol == 0 && layout->width > 0;
    Item& i = add(Kind::Alternativ, x, y, pictured ? x + layout->width + 5 : x + 14,
                  pictured ? y + layout->height + 5 : y + 14, activity, code);
    i.ivar = var;
    i.value = value;
    i.group = group;
    i.picture = layout;
    redraw(i.handle);
    return i.handle;
}

void Add_Connected_Text_to_Button_of_PS(int button, const char* text, int) {
    if (Item* i = find_item(button)) {
        i->label = text ? text : "";
        redraw(button);
    }
}

void Add_Aligned_Connected_Text_to_Button_of_PS(int button, const char* text, int font, int colour, int) {
    if (Item* i = find_item(button)) {
        i->label = text ? text : "";
        i->label_font = font & ~0x20000 & ~0x40000;
        i->label_colour = colour;
        redraw(button);
    }
}

void Add_Funny_Text_to_Button_of_PS(int button, int x, int y, const char* text, int font, int) {
    if (Item* i = find_item(button)) {
        i->label = text ? text : "";
        i->label_at = true;
        i->label_x = x;
        i->label_y = y;
        i->label_font = font & ~0x20000 & ~0x40000;
        redraw(button);
    }
}

void Reset_Button_Frame(int button) {
    if (Item* i = find_item(button)) i->framed = false;
}

void Change_Action_State_PS(int, int) {}
void Snap_Colored_Layout_of_Single_Button(int) {}

int ActivState_of_Button_PS(int item) {
    const Item* i = find_item(item);
    return (i && i->activity == 1) ? 1 : 0;
}

void Set_Comment_to_Button_PS(int button, const char* text) {
    if (Item* i = find_item(button)) i->comment = text ? text : "";
}

void Set_TextStyle_of_Button_PS(int button, int, int, int text_colour, int background_colour) {
    if (Item* i = find_item(button)) {
        i->fg = text_colour;
        i->bg = background_colour;
        redraw(button);
    }
}

void Move_Mouse_Cursor_to_Button_of_PS(int button) {
    if (const Item* i = find_item(button)) msStCu((i->x1 + i->x2) / 2, (i->y1 + i->y2) / 2);
}

int Add_Help_to_PS(int x, int y, int activity, int code, const char* label, const char* key) {
    if (!current()) return 0;
    const std::string t = (label && *label) ? label : "?";
    Pop_RFont(FONT_NORMAL);
    const int w = std::max(24, Text_Width(t) + 16);
    Push_RFont();
    Item& i = add(Kind::Help, x, y, x + w - 1, y + 23, activity, code);
    i.text = t;
    i.help_key = key ? key : "";
    redraw(i.handle);
    return i.handle;
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int activity) {
    if (!current()) return 0;
    Item& i = add(Kind::Register, x1, y1, x2, y2, activity, 0);
    i.page = 0;
    redraw(i.handle);
    return i.handle;
}

int Add_Member_to_Register(int reg, int x1, int y1, int x2, int y2, int activity, int code, const char* text) {
    Item* r = find_item(reg);
    if (!r || r->kind != Kind::Register || !current()) return 0;
    Item& m = add(Kind::Member, x1, y1, x2, y2, activity, code);
    m.page = 0;
    m.reg = reg;
    m.text = text ? text : "";
    redraw(m.handle);
    return m.handle;
}

void Set_Selected_Register_Member(int reg, int member) {
    const Found f = find(reg);
    if (!f.item || f.item->kind != Kind::Register) return;
    int place = 0;
    for (auto& m : f.sheet->items) {
        if (m->kind != Kind::Member || m->reg != reg) continue;
        if (m->handle == member || m->code == member || place == member) {
            select_member(*f.sheet, *f.item, m->handle);
            return;
        }
        ++place;
    }
}

int Add_Slide_Control_to_PS(int x1, int y1, int x2, int y2, double* var, double min, double max, int code) {
    if (!current()) return 0;
    Item& i = add(Kind::Slide, x1, y1, x2, y2, 1, code);
    i.dvar = var;
    i.dmin = min;
    i.dmax = max;
    redraw(i.handle);
    return i.handle;
}

void Change_Activity_PS(int item, int activity) {
    const Found f = find(item);
    if (!f.item || f.item->activity == activity) return;
    const bool was_shown = shown(*f.sheet, *f.item);
    f.item->activity = activity;
    if (was_shown && !shown(*f.sheet, *f.item)) {
        if (f.sheet->active) {
            // Hidden: the sheet is drawn anew without it.
            restore_under(*f.sheet);
            save_under(*f.sheet);
            draw_sheet(*f.sheet);
        }
        return;
    }
    if (f.item->kind == Kind::Register)
        for (auto& m : f.sheet->items)
            if (m->kind == Kind::Member && m->reg == item) m->activity = activity;
    draw_item(*f.sheet, *f.item);
}

int Activity_of_PS_Item(int item) {
    const Item* i = find_item(item);
    return i ? i->activity : 0;
}

// ---- inputs and lists ----

int Add_Text_to_PS(int x, int y, int length, int activity, int code, char* buffer) {
    if (!current()) return 0;
    length = std::clamp(length, 1, 4096);
    const int w = std::min(length, 60) * kCharWidth + 8;
    Item& i = add(Kind::Text, x, y, x + w - 1, y + 19, activity, code);
    i.buffer = buffer;
    i.length = length;
    redraw(i.handle);
    return i.handle;
}

int Add_Float_to_PS(int x, int y, int width, const char* format, int activity, int code, double* var) {
    if (!current()) return 0;
    width = std::clamp(width, 1, 60);
    const int w = width * kCharWidth + 8;
    Item& i = add(Kind::Float, x, y, x + w - 1, y + 19, activity, code);
    i.dvar = var;
    i.format = Safe_Number_Format(format);
    redraw(i.handle);
    return i.handle;
}

void Add_SingleStep_to_Float(int field, double minimum, double step, double maximum) {
    Item* i = find_item(field);
    if (!i || i->kind != Kind::Float) return;
    if (!i->stepped) i->x2 += kStepWidth;
    i->stepped = true;
    i->smin = minimum;
    i->sstep = step;
    i->smax = maximum;
    redraw(field);
}

int Add_Stringlist_to_PS(int x, int y, int activity, int code, int width, int visible, int capacity, int* index) {
    if (!current()) return 0;
    width = std::clamp(width, 1, 80);
    const int w = width * kCharWidth + 8 + 16;
    Item& i = add(Kind::List, x, y, x + w - 1, y + 19, activity, code);
    i.ivar = index;
    i.visible = std::clamp(visible, 1, 40);
    i.capacity = std::max(capacity, 0);
    redraw(i.handle);
    return i.handle;
}

void Fill_Stringlist_of_PS(int list, int colour, const char* text) {
    Item* i = find_item(list);
    if (!i || i->kind != Kind::List) return;
    if (i->entries.size() >= 100000) return;
    i->entries.emplace_back(colour, text ? text : "");
    redraw(list);
}

void Truncate_Stringlist_of_PS(int list, int from, int visible) {
    Item* i = find_item(list);
    if (!i || i->kind != Kind::List) return;
    if (from >= 0 && from < static_cast<int>(i->entries.size())) i->entries.resize(static_cast<std::size_t>(from));
    if (visible > 0) i->visible = std::min(visible, 40);
    redraw(list);
}

void Resize_Stringlist_of_PS(int list, int count) {
    if (Item* i = find_item(list)) i->capacity = std::max(count, 0);
}

void Add_SingleStep_to_Stringlist(int list) {
    Item* i = find_item(list);
    if (!i || i->kind != Kind::List || i->stepped) return;
    i->stepped = true;
    i->x2 += 2 * kStepWidth;
    redraw(list);
}

void Set_Stringlist_Font_of_PS(int list, int font) {
    if (Item* i = find_item(list)) i->font = font == 0 ? FONT_FIXED : font;
}

int Stringlist_Count(int list) {
    const Item* i = find_item(list);
    return i ? static_cast<int>(i->entries.size()) : 0;
}

// ---- tables ----

int Add_Tabel_to_PS(int, int rows, int) {
    if (!current()) return 0;
    Item& t = add(Kind::Table, 0, 0, -1, -1, 1, 0);
    t.rows = std::clamp(rows, 1, 200);
    return t.handle;
}

namespace {
Item* add_column(int x, int y, int activity, int table, int width) {
    Item* t = find_item(table);
    if (!t || t->kind != Kind::Table || !current()) return nullptr;
    width = std::clamp(width, 1, 80);
    Item& c = add(Kind::Column, x, y, x + width * kCharWidth + 7, y + t->rows * kRowHeight - 1, activity, 0);
    c.table = table;
    t->columns.push_back(c.handle);
    return &c;
}
}  // namespace

int Add_Count_Column_to_Tabel(int x, int y, int width, int table) {
    Item* c = add_column(x, y, 1, table, width);
    if (!c) return 0;
    c->count_column = true;
    c->activity = -1;
    redraw(c->handle);
    return c->handle;
}

int Add_Doub_Column_to_Tabel(int x, int y, int activity, int table, int width, const char* format, double default_value) {
    Item* c = add_column(x, y, activity, table, width);
    if (!c) return 0;
    c->format = Safe_Number_Format(format);
    c->default_value = default_value;
    redraw(c->handle);
    return c->handle;
}

int Add_Text_Column_to_Tabel(int x, int y, int activity, int table, int width) {
    Item* c = add_column(x, y, activity, table, width);
    if (!c) return 0;
    c->text_column = true;
    redraw(c->handle);
    return c->handle;
}

void Fill_Doub_Column_of_Tabel(int column, double value) {
    Item* c = find_item(column);
    if (!c || c->kind != Kind::Column || c->text_column || c->dcells.size() >= 100000) return;
    c->dcells.push_back(value);
    redraw(column);
}

void Fill_Text_Column_of_Tabel(int column, const char* text) {
    Item* c = find_item(column);
    if (!c || c->kind != Kind::Column || !c->text_column || c->tcells.size() >= 100000) return;
    c->tcells.emplace_back(text ? text : "");
    redraw(column);
}

double Get_Doub_Column_of_Tabel(int column, int row) {
    const Item* c = find_item(column);
    if (!c || row < 0) return 0.0;
    if (row < static_cast<int>(c->dcells.size())) return c->dcells[static_cast<std::size_t>(row)];
    return c->default_value;
}

const char* Get_Text_Column_of_Tabel(int column, int row) {
    const Item* c = find_item(column);
    if (!c || row < 0 || row >= static_cast<int>(c->tcells.size())) return "";
    return c->tcells[static_cast<std::size_t>(row)].c_str();
}

void ReSet_Doub_Column_of_Tabel(int column, int row, double value) {
    Item* c = find_item(column);
    if (!c || row < 0 || row > 100000) return;
    if (c->dcells.size() <= static_cast<std::size_t>(row)) c->dcells.resize(static_cast<std::size_t>(row) + 1, c->default_value);
    c->dcells[static_cast<std::size_t>(row)] = value;
    redraw(column);
}

int Inquire_Tabel_Length(int table) {
    const Item* t = find_item(table);
    if (!t) return 0;
    std::size_t n = 0;
    for (int h : t->columns)
        if (const Item* c = find_item(h)) n = std::max(n, c->text_column ? c->tcells.size() : c->dcells.size());
    return static_cast<int>(n);
}

int Inquire_Tabel_Scroll(int table) {
    const Item* t = find_item(table);
    return t ? t->scroll : 0;
}

void Set_Tabel_Column_ReturnCode(int column, int code) {
    if (Item* c = find_item(column)) c->code = code;
}

void Set_Column_Deactiv_Color(int column, int colour) {
    if (Item* c = find_item(column)) c->deact_colour = colour;
}

int Connect_SelectMenue_to_TabelColumn(int column, const std::vector<std::string>& texts) {
    Item* c = find_item(column);
    if (!c) return 0;
    c->menu = texts;
    St().select_menus.push_back(texts);
    return static_cast<int>(St().select_menus.size());
}

int SelectMenue_Text_Index(int menu, const char* text) {
    if (menu < 1 || menu > static_cast<int>(St().select_menus.size()) || !text) return -1;
    const auto& m = St().select_menus[static_cast<std::size_t>(menu - 1)];
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] == text) return static_cast<int>(i);
    return -1;
}

// ---- escape areas ----

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int code) {
    if (!current()) return 0;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return add(Kind::Escape, x1, y1, x2, y2, activity, code).handle;
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on) {
    if (Item* i = find_item(area)) i->mouse_move = on != 0;
}

void Resize_Escape_Area_of_PS(int area, int x1, int y1, int x2, int y2) {
    if (Item* i = find_item(area)) {
        i->x1 = std::min(x1, x2); i->x2 = std::max(x1, x2);
        i->y1 = std::min(y1, y2); i->y2 = std::max(y1, y2);
    }
}

// ---- scrollable areas ----

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int, int content_w, int content_h,
                              ScrollPaintFct paint, void* datum, int) {
    if (!current()) return 0;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Item& a = add(Kind::Scroll, x1, y1, x2, y2, activity, 0);
    a.content_w = std::max(content_w, 0);
    a.content_h = std::max(content_h, 0);
    a.paint = paint;
    a.datum = datum;
    redraw(a.handle);  // on a sheet already shown, the area paints at once
    return a.handle;
}

void Inquire_Scrollable_Area_PS(int area, int* x, int* y) {
    Item* a = find_item(area);
    if (a) clamp_origin(*a);
    if (x) *x = a ? a->ox : 0;
    if (y) *y = a ? a->oy : 0;
}

void Set_Scrollable_Area_PS(int area, int x, int y) {
    const Found f = find(area);
    if (!f.item || f.item->kind != Kind::Scroll) return;
    f.item->ox = x;
    f.item->oy = y;
    clamp_origin(*f.item);
    draw_scroll(*f.sheet, *f.item, 1);
}

void Resize_Origin_of_Scrollable_Area_PS(int area, int content_w, int content_h) {
    const Found f = find(area);
    if (!f.item || f.item->kind != Kind::Scroll) return;
    f.item->content_w = std::max(content_w, 0);
    f.item->content_h = std::max(content_h, 0);
    clamp_origin(*f.item);
    draw_scroll(*f.sheet, *f.item, 0);
}

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int) {
    const Found f = find(area);
    if (!f.item || f.item->kind != Kind::Scroll) return;
    Item& a = *f.item;
    a.x1 = std::min(x1, x2); a.x2 = std::max(x1, x2);
    a.y1 = std::min(y1, y2); a.y2 = std::max(y1, y2);
    if (Item* v = find_item(a.vslider)) { v->x1 = a.x2 - kSliderWidth + 1; v->x2 = a.x2; v->y1 = a.y1; v->y2 = a.y2 - (a.hslider ? kSliderWidth : 0); }
    if (Item* h = find_item(a.hslider)) { h->x1 = a.x1; h->x2 = a.x2 - (a.vslider ? kSliderWidth : 0); h->y1 = a.y2 - kSliderWidth + 1; h->y2 = a.y2; }
    clamp_origin(a);
    draw_scroll(*f.sheet, a, 0);
}

void Refresh_Scrollable_Area_PS(int area) {
    const Found f = find(area);
    if (f.item && f.item->kind == Kind::Scroll) draw_scroll(*f.sheet, *f.item, 0);
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
    if (Item* a = find_item(area)) a->framed = flag != 0;
}

namespace {
int add_slider(int area, int activity, bool vertical) {
    Item* a = find_item(area);
    if (!a || a->kind != Kind::Scroll || !current()) return 0;
    int& slot = vertical ? a->vslider : a->hslider;
    if (slot) return slot;
    const int ax1 = a->x1, ay1 = a->y1, ax2 = a->x2, ay2 = a->y2, handle = a->handle;
    Item& s = vertical ? add(Kind::VSlider, ax2 - kSliderWidth + 1, ay1, ax2, ay2, activity, 0)
                       : add(Kind::HSlider, ax1, ay2 - kSliderWidth + 1, ax2, ay2, activity, 0);
    s.owner = handle;
    Item* owner = find_item(handle);
    (vertical ? owner->vslider : owner->hslider) = s.handle;
    if (Item* v = find_item(owner->vslider)) v->y2 = owner->y2 - (owner->hslider ? kSliderWidth : 0);
    if (Item* h = find_item(owner->hslider)) h->x2 = owner->x2 - (owner->vslider ? kSliderWidth : 0);
    clamp_origin(*owner);
    return s.handle;
}
}  // namespace

int Add_VSlider_to_Scrollable_Area(int area, int, int, int activity, int) { return add_slider(area, activity, true); }
int Add_HSlider_to_Scrollable_Area(int area, int, int, int activity, int) { return add_slider(area, activity, false); }

void Set_VSlider_Speed(int slider, double speed, double) {
    if (Item* s = find_item(slider))
        if (Item* a = find_item(s->owner)) a->speed = speed;
}

void Set_HSlider_Speed(int slider, double speed, double extra) { Set_VSlider_Speed(slider, speed, extra); }

// ---- in-place editors ----

namespace {

// In a real window a short editor opens a white box at (x, y), at least
// `width` pixels wide, with the old text in it: typed characters (code page
// 850) replace the text, backspace takes one back, Return takes it, Tab
// takes it and asks for the next input (result 1), Escape keeps the old
// value; a click elsewhere takes what was typed and is then handled as
// itself. `take` gets the typed text and says whether it is a value; the
// result is 1 only after Tab with a value taken.
int edit_short(int x, int y, int width, const std::function<bool(const std::string&)>& take) {
    const int x2 = x + std::max(width, 40), y2 = y + kRowHeight;
    std::string text;
    auto show = [&] {
        {
            ScreenDrawGuard guard;
            fill(x, y, x2, y2, WHITE_CI);
            frame_lines(x, y, x2, y2, BLACK_CI, BLACK_CI);
            pxView(x + 1, y + 1, x2 - 1, y2 - 1);
            text_at(x + 3, y2 - 5, text + "_", BLACK_CI);
            pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        }
        pxFlsh();
    };
    show();
    int result = 0;
    for (;;) {
        const ScriptEntry* e = Script_Peek();
        if (!e) break;
        if (e->kind == ScriptKind::Up || e->kind == ScriptKind::Move) {
            Apply_Mouse_Entry(*Script_Take());
            continue;
        }
        if (e->kind != ScriptKind::Key) {
            if ((e->kind == ScriptKind::Down || e->kind == ScriptKind::DoubleClick) && !text.empty()) take(text);
            break;
        }
        const int code = Script_Take()->code;
        if (code == 13 || code == kTab) {
            if (!text.empty() && !take(text)) {
                PrintMessage("Die Eingabe \"%s\"\nist keine Zahl !!!", text.c_str());
                show();
                continue;
            }
            if (code == kTab && !text.empty()) result = 1;
            break;
        }
        if (code == 27) break;
        if (code == 8) {
            if (!text.empty()) text.pop_back();
        } else if (code >= 32 && code < 256 && text.size() < 255) {
            text.push_back(static_cast<char>(code));
        }
        show();
    }
    pxFlsh();
    return result;
}

}  // namespace

int Short_Edit_Float(int x, int y, const char* format, double* value) {
    if (value && Window_Backend_Active()) {
        const int width = Text_Width(Format_Number(format ? format : "%g", *value)) + 16;
        return edit_short(x, y, width, [&](const std::string& t) {
            const auto v = parse_number(t);
            if (v) *value = *v;
            return v.has_value();
        });
    }
    const ScriptEntry* e = Script_Peek();
    if (!value || !e || (e->kind != ScriptKind::Type && e->kind != ScriptKind::Set)) return 0;
    const ScriptEntry taken = *Script_Take();
    const auto v = parse_number(taken.text);
    if (!v) {
        script_note(taken.line, "not a number: " + decode(taken.text));
        return 0;
    }
    *value = *v;
    return 1;
}

int Short_Edit_Text(int x, int y, char* buffer, int length, int) {
    const int limit = St().short_edit_limit > 0 ? St().short_edit_limit : 511;
    if (buffer && Window_Backend_Active()) {
        St().short_edit_limit = 0;
        const int width = Text_Width(std::string(std::max(length, 4), 'x')) + 16;
        return edit_short(x, y, width, [&](const std::string& t) {
            const std::size_t n = std::min(t.size(), static_cast<std::size_t>(limit));
            std::memcpy(buffer, t.data(), n);
            buffer[n] = '\0';
            return true;
        });
    }
    const ScriptEntry* e = Script_Peek();
    if (!buffer || !e || (e->kind != ScriptKind::Type && e->kind != ScriptKind::Set)) return 0;
    const ScriptEntry taken = *Script_Take();
    St().short_edit_limit = 0;
    const std::size_t n = std::min(taken.text.size(), static_cast<std::size_t>(limit));
    std::memcpy(buffer, taken.text.data(), n);
    buffer[n] = '\0';
    return 1;
}

void Set_Short_Edit_Text_Scrollmode(int max_length) { St().short_edit_limit = std::clamp(max_length, 0, 4095); }

// ---- menus ----

int Menue_Manager(const MenuHeader* menu) {
    if (!menu || !menu->entries || menu->entry_count <= 0) return -1;
    const int count = std::min(menu->entry_count, 1000);
    std::string listing = "[menu]";
    for (int k = 0; k < count; ++k) listing += std::string(k ? " | " : " ") + decode(menu->entries[k].text ? menu->entries[k].text : "");
    const ScriptEntry* e = Script_Peek();
    if (!e || e->kind != ScriptKind::Menu) {
        Platform_Log(listing + " -> none");
        return -1;
    }
    const ScriptEntry taken = *Script_Take();
    if (taken.code < 1 || taken.code > count) {
        Platform_Log(listing + " -> none");
        return -1;
    }
    const MEN_TEXT_t& entry = menu->entries[taken.code - 1];
    Platform_Log(listing + " -> " + decode(entry.text ? entry.text : ""));
    if (entry.activity == 0) return -1;
    if (entry.submenu) return Menue_Manager(entry.submenu);
    return entry.handler ? entry.handler(entry.value) : entry.value;
}

void Connect_Menue_to_Property_Sheet(const MenuHeader* menu) {
    if (Sheet* s = current()) s->menu = menu;
}

void Set_Menue_Colours(const MenuHeader*, int, int, int, int, int) {}
void Set_Menue_Shadow(int, int, int, int) {}
void Set_Menue_Spaces(int, int, int, int, int) {}
void Set_Menue_Font(int) {}

int Get_UserSelected_SpecialCharacter() {
    const ScriptEntry* e = Script_Peek();
    if (!e) return -1;
    if (e->kind == ScriptKind::Type && !e->text.empty()) {
        const int c = static_cast<unsigned char>(Script_Take()->text[0]);
        return c;
    }
    if (e->kind == ScriptKind::Key && e->code > 0 && e->code < 256 && e->code != 27) return Script_Take()->code;
    return -1;
}

int Create_SpecMouseLayout_Area_PS(int, int, int, int, int, int) { return ++St().mouse_areas; }
void Free_All_SpecMouseLayout_Area_PS() { St().mouse_areas = 0; }
void Define_Call_Allways_Function(void (*fct)()) { St().always = fct; }
void Activate_Call_Allways_Function(int on) { St().always_on = on != 0; }

void Reset_Prop_Sheets() {
    St().stack.clear();
    St() = SheetsState{};
}
