#pragma once
// Search for the largest deflection of the floor plate under a moving point
// load: the slopes of the deflection are driven to zero by MINPACK's hybrid
// Powell solver, alternating between the load's and the deflection's
// position along x. Positions in cm, the load in kN, the deflection in mm.

struct PlateSearchParams {
    int n_it = 100;      // maximum iterations (below 1 counts as 1)
    double tol = 1e-6;   // tolerance τ
};

struct PlateSearchResult {
    int n_eval = 0;         // function evaluations of the last solver call + 1
    int iterations = 0;     // completed iterations
    double residual = 0.0;  // last change between iterations
    double x_load = 0.0, y_load = 0.0;
    double x_w = 0.0, y_w = 0.0;
    double w = 0.0;
};

// Counter of the residual evaluations since the last reset (tests read it).
struct PlateSearchState {
    long evaluations = 0;
};
PlateSearchState& Plate_Search_State();
void Reset_Plate_Search_State();

// The load F starts at (x_F, y_F), the deflection at (x_0, y_0); both move
// along x until the load sits where it gives the largest deflection.
// params null means {100, 1e−6}. False when the plate is not factorised.
bool Plate_Find_Max_Deflection(double F, double x_F, double y_F, double x_0, double y_0,
                               const PlateSearchParams* params, PlateSearchResult& result);
