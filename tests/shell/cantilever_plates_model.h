#pragma once
// The floor beam with a cantilever and steel plates of
// examples/cantilever-plates as a beam model by hand: the timber and the two
// plates, joined at the dowel groups by springs of the slip modulus, solved
// by finite beam elements. The report tests under both codes share it.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace cantilever_plates {

constexpr double L = 5.0, a = 1.5, b = 120, h = 240;   // m, mm
inline const double EI_t = 11000e3 * 0.12 * std::pow(0.24, 3) / 12;               // kNm², C24 E0,mean
inline const double EI_p = 2 * 210000e3 * 0.008 * std::pow(0.16, 3) / 12;         // kNm², both plates
constexpr std::array<double, 4> DOWEL_X{4.25, 4.75, 5.25, 5.75};
inline const double K_SER = 2 * std::pow(420.0, 1.5) * 12 / 23;                   // N/mm = kN/m per dowel and plane

struct Plated {
    double tip = 0, w_24 = 0;        // mm, downward positive
    std::array<double, 4> force{};   // kN per plate and group, positive where the plate is pushed down
};

// Beam elements of 50 mm for the timber (A to the tip) and the plates (4.0 to
// 6.0 m, both as one), springs per group K_v = 2 plates × 2 dowels × K and
// K_r = 2 × 2 × K × 0.03², rigid supports at A and C; loads on the timber,
// w_span on the span, w_cantilever on the cantilever.
inline Plated Plated_Beam(double w_span, double w_cantilever, double K) {
    const double step = 0.05;
    const int nt = static_cast<int>(std::lround((L + a) / step)) + 1;
    const int first_plate = static_cast<int>(std::lround(4.0 / step));
    const int np = static_cast<int>(std::lround(2.0 / step)) + 1;
    const int n = 2 * (nt + np);
    std::vector<std::vector<double>> k(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n) + 1, 0.0));
    auto at = [&](int r, int c) -> double& { return k[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };
    auto element = [&](int i, int j, double EI, double q) {
        const double l = step, s = EI / (l * l * l);
        const double ke[4][4] = {{12, 6 * l, -12, 6 * l},
                                 {6 * l, 4 * l * l, -6 * l, 2 * l * l},
                                 {-12, -6 * l, 12, -6 * l},
                                 {6 * l, 2 * l * l, -6 * l, 4 * l * l}};
        const double fe[4] = {q * l / 2, q * l * l / 12, q * l / 2, -q * l * l / 12};
        const int d[4] = {2 * i, 2 * i + 1, 2 * j, 2 * j + 1};
        for (int r = 0; r < 4; ++r) {
            at(d[r], n) += fe[r];
            for (int c = 0; c < 4; ++c) at(d[r], d[c]) += s * ke[r][c];
        }
    };
    for (int i = 0; i + 1 < nt; ++i) element(i, i + 1, EI_t, (i + 0.5) * step < L ? w_span : w_cantilever);
    for (int i = 0; i + 1 < np; ++i) element(nt + i, nt + i + 1, EI_p, 0);
    auto spring = [&](int p, int q, double c) {
        at(p, p) += c, at(q, q) += c, at(p, q) -= c, at(q, p) -= c;
    };
    const double Kv = 4 * K, Kr = 4 * K * 0.03 * 0.03;
    auto node = [&](double x) { return static_cast<int>(std::lround(x / step)); };
    for (double x : DOWEL_X) {
        spring(2 * node(x), 2 * (nt + node(x) - first_plate), Kv);
        spring(2 * node(x) + 1, 2 * (nt + node(x) - first_plate) + 1, Kr);
    }
    for (double x : {0.0, L}) at(2 * node(x), 2 * node(x)) += 1e12;
    // Gaussian elimination with partial pivoting.
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(at(r, c)) > std::fabs(at(p, c))) p = r;
        std::swap(k[static_cast<std::size_t>(c)], k[static_cast<std::size_t>(p)]);
        for (int r = c + 1; r < n; ++r) {
            const double f = at(r, c) / at(c, c);
            if (f == 0) continue;
            for (int j = c; j <= n; ++j) at(r, j) -= f * at(c, j);
        }
    }
    std::vector<double> u(static_cast<std::size_t>(n));
    for (int r = n - 1; r >= 0; --r) {
        double s = at(r, n);
        for (int j = r + 1; j < n; ++j) s -= at(r, j) * u[static_cast<std::size_t>(j)];
        u[static_cast<std::size_t>(r)] = s / at(r, r);
    }
    auto v = [&](int i) { return u[static_cast<std::size_t>(2 * i)]; };
    Plated out;
    out.tip = 1e3 * v(nt - 1);
    out.w_24 = 1e3 * v(node(2.4));
    for (std::size_t i = 0; i < DOWEL_X.size(); ++i) {
        const int t = node(DOWEL_X[i]);
        out.force[i] = 2 * K * (v(t) - v(nt + t - first_plate));
    }
    return out;
}

// Characteristic capacity (N) of a dowel 12 mm, S235 (f_u,k = 360 N/mm²) per
// shear plane beside the 8 mm plate, the force across the grain of C24
// (rho_k = 350 kg/m³): R_k = A sqrt(2 M_y,k f_h,90,k d), M_y,k = 0.3 f_u,k
// d^2.6, f_h,0,k = 0.082 (1 - 0.01 d) rho_k, f_h,90,k = f_h,0,k / (1.35 +
// 0.015 d), A from 1 (t <= d/2) to sqrt 2 (t >= d).
inline double Dowel_Rk() {
    const double d = 12, My = 0.3 * 360 * std::pow(d, 2.6), fh0 = 0.082 * (1 - 0.01 * d) * 350;
    const double fh90 = fh0 / (1.35 + 0.015 * d), A_t = 1 + (std::sqrt(2.0) - 1) * (8 - d / 2) / (d / 2);
    return A_t * std::sqrt(2 * My * fh90 * d);
}

// The design force of dowel group i: the largest of 1.35 G (or 1.0 G) with
// 1.5 Q on the span, the cantilever, both or neither.
inline double Design_Dowel_Force(const Plated& g, const Plated& q_span, const Plated& q_cantilever, std::size_t i) {
    double F = 0;
    for (double gG : {1.0, 1.35})
        for (double s : {0.0, 1.5})
            for (double c : {0.0, 1.5})
                F = std::max(F, std::fabs(gG * g.force[i] + s * q_span.force[i] + c * q_cantilever.force[i]));
    return F;
}

}  // namespace cantilever_plates
