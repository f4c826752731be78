#pragma once
// The selection list that the collective and extremisation dialogs share: a
// scrollable area of the current sheet listing the actions, or the load
// cases (and imperfections), each with a mark the user toggles by a click
// or by a rubber band. Load cases of permanent actions may carry a second
// symbol behind their text that shows, and toggles, whether they act
// unfavourably or favourably.
//
// Layout: columns of `rows` entries, 16 pixels apart, the first text base
// line 21 pixels below and 30 right of the origin; a full column moves the
// next entry one column width to the right.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct NchwType;

struct CombListViewState {
    int Comb_List_Basis = 0;    // 0 actions, 1 load cases (and imperfections)
    int Comb_List_Leading_Only = 0;  // 1: only actions of categories 2, 3 and 4
    int Comb_List_Rule = 0;    // rule index of the dialog (symbols under 0, 1, 2 and 5)
    int symbols = 0;           // 1: favourable/unfavourable symbols may show
    int imperfections = 0;     // 1: the imperfections follow the load cases
    int Comb_List_Rows = 14;
    int Comb_List_Column_Width = 0;  // set by the layout when 0
    int vertical = 0;                // 1: one column scrolled up and down
    // The mark of action i (default: the action's selection mark).
    std::function<int*(int index)> action_mark;
    // The area on the current sheet and its last horizontal scroll offset.
    int area = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int base_x1 = 0, base_y1 = 0;  // where it was added
    int scroll_x = 0, scroll_y = 0;
};
CombListViewState& Comb_List_View();
void Reset_Comb_List_View();

struct CombListEntry {
    enum Kind { Action, LoadCase, Imperfection, Heading } kind = Action;
    int index = 0;            // position in its selection list
    int x = 0, y = 0;         // text start and base line, relative to the origin
    int width = 0;            // text width in pixels
    std::string text;         // code page 850
    int symbol = 0;           // 1: the favourable/unfavourable symbol follows the text
};
struct CombListLayout {
    std::vector<CombListEntry> entries;
    std::vector<int> per_column;  // entries (headings included) per column
    int column_width = 0;
    int columns = 0;
    bool legend = false;  // a symbol is shown: the legend follows the list
};
// Lays the list out as the state says; text widths by the given function
// (default: the screen's current font).
CombListLayout Comb_List_Layout(const std::function<int(const std::string&)>& width = {});

// Toggles what the band (x1, y1)–(x2, y2), in list coordinates, meets: a
// band of one point on the symbol of a permanent load case toggles its
// unfavourable flag instead. Answers the number of marks changed.
int Toggle_Comb_List_Band(const CombListLayout& layout, int x1, int y1, int x2, int y2);

// Draws the list at the screen origin (toggling first what the band meets;
// all −1: no band).
void Draw_Comb_Selection_List(int x, int y, int x1, int y1, int x2, int y2);
// Draw callback of the selection area (datum unused).
struct ScrollPaint;
int Comb_Selection_List_Draw_Callback(const ScrollPaint& paint);
// Redraws the selection area.
void Redraw_Comb_Selection_List();
// After a left-button press in the area (x1, y1)–(x2, y2): a move of more
// than 8 pixels drags a rubber band, else the press point alone toggles.
void Track_Comb_List_Selection(int x1, int y1, int x2, int y2);
// The menu entries: the marks of the shown list (load cases and
// imperfections, or actions) all set, all cleared or inverted; then a redraw.
void Select_All_Comb_Entries();
void Clear_Comb_Selection();
void Invert_Comb_Selection();
// "alle auswählen", "alle abwählen", "invertieren".
const struct MenuHeader* Comb_List_Menu();
// The area's rectangle follows a sheet moved by (dx, dy) since it was added.
void Comb_List_View_Follow(int dx, int dy);
// Adds the area to the current sheet with a horizontal slider.
int Add_Comb_List_Area(int x1, int y1, int x2, int y2, int code);

// The notice for a choice the check type does not allow.
void Show_Not_Allowed_Message(const NchwType* type);

// The parts the collective and extremisation sheets share.
//
// Whether the check type allows entry index of a list of the sheets: list 0
// the superposition rules, 1 the kinds of check, any other the combination
// types (the bits of the type's masks). No type allows nothing.
bool Check_Type_Allows(const NchwType* type, int list, int index);
// Fills a string list of the sheet with the (UTF-8) entries, each in red
// where the check type does not allow it in that list; list < 0: all black.
void Fill_Allowed_Entries(const NchwType* type, int string_list, int list, std::initializer_list<const char*> entries);
// A label of the sheet whose origin is (x0, y0), at (x, y) from it.
void Comb_Sheet_Text(int x0, int y0, int x, int y, const char* utf8, int font = 0x1000);
// The label of the standard button, in the small font (in the sheet font it
// would run under the button at x 144): the first line, then "auf Standard
// setzen" with "Standard" drawn once more one pixel to the left, which makes
// it bold.
void Comb_Sheet_Standard_Label(int x0, int y0, const char* first_line);
// The event codes the shared parts answer.
enum CombSheetCode : int { CS_AREA = 5, CS_MOVED = 6, CS_STANDARD = 20, CS_CANCEL = 30, CS_HELP = 31,
                           CS_GENERATE = 32 };
// The lists of the kind of check, the combination type and the γ(G) variant
// (the last two in one place: one of them is active at a time); answers
// their string lists.
struct CombSheetLists {
    int kind = 0, comb = 0, gamma = 0;
};
CombSheetLists Add_Check_Kind_Lists(const NchwType* type, int x1, int y1, int kind_code, int comb_code, int* kind,
                                    int* comb, int* gamma);
// The selection area, the standard, cancel, help and generate buttons (the
// last with its label), the picture, and the menu of the selection.
void Add_Comb_Sheet_Area_And_Buttons(int x1, int y1, const char* generate_label);
// The next event of the sheet; the selection area follows a moved sheet.
int Edit_Comb_Sheet();
// The events the sheets answer alike: a press in the selection area, help
// (the given page), generate (store and close), cancel or a closed window
// (close); any other changes nothing.
void Comb_Sheet_Event(int event, const char* help, bool& store, bool& open);
// Closes the sheet: its remembered centre follows it and the selection area
// is gone.
void Close_Comb_Sheet(int& centre_x, int& centre_y);
