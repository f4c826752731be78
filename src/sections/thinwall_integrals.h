#pragma once
// Area integrals of outlines (by the edges, Green's theorem), the second
// moments of a wall taken as a rectangle, principal axes, the regularised
// 2 x 2 moment matrix, the shear centre from integrals, and the centre-line
// integrals and section values of the thin-walled model.

#include "sections/thinwall_model.h"

#include <array>

// Contribution of the edge (y1, z1) -> (y2, z2) to the integral over the
// region it bounds (counter-clockwise outlines give positive values).
double Dwqb_Edge_Integral_Z(int n, double y1, double z1, double y2, double z2);     // z^n, n = 0..3
double Dwqb_Edge_Integral_YZ(int n, double y1, double z1, double y2, double z2);    // y z^n, n = 0..2
double Dwqb_Edge_Integral_YYZ(int n, double y1, double z1, double y2, double z2);   // y^2 z^n, n = 0, 1
double Dwqb_Edge_Integral_YYY(double y1, double z1, double y2, double z2);

// A, int y, int z, int y2, int yz, int z2, int y3, int y2z, int yz2, int z3;
// then y_min, y_max, z_min, z_max.
using DwqbOutlineIntegrals = std::array<double, 14>;
void Dwqb_Add_Outline_Edge(DwqbOutlineIntegrals& record, bool& first_edge, double y1, double z1, double y2, double z2);

// Twelve times int z2 dA, int y2 dA, int yz dA of the rectangle of width t
// round the segment.
void Dwqb_Wall_Strip_Moments(double* Izz12, double* Iyy12, double* Iyz12, double y1, double y2, double z1, double z2,
                             double t);

// A, yc, zc, int y, int z, int z2, int y2, int yz, Iy, Iz, Iyz, alpha, I_eta, I_zeta
using DwqbPrincipalRecord = std::array<double, 14>;
// From A, int y, int z, int y2, int yz, int z2 about the origin.
void Dwqb_Calc_Principal_Record(const double second[6], DwqbPrincipalRecord* out);
// Principal axes of centroidal moments: alpha within +-pi/4, I1 about eta.
void Dwqb_Principal_Axes(double Iy, double Iz, double Iyz, double* alpha, double* I1, double* I2);

// The symmetric matrix [[a, c], [c, b]]: d = 1/(l1 l2) (the product when not
// positive); a nearly singular matrix is rebuilt with its smaller eigenvalue
// raised to 1e-6 times the larger. 1 unchanged, 0 regularised.
int Dwqb_Regularise_2x2(double* a, double* b, double* c, double* d);

// Integrals of a part for its shear centre: A, int y, int z, int y2, int yz,
// int z2, int y3, int y2z, int yz2, int z3, int w, int wy, int wz, int w2,
// int w(y2), int w(yz), int w(z2), open torsion term, the value after it.
using DwqbShearIntegrals = std::array<double, 19>;
// ym, zm, the part's two values, Iw, Iw + S, Qz_c, Qy_c, r_w.
using DwqbShearCentreRecord = std::array<double, 9>;
void Dwqb_Calc_Shear_Centre(const DwqbShearIntegrals& I, double value_1, double value_2, DwqbShearCentreRecord* out);

// Centre-line integrals of one line from its start up to xi: A, int y, int
// z, int y2, int z2, int yz (t ds) about the origin. Null outputs allowed.
void Dwqb_Line_Centre_Integrals(const DwqbLine* line, double* A, double* Sy, double xi, double* Sz, double* Iyy,
                                double* Izz, double* Iyz);

// Second moments, principal axes, node principal coordinates, moduli and
// r1, r2 of the whole model about the centroid (ys, zs) of the lines.
// Returns DWQB_ERR_DEGENERATE (and sets the model state) when a principal
// second moment is below 1e-4, else 0.
int Dwqb_Calc_Centre_Line_Values(double ys, double zs, double A);

// Area and first moments of an outline cut at a level, edge by edge; a
// clipped polyline that jumps between edges is logged ("Sprung").
struct DwqbLineShearContext {
    int line = 0;          // number of the line (logged)
    double level = 0;
    bool started = false;
    double y = 0, z = 0;   // end of the previous edge
    double A = 0, Sy = 0, Sz = 0;
};
int Apply_Init_Line_Shear_Constants(double y1, double z1, double y2, double z2, double u1, double u2,
                                    DwqbLineShearContext* context);
