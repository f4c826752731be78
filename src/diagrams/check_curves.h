#pragma once
// The design checks' own results along the beam in the check views: the
// envelopes of bending moment and shear force over the check run's load
// collectives, and the governing bending, shear and comparison stresses of
// the main beam and of timber and steel reinforcements. Members of one
// quantity share one value range.

enum CHECK_CURVE {
    CC_M_LEFT, CC_M_MAIN, CC_M_RIGHT,
    CC_V_LEFT, CC_V_MAIN, CC_V_RIGHT,
    CC_BEND_TIMBER_LEFT, CC_BEND_MAIN, CC_BEND_TIMBER_RIGHT,
    CC_SHEAR_TIMBER_LEFT, CC_SHEAR_MAIN, CC_SHEAR_TIMBER_RIGHT,
    CC_BEND_STEEL_LEFT, CC_BEND_STEEL_RIGHT,
    CC_SHEAR_STEEL_LEFT, CC_SHEAR_STEEL_RIGHT,
    CC_COMPARISON_STEEL_LEFT, CC_COMPARISON_STEEL_RIGHT,
    CHECK_CURVE_COUNT
};

// The member's title (code page 850).
const char* Check_Curve_Title(int member);
// The availability kind of the member (0: always shown, fixed size).
int Check_Curve_Condition(int member);
// Draw callback of a member in a menu of the design code (1 DIN EN 1995,
// 2 DIN 1052).
void Draw_Check_Curve(int code, int member, int x0, int y0, int x1, int y1);
// The member's shared range in the current check view (from -0.01 ... 0.01).
void Check_Curve_Group_Range(int code, int member, double* lo, double* hi);

// The members of application number 71 (their buffer is never filled: an
// empty frame with the title).
void Draw_Empty_Check_Curve(const char* title, const char* unit, int x0, int y0, int x1, int y1);
