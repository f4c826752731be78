#pragma once
// Floor-vibration formulas of floors (DIN EN 1995-1-1 7.3) and the time t_a
// of protected members in fire (DIN EN 1995-1-2 3.4.3). Pure functions of
// plain values; input outside a formula's range gives the sentinel -1.

// b of the unit-impulse velocity criterion for the value a [mm/kN]
// (figure 7.2): 150 at a = 0.5 falling to 50 at a = 4; -1 outside
// 0.499 <= a < 4.001 and for a value that is not a number.
double Calc_Vibration_Limit_B(double a);
// Fitted factor of the span ratio l1/l2 (shortest over longest span);
// -1 when l2 is zero or either span is not a number.
double Calc_Span_Ratio_Poly(double l1, double l2);
// Piecewise linear factor of the ratio r of shortest to longest span.
double Calc_Span_Ratio_Factor(double r);
// First natural frequency [Hz] of a strip of span l [m], bending stiffness
// EI [Nm2/m] and mass m [kg/m2]; -1 unless l > 0, EI >= 0 and m > 0.
double Calc_Natural_Frequency(double l, double EI, double m);
// (b/l) * (EI_l/EI_q)^(1/4); EI_q below 1e-6 counts as EI_l/EI_q = 1000.
// -1 unless l > 0 and EI_l >= 0.
double Calc_Stiffness_Ratio_Term(double b, double l, double EI_l, double EI_q);
// sqrt(1 + 1/x^4); -1 for x = 0.
double Calc_Plate_Frequency_Factor(double x);
// First frequency of a plate spanning two ways; -1 unless l, b, EI_l and m
// are positive and EI_q >= 0.
double Calc_Two_Way_Frequency(double l, double b, double EI_l, double EI_q, double m);
// Time t_a [min] at which the char depth reaches c after the protection
// failed at t_f (flag != 0: min(t_f + c/(k3 beta), 2 t_f)).
double Calc_Fire_Time_Ta(int flag, double t_f, double t_ch, double c, double beta, double k2, double k3);
