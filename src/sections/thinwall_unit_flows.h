#pragma once
// Unit shear flows of the parts in the outline mode: the first moments
// turned into the flows of unit shear forces, the circulating flows of the
// closed cells, their resultants and shear-deformation values; the
// sectorial first moments turned into the flow of a unit warping torsion.
// With the cells of a part on the part tree and the continuity of the
// warping ordinates across its nodes.

#include "sections/thinwall_group_sweep.h"
#include "sections/thinwall_line_values.h"

// Integrands at u of a line (count values, at most 11): q_y L/t, q_z L/t,
// L/t, q_y Ly, q_z Ly, q_y Lz, q_z Lz, q_t (y Lz - z Ly), q_y^2 L/t,
// q_z^2 L/t, q_y q_z L/t.
void Dwqb_Line_Shear_Integrands(const DwqbPartNode* record, int count, double u, double* out);
// Warping integrands at u (count 1 to 5): q_w L/t, the moment about the pole
// (py, pz), q_w Ly, q_w Lz, q_w^2 L/t.
void Dwqb_Line_Warping_Integrands(const DwqbPartNode* record, int count, double u, double py, double pz,
                                  double* out);
// int over the centre line of the first `count` integrands.
void Dwqb_Integrate_Line(const DwqbPartNode* record, int count, double* out);

// The part step of the group sweep.
void Dwqb_Part_Shear_Flows(DwqbPartNode* part, DwqbSweepBuffer* buffer);
int Dwqb_Part_Shear_Flows_Visit(DwqbPartNode* part, void* buffer /* DwqbSweepBuffer* */);

// The pass of a unit warping torsion: the shear-centre record of the whole
// section, the sums over the lines, and the extremes of the ordinates.
struct DwqbWarpingContext {
    DwqbShearCentreRecord shear_centre{};
    double Iw = 0;
    double moment = 0;        // int q_w (y dz - z dy) about the shear centre
    double qw_y = 0, qw_z = 0;   // int q_w dy, int q_w dz
    double qw_qq = 0;         // int q_w^2 / t ds
    double omega_min = 0, omega_max = 0;
    bool extremes_set = false;
    double root_min = 0, root_max = 0;
    bool root_set = false;
};
DwqbWarpingContext& Dwqb_Warping_Context();

// Root step of the warping walk: the shear centre of the group from its
// integrals into the context (Iw taken as 0 when |Iw| < 1e-6 |A'^3|, A' the
// group's centre-line area), and every node made ready for a new walk. 1.
int Dwqb_Shear_Centre_Of_Group(DwqbPartNode* group, void* context /* DwqbWarpingContext* */);
// Member step: the sectorial first moments int omega t ds along the line,
// carried from node to node in chain order, and the extremes of omega.
int Dwqb_Line_Warping_Moments(DwqbShearSlot* member, void* context /* DwqbWarpingContext* */);
// Group post-step: the flow of a unit warping torsion in the part's lines
// with its cells, and its resultants.
int Dwqb_Part_Warping_Shear_Flows(DwqbPartNode* part, void* context /* DwqbWarpingContext* */);
// Flow of a unit warping torsion in every line; the shear centre of the
// whole section again. 1.
int Dwqb_Calc_Warping_Shear_Flows();

// Cells of a part: registers the closed faces of its lines in the cell
// buffer; 0 when the buffer cannot grow.
int Dwqb_Register_Part_Cells(const DwqbPartNode* part);
// Cell of one side of a line (-1 for none).
int Dwqb_Line_Side_Cell(const DwqbLine& line, bool left);
// Continuity of the warping ordinates across the nodes of a part.
void Dwqb_Calc_Part_Warping(DwqbPartNode* part);

