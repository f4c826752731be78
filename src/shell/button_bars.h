#pragma once
// The button row of the main sheet: the start bar (input actions) and the
// part bar (results, print list, help, end) as icon bars with sub-bars, and
// between them the automatic-calculation switch, the start button and the
// result-view list. Before every input action the input data are written to
// ".BAK"; afterwards a fresh copy ".cmp" is compared with it byte by byte,
// and only a real change marks the tree and the results and activates the
// save icon. Both files are written whole or not at all.

struct IconBar;

void Draw_Button_Bars(int x, int y);
void Update_Button_Bars(int edit_selected_activity);
int Start_Bar_Event();
int Part_Bar_Event();
// 0 when written; 1 when the file could not be written (the old one stays).
int Write_Backup_File();
// 1 when ".BAK" is missing or differs from the data as they are now.
int Data_Changed_Since_Backup();
int Results_Stale();

IconBar& Start_Bar();
IconBar& Part_Bar();
struct ButtonBarState {
    int first_update = 1;
};
ButtonBarState& Button_Bar_State();

// Installs the button bars into the main sheet and the main sheet's
// staleness, redraw and tree hooks into the beam model's editors.
void Install_Main_Window();
void Reset_Button_Bars();
