// Stress points and plate strands of a thin-walled section, and the analysis
// of a steel section's outline for the steel section computation.

#include "sections/thinwall_analysis.h"
#include "sections/thinwall_line_values.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_triangulated.h"

#include <cmath>

namespace {

// Turns an analysed thin-walled model into the per-wall and per-point tables of
// Steel_Section_Cache. Analyse_Section_Outline loads Section_Outline into the shared model, runs
// the section calculation, fills the model's description and then calls the fill functions, in
// that order, because they read walls from the description and final values from
// Dwqb_Section_Values. Stress points take one of two paths: walls of constant thickness are
// computed in place, while outline mode reads line records of the part tree. The results are 0 or
// a DWQB_ERR code, and after an error the cache may hold a mix of new and old entries.
int Find_Line_Index(int number) {
    const DwqbModel& m = Dwqb_Model();
    for (std::size_t i = 0; i < m.lines.size(); ++i)
        if (m.lines[i].number == number) return static_cast<int>(i);
    return -1;
}

// 1/A, zeta/I1 and -eta/I2 at (y, z) from the final section values (the
// caller's given values applied).
void Final_Unit_Normal_Stresses(const DwqbSectionValuesRecord& S, double y, double z, double out[3]) {
    const double c = std::cos(S.alpha), s = std::sin(S.alpha);
    // Shifts to the centroid, then turns by alpha into the principal axes. With alpha = pi/2 a
    // point at y - ys = 0, z - zs = 2 gets eta = 2 and zeta = 0.
    const double eta = c * (y - S.ys) + s * (z - S.zs), zeta = -s * (y - S.ys) + c * (z - S.zs);
    // A section value of zero gives a unit stress of 0 instead of a division by zero; the same
    // holds for I1 and I2 below.
    out[0] = S.A != 0 ? 1 / S.A : 0;
    out[1] = S.I1 != 0 ? zeta / S.I1 : 0;
    out[2] = S.I2 != 0 ? -eta / S.I2 : 0;
}

// The stress points of the real wall outlines: normal stresses at the centre
// line and at the two faces of each point, flows, warping ordinates and
// thicknesses from the line records of the part tree. Section values come
// from the final values, so that the caller's given values count.
int Fill_Outline_Stress_Points(int n) {
    DwqbModel& m = Dwqb_Model();
    const DwqbSectionDescription& d = m.description;
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    SteelSectionResult& C = Steel_Section_Cache;
    constexpr std::size_t given_It = 10, given_Iw = 11;
    // A given value counts when its option bit is set and it is positive. Zero stands for "none
    // given" and selects the computed value further down.
    const double It_given = (m.run_options & DWQB_OPT_GIVEN_IT) && m.given[given_It] > 0 ? m.given[given_It] : 0;
    const double Iw_given = (m.run_options & DWQB_OPT_GIVEN_IW) && m.given[given_Iw] > 0 ? m.given[given_Iw] : 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t iu = static_cast<std::size_t>(i);
        const int li = Find_Line_Index(d.line_number[iu]);
        if (li < 0) return DWQB_ERR_LINE_MISSING;
        DwqbLine& L = m.lines[static_cast<std::size_t>(li)];
        const DwqbPartNode* record = Dwqb_Line_Record(li);
        // Lines of class 1 still get coordinates, flows and warping ordinates, but their normal
        // stresses stay at the zeros sigma starts with.
        const bool auxiliary = Dwqb_Get_Line_Class(&L) == 1;
        for (int k = 0; k < kDwqbPoints; ++k) {
            // xi runs along the wall from start to end: k = 0 gives -1, k = 5 gives 0 and k = 10
            // gives +1.
            const double xi = -1 + 0.2 * k;
            // Line tables hold 11 values per wall, so point 3 of wall 2 is entry 25.
            const std::size_t lp = static_cast<std::size_t>(11 * i + k);
            std::array<double, 3> py{}, pz{};
            std::array<std::array<double, 3>, 3> sigma{};
            Dwqb_Line_Centre_Point(&L, xi, &py[0], &pz[0]);
            if (!auxiliary) Final_Unit_Normal_Stresses(S, py[0], pz[0], sigma[0].data());
            for (std::size_t f = 1; f <= 2; ++f) {
                // Index 0 is the centre line, 1 the face asked for with true and 2 the face asked
                // for with false. The shear stresses below rely on this numbering for the sign of
                // W.
                Dwqb_Face_Point(&L, f == 1, xi, &py[f], &pz[f]);
                if (auxiliary) sigma[f] = sigma[0];
                else Final_Unit_Normal_Stresses(S, py[f], pz[f], sigma[f].data());
            }
            // Flows in the principal axes of the final values.
            double q[5] = {0, 0, 0, 0, 0}, tau[5] = {0, 0, 0, 0, 0};
            // The same record is read twice, differing in the last argument: the first result goes
            // into the flow tables, the second into the shear stresses f_tau.
            Dwqb_Line_Flows_At(record, 0, q, xi, S.alpha, false);
            Dwqb_Line_Flows_At(record, 0, tau, xi, S.alpha, true);
            C.line_flows[0][lp] = q[0];
            C.line_flows[1][lp] = q[1];
            if (k == 0) C.wall_values[0][iu] = q[2];
            // W is the part of the torsional shear that changes sign between the faces. A given It
            // replaces the computed one: It_given = 50 and tau[4] = 0.5 give 1 / 25 = 0.04.
            const double W = It_given > 0 ? (tau[4] != 0 ? 1 / (It_given * tau[4]) : 0) : tau[3];
            // Warping about the shear centre of the final values.
            double w[5] = {0, 0, 0, 0, 0}, unit[5] = {0, 0, 0, 0, 0};
            Dwqb_Line_Warp_Values_At(record, 0, w, xi, S.yM, S.zM, false);
            Dwqb_Line_Warp_Values_At(record, 0, unit, xi, 0, 0, true);
            const double omega = w[0];
            // The end ordinates are also written back to the model line, so the model agrees with
            // the cache about the final shear centre.
            if (k == 0) L.omega_start = C.wall_values[1][iu] = omega;
            if (k == kDwqbPoints - 1) L.omega_end = C.wall_values[2][iu] = omega;
            C.line_flows[2][lp] = w[3];
            const double t = w[4] != 0 ? 1 / w[4] : 0;
            const double sigma_b = Iw_given > 0 ? omega / Iw_given : unit[0];
            for (std::size_t p = 0; p < 3; ++p) {
                // Three entries per point, centre first. The last point, k = 10, starts at offset
                // 30, which is the offset Dwqb_Fill_Plate_Strands uses for a wall's end.
                const std::size_t s = static_cast<std::size_t>(kPointsPerWall * i + 3 * k) + p;
                C.y[s] = py[p];
                C.z[s] = pz[p];
                C.wall_coordinate[s] = omega;
                C.t[s] = t;
                C.f_sigma[0][s] = sigma[p][0];
                C.f_sigma[1][s] = sigma[p][1];
                C.f_sigma[2][s] = sigma[p][2];
                C.f_sigma[3][s] = sigma_b;
                C.f_tau[0][s] = tau[0];
                C.f_tau[1][s] = tau[1];
                C.f_tau[2][s] = p == 0 ? tau[2] : (p == 1 ? tau[2] - W : tau[2] + W);
                C.f_tau[3][s] = unit[3];
            }
        }
    }
    return 0;
}

}  // namespace

// Copies the axes and centres, then fills all points of the walls in the description.
// Dwqb_Fill_Description must have run for the current model, since walls are looked up by the line
// numbers stored there.
int Dwqb_Fill_Stress_Points() {
    const DwqbModel& m = Dwqb_Model();
    const DwqbSectionDescription& d = m.description;
    const DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    SteelSectionResult& C = Steel_Section_Cache;
    // a summary that could not hold the model has no valid points
    if (d.overflow || d.n_lines > kMaxSectionWalls) return DWQB_ERR_TOO_LARGE;
    const int n = d.n_lines;
    const double ca = std::cos(S.alpha), sa = std::sin(S.alpha);
    C.alpha = S.alpha;
    C.ys = S.ys;
    C.zs = S.zs;
    C.yM = S.yM;
    C.zM = S.zM;
    C.cos_alpha = ca;
    C.sin_alpha = sa;
    C.plate_count = n;
    C.segment_count = kDwqbPoints * n;
    C.point_count = kPointsPerWall * n;
    auto inv = [](double x) { return x != 0 ? 1 / x : 0.0; };
    const double iA = inv(S.A), iI1 = inv(S.I1), iI2 = inv(S.I2), iIt = inv(S.It);
    // A tiny Iw left over from rounding would give a huge factor, so anything up to 1e-10 in size
    // counts as no warping resistance.
    const double iIw = std::fabs(S.Iw) > 1e-10 ? 1 / S.Iw : 0;
    if (m.lines.empty()) return DWQB_ERR_LINE_MISSING;
    if (Dwqb_Outline_Mode_On()) return Fill_Outline_Stress_Points(n);
    for (int i = 0; i < n; ++i) {
        const std::size_t iu = static_cast<std::size_t>(i);
        const int li = Find_Line_Index(d.line_number[iu]);
        if (li < 0) return DWQB_ERR_LINE_MISSING;
        const DwqbLine& L = m.lines[static_cast<std::size_t>(li)];
        const double t = d.line_t[iu];
        const int a = d.line_start[iu], b = d.line_end[iu];
        // Start and end index the node arrays of the description, so they are checked before use.
        if (a < 0 || b < 0 || a >= d.n_nodes || b >= d.n_nodes) return DWQB_ERR_LINE_MISSING;
        const double y1 = d.node_y[static_cast<std::size_t>(a)], z1 = d.node_z[static_cast<std::size_t>(a)];
        const double y2 = d.node_y[static_cast<std::size_t>(b)], z2 = d.node_z[static_cast<std::size_t>(b)];
        C.wall_values[0][iu] = L.cell_rate;
        C.wall_values[1][iu] = L.omega_start;
        C.wall_values[2][iu] = L.omega_end;
        const double dy = y2 - y1, dz = z2 - z1, len = std::hypot(dy, dz);
        // Half the thickness along the wall's normal (-dz, dy) / len. A wall from (0, 0) to (10,
        // 0) with t = 2 gives Dz = 1, so its first face lies at z = +1. A wall of zero length has
        // no normal and gets no offset.
        const double Dy = len > 0 ? t / 2 * -dz / len : 0, Dz = len > 0 ? t / 2 * dy / len : 0;
        // Turned into the principal axes once per wall; the stress at a face is then the centre
        // value plus or minus this offset.
        const double De = ca * Dy + sa * Dz, Dzeta = -sa * Dy + ca * Dz;
        const double it = inv(t);
        for (int k = 0; k < kDwqbPoints; ++k) {
            const std::size_t ku = static_cast<std::size_t>(k);
            const std::size_t lp = static_cast<std::size_t>(11 * i + k);
            C.line_flows[0][lp] = -L.q_y[ku];
            C.line_flows[1][lp] = -L.q_z[ku];
            C.line_flows[2][lp] = -L.q_omega[ku];
            const double y = y1 + 0.1 * k * dy, z = z1 + 0.1 * k * dz;
            const double omega = L.omega_start + 0.1 * k * (L.omega_end - L.omega_start);
            const double eta = ca * (y - S.ys) + sa * (z - S.zs), zeta = -sa * (y - S.ys) + ca * (z - S.zs);
            // The flows for the y and z directions are combined into the principal directions and
            // divided by the thickness.
            const double tv1 = -(ca * L.q_y[ku] + sa * L.q_z[ku]) * it;
            const double tv2 = -(ca * L.q_z[ku] - sa * L.q_y[ku]) * it;
            const double c_t = L.cell_rate * it;
            for (int p = 0; p < 3; ++p) {
                const std::size_t s = static_cast<std::size_t>(kPointsPerWall * i + 3 * k + p);
                const double f = p == 0 ? 0.0 : (p == 1 ? 1.0 : -1.0);
                C.y[s] = y + f * Dy;
                C.z[s] = z + f * Dz;
                C.wall_coordinate[s] = omega;
                C.t[s] = t;
                C.f_sigma[0][s] = iA;
                C.f_sigma[1][s] = (zeta + f * Dzeta) * iI1;
                C.f_sigma[2][s] = -(eta + f * De) * iI2;
                C.f_sigma[3][s] = omega * iIw;
                C.f_tau[0][s] = tv1;
                C.f_tau[1][s] = tv2;
                // The cell part is constant over the thickness, the other part changes sign
                // between the faces: t = 2 and It = 50 subtract 0.04 at the first face and add
                // 0.04 at the second.
                C.f_tau[2][s] = c_t - f * t * iIt;
                C.f_tau[3][s] = -L.q_omega[ku] * it;
            }
        }
    }
    return 0;
}

int Dwqb_Fill_Plate_Strands() {
    const DwqbModel& m = Dwqb_Model();
    const DwqbSectionDescription& d = m.description;
    SteelSectionResult& C = Steel_Section_Cache;
    if (d.overflow || d.n_lines > kMaxSectionWalls) return DWQB_ERR_TOO_LARGE;
    const int n = d.n_lines;
    C.plate_count = n;
    // summary index of a line by its position in the model
    auto summary_index = [&](int line) {
        // Strand ends are model positions, while the cache counts walls in description order, so
        // the translation goes through the line number; -1 means no such wall.
        if (line < 0) return -1;
        const int number = m.lines[static_cast<std::size_t>(line)].number;
        for (int i = 0; i < n; ++i)
            if (d.line_number[static_cast<std::size_t>(i)] == number) return i;
        return -1;
    };
    for (int i = 0; i < n; ++i) {
        const std::size_t iu = static_cast<std::size_t>(i);
        // Defaults for a wall without a strand: kind -2 and its own two ends. The default branch
        // of the switch below moves on to the next wall and leaves them in place.
        C.plate_kind[iu] = -2;
        C.plate_ct[iu] = 0;
        C.plate_ends[iu] = {kPointsPerWall * i, kPointsPerWall * i + 30};
        C.plate_positions[iu] = {0, 0};
        const int li = Find_Line_Index(d.line_number[iu]);
        if (li < 0) return DWQB_ERR_STRAND_LINE_MISSING;
        const DwqbLine& L = m.lines[static_cast<std::size_t>(li)];
        int kind;
        switch (L.strand_kind) {
        case 1: kind = 1; break;
        case 2: kind = 0; break;
        case 3: kind = 2; break;
        default: continue;
        }
        C.plate_kind[iu] = kind;
        // Slenderness as a positive ratio: width 20 and mean thickness 0.8 give 25. A mean
        // thickness of 0 gives 0.
        C.plate_ct[iu] = L.strand_mean_thickness != 0 ? std::fabs(L.strand_width / L.strand_mean_thickness) : 0;
        const int first = summary_index(L.strand_first), last = summary_index(L.strand_last);
        // A strand may span several walls. Its ends replace the wall's own ends when both outer
        // lines are found; a flip flag picks the far end, offset 30, of that line.
        if (first >= 0 && last >= 0)
            C.plate_ends[iu] = {kPointsPerWall * first + (L.strand_first_flip ? 30 : 0),
                                kPointsPerWall * last + (L.strand_last_flip ? 30 : 0)};
        C.plate_positions[iu] = {L.reduction_start, L.reduction_end};
    }
    return 0;
}

// ---------------------------------------------------------------- the outline of a steel section

// The analysis of Section_Outline for the steel section computation: the
// given values it wrote into Dwqb_Section_Values stay.
int Analyse_Section_Outline(const int* wall_types, const std::array<double, 9>* wall_values, bool fill_plates) {
    const SectionOutlineRecord& O = Section_Outline;
    // Checked before the reset, so a refused outline leaves the previous model untouched.
    if (O.n_nodes > kMaxSectionNodes || O.n_walls > kMaxSectionWalls || O.n_nodes < 0 || O.n_walls < 0)
        return DWQB_ERR_TOO_LARGE;
    Dwqb_Reset_Model();
    DwqbModel& m = Dwqb_Model();
    m.description = DwqbSectionDescription{};
    int options = 0;
    if (O.given_flags & GIVEN_SECTION_VALUES) options |= DWQB_OPT_GIVEN_AREA;
    if (O.given_flags & GIVEN_IT) options |= DWQB_OPT_GIVEN_IT;
    if (O.given_flags & GIVEN_IW) options |= DWQB_OPT_GIVEN_IW;
    if (O.given_flags & GIVEN_SHEAR_CENTRE) options |= DWQB_OPT_GIVEN_SHEAR_CENTRE;
    m.description.options = options;
    for (int i = 0; i < O.n_nodes; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        Dwqb_Add_Node(O.node_number[k], O.node_y[k], O.node_z[k]);
    }
    // Walls refer to nodes by index, the model by number; an index out of range becomes -1.
    auto node_number = [&](int index) {
        return index >= 0 && index < O.n_nodes ? O.node_number[static_cast<std::size_t>(index)] : -1;
    };
    for (int w = 0; w < O.n_walls; ++w) {
        const std::size_t k = static_cast<std::size_t>(w);
        const int a = node_number(O.wall_start[k]), b = node_number(O.wall_end[k]);
        // With wall_values the nine values describe the wall and a missing type counts as 0.
        // Without them the wall gets the constant thickness of the outline and wall_types is not
        // read.
        if (wall_values) {
            const auto& v = wall_values[k];
            DwqbLineInput in{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
            Dwqb_Add_Line(O.wall_number[k], wall_types ? wall_types[k] : 0, a, b, &in);
        } else {
            Dwqb_Add_Line_Constant(O.wall_number[k], a, b, O.wall_t[k]);
        }
    }
    if (int rc = Dwqb_Calc_Section()) return rc;
    if (Dwqb_Fill_Description()) return DWQB_ERR_TOO_LARGE;
    if (int rc = Dwqb_Fill_Stress_Points()) return rc;
    if (fill_plates)
        if (int rc = Dwqb_Fill_Plate_Strands()) return rc;
    return 0;
}
