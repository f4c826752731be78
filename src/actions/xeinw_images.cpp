// Pictures of the actions editor: the button strip above the tree and the
// ten small images of the tree items. The bitmaps ("Einwbuts.bmp",
// "infospot.bmp", "checkpic.bmp", "copysave.bmp") and the strip of the ten
// tree images ("Einwtree.bmp") are shipped in the program folder.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "actions/xeinw_sheet.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/tree_view.h"

namespace {

// Cuts the strip "Einwtree.bmp" into ten square images for the tree view, each a stack of one-bit
// layers with one colour per layer. Find_Picture locates the file, Read_Bitmap_24 decodes it and
// Images::build splits it into layers. The install function and the getters call build first and
// hand out pointers into one static Images object, so the strip is decoded once and shared. While
// the strip cannot be read the images stay without layers, and the next call tries again.
constexpr int TREE_CELL = 12;
constexpr int TREE_IMAGES = 10;

// The first hit wins, in the order program folder, private data folder, DATA; a folder that is not
// set is skipped.
std::optional<std::string> Find_Picture(const char* file) {
    for (const char* folder : {CurOb_Programpath(), CurOb_Privat_Datapath(), VURGetEnv("DATA")}) {
        if (!folder) continue;
        if (auto p = Find_File_No_Case(folder, file)) return p;
    }
    return std::nullopt;
}

// Little-endian value at a byte offset, 0 when it would reach past the end: the bytes 36 00 00 00
// (hex) give 54.
std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
    return at + 4 <= b.size() ? static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24)
                              : 0;
}

// The pixels (0xRRGGBB, top-down) of an uncompressed 24-bit bitmap; empty
// for anything else.
std::vector<std::uint32_t> Read_Bitmap_24(const std::string& path, int& width, int& height) {
    std::vector<std::uint32_t> px;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return px;
    std::vector<unsigned char> b;
    // Reading stops once 4 MiB are held; a bitmap whose pixels reach beyond that fails the size
    // check below.
    unsigned char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0 && b.size() < (1u << 22)) b.insert(b.end(), buf, buf + n);
    // 54 bytes are the file header (14) plus the info header (40), so the fixed offsets read below
    // lie inside the buffer.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return px;
    const std::uint32_t offset = Le32(b, 10);
    const int w = static_cast<int>(Le32(b, 18));
    const int h = static_cast<int>(Le32(b, 22));
    const int bpp = b[28] | b[29] << 8;
    // A negative height, which marks a bitmap stored top-down, is rejected as well.
    if (bpp != 24 || Le32(b, 30) != 0 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return px;
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels need 15 bytes and occupy 16,
    // while 120 pixels need 360 and get no padding.
    const std::size_t row = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    if (offset + row * static_cast<std::size_t>(h) > b.size()) return px;
    px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The file stores the bottom row first, so row y of the result comes from row h - 1 -
            // y. The bytes of a pixel lie in the order blue, green, red.
            const std::size_t at = offset + row * static_cast<std::size_t>(h - 1 - y) + 3 * static_cast<std::size_t>(x);
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                static_cast<std::uint32_t>(b[at + 2] << 16 | b[at + 1] << 8 | b[at]);
        }
    // Width and height are set on success only; after a failure the caller has to go by the empty
    // result.
    width = w;
    height = h;
    return px;
}

struct Images {
    std::array<TreeImage, TREE_IMAGES> images;
    bool built = false;
    // Each cell of the strip "Einwtree.bmp" becomes one image: one layer per
    // colour other than the background, in the order the colours first occur.
    void build() {
        if (built) return;
        const auto path = Find_Picture("Einwtree.bmp");
        if (!path) return;
        int w = 0, h = 0;
        const std::vector<std::uint32_t> px = Read_Bitmap_24(*path, w, h);
        if (px.empty() || h < TREE_CELL || w < TREE_CELL * TREE_IMAGES) return;
        // Set only after the strip has proved readable and large enough, so that a failed attempt
        // is repeated later.
        built = true;
        const std::uint32_t background = 0xFFFBF0;
        for (int n = 0; n < TREE_IMAGES; ++n) {
            TreeImage& img = images[static_cast<std::size_t>(n)];
            std::vector<std::uint32_t> colours;
            for (int y = 0; y < TREE_CELL; ++y)
                for (int x = 0; x < TREE_CELL; ++x) {
                    const std::uint32_t c = px[static_cast<std::size_t>(y * w + n * TREE_CELL + x)];
                    if (c != background && std::find(colours.begin(), colours.end(), c) == colours.end())
                        colours.push_back(c);
                }
            for (std::uint32_t c : colours) {
                TreeImageLayer l;
                l.width = TREE_CELL;
                l.height = TREE_CELL;
                l.bytes_per_row = 2;
                // Two bytes per row, leftmost pixel in the highest bit. Pixel x = 9, y = 3 lands
                // in byte 2 * 3 + 1 = 7 with the mask 0x80 >> 1 = 0x40.
                l.bits.assign(2 * TREE_CELL, 0);
                for (int y = 0; y < TREE_CELL; ++y)
                    for (int x = 0; x < TREE_CELL; ++x)
                        if (px[static_cast<std::size_t>(y * w + n * TREE_CELL + x)] == c)
                            l.bits[static_cast<std::size_t>(2 * y + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                img.layers.push_back(std::move(l));
                // Pushed together with the layer, so that layers and colours keep the same index.
                img.colours.push_back(Nearest_Color_Index(static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF),
                                                          static_cast<int>(c & 0xFF)));
            }
        }
    }
};
Images images;

}  // namespace

void Install_XEinw_Tree_Images(TreeLayout& layout) {
    images.build();
    std::vector<std::array<int, 4>> kinds;
    std::vector<const TreeImage*> pictures;
    for (int i = 0; i < TREE_IMAGES; ++i) {
        // All four slots of kind i name image i.
        kinds.push_back({i, i, i, i});
        pictures.push_back(&images.images[static_cast<std::size_t>(i)]);
    }
    setTreeViewImages(&layout, kinds, pictures);
}

const TreeImage* Get_XEinw_Tree_Images_Main() {
    images.build();
    return &images.images[XEINW_IMG_ACTION];
}

// Assigning in place keeps pointers handed out earlier pointing at the same objects. It also
// clears built, so the next getter reads the strip again.
void Reset_XEinw_Tree_Images() { images = Images{}; }

const TreeImage* Get_XEinw_Tree_Images_Folder() {
    images.build();
    return &images.images[XEINW_IMG_FOLDER];
}


const TreeImage* Get_XEinw_Tree_Image(int index) {
    // Null is returned for an index outside 0 to 9 only; if the strip could not be read, the
    // result is an image without layers.
    images.build();
    return index >= 0 && index < TREE_IMAGES ? &images.images[static_cast<std::size_t>(index)] : nullptr;
}
