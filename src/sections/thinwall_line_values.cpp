// Values along the wall lines of the outline mode: the six samples of a shear
// quantity per line and their interpolation, the centre-line point of a line,
// the five-point Gauss-Legendre rule the line integrals use, and the section
// summary record.

#include "sections/thinwall_line_values.h"

#include "sections/thinwall_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

// Clamps to 1 ... 4: 0 gives 1 and 7 gives 4.
int Dwqb_Line_Pieces(int n_arc) {
    if (n_arc < 1) return 1;
    return n_arc > 4 ? 4 : n_arc;
}

// The four interior values belong to xi = -0.6, -0.2, 0.2 and 0.6 and are deviations from the
// straight line between the end values a and b, not full values. With a = 10, b = 20 and d = {0,
// 3, 0, 0}, xi = -0.2 gives 14 from the line plus 3, so 17. Storing full values in d would count
// the linear part twice. A null d gives the straight line alone.
double Dwqb_Interpolate_Line_Value(const double d[4], double a, double b, double xi) {
    const double x2 = xi * xi;
    const double linear = ((1 - xi) * a + (1 + xi) * b) / 2;
    if (!d) return linear;
    // Lagrange basis of the interior points, with the end factor (1 - xi^2)
    // taken out: 1 / 0.12288 and 1 / 0.24576.
    const double inner = (0.36 - x2) * 8.138020833333336 * ((0.2 - xi) * d[1] + (0.2 + xi) * d[2]);
    const double outer = (0.04 - x2) * 4.069010416666667 * ((0.6 - xi) * d[0] + (0.6 + xi) * d[3]);
    return linear + (1 - x2) * (inner - outer);
}

void Dwqb_Geometry_Point_At(const DwqbLineGeometry* g, double* y, double* z, double xi) {
    Dwqb_Geometry_Point(xi, 0, g, y, z);
}

// Linear from t1 at xi = -1 to t2 at xi = 1: with 8 and 12, xi = 0.5 gives 11. A missing line
// gives 0, so callers test for 0 before dividing.
double Dwqb_Line_Thickness_At(const DwqbLine* line, double xi) {
    if (!line) return 0;
    return (line->t1 * (1 - xi) + line->t2 * (1 + xi)) / 2;
}

namespace {

const DwqbSectionValues* Whole() { return Dwqb_Whole_Values(); }

// Column c selects the component. Rows 0 and 1 are the line's ends and rows 2 to 5 the interior
// deviations, so the ends must be passed after d.
double Interpolate(const std::array<std::array<double, 2>, 6>& q, int c, double xi) {
    const double d[4] = {q[2][static_cast<std::size_t>(c)], q[3][static_cast<std::size_t>(c)],
                         q[4][static_cast<std::size_t>(c)], q[5][static_cast<std::size_t>(c)]};
    return Dwqb_Interpolate_Line_Value(d, q[0][static_cast<std::size_t>(c)], q[1][static_cast<std::size_t>(c)], xi);
}

double Interpolate(const std::array<double, 6>& q, double xi) {
    const double d[4] = {q[2], q[3], q[4], q[5]};
    return Dwqb_Interpolate_Line_Value(d, q[0], q[1], xi);
}

// int (y dz - z dy) along the centre line from its start to xi.
double Swept_Area(const DwqbLine& line, double xi) {
    const DwqbLineGeometry& g = line.geometry;
    double y0 = 0, z0 = 0, y1 = 0, z1 = 0;
    Dwqb_Geometry_Point_At(&g, &y0, &z0, -1);
    Dwqb_Geometry_Point_At(&g, &y1, &z1, xi);
    // On a straight line the integral is the cross product of the two points: from (10, 0) to (10,
    // 5) it is 50, twice the area of the triangle with the origin.
    if (g.n_arc == 0) return y0 * z1 - z0 * y1;
    // On an arc p = C + R e(theta): p x dp = C x dp - R^2 dtheta.
    return g.My * (z1 - z0) - g.Mz * (y1 - y0) - g.R * g.R * g.phi * (xi + 1);
}

}  // namespace

// Gate for the functions here that take a record: null for a missing record, one that is not a
// line, or an index outside the model. The pointer refers into the model's own lines, so do not
// keep it while that list may change.
const DwqbLine* Dwqb_Record_Line(const DwqbPartNode* record) {
    if (!record || !record->is_line() || record->line < 0) return nullptr;
    const DwqbModel& m = Dwqb_Model();
    if (static_cast<std::size_t>(record->line) >= m.lines.size()) return nullptr;
    return &m.lines[static_cast<std::size_t>(record->line)];
}

double Dwqb_Section_Torsion_Constant() {
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    if (!root) return 0;
    return Dwqb_Node_Torsion_Constant(*root);
}

// Gives the two shear flows, the cell torsion flow, the open torsion term and 1 / t at xi. Entries
// 3 and 4 are left untouched when the torsion constant or the thickness does not allow them, so
// the caller has to zero out beforehand.
int Dwqb_Line_Flows_At(const DwqbPartNode* record, int angle_system, double out[5], double xi, double angle,
                       bool as_stress) {
    const DwqbLine* line = Dwqb_Record_Line(record);
    if (!line || !out) return 0;
    double qy = Interpolate(record->samples.q_yz, 0, xi);
    double qz = Interpolate(record->samples.q_yz, 1, xi);
    double qt = record->samples.q_t[0];
    const double t = Dwqb_Line_Thickness_At(line, xi);
    // Zero thickness gives a zero factor, so stresses there become 0 instead of infinite.
    const double inv_t = t != 0 ? 1 / t : 0;
    if (t != 0) out[4] = inv_t;
    double theta = angle;
    // In system 1 the angle counts from the principal axes, so their inclination is added.
    if (angle_system == 1 && Whole()) theta += Whole()->alpha;
    if (theta != 0) {
        const double c = std::cos(theta), s = std::sin(theta);
        // The new qy waits in a because the next line still needs the old one. At theta = pi/2 the
        // flows (3, 4) become (4, -3).
        const double a = qy * c + qz * s;
        qz = -qy * s + qz * c;
        qy = a;
    }
    if (as_stress) {
        qy *= inv_t;
        qz *= inv_t;
        qt *= inv_t;
    }
    out[0] = qy;
    out[1] = qz;
    out[2] = qt;
    const double It = Dwqb_Section_Torsion_Constant();
    if (It > 0) {
        // As a stress the term is t over the torsion constant; as a flow it is the strip's own
        // torsion term spread evenly over the line's length.
        if (as_stress) out[3] = t / It;
        else if (line->geometry.length != 0) out[3] = record->v[dwqb_v::ZONE_TORSION] / (It * line->geometry.length);
    }
    return 1;
}

// Adds the swept area to the ordinate at the line's start and, if qc is not zero, subtracts qc
// times the integral of ds / t. At xi = -1 both additions vanish and the start value is returned.
double Dwqb_Line_Omega_At(const DwqbPartNode* record, double xi) {
    const DwqbLine* line = Dwqb_Record_Line(record);
    if (!line) return 0;
    double omega = record->samples.warp_start + Swept_Area(*line, xi);
    const double qc = record->samples.q_t[1];
    if (qc != 0) {
        double sum = 0;
        for (std::size_t k = 0; k < kDwqbGaussNodes.size(); ++k) {
            // Maps the Gauss node from -1 ... 1 onto -1 ... xi: for xi = 0 the middle node lands
            // at -0.5.
            const double s = (xi + 1) * (1 + kDwqbGaussNodes[k]) / 2 - 1;
            const double t = Dwqb_Line_Thickness_At(line, s);
            if (t != 0) sum += kDwqbGaussHalfWeights[k] / t;
        }
        // length / 2 * (xi + 1) is the part of the line covered so far and sum is the mean of 1 /
        // t over it. For length 200, t = 10 and xi = 1 the integral is 200 * 0.1 = 20.
        omega -= qc * line->geometry.length / 2 * (xi + 1) * sum;
    }
    return omega;
}

// Evaluates the warping ordinate about a chosen pole, that pole, the warping flow and 1 / t. With
// unit set, pole_system, py and pz are ignored: the ordinate is about the shear centre and divided
// by Iw, and the flow is divided by t. Entries that cannot be formed keep what the caller put
// there.
int Dwqb_Line_Warp_Values_At(const DwqbPartNode* record, int pole_system, double out[5], double xi, double py,
                             double pz, bool unit) {
    const DwqbLine* line = Dwqb_Record_Line(record);
    if (!line || !out) return 0;
    const double qw = Interpolate(record->samples.q_w, xi);
    const double t = Dwqb_Line_Thickness_At(line, xi);
    if (t != 0) out[4] = 1 / t;
    const double omega0 = Dwqb_Line_Omega_At(record, xi);
    double y = 0, z = 0;
    Dwqb_Geometry_Point_At(&line->geometry, &y, &z, xi);
    const double u = record->samples.pole_u, v = record->samples.pole_v;
    // Shifts the ordinate from the origin to the pole (Py, Pz). The shift is zero at the point (u,
    // v) for any pole, so that point keeps its value. With v - z = -4, y - u = 5 and the pole (2,
    // 3) the shift is -8 + 15 = 7.
    auto about = [&](double Py, double Pz) { return omega0 + (v - z) * Py + (y - u) * Pz; };
    if (!unit) {
        // py and pz are offsets from the centroid in system 1 and from the shear centre in system
        // 2. Otherwise, or when those values are missing, they count from the origin.
        if (pole_system == 1 && Whole()) {
            py += Whole()->yc;
            pz += Whole()->zc;
        } else if (pole_system == 2 && Dwqb_Shear_Centre_Values()) {
            py += (*Dwqb_Shear_Centre_Values())[0];
            pz += (*Dwqb_Shear_Centre_Values())[1];
        }
        out[0] = about(py, pz);
        out[1] = py;
        out[2] = pz;
        out[3] = qw;
        return 1;
    }
    const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
    if (S && (*S)[4] > 0) {
        out[0] = about((*S)[0], (*S)[1]) / (*S)[4];
        out[1] = (*S)[0];
        out[2] = (*S)[1];
    }
    out[3] = t != 0 ? qw / t : 0;
    return 1;
}

namespace {

// Carries the settings of either walk and the running bounds through the visitor's untyped
// pointer.
struct ExtremesWalk {
    int n = 11;
    bool first = true;
    double minimum[5] = {0, 0, 0, 0, 0}, maximum[5] = {0, 0, 0, 0, 0};
    int system = 0;
    double a = 0, b = 0;   // angle, or pole
    bool flag = false;     // as stress, or unit
    bool warping = false;
};

void Take(ExtremesWalk& w, const double v[5]) {
    for (int k = 0; k < 5; ++k) {
        // The first sample sets both bounds, so a range of 5 ... 9 is not stretched to the initial
        // 0. The flag is cleared only after all five entries have been seeded.
        if (w.first || v[k] < w.minimum[k]) w.minimum[k] = v[k];
        if (w.first || v[k] > w.maximum[k]) w.maximum[k] = v[k];
    }
    w.first = false;
}

int Sample_Line(DwqbPartNode* child, int, void* user) {
    auto& w = *static_cast<ExtremesWalk*>(user);
    const DwqbLine* line = Dwqb_Record_Line(child);
    for (int i = 0; i < w.n; ++i) {
        // Zeroed for each sample because the value functions may skip entries; a skipped entry
        // counts as 0 in the extremes.
        double v[5] = {0, 0, 0, 0, 0};
        if (line) {
            // Needs n of at least 2, which Run_Extremes ensures. The default of 11 steps by 0.2
            // and so hits both ends and the four interior sample points exactly.
            const double xi = -1 + 2.0 * i / (w.n - 1);
            if (w.warping) Dwqb_Line_Warp_Values_At(child, w.system, v, xi, w.a, w.b, w.flag);
            else Dwqb_Line_Flows_At(child, w.system, v, xi, w.a, w.flag);
        }
        Take(w, v);
    }
    return 1;
}

// Fewer than two points means the default of 11. Either output array may be null, and without a
// group of lines the bounds stay 0.
int Run_Extremes(ExtremesWalk& w, int n, double minimum[5], double maximum[5]) {
    w.n = n < 2 ? 11 : n;
    DwqbPartVisitor visitor;
    visitor.child = Sample_Line;
    visitor.user3 = &w;
    DwqbPartNode* all = Dwqb_All_Lines_Group();
    if (all) Visit_Section_Part_Tree(all, visitor);
    for (int k = 0; k < 5; ++k) {
        if (minimum) minimum[k] = w.minimum[k];
        if (maximum) maximum[k] = w.maximum[k];
    }
    return 1;
}

}  // namespace

// The five entries are tracked separately, so their extremes may come from different lines and
// points.
int Dwqb_Flow_Extremes(int angle_system, int n, double minimum[5], double angle, double maximum[5], bool as_stress) {
    ExtremesWalk w;
    w.system = angle_system;
    w.a = angle;
    w.flag = as_stress;
    return Run_Extremes(w, n, minimum, maximum);
}

int Dwqb_Warp_Extremes(int pole_system, double py, double pz, int n, double minimum[5], double maximum[5],
                       bool unit) {
    ExtremesWalk w;
    w.warping = true;
    w.system = pole_system;
    w.a = py;
    w.b = pz;
    w.flag = unit;
    return Run_Extremes(w, n, minimum, maximum);
}

void Dwqb_Unit_Normal_Stresses(double out[3], double y, double z) {
    if (!out) return;
    out[0] = out[1] = out[2] = 0;
    const DwqbSectionValues* V = Whole();
    if (!V) return;
    const double dy = y - V->yc, dz = z - V->zc;
    const double c = std::cos(V->alpha), s = std::sin(V->alpha);
    const double eta = c * dy + s * dz, zeta = -s * dy + c * dz;
    if (V->A != 0) out[0] = 1 / V->A;
    if (V->I_eta != 0) out[1] = zeta / V->I_eta;
    if (V->I_zeta != 0) out[2] = -eta / V->I_zeta;
}

void Dwqb_Fill_Section_Summary(DwqbSectionSummary* out, const DwqbPartNode* G, const DwqbSectionValues* V,
                               const DwqbShearCentreRecord* S) {
    if (!out) return;
    *out = DwqbSectionSummary{};
    if (!G || !V || !S) return;
    DwqbSectionSummary& r = *out;
    auto f = [&r](int n) -> double& { return r.field(n); };
    auto ratio = [](double a, double b) { return b != 0 ? std::fabs(a / b) : 0.0; };
    // Radius of gyration: I = 40000 and A = 100 give 20. The absolute value is needed because Iyz
    // may be negative, and a nearly zero area gives 0.
    auto root = [V](double a) { return std::fabs(V->A) > 0.001 ? std::sqrt(std::fabs(a / V->A)) : 0.0; };
    // A shear coefficient of 0 leaves the full area instead of dividing by zero.
    auto share = [V](double k) { return k != 0 ? V->A / k : V->A; };
    const auto& g = G->v;
    r.child_count = G->child_count();
    r.fourth_word = G->cells;
    // Fields taken as they are: from the group's values, the section values
    // and the shear-centre record.
    static constexpr std::pair<int, int> kFromGroup[] = {
        {3, dwqb_v::Y_MIN}, {4, dwqb_v::Y_MAX}, {5, dwqb_v::Z_MIN}, {6, dwqb_v::Z_MAX},
        {19, dwqb_v::T_MIN}, {20, dwqb_v::T_MAX}, {21, dwqb_v::OPEN_FACE_LENGTH}, {22, dwqb_v::CELL_FACE_LENGTH},
        {73, dwqb_v::ZONE_TORSION}, {74, dwqb_v::CELL_TORSION},
        {75, dwqb_flow::K_YY}, {76, dwqb_flow::K_ZZ}, {77, dwqb_flow::K_YZ}};
    static constexpr std::pair<int, double DwqbSectionValues::*> kFromValues[] = {
        {7, &DwqbSectionValues::dy_min}, {8, &DwqbSectionValues::dy_max},
        {9, &DwqbSectionValues::dz_min}, {10, &DwqbSectionValues::dz_max},
        {11, &DwqbSectionValues::eta_min}, {12, &DwqbSectionValues::eta_max},
        {13, &DwqbSectionValues::zeta_min}, {14, &DwqbSectionValues::zeta_max},
        {24, &DwqbSectionValues::A}, {25, &DwqbSectionValues::yc}, {26, &DwqbSectionValues::zc},
        {27, &DwqbSectionValues::alpha}, {28, &DwqbSectionValues::Izz0}, {29, &DwqbSectionValues::Iyy0},
        {30, &DwqbSectionValues::Iyz0}, {31, &DwqbSectionValues::Iy}, {32, &DwqbSectionValues::Iz},
        {33, &DwqbSectionValues::Iyz}, {43, &DwqbSectionValues::I_eta}, {44, &DwqbSectionValues::I_zeta}};
    static constexpr std::pair<int, std::size_t> kFromShearCentre[] = {
        {56, 0}, {57, 1}, {62, 5}, {63, 4}, {65, 6}, {66, 7}, {67, 2}, {68, 3}};
    // The copied fields must come first, since the formulas below read them back by number.
    for (const auto& [n, slot] : kFromGroup) f(n) = g[slot];
    for (const auto& [n, value] : kFromValues) f(n) = V->*value;
    const DwqbShearCentreRecord& s = *S;
    for (const auto& [n, slot] : kFromShearCentre) f(n) = s[slot];
    // Four section moduli I / |distance| about two axes, then the smaller
    // of each pair (fields n ... n + 5).
    auto moduli = [&](int n, double I1, double d1_max, double d1_min, double I2, double d2_max, double d2_min) {
        // I1 = 1000 with distances 50 and -40 gives 20 and 25, and the smaller, 20, goes to n + 4.
        // A zero distance gives modulus 0, which then is also the smaller one.
        f(n) = ratio(I1, d1_max);
        f(n + 1) = ratio(I1, d1_min);
        f(n + 2) = ratio(I2, d2_max);
        f(n + 3) = ratio(I2, d2_min);
        f(n + 4) = std::min(f(n), f(n + 1));
        f(n + 5) = std::min(f(n + 2), f(n + 3));
    };
    f(15) = f(4) - f(3);
    f(16) = f(6) - f(5);
    f(17) = f(12) - f(11);
    f(18) = f(14) - f(13);
    f(23) = f(21) + f(22);
    f(34) = root(V->Iy);
    f(35) = root(V->Iz);
    f(36) = root(V->Iyz);
    moduli(37, V->Iy, V->dz_max, V->dz_min, V->Iz, V->dy_max, V->dy_min);
    f(45) = V->I_eta + V->I_zeta;
    f(47) = root(V->I_eta);
    f(48) = root(V->I_zeta);
    f(49) = root(f(45));
    moduli(50, V->I_eta, V->zeta_max, V->zeta_min, V->I_zeta, V->eta_max, V->eta_min);
    f(58) = s[0] - V->yc;
    f(59) = s[1] - V->zc;
    const double ca = std::cos(V->alpha), sa = std::sin(V->alpha);
    // Turns the offset of the shear centre from the centroid into the principal axes; the last
    // field needs f(60).
    f(60) = f(58) * ca + f(59) * sa;
    f(61) = -f(58) * sa + f(59) * ca;
    f(69) = ratio(s[4], s[2]);
    f(70) = ratio(s[4], s[3]);
    f(71) = std::min(f(69), f(70));
    f(72) = Dwqb_Node_Torsion_Constant(*G);
    const double kyy = f(75), kzz = f(76), kyz = f(77);
    f(78) = share(kyy);
    f(79) = share(kzz);
    f(80) = kyy * ca * ca + kzz * sa * sa + 2 * kyz * ca * sa;
    // Rotates the shear coefficients into the principal axes. The sum f(80) + f(81) stays kyy +
    // kzz, which makes a handy check after a change.
    f(81) = kyy * sa * sa + kzz * ca * ca - 2 * kyz * ca * sa;
    f(82) = share(f(80));
    f(83) = share(f(81));
    f(85) = V->r_eta - 2 * f(60);
}
