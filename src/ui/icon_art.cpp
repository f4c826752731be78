// Layered icons (the tree-view image format) drawn from text rows: each
// character names the layer of its pixel ('0' ...

#include "ui/icon_art.h"

#include <algorithm>
#include <cstdint>

// Builds one bit plane per colour, all as wide as the longest row, and sets in each plane the bits
// of the characters that name it. Short rows and characters without a matching colour leave their
// pixels unset.
TreeImage Icon_From_Rows(std::initializer_list<std::string_view> rows, std::vector<int> colours) {
    TreeImage image;
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (auto r : rows) width = std::max(width, static_cast<int>(r.size()));
    const int bpr = (width + 7) / 8;
    image.layers.resize(colours.size());
    for (auto& l : image.layers) {
        l.width = width;
        l.height = height;
        l.bytes_per_row = bpr;
        l.bits.assign(static_cast<std::size_t>(bpr * height), 0);
    }
    int y = 0;
    for (auto r : rows) {
        for (int x = 0; x < static_cast<int>(r.size()); ++x) {
            const char c = r[static_cast<std::size_t>(x)];
            int layer = -1;
            if (c >= '0' && c <= '9') layer = c - '0';
            else if (c >= 'a' && c <= 'z') layer = 10 + c - 'a';
            if (layer < 0 || layer >= static_cast<int>(image.layers.size())) continue;
            // The leftmost pixel is the high bit of its byte: in a 13-pixel icon (2 bytes per row)
            // x = 10 in row 2 sets 0x20 in byte 2 * 2 + 1 = 5.
            image.layers[static_cast<std::size_t>(layer)].bits[static_cast<std::size_t>(y * bpr + x / 8)] |=
                static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        ++y;
    }
    image.colours = std::move(colours);
    return image;
}
