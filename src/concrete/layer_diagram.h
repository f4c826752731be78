#pragma once
// Layered ordinate diagram: for a stack of depth intervals ("layers") one or
// two ordinate distributions per column, the columns side by side over one
// depth axis, written as one graphic block of the print file. Earth and
// water pressure over the depth of a wall are drawn with it, and so are the
// stresses and utilisation over the depth of a timber cross-section in the
// fire-check print.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "concrete/earth_pressure_model.h"

class KavStream;

inline constexpr double LAYER_DIAGRAM_NULL = -1e100;

struct LayerDiagramStyle {
    int pack_columns = 1;
    double first_column_x = 2.5;
    double column_pitch = 5.0;
    int auto_factors = 0;
    double height = 5.0;
    double width = 5.0;
    double min_width2 = 2.0;
    double v_scale = -1.0;
    double h_scale = -1.0;
    double margin_bottom = 0.5;
    double margin_left = 0.25;
    double margin_right = 0.25;
    double heading_space = 0.2;
    double gap = 0.5;
    double label_width = 1.0;
    double text_height = 0.2;
    int keep_size = 0;
    double depth_label_offset = 0.0;
    double z_min = 0.0;
    double z_max = 100.0;
    std::string depth_unit = "m";   // at most 20 characters
    int depth_decimals = 2;
    int depth_direction = 2;
};

// One depth interval: an id, the value slots 1…56 (slot 28 is the int
// min_governs), ten owned texts.
struct LayerDiagramLayer {
    int id = -1;
    std::array<double, 57> slot{};   // slot[0] and slot[28] unused
    int min_governs = 0;
    std::array<std::optional<std::string>, 10> texts;
    LayerDiagramLayer();
    double z_top() const { return slot[2]; }
    double z_bottom() const { return slot[3]; }
};

// Ordinate pairs (top, bottom) of a layer.
inline constexpr int LAYER_PAIR_A = 43;   // horizontal earth-pressure ordinate
inline constexpr int LAYER_PAIR_B = 45;   // vertical earth-pressure ordinate
inline constexpr int LAYER_PAIR_C = 47;   // water-pressure ordinate
inline constexpr int LAYER_PAIR_D = 29;

struct LayerDiagramColumn {
    int used = 1;
    int mode = 0;
    int second_pair = 0;
    int line_pen = -1;
    int band_pen = -1;
    int colours_on = 0;
    int colour_pos_line = -1, colour_neg_line = -1, colour_pos_band = -1, colour_neg_band = -1;
    double null_value = LAYER_DIAGRAM_NULL;
    std::string symbol1, subscript1;
    std::vector<LayerDiagramLayer> layers1;
    double factor1 = 1.0;
    int decimals1 = 1;
    std::string description1;
    std::string symbol2, subscript2;
    std::vector<LayerDiagramLayer> layers2;
    double factor2 = 1.0;
    int decimals2 = 1;
    std::string description2;
    int count1() const { return static_cast<int>(layers1.size()); }
    int count2() const { return static_cast<int>(layers2.size()); }
};

// Results of the last layout: the last column that still fitted at a fixed
// scale (-1; -100 presets it to survive a call), the rows needed, the
// horizontal scale and the drawn width, and whether a layer was marked as
// governed by the minimum earth pressure.
extern int Layer_Diagram_Break_Column;
extern int Layer_Diagram_Rows;
extern double Layer_Diagram_HScale;
extern double Layer_Diagram_Width;
extern int Min_Pressure_Mark_Used;
inline constexpr const char* Min_Pressure_Mark_Text = "M";
void Reset_Layer_Diagram();

void Init_Layer_Diagram_Style(LayerDiagramStyle& style);
void Init_Layer_Diagram_Column(LayerDiagramColumn& column, int count1, int count2);
void Init_Diagram_Layers(int count, std::vector<LayerDiagramLayer>& layers);
void Copy_Layer_Diagram_Column(LayerDiagramColumn& target, const LayerDiagramColumn& source);
void Copy_Diagram_Layer(LayerDiagramLayer& target, const LayerDiagramLayer& source);
void Free_Layer_Diagram_Column(LayerDiagramColumn& column);
void Free_Diagram_Layer(LayerDiagramLayer& layer);

// 0 drawn (or nothing to draw); 1 does not fit, nothing written; 255 layout
// only (null file) and the sizes had to be reduced to fit.
int Draw_Layer_Diagram(KavStream* file, LayerDiagramStyle style, const EarthPressureModel* model, int count,
                       std::vector<LayerDiagramColumn>& columns);
int Measure_Layer_Diagram(const LayerDiagramStyle& style, const EarthPressureModel* model, int count,
                          std::vector<LayerDiagramColumn>& columns, int* rows_out, double* scale_out);
int Draw_Layer_Diagram_In_Strips(KavStream* file, LayerDiagramStyle style, const EarthPressureModel* model,
                                 int count, std::vector<LayerDiagramColumn>& columns);
void Add_Layer_Diagram_Legend(KavStream* file, int second, int count, const std::vector<LayerDiagramColumn>& columns);
double Get_Layer_Diagram_HScale();
double Get_Layer_Diagram_Width();

// One layer array of one column (side 0 mirrored to the left, 1 to the
// right of the zero line x0).
struct LayerDrawParams {
    const LayerDiagramColumn* column = nullptr;
    const std::vector<LayerDiagramLayer>* layers = nullptr;
    double factor = 1;
    int decimals = 1;
    int line_pen = -1, band_pen = -1, colours_on = 0;
    double null_value = LAYER_DIAGRAM_NULL;
    int mode = 0, second_pair = 0, side = 0;
    double x0 = 0, extent = 0, lw = 0, th = 0, ux = 1, uy = 1;
    const LayerDiagramStyle* style = nullptr;
};
int Draw_Diagram_Layers(const LayerDrawParams& p);
void Plot_Bolt_Symbol(int side, double x, double y, double ux, double uy);
