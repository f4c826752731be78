// Input items of the sheet toolkit: number inputs bound to doubles or ints with
// a display format, a display factor, limits and limit notes; text inputs,
// options, check boxes and list choices.

#include "concrete/sheet_items.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

#include "base/message_sink.h"
#include "base/numeric.h"
#include "concrete/concrete_grades.h"
#include "concrete/sheet_text.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "ui/view_area.h"

// Adds input items to the view area in Sheet_Text_Style.target and keeps, level by level, what is
// needed to accept or undo the edits. Adding an item snapshots its variable; scaled doubles are
// multiplied in place, and ints are edited through a double shadow. Write_Back_Sheet_Level then
// divides the factors out and rounds the shadows into the ints, while Restore_Sheet_Level puts the
// snapshots back. The entries of a list choice point into its texts, so both are held together in
// a SheetChoiceStore until Forget_Sheet_Choices or Reset_Sheet_Values drops them.
struct SheetChoiceStore {
    int view_area = -1;
    std::vector<std::string> texts;
    std::vector<ViewAreaListEntry> entries;
};

SheetValueTables Sheet_Values;
// Items are bound to one of these two shared flags instead of the caller's own, so their values
// must stay 1 and 0.
int Sheet_Active_Flag = 1;
int Sheet_Inactive_Flag = 0;

namespace {

bool has_item_target() { return Sheet_Text_Style.target >= 0; }
int item_target() { return Sheet_Text_Style.target; }

// Only a flag of exactly 1 makes an item editable. Null, 0 and -1 all lead to the inactive flag,
// so a null pointer means inactive here.
int* item_activity(const int* activity) {
    return activity && *activity == 1 ? &Sheet_Active_Flag : &Sheet_Inactive_Flag;
}

// A flag of -1 is a state of its own: not editable, but shown in a shade of the text colour
// instead of the general inactive colour.
int item_colour(const int* activity) {
    if (activity && *activity == 1) return Sheet_Text_Style.text_colour;
    if (activity && *activity == -1) return Px_Shade_Colour(Sheet_Text_Style.text_colour, 40);
    return Sheet_Inactive_Colour();
}

int group() { return Sheet_Text_Style.flags & SHEET_FONT_EMPHASIS; }

// Keeps the caller's own flag, not the shared one, so that a tooltip attached next can tell -1
// from 0. The const is cast away only to fit the field.
void record(int left, int right, int top, int bottom, const int* activity) {
    Last_Sheet_Item = {left, right, top, bottom, const_cast<int*>(activity)};
}

// A number input c characters wide bound to the double; answers its width.
int number_input(int x, int y, double* value, const char* format, int c, const int* activity, int colour) {
    // Allows 8 pixels per character and 15 for the border, so 6 characters give 63.
    const int width = c * 8 + 15;
    // The snapshot does nothing if the variable already has one at this level, as it does after
    // register_factor, which must store the unscaled value.
    Snapshot_Sheet_Number(value);
    if (activity && *activity == -1)
        Add_Filled_Rect_to_View_Area(item_target(), x, y - 13, x + width - 1, y + 5, Nearest_RGB_Color(220, 220, 220));
    Add_Float_Input_to_View_Area(item_target(), x + 7, y, value, format, group(), colour, item_activity(activity));
    record(x, x + width, y - 13, y + 5, activity);
    return width;
}

// Builds a printf format from width and decimals: 8 and 2 give "%8.2f". The clamping keeps the
// format valid and well within the 32 characters.
std::string double_format(int c, int d) {
    char f[32];
    std::snprintf(f, sizeof f, "%%%d.%df", std::clamp(c, 1, 60), std::clamp(d, 0, 15));
    return f;
}

// Variable and level must both match, so a sheet opened on a higher level can have its own entry
// for a variable that a lower one is already using.
template <class Entry>
Entry* find_entry(std::vector<Entry>& table, const void* variable, int level) {
    for (auto& e : table)
        if (e.variable == variable && e.level == level) return &e;
    return nullptr;
}

// A table full of entries refuses a new one and says so once per level.
template <class Entry>
bool room(const std::vector<Entry>& table) {
    if (table.size() < static_cast<std::size_t>(Sheet_Value_Capacity)) return true;
    Report_Warning("%s", "Zu viele Eingabewerte auf dem Blatt");
    return false;
}

void register_factor(double* value, double factor) {
    if (!value || factor == 1) return;
    auto& t = Sheet_Values.Sheet_Value_Factors;
    // An existing entry means the value is scaled already; leaving here keeps a redraw from
    // multiplying it twice. Since the search comes before the room test, a redraw with a full
    // table gives no warning for known values.
    if (find_entry(t, value, Sheet_Values.level) || !room(t)) return;
    // Must come before the multiplication, so that a restore brings back the unscaled value. With
    // 0.25 and a factor of 100, the snapshot holds 0.25 and the sheet shows 25.
    Snapshot_Sheet_Number(value);
    t.push_back({value, factor, Sheet_Values.level});
    *value *= factor;
}

}  // namespace

// Drops all tables of all levels, including the stored list choices, without writing anything back
// to the bound variables.
void Reset_Sheet_Values() {
    Sheet_Values = SheetValueTables{};
}

// Frees the texts and entries of this view area's lists, so it belongs after the last use of those
// lists.
void Forget_Sheet_Choices(int view_area) {
    std::erase_if(Sheet_Values.choices, [view_area](const auto& c) { return c->view_area == view_area; });
}

namespace {
template <class Pred>
bool snapshot_known(Pred pred) {
    const int level = Sheet_Values.level;
    return std::any_of(Sheet_Values.snapshots.begin(), Sheet_Values.snapshots.end(),
                       [&](const SheetSnapshot& s) { return s.level == level && pred(s); });
}
}  // namespace

// The first call at a level wins: later calls for the same variable leave the old snapshot alone,
// so it keeps the value from before the edits even if the sheet is built again.
void Snapshot_Sheet_Number(double* variable) {
    if (!variable || snapshot_known([&](const SheetSnapshot& s) { return s.number == variable; })) return;
    SheetSnapshot s;
    s.number = variable;
    s.number_value = *variable;
    s.level = Sheet_Values.level;
    Sheet_Values.snapshots.push_back(s);
}

void Snapshot_Sheet_Int(int* variable) {
    if (!variable || snapshot_known([&](const SheetSnapshot& s) { return s.integer == variable; })) return;
    SheetSnapshot s;
    s.integer = variable;
    s.integer_value = *variable;
    s.level = Sheet_Values.level;
    Sheet_Values.snapshots.push_back(s);
}

void Snapshot_Sheet_Text(char* buffer) {
    if (!buffer || snapshot_known([&](const SheetSnapshot& s) { return s.text == buffer; })) return;
    SheetSnapshot s;
    s.text = buffer;
    // Copies the text itself, as the buffer is going to be edited in place.
    s.text_value = buffer;
    s.level = Sheet_Values.level;
    Sheet_Values.snapshots.push_back(s);
}

void Drop_Sheet_Snapshots(int level) {
    std::erase_if(Sheet_Values.snapshots, [level](const SheetSnapshot& s) { return s.level == level; });
}

void Restore_Sheet_Level(int level) {
    auto& v = Sheet_Values;
    // The factors are dropped without dividing, because the snapshots already hold unscaled
    // values; the shadows go as well, since the ints are set directly.
    std::erase_if(v.Sheet_Value_Factors, [level](const auto& f) { return f.level == level; });
    std::erase_if(v.Sheet_Int_Shadows, [level](const auto& s) { return s.level == level; });
    std::erase_if(v.Sheet_Value_Ranges, [level](const auto& r) { return r.level == level; });
    for (const auto& s : v.snapshots) {
        if (s.level != level) continue;
        if (s.number) *s.number = s.number_value;
        if (s.integer) *s.integer = s.integer_value;
        // Copies the terminator too. The text was read from this same buffer, so it fits back in.
        if (s.text) std::memcpy(s.text, s.text_value.c_str(), s.text_value.size() + 1);
    }
    Drop_Sheet_Snapshots(level);
}

// Takes the edits over into the variables. Snapshots are left in place and are removed separately
// by Drop_Sheet_Snapshots.
void Write_Back_Sheet_Level(int level, bool keep_shadows) {
    auto& v = Sheet_Values;
    for (auto& f : v.Sheet_Value_Factors)
        if (f.level == level && f.variable && f.factor != 0) *f.variable /= f.factor;
    // Factors are erased even when shadows are kept, since a second write-back would divide the
    // values once more.
    std::erase_if(v.Sheet_Value_Factors, [level](const auto& f) { return f.level == level; });
    for (auto& s : v.Sheet_Int_Shadows)
        if (s.level == level && s.variable) *s.variable = static_cast<int>(std::lround(s.shown));
    // Kept shadows let Get_Int_Shadow_Value go on finding their variables after the write-back.
    if (!keep_shadows) std::erase_if(v.Sheet_Int_Shadows, [level](const auto& s) { return s.level == level; });
    std::erase_if(v.Sheet_Value_Ranges, [level](const auto& r) { return r.level == level; });
}

int Add_Sheet_Double_Input(int x, int y, double* value, int c, int d, const int* activity) {
    if (!has_item_target() || c <= 0) return 0;
    return number_input(x, y, value, double_format(c, d).c_str(), c, activity, item_colour(activity));
}

int Add_Sheet_Double_Input_Coloured(int x, int y, double* value, int c, int d, int colour, const int* activity) {
    if (!has_item_target() || c <= 0) return 0;
    // item_colour reads the colour from the shared style, so it is swapped for this one item and
    // put back afterwards. An inactive item still gets the inactive colour.
    const int saved = Sheet_Text_Style.text_colour;
    Sheet_Text_Style.text_colour = colour;
    const int w = number_input(x, y, value, double_format(c, d).c_str(), c, activity, item_colour(activity));
    Sheet_Text_Style.text_colour = saved;
    return w;
}

int Add_Sheet_Scaled_Input(int x, int y, double* value, double factor, int c, int d, const int* activity) {
    if (!has_item_target() || c <= 0) return 0;
    register_factor(value, factor);
    return number_input(x, y, value, double_format(c, d).c_str(), c, activity, item_colour(activity));
}

// For a drawn item the limits are in the displayed unit, because the value has been scaled by
// then: 0.25 with a factor of 100 and a minimum of 30 becomes 30 and is written back as 0.3.
int Add_Sheet_Checked_Input(int x, int y, double* value, double factor, int c, int d, double minimum, double maximum,
                            const char* name, const int* activity) {
    int width = 0;
    if (has_item_target() && c > 0) width = Add_Sheet_Scaled_Input(x, y, value, factor, c, d, activity);
    if (!value) return width;
    if (name) {
        char limit_format[16];
        std::snprintf(limit_format, sizeof limit_format, "%%.%df", std::clamp(d, 0, 15));
        char limit[64];
        // The excess is rounded to the displayed decimals before the test, so a difference the
        // user could not see gives no message: with one decimal, 50.02 against 50 stays silent.
        if (Round_To_Decimals(*value - maximum, d) > 0) {
            std::snprintf(limit, sizeof limit, limit_format, maximum);
            Output_Message_In_Mode(0, Cp850("%s darf den Wert %s nicht überschreiten").c_str(), name, limit);
        } else if (Round_To_Decimals(*value - minimum, d) < 0) {
            std::snprintf(limit, sizeof limit, limit_format, minimum);
            Output_Message_In_Mode(0, Cp850("%s darf den Wert %s nicht unterschreiten").c_str(), name, limit);
        }
    }
    *value = std::min(std::max(*value, minimum), maximum);
    // The limits have been applied with or without a name; the name only decides whether a message
    // is given. If minimum is above maximum, the maximum wins.
    return width;
}

double* Int_Shadow(int* variable) {
    auto& t = Sheet_Values.Sheet_Int_Shadows;
    // On a repeated call the edited value is rounded into the int first, so code that builds the
    // sheet again sees the current input.
    if (SheetIntShadow* e = find_entry(t, variable, Sheet_Values.level)) {
        *variable = static_cast<int>(std::lround(e->shown));
        return &e->shown;
    }
    if (!room(t)) {
        static double spare = 0;
        spare = *variable;
        return &spare;
    }
    // The snapshot is taken before the shadow exists, while the int still has its original value.
    Snapshot_Sheet_Int(variable);
    t.push_back({variable, static_cast<double>(*variable), Sheet_Values.level});
    return &t.back().shown;
}

// Goes through the entries of every level, so all shadows of the variable agree afterwards. The
// shadow keeps the exact value and the int the rounded one: 2.5 leaves 2.5 and 3.
void Set_Int_Shadow(int* variable, double value) {
    for (auto& e : Sheet_Values.Sheet_Int_Shadows)
        if (e.variable == variable) {
            e.shown = value;
            *variable = static_cast<int>(std::lround(value));
        }
}

// Answers the int itself, not the shadow, so an edit appears only after it has been rounded over.
// The value -99999999 means that the variable has no shadow.
int Get_Int_Shadow_Value(const int* variable) {
    for (const auto& e : Sheet_Values.Sheet_Int_Shadows)
        if (e.variable == variable) return *variable;
    return -99999999;
}

// Serves as the change callback of the density input and is also called directly when that input
// is added. Ranges of other levels are ignored.
void Clamp_To_Range(double* variable) {
    for (const auto& r : Sheet_Values.Sheet_Value_Ranges)
        if (r.variable == variable && r.level == Sheet_Values.level)
            *variable = std::min(std::max(*variable, r.minimum), r.maximum);
}

int Add_Sheet_Int_Input(int x, int y, int* value, int c, const int* activity) {
    if (!has_item_target() || c <= 0 || !value) return 0;
    char f[16];
    std::snprintf(f, sizeof f, "%%%d.0f", std::clamp(c, 1, 60));
    return number_input(x, y, Int_Shadow(value), f, c, activity, item_colour(activity));
}

int Add_Sheet_Int_Input_Limited(int x, int y, int* value, int c, int minimum, int maximum, const int* activity) {
    if (!has_item_target() || c <= 0 || !value) return 0;
    // The limits act on the shadow only. An int of 12 with limits 1 to 10 is shown as 10 but stays
    // 12 until the shadow is rounded into it.
    double* shown = Int_Shadow(value);
    *shown = std::max(*shown, static_cast<double>(minimum));
    *shown = std::min(*shown, static_cast<double>(maximum));
    char f[16];
    std::snprintf(f, sizeof f, "%%%d.0f", std::clamp(c, 1, 60));
    return number_input(x, y, shown, f, c, activity, item_colour(activity));
}

int Add_Density_Input(int x, int y, double* value, int* activity) {
    if (!has_item_target() || !value) return 0;
    // Comes before the clamping, so a restore also undoes a correction made by the range.
    Snapshot_Sheet_Number(value);
    auto& t = Sheet_Values.Sheet_Value_Ranges;
    // The range is registered once per level and limits the value to 500 to 2200, both now and
    // after each change.
    if (!find_entry(t, value, Sheet_Values.level) && room(t)) t.push_back({value, 500, 2200, Sheet_Values.level});
    Clamp_To_Range(value);
    Add_Float_Input_to_View_Area(item_target(), x + 7, y, value, "%8.1f", group(), item_colour(activity), activity);
    Set_View_Area_Change_Callback(item_target(), static_cast<ViewAreaFloatChangeFct>(Clamp_To_Range));
    record(x, x + 8 * 8 + 15, y - 13, y + 5, activity);
    return 79;
}

int Add_Sheet_Labelled_Input(int x, int y, const char* label, double* value, int c, int d, const char* unit,
                             const int* activity) {
    if (!has_item_target() || c <= 0) return 0;
    int at = x;
    if (label && *label) {
        Draw_Sheet_Text(x, y, label, activity);
        const int w = Sheet_Text_Width(label, Sheet_Text_Style.flags & ~SHEET_FONT_EMPHASIS) - 3;
        // Places the input behind the label: a measured width of 40 gives 37, then 45 with
        // emphasis or 43 without. A label without width still takes 5 or 3 pixels.
        at += (w <= 0 ? 5 : w + 8) - (group() ? 0 : 2);
    }
    at += Add_Sheet_Double_Input(at, y, value, c, d, activity);
    if (unit && *unit) at += 3 + Draw_Sheet_Text(at + 3, y, unit, activity);
    return at - x;
}

int Add_Sheet_Symbol_Input(int x, int y, const char* symbol, const char* index, double* value, double factor, int c,
                           int d, const char* unit, const int* activity) {
    if (!has_item_target() || c <= 0) return 0;
    int at = x;
    // The symbol's width plus 3 moves the input to the right; without a symbol the input starts at
    // x itself.
    if (symbol && *symbol) at += Draw_Sheet_Symbol_Unchecked(x, y, symbol, index ? index : "", activity) + 3;
    at += Add_Sheet_Scaled_Input(at, y, value, factor, c, d, activity);
    if (unit && *unit) at += 3 + Draw_Sheet_Text(at + 3, y, unit, activity);
    return at - x;
}

namespace {
int text_input(int x, int y, char* buffer, const int* activity, int width) {
    Snapshot_Sheet_Text(buffer);
    Add_Text_Input_to_View_Area(item_target(), x, y, buffer, group(), item_colour(activity), item_activity(activity));
    record(x, x + width, y - 13, y + 5, activity);
    return width;
}
void pad(char* buffer, int buffer_size, int n) {
    // One character is reserved for the terminator, so the text never runs past the buffer.
    n = std::clamp(n, 0, buffer_size - 1);
    std::string t(buffer, strnlen(buffer, static_cast<std::size_t>(buffer_size)));
    // Fills up with blanks or cuts: "AB" with n = 5 gets three blanks, while a longer text loses
    // everything after the fifth character.
    t.resize(static_cast<std::size_t>(n), ' ');
    std::memcpy(buffer, t.data(), t.size());
    buffer[t.size()] = '\0';
}
}  // namespace

int Add_Sheet_Text_Input(int x, int y, char* buffer, const int* activity) {
    if (!has_item_target() || !buffer) return 0;
    Pop_RFont(0);
    const int w = Text_Width(buffer);
    Push_RFont();
    // The width follows the present text, and an empty one still gets 13 pixels.
    return text_input(x, y, buffer, activity, w == 0 ? 13 : w + 16);
}

int Add_Sheet_Text_Input_Padded(int x, int y, char* buffer, int buffer_size, int n, const int* activity) {
    if (!buffer || buffer_size <= 0) return 0;
    pad(buffer, buffer_size, n);
    return Add_Sheet_Text_Input(x, y, buffer, activity);
}

int Add_Sheet_Text_Input_Limited(int x, int y, char* buffer, int buffer_size, int length, int n,
                                 const int* activity) {
    if (!has_item_target() || !buffer || buffer_size <= 0) return 0;
    n = std::clamp(n, 0, buffer_size - 1);
    // Pads to the larger of the two lengths and then ends the text at n. With a buffer of 20, a
    // length of 15 and n = 10, 15 characters are filled and the terminator goes to index 10, so
    // the input always starts with exactly n characters.
    pad(buffer, buffer_size, std::max(length, n));
    buffer[n] = '\0';
    text_input(x, y, buffer, activity, n * 8 + 19);
    Set_View_Area_Text_Input_Width(item_target(), n);
    return n * 8 + 19;
}

int Add_Sheet_Option(int x, int y, const char* text, int value, int* variable, const int* activity) {
    if (!has_item_target()) return 0;
    const bool active = activity && *activity == 1;
    Snapshot_Sheet_Int(variable);
    // The extra bit marks the selected option and is set only while the item is active; the same
    // flags then go into the width measurement.
    const int flags = group() | (active && variable && *variable == value ? 0x10000 : 0);
    Add_Choice_to_View_Area(item_target(), x + 20, y, text ? text : "", flags, item_colour(activity), value, variable,
                            item_activity(activity));
    // Only the mark is recorded, not the label, so a tooltip appears over the mark alone.
    record(x, x + 20, y - 13, y + 5, activity);
    if (!text || !*text) return 13;
    const int w = Sheet_Text_Width(text, flags & ~SHEET_FONT_EMPHASIS) - 3;
    const int e = (flags & SHEET_FONT_EMPHASIS) ? 2 : 0;
    // A measured text width of 50 gives 47 + 23 = 70, or 72 with emphasis.
    return w <= 0 ? 20 + e : w + 23 + e;
}

int Add_Sheet_Check_Box(int x, int y, const char* text, int* variable, const int* activity) {
    if (!has_item_target()) return 0;
    const bool active = activity && *activity == 1;
    Snapshot_Sheet_Int(variable);
    // On a sheet with this background colour the inside of the box is filled white first, so that
    // it stands out.
    if (Sheet_Text_Style.background == Nearest_RGB_Color(255, 251, 240))
        Add_Filled_Rect_to_View_Area(item_target(), x + 20, y - 10, x + 30, y, Nearest_RGB_Color(255, 255, 255));
    const int flags = group() | (active && variable && *variable ? 0x10000 : 0);
    Add_Logical_to_View_Area(item_target(), x + 20, y, text ? text : "", flags, item_colour(activity), variable,
                             item_activity(activity));
    // In state -1 the label is drawn once more as sheet text.
    if (activity && *activity == -1 && text) Draw_Sheet_Text(x + 36, y, text, activity);
    record(x, x + 20, y - 13, y + 5, activity);
    if (!text || !*text) return 13;
    const int w = Sheet_Text_Width(text, flags & ~SHEET_FONT_EMPHASIS) - 3;
    const int width = w <= 0 ? 22 : w + 25;
    return width - ((flags & SHEET_FONT_EMPHASIS) ? 0 : 2);
}

int Sheet_List_Choice_Width(const std::vector<std::string>& texts, int step, int count, int flags) {
    (void)step;
    int widest = 0;
    count = std::min(count, static_cast<int>(texts.size()));
    for (int i = 0; i < count; ++i) widest = std::max(widest, Sheet_Text_Width(texts[static_cast<std::size_t>(i)], flags));
    // Rounds the widest text down to whole characters of 8 pixels and adds 33 for the rest of the
    // control: 100 gives 96 + 33 = 129.
    return widest / 8 * 8 + 33;
}

int Add_Sheet_List_Choice(int x, int y, const std::vector<std::string>& texts, const std::vector<int>* colours,
                          int step, int count, int* index, const int* activity) {
    if (!has_item_target() || count < 1 || step < 2) return 0;
    count = std::min(count, static_cast<int>(texts.size()));
    if (count < 1) return 0;
    Snapshot_Sheet_Int(index);
    auto store = std::make_unique<SheetChoiceStore>();
    store->view_area = item_target();
    // All texts are copied before the first entry takes a pointer to one, as a growing vector
    // could move them. The store is on the heap, so handing it over to the choices table leaves
    // these pointers valid.
    store->texts.assign(texts.begin(), texts.begin() + count);
    const int colour = item_colour(activity);
    for (int i = 0; i < count; ++i) {
        // A colour list shorter than the texts is allowed; the remaining entries take the item's
        // normal colour.
        const int c = colours && i < static_cast<int>(colours->size()) ? (*colours)[static_cast<std::size_t>(i)] : colour;
        store->entries.push_back({c, store->texts[static_cast<std::size_t>(i)].c_str()});
    }
    // Takes the 33 off again to get the width in characters, at least 1: a total of 129 gives 96
    // and so 12 characters.
    const int width = Sheet_List_Choice_Width(texts, step, count, Sheet_Text_Style.flags) - 33;
    Add_List_Choice_to_View_Area(item_target(), x, y, store->entries.data(), group(), std::max(1, width / 8), count, index,
                                 item_activity(activity));
    Sheet_Values.choices.push_back(std::move(store));
    record(x, x + width + 33, y - 13, y + 5, activity);
    return width + 33;
}

int Add_Sheet_Grade_Choice(int x, int y, const GradeChoiceList& list, int* index, const int* activity) {
    if (!index) return 0;
    // A separator cannot be a selection, so the index moves back to the nearest entry before it
    // that is not one: with separators at 2 and 3, an index of 3 becomes 1. It stops at 0 at the
    // latest, and an index outside the list is left as it is.
    while (*index > 0 && *index < list.count() &&
           (list.entries[static_cast<std::size_t>(*index)].flags & Grade_Separator_Flag))
        --*index;
    std::vector<std::string> texts;
    std::vector<int> colours;
    for (const auto& e : list.entries) {
        texts.push_back(e.text);
        colours.push_back(e.colour);
    }
    return Add_Sheet_List_Choice(x, y, texts, &colours, list.width, list.count(), index, activity);
}
