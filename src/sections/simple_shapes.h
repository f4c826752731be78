#pragma once
// Closed-form section values of simple solid shapes (rectangle, T and
// double-T of rectangles, circle and ring, given values) and of thin-plate
// steel shapes (I, T, channel, rectangular hollow, angle, Z, round tube,
// unequal I), with the Saint-Venant torsion of a solid rectangle.
//
// Sign convention of the section moduli: z points downwards (the top edge
// lies at the smaller z), y towards the edge whose modulus is positive. The
// modulus of an edge is I divided by that edge's signed distance from the
// centroid, so the stress M*1000/W is right in sign at both edges: a positive
// My compresses the upper edge (whose W_y is negative).

#include <array>
#include <span>

// Shape codes of Calc_Simple_Shape_Values.
enum SIMPLE_SHAPE : int {
    SIMPLE_SHAPE_RECTANGLE = 1,  // width b, height h
    SIMPLE_SHAPE_T = 2,          // flange width, web height, web thickness, flange thickness
    SIMPLE_SHAPE_DOUBLE_T = 3,   // tf top, b top, web height, web thickness, tf bottom, b bottom
    SIMPLE_SHAPE_CIRCLE = 4,     // outer diameter D, inner diameter d (<= 0: solid)
    SIMPLE_SHAPE_GIVEN = 99,     // A, Iy, Iz, It [m], width, height, -, -, -, W top, bottom, +y, -y
};

// Positions in the value list (up to 17 doubles).
enum SimpleShapeValues {
    SSV_A = 0,
    SSV_WT = 1,        // torsion section modulus
    SSV_WY_POS = 2,    // Wy at the lower edge (positive)
    SSV_WY_NEG = 3,    // Wy at the upper edge (negative)
    SSV_WZ_POS = 4,    // Wz at the +y edge (positive)
    SSV_WZ_NEG = 5,    // Wz at the -y edge (negative)
    SSV_AV_Z = 6,      // shear area of the largest shear stress from Vz
    SSV_AV_Y = 7,      // shear area of the largest shear stress from Vy
    SSV_IY = 8,
    SSV_IZ = 9,
    SSV_IT = 10,
    SSV_YC = 11,       // centroid from the shape's reference point (top, middle)
    SSV_ZC = 12,
    SSV_Y_MIN = 13,
    SSV_Y_MAX = 14,
    SSV_Z_MIN = 15,    // top edge
    SSV_Z_MAX = 16,    // bottom edge
    SSV_COUNT = 17
};

// Writes the first `count` values (at most 17; further entries of `out` up to
// `count` are set to 0). Missing dimensions read as 0. Returns 0.
int Calc_Simple_Shape_Values(int shape, std::span<const float> dims, std::span<double> out, int count);
std::array<double, SSV_COUNT> Simple_Shape_Values(int shape, std::span<const float> dims);

// Saint-Venant torsion of a solid rectangle a x b: returns Wt, writes It
// (both 0 unless a and b are positive).
double Calc_Rectangle_Torsion(double a, double b, double* It);

// Thin-plate steel shapes by shape code (dimensions h, b, s, t; the tube D, -, t;
// the unequal I h, b1, t1, b2, t2, s).
inline constexpr int SHAPE_CODE_GROUP_VALUES = 0x02;
inline constexpr int SHAPE_CODE_GROUP_IT = 0x04;
struct ShapeCodeValues {
    int flags = 0;        // 0x02 section values, 0x04 It delivered
    double b = 0, h = 0, A = 0, ys = 0, zs = 0, It = 0, alpha = 0, I1 = 0, I2 = 0;
    double W1_pos = 0, W1_neg = 0, W2_pos = 0, W2_neg = 0;
    double shear_1 = 0, shear_2 = 0, Iw = 0;   // never delivered here
};
int Calc_Shape_Code_Values(int shape_code, std::span<const float> dims, int groups, ShapeCodeValues* out);

// |a| with the sign of b (b >= 0 counts as positive).
double Copy_Sign(double a, double b);

// Record comparators for searches in record lists: 1 when the record's
// second (third) int equals the int at key; 0 for a shorter record or no key.
int Match_Second_Word(std::span<const int> record, const int* key);
int Match_Third_Word(std::span<const int> record, const int* key);

// The optional section-text hook, through which a host program hands the
// section texts its element and check data. Empty by design: this program
// is no such host, and nothing in it installs the hook.
using SectionTextHook = int (*)(int key, void* out1, void* out2, void* out3);
extern SectionTextHook Section_Text_Hook;
int Call_Section_Text_Hook(int key, void* out1, void* out2, void* out3);
void Reset_Section_Hooks();
