// The collective and extremisation dialogs open where the user left them: each
// remembers the centre of its sheet (-1 until it was first shown, then the
// screen's centre is taken).

#include "sheets/sheet_place.h"

#include "platform/screen.h"
#include "platform/sheets.h"

SheetFrame Place_Sheet_At_Centre(int& centre_x, int& centre_y, int width, int height) {
    const int cx = centre_x >= 0 ? centre_x : NPIXEL_X / 2;
    const int cy = centre_y >= 0 ? centre_y : NPIXEL_Y / 2;
    SheetFrame f{cx - width / 2, cy - height / 2, 0, 0};
    f.x2 = f.x1 + width;
    f.y2 = f.y1 + height;
    Check_Prop_Sheet_Frames(&f.x1, &f.y1, &f.x2, &f.y2);
    centre_x = (f.x1 + f.x2) / 2;
    centre_y = (f.y1 + f.y2) / 2;
    return f;
}

void Follow_Sheet_Displacement(int& centre_x, int& centre_y) {
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    centre_x += dx;
    centre_y += dy;
}
