#pragma once
// Steel section values: one entry that turns the description of a steel
// cross-section (given values, shape code with dimensions, rolled profile by
// name, flat or round bar, imported section) into the section values, the
// stress points with their unit-stress factors and the plates with their
// c/t ratios; the line models of the profile families; the stresses at the
// points for a set of internal forces and the plate edge stresses.
//
// Sections drawn as line models (profiles, shape codes, imported sections)
// are computed by the thin-walled analysis of the sections library
// (`Analyse_Section_Outline`); an outline it cannot analyse fails the request
// with the analysis's error code.

#include "sections/steel_section_records.h"
#include "sections/steel_section_shared.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

struct SteelSectionPlacement {
    double dy = 0, dz = 0, phi = 0;
};

struct SteelSectionKey {
    int kind = 99999;
    int profile_number = 0;
    int placed = 0;
    int mode = 0;   // the stress mode belongs to the key
    std::array<float, 36> values{};
    std::array<double, 3> placement{};
    std::string name;     // trimmed, at most 36 characters
    char turned = ' ';
    std::vector<unsigned char> extra;
};
bool operator==(const SteelSectionKey& a, const SteelSectionKey& b);

extern SteelSectionKey Steel_Section_Cache_Key;
// The cross-section exchange file of the component while its host holds it
// open for reading (sections of kind 99 are read from it). No host here
// holds one open, so it stays null. The steel check hands it to the
// computation for imported sections.
inline constexpr std::FILE* Steel_Section_Exchange_File = nullptr;
extern int Steel_Section_Options;   // start 0x1E; the beam sets 0x1E01E

// Failure codes of the computation (beside those of the analysis).
inline constexpr int STEEL_SECTION_FAILED_BEFORE = 1;
inline constexpr int STEEL_SECTION_UNKNOWN_PROFILE = 2;
inline constexpr int STEEL_SECTION_DEGENERATE = 3;
inline constexpr int STEEL_SECTION_NO_MODEL = 4;

int Calc_Steel_Section_Values(const SteelSectionPlacement* placement, const SteelSectionDescription& description,
                              const SteelSectionName& name, const SteelSectionRequest& request, int mode,
                              std::FILE* exchange, std::FILE* report);
int Calc_Steel_Section_Values_Unplaced(const SteelSectionDescription& description, const SteelSectionName& name,
                                       const SteelSectionRequest& request, int mode, std::FILE* exchange,
                                       std::FILE* report);
void Invalidate_Steel_Section_Cache();
void Clear_Steel_Section_Cache();
void Write_Section_Text_Line(std::FILE* stream, const std::string& text);
// Values of a shape code for the key; returns their number and names the shape.
int Get_Shape_Code_Values(int kind, std::array<float, 36>& values, const float* dims, std::string& name);
// Fills the hook table of the sections library with this computation.
void Install_Steel_Section_Hooks();

// Line model of a profile family into Section_Outline and the plate tables;
// `letters` chooses the family when `profile_kind` is 0. Returns 0 when no
// model matches (an empty model).
int Build_Profile_Line_Model(int profile_kind, const std::string& letters, int shape_kind,
                             const std::array<float, 36>& P, bool table_profile);

// ---------------------------------------------------------------- stresses

// Forces N, Vy, Vz [kN], Mxp, My, Mz, Mxs [kNcm], Mw [kNcm2]; stresses kN/cm2.
int Calc_Section_Point_Stresses(double N, double Vy, double Vz, double Mxp, double My, double Mz, double Mxs,
                                double Mw);
int Calc_Section_Point_Stresses_Without_Tw(double N, double Vy, double Vz, double Mxp, double My, double Mz,
                                           double Mw);
// Plate i of the last section: kind (-2 outside), factor max(c/t, 1), edge stresses in N/mm2.
int Get_Section_Plate(int i, double* factor, double* stress_1, double* stress_2);
int Apply_Stress_Mode(double* N, double* Vy, double* Vz, double* Mxp, double* My, double* Mz, double* Mxs,
                      double* Mw, double angle, int mode);
// Plane bending of the last section (stress mode 4): V_z and M_y of a member
// held laterally, with the restraint's V_y and M_z, turned into the
// principal axes; the given V_y and M_z are replaced. Returns 0 without
// values.
int Apply_Plane_Bending_Mode(double* Vy, double* Vz, double* My, double* Mz);

// Moves the forces from the reference point (y0, z0) to the point (y1, z1)
// and the shear centre (yM, zM): torsion and bimoment from the shear forces
// and moments about the shear centre, the moments and bimoment of N at its
// new point (omega the warping ordinate), then a turn of the axes by phi.
// The back form turns by -phi and undoes the steps in reverse order, so that
// it restores the forces. The leading value is not read. Returns 0.
int Shift_Section_Forces(double unused, double y0, double z0, double omega, double phi, double y1, double z1,
                         double yM, double zM, double* N, double* Vy, double* Vz, double* Mxp, double* My,
                         double* Mz, double* Mxs, double* Mw);
int Shift_Section_Forces_Back(double unused, double y0, double z0, double omega, double phi, double y1, double z1,
                              double yM, double zM, double* N, double* Vy, double* Vz, double* Mxp, double* My,
                              double* Mz, double* Mxs, double* Mw);
