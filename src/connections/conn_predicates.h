#pragma once
// Families of fastener kinds and material types, and a few lookups of the
// connection module. Every predicate answers 1 (true) or 0 (false).

#include "materials/fastener_catalogue.h"

// Fastener kinds. Special nails are 16..24, 34..42, 45, 46; the screw
// systems 11..15 with the user-defined 43 and 44.
int Is_Wood_Screw(int kind);
int Is_Spax_Screw(int kind);
int Is_Assy_Screw(int kind);
int Is_Full_Thread_Screw(int kind, int assy_type, int spax_type);
int Has_Countersunk_Head(int kind, int user_type);
int Is_Special_Nail(int kind);
int Is_Nail_Or_Special_Nail(int kind);
int Is_Nail_Or_Screw(int kind);
int Is_Nail_Staple_Or_Screw(int kind);
int Is_Nail_Staple_Or_Screw_B(int kind);
int Is_Ring_Or_Disc_Connector(int kind);
// Screw systems 11..15, 43, 44 (no wood screws).
int Is_Screw_System(int kind);
// Dowel-type kinds of the connection calculation: 0..24 and 34..46.
int Is_Dowel_Type_Kind(int kind);

// Screws 2..15, 43, 44: 30 (bolt rules) when d > 6.001 mm, else 0 (nail
// rules); every other kind unchanged.
int Get_Design_Kind(int kind, double d);

// Material types.
int Is_Panel_Material(int type);
int Is_Board_Material(int type);
int Is_I_Joist_Material(int type);
int Is_Solid_Timber(int type);
int Is_Metal_Plate(int type);
int Is_Glulam(int type);
int Is_Lvl_Material(int type);
int Is_Timber_Or_Glulam(int type);

// Loading mode of the material accessors for a member of `type`; x selects
// parallel (-1 < x < 1) or perpendicular. -1 for types without one.
int Get_Loading_Mode(int type, double x);

// Tabled diameter for a nominal screw diameter matched within +-0.1 mm;
// table 1 or the other table; -1 when no row matches.
double Lookup_Screw_Diameter_Table(int table, double d);

struct ConnectionInput;
// For a record of kind 43 (44) the values of its user-defined screw block
// replace d, d1, dk, length, l_ef, screw angle and stainless; the washer
// diameter becomes the block's when its washer switch is set, else -1.
// Records of other kinds are left untouched.
void Apply_User_Assy_Values(ConnectionInput& in);
void Apply_User_Spax_Values(ConnectionInput& in);
