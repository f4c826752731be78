// Overall size of the component's cross-section and the height of a bar's main-
// beam section.

#include "model/section_size.h"

#include <algorithm>

#include "materials/clt.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/timber_element.h"

SectionPartDimensions Get_Section_Part_Dimensions(const ComponentSettings& settings) {
    SectionPartDimensions parts;
    parts.width = settings.part_width;
    parts.height = settings.part_height;
    return parts;
}

void Get_Section_Overall_Size(double* width, double* height) {
    const SectionPartDimensions parts = Get_Section_Part_Dimensions(Component_Settings());
    const auto [b0, b1, b2] = parts.width;
    const auto [h0, h1, h2] = parts.height;
    double w = 0, h = 0;
    switch (Component_Settings().section_kind) {
        case 0: w = b0; h = h0; break;                                   // one rectangle
        case 1: w = b0; h = h0 + h1; break;                              // two pieces stacked
        case 2: w = b0; h = h0 + h1 + h2; break;                         // three pieces stacked
        case 3: w = std::max(b0, b1); h = h0 + h1; break;                // web under a flange
        case 4: w = b0 + 2 * b1; h = h0; break;                          // flange pieces beside the web top
        case 5: w = std::max(b1, b2); h = h0 + h1 + h2; break;           // I section
        case 6: w = b0 + 2 * std::max(b1, b2); h = h0; break;            // flange pieces beside the web
        case 7: w = b1; h = h0 + h1 + h2; break;                         // twin webs between flanges
        case 8: w = 2 * b0 + b1; h = h0; break;                          // box: flanges between twin webs
        default: break;
    }
    if (width) *width = w;
    if (height) *height = h;
}

double Get_Segment_Section_Height(int main_beam_state, double own_height) {
    double h = 0;
    if (main_beam_state == MAIN_BEAM_INTACT)
        h = Component_Settings().section_height;
    else if (main_beam_state == MAIN_BEAM_WEAKENED)
        h = own_height;
    return std::max(h, 0.0);
}

double Get_Segment_Section_Height(const BeamBar* bar) {
    if (!bar || !bar->element) return 0;
    return Get_Segment_Section_Height(bar->element->main_beam_state, bar->element->own_height);
}

namespace {

// Total thickness of the floor's CLT product: the component's own product
// with its layer positions brought up to date, or the chosen catalogue
// product; 0 when the catalogue has no such product.
double Clt_Floor_Thickness(ComponentSettings& settings) {
    if (settings.user_clt_material) {
        Calc_Clt_Layer_Positions(&settings.clt, 0);
        return settings.clt.total_thickness;
    }
    const int manufacturer = settings.floor_ints[0];
    if (manufacturer < 0) return 0;
    const CltProduct* product = Get_Clt_Product(static_cast<unsigned>(manufacturer), settings.floor_ints[1]);
    return product ? product->total_thickness : 0;
}

}  // namespace

double Get_Component_Height() {
    ComponentSettings& settings = Component_Settings();
    switch (settings.Component_Variant) {
        case VARIANT_REINFORCED_BEAM:
            return settings.section_height;
        case VARIANT_BUILT_UP: {
            double height = 0;
            Get_Section_Overall_Size(nullptr, &height);
            return height;
        }
        case VARIANT_FLOOR:
            switch (settings.floor_kind) {
                case -1:
                case 2:
                    return settings.section_height;
                case 0:
                    return Clt_Floor_Thickness(settings);
                default:
                    return 0;
            }
        default:
            return 0;
    }
}
