// Plastic interaction of simple steel shapes under N, M and V: the limit moment
// that the section carries together with N and V (DIN 18800-1 Table 16 for
// doubly symmetric I sections, plastic neutral axis forms for I sections with
// equal or unequal flanges, shear-plate sections and circular tubes).

#include "steel/plastic_interaction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A zero denominator counts as ratio 0, which keeps infinities and NaN from missing areas or
// strengths out of the comparisons below.
double Q(double a, double b) { return b != 0.0 ? a / b : 0.0; }
}  // namespace

// Each kind sets nu, n and limit for the common evaluation at the end, unless a force alone
// exceeds its resistance and ends the call early. A return of 0 means only that the evaluation ran
// through; whether the section suffices is read from code and utilisation.
int Calc_Plastic_Interaction(int, double N, double M, double V, const std::array<double, 6>& P, int kind,
                             PlasticInteractionResult* out) {
    PlasticInteractionResult r;
    r.utilisation = -1;
    r.limit_moment = M;
    const double fy = P[4];
    const double sqrt3 = std::sqrt(3.0);
    double nu = 0, nu_util = 0, n = 0, limit = 0;
    // On an early exit limit_moment still holds M itself, as no limit was worked out. For kind 1
    // with nu = 0.95 the utilisation is 1.056, while ratio and limit keep the pair 0.95 and 0.9.
    auto early = [&](int code, double u, double ratio, double lim) {
        r.code = code;
        r.utilisation = u;
        r.ratio = ratio;
        r.limit = lim;
        if (out) *out = r;
        return code;
    };
    switch (kind) {
    case 1: {
        // DIN 18800-1 Table 16; the table holds for V/Vpl up to 0.9, so the
        // shear utilisation is V/(0.9 Vpl) throughout.
        nu = Q(std::fabs(V) * sqrt3, P[1] * P[2] * fy);
        nu_util = nu / 0.9;
        n = Q(std::fabs(N), P[0] * fy);
        const double Mpl = P[3] * fy;
        if (n > 0.1 && n > 1.0) return early(PLASTIC_N_OR_M, n, n, 1.0);
        if (nu_util > 1.0) return early(PLASTIC_SHEAR, nu_util, nu, 0.9);
        // For n = 0.5 and nu = 0.2 the limit is 0.5 / 0.9 = 0.556 Mpl; with nu = 0.6 it drops to
        // (1 - 0.445 - 0.198) / 0.8 = 0.446 Mpl.
        if (n <= 0.1)
            limit = nu <= 0.33 ? Mpl : Mpl * (1 - 0.37 * nu) / 0.88;
        else
            limit = nu <= 0.33 ? Mpl * (1 - n) / 0.9 : Mpl * (1 - 0.89 * n - 0.33 * nu) / 0.8;
        break;
    }
    case 2: {
        // The flanges swap with the sign of M, so the formulas below need only one bending
        // direction.
        const double F1 = M >= 0 ? P[0] : P[1];
        const double F2 = M >= 0 ? P[1] : P[0];
        nu = Q(std::fabs(V) * sqrt3, P[2] * fy);
        nu_util = nu;
        if (nu > 1.0) return early(PLASTIC_SHEAR, nu, nu, 1.0);
        // Above a third of the shear resistance only the web loses area: nu = 0.6 leaves 80 % of
        // it.
        const double Aw = nu > 0.33333 ? P[2] * std::sqrt(1 - nu * nu) : P[2];
        const double A = F1 + F2 + Aw;
        const double Npl = fy * A;
        const double ns = Q(-N, Npl);
        if (std::fabs(ns) > 1.0) return early(PLASTIC_N0, ns, ns, 1.0);
        n = std::fabs(ns);
        // The shares satisfy f1 + f2 + 2w = 1, w being half the web. The branches meet at g and 2
        // f1 - 1, so the limit has no jump. For f1 = f2 = 0.3, w = 0.2 and ns = 0 the middle one
        // gives -0.16 / 1.6 + 0.5 = 0.4.
        const double f1 = Q(F1, A), f2 = Q(F2, A), w = Q(Aw, 2 * A), g = 1 - 2 * f2;
        if (ns >= g)
            limit = P[3] * Npl * (1 - ns) * (w + f1);
        else if (ns > 2 * f1 - 1)
            limit = P[3] * Npl * (Q((g - ns) * (ns - 1 + 2 * f2), 4 * 2 * w) + (w + f1) * (1 - ns));
        else
            limit = P[3] * Npl * (f2 + w) * (1 + ns);
        break;
    }
    case 3: {
        double A = P[0], web = P[1];
        nu = Q(std::fabs(V) * sqrt3, P[1] * fy);
        nu_util = nu;
        if (nu > 0.33333) {
            if (nu > 1.0) return early(PLASTIC_SHEAR, nu, nu, 1.0);
            const double rr = std::sqrt(1 - nu * nu);
            // Only the area lost in the web is taken off the total: A = 100 with web 40 at nu =
            // 0.6 becomes 92 with web 32.
            A -= (1 - rr) * P[1];
            web = rr * P[1];
        }
        const double Npl = fy * A;
        n = Q(std::fabs(N), Npl);
        if (n > 1.0) return early(PLASTIC_N_OR_M, n, n, 1.0);
        const double a = Q(web, A);
        const double Mpl = P[2] * Npl * (2 - a) / 4;
        // Both forms agree at n = a. For a = 0.4, n = 0.2 leaves 0.9375 Mpl and n = 0.7 leaves
        // 0.375 Mpl.
        limit = n > a ? Mpl * Q(1 - n, 1 - a / 2) : Mpl * (1 + Q(n * n, (1 - a) * (1 - a) - 1));
        break;
    }
    case 4: {
        nu = Q(std::fabs(V) * sqrt3 / 2, P[0] * fy);
        nu_util = nu;
        if (nu > 1.0) return early(PLASTIC_SHEAR, nu, nu, 1.0);
        const double rr = nu > 0.25 ? std::sqrt(1 - nu * nu) : 1.0;
        const double A = 2 * P[0] * rr + P[1];
        const double Npl = fy * A;
        n = Q(std::fabs(N), Npl);
        if (n > 0.999) return early(PLASTIC_N_OR_M, n, n, 1.0);
        const double a = Q(P[1], A);
        double Mpl = P[2] * (1 - a) * Npl / 4;
        // The further area adds no moment but takes N first, so the moment falls only once n
        // exceeds its share a. With a = 0.2 and n = 0.6 the factor is 1 - 0.5² = 0.75.
        if (n > a) Mpl *= 1 - std::pow(Q(n - a, 1 - a), 2);
        limit = std::min(Mpl, 1.25 * fy * P[5] * 1e-6);
        break;
    }
    case 5: {
        const double Am = P[0] * P[1];
        nu = Q(std::fabs(V) * sqrt3 / 2, Am * fy);
        nu_util = nu;
        if (nu > 1.0) return early(PLASTIC_SHEAR, nu, nu, 1.0);
        const double rr = nu > 0.25 ? std::sqrt(1 - nu * nu) : 1.0;
        const double Npl = std::numbers::pi * fy * rr * Am;
        n = Q(std::fabs(N), Npl);
        if (n > 1.0) return early(PLASTIC_N_OR_M, n, n, 1.0);
        const double Mpl = P[0] * Npl / std::numbers::pi;
        // This tests M against the moment without N; a moment that is too large only because of N
        // is caught at the end.
        const double m = Q(std::fabs(M), Mpl);
        if (m > 1.0) return early(PLASTIC_TUBE_M, m, m, 1.0);
        limit = std::min(Mpl * std::cos(std::numbers::pi * n / 2), 1.25 * fy * P[5] * 1e-6);
        break;
    }
    default:
        r.utilisation = 0;
        if (out) *out = r;
        return -1;
    }
    // The moments are compared directly because Q would turn a zero limit into utilisation 0.
    if (std::fabs(M) > std::fabs(limit)) r.code = PLASTIC_N_OR_M;
    r.limit_moment = M < 0 ? -std::fabs(limit) : std::fabs(limit);
    r.utilisation = std::max({Q(std::fabs(M), std::fabs(limit)), nu_util, n});
    // Reaching exactly 1 already counts as exceeded, also when shear or N supplies the largest
    // value.
    if (r.utilisation >= 1.0) r.code = PLASTIC_N_OR_M;
    if (out) *out = r;
    return 0;
}
