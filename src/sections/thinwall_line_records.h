#pragma once
// Compact records of the wall lines for the plastic check of the outline
// mode: per line its wall's centroid and direction, the resultants of the
// unit shear and warping flows, its share of the torsion, area and
// thickness values and its mean warping ordinate; a curved line also gets
// equal pieces described by records of the same layout.

#include "sections/thinwall_parts.h"

#include <array>
#include <vector>

struct DwqbLineRecord {
    int number = 0;
    int line_class = 0;
    double yc = 0, zc = 0;          // centroid of the line's wall
    double direction = 0;           // of the chord (of a piece: the tangent at its mid-point)
    // int q_y dy, int q_z dy, int q_y dz, int q_z dz, int q_w dy, int q_w dz
    std::array<double, 6> flows{};
    double torsion_share = 0;       // the wall strip's term over the torsion constant
    double torque_y = 0, torque_z = 0;   // resultant of the cell torsion flow along the chord
    double A = 0;
    double inv_A = 0, inv_A_2 = 0;
    double shear_factor = 0;        // 4 / ((2A - d^2) d), d = min(t, A / t)
    double omega_mean = 0;          // mean warping ordinate about the shear centre
    double A_per_L = 0;
    double L = 0;
    std::vector<DwqbLineRecord> pieces;   // equal pieces of a curved line; empty otherwise
};

// Number of equal pieces of an arc of half opening angle phi (0 or 1: none).
int Dwqb_Arc_Piece_Count(double phi);

// Fills the record of a line (model index); 1.
int Dwqb_Fill_Line_Record(int line, DwqbLineRecord* record);
// Zeroes the record (when given) and fills it for an existing line; 0
// without a line.
int Dwqb_Make_Line_Record(int line, DwqbLineRecord* record);

// A table of records being filled: {first record, count, capacity}.
struct DwqbLineRecordList {
    DwqbLineRecord* records = nullptr;
    int count = 0;
    int capacity = 0;
};
// Member step of the table builder: appends the member line's record. 1
// for a missing member or table; 0 when the table is full.
int Dwqb_Add_Line_Record(DwqbShearSlot* member, void* table /* DwqbLineRecordList* */);
