#pragma once
// Characteristic capacity of the joints of a built-up section, shared by the
// built-up point checks of both design codes.

struct TimberElement;

// Characteristic load-carrying capacity [kN] of one fastener of joint 1 or 2
// (between flange 1 or 2 and the web) of a built-up section: the capacity of
// the fastener and its connector per shear plane (Rk_sum of the joint's
// result, designed by the bar's connection step) times the shear planes the
// step found. 0 when the joint was not designed, failed (a message code) or
// `joint` is neither 1 nor 2; a check dividing by it then fails.
double Built_Up_Joint_Capacity_kN(const TimberElement& element, int joint);
