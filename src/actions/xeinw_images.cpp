// Pictures of the actions editor: the button strip above the tree and the
// ten small images of the tree items. The bitmaps ("Einwbuts.bmp",
// "infospot.bmp", "checkpic.bmp", "copysave.bmp") are shipped in the program
// folder; the tree images are one-bit layers built here from their patterns.

#include <array>
#include <string>
#include <vector>

#include "actions/xeinw_sheet.h"
#include "platform/screen.h"
#include "platform/tree_view.h"

namespace {

// 12 × 12 patterns: '#' outline, 'o' fill, '.' nothing.
struct Pattern {
    const char* rows[12];
    std::array<int, 3> outline_rgb;
    std::array<int, 3> fill_rgb;
};

// Colours of the editor's image tables (black outline; fills from the
// tables' entries).
const Pattern patterns[10] = {
    // 0 action: a bold arrow
    {{"............", "....##......", "....#o#.....", "....#oo#....", "#####ooo#...", "#oooooooo#..",
      "#oooooooo#..", "#####ooo#...", "....#oo#....", "....#o#.....", "....##......", "............"},
     {0, 0, 0}, {224, 192, 64}},
    // 1 load case: a sheet with a folded corner
    {{"..######....", "..#oooo##...", "..#oooo#o#..", "..#oooo####.", "..#ooooooo#.", "..#ooooooo#.",
      "..#ooooooo#.", "..#ooooooo#.", "..#ooooooo#.", "..#ooooooo#.", "..#########.", "............"},
     {0, 0, 0}, {255, 255, 255}},
    // 2 imperfection: a bent line in a box
    {{"############", "#oooooooooo#", "#oo##oooooo#", "#ooo#oooooo#", "#oooo#ooooo#",
      "#oooo#ooooo#", "#ooooo#oooo#", "#ooooo#oooo#", "#oooo#ooooo#", "#ooo##ooooo#", "#oooooooooo#",
      "############"},
     {0, 0, 255}, {255, 255, 255}},
    // 3 root: a stack of three bars
    {{"............", "############", "#oooooooooo#", "############", "............", "############",
      "#oooooooooo#", "############", "............", "############", "#oooooooooo#", "############"},
     {0, 0, 0}, {192, 160, 64}},
    // 4 load case without action: a sheet crossed out
    {{"..######....", "..#oooo##...", "..#oooo#o#..", "..#oooo####.", "..#o#ooo#o#.", "..#oo#o#oo#.",
      "..#ooo#ooo#.", "..#oo#o#oo#.", "..#o#ooo#o#.", "..#ooooooo#.", "..#########.", "............"},
     {255, 0, 0}, {176, 176, 176}},
    // 5 folder
    {{"............", ".####.......", "#oooo#......", "#ooooo######", "#oooooooooo#", "#oooooooooo#",
      "#oooooooooo#", "#oooooooooo#", "#oooooooooo#", "#oooooooooo#", "############", "............"},
     {128, 128, 64}, {224, 192, 64}},
    // 6 (unused)
    {{"............", "............", "............", "............", "............", "............",
      "............", "............", "............", "............", "............", "............"},
     {0, 0, 0}, {0, 0, 0}},
    // 7 group "Imperfektionen": a folder with a bent line
    {{"............", ".####.......", "#oooo#......", "#ooooo######", "#oo#ooooooo#", "#ooo#oooooo#",
      "#oooo#ooooo#", "#ooo#oooooo#", "#oo#ooooooo#", "#oooooooooo#", "############", "............"},
     {0, 128, 0}, {255, 255, 0}},
    // 8 group "Lastfälle ohne Nachweis": a grey folder
    {{"............", ".####.......", "#oooo#......", "#ooooo######", "#oooooooooo#", "#oo#oooo#oo#",
      "#ooo#oo#ooo#", "#oooo##oooo#", "#ooo#oo#ooo#", "#oo#oooo#oo#", "############", "............"},
     {128, 128, 128}, {208, 208, 208}},
    // 9 marked load case: a sheet with a star
    {{"..######....", "..#oooo##...", "..#oooo#o#..", "..#oooo####.", "..#ooo#ooo#.", "..#o#####o#.",
      "..#oo###oo#.", "..#o##o##o#.", "..#ooooooo#.", "..#ooooooo#.", "..#########.", "............"},
     {0, 0, 255}, {255, 255, 255}},
};

TreeImageLayer Layer(const Pattern& p, char which) {
    TreeImageLayer l;
    l.width = 12;
    l.height = 12;
    l.bytes_per_row = 2;
    for (const char* row : p.rows) {
        std::uint8_t b[2] = {0, 0};
        for (int x = 0; x < 12 && row[x]; ++x)
            if (row[x] == which) b[x / 8] = static_cast<std::uint8_t>(b[x / 8] | (0x80 >> (x % 8)));
        l.bits.push_back(b[0]);
        l.bits.push_back(b[1]);
    }
    return l;
}

struct Images {
    std::array<TreeImage, 10> images;
    bool built = false;
    void build() {
        if (built) return;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const Pattern& p = patterns[i];
            images[i].colours = {Nearest_Color_Index(p.fill_rgb[0], p.fill_rgb[1], p.fill_rgb[2]),
                                 Nearest_Color_Index(p.outline_rgb[0], p.outline_rgb[1], p.outline_rgb[2])};
            images[i].layers = {Layer(p, 'o'), Layer(p, '#')};
        }
        built = true;
    }
};
Images images;

}  // namespace

void Install_XEinw_Tree_Images(TreeLayout& layout) {
    images.build();
    std::vector<std::array<int, 4>> kinds;
    std::vector<const TreeImage*> pictures;
    for (int i = 0; i < 10; ++i) {
        kinds.push_back({i, i, i, i});
        pictures.push_back(&images.images[static_cast<std::size_t>(i)]);
    }
    setTreeViewImages(&layout, kinds, pictures);
}

const TreeImage* Get_XEinw_Tree_Images_Main() {
    images.build();
    return &images.images[XEINW_IMG_ACTION];
}

const TreeImage* Get_XEinw_Tree_Images_Folder() {
    images.build();
    return &images.images[XEINW_IMG_FOLDER];
}

void Draw_Picture_Strip(int x, int y) { pxDrawTransparentDIB("Einwbuts.bmp", x, y, -1, -1, 0, 0, 255, 251, 240); }
