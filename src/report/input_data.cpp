// The input-data part that opens the print list: the contents line from the
// user's first text block, the graphic of the static system, and by variant the
// cross-section, the material values and the system tables (each written by its
// variant's chapter writer).

#include "report/input_data.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/component_files.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/built_up.h"
#include "report/floor.h"
#include "report/materials.h"
#include "report/print_list.h"
#include "report/reinforced_beam.h"
#include "report/system_graphic.h"

namespace {

// The lines of a user text block, each with its line end; user bytes that
// would open an inline code or end a quoted text are replaced.
std::vector<std::string> read_block_lines(int block, bool first_only) {
    // Block 0 is read from _TX0.LST, and so on. A file that cannot be opened gives no lines, just
    // like an empty one. The bytes are returned as read; Dru_Print_Text_Block passes them through
    // Kav_Plain_Text.
    std::vector<std::string> lines;
    auto f = Open_Component_File("_TX" + std::to_string(block) + ".LST", "rb");
    if (!f) return lines;
    std::string line;
    // An int, so that a 0xFF byte in the user's text is not taken for EOF.
    int c;
    while ((c = std::fgetc(f.get())) != EOF) {
        line.push_back(static_cast<char>(c));
        // In first-line mode a line is cut at 255 bytes and then has no line end; with_line_end
        // supplies it later. Full reading has no such limit.
        if (c == '\n' || (first_only && line.size() >= 255)) {
            lines.push_back(line);
            line.clear();
            if (first_only) return lines;
        }
    }
    // Keeps a last line that the file does not finish with a line end.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Without the line end the next control line of the print list would run into the user's text.
std::string with_line_end(std::string s) {
    if (s.empty() || s.back() != '\n') s.push_back('\n');
    return s;
}

// Coordinates have their origin at the centre of the section, with y upwards. The flag selects pen
// and line colour in cross_section_block.
struct Rect {
    double x1, x2, y1, y2;
    bool first_kind;
};

// The part rectangles of the section kinds, in drawing order.
std::vector<Rect> part_rectangles(const ComponentSettings& cs, double W, double H) {
    // The order of the rectangles is a contract with part_dimensions, which addresses them by
    // position: a rectangle added or moved here needs the same change there.
    const auto& b = cs.part_width;
    const auto& e = cs.part_effective_width;
    const auto& h = cs.part_height;
    std::vector<Rect> r;
    switch (cs.section_kind) {
    case 0: r = {{-W / 2, W / 2, -H / 2, H / 2, true}}; break;
    case 1:
        // The upper part is measured down from the top edge and the lower one takes the rest. With
        // H = 30 and h[1] = 10 they meet at y = 5.
        r = {{-b[0] / 2, b[0] / 2, H / 2 - h[1], H / 2, true}, {-b[0] / 2, b[0] / 2, -H / 2, H / 2 - h[1], false}};
        break;
    case 2:
        // Stacked from the bottom: h[2], then h[0], and the top layer fills what is left up to H /
        // 2.
        r = {{-b[0] / 2, b[0] / 2, -H / 2, -H / 2 + h[2], true},
             {-b[0] / 2, b[0] / 2, -H / 2 + h[2], -H / 2 + h[2] + h[0], false},
             {-b[0] / 2, b[0] / 2, -H / 2 + h[2] + h[0], H / 2, true}};
        break;
    case 3:
        // One part is anchored at the bottom edge and the other at the top, so they touch only if
        // h[0] + h[1] equals H.
        r = {{-b[0] / 2, b[0] / 2, -H / 2, -H / 2 + h[0], true}, {-b[1] / 2, b[1] / 2, H / 2 - h[1], H / 2, false}};
        break;
    case 4:
        r = {{-b[0] / 2, b[0] / 2, -H / 2, H / 2, true},
             {-b[0] / 2 - b[1], -b[0] / 2, H / 2 - h[1], H / 2, false},
             {b[0] / 2, b[0] / 2 + b[1], H / 2 - h[1], H / 2, false}};
        break;
    case 5: {
        // y is the upper edge of the next part and moves down by each part's height.
        double y = H / 2;
        r.push_back({-b[1] / 2, b[1] / 2, y - h[1], y, false});
        // If the effective width differs from the part's own, two outer pieces follow: b[1] = 60
        // and e[1] = 80 give strips from -40 to -30 and from 30 to 40. This kind therefore has
        // three, five or seven rectangles.
        if (std::fabs(b[1] - e[1]) >= 1e-5) {
            r.push_back({-e[1] / 2, -b[1] / 2, y - h[1], y, false});
            r.push_back({b[1] / 2, e[1] / 2, y - h[1], y, false});
        }
        y -= h[1];
        r.push_back({-b[0] / 2, b[0] / 2, y - h[0], y, true});
        y -= h[0];
        r.push_back({-b[2] / 2, b[2] / 2, y - h[2], y, false});
        if (std::fabs(b[2] - e[2]) >= 1e-5) {
            r.push_back({-e[2] / 2, -b[2] / 2, y - h[2], y, false});
            r.push_back({b[2] / 2, e[2] / 2, y - h[2], y, false});
        }
        break;
    }
    case 6:
        r = {{-b[0] / 2, b[0] / 2, -H / 2, H / 2, true},
             {-b[0] / 2 - b[1], -b[0] / 2, H / 2 - h[1], H / 2, false},
             {b[0] / 2, b[0] / 2 + b[1], H / 2 - h[1], H / 2, false},
             {-b[0] / 2 - b[1], -b[0] / 2, -H / 2, -H / 2 + h[1], false},
             {b[0] / 2, b[0] / 2 + b[1], -H / 2, -H / 2 + h[1], false}};
        break;
    case 7: {
        // y is the underside of the top part. The two webs end flush with its edges: b[1] = 60 and
        // b[0] = 10 put them at 20 to 30 and -30 to -20.
        const double y = H / 2 - h[1];
        r = {{-b[1] / 2, b[1] / 2, y, H / 2, false},
             {b[1] / 2 - b[0], b[1] / 2, y - h[0], y, true},
             {-b[1] / 2, -b[1] / 2 + b[0], y - h[0], y, true},
             {-b[2] / 2, b[2] / 2, y - h[0] - h[2], y - h[0], false}};
        break;
    }
    case 8:
        r = {{-b[0] - b[1] / 2, -b[1] / 2, -H / 2, H / 2, true},
             {b[1] / 2, b[1] / 2 + b[0], -H / 2, H / 2, true},
             {-b[2] / 2, b[2] / 2, H / 2 - h[2], H / 2, false},
             {-b[1] / 2, b[1] / 2, -H / 2, -H / 2 + h[1], false}};
        break;
    // An unknown kind gives no rectangles, hence no dimension lines either, and the drawing stays
    // empty.
    default: break;
    }
    return r;
}

// A dimension line of the section drawing, from left to right or from
// bottom to top.
struct DimLine {
    double x1, y1, x2, y2;
};

// The dimension lines drawn after each part rectangle (same order as
// part_rectangles). Widths stand in rows below or above the section, heights
// in columns right of it; a row or column k lies k·q outside the section.
std::vector<std::vector<DimLine>> part_dimensions(const ComponentSettings& cs, const std::vector<Rect>& r, double W,
                                                  double H, double q) {
    // One list per rectangle. Access goes through at(), so a mismatch with the rectangles throws
    // instead of writing past the end.
    std::vector<std::vector<DimLine>> d(r.size());
    // q is the scale denominator, so k is a distance in cm on paper. With H = 30, q = 10 and k =
    // 0.6 the row lies at -21, which is 6 cm in the section and 0.6 cm in the print.
    const auto below = [&](double k) { return -H / 2 - k * q; };
    const auto above = [&](double k) { return H / 2 + k * q; };
    const auto column = [&](double k) { return W / 2 + k * q; };
    const auto width = [](const Rect& p, double y) { return DimLine{p.x1, y, p.x2, y}; };
    const auto height = [](const Rect& p, double x) { return DimLine{x, p.y1, x, p.y2}; };
    const auto at = [&](std::size_t i) -> std::vector<DimLine>& { return d.at(i); };
    const auto& b = cs.part_width;
    const auto& e = cs.part_effective_width;
    switch (cs.section_kind) {
    case 0: at(0) = {height(r.at(0), column(0.6)), width(r.at(0), below(0.6))}; break;
    case 1:
        at(0) = {height(r.at(0), column(0.6))};
        // Both parts share the width b[0], so it is dimensioned once, under the lower one.
        at(1) = {height(r.at(1), column(0.6)), width(r.at(1), below(0.6))};
        break;
    case 2:
        for (std::size_t i = 0; i < 3; ++i) at(i) = {height(r.at(i), column(0.6))};
        at(2).push_back(width(r.at(2), below(0.6)));
        break;
    case 3:
        at(0) = {width(r.at(0), below(0.6)), height(r.at(0), column(0.6))};
        at(1) = {width(r.at(1), above(0.6)), height(r.at(1), column(0.6))};
        break;
    case 4:
        // The full height stands in the outer column at 1.2, clear of the side part's height at
        // 0.72.
        at(0) = {width(r.at(0), below(0.6)), height(r.at(0), column(1.2))};
        at(1) = {width(r.at(1), above(0.6))};
        at(2) = {width(r.at(2), above(0.6)), height(r.at(2), column(0.72))};
        break;
    case 5: {
        // Top flange, its outer pieces when drawn, web, bottom flange and its
        // outer pieces when drawn.
        const bool top_pieces = std::fabs(b[1] - e[1]) >= 1e-5;
        // These two tests must stay equal to those in part_rectangles; otherwise the index walk
        // below would address the wrong rectangles.
        const bool bottom_pieces = std::fabs(b[2] - e[2]) >= 1e-5;
        std::size_t i = 0;
        at(i) = {width(r.at(i), above(0.6)), height(r.at(i), column(0.72))};
        if (top_pieces) {
            // Steps over the two outer pieces. The effective width is attached to the last of them
            // and stands one row further out than the part's own width.
            i += 2;
            at(i) = {{-e[1] / 2, above(1.2), e[1] / 2, above(1.2)}};
        }
        ++i;
        at(i) = {width(r.at(i), below(0.6)), height(r.at(i), column(0.72))};
        // Remembers the bottom flange because i may move on to its outer pieces. With pieces on
        // both flanges the web is 3, the flange 4 and the last piece 6; with none they are 1 and
        // 2, and i stays on the flange.
        const std::size_t flange = ++i;
        at(i) = {width(r.at(i), below(1.2))};
        if (bottom_pieces) {
            i += 2;
            at(i) = {{-e[2] / 2, below(1.8), e[2] / 2, below(1.8)}};
        }
        // Appended, since the list already holds a width, and measured on the flange itself even
        // when it is attached to the last outer piece.
        at(i).push_back(height(r.at(flange), column(0.72)));
        break;
    }
    case 6:
        at(0) = {width(r.at(0), below(0.6)), height(r.at(0), column(1.2))};
        at(1) = {width(r.at(1), above(0.6))};
        at(2) = {width(r.at(2), above(0.6)), height(r.at(2), column(0.72))};
        at(3) = {width(r.at(3), below(0.6))};
        at(4) = {width(r.at(4), below(0.6)), height(r.at(4), column(0.72))};
        break;
    case 7:
        at(0) = {width(r.at(0), above(0.6)), height(r.at(0), column(0.72))};
        at(1) = {width(r.at(1), below(0.6))};
        at(2) = {height(r.at(2), column(0.72))};
        at(3) = {width(r.at(3), below(1.2)), height(r.at(3), column(0.72))};
        break;
    case 8: {
        // The clear height between the flanges: above the bottom flange (part
        // 1), below the top flange (part 2).
        const DimLine clear{column(0.6), r.at(3).y2, column(0.6), r.at(2).y1};
        at(0) = {width(r.at(0), below(0.6))};
        at(1) = {width(r.at(1), below(0.6)), clear, height(r.at(1), column(1.2))};
        at(2) = {height(r.at(2), column(0.6))};
        at(3) = {width(r.at(3), below(0.6)), height(r.at(3), column(0.6)), {-W / 2, above(0.6), W / 2, above(0.6)}};
        break;
    }
    default: break;
    }
    return d;
}

// The Plot_ calls here name no stream, so the caller must have pushed the file as plot stream
// beforehand. Drawing and material table end up side by side through the stored vertical position.
void cross_section_block(KavStream* file, const ComponentSettings& cs) {
    KAV_setYPositionCM(file, 4, 0.0);
    KAV_setMarginsCM(file, 1, 0.0, 0.0);
    KAV_reserveSpaceCM(file, 4.0);
    KAV_storeYPosition(file, 4);
    Kav_Heading(file, 1, "%s",
                Cp850(cs.part[0].auto_values ? "Hauptträger" : "Hauptträger (nicht nach Norm)").c_str());
    // Marks the height at which the drawing begins; the material table returns to it later.
    KAV_storeYPosition(file, 1);
    const int kind = cs.section_kind;
    // Numbers of dimension rows, each 0.6 cm high on paper. They enter both the scale and the
    // reserved height.
    int r1 = 2, r2 = 2;
    if (kind >= 3 && kind <= 6 && std::fabs(cs.part_width[1] - cs.part_effective_width[1]) >= 1e-5) r1 = 3;
    if ((kind == 5 || kind == 6) && std::fabs(cs.part_width[2] - cs.part_effective_width[2]) >= 1e-5) r2 = 3;
    double W = 0, H = 0;
    Get_Section_Overall_Size(&W, &H);
    const SectionScale scale = Section_Drawing_Scale(W, H, r1, r2);
    const double q = scale.q;
    // Paper height of rows, section and some spare room: four rows with H = 30 at 1:5 need 2.4 +
    // 6.12 + 1 = 9.52 cm.
    KAV_reserveSpaceCM(file, (r1 + r2) * 0.6 + 1.02 * H / q + 1.0);
    Kav_Text(file, "%s", Cp850(Kav_Format_String("╬bSchnitt Maßstab 1:%2.0lf╬r", q)).c_str());
    if (!scale.from_table)
        Kav_Text_Small(file, "%s",
                       Cp850("Kein Maßstab der Tabelle passt: der Schnitt ist im errechneten Maßstab gezeichnet.")
                           .c_str());
    // The window is in section units, so paper distances such as the 1.2 cm for the height columns
    // are multiplied by q.
    Plot_Begin_Graphic_Uniform(file, -1.05 * W / 2, -1.02 * H / 2 - 0.6 * r1 * q, 1.2 * q + 1.05 * W / 2,
                               1.02 * H / 2 + 0.6 * r2 * q, 1.0 / q, 0.0, nullptr);
    Plot_Record(" 6 %lf\n", 0.04);
    const std::vector<Rect> rects = part_rectangles(cs, W, H);
    const std::vector<std::vector<DimLine>> dims = part_dimensions(cs, rects, W, H, q);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& p = rects[i];
        // Set anew for each part because the dimension lines at the end of the loop body switch
        // the fill to black.
        Plot_Set_Fill_RGB(100, 62, 15);
        if (p.first_kind) {
            Plot_Set_Pen(32);
            Plot_Set_Line_RGB(218, 165, 32);
        } else {
            Plot_Set_Pen(30);
            Plot_Set_Line_RGB(205, 133, 63);
        }
        std::array<double, 4> x{p.x1, p.x2, p.x2, p.x1}, y{p.y1, p.y1, p.y2, p.y2};
        Plot_Area_If_Enabled(4, x, y);
        Plot_Polyline(4, x, y);
        Plot_Set_Fill_RGB(0, 0, 0);
        for (const DimLine& l : dims[i]) Plot_Dimension_Decimal(l.x1, l.y1, l.x2, l.y2, 0.1, 0);
    }
    Plot_Set_Line_RGB(255, 255, 255);
    Plot_Set_Fill_RGB(0, 0, 0);
    Plot_Record(" -1\n");
    // Back to the height stored before the drawing. The left margin of 9.2 cm then clears the
    // picture, whose scale was fitted to a width of 9 cm.
    KAV_restoreYPosition(file, 1);
    KAV_setYPositionCM(file, 1, -0.2);
    KAV_setMarginsCM(file, 1, 9.2, 0.0);
    KAV_setLayout(file, 4114);
    file->Write("#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n");
    // Decides the order of the material rows: part 1 comes before part 0, and part 2 is listed
    // only for kinds outside 0, 1, 3 and 4.
    std::vector<int> parts;
    if (kind == 0) parts = {0};
    else if (kind == 1 || kind == 3 || kind == 4) parts = {1, 0};
    else parts = {1, 0, 2};
    for (int p : parts) Dru_Print_Part_Material(file, p);
    file->Write("#END_OF_TEXT\n");
    KAV_setYPositionCM(file, 1, -0.6);
    KAV_setBookmark(file, 2, Cp850("Schnittgrößendefinition").c_str());
    file->Write(Cp850("#SHOWTABLE\n0 0 1\n Schnittgrößendefinition:\n 0 0 -1 -1\n"));
    file->Write("#END_OF_TEXT\n");
    KAV_setYPositionCM(file, 1, -0.8);
    KAV_setMarginsCM(file, 1, 11.0, 0.0);
    file->Write("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 5.0 0 2.5\n27 0 2.5 %FONT%\\LOADDEF.OCM\n-1\n");
}

}  // namespace

// Finds the scale at which section, dimension rows and height columns fit into 9 by 9 cm. Rows and
// columns have a fixed size on paper, so their share in section units depends on the scale sought;
// hence the repeated substitution. W = 20, H = 30 and four rows settle at 6.6 / 30.6 = 0.2157,
// about 1:4.64.
SectionScale Section_Drawing_Scale(double W, double H, int r1, int r2) {
    SectionScale out;
    double s = 1.0, next = 1.0;
    for (int round = 0; round < 999; ++round) {
        const double a = 9.0 / (1.2 / s + 1.05 * W);
        const double b = 9.0 / ((r1 + r2) * 0.6 / s + 1.02 * H);
        next = std::min(a, b);
        // Keeps the last usable s. With W = H = 0 and four rows, s grows by a factor of 3.75 per
        // round until it overflows, and the loop ends here.
        if (!(next > 0) || !std::isfinite(next)) break;
        const bool done = std::fabs(next / s - 1.0) <= 0.0001;
        s = next;
        if (done) break;
    }
    out.fitted = s;
    // Takes the first entry, in table order, that draws no larger than the fitted scale: for
    // 0.2157 a q of at least 4.64.
    for (double q : SECTION_PLOT_SCALES)
        if (1.0 / q <= s) {
            out.q = q;
            return out;
        }
    out.from_table = false;
    // Rounded up so the drawing does not outgrow its space: 1 / s = 769.2 becomes 1:770. The
    // cleared from_table makes cross_section_block print its note.
    out.q = s > 0 && std::isfinite(s) ? std::ceil(1.0 / s) : SECTION_PLOT_SCALES.back();
    return out;
}

int Dru_Print_Text_Block(KavStream* file, int block) {
    if (!file) return 0;
    if (block == 0) {
        const auto lines = read_block_lines(0, true);
        // A line of a single byte, such as a bare line end, makes no contents entry.
        if (!lines.empty() && lines[0].size() > 1)
            file->Write("#CONTENTS\n " + with_line_end(Kav_Plain_Text(lines[0])));
    } else if (block >= 1 && block <= 3) {
        // The table is written even if the block has no lines. Each user line gets a leading
        // blank, so it cannot begin in the first column, where the control words stand. Other
        // block numbers write nothing.
        KAV_setLayout(file, 4114);
        file->Write("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
        for (const std::string& line : read_block_lines(block, false))
            file->Write(" " + with_line_end(Kav_Plain_Text(line)));
        file->Write("#END_OF_TEXT\n");
    }
    return 0;
}

int Dru_Print_Input_Data(KavStream* file, double graphic_width, double graphic_height, double text_height,
                         int full) {
    if (!file) return 0;
    KAV_setLayout(file, 4115);
    KAV_setFlags(file, 640);
    Plot_Enable_Colour(1);
    Kav_Init_Headings(3, 2, 1);
    Dru_Print_Text_Block(file, 0);
    // A short print ends after the layout settings and the contents line.
    if (!full) return 0;
    // Push and pop must stay paired around the drawing, because the Plot_ functions write to the
    // stream pushed last.
    Plot_Push_Stream(file);
    Dru_Print_System_Graphic(file, graphic_width, graphic_height, text_height);
    Plot_Pop_Stream();
    const ComponentSettings& cs = Component_Settings();
    // The result is that of the variant's system chapter; an unknown variant ends with 0 after the
    // system graphic.
    switch (cs.Component_Variant) {
    case VARIANT_REINFORCED_BEAM:
        Dru_Print_Beam_Material(file);
        return Dru_Print_System_Reinforced_Beam(file);
    case VARIANT_BUILT_UP:
        // The drawing of the section can be deselected by the user; the system tables of the
        // built-up section follow either way.
        if (Dru_Is_Print_Object_Selected(nullptr, 1001)) {
            Plot_Push_Stream(file);
            cross_section_block(file, cs);
            Plot_Pop_Stream();
        }
        return Dru_Print_System_Built_Up_Section(file);
    case VARIANT_FLOOR:
        Dru_Print_Floor_Material(file);
        return Dru_Print_System_Clt_Floor(file);
    default: return 0;
    }
}
