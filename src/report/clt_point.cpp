// The load-bearing and fire checks of a CLT floor at a detail point: the
// heading with the position and the extremes of V_d and M_d, the stresses over
// the depth of the panel as a layered diagram and the table of stresses and
// strengths at the edges and middles of the layers.

#include "report/clt_point.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "checks/ec5_point_check.h"
#include "checks/utilisation_rows.h"
#include "concrete/earth_pressure_model.h"
#include "concrete/layer_diagram.h"
#include "materials/clt.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "report/floor.h"
#include "report/report_tables.h"

// Prints one detail point of a CLT floor from a finished utilisation row: stresses, strengths and
// layer positions are read from the row's design values, not calculated again.
// Dru_Print_Clt_Point_Check fetches the product, reduces it to the residual section for fire,
// writes the heading, has this function draw the diagram and then fills the table. Product and
// design values are indexed by the same layer number from the top, so both must describe the same
// section. The function returns 0 without a stream or layers, else the result of the last drawing
// call.
int Draw_Clt_Point_Diagram(KavStream* s, const CltUtilisationRow& row, const CltProduct& product) {
    const CltDesignValues& d = row.design;
    const int n = std::clamp(d.layer_count > 0 ? d.layer_count : product.layer_count, 0, CLT_MAX_LAYERS);
    if (!s || n == 0) return 0;
    LayerDiagramStyle style;
    Init_Layer_Diagram_Style(style);
    style.keep_size = 1;
    style.width = 15.0;
    style.height = 5.0;
    style.auto_factors = 1;
    style.depth_direction = 2;   // the z axis of the table, labelled in mm
    style.depth_decimals = 0;
    style.depth_unit = "mm";
    style.label_width = 2.0;
    // Reversed start values, so the first layer sets both limits. Taking both edges into each
    // comparison makes the result independent of which edge has the larger z.
    style.z_min = 1e30;
    style.z_max = -1e30;
    for (int i = 0; i < n; ++i) {
        const CltLayerDesign& l = d.layers[static_cast<std::size_t>(i)];
        style.z_min = std::min({style.z_min, l.z_bottom, l.z_top});
        style.z_max = std::max({style.z_max, l.z_bottom, l.z_top});
    }
    // σ_m,d, τ_v,d and the total utilisation, each over the lower and the
    // upper half of every layer; the layers run from the top, the diagram's
    // intervals from the underside up.
    const std::array<const char*, 3> symbol{"╠", "Í", "U"}, subscript{"m,d", "d", "Total"};
    std::vector<LayerDiagramColumn> columns(3);
    for (std::size_t k = 0; k < 3; ++k) {
        LayerDiagramColumn& c = columns[k];
        // Two intervals per layer, so 5 layers give 10. The value at mid-layer can then differ
        // from a straight line between the edges.
        Init_Layer_Diagram_Column(c, 0, 2 * n);
        c.mode = 0;
        c.colours_on = 1;
        c.decimals2 = k == 2 ? 3 : 2;
        c.symbol2 = Cp850(symbol[k]);
        c.subscript2 = subscript[k];
        for (int i = 0; i < n; ++i) {
            // Turns the order round: with 5 layers, i = 0 reads layer 4, the lowest one.
            const CltLayerDesign& l = d.layers[static_cast<std::size_t>(n - 1 - i)];
            const double v[3] = {k == 0 ? l.sigma_bottom : k == 1 ? l.tau_bottom : l.eta_max_bottom,
                                 k == 0 ? l.sigma_centre : k == 1 ? l.tau_centre : l.eta_max_centre,
                                 k == 0 ? l.sigma_top : k == 1 ? l.tau_top : l.eta_max_top};
            const double z[3] = {l.z_bottom, l.z_centre, l.z_top};
            // Half 0 runs from the lower edge to the centre, half 1 from the centre to the upper
            // edge. For i = 1 they fill intervals 2 and 3. Both use the same centre value, so the
            // line has no jump inside a layer, while jumps between layers remain possible.
            for (int half = 0; half < 2; ++half) {
                LayerDiagramLayer& dl = c.layers2[static_cast<std::size_t>(2 * i + half)];
                dl.slot[2] = z[half];
                dl.slot[3] = z[half + 1];
                dl.slot[LAYER_PAIR_A] = v[half];
                dl.slot[LAYER_PAIR_A + 1] = v[half + 1];
            }
        }
    }
    // The drawing call takes a model, which here only carries the panel's total thickness in its
    // first layer.
    EarthPressureModel model;
    Init_Earth_Pressure_Model(model, 0, 0, 1, nullptr);
    if (!model.layers.empty()) model.layers[0].thickness = product.total_thickness;
    int r = Draw_Layer_Diagram(s, style, &model, 3, columns);
    // A first result of 1 or more leads to a second attempt with keep_size off and a minimum width
    // set; its result replaces the first.
    if (r >= 1) {
        style.keep_size = 0;
        style.min_width2 = 1.0;
        r = Draw_Layer_Diagram(s, style, &model, 3, columns);
    }
    // The columns serve both drawing attempts, so they may be released only after the second.
    for (LayerDiagramColumn& c : columns) Free_Layer_Diagram_Column(c);
    return r;
}

// Leaves without output if the stream, the bar or the CLT product is missing. A check kind other
// than fire or load-bearing gets no heading, but still the diagram and table.
void Dru_Print_Clt_Point_Check(KavStream* s, const CltUtilisationRow& row) {
    if (!s || !row.point.bar) return;
    const ComponentSettings& cs = Component_Settings();
    CltProduct product;
    if (!Floor_Clt_Product(cs, product)) return;
    const PointCheckRecord& p = row.point;
    const char* head = nullptr;
    if (row.check_kind == CHECK_KIND_EC5_FIRE) {
        head = "Nachw. Brand bei x = %.2lf m╬r, minV╬\\d╬r = %.2lf kN, maxV╬\\d╬r = %.2lf kN, minM╬\\d╬r = %.2lf kNm, "
               "maxM╬\\d╬r = %.2lf kNm";
        // Must come before the layer count, the diagram and the table: the static moments in the
        // table are read from this product and have to belong to the section left after charring.
        product = Clt_Residual_Product(Settings_Check_Inputs(cs), product);
    } else if (row.check_kind == CHECK_KIND_EC5_ULS) {
        head = "Tragfähigkeit bei x = %.2lf m╬r, minV╬\\d╬r = %.2lf kN, maxV╬\\d╬r = %.2lf kN, minM╬\\d╬r = %.2lf kNm, "
               "maxM╬\\d╬r = %.2lf kNm";
    }
    // Both heads hold five number fields in the order x, min V, max V, min M, max M, matching the
    // arguments. The finished text is passed as "%s" so that it is not formatted twice.
    if (head)
        Kav_Heading(s, 2, "%s",
                    Kav_Format_String(Cp850(head).c_str(), p.x, p.V_min(), p.V_max(), p.M_min(), p.M_max()).c_str());
    const CltDesignValues& d = row.design;
    const int n = std::clamp(d.layer_count > 0 ? d.layer_count : product.layer_count, 0, CLT_MAX_LAYERS);
    double z_min = 1e30, z_max = -1e30;
    for (int i = 0; i < n; ++i) {
        const CltLayerDesign& l = d.layers[static_cast<std::size_t>(i)];
        z_min = std::min({z_min, l.z_bottom, l.z_top});
        z_max = std::max({z_max, l.z_bottom, l.z_top});
    }
    // Positions beyond 9999 mm end the output after the heading. With no layers z_max stays at
    // -1e30 and passes this test.
    if (z_max > 9999) return;
    Draw_Clt_Point_Diagram(s, row, product);
    KAV_setYPositionCM(s, 1, -0.38);
    // Selects which static moments of the product the table shows: those for y if the top layer
    // direction is not 0, else those for x.
    const bool y = cs.top_layer_direction != 0;
    std::vector<KavColumn> c{Report_Column("z", "mm", 6, 1),          Report_Column("ES╬\\x╬r", "Nmm", 8, 3),
                             Report_Column("╠╬\\m,d╬r", "N/mm╬/2", 6, 3), Report_Column("f╬\\m,d╬r", "N/mm╬/2", 6, 2),
                             Report_Column("Í╬\\v,d╬r", "N/mm╬/2", 6, 3), Report_Column("f╬\\v,d╬r", "N/mm╬/2", 6, 2)};
    auto es = [&](int i, int where) {
        const CltLayer& l = product.layers[static_cast<std::size_t>(i)];
        if (y) return where == 0 ? l.s_y_bottom : where == 1 ? l.s_y_centre : l.s_y_top;
        return where == 0 ? l.s_x_bottom : where == 1 ? l.s_x_centre : l.s_x_top;
    };
    // Appends one value to each of the six columns, so they stay equally long. The argument where
    // is 0 for the lower edge, 1 for the centre and 2 for the upper edge, as in es; the pushes
    // follow the column order above.
    auto add = [&](int i, int where) {
        const CltLayerDesign& l = d.layers[static_cast<std::size_t>(i)];
        c[0].values.push_back(where == 0 ? l.z_bottom : where == 1 ? l.z_centre : l.z_top);
        c[1].values.push_back(es(i, where));
        c[2].values.push_back(where == 0 ? l.sigma_bottom : where == 1 ? l.sigma_centre : l.sigma_top);
        c[3].values.push_back(l.fm_d);
        c[4].values.push_back(where == 0 ? l.tau_bottom : where == 1 ? l.tau_centre : l.tau_top);
        c[5].values.push_back(l.fv_d);
    };
    // Each layer gives its upper edge and centre, and the last one also its lower edge: 5 layers
    // make 11 rows, the 2n + 1 passed to KavTabelle. At a joint between layers the row therefore
    // shows the values of the layer below it.
    for (int i = 0; i < n; ++i) {
        add(i, 2);
        add(i, 1);
    }
    if (n > 0) add(n - 1, 0);
    const std::array<int, 3> counts{0, 1, 0};
    const std::array<std::string, 1> title{
        Kav_Format_String(Cp850("Festigkeiten und statische Werte: Biegesteifigkeit B╬\\x╬r = %.3lf Nmm").c_str(),
                          d.bending_stiffness)};
    KavTabelle(s, 6, n > 0 ? 2 * n + 1 : 0, c, {}, {}, 0, 0, counts, title, {});
}
