#pragma once
// The collective and extremisation dialogs open where the user left them:
// each remembers the centre of its sheet (-1 until it was first shown, then
// the screen's centre is taken).

struct SheetFrame {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The frame of a sheet of this size around the remembered centre, kept on
// the screen; the centre becomes that of the frame.
SheetFrame Place_Sheet_At_Centre(int& centre_x, int& centre_y, int width, int height);

// After the sheet was moved: the remembered centre follows it.
void Follow_Sheet_Displacement(int& centre_x, int& centre_y);
