// The earth-pressure table to DIN 4085 in the print list: a top and a bottom
// row per result layer with depth, overburden sums, earth-pressure coefficients
// and their sources, computational lengths, angles and pressure ordinates,
// followed by the resultant forces and their point of application; and the
// resultant calculations themselves.

#include "concrete/earth_pressure_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "base/numeric.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "platform/codepage.h"

namespace {

// Integrates pressure ordinates over soil layers into resultant forces with their points of
// application, and prints the layer table those forces summarise. The free functions read layer
// slots only and need no print stream. The print entry points clamp the counts and build one
// short-lived table object, which picks its columns from table kind and switches, derives the
// rows, fills the cells and hands copies to the table printer. Footnotes and legend symbols go
// through lists of the print library that take no stream argument, so they are cleared around each
// use.
constexpr double Tolerance = 1e-5;

// Quantities that vary over a layer's height take two neighbouring slots, the top value first,
// such as 43 and 44; single-valued ones such as 10 or 19 take one.
double slot(const LayerDiagramLayer& l, int s) { return l.slot[static_cast<std::size_t>(s)]; }

// The depth of the resultant of a trapezoid of ordinates a (top) and b
// (bottom) over [zt, zt + t].
double trapezoid_depth(double zt, double t, double a, double b) {
    // The formula divides by a + b, so a pair that sums to about zero falls back to the middle of
    // the layer. Example: zt = 1, t = 3, a = 0, b = 10 gives 1 + 3 * 20 / 30 = 3, two thirds down
    // the layer.
    return std::fabs(a + b) < Tolerance ? zt + t / 2 : zt + t * (a + 2 * b) / (3 * (a + b));
}

// The resultant of an ordinate pair over the layers and its depth, the
// force-weighted mean of the layers' trapezoid centroids (kept while the sum
// is not zero).
void depth_resultant(const std::vector<LayerDiagramLayer>& layers, int count, int pair, double& force, double& depth) {
    double moment = 0;
    for (int i = 0; i < count; ++i) {
        const auto& l = layers[static_cast<std::size_t>(i)];
        const double t = l.z_bottom() - l.z_top();
        const double a = slot(l, pair), b = slot(l, pair + 1);
        const double f = t * (a + b) / 2;
        // Both outputs build on what the caller passes in: force is added to, not set, so it must
        // be zero at the start.
        force += f;
        moment += f * trapezoid_depth(l.z_top(), t, a, b);
        // The guard avoids dividing by a vanishing sum; without load the depth keeps the caller's
        // start value. Example: a layer from 0 to 2 with ordinates 0 and 10 gives force 10 at
        // 1.333; one from 2 to 4 with 10 and 10 adds 20 at 3. The depth is then (13.33 + 60) / 30
        // = 2.444.
        if (std::fabs(force) > Tolerance) depth = moment / force;
    }
}

}  // namespace

void Calc_Earth_Pressure_Resultants(double& E_h, double& E_v, double& x_v, double& z_E, int count,
                                    const std::vector<LayerDiagramLayer>& layers) {
    // The outputs are overwritten in any case, so a count of zero or less yields four zeros.
    E_h = E_v = x_v = z_E = 0;
    count = std::min(count, static_cast<int>(layers.size()));
    depth_resultant(layers, count, LAYER_PAIR_A, E_h, z_E);
    // The vertical part from the deepest layer upwards along the wall face,
    // which leans by the angle of slot 11.
    double x_bottom = 0, moment_v = 0;
    // The walk has to run upwards: x is measured from the foot of the deepest counted layer, and
    // each layer starts where the one below it ended.
    for (int i = count - 1; i >= 0; --i) {
        const auto& l = layers[static_cast<std::size_t>(i)];
        const double t = l.z_bottom() - l.z_top();
        // Slot 11 is in degrees. A lean of 10 over a thickness of 2 shifts the upper edge by
        // 0.353.
        const double x_top = x_bottom + std::tan(slot(l, 11) * std::numbers::pi / 180) * t;
        const double vt = slot(l, LAYER_PAIR_B), vb = slot(l, LAYER_PAIR_B + 1);
        const double f = t * (vt + vb) / 2;
        // The offset is counted from the bottom edge, so the top ordinate carries the double
        // weight here, the reverse of trapezoid_depth. Example: x_bottom = 0, x_top = 0.3, vt = 0,
        // vb = 10 gives 0.3 * 10 / 30 = 0.1, nearer the heavier bottom.
        const double x = std::fabs(vt + vb) < Tolerance ? (x_top + x_bottom) / 2
                                                         : x_bottom + (x_top - x_bottom) * (vb + 2 * vt) / (3 * (vt + vb));
        E_v += f;
        moment_v += f * x;
        if (std::fabs(E_v) > Tolerance) x_v = moment_v / E_v;
        x_bottom = x_top;
    }
}

void Get_Earth_Pressure_Resultants(double& E_h, double& E_v, double& x_v, double& z_E, int count,
                                   const std::vector<LayerDiagramLayer>* layers) {
    // Without layers the outputs are left untouched, unlike in the Calc function, so the caller
    // has to initialise them.
    if (!layers || count <= 0) return;
    Calc_Earth_Pressure_Resultants(E_h, E_v, x_v, z_E, count, *layers);
}

// Runs the full calculation and keeps the horizontal force alone; no layers count as no force.
double Get_Earth_Pressure_Force_H(int count, const std::vector<LayerDiagramLayer>* layers) {
    if (!layers || count <= 0) return 0;
    double h = 0, v = 0, x = 0, z = 0;
    Calc_Earth_Pressure_Resultants(h, v, x, z, count, *layers);
    return h;
}

// The vertical counterpart, at the same cost: each call integrates all the layers again, so a
// caller needing both forces does better with the combined function.
double Get_Earth_Pressure_Force_V(int count, const std::vector<LayerDiagramLayer>* layers) {
    if (!layers || count <= 0) return 0;
    double h = 0, v = 0, x = 0, z = 0;
    Calc_Earth_Pressure_Resultants(h, v, x, z, count, *layers);
    return v;
}

// Uses the same integration as the horizontal earth pressure, on the third ordinate pair, and has
// no vertical part.
void Calc_Water_Pressure_Resultant(double& W, double& z_W, int count, const std::vector<LayerDiagramLayer>& layers) {
    W = z_W = 0;
    count = std::min(count, static_cast<int>(layers.size()));
    depth_resultant(layers, count, LAYER_PAIR_C, W, z_W);
}

void Get_Water_Pressure_Resultant(double& W, double& z_W, int count, const std::vector<LayerDiagramLayer>* layers) {
    // As with the earth pressure, a null list or a count below one leaves W and z_W as the caller
    // set them.
    if (!layers || count <= 0) return;
    Calc_Water_Pressure_Resultant(W, z_W, count, *layers);
}

// ---- the table ----------------------------------------------------------------------

namespace {

// For literals with plain umlauts. Literals written with \x bytes already hold print-list
// characters and control codes and are not passed through here.
std::string cp(const char* utf8) { return Cp850(utf8); }

// Takes formats with at most two %s; a format with one uses `a` and ignores `b`. Results beyond
// 255 characters are cut.
std::string fmt(const char* format, const std::string& a = {}, const std::string& b = {}) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a.c_str(), b.c_str());
    return buffer;
}

// A column switched by the low word: `on` forces it on, the next bit off.
bool switched(unsigned flags, int on_bit, bool by_default) {
    // The on bit is tested first and wins if both are set; with neither set the default stands.
    // Example: EP_E_W is bit 26, so bit 27 hides that column.
    if (flags & static_cast<unsigned>(on_bit)) return true;
    if (flags & (static_cast<unsigned>(on_bit) << 1)) return false;
    return by_default;
}

// One column of the layer table; the computed ones carry their value function, set in the table of columns below.
struct Column {
    KavColumn column;
    // The top slot also serves as the column's identity: Fill_Cells recognises the depth by 2, the
    // horizontal ordinate by 43 and the computational lengths by 51 and 53. Renumbering a slot
    // means changing those tests too.
    int top_slot = 0, bottom_slot = 0;   // equal for the single-valued slots
    bool coefficient = false;
    bool passive_angle = false;          // shown as −|δ|
    // An empty description keeps the column out of the legend.
    std::string description;
    std::string symbol;
    // A plain function pointer, so the lambdas assigned to it cannot capture; they see just the
    // layer and the edge. When set, it takes precedence over the slots.
    double (*value)(const LayerDiagramLayer&, int, bool) = nullptr;   // computed columns
};


// One earth-pressure table: the columns the table kind and the switches
// choose, the rows of the layers, and the summary of the resultants.
class EarthPressureTable {
  public:
    // The model, geometry, layers and extra columns are held by reference and must outlive the
    // object. Some members are initialised from others (passive from k, the units from per_metre),
    // which works because members are initialised in the order they are declared; reordering the
    // declarations would break it. A kind character other than a, p or 0 leaves the index in the
    // symbols empty.
    EarthPressureTable(KavStream* file_, char kind_char, const EarthPressureModel& model_,
                       const EarthPressureGeometry& geometry_, int count_, const std::vector<LayerDiagramLayer>& layers_,
                       double reference_depth_, int extra_count_, const std::vector<KavColumn>& extra_columns_,
                       int table_kind_, unsigned flags_low_, unsigned flags_high_)
        : file(file_), model(model_), geometry(geometry_), count(count_), layers(layers_),
          reference_depth(reference_depth_), extra_count(extra_count_), extra_columns(extra_columns_),
          table_kind(table_kind_), flags_low(flags_low_), flags_high(flags_high_),
          k((kind_char == 'a' || kind_char == 'A')   ? "a"
            : (kind_char == 'p' || kind_char == 'P') ? "p"
            : kind_char == '0'                       ? "0"
                                                     : ""),
          passive(k == "p"), e_prefix(table_kind == 7 ? "\xA3" : ""),
          per_metre(Round_To_Decimals(geometry.g_5, 2) > 0 || Round_To_Decimals(geometry.g_7, 2) > 0),
          pressure_unit(per_metre ? "kN/m" : "kN/m\xFD"), force_unit(per_metre ? "kN" : "kN/m") {}

    // The order is fixed: Build_Rows needs to know whether the overburden column is on,
    // Add_Columns looks at the rows to decide which columns are worth showing and reads rows[0],
    // and Fill_Cells needs both. The early return for no rows therefore has to come before
    // Add_Columns.
    void Print() {
        Choose_Columns();
        Build_Rows();
        if (rows.empty()) return;
        Add_Columns();
        Fill_Cells();
        Print_Cells();
        if (!summary) return;
        Print_Resultants();
    }

  private:
    // One printed line: the layer index and the edge whose values it shows.
    struct Row {
        int layer;
        bool top;
    };

    KavStream* file;
    const EarthPressureModel& model;
    const EarthPressureGeometry& geometry;
    const int count;
    const std::vector<LayerDiagramLayer>& layers;
    const double reference_depth;
    const int extra_count;
    const std::vector<KavColumn>& extra_columns;
    const int table_kind;
    const unsigned flags_low, flags_high;
    const std::string k;
    const bool passive;
    const std::string e_prefix;
    const bool per_metre;
    const std::string pressure_unit;
    const std::string force_unit;

    bool depth = true, nr = false, summary = true, legend = false;
    // hz_allowed and at_rest_default depend on the table kind alone; the low flag word has no
    // switch for them.
    bool sum = false, cohesion = false, k_gh = false, k_ch = false, k_ph = false, l_g = false, l_c = false,
         l_p = false, e_h = false, e_v = false, e_res = false, e_w = false, hz_allowed = false, at_rest_default = false;
    bool legend_after = false;
    bool at_rest_angle_on = false;
    std::vector<Row> rows;
    std::vector<Column> cols;

    void Choose_Columns() {
        // Defaults by table kind.
        switch (table_kind) {
            // Kind 3 shows water pressure only, which also switches the summary to the water
            // resultant.
            case 3: e_w = true; break;
            case 4: case 7: case 8: e_h = e_v = e_res = true; break;
            case 5: sum = cohesion = k_gh = k_ch = l_g = l_c = e_h = e_v = e_res = true; break;
            case 2: sum = k_ph = e_h = e_v = e_res = hz_allowed = true; break;
            case 6: sum = k_ph = e_h = e_v = e_res = hz_allowed = l_p = true; break;
            case 1: sum = k_gh = e_h = e_v = e_res = at_rest_default = true; break;
            default: sum = cohesion = k_gh = k_ch = e_h = e_v = e_res = true; break;
        }
        // With both words zero the defaults of the kind stand. Otherwise each switch starts from
        // its default, so a caller sets bits only for the columns it wants to change.
        if (flags_low != 0 || flags_high != 0) {
            nr = switched(flags_low, EP_ROW_NUMBER, false);
            depth = switched(flags_low, EP_DEPTH, true);
            sum = switched(flags_low, EP_OVERBURDEN, sum);
            cohesion = switched(flags_low, EP_COHESION, cohesion);
            k_gh = switched(flags_low, EP_K_GH, k_gh);
            k_ch = switched(flags_low, EP_K_CH, k_ch);
            k_ph = switched(flags_low, EP_K_PH, k_ph);
            l_g = switched(flags_low, EP_L_G, l_g);
            l_c = switched(flags_low, EP_L_C, l_c);
            l_p = switched(flags_low, EP_L_P, l_p);
            e_h = switched(flags_low, EP_E_H, e_h);
            e_v = switched(flags_low, EP_E_V, e_v);
            e_res = switched(flags_low, EP_E_RES, e_res);
            e_w = switched(flags_low, EP_E_W, e_w);
            summary = switched(flags_low, EP_SUMMARY, true);
            // The legend has no off bit: either of the two top bits turns it on.
            legend = (flags_low & EP_LEGEND) != 0;
        }
        legend_after = (flags_high & EP_HIGH_LEGEND_AFTER) != 0;
        at_rest_angle_on = at_rest_default;
        if (flags_high & EP_HIGH_AT_REST_ANGLE) at_rest_angle_on = true;
        // The off bit is tested last and so wins here if both are set, the opposite of switched().
        if (flags_high & (EP_HIGH_AT_REST_ANGLE << 1)) at_rest_angle_on = false;
    }

    void Build_Rows() {
        // Rows: every layer of positive thickness; a following layer gives its
        // top row only where it does not continue the one before.
        int previous = -1;
        for (int i = 0; i < count; ++i) {
            const auto& l = layers[static_cast<std::size_t>(i)];
            // A layer whose thickness rounds to 0.000 gets no row and does not become `previous`,
            // so the next layer is compared with the last one printed.
            if (Round_To_Decimals(l.z_bottom() - l.z_top(), 3) <= 0) continue;
            bool top_row = previous < 0;
            if (!top_row) {
                const auto& p = layers[static_cast<std::size_t>(previous)];
                // Compares this layer's top ordinate with the bottom ordinate of the one before; a
                // jump that shows at three decimals needs a row of its own.
                if (Round_To_Decimals(slot(l, 43) - slot(p, 44), 3) != 0) top_row = true;
                // A jump in the overburden counts only if that column is printed; otherwise two
                // rows could look alike.
                if (sum && Round_To_Decimals(slot(l, 6) - slot(p, 7), 3) != 0) top_row = true;
                for (int c = 0; c < extra_count && !top_row; ++c) {
                    const auto& v = extra_columns[static_cast<std::size_t>(c)].values;
                    // Extra columns hold the top value of layer i at 2 * i and the bottom value at
                    // 2 * i + 1. For layer 1 after layer 0, entries 2 and 1 are compared.
                    const std::size_t a = static_cast<std::size_t>(2 * i), b = static_cast<std::size_t>(2 * previous + 1);
                    if (a < v.size() && b < v.size() && Round_To_Decimals(v[a] - v[b], 3) != 0) top_row = true;
                }
            }
            if (top_row) rows.push_back({i, true});
            // The bottom row is always written. Three layers with a jump only before the third
            // give five rows: top and bottom of the first, bottom of the second, top and bottom of
            // the third.
            rows.push_back({i, false});
            previous = i;
        }
    }

    template <class Predicate>
    bool any_row(Predicate predicate) const {
        // Tests the printed rows only, so a value on an edge that got no row cannot bring in a
        // column.
        return std::any_of(rows.begin(), rows.end(),
                           [&](const Row& r) { return predicate(layers[static_cast<std::size_t>(r.layer)], r.top); });
    }
    static double pair_value(const LayerDiagramLayer& l, int top_slot, int bottom_slot, bool top) {
        return slot(l, top ? top_slot : bottom_slot);
    }

    Column& add(std::string heading, std::string unit, int decimals, int top_slot, int bottom_slot,
                std::string description, bool coefficient = false) {
        Column c;
        c.column.heading = heading;
        c.column.unit = unit;
        c.column.decimals = decimals;
        // The width leaves one place beyond the heading and is never below 7.
        c.column.width = std::max<int>(7, static_cast<int>(MT_String_Length(heading)) + 1);
        c.top_slot = top_slot;
        c.bottom_slot = bottom_slot;
        c.description = std::move(description);
        // The heading is moved from here, so its copy into the column and the width calculation
        // must come earlier.
        c.symbol = std::move(heading);
        c.coefficient = coefficient;
        cols.push_back(std::move(c));
        // The reference points into a vector and is valid only until the next add(); callers set
        // `value` or `passive_angle` on it at once.
        return cols.back();
    }

    // A coefficient group: calculated, kind's and at-rest coefficients.
    void group(char letter, int cal, int own, int rest, int text_a, int text_b) {
        const std::string l(1, letter);
        // Source and method are taken from the layer of the first row and stand for the whole
        // column; absent texts count as empty.
        const int lit_a = Kav_Add_Literature(layers[static_cast<std::size_t>(rows[0].layer)].texts[static_cast<std::size_t>(text_b)]
                                                 .value_or("")
                                                 .c_str());
        const std::string method = layers[static_cast<std::size_t>(rows[0].layer)].texts[static_cast<std::size_t>(text_a)].value_or("");
        // These two tests choose the columns. With own 0.30 and at-rest 0.50: a calculated 0.30
        // gives one column under the kind's symbol, 0.40 gives own, at-rest and calculated, and
        // 0.50 in all rows gives the at-rest column alone.
        const bool cal_above = any_row([&](const LayerDiagramLayer& x, bool) { return slot(x, cal) > slot(x, own); });
        const bool cal_differs =
            any_row([&](const LayerDiagramLayer& x, bool) { return Round_To_Decimals(slot(x, cal) - slot(x, rest), 3) != 0; });
        char description[256];
        std::snprintf(description, sizeof description, cp("Erddruckbeiwert entspr. [%d] %s").c_str(), lit_a, method.c_str());
        if (cal_above) {
            if (cal_differs) add(fmt("K\xCE\\%s%sh\xCEr", k, l), "-", 3, own, own, description, true);
            add(fmt("K\xCE\\0%sh\xCEr", l), "-", 3, rest, rest, cp("Erdruhedruckbeiwert"), true);
            if (cal_differs)
                add(fmt("K\xCE\\%sh,cal\xCEr", l), "-", 3, cal, cal,
                    cp("rechn. Erddruckbeiwert entspr. Aktiv- und Ruhedruckanteil"), true);
        } else {
            // Here the calculated value exceeds the kind's own one in no row, so it is shown under
            // the kind's symbol without a ",cal" column.
            add(fmt("K\xCE\\%s%sh\xCEr", k, l), "-", 3, cal, cal, description, true);
        }
    }

    void Add_Columns() {
        // The unit "ZZ" doubles as the mark by which Fill_Cells puts in the running row number
        // instead of a slot value.
        if (nr) add("Nr.", "ZZ", 0, 0, 0, {});
        if (depth) add("z", "m", 2, 2, 3, {});
        const std::string sum_symbol = (table_kind == 2 || table_kind == 6) ? "p(z)"
                                       : table_kind == 3                     ? "\xB2(\xC0\xCE\\w\xCEr\xCE/.\xCErh)"
                                                                             : "\xB2(\xC0\xCE/.\xCErh)";
        if (sum) {
            add(sum_symbol, pressure_unit, 2, 4, 5,
                (table_kind == 2 || table_kind == 6) ? cp("Wirksamer Anteil Auflast in der betrachteten Tiefe")
                                                     : cp("Summe Bodengewicht in der betrachteten Tiefe"));
            // The increased sum gets a column only if it differs from the plain one at three
            // decimals in some printed row.
            if (any_row([](const LayerDiagramLayer& l, bool top) {
                    return Round_To_Decimals(slot(l, top ? 6 : 7) - slot(l, top ? 4 : 5), 3) != 0;
                }))
                add(fmt("%s\xCE\\cal\xCEr", sum_symbol), pressure_unit, 2, 6, 7,
                    cp("Summe Bodengewicht in der betrachteten Tiefe zuzüglich Böschungseinfluß"));
        }
        if (hz_allowed && any_row([](const LayerDiagramLayer& l, bool top) { return slot(l, top ? 8 : 9) != 0; }))
            add("h(z)", pressure_unit, 2, 8, 9, cp("Wirksamer Anteil Horizontallast in der betrachteten Tiefe"));
        if (flags_high & EP_HIGH_SLIDING_ANGLE)
            add(fmt("\xA9\xCE\\%s\xCEr", k), "\xF8", 2, 14, 14, cp("Gleitflächenwinkel"));
        if (k_gh) group('g', 15, 16, 17, 0, 5);
        if (l_g) add("l\xCE\\g\xCEr", "m", 2, 51, 52, cp("rechn. Länge infolge Eigenlast des Bodens"));
        if (cohesion) {
            Column& c = add("c\xCE\\cal\xCEr", "kN/m\xFD", 2, 10, 10, cp("rechn. wirksame Kohäsion"));
            // Dashes stand in place of a zero, so a layer without cohesion reads as "does not
            // apply".
            c.value = [](const LayerDiagramLayer& l, int, bool) { return slot(l, 10) > 0 ? slot(l, 10) : KAV_DASHES; };
        }
        if (k_ch) {
            Column& c = add(fmt("K\xCE\\%sch\xCEr", k), "-", 3, 19, 19, cp("Erddruckbeiwert infolge Kohäsion"), true);
            c.value = [](const LayerDiagramLayer& l, int, bool) {
                // Without cohesion in the layer the coefficient has no effect, so it is dashed
                // even if slot 19 holds a value.
                return slot(l, 19) > 0 && slot(l, 10) > 0 ? slot(l, 19) : KAV_DASHES;
            };
        }
        if (l_c) add("l\xCE\\c\xCEr", "m", 2, 53, 54, cp("rechn. Länge infolge Kohäsion"));
        // The column appears only if some layer's value rounds to more than 0.00: 0.004 does not
        // bring it in, 0.005 can. A negative slot 18 marks a layer for which it does not apply.
        if (k_gh && any_row([](const LayerDiagramLayer& l, bool) { return Round_To_Decimals(slot(l, 18), 2) > 0; })) {
            Column& c = add(fmt("K\xCE\\%sgh,min\xCEr", k), "-", 3, 18, 18,
                            cp("Erddruckbeiwert zur Berücksichtigung des Mindesterddruckes nach DIN 4085 Abschn. 6.2.5"), true);
            c.value = [](const LayerDiagramLayer& l, int, bool) { return slot(l, 18) < 0 ? KAV_DASHES : slot(l, 18); };
        }
        if (k_ph) group('p', 20, 21, 22, 0, 5);
        if (l_p) add("l\xCE\\p\xCEr", "m", 2, 55, 56, {});
        if (e_h) add(fmt("%se\xCE\\%sh\xCEr", e_prefix, k), pressure_unit, 2, 43, 44, cp("horiz. Erddruckordinate"));
        if (e_v) {
            // The two angle columns depend on the active share: this one needs a share above 0,
            // the at-rest one a share below 1. A share of 0.5 admits both if they are switched on.
            // Both also need the vertical ordinate column.
            if ((flags_high & EP_HIGH_ANGLE) && Round_To_Decimals(model.active_share, 2) > 0) {
                Column& c = add(fmt("\xBD\xCE\\%s\xCEr", k), "\xF8", 2, 12, 12,
                                cp("Neigungswinkel des Erddrucks bezüglich der Wandnormalen"));
                c.passive_angle = passive;
            }
            if (at_rest_angle_on && Round_To_Decimals(model.active_share - 1, 2) < 0)
                add("\xBD\xCE\\0\xCEr", "\xF8", 2, 13, 13, cp("Neigungswinkel des Erdruhedrucks bezüglich der Wandnormalen"));
            add(fmt("%se\xCE\\%sv\xCEr", e_prefix, k), pressure_unit, 2, 45, 46, {});
        }
        if (e_res) {
            // The slots 43 and 44 are not read for the value, since a value function is set, but
            // they give the column the identity of a horizontal ordinate, so it receives the
            // minimum-pressure mark as well.
            Column& c = add(fmt("%se\xCE\\%sres\xCEr", e_prefix, k), pressure_unit, 2, 43, 44,
                            cp("res. Erddruckordinate aus horizontal und vertikal Anteil"));
            c.value = [](const LayerDiagramLayer& l, int, bool top) {
                // Combines the components of the same edge: 30 and 40 give 50.
                return std::hypot(slot(l, top ? 43 : 44), slot(l, top ? 45 : 46));
            };
        }
        if (e_w) add(fmt("e\xCE\\%sw\xCEr", k), pressure_unit, 2, 47, 48, cp("Wasserdruckordinate"));
    }

    // Cells, markers and footnotes.
    void Fill_Cells() {
        Kav_Clear_Footnotes();
        // The value -1 switches the comparison off when either length is missing.
        const double lg_plane = geometry.g_6 > 0 && geometry.g_7 > 0 ? Round_To_Decimals(geometry.g_6 + geometry.g_7, 2) : -1;
        bool min_used = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto& l = layers[static_cast<std::size_t>(rows[r].layer)];
            const bool top = rows[r].top;
            for (auto& c : cols) {
                double v = 0;
                if (c.column.unit == "ZZ")
                    v = static_cast<double>(r + 1);
                else if (c.value)
                    v = c.value(l, 0, top);
                else
                    v = pair_value(l, c.top_slot, c.bottom_slot, top);
                // Only the depth column has top slot 2. With a reference depth of 1.00 a layer
                // edge at 3.50 is printed as 2.50.
                if (c.top_slot == 2) v -= reference_depth;
                // The dash marker is itself a number, so a sign change would turn it into an
                // ordinary value.
                if (c.passive_angle && v != KAV_DASHES) v = -std::fabs(v);
                c.column.values.push_back(v);
                // Values and footnote keys grow together, one each per row; the marks set below
                // rely on back() being the current row.
                c.column.footnote_keys.push_back(0);
            }
            if (l.min_governs) {
                min_used = true;
                for (auto& c : cols)
                    if (c.top_slot == 43) c.column.footnote_keys.back() = 1;
            }
            if (lg_plane > 0) {
                for (auto& c : cols) {
                    // Both sides are rounded to two decimals by the same function, which makes the
                    // exact comparison workable. With g_6 = 1.2 and g_7 = 0.8, a length printed as
                    // 2.00 is marked.
                    if ((c.top_slot == 51 || c.top_slot == 53) && Round_To_Decimals(c.column.values.back(), 2) == lg_plane)
                        c.column.footnote_keys.back() = 3;
                }
            }
        }
        if (min_used) Kav_Add_Footnote(1, "*", cp("Mindesterddruck maßgebend").c_str());
        if (lg_plane > 0) {
            bool marked = false;
            for (const auto& c : cols)
                if (c.top_slot == 51)
                    for (int key : c.column.footnote_keys) marked = marked || key == 3;
            if (marked) {
                Kav_Add_Footnote(2, "(1",
                                 "Beiwert gemittelt: K\xCE\\cal\xCEr = ( K\xCE\\Boden\xCEr\xCE/.\xCEr(a-b) + "
                                 "K\xCE\\Wand\xCEr\xCE/.\xCErb ) / a");
                Kav_Add_Footnote(3, "(2", "ebener Fall ma\xE1gebend (l = a)");
            }
        }
    }

    // Symbol legend.
    void print_legend() {
        Kav_Clear_Symbols();
        // The text goes through "%s" so that a percent sign in a description is not taken as a
        // format.
        for (const auto& c : cols)
            if (!c.description.empty()) Kav_Add_Symbol(c.symbol.c_str(), "%s", c.description.c_str());
        Kav_Print_Symbol_Table(file);
    }

    void Print_Cells() {
        if (legend && !legend_after) {
            Kav_Reserve_Lines(file, Kav_Symbol_Count() + 5);
            print_legend();
            Kav_Y_Lines(file, 0.3);
        }
        std::vector<KavColumn> table;
        for (const auto& c : cols) table.push_back(c.column);
        for (int c = 0; c < extra_count; ++c) {
            KavColumn x = extra_columns[static_cast<std::size_t>(c)];
            std::vector<double> kept;
            for (const auto& r : rows) {
                // Thins the caller's two values per layer down to the rows written: the bottom row
                // of layer 2 reads entry 5. A list that is too short gives blank cells.
                const std::size_t at = static_cast<std::size_t>(2 * r.layer + (r.top ? 0 : 1));
                kept.push_back(at < x.values.size() ? x.values[at] : KAV_BLANK);
            }
            x.values = std::move(kept);
            table.push_back(std::move(x));
        }
        KavTabelle(file, static_cast<int>(table.size()), static_cast<int>(rows.size()), table, {}, {}, -1, 0, {}, {}, {});
        // Keeps this table's footnotes from turning up under a later one.
        Kav_Clear_Footnotes();
        if (legend && legend_after) {
            Kav_Y_Lines(file, -0.5);
            print_legend();
            Kav_Y_Lines(file, summary ? 0.5 : 0.8);
        }
    }

    // Resultants.
    void Print_Resultants() {
        double E_h = 0, E_v = 0, x_v = 0, z_E = 0;
        // Integrates over all the layers, including those too thin to have a row, whichever
        // columns are shown.
        Calc_Earth_Pressure_Resultants(E_h, E_v, x_v, z_E, count, layers);
        Kav_Y_Lines(file, -0.3);
        // The text font is a global setting, so it is saved here and put back at the end.
        const int old_font = Kav_Get_Text_Font();
        Kav_Set_Text_Font(3);
        if (e_res && table_kind != 3)
            Kav_Begin_Columns3(4, 32, 34);
        else
            Kav_Begin_Columns3(4, 28, 30);
        const std::string fu = force_unit;
        if (table_kind == 3) {
            double W = 0, z_W = 0;
            Calc_Water_Pressure_Resultant(W, z_W, count, layers);
            Kav_Column_Row3(file, "Horizontale Wasserdruckkraft", "E\xCE\\h\xCEr", "= %.2lf %s", W, fu.c_str());
            Kav_Column_Row3(file, "Angriffspunkt der Wasserdruckkraft", "z\xCE\\E\xCEr", "= %.2lf m", z_W);
        } else if (e_h || e_v || e_res) {
            if (e_res) {
                if (e_h) Kav_Column_Row3(file, "Horizontaler Anteil der Erddruckkraft", "E\xCE\\h\xCEr", "= %.2lf %s", E_h, fu.c_str());
                if (e_v) Kav_Column_Row3(file, "Vertikaler Anteil der Erddruckkraft", "E\xCE\\v\xCEr", "= %.2lf %s", E_v, fu.c_str());
                // The total is formed from both components even if their own lines are switched
                // off.
                Kav_Column_Row3(file, "Erddruckkraft", "E", "= %.2lf %s", std::hypot(E_h, E_v), fu.c_str());
            } else {
                if (e_h) Kav_Column_Row3(file, "Horizontale Erddruckkraft", "E\xCE\\h\xCEr", "= %.2lf %s", E_h, fu.c_str());
                if (e_v) Kav_Column_Row3(file, "Vertikale Erddruckkraft", "E\xCE\\v\xCEr", "= %.2lf %s", E_v, fu.c_str());
            }
            Kav_Column_Row3(file, "Angriffspunkt der Erddruckkraft", "z\xCE\\E\xCEr", "= %.2lf m", z_E);
        }
        Kav_End_Columns(file);
        Kav_Set_Text_Font(old_font);
        Kav_Y_Lines(file, 0.75);
    }
};

}  // namespace

void Print_Earth_Pressure_Table(KavStream* file, char kind_char, const EarthPressureModel& model,
                                const EarthPressureGeometry& geometry, int count,
                                const std::vector<LayerDiagramLayer>& layers, double reference_depth,
                                int extra_count, const std::vector<KavColumn>& extra_columns, int table_kind,
                                unsigned flags_low, unsigned flags_high) {
    count = std::min(count, static_cast<int>(layers.size()));
    if (count < 1) return;
    // Keeps the later indexing of extra_columns within the list, and turns a negative count into
    // none.
    extra_count = std::clamp(extra_count, 0, static_cast<int>(extra_columns.size()));
    // The table is a temporary that lives to the end of this statement, so its references to the
    // arguments stay valid throughout Print.
    EarthPressureTable(file, kind_char, model, geometry, count, layers, reference_depth, extra_count, extra_columns,
                       table_kind, flags_low, flags_high)
        .Print();
}

void Print_Earth_Pressure_Table_Ex(KavStream* file, char kind_char, const EarthPressureModel& model,
                                   const EarthPressureGeometry& geometry, int count,
                                   const std::vector<LayerDiagramLayer>& layers, double reference_depth,
                                   int extra_count, const std::vector<KavColumn>& extra_columns, int table_kind,
                                   unsigned flags_low, unsigned flags_high, bool with_angle, bool with_sliding_angle) {
    // The two arguments can only add a column; false does not clear a bit already set in
    // flags_high.
    if (with_angle) flags_high |= EP_HIGH_ANGLE;
    if (with_sliding_angle) flags_high |= EP_HIGH_SLIDING_ANGLE;
    Print_Earth_Pressure_Table(file, kind_char, model, geometry, count, layers, reference_depth, extra_count,
                               extra_columns, table_kind, flags_low, flags_high);
}
