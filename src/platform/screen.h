#pragma once
// The screen: one framebuffer of NPIXEL_X x NPIXEL_Y pixels that every sheet,
// message box, tree view and the program itself draws into, with a palette of
// numbered colour slots, a clip rectangle, a current colour, line style, fill
// pattern, raster operation and font.
//
// Coordinates are screen pixels, origin top-left; rectangles are inclusive
// (x1, y1, x2, y2). Texts are code page 850 bytes shown through the display
// font (see Display_Font_To_Utf8): some upper-half bytes are symbols, and the
// inline code byte 0xCE followed by '\\' (subscript), '/' (superscript) or
// 'r' (normal) switches the text position.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Current screen size; the program's size callback writes them.
extern int NPIXEL_X;
extern int NPIXEL_Y;

// Palette slots the program uses by name (values are slot numbers).
extern int BLACK_CI, WHITE_CI, DGREY_CI, YELLOW_CI, RED_CI, BLUE_CI, GREEN_CI;
extern int BUTTON_CI, MENUE_CI, MENUE_SHAD_CI, MENUE_SUN_CI, MENUE_LIN_CI;
extern int MGREY_CI;
// The info boxes' text and background slots: nothing changes them.
inline constexpr int INFO_FG_CI = 0, INFO_BG_CI = 15;

// Line height of the current font, and character width and spacing of font 0.
extern int RFONT_HEIGHT, RFONT_WIDTH, RFONT_SPACE;

// Start and end of graphics. Init_Grafik_Mode (re)creates the framebuffer in
// the current NPIXEL_X x NPIXEL_Y, clears it and resets the drawing state;
// the palette is set up the first time only (any drawing call before sets up
// the screen itself), so colours resolved earlier keep their slots.
void Init_Grafik_Mode();
void Exit_Grafik_Mode();
// Tests: a new screen with the palette as at start.
void Reset_Screen();

// Gives the framebuffer a new size (contents kept where they fit); sets
// NPIXEL_X and NPIXEL_Y. Used by the frame on a resize.
void Screen_Resize(int width, int height);

// ---- palette ---------------------------------------------------------------

constexpr int PALETTE_SIZE = 256;

// Sets a palette slot (0 ... 239) to an RGB colour.
void Set_Palette_Color(int slot, int r, int g, int b);
// The palette index of the colour: an existing slot of exactly this colour,
// else a free slot given this colour, else the nearest slot.
int Nearest_Color_Index(int r, int g, int b);
int Nearest_RGB_Color(int r, int g, int b);
// The palette colour shaded by `percentage` in hue, saturation and
// lightness: hue and saturation stay, a positive percentage moves the
// lightness that share of the way to white, a negative one that share of the
// way to black (beyond ±100 as ±100). Answers the nearest palette colour of
// the result (Nearest_RGB_Color).
int Px_Shade_Colour(int colour, int percentage);
// The environment's colours: n = -1 ... -15 gives their palette index.
int GetVURColor(int n);
// RGB of a palette colour (negative: an environment colour).
void pxQCR(int colour, int* r, int* g, int* b);

// ---- drawing state ---------------------------------------------------------

void pxView(int x1, int y1, int x2, int y2);
void pxQVwp(int* x1, int* y1, int* x2, int* y2);
void pxFgc(int colour);
int pxQFgc();
// -1 switches to buffered drawing and answers the previous mode; passing the
// previous mode back restores it. Drawing is always into memory here.
int pxBuff(int mode);
void pxFlsh();
// Raster operation: 3 exclusive or, 0 normal.
void pxSBop(int op);
// Line style: 0 solid, 1 dotted, 2 dashed; a user pattern with pxSULn.
void pxSLn(int style);
void pxSULn(std::uint32_t pattern);
// Fill: 0 solid; a user pattern of 16 rows of 16 bits with pxSUFA (selected
// by pxSFA with any non-zero value).
void pxSUFA(std::span<const std::uint16_t, 16> pattern);
// The same from rows of 32 bits (their upper 16 bits are the row).
void pxSUFA(std::span<const std::uint32_t, 16> pattern);
void pxSFA(int attribute);

// ---- primitives ------------------------------------------------------------

void pxLine(int x1, int y1, int x2, int y2);
void pxTkLn(int x1, int y1, int x2, int y2, int width);
// Filled rectangle in the current colour.
void pxRect(int x1, int y1, int x2, int y2);
// Filled polygon; n <= 0 draws nothing.
void pxFill(int n, const int* xs, const int* ys);
void pxDot(int x, int y);
// One-bit mask in the current colour: each row is (width + 15) / 16 words,
// the most significant bit leftmost; a set bit is drawn.
void pxMask(int x1, int y1, int x2, int y2, std::span<const std::uint16_t> bits, int format);

// Rotated frame: this program draws no rotated view, so these are the
// unrotated operations.
void pxRotLine(int x1, int y1, int x2, int y2);
void pxRotRect(int x1, int y1, int x2, int y2);
void pxRotateRect(int* x1, int* y1, int* x2, int* y2);
void pxInvRotateRect(int* x1, int* y1, int* x2, int* y2);
void pxRotate(int* x, int* y);
void pxInvRotate(int* x, int* y);
int pxRotTextAlign(int alignment, int flag);
void pxRotBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int alignment, int angle);
// Moves the pixels of a rectangle by (dx, dy).
void pxRotMove(int x1, int y1, int x2, int y2, int dx, int dy);

// ---- fonts and texts -------------------------------------------------------

constexpr int FONT_FIXED = 0;
constexpr int FONT_SMALL2 = 2;
constexpr int FONT_NORMAL = 0x1000;
constexpr int FONT_SMALL = 0x1002;
constexpr int FONT_EDITOR = 0x1003;
constexpr int FONT_BOLD_BIT = 0x10000;

void Init_RFont();
// Selects a font until the matching Push_RFont (a stack).
void Pop_RFont(int code);
// Back to the font before the last Pop_RFont.
void Push_RFont();
// Selects a font for the following texts (no stack); answers the code.
int pxSFnt(int code);
int Current_RFont();

// Text with its baseline start at (x, y); length < 0: up to the NUL.
void pxText(int x, int y, const char* text, int length);

// Text aligned in a box: alignment bits 1 left, 2 centre, 4 right; 8 top,
// 16 middle, 32 bottom (a point box (x, y, x, y) aligns around the point);
// 256, 512, 1024 turn the text by 90, 180, 270 degrees (counter-clockwise:
// 256 reads upwards, 1024 downwards). Turned texts align in their own frame:
// left/right along the reading direction, top/bottom across it (so 1225 =
// 1024 + 201 starts at the point reading downwards with the glyphs' top at
// it, 1252 ends there with their bottom at it). Bits 64 and 128 of the
// environment's codes (201, 209, 210, 225 …) change nothing.
void pxBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int alignment);

// Scaled text along a direction: pxOrnt sets the direction (radians,
// counter-clockwise); pxGBTt writes the text at (x, y) aligned as pxBTxt
// (code 210: centred on the point) with a character expansion and a height
// in pixels (the spacing argument is accepted and has no effect); pxQGTX
// answers its length in pixels.
void pxOrnt(double angle);
void pxGBTt(int x, int y, const char* text, int code, double expansion, double spacing, double height);
int pxQGTX(const char* text, double expansion, double spacing, double height);

struct TextBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Extent of a text drawn at (0, 0) in the current font.
void pxQTxX(const char* text, int length, TextBox* box);
int Text_Width(std::string_view text);

// Number of printed characters: inline codes (0xCE + one byte) count nothing.
int MT_String_Length(const char* text);

// ---- bitmaps ---------------------------------------------------------------

// Bitmap files (.bmp, 1/4/8/24/32 bits, uncompressed) are named relative to
// the program folder, the private data path or DATA, without regard to case.
// A width or height of -1 in the destination means natural size. A key
// colour of -1 means none. Missing or unreadable files draw nothing and
// answer 0 (non-zero when drawn).
int pxDrawDIB(const char* file, int x1, int y1, int x2, int y2);
int pxDrawTransparentDIB(const char* file, int x1, int y1, int x2, int y2, int mode, int flag,
                         int key_r, int key_g, int key_b);
int pxDrawPartialTransparentDIB(const char* file, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1,
                                int dx2, int dy2, int mode, int flag, int key_r, int key_g, int key_b);

// Reads the bytes of a bitmap file; false when they are not a bitmap this
// layer draws (the size is then left alone).
bool Bitmap_From_Bytes(std::span<const unsigned char> bytes, int* width, int* height);

// ---- saving and restoring the screen ----------------------------------------

void Save_Screen_Rectangle(int x1, int y1, int x2, int y2);
// Puts back the latest rectangle saved with the same corners.
void Restore_Screen_Rectangle(int x1, int y1, int x2, int y2);

struct ScreenSave {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::vector<std::uint32_t> pixels;
};
// Size in bytes a save of the rectangle needs.
int pxQSvR(int x1, int y1, int x2, int y2);
void pxSvRc(int x1, int y1, int x2, int y2, ScreenSave* save);
void pxStRc(const ScreenSave& save);

// ---- the screen as a picture -----------------------------------------------

// Writes the whole screen as a PNG; non-zero on success.
int Screen_Write_Png(const char* path);
// The framebuffer's bytes (rows of 32-bit 0x00RRGGBB words, `stride` bytes
// apart) for a backend that shows them; null before the screen exists.
unsigned char* Screen_Data(int* stride, int* width, int* height);
// The RGB of one pixel (tests); 0xRRGGBB, -1 outside.
int Screen_Pixel(int x, int y);

// Saves the drawing state (clip, colour, raster operation, line style, fill,
// font) and sets plain full-screen drawing; puts the state back when it ends.
// The platform's own drawing (sheets, boxes, trees) runs inside one, so that
// the program's state is left as it was.
class ScreenDrawGuard {
public:
    ScreenDrawGuard();
    ~ScreenDrawGuard();
    ScreenDrawGuard(const ScreenDrawGuard&) = delete;
    ScreenDrawGuard& operator=(const ScreenDrawGuard&) = delete;

private:
    int x1_, y1_, x2_, y2_, colour_, op_, font_;
    std::uint32_t pattern_;
    bool fill_;
    std::vector<int> fonts_;
};
