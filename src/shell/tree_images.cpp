// The icons of the object tree: eighteen layered one-bit pictures of 22 x 19
// pixels (folders, sheets, tables, a support triangle, a beam bar, loads, an
// imperfection curve), the table that gives each item kind its icons, and the
// tree views' background and highlight colours.

#include "shell/tree_images.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/screen.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/setup.h"

namespace {

// An RGB colour of a layer, or none (the layer is not drawn).
struct Rgb {
    // A negative r is the sole mark of "none"; image() tests nothing else, so g and b of such a
    // colour are not looked at.
    int r = -1, g = 0, b = 0;
};
constexpr Rgb NONE{};
constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb SHADE{128, 128, 64};
constexpr Rgb BACK{192, 160, 64};
constexpr Rgb FRONT{224, 192, 64};
constexpr Rgb GREY{176, 176, 176};
constexpr Rgb BLUE{0, 0, 255};
constexpr Rgb DARK_BLUE{0, 0, 160};

// A small canvas: each pixel names the layer drawn last on it; the last
// layer of an icon whose colour is none is its mask (every pixel set).
class Canvas {
public:
    // Pixels start at -1, meaning nothing drawn. A layer number is a position in `colours`, so
    // inserting a colour into an icon's list renumbers the layers its drawing calls use.
    Canvas(int w, int h, std::vector<Rgb> colours) : w_(w), h_(h), colours_(std::move(colours)), px_(static_cast<std::size_t>(w * h), -1) {}

    // Clips to the canvas, so shapes may run over the edge. A later dot takes the pixel away from
    // the earlier layer, which makes the order of drawing calls matter in every icon.
    void dot(int l, int x, int y) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y * w_ + x)] = l;
    }
    // Both corners are included; with x1 > x2 or y1 > y2 nothing is drawn.
    void rect(int l, int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) dot(l, x, y);
    }
    void frame(int l, int x1, int y1, int x2, int y2) {
        line(l, x1, y1, x2, y1);
        line(l, x1, y2, x2, y2);
        line(l, x1, y1, x1, y2);
        line(l, x2, y1, x2, y2);
    }
    // Bresenham's line with both ends included, in any direction. From (0,0) to (2,1), dx is 2, dy
    // is -1 and err starts at 1, which gives the pixels (0,0), (1,1) and (2,1).
    void line(int l, int x1, int y1, int x2, int y2) {
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int err = dx + dy;
        while (true) {
            dot(l, x1, y1);
            if (x1 == x2 && y1 == y2) break;
            // Both tests below need the error from before this step, so it is doubled once here;
            // when both hold, the step is diagonal.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x1 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y1 += sy;
            }
        }
    }
    // An arrow pointing down from (x, y1) to (x, y2).
    void arrow_down(int l, int x, int y1, int y2) {
        // The head reaches 2 pixels to either side and 2 rows up from the tip, so y2 has to lie
        // below y1 for it to point along the shaft.
        line(l, x, y1, x, y2);
        line(l, x - 2, y2 - 2, x, y2);
        line(l, x + 2, y2 - 2, x, y2);
    }

    // Turns the pixel map into one bit plane per colour. A drawn pixel sets its bit in the plane
    // of the layer that owns it and, where the icon has a mask, in the mask too, so colour planes
    // do not overlap.
    TreeImage image() const {
        TreeImage img;
        // Three bytes hold 24 pixels, enough for the widths 22 and 21 used here; a canvas wider
        // than 24 would spill its bits into the next row.
        const int bpr = 3;
        img.layers.resize(colours_.size());
        for (auto& l : img.layers) {
            l.width = w_;
            l.height = h_;
            l.bytes_per_row = bpr;
            l.bits.assign(static_cast<std::size_t>(bpr * h_), 0);
        }
        // The mask is the last layer when its colour is none, otherwise -1. With six colours
        // ending in NONE it is layer 5.
        const int mask = colours_.empty() || colours_.back().r >= 0 ? -1 : static_cast<int>(colours_.size()) - 1;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const int l = px_[static_cast<std::size_t>(y * w_ + x)];
                // The leftmost pixel is the highest bit of its byte: x = 10 falls into byte 1 with
                // bit 0x20.
                const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
                const auto at = static_cast<std::size_t>(y * bpr + x / 8);
                // dot() does not check layer numbers, so one without a colour is dropped here
                // instead of writing past the planes.
                if (l >= 0 && l < static_cast<int>(img.layers.size())) img.layers[static_cast<std::size_t>(l)].bits[at] |= bit;
                if (l >= 0 && mask >= 0) img.layers[static_cast<std::size_t>(mask)].bits[at] |= bit;
            }
        // Colours become palette indexes at this moment and stay so in the finished picture; -1
        // stands for a layer without colour. The palette must therefore be set up before an icon
        // is made.
        for (const Rgb& c : colours_) img.colours.push_back(c.r < 0 ? -1 : Nearest_Color_Index(c.r, c.g, c.b));
        return img;
    }

private:
    int w_, h_;
    std::vector<Rgb> colours_;
    std::vector<int> px_;
};

// Layers of the folder pictures: 0 outline, 1 light edge, 2 shade, 3 back, 4 front.
void folder(Canvas& c, bool open) {
    // Painted from back to front: the tab, then the body, whose frame covers the bottom edge of
    // the tab, then the edges, and last the front flap.
    c.rect(3, 2, 3, 7, 4);
    c.frame(0, 1, 2, 8, 4);
    c.rect(3, 2, 5, 19, 16);
    c.frame(0, 1, 4, 20, 17);
    c.line(1, 2, 5, 19, 5);
    c.line(2, 2, 16, 19, 16);
    if (open) {
        for (int y = 9; y <= 16; ++y) {
            // Slants the open flap to the left on its way down: the shift is 0 at y = 9 and 21 / 8
            // = 2 at y = 16, so the row there runs from 3 to 18.
            const int shift = (y - 9) * 3 / 8;
            c.line(4, 5 - shift, y, 20 - shift, y);
        }
        c.line(0, 5, 9, 21, 9);
        c.line(0, 21, 9, 18, 17);
        c.line(0, 5, 9, 2, 17);
        c.line(1, 6, 10, 19, 10);
    } else {
        c.rect(4, 2, 8, 19, 15);
        c.line(1, 2, 8, 19, 8);
        c.line(0, 1, 7, 20, 7);
    }
}

// `outline`, `paper` and `lines` are layer numbers of the caller's canvas; a negative `lines`
// leaves the page blank.
void sheet(Canvas& c, int x1, int y1, int x2, int y2, int outline, int paper, int lines) {
    c.rect(paper, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    c.frame(outline, x1, y1, x2, y2);
    // Cuts the upper right corner with a diagonal, then paints paper over the part of the top edge
    // beside it.
    c.line(outline, x2 - 3, y1, x2, y1 + 3);
    c.line(paper, x2 - 2, y1, x2 - 1, y1);
    // Rules are 3 rows apart and stop short of the bottom edge: for y1 = 1 and y2 = 17 they lie at
    // 5, 8, 11 and 14.
    for (int y = y1 + 4; lines >= 0 && y < y2 - 1; y += 3) c.line(lines, x1 + 2, y, x2 - 3, y);
}

void table(Canvas& c) {
    // 0 outline, 1 paper, 2 grid, 3 heading row.
    c.rect(1, 2, 2, 19, 16);
    c.rect(3, 2, 2, 19, 5);
    c.frame(0, 1, 1, 20, 17);
    for (int y = 9; y < 17; y += 4) c.line(2, 2, y, 19, y);
    // Columns at 7, 13 and 19 start at row 6, below the heading rows 2 to 5, which stay undivided.
    for (int x = 7; x < 20; x += 6) c.line(2, x, 6, x, 16);
}

// The sides widen by one pixel per row, so `half` is both the height and half the base width. With
// cx = 11, top = 3 and half = 8 the base lies at y = 11 from x = 3 to 19 and the ground line at y
// = 13 from 1 to 21. A negative `light` or `hatch` leaves that part out.
void support_triangle(Canvas& c, int cx, int top, int half, int outline, int fill, int light, int hatch) {
    const int base = top + half;
    for (int y = top; y <= base; ++y) c.line(fill, cx - (y - top), y, cx + (y - top), y);
    c.line(outline, cx, top, cx - half, base);
    c.line(outline, cx, top, cx + half, base);
    c.line(outline, cx - half, base, cx + half, base);
    if (light >= 0) c.line(light, cx - 1, top + 2, cx - half + 2, base - 1);
    c.line(outline, cx - half - 2, base + 2, cx + half + 2, base + 2);
    if (hatch >= 0)
        for (int x = cx - half - 1; x <= cx + half + 2; x += 3) c.line(hatch, x, base + 3, x - 2, base + 4);
}

void beam_bar(Canvas& c, int x1, int y1, int x2, int y2, int outline, int shade, int body, int light) {
    c.rect(body, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    c.line(light, x1 + 1, y1 + 1, x2 - 1, y1 + 1);
    c.line(shade, x1 + 1, y2 - 1, x2 - 1, y2 - 1);
    // The frame comes last, but the fill and both edge lines stay one pixel inside it, so it hides
    // none of them.
    c.frame(outline, x1, y1, x2, y2);
}

// The front face is w + 1 by h + 1 pixels; the top and side faces add d rows above and d columns
// to the right. Drawn at (3, 6), the block fills columns 3 to 20 and rows 6 to 17, just reaching
// the edges of a 21 x 18 canvas.
void timber_block(Canvas& c, int x1, int y1, int grain, int side, int front, int top, int light) {
    // A block in oblique view: front face, top face, right side face.
    const int w = 13, h = 7, d = 4;
    for (int k = 0; k < d; ++k) c.line(top, x1 + k + 1, y1 + d - k - 1, x1 + w + k, y1 + d - k - 1);
    c.rect(front, x1, y1 + d, x1 + w, y1 + d + h);
    for (int k = 0; k < d; ++k) c.line(side, x1 + w + 1 + k, y1 + d - 1 - k, x1 + w + 1 + k, y1 + d + h - 1 - k);
    for (int y = y1 + d + 2; y < y1 + d + h; y += 2) c.line(grain, x1 + 1, y, x1 + w - 1, y);
    c.line(light, x1, y1 + d, x1 + w, y1 + d);
}

// Each case lists its own layer colours, and the numbers in its drawing calls refer to that list.
// An index without a case yields an image with no layers.
TreeImage make_image(int index) {
    switch (index) {
        case 0: {
            Canvas c(22, 19, {BLACK, WHITE, SHADE, BACK, FRONT, NONE});
            folder(c, true);
            return c.image();
        }
        case 1: {
            // folder() draws with the fixed layers 0 to 4, so the five folder colours keep their
            // places and extra colours follow them.
            Canvas c(22, 19, {BLACK, WHITE, SHADE, BACK, FRONT, BLUE, GREY, NONE});
            folder(c, false);
            c.line(5, 5, 9, 17, 9);
            for (int x = 6; x <= 16; x += 5) c.arrow_down(5, x, 9, 15);
            c.line(6, 5, 16, 17, 16);
            return c.image();
        }
        case 2: {
            Canvas c(22, 19, {BLACK, WHITE, GREY, BLUE, NONE});
            sheet(c, 4, 1, 17, 17, 0, 1, 2);
            c.arrow_down(3, 11, 4, 14);
            return c.image();
        }
        case 3: {
            Canvas c(22, 19, {BLACK, WHITE, GREY, NONE});
            // Three pages from back to front, each 2 pixels further left and down; the front one
            // alone is ruled.
            sheet(c, 7, 1, 19, 13, 0, 1, -1);
            sheet(c, 5, 3, 17, 15, 0, 1, -1);
            sheet(c, 3, 5, 15, 17, 0, 1, 2);
            return c.image();
        }
        case 4: {
            Canvas c(22, 19, {BLACK, WHITE, SHADE, BACK, FRONT, BLUE, NONE});
            folder(c, false);
            sheet(c, 7, 6, 15, 16, 0, 1, 5);
            return c.image();
        }
        case 5: {
            Canvas c(22, 19, {BLACK, WHITE, SHADE, BACK, FRONT, GREY, NONE});
            c.rect(3, 2, 3, 7, 4);
            c.frame(0, 1, 2, 8, 4);
            c.rect(3, 2, 5, 19, 16);
            c.frame(0, 1, 4, 20, 17);
            // The pages are drawn between the folder's back and its front flap so that the flap
            // hides their lower ends; folder() would paint the flap first.
            sheet(c, 5, 1, 14, 12, 0, 1, 5);
            sheet(c, 8, 3, 17, 13, 0, 1, 5);
            for (int y = 10; y <= 16; ++y) c.line(4, 5 - (y - 10) / 2, y, 20 - (y - 10) / 2, y);
            c.line(0, 5, 10, 21, 10);
            c.line(2, 2, 17, 18, 17);
            return c.image();
        }
        case 6: {
            Canvas c(22, 19, {BLACK, WHITE, GREY, {0, 160, 0}, NONE});
            sheet(c, 4, 1, 17, 17, 0, 1, 2);
            c.line(3, 6, 10, 9, 14);
            // A second stroke one pixel to the right makes both arms of the tick thicker.
            c.line(3, 7, 10, 10, 14);
            c.line(3, 9, 14, 16, 4);
            c.line(3, 10, 14, 17, 4);
            return c.image();
        }
        case 7:
        case 8: {
            Canvas c(22, 19, {BLACK, WHITE, GREY, DARK_BLUE, {255, 0, 0}, NONE});
            table(c);
            // The two icons share the table and differ in the red stroke: from corner to corner
            // for 7, a shorter one inside for 8.
            if (index == 7) c.line(4, 3, 16, 19, 3);
            else c.line(4, 8, 15, 17, 6);
            return c.image();
        }
        case 9: {
            Canvas c(22, 19, {BLACK, WHITE, GREY, DARK_BLUE, {96, 96, 96}, {200, 200, 200}, NONE});
            table(c);
            // A filled block with a stub on each of its four sides and a light centre; the lower
            // stub at row 17 covers part of the table's frame.
            c.rect(4, 10, 8, 18, 16);
            for (int k : {9, 19}) c.rect(4, k, 11, k, 13);
            c.rect(4, 13, 7, 15, 7);
            c.rect(4, 13, 17, 15, 17);
            c.rect(5, 13, 11, 15, 13);
            return c.image();
        }
        case 10: {
            Canvas c(22, 19, {BLACK, WHITE, NONE, {128, 224, 128}, {255, 251, 240}, {208, 208, 208}, {235, 245, 225}});
            // The pale ground goes first so that the ground line and the hatching stay visible on
            // it.
            c.rect(6, 2, 16, 19, 18);
            support_triangle(c, 11, 3, 8, 0, 3, 1, 5);
            c.dot(4, 11, 2);
            return c.image();
        }
        case 18: {
            // A free point: the beam's axis through a node, no support.
            Canvas c(22, 19, {BLACK, WHITE, GREY, NONE});
            c.line(2, 1, 9, 20, 9);
            c.line(2, 1, 10, 20, 10);
            // The box is drawn after the axis and hides its middle part, so the axis seems to end
            // at the node on both sides.
            c.rect(1, 9, 7, 13, 12);
            c.frame(0, 8, 6, 14, 13);
            return c.image();
        }
        case 11: {
            Canvas c(22, 19, {BLACK, WHITE, {128, 224, 128}, SHADE, BACK, FRONT, GREY, NONE});
            // The folder's layers are 0, 1, 3, 4, 5 here.
            c.rect(4, 2, 3, 7, 4);
            c.frame(0, 1, 2, 8, 4);
            c.rect(4, 2, 5, 19, 16);
            c.rect(5, 2, 8, 19, 15);
            c.frame(0, 1, 4, 20, 17);
            c.line(1, 2, 5, 19, 5);
            c.line(3, 2, 16, 19, 16);
            support_triangle(c, 11, 8, 5, 0, 2, -1, 6);
            return c.image();
        }
        case 12: {
            Canvas c(22, 19, {BLACK, WHITE, {0, 160, 0}, SHADE, BACK, {96, 192, 64}, FRONT, NONE, {0, 255, 0}});
            c.rect(4, 2, 3, 7, 4);
            c.frame(0, 1, 2, 8, 4);
            c.rect(4, 2, 5, 19, 16);
            c.rect(6, 2, 8, 19, 15);
            c.frame(0, 1, 4, 20, 17);
            c.line(1, 2, 5, 19, 5);
            c.line(3, 2, 16, 19, 16);
            // The tick uses two greens side by side: layer 2 for the strokes, layers 5 and 8 for
            // the lighter ones below and to the right of them.
            c.line(2, 6, 11, 9, 14);
            c.line(5, 6, 12, 9, 15);
            c.line(2, 9, 14, 16, 7);
            c.line(8, 10, 14, 17, 7);
            return c.image();
        }
        case 13: {
            Canvas c(22, 19, {{0, 96, 128}, {208, 208, 208}, {0, 127, 207}, {113, 175, 229}, NONE});
            beam_bar(c, 1, 6, 20, 12, 0, 1, 2, 3);
            return c.image();
        }
        case 14: {
            Canvas c(22, 19, {BLACK, WHITE, SHADE, BACK, FRONT, {0, 96, 128}, {208, 208, 208}, {0, 127, 207},
                              {113, 175, 229}, NONE});
            folder(c, false);
            beam_bar(c, 4, 9, 17, 13, 5, 6, 7, 8);
            return c.image();
        }
        case 15: {
            Canvas c(22, 19, {BLUE, GREY, {224, 224, 224}, NONE});
            c.rect(2, 3, 4, 18, 11);
            c.line(0, 2, 3, 19, 3);
            for (int x = 3; x <= 18; x += 5) c.arrow_down(0, x, 3, 12);
            c.rect(1, 1, 14, 20, 16);
            return c.image();
        }
        case 16: {
            Canvas c(22, 19, {BLUE, GREY, NONE});
            c.arrow_down(0, 11, 1, 12);
            // Widens the shaft to two pixels but ends at row 10, where the arrow head begins.
            c.line(0, 10, 1, 10, 10);
            c.rect(1, 1, 14, 20, 16);
            return c.image();
        }
        case 17: {
            Canvas c(22, 19, {{0, 128, 0}, GREY, NONE, {0, 255, 0}});
            c.line(1, 1, 12, 20, 12);
            // Heights of the curve for x = 1 to 20. The loop joins neighbours and stops at 19
            // because it reads ys[x] as well; the first piece runs from (1, 12) to (2, 11).
            const int ys[] = {12, 11, 9, 8, 7, 6, 5, 5, 5, 5, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12};
            for (int x = 1; x < 20; ++x) {
                c.line(0, x, ys[x - 1], x + 1, ys[x]);
                // A lighter pixel just below the curve gives it a second tone.
                c.dot(3, x, ys[x - 1] + 1);
            }
            return c.image();
        }
        default: return TreeImage{};
    }
}

// Index 13 gives the single block, any other value the folder with the block; Timber_Tree_Image
// asks for 13 and 14. These pictures are 21 x 18, one pixel smaller each way than those of
// make_image.
TreeImage make_timber(int index) {
    if (index == 13) {
        Canvas c(21, 18, {{255, 255, 0}, {192, 160, 64}, {224, 192, 64}, {224, 224, 64}, {235, 245, 225}, NONE});
        timber_block(c, 2, 3, 1, 1, 2, 3, 4);
        return c.image();
    }
    // The colours of the application's tables (Ensure_Tree_Colours_A and _B).
    Canvas c(21, 18, {BLACK, WHITE, {255, 255, 0}, SHADE, BACK, FRONT, {224, 224, 64}, {235, 245, 225}, NONE});
    // Layer 2 is the grain's yellow, so the folder uses 0, 1, 3, 4 and 5 and cannot come from
    // folder(), which also draws one pixel wider and lower.
    c.rect(4, 2, 3, 7, 4);
    c.frame(0, 1, 2, 8, 4);
    c.rect(4, 2, 5, 18, 15);
    c.rect(5, 2, 8, 18, 14);
    c.frame(0, 1, 4, 19, 16);
    c.line(1, 2, 5, 18, 5);
    c.line(3, 2, 15, 18, 15);
    timber_block(c, 3, 6, 2, 4, 6, 6, 7);
    return c.image();
}

// Icons and the item kinds that use them.
struct KindIcon {
    int image;
    // The list refers to a hidden array that lives as long as the static table; assigning a new
    // braced list to it later would leave it pointing at a dead one.
    std::initializer_list<int> kinds;
};
// Picture index first, then the kinds that show it: kinds 8, 16 and 17 share picture 2. A kind
// named in two rows would keep the later one, since Build_Tree_Images overwrites its entry.
const KindIcon kKindIcons[] = {{0, {0}},   {1, {5, 6}}, {2, {8, 16, 17}}, {3, {18}}, {4, {7}},  {6, {12}},
                               {7, {13}},  {8, {14}},   {9, {15}},        {10, {4}}, {11, {3}}, {12, {11}},
                               {13, {2}},  {14, {1}},   {15, {10}},       {16, {9}}, {17, {19}},
                               {18, {TREE_IMAGE_KIND_FREE_POINT}}};

// The one state behind all functions below, created on first use and so independent of the order
// in which static objects are set up.
TreeImageSet& set() {
    static TreeImageSet s;
    return s;
}

}  // namespace

TreeImageSet& Tree_Image_Set() { return set(); }

// Made anew on each call and returned by value; it takes no slot in the shared set.
TreeImage Closed_Folder_Image() {
    Canvas c(22, 19, {BLACK, WHITE, SHADE, BACK, FRONT, NONE});
    folder(c, false);
    return c.image();
}

// Draws the picture on the first request and keeps it, colours included. The pointer leads into
// the shared set, so its picture is lost when Reset_Tree_Image_Set runs.
const TreeImage* Own_Tree_Image(int index) {
    TreeImageSet& s = set();
    if (index < 0 || index >= TREE_IMAGES_USED) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (!s.own_made[i]) {
        s.own[i] = make_image(index);
        s.own_made[i] = true;
    }
    return &s.own[i];
}

const TreeImage* Timber_Tree_Image(int index) {
    TreeImageSet& s = set();
    // The first call makes both pictures whatever the index, and so fixes their colours; it has to
    // come after the palette they need is ready.
    if (!s.timber_made) {
        s.timber_block = make_timber(13);
        s.timber_folder = make_timber(14);
        s.timber_made = true;
    }
    if (index == 13) return &s.timber_block;
    if (index == 14) return &s.timber_folder;
    return nullptr;
}

// Empties the slots and kind entries but keeps the finished pictures and the `built` flag, so
// after a build Get_Tree_Images does not fill the tables again.
void Reset_Tree_Images() {
    TreeImageSet& s = set();
    // The icons' colour tables are resolved when each icon is made.
    for (auto& k : s.Tree_Kind_Images) k = {-1, -1, -1, -1};
    s.Image_States.assign(TREE_IMAGE_SLOTS, std::array<int, 17>{});
    s.Tree_Images.fill(nullptr);
    s.State_Images.fill(-1);
    s.reset_done = true;
}

void Set_Tree_Image(int index, const TreeImage* image) {
    // The first reset has to happen before anything is stored, as a later one would wipe the
    // entry.
    if (!set().reset_done) Reset_Tree_Images();
    if (index < 0 || index >= TREE_IMAGE_SLOTS) return;
    set().Tree_Images[static_cast<std::size_t>(index)] = image;
}

void Set_Tree_Kind_Images(int kind, const int* indexes) {
    if (!set().reset_done) Reset_Tree_Images();
    if (kind < 0 || kind >= TREE_IMAGE_KINDS) return;
    auto& entry = set().Tree_Kind_Images[static_cast<std::size_t>(kind)];
    // Cleared first, so a null `indexes` removes the kind's icons and an index out of range leaves
    // -1 in its own place: {2, -5, 2, 2} becomes {2, -1, 2, 2}. A non-null pointer must lead to
    // four numbers.
    entry = {-1, -1, -1, -1};
    if (!indexes) return;
    for (int k = 0; k < 4; ++k)
        if (indexes[k] >= 0 && indexes[k] < TREE_IMAGE_SLOTS) entry[static_cast<std::size_t>(k)] = indexes[k];
}

void Hand_Tree_Images_To(TreeLayout& layout) {
    TreeImageSet& s = set();
    setTreeViewImages(&layout, s.Tree_Kind_Images, s.Tree_Images);
}

void Set_Tree_Colours() {
    TreeColours c;
    // The present colours are read first because the whole set is written back; words not assigned
    // here keep their values.
    getTreeViewColours(&c);
    c.words[0] = Nearest_Color_Index(255, 251, 240);
    c.words[2] = Nearest_RGB_Color(255, 236, 187);
    c.words[7] = -4;
    setTreeViewColours(&c);
}

void Build_Tree_Images() {
    TreeImageSet& s = set();
    if (s.built) return;
    // Set before the work starts, so a call arriving during the build returns at once.
    s.built = true;
    if (!s.reset_done) Reset_Tree_Images();
    // This loop must run before the timber pictures are set below, or it would put the plain 13
    // and 14 back in their slots.
    for (int i = 0; i < TREE_IMAGES_USED; ++i) Set_Tree_Image(i, Own_Tree_Image(i));
    for (const KindIcon& k : kKindIcons)
        for (int kind : k.kinds) {
            // All four entries of a kind get the same picture.
            const int four[4] = {k.image, k.image, k.image, k.image};
            Set_Tree_Kind_Images(kind, four);
        }
    // The application's part: its timber icons for 13 and 14, after the
    // colour tables they are drawn with.
    Ensure_Tree_Colours_A();
    Ensure_Tree_Colours_B();
    Set_Tree_Image(13, Timber_Tree_Image(13));
    Set_Tree_Image(14, Timber_Tree_Image(14));
    if (!s.main_layout_done) {
        TreeLayout& layout = Main_Tree_Layout();
        layout.words[0] = 0x66C60;
        layout.check_event = Object_Tree_Event;
        // Handed over after the timber pictures are in place, so the call passes the finished
        // tables.
        Hand_Tree_Images_To(layout);
        s.main_layout_done = true;
    }
    Set_Tree_Colours();
}

void Get_Tree_Images() {
    if (!set().built) Build_Tree_Images();
}

// Looks at the first of the kind's four entries and does not build anything itself, so
// Get_Tree_Images has to run before. Null means an unknown kind, a kind without icon or an empty
// slot.
const TreeImage* Tree_Image_Of_Kind(int kind) {
    if (kind < 0 || kind >= TREE_IMAGE_KINDS) return nullptr;
    const int i = set().Tree_Kind_Images[static_cast<std::size_t>(kind)][0];
    return i >= 0 && i < TREE_IMAGE_SLOTS ? set().Tree_Images[static_cast<std::size_t>(i)] : nullptr;
}

// Drops pictures, tables and flags together, so the next Get_Tree_Images builds everything again
// and looks the colours up anew.
void Reset_Tree_Image_Set() { set() = TreeImageSet{}; }
