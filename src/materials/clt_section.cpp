// CLT product record functions and section values.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "materials/clt.h"
#include "materials/material_accessors.h"
#include "materials/material_catalogue.h"

namespace {

// A null product counts as zero layers and a stored count is clamped to the array size, so loops
// bounded by this value neither dereference null nor index past the layers.
int Count(const CltProduct* p) { return p ? std::clamp(p->layer_count, 0, CLT_MAX_LAYERS) : 0; }

const CltLayer& Layer(const CltProduct& p, int i) { return p.layers[static_cast<std::size_t>(i)]; }
CltLayer& Layer(CltProduct& p, int i) { return p.layers[static_cast<std::size_t>(i)]; }

// Shear modulus of a layer for bending in direction d (kN/m2): its own for a
// longitudinal layer, the rolling-shear modulus (or a tenth of its own) for
// a cross layer.
double Layer_G(const CltProduct& p, const CltLayer& l, int d) {
    if (l.direction == d) return l.g_mean;
    // A product value of 0.01 or less counts as not given. A layer modulus of 690000 then yields
    // 69000 across the grain direction.
    return p.rolling_shear_modulus > 0.01 ? p.rolling_shear_modulus : l.g_mean / 10.0;
}

std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

double Sum_Thickness(const CltProduct& p) {
    double h = 0;
    for (int i = 0; i < Count(&p); ++i) h += Layer(p, i).thickness;
    return h;
}

// The smaller of the summed thicknesses of the direction-0 and -1 layers.
double Min_Direction_Thickness(const CltProduct& p) {
    return std::min(Calc_Clt_Thickness_In_Direction(&p, 0), Calc_Clt_Thickness_In_Direction(&p, 1));
}

}  // namespace

// ---------------------------------------------------------------------------
// Product record

void Refresh_Clt_Layers(CltProduct* product) {
    if (!product) return;
    const int n = Count(product);
    for (int i = 0; i < n; ++i) {
        CltLayer& l = Layer(*product, i);
        Get_Material_Stiffness(l.material_type, l.grade, 0, l.thickness, &l.e0_mean, &l.g_mean, nullptr, nullptr);
        Get_Material_Strength(l.material_type, l.grade, 1, 6, l.thickness, l.thickness, &l.fm_k, &l.ft_k, &l.fc_k,
                              &l.fv_k, &l.fc90_k, nullptr);
    }
    product->shear_stiffness_sum = Calc_Clt_Shear_Stiffness_Sum(product);
    product->thickness_x = Calc_Clt_Thickness_In_Direction(product, 0);
    product->thickness_y = Calc_Clt_Thickness_In_Direction(product, 1);
    // Set before the positions are calculated, because that step replaces a total below 1 with its
    // own sum but would keep an outdated larger one.
    product->total_thickness = product->thickness_x + product->thickness_y;
    Calc_Clt_Layer_Positions(product, 0);
    Calc_Clt_Static_Moments(product, 0);
    Calc_Clt_Static_Moments(product, 1);
    product->shear_correction_x = Calc_Clt_Shear_Correction(product, 0);
    product->shear_correction_y = Calc_Clt_Shear_Correction(product, 1);
}

// Compares each later layer with the first on both type and grade. A null product, no layers or a
// single layer count as uniform.
int Is_Clt_Uniform_Grade(const CltProduct* product) {
    const int n = Count(product);
    for (int i = 1; i < n; ++i)
        if (Layer(*product, i).material_type != Layer(*product, 0).material_type ||
            Layer(*product, i).grade != Layer(*product, 0).grade)
            return 0;
    return 1;
}

int Is_Clt_Uniform_Material_Type(const CltProduct* product) {
    const int n = Count(product);
    for (int i = 1; i < n; ++i)
        if (Layer(*product, i).material_type != Layer(*product, 0).material_type) return 0;
    return 1;
}

void Set_Clt_Minimum_Lamella_Widths(CltProduct* product) {
    if (!product) return;
    double smallest = 9999999;
    for (int i = 0; i < Count(product); ++i) smallest = std::min(smallest, Layer(*product, i).thickness);
    // Every lamella width becomes four times the thinnest layer: layers of 20, 30 and 20 give 80.
    for (double& w : product->lamella_width) w = 4 * smallest;
}

namespace {

// Builds the thickness list joined by hyphens, such as 30.0-20.0-30.0, and appends material names
// only when flag is 1. With marked set, layers running in direction key are wrapped in control
// sequences.
std::string Layup_Text(const CltProduct* product, int key, bool marked, int flag) {
    if (!product) return "nicht definierter Typ";
    const int n = Count(product);
    std::string text;
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = Layer(*product, i);
        if (i > 0) text += "-";
        // The literals are split after the hex escape because b is itself a hex digit and would
        // otherwise be read as part of the escape.
        if (marked && l.direction == key) text += "\xCE" "b" + Format("%.1lf", l.thickness) + "\xCE" "r";
        else text += Format("%.1lf", l.thickness);
    }
    if (flag != 1) return text;
    const CltLayer& first = Layer(*product, 0);
    // One name is enough for a single layer or a uniform layup; otherwise the names follow on a
    // second line, layer by layer.
    if (n < 2 || Is_Clt_Uniform_Grade(product)) return text + " " + Get_Material_Full_Name(first.material_type, first.grade);
    text += "\n" + Get_Material_Full_Name(first.material_type, first.grade);
    const bool one_type = Is_Clt_Uniform_Material_Type(product);
    for (int i = 1; i < n; ++i) {
        const CltLayer& l = Layer(*product, i);
        // When the layers share one material type, the full name of the first layer already states
        // it, so later layers add just their grade.
        text += "-" + (one_type ? Get_Material_Grade_Name(l.material_type, l.grade)
                                : Get_Material_Full_Name(l.material_type, l.grade));
    }
    return text;
}

}  // namespace

// The unnamed parameter has no effect: marking is off, so the direction key passed on is not used.
std::string Format_Clt_Layup(const CltProduct* product, int, int flag) { return Layup_Text(product, 0, false, flag); }

std::string Format_Clt_Layup_Marked(const CltProduct* product, int key, int flag) {
    return Layup_Text(product, key, true, flag);
}

// The key decides the label: a layer running in direction key is marked and called x, another one
// y. The index is zero-based, and one out of range gives the same text as a null product.
std::string Format_Clt_Layer(const CltProduct* product, int key, int index) {
    if (!product || index < 0 || index >= Count(product)) return "nicht definierter Typ";
    const CltLayer& l = Layer(*product, index);
    const std::string name = Get_Material_Full_Name(l.material_type, l.grade);
    const std::string t = Format("%.1lf", l.thickness);
    if (l.direction == key) return "\xCE" "b" + name + ", " + t + " mm, x-Richtung\xCE" "r";
    return name + ", " + t + " mm, y-Richtung";
}

double Calc_Clt_Panel_Shear_Strength(int n, double m, double h, double a, double b) {
    if (h <= 0) return 0;  // no plate
    const double a_min = std::min(a, b);
    const double a_max = std::max(a, b);
    // The smallest of three limits governs: one from the lamella widths and the n - 1 interfaces,
    // one from the thickness m, and the constant 3.5. With n = 5, m = 40, h = 100 and a = b = 80
    // they are 2.67, 3.2 and 3.5, so the result is 2.67.
    return std::min((n - 1) * 2.5 * (a_min * a_min + a_max * a_max) / (6 * h * a_max), std::min(8 * m / h, 3.5));
}

// Takes m as the smaller of the two direction thicknesses, so the weaker direction sets the second
// limit, and h as the sum over the layers.
double Calc_Clt_Product_Panel_Shear_Strength(const CltProduct& product) {
    return Calc_Clt_Panel_Shear_Strength(Count(&product), Min_Direction_Thickness(product), Sum_Thickness(product),
                                         product.lamella_width[0], product.lamella_width[1]);
}

// Grows by 0.025 per layer up to a cap: five layers give 1.125, and from eight layers on the
// factor stays at 1.2.
double Calc_Clt_Layer_Count_Factor(int n) { return std::min(1 + 0.025 * n, 1.2); }

double Calc_Clt_Panel_Shear_Strength_Thin(double m, double h, double c) {
    if (h <= 0) return 0;
    return std::min(c / (3 * h), std::min(8 * m / h, 3.5));
}

double Calc_Clt_Product_Panel_Shear_Strength_Groups(const CltProduct& product, double w) {
    const int n = Count(&product);
    if (n <= 2) return 0;
    const double h = Sum_Thickness(product);
    // Neighbouring layers with the same direction form one group, so doubling up a layer adds
    // thickness but does not raise the first limit below.
    const double g = Count_Clt_Layer_Groups(&product);
    return std::min(2 * w * g / (3 * h), std::min(8 * Min_Direction_Thickness(product) / h, 3.5));
}

double Calc_Clt_Manufacturer_Panel_Shear_Strength(const CltProduct& product, double w, int flag) {
    // The manufacturer code selects the calculation rule; codes without a case use the strength
    // stored in the product.
    switch (product.manufacturer) {
        case 0: case 3: return Calc_Clt_Product_Panel_Shear_Strength(product);
        case 1: case 21: return Calc_Clt_Product_Panel_Shear_Strength_Groups(product, w);
        case 8: return Calc_Clt_Product_Panel_Shear_Strength_Capped(product, w, flag);
        default: return product.fv_k;
    }
}

// ---------------------------------------------------------------------------
// Section values

void Calc_Clt_Layer_Positions(CltProduct* product, int d) {
    if (!product) return;
    const int n = Count(product);
    // A total below 1 is treated as not yet set and filled from the layers, which lets this run on
    // a product that has not been refreshed.
    if (std::fabs(product->total_thickness) < 1) product->total_thickness = Sum_Thickness(*product);
    double depth = 0, ex = 0, etx = 0, ey = 0, ety = 0;
    std::array<double, CLT_MAX_LAYERS> centre{};
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = Layer(*product, i);
        // Depth of the layer's middle below the outer face of the first layer. Layers of 30, 20
        // and 40 have their middles at 15, 40 and 70.
        centre[static_cast<std::size_t>(i)] = depth + l.thickness / 2;
        const double et = l.e0_mean * l.thickness;
        if (l.direction == 0) {
            ex += et * centre[static_cast<std::size_t>(i)];
            etx += et;
        } else if (l.direction == 1) {
            ey += et * centre[static_cast<std::size_t>(i)];
            ety += et;
        }
        depth += l.thickness;
    }
    // A direction without carrying layers has no centroid of its own: its
    // positions are then measured from the middle of the plate.
    product->centroid_x = etx != 0 ? ex / etx : depth / 2;
    product->centroid_y = ety != 0 ? ey / ety : depth / 2;
    const double r = d == 0 ? product->centroid_x : product->centroid_y;
    // z is positive towards the first layer. In the 30, 20, 40 layup with equal moduli and the
    // middle layer crossing, the direction-0 centroid lies at 46.43, so z becomes 31.43, 6.43 and
    // -23.57.
    for (int i = 0; i < n; ++i) Layer(*product, i).z = r - centre[static_cast<std::size_t>(i)];
}

// Accumulates modulus times area times lever from the first layer downwards and stores the running
// value at the top, middle and bottom of each layer. It needs z and e0_mean to be current.
void Calc_Clt_Static_Moments(CltProduct* product, int d) {
    // Other directions are rejected because the branch below would store them as direction 1.
    if (!product || (d != 0 && d != 1)) return;
    double s = 0;
    for (int i = 0; i < Count(product); ++i) {
        CltLayer& l = Layer(*product, i);
        // A cross layer gets modulus zero, so the static moment passes through it unchanged.
        const double e = l.direction == d ? l.e0_mean / 1000 : 0.0;
        const double t = l.thickness / 1000;
        const double z = l.z / 1000;
        const double top = s;
        // Adds just the upper half of the layer, whose centroid lies t/4 above the middle. For
        // 30/30/30 with e0_mean 11000000, the first layer has z = 30 and gives -6.1875 at its
        // middle and -9.9 at its bottom; the third layer brings the sum back to zero.
        const double centre = s + (-z - t / 4) * (t / 2) * e;
        const double bottom = s - e * t * z;
        if (d == 0) {
            l.s_x_top = top;
            l.s_x_centre = centre;
            l.s_x_bottom = bottom;
        } else {
            l.s_y_top = top;
            l.s_y_centre = centre;
            l.s_y_bottom = bottom;
        }
        s = bottom;
    }
}

// Second moment per unit width of the layers running in direction d, own part plus Steiner part.
// For 30/30/30 with a crossing middle, 2 * (2250 + 27000) = 58500, against 60750 for the solid
// plate.
double Calc_Clt_Net_Second_Moment(const CltProduct* product, int d) {
    double sum = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        if (l.direction == d) sum += l.thickness * l.thickness * l.thickness / 12 + l.thickness * l.z * l.z;
    }
    return sum;
}

// Rigidly bonded bending stiffness, with thickness and z converted to metres. The 30/30/30 layup
// with e0_mean 11000000 gives 643.5.
double Calc_Clt_Bending_Stiffness(const CltProduct* product, int d) {
    double sum = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        const double t = l.thickness / 1000, z = l.z / 1000;
        if (l.direction == d) sum += l.e0_mean * (t * t * t / 12 + t * z * z);
    }
    return sum;
}

double Calc_Clt_Axial_Stiffness(const CltProduct* product, int d) {
    double sum = 0;
    for (int i = 0; i < Count(product); ++i)
        if (Layer(*product, i).direction == d) sum += Layer(*product, i).e0_mean * Layer(*product, i).thickness;
    return sum;
}

// Unlike the sum below, this one uses the reduced modulus for cross layers. Thickness stays in
// millimetres, which the shear deflection factor relies on.
double Calc_Clt_Shear_Stiffness(const CltProduct* product, int d) {
    double sum = 0;
    for (int i = 0; i < Count(product); ++i) sum += Layer_G(*product, Layer(*product, i), d) * Layer(*product, i).thickness;
    return sum;
}

double Calc_Clt_Shear_Stiffness_Sum(const CltProduct* product) {
    if (!product) return 0;
    double sum = 0;
    for (int i = 0; i < Count(product); ++i) sum += Layer(*product, i).g_mean / 1000 * Layer(*product, i).thickness;
    // Without glued narrow faces a quarter of the stiffness is counted.
    return product->narrow_faces_glued ? sum : sum * 0.25;
}

double Calc_Clt_Thickness_In_Direction(const CltProduct* product, int d) {
    double sum = 0;
    for (int i = 0; i < Count(product); ++i)
        if (Layer(*product, i).direction == d) sum += Layer(*product, i).thickness;
    return sum;
}

// Weights the moduli by thickness over the layers running in direction d. The result is -1 when no
// such thickness exists, so callers must test for it before using the value.
double Calc_Clt_Mean_Modulus(const CltProduct* product, int d) {
    if (!product) return 0;
    double st = 0, ste = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        if (l.direction != d) continue;
        double e = 0;
        Get_Material_Stiffness(l.material_type, l.grade, 6, l.thickness, &e, nullptr, nullptr, nullptr);
        st += l.thickness;
        ste += l.thickness * e;
    }
    return st > 0 ? ste / st : -1.0;
}

double Calc_Clt_Mean_Shear_Modulus_Full(const CltProduct* product, int d) {
    double st = 0, stg = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        st += l.thickness / 1000;
        stg += l.thickness / 1000 * Layer_G(*product, l, d);
    }
    return st > 0 ? stg / st : 0.0;
}

double Calc_Clt_Mean_Shear_Modulus(const CltProduct* product, int d) {
    const double g = Calc_Clt_Mean_Shear_Modulus_Full(product, d);
    return (product && !product->narrow_faces_glued) ? g * 0.25 : g;
}

// Bending stiffness with the flexible connection between layers included. The layers' own
// stiffness a counts in full, while the Steiner part b is reduced according to span, which is in
// metres. Two layers or fewer give 0.
double Calc_Clt_Effective_Stiffness(const CltProduct* product, int d, double span) {
    const int n = Count(product);
    if (n <= 2) return 0;
    const CltProduct& p = *product;
    double a = 0, b = 0;
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = Layer(p, i);
        if (l.direction != d) continue;
        const double t = l.thickness / 1000, z = l.z / 1000;
        a += l.e0_mean * t * t * t / 12;
        b += l.e0_mean * t * z * z;
    }
    const auto t_of = [&p](int i) { return Layer(p, i).thickness / 1000; };
    const double h = p.total_thickness / 1000;
    double compliance = 0, lever = 0;
    auto add = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            // The lever runs between the middles of the first and last layers of the range, so
            // just half of each of these two contributes compliance.
            const double share = (i == first || i == last) ? 0.5 : 1.0;
            compliance += share * t_of(i) / Layer_G(p, Layer(p, i), d);
        }
    };
    if (Layer(p, 0).direction == d) {
        add(0, n - 1);
        lever = h - t_of(0) / 2 - t_of(n - 1) / 2;
    } else {
        // When the face layers run across d, they lie outside the carrying part, so the range and
        // the lever start at the second layer from each face.
        add(1, n - 2);
        lever = h - t_of(0) - t_of(1) / 2 - t_of(n - 2) / 2 - t_of(n - 1);
    }
    // A three-layer plate bent across its face layers has a single carrying layer and a lever of
    // zero. There is no composite action then, and returning here avoids dividing by zero.
    if (lever < 0.00001) return a;
    // Shear compliance of the layup over the lever of its outer carrying
    // layers (the inverse of the sandwich shear stiffness): for three and
    // for symmetric five layers this is the gamma method of the standard.
    const double q = compliance / (lever * lever);
    const double pi2 = std::numbers::pi * std::numbers::pi;
    // A long span approaches the rigid value a + b, a short one approaches a. For 30/30/30 with
    // moduli 11000000, 690000 and 69000 across, a = 49.5, b = 594 and q = 0.000133; a span of 3
    // gives about 596 instead of 643.5.
    return a + b / (1 + pi2 * b * q / (span * span));
}

// Squared distance between the middles of the face layers divided by the shear compliance over
// that distance. This is the inverse of q in the effective stiffness when the face layers run in
// direction d.
double Calc_Clt_Sandwich_Shear_Stiffness(const CltProduct* product, int d) {
    const int n = Count(product);
    double a = 0, c = 0;
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = Layer(*product, i);
        const double t = l.thickness / 1000;
        const bool outer = i == 0 || i == n - 1;
        a += outer ? t / 2 : t;
        c += (outer ? 0.5 : 1.0) * t / Layer_G(*product, l, d);
    }
    // Without layers (or without shear compliance) there is no stiffness.
    return c > 0 ? a * a / c : 0.0;
}

// Closed form of the integral from e to c of (500 * a * (z * z - e * e) + b) squared, where a is
// the modulus and b the flow already present at e. Integrating towards a smaller z makes the
// result negative, so the caller takes the absolute value.
double Integrate_Clt_Shear_Flow(double a, double b, double c, double e) {
    const double c2 = c * c, c3 = c2 * c, c5 = c3 * c2, e2 = e * e, e3 = e2 * e, e4 = e2 * e2, e5 = e4 * e;
    return (3 * c5 - 10 * c3 * e2 + 15 * c * e4 - 8 * e5) * a * a * 1e6 / 60 +
           (20 * c3 - 60 * c * e2 + 40 * e3) * a * b * 1000 / 60 + b * b * (c - e);
}

double Integrate_Clt_Shear_Flow_Start(double a, double c, double e) { return Integrate_Clt_Shear_Flow(a, 0, c, e); }

// Compares the shear energy of the real stress distribution, j, with that of a uniform one: the
// result is EI squared over GA times j. One homogeneous layer in direction d gives 5/6. The layer
// positions must be current.
double Calc_Clt_Shear_Correction(const CltProduct* product, int d) {
    const int n = Count(product);
    const CltProduct& p = *product;
    // Shear modulus in N/mm2 of layer i.
    auto g = [&](int i) { return Layer_G(p, Layer(p, i), d) / 1000; };
    double j = 0;
    // One pass from each face towards the axis, each layer with its own
    // modulus (the same as in EI below; cross layers carry no normal
    // stress). The flow integral runs from the face where the flow starts to
    // the opposite face of the layer, or to the axis.
    auto pass = [&](bool downward) {
        double s = 0;
        for (int k = 0; k < n; ++k) {
            const int i = downward ? k : n - 1 - k;
            const CltLayer& l = Layer(p, i);
            // A cross layer leaves the flow constant but still adds to j, and its low modulus
            // makes that share large.
            const double e = l.direction != d ? 0.0 : l.e0_mean / 1000;
            const double u = l.z + l.thickness / 2, v = l.z - l.thickness / 2;
            const double from = downward ? u : v, to = downward ? v : u;
            // The axis lies inside this layer, so the integral ends at z = 0 and the pass stops;
            // the opposite pass covers the other side of the axis.
            if (u * v < 0) {
                j += std::fabs(Integrate_Clt_Shear_Flow(e, s, 0, from)) / g(i) / 1000;
                return;
            }
            const double flow = k == 0 ? Integrate_Clt_Shear_Flow_Start(e, to, from)
                                       : Integrate_Clt_Shear_Flow(e, s, to, from);
            j += std::fabs(flow) / g(i) / 1000;
            // Carries the flow at the far face into the next layer. It falls with the same sign as
            // the bracket in the integral, so the mixed term adds up correctly in both passes.
            s -= 1000 * e * std::fabs(v * v / 2 - u * u / 2);
        }
    };
    pass(true);
    pass(false);
    double ei = 0, ga = 0;
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = Layer(p, i);
        if (l.direction == d) ei += l.e0_mean * (l.thickness * l.z * l.z + l.thickness * l.thickness * l.thickness / 12);
        // GA uses the same reduced cross-layer modulus as the shear stiffness function, so the
        // factor belongs with that stiffness and no other.
        ga += 1000 * g(i) * l.thickness;
    }
    // No carrying layer in this direction: no shear correction.
    if (ei <= 0 || ga <= 0 || j <= 0) return 0;
    return 1.0 / ((ga / ei / ei) * j);
}

double Calc_Clt_Weight(const CltProduct* product) { return 500 * Sum_Thickness(product ? *product : CltProduct{}); }

// Counts runs of equal direction: directions 0, 0, 1, 0 make three groups.
int Count_Clt_Layer_Groups(const CltProduct* product) {
    int groups = 0;
    for (int i = 0; i < Count(product); ++i)
        if (i == 0 || Layer(*product, i).direction != Layer(*product, i - 1).direction) ++groups;
    return groups;
}

// ---------------------------------------------------------------------------
// Further section values of the same family

double Calc_Clt_In_Plane_Second_Moment(const CltProduct* product, int d, double w) {
    double sum = 0;
    for (int i = 0; i < Count(product); ++i)
        if (Layer(*product, i).direction == d) sum += Layer(*product, i).thickness * w * w * w / 12;
    return sum;
}

double Calc_Clt_Transformed_Second_Moment(const CltProduct* product, int d) {
    double sum = 0, e_first = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        if (l.direction != d) continue;
        // The first carrying layer sets the reference modulus. A later layer with half that
        // modulus counts with half its second moment.
        if (e_first == 0) e_first = l.e0_mean;
        // Without a modulus of the first carrying layer there is no ratio.
        if (e_first <= 0) return 0;
        const double t = l.thickness / 1000, z = l.z / 1000;
        sum += l.e0_mean / e_first * (t * t * t / 12 + t * z * z);
    }
    return sum;
}

double Calc_Clt_Torsional_Stiffness(const CltProduct* product) {
    double sum = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        // Twice the second moment times the layer's own shear modulus, summed over every layer
        // whatever its direction.
        sum += l.g_mean * (l.thickness * l.thickness * l.thickness / 6 + 2 * l.thickness * l.z * l.z);
    }
    return sum;
}

namespace {

// Thickness-weighted mean of a strength of the carrying layers (kN/m2);
// 0 without carrying layers.
double Mean_Strength(const CltProduct* product, int d, int service_class, bool compressive) {
    double st = 0, stf = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        if (l.direction != d) continue;
        double ft = 0, fc = 0;
        // Passes 1 for both sizes instead of the layer thickness, so the thickness enters the mean
        // just as a weight.
        Get_Material_Strength(l.material_type, l.grade, service_class, 6, 1, 1, nullptr, &ft, &fc, nullptr, nullptr,
                              nullptr);
        st += l.thickness;
        stf += l.thickness * (compressive ? fc : ft);
    }
    return st > 0 ? stf / st : 0.0;
}

// Thickness-weighted mean of a shear modulus over all layers; 0 without
// layers.
template <typename Modulus>
double Mean_Over_Layers(const CltProduct* product, Modulus modulus) {
    double st = 0, stg = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        st += l.thickness;
        stg += l.thickness * modulus(l);
    }
    return st > 0 ? stg / st : 0.0;
}

// k_s scales the power of the length ratio and e is its exponent; k is handed out to callers and
// takes no part in the formulas here.
struct GroupRule {
    double k_s, k, e;
};

// Plate-buckling style factors of the layup by its number of layer groups.
GroupRule Group_Rule(const CltProduct* product) {
    // Fewer than two layers, including a null product, and group counts other than 3 and 5 share
    // the default factors.
    switch (Count(product) < 2 ? 0 : Count_Clt_Layer_Groups(product)) {
        case 3: return {5.34, 0.89, 1.33};
        case 5: return {4.02, 0.67, 1.26};
        default: return {3.3, 0.55, 1.23};
    }
}

}  // namespace

double Calc_Clt_Mean_Compressive_Strength(const CltProduct* product, int d, int service_class) {
    return Mean_Strength(product, d, service_class, true);
}

double Calc_Clt_Mean_Tensile_Strength(const CltProduct* product, int d, int service_class) {
    return Mean_Strength(product, d, service_class, false);
}

double Calc_Clt_Mean_Modulus_Glued(const CltProduct* product, int d) {
    double st = 0, ste = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        const bool carrying = l.direction == d;
        // Cross layers join both sums just when the narrow faces are glued. Otherwise they are
        // left out of the thickness too, so they do not dilute the mean.
        if (!carrying && !product->narrow_faces_glued) continue;
        double e = 0;
        Get_Material_Stiffness(l.material_type, l.grade, carrying ? 6 : 7, l.thickness, &e, nullptr, nullptr, nullptr);
        st += l.thickness;
        ste += l.thickness * e;
    }
    return st > 0 ? ste / st : 0.0;
}

double Calc_Clt_Mean_Shear_Modulus_Plain(const CltProduct* product) {
    return Mean_Over_Layers(product, [](const CltLayer& l) { return l.g_mean; });
}

double Calc_Clt_Mean_Shear_Modulus_Reduced(const CltProduct* product) {
    const double g = Calc_Clt_Mean_Shear_Modulus_Plain(product);
    return (product && !product->narrow_faces_glued) ? g * 0.25 : g;
}

// Uses a fixed tenth for cross layers even when the product states a rolling-shear modulus.
double Calc_Clt_Mean_Shear_Modulus_Tenth(const CltProduct* product, int d) {
    return Mean_Over_Layers(product,
                            [d](const CltLayer& l) { return l.direction == d ? l.g_mean : l.g_mean / 10; });
}

double Calc_Clt_Stiffness_Weighted_Modulus(const CltProduct* product, int d) {
    if (!product) return 0;
    double all = 0, weighted = 0;
    bool carrying = false;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        const double inertia = l.thickness * l.thickness * l.thickness / 12 + l.thickness * l.z * l.z;
        // Cross layers enter the total but not the weighted sum, so the result is the modulus of a
        // solid plate with equal stiffness. For 30/30/30 with 11000000 in the outer layers, 58500
        // / 60750 gives about 10.59 million.
        all += inertia;
        if (l.direction != d) continue;
        carrying = true;
        double e = 0;
        Get_Material_Stiffness(l.material_type, l.grade, 6, l.thickness, &e, nullptr, nullptr, nullptr);
        weighted += inertia * e;
    }
    // No layer in this direction is reported as -1, distinct from the 0 returned for a vanishing
    // total.
    if (!carrying) return -1;
    return all > 1e-5 ? weighted / all : 0.0;
}

double Calc_Clt_Group_Thicknesses(const CltProduct* product, double* largest) {
    std::array<double, CLT_MAX_LAYERS> g{};
    std::size_t m = 0;
    for (int i = 0; i < Count(product); ++i) {
        if (i > 0 && Layer(*product, i).direction != Layer(*product, i - 1).direction) ++m;
        g[m] += Layer(*product, i).thickness;
    }
    // m was the index of the last group and becomes the number of groups; an empty layup stays at
    // zero.
    if (Count(product) > 0) ++m;
    if (largest) *largest = 0;
    if (m < 2) return 0;
    double sum = 0, widest = 0;
    for (std::size_t j = 0; j + 1 < m; ++j) {
        // An outer group enters with twice its thickness. Groups of 30, 20 and 30 give min(20, 60)
        // at both ends, so the sum is 40 and the largest 20.
        double w = j == 0 ? std::min(g[1], 2 * g[0]) : std::min(g[j - 1], g[j]);
        if (j == m - 2) w = std::min(g[m - 2], 2 * g[m - 1]);
        sum += w;
        widest = std::max(widest, w);
    }
    if (largest) *largest = widest;
    return sum;
}

double Get_Clt_Group_Factor(const CltProduct* product) { return Group_Rule(product).k; }

double Get_Clt_Group_Exponent(const CltProduct* product) { return Group_Rule(product).e; }

double Calc_Clt_Shear_Reduction_Factor(const CltProduct* product, double a, double b, double* k, double* e) {
    const GroupRule rule = Group_Rule(product);
    if (k) *k = rule.k;
    if (e) *e = rule.e;
    // The ratio a / b drives the reduction: with three groups a ratio of 0.1 gives about 0.80 and
    // a ratio of 1 gives 0.16.
    return 1 / (1 + rule.k_s * std::pow(a / b, rule.e));
}

double Calc_Clt_Reduced_Bending_Stiffness(const CltProduct* product, double span, double* k, double* e) {
    const GroupRule rule = Group_Rule(product);
    // The outputs are written before the null check, so a caller receives the default factors even
    // without a product.
    if (k) *k = rule.k;
    if (e) *e = rule.e;
    if (!product) return 0;
    double t_max = 0;
    for (int i = 0; i < Count(product); ++i) t_max = std::max(t_max, Layer(*product, i).thickness);
    const double g = Calc_Clt_Mean_Shear_Modulus_Plain(product);
    const double h = product->total_thickness;
    // Same reduction as in the shear factor, with the thickest single layer over the span as
    // ratio, applied to the solid plate's h cubed over 12. It reads the stored total thickness,
    // which must be current.
    return h * h * h * (1000 * g / (1 + rule.k_s * std::pow(t_max / span, rule.e))) / 12;
}

// Returns the root of one plus the ratio of shear to bending flexibility. Span is in millimetres
// here, unlike the effective stiffness. The stored shear corrections must be up to date. For
// 30/30/30 with the moduli used there, kappa is about 0.206 and a span of 3000 gives about 1.039.
double Calc_Clt_Shear_Deflection_Factor(const CltProduct* product, int d, double span) {
    if (!product) return 1;
    double ei = 0;
    for (int i = 0; i < Count(product); ++i) {
        const CltLayer& l = Layer(*product, i);
        if (l.direction == d) ei += l.e0_mean * (l.thickness * l.z * l.z + l.thickness * l.thickness * l.thickness / 12);
    }
    // Nothing bends in this direction: no deflection to increase.
    if (ei <= 0) return 1;
    const double kappa = d == 0 ? product->shear_correction_x : product->shear_correction_y;
    const double ga = Calc_Clt_Shear_Stiffness(product, d);
    const double pi2 = std::numbers::pi * std::numbers::pi;
    return std::sqrt(1 + pi2 * ei / (span * span * kappa * ga));
}
