// Print chapters of sections imported from the cross-section program: a thin-
// walled section drawn from its nodes and lines with their tables, or from its
// wall model with the section values; a solid (polygon) section as a table of
// its values.

#include "report/imported_section_print.h"

#include "platform/codepage.h"
#include "printlist/kav_blocks.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "sections/imported_section_models.h"
#include "sections/profile_drawing.h"
#include "sections/profile_outlines.h"
#include "sections/profile_wall_models.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The profile drawing's wall model and outline set for the wall-model
// chapter: the walls with their shapes, outlined, then plotted into the
// chapter's window.
bool Build_Profile_Wall_Model(const ImportedWallModelInput& input, std::array<double, 4>* box) {
    // The model is sized up front from the node and wall counts, and the loops below fill exactly
    // those slots by position.
    const ProfileModelPtr model =
        Profile_Model_Create(static_cast<int>(input.nodes.size()), static_cast<int>(input.walls.size()));
    // Without a model or without walls the build answers false, and Write_Wall_Model_Chapter then
    // writes the line chapter instead.
    if (!model || input.walls.empty()) return false;
    // Walls name their nodes by number while the profile model wants positions. The number sits in
    // a double next to y and z, which holds any int exactly, so comparing with == is sound. With
    // duplicate numbers the first node wins; an unknown number gives -1.
    auto index_of = [&input](int number) {
        for (std::size_t i = 0; i < input.nodes.size(); ++i)
            if (input.nodes[i][0] == number) return static_cast<int>(i);
        return -1;
    };
    for (std::size_t i = 0; i < input.nodes.size(); ++i)
        Profile_Model_Set_Node(model.get(), static_cast<int>(i), input.nodes[i][1], input.nodes[i][2]);
    for (std::size_t j = 0; j < input.walls.size(); ++j) {
        const auto& w = input.walls[j];
        const int a = index_of(w.node_a), e = index_of(w.node_e);
        // One wall with an unknown end, or with the same node at both ends, rejects the whole
        // model; it is not skipped, so the drawing cannot silently lack a wall.
        if (a < 0 || e < 0 || a == e) return false;
        const auto& v = w.values;
        // The nine values are passed through in stored order, so the order built in
        // Write_Wall_Model_Chapter must match this argument list.
        Profile_Model_Set_Line(model.get(), static_cast<int>(j), a, e, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                               v[7], v[8]);
    }
    // The count and the bounds take no model: the outlines are kept by the profile drawing itself.
    // That is why the model may be released at the end of this function while Draw_Profile_Outline
    // can still plot them.
    if (!Profile_Outline_Build(model.get(), 0) || Profile_Outline_Polygon_Count() == 0) return false;
    return Profile_Outline_Bounds(&(*box)[0], &(*box)[1], &(*box)[2], &(*box)[3]) != 0;
}

// Plots whatever outline set the last build left behind, so a successful Build_Profile_Wall_Model
// has to come first, with no other build in between.
void Draw_Profile_Outline(KavStream* stream, double width, double height) {
    // The plot function writes to a C file, not to a KavStream, so its records go through a
    // temporary file that fclose releases on every way out.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
    // With no temporary file nothing is plotted; the caller still completes its graphic block
    // around the gap.
    if (!f) return;
    Profile_Outline_Plot(f.get(), 0, 0, width, height);
    // A file opened for update needs a repositioning between writing and reading; this also sets
    // the reading to the first record.
    std::rewind(f.get());
    std::string bytes;
    char piece[4096];
    for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, f.get())) > 0;) bytes.append(piece, n);
    stream->Write(bytes);
}

// Has to stand before Imported_Wall_Model_Drawer, which is copied from it during static
// initialisation: within one source file that runs in order of definition.
const ImportedWallModelDrawer kProfileDrawer{&Build_Profile_Wall_Model, &Draw_Profile_Outline};

// The print's settings: the picture scale is the factor of the graphic-size
// value of the thin-walled chapter.
struct ImportedPrintSettings {
    // Multiplied by the picture's width and height. A 7 by 9 picture gives 1710 * 63 = 107730.
    int picture_scale = 1710;
};
ImportedPrintSettings Print_Settings;

constexpr double kRadianToDegree = 57.29577951308232;

// Coordinates are in cm as in the exchange text; the line chapter multiplies them by 10 wherever
// it prints or draws mm.
struct Node {
    int number = 0;
    double y = 0, z = 0;
};
struct Wall {
    // Read_Line_Model resolves a and e once, so later code can index the node list without a
    // check. The table of lines turns them back into node numbers.
    int number = 0, a = 0, e = 0;   // node indices
    double t = 0;
};
struct LineModel {
    std::vector<Node> nodes;
    std::vector<Wall> walls;
};

// Nodes and lines of the text; nullopt when a block is missing, cannot be
// read or a line names a node that is not there.
std::optional<LineModel> Read_Line_Model(const ImportedSection* section) {
    // Reads the two blocks strictly: one short or unreadable line discards everything, so a caller
    // gets either the complete model or none.
    LineModel m;
    ImportedTextScanner scan(section);
    int n = 0;
    if (!scan.Find_Block("NODES", &n)) return std::nullopt;
    for (int i = 0; i < n; ++i) {
        const auto line = scan.Next_Line();
        if (!line) return std::nullopt;
        ImportedLineFields f(*line);
        Node p;
        // The fields are consumed from left to right and the chain stops at the first failure, so
        // the order of these calls is the column order of the block.
        if (!f.Int(&p.number) || !f.Real(&p.y) || !f.Real(&p.z)) return std::nullopt;
        m.nodes.push_back(p);
    }
    // A fresh scanner makes the search for LINES independent of where reading the nodes stopped.
    scan = ImportedTextScanner(section);
    int count = 0;
    if (!scan.Find_Block("LINES", &count)) return std::nullopt;
    // Turns a node number into its position; the first of several equal numbers is taken.
    auto index_of = [&m](int number) {
        for (std::size_t i = 0; i < m.nodes.size(); ++i)
            if (m.nodes[i].number == number) return static_cast<int>(i);
        return -1;
    };
    for (int i = 0; i < count; ++i) {
        const auto line = scan.Next_Line();
        if (!line) return std::nullopt;
        ImportedLineFields f(*line);
        Wall w;
        int a = 0, e = 0;
        if (!f.Int(&w.number) || !f.Int(&a) || !f.Int(&e) || !f.Real(&w.t)) return std::nullopt;
        w.a = index_of(a);
        w.e = index_of(e);
        // This check is what lets the chapter use a and e as indices without testing them again.
        if (w.a < 0 || w.e < 0) return std::nullopt;
        m.walls.push_back(w);
    }
    return m;
}

std::string Plain_Name(const ImportedSection* section) {
    return Kav_Plain_Text(Imported_Section_Line_Name(section));
}

// The kind is given as ordinary source text and converted to code page 850 here, whereas the fixed
// parts already contain the raw code bytes and must not be converted again.
void Heading_Lines(KavStream* s, const ImportedSection* section, const char* kind) {
    s->Write("1 0 1\n");
    s->Write(" Sonderquerschnitt: " + Plain_Name(section) + "\n");
    s->Write(" importiert aus dem Programm \xCEH" "5M-ZENT\xCEr,  Typ: " + Cp850(kind) + "\n");
}

struct ValueRow {
    const char* key;
    const char* label;   // code page 850 bytes with inline codes
    const char* unit;
};

// The values the chapters print, with their labels and units.
const ValueRow kAreaRow = {".A__", " A     =", " cm\xCE/2\xCEr"};
// The stored angle is in radians; Value_Row recognises this key and prints degrees.
const ValueRow kAngleRow = {".ALF", " \xBA     =", " \xF8"};
const ValueRow kInertiaRows[] = {
    {".I11", " I\xCE\\" "1\xCEr    =", " cm\xCE/4\xCEr"},
    {".I22", " I\xCE\\" "2\xCEr    =", " cm\xCE/4\xCEr"},
    {".W1+", " W\xCE\\" "1+\xCEr   =", " cm\xCE/3\xCEr"},
    {".W1-", " W\xCE\\" "1-\xCEr   =", " cm\xCE/3\xCEr"},
    {".W2+", " W\xCE\\" "2+\xCEr   =", " cm\xCE/3\xCEr"},
    {".W2-", " W\xCE\\" "2-\xCEr   =", " cm\xCE/3\xCEr"},
};
// Stands apart from the warping rows because the wall-model chapter prints it regardless of the
// shear-centre flag. The polygon chapter leaves it out.
const ValueRow kTorsionRow = {".IT_", " I\xCE\\T\xCEr    =", " cm\xCE/4\xCEr"};
// Printed only with IMPORTED_PRINT_SHEAR_CENTRE.
const ValueRow kWarpingRows[] = {
    {".CM_", " I\xCE\\w\xCEr    =", " cm\xCE/6\xCEr"},
    {".iM_", " i\xCE\\M\xCEr    =", " cm"},
    {".r1_", " r\xCE\\" "1\xCEr    =", " cm"},
    {".r2_", " r\xCE\\" "2\xCEr    =", " cm"},
    {".rom", " r\xCE\\w\xCEr    =", " cm"},
};

// Prints one value with label and unit. A key the section does not have drops the whole row, so
// the tables shrink instead of showing a made-up zero.
void Value_Row(KavStream* s, const ImportedSection* section, const ValueRow& row) {
    double v = 0;
    if (!Get_Imported_Section_Value(section, row.key, &v)) return;
    const std::string key = row.key;
    if (key == ".ALF") v *= kRadianToDegree;
    // Section moduli may be stored with a sign for their side of the axis; the label already names
    // the side, so -12.5 is printed as 12.50.
    if (key.starts_with(".W")) v = std::fabs(v);
    s->Write(row.label);
    s->Printf("%12.2f", v);
    s->Write(std::string(row.unit) + "\n");
}

// For running text that cannot drop a value: a missing key reads as 0 here, unlike in Value_Row,
// where the row disappears.
double Value_Or_Zero(const ImportedSection* section, const char* key) {
    double v = 0;
    return Get_Imported_Section_Value(section, key, &v) ? v : 0;
}

}  // namespace

ImportedWallModelDrawer Imported_Wall_Model_Drawer = kProfileDrawer;

void Set_Imported_Picture_Scale(int scale) { Print_Settings.picture_scale = scale; }
int Get_Imported_Picture_Scale() { return Print_Settings.picture_scale; }

// Puts back both pieces of changeable state of these chapters, the picture scale and the drawer.
void Reset_Imported_Section_Print() {
    Print_Settings = {};
    Imported_Wall_Model_Drawer = kProfileDrawer;
}

// The second point gives only a direction, since the vector is normalised. Start and extents are
// in the section's unit and are multiplied by the factor on output; the size is already in output
// units.
void Write_Axis_Arrow(KavStream* s, double y0, double z0, double y1, double z1, const char* label, double ymin,
                      double ymax, double zmin, double zmax, double factor, double size) {
    if (!s) return;
    const double dy = y1 - y0, dz = z1 - z0, length = std::hypot(dy, dz);
    // Two equal points have no direction and would divide by zero below.
    if (length <= 0) return;
    const double uy = dy / length, uz = dz / length;
    // Example: start (0, 0) with extents -5 to 5 and -10 to 10 gives a shaft of 2.5, or 25 after a
    // factor of 10. A start outside the extents would make the smallest distance negative; it is
    // held at 0, and head and label then sit at the start.
    const double shaft = std::max(0.0, 0.5 * std::min({y0 - ymin, ymax - y0, z0 - zmin, zmax - z0}));
    const double sy = (y0 + shaft * uy) * factor, sz = (z0 + shaft * uz) * factor;
    s->Write(" 6 0.04\n");
    s->Printf(" 1 %f %f %f %f\n", y0 * factor, z0 * factor, sy, sz);
    s->Write(" 6 0.01\n");
    s->Write(" 20 10\n");
    // The head is a triangle: its tip 0.3 sizes ahead of the shaft end, its two base corners 0.1
    // sizes to either side. For an arrow along y the corners differ only in z.
    s->Printf("18 3 %f %f %f %f %f %f\n", sy + 0.3 * size * uy, sz + 0.3 * size * uz, sy - 0.1 * size * uz,
              sz + 0.1 * size * uy, sy + 0.1 * size * uz, sz - 0.1 * size * uy);
    s->Write(" 7 5\n");
    s->Write(" 23 0 0\n");
    const double ly = sy + 0.6 * size * uy, lz = sz + 0.6 * size * uz;
    // The label stands between quoting bytes, so it goes through Kav_Plain_Text first; a null
    // label becomes an empty text.
    s->Printf(" 9 %f %f %f %f 210 \xAE%s\xAF\n", ly, lz, ly, lz, Kav_Plain_Text(label ? label : "").c_str());
}

// Of the flags only IMPORTED_PRINT_NO_HEADING matters here. The model is read and measured before
// the first write, so a section that cannot be drawn leaves the stream untouched.
void Write_Line_Chapter(KavStream* s, const ImportedSection* section, int flags) {
    if (!s || !section) return;
    const auto model = Read_Line_Model(section);
    if (!model || model->nodes.empty()) return;
    const auto& nodes = model->nodes;
    double ymin = nodes[0].y, ymax = nodes[0].y, zmin = nodes[0].z, zmax = nodes[0].z, tmax = 0;
    for (const auto& p : nodes) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
        zmin = std::min(zmin, p.z);
        zmax = std::max(zmax, p.z);
    }
    for (const auto& w : model->walls) tmax = std::max(tmax, w.t);
    // Nodes lie on the wall axes, so a flat plate has no extent across its plane. Adding the
    // greatest thickness gives it one: nodes 10 cm apart with t = 0.5 measure 10.5 by 0.5. The
    // enlarged limits also bound the axis arrows below.
    ymax += tmax;
    zmax += tmax;
    double e = ymax - ymin, g = zmax - zmin;
    // Solves (e + x)(g + x) = 1.5 * e * g for x, a border of equal size in both directions that
    // makes the window half as large again in area. For e = g = 10, x = 2.247 and 12.247 squared
    // is 150. If one extent is 0, x is 0 too, and the check below still sees it.
    const double grow = std::sqrt((e + g) * (e + g) / 4 + e * g / 2) - (e + g) / 2;
    e += grow;
    g += grow;
    // Written as negated comparisons so that a NaN extent is turned away as well.
    if (!(e > 0) || !(g > 0)) return;   // a section without extent has no picture
    double width = 0, height = 0, margin = 0;
    // Fits the window into 7 by 9 with its proportions kept. 20 by 10 is bound by the width and
    // becomes 7 by 3.5; 10 by 20 is bound by the height and becomes 4.5 by 9. The margin is the
    // picture width plus 1.5, so the tables start to the right of the picture.
    if (e * 9 > 7 * g) {
        width = 7;
        height = g * 7 / e;
        margin = 8.5;
    } else {
        height = 9;
        width = e * 9 / g;
        margin = width + 1.5;
    }
    // Clamped before the cast because converting a double beyond the int range is undefined; a
    // large picture scale could reach that.
    const int size = static_cast<int>(std::clamp(Print_Settings.picture_scale * width * height, -2e9, 2e9));
    const double cy = (ymin + ymax) / 2, cz = (zmin + zmax) / 2;
    // Millimetres of the section per unit of picture width: e = 14 on a width of 7 gives 20. Label
    // offsets and arrow heads are multiples of u and so look the same size for small and large
    // sections.
    const double u = 10 * e / width;

    Kav_Write_Set_Flags(s, 4295);
    Kav_Write_Set_Y_Position(s, 768, "1");
    s->Write("#SHOWGRAFIC\n");
    if (flags & IMPORTED_PRINT_NO_HEADING)
        s->Write("0 0 0\n");
    else
        Heading_Lines(s, section, "dünnwandig");
    s->Write("0 0 0\n");
    s->Printf("%d\n", size);
    // The window is centred on the extents and given in mm like the coordinates that follow, with
    // the larger limit first on both axes.
    s->Printf("%f %f %f %f\n", (cy + e / 2) * 10, (cy - e / 2) * 10, (cz + g / 2) * 10, (cz - g / 2) * 10);
    s->Write("20 11\n");

    // The strips, four corners each, in mm: right face at A and E, left face
    // at E and A.
    struct Strip {
        std::array<double, 8> c{};
        double ya, za, ye, ze;
        int number;
    };
    // Kept for a second pass: all strips are filled first and get their edges, axes and numbers
    // afterwards, so no fill covers the lines of a neighbour.
    std::vector<Strip> strips;
    for (const auto& w : model->walls) {
        const Node& a = nodes[static_cast<std::size_t>(w.a)];
        const Node& b = nodes[static_cast<std::size_t>(w.e)];
        const double dy = b.y - a.y, dz = b.z - a.z, length = std::hypot(dy, dz);
        // A wall without length has no direction to offset. It is missing from the picture but
        // still listed in the table of lines.
        if (length <= 0) continue;
        // Half the thickness along the wall's normal. A wall from (0, 0) to (10, 0) with t = 1
        // gives oy = 0 and oz = 0.5, hence the corners (0, -5), (100, -5), (100, 5), (0, 5) in mm.
        const double oy = w.t / 2 * dz / length, oz = w.t / 2 * dy / length;
        Strip st{{(a.y + oy) * 10, (a.z - oz) * 10, (b.y + oy) * 10, (b.z - oz) * 10, (b.y - oy) * 10,
                  (b.z + oz) * 10, (a.y - oy) * 10, (a.z + oz) * 10},
                 a.y * 10, a.z * 10, b.y * 10, b.z * 10, w.number};
        strips.push_back(st);
        s->Write("18 4\n");
        s->Printf("%.2f %.2f  %.2f %.2f  %.2f %.2f  %.2f %.2f\n", st.c[0], st.c[1], st.c[2], st.c[3], st.c[4], st.c[5],
                  st.c[6], st.c[7]);
    }
    s->Write(" 7 3\n 20 0\n 21 1\n 23 1 0\n");
    for (const auto& st : strips) {
        s->Write(" 6 0.01\n");
        for (int k = 0; k < 4; ++k) {
            // The modulo joins the fourth corner to the first and closes the outline.
            const int n = (k + 1) % 4;
            s->Printf(" 1 %f %f %f %f\n", st.c[2 * k], st.c[2 * k + 1], st.c[2 * n], st.c[2 * n + 1]);
        }
        s->Write(" 6 0.03\n");
        s->Printf(" 1 %f %f %f %f\n", st.ya, st.za, st.ye, st.ze);
        s->Write(" 4 1\n");
        const double my = (st.ya + st.ye) / 2, mz = (st.za + st.ze) / 2;
        s->Printf(" 9 %f %f %f %f 210 \xAE%d \xAF\n", my, mz, my, mz, st.number);
    }
    s->Write(" 7 2\n");
    for (const auto& p : nodes) {
        s->Printf(" 34 %f %f Global_Node_Mask\n", p.y * 10, p.z * 10);
        const double ly = p.y * 10 - 0.2 * u, lz = p.z * 10 - 0.1 * u;
        s->Printf(" 9 %f %f %f %f 210 \xAE %d  \xAF\n", ly, lz, ly, lz, p.number);
    }
    double ey = 0, ez = 0;
    // Both coordinates are needed; with either one missing, axes and centroid mark are left out
    // and the tables still follow.
    if (Get_Imported_Section_Value(section, ".EY_", &ey) && Get_Imported_Section_Value(section, ".EZ_", &ez)) {
        // The arrows run along +y and +z from the centroid; the principal axis angle does not
        // enter.
        Write_Axis_Arrow(s, ey, ez, ey + 1, ez, "m", ymin, ymax, zmin, zmax, 10, u);
        Write_Axis_Arrow(s, ey, ez, ey, ez + 1, "n", ymin, ymax, zmin, zmax, 10, u);
        s->Printf(" 34 %f %f Global_Node_Mask\n", ey * 10, ez * 10);
        const double ly = ey * 10 - 0.3 * u, lz = ez * 10 - 0.1 * u;
        s->Printf(" 9 %f %f %f %f 210 \xAES\xAF\n", ly, lz, ly, lz);
    }
    s->Write("-1\n\n");
    // Holds for both tables and is taken back after the second one, so that later chapters start
    // at the normal margin.
    Kav_Write_Set_Margins(s, 257, margin);
    Kav_Write_Set_Y_Position(s, 1024, "1");
    if (!(flags & IMPORTED_PRINT_NO_HEADING)) Kav_Write_Set_Y_Position(s, 256, "1.0");

    s->Write("#SHOWTABLE\n 0 1 0\n Punktkoordinaten\n 1 1 -1 -1 1\n 5.4\n");
    s->Write("   Nr.      y       z\n    -      mm      mm\n");
    // The literal is split after the hex escape because b is itself a hex digit and would be read
    // as part of it.
    for (const auto& p : nodes) s->Printf(" \xCE" "b%4d\xCEr%8.1f%8.1f\n", p.number, p.y * 10, p.z * 10);
    s->Write("#END_OF_TEXT\n");
    s->Write("#SHOWTABLE\n 0 1 0\n Linienelemente\n 1 1 -1 -1 1\n 5.4\n");
    s->Write("   Nr.  PktA PktE Dicke\n    -     -    -    mm\n");
    // Prints the node numbers of the exchange text, not the positions stored in the wall.
    for (const auto& w : model->walls)
        s->Printf(" \xCE" "b%4d\xCEr%5d%5d %6.1f\n", w.number, nodes[static_cast<std::size_t>(w.a)].number,
                  nodes[static_cast<std::size_t>(w.e)].number, w.t * 10);
    s->Write("#END_OF_TEXT\n");
    Kav_Write_Reset_Margins(s, 257);
    Kav_Write_Set_Y_Position(s, 4, "0");
}

// Nothing reaches the stream until the model has been built, so falling back to the line chapter
// never leaves half a chapter behind.
void Write_Wall_Model_Chapter(KavStream* s, const ImportedSection* section, int flags) {
    if (!s || !section) return;
    ImportedWallModelInput input;
    bool built = false;
    std::array<double, 4> box{};
    ImportedTextScanner scan(section);
    int n = 0;
    // The drawer can be replaced from outside, and calling an empty std::function throws, so both
    // halves are tested before any work is done.
    if (scan.Find_Block("NEWLINES") && Imported_Wall_Model_Drawer.build && Imported_Wall_Model_Drawer.draw) {
        bool readable = true;
        while (auto line = scan.Next_Line()) {
            ImportedLineFields f(*line);
            int number = 0, a = 0, e = 0, k = 0;
            std::array<double, 7> d{};
            double a1 = 0, a2 = 0;
            if (!f.Int(&number)) {
                readable = false;
                break;
            }
            // The block is closed by a negative number, not by a count; the end of the text also
            // ends the loop.
            if (number < 0) break;
            // Column order: number, two nodes, two skipped integers, d1 to d3, k, d4 to d7, one
            // skipped integer, a1, a2. A line that does not fit makes the whole block unreadable,
            // even if its k would have left it out.
            if (!f.Int(&a) || !f.Int(&e) || !f.Skip_Int() || !f.Skip_Int() || !f.Real(&d[0]) || !f.Real(&d[1]) ||
                !f.Real(&d[2]) || !f.Int(&k) || !f.Real(&d[3]) || !f.Real(&d[4]) || !f.Real(&d[5]) ||
                !f.Real(&d[6]) || !f.Skip_Int() || !f.Real(&a1) || !f.Real(&a2)) {
                readable = false;
                break;
            }
            if (k != 0) continue;
            // Rearranges the columns into the order that Build_Profile_Wall_Model hands on
            // unchanged.
            input.walls.push_back({a, e, {d[2], d[0], d[1], a1, a2, d[3], d[5], d[4], d[6]}});
        }
        ImportedTextScanner nodes(section);
        if (readable && nodes.Find_Block("NODES", &n)) {
            double ey = 0, ez = 0;
            Imported_Section_Centroid(section, &ey, &ez);
            for (int i = 0; i < n && readable; ++i) {
                const auto line = nodes.Next_Line();
                int number = 0;
                double y = 0, z = 0;
                // The line has to be tested before its fields can be built, so the number is read
                // from a temporary; the second reader starts over and skips it.
                readable = line && ImportedLineFields(*line).Int(&number);
                if (readable) {
                    ImportedLineFields f(*line);
                    readable = f.Skip_Int() && f.Real(&y) && f.Real(&z);
                }
                if (readable) input.nodes.push_back({static_cast<double>(number), y - ey, z - ez});
            }
            built = readable && Imported_Wall_Model_Drawer.build(input, &box);
        }
    }
    // Without a successful build the box still holds zeros or is disregarded through the built
    // flag; a box with no width or height also leads to the line chapter.
    const double bw = box[1] - box[0], bh = box[3] - box[2];
    if (!built || !(bw > 0) || !(bh > 0)) {
        // The flags are passed on, so the heading stays suppressed if that was asked for; unit and
        // shear-centre flags have no effect there.
        Write_Line_Chapter(s, section, flags);
        return;
    }
    const double r = bw / bh;
    // Fits the outline box into 6 by 4.5 with its proportions kept: a ratio of 2 gives 6 by 3, a
    // ratio of 1 gives 4.5 by 4.5.
    const double width = r > 4.0 / 3 ? 6 : 4.5 * r, height = r > 4.0 / 3 ? 6 / r : 4.5;

    s->Write("#SHOWTABLE\n");
    if (flags & IMPORTED_PRINT_NO_HEADING)
        s->Write("0 0 0\n");
    else
        Heading_Lines(s, section, "dünnwandig");
    s->Write(" 0 0 -1 -1 0\n");
    const bool mm = (flags & IMPORTED_PRINT_MM) != 0;
    const char* unit = mm ? "mm" : "cm";
    // Values are stored in cm: 12.5 prints as 125.0 with the mm flag and as 12.50 without it.
    auto length = [mm](double v) { return Kav_Format_String(mm ? "%.1f" : "%.2f", mm ? v * 10 : v); };
    const double ymin = Value_Or_Zero(section, ".YMN"), ymax = Value_Or_Zero(section, ".YMX");
    const double zmin = Value_Or_Zero(section, ".ZMN"), zmax = Value_Or_Zero(section, ".ZMX");
    const double ey = Value_Or_Zero(section, ".EY_"), ez = Value_Or_Zero(section, ".EZ_");
    s->Write(" Querschnittsabmessungen:  y = " + length(ymin) + " ... " + length(ymax) + " " + unit + ",  z = " +
             length(zmin) + " ... " + length(zmax) + " " + unit + "\n");
    s->Write(Cp850(" Querschnittsbreite/höhe:  ") + "b = " + length(ymax - ymin) + " " + unit +
             ",  h = " + length(zmax - zmin) + " " + unit + "\n");
    s->Write(" Schwerpunkt, Hauptachsendrehwinkel:  e\xCE\\y\xCEr = " + length(ey) + " " + unit + ",  e\xCE\\z\xCEr = " +
             length(ez) + " " + unit + ",  \xBA = " +
             Kav_Format_String("%.2f", Value_Or_Zero(section, ".ALF") * kRadianToDegree) + " \xF8\n");
    if (flags & IMPORTED_PRINT_SHEAR_CENTRE)
        s->Write(" Abstand Schubmittelpunkt vom Schwerpunkt:  y\xCE\\M\xCEr = " +
                 length(Value_Or_Zero(section, ".YM_") - ey) + " " + unit + ",  z\xCE\\M\xCEr = " +
                 length(Value_Or_Zero(section, ".ZM_") - ez) + " " + unit + "\n");
    s->Write("#END_OF_TEXT\n");
    Kav_Write_Set_Flags(s, 4231);
    Kav_Write_Set_Y_Position(s, 768, "1");
    s->Write("#SHOWGRAFIC\n0 0 0\n0 0 0\n");
    s->Printf("%d\n", -1);
    s->Printf("%f %f %f %f\n", 0.0, width, 0.0, height);
    // Relies on the outlines still being those of the build above.
    Imported_Wall_Model_Drawer.draw(s, width, height);
    s->Printf("%d\n", -1);
    Kav_Write_Set_Margins(s, 257, 8.5);
    Kav_Write_Set_Y_Position(s, 1024, "1");
    Kav_Write_Set_Y_Position(s, 256, "-0.25");
    s->Write("#SHOWTABLE\n0 0 0\n 0 0 -1 -1 0\n");
    Value_Row(s, section, kAreaRow);
    for (const auto& row : kInertiaRows) Value_Row(s, section, row);
    Value_Row(s, section, kTorsionRow);
    if (flags & IMPORTED_PRINT_SHEAR_CENTRE)
        for (const auto& row : kWarpingRows) Value_Row(s, section, row);
    s->Write("#END_OF_TEXT\n");
    Kav_Write_Reset_Margins(s, 257);
    Kav_Write_Set_Y_Position(s, 4, "0");
}

// The angle has a row of its own here because this chapter has no line of dimensions to carry it.
void Write_Polygon_Chapter(KavStream* s, const ImportedSection* section) {
    if (!s || !section) return;
    s->Write("#SHOWTABLE\n");
    Heading_Lines(s, section, "dickwandig (ohne Abbildung)");
    s->Write(" 1 0 -1 -1 0\n");
    s->Write(" Kennwerte\n");
    Value_Row(s, section, kAreaRow);
    Value_Row(s, section, kAngleRow);
    for (const auto& row : kInertiaRows) Value_Row(s, section, row);
    s->Write("#END_OF_TEXT\n");
}

// Only the wall-model bit is looked at; null arguments are dealt with in the chapters themselves.
void Write_Imported_Section_Chapter(KavStream* s, const ImportedSection* section, int flags) {
    if (flags & IMPORTED_PRINT_WALL_MODEL)
        Write_Wall_Model_Chapter(s, section, flags);
    else
        Write_Line_Chapter(s, section, flags);
}

void Write_Imported_Section_Chapter_Plain(KavStream* s, const ImportedSection* section) {
    Write_Line_Chapter(s, section, 0);
}

void Print_Marked_Imported_Sections(KavStream* s, int flags) {
    for (const auto& r : Imported_Section_List) {
        if (!r->print_mark) continue;
        // Every kind other than thin-walled goes to the polygon chapter, so a new kind would land
        // there too.
        if (r->kind == IMPORTED_KIND_THIN_WALLED)
            Write_Imported_Section_Chapter(s, r.get(), flags);
        else
            Write_Polygon_Chapter(s, r.get());
    }
}

// Same walk without flags: thin-walled sections get the line chapter with heading, never the wall
// model.
void Print_Marked_Imported_Sections_Plain(KavStream* s) {
    for (const auto& r : Imported_Section_List) {
        if (!r->print_mark) continue;
        if (r->kind == IMPORTED_KIND_THIN_WALLED)
            Write_Line_Chapter(s, r.get(), 0);
        else
            Write_Polygon_Chapter(s, r.get());
    }
}
