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

// As above, the load and the deflection moving in both directions.
bool Plate_Find_Max_Deflection_2D(double F, double x_F, double y_F, double x_0, double y_0,
                                  const PlateSearchParams* params, PlateSearchResult& result);
// The load fixed at (x_F, y_F): one search for the largest deflection from
// (x_0, y_0), in both directions or along x at y_0. The result's iteration
// field holds the solver's return code, its residual the size of the slopes
// at the point found.
bool Plate_Max_Deflection_For_Load(double F, double x_F, double y_F, double x_0, double y_0,
                                   const PlateSearchParams* params, PlateSearchResult& result);
bool Plate_Max_Deflection_Along_X(double F, double x_F, double y_F, double x_0, double y_0,
                                  const PlateSearchParams* params, PlateSearchResult& result);
// The same searches reported the other way round: by reciprocity the point
// found is where the load gives the largest deflection at (x_F, y_F).
bool Plate_Load_For_Max_Deflection(double F, double x_F, double y_F, double x_0, double y_0,
                                   const PlateSearchParams* params, PlateSearchResult& result);
bool Plate_Load_For_Max_Deflection_2D(double F, double x_F, double y_F, double x_0, double y_0,
                                      const PlateSearchParams* params, PlateSearchResult& result);

// Deflection [mm] at (x, y) of a concentrated moment M at (x_M, y_M) about
// the y axis (X) or the x axis (Y), scaled as the slopes are; 0 while the
// plate is not factorised. The current point load is kept.
double Plate_Moment_Load_Deflection_X(double M, double x_M, double y_M, double x, double y);
double Plate_Moment_Load_Deflection_Y(double M, double x_M, double y_M, double x, double y);
