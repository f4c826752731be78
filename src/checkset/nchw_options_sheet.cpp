// The sheet "Nachweisoptionen": a check's optional settings as check boxes and
// radio buttons laid out as its type describes them.

#include "checkset/nchw_options_sheet.h"

#include <algorithm>
#include <string>

#include "checkset/check_panels.h"
#include "checkset/checks_manager.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Option buttons report their `pos` + 1, and the sheet's loop ends at any event above 998, so
// these two numbers must stay above all option events.
enum : int { EV_OPTIONS_OK = 999, EV_OPTIONS_CANCEL = 1000 };

// The clamp keeps every loop over options inside the fixed-size arrays, whatever count the type
// holds.
int Option_Count(const NchwType& t) { return std::clamp(t.optionCount, 0, NCHW_MAX_OPTIONS); }

}  // namespace

// A radio group has one state, held at the index of its first option; its other members and text
// lines stay 0. A group at indices 2 to 4 with value 3 gives 3, 0, 0 there.
std::vector<int> Nchw_Option_States(const NchwType& t, const std::array<int, NCHW_MAX_OPTIONS>& values) {
    const int n = Option_Count(t);
    std::vector<int> states(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const NchwOption& o = t.option[static_cast<std::size_t>(i)];
        if (o.kind == NCHW_OPTION_LOGICAL) states[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
        if (o.kind == NCHW_OPTION_ALTERNATIVE && Nchw_Option_Group_First(t, o.group) == i)
            states[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
    }
    return states;
}

// The reverse of the function above: the group's value goes to its first option and the other
// members are set to 0. Values of text lines and those past the shorter count stay untouched.
void Store_Nchw_Option_States(const NchwType& t, const std::vector<int>& states,
                              std::array<int, NCHW_MAX_OPTIONS>& values) {
    const int n = std::min(Option_Count(t), static_cast<int>(states.size()));
    for (int i = 0; i < n; ++i) {
        const NchwOption& o = t.option[static_cast<std::size_t>(i)];
        if (o.kind == NCHW_OPTION_LOGICAL) values[static_cast<std::size_t>(i)] = states[static_cast<std::size_t>(i)];
        if (o.kind == NCHW_OPTION_ALTERNATIVE)
            values[static_cast<std::size_t>(i)] =
                Nchw_Option_Group_First(t, o.group) == i ? states[static_cast<std::size_t>(i)] : 0;
    }
}

// Returns 1 only after OK, and only then are the values changed; cancelling or a type without
// options gives 0.
int Nchw_Options_Sheet(const NchwType& t, std::array<int, NCHW_MAX_OPTIONS>& values) {
    const int n = Option_Count(t);
    if (n == 0) {
        Init_Message();
        Fill_Message(Cp850("Für den aktuell ausgewählten"));
        Fill_Message("Nachweis sind keine optionalen");
        Fill_Message(Cp850("Einstellungen verfügbar"));
        Draw_Message();
        return 0;
    }
    const int w = std::max(t.optionsWidth, 120), h = std::max(t.optionsHeight, 80);
    int x1 = NPIXEL_X / 2 - w / 2, y1 = NPIXEL_Y / 2 - h / 2, x2 = x1 + w, y2 = y1 + h;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Nachweisoptionen", 2 * n + 3, 0);
    // The buttons are given addresses inside this vector, so it must not be resized or replaced
    // while the sheet exists.
    std::vector<int> states = Nchw_Option_States(t, values);
    std::vector<int> current(values.begin(), values.begin() + n);
    std::vector<int> activity = Nchw_Option_Activity(t, current);
    // Options for which no activity was returned count as active.
    activity.resize(static_cast<std::size_t>(n), 1);
    // An entry stays 0 for an option without a button, such as a text line; later steps use that
    // to skip it.
    std::vector<int> items(static_cast<std::size_t>(n), 0);
    int y = y1 + 46;
    for (int i = 0; i < n; ++i) {
        const NchwOption& o = t.option[static_cast<std::size_t>(i)];
        // The gap comes before the row and 19 pixels follow it: with y1 = 100 and gaps 0 and 10,
        // the rows lie at 146 and 175.
        y += o.gap;
        const int x = x1 + o.x + 15;
        const int act = activity[static_cast<std::size_t>(i)] ? 1 : -1;
        if (o.kind == NCHW_OPTION_LOGICAL) {
            items[static_cast<std::size_t>(i)] = Add_Logical_Button_to_PS(x, y, act, o.pos + 1, &states[static_cast<std::size_t>(i)], 0, 1,
                                                 CHBOX_BUTTON_LAYOUT, nullptr);
        } else if (o.kind == NCHW_OPTION_ALTERNATIVE) {
            // All buttons of a group share the state of its first option, each with its own value.
            // A negative result falls back to index 0 so that the address stays valid.
            const int first = std::max(0, Nchw_Option_Group_First(t, o.group));
            items[static_cast<std::size_t>(i)] = Add_Alternativ_Button_to_PS(x, y, act, o.pos + 1, &states[static_cast<std::size_t>(first)],
                                                    o.value, o.group, RADIO_BUTTON_LAYOUT);
        } else if (o.kind == NCHW_OPTION_TEXT) {
            Draw_Funny_Text_to_PS(x, y + 10, o.label.c_str(), o.value | 4096, 2);
        }
        if (items[static_cast<std::size_t>(i)])
            Add_Aligned_Connected_Text_to_Button_of_PS(items[static_cast<std::size_t>(i)], o.label.c_str(), 0x1000, BLACK_CI);
        y += 19;
    }
    Add_Single_Button_to_PS(x1 + 13, y2 - 28, 1, EV_OPTIONS_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((x1 + x2) / 2 - 15, y2 - 28, 1, 0, "?", t.helpKey.c_str());
    Add_Single_Button_to_PS(x2 - 38, y2 - 28, 1, EV_OPTIONS_OK, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(EV_OPTIONS_CANCEL);
    msStCu(x1 + 21, y2 - 15);
    Activate_Prop_Sheet();
    int ev = 0;
    // Event 0 keeps the sheet open; a negative event ends it like a cancel.
    while ((ev = Edit_Prop_Sheet()) <= 998 && ev >= 0) {
        int operated = -1;
        for (int i = 0; i < n; ++i)
            if (t.option[static_cast<std::size_t>(i)].pos + 1 == ev) operated = i;
        if (operated < 0) continue;
        // The copy is needed because the cascade works on `activity` itself; comparing the two
        // limits the switching to buttons whose activity really changed.
        const std::vector<int> before = activity;
        Nchw_Option_Cascade(t, states, activity, operated);
        for (int i = 0; i < n; ++i)
            if (items[static_cast<std::size_t>(i)] && activity[static_cast<std::size_t>(i)] != before[static_cast<std::size_t>(i)])
                Change_Activity_PS(items[static_cast<std::size_t>(i)], activity[static_cast<std::size_t>(i)] ? 1 : -1);
    }
    Undefine_Prop_Sheet();
    // Edits so far live in `states` alone, so returning here discards them.
    if (ev != EV_OPTIONS_OK) return 0;
    Store_Nchw_Option_States(t, states, values);
    // The check panel's type information shows the new values.
    Show_Nchw_Type_Info();
    return 1;
}
