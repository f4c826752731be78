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

// Time t_a [min] at which the char depth reaches c [mm] after failure of the
// protection at t_f (DIN EN 1995-1-2, 3.4.3): flag ≠ 0 gives
// min(t_f + c/(k3·β), 2·t_f); flag 0 gives t_f + (c − β·k2·(t_f − t_ch))/(k3·β).
double Calc_Fire_Time_Ta(int flag, double t_f, double t_ch, double c, double beta, double k2, double k3);
