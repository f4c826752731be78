#pragma once
// Rules of the global settings, the fire and vibration options and the
// supports that the sheets apply and that hold without a screen: the code
// defaults of the check parameters, the service classes a section allows,
// the material type list, the residual section after charring, the
// automatic charring depth, the protection board's k2, the screed kinds and
// the corrections of typed values.

#include <array>
#include <string_view>

#include "model/timber_element.h"
#include "sheetdata/check_params.h"

// Code defaults of the check parameters, by the three "nach Norm" switches:
// γ_M 1.3, 1.3, 1.0; k_mod and k_def of the service class (classes 1 and 2:
// 0.6, 0.7, 0.8, 0.9, 1.1 with k_def 0.6 or 0.8; class 3: 0.5, 0.55, 0.65,
// 0.7, 0.9 with 2.0); under DIN 1052 the limits 300, 150, 200, 100, 200, 100.
void Apply_Check_Param_Defaults(const CheckParamPtrs& p);

// The material type list of the settings sheet: text and type code per
// position.
struct MaterialListEntry {
    std::string_view text;  // 16 characters
    int type;
};
inline constexpr std::size_t MATERIAL_LIST_COUNT = 11;
extern const std::array<MaterialListEntry, MATERIAL_LIST_COUNT> Material_Type_List;
// The list with its column width (18) and its count (11); the colour of the
// entries is the sheet's (the list is constant, so the colour is not kept).
const std::array<MaterialListEntry, MATERIAL_LIST_COUNT>& Get_Material_Type_List(int colour, int* width, int* count);
// Position of a type code in the list, -1 when it is not there.
int Material_List_Position(int type);
// Type code at a list position, or `fallback` for a position outside it.
int Material_List_Type(int position, int fallback);

// Whether service class 2 or 3 may be chosen for the parts of the section:
// class 2 not with Kerto-Q of grade 0 or 1 or Steico LVL of grade 1; class 3
// not with Kerto, Baubuche or Steico (list positions 4 to 10). Built-up
// sections count their parts by kind (a kind above 8 allows both); other
// variants count part 0.
bool Service_Class_Allowed(int service_class, int variant, int section_kind, const std::array<int, 3>& positions,
                           const std::array<int, 3>& grades);

// The fire check of a beam stays on only while both residual dimensions
// are at least 2.4 cm.
inline constexpr double FIRE_MIN_RESIDUAL_CM = 2.4;
bool Fire_Residual_Sufficient(int exposure_case, double d_cm, double b_cm, double h_cm);

// Effective charring depth d_ef = β t + k0 · 7 mm (cm) from the rate β
// (mm/min) and the duration t (min), k0 = t/20 below 20 min
// (`Calc_Unprotected_Charring_Depth`).
double Auto_Charring_Depth(double beta_mm_per_min, double minutes);
// Charring rate β_n (mm/min) of a part by its material type and grade:
// beech (hardwood with hardwood kind 1) chars like softwood (DIN EN 1995-1-2
// Table 3.1, "softwood and beech"), every other material at its own rate.
double Timber_Charring_Rate(int type, int grade, int hardwood_kind);
// The same by the part's position in the material list.
double Part_Charring_Rate(int list_position, int grade, int hardwood_kind);

// Protection boards: 0 gypsum board type F, 1 rock wool.
double Protection_Board_Min_Thickness(int kind);
double Clamp_Protection_Board_Thickness(int kind, double d_mm);
// k2 of the board, never above 1 and never below 0.05.
double Protection_Board_K2(int kind, double d_mm);

// Screed kinds 0 cement, 1 anhydrite, 2 mastic asphalt: dead load per cm of
// thickness (kN/m²) and modulus (N/mm²).
struct ScreedValues {
    double weight_per_cm, modulus;
};
ScreedValues Screed_Kind_Values(int kind);

// Corrections of typed values.
double Clamp_Vibration_Limit_A(double a);     // 0.5 … 4 mm/kN
double Clamp_Damping_Ratio(double zeta);      // 0.0001 … 1
double Clamp_Min_20(double mm);               // room width, axis spacing
double Clamp_Charring_Rate_User(double beta); // 0 … 20 mm/min
double Clamp_Stiffness_Ratio(double ratio);   // 0 … 0.5
double Clamp_Sheathing_Thickness(double mm);  // 4 … 500
double Clamp_Lamella_Thickness(double mm);    // 24 … 99

// What the supports sheet writes on OK: the hinge degree within 0 … 100 %,
// a support width below 4 mm as 4, a k_c,90 below 0.1 as 1.25 and any other
// within 0.99 … 1.76; in built-up sections and floors the support acts on
// the main beam exactly when its direction is held.
void Apply_Support_Corrections(TimberElement& e, int variant);

// The rows of an irregular split fit the bar: every length positive and
// their sum not beyond the bar (m, with a tolerance of 0.5 mm).
bool Split_Rows_Fit(const double* lengths, std::size_t count, double bar_length);
