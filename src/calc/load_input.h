#pragma once
// The beam model's line and point loads on the solver: per structural part
// and load type, partial loads in pieces, loads moved off reinforcements
// that do not exist at their place, area loads of floors times the load
// width, automatic self weights, and per load case a companion load case
// holding the share of top-face loads inside support zones, by which the
// shear force is relieved after the solve.

#include <memory>
#include <vector>

#include "loads/loadmodel.h"
#include "model/loads.h"

// One support zone: the beam part around a rigid support in which loads on
// the top face go straight into the support.
struct SupportZone {
    double left = 0, right = 0, x = 0;
};

// One load case and its companion. The table is rebuilt by every
// calculation; the companion is found by the load case's position in the
// run (its key), never by a pointer kept beyond the run.
struct CompanionEntry {
    const Lastfall* load_case = nullptr;
    std::unique_ptr<Lastfall> companion;
};

struct LoadInputState {
    std::vector<SupportZone> Support_Zones;
    std::vector<CompanionEntry> Companions;
};
LoadInputState& Load_Input_State();
// Drops the zones and the companions (start of a run, tests).
void Reset_Load_Input();

int Calc_Support_Edge_Positions();
// First and following overlap of [xa, xe] with the zones: the overlap's end
// in x, its start and end as fractions of [xa, xe]; the next zone index + 1,
// or 0 when there is none.
int First_Support_Zone_Overlap(double xa, double xe, double* x, double* u0, double* u1);
int Next_Support_Zone_Overlap(int index, double xa, double xe, double* x, double* u0, double* u1);

// The companion of a load case, made on first use within a run; its head
// carries the load case's type word, id and number.
Lastfall* Get_Support_Zone_Companion(const Lastfall* load_case);

// Load width of the component (m).
double Component_Load_Width();
// Height (cm) of the section as the loads see it: for a CLT floor the
// thickness of its product (the stored height may be a leftover), for every
// other component the stored section height.
double Floor_Section_Height();
double Get_Floor_Self_Weight();
double Get_Built_Up_Self_Weight();
double Get_Beam_Self_Weight();
// The floor self weight for floors, 0 for every other variant: the floor
// mass of the vibration check reads it.
double Get_Floor_Self_Weight_Checked();
// Self weight per length (kN/m) that the calculation applies at x for a line
// load of the type LOAD_SELF_WEIGHT (the specific weight in kN/m³ times the
// part's cross-section area of the calculation) or LOAD_SELF_WEIGHT_AUTO
// (the component's own, Get_Beam_Self_Weight); 0 for other types.
double Get_Self_Weight_Per_Length(int type, int part, double specific_weight, double x);

void Define_Line_Load_On_Solver(const LineLoad& load);
void Define_Point_Load_On_Solver(const PointLoad& load);

// The shear force of every load case without its companion's share.
void Apply_Support_Zone_Correction();
