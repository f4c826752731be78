// The flags of the national-annex sets.

#include "nad/nad_flags.h"

#include <string>

#include "nad/nad_set.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/screen.h"

// Flag numbers become cells of one picture strip here, and the painting functions all end in
// Nad_Draw_Flag, so this check keeps them from addressing rows outside the strip.
int Nad_Flag_Cell(int number) {
    return number >= 0 && number < NAD_FLAG_COUNT ? number : NAD_FLAG_UNKNOWN;
}

void Nad_Draw_Flag(int x0, int y0, int x1, int y1, int mode, int i) {
    const char* data = VURGetEnv("DATA");
    if (!data) return;
    const std::string strip = Data_File_Path(Join_Path(data, "NAD"), "EuroFlags.bmp");
    // Flag 18 starts at row 19 · 18 = 342 and its last row is 360.
    const int top = NAD_FLAG_CELL_HEIGHT * Nad_Flag_Cell(i);
    pxDrawPartialTransparentDIB(strip.c_str(), 0, top, NAD_FLAG_CELL_WIDTH - 1, top + NAD_FLAG_CELL_HEIGHT - 1,
                                x0, y0, x1, y1, mode, -1, NAD_FLAG_KEY_R, NAD_FLAG_KEY_G, NAD_FLAG_KEY_B);
}

namespace {
void Paint_Flag(int x, int y, int number) {
    // The far corner x + 24 gives 25 columns counted inclusively, one fewer than the cell's 26.
    Nad_Draw_Flag(x, y, x + NAD_FLAG_CELL_WIDTH - 2, y + NAD_FLAG_CELL_HEIGHT - 1, NAD_FLAG_MODE, number);
}
}  // namespace

void Nad_Paint_List_Flag(int x, int y, int, int, const int* number) {
    if (number) Paint_Flag(x, y, *number);
}

void Nad_Paint_Active_Flag(int x, int y) { Paint_Flag(x, y, Nad_Set_State.Nad_Active_Number); }

void Nad_Draw_Active_Flag(int x, int y) { Nad_Paint_Active_Flag(x, y); }
