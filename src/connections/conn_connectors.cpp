// Connectors of the ring and disc kinds (DIN EN 1995-1-1 8.9 and 8.10, DIN 1052
// 13); the four capacity functions are declared in conn_modes.h.

#include "connections/conn_connectors.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_design_code.h"
#include "connections/conn_helpers.h"
#include "connections/conn_modes.h"

namespace {

// Works out the capacity of a single ring, shear plate or toothed plate connector. Each capacity
// function forms a base capacity from the connector's size and multiplies it by factors for timber
// thickness and density, and, for rings and shear plates, for the load angle. The result record is
// optional: with a null pointer the returned capacity is the same and only the record of the
// factors is skipped.
constexpr double kDegree = 0.017453292519944444;

// Required thicknesses of members 1 and 2 beside a ring or toothed plate of
// embedment h: 3h and 5h, both at least 24 mm.
void Required_Thicknesses(double h, double* t1_req, double* t2_req) {
    *t1_req = 3.0 * h;
    *t2_req = 5.0 * h;
    // The test is on 3h alone because for h of 8 mm and more 5h is at least 40. With h = 6 the
    // pair 18 and 30 becomes 24 and 30; with h = 4 both become 24.
    if (3.0 * h < 24.0) {
        *t1_req = 24.0;
        *t2_req = std::max(5.0 * h, 24.0);
    }
}

// Only the upper side is limited: rho = 420 gives 1.2, while timber below 350 lowers the capacity
// in proportion.
double Density_Factor(double rho, double cap) { return std::min(rho / 350.0, cap); }

bool Is_Large_Toothed_Plate(int kind) { return kind == 28 || kind == 33; }  // C10, C11

// Any other kind gets 0, which makes the whole capacity product 0. For dc = 50 the result is about
// 6364, or 8839 for the two large kinds.
double Toothed_F0(int kind, double dc) {
    if (!Is_Toothed_Plate(kind)) return 0.0;
    return (Is_Large_Toothed_Plate(kind) ? 25.0 : 18.0) * std::pow(dc, 1.5);
}

double Toothed_K3(double rho) { return Design_Code_Is_EC5() ? Density_Factor(rho, 1.5) : rho / 350.0; }

// End-distance values of DIN EN 1995-1-1 8.10(5) (reported, not applied).
void Toothed_End_Distance(int kind, double dc, double d, ConnectionResult* out) {
    if (!out) return;
    // Neutral values are written here, so a result record used before keeps no end-distance
    // figures from an earlier run.
    if (!Design_Code_Is_EC5()) {
        out->a3t_min = 0.0;
        out->k2_end = 1.0;
        return;
    }
    const bool large = Is_Large_Toothed_Plate(kind);
    // With dc = 75 and d = 12 on a smaller kind the candidates are 82.5, 84 and 80, so 84 governs
    // and k2_end becomes 84 / 112.5 = 0.75.
    out->a3t_min = std::max({(large ? 1.5 : 1.1) * dc, 7.0 * d, 80.0});
    out->k2_end = std::min(1.0, out->a3t_min / ((large ? 2.0 : 1.5) * dc));
}

}  // namespace

double Calc_Connector_Angle_Factor(double dc, double alpha) {
    const double s = std::sin(alpha * kDegree);
    const double c = std::cos(alpha * kDegree);
    return 1.0 / ((1.3 + 0.001 * dc) * s * s + c * c);
}

double Calc_Ring_Connector_A1(double dc, double he, double alpha, double t1, double t2, double rho,
                              ConnectionResult* out) {
    double t1_req = 0.0, t2_req = 0.0;
    Required_Thicknesses(he, &t1_req, &t2_req);
    // The embedment term governs only for shallow rings. With dc = 65 and he = 15 the terms are
    // about 30712 and 18342, so the diameter term decides.
    const double F0 = std::min(31.5 * dc * he, 35.0 * std::pow(dc, 1.5));
    const double k_alpha = Calc_Connector_Angle_Factor(dc, alpha);
    const double k3 = Density_Factor(rho, 1.75);
    // The thinner member in relation to its requirement decides: he = 15 requires 45 and 75, so t1
    // = 40 with t2 = 80 gives 40 / 45 = 0.89.
    const double k1 = (t1 >= t1_req && t2 >= t2_req) ? 1.0 : std::min({t1 / t1_req, t2 / t2_req, 1.0});
    if (out) {
        out->reduction_t = 1.0;
        out->k_alpha = k_alpha;
        out->k3_density = k3;
        out->k1_thickness = k1;
        Raise(out->t_req_1, t1_req);
        Raise(out->t_req_2, t2_req);
    }
    return k1 * k_alpha * F0 * k3;
}

double Calc_Shear_Plate_Connector_B1(double dc, double he, double alpha, double /*t1*/, double t2, double rho,
                                     ConnectionResult* out) {
    const double t2_req = std::max(5.0 * he, 24.0);
    const double k1 = std::min(1.0, t2 / t2_req);
    const double k4 = Design_Code_Is_EC5() ? 1.1 : 1.0;
    // k4 raises the diameter term only, so the design code makes no difference where the embedment
    // term is the smaller one.
    const double F0 = std::min(31.5 * dc * he, k4 * 35.0 * std::pow(dc, 1.5));
    const double k_alpha = Calc_Connector_Angle_Factor(dc, alpha);
    const double k3 = Density_Factor(rho, 1.75);
    if (out) {
        out->reduction_t = 1.0;
        out->k_alpha = k_alpha;
        out->k3_density = k3;
        out->k1_thickness = k1;
        out->t_req_2 = t2_req;
    }
    return k1 * F0 * k_alpha * k3;
}

double Calc_Toothed_Plate_Connector(int kind, double dc, double d, double hc, double t1, double t2, double rho,
                                    ConnectionResult* out) {
    double t1_req = 0.0, t2_req = 0.0;
    Required_Thicknesses(hc, &t1_req, &t2_req);
    const double k3 = Toothed_K3(rho);
    const double k1 = std::min({1.0, t1 / t1_req, t2 / t2_req});
    if (out) {
        Toothed_End_Distance(kind, dc, d, out);
        out->k3_density = k3;
        out->k1_thickness = k1;
        Raise(out->t_req_1, t1_req);
        Raise(out->t_req_2, t2_req);
    }
    return k1 * Toothed_F0(kind, dc) * k3;
}

double Calc_Toothed_Plate_Connector_Plate(int kind, double dc, double d, double hc, double t, double rho,
                                          ConnectionResult* out) {
    // One timber member faces a plate here, so its thickness is held against the 5hc requirement
    // alone. The floor of 24 also keeps the divisor of k1 above zero when hc is 0.
    const double t_req = std::max(5.0 * hc, 24.0);
    const double k3 = Toothed_K3(rho);
    const double k1 = std::min(1.0, t / t_req);
    if (out) {
        Toothed_End_Distance(kind, dc, d, out);
        out->k3_density = k3;
        out->k1_thickness = k1;
        Raise(out->t_req_2, t_req);
    }
    return k1 * Toothed_F0(kind, dc) * k3;
}
