// Property sheets: modal windows with controls bound to the caller's variables.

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
#include "platform/sheet_model_internal.h"

namespace sheet_impl {

SheetsState& St() {
    static SheetsState s;
    return s;
}

Sheet* current() { return St().stack.empty() ? nullptr : St().stack.back().get(); }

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

}  // namespace sheet_impl

// The functions below name the sheet model (sheet_impl) by a using-directive
// of their own: one at file scope would reach every file compiled after this
// one in the same unity batch.

// ---- pictures ----

const Raster* const SYMBOLIC_OK_RASTER = &sheet_impl::kOk;
const Raster* const SYMBOLIC_BREAK_RASTER = &sheet_impl::kBreak;
const Raster* const SYMBOLIC_COPY_RASTER = &sheet_impl::kCopy;
const Raster* const SYMBOLIC_MORE_RASTER = &sheet_impl::kMore;
const Raster* const SYMBOLIC_YES_RASTER = &sheet_impl::kYes;
const Raster* const SYMBOLIC_NO_RASTER = &sheet_impl::kNo;
const Raster* const CHBOX_BUTTON_LAYOUT = &sheet_impl::kCheckBox;
const Raster* const RADIO_BUTTON_LAYOUT = &sheet_impl::kRadio;
const char* const STRING_LIST_SEPARATOR = "\x01-";

// ---- internal ----

int Sheet_Add_Custom_Area(SheetCustomArea area) {
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return 0;
    const int h = St().next_handle++;
    s->custom.emplace_back(h, std::move(area));
    return h;
}

void Sheet_Remove_Custom_Area(int handle) {
    using namespace sheet_impl;
    for (auto& s : St().stack)
        std::erase_if(s->custom, [&](const auto& p) { return p.first == handle; });
}


void Draw_Outline(int x1, int y1, int x2, int y2, int colour) {
    using namespace sheet_impl;
    frame_lines(x1, y1, x2, y2, colour, colour);
}

void Draw_3D_Box(int x1, int y1, int x2, int y2, bool raised, int face) {
    using namespace sheet_impl;
    ScreenDrawGuard guard;
    fill(x1, y1, x2, y2, face);
    frame_lines(x1, y1, x2, y2, GetVURColor(raised ? -2 : -3), GetVURColor(raised ? -3 : -2));
}

// ---- life cycle ----

void Init_Prop_Sheets() {}

void Exit_Prop_Sheets() {
    using namespace sheet_impl;
    while (current()) Undefine_Prop_Sheet();
}

void Set_Prop_Sheet_Colours(int, int, int, int, int, int, int, int, int, int, int, int, int, int) {}

void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int) {
    using namespace sheet_impl;
    St().shadow_dx = std::clamp(dx, 0, 20);
    St().shadow_dy = std::clamp(dy, 0, 20);
    St().shadow_colour = colour;
}

void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2) {
    using namespace sheet_impl;
    St().base_x1 = x1; St().base_y1 = y1; St().base_x2 = x2; St().base_y2 = y2;
}

void Set_NoFrameFlag_to_Next_PropSheet() {
    using namespace sheet_impl;
    St().no_frame_next = true;
}

void Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2) {
    using namespace sheet_impl;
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
    using namespace sheet_impl;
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

int Prop_Sheets_Defined() {
    using namespace sheet_impl;
    return St().next_sheet - 1;
}

std::string Prop_Sheet_Title() {
    using namespace sheet_impl;
    const Sheet* s = current();
    return s ? s->title : std::string();
}

void Sheet_Press_Taken_Above() {
    using namespace sheet_impl;
    St().pressed_sheet = St().next_sheet;
}

bool Take_Click_After_Typing() {
    using namespace sheet_impl;
    long& at = St().click_after_typing;
    const ScriptEntry* e = Script_Peek();
    if (at < 0 || at != Script_Position() || !e || (e->kind != ScriptKind::Down && e->kind != ScriptKind::DoubleClick))
        return false;
    at = -1;
    Apply_Mouse_Entry(*Script_Take());
    while (Script_Peek() && Script_Peek()->kind == ScriptKind::Move) Apply_Mouse_Entry(*Script_Take());
    if (Script_Peek() && Script_Peek()->kind == ScriptKind::Up) Apply_Mouse_Entry(*Script_Take());
    return true;
}

namespace {
void keep_shown_values(sheet_impl::Sheet& sheet);
}  // namespace

void Activate_Prop_Sheet() {
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return;
    if (!s->active) {
        if (!s->saved) save_under(*s);
        s->active = true;
    }
    draw_sheet(*s);
    keep_shown_values(*s);
}

namespace {
// The value bound to one control as its bytes; a list adds the text of its
// chosen entry (a list filled anew may show another text at the same place).
std::string bound_value(const sheet_impl::Item& i) {
    using namespace sheet_impl;
    std::string out;
    auto put = [&out](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
    if (i.ivar) put(i.ivar, sizeof(int));
    if (i.dvar) put(i.dvar, sizeof(double));
    if (i.buffer) out.append(i.buffer, strnlen(i.buffer, static_cast<std::size_t>(std::max(i.length, 0)) + 1));
    if (!i.dcells.empty()) put(i.dcells.data(), i.dcells.size() * sizeof(double));
    for (const auto& t : i.tcells) out += t + '\0';
    if (i.kind == Kind::List && i.ivar && *i.ivar >= 0 && *i.ivar < static_cast<int>(i.entries.size()))
        out += i.entries[static_cast<std::size_t>(*i.ivar)].second;
    return out;
}

// The values bound to the sheet's controls, to tell whether an event
// changed any of them.
std::string bound_values(const sheet_impl::Sheet& sheet) {
    using namespace sheet_impl;
    std::string out;
    for (const auto& i : sheet.items) out += bound_value(*i) + '|';
    return out;
}

// The values the sheet's controls show: kept when the program gets the
// sheet's event, compared when it waits for the next.
void keep_shown_values(sheet_impl::Sheet& sheet) {
    using namespace sheet_impl;
    sheet.shown_values.clear();
    for (const auto& i : sheet.items) sheet.shown_values.emplace_back(i->handle, bound_value(*i));
}

// The controls whose bound values the program changed while it handled the
// last event (another kind of load sets its ordinates, another action its
// load case) drawn anew: a control never shows a value it no longer holds.
void draw_changed_values(sheet_impl::Sheet& sheet) {
    using namespace sheet_impl;
    if (!sheet.active) return;
    for (const auto& [handle, shown_value] : sheet.shown_values) {
        Item* item = nullptr;
        for (const auto& i : sheet.items)
            if (i->handle == handle) item = i.get();
        if (item && bound_value(*item) != shown_value) draw_item(sheet, *item);
    }
}
}  // namespace

int Prop_Sheet_Input_Count() {
    using namespace sheet_impl;
    return St().inputs;
}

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
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return;
    auto inside = [&](const Static& st) {
        return std::min(st.x1, st.x2) >= x1 && std::max(st.x1, st.x2) <= x2 && std::min(st.y1, st.y2) >= y1 &&
               std::max(st.y1, st.y2) <= y2;
    };
    s->statics.erase(std::remove_if(s->statics.begin(), s->statics.end(), inside), s->statics.end());
}

std::vector<std::string> Sheet_Text_Faults() {
    using namespace sheet_impl;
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

namespace {

const char* kind_name(sheet_impl::Kind k) {
    using namespace sheet_impl;
    switch (k) {
        case Kind::Button: return "button";
        case Kind::Logical: return "check box";
        case Kind::Alternativ: return "option";
        case Kind::Text: return "text field";
        case Kind::Float: return "number field";
        case Kind::List: return "list";
        case Kind::Escape: return "mouse area";
        case Kind::Scroll: return "picture area";
        case Kind::VSlider: return "slider";
        case Kind::HSlider: return "slider";
        case Kind::Register: return "register";
        case Kind::Member: return "tab";
        case Kind::Help: return "help button";
        case Kind::Slide: return "slide";
        case Kind::Table: return "table";
        case Kind::Column: return "table column";
    }
    return "control";
}

std::string control_name(const sheet_impl::Item& item) {
    using namespace sheet_impl;
    std::string name = kind_name(item.kind);
    if (!item.text.empty()) name += " \"" + printable(item.text) + "\"";
    else if (!item.label.empty()) name += " \"" + printable(item.label) + "\"";
    if (item.code) name += " (code " + std::to_string(item.code) + ")";
    return name + " at " + std::to_string(item.x1) + "," + std::to_string(item.y1) + "-" + std::to_string(item.x2) +
           "," + std::to_string(item.y2);
}

bool box_within(int x1, int y1, int x2, int y2, int bx1, int by1, int bx2, int by2) {
    return x1 >= bx1 && y1 >= by1 && x2 <= bx2 && y2 <= by2;
}

}  // namespace

std::vector<std::string> Sheet_Layout_Faults() {
    using namespace sheet_impl;
    std::vector<std::string> faults;
    const Sheet* sheet = current();
    if (!sheet || !sheet->active) return faults;
    const std::string title = "\"" + printable(sheet->title) + "\"";
    // The sheet with its shadow inside the screen.
    const int top = sheet->y1 - ((sheet->framed && !sheet->title.empty()) ? kTitleHeight : 0);
    if (!box_within(sheet->x1, top, sheet->x2, sheet->y2, 0, 0, NPIXEL_X - 1, NPIXEL_Y - 1))
        faults.push_back("the sheet " + title + " runs past the screen");
    // Every control a person can reach inside the sheet's frame (and so
    // inside the screen).
    std::vector<const Item*> buttons;
    for (const auto& i : sheet->items) {
        const Item& item = *i;
        // A table is the frame of its columns: it has no place of its own.
        if (!shown(*sheet, item) || item.x2 < item.x1 || item.y2 < item.y1) continue;
        if (!box_within(item.x1, item.y1, item.x2, item.y2, sheet->x1, sheet->y1, sheet->x2, sheet->y2))
            faults.push_back("the " + control_name(item) + " runs past the sheet " + title);
        else if (!box_within(item.x1, item.y1, item.x2, item.y2, 0, 0, NPIXEL_X - 1, NPIXEL_Y - 1))
            faults.push_back("the " + control_name(item) + " runs past the screen");
        if (item.kind == Kind::Button || item.kind == Kind::Help) buttons.push_back(&item);
    }
    for (const auto& [handle, area] : sheet->custom)
        if (!box_within(area.x1, area.y1, area.x2, area.y2, sheet->x1, sheet->y1, sheet->x2, sheet->y2))
            faults.push_back("an area at " + std::to_string(area.x1) + "," + std::to_string(area.y1) + "-" +
                             std::to_string(area.x2) + "," + std::to_string(area.y2) + " runs past the sheet " +
                             title);
    // A button takes its clicks: no picture, field or other control lies
    // over it (a mouse area, a register and a table frame hold controls by
    // design; two controls sharing a frame line or two do not count).
    for (const Item* b : buttons)
        for (const auto& i : sheet->items) {
            const Item& other = *i;
            if (&other == b || !shown(*sheet, other)) continue;
            if (other.kind == Kind::Escape || other.kind == Kind::Register || other.kind == Kind::Table) continue;
            const int wide = std::min(other.x2, b->x2) - std::max(other.x1, b->x1) + 1;
            const int high = std::min(other.y2, b->y2) - std::max(other.y1, b->y1) + 1;
            if (wide > 2 && high > 2)
                faults.push_back("the " + control_name(other) + " covers the " + control_name(*b));
        }
    // Buttons with a text side by side in a row keep a gap: two that touch
    // read as one (a tool bar's pictures may stand close).
    for (std::size_t k = 0; k < buttons.size(); ++k)
        for (std::size_t j = k + 1; j < buttons.size(); ++j) {
            const Item& a = *buttons[k];
            const Item& b = *buttons[j];
            if (!shown(*sheet, a) || !shown(*sheet, b) || a.text.empty() || b.text.empty()) continue;
            // In one row (overlapping by half the lower one's height) and
            // less than 4 pixels apart.
            const int gap_x = std::max(a.x1, b.x1) - std::min(a.x2, b.x2) - 1;
            const int overlap_y = std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1;
            if (gap_x < 4 && 2 * overlap_y > std::min(a.y2 - a.y1, b.y2 - b.y1) + 1)
                faults.push_back("the " + control_name(a) + " touches the " + control_name(b));
        }
    return faults;
}

namespace {
int wait_for_event(sheet_impl::Sheet* sheet);
}  // namespace

int Edit_Prop_Sheet() {
    using namespace sheet_impl;
    Sheet* sheet = current();
    if (!sheet) {
        Platform_Log("[sheet] Edit_Prop_Sheet without a sheet");
        Script_Idle_Wait();
        return 0;
    }
    if (!sheet->active) Activate_Prop_Sheet();
    draw_changed_values(*sheet);
    const int id = sheet->id;
    const int code = wait_for_event(sheet);
    for (const auto& open : St().stack)
        if (open->id == id) keep_shown_values(*open);
    return code;
}

namespace {
int wait_for_event(sheet_impl::Sheet* sheet) {
    using namespace sheet_impl;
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
        // Looked at as a person sees it before each event (a script's too).
        Note_Sheet_Faults();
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
            // The program draws next: nothing of ours stays on top.
            close_dropdown(*sheet);
            hide_tooltip(*sheet);
            return code;
        }
    }
}

}  // namespace

int Quick_Edit_Prop_Sheet(int list) {
    using namespace sheet_impl;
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
        result = dropdown_pick(sheet, item, taken.x, taken.y);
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
    using namespace sheet_impl;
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
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return;
    hide_tooltip(*s);
    close_dropdown(*s);
    restore_under(*s);
    St().stack.pop_back();
}

int Prop_Sheet_Depth() {
    using namespace sheet_impl;
    return static_cast<int>(St().stack.size());
}

void Set_Prop_Sheet_ReturnFlag(int* word) {
    using namespace sheet_impl;
    St().return_flag = word;
}

void Prop_Sheet_Displacement(int* dx, int* dy) {
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return;
    s->disp_x = dx;
    s->disp_y = dy;
    if (dx) *dx = s->moved_x;
    if (dy) *dy = s->moved_y;
}

void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) {
    using namespace sheet_impl;
    const Sheet* s = current();
    if (dx) *dx = s ? s->moved_x : 0;
    if (dy) *dy = s ? s->moved_y : 0;
}

void Set_Windows_Break_Button(int code) {
    using namespace sheet_impl;
    if (Sheet* s = current()) s->break_code = code;
}
void Set_MoveButton_ReturnCode(int code) {
    using namespace sheet_impl;
    if (Sheet* s = current()) s->move_code = code;
}
void Set_KeyboardBreakEvent_to_PS(int code) {
    using namespace sheet_impl;
    if (Sheet* s = current()) s->key_code = code;
}
void Set_ShortKeyOK_Returnvalue(int code) {
    using namespace sheet_impl;
    if (Sheet* s = current()) s->ok_code = code;
}
void Set_ClickOutsideEvent_to_PS(int code) {
    using namespace sheet_impl;
    if (Sheet* s = current()) s->outside_code = code;
}
void Set_Forced_Next_Event_to_Prop_Sheet(int code) {
    using namespace sheet_impl;
    if (Sheet* s = current()) s->forced = code;
}

void Quick_Mark_Next_WinTextBuffer(int item) {
    using namespace sheet_impl;
    const Found f = find(item);
    if (f.item && (f.item->kind == Kind::Text || f.item->kind == Kind::Float)) f.sheet->focus = item;
}

void Set_CallSometimesFunc_to_PS(void (*fct)()) {
    using namespace sheet_impl;
    St().sometimes = fct;
}
void Set_Prop_Sheet_Edit_Float_Auto_Mode() {}

void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2) {
    using namespace sheet_impl;
    Draw_3D_Box(x1, y1, x2, y2, true, face_colour());
}

// ---- statics ----

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int style, int mode) {
    Draw_Coloured_Text_to_PS(x, y, text, style, mode, BLACK_CI);
}

void Draw_Coloured_Text_to_PS(int x, int y, const char* text, int style, int mode, int colour) {
    using namespace sheet_impl;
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
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return;
    s->statics.push_back({Static::Line, x1, y1, x2, y2, width, 0, {}, BLACK_CI});
    if (s->active) draw_sheet(*s);
}

void Draw_Coloured_Area_to_PS(int x1, int y1, int x2, int y2, int colour) {
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return;
    s->statics.push_back({Static::Fill, x1, y1, x2, y2, 0, 0, {}, colour});
    if (s->active) draw_sheet(*s);
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int) {
    using namespace sheet_impl;
    Sheet* s = current();
    if (!s) return;
    s->statics.push_back({Static::Area, x1, y1, x2, y2, style, 0, {}, BLACK_CI});
    if (s->active) draw_sheet(*s);
}

