#pragma once
// Fire factors of DIN EN 1995-1-2 in one place: k_fi of the materials, the
// zero-strength layer and the charring depth, the residual section of a
// beam, and the factors of connections in fire. The beam, floor and CLT
// checks of both codes, the connections and the print take them from here.

// k_fi of a timber material, the ratio of the 20 % fractile of a strength
// or stiffness to its 5 % fractile (DIN EN 1995-1-2, 2.3 and Table 2.1):
// solid timber 1.25, glulam and wood-based panels 1.15, LVL (Kerto, the LVL
// types, beech LVL, the LVL of I-joists) 1.1, any other material 1.0.
double Get_Material_Kfi(int material_type);

// k0 of the zero-strength layer: t / 20 min in the first 20 minutes of an
// unprotected member (or one protected for less than 20 min), t / t_ch until
// charring starts behind a protection with t_ch ≥ 20 min, else 1.
double Calc_K0_Fire(int is_protected, double t, double t_ch);

// Effective charring depth [mm] of an unprotected surface after t minutes at
// the charring rate beta [mm/min]: d_ef = beta t + k0 d0 with d0 = 7 mm and
// k0 = t/20 below 20 min, 1 from then on (DIN EN 1995-1-2, (4.1) and Table
// 4.1). Every fire rule of the program (beam, floor and CLT checks, the
// connections, the fire page and the print) takes it from here.
double Calc_Unprotected_Charring_Depth(double beta, double t);

// Residual section of a rectangular beam b × h after the charring depth d
// from its exposed faces (DIN EN 1995-1-2, 4.2.2), in the unit of b, h and
// d, by exposure case: 0 four faces (b − 2d, h − 2d); 1 top protected and
// 3 bottom protected (b − 2d, h − d); 2 left protected and 4 right
// protected (b − d, h − 2d); any other case keeps b × h. The centroid moves
// by d/2 away from the exposed face opposite the protected one: e_z −d/2
// for case 1, +d/2 for case 3, e_y −d/2 for case 2, +d/2 for case 4. The
// beam checks of both codes, k_crit in fire, k_mod,fi, the fire page and
// the print all take the residual section from here.
struct BeamResidualSection {
    double width = 0, height = 0;
    double e_y = 0, e_z = 0;
};
BeamResidualSection Beam_Residual_Section(int exposure_case, double d, double b, double h);

// Time t_a [min] at which the char depth reaches c [mm] after failure of the
// protection at t_f (DIN EN 1995-1-2, 3.4.3): flag ≠ 0 gives
// min(t_f + c/(k3·β), 2·t_f); flag 0 gives t_f + (c − β·k2·(t_f − t_ch))/(k3·β).
double Calc_Fire_Time_Ta(int flag, double t_f, double t_ch, double c, double beta, double k2, double k3);

// Fasteners as DIN EN 1995-1-2, section 6 groups them.
enum class FireFastener { Nail, Screw, Bolt, Dowel, Connector, Staple };
FireFastener Fire_Fastener_Of(int fastener_kind);

// A connection with fasteners in shear in fire by the reduced load method
// (DIN EN 1995-1-2, 6.2.2.1): F_v,Rk,fi = eta F_v,Rk with eta = e^(-k t)
// ((6.4), (6.5)), k by Table 6.3 for the fastener and the side members
// (wood or steel), valid up to the table's time; bolts and dowels from
// d = 12 mm only. The design value is R_d,fi = eta k_fi R_k / gamma_M,fi
// (2.3) with k_fi of Table 2.1 for connections with fasteners in shear:
// side members of wood and wood-based panels 1.15, of steel 1.05.
struct ConnectionFireFactors {
    bool known = false;        // Table 6.3 holds a k for the fastener
    double k = 0;              // 1/min
    double valid_minutes = 0;  // the longest time of k in Table 6.3
    double eta = 0;            // e^(-k t) at the time asked
    double k_fi = 0;
};
ConnectionFireFactors Connection_Fire_Factors(FireFastener fastener, bool steel_sides, double d_mm, double t_minutes);
