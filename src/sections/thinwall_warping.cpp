// Warping of a thin-walled section: the sectorial coordinates, the shear centre
// and the warping constant.

#include "sections/thinwall_analysis.h"

#include <algorithm>
#include <cmath>

// Fills the warping values of the section: the ordinates at the line ends, their integrals Sz and
// Sy, Iw and the ratios r_omega and ip2. A walk from node 0 gives raw ordinates about a first
// pole, which are normalised, integrated and then moved to the shear centre. Data passes through
// the shared model and Dwqb_Section_Values, so yM, zM, It, the cell flows and the eta and zeta of
// the nodes must be set before the call. S.Iw is an input too and is saved first, because a later
// step overwrites it.
void Dwqb_Calc_Warping(double A_tot, double ys, double zs) {
    DwqbModel& m = Dwqb_Model();
    DwqbSectionValuesRecord& S = Dwqb_Section_Values;
    const double Iw_given = S.Iw;
    const bool given = m.run_options & DWQB_OPT_GIVEN_IW;
    const double yP = m.pole_given ? m.pole_y : ys, zP = m.pole_given ? m.pole_z : zs;
    auto node = [&](int i) -> DwqbNode& { return m.nodes[static_cast<std::size_t>(i)]; };
    std::vector<int> mark(m.nodes.size(), 0);
    for (DwqbNode& n : m.nodes) n.omega = 0;
    for (DwqbLine& L : m.lines) {
        L.mark = 0;
        L.cell_rate = 0;
        L.omega_start = L.omega_end = 0;
    }
    if (m.nodes.empty()) return;
    // Marks are 0 for an unreached node, 1 for a reached one and 2 for an expanded one. Starting
    // node 0 at ordinate 0 is arbitrary; normalise takes the constant out.
    mark[0] = 1;
    // circulation of the cells through a line: + when the loop runs it from start to end
    auto cell_terms = [&](int li, DwqbLine& L, double& omega, double sign) {
        // A line shared by several cells adds up their circulations; the break counts it once per
        // loop.
        for (std::size_t k = 0; k < m.cell_loops.size(); ++k) {
            for (const DwqbCellEntry& e : m.cell_loops[k]) {
                if (e.line != li) continue;
                const double q = (e.a == L.start ? 1 : -1) * m.cell_flows[k];
                omega += sign * L.length * q / L.t;
                if (S.It != 0) L.cell_rate += q / S.It;
                break;
            }
        }
    };
    for (bool expanded = true; expanded;) {
        expanded = false;
        for (std::size_t ni = 0; ni < m.nodes.size(); ++ni) {
            if (mark[ni] != 1) continue;
            const int Nn = static_cast<int>(ni);
            const DwqbNode& N = m.nodes[ni];
            for (std::size_t li = 0; li < m.lines.size(); ++li) {
                DwqbLine& L = m.lines[li];
                // Each line is walked once. A line closing a cell sets its far node back to 1, but
                // the walk still ends because the lines run out.
                if (L.mark != 0) continue;
                if (L.start == Nn) {
                    const DwqbNode& E = node(L.end);
                    L.omega_start = N.omega;
                    // The step is twice the signed area of the triangle between pole and line:
                    // pole (0, 0), N (2, 0) and E (2, 3) give 0 - (0 - 2) * 3 = 6.
                    double w = N.omega + (zP - N.z) * (E.y - N.y) - (yP - N.y) * (E.z - N.z);
                    cell_terms(static_cast<int>(li), L, w, -1);
                    L.omega_end = w;
                    node(L.end).omega = w;
                    mark[static_cast<std::size_t>(L.end)] = 1;
                    L.mark = 1;
                } else if (L.end == Nn) {
                    const DwqbNode& Sn = node(L.start);
                    L.omega_end = N.omega;
                    double w = N.omega + (zP - N.z) * (Sn.y - N.y) - (yP - N.y) * (Sn.z - N.z);
                    cell_terms(static_cast<int>(li), L, w, +1);
                    L.omega_start = w;
                    node(L.start).omega = w;
                    mark[static_cast<std::size_t>(L.start)] = 1;
                    L.mark += 1;
                }
            }
            mark[ni] = 2;
            expanded = true;
        }
    }
    auto normalise = [&]() {
        if (A_tot == 0) return;
        // Makes the mean over the wall area 0. Only line values shift; the nodes keep their raw
        // ordinates.
        double sum = 0;
        for (const DwqbLine& L : m.lines) sum += L.length * L.t * (L.omega_start + L.omega_end) / 2;
        const double mean = sum / A_tot;
        for (DwqbLine& L : m.lines) {
            L.omega_start -= mean;
            L.omega_end -= mean;
        }
    };
    normalise();
    S.omega2_min = S.omega2_max = m.lines.empty() ? 0 : m.lines[0].cell_rate;
    for (const DwqbLine& L : m.lines) {
        S.omega2_min = std::min(S.omega2_min, L.cell_rate);
        S.omega2_max = std::max(S.omega2_max, L.cell_rate);
    }
    double Sz = 0, Sy = 0, Iww = 0;
    for (const DwqbLine& L : m.lines) {
        const DwqbNode& p = node(L.start);
        const DwqbNode& q = node(L.end);
        const double ws = L.omega_start, we = L.omega_end, a = L.area;
        const double zs_ = p.z - zP, ze = q.z - zP, ys_ = p.y - yP, ye = q.y - yP;
        // Exact integral of a product of two linear functions: with both equal to 1 along the line
        // it gives a * (4 + 2) / 6 = a.
        Sz += a * (2 * (zs_ * ws + ze * we) + zs_ * we + ze * ws) / 6;
        Sy += a * (2 * (ys_ * ws + ye * we) + ys_ * we + ye * ws) / 6;
        Iww += a * (we * we + (we + ws) * ws) / 3;
    }
    // Transfers the integral from the first pole to the shear centre using Sy and Sz, which stay
    // related to the first pole.
    double Iw = Iww + (S.zM - zP) * Sy + (yP - S.yM) * Sz;
    if (std::fabs(Iw) < 1e-6) Iw = 0;
    S.A_omega_z = Sz;
    S.A_omega_y = Sy;
    S.Iw_c = (S.zs - S.zM) * Sy + (S.yM - S.ys) * Sz + Iw;
    S.Iw = Iw;
    m.Iw_scratch = Iw;
    // pole to the shear centre
    for (DwqbLine& L : m.lines) {
        const DwqbNode& p = node(L.start);
        const DwqbNode& q = node(L.end);
        // The change of pole adds a linear term and leaves a constant, so normalise has to run
        // again.
        L.omega_start += (p.y - yP) * (S.zM - zP) - (p.z - zP) * (S.yM - yP);
        L.omega_end += (q.y - yP) * (S.zM - zP) - (q.z - zP) * (S.yM - yP);
    }
    normalise();
    double R = 0;
    bool first = true;
    for (const DwqbLine& L : m.lines) {
        if (first) {
            S.omega_min = S.omega_max = L.omega_start;
            first = false;
        }
        S.omega_min = std::min({S.omega_min, L.omega_start, L.omega_end});
        S.omega_max = std::max({S.omega_max, L.omega_start, L.omega_end});
        const DwqbNode& p = node(L.start);
        const DwqbNode& q = node(L.end);
        const double rs2 = p.eta * p.eta + p.zeta * p.zeta, re2 = q.eta * q.eta + q.zeta * q.zeta;
        const double se = (p.eta + q.eta) * (p.eta + q.eta) + (p.zeta + q.zeta) * (p.zeta + q.zeta);
        // Simpson's rule for the ordinate times the squared radius, exact for this cubic; the
        // common 1/12 follows at r_omega.
        R += L.area * (2 * (L.omega_start * rs2 + L.omega_end * re2) + se * (L.omega_start + L.omega_end));
    }
    if (given && Iw_given > 0 && std::fabs(S.Iw) > 0.001) {
        // Iw grows with the square of the ordinates, so a given 400 against a computed 100 scales
        // the ordinates and their linear integrals by 2.
        const double f = std::sqrt(std::fabs(Iw_given / S.Iw));
        S.omega_min *= f;
        S.omega_max *= f;
        S.A_omega_z *= f;
        S.A_omega_y *= f;
        R *= f;
        for (DwqbLine& L : m.lines) {
            L.omega_start *= f;
            L.omega_end *= f;
        }
        S.Iw = Iw_given;
        S.Iw_c = f * Sy * (S.zs - S.zM) + f * Sz * (S.yM - S.ys) + Iw_given;
    }
    S.r_omega = std::fabs(S.Iw) > 0.001 ? (R / 12) / S.Iw : 0;
    S.ip2 = std::fabs(S.A) > 0.001 ? (S.I1 + S.I2) / S.A : 0;
}
