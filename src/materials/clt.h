#pragma once
// Cross-laminated timber ("Brettsperrholz"): the product record, the
// built-in catalogue of 24 manufacturers, section values, design values and
// the fire design by the reduced cross-section method.
//
// Units: layer thicknesses and positions in mm; layer moduli and strengths
// in kN/m2 (as the material accessors give them); the product's fv_k, fr_k
// and ftor_k in N/mm2; the rolling-shear modulus in kN/m2; charring rates in
// mm/min; fire times in minutes.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "materials/choice_item.h"

inline constexpr int CLT_MAX_LAYERS = 20;
inline constexpr int CLT_MANUFACTURERS = 24;
inline constexpr int CLT_MAX_PRODUCTS = 50;

// Direction of the boards of a layer: 0 = x (longitudinal), 1 = y.
using CltDirection = int;

struct CltLayer {
    int material_type = 0;
    int grade = 0;
    int direction = 0;
    double thickness = 0;
    double z = 0;
    double layer_factor = 0;
    double fm_k = 0, ft_k = 0, fc_k = 0, fc90_k = 0, fv_k = 0;
    double s_x_bottom = 0, s_x_centre = 0, s_x_top = 0;
    double s_y_bottom = 0, s_y_centre = 0, s_y_top = 0;
    double e0_mean = 0, g_mean = 0;
};

struct CltProduct {
    std::string name;  // code page 850
    int manufacturer = 0;
    int product_index = 0;
    int layer_count = 0;
    int narrow_faces_glued = 0;
    int reserved_flag = 0;
    int adhesive_temperature_resistant = 0;
    double total_thickness = 0;
    double lamella_width[4] = {};
    double fv_k = 0;
    double fr_k = 0;
    double ftor_k = 0;
    double rolling_shear_modulus = 0;
    double shear_stiffness_sum = 0;
    double reserved_value = 0;
    double thickness_x = 0;
    double thickness_y = 0;
    double charring_rate = 0;
    double shear_correction_x = 0;
    double shear_correction_y = 0;
    double centroid_x = 0;
    double centroid_y = 0;
    std::array<CltLayer, CLT_MAX_LAYERS> layers{};
    // False for a catalogue product whose build-up is not shipped: it keeps
    // its place and name, but the lookup answers no product for it.
    bool available = true;
};

struct CltManufacturer {
    std::string name;  // code page 850
    int manufacturer_index = 0;
    int product_count = 0;
    double factor = 0;
    double range_lower = 0;
    double range_upper = 0;
    std::vector<CltProduct> products;
};

// ---- catalogue access ------------------------------------------------------

void Build_Clt_Catalogue();
void Ensure_Clt_Catalogue();
// Null for an index outside the catalogue and for a product whose build-up
// is not available.
const CltProduct* Get_Clt_Product(unsigned manufacturer, int product);
std::string Get_Clt_Manufacturer_Name(unsigned manufacturer);
std::string Get_Clt_Product_Name(unsigned manufacturer, int product);
const std::string* Get_Clt_Manufacturer_Block_Name(unsigned manufacturer);
int Get_Clt_Product_Count(unsigned manufacturer);
double Get_Clt_Manufacturer_Range_Lower(unsigned manufacturer);
double Get_Clt_Manufacturer_Range_Upper(unsigned manufacturer);
int Get_Clt_Max_Manufacturer_Name_Length();

const std::vector<ChoiceItem>& Get_Clt_Manufacturer_List(int* width, int* count, int colour);
// Null (count 0) for a manufacturer outside the catalogue.
const std::vector<ChoiceItem>* Get_Clt_Product_List(unsigned manufacturer, int* width, int* count, int colour);
// The 24 manufacturers as entries (value, display text, index 0..23).
const std::vector<CodedChoiceItem>& Get_Clt_Manufacturer_Value_List(int* width, int* count, int value);

// ---- product record ---------------------------------------------------------

void Refresh_Clt_Layers(CltProduct* product);
int Is_Clt_Uniform_Grade(const CltProduct* product);
int Is_Clt_Uniform_Material_Type(const CltProduct* product);
void Set_Clt_Minimum_Lamella_Widths(CltProduct* product);
std::string Format_Clt_Layup(const CltProduct* product, int ignored, int flag);
std::string Format_Clt_Layup_Marked(const CltProduct* product, int key, int flag);
std::string Format_Clt_Layer(const CltProduct* product, int key, int index);

double Calc_Clt_Panel_Shear_Strength(int n, double m, double h, double a, double b);
double Calc_Clt_Product_Panel_Shear_Strength(const CltProduct& product);
double Calc_Clt_Layer_Count_Factor(int n);
double Calc_Clt_Panel_Shear_Strength_Thin(double m, double h, double c);
double Calc_Clt_Product_Panel_Shear_Strength_Groups(const CltProduct& product, double w);
double Calc_Clt_Manufacturer_Panel_Shear_Strength(const CltProduct& product, double w, int flag);

// ---- section values ---------------------------------------------------------

void Calc_Clt_Layer_Positions(CltProduct* product, int d);
void Calc_Clt_Static_Moments(CltProduct* product, int d);
double Calc_Clt_Net_Second_Moment(const CltProduct* product, int d);
double Calc_Clt_Bending_Stiffness(const CltProduct* product, int d);
double Calc_Clt_Axial_Stiffness(const CltProduct* product, int d);
double Calc_Clt_Shear_Stiffness(const CltProduct* product, int d);
double Calc_Clt_Shear_Stiffness_Sum(const CltProduct* product);
double Calc_Clt_Thickness_In_Direction(const CltProduct* product, int d);
double Calc_Clt_Mean_Modulus(const CltProduct* product, int d);
double Calc_Clt_Mean_Shear_Modulus(const CltProduct* product, int d);
double Calc_Clt_Mean_Shear_Modulus_Full(const CltProduct* product, int d);
double Calc_Clt_Effective_Stiffness(const CltProduct* product, int d, double span);
double Calc_Clt_Shear_Correction(const CltProduct* product, int d);
double Calc_Clt_Weight(const CltProduct* product);
double Calc_Clt_Sandwich_Shear_Stiffness(const CltProduct* product, int d);
double Integrate_Clt_Shear_Flow(double a, double b, double c, double e);
double Integrate_Clt_Shear_Flow_Start(double a, double c, double e);
int Count_Clt_Layer_Groups(const CltProduct* product);
double Calc_Clt_In_Plane_Second_Moment(const CltProduct* product, int d, double w);
double Calc_Clt_Transformed_Second_Moment(const CltProduct* product, int d);
double Calc_Clt_Torsional_Stiffness(const CltProduct* product);
// Thickness-weighted means of the carrying layers' strengths (kN/m2); 0
// without carrying layers.
double Calc_Clt_Mean_Compressive_Strength(const CltProduct* product, int d, int service_class);
double Calc_Clt_Mean_Tensile_Strength(const CltProduct* product, int d, int service_class);
double Calc_Clt_Mean_Modulus_Glued(const CltProduct* product, int d);
double Calc_Clt_Mean_Shear_Modulus_Plain(const CltProduct* product);
double Calc_Clt_Mean_Shear_Modulus_Reduced(const CltProduct* product);
double Calc_Clt_Mean_Shear_Modulus_Tenth(const CltProduct* product, int d);
double Calc_Clt_Stiffness_Weighted_Modulus(const CltProduct* product, int d);
// Sum of the joint widths between the layer groups; the largest one is
// written to *largest.
double Calc_Clt_Group_Thicknesses(const CltProduct* product, double* largest);
double Get_Clt_Group_Factor(const CltProduct* product);
double Get_Clt_Group_Exponent(const CltProduct* product);
double Calc_Clt_Shear_Reduction_Factor(const CltProduct* product, double a, double b, double* k, double* e);
double Calc_Clt_Reduced_Bending_Stiffness(const CltProduct* product, double span, double* k, double* e);
double Calc_Clt_Shear_Deflection_Factor(const CltProduct* product, int d, double span);

// ---- design values ----------------------------------------------------------

struct CltLayerDesign {
    double kmod = 0;
    double sigma_bottom = 0, sigma_centre = 0, sigma_top = 0;
    double eta_bottom = 0, eta_centre = 0, eta_top = 0;
    double fm_d = 0, ft_d = 0, fc_d = 0, fv_d = 0;
    double z_bottom = 0, z_centre = 0, z_top = 0;
    double tau_bottom = 0, tau_centre = 0, tau_top = 0;
    double eta_tau_bottom = 0, eta_tau_centre = 0, eta_tau_top = 0;
    double eta_max_bottom = 0, eta_max_centre = 0, eta_max_top = 0;
};

struct CltDesignValues {
    double moment = 0;
    double normal_force = 0;
    double shear_force = 0;
    double sigma_min = 0, sigma_max = 0, tau_max = 0;
    double eta_max = 0, eta_bending = 0, eta_shear = 0;
    double bending_stiffness = 0;
    double shear_stiffness = 0;
    double gamma_m = 0;
    double reserved = 0;
    double mean_modulus = 0;
    int governing_bending_layer = -1;
    int governing_shear_layer = -1;
    int load_duration_class = 0;
    int service_class = 0;
    int layer_count = 0;
    int direction = 0;
    std::array<CltLayerDesign, CLT_MAX_LAYERS> layers{};
};

int Calc_Clt_Design_Values(const CltProduct* product, double a, int d, int service_class, int load_duration_class,
                           double b, double kmod_given, double gamma_m, double moment, double normal_force,
                           double shear_force, CltDesignValues* record);
double Calc_Clt_Rolling_Shear_Factor(const CltProduct* product, int d);
double Get_Clt_Direction_Factor(const CltProduct* product, int d);
double Calc_Clt_Rolling_Shear_Strength_Graded(double t);
double Calc_Clt_Rolling_Shear_Strength_Stepped(double t);
double Calc_Clt_System_Factor_Rising(int n);
double Calc_Clt_System_Factor_Falling(int n);
double Calc_Clt_Thickness_Factor(double x, int flag);
double Calc_Clt_Panel_Shear_Strength_Capped(double m, double h, double c, int flag);
double Calc_Clt_Product_Panel_Shear_Strength_Capped(const CltProduct& product, double w, int flag);

// Design strengths and positions of every layer (the per-layer part of
// Calc_Clt_Design_Values). 0 when a layer has no kmod or no positive design
// strength, so that nothing divides by it.
int Calc_Clt_Layer_Design_Strengths(const CltProduct* product, std::array<CltLayerDesign, CLT_MAX_LAYERS>& entries,
                                    int d, int service_class, int load_duration_class, double b, double kmod_given,
                                    double gamma_m);

// Bending stresses and utilisations only (the earlier, shorter form of the
// cross-section check).
struct CltStressValues {
    double moment = 0;
    double sigma_min = 0, sigma_max = 0;
    double eta_bending = 0;
    double bending_stiffness = 0;
    double gamma_m = 0;
    int governing_bending_layer = -1;
    int load_duration_class = 0;
    int service_class = 0;
    int layer_count = 0;
    int direction = 0;
    std::array<CltLayerDesign, CLT_MAX_LAYERS> layers{};
};

// With the bending stiffness of the layers, per metre times a.
int Calc_Clt_Stresses_Basic(const CltProduct* product, double a, int d, int service_class, int load_duration_class,
                            double b, double kmod_given, double gamma_m, double moment, CltStressValues* record);
// With the bending stiffness reduced for the span (Calc_Clt_Reduced_Bending_Stiffness):
// stresses at the layer faces only, or at the faces and centres (_Full).
int Calc_Clt_Stresses_Reduced(const CltProduct* product, double a, int d, int service_class, int load_duration_class,
                              double b, double kmod_given, double gamma_m, double moment, double span,
                              CltStressValues* record);
int Calc_Clt_Stresses_Reduced_Full(const CltProduct* product, double a, int d, int service_class,
                                   int load_duration_class, double b, double kmod_given, double gamma_m,
                                   double moment, double span, CltStressValues* record);

// ---- fire design ------------------------------------------------------------

double Calc_Clt_Effective_Charring_Depth(const CltProduct* product, int face, double t, double t_f, double t_ch,
                                         double k2, double k3, double beta);
// The same with the product's own charring rate.
double Calc_Clt_Charring_Depth_Basic(const CltProduct* product, int face, double t, double t_f, double t_ch, double k2,
                                     double k3);
CltProduct* Calc_Clt_Residual_Section(CltProduct* result, const CltProduct* product, int d, double b, double c);

// ---- user-defined CLT product (data-set body of the key "BRETTSPERRHOLZ") ----

// Writes the stored fields of the product at the stream's position.
void Write_User_Clt_Material(std::FILE* stream, const CltProduct* product);
// Reads a body written by any version; true on success. On a read error the
// product keeps every value it had.
bool Read_User_Clt_Material(std::FILE* stream, CltProduct* product);
// Change callback of the strength inputs: at least 0.01.
void Limit_Clt_Strength_Input(double* value);
