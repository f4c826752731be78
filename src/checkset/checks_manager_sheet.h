#pragma once
// The checks manager's sheet as its parts share it (the panels, the commands
// and the event loop): the sheet's events, its items and their values, what
// the panel paints besides its items, and the small helpers all of them use.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "checkset/nchw_model.h"
#include "platform/tree_view.h"

struct NchwManagerState;
struct ScrollPaint;

namespace nchw_manager {

// Events of the manager's sheet.
enum : int {
    EV_NEW_CHECK = 1, EV_NEW_EXTR = 2, EV_NEW_LKOM = 3, EV_SETTINGS = 4, EV_GENERATE = 5, EV_DELETE = 6,
    EV_STATE = 7, EV_CANCEL = 8, EV_KEY = 9, EV_HELP = 10, EV_END = 11, EV_MOVED = 12,
    EV_C_NUMBER = 13, EV_COMMENTS = 14, EV_C_NAME = 15, EV_C_ACTIVE = 16, EV_C_HELP = 17, EV_C_OPTIONS = 18,
    EV_SCOPE = 19, EV_SELECT = 22,
    EV_E_NUMBER = 25, EV_E_NAME = 26, EV_E_STANDARD = 27, EV_E_USER = 28, EV_E_MORE = 29, EV_E_TABLE = 30,
    EV_L_NUMBER = 31, EV_L_NAME = 32, EV_L_NEXT = 33, EV_L_PREV = 34, EV_L_DUP = 35, EV_L_OVERVIEW = 36,
    EV_L_MODE0 = 37, EV_L_GENERATE = 38, EV_L_MODE1 = 39, EV_L_MODE2 = 40, EV_L_MODE3 = 41, EV_L_TABLE = 42,
    EV_G_NUMBER = 43, EV_G_NAME = 44, EV_G_LIST = 45, EV_G_EDIT = 46, EV_EXTRA = 47, EV_TREE = 51,
};

struct Items {
    int b_help = 0;
    int refresh = 0;  // an escape area without events, hidden and shown to redraw the sheet
    int b_new_check = 0, b_new_extr = 0, b_new_lkom = 0, b_generate = 0, b_comments = 0, b_delete = 0,
        b_settings = 0;
    int c_number = 0, c_name = 0, c_active = 0, c_help = 0, c_options = 0;
    int c_info = 0;  // the view area of the type information
    std::array<int, 3> c_scope{}, c_select{};
    int e_number = 0, e_name = 0, e_standard = 0, e_user = 0, e_more = 0, e_table = 0;
    std::array<int, 5> e_col{};
    int l_number = 0, l_name = 0, l_table = 0;
    std::array<int, 4> l_col{};
    int l_next = 0, l_prev = 0, l_dup = 0, l_overview = 0, l_generate = 0;
    std::array<int, 4> l_mode{};
    int g_number = 0, g_name = 0, g_list = 0, g_edit = 0;
};

struct Values {
    double c_number = 0, e_number = 0, l_number = 0, g_number = 0;
    char c_name[NCHW_NAME_WIDTH + 1]{};
    char e_name[NCHW_RULE_NAME_WIDTH + 1]{};
    char l_name[NCHW_RULE_NAME_WIDTH + 1]{};
    char g_name[NCHW_RULE_NAME_WIDTH + 1]{};
    int c_active = 0;
    int e_kind = 1;
    std::array<int, 3> scope{};
};

// What the property area shows besides its items: texts, lines, filled
// boxes and the check icon, painted by the area on every redraw.
struct PanelDraw {
    enum Kind { Text, Line, Box, Icon } kind = Text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;  // -1: black
    int font = 4096;
    std::string text;
};

struct Sheet {
    Items it;
    Values v;
    TreeLayout layout;
    int area = 0;
    std::vector<PanelDraw> draws;
};

// The open sheet's items, values and panel drawing.
Sheet& Sh();
NchwModelState& M();
NchwManagerState& S();

std::string T(const char* utf8);
void Copy_Name(char* buf, std::size_t size, const std::string& name);

// Panel drawing: positions relative to the property-area origin.
int PX();
int PY();
// Paints the panel's texts, lines, boxes and markers into the property area.
int Paint_Panel(const ScrollPaint&);
// Draws the sheet anew so that the panel stands under its items.
void Refresh_Panel();
void Text(int x, int y, const std::string& cp850, int font = 4096, int colour = -1);
void Line(int x1, int y1, int x2, int y2, int colour = -1);
// A heading: its first word in bold (drawn twice, one pixel apart).
void Heading(int x, int y, const char* utf8);
void Clear_Area(bool);
// The item's activity, while the sheet is open.
void Act(int item, int activity);

// Each panel's items switched off and its current record forgotten.
void Clear_Nchw_Panel();
void Clear_Extr_Panel();
void Clear_Lkom_Panel();
void Clear_Lkom_Gen_Panel();
// Clears every panel but the one of kind `keep` (1 check … 4 generation rule).
void Clear_Others(int keep);
// The numbers the next build of the tree selects.
void Select(int kind, int number, const Nchw* owner = nullptr);

void Fill_Column(int column, int row, double value);
int Table_Length(int table);

void Rebuild_Tree();
TreeElement* Element(long handle);
void Select_Element(long handle);

void Message(std::initializer_list<const char*> utf8_lines);
int Ask(std::initializer_list<const char*> utf8_lines);

// The typed number of a record: refused (message, field restored) when zero,
// negative or another record's; else the integer part. True when it changed.
bool Take_Number(double& typed, int& number, const std::vector<int>& others, int field);
// A typed name, apostrophes replaced, padded to the field's width.
std::string Take_Name(const char* buf, std::size_t width);

}  // namespace nchw_manager
