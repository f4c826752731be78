#pragma once
// The lines the fire chapter of the result part prints above its tables,
// so that an engineer can follow σ_m,fi and the joints from the report: the
// residual section the check took (b_r × h_r and d_ef with its parts), and,
// while lateral reinforcements count in fire, their joints by the reduced
// load method and their steel sides at temperature.

#include <cstddef>
#include <string>
#include <vector>

struct ComponentSettings;

// d_ef of a fire-exposed side in its parts d_ef = d_char,n + k0 d0 (DIN EN
// 1995-1-2, 4.2.2): d0 = 7 mm, k0 by Table 4.1 for the side's protection
// (t_ch the start of charring behind it), d_char,n the rest (mm).
struct CharringDepthParts {
    double d_ef = 0, d_char = 0, k0 = 0, d0 = 7;
};
CharringDepthParts Charring_Depth_Parts(double d_ef_mm, bool is_protected, double t, double t_ch);

// The residual-section lines of the component's fire check (UTF-8 with the
// print's codes), once per fire check: a beam's d_ef = β_n t + k0 d0 (or
// the entered depth) and b_r × h_r for each height of its bars; a floor's
// b_r × h_r (a CLT strip of 1 m: its residual thickness) and d_ef of each
// exposed side (of a CLT strip its faces, which alone the check chars).
// None for other components.
std::vector<std::string> Fire_Residual_Section_Lines(const ComponentSettings& c, bool ec5);

// The lines of the reinforcements' joints and steel sides in fire, from the
// fire pass's kept values (`Reinforcement_Fire_Checks`); none when the
// reinforcements did not count or nothing was checked.
std::vector<std::string> Reinforcement_Fire_Check_Lines(const ComponentSettings& c, bool ec5);

// Side `side` (top, bottom, left, right) of a floor of solid timber or
// joists whose effective charring depth the fire check takes as entered:
// exposed, unprotected and its depth not automatic. (A protected side and a
// CLT face are always computed.)
bool Floor_Side_Depth_Entered(const ComponentSettings& c, std::size_t side);

// Beside the fire verdict (UTF-8, one line each): an entered charring depth
// that is smaller than that of DIN EN 1995-1-2, (4.1) and 4.2.2 for the fire
// duration at the component's charring rate (d_ef = beta_n t + k0 d0), with
// that value; a beam's entered depth, each entered side of a floor. None
// without the fire check.
std::vector<std::string> Entered_Charring_Depth_Notes(const ComponentSettings& c, bool ec5);
