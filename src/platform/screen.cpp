// The screen: one framebuffer of NPIXEL_X x NPIXEL_Y pixels that every sheet,
// message box, tree view and the program itself draws into, with a palette of
// numbered colour slots, a clip rectangle, a current colour, line style, fill
// pattern, raster operation and font.

#include "platform/screen.h"
#include "platform/screen_pixels.h"
#include "platform/window_backend.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/paths.h"

// Keeps one picture in memory and draws into it: lines, rectangles, polygons and bitmaps are
// written straight into the 32-bit pixels of a cairo image surface, while texts are drawn by cairo
// on the same surface. The shared state sits in ScreenState behind S(), and ensure_screen builds
// the surface through Init_Grafik_Mode at the first call that needs it. Colours stay slot numbers
// until drawing, when colour_rgb looks up their RGB value. The primitives clip in put and hspan.
// With keep_pixels off, drawing calls return early while palette, clip and text measures go on
// working.
int NPIXEL_X = 1280;
int NPIXEL_Y = 1024;

// These are palette slots, not RGB values. default_palette gives the slots matching start colours,
// such as 0xFF0000 in slot 6.
int BLACK_CI = 0, WHITE_CI = 1, DGREY_CI = 3, YELLOW_CI = 5, RED_CI = 6, BLUE_CI = 7, GREEN_CI = 8;
int BUTTON_CI = 10, MENUE_CI = 11, MENUE_SHAD_CI = 12, MENUE_SUN_CI = 13, MENUE_LIN_CI = 14;
int MGREY_CI = 9;

// Start values only; update_font_metrics overwrites all three whenever the font is set.
int RFONT_HEIGHT = 16, RFONT_WIDTH = 8, RFONT_SPACE = 0;

namespace {

// Nearest_Color_Index hands out slots from here up to kEnvSlot - 1; the slots below are never
// given away.
constexpr int kFirstFreeSlot = 16;
constexpr int kEnvSlot = 240;  // environment colours -1 ... -15 live in 240 ... 254
// Limits the screen and decoded bitmaps alike, and from it normalise and line_pixels derive their
// coordinate limits.
constexpr int kMaxScreen = 8192;

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { if (s) cairo_surface_destroy(s); }
};
struct CairoDeleter {
    void operator()(cairo_t* c) const { if (c) cairo_destroy(c); }
};

struct FontSpec {
    const char* family;
    double size;
    bool bold;
};

struct SavedRect {
    int x1, y1, x2, y2;
    std::vector<std::uint32_t> pixels;
};

struct ScreenState {
    std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface;
    std::unique_ptr<cairo_t, CairoDeleter> cr;
    // The surface's pixel memory and row stride, kept while the surface lives.
    unsigned char* data = nullptr;
    // Counted in bytes, not pixels, and possibly more than width * 4, so rows must be reached
    // through row().
    int stride = 0;
    // The size callers see. With keep_pixels off the surface is a single pixel, yet these still
    // hold the full screen size.
    int width = 0, height = 0;
    // Values are 0xRRGGBB with an empty top byte; the writing functions add 0xFF000000.
    std::array<std::uint32_t, PALETTE_SIZE> palette{};
    // Tells a slot that really holds black from one that is still free, as both have the value 0.
    std::array<bool, PALETTE_SIZE> slot_used{};
    // Both corners belong to the clip rectangle, so the initial -1 makes it empty. Once set up it
    // never reaches beyond the screen, which is why the clip test also serves as the bounds check
    // for pixel access.
    int clip_x1 = 0, clip_y1 = 0, clip_x2 = -1, clip_y2 = -1;
    // Kept as given, a slot or a negative environment number, and resolved at drawing time; a
    // palette change therefore affects what is drawn next.
    int colour = 0;
    int buffer_mode = 0;
    int raster_op = 0;
    // One bit per pixel step along a line, highest bit first, repeating after 32 steps.
    std::uint32_t line_pattern = 0xFFFFFFFFu;
    int line_step = 0;
    bool fill_pattern_on = false;
    // Sixteen rows of sixteen bits, the highest bit being the leftmost pixel.
    std::array<std::uint16_t, 16> fill_pattern{};
    int font = FONT_NORMAL;
    std::vector<int> font_stack;
    std::vector<SavedRect> saved;
    double orientation = 0.0;
    bool palette_ready = false;
    // False in a run whose pixels nobody reads: the screen keeps its size,
    // palette, clip, fonts and text measures, but no pixel memory, and the
    // drawing calls leave nothing (see Screen_Keep_Pixels).
    bool keep_pixels = true;
    // The line height of each font as measured once (a font's metrics do not
    // change), keyed by family, size and weight; the fixed font's character
    // width likewise. Measured anew for a new drawing surface.
    struct FontHeight {
        // Points at a string literal from font_spec, so it stays valid without a copy.
        const char* family;
        double size;
        bool bold;
        int height;
    };
    std::vector<FontHeight> font_heights;
    // -1 means not measured yet.
    int fixed_width = -1;
    // The box of each text measured, keyed by its font and bytes: the same
    // labels are measured again at every redraw of their area.
    std::unordered_map<std::string, TextBox> text_boxes;

    // At the end of the process the font caches are given back too, so that
    // leak checkers see only the program's own memory.
    ~ScreenState() {
        // The order matters: cairo's static data may only be reset when no cairo object is left,
        // and fontconfig may only be closed once cairo's font caches have let go of it.
        cr.reset();
        surface.reset();
        cairo_debug_reset_static_data();
        FcFini();
    }
};

ScreenState& S() {
    // Created at the first call, so it can be used whatever the order in which global objects are
    // initialised.
    static ScreenState s;
    return s;
}

// Components are limited to 0 ... 255 before packing: (300, -5, 16) gives 0xFF0010.
std::uint32_t rgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

void default_palette() {
    auto& s = S();
    s.slot_used.fill(false);
    s.palette.fill(0);
    // The sixteen classic colours in 0 ... 15; the program overwrites 0 ... 14.
    const std::array<std::uint32_t, 16> base = {
        0x000000, 0xFFFFFF, 0xFFFBF0, 0x818181, 0xC2C2C2, 0xFFFF00, 0xFF0000, 0x000081,
        0x008B00, 0xA0A0A0, 0xD4D0C8, 0xD4D0C8, 0x404040, 0xFFFFFF, 0x808080, 0xFFFFE1,
    };
    for (int i = 0; i < 16; ++i) {
        s.palette[static_cast<std::size_t>(i)] = base[static_cast<std::size_t>(i)];
        s.slot_used[static_cast<std::size_t>(i)] = true;
    }
    // The environment's colours, a plain grey look.
    const std::array<std::uint32_t, 15> env = {
        0xD4D0C8,  // -1 sheet and menu background
        0xFFFFFF,  // -2 light edge
        0x808080,  // -3 dark line
        0xD4D0C8,  // -4 button
        0xF0F0F0,  // -5 text-button background
        0x404040,  // -6
        0x000000,  // -7 text-button text
        0x0A246A,  // -8 title bar
        0xA0A0A0,  // -9
        0xFFFFFF,  // -10 title text
        0xFFFFE1,  // -11 tooltip background
        0x316AC5,  // -12 selection
        0xFFFFFF,  // -13 selected text
        0x808080,  // -14 inactive text
        0x404040,  // -15 shadow
    };
    for (int i = 0; i < 15; ++i) {
        s.palette[static_cast<std::size_t>(kEnvSlot + i)] = env[static_cast<std::size_t>(i)];
        s.slot_used[static_cast<std::size_t>(kEnvSlot + i)] = true;
    }
}

int slot_of(int colour) {
    if (colour < 0) return GetVURColor(colour);
    return std::clamp(colour, 0, PALETTE_SIZE - 1);
}

std::uint32_t colour_rgb(int colour) { return S().palette[static_cast<std::size_t>(slot_of(colour))]; }

void ensure_screen() {
    // Init_Grafik_Mode sets the surface before it does anything that draws or measures, so a
    // nested call does not start it again.
    if (!S().surface) Init_Grafik_Mode();
}

std::uint32_t* row(int y) {
    auto& s = S();
    // No bounds check here: y must lie within the screen and the pixels must be kept, otherwise
    // the surface has one row only.
    return reinterpret_cast<std::uint32_t*>(s.data + static_cast<std::ptrdiff_t>(y) * s.stride);
}

// Makes a new image surface the screen's and keeps its pixel memory at hand.
void adopt_surface(std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> surface) {
    auto& s = S();
    // The old context goes before its surface is replaced. The new context knows no font, so
    // callers have to run update_font_metrics afterwards.
    s.cr.reset();
    s.surface = std::move(surface);
    s.cr.reset(cairo_create(s.surface.get()));
    s.font_heights.clear();
    s.fixed_width = -1;
    s.text_boxes.clear();
    s.data = cairo_image_surface_get_data(s.surface.get());
    s.stride = cairo_image_surface_get_stride(s.surface.get());
}

bool inside_clip(int x, int y) {
    // Tests against the full screen size even when no pixels are kept, so it protects memory only
    // behind a keep_pixels check in the caller.
    const auto& s = S();
    return x >= s.clip_x1 && x <= s.clip_x2 && y >= s.clip_y1 && y <= s.clip_y2;
}

// Writes one pixel in the current colour and raster operation (clipped).
void put(int x, int y, std::uint32_t c) {
    if (!inside_clip(x, y)) return;
    std::uint32_t& p = row(y)[x];
    // Exclusive or: drawing the same thing twice restores the picture. White with 0x00FF00 becomes
    // 0xFF00FF, and a second time white again.
    if (S().raster_op == 3) p = 0xFF000000u | ((p ^ c) & 0xFFFFFFu);
    else p = 0xFF000000u | c;
}

void put_fill(int x, int y, std::uint32_t c) {
    const auto& s = S();
    if (s.fill_pattern_on) {
        const auto bits = s.fill_pattern[static_cast<std::size_t>(y & 15)];
        // The pattern is tied to screen coordinates, not to the shape, so neighbouring areas join
        // without a seam. A zero bit leaves the pixel as it was.
        if (!(bits & (0x8000u >> (x & 15)))) return;
    }
    put(x, y, c);
}

void hspan(int x1, int x2, int y, std::uint32_t c) {
    const auto& s = S();
    if (y < s.clip_y1 || y > s.clip_y2) return;
    x1 = std::max(x1, s.clip_x1);
    x2 = std::min(x2, s.clip_x2);
    if (x1 > x2) return;
    // Plain overwriting needs no test per pixel, as the span has been cut to the clip rectangle
    // above. Patterns and exclusive or take the slow way through put_fill.
    if (!s.fill_pattern_on && s.raster_op != 3) {
        std::uint32_t* r = row(y);
        std::fill(r + x1, r + x2 + 1, 0xFF000000u | c);
        return;
    }
    for (int x = x1; x <= x2; ++x) put_fill(x, y, c);
}

void line_pixels(int x1, int y1, int x2, int y2, int width) {
    auto& s = S();
    const std::uint32_t c = colour_rgb(s.colour);
    // Keep far-off coordinates from making the walk endless.
    auto clampc = [](int v) { return std::clamp(v, -4 * kMaxScreen, 4 * kMaxScreen); };
    x1 = clampc(x1); y1 = clampc(y1); x2 = clampc(x2); y2 = clampc(y2);
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Bresenham's walk: err holds the deviation from the ideal line, with dy kept negative. From
    // (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0), (2,1) and (3,1).
    int err = dx + dy;
    int step = 0;
    // Each step of a thick line paints a square: width 3 covers -1 ... +1 around the point, width
    // 4 covers -1 ... +2.
    const int half = (width - 1) / 2;
    while (true) {
        // step starts at 0 for each line, so the dash pattern begins anew with every segment.
        const bool on = (s.line_pattern >> (31 - (step & 31))) & 1u;
        if (on) {
            if (width <= 1) put(x1, y1, c);
            else
                for (int yy = y1 - half; yy < y1 - half + width; ++yy)
                    for (int xx = x1 - half; xx < x1 - half + width; ++xx) put(xx, yy, c);
        }
        ++step;
        // Tested after painting, so both end points are drawn and a line of length zero leaves one
        // dot.
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

// ---- fonts ----

FontSpec font_spec(int code) {
    const bool bold = (code & FONT_BOLD_BIT) != 0;
    // The low 16 bits choose the face and size, the bold bit is looked at separately; a code
    // without a case gets the normal font.
    switch (code & 0xFFFF) {
        case FONT_FIXED: return {"DejaVu Sans Mono", 13.0, bold};
        case FONT_SMALL2: return {"DejaVu Sans", 10.0, bold};
        case FONT_SMALL: return {"DejaVu Sans", 11.0, bold};
        case FONT_EDITOR: return {"DejaVu Sans Mono", 13.0, bold};
        default: return {"DejaVu Sans", 13.0, bold};
    }
}

void select_font(cairo_t* cr, const FontSpec& f) {
    cairo_select_font_face(cr, f.family, CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, f.size);
}

void update_font_metrics() {
    auto& s = S();
    // Publishes the metrics of s.font in the RFONT_ globals and selects that font in the context,
    // so it has to follow a lasting change of s.font.
    if (!s.cr) return;
    const FontSpec f = font_spec(s.font);
    // Font changes come in pairs around every measured label; the metrics of
    // a font are measured once and looked up after that.
    auto known = std::find_if(s.font_heights.begin(), s.font_heights.end(), [&](const ScreenState::FontHeight& h) {
        return std::strcmp(h.family, f.family) == 0 && h.size == f.size && h.bold == f.bold;
    });
    if (known == s.font_heights.end()) {
        select_font(s.cr.get(), f);
        cairo_font_extents_t fe;
        cairo_font_extents(s.cr.get(), &fe);
        s.font_heights.push_back({f.family, f.size, f.bold, static_cast<int>(std::ceil(fe.height))});
        // push_back may have moved the entries, so the iterator is taken again.
        known = s.font_heights.end() - 1;
    }
    if (s.fixed_width < 0) {
        cairo_select_font_face(s.cr.get(), "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(s.cr.get(), 13.0);
        cairo_text_extents_t te;
        cairo_text_extents(s.cr.get(), "M", &te);
        s.fixed_width = static_cast<int>(std::lround(te.x_advance));
    }
    RFONT_HEIGHT = known->height;
    RFONT_WIDTH = s.fixed_width;
    RFONT_SPACE = 0;
    // The measurements above may have left another font selected. RFONT_WIDTH is the fixed font's
    // width whichever font is current.
    select_font(s.cr.get(), f);
}

// A text split into runs at the inline codes: each run has its vertical shift.
struct TextRun {
    std::string utf8;
    int shift;  // -1 superscript, 0 normal, 1 subscript
};

std::vector<TextRun> split_runs(std::string_view bytes) {
    std::vector<TextRun> runs;
    int shift = 0;
    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The byte 0xCE and the one after it form a code that is not drawn; an unknown code is
        // swallowed without effect. Thus a, 0xCE, '\', 2, 0xCE, 'r', b gives the runs "a" (0), "2"
        // (1) and "b" (0). A lone 0xCE at the end counts as text.
        if (b == 0xCE && i + 1 < bytes.size()) {
            const char code = bytes[i + 1];
            ++i;
            int next = shift;
            if (code == '\\') next = 1;
            else if (code == '/') next = -1;
            else if (code == 'r') next = 0;
            if (next != shift) {
                if (!current.empty()) runs.push_back({current, shift});
                current.clear();
                shift = next;
            }
            continue;
        }
        if (b == '\n' || b == '\r') continue;
        current += Display_Font_To_Utf8(std::string_view(&bytes[i], 1));
    }
    if (!current.empty()) runs.push_back({current, shift});
    return runs;
}

std::string_view text_view(const char* text, int length) {
    if (!text) return {};
    const std::size_t n = std::strlen(text);
    // A negative or too large length means the whole text. strlen runs first in either case, so
    // the text must end with a zero byte.
    if (length < 0 || static_cast<std::size_t>(length) > n) return {text, n};
    return {text, static_cast<std::size_t>(length)};
}

double runs_width(cairo_t* cr, const std::vector<TextRun>& runs, const FontSpec& f) {
    double w = 0;
    for (const auto& r : runs) {
        // Raised and lowered runs are set at 70 percent, 9.1 for a size of 13, exactly as
        // draw_runs does. The two must agree or aligned text would shift. The caller selects the
        // face beforehand.
        cairo_set_font_size(cr, r.shift ? f.size * 0.7 : f.size);
        cairo_text_extents_t te;
        cairo_text_extents(cr, r.utf8.c_str(), &te);
        w += te.x_advance;
    }
    cairo_set_font_size(cr, f.size);
    return w;
}

// Draws runs with the baseline start at (x, y), turned by `quarter` quarter turns.
void draw_runs(double x, double y, const std::vector<TextRun>& runs, int quarter, double angle = 0.0, double scale = 1.0) {
    auto& s = S();
    cairo_t* cr = s.cr.get();
    cairo_surface_flush(s.surface.get());
    cairo_save(cr);
    // Set before the transformations, so the clip stays in screen pixels even for turned text. The
    // + 1 turns inclusive corners into a width and height.
    cairo_rectangle(cr, s.clip_x1, s.clip_y1, s.clip_x2 - s.clip_x1 + 1, s.clip_y2 - s.clip_y1 + 1);
    cairo_clip(cr);
    const std::uint32_t c = colour_rgb(s.colour);
    cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    const FontSpec f = font_spec(s.font);
    select_font(cr, f);
    cairo_translate(cr, x, y);
    // cairo turns clockwise for positive angles because y grows downwards; the minus signs make
    // quarter = 1 read upwards.
    cairo_rotate(cr, -quarter * M_PI / 2.0 - angle);
    cairo_scale(cr, scale, scale);
    double pos = 0;
    for (const auto& r : runs) {
        const double size = r.shift ? f.size * 0.7 : f.size;
        cairo_set_font_size(cr, size);
        // y grows downwards, so shift 1 lowers the baseline by 0.3 of the font size, 3.9 for size
        // 13, and -1 raises it as much.
        cairo_move_to(cr, pos, r.shift * f.size * 0.3);
        cairo_show_text(cr, r.utf8.c_str());
        cairo_text_extents_t te;
        cairo_text_extents(cr, r.utf8.c_str(), &te);
        pos += te.x_advance;
    }
    // Drops the clip, the transformation and the font chosen here in one step.
    cairo_restore(cr);
    cairo_surface_mark_dirty(s.surface.get());
}

// ---- bitmaps ----

struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, top row first
};

std::uint32_t le32(const std::vector<unsigned char>& d, std::size_t at) {
    // The top byte is widened to unsigned before the shift; as an int, a value from 128 up would
    // run into the sign bit. Callers check that four bytes exist at this position.
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<unsigned char>& d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

std::optional<Bitmap> decode_bmp(const std::vector<unsigned char>& d) {
    // 54 bytes are the 14-byte file header and the 40-byte info header, which covers each fixed
    // position read below. An empty buffer, such as that of an unreadable file, ends here too.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
    const std::uint32_t offset = le32(d, 10);
    const std::uint32_t header = le32(d, 14);
    if (header < 40 || 14ull + header > d.size()) return std::nullopt;
    const auto w = static_cast<std::int32_t>(le32(d, 18));
    const auto h_raw = static_cast<std::int32_t>(le32(d, 22));
    const int bpp = le16(d, 28);
    const std::uint32_t compression = le32(d, 30);
    std::uint32_t colours = le32(d, 46);
    // Limiting the size first keeps the negation of h_raw and the later size products in range. A
    // negative height marks rows stored from the top down.
    if (w <= 0 || w > kMaxScreen || h_raw == 0 || h_raw < -kMaxScreen || h_raw > kMaxScreen) return std::nullopt;
    if (compression != 0 && !(compression == 3 && (bpp == 32 || bpp == 16))) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
    const bool top_down = h_raw < 0;
    const int h = top_down ? -h_raw : h_raw;
    std::vector<std::uint32_t> table;
    if (bpp <= 8) {
        // A count of 0 means the full table, 256 entries for 8 bits; a count larger than the pixel
        // can address is cut to that as well.
        if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
        const std::size_t at = 14 + header;
        if (at + 4ull * colours > d.size()) return std::nullopt;
        for (std::uint32_t i = 0; i < colours; ++i) table.push_back(le32(d, at + 4 * i) & 0xFFFFFFu);
    }
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and occupy
    // (120 + 31) / 32 * 4 = 16.
    const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
    // offset is compared first so that the subtraction cannot wrap around. After this check no
    // pixel read leaves the buffer.
    if (offset > d.size() || stride * static_cast<std::size_t>(h) > d.size() - offset) return std::nullopt;
    Bitmap bm;
    bm.width = w;
    bm.height = h;
    bm.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Usual bitmaps store the bottom row first: for a height of 10, picture row 0 is read from
        // file row 9.
        const std::size_t src = offset + stride * static_cast<std::size_t>(top_down ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = 0;
            if (bpp == 24 || bpp == 32) {
                const std::size_t p = src + static_cast<std::size_t>(x) * (bpp / 8);
                px = (d[p + 2] << 16) | (d[p + 1] << 8) | d[p];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bpp;
                const unsigned byte = d[src + bit / 8];
                // Small pixels are packed from the high bits down. With 4 bits and the byte 0xA7,
                // x = 0 shifts by 4 and gives 0xA, x = 1 shifts by 0 and gives 7.
                const unsigned idx = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // An index beyond a shortened colour table becomes black instead of reading past
                // its end.
                px = idx < table.size() ? table[idx] : 0;
            }
            bm.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = px;
        }
    }
    return bm;
}

std::optional<std::string> find_bitmap(const char* file) {
    if (!file || !*file) return std::nullopt;
    // The name as given wins over the folders. After it each folder is searched before its DATA
    // sub-folder, without regard to case, and the first hit is taken.
    if (File_Exists(Normalize_Separators(file))) return Normalize_Separators(file);
    for (const char* folder : {CurOb_Programpath(), CurOb_Privat_Datapath(), VURGetEnv("DATA")}) {
        if (!folder) continue;
        if (auto p = Find_File_No_Case(folder, file)) return p;
        if (auto p = Find_File_No_Case(Join_Path(folder, "DATA"), file)) return p;
    }
    return std::nullopt;
}

const Bitmap* load_bitmap(const char* file) {
    // Keyed by the path found. Files that cannot be decoded are remembered as well and not read
    // again. Map nodes do not move and no entry is removed, so the pointers returned stay valid.
    static std::map<std::string, std::optional<Bitmap>> cache;
    const auto path = find_bitmap(file);
    if (!path) return nullptr;
    auto it = cache.find(*path);
    if (it == cache.end()) {
        std::ifstream in(*path, std::ios::binary);
        std::vector<unsigned char> bytes;
        if (in) {
            in.seekg(0, std::ios::end);
            const auto size = static_cast<std::streamoff>(in.tellg());
            // An empty file or one of 256 MB and more leaves the buffer empty, which decode_bmp
            // rejects.
            if (size > 0 && size < 256ll * 1024 * 1024) {
                bytes.resize(static_cast<std::size_t>(size));
                in.seekg(0);
                in.read(reinterpret_cast<char*>(bytes.data()), size);
            }
        }
        it = cache.emplace(*path, decode_bmp(bytes)).first;
    }
    return it->second ? &*it->second : nullptr;
}

int draw_bitmap(const char* file, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1, int dx2, int dy2,
                int kr, int kg, int kb, bool whole) {
    ensure_screen();
    const Bitmap* bm = load_bitmap(file);
    if (!bm) return 0;
    // The result says whether the bitmap could be loaded, so it is 1 even when there are no pixels
    // to draw into.
    if (!S().keep_pixels) return 1;
    if (whole) { sx1 = 0; sy1 = 0; sx2 = bm->width - 1; sy2 = bm->height - 1; }
    sx1 = std::clamp(sx1, 0, bm->width - 1);
    sy1 = std::clamp(sy1, 0, bm->height - 1);
    // A negative right or lower source edge means the last column or row. The lower limit sx1
    // keeps the source at least one pixel wide.
    sx2 = std::clamp(sx2 < 0 ? bm->width - 1 : sx2, sx1, bm->width - 1);
    sy2 = std::clamp(sy2 < 0 ? bm->height - 1 : sy2, sy1, bm->height - 1);
    const int sw = sx2 - sx1 + 1, sh = sy2 - sy1 + 1;
    // A missing or reversed target edge means unscaled, using the source's own width; the height
    // is treated likewise.
    const int dw = (dx2 < 0 || dx2 < dx1) ? sw : dx2 - dx1 + 1;
    const int dh = (dy2 < 0 || dy2 < dy1) ? sh : dy2 - dy1 + 1;
    // The transparent colour counts only if all three parts are given. The -1 values of pxDrawDIB
    // would otherwise pack to black and make black transparent.
    const bool keyed = kr >= 0 && kg >= 0 && kb >= 0;
    const std::uint32_t key = rgb(kr, kg, kb);
    auto& s = S();
    const int saved_op = s.raster_op;
    // Bitmaps overwrite even while exclusive or is set; the clip rectangle still applies through
    // put.
    s.raster_op = 0;
    for (int y = 0; y < dh && y < kMaxScreen; ++y) {
        // Takes the nearest source row without smoothing: with 10 rows drawn over 20, target row
        // 19 reads source row 9.
        const int by = sy1 + static_cast<int>(static_cast<long long>(y) * sh / dh);
        for (int x = 0; x < dw && x < kMaxScreen; ++x) {
            const int bx = sx1 + static_cast<int>(static_cast<long long>(x) * sw / dw);
            const std::uint32_t px =
                bm->pixels[static_cast<std::size_t>(by) * static_cast<std::size_t>(bm->width) + static_cast<std::size_t>(bx)];
            if (keyed && px == key) continue;
            put(dx1 + x, dy1 + y, px);
        }
    }
    s.raster_op = saved_op;
    return 1;
}

// Copies a rectangle row by row; pixels outside the screen read as black.
void copy_rect(int x1, int y1, int x2, int y2, std::vector<std::uint32_t>& out) {
    out.clear();
    if (x2 < x1 || y2 < y1 || !S().keep_pixels) return;
    auto& s = S();
    const auto w = static_cast<std::size_t>(x2 - x1 + 1);
    out.assign(w * static_cast<std::size_t>(y2 - y1 + 1), 0xFF000000u);
    const int cx1 = std::max(x1, 0), cx2 = std::min(x2, s.width - 1);
    if (cx1 > cx2) return;
    for (int y = std::max(y1, 0); y <= std::min(y2, s.height - 1); ++y) {
        const std::uint32_t* r = row(y);
        // Keeps each pixel at its place within the rectangle asked for: with x1 = -5 the first
        // screen column goes to column 5 of the row, and the five before it stay black.
        std::copy(r + cx1, r + cx2 + 1, out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - y1) * w + static_cast<std::size_t>(cx1 - x1)));
    }
}

// Writes back a rectangle saved by copy_rect; pixels outside the screen are skipped.
void paste_rect(int x1, int y1, int x2, int y2, const std::vector<std::uint32_t>& in) {
    if (x2 < x1 || y2 < y1 || !S().keep_pixels) return;
    auto& s = S();
    const auto w = static_cast<std::size_t>(x2 - x1 + 1);
    const int cx1 = std::max(x1, 0), cx2 = std::min(x2, s.width - 1);
    if (cx1 > cx2) return;
    for (int y = std::max(y1, 0); y <= std::min(y2, s.height - 1); ++y) {
        const std::size_t from = static_cast<std::size_t>(y - y1) * w + static_cast<std::size_t>(cx1 - x1);
        const std::size_t n = static_cast<std::size_t>(cx2 - cx1 + 1);
        // A buffer shorter than the rectangle ends the copy early. One saved while no pixels were
        // kept is empty, so nothing is written.
        if (from >= in.size()) return;
        const std::size_t take = std::min(n, in.size() - from);
        std::copy(in.begin() + static_cast<std::ptrdiff_t>(from), in.begin() + static_cast<std::ptrdiff_t>(from + take), row(y) + cx1);
        if (take < n) return;
    }
}

void normalise(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Limits the loops and buffer sizes of the callers while still allowing corners outside the
    // screen. Saving and restoring both come through here, so equal arguments give equal corners.
    x1 = std::clamp(x1, -kMaxScreen, 2 * kMaxScreen);
    x2 = std::clamp(x2, -kMaxScreen, 2 * kMaxScreen);
    y1 = std::clamp(y1, -kMaxScreen, 2 * kMaxScreen);
    y2 = std::clamp(y2, -kMaxScreen, 2 * kMaxScreen);
}

}  // namespace

// ---- life cycle ----

void Init_Grafik_Mode() {
    auto& s = S();
    NPIXEL_X = std::clamp(NPIXEL_X, 16, kMaxScreen);
    NPIXEL_Y = std::clamp(NPIXEL_Y, 16, kMaxScreen);
    // Without pixels a surface of one pixel carries the cairo context that
    // measures the texts.
    adopt_surface(std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>(cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, s.keep_pixels ? NPIXEL_X : 1, s.keep_pixels ? NPIXEL_Y : 1)));
    // The logical size, also when the surface just created is only one pixel.
    s.width = NPIXEL_X;
    s.height = NPIXEL_Y;
    // Colours resolved before (and cached by their callers) keep their slots.
    if (!s.palette_ready) default_palette();
    s.palette_ready = true;
    s.clip_x1 = 0; s.clip_y1 = 0; s.clip_x2 = s.width - 1; s.clip_y2 = s.height - 1;
    s.colour = 0;
    s.raster_op = 0;
    s.line_pattern = 0xFFFFFFFFu;
    s.fill_pattern_on = false;
    s.font = FONT_NORMAL;
    s.font_stack.clear();
    // Rectangles saved from the former picture are dropped, so restoring one after this does
    // nothing.
    s.saved.clear();
    cairo_set_antialias(s.cr.get(), CAIRO_ANTIALIAS_DEFAULT);
    if (s.keep_pixels) {
        const std::uint32_t bg = 0xFF000000u | s.palette[static_cast<std::size_t>(kEnvSlot)];
        for (int y = 0; y < s.height; ++y) std::fill(row(y), row(y) + s.width, bg);
        cairo_surface_mark_dirty(s.surface.get());
    }
    // Has to come after adopt_surface, which emptied the font caches and supplied a context
    // without a selected font.
    update_font_metrics();
}

void Screen_Keep_Pixels(bool keep) {
    auto& s = S();
    if (s.keep_pixels == keep) return;
    s.keep_pixels = keep;
    // Changing the mode rebuilds the screen, which loses the picture, clip, font stack and saved
    // rectangles. Before the first drawing call only the flag changes.
    if (s.surface) Init_Grafik_Mode();
}

bool Screen_Has_Pixels() { return S().keep_pixels; }

// Nothing is released here; the surface lives until ScreenState is destroyed at the end of the
// process.
void Exit_Grafik_Mode() {}

void Reset_Screen() {
    // Makes Init_Grafik_Mode load the default palette again, so slots handed out before no longer
    // stand for their colours.
    S().palette_ready = false;
    S().keep_pixels = true;
    Init_Grafik_Mode();
}

void Screen_Resize(int width, int height) {
    ensure_screen();
    auto& s = S();
    width = std::clamp(width, 16, kMaxScreen);
    height = std::clamp(height, 16, kMaxScreen);
    // The measuring surface does not depend on the screen size, so only the numbers and the clip
    // change.
    if (!s.keep_pixels) {
        s.width = NPIXEL_X = width;
        s.height = NPIXEL_Y = height;
        s.clip_x1 = 0; s.clip_y1 = 0; s.clip_x2 = width - 1; s.clip_y2 = height - 1;
        update_font_metrics();
        return;
    }
    std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> ns(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    auto* nd = cairo_image_surface_get_data(ns.get());
    const int nstride = cairo_image_surface_get_stride(ns.get());
    const std::uint32_t bg = 0xFF000000u | s.palette[static_cast<std::size_t>(kEnvSlot)];
    for (int y = 0; y < height; ++y) {
        auto* r = reinterpret_cast<std::uint32_t*>(nd + static_cast<std::ptrdiff_t>(y) * nstride);
        // The old picture stays at the top left and new area gets the background. row() still
        // reads the old surface here, so adopt_surface must wait until the copy is finished.
        for (int x = 0; x < width; ++x) r[x] = (x < s.width && y < s.height) ? row(y)[x] : bg;
    }
    cairo_surface_mark_dirty(ns.get());
    adopt_surface(std::move(ns));
    s.width = width;
    s.height = height;
    NPIXEL_X = width;
    NPIXEL_Y = height;
    // A clip set before the resize is given up for the whole new screen; colour, font and font
    // stack remain.
    s.clip_x1 = 0; s.clip_y1 = 0; s.clip_x2 = width - 1; s.clip_y2 = height - 1;
    update_font_metrics();
}

// ---- palette ----

void Set_Palette_Color(int slot, int r, int g, int b) {
    ensure_screen();
    // The environment's slots from 240 up cannot be changed this way; such calls are ignored.
    // Pixels already drawn hold RGB values and keep their look.
    if (slot < 0 || slot >= kEnvSlot) return;
    S().palette[static_cast<std::size_t>(slot)] = rgb(r, g, b);
    S().slot_used[static_cast<std::size_t>(slot)] = true;
}

int Nearest_Color_Index(int r, int g, int b) {
    ensure_screen();
    auto& s = S();
    const std::uint32_t want = rgb(r, g, b);
    // Three stages: a used slot with exactly this colour, else a free slot that takes it, else the
    // closest colour. Asking again for the same colour therefore uses up no further slot.
    for (int i = 0; i < kEnvSlot; ++i)
        if (s.slot_used[static_cast<std::size_t>(i)] && s.palette[static_cast<std::size_t>(i)] == want) return i;
    for (int i = kFirstFreeSlot; i < kEnvSlot; ++i)
        if (!s.slot_used[static_cast<std::size_t>(i)]) {
            s.palette[static_cast<std::size_t>(i)] = want;
            s.slot_used[static_cast<std::size_t>(i)] = true;
            return i;
        }
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < kEnvSlot; ++i) {
        const std::uint32_t c = s.palette[static_cast<std::size_t>(i)];
        const long dr = static_cast<long>((c >> 16) & 255) - ((want >> 16) & 255);
        const long dg = static_cast<long>((c >> 8) & 255) - ((want >> 8) & 255);
        const long db = static_cast<long>(c & 255) - (want & 255);
        const long d = dr * dr + dg * dg + db * db;
        // Squared distance in RGB; the strict comparison gives a tie to the lowest slot.
        if (best_d < 0 || d < best_d) { best_d = d; best = i; }
    }
    return best;
}

int Nearest_RGB_Color(int r, int g, int b) { return Nearest_Color_Index(r, g, b); }

// Moves the lightness towards white for positive and towards black for negative percentages,
// keeping hue and saturation. Pure red at 50 goes from lightness 0.5 to 0.75, so c = 0.5 and m =
// 0.5, which gives (255, 128, 128); at -50 it gives (128, 0, 0). The result is a palette slot and
// may occupy a new one.
int Px_Shade_Colour(int colour, int percentage) {
    int r = 0, g = 0, b = 0;
    pxQCR(colour, &r, &g, &b);
    // Hue, saturation and lightness of the colour (all 0 … 1).
    const double rf = r / 255.0, gf = g / 255.0, bf = b / 255.0;
    const double hi = std::max({rf, gf, bf}), lo = std::min({rf, gf, bf});
    double lightness = (hi + lo) / 2;
    const double chroma = hi - lo;
    double hue = 0, saturation = 0;
    // Greys have no hue, and for black and white the division below would be by zero.
    if (chroma > 0) {
        saturation = chroma / (1 - std::abs(2 * lightness - 1));
        // Adding 6 before the remainder keeps the hue positive: a quotient of -1 becomes sector 5.
        if (hi == rf) hue = std::fmod((gf - bf) / chroma + 6, 6);
        else if (hi == gf) hue = (bf - rf) / chroma + 2;
        else hue = (rf - gf) / chroma + 4;
    }
    const double share = std::clamp(percentage, -100, 100) / 100.0;
    lightness = share >= 0 ? lightness + share * (1 - lightness) : lightness * (1 + share);
    // Back to RGB with the hue sector (0 … 6) and the new lightness.
    const double c = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double x = c * (1 - std::abs(std::fmod(hue, 2) - 1));
    const double m = lightness - c / 2;
    double rgb1[3] = {0, 0, 0};
    switch (static_cast<int>(hue)) {
        case 0: rgb1[0] = c; rgb1[1] = x; break;
        case 1: rgb1[0] = x; rgb1[1] = c; break;
        case 2: rgb1[1] = c; rgb1[2] = x; break;
        case 3: rgb1[1] = x; rgb1[2] = c; break;
        case 4: rgb1[0] = x; rgb1[2] = c; break;
        default: rgb1[0] = c; rgb1[2] = x; break;
    }
    auto byte = [m](double v) { return static_cast<int>(std::lround(std::clamp((v + m) * 255, 0.0, 255.0))); };
    return Nearest_RGB_Color(byte(rgb1[0]), byte(rgb1[1]), byte(rgb1[2]));
}

int GetVURColor(int n) {
    // The sign does not matter and 0 counts as 1: both -8 and 8 give slot 247.
    if (n < 0) n = -n;
    n = std::clamp(n, 1, 15);
    return kEnvSlot + n - 1;
}

void pxQCR(int colour, int* r, int* g, int* b) {
    ensure_screen();
    const std::uint32_t c = colour_rgb(colour);
    if (r) *r = static_cast<int>((c >> 16) & 255);
    if (g) *g = static_cast<int>((c >> 8) & 255);
    if (b) *b = static_cast<int>(c & 255);
}

// ---- state ----

void pxView(int x1, int y1, int x2, int y2) {
    ensure_screen();
    auto& s = S();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Cutting to the screen keeps the rule that a point inside the clip is a valid pixel. A
    // rectangle wholly outside leaves the lower corner above the upper one, and then nothing is
    // drawn.
    s.clip_x1 = std::max(0, x1);
    s.clip_y1 = std::max(0, y1);
    s.clip_x2 = std::min(s.width - 1, x2);
    s.clip_y2 = std::min(s.height - 1, y2);
}

void pxQVwp(int* x1, int* y1, int* x2, int* y2) {
    ensure_screen();
    const auto& s = S();
    if (x1) *x1 = s.clip_x1;
    if (y1) *y1 = s.clip_y1;
    if (x2) *x2 = s.clip_x2;
    if (y2) *y2 = s.clip_y2;
}

void pxFgc(int colour) { S().colour = colour; }
int pxQFgc() { return S().colour; }

int pxBuff(int mode) {
    // The mode is only remembered; returning the former one lets a caller put it back.
    const int previous = S().buffer_mode;
    S().buffer_mode = mode;
    return previous;
}

void pxFlsh() { Window_Backend_Flush(); }

// 3 is exclusive or; any other operation is stored as plain overwriting.
void pxSBop(int op) { S().raster_op = op == 3 ? 3 : 0; }

void pxSLn(int style) {
    switch (style) {
        // 0xAAAAAAAA draws every second pixel, 0xF0F0F0F0 four on and four off.
        case 1: S().line_pattern = 0xAAAAAAAAu; break;
        case 2: S().line_pattern = 0xF0F0F0F0u; break;
        default: S().line_pattern = 0xFFFFFFFFu; break;
    }
}

// A zero pattern would make lines vanish, so it is taken as solid.
void pxSULn(std::uint32_t pattern) { S().line_pattern = pattern ? pattern : 0xFFFFFFFFu; }

void pxSUFA(std::span<const std::uint16_t, 16> pattern) {
    std::copy(pattern.begin(), pattern.end(), S().fill_pattern.begin());
}

void pxSUFA(std::span<const std::uint32_t, 16> pattern) {
    // The 32-bit form carries its row in the upper half: 0xAAAA0000 gives 0xAAAA.
    for (std::size_t i = 0; i < 16; ++i) S().fill_pattern[i] = static_cast<std::uint16_t>(pattern[i] >> 16);
}

void pxSFA(int attribute) {
    auto& s = S();
    if (attribute == 0) {
        s.fill_pattern_on = false;
        return;
    }
    s.fill_pattern_on = true;
    // An all-zero pattern would fill nothing, so it gets the half-tone too. The half-tone replaces
    // the stored pattern; setting another one means calling pxSUFA again.
    if (attribute == 28 || std::all_of(s.fill_pattern.begin(), s.fill_pattern.end(), [](auto v) { return v == 0; })) {
        // The environment's half-tone.
        for (std::size_t i = 0; i < 16; ++i) s.fill_pattern[i] = (i & 1) ? 0xAAAA : 0x5555;
    }
}

// ---- primitives ----

void pxLine(int x1, int y1, int x2, int y2) {
    ensure_screen();
    if (!S().keep_pixels) return;
    line_pixels(x1, y1, x2, y2, 1);
}

void pxTkLn(int x1, int y1, int x2, int y2, int width) {
    ensure_screen();
    if (!S().keep_pixels) return;
    line_pixels(x1, y1, x2, y2, std::clamp(width, 1, 64));
}

void pxRect(int x1, int y1, int x2, int y2) {
    ensure_screen();
    if (!S().keep_pixels) return;
    normalise(x1, y1, x2, y2);
    const std::uint32_t c = colour_rgb(S().colour);
    // Both corners are filled. Rows are cut to the clip here, columns in hspan.
    for (int y = std::max(y1, S().clip_y1); y <= std::min(y2, S().clip_y2); ++y) hspan(x1, x2, y, c);
}

void pxFill(int n, const int* xs, const int* ys) {
    ensure_screen();
    if (!S().keep_pixels) return;
    if (n <= 0 || !xs || !ys) return;
    if (n > 100000) return;
    const std::uint32_t c = colour_rgb(S().colour);
    int ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < n; ++i) { ymin = std::min(ymin, ys[i]); ymax = std::max(ymax, ys[i]); }
    ymin = std::max(ymin, S().clip_y1);
    ymax = std::min(ymax, S().clip_y2);
    std::vector<double> cuts;
    for (int y = ymin; y <= ymax; ++y) {
        cuts.clear();
        // Rows are sampled at their middle. Corners have whole coordinates, so no sample line
        // passes through one and each row gets an even number of cuts.
        const double sy = y + 0.5;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const double ya = ys[i], yb = ys[j];
            if ((ya <= sy && yb > sy) || (yb <= sy && ya > sy))
                cuts.push_back(xs[i] + (sy - ya) * (xs[j] - xs[i]) / (yb - ya));
        }
        std::sort(cuts.begin(), cuts.end());
        // Sorted cuts pair up as entry and exit. Pixels whose centre lies between them are filled:
        // cuts at 2.0 and 5.0 fill columns 2 to 4.
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2)
            hspan(static_cast<int>(std::ceil(cuts[k] - 0.5)), static_cast<int>(std::floor(cuts[k + 1] - 0.5)), y, c);
    }
    // Outline, so that thin polygons still show.
    for (int i = 0; i < n && n > 1 && S().raster_op != 3; ++i) {
        const int j = (i + 1) % n;
        line_pixels(xs[i], ys[i], xs[j], ys[j], 1);
    }
}

void pxDot(int x, int y) {
    ensure_screen();
    if (!S().keep_pixels) return;
    put(x, y, colour_rgb(S().colour));
}

void pxMask(int x1, int y1, int x2, int y2, std::span<const std::uint16_t> bits, int) {
    ensure_screen();
    if (!S().keep_pixels) return;
    normalise(x1, y1, x2, y2);
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // Each mask row starts at a new 16-bit word, so a width of 20 takes two words per row.
    const auto words = static_cast<std::size_t>((w + 15) / 16);
    const std::uint32_t c = colour_rgb(S().colour);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * words + static_cast<std::size_t>(x / 16);
            // A mask with too few words ends the drawing instead of reading past its end. Zero
            // bits leave the picture untouched.
            if (at >= bits.size()) return;
            if (bits[at] & (0x8000u >> (x % 16))) put(x1 + x, y1 + y, c);
        }
}

// The screen is not turned: these calls pass straight to their plain counterparts, and the
// coordinate functions leave their arguments as they are.
void pxRotLine(int x1, int y1, int x2, int y2) { pxLine(x1, y1, x2, y2); }
void pxRotRect(int x1, int y1, int x2, int y2) { pxRect(x1, y1, x2, y2); }
void pxRotateRect(int*, int*, int*, int*) {}
void pxInvRotateRect(int*, int*, int*, int*) {}
void pxRotate(int*, int*) {}
void pxInvRotate(int*, int*) {}
int pxRotTextAlign(int alignment, int) { return alignment; }
void pxRotBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int alignment, int) {
    pxBTxt(x1, y1, x2, y2, text, length, alignment);
}

void pxRotMove(int x1, int y1, int x2, int y2, int dx, int dy) {
    ensure_screen();
    if (!S().keep_pixels) return;
    normalise(x1, y1, x2, y2);
    std::vector<std::uint32_t> px;
    // Copying through a buffer lets source and target overlap. The source is not cleared, and
    // paste_rect respects the screen edges but not the clip rectangle.
    copy_rect(x1, y1, x2, y2, px);
    paste_rect(x1 + dx, y1 + dy, x2 + dx, y2 + dy, px);
}

// ---- fonts and texts ----

void Init_RFont() {
    ensure_screen();
    S().font = FONT_NORMAL;
    S().font_stack.clear();
    update_font_metrics();
}

void Pop_RFont(int code) {
    ensure_screen();
    auto& s = S();
    // Despite its name this saves the current font and switches to code; Push_RFont takes the
    // saved one back. The stack stops growing at 1000 entries.
    if (s.font_stack.size() < 1000) s.font_stack.push_back(s.font);
    s.font = code;
    update_font_metrics();
}

void Push_RFont() {
    ensure_screen();
    auto& s = S();
    // Without a saved font the current one stays.
    if (s.font_stack.empty()) return;
    s.font = s.font_stack.back();
    s.font_stack.pop_back();
    update_font_metrics();
}

int pxSFnt(int code) {
    ensure_screen();
    S().font = code;
    update_font_metrics();
    // Returns the code just set, not the former font; this switch leaves the stack alone.
    return code;
}

int Current_RFont() { return S().font; }

void pxText(int x, int y, const char* text, int length) {
    ensure_screen();
    if (!S().keep_pixels) return;
    const auto runs = split_runs(text_view(text, length));
    // y is the baseline, not the top of the text.
    if (!runs.empty()) draw_runs(x, y, runs, 0);
}

// The box only positions the text, which may run beyond it. A box shrunk to a point, as the ruler
// uses, aligns the text around that point.
void pxBTxt(int x1, int y1, int x2, int y2, const char* text, int length, int alignment) {
    ensure_screen();
    if (!S().keep_pixels) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const auto runs = split_runs(text_view(text, length));
    if (runs.empty()) return;
    auto& s = S();
    const FontSpec f = font_spec(s.font);
    select_font(s.cr.get(), f);
    const double w = runs_width(s.cr.get(), runs, f);
    cairo_font_extents_t fe;
    cairo_font_extents(s.cr.get(), &fe);
    int quarter = 0;
    if (alignment & 256) quarter = 1;
    else if (alignment & 512) quarter = 2;
    else if (alignment & 1024) quarter = 3;
    // The alignment bits work in the text's own frame: left, centre and
    // right along the reading direction (dx, dy), top, middle and bottom
    // along the glyphs' downward direction (nx, ny). Turned by a quarter the
    // text reads upwards with its top to the left; by three quarters it reads
    // downwards with its top to the right.
    static constexpr int kRead[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    static constexpr int kDown[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const int dx = kRead[quarter][0], dy = kRead[quarter][1];
    const int nx = kDown[quarter][0], ny = kDown[quarter][1];
    // The corners are projected on both directions. For quarter 1, rows 100 ... 200 become -200
    // ... -100 along the text; a centred text of width 40 starts at -170, which is row 170, and
    // reads up to row 130.
    const double a1 = dx * x1 + dy * y1, a2 = dx * x2 + dy * y2;
    const double c1 = nx * x1 + ny * y1, c2 = nx * x2 + ny * y2;
    const double along_lo = std::min(a1, a2), along_hi = std::max(a1, a2);
    const double across_lo = std::min(c1, c2), across_hi = std::max(c1, c2);
    double start;
    if (alignment & 4) start = along_hi - w;
    else if (alignment & 2) start = (along_lo + along_hi - w) / 2.0;
    else start = along_lo;
    double base;
    // Puts the middle between ascent and descent on the middle of the box, which moves the
    // baseline below it.
    if (alignment & 16) base = (across_lo + across_hi) / 2.0 + (fe.ascent - fe.descent) / 2.0;
    else if (alignment & 32) base = across_hi - fe.descent;
    else base = across_lo + fe.ascent;
    // The two directions are orthonormal: the point is start·d + base·n.
    const double x = start * dx + base * nx, y = start * dy + base * ny;
    draw_runs(x, y, runs, quarter);
}

void pxQTxX(const char* text, int length, TextBox* box) {
    ensure_screen();
    if (!box) return;
    auto& s = S();
    const std::string_view bytes = text_view(text, length);
    // The line break separates the font number from the text, so that font 1 with "2x" and font 12
    // with "x" have different keys.
    std::string key = std::to_string(s.font);
    key += '\n';
    key += bytes;
    if (const auto known = s.text_boxes.find(key); known != s.text_boxes.end()) {
        *box = known->second;
        return;
    }
    const FontSpec f = font_spec(s.font);
    select_font(s.cr.get(), f);
    cairo_font_extents_t fe;
    cairo_font_extents(s.cr.get(), &fe);
    const auto runs = split_runs(bytes);
    box->left = 0;
    box->right = static_cast<int>(std::lround(runs_width(s.cr.get(), runs, f)));
    // The box is relative to the baseline start, so its top is normally negative and its bottom
    // positive.
    box->top = -static_cast<int>(std::lround(fe.ascent));
    box->bottom = static_cast<int>(std::lround(fe.descent));
    // Emptied as a whole when full, which bounds the memory for texts that keep changing, such as
    // numbers.
    if (s.text_boxes.size() >= 4096) s.text_boxes.clear();
    s.text_boxes.emplace(std::move(key), *box);
}

int Text_Width(std::string_view text) {
    // A string_view need not end with a zero byte, which text_view relies on.
    const std::string copy(text);
    TextBox b;
    pxQTxX(copy.c_str(), -1, &b);
    return b.right - b.left;
}

int MT_String_Length(const char* text) {
    if (!text) return 0;
    int n = 0;
    for (const char* p = text; *p; ++p) {
        // Skips the same two-byte codes as split_runs; a lone 0xCE at the end counts as a
        // character in both.
        if (static_cast<unsigned char>(*p) == 0xCE && p[1]) {
            ++p;
            continue;
        }
        ++n;
    }
    return n;
}

// ---- bitmaps ----

int pxDrawDIB(const char* file, int x1, int y1, int x2, int y2) {
    // The whole bitmap is drawn, and the three -1 at the end switch transparency off.
    return draw_bitmap(file, 0, 0, -1, -1, x1, y1, x2, y2, -1, -1, -1, true);
}

int pxDrawTransparentDIB(const char* file, int x1, int y1, int x2, int y2, int, int, int key_r, int key_g,
                         int key_b) {
    return draw_bitmap(file, 0, 0, -1, -1, x1, y1, x2, y2, key_r, key_g, key_b, true);
}

int pxDrawPartialTransparentDIB(const char* file, int sx1, int sy1, int sx2, int sy2, int dx1, int dy1, int dx2,
                                int dy2, int, int, int key_r, int key_g, int key_b) {
    return draw_bitmap(file, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, key_r, key_g, key_b, false);
}

bool Bitmap_From_Bytes(std::span<const unsigned char> bytes, int* width, int* height) {
    // Decodes the picture completely, so true means that it can be drawn. On failure width and
    // height are left untouched.
    const auto bm = decode_bmp(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    if (!bm) return false;
    if (width) *width = bm->width;
    if (height) *height = bm->height;
    return true;
}

// ---- saving and restoring ----

void Save_Screen_Rectangle(int x1, int y1, int x2, int y2) {
    ensure_screen();
    normalise(x1, y1, x2, y2);
    auto& s = S();
    // At most 256 rectangles are kept; a further one pushes out the oldest, which can then no
    // longer be restored.
    if (s.saved.size() >= 256) s.saved.erase(s.saved.begin());
    SavedRect r{x1, y1, x2, y2, {}};
    copy_rect(x1, y1, x2, y2, r.pixels);
    s.saved.push_back(std::move(r));
}

void Restore_Screen_Rectangle(int x1, int y1, int x2, int y2) {
    ensure_screen();
    normalise(x1, y1, x2, y2);
    auto& s = S();
    // Searches from the newest, so nested saves of the same area come back in reverse order. All
    // four corners must match a save; without a match nothing happens.
    for (auto it = s.saved.rbegin(); it != s.saved.rend(); ++it) {
        if (it->x1 == x1 && it->y1 == y1 && it->x2 == x2 && it->y2 == y2) {
            paste_rect(x1, y1, x2, y2, it->pixels);
            // erase needs a forward iterator, and the base of the next reverse iterator points at
            // the element just found.
            s.saved.erase(std::next(it).base());
            return;
        }
    }
}

int pxQSvR(int x1, int y1, int x2, int y2) {
    normalise(x1, y1, x2, y2);
    // Four bytes per pixel with both edges included: columns 10 ... 19 and rows 0 ... 4 need 10 *
    // 5 * 4 = 200.
    return (x2 - x1 + 1) * (y2 - y1 + 1) * 4;
}

void pxSvRc(int x1, int y1, int x2, int y2, ScreenSave* save) {
    ensure_screen();
    if (!save) return;
    normalise(x1, y1, x2, y2);
    *save = ScreenSave{x1, y1, x2, y2, {}};
    // The pixels go to the caller's object, not to the internal list, so pxStRc can restore them
    // any number of times.
    copy_rect(x1, y1, x2, y2, save->pixels);
}

void pxStRc(const ScreenSave& save) {
    ensure_screen();
    if (!S().keep_pixels) return;
    paste_rect(save.x1, save.y1, save.x2, save.y2, save.pixels);
}

// ---- picture ----

int Screen_Write_Png(const char* path) {
    ensure_screen();
    if (!path || !*path || !S().keep_pixels) return 0;
    // cairo must finish pending drawing before the surface is read. The result is 1 only for a
    // file written without error.
    cairo_surface_flush(S().surface.get());
    return cairo_surface_write_to_png(S().surface.get(), path) == CAIRO_STATUS_SUCCESS ? 1 : 0;
}

unsigned char* Screen_Data(int* stride, int* width, int* height) {
    ensure_screen();
    auto& s = S();
    if (!s.surface || !s.keep_pixels) return nullptr;
    cairo_surface_flush(s.surface.get());
    if (stride) *stride = cairo_image_surface_get_stride(s.surface.get());
    if (width) *width = s.width;
    if (height) *height = s.height;
    // The pointer leads into the live surface and becomes invalid as soon as the screen is resized
    // or set up again.
    return cairo_image_surface_get_data(s.surface.get());
}

int Screen_Pixel(int x, int y) {
    ensure_screen();
    if (!S().keep_pixels) return -1;
    // -1 cannot be mistaken for a colour, since colours lie in 0 ... 0xFFFFFF.
    if (x < 0 || y < 0 || x >= S().width || y >= S().height) return -1;
    return static_cast<int>(row(y)[x] & 0xFFFFFFu);
}


ScreenDrawGuard::ScreenDrawGuard() {
    ensure_screen();
    auto& s = S();
    x1_ = s.clip_x1; y1_ = s.clip_y1; x2_ = s.clip_x2; y2_ = s.clip_y2;
    colour_ = s.colour;
    op_ = s.raster_op;
    font_ = s.font;
    pattern_ = s.line_pattern;
    fill_ = s.fill_pattern_on;
    fonts_ = s.font_stack;
    // Opens the whole screen with plain solid drawing for the guard's lifetime; colour and font
    // keep their values until the code using the guard changes them.
    s.clip_x1 = 0; s.clip_y1 = 0; s.clip_x2 = s.width - 1; s.clip_y2 = s.height - 1;
    s.raster_op = 0;
    s.line_pattern = 0xFFFFFFFFu;
    s.fill_pattern_on = false;
}

ScreenDrawGuard::~ScreenDrawGuard() {
    auto& s = S();
    // The screen may have been resized meanwhile, so the old clip is cut to the present size.
    s.clip_x1 = std::max(0, x1_); s.clip_y1 = std::max(0, y1_);
    s.clip_x2 = std::min(s.width - 1, x2_); s.clip_y2 = std::min(s.height - 1, y2_);
    s.colour = colour_;
    s.raster_op = op_;
    s.line_pattern = pattern_;
    s.fill_pattern_on = fill_;
    s.font_stack = fonts_;
    if (s.font != font_) {
        s.font = font_;
        update_font_metrics();
    }
}

// ---- scaled text along a direction ----

void pxOrnt(double angle) { S().orientation = angle; }

namespace {
double gtext_scale(double expansion, double height) {
    const FontSpec f = font_spec(FONT_NORMAL);
    // A height of 26 with expansion 1.5 gives 26 / 13 * 1.5 = 3. Values of zero or less count as
    // 1, and each factor is limited to 0.05 ... 20.
    return std::clamp(height > 0 ? height / f.size : 1.0, 0.05, 20.0) * std::clamp(expansion > 0 ? expansion : 1.0, 0.05, 20.0);
}
}  // namespace

int pxQGTX(const char* text, double expansion, double, double height) {
    ensure_screen();
    const auto runs = split_runs(text_view(text, -1));
    auto& s = S();
    const FontSpec f = font_spec(FONT_NORMAL);
    select_font(s.cr.get(), f);
    const double w = runs_width(s.cr.get(), runs, f);
    // Selects the current font again, since the measuring was done with the normal one.
    select_font(s.cr.get(), font_spec(s.font));
    return static_cast<int>(std::lround(w * gtext_scale(expansion, height)));
}

void pxGBTt(int x, int y, const char* text, int code, double expansion, double spacing, double height) {
    ensure_screen();
    if (!S().keep_pixels) return;
    const auto runs = split_runs(text_view(text, -1));
    if (runs.empty()) return;
    const int saved_font = S().font;
    // draw_runs takes its font from the state. Setting the number alone is enough, as the RFONT_
    // globals are to keep describing the caller's font.
    S().font = FONT_NORMAL;
    const double scale = gtext_scale(expansion, height);
    const double w = pxQGTX(text, expansion, spacing, height);
    // Alignment as for pxBTxt around the point, along the orientation.
    double along = 0;
    if (code & 2) along = -w / 2.0;
    else if (code & 4) along = -w;
    double across = 0;
    // 0.7 of the height serves as the height of the glyphs above the baseline: code 16 lowers the
    // baseline by half of it, code 8 by all of it.
    const double h = (height > 0 ? height : font_spec(FONT_NORMAL).size) * 0.7;
    if (code & 16) across = h / 2.0;
    else if (code & 8) across = h;
    const double a = S().orientation;
    // Turns the two shifts into the text's direction. For a quarter turn and a centred text of
    // width 100, along = -50 puts the start 50 pixels below the point, from where it reads
    // upwards.
    const double px = x + along * std::cos(a) + across * std::sin(a);
    const double py = y - along * std::sin(a) + across * std::cos(a);
    draw_runs(px, py, runs, 0, a, scale);
    S().font = saved_font;
}
