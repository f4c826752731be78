#pragma once
// The group sweep of the outline mode: the whole section's values, then per
// part its values referred to the whole centroid, the first moments of the
// open wall carried along its lines in chain order, and the part's unit
// shear flows; finally the cell torsion flows scaled to a unit torque and
// the warping integrals of the lines and parts.

#include "sections/thinwall_parts.h"

#include <array>

struct DwqbSweepBuffer {
    DwqbSectionValues whole;   // the whole section
    DwqbSectionValues group;   // the part being visited (centroid and principal values of its wall)
    // int q_y dy, int q_z dy, int q_y dz, int q_z dz, int q_y^2/t, int q_y q_z/t,
    // int q_z^2/t, cell torque
    std::array<double, 8> sums{};
    int cells = 0;
};

// Runs the sweep; 1.
int Dwqb_Sweep_Groups();

// Visitor steps (each 1, also for null arguments).
int Dwqb_Sweep_Root(DwqbPartNode* root, void* buffer /* DwqbSweepBuffer* */);
int Dwqb_Sweep_Group_Values(DwqbPartNode* group, void* buffer);
int Dwqb_Sweep_Member_Moments(DwqbShearSlot* member, void* buffer);

// int (y dz - z dy) along the centre line of a wall.
double Dwqb_Line_Sector_Increment(const DwqbLineGeometry& g);
