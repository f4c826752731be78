#pragma once
// The earth-pressure table to DIN 4085 in the print list: a top and a bottom
// row per result layer with depth, overburden sums, earth-pressure
// coefficients and their sources, computational lengths, angles and
// pressure ordinates, followed by the resultant forces and their point of
// application; and the resultant calculations themselves.

#include <vector>

#include "concrete/earth_pressure_model.h"
#include "concrete/layer_diagram.h"
#include "printlist/kav_table.h"

class KavStream;

// Table column switches of the low flag word (a column's "off" bit is the
// next higher one) and of the high word.
inline constexpr int EP_ROW_NUMBER = 1 << 0;
inline constexpr int EP_DEPTH = 1 << 2;
inline constexpr int EP_OVERBURDEN = 1 << 4;
inline constexpr int EP_COHESION = 1 << 6;
inline constexpr int EP_K_GH = 1 << 8;
inline constexpr int EP_K_CH = 1 << 10;
inline constexpr int EP_K_PH = 1 << 12;
inline constexpr int EP_L_G = 1 << 14;
inline constexpr int EP_L_C = 1 << 16;
inline constexpr int EP_L_P = 1 << 18;
inline constexpr int EP_E_H = 1 << 20;
inline constexpr int EP_E_V = 1 << 22;
inline constexpr int EP_E_RES = 1 << 24;
inline constexpr int EP_E_W = 1 << 26;
inline constexpr int EP_SUMMARY = 1 << 28;
inline constexpr unsigned EP_LEGEND = 3u << 30;
inline constexpr int EP_HIGH_LEGEND_AFTER = 1 << 0;
inline constexpr int EP_HIGH_ANGLE = 1 << 1;
inline constexpr int EP_HIGH_AT_REST_ANGLE = 1 << 3;
inline constexpr int EP_HIGH_SLIDING_ANGLE = 1 << 5;

struct EarthPressureResultants {
    double E_h = 0, E_v = 0, x_v = 0, z_E = 0;
};

void Calc_Earth_Pressure_Resultants(double& E_h, double& E_v, double& x_v, double& z_E, int count,
                                    const std::vector<LayerDiagramLayer>& layers);
void Get_Earth_Pressure_Resultants(double& E_h, double& E_v, double& x_v, double& z_E, int count,
                                   const std::vector<LayerDiagramLayer>* layers);
double Get_Earth_Pressure_Force_H(int count, const std::vector<LayerDiagramLayer>* layers);
double Get_Earth_Pressure_Force_V(int count, const std::vector<LayerDiagramLayer>* layers);
void Calc_Water_Pressure_Resultant(double& W, double& z_W, int count, const std::vector<LayerDiagramLayer>& layers);
void Get_Water_Pressure_Resultant(double& W, double& z_W, int count, const std::vector<LayerDiagramLayer>* layers);

// Extra columns appended after the table's own: each takes two values per
// layer (top, bottom) in its `values`; the rows written keep theirs.
void Print_Earth_Pressure_Table(KavStream* file, char kind_char, const EarthPressureModel& model,
                                const EarthPressureGeometry& geometry, int count,
                                const std::vector<LayerDiagramLayer>& layers, double reference_depth,
                                int extra_count, const std::vector<KavColumn>& extra_columns, int table_kind,
                                unsigned flags_low, unsigned flags_high);
void Print_Earth_Pressure_Table_Ex(KavStream* file, char kind_char, const EarthPressureModel& model,
                                   const EarthPressureGeometry& geometry, int count,
                                   const std::vector<LayerDiagramLayer>& layers, double reference_depth,
                                   int extra_count, const std::vector<KavColumn>& extra_columns, int table_kind,
                                   unsigned flags_low, unsigned flags_high, bool with_angle, bool with_sliding_angle);
