#pragma once
// The multi-line text editor item of the view areas: lays out and draws the
// caller's buffer wrapped at the box width, and runs the editing mode (caret,
// selection, clipboard, special characters) from a click into its box until a
// click outside it.

#include "ui/view_area.h"

// Lays out and draws the editor's text in the box (screen coordinates).
void Editor_Draw_Text(ViewAreaItem* item, int left, int top, int right, int bottom);
// The editing mode, entered with the left button pressed inside the box
// (screen box given); returns when a click outside the box ended it, with the
// button of that click still held.
void Editor_Edit(ViewAreaItem* item, int left, int top, int right, int bottom);

// Layout only (tests and the drawing): fills the line table of the state for
// the usable width in pixels.
void Editor_Layout(TextEditState& state, int usable_width);
int Editor_Text_Prefix_Width(const char* text, int n);
// Editing operations on the state (the current editor's box and font).
void Editor_Move_Caret(int dx, int dlines, TextEditState* state);
void Editor_Delete_Selection(TextEditState* state);
void Editor_Caret_From_Mouse(TextEditState* state);
// Erases a drawn caret, then draws it in blue when its line is shown and
// remembers where.
void Editor_Draw_Caret(TextEditState* state);
// The fill gauge along the box's bottom edge and, when not every line is
// shown, the line-scroll indicator along its right edge.
void Editor_Draw_Indicators(TextEditState* state);
// Scrolls the lines so that the caret's line is shown.
void Editor_Keep_Caret_Visible(TextEditState* state);
// One key of the editing mode, as getkey answers it.
void Editor_Key(TextEditState* state, int key);
int Editor_Insert_Special_Character(int value);

// The editor in editing mode, or null.
TextEditState* Current_Text_Editor();
void Set_Current_Text_Editor(TextEditState* state);
void Reset_Text_Editors();
