#pragma once
// Bending moment, shear force and deflection along the beam, of the main
// beam and the left and right lateral reinforcement: one curve of the
// selected load case, or the minimum and maximum of the selected action's
// envelope. Members of one quantity share one value range, so that a
// reinforcement is drawn to the main beam's scale.

enum FORCE_MEMBER {
    FORCE_M_LEFT,
    FORCE_M_MAIN,
    FORCE_M_RIGHT,
    FORCE_V_LEFT,
    FORCE_V_MAIN,
    FORCE_V_RIGHT,
    FORCE_W
};

// Draw callbacks of the load-case and action members.
void Draw_Load_Case_Curve(int member, const char* title, int x0, int y0, int x1, int y1);
void Draw_Action_Curve(int member, const char* title, int x0, int y0, int x1, int y1);


// The value ranges the members share (both start at -0.01 ... 0.01).
void Load_Case_Group_Range(int member, double* lo, double* hi);
void Action_Group_Range(int member, double* lo, double* hi);
