#pragma once
// Geometry of a wall line: point, tangent and natural coordinates (u along
// the line from -1 to +1, w across from -1 on the right face to +1 on the
// left face, scaled by the local half thickness), and the intersection of
// two wall faces solved with cminpack's hybrj.

#include "sections/thinwall_model.h"

void Dwqb_Set_Line_Geometry(double y1, double z1, double y2, double z2, double rise, double t1, double t2,
                            double tolerance, DwqbLineGeometry* g);
void Dwqb_Geometry_Point(double u, double w, const DwqbLineGeometry* g, double* y, double* z);
void Dwqb_Geometry_Tangent(double u, double w, const DwqbLineGeometry* g, double* dy, double* dz);
void Dwqb_Geometry_Local(double y, double z, const DwqbLineGeometry* g, double* u, double* w);

// The two curves of an intersection: face wA of A against face wB of B.
struct DwqbIntersectionContext {
    DwqbLineGeometry A, B;
    double wA = 0, wB = 0;
    double tolerance = 1e-10;   // squared residual that counts as solved
    int evaluations = 0;        // residual evaluations of the last solve
    double solved[2] = {0, 0};  // the point at which the residual became small enough
};
DwqbIntersectionContext& Dwqb_Intersection_Context();
// Residual (request 1) and Jacobian (request 2) of the intersection; request
// 1 sets *request to -1 when the residual is small enough.
void Dwqb_Outline_Intersection_Residual(const double x[2], double F[2], double J[4], int* request);
// Solves for (u on A, v on B) from the start values; 1 solved, 0 not. u, v
// receive the final values in every case.
int Dwqb_Solve_Outline_Intersection(double* u, double* v, double u0, double v0);

// Walks the centre line in m equal steps of u (m < 0: the arc segments, at
// least 1); the callback gets (ya, za, yb, zb, ua, ub, user).
int Dwqb_Walk_Geometry(const DwqbLineGeometry* g, int m,
                       int (*edge)(double, double, double, double, double, double, void*), void* user);

// Ends of a line at a joint: code 5 / 10 (see Dwqb_Line_Outline).
inline constexpr int JOINT_CODE_RIGHT = 5;
inline constexpr int JOINT_CODE_LEFT = 10;
// The joint of two lines at a node (either may be -1): A's face runs into
// the node (code 5: its end on the right face, slots 3, 4; code 10: its start
// on the left face, slots 8, 9), B's face runs out of it (code 5: its start
// on the right face, slots 0, 1; code 10: its end on the left face, slots 5,
// 6). Corners are sharp or filleted; free ends are cut under the line's end
// angle.
void Dwqb_Line_Outline(int node, int A, int code_A, int B, int code_B);
// The ten outline segments of every line (after the winged-edge links).
void Dwqb_Set_Line_Outlines();
