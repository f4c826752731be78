// Steel section values: one entry that turns the description of a steel cross-
// section (given values, shape code with dimensions, rolled profile by name,
// flat or round bar, imported section) into the section values, the stress
// points with their unit-stress factors and the plates with their c/t ratios;
// the line models of the profile families; the stresses at the points for a set
// of internal forces and the plate edge stresses.

#include "steel/steel_section_values.h"

#include "base/textfile.h"
#include "steel/imported_profile_text.h"
#include "sections/imported_exchange.h"
#include "sections/profile_table.h"
#include "sections/simple_shapes.h"
#include "sections/thinwall_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

// Names the section whose results now sit in Steel_Section_Cache, Section_Outline and
// Dwqb_Section_Values. Compute compares a new key with it and skips the work when both agree.
SteelSectionKey Steel_Section_Cache_Key;
// Bits 0x02 to 0x10 let values from the profile table take the place of computed ones; the same
// bits shifted up by 12 do so for shape codes. The default 0x1E therefore switches on the table
// groups and leaves shape codes to the analysis. The options are not part of the section key, so
// after changing them call Invalidate_Steel_Section_Cache, or a kept section still shows the old
// choice.
int Steel_Section_Options = 0x1E;

// Dimensions and placement are compared exactly, without a tolerance. The mode belongs to the key
// as well, so the same section in another mode is computed again.
bool operator==(const SteelSectionKey& a, const SteelSectionKey& b) {
    if (a.kind != b.kind || a.profile_number != b.profile_number || a.placed != b.placed || a.mode != b.mode ||
        a.values != b.values || a.placement != b.placement || a.name != b.name || a.turned != b.turned)
        return false;
    // The text of an imported block can be up to 1 MiB long, so it is compared last, when
    // everything else already agrees.
    return a.extra == b.extra;
}

void Write_Section_Text_Line(std::FILE* stream, const std::string& text) {
    if (stream) std::fprintf(stream, " %s\n", text.c_str());
}

// Spoils just the key, with a kind no section may use. The old results stay readable until the
// next calculation, which then finds no match and starts afresh.
void Invalidate_Steel_Section_Cache() { Steel_Section_Cache_Key.kind = 99999; }

// Clears the results but not the key. The cosine must be 1 for an angle of zero, since the plane
// bending step multiplies forces by it directly.
void Clear_Steel_Section_Cache() {
    Steel_Section_Cache = SteelSectionResult{};
    Steel_Section_Cache.cos_alpha = 1.0;
}

// Fills v in the order the line models expect and returns how many leading values count. With d
// null the values are zero, but name and count are still delivered. Kinds without a name of their
// own leave `name` as it was, which Make_Section_Key uses to tell them apart.
int Get_Shape_Code_Values(int kind, std::array<float, 36>& v, const float* d, std::string& name) {
    v.fill(0.0f);
    auto copy = [&](int n) {
        for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = d ? d[i] : 0.0f;
        return n;
    };
    switch (kind) {
    case 8: name = "Q31"; return copy(8);
    case 9: name = "Q23"; return copy(8);
    case 10: name = "Q24"; return copy(8);
    case 13: name = "Q22"; return copy(6);
    case 6:
        name = "Z-Querschnitt  ";
        // The second dimension is the width of one flange, while Model_Z wants the overall width.
        // Both flanges share the web thickness, so it is taken off once: flanges of 80 with a web
        // of 10 give 2 * 80 - 10 = 150.
        if (d) v = {d[0], 2 * d[1] - d[2], d[2], d[3]};
        return 4;
    case 1: case 14: name = "I-Querschnitt  "; return copy(4);
    case 2: name = "T-Querschnitt  "; return copy(4);
    case 3: name = "U-Querschnitt  "; return copy(4);
    case 4: name = "M-Querschnitt  "; return copy(4);
    case 5: name = "L-Querschnitt  "; return copy(4);
    case 7: name = "R-Querschnitt  "; return copy(4);
    default: return copy(4);
    }
}

namespace {

// Short names for the shared records that the builders below fill in place. They hold one section
// at a time, so results must be read before another section is calculated.
SectionOutlineRecord& O = Section_Outline;
SteelSectionResult& C = Steel_Section_Cache;
DwqbSectionValuesRecord& D = Dwqb_Section_Values;

// Nodes are numbered from 1 in the order they are added, and the models pass these numbers to
// Add_Wall. Inserting a node in the middle of a model shifts the numbers of the later ones.
void Add_Node(double y, double z) {
    const int i = O.n_nodes++;
    O.node_number[static_cast<std::size_t>(i)] = i + 1;
    O.node_y[static_cast<std::size_t>(i)] = static_cast<float>(y);
    O.node_z[static_cast<std::size_t>(i)] = static_cast<float>(z);
}

// Takes node numbers from 1 and stores indices from 0. The direction of a wall matters: in the
// models below plate kind 0 has its free edge at `from`, kind 1 at `to`, kind 2 is held at both
// ends, and -1 marks the walls of a tube.
void Add_Wall(int from, int to, double t, int plate_kind, double ct) {
    const std::size_t w = static_cast<std::size_t>(O.n_walls++);
    O.wall_number[w] = static_cast<int>(w) + 1;
    O.wall_start[w] = from - 1;
    O.wall_end[w] = to - 1;
    O.wall_t[w] = static_cast<float>(t);
    C.plate_kind[w] = plate_kind;
    C.plate_ct[w] = ct;
    // The two plate edges are stress points of this wall, the second lying 30 points after the
    // first. Get_Section_Plate reads the edge stresses there, so the indices must follow the point
    // layout of the analysis.
    C.plate_ends[w] = {static_cast<int>(w) * kPointsPerWall, static_cast<int>(w) * kPointsPerWall + 30};
    // Two zeros mean that the plate edges lie exactly at the two points, with no interpolation
    // between them.
    C.plate_positions[w] = {0.0, 0.0};
    C.plate_count = O.n_walls;
}

// Ignores case in s only, so the prefix p has to be given in capitals.
bool Starts(const std::string& s, const char* p) {
    const std::size_t n = std::strlen(p);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != p[i]) return false;
    return true;
}

// Builds the centre lines of the five walls. The model lies at y from -b to 0 and z from -h to 0,
// with the lower edge at z = 0; Centre_Line_Model moves it afterwards.
void Model_I(double h, double b, double s, double t, double r) {
    const double m = std::min(t, s);
    // The plate width ends at the root radius, or without one at an allowance of the thinner
    // thickness. For h 200, b 100, s 6, t 10 and r 12 the flange gives (50 - 3 - 12) / 10 = 3.5
    // and the web (200 - 20 - 24) / 6 = 26; with r = 0 they become 4.1 and 28.
    const double flange = r > 0.01 ? (b / 2 - s / 2 - r) / t : (b / 2 - s / 2 - m) / t;
    const double web = r > 0.01 ? (h - 2 * t - 2 * r) / s : (h - 2 * t - 2 * m) / s;
    Add_Node(0, t / 2 - h);
    Add_Node(-b / 2, t / 2 - h);
    Add_Node(-b, t / 2 - h);
    Add_Node(0, -t / 2);
    Add_Node(-b / 2, -t / 2);
    Add_Node(-b, -t / 2);
    Add_Wall(1, 2, t, 0, flange);
    Add_Wall(3, 2, t, 0, flange);
    Add_Wall(2, 5, s, 2, web);
    Add_Wall(4, 5, t, 0, flange);
    Add_Wall(6, 5, t, 0, flange);
}

// The web axis lies at y = -s/2 and both flanges reach out to y = -b.
void Model_Channel(double h, double b, double s, double t) {
    const double m = std::min(t, s);
    Add_Node(-b, t / 2 - h);
    Add_Node(-s / 2, t / 2 - h);
    Add_Node(-s / 2, -t / 2);
    Add_Node(-b, -t / 2);
    Add_Wall(1, 2, t, 0, (b - s / 2 - m) / t);
    Add_Wall(2, 3, s, 2, (h - 2 * t - 2 * m) / s);
    // This flange runs from the web to its tip, the reverse of the upper one, hence plate kind 1
    // instead of 0. Swapping the nodes without the kind would put the free edge on the wrong side.
    Add_Wall(3, 4, t, 1, (b - s / 2 - m) / t);
}

// The leg of length a stands upright with thickness t1, the leg of length b lies at the bottom
// with thickness t2. Both walls run from the free tip to the common corner, which sits on the two
// centre lines.
void Model_Angle(double a, double b, double t1, double t2) {
    double m;
    // A second thickness of practically zero means an angle with equal thicknesses, so t1 serves
    // for both legs and for the corner allowance.
    if (std::fabs(t2) < 0.01) {
        t2 = t1;
        m = t1;
    } else {
        m = std::min(t2, t1);
    }
    Add_Node(-t1 / 2, -a);
    Add_Node(-t1 / 2, -t2 / 2);
    Add_Node(-b, -t2 / 2);
    Add_Wall(1, 2, t1, 0, (a - m - t2 / 2) / t1);
    Add_Wall(3, 2, t2, 0, (b - t1 / 2 - m) / t2);
}

// Here b is the overall width: the upper flange runs from y = 0 to the web at -b/2, the lower one
// from there to -b. Get_Shape_Code_Values converts the single flange width beforehand.
void Model_Z(double h, double b, double s, double t) {
    const double m = std::min(t, s);
    Add_Node(0, t / 2 - h);
    Add_Node(-b / 2, t / 2 - h);
    Add_Node(-b / 2, -t / 2);
    Add_Node(-b, -t / 2);
    Add_Wall(1, 2, t, 0, ((b - s) / 2 - m) / t);
    Add_Wall(2, 3, s, 2, (h - 2 * t - 2 * m) / s);
    Add_Wall(4, 3, t, 0, ((b - s) / 2 - m) / t);
}

void Model_T(double h, double b, double s, double t) {
    const double m = std::min(s, t);
    Add_Node(0, t / 2 - h);
    Add_Node(-b / 2, t / 2 - h);
    Add_Node(-b, t / 2 - h);
    // The foot of the stem is a free end, so it reaches the true edge z = 0, whereas the flange
    // nodes lie on the flange axis.
    Add_Node(-b / 2, 0);
    Add_Wall(1, 2, t, 0, ((b - s) / 2 - m) / t);
    Add_Wall(3, 2, t, 0, ((b - s) / 2 - m) / t);
    Add_Wall(4, 2, s, 0, (h - t - m) / s);
}

// The walls 1-2, 2-4, 4-3 and 3-1 follow one sense round the box and close it. Each plate is held
// at both ends and loses a thickness plus a corner allowance on each side: for h 100, b 60 and 5
// thick the ratios are (100 - 10 - 10) / 5 = 16 and (60 - 10 - 10) / 5 = 8.
void Model_RHS(double h, double b, double s, double t) {
    const double m = std::min(t, s);
    Add_Node(-s / 2, -t / 2);
    Add_Node(s / 2 - b, -t / 2);
    Add_Node(-s / 2, t / 2 - h);
    Add_Node(s / 2 - b, t / 2 - h);
    Add_Wall(1, 2, t, 2, (b - 2 * s - 2 * m) / t);
    Add_Wall(2, 4, s, 2, (h - 2 * t - 2 * m) / s);
    Add_Wall(4, 3, t, 2, (b - 2 * s - 2 * m) / t);
    Add_Wall(3, 1, s, 2, (h - 2 * t - 2 * m) / s);
}

// Replaces the ring by 16 straight walls between nodes on the mean radius, 22.5 degrees apart,
// which makes the line about 0.6 % shorter than the circle. Inside this function the parameter D
// hides the record of the same name.
void Model_Tube(double D, double t) {
    const double rm = (D - t) / 2;
    for (int k = 1; k <= 16; ++k) {
        const double th = (k - 1) * std::numbers::pi / 8;
        Add_Node(-(D / 2 + rm * std::sin(th)), -(D / 2 + rm * std::cos(th)));
    }
    // Two chains start at node 9, the lowest point, and run up either side to node 1 at the top.
    // With D 100 and t 10 the mean radius is 45, which puts node 9 at z = -5.
    static constexpr int kWalls[16][2] = {{9, 8}, {8, 7}, {7, 6}, {6, 5}, {5, 4}, {4, 3}, {3, 2}, {2, 1},
                                          {9, 10}, {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 1}};
    for (const auto& w : kWalls) Add_Wall(w[0], w[1], t, -1, t != 0 ? D / t : 0);
}

void Model_Q22(const std::array<float, 36>& P) {
    const double h = P[0], t1 = P[1], t2 = P[2], s = P[3], b1 = P[4], b2 = P[5];
    Add_Node(b1 / 2, t1 / 2 - h);
    Add_Node(0, t1 / 2 - h);
    Add_Node(-b1 / 2, t1 / 2 - h);
    Add_Node(b2 / 2, -t2 / 2);
    Add_Node(0, -t2 / 2);
    Add_Node(-b2 / 2, -t2 / 2);
    const double top = (b1 / 2 - (s / 2 + std::min(s, t1))) / t1;
    const double bottom = (b2 / 2 - (s / 2 + std::min(s, t2))) / t2;
    Add_Wall(1, 2, t1, 0, top);
    Add_Wall(3, 2, t1, 0, top);
    // The smallest of the three thicknesses is taken off at both web ends. Height 300, web 8 and
    // flanges 20 and 12 give (300 - 16 - 32) / 8 = 31.5.
    Add_Wall(2, 5, s, 2, (h - 2 * std::min({s, t1, t2}) - (t1 + t2)) / s);
    Add_Wall(4, 5, t2, 0, bottom);
    Add_Wall(6, 5, t2, 0, bottom);
}

// Box and Pi shapes "Q31" (8), "Q23" (9), "Q24" (10): a top plate on two webs.
void Model_Q3x(int kind, const std::array<float, 36>& Pf) {
    double P[8];
    for (int i = 0; i < 8; ++i) P[i] = Pf[static_cast<std::size_t>(i)];
    // A missing overhang becomes a tiny length, because otherwise the outer node would coincide
    // with the web node and leave a wall of zero length.
    if (P[2] <= 0) P[2] = 0.001;
    if (P[3] <= 0) P[3] = 0.001;
    // One web has half of P[6], so P[6] / 4 in the ratios below is half a web. With P[6] = 20 each
    // web is 10 thick and the overhang counts from 5 beyond its axis.
    const double zt = P[5] / 2 - P[7], yw = P[4] / 2 - P[2], tw = P[6] / 2;
    Add_Node(P[4] / 2, zt);
    Add_Node(yw, zt);
    Add_Node(0, zt);
    Add_Node(-yw, zt);
    Add_Node(-P[4] / 2, zt);
    // With an overhang of 60, P[6] = 20 and a plate 12 thick this gives (60 - 5) / 12 = 4.58.
    const double over = (P[2] - P[6] / 4) / P[5];
    double between = (P[4] - P[6] / 2) / P[5];
    struct W { int a, b; double t; int kind; double ct; };
    std::vector<W> lower;   // walls 1, 2, (3 web), 6, 7, (8 web)
    double web_ct = 0;
    // Kind 8 closes the box with a bottom plate as wide as the top plate, with its nodes straight
    // below those of the top.
    if (kind == 8) {
        for (double y : {P[4] / 2, yw, 0.0, -yw, -P[4] / 2}) Add_Node(y, -P[1] / 2);
        const double outer = (P[2] - P[6] / 4) / P[1], inner = (P[4] - 2 * P[2] - P[6] / 2) / P[1];
        lower = {{6, 7, P[1], 0, outer}, {8, 7, P[1], 2, inner}, {10, 9, P[1], 0, outer}, {8, 9, P[1], 2, inner}};
        web_ct = (P[7] - 2 * std::min({tw, P[1], P[5]}) - P[1] - P[5]) / tw;
        between = (P[4] - 2 * P[2] - P[6] / 2) / P[5];
        Add_Wall(lower[0].a, lower[0].b, lower[0].t, lower[0].kind, lower[0].ct);
        Add_Wall(lower[1].a, lower[1].b, lower[1].t, lower[1].kind, lower[1].ct);
        Add_Wall(7, 2, tw, 2, web_ct);
    } else if (kind == 10) {
        // For kind 10 the lower plate lies P[3] above the lower edge and spans between the webs.
        // The webs run on below it to z = 0, so nodes 9 and 10 are free ends and those pieces are
        // outstand plates.
        Add_Node(yw, -P[3]);
        Add_Node(0, -P[3]);
        Add_Node(-yw, -P[3]);
        Add_Node(yw, 0);
        Add_Node(-yw, 0);
        const double ends = (P[3] - P[1] / 2) / tw, plate = (P[0] - P[6] / 2) / P[1];
        lower = {{9, 6, tw, 0, ends}, {7, 6, P[1], 2, plate}, {10, 8, tw, 0, ends}, {7, 8, P[1], 2, plate}};
        web_ct = (P[7] - P[3] - P[1] - P[5]) / tw;
        Add_Wall(lower[0].a, lower[0].b, lower[0].t, lower[0].kind, lower[0].ct);
        Add_Wall(lower[1].a, lower[1].b, lower[1].t, lower[1].kind, lower[1].ct);
        Add_Wall(6, 2, tw, 2, web_ct);
    } else {
        // For kind 9 each web has a flange of its own, of width P[0], that reaches P[3] outwards
        // from the web axis. With yw = 100, P[3] = 40 and P[0] = 100 the right flange runs from y
        // = 140 to y = 40, and the left one mirrors it.
        const double y6 = yw + P[3], y8 = yw + P[3] - P[0];
        for (double y : {y6, yw, y8, -y8, -yw, -yw - P[3]}) Add_Node(y, -P[1] / 2);
        const double fl = (P[3] - P[6] / 4) / P[1];
        lower = {{6, 7, P[1], 0, fl}, {8, 7, P[1], 0, fl}, {11, 10, P[1], 0, fl}, {9, 10, P[1], 0, fl}};
        web_ct = (P[7] - 2 * std::min({tw, P[1], P[5]}) - P[1] - P[5]) / tw;
        Add_Wall(lower[0].a, lower[0].b, lower[0].t, lower[0].kind, lower[0].ct);
        Add_Wall(lower[1].a, lower[1].b, lower[1].t, lower[1].kind, lower[1].ct);
        Add_Wall(7, 2, tw, 2, web_ct);
    }
    // Walls are added half by half: two lower walls, the web and two upper walls on the right,
    // then the same on the left. Plates and stress points are addressed by wall index, so this
    // order has to stay the same for the three kinds.
    Add_Wall(1, 2, P[5], 0, over);
    Add_Wall(2, 3, P[5], 2, between);
    Add_Wall(lower[2].a, lower[2].b, lower[2].t, lower[2].kind, lower[2].ct);
    Add_Wall(lower[3].a, lower[3].b, lower[3].t, lower[3].kind, lower[3].ct);
    // The lower end of the left web has a different node number in each kind, since the lower part
    // has five, five or six nodes in a different order.
    Add_Wall(kind == 8 ? 9 : kind == 10 ? 8 : 10, 4, tw, 2, web_ct);
    Add_Wall(5, 4, P[5], 0, over);
    Add_Wall(4, 3, P[5], 2, between);
}

}  // namespace

// Appends the walls of one profile family to the outline and returns the number of walls, or 0 for
// an unknown family. The outline must have been reset before, because the models add to what is
// there.
int Build_Profile_Line_Model(int profile_kind, const std::string& letters, int shape_kind,
                             const std::array<float, 36>& P, bool table) {
    const double h = P[0], b = P[1], s = P[2], t = P[3];
    const double r_table = table ? P[25] : 0.0;
    int kind = profile_kind;
    // Without a family from the table the name decides. Shape codes take this path too, through
    // the names set by Get_Shape_Code_Values: "Z-Querschnitt" leads to kind 6, for example. The
    // first match wins, so longer prefixes must precede shorter ones: "RR" is a rectangular tube
    // and would otherwise be caught by "R", the round one.
    if (kind == 0) {
        if (Starts(letters, "Q22") || shape_kind == 13) kind = 13;
        else if (Starts(letters, "Q31") || shape_kind == 8) kind = 8;
        else if (Starts(letters, "Q23") || shape_kind == 9) kind = 9;
        else if (Starts(letters, "Q24") || shape_kind == 10) kind = 10;
        else if (Starts(letters, "1/2I") || Starts(letters, "TB") || Starts(letters, "T") || Starts(letters, "\xAB")) kind = 2;
        else if (Starts(letters, "DIL") || Starts(letters, "H") || Starts(letters, "I") || Starts(letters, "S")) kind = 1;
        else if (Starts(letters, "W")) kind = 101;
        else if (Starts(letters, "C") || Starts(letters, "U")) kind = 3;
        else if (Starts(letters, "L")) kind = 5;
        else if (Starts(letters, "Z")) kind = 6;
        else if (Starts(letters, "M") || Starts(letters, "QR") || Starts(letters, "RR")) kind = 4;
        else if (Starts(letters, "R")) kind = 7;
    }
    switch (kind) {
    case 1: Model_I(h, b, s, t, table ? r_table : 0.0); break;
    case 101: Model_I(h, b, s, t, r_table); break;
    case 2: Model_T(h, b, s, t); break;
    case 3: Model_Channel(h, b, s, t); break;
    case 4: Model_RHS(h, b, s, t); break;
    case 5: Model_Angle(h, b, s, t); break;
    case 6: Model_Z(h, b, s, t); break;
    // A round tube takes its diameter from the first value and its wall thickness from the third;
    // the second is not used.
    case 7: Model_Tube(h, s); break;
    case 13: Model_Q22(P); break;
    case 8: case 9: case 10: Model_Q3x(kind, P); break;
    default: return 0;
    }
    return O.n_walls;
}

namespace {

// Given values (kind < 0), 17 values in the layout A, Iy, Wy+, Wy-, Av,z, Iz,
// Wz+, Wz-, Av,y, Wt, It, ys, zs, ymin, ymax, zmin, zmax.
void Given_Values_Section(const std::array<float, 36>& v, int count, int mode) {
    auto g = [&](int i) { return static_cast<double>(v[static_cast<std::size_t>(i)]); };
    const bool four = count >= 17;
    D = DwqbSectionValuesRecord{};
    D.A = g(0);
    D.Iy_ref = D.Iy = D.I1 = g(1);
    D.W1_top = g(2);
    D.W1_bottom = g(3);
    if (four) {
        D.Iz_ref = D.Iz = D.I2 = g(5);
        D.W2_pos = g(6);
        D.W2_neg = g(7);
        D.shear_1 = g(4);
        D.shear_2 = g(8);
        D.It = g(10);
        D.ys = g(11);
        D.zs = g(12);
        D.ymin = g(13);
        D.ymax = g(14);
        D.zmin = g(15);
        D.zmax = g(16);
    } else {
        // Extents from the moduli: the edge distances I/W.
        D.zmax = D.W1_top != 0 ? D.Iy / D.W1_top : 0;
        D.zmin = D.W1_bottom != 0 ? D.Iy / D.W1_bottom : 0;
    }
    D.min_dimension = std::min(D.ymax - D.ymin, D.zmax - D.zmin);
    // No y extents are known in this case, so the minimum above would be zero; the height stands
    // in, 35 in the example of the moduli.
    if (!four) D.min_dimension = D.zmax - D.zmin;
    D.t_max = D.min_dimension;
    C.segment_count = 1;
    // A zero area or modulus gives a zero factor, so its term drops out of the stress instead of
    // dividing by zero.
    auto inv = [](double x) { return x != 0.0 ? 1.0 / x : 0.0; };
    // Corner points need the values of both axes. In other modes, or with four values, two points
    // on the z axis are used and Mz, Vy and torsion cause no stress.
    const bool corners = four && (mode == 1 || mode == 2 || mode == 5 || mode == 6 || mode == 7);
    if (corners) {
        // The order matters to the factors below: points 0 and 1 lie at zmax and take the upper
        // modulus, the even points lie at ymax and take the positive z modulus.
        const double pts[4][2] = {{D.ymax, D.zmax}, {D.ymin, D.zmax}, {D.ymax, D.zmin}, {D.ymin, D.zmin}};
        C.point_count = 4;
        for (int i = 0; i < 4; ++i) {
            C.y[static_cast<std::size_t>(i)] = pts[i][0];
            C.z[static_cast<std::size_t>(i)] = pts[i][1];
            C.t[static_cast<std::size_t>(i)] = D.min_dimension;
            C.f_sigma[0][static_cast<std::size_t>(i)] = inv(D.A);
            C.f_sigma[1][static_cast<std::size_t>(i)] = i < 2 ? inv(D.W1_top) : inv(D.W1_bottom);
            C.f_sigma[2][static_cast<std::size_t>(i)] = (i % 2 == 0) ? inv(D.W2_pos) : inv(D.W2_neg);
            C.f_tau[2][static_cast<std::size_t>(i)] = inv(g(9));
            if (mode == 1 || mode == 2) {
                C.f_tau[0][static_cast<std::size_t>(i)] = inv(D.shear_2);
                C.f_tau[1][static_cast<std::size_t>(i)] = inv(D.shear_1);
            } else {
                // In modes 5 to 7 the shear force arrives as one resultant, so both directions get
                // the same factor: 1.5 / A, the peak shear stress of a solid rectangle.
                C.f_tau[0][static_cast<std::size_t>(i)] = C.f_tau[1][static_cast<std::size_t>(i)] = 1.5 * inv(D.A);
            }
        }
    } else {
        C.point_count = 2;
        C.y[0] = C.y[1] = 0;
        C.z[0] = D.zmax;
        C.z[1] = D.zmin;
        for (int i = 0; i < 2; ++i) {
            C.t[static_cast<std::size_t>(i)] = D.min_dimension;
            C.f_sigma[0][static_cast<std::size_t>(i)] = inv(D.A);
            C.f_tau[1][static_cast<std::size_t>(i)] = inv(D.shear_1);
        }
        C.f_sigma[1][0] = inv(D.W1_top);
        C.f_sigma[1][1] = inv(D.W1_bottom);
    }
}

// Replaces the dimensions in v by 17 section values, so the key of a bar holds results instead of
// sizes. The extents are taken about the centroid, which is why ys and zs are zero.
void Closed_Form(int kind, std::array<float, 36>& v) {
    // Kind 11: rectangle, width d1, height d0; kind 12: ring D = d0, d = d1.
    const float dims[2] = {kind == 11 ? v[1] : v[0], kind == 11 ? v[0] : v[1]};
    const auto s = Simple_Shape_Values(kind == 11 ? SIMPLE_SHAPE_RECTANGLE : SIMPLE_SHAPE_CIRCLE, dims);
    // Safe to clear only here: the dimensions were copied and evaluated before, and v is both
    // input and output.
    v.fill(0.0f);
    const double vals[17] = {s[SSV_A],
                             s[SSV_IY],
                             s[SSV_WY_POS],
                             s[SSV_WY_NEG],
                             s[SSV_AV_Z],
                             s[SSV_IZ],
                             s[SSV_WZ_POS],
                             s[SSV_WZ_NEG],
                             s[SSV_AV_Y],
                             s[SSV_WT],
                             s[SSV_IT],
                             0,
                             0,
                             s[SSV_Y_MIN] - s[SSV_YC],
                             s[SSV_Y_MAX] - s[SSV_YC],
                             s[SSV_Z_MIN] - s[SSV_ZC],
                             s[SSV_Z_MAX] - s[SSV_ZC]};
    for (int i = 0; i < 17; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(vals[i]);
}

// Moves first and then turns about the origin, so the shift is turned too: the point (1, 0) with
// shift (1, 0) and 90 degrees ends at (0, 2).
void Place_Point(double& y, double& z, const std::array<double, 3>& p) {
    const double c = std::cos(p[2]), s = std::sin(p[2]);
    const double yy = y + p[0], zz = z + p[1];
    y = c * yy - s * zz;
    z = s * yy + c * zz;
}

// Mode 0 marks the kept section as failed. Its key stays, so asking for the same section again
// ends at once with STEEL_SECTION_FAILED_BEFORE.
int Fail(int code) {
    C.mode = 0;
    return code;
}

// The block of an imported section in the exchange file: the file is
// positioned behind the line that begins with the keyword (searched from the
// start), and the block's text up to the next keyword line or the end of the
// file goes to `text` (for the comparison of kept sections). False when no
// line begins with the keyword.
bool Find_Imported_Block(std::FILE* f, const std::string& keyword, std::vector<unsigned char>& text, long& body) {
    text.clear();
    if (!f || keyword.empty()) return false;
    std::rewind(f);
    constexpr std::size_t kBlockLimit = 1 << 20;
    std::string line;
    bool found = false;
    int c = 0;
    while (c != EOF) {
        line.clear();
        // Characters past 4096 are read but dropped, so an overlong line still counts as one line.
        while ((c = std::fgetc(f)) != EOF && c != '\n')
            if (line.size() < 4096) line.push_back(static_cast<char>(c));
        if (!found) {
            if (line.compare(0, keyword.size(), keyword) == 0) {
                found = true;
                // The position is taken after the whole keyword line was read and thus points to
                // the first line of the block. `body` keeps its old value when nothing is found.
                body = std::ftell(f);
            }
            continue;
        }
        if (!line.empty() && line[0] == '#') break;
        // The limit of 1 MiB concerns only the copy used for comparison; the section itself is
        // later read from the file.
        if (text.size() + line.size() + 1 > kBlockLimit) break;
        text.insert(text.end(), line.begin(), line.end());
        text.push_back('\n');
    }
    // The search has run past the block, so the file is set back to its beginning for the reader.
    if (found) std::fseek(f, body, SEEK_SET);
    return found;
}

// The key of the section asked for: its kind, name and dimensions (a flat
// or round bar as its closed-form values), and the mode; with the count of
// given values, an unknown profile and an imported section's block.
void Make_Section_Key(const SteelSectionPlacement* placement, const SteelSectionDescription& desc,
                      const SteelSectionName& name, const SteelSectionRequest& request, int& mode, std::FILE* exchange,
                      std::FILE* report, SteelSectionKey& key, int& given_count, bool& unknown_profile,
                      bool& imported_found, long& imported_body) {
    key.kind = desc.kind;
    key.profile_number = desc.profile_number;
    // The first four characters of the name are a prefix. A minus sign in front of it asks for the
    // section turned by 90 degrees.
    std::string nm = name.size() > 4 ? name.substr(4) : std::string{};
    Copy_Trimmed(nm, key.name, 37, TRIM_START | TRIM_END);
    key.turned = !name.empty() && name[0] == '-' ? '-' : ' ';
    // A placement of zeros counts as none, so it shares its kept result with a call that passes no
    // placement.
    if (placement && (placement->dy != 0 || placement->dz != 0 || placement->phi != 0)) {
        key.placed = 1;
        key.placement = {placement->dy, placement->dz, placement->phi};
    }
    const float* dims = request.values.data() + kRequestDimsField;
    if (key.kind < 0) {
        // Turns m2, m4 and m3 into cm2, cm4 and cm3: an area of 0.005 becomes 50. The moduli
        // change places and get fixed signs, the positive edge first and positive, the negative
        // edge second and negative, whatever signs the request had.
        key.values[0] = static_cast<float>(dims[0] * 1e4);
        key.values[1] = static_cast<float>(dims[1] * 1e8);
        key.values[2] = static_cast<float>(std::fabs(dims[3]) * 1e6);
        key.values[3] = static_cast<float>(-std::fabs(dims[2]) * 1e6);
        given_count = 4;
    } else if (key.kind == SECTION_KIND_IMPORTED) {
        // The section text itself is part of the key: an edited block of the
        // exchange file is computed anew.
        if (Find_Imported_Block(exchange, key.name, key.extra, imported_body)) {
            imported_found = true;
            // The extra byte makes a block that was found but is empty differ from one that is
            // missing, whose text is empty too.
            key.extra.push_back(1);
        }
    } else if (key.profile_number <= 0) {
        if (key.kind == SECTION_KIND_FLAT || key.kind == SECTION_KIND_ROUND) {
            key.values[0] = dims[0];
            key.values[1] = dims[1];
        } else {
            std::string shape_name;
            Get_Shape_Code_Values(key.kind, key.values, dims, shape_name);
            if (key.kind == 14) key.turned = '-';
            // The fixed shape name displaces the caller's text, so that text cannot split equal
            // sections into different keys, and the model builder can read the family from it.
            if (!shape_name.empty() && (key.kind >= 1 && key.kind <= 14)) key.name = shape_name;
        }
    } else {
        const int pk = Profil_Get_Kind(key.name.c_str());
        ProfileValues P{};
        std::string tag;
        if (pk == PROFILE_FLAT || pk == PROFILE_DB_O) {
            Profil_Lookup(key.name, &P, &tag);
            if (tag == "ERR") unknown_profile = true;
            if (pk == PROFILE_FLAT) {
                // Closed_Form expects the height first and the width second. A flat bar of 100 by
                // 10 thus lies flat with height 10, and turned it stands upright with height 100.
                key.values[0] = key.turned == '-' ? P[0] : P[1];
                key.values[1] = key.turned == '-' ? P[1] : P[0];
            } else {
                key.values[0] = P[0];
            }
            key.kind = pk == PROFILE_FLAT ? SECTION_KIND_FLAT : SECTION_KIND_ROUND;
            key.profile_number = desc.profile_number;
        } else {
            key.kind = SECTION_KIND_PROFILE;
            if (Steel_Section_Cache_Key.kind == 0 && Steel_Section_Cache_Key.profile_number == key.profile_number &&
                Steel_Section_Cache_Key.name == key.name) {
                // When only mode, turning or placement has changed since the last section, its
                // table values are taken over and the lookup is saved.
                key.values = Steel_Section_Cache_Key.values;
            } else {
                Profil_Lookup(key.name, &P, &tag);
                if (tag == "ERR") unknown_profile = true;
                for (int i = 0; i < 35; ++i) key.values[static_cast<std::size_t>(i)] = P[static_cast<std::size_t>(i)];
            }
        }
    }
    if (unknown_profile) Write_Section_Text_Line(report, "Profil nicht bekannt.");
    if (key.kind == SECTION_KIND_FLAT || key.kind == SECTION_KIND_ROUND) {
        Closed_Form(key.kind, key.values);
        // From here on a bar is handled like a section given by values. Compute relies on the
        // negative kind to send it to Given_Section.
        key.kind = -1;
        key.profile_number = 0;
        given_count = 17;
        // Modes 1 and 2 become 5 and 6, which combine the shear forces into a resultant. `mode` is
        // a reference, so Compute goes on with the changed mode as well.
        if (mode == 1) mode = 5;
        else if (mode == 2) mode = 6;
    }
    key.mode = mode;
}

// A section given by its values (area, moduli or closed-form values).
int Given_Section(const SteelSectionKey& key, int given_count, int mode) {
    Given_Values_Section(key.values, given_count, mode);
    // Placing moves the centroid, the shear centre and the stress points, and takes the extents
    // anew from the moved points. The second moments and moduli stay those of the section's own
    // axes.
    if (key.placed) {
        Place_Point(D.ys, D.zs, key.placement);
        Place_Point(D.yM, D.zM, key.placement);
        double ymin = 1e300, ymax = -1e300, zmin = 1e300, zmax = -1e300;
        for (int i = 0; i < C.point_count; ++i) {
            auto& y = C.y[static_cast<std::size_t>(i)];
            auto& z = C.z[static_cast<std::size_t>(i)];
            Place_Point(y, z, key.placement);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
            zmin = std::min(zmin, z);
            zmax = std::max(zmax, z);
        }
        if (C.point_count > 0) {
            D.ymin = ymin;
            D.ymax = ymax;
            D.zmin = zmin;
            D.zmax = zmax;
        }
    }
    // Written as "not greater than zero" so that an undefined number is refused as well as zero or
    // a negative value.
    if (!(D.A > 0) || !(D.Iy > 0)) return Fail(STEEL_SECTION_DEGENERATE);
    C.mode = mode;
    return 0;
}

// The thickest wall of the line model.
double Thickest_Wall() {
    double t_max = 0;
    for (int w = 0; w < O.n_walls; ++w) t_max = std::max(t_max, static_cast<double>(O.wall_t[static_cast<std::size_t>(w)]));
    return t_max;
}

// The line model's nodes moved and turned into the section's placement.
void Place_Line_Model(const SteelSectionKey& key) {
    for (int i = 0; i < O.n_nodes; ++i) {
        double y = O.node_y[static_cast<std::size_t>(i)], z = O.node_z[static_cast<std::size_t>(i)];
        Place_Point(y, z, key.placement);
        O.node_y[static_cast<std::size_t>(i)] = static_cast<float>(y);
        O.node_z[static_cast<std::size_t>(i)] = static_cast<float>(z);
    }
}

int Imported_Section(const SteelSectionKey& key, std::FILE* exchange, std::FILE* report, bool imported_found,
                     long imported_body, int mode) {
    // Imported sections are read from their block of the exchange file
    // and computed by the thin-walled analysis with the walls' types and
    // values; without the file or the block they cannot be computed.
    if (!imported_found) return Fail(STEEL_SECTION_NO_MODEL);
    std::fseek(exchange, imported_body, SEEK_SET);
    std::vector<int> types;
    std::vector<WallValues> walls;
    int flags = 0;
    const int rc = Read_Imported_Profile_Text(exchange, report, &types, &walls, &flags);
    if (rc != 0) return Fail(rc);
    D.t_max = Thickest_Wall();
    if (key.placed) {
        Place_Line_Model(key);
        // Given values do not follow the nodes by themselves, so a given shear centre and angle
        // are moved here along with the line model.
        if (O.given_flags & GIVEN_SHEAR_CENTRE) {
            D.alpha += key.placement[2];
            Place_Point(D.yM, D.zM, key.placement);
        }
    }
    // The analysis receives bare pointers, so there must be a type and a value record for each
    // wall before the call.
    if (O.n_walls == 0 || types.size() < static_cast<std::size_t>(O.n_walls) ||
        walls.size() < static_cast<std::size_t>(O.n_walls))
        return Fail(STEEL_SECTION_NO_MODEL);
    const int arc = Analyse_Section_Outline(types.data(), walls.data(), true);
    // Only positive codes count as failure; a zero or negative answer goes on to the check of the
    // values.
    if (arc > 0) return Fail(arc);
    if (!(D.A > 0) || !(D.I1 > 0)) return Fail(STEEL_SECTION_DEGENERATE);
    C.mode = mode;
    return 0;
}

// Centre on the bounding box of the nodes, or turn by 90 degrees about it.
void Centre_Line_Model(const SteelSectionKey& key, bool table, int pk) {
    if (O.n_nodes > 0) {
        const auto [ymn, ymx] = std::minmax_element(O.node_y.begin(), O.node_y.begin() + O.n_nodes);
        const auto [zmn, zmx] = std::minmax_element(O.node_z.begin(), O.node_z.begin() + O.n_nodes);
        const double cy = (*ymn + *ymx) / 2.0, cz = (*zmn + *zmx) / 2.0;
        for (int i = 0; i < O.n_nodes; ++i) {
            float& y = O.node_y[static_cast<std::size_t>(i)];
            float& z = O.node_z[static_cast<std::size_t>(i)];
            // A quarter turn takes (y, z) to (-z, y) about the box centre: a node 10 below the
            // centre moves to y = -10.
            if (key.turned == '-') {
                const double ny = cz - z, nz = y - cy;
                y = static_cast<float>(ny);
                z = static_cast<float>(nz);
            } else {
                y = static_cast<float>(y - cy);
                z = static_cast<float>(z - cz);
            }
        }
        // Table values are used only for a known profile family. Each group sets its flag in
        // given_flags; Compute reads the flag of the section values to know that they must follow
        // a placement.
        if (table && pk != 0) {
            // Table values about the box centre (the model frame's reference edges).
            const auto& P = key.values;
            const int opt = Steel_Section_Options;
            if (opt & 0x02) {
                D.A = P[PV_A];
                // The table measures the centroid from the model's edges y = 0 and z = 0, so it
                // lies at -e there and at -c - e from the box centre. A channel with cy = -26.5
                // and a distance of 15.5 has ys = 26.5 - 15.5 = 11.
                D.ys = -cy - P[PV_EY];
                D.zs = -cz - P[PV_EZ];
                D.alpha = std::atan(P[PV_TAN_ALPHA]);
                D.I1 = D.Iy = P[PV_I1];
                D.I2 = D.Iz = P[PV_I2];
                // The signs are forced to the rule used for given values: upper and positive side
                // above zero, lower and negative side below.
                D.W1_top = std::fabs(P[PV_W1_TOP]);
                D.W1_bottom = -std::fabs(P[PV_W1_BOTTOM]);
                D.W2_pos = std::fabs(P[PV_W2_POS]);
                D.W2_neg = -std::fabs(P[PV_W2_NEG]);
                O.given_flags |= GIVEN_SECTION_VALUES;
            }
            // A table entry of zero counts as not available: value and flag are left alone. The
            // two shear areas are taken only as a pair.
            if ((opt & 0x04) && P[PV_IT] > 0) {
                D.It = P[PV_IT];
                O.given_flags |= GIVEN_IT;
            }
            if ((opt & 0x08) && P[PV_IW] > 0) {
                D.Iw = P[PV_IW];
                O.given_flags |= GIVEN_IW;
            }
            if ((opt & 0x10) && P[PV_SHEAR1] > 0 && P[PV_SHEAR2] > 0) {
                D.shear_1 = P[PV_SHEAR1];
                D.shear_2 = P[PV_SHEAR2];
                O.given_flags |= GIVEN_SHEAR;
            }
            if (key.turned == '-') {
                const double ys = D.ys;
                D.ys = -D.zs;
                D.zs = ys;
                std::swap(D.I1, D.I2);
                // The old values are saved first because the assignments overwrite each other. The
                // changes of sign keep W1_top positive and W1_bottom negative after the turn.
                const double w1t = D.W1_top, w1b = D.W1_bottom;
                D.W1_top = -D.W2_neg;
                D.W1_bottom = -D.W2_pos;
                D.W2_pos = w1t;
                D.W2_neg = w1b;
                if ((opt & 0x10) && key.placement[2] == 0) std::swap(D.shear_1, D.shear_2);
            }
        }
    }
}

// Shape codes: closed-form values of the thin-plate shape replace the
// analysis values by the option groups 0x2000 ... 0x10000.
void Shape_Code_Section_Values(const SteelSectionKey& key, bool table) {
    if (!table && key.kind >= 1 && key.kind <= 14) {
        // Brings the bits 0x2000 to 0x10000 down to 0x02 to 0x10, the group numbers that
        // Calc_Shape_Code_Values takes. With none set the analysis values remain.
        const int groups = (Steel_Section_Options >> 12) & 0x1E;
        if (groups) {
            ShapeCodeValues sv;
            const int code = key.kind == 14 ? 1 : key.kind;
            if (Calc_Shape_Code_Values(code, std::span<const float>(key.values.data(), 8), groups, &sv)) {
                if (sv.flags & SHAPE_CODE_GROUP_VALUES) {
                    D.A = sv.A;
                    D.ys = sv.ys;
                    D.zs = sv.zs;
                    D.alpha = sv.alpha;
                    D.I1 = D.Iy = sv.I1;
                    D.I2 = D.Iz = sv.I2;
                    D.W1_top = sv.W1_pos;
                    D.W1_bottom = sv.W1_neg;
                    D.W2_pos = sv.W2_pos;
                    D.W2_neg = sv.W2_neg;
                    // The line model is already centred on its box, so the extents are half the
                    // width and height to either side.
                    D.ymin = -sv.b / 2;
                    D.ymax = sv.b / 2;
                    D.zmin = -sv.h / 2;
                    D.zmax = sv.h / 2;
                    O.given_flags |= GIVEN_SECTION_VALUES;
                }
                if (sv.flags & SHAPE_CODE_GROUP_IT) {
                    D.It = sv.It;
                    O.given_flags |= GIVEN_IT;
                }
            }
        }
    }
}

int Compute(const SteelSectionPlacement* placement, const SteelSectionDescription& desc, const SteelSectionName& name,
            const SteelSectionRequest& request, int mode, std::FILE* exchange, std::FILE* report) {
    SteelSectionKey key;
    int given_count = 0;
    bool unknown_profile = false;
    bool imported_found = false;
    long imported_body = 0;
    Make_Section_Key(placement, desc, name, request, mode, exchange, report, key, given_count, unknown_profile,
                     imported_found, imported_body);

    if (key == Steel_Section_Cache_Key) {
        // Mode 0 under a matching key means that this very section failed last time, so it is
        // refused without another attempt.
        if (C.mode != 0) {
            C.mode = mode;
            return 0;
        }
        return STEEL_SECTION_FAILED_BEFORE;
    }
    // The key is stored before the calculation, so that a failure is remembered too. The records
    // must be cleared next, since the model builders append to them.
    Steel_Section_Cache_Key = key;
    Reset_Section_Outline();
    Clear_Steel_Section_Cache();
    D = DwqbSectionValuesRecord{};

    // An unknown profile cannot be computed: it fails visibly instead of
    // giving zero stresses.
    if (unknown_profile) return Fail(STEEL_SECTION_UNKNOWN_PROFILE);

    if (key.kind < 0) return Given_Section(key, given_count, mode);
    if (key.kind == SECTION_KIND_IMPORTED)
        return Imported_Section(key, exchange, report, imported_found, imported_body, mode);

    const bool table = key.profile_number >= 1;
    const int pk = table ? Profil_Get_Kind(key.name.c_str()) : 0;
    if (pk == PROFILE_FLAT || pk == PROFILE_DB_O) return Fail(STEEL_SECTION_NO_MODEL);
    O.name = key.name.substr(0, 27);
    // The returned count is not needed here: an unknown family leaves no walls and is caught by
    // the test further down.
    Build_Profile_Line_Model(table ? pk : 0, key.name, key.kind, key.values, table);
    // Centring has to come before placing, because the placement and the centroid from the table
    // both refer to the box centre.
    Centre_Line_Model(key, table, pk);
    Shape_Code_Section_Values(key, table);
    D.t_max = Thickest_Wall();
    if (key.placed) {
        Place_Line_Model(key);
        // The analysis works on the nodes already moved, so only centroid and angle taken from
        // outside need the same placement by hand.
        if (O.given_flags & GIVEN_SECTION_VALUES) {
            D.alpha += key.placement[2];
            Place_Point(D.ys, D.zs, key.placement);
        }
    }
    if (O.n_walls == 0) return Fail(STEEL_SECTION_NO_MODEL);
    const int rc = Analyse_Section_Outline(nullptr, nullptr, false);
    if (rc > 0) return Fail(rc);
    if (!(D.A > 0) || !(D.I1 > 0)) return Fail(STEEL_SECTION_DEGENERATE);
    C.mode = mode;
    return 0;
}

// Fits the calculation to the signature of the hook, which has no placement.
int Hook_Calc(const SteelSectionDescription& d, const SteelSectionName& n, const SteelSectionRequest& r, int mode,
              std::FILE* exchange, std::FILE* report) {
    return Calc_Steel_Section_Values(nullptr, d, n, r, mode, exchange, report);
}

}  // namespace

// After a return of 0 the results stand in the shared records, and the stress functions below use
// them. They hold until a different section is calculated.
int Calc_Steel_Section_Values(const SteelSectionPlacement* placement, const SteelSectionDescription& description,
                              const SteelSectionName& name, const SteelSectionRequest& request, int mode,
                              std::FILE* exchange, std::FILE* report) {
    return Compute(placement, description, name, request, mode, exchange, report);
}

int Calc_Steel_Section_Values_Unplaced(const SteelSectionDescription& description, const SteelSectionName& name,
                                       const SteelSectionRequest& request, int mode, std::FILE* exchange,
                                       std::FILE* report) {
    return Calc_Steel_Section_Values(nullptr, description, name, request, mode, exchange, report);
}

// Call this once before other modules use the hooks. The last one asks for the modeller at each
// call, so a later change of its state is noticed.
void Install_Steel_Section_Hooks() {
    Steel_Section_Hooks.calc = &Hook_Calc;
    Steel_Section_Hooks.invalidate = &Invalidate_Steel_Section_Cache;
    // The blocks' new wall lines and given values are read only when the
    // section import is switched on and the modeller is installed.
    Cross_Section_Program_Available_Hook = [] { return Query_Modeller_Available() != 0; };
}

// ------------------------------------------------------------------ stresses

int Apply_Stress_Mode(double* N, double* Vy, double* Vz, double* Mxp, double* My, double* Mz, double* Mxs,
                      double* Mw, double angle, int mode) {
    // Prepares the forces for the stress factors: modes 1, 3 and 4 leave them, 2 turns them into
    // the principal axes, 5 takes the shear resultant, 6 also turns the moments, and 7 takes the
    // resultant of shear and of bending. With a null pointer nothing is changed and 0 is returned.
    double* f[8] = {N, Vy, Vz, Mxp, My, Mz, Mxs, Mw};
    for (double* p : f)
        if (!p) return 0;
    const double c = std::cos(angle), s = std::sin(angle);
    auto rotate_shear = [&]() {
        // Both values are copied first, as the second line would otherwise use the new Vy. At 90
        // degrees Vy = 0 and Vz = 10 become Vy = 10 and Vz = 0.
        const double vy = *Vy, vz = *Vz;
        *Vy = vy * c + vz * s;
        *Vz = vz * c - vy * s;
    };
    auto rotate_moments = [&]() {
        const double my = *My, mz = *Mz;
        *My = my * c + mz * s;
        *Mz = mz * c - my * s;
    };
    // Forces of 3 and 4 give 5, carried as Vz. The torsional moment loses its sign, so that its
    // stress adds to the shear stress instead of cancelling part of it.
    auto shear_resultant = [&]() {
        *Vz = std::hypot(*Vy, *Vz);
        *Vy = 0;
        *Mxp = std::fabs(*Mxp);
    };
    switch (mode) {
    case 1: case 3: case 4: break;
    case 2: rotate_shear(); rotate_moments(); break;
    case 5: shear_resultant(); break;
    // Only the moments need turning here; the length of the shear resultant does not depend on the
    // axes.
    case 6: rotate_moments(); shear_resultant(); break;
    case 7: *My = std::hypot(*My, *Mz); *Mz = 0; shear_resultant(); break;
    default:
        // An unknown mode, and also mode 0 of a failed section, removes the forces, so that no
        // stress appears. The return value is still 1.
        for (double* p : f) *p = 0;
        break;
    }
    return 1;
}

int Apply_Plane_Bending_Mode(double* Vy, double* Vz, double* My, double* Mz) {
    if (!Vy || !Vz || !My || !Mz) return 0;
    // With principal axes this close to y and z there is no coupling to restrain, and the forces
    // stay as they are.
    if (!(std::fabs(C.alpha) > 0.001)) return 1;
    // The lateral restraint: the forces about the z axis that keep the
    // neutral axis parallel to y, V_y = k V_z and M_z = -k M_y with
    // k = I_yz / I_y; then all of them in the principal axes.
    const double k = D.Iy != 0 ? D.Iyz / D.Iy : 0.0;
    // Vy and Mz from the caller are replaced, not added to. With I_yz = 20 and I_y = 100, k is
    // 0.2: Vz = 10 brings Vy = 2, and My = 50 brings Mz = -10.
    const double vy = k * *Vz, vz = *Vz, my = *My, mz = -k * *My;
    const double c = C.cos_alpha, s = C.sin_alpha;
    *Vy = vy * c + vz * s;
    *Vz = vz * c - vy * s;
    *My = my * c + mz * s;
    *Mz = mz * c - my * s;
    return 1;
}

// Works on the section calculated last, so Calc_Steel_Section_Values must have succeeded before.
// The forces are copies, and the caller's values survive the turning. The results go to the shared
// cache: the stresses at each point, then their extremes and the points where these occur.
int Calc_Section_Point_Stresses(double N, double Vy, double Vz, double Mxp, double My, double Mz, double Mxs,
                                double Mw) {
    C.extreme_points.fill(0);
    const int n = std::min(C.point_count, kMaxStressPoints);
    if (n <= 0) {
        C.extremes.fill(0.0);
        return 0;
    }
    const int mode = C.mode;
    if (mode == 4) {
        Apply_Plane_Bending_Mode(&Vy, &Vz, &My, &Mz);
    } else {
        Apply_Stress_Mode(&N, &Vy, &Vz, &Mxp, &My, &Mz, &Mxs, &Mw, std::atan2(C.sin_alpha, C.cos_alpha), mode);
    }
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const double sg = N * C.f_sigma[0][k] + My * C.f_sigma[1][k] + Mz * C.f_sigma[2][k] + Mw * C.f_sigma[3][k];
        const double tu = Vy * C.f_tau[0][k] + Vz * C.f_tau[1][k] + Mxp * C.f_tau[2][k] + Mxs * C.f_tau[3][k];
        C.sigma[k] = sg;
        C.tau[k] = tu;
        // The comparison stress combines both at the same point: sigma 10 and tau 5 give sqrt(100
        // + 75) = 13.2.
        C.sigma_v[k] = std::sqrt(sg * sg + 3 * tu * tu);
    }
    const std::array<double, kMaxStressPoints>* arrays[3] = {&C.sigma, &C.tau, &C.sigma_v};
    // Positions 0 to 5 of `extremes` hold minimum and maximum of sigma, tau and sigma_v in turn, 6
    // to 8 the largest amounts. Of equal values the first point is kept.
    for (int a = 0; a < 3; ++a) {
        const auto& v = *arrays[a];
        double mn = v[0], mx = v[0];
        int imn = 0, imx = 0;
        for (int i = 1; i < n; ++i) {
            const double x = v[static_cast<std::size_t>(i)];
            if (x < mn) {
                mn = x;
                imn = i;
            } else if (x > mx) {
                mx = x;
                imx = i;
            }
        }
        C.extremes[static_cast<std::size_t>(2 * a)] = mn;
        C.extremes[static_cast<std::size_t>(2 * a + 1)] = mx;
        C.extreme_points[static_cast<std::size_t>(2 * a)] = imn;
        C.extreme_points[static_cast<std::size_t>(2 * a + 1)] = imx;
        // A minimum of -18 beside a maximum of 12 reports 18 at the point of the minimum. When the
        // amounts are equal, the maximum is named.
        const bool min_larger = std::fabs(mn) > std::fabs(mx);
        C.extremes[static_cast<std::size_t>(6 + a)] = min_larger ? std::fabs(mn) : std::fabs(mx);
        C.extreme_points[static_cast<std::size_t>(6 + a)] = min_larger ? imn : imx;
    }
    return 0;
}

// For callers without the torsion part Mxs, which enters as zero.
int Calc_Section_Point_Stresses_Without_Tw(double N, double Vy, double Vz, double Mxp, double My, double Mz,
                                           double Mw) {
    return Calc_Section_Point_Stresses(N, Vy, Vz, Mxp, My, Mz, 0.0, Mw);
}

int Get_Section_Plate(int i, double* factor, double* s1_out, double* s2_out) {
    auto set = [](double* p, double v) {
        if (p) *p = v;
    };
    // A plate outside the range or marked -2 answers -2 with zeros. Output pointers may be null
    // here and below.
    if (i < 0 || i >= C.plate_count || C.plate_kind[static_cast<std::size_t>(i)] == -2) {
        set(factor, 0);
        set(s1_out, 0);
        set(s2_out, 0);
        return -2;
    }
    const std::size_t k = static_cast<std::size_t>(i);
    set(factor, std::max(C.plate_ct[k], 1.0));
    auto sigma_at = [](int p) {
        // The factor 10 turns kN/cm2 into N/mm2. The stresses are those of the last
        // Calc_Section_Point_Stresses call, so that has to run first; an index outside the points
        // reads as zero.
        return p >= 0 && p < kMaxStressPoints ? 10.0 * Steel_Section_Cache.sigma[static_cast<std::size_t>(p)] : 0.0;
    };
    const double s1 = sigma_at(C.plate_ends[k][0]), s2 = sigma_at(C.plate_ends[k][1]);
    // The positions are shares of the wall length cut off at either end. With 0.1 at both ends,
    // stresses of 100 and 0 at the wall become 90 and 10 at the plate edges.
    const double a = C.plate_positions[k][0], b = C.plate_positions[k][1];
    if (a != 0 || b != 0) {
        set(s1_out, (1 - a) * s1 + a * s2);
        set(s2_out, b * s1 + (1 - b) * s2);
    } else {
        set(s1_out, s1);
        set(s2_out, s2);
    }
    return C.plate_kind[k];
}

namespace {

// Moves the forces from the reference point (y0, z0) to the point (y1, z1)
// and the shear centre (yM, zM), adds the warping of omega and turns them by
// phi; `sign` -1 undoes it (turn back first, then the steps in reverse).
int Shift_Forces(double y0, double z0, double omega, double phi, double y1, double z1, double yM, double zM,
                 double* N, double* Vy, double* Vz, double* Mxp, double* My, double* Mz, double* Mxs, double* Mw,
                 int sign) {
    double* f[8] = {N, Vy, Vz, Mxp, My, Mz, Mxs, Mw};
    for (double* p : f)
        if (!p) return 0;
    // Both lever arms start from the old reference point, so the shear centre must be given in the
    // same axes, before the turn by phi.
    const double dy = y1 - y0, dz = z1 - z0, dyM = yM - y0, dzM = zM - z0;
    auto rotate = [&](double angle) {
        if (angle == 0) return;
        const double c = std::cos(angle), s = std::sin(angle);
        const double vy = *Vy, vz = *Vz, my = *My, mz = *Mz;
        *Vy = vy * c + vz * s;
        *Vz = vz * c - vy * s;
        *My = my * c + mz * s;
        *Mz = mz * c - my * s;
    };
    // Shear forces acting off the shear centre change Mxs, while Mxp is left alone: Vz = 10 at dyM
    // = 3 lowers Mxs by 30. The bimoment takes its share from My and Mz, so this step needs the
    // moments as they were before the normal force is moved.
    auto shear_centre = [&](double k) {
        if (k > 0) {
            if (dyM != 0) {
                *Mxs -= *Vz * dyM;
                *Mw -= dyM * *My;
            }
            if (dzM != 0) {
                *Mxs += *Vy * dzM;
                *Mw -= dzM * *Mz;
            }
        } else {
            if (dzM != 0) {
                *Mw += dzM * *Mz;
                *Mxs -= *Vy * dzM;
            }
            if (dyM != 0) {
                *Mw += dyM * *My;
                *Mxs += *Vz * dyM;
            }
        }
    };
    // A normal force of 100 moved by dz = 2 lowers My by 200. A k of -1 takes exactly the same
    // amounts back.
    auto normal_force = [&](double k) {
        if (omega != 0) *Mw += k * omega * *N;
        if (dy != 0) *Mz += k * dy * *N;
        if (dz != 0) *My -= k * dz * *N;
    };
    // The steps depend on each other. Going forward, the shear centre comes before the normal
    // force, which changes My and Mz; going back, the turn and the normal force are undone first,
    // so that the bimoment is corrected with the original moments.
    if (sign > 0) {
        shear_centre(1);
        normal_force(1);
        rotate(phi);
    } else {
        rotate(-phi);
        normal_force(-1);
        shear_centre(-1);
    }
    return 0;
}

}  // namespace

// Changes the forces in place. Shift_Section_Forces_Back with the same geometry restores them,
// apart from rounding.
int Shift_Section_Forces(double, double y0, double z0, double omega, double phi, double y1, double z1, double yM,
                         double zM, double* N, double* Vy, double* Vz, double* Mxp, double* My, double* Mz,
                         double* Mxs, double* Mw) {
    Shift_Forces(y0, z0, omega, phi, y1, z1, yM, zM, N, Vy, Vz, Mxp, My, Mz, Mxs, Mw, 1);
    return 0;
}

int Shift_Section_Forces_Back(double, double y0, double z0, double omega, double phi, double y1, double z1,
                              double yM, double zM, double* N, double* Vy, double* Vz, double* Mxp, double* My,
                              double* Mz, double* Mxs, double* Mw) {
    Shift_Forces(y0, z0, omega, phi, y1, z1, yM, zM, N, Vy, Vz, Mxp, My, Mz, Mxs, Mw, -1);
    return 0;
}
