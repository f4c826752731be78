#pragma once
// A screen without pixels, for a run whose pixels nobody reads (kept apart
// from screen.h, which nearly every file includes).

// Whether the screen holds pixels (the default). A run whose pixels nobody
// reads (no window, no screenshot) is set up with false before the screen
// is made: sizes, palette, clip, fonts and the measures of texts stay as
// they are, but the framebuffer is not made, drawing calls and saved
// rectangles change and hold nothing, Screen_Write_Png answers 0,
// Screen_Data null and Screen_Pixel -1. Changing it makes the screen anew;
// Reset_Screen gives a screen with pixels again.
void Screen_Keep_Pixels(bool keep);
bool Screen_Has_Pixels();

// Whether the script holds a screenshot entry: the only way a run without a
// window reads the screen's pixels (reads the script).
bool Script_Takes_Screenshots();
