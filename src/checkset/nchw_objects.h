#pragma once
// The registry of object kinds and objects to which checks can be
// restricted (nine kinds, 0 to 8; the host program fills them — this
// program registers none), the operations on a check's list of selected
// objects, the selection dialog "Auswahl der %s", the framed text box and the
// start-up call of the wheel.

#include <optional>
#include <string>
#include <vector>

inline constexpr int NCHW_OBJECT_KINDS = 9;
inline constexpr int NCHW_OBJECT_ROWS = 20;

struct NchwObjectEntry {
    int id = 0;
    int selected = 0;
    std::string label;  // "%d: %s", at most 30 bytes
};
struct NchwObjectKind {
    std::vector<NchwObjectEntry> entries;
    int capacity = 0;
    int widest = 0;  // pixels, sheet font
};
struct NchwObjectRegistry {
    std::vector<NchwObjectKind> kinds = std::vector<NchwObjectKind>(NCHW_OBJECT_KINDS);
    int current = 0;
    int centre_x = -1, centre_y = -1;
    int offset = 0;
};
NchwObjectRegistry& Nchw_Object_Registry();
void Reset_Nchw_Object_Registry();

void Reset_Nchw_Object_Kind(int kind, int capacity);
void Add_Nchw_Object(int kind, int id, const char* name);
int Has_Nchw_Object(int id, int kind);
using NchwIdList = std::optional<std::vector<int>>;
NchwIdList Filter_Nchw_Object_List(NchwIdList list, int kind);
NchwIdList Collect_Selected_Nchw_Objects();
NchwIdList Nchw_Object_Select_Dialog(int kind, const char* kind_name, NchwIdList list);
// Layout of the dialog's entries: column and row of entry i, and the number
// of columns for n entries.
int Nchw_Object_Columns(int n);
// Toggles every entry of the current kind that the rectangle (list-area
// coordinates, origin at the area's top left) touches.
void Toggle_Nchw_Objects_In(int x1, int y1, int x2, int y2);

void Draw_Framed_Text_Box(int x0, int y0, int x1, int y1, const char* text, int mode, int frame_style, int font,
                          int text_colour, int fill_colour);
void Init_Stdio_And_Wheel();
