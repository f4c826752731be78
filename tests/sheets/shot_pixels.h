#pragma once
// Screenshots read back as pixels: runs of rows of one colour, counts in a
// box, and the sheet's corner below its title bar.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    int at(int x, int y) const {
        return static_cast<int>(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)] & 0xFFFFFF);
    }
};

inline Shot Load(const std::string& png) {
    Shot s;
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        s.width = cairo_image_surface_get_width(image);
        s.height = cairo_image_surface_get_height(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                s.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride)[x]);
    }
    cairo_surface_destroy(image);
    return s;
}

// The pixels of one colour, grouped by runs of neighbouring rows: a band is
// one solid block, a line of text one group.
struct Group {
    int x1 = 1 << 20, y1 = 0, x2 = -1, y2 = 0, count = 0;
    bool Band() const { return y2 - y1 + 1 == 19 && x2 - x1 + 1 >= 480 && count > 480 * 19 / 2; }
};
inline std::vector<Group> Groups(const Shot& s, int rgb) {
    std::vector<Group> groups;
    bool open = false;
    for (int y = 0; y < s.height; ++y) {
        int n = 0, lo = 1 << 20, hi = -1;
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) == rgb) {
                ++n;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        if (n == 0) {
            open = false;
            continue;
        }
        if (!open) {
            groups.push_back(Group{});
            groups.back().y1 = y;
        }
        open = true;
        Group& g = groups.back();
        g.y2 = y;
        g.x1 = std::min(g.x1, lo);
        g.x2 = std::max(g.x2, hi);
        g.count += n;
    }
    return groups;
}
inline int Count_In(const Shot& s, const Group& g, int rgb) {
    int n = 0;
    for (int y = g.y1; y <= g.y2; ++y)
        for (int x = g.x1; x <= g.x2; ++x) n += s.at(x, y) == rgb;
    return n;
}

// The top left corner of the sheet below its title bar.
struct Origin {
    int x = -1, y = -1;
};
inline Origin Sheet_Origin(const Shot& s) {
    Origin o;
    for (const Group& g : Groups(s, 0x0A246A)) {
        o.x = g.x1;
        o.y = g.y2 + 1;
    }
    return o;
}
// The right end of the sheet's title bar, which spans the sheet.
inline int Sheet_Right(const Shot& s) {
    int x = -1;
    for (const Group& g : Groups(s, 0x0A246A)) x = g.x2;
    return x;
}
// Letters and lines: pixels much darker than the sheet's face.
inline bool Dark(const Shot& s, int x, int y) {
    const int c = s.at(x, y);
    return ((c >> 16) & 0xFF) < 110 && ((c >> 8) & 0xFF) < 110 && (c & 0xFF) < 110;
}
// The box around the dark pixels in a box (x2 < x1 when there are none).
struct Box {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    bool Empty() const { return x2 < x1; }
};
inline Box Dark_Box(const Shot& s, int x1, int y1, int x2, int y2) {
    Box b;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (Dark(s, x, y)) {
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x);
                b.y2 = std::max(b.y2, y);
            }
    return b;
}
// The runs of columns holding dark pixels between rows y1 and y2, from x1 to
// x2, where a gap of at least `gap` empty columns parts two runs: the
// separate words or heads of a line of text.
inline std::vector<Box> Dark_Runs(const Shot& s, int x1, int y1, int x2, int y2, int gap) {
    std::vector<Box> runs;
    int empty = gap;
    for (int x = x1; x <= x2; ++x) {
        bool dark = false;
        for (int y = y1; y <= y2 && !dark; ++y) dark = Dark(s, x, y);
        if (!dark) {
            ++empty;
            continue;
        }
        if (empty >= gap) runs.push_back(Box{x, y1, x, y2});
        runs.back().x2 = x;
        empty = 0;
    }
    return runs;
}
// Pixels of a colour in a box.
inline int Count_Box(const Shot& s, int x1, int y1, int x2, int y2, int rgb) {
    Group g;
    g.x1 = x1;
    g.y1 = y1;
    g.x2 = x2;
    g.y2 = y2;
    return Count_In(s, g, rgb);
}

