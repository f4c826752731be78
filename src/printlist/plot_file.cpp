// The plot and CAD exchange file: the setters of the plot state (pen, filling,
// line type, font, layer) with their limits, and the frame of the file around
// the entity records of the plot writer: header, tables of colours, pens, line
// types, fonts, fillings, coordinate system and layers, the switch to the
// entities and the end mark.

#include "printlist/plot_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/numeric.h"
#include "printlist/kav_layout.h"

namespace {

// Names in the tables stand between these two single bytes, so a name such as "Folie 1" may
// contain blanks.
constexpr char Quote_Open = '\xAE', Quote_Close = '\xAF';

std::string marked_quoted(std::string_view text) {
    std::string q(1, Quote_Open);
    q += text;
    q += Quote_Close;
    return q;
}

// The format attribute needs a declaration of its own, because GCC does not accept it on a
// function definition.
void plot_printf(KavStream* s, const char* format, ...) __attribute__((format(printf, 2, 3)));
void plot_printf(KavStream* s, const char* format, ...) {
    // Writing to a null stream is silently dropped, so the table writers below do not check for
    // one themselves.
    if (!s) return;
    std::va_list args;
    va_start(args, format);
    s->VPrintf(format, args);
    va_end(args);
}

// Each colour index from 0 to colours gets seven pens, one per width, numbered 7 * colour + width
// index. Colour 2 thus owns pens 14 to 20, with 16 being its 0.35 pen. The fillings and the limit
// in Set_Plot_Pen rely on this numbering.
void write_pens(KavStream* s, int colours) {
    for (int i = 0; i <= colours; ++i) {
        const int p = 7 * i;
        plot_printf(s,
            " %d  0.180000 %d\n %d  0.200000 %d\n %d  0.350000 %d\n %d  0.500000 %d\n %d  0.750000 %d\n %d  1.000000 "
            "%d\n %d  0.020000 %d\n",
            p, i, p + 1, i, p + 2, i, p + 3, i, p + 4, i, p + 5, i, p + 6, i);
    }
}

// The twelve fonts: upright and italic of six sizes.
void write_fonts(KavStream* s, bool grey) {
    static constexpr std::array<const char*, 6> Sizes{"0.18", "0.20", "0.35", "0.50", "0.70", "1.0 "};
    static constexpr std::array<double, 6> Heights{1.8, 2.0, 3.5, 5.0, 7.0, 10.0};
    static constexpr std::array<int, 6> Bold{0, 0, 1, 0, 1, 1};
    plot_printf(s, "-fonts 12\n");
    for (int n = 0; n < 12; ++n) {
        // Even numbers are upright and odd ones italic: font 5 is the italic of size index 2, with
        // height 3.5 and the bold flag set.
        const std::size_t size = static_cast<std::size_t>(n / 2);
        const bool italic = n % 2 == 1;
        std::string name = std::string(" ") + (grey && n == 11 ? "1.00" : Sizes[size]) + "  " +
                           (italic ? "kursiv" : "normal") + "  ";
        // Both branches write the same fields; the grey table only pads the number and the height
        // to fixed widths.
        if (grey)
            plot_printf(s, " %3d %s 0 %d %9f 0.700000 3.000000 %f 1\n", n, marked_quoted(name).c_str(), Bold[size], Heights[size],
                italic ? 15.0 : 0.0);
        else
            plot_printf(s, " %d %s 0 %d %f 0.700000 3.000000 %f 1\n", n, marked_quoted(name).c_str(), Bold[size], Heights[size],
                italic ? 15.0 : 0.0);
    }
}

void write_frame_tail(KavStream* s, double x0, double y0) {
    const auto& st = Plot_State();
    // A scale of 1 gives 1:100 and a scale of 2 gives 1:50. A zero scale writes 0 instead of
    // dividing by zero.
    const double denominator = st.scale != 0 ? 100 / st.scale : 0;
    plot_printf(s, "-coordinates 1\n");
    // The origin arrives unscaled and is multiplied here, whereas the width and height handed to
    // the header writers are already scaled.
    plot_printf(s, " 0 %s %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n", marked_quoted(Kav_Format_String("1:%.0lf", denominator)).c_str(),
        denominator, x0 * st.scale, y0 * st.scale);
    plot_printf(s, "-layers 5\n");
    static constexpr std::array<const char*, 5> Layers{"Schnitt", "Bewehrung", "Verma\xE1ung", "Schraffur", "Texte"};
    for (int i = 0; i < 5; ++i)
        plot_printf(s, " %d %s 1 1 %s\n", i, marked_quoted(Kav_Format_String("Folie %d", i + 1)).c_str(),
            marked_quoted(Layers[static_cast<std::size_t>(i)]).c_str());
    plot_printf(s, "*EOT\n\n");
    // The entity section follows directly after the tables, so the counters go back to their
    // initial values for each new file.
    Plot_Entity_Counters() = PlotEntityCounters{};
}

int clamp_int(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

}  // namespace

void Set_Plot_Pen(int pen) {
    auto& st = Plot_State();
    // The limit is the last pen written by write_pens for the current colour count: with 5
    // colours, 7 * 6 - 1 = 41.
    st.pen = pen < 0 ? 0 : std::min(pen, 7 * (Plot_Colour_Count() + 1) - 1);
}

int Set_Plot_Filling(int filling) {
    auto& st = Plot_State();
    // Every negative number becomes -1, which stays distinct from filling 0. The caller gets back
    // the value actually stored.
    st.filling = filling < 0 ? -1 : std::min(filling, 3 * (Plot_Colour_Count() + 1) - 1);
    return st.filling;
}

void Set_Plot_Linetype(int type) { Plot_State().line_type = clamp_int(type, 0, 3); }
void Set_Plot_Font(int font) { Plot_State().font = clamp_int(font, 0, 11); }

void Set_Plot_Layer(int layer) {
    // The layer is not kept in the plot state but goes straight into the file, so a call without
    // an open file has no effect.
    if (Plot_State().output) plot_printf(Plot_State().output, "-setlayer %d\n", clamp_int(layer, 0, 4));
}

void Write_Plot_Header_Colour(KavStream* s, std::string_view title, double x0, double y0, double width,
                              double height) {
    const int count = Plot_Colour_Count();
    // The title is a view that need not end in a zero byte, hence the explicit length.
    plot_printf(s, "tolv-Hestaron (1.0)A\n%.*s\n%lf %lf\n0\n\n", static_cast<int>(title.size()), title.data(), width, height);
    plot_printf(s, "*TABLES\n");
    plot_printf(s, "-colors %d\n 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n", count);
    // Colours above 5 are greys in steps of 20: colour 6 is 20 20 20 and colour 8 is 60 60 60.
    for (int i = 6; i <= count; ++i) plot_printf(s, "%d  %d %d %d\n", i, 20 * (i - 5), 20 * (i - 5), 20 * (i - 5));
    plot_printf(s, "-pens %d\n", 7 * (count + 1));
    write_pens(s, count);
    plot_printf(s, "-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n");
    write_fonts(s, false);
    plot_printf(s, "-fillings %d\n", 3 * (count + 1));
    // Three fillings per colour: colour 2 gets 6, 7 and 8. The first two draw with its 0.02 pen
    // (20), the third with its 0.18 pen (14).
    for (int i = 0; i <= count; ++i) {
        plot_printf(s, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * i, 7 * i + 6);
        plot_printf(s, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * i + 1, 7 * i + 6, 7 * i + 6);
        plot_printf(s, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * i + 2, 7 * i);
    }
    write_frame_tail(s, x0, y0);
}

void Write_Plot_Header_Grey(KavStream* s, std::string_view title, double x0, double y0, double width,
                            double height) {
    // This changes the shared colour count, not a local copy. It must come before the tables and
    // stays in force afterwards for the pen and filling setters.
    Plot_Colour_Count() = 5;
    const int count = Plot_Colour_Count();
    plot_printf(s, "tolv-Hestaron (1.0)A\n%.*s\n%lf %lf\n0\n\n", static_cast<int>(title.size()), title.data(), width, height);
    plot_printf(s, "*TABLES\n");
    plot_printf(s, "-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n 5  230 230 230\n");
    // The count is 43: the 42 pens of write_pens plus the extra pen 42 written after them.
    plot_printf(s, "-pens %d\n", 7 * count + 8);
    write_pens(s, count);
    plot_printf(s, " %d  0.0001 %d\n\n", 7 * (count + 1), 5);
    plot_printf(s, "-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n4 1 0 0.1 20.0\n");
    write_fonts(s, true);
    // Eight fillings: 0 to 5 use the 0.35 pen of their colour (colour 3: pen 23), then come the
    // two written singly, 6 and 7.
    plot_printf(s, "-fillings %d\n", count + 3);
    for (int j = 0; j <= count; ++j) plot_printf(s, " %d 00.0 1 0 0.20000 %d 0\n", j, 7 * j + 2);
    plot_printf(s, " %d 0.000000 1   0 1.000000 1 0\n", count + 1);
    plot_printf(s, " %d 0.000000 1   0 10000.000000 1 4\n", count + 2);
    write_frame_tail(s, x0, y0);
}

int Open_Plot_File(KavStream* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                   std::string_view title, PlotHeaderWriter header) {
    auto& st = Plot_State();
    // Stream and scale are stored before the null check, so a null stream also detaches the
    // previous output.
    st.output = stream;
    st.scale = scale;
    if (!stream) return 0;
    // All four corners are needed, since after a rotation any of them can be the outermost.
    std::array<double, 4> x{x1, x2, x1, x2}, y{y1, y1, y2, y2};
    // A rotation by −angle about the origin.
    for (std::size_t i = 0; i < 4; ++i) {
        const double c = std::cos(angle), s = std::sin(angle);
        // Both results are computed from the old pair before it is overwritten. With an angle of
        // π/2, the point (2, 1) becomes (1, -2).
        const double xr = x[i] * c + y[i] * s, yr = -x[i] * s + y[i] * c;
        x[i] = xr;
        y[i] = yr;
    }
    const double xmin = x[static_cast<std::size_t>(Index_Of_Extreme(x, 0))];
    const double xmax = x[static_cast<std::size_t>(Index_Of_Extreme(x, 1))];
    const double ymin = y[static_cast<std::size_t>(Index_Of_Extreme(y, 0))];
    const double ymax = y[static_cast<std::size_t>(Index_Of_Extreme(y, 1))];
    // The negated minimum shifts the lowest corner to zero. A 4 by 2 rectangle at the origin,
    // turned by π/2, spans x 0 to 2 and y -4 to 0, so the header gets the offset (0, 4) and the
    // size 2 by 4 times the scale.
    if (header) header(stream, title, -xmin, -ymin, (xmax - xmin) * scale, (ymax - ymin) * scale);
    plot_printf(stream, "*ENTITIES\n");
    plot_printf(stream, "-setcoorsys 0\n");
    plot_printf(stream, "-setlayer %d\n", 0);
    // Resets what an earlier plot may have left in the state; these setters write nothing to the
    // file.
    Set_Plot_Pen(0);
    Set_Plot_Filling(0);
    Set_Plot_Linetype(0);
    Set_Plot_Font(0);
    return 0;
}

namespace {
int open_formatted(KavStream* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                   PlotHeaderWriter header, const char* format, std::va_list args) {
    std::string title = Kav_VFormat(format, args);
    // The cut counts bytes and comes before the stream check, so the length returned for a null
    // stream is at most 255.
    if (title.size() > 255) title.resize(255);
    if (!stream) {
        Plot_State().output = nullptr;
        Plot_State().scale = scale;
        return static_cast<int>(title.size());
    }
    return Open_Plot_File(stream, x1, y1, x2, y2, scale, angle, title, header);
}
}  // namespace

int Open_Plot_File_Colour(KavStream* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                          const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int r = open_formatted(stream, x1, y1, x2, y2, scale, angle, Write_Plot_Header_Colour, format, args);
    va_end(args);
    return r;
}

int Open_Plot_File_Grey(KavStream* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                        const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int r = open_formatted(stream, x1, y1, x2, y2, scale, angle, Write_Plot_Header_Grey, format, args);
    va_end(args);
    return r;
}

int Close_Plot_File() {
    auto& st = Plot_State();
    if (!st.output) return 0;
    KavStream* s = st.output;
    plot_printf(s, "*EOI\n\n");
    // The output is cleared before saving, so the plot counts as closed even if the save fails,
    // and a second call returns 0.
    st.output = nullptr;
    // A stream without a path is not saved, which counts as success.
    if (s->Path().empty()) return 0;
    return s->Save() ? 0 : -1;
}
