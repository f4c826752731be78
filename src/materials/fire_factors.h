#pragma once
// Fire factors of DIN EN 1995-1-2 shared by the CLT fire design of the
// materials and by the timber connections.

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
