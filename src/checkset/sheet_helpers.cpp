// Helpers of the property sheets that refer to an action and a load case (the
// line-load and point-load sheets): string lists of the actions and of the load
// cases of one action, positions and records, the check of a load- case choice,
// and the buttons that open the actions and checks editors.

#include "checkset/sheet_helpers.h"

#include <array>
#include <cstdio>

#include "checkset/edit_requests.h"
#include "checkset/einw_block.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"

namespace {

// Builds the lists of actions and load cases for property sheets, translates between a row and its
// record, and adds the buttons that open the editors. Filling a list, finding a row and fetching a
// record walk the model in the same order with the same filter, so a row number is only meaningful
// with the flags the list was filled with. Edit_Einw_From_Lists relies on this when it refills
// both lists after an edit and takes the chosen records back from their rows.
constexpr std::size_t ENTRY_MAX = 29;

// Either mark is enough, the flag or the reserved id; null is no imperfection.
bool Action_Is_Imperfection(const Einwirkung* a) {
    return a && ((a->flags & EINW_IMPERFECTIONS) || a->head.id == IMPERFECTION_ACTION_ID);
}

// The limit of 29 bytes includes the number: "12: " takes four, which leaves 25 for the name.
std::string Entry_Text(int number, const std::string& name, int flags) {
    char text[160];
    const bool numbers = flags & SHEET_LIST_NUMBERS, names = flags & SHEET_LIST_NAMES;
    if (numbers && names)
        std::snprintf(text, sizeof text, "%d: %s", number, name.c_str());
    else if (names)
        std::snprintf(text, sizeof text, "%s", name.c_str());
    else if (numbers)
        std::snprintf(text, sizeof text, "%d", number);
    else
        std::snprintf(text, sizeof text, "?????");
    std::string s = text;
    if (s.size() > ENTRY_MAX) s.resize(ENTRY_MAX);
    return s;
}

// Whether an action or load case of the imperfection kind is shown.
bool Shown(bool imperfection, int flags) {
    // With both imperfection flags set nothing is shown, neither imperfections nor others.
    if (flags & SHEET_LIST_ONLY_IMPERFECTIONS) return imperfection && !(flags & SHEET_LIST_NO_IMPERFECTIONS);
    return !(imperfection && (flags & SHEET_LIST_NO_IMPERFECTIONS));
}

}  // namespace

// Rows count from 0, and position is the list size just before the row of current is added. It is
// left at its initial value when current is filtered out or not in the model. A null entry gets a
// row whatever the flags say, and Get_Einw_From_Stringlist has to count it too.
SheetList Build_Einw_List(const LoadModel* model, const Einwirkung* current, int flags) {
    SheetList out;
    if (!model) return out;
    for (const auto& a : model->actions) {
        if (!a) {
            if (!current) out.position = static_cast<int>(out.entries.size());
            out.entries.push_back({"?????", RED_CI});
            continue;
        }
        const bool imperfection = Action_Is_Imperfection(a.get());
        if (!Shown(imperfection, flags)) continue;
        if (a.get() == current) out.position = static_cast<int>(out.entries.size());
        std::string text;
        // An imperfection is listed by name alone, without its id even when numbers are asked for.
        if (imperfection)
            text = (flags & SHEET_LIST_NAMES) ? a->head.name.substr(0, ENTRY_MAX) : std::string("?????");
        else
            text = Entry_Text(a->head.id, a->head.name, flags);
        // Red marks an action that has no load case to choose.
        out.entries.push_back({text, a->load_cases.empty() ? RED_CI : BLACK_CI});
    }
    return out;
}

SheetList Build_Lf_List(const Einwirkung* action, const Lastfall* current, int flags) {
    SheetList out;
    if (!action) return out;
    for (const auto& l : action->load_cases) {
        if (!l) {
            if (!current) out.position = static_cast<int>(out.entries.size());
            out.entries.push_back({"?????", BLACK_CI});
            continue;
        }
        const bool imperfection = Is_Imperfection_Load_Case(l.get());
        if (!Shown(imperfection, flags)) continue;
        if (l.get() == current) out.position = static_cast<int>(out.entries.size());
        // Ids of imperfection load cases start above a base; taking it off shows their own small
        // number.
        const int number = imperfection ? l->head.id - IMPERFECTION_ID_BASE : l->head.id;
        out.entries.push_back({Entry_Text(number, l->head.name, flags), BLACK_CI});
    }
    return out;
}

namespace {
// Hands back the position from the built list; it does not select the row itself.
int Fill(int item, const SheetList& list) {
    Truncate_Stringlist_of_PS(item, 0, 0);
    for (const SheetListEntry& e : list.entries) Fill_Stringlist_of_PS(item, e.colour, e.text.c_str());
    return list.position;
}
}  // namespace

int Fill_Einw_Stringlist(int item, const LoadModel* model, const Einwirkung* current, int flags) {
    return Fill(item, Build_Einw_List(model, current, flags));
}
int Fill_Lf_Stringlist(int item, const Einwirkung* action, const Lastfall* current, int flags) {
    return Fill(item, Build_Lf_List(action, current, flags));
}

// A hidden action gives 0, the same as the first row, so the result alone does not tell whether
// the action is listed.
int Index_Of_Einw_In_Stringlist(const LoadModel* model, const Einwirkung* action, int flags) {
    if (!model || !action || !Shown(Action_Is_Imperfection(action), flags)) return 0;
    return Build_Einw_List(model, action, flags).position;
}

// Counts just the rows that Build_Einw_List makes: for an action A, a null entry, a hidden action
// and B, position 0 gives A, 1 gives null and 2 gives B. Null therefore means an empty row or a
// position outside the list.
Einwirkung* Get_Einw_From_Stringlist(int position, const LoadModel* model, int flags) {
    if (!model || position < 0) return nullptr;
    int k = 0;
    for (const auto& a : model->actions) {
        if (a && !Shown(Action_Is_Imperfection(a.get()), flags)) continue;
        if (k++ == position) return a.get();
    }
    return nullptr;
}

int Index_Of_Lf_In_Stringlist(const Einwirkung* action, const Lastfall* load_case, int flags) {
    if (!action || !load_case || !Shown(Is_Imperfection_Load_Case(load_case), flags)) return 0;
    return Build_Lf_List(action, load_case, flags).position;
}

// Null load cases count as rows here as well, in step with Build_Lf_List.
Lastfall* Get_Lf_From_Stringlist(int position, const Einwirkung* action, int flags) {
    if (!action || position < 0) return nullptr;
    int k = 0;
    for (const auto& l : action->load_cases) {
        if (l && !Shown(Is_Imperfection_Load_Case(l.get()), flags)) continue;
        if (k++ == position) return l.get();
    }
    return nullptr;
}

// Three results: 1 for a valid choice, -1 when the user wants to go on with the input, 0 when not.
// A plain test for non-zero would mix up the first two.
int Confirm_Invalid_Lf(int choice, const Lastfall* load_case) {
    if (choice && load_case) return 1;
    Init_Message();
    Set_Message_Symbol(2, 1, 5, 2);
    Fill_Message(Cp850("      Unzulässiger Lastfall!"));
    Fill_Message("      Eingabe fortsetzen?");
    return Answer_is_Yes(1) ? -1 : 0;
}

namespace {

// A small icon of coloured layers: a frame and stripes, one layer per colour.
TreeImage Make_Icon(const std::vector<int>& colours) {
    TreeImage image;
    image.colours = colours;
    constexpr int size = 16;
    for (std::size_t layer = 0; layer < colours.size(); ++layer) {
        TreeImageLayer l;
        l.width = l.height = size;
        l.bytes_per_row = 2;
        l.bits.assign(static_cast<std::size_t>(size * 2), 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool frame = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                const bool stripe = !frame && (y / 2) % static_cast<int>(colours.size()) == static_cast<int>(layer);
                if ((layer == 0 && frame) || (layer > 0 && stripe))
                    l.bits[static_cast<std::size_t>(y * 2 + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        image.layers.push_back(std::move(l));
    }
    return image;
}

// Width and height only serve to centre the icon. When the button cannot be added, 0 is returned
// before anything is drawn.
int Add_Editor_Button(int x, int y, int width, int height, int state, int event, const TreeImage& icon,
                      const char* comment_utf8) {
    const int b = Add_Single_Button_to_PS(x, y, state, event, "", nullptr, 0);
    if (!b) return 0;
    (void)width;
    (void)height;
    Change_Action_State_PS(b, 0);
    Reset_Button_Frame(b);
    Set_Comment_to_Button_PS(b, Cp850(comment_utf8).c_str());
    Draw_TreeViewImage(&icon, x + width / 2, y + height / 2, 0);
    Snap_Colored_Layout_of_Single_Button(b);
    return b;
}

}  // namespace

int Add_Einw_Edit_Button(int x, int y, int width, int height, int state, int event) {
    // Built on the first call and kept, so the colour indices found then are used for every later
    // button.
    static const TreeImage icon = Make_Icon({BLACK_CI, Nearest_Color_Index(192, 192, 192),
                                             Nearest_Color_Index(128, 128, 64), Nearest_Color_Index(192, 160, 64),
                                             Nearest_Color_Index(224, 192, 64), BLUE_CI, WHITE_CI});
    return Add_Editor_Button(x, y, width, height, state, event, icon, "Einwirkungen und\nLastfälle bearbeiten");
}

int Add_Nchw_Edit_Button(int x, int y, int width, int height, int state, int event) {
    static const TreeImage icon =
        Make_Icon({BLACK_CI, Nearest_Color_Index(32, 128, 0), Nearest_Color_Index(128, 128, 128),
                   Nearest_Color_Index(224, 224, 224), Nearest_Color_Index(176, 176, 176),
                   Nearest_Color_Index(255, 251, 240), RED_CI, GREEN_CI});
    return Add_Editor_Button(x, y, width, height, state, event, icon, "Nachweise und Last-\nkombinationen bearbeiten");
}

// The editor works on copies of the two pointers, so a result of 0 leaves the caller's choice
// untouched.
int Edit_Einw_From_Lists(int action_item, int lf_item, Einwirkung*& action, Lastfall*& load_case,
                         int* action_position, int* lf_position) {
    Einwirkung* chosen_action = action;
    Lastfall* chosen_lf = load_case;
    const int result = Edit_Einw_For_Sheet(chosen_action, chosen_lf);
    if (!result) return 0;
    // Taken over only as a pair, so that a load case is never combined with an action from another
    // choice.
    if (chosen_action && chosen_lf) {
        action = chosen_action;
        load_case = chosen_lf;
    }
    const LoadModel* model = Einw_Action_List().get();
    if (action_item >= 0) {
        const int flags = SHEET_LIST_NUMBERS | SHEET_LIST_NAMES;
        const int at = Fill_Einw_Stringlist(action_item, model, action, flags);
        if (action_position) *action_position = at;
        // Read back from the refilled list, so action matches the row shown. This must come before
        // the load cases are listed, as they are taken from this action. A negative item number
        // skips its list.
        action = Get_Einw_From_Stringlist(at, model, flags);
        Change_Activity_PS(action_item, 1);
    }
    if (lf_item >= 0) {
        const int at = Fill_Lf_Stringlist(lf_item, action, load_case, SHEET_LIST_NUMBERS);
        if (lf_position) *lf_position = at;
        // Uses the same flags as the fill above; other flags could make the row number mean
        // another load case.
        load_case = Get_Lf_From_Stringlist(at, action, SHEET_LIST_NUMBERS);
        Change_Activity_PS(lf_item, 1);
    }
    return result;
}
