// The framebuffer: palette, clipping, raster operations, bitmaps, saved
// rectangles, texts and the PNG of the screen.

#include "support/test_folder.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/codepage.h"
#include "platform_test_support.h"

namespace {

int rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

// A bottom-up 24-bit BMP of w x h with the pixel colours given top row first.
std::vector<unsigned char> bmp24(int w, int h, const std::vector<int>& pixels) {
    const int stride = (w * 3 + 3) / 4 * 4;
    const int size = 54 + stride * h;
    std::vector<unsigned char> d(static_cast<std::size_t>(size), 0);
    auto put32 = [&](int at, int v) {
        for (int k = 0; k < 4; ++k) d[static_cast<std::size_t>(at + k)] = static_cast<unsigned char>((v >> (8 * k)) & 255);
    };
    d[0] = 'B';
    d[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    d[26] = 1;
    d[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = pixels[static_cast<std::size_t>(y * w + x)];
            const auto at = static_cast<std::size_t>(54 + (h - 1 - y) * stride + x * 3);
            d[at] = static_cast<unsigned char>(c & 255);
            d[at + 1] = static_cast<unsigned char>((c >> 8) & 255);
            d[at + 2] = static_cast<unsigned char>((c >> 16) & 255);
        }
    return d;
}

void write_bytes(const std::filesystem::path& p, const std::vector<unsigned char>& d) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

}  // namespace

TEST_F(PlatformTest, PaletteSlotsAndEnvironmentColours) {
    Set_Palette_Color(2, 255, 251, 240);
    EXPECT_EQ(Nearest_Color_Index(255, 251, 240), 2);  // an existing slot of that colour
    const int paper = Nearest_RGB_Color(255, 236, 187);  // a new colour gets a free slot
    EXPECT_EQ(Nearest_Color_Index(255, 236, 187), paper);
    int r, g, b;
    pxQCR(paper, &r, &g, &b);
    EXPECT_EQ(rgb(r, g, b), rgb(255, 236, 187));
    for (int n = -1; n >= -15; --n) {
        EXPECT_EQ(GetVURColor(n), GetVURColor(n));
        pxFgc(n);  // negative pens are the environment's colours
        pxDot(10, 10);
        pxQCR(GetVURColor(n), &r, &g, &b);
        EXPECT_EQ(Screen_Pixel(10, 10), rgb(r, g, b));
    }
    // Starting graphics again keeps the slots resolved so far.
    Init_Grafik_Mode();
    EXPECT_EQ(Nearest_Color_Index(255, 236, 187), paper);
    // When every slot is taken the nearest one answers.
    for (int k = 0; k < 300; ++k) Nearest_Color_Index(k % 256, (k * 7) % 256, 3);
    const int near = Nearest_Color_Index(1, 2, 4);
    pxQCR(near, &r, &g, &b);
    EXPECT_LE(std::abs(r - 1) + std::abs(g - 2) + std::abs(b - 4), 30);
}

// Shading keeps hue and saturation and moves the lightness L the given
// share towards white (L + p (1 - L)) or black (L (1 + p)); the RGB values
// below are worked out by hand from the HSL formulas.
TEST_F(PlatformTest, ShadedColoursKeepHueAndSaturation) {
    struct Case {
        int r, g, b, percentage, want;
    };
    const Case cases[] = {
        {255, 0, 0, 40, rgb(255, 102, 102)},   // L 0.5 -> 0.7
        {255, 0, 0, -40, rgb(153, 0, 0)},      // L 0.5 -> 0.3
        {0, 88, 176, 10, rgb(0, 105, 209)},    // hue 210°, L 0.345 -> 0.411
        {0, 88, 176, 70, rgb(155, 205, 255)},  // L -> 0.804
        {100, 100, 100, 20, rgb(131, 131, 131)},  // grey stays grey
        {12, 34, 56, 0, rgb(12, 34, 56)},
        {12, 34, 56, 100, rgb(255, 255, 255)},
        {12, 34, 56, -250, rgb(0, 0, 0)},      // beyond -100 as -100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b << " by " << c.percentage);
        int r, g, b;
        pxQCR(Px_Shade_Colour(Nearest_RGB_Color(c.r, c.g, c.b), c.percentage), &r, &g, &b);
        EXPECT_EQ(rgb(r, g, b), c.want);
    }
}

TEST_F(PlatformTest, ClipXorAndLineStyles) {
    const int bg = Screen_Pixel(50, 50);
    pxView(40, 40, 60, 60);
    pxFgc(RED_CI);
    pxRect(0, 0, 100, 100);
    EXPECT_EQ(Screen_Pixel(40, 40), rgb(255, 0, 0));
    EXPECT_EQ(Screen_Pixel(61, 50), bg);
    int x1, y1, x2, y2;
    pxQVwp(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x1 + y1 + x2 + y2, 200);
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    // A line drawn twice in exclusive-or mode leaves the screen as it was.
    pxSBop(3);
    pxFgc(BLUE_CI);
    pxLine(30, 45, 90, 55);
    EXPECT_NE(Screen_Pixel(30, 45), bg);
    pxLine(30, 45, 90, 55);
    pxSBop(0);
    EXPECT_EQ(Screen_Pixel(30, 45), bg);
    EXPECT_EQ(Screen_Pixel(45, 47), rgb(255, 0, 0));
    // A dotted user pattern leaves every other pixel.
    pxSULn(0xAAAAAAAAu);
    pxFgc(BLACK_CI);
    pxLine(200, 200, 231, 200);
    pxSLn(0);
    EXPECT_EQ(Screen_Pixel(200, 200), 0);
    EXPECT_EQ(Screen_Pixel(201, 200), bg);
    // A half-tone fill leaves every other pixel, row by row shifted.
    std::uint32_t halftone[16];
    for (int k = 0; k < 16; ++k) halftone[k] = (k % 2) ? 0xAAAAAAAAu : 0x55555555u;
    pxSUFA(std::span<const std::uint32_t, 16>(halftone));
    pxSFA(1);
    pxRect(400, 400, 403, 401);
    pxSFA(0);
    EXPECT_EQ(Screen_Pixel(400, 400), bg);
    EXPECT_EQ(Screen_Pixel(401, 400), 0);
    EXPECT_EQ(Screen_Pixel(400, 401), 0);
    EXPECT_EQ(Screen_Pixel(401, 401), bg);
    // Far-off and empty shapes draw nothing and do not hang.
    pxLine(-2000000000, 5, 2000000000, 5);
    pxFill(0, nullptr, nullptr);
    const int xs[] = {300, 340, 320}, ys[] = {300, 300, 340};
    pxFill(3, xs, ys);
    EXPECT_EQ(Screen_Pixel(320, 310), 0);
}

TEST_F(PlatformTest, SavedRectanglesComeBack) {
    const int before = Screen_Pixel(110, 110);
    Save_Screen_Rectangle(100, 100, 200, 150);
    pxFgc(GREEN_CI);
    pxRect(100, 100, 200, 150);
    EXPECT_NE(Screen_Pixel(110, 110), before);
    Restore_Screen_Rectangle(100, 100, 200, 150);
    EXPECT_EQ(Screen_Pixel(110, 110), before);
    ScreenSave save;
    EXPECT_EQ(pxQSvR(0, 0, 9, 9), 400);
    pxSvRc(0, 0, 9, 9, &save);
    pxRect(0, 0, 9, 9);
    pxStRc(save);
    EXPECT_EQ(Screen_Pixel(5, 5), before);
}

TEST_F(PlatformTest, BitmapsWithKeyColourAndBrokenFiles) {
    const auto dir = Test_Temp_Path("brth_bmp_test");
    std::filesystem::create_directories(dir);
    const int grey = rgb(192, 192, 192), red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
    // 3 x 2: top row red grey blue, bottom row blue blue red.
    const auto good = bmp24(3, 2, {red, grey, blue, blue, blue, red});
    write_bytes(dir / "Icons.BMP", good);
    ::setenv("DATA", dir.string().c_str(), 1);
    const int bg = Screen_Pixel(11, 10);
    EXPECT_EQ(pxDrawTransparentDIB("icons.bmp", 10, 10, -1, -1, 201, -1, 192, 192, 192), 1);
    EXPECT_EQ(Screen_Pixel(10, 10), red);
    EXPECT_EQ(Screen_Pixel(11, 10), bg);  // the key colour is not drawn
    EXPECT_EQ(Screen_Pixel(12, 11), red);
    // A source rectangle of the strip, scaled to 4 x 4.
    EXPECT_EQ(pxDrawPartialTransparentDIB("icons.bmp", 2, 0, 2, 1, 20, 20, 23, 23, 201, -1, -1, -1, -1), 1);
    EXPECT_EQ(Screen_Pixel(20, 20), blue);
    EXPECT_EQ(Screen_Pixel(23, 23), red);
    // Truncated, lying about its size, or missing: nothing drawn.
    auto cut = good;
    cut.resize(60);
    write_bytes(dir / "cut.bmp", cut);
    auto huge = good;
    huge[18] = 0xFF; huge[19] = 0xFF; huge[20] = 0xFF; huge[21] = 0x7F;
    write_bytes(dir / "huge.bmp", huge);
    for (const char* f : {"cut.bmp", "huge.bmp", "none.bmp"}) EXPECT_EQ(pxDrawDIB(f, 0, 0, -1, -1), 0) << f;
    ::unsetenv("DATA");
    std::filesystem::remove_all(dir);
}

TEST_F(PlatformTest, MasksFontsAndTextExtents) {
    const std::uint16_t bits[] = {0x8000, 0x4000};
    pxFgc(BLACK_CI);
    pxMask(50, 50, 51, 51, bits, 2);
    EXPECT_EQ(Screen_Pixel(50, 50), 0);
    EXPECT_NE(Screen_Pixel(51, 50), 0);
    EXPECT_EQ(Screen_Pixel(51, 51), 0);
    pxMask(60, 60, 75, 75, bits, 2);  // fewer rows than the rectangle: the rest is skipped

    EXPECT_EQ(MT_String_Length("l\xCE\\ef\xCEr = 5"), 7);
    EXPECT_EQ(MT_String_Length(nullptr), 0);
    Pop_RFont(FONT_NORMAL);
    TextBox normal, bold, coded;
    pxQTxX("Wert", -1, &normal);
    Pop_RFont(FONT_NORMAL | FONT_BOLD_BIT);
    pxQTxX("Wert", -1, &bold);
    Push_RFont();
    EXPECT_EQ(Current_RFont(), FONT_NORMAL);
    pxQTxX("W\xCE/ert\xCEr", -1, &coded);  // superscript is drawn smaller
    EXPECT_GT(normal.right, 10);
    EXPECT_GE(bold.right, normal.right);
    EXPECT_LT(coded.right, normal.right);
    EXPECT_LT(normal.top, 0);
    Push_RFont();
    Push_RFont();  // one more than selected: ignored
    Pop_RFont(FONT_FIXED);
    EXPECT_EQ(RFONT_WIDTH, 8);
    Push_RFont();
    // The display font shows the symbol bytes as their signs.
    EXPECT_EQ(Display_Font_To_Utf8("\xC0\xD2\xBA\xAF\xCB\xF2\xF3\xF8\xFD"), "γψαβρ≥≤°²");
    EXPECT_EQ(Display_Font_To_Utf8("\x84\x94\x81\xE1"), "äöüß");
}

// Texts turned by a quarter (reading upwards) and by three quarters (reading
// downwards) keep their alignment in their own frame: the inked pixels lie in
// the box that the text's length and height span from the anchor point.
TEST_F(PlatformTest, TurnedTextsAlignInTheirOwnFrame) {
    struct Case {
        const char* name;
        int code;
        // Expected ink box relative to the anchor, in units of the text's
        // length L and height H (ascent + descent): x from x_lo..x_hi etc.
        int xl_L, xl_H, xh_L, xh_H, yl_L, yl_H, yh_L, yh_H;
    };
    // Anchor (400, 500); a box given as (L, H) multiples: x_lo = xl_L*L + xl_H*H.
    const Case cases[] = {
        {"upright left bottom", 225, 0, 0, 1, 0, 0, -1, 0, 0},
        {"upright right bottom", 228, -1, 0, 0, 0, 0, -1, 0, 0},
        {"up, left bottom", 225 | 256, 0, -1, 0, 0, -1, 0, 0, 0},
        {"down, left top", 1225, 0, -1, 0, 0, 0, 0, 1, 0},
        {"down, right top", 1228, 0, -1, 0, 0, -1, 0, 0, 0},
        {"down, left bottom", 1249, 0, 0, 0, 1, 0, 0, 1, 0},
        {"down, right bottom", 1252, 0, 0, 0, 1, -1, 0, 0, 0},
    };
    Pop_RFont(FONT_SMALL2);
    TextBox box;
    pxQTxX("12.00", -1, &box);
    const int L = box.right - box.left, H = box.bottom - box.top;
    ASSERT_GT(L, 2 * H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pxFgc(WHITE_CI);
        pxRect(0, 0, 1279, 1023);
        pxFgc(BLACK_CI);
        pxBTxt(400, 500, 400, 500, "12.00", -1, c.code);
        int x_lo = 9999, x_hi = -1, y_lo = 9999, y_hi = -1;
        for (int y = 300; y <= 700; ++y)
            for (int x = 200; x <= 600; ++x)
                if (Screen_Pixel(x, y) != 0xFFFFFF) {
                    x_lo = std::min(x_lo, x), x_hi = std::max(x_hi, x);
                    y_lo = std::min(y_lo, y), y_hi = std::max(y_hi, y);
                }
        ASSERT_GE(x_hi, 0);
        // Ink lies within the box (a pixel of antialiasing either side) and
        // fills most of its length.
        const int ex_lo = 400 + c.xl_L * L + c.xl_H * H, ex_hi = 400 + c.xh_L * L + c.xh_H * H;
        const int ey_lo = 500 + c.yl_L * L + c.yl_H * H, ey_hi = 500 + c.yh_L * L + c.yh_H * H;
        EXPECT_GE(x_lo, ex_lo - 1);
        EXPECT_LE(x_hi, ex_hi + 1);
        EXPECT_GE(y_lo, ey_lo - 1);
        EXPECT_LE(y_hi, ey_hi + 1);
        const bool turned = c.code & (256 | 1024);
        EXPECT_GE(turned ? y_hi - y_lo : x_hi - x_lo, L - 4);
        EXPECT_LE(turned ? x_hi - x_lo : y_hi - y_lo, H);
    }
    Push_RFont();
}

// Writes a sheet with German and symbol texts as a PNG; looked at by hand once
// (the sheet, its title bar, the symbols γ ψ α β ρ ≥ ≤ ° ² and the umlauts).
TEST_F(PlatformTest, ScreenshotOfASheetWithGermanAndSymbolTexts) {
    NPIXEL_X = 640;
    NPIXEL_Y = 400;
    Init_Grafik_Mode();
    double gamma = 1.35;
    int checked = 1, option = 2, grade = 1;
    Define_Prop_Sheet(40, 60, 600, 360, 1, 1, Cp850("Teilsicherheitsbeiwerte für Einwirkungen").c_str(), 20, 1);
    Set_Windows_Break_Button(9);
    const std::string gamma_g = std::string("\xC0\xCE\\G\xCEr = 1,35 ") + Cp850("für ständige Einwirkungen");
    Draw_Funny_Text_to_PS(60, 90, gamma_g.c_str(), 0x1000, 2);
    Draw_Funny_Text_to_PS(60, 115, "\xD2\xCE\\0\xCEr   \xBA = 30\xF8   \xAF   \xCB = 420 kg/m\xFD", 0x1000, 2);
    const std::string signs = std::string("\xF2 1,0   \xF3 5,0   \x8C 12 mm   \x88 ") + Cp850("maßgebend");
    Draw_Funny_Text_to_PS(60, 140, signs.c_str(), 0x11000, 2);
    Add_Float_to_PS(60, 160, 8, "%8.2f", 1, 5, &gamma);
    Add_SingleStep_to_Float(1, 1.0, 0.05, 2.0);
    const int box = Add_Logical_Button_to_PS(60, 200, 1, 6, &checked, 0, 0, CHBOX_BUTTON_LAYOUT, CHBOX_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(box, Cp850("Brandschutznachweis führen").c_str());
    for (int v = 1; v <= 2; ++v) {
        const int r = Add_Alternativ_Button_to_PS(60 + (v - 1) * 180, 230, 1, 7, &option, v, 3, RADIO_BUTTON_LAYOUT);
        Add_Connected_Text_to_Button_of_PS(r, v == 1 ? "DIN 1052" : "DIN EN 1995-1-1");
    }
    const int list = Add_Stringlist_to_PS(60, 260, 1, 8, 20, 5, 5, &grade);
    for (const char* t : {"C24", "GL24h", "GL28h"}) Fill_Stringlist_of_PS(list, BLACK_CI, t);
    Add_Single_Button_to_PS(60, 320, 1, 9, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(290, 320, 1, 0, "Hilfe", "XEINW_GLOBAL");
    Add_Single_Button_to_PS(540, 320, 1, 12, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    const auto png = Test_Temp_Path("brth_sheet.png");
    std::filesystem::remove(png);
    Set_Script_Text("screenshot " + png.string() + "\npress 12\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 12);
    ASSERT_TRUE(std::filesystem::exists(png));
    std::ifstream in(png, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}
