#pragma once
// Characteristic capacity of the joints of a built-up section, shared by the
// built-up point checks of both design codes, and the partial factor that
// belongs to a joint's capacity, shared with the fastener-group check of
// lateral reinforcements.

struct TimberElement;
struct ConnectionSlot;

// Characteristic load-carrying capacity [kN] of one fastener of joint 1 or 2
// (between flange 1 or 2 and the web) of a built-up section: the capacity of
// the fastener and its connector per shear plane (Rk_sum of the joint's
// result, designed by the bar's connection step) times the shear planes the
// step found. 0 when the joint was not designed, failed (a message code) or
// `joint` is neither 1 nor 2; a check dividing by it then fails.
double Built_Up_Joint_Capacity_kN(const TimberElement& element, int joint);

// The partial factor that belongs to the capacity Rk_sum = Rk + Rk,connector
// of a designed joint: the one the connection design gives for the method
// it used (the fastener's gamma_M with Rk, the connector's with
// Rk,connector), as Rk_sum / (Rk/gamma_M + Rk,connector/gamma_M,connector).
// 0 when the result has no positive capacity or no factor.
double Joint_Capacity_GammaM(const ConnectionSlot& slot);

// Partial factor of a joint's design capacity kmod Rk_sum / gamma_M in a load
// collective: the joint's own factor (above), but not more than the
// collective's (1.0 in the accidental and fire situations); the
// collective's when the joint has none.
double Joint_GammaM_In_Collective(double joint_gamma_m, double collective_gamma_m);

// The same of joint 1 or 2 of a built-up section (0 as above).
double Built_Up_Joint_GammaM(const TimberElement& element, int joint);
