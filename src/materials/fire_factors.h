#pragma once
// Fire factors of DIN EN 1995-1-2 shared by the CLT fire design of the
// materials and by the timber connections.

// k0 of the zero-strength layer: t / 20 min in the first 20 minutes of an
// unprotected member (or one protected for less than 20 min), t / t_ch until
// charring starts behind a protection with t_ch ≥ 20 min, else 1.
double Calc_K0_Fire(int is_protected, double t, double t_ch);

// Time t_a [min] at which the char depth reaches c [mm] after failure of the
// protection at t_f (DIN EN 1995-1-2, 3.4.3): flag ≠ 0 gives
// min(t_f + c/(k3·β), 2·t_f); flag 0 gives t_f + (c − β·k2·(t_f − t_ch))/(k3·β).
double Calc_Fire_Time_Ta(int flag, double t_f, double t_ch, double c, double beta, double k2, double k3);
