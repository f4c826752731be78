#pragma once
// Characteristic values of wood-based panels, LVL and beech LVL panels by
// grade, loading mode and thickness (N/mm2 in the tables, kN/m2 out).
// Used by the stiffness and strength accessors.

// True for the types whose values come from the panel tables
// (4..11, 18, 19, -11).
bool Is_Panel_Table_Type(int type);
// Number of grades of a panel type (0 for any other type).
int Panel_Grade_Count(int type);

int Panel_Stiffness(int type, int grade, int mode, double t, double* e0_mean, double* g_mean, double* e0_05,
                    double* g_05);
int Panel_Strength(int type, int grade, int service_class, int mode, double t, double* fm, double* ft, double* fc,
                   double* fv, double* fc90);
