#pragma once
// The flags of the national-annex sets. They come from one picture strip,
// "NAD\EuroFlags.bmp" in the DATA folder: 20 cells of 26 x 19 pixels stacked
// vertically, the flag of flag number n in the cell starting at row 19·n.
// Flag 18 is the one of "Deutschland", 19 the one of "EC-Standardparameter";
// a user set carries its own number in its file. The colour (255, 251, 240)
// around a flag is the background of the sheets and drawn transparent.

inline constexpr int NAD_FLAG_CELL_WIDTH = 26;
inline constexpr int NAD_FLAG_CELL_HEIGHT = 19;
inline constexpr int NAD_FLAG_COUNT = 20;
// Transparent key colour of the strip (the sheets' background).
inline constexpr int NAD_FLAG_KEY_R = 255, NAD_FLAG_KEY_G = 251, NAD_FLAG_KEY_B = 240;
// Drawing mode of the selection sheet's list and of the active flag.
inline constexpr int NAD_FLAG_MODE = 201;

// The cell of the strip a flag number is drawn from: numbers outside the
// strip take the neutral flag 17.
int Nad_Flag_Cell(int number);

// Draws flag i into the rectangle (x0, y0)–(x1, y1), the mode passed through
// to the picture drawing. Nothing without DATA or the strip.
void Nad_Draw_Flag(int x0, int y0, int x1, int y1, int mode, int i);

// Drawing callback of an entry of the selection sheet's list: the flag
// *number at (x, y), 25 x 19 pixels. The two middle arguments are those of
// the list's callback and not used; a null number draws nothing.
void Nad_Paint_List_Flag(int x, int y, int, int, const int* number);

// The flag of the set activated last at (x, y), 25 x 19 pixels.
void Nad_Paint_Active_Flag(int x, int y);
// Entry for host programs; forwards to Nad_Paint_Active_Flag.
void Nad_Draw_Active_Flag(int x, int y);
