// Characteristic values of wood-based panels, LVL and beech LVL panels by
// grade, loading mode and thickness (N/mm2 in the tables, kN/m2 out).

#include "materials/panel_values.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "materials/material_keys.h"

namespace {

// Marks a slot for which a row has no value. Put_As_kN_m2 skips it, so the caller's variable keeps
// what it held before. It differs from 0, which is stored like any other number.
constexpr double X = std::numeric_limits<double>::quiet_NaN();  // never written
// Open edge of a band. Every finite thickness is greater than -INF and less than INF, so the
// comparisons in Band::contains need no special case.
constexpr double INF = std::numeric_limits<double>::infinity();

// One thickness band: lo < t (or lo <= t) and t <= hi (or t < hi).
struct Band {
    // The meaning of the slots in v depends on the table: E0,mean, Gmean, E0,05, G05 and an unused
    // slot in the stiffness rows, but fm, ft, fc, fv, fc90 in the strength rows. The edges are in
    // mm.
    double lo;
    bool lo_in;
    double hi;
    bool hi_in;
    std::array<double, 5> v;
    // A NaN thickness fails both comparisons and therefore lies in no band, not even in one made
    // by Any.
    bool contains(double t) const {
        const bool above = lo_in ? t >= lo : t > lo;
        const bool below = hi_in ? t <= hi : t < hi;
        return above && below;
    }
};

// One row serves all combinations of its grades and modes, both held as bit masks in which bit n
// stands for grade n or mode n. The bands are tried in order and may leave gaps between them.
struct PanelRow {
    int type;
    unsigned grades;
    unsigned modes;
    std::vector<Band> bands;
};

// Turns a list of indices into a mask: Bits({2, 5}) gives 4 + 32 = 36. The indices must lie in
// 0..31, because the shift is undefined outside the width of the unsigned value.
constexpr unsigned Bits(std::initializer_list<int> list) {
    unsigned m = 0;
    for (int i : list) m |= 1u << i;
    return m;
}

Band Any(std::array<double, 5> v) { return {-INF, false, INF, false, v}; }
Band UpTo(double hi, std::array<double, 5> v) { return {-INF, false, hi, true, v}; }
// The lower edge is excluded and the upper one included, so neighbouring bands can share an edge
// without overlapping. With Range(6, 13) and Range(13, 20), a thickness of 13 belongs to the
// first.
Band Range(double lo, double hi, std::array<double, 5> v) { return {lo, false, hi, true, v}; }
Band Above(double lo, std::array<double, 5> v) { return {lo, false, INF, false, v}; }

// ---------------------------------------------------------------------------
// Stiffness rows: E0,mean, Gmean, E0,05, G05.

std::array<double, 5> S(double e, double g, double e05, double g05 = X) { return {e, g, e05, g05, X}; }

// Builds one row with six adjoining bands from seven edges; e[i] and g[i] belong to the band from
// edges[i] to edges[i + 1]. E0,05 is derived as 0.8 times the mean, for example 3200 gives 2560,
// and G05 stays X. A thickness of exactly 6 or above 50 falls in no band.
void Add_Particle_Stiffness(std::vector<PanelRow>& rows, int grade, int mode, std::array<double, 6> e,
                            std::array<double, 6> g) {
    static constexpr std::array<double, 7> edges = {6, 13, 20, 25, 32, 40, 50};
    PanelRow r{7, Bits({grade}), Bits({mode}), {}};
    for (std::size_t i = 0; i < 6; ++i) r.bands.push_back(Range(edges[i], edges[i + 1], S(e[i], g[i], 0.8 * e[i])));
    rows.push_back(std::move(r));
}

// Builds the table at the first call and keeps it for the life of the program. Find_Band hands out
// pointers into it, so it must stay unchanged once built. No two rows share a type, grade and
// mode; the order of the rows therefore has no effect on a lookup.
const std::vector<PanelRow>& Stiffness_Rows() {
    static const std::vector<PanelRow> rows = [] {
        std::vector<PanelRow> r;
        // OSB (EN 12369-1 Table 2)
        r.push_back({4, Bits({0, 1}), Bits({0}), {Any(S(4930, 50, 4190.5))}});
        // The 5 % moduli of OSB are 0.85 times the mean, here 0.85 x 1980 = 1683. They are written
        // out as numbers, so a changed mean needs its third value changed too. No G05 is passed,
        // which leaves that output untouched.
        r.push_back({4, Bits({0, 1}), Bits({1}), {Any(S(1980, 50, 1683))}});
        r.push_back({4, Bits({0, 1}), Bits({2, 5}), {Any(S(3800, 1080, 3230))}});
        r.push_back({4, Bits({0, 1}), Bits({3}), {Any(S(3000, 1080, 2550))}});
        r.push_back({4, Bits({2}), Bits({0}), {Any(S(6780, 60, 5763))}});
        r.push_back({4, Bits({2}), Bits({1}), {Any(S(2680, 60, 2278))}});
        r.push_back({4, Bits({2}), Bits({2, 5}), {Any(S(4300, 1090, 3655))}});
        r.push_back({4, Bits({2}), Bits({3}), {Any(S(3200, 1090, 2720))}});
        // Gypsum plasterboard
        r.push_back({5, Bits({0, 1, 2}), Bits({0}), {Any(S(2800, 700, 2520))}});
        // For gypsum plasterboard the third value is 0.9 times the mean in each row, here 0.9 x
        // 2200 = 1980.
        r.push_back({5, Bits({0, 1, 2}), Bits({1}), {Any(S(2200, 700, 1980))}});
        r.push_back({5, Bits({0, 1, 2}), Bits({2}), {Any(S(1200, 700, 1080))}});
        r.push_back({5, Bits({0, 1, 2}), Bits({3, 5}), {Any(S(1000, 700, 900))}});
        // Plywood
        r.push_back({6, Bits({0}), Bits({0}), {Any(S(4000, 35, 3200))}});
        // The plywood rows use 0.8 times the mean for E0,05, here 0.8 x 2000 = 1600.
        r.push_back({6, Bits({0}), Bits({1}), {Any(S(2000, 25, 1600))}});
        // Grades 0 and 1 share this row and the next one but have separate rows for modes 0 and 1.
        // A change here affects both grades.
        r.push_back({6, Bits({0, 1}), Bits({2, 5}), {Any(S(4000, 350, 3200))}});
        r.push_back({6, Bits({0, 1}), Bits({3}), {Any(S(3000, 350, 2400))}});
        r.push_back({6, Bits({1}), Bits({0}), {Any(S(3000, 35, 2400))}});
        r.push_back({6, Bits({1}), Bits({1}), {Any(S(2500, 25, 2000))}});
        r.push_back({6, Bits({2}), Bits({0}), {Any(S(5500, 25, 4400))}});
        r.push_back({6, Bits({2}), Bits({1}), {Any(S(1500, 25, 1200))}});
        r.push_back({6, Bits({2}), Bits({2, 5}), {Any(S(4500, 500, 3600))}});
        r.push_back({6, Bits({2}), Bits({3}), {Any(S(2500, 500, 2000))}});
        r.push_back({6, Bits({3}), Bits({0}), {Any(S(6000, 150, 4800))}});
        r.push_back({6, Bits({3}), Bits({1}), {Any(S(4000, 150, 3200))}});
        r.push_back({6, Bits({3}), Bits({2, 5}), {Any(S(4400, 600, 3520))}});
        r.push_back({6, Bits({3}), Bits({3}), {Any(S(4700, 600, 3760))}});
        r.push_back({6, Bits({4}), Bits({0}), {Any(S(7000, 150, 5600))}});
        r.push_back({6, Bits({4}), Bits({1}), {Any(S(2500, 200, 2000))}});
        r.push_back({6, Bits({4}), Bits({2, 5}), {Any(S(5500, 600, 4400))}});
        r.push_back({6, Bits({4}), Bits({3}), {Any(S(3650, 700, 2920))}});
        r.push_back({6, Bits({5}), Bits({0}), {Any(S(9000, 200, 7200))}});
        r.push_back({6, Bits({5}), Bits({1}), {Any(S(1000, 200, 800))}});
        r.push_back({6, Bits({5}), Bits({2, 5}), {Any(S(5500, 700, 4400))}});
        r.push_back({6, Bits({5}), Bits({3}), {Any(S(3700, 700, 2960))}});
        // Particle board (EN 12369-1 Table 4)
        Add_Particle_Stiffness(r, 0, 4, {3200, 2900, 2700, 2400, 2100, 1800}, {200, 200, 200, 100, 100, 100});
        // Grade and mode are passed as plain indices here and become masks inside the helper.
        // Particle board has stiffness rows for modes 4 and 5; with another mode Panel_Stiffness
        // still returns 1 but writes nothing.
        Add_Particle_Stiffness(r, 0, 5, {1800, 1700, 1600, 1400, 1200, 1100}, {860, 830, 770, 680, 600, 550});
        Add_Particle_Stiffness(r, 1, 4, {3500, 3300, 3000, 2600, 2400, 2100}, {200, 200, 200, 100, 100, 100});
        Add_Particle_Stiffness(r, 1, 5, {2000, 1900, 1800, 1500, 1400, 1300}, {960, 930, 860, 750, 690, 660});
        Add_Particle_Stiffness(r, 2, 4, {4400, 4100, 3500, 3300, 3100, 2800}, {200, 200, 200, 100, 100, 100});
        Add_Particle_Stiffness(r, 2, 5, {2500, 2400, 2100, 1900, 1800, 1700}, {1200, 1150, 1050, 950, 900, 880});
        Add_Particle_Stiffness(r, 3, 4, {4600, 4200, 4000, 3900, 3500, 3200}, {200, 200, 200, 100, 100, 100});
        Add_Particle_Stiffness(r, 3, 5, {2600, 2500, 2400, 2300, 2100, 2000}, {1250, 1200, 1150, 1100, 1050, 1000});
        // Fibre board
        r.push_back({8, Bits({0}), Bits({4}), {UpTo(3.5, S(4600, 200, 3680)), Range(3.5, 5.5, S(4800, 200, 3840)), Above(5.5, S(4600, 200, 3680))}});
        // The middle band has the higher stiffness, so the values do not fall steadily with
        // thickness. A thickness of 3.5 still takes the first band and 5.5 still takes the middle
        // one.
        r.push_back({8, Bits({0}), Bits({5}), {UpTo(3.5, S(4600, 1900, 3680)), Range(3.5, 5.5, S(4800, 2000, 3840)), Above(5.5, S(4600, 1900, 3680))}});
        r.push_back({8, Bits({1}), Bits({4}), {UpTo(10, S(3100, 100, 2480)), Above(10, S(2900, 100, 2320))}});
        r.push_back({8, Bits({1}), Bits({5}), {UpTo(10, S(3100, 1300, 2480)), Above(10, S(2900, 1200, 2320))}});
        // Gypsum fibre board
        r.push_back({9, Bits({0, 1, 2, 3, 4}), Bits({4, 5}), {Any(S(3800, 1600, 0))}});
        // Kerto-S, Kerto-Q
        r.push_back({10, Bits({0}), Bits({0, 2, 5, 8}), {Any(S(13800, 600, 11600))}});
        // G05 is two thirds of the mean, here about 253.3. The factor is written as 380.0 * 2 / 3
        // so that the division is done in floating point.
        r.push_back({10, Bits({0}), Bits({1, 3, 4, 9}), {Any(S(13800, 380, 11600, 380.0 * 2 / 3))}});
        r.push_back({11, Bits({0}), Bits({0, 2, 5, 8}), {Any(S(10000, 600, 8300, 400))}});
        r.push_back({11, Bits({0}), Bits({1, 3, 4, 9}), {Any(S(10000, 380, 8300, 380.0 * 2 / 3))}});
        r.push_back({11, Bits({1}), Bits({0, 2, 5, 8}), {Any(S(10500, 600, 8800, 400))}});
        r.push_back({11, Bits({1}), Bits({1, 3, 4, 9}), {Any(S(10500, 380, 8800, 380.0 * 2 / 3))}});
        // Beech LVL panels
        r.push_back({18, Bits({0, 1}), Bits({2, 5, 8}), {Any(S(16800, 760, 14900, 760.0 * 2 / 3))}});
        r.push_back({18, Bits({0, 1}), Bits({3, 9}), {Any(S(470, 760, 14900, 760.0 * 2 / 3))}});
        r.push_back({18, Bits({0, 1}), Bits({4, 6}), {Any(S(16800, 850, 14900, 850.0 * 2 / 3))}});
        // The two bands leave a gap: a thickness above 24.01 and below 26.9, such as 25, matches
        // the row but no band, and the outputs stay as they were. The limit of 24.01 keeps 24 mm
        // with a small numerical excess in the lower band.
        r.push_back({18, Bits({2}), Bits({2, 5, 8}),
                     {UpTo(24.01, S(11800, 820, 10900, 820.0 * 2 / 3)), {26.9, true, INF, false, S(12800, 820, 11800, 820.0 * 2 / 3)}}});
        // These modes have no gap. A thickness of 25 takes the second band here, with 2000 for
        // E0,mean.
        r.push_back({18, Bits({2}), Bits({3, 9}),
                     {UpTo(24.01, S(3500, 820, 10900, 820.0 * 2 / 3)), Above(24.01, S(2000, 820, 11800, 820.0 * 2 / 3))}});
        r.push_back({18, Bits({2}), Bits({4, 6}),
                     {UpTo(24.01, S(11800, 430, 10900, 430.0 * 2 / 3)), {26.9, true, INF, false, S(12800, 430, 11800, 430.0 * 2 / 3)}}});
        // Steico LVL
        r.push_back({19, Bits({0}), Bits({2, 5, 8}), {Any(S(14000, 600, 12000, 400))}});
        r.push_back({19, Bits({0}), Bits({3, 9}), {Any(S(430, 600, 12000, 400))}});
        r.push_back({19, Bits({0}), Bits({4, 6}), {Any(S(14000, 560, 12000, 560.0 * 2 / 3))}});
        r.push_back({19, Bits({1}), Bits({2, 5, 8}), {Any(S(10000, 600, 9000, 400))}});
        r.push_back({19, Bits({1}), Bits({3, 9}), {Any(S(3500, 60, 9000, 400))}});
        r.push_back({19, Bits({1}), Bits({4, 6}), {Any(S(10000, 150, 9000, 100))}});
        r.push_back({19, Bits({2}), Bits({2, 5, 8}), {Any(S(10600, 600, 9000, 400))}});
        r.push_back({19, Bits({2}), Bits({3, 9}), {Any(S(3000, 600, 9000, 400))}});
        r.push_back({19, Bits({2}), Bits({4, 6}), {Any(S(10600, 150, 9000, 100))}});
        return r;
    }();
    return rows;
}

// ---------------------------------------------------------------------------
// Strength rows: fm, ft, fc, fv, fc90.

using V = std::array<double, 5>;
// For loading modes or thicknesses where fc90 is the one known value. The other four outputs of
// Panel_Strength are left alone.
constexpr V Only_Fc90(double fc90) { return {X, X, X, X, fc90}; }

// Lays out the five OSB bands. The sets a, b and c apply above 6 up to 10, above 10 up to 18, and
// above 18 up to 25; outside that range just fc90 = 10 remains. A thickness of 6 thus writes fc90
// alone, while 18 still takes b. The masks must not overlap those of another OSB row, because
// Find_Band stops at the first match.
void Add_Osb(std::vector<PanelRow>& r, unsigned grades, unsigned modes, V a, V b, V c) {
    r.push_back({4, grades, modes, {UpTo(6, Only_Fc90(10)), Range(6, 10, a), Range(10, 18, b), Range(18, 25, c), Above(25, Only_Fc90(10))}});
}

// Gypsum plasterboard: values only near the nominal thicknesses; modes 0
// and 9 take the first band with its lower edge.
void Add_Gypsum(std::vector<PanelRow>& r, unsigned grades, unsigned modes, bool closed_first, V a, V b, V c) {
    r.push_back({5, grades, modes, {{12, closed_first, 13, true, a}, Range(14.5, 15.5, b), Range(17.5, 18.5, c)}});
}

// Strength values stored by property, with index i naming the thickness band. Add_Particle turns
// them into one value set per band.
struct ParticleColumns {
    std::array<double, 6> fm, ft, fc, fv, fc90;
};

// Gathers entry i of each column into the value set of band i, in the order fm, ft, fc, fv, fc90
// that Panel_Strength reads. The edges must match those in Add_Particle_Stiffness if stiffness and
// strength are to change at the same thickness.
void Add_Particle(std::vector<PanelRow>& r, int grade, unsigned modes, const ParticleColumns& c) {
    static constexpr std::array<double, 7> edges = {6, 13, 20, 25, 32, 40, 50};
    // The grade is an index and is converted to a mask, whereas modes arrives as a finished mask.
    PanelRow row{7, Bits({grade}), modes, {}};
    for (std::size_t i = 0; i < 6; ++i)
        row.bands.push_back(Range(edges[i], edges[i + 1], {c.fm[i], c.ft[i], c.fc[i], c.fv[i], c.fc90[i]}));
    r.push_back(std::move(row));
}

// Makes two rows per grade from five columns. The parameter fr fills the shear slot of the plate
// modes and fv that of the disc modes, so exchanging the two arguments would still compile but
// give wrong shear values. In the disc row ft is used twice and fc twice, because there bending
// takes the tension value and fc90 the compression value.
void Add_Particle_Grade(std::vector<PanelRow>& r, int grade, std::array<double, 6> fm, std::array<double, 6> ft,
                        std::array<double, 6> fc, std::array<double, 6> fr, std::array<double, 6> fv) {
    // Plate modes: bending, tension, compression, planar shear, fc,90.
    Add_Particle(r, grade, Bits({0, 1, 4, 9}), {fm, ft, fc, fr, {10, 10, 10, 8, 6, 6}});
    // Disc modes: tension for bending, panel shear, compression as fc,90.
    Add_Particle(r, grade, Bits({5, 8}), {ft, ft, fc, fv, fc});
}

// Built once at the first call, like the stiffness table, and read through pointers from then on.
// Here too each combination of type, grade and mode occurs in at most one row. The grouping of
// modes differs from the stiffness rows, so a mode can have strength values and no stiffness
// values, or the reverse.
const std::vector<PanelRow>& Strength_Rows() {
    static const std::vector<PanelRow> rows = [] {
        std::vector<PanelRow> r;
        // OSB (EN 12369-1 Table 3)
        const unsigned osb23 = Bits({0, 1});
        Add_Osb(r, osb23, Bits({0, 8}), {18, 9.9, 15.9, 1, 10}, {16.4, 9.4, 15.4, 1, 10}, {14.8, 9, 14.8, 1, 10});
        Add_Osb(r, osb23, Bits({1, 4, 9}), {9, 7.2, 12.9, 1, 10}, {8.2, 7, 12.7, 1, 10}, {7.4, 6.8, 12.4, 1, 10});
        // In modes 2, 3 and 5 the bending value equals the tension value, here 9.9 in the thinnest
        // full band, and the shear value rises from 1 to 6.8.
        Add_Osb(r, osb23, Bits({2}), {9.9, 9.9, 15.9, 6.8, 10}, {9.4, 9.4, 15.4, 6.8, 10}, {9, 9, 14.8, 6.8, 10});
        Add_Osb(r, osb23, Bits({3, 5}), {7.2, 7.2, 12.9, 6.8, 10}, {7, 7, 12.7, 6.8, 10}, {6.8, 6.8, 12.4, 6.8, 10});
        // Modes 6, 7 and 10 need no thickness bands, since fc90 is the same for all three grades.
        r.push_back({4, Bits({0, 1, 2}), Bits({6, 7, 10}), {Any(Only_Fc90(10))}});
        const unsigned osb4 = Bits({2});
        Add_Osb(r, osb4, Bits({0, 8}), {24.5, 11.9, 18.1, 1.1, 10}, {23, 11.4, 17.6, 1.1, 10}, {21, 10.9, 17, 1.1, 10});
        Add_Osb(r, osb4, Bits({1, 4, 9}), {13, 8.5, 14.3, 1.1, 10}, {12.2, 8.2, 14, 1.1, 10}, {11.4, 8, 13.7, 1.1, 10});
        Add_Osb(r, osb4, Bits({2}), {11.9, 11.9, 18.1, 6.9, 10}, {11.4, 11.4, 17.6, 6.9, 10}, {10.9, 10.9, 17, 6.9, 10});
        Add_Osb(r, osb4, Bits({3, 5}), {8.5, 8.5, 14.3, 6.9, 10}, {8.2, 8.2, 14, 6.9, 10}, {8, 8, 13.7, 6.9, 10});
        // Gypsum plasterboard
        const unsigned gkb = Bits({0});
        // The zeros in the fourth slot are real values: fv is written as 0 and replaces what the
        // caller had stored. With X in their place the old value would survive.
        Add_Gypsum(r, gkb, Bits({0, 9}), true, {6.5, 1.7, 3.5, 0, 3.5}, {5.4, 1.4, 3.5, 0, 3.5}, {4.2, 1.1, 3.5, 0, 3.5});
        Add_Gypsum(r, gkb, Bits({1, 4}), false, {2, 0.7, 4.2, 0, 3.5}, {1.8, 0.7, 4.2, 0, 3.5}, {1.5, 0.7, 4.2, 0, 3.5});
        Add_Gypsum(r, gkb, Bits({2, 8}), false, {4, 1.7, 3.5, 1, 0.5}, {3.8, 1.4, 3.5, 1, 0.5}, {3.6, 1.1, 3.5, 1, 0.5});
        Add_Gypsum(r, gkb, Bits({3, 5}), false, {2, 0.7, 4.2, 1, 0.5}, {1.7, 0.7, 4.2, 1, 0.5}, {1.4, 0.7, 4.2, 1, 0.5});
        // These two grades differ from grade 0 in the compression values alone; bending, tension
        // and shear are the same numbers.
        const unsigned gkf = Bits({1, 2});
        Add_Gypsum(r, gkf, Bits({0, 9}), true, {6.5, 1.7, 5.5, 0, 5.5}, {5.4, 1.4, 5.5, 0, 5.5}, {4.2, 1.1, 5.5, 0, 5.5});
        Add_Gypsum(r, gkf, Bits({1, 4}), false, {2, 0.7, 4.8, 0, 5.5}, {1.8, 0.7, 4.8, 0, 5.5}, {1.5, 0.7, 4.8, 0, 5.5});
        Add_Gypsum(r, gkf, Bits({2, 8}), false, {4, 1.7, 5.5, 1, 0.5}, {3.8, 1.4, 5.5, 1, 0.5}, {3.6, 1.1, 5.5, 1, 0.5});
        Add_Gypsum(r, gkf, Bits({3, 5}), false, {2, 0.7, 4.8, 1, 0.5}, {1.7, 0.7, 4.8, 1, 0.5}, {1.4, 0.7, 4.8, 1, 0.5});
        // Plywood
        const std::array<std::array<V, 4>, 6> ply = {{
            {{{20, 15, 9, 0.9, 4}, {10, 7, 10, 0.6, 4}, {9, 9, 15, 3.5, 4}, {7, 7, 10, 3.5, 4}}},
            {{{20, 13, 8, 1, 4}, {15, 7, 13, 0.7, 4}, {8, 8, 13, 4, 4}, {7, 7, 13, 4, 4}}},
            {{{25, 18, 18, 1.1, 6.5}, {10, 9, 9, 0.65, 6.5}, {22, 18, 18, 8, 4}, {14, 9, 9, 8, 4}}},
            {{{40, 29, 21, 2.2, 9}, {30, 31, 22, 2.2, 9}, {29, 29, 21, 9.5, 9}, {31, 31, 22, 9.5, 9}}},
            {{{50, 36, 36, 2.2, 9}, {25, 24, 17, 2.5, 10}, {36, 36, 36, 9.5, 9}, {24, 24, 17, 11, 4}}},
            {{{60, 36, 36, 2.5, 10}, {10, 24, 18, 2.5, 10}, {36, 36, 26, 11, 10}, {24, 24, 18, 11, 10}}},
        }};
        // The first index of ply is the grade and the second the mode group: 0 for modes 0 and 8,
        // 1 for modes 1, 4 and 9, 2 for mode 2, 3 for modes 3 and 5. Grade 2 in mode 5 reads {14,
        // 9, 9, 8, 4}, which leaves Panel_Strength as fm = 14000 and fv = 8000 kN/m2.
        for (int g = 0; g < 6; ++g) {
            const auto& p = ply[static_cast<std::size_t>(g)];
            r.push_back({6, Bits({g}), Bits({0, 8}), {Any(p[0])}});
            r.push_back({6, Bits({g}), Bits({1, 4, 9}), {Any(p[1])}});
            r.push_back({6, Bits({g}), Bits({2}), {Any(p[2])}});
            r.push_back({6, Bits({g}), Bits({3, 5}), {Any(p[3])}});
        }
        // Particle board (EN 12369-1 Table 4)
        Add_Particle_Grade(r, 0, {14.2, 12.5, 10.8, 9.2, 7.5, 5.8}, {8.9, 7.9, 6.9, 6.1, 5, 4.4}, {12, 11.1, 9.6, 9, 7.6, 6.1},
                           {1.8, 1.6, 1.4, 1.2, 1.1, 1}, {6.6, 6.1, 5.5, 4.8, 4.4, 4.2});
        Add_Particle_Grade(r, 1, {15, 13.3, 11.7, 10, 8.3, 7.5}, {9.4, 8.5, 7.4, 6.6, 5.6, 5.6}, {12.7, 11.8, 10.3, 9.8, 8.5, 7.8},
                           {1.9, 1.7, 1.5, 1.3, 1.2, 1}, {7, 6.5, 5.9, 5.2, 4.8, 4.4});
        // Traced for grade 2, mode 5 and a thickness of 22: the band above 20 up to 25 has index
        // 2, so fm and ft are both 8.5, fc and fc90 both 12.8, and fv is 6.8.
        Add_Particle_Grade(r, 2, {16.5, 15, 13.3, 12.5, 11.7, 10}, {10.5, 9.5, 8.5, 8.3, 7.8, 7.5}, {14.1, 13.3, 12.8, 12.2, 11.9, 10.4},
                           {1.9, 1.7, 1.7, 1.7, 1.7, 1.7}, {7.8, 7.3, 6.8, 6.5, 6, 5.5});
        Add_Particle_Grade(r, 3, {18.3, 16.7, 15.4, 14.2, 13.3, 12.5}, {11.5, 10.6, 9.8, 9.4, 9, 8}, {15.5, 14.7, 13.7, 13.5, 13.2, 13},
                           {2.4, 2.2, 2, 1.9, 1.9, 1.8}, {8.6, 8.1, 7.9, 7.4, 7.2, 7});
        // Fibre board
        r.push_back({8, Bits({0}), Bits({0, 1, 4, 9}),
                     {UpTo(3.5, {32, 23, 24, 2.5, 12}), Range(3.5, 5.5, {35, 26, 27, 3, 12}), Above(5.5, {32, 23, 24, 2.5, 12})}});
        // For modes 5 and 8 the bending slot repeats the tension value, and the shear slot is much
        // higher than in the plate modes: 16 against 2.5 in the first band.
        r.push_back({8, Bits({0}), Bits({5, 8}),
                     {UpTo(3.5, {23, 23, 24, 16, 12}), Range(3.5, 5.5, {26, 26, 27, 18, 12}), Above(5.5, {23, 23, 24, 16, 12})}});
        // Medium board MBH.LA2: planar shear 0.3 up to 10 mm, 0.25 above (EN 12369-1 Table 5).
        r.push_back({8, Bits({1}), Bits({0, 1, 4, 9}), {UpTo(10, {17, 9, 9, 0.3, 8}), Above(10, {15, 8, 8, 0.25, 8})}});
        r.push_back({8, Bits({1}), Bits({5, 8}), {UpTo(10, {9, 9, 9, 5.5, 8}), Above(10, {8, 8, 8, 4.5, 8})}});
        // Gypsum fibre board
        const std::array<std::array<V, 2>, 5> fermacell = {{
            {{{4.6, 0, 0, 1.9, X}, {4.3, 2.5, 8.5, 3.7, X}}},
            {{{4.3, 0, 0, 1.8, X}, {4.2, 2.4, 8.5, 3.6, X}}},
            {{{4, 0, 0, 1.7, X}, {4.1, 2.4, 8.5, 3.5, X}}},
            {{{3.6, 0, 0, 1.6, X}, {4, 2.3, 8.5, 3.4, X}}},
            {{{3, 0, 0, 1.4, X}, {3.8, 2.1, 8.5, 3.2, X}}},
        }};
        // The second index of fermacell is 0 for modes 0, 1, 4 and 9 and 1 for modes 5 and 8. The
        // last slot is X throughout, so fc90 is not written for this type, while the zeros for ft
        // and fc in the first group are.
        for (int g = 0; g < 5; ++g) {
            r.push_back({9, Bits({g}), Bits({0, 1, 4, 9}), {Any(fermacell[static_cast<std::size_t>(g)][0])}});
            r.push_back({9, Bits({g}), Bits({5, 8}), {Any(fermacell[static_cast<std::size_t>(g)][1])}});
        }
        // Kerto-S, Kerto-Q
        r.push_back({10, Bits({0}), Bits({0, 2, 5, 8}), {Any({44, 35, 35, 4.2, 6})}});
        r.push_back({10, Bits({0}), Bits({1, 3, 4, 9}), {Any({50, 35, 35, 2.3, 2.2})}});
        r.push_back({10, Bits({0}), Bits({6, 7, 10}), {Any(Only_Fc90(6))}});
        r.push_back({11, Bits({0}), Bits({0, 2, 5, 8}), {Any({28, 19, 19, 4.5, 9})}});
        r.push_back({11, Bits({0}), Bits({1, 3, 4, 9}), {Any({32, 19, 19, 1.3, 2.2})}});
        // Both grades share this row, so it must not be repeated in the rows of grade 1 that
        // follow.
        r.push_back({11, Bits({0, 1}), Bits({6, 7, 10}), {Any(Only_Fc90(9))}});
        r.push_back({11, Bits({1}), Bits({0, 2, 5, 8}), {Any({32, 26, 26, 4.5, 9})}});
        r.push_back({11, Bits({1}), Bits({1, 3, 4, 9}), {Any({36, 26, 26, 1.3, 2.2})}});
        // Beech LVL panels
        r.push_back({18, Bits({0, 1}), Bits({0, 2, 5, 8}), {Any({75, 60, 57.5, 8, 14})}});
        r.push_back({18, Bits({0, 1}), Bits({1, 3, 4, 9}), {Any({80, 60, 57.5, 8, 10})}});
        // The stiffness gap between 24.01 and 26.9 has a band of its own here, which holds just
        // the shear value. A thickness of 25 writes fv = 7800 kN/m2 and leaves the other four
        // outputs untouched; 26.9 itself already belongs to the upper band.
        r.push_back({18, Bits({2}), Bits({0, 2, 5, 8}),
                     {UpTo(24.01, {54, 46, 57, 7.8, 40}), {24.01, false, 26.9, false, {X, X, X, 7.8, X}}, {26.9, true, INF, false, {59, 49, 62, 7.8, 22}}}});
        r.push_back({18, Bits({2}), Bits({1, 3, 4, 9}),
                     {UpTo(24.01, {70, 46, 57, 3.8, 40}), {24.01, false, 26.9, false, {X, X, X, 3.8, X}}, {26.9, true, INF, false, {75, 49, 62, 3.8, 22}}}});
        // Steico LVL
        r.push_back({19, Bits({0}), Bits({0, 2, 5, 6, 8}), {Any({44, 36, 40, 4.6, 7.5})}});
        r.push_back({19, Bits({0}), Bits({1, 3, 4, 9}), {Any({50, 36, 40, 2.6, 3.6})}});
        r.push_back({19, Bits({1}), Bits({0, 2, 5, 6, 8}), {Any({30, 21, 26, 4.6, 9})}});
        r.push_back({19, Bits({1}), Bits({1, 3, 4, 9}), {Any({32, 21, 26, 1.1, 4})}});
        r.push_back({19, Bits({2}), Bits({0, 2, 5, 8}), {Any({32, 21, 30, 4.6, 9})}});
        r.push_back({19, Bits({2}), Bits({1, 3, 4, 9}), {Any({36, 21, 30, 1.1, 4})}});
        r.push_back({19, Bits({2}), Bits({6}), {Any({32, 22, 30, 4.6, 9})}});
        return r;
    }();
    return rows;
}

// Finds the row for type, grade and mode, then the band for the thickness, and returns null when
// either is missing. The type must already have passed through Table_Type. The grade is not
// checked here: callers compare it with Panel_Grade_Count first, which keeps the shift by grade
// valid.
const Band* Find_Band(const std::vector<PanelRow>& rows, int type, int grade, int mode, double t) {
    // A shift by a negative number or by 32 and more would be undefined for a 32-bit mask, so such
    // modes count as not found.
    if (mode < 0 || mode > 31) return nullptr;
    for (const PanelRow& row : rows) {
        if (row.type != type || !(row.grades & (1u << grade)) || !(row.modes & (1u << mode))) continue;
        for (const Band& b : row.bands)
            if (b.contains(t)) return &b;
        // The matching row is the single one for this key, so a thickness outside its bands ends
        // the search.
        return nullptr;
    }
    return nullptr;
}

// A table value in N/mm2 stored in kN/m2; a value the table lacks (NaN) is not stored.
void Put_As_kN_m2(double* out, double value) {
    if (out && !std::isnan(value)) *out = value * 1000.0;
}

// Steico LVL as a part of a product carries the values of Steico LVL.
int Table_Type(int type) { return type == MT_STEICO_LVL_PART ? MT_STEICO_LVL : type; }

}  // namespace

bool Is_Panel_Table_Type(int type) { return Panel_Grade_Count(type) > 0; }

// Gives the number of valid grades, which run from 0 to the count less one. The result 0 marks a
// type without panel tables and makes the range check in Panel_Stiffness and Panel_Strength reject
// any grade. A new grade needs its bit in the rows of both tables as well as a higher count here.
int Panel_Grade_Count(int type) {
    switch (type) {
        case MT_OSB: return 3;
        case MT_GYPSUM: return 3;
        case MT_PLYWOOD: return 6;
        case MT_PARTICLE_BOARD: return 4;
        case MT_FIBRE_BOARD: return 2;
        case MT_FERMACELL: return 5;
        case MT_KERTO_S: return 1;
        case MT_KERTO_Q: return 2;
        case MT_BAUBUCHE_PLATE: return 3;
        case MT_STEICO_LVL: return 3;
        case MT_STEICO_LVL_PART: return 3;
        default: return 0;
    }
}

// Returns 0 for an unknown type or grade and 1 otherwise, even when no row or band fits. The
// result does not show whether values were written, so a caller must preset the outputs to tell.
// For type 7, grade 0, mode 4 and a thickness of 16 it stores 2900000, 200000 and 2320000 and
// leaves g_05 unchanged.
int Panel_Stiffness(int type, int grade, int mode, double t, double* e0_mean, double* g_mean, double* e0_05, double* g_05) {
    if (grade < 0 || grade >= Panel_Grade_Count(type)) return 0;
    if (const Band* b = Find_Band(Stiffness_Rows(), Table_Type(type), grade, mode, t)) {
        Put_As_kN_m2(e0_mean, b->v[0]);
        Put_As_kN_m2(g_mean, b->v[1]);
        Put_As_kN_m2(e0_05, b->v[2]);
        Put_As_kN_m2(g_05, b->v[3]);
    }
    return 1;
}

// The return value has the same meaning as in Panel_Stiffness: 1 confirms type and grade, not that
// a value was found. The service class is not range-checked; it matters for type 18 alone, where a
// value other than 1 gives the plain table values.
int Panel_Strength(int type, int grade, int service_class, int mode, double t, double* fm, double* ft, double* fc,
                   double* fv, double* fc90) {
    if (grade < 0 || grade >= Panel_Grade_Count(type)) return 0;
    if (const Band* b = Find_Band(Strength_Rows(), Table_Type(type), grade, mode, t)) {
        // Beech LVL panels in service class 1: compression values x 1.2.
        const double wet = (type == MT_BAUBUCHE_PLATE && service_class == 1) ? 1.2 : 1.0;
        Put_As_kN_m2(fm, b->v[0]);
        Put_As_kN_m2(ft, b->v[1]);
        // For grade 0 in mode 0 and service class 1 this gives 57.5 x 1.2 x 1000 = 69000 kN/m2,
        // and fc90 becomes 14 x 1.2 x 1000 = 16800. A missing value stays NaN after the
        // multiplication and is still skipped.
        Put_As_kN_m2(fc, b->v[2] * wet);
        Put_As_kN_m2(fv, b->v[3]);
        Put_As_kN_m2(fc90, b->v[4] * wet);
    }
    return 1;
}
