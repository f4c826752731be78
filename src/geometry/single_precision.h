#pragma once
// For the geometry files only: the geometric classes keep their values in
// single precision and compute them in double.

// v rounded to the float in which it is stored.
inline float fl(double v) { return static_cast<float>(v); }
