// The result data behind the result chapters of the print list: the record
// Result_Arrays that one chapter item list (a load case, an action or a design
// check) is prepared into, the value function and the column sets the beam view
// asks while it writes tables and plots, the descriptors that tie each table
// and plot to its table format, and the three result tables (the beam line
// table, the support table and the fastener table).

#include "diagrams/result_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "calc/bar_input.h"
#include "calc/result_views.h"
#include "checks/check_runs.h"
#include "checks/point_records.h"
#include "checks/result_buffers.h"
#include "diagrams/force_diagrams.h"
#include "diagrams/selection_query.h"
#include "diagrams/startup_lists.h"
#include "diagrams/value_tables.h"
#include "diagrams/view_lists.h"
#include "diagrams/xy_plot_props.h"
#include "geometry/geo_group.h"
#include "geometry/points.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "objects/thing.h"
#include "solver/envelopes.h"
#include "solver/result_labels.h"
#include "solver/solver.h"
#include "views/beam_view.h"

// Each preparation overwrites this one record in place, so a pointer to it stays good from chapter
// to chapter while its contents change. Its three sets are beam (0), supports (1) and conditions
// (2). They hold raw pointers into Result_Slots and into the solver's or the checks' own stores,
// so the record is usable only as long as those stores are neither resized nor freed.
ResultArrays Result_Arrays;
// The value functions read through this pointer and not from Result_Arrays directly. While it is
// null, each value they are asked for comes back empty, even when a preparation has succeeded.
ResultArrays* Current_Result_Arrays = nullptr;

namespace {

// ---- Column sets ----

struct ColumnSetEntry {
    // Search key of Holzprv_Column_Set, and the number by which a table descriptor names its set.
    // The first entry with the id wins, so ids have to stay unique.
    int id;
    std::vector<int> codes;
};

// The order of the codes in an entry is the order in which callers receive them. Code 100 is the
// position; the others lie above the base of their set, 2000 for the beam, 1000 for supports and
// 5000 for conditions. In the envelope sets a minimum is followed by its maximum, which lies 7
// codes higher for the beam and 4 higher for supports and conditions: 2001 pairs with 2008, 1000
// with 1004.
const std::vector<ColumnSetEntry>& columnSets() {
    static const std::vector<ColumnSetEntry> sets = {
        {0x8000, {2000}},
        {0x8001, {2001, 2002, 2003, 2004, 2005, 2006}},
        {0x8002, {2001, 2002, 2003, 2004}},
        {0x8003, {2001, 2002, 2005, 2006}},
        {0x8004, {2001, 2002}},
        {0x8005, {2000, 2007}},
        {0x8006, {2001, 2002, 2003, 2004, 2005, 2006, 2008, 2009, 2010, 2011, 2012, 2013}},
        {0x8007, {2001, 2008, 2002, 2009, 2003, 2010, 2004, 2011}},
        {0x8008, {2001, 2008, 2002, 2009, 2005, 2012, 2006, 2013}},
        {0x8009, {2001, 2008, 2002, 2009}},
        {0x800a, {2014, 2015, 2016, 2017}},
        {0x800b, {2018, 2019, 2020, 2021}},
        {0x800c, {2026, 2027, 2028, 2029}},
        {0x800d, {2022, 2023, 2024, 2025}},
        {0x800e, {2030, 2031, 2032, 2033}},
        {0x800f, {2034}},
        {0x8010, {2014, 2015, 2016, 2017, 2018, 2019, 2020}},
        {0x8011, {2020}},
        {0x8012, {2014, 2015, 2016, 2018}},
        {0x8013, {2018}},
        {0x8014, {2000}},
        {0x8015, {2014, 2015, 2016, 2017, 2018, 2019, 2020, 2021, 2022, 2024}},
        {0x8016, {2024}},
        {0x8018, {2001, 2002}},
        {0x8019, {2003}},
        {0x10000, {100, 1000, 1001, 1002, 1003}},
        {0x10001, {100, 1000, 1001, 1003}},
        {0x10002, {100, 1000, 1002, 1003}},
        {0x10003, {100, 1000}},
        {0x10004, {100, 1000, 1004, 1001, 1005, 1002, 1006, 1003, 1007}},
        {0x10005, {100, 1000, 1004, 1001, 1005, 1003, 1007}},
        {0x10006, {100, 1000, 1004, 1002, 1006, 1003, 1007}},
        {0x10007, {100, 1000, 1004}},
        {0x20000, {100, 5000, 5002, 5001, 5003}},
        {0x20001, {100, 5000, 5002}},
        {0x20002, {100, 5001, 5003}},
        {0x20003, {100, 5000, 5004, 5002, 5006, 5001, 5005, 5003, 5007}},
        {0x20004, {100, 5000, 5004, 5002, 5006}},
        {0x20005, {100, 5001, 5005, 5003, 5007}},
        {0x20006, {100, 5008, 5009, 5010, 5011}},
        {0x20007, {100, 5008, 5009}},
        {0x20008, {100, 5010, 5011}},
        {0x20009, {100, 5000}},
    };
    return sets;
}

// ---- Descriptors ----

const ResultTableDescriptor Table_Descriptors[] = {
    {0, 0x8000, "B_DURCH", 0, nullptr},
    {0, 0x8001, "B_SCHNI_H_L_R", 0, nullptr},
    {0, 0x8002, "B_SCHNI_H_L", 0, nullptr},
    {0, 0x8003, "B_SCHNI_H_R", 0, nullptr},
    {0, 0x8004, "B_SCHNI_H", 0, nullptr},
    {0, 0x8005, "B_XDURCH", 0, nullptr},
    {0, 0x8005, "B_NDURCH", 0, nullptr},
    {0, 0x8006, "B_XSCHNI_H_L_R", 0x20, nullptr},
    {0, 0x8007, "B_XSCHNI_H_L", 0, nullptr},
    {0, 0x8008, "B_XSCHNI_H_R", 0, nullptr},
    {0, 0x8009, "B_XSCHNI_H", 0, nullptr},
    {0, 0x800a, "B_NWTF_H", 0, nullptr},
    {0, 0x800b, "B_NWTF_HL", 0, nullptr},
    {0, 0x800c, "B_NWTF_HR", 0, nullptr},
    {0, 0x800d, "B_NWTF_SL", 0, nullptr},
    {0, 0x800e, "B_NWTF_SR", 0, nullptr},
    {0, 0x800f, "B_XU", 0, nullptr},
    {0, 0x8011, "B_XU", 0, nullptr},
    {0, 0x8013, "B_XU", 0, nullptr},
    {0, 0x8014, "B_XU", 0, nullptr},
    {0, 0x8016, "B_XU", 0, nullptr},
    {0, 0x8018, "B_XUSV", 0, nullptr},
    {0, 0x8019, "B_XUV", 0, nullptr},
    {0, 0x8010, "B_NWDS", 0, nullptr},
    {0, 0x8012, "B_NWDQ", 0, nullptr},
    {0, 0x8015, "B_NWD5", 0, nullptr},
    {1, 0x10000, "C_SCHNI_H_L_R", 0, nullptr},
    {1, 0x10001, "C_SCHNI_H_L", 0, nullptr},
    {1, 0x10002, "C_SCHNI_H_R", 0, nullptr},
    {1, 0x10003, "C_SCHNI_H", 0, nullptr},
    {1, 0x10004, "C_XSCHNI_H_L_R", 0, nullptr},
    {1, 0x10005, "C_XSCHNI_H_L", 0, nullptr},
    {1, 0x10006, "C_XSCHNI_H_R", 0, nullptr},
    {1, 0x10007, "C_XSCHNI_H", 0, nullptr},
    {2, 0x20000, "S_SCHNI_L_R", 0x100, nullptr},
    {2, 0x20001, "S_SCHNI_L", 0x100, nullptr},
    {2, 0x20002, "S_SCHNI_R", 0x100, nullptr},
    {2, 0x20003, "S_XSCHNI_L_R", 0x100, nullptr},
    {2, 0x20004, "S_XSCHNI_L", 0x100, nullptr},
    {2, 0x20005, "S_XSCHNI_R", 0x100, nullptr},
    {2, 0x20006, "S_NWTF_L_R", 0x100, nullptr},
    {2, 0x20007, "S_NWTF_L", 0x100, nullptr},
    {2, 0x20008, "S_NWTF_R", 0x100, nullptr},
    {2, 0x20009, "S_XU", 0x100, nullptr},
};

// Curves: a plain curve shows one code; an envelope curve is a compound of
// its minimum and maximum curves. The header cells show minimum and maximum.
constexpr std::int32_t Curve_Cells = CURVE_SHOW_MIN | CURVE_SHOW_MAX;

// Curves live as long as the process (the descriptors point at them).
const XYPlotCurve* plain(int code, const char* name) {
    // The vector holds owning pointers, not curves, because it grows with each call: a
    // reallocation then moves the pointers only, and the curve addresses already handed out stay
    // valid.
    static std::vector<std::unique_ptr<XYPlotCurve>> curves;
    curves.push_back(std::make_unique<XYPlotCurve>(XYPlotCurve{code, name, Curve_Cells, 0, 0, nullptr, 0, 0}));
    return curves.back().get();
}

// The compound curve carries code -1 since it has no values of its own; its two part curves have
// the codes and no name. The minimum must come first, as in envelope(2001, 2008, ...).
const XYPlotCurve* envelope(int lo, int hi, const char* name) {
    static std::vector<std::unique_ptr<const XYPlotCurve*[]>> pairs;
    static std::vector<std::unique_ptr<XYPlotCurve>> curves;
    auto pair = std::make_unique<const XYPlotCurve*[]>(2);
    pair[0] = plain(lo, nullptr);
    pair[1] = plain(hi, nullptr);
    // The curve takes the raw address of the pair before the pair is moved into the static list.
    // Moving the unique_ptr changes the owner and not the address, so the curve keeps pointing at
    // a living array.
    curves.push_back(
        std::make_unique<XYPlotCurve>(XYPlotCurve{-1, name, CURVE_COMPOUND | Curve_Cells, 0, 0, pair.get(), 2, 0}));
    pairs.push_back(std::move(pair));
    return curves.back().get();
}

// The descriptors point into the buffers of the lists, so both must live and die together, and a
// list must not be changed once its descriptor exists.
struct PlotTable {
    std::vector<std::vector<const XYPlotCurve*>> lists;
    std::vector<ResultPlotDescriptor> descriptors;
};

// Built on the first call and kept. Returning the local table is harmless to the inner pointers
// because a moved vector hands over its buffer, so each descriptor still points at the curves of
// its list.
const PlotTable& plots() {
    static const PlotTable table = [] {
        PlotTable t;
        // The position of a call to this helper decides which name the list gets further down.
        // Inserting a list in the middle therefore needs a name inserted at the same place.
        auto add = [&](std::vector<const XYPlotCurve*> curves) {
            t.lists.push_back(std::move(curves));
        };
        add({plain(2000, "XY_BEAM_FRM_W")});
        add({plain(2003, "XY_BEAM_FRM_M_L"), plain(2001, "XY_BEAM_FRM_M"), plain(2005, "XY_BEAM_FRM_M_R"),
                              plain(2004, "XY_BEAM_FRM_Q_L"), plain(2002, "XY_BEAM_FRM_Q"), plain(2006, "XY_BEAM_FRM_Q_R")});
        add({envelope(2000, 2007, "XY_BEAM_FRM_W")});
        add({envelope(2000, 2007, "XY_BEAM_FRM_W")});
        add(
            {envelope(2003, 2010, "XY_BEAM_FRM_M_L"), envelope(2001, 2008, "XY_BEAM_FRM_M"),
             envelope(2005, 2012, "XY_BEAM_FRM_M_R"), envelope(2004, 2011, "XY_BEAM_FRM_Q_L"),
             envelope(2002, 2009, "XY_BEAM_FRM_Q"), envelope(2006, 2013, "XY_BEAM_FRM_Q_R")});
        add(
            {plain(2019, "XY_BEAM_FRM_SIG_HL"),  plain(2022, "XY_BEAM_FRM_SIG_SL"), plain(2015, "XY_BEAM_FRM_SIG_H"),
             plain(2027, "XY_BEAM_FRM_SIG_HR"),  plain(2030, "XY_BEAM_FRM_SIG_SR"), plain(2020, "XY_BEAM_FRM_TAU_HL"),
             plain(2023, "XY_BEAM_FRM_TAU_SL"),  plain(2016, "XY_BEAM_FRM_TAU_H"),  plain(2028, "XY_BEAM_FRM_TAU_HR"),
             plain(2031, "XY_BEAM_FRM_TAU_SR"),  plain(2024, "XY_BEAM_FRM_SIGV_SL"), plain(2032, "XY_BEAM_FRM_SIGV_SR"),
             plain(2018, "XY_BEAM_FRM_KMOD_HL"), plain(2014, "XY_BEAM_FRM_KMOD_H"), plain(2026, "XY_BEAM_FRM_KMOD_HR"),
             plain(2021, "XY_BEAM_FRM_U_HL"),    plain(2025, "XY_BEAM_FRM_U_SL"),   plain(2017, "XY_BEAM_FRM_U_H"),
             plain(2029, "XY_BEAM_FRM_U_HR"),    plain(2033, "XY_BEAM_FRM_U_SR"),   plain(2034, "XY_BEAM_FRM_UMAX")});
        add({envelope(2014, 2015, "XY_BEAM_FRM_WA"), plain(2016, "XY_BEAM_FRM_WAREQ"),
                             envelope(2017, 2018, "XY_BEAM_FRM_WB"), plain(2019, "XY_BEAM_FRM_WBREQ"),
                             plain(2020, "XY_BEAM_FRM_UW")});
        add({envelope(2014, 2015, "XY_BEAM_FRM_WQ"), plain(2016, "XY_BEAM_FRM_WQREQ"),
                             plain(2018, "XY_BEAM_FRM_UW")});
        add({plain(2015, "XY_BEAM_FRM_SIG_H"), plain(2016, "XY_BEAM_FRM_TAU_H"),
                             plain(2014, "XY_BEAM_FRM_KMOD_H"), plain(2017, "XY_BEAM_FRM_U_H")});
        add(
            {envelope(2014, 2015, "XY_BEAM_FRM_EC5_WA"), plain(2016, "XY_BEAM_FRM_EC5_WAREQ"),
             envelope(2017, 2018, "XY_BEAM_FRM_EC5_WB"), plain(2019, "XY_BEAM_FRM_EC5_WBREQ"),
             envelope(2020, 2021, "XY_BEAM_FRM_EC5_WC"), plain(2022, "XY_BEAM_FRM_EC5_WCREQ"),
             plain(2024, "XY_BEAM_FRM_UW")});
        add({plain(2000, "XY_BEAM_FRM_U")});
        // The fire chapter's plot of the main beam's forces alone.
        add({envelope(2001, 2008, "XY_BEAM_FRM_M"), envelope(2002, 2009, "XY_BEAM_FRM_Q")});
        // One name for each list above, matched by position: twelve lists, twelve names.
        // "XY_BEAM_XSchni" stands at the fifth and at the last place, and a search by name stops
        // at the fifth, so the short list of main beam forces has to be reached by its position in
        // the span.
        static const char* const names[] = {"XY_BEAM_Durch", "XY_BEAM_Schni", "XY_BEAM_XDurch", "XY_BEAM_NDurch",
                                            "XY_BEAM_XSchni", "XY_BEAM_NWTF",  "XY_BEAM_NWDS",   "XY_BEAM_NWDQ",
                                            "XY_BEAM_NWBS",  "XY_BEAM_NWD5",  "XY_BEAM_XU",     "XY_BEAM_XSchni"};
        // The loop runs over the lists and indexes the names with the same counter, so a list
        // added without a name would read past the end of the name array.
        for (std::size_t i = 0; i < t.lists.size(); ++i)
            t.descriptors.push_back(ResultPlotDescriptor{nullptr, -1, names[i], t.lists[i].data(),
                                                         static_cast<int>(t.lists[i].size()), 0});
        return t;
    }();
    return table;
}

// ---- The work area ----

struct ResultSlots {
    // These vectors are parallel, with one entry per code, all three sets in a row. The set views
    // keep pointers into them, so they are resized only in layOut, before the pointers are taken.
    std::vector<double> scale;
    std::vector<const double*> values;
    std::vector<int> masks;
    // Indexed by point and not by code: first the beam points, then the supports, then the
    // conditions. Only load cases and actions fill it; check chapters point at the flags kept in
    // their result buffer.
    std::vector<int> pointMasks;
    // 1 for a utilisation: a check not made at a point holds the stand-in
    // FAILED_UTILISATION there, which is no value to print or plot.
    std::vector<char> utilisation;
};
ResultSlots Result_Slots;

// Only the record is cleared. The slot vectors keep their old contents until the next layOut,
// which does no harm because the fresh record no longer refers to them.
void resetArrays() {
    Result_Arrays = ResultArrays();
}

// Slots 0..n-1 reset and the three sets laid out one after the other.
bool layOut(int beamCodes, int supportCodes, int conditionCodes) {
    // The counts are numbers of codes, not of points. Their sum has to agree with
    // Result_Slot_Count for the same chapter.
    const std::size_t n = static_cast<std::size_t>(beamCodes + supportCodes + conditionCodes);
    try {
        // At least one element is kept even for a chapter without codes, so that data() is a real
        // address to take the set pointers from.
        Result_Slots.scale.assign(std::max<std::size_t>(n, 1), 1.0);
        // A slot starts without values, which the value functions report as empty. A preparation
        // can therefore leave out a quantity or a whole set without marking it.
        Result_Slots.values.assign(std::max<std::size_t>(n, 1), nullptr);
        Result_Slots.masks.assign(std::max<std::size_t>(n, 1), -1);
        Result_Slots.utilisation.assign(std::max<std::size_t>(n, 1), 0);
    } catch (const std::bad_alloc&) {
        // Out of memory is reported before any set pointer is written, so the record stays as the
        // reset left it.
        return false;
    }
    const int counts[3] = {beamCodes, supportCodes, conditionCodes};
    // Running start of the next set. With counts 7, 4 and 4 the beam gets slots 0 to 6, the
    // supports 7 to 10 and the conditions 11 to 14.
    std::size_t at = 0;
    for (int s = 0; s < 3; ++s) {
        ResultSetView& v = Result_Arrays.sets[static_cast<std::size_t>(s)];
        v.codeCount = counts[s];
        v.values = Result_Slots.values.data() + at;
        v.scale = Result_Slots.scale.data() + at;
        v.codeMasks = Result_Slots.masks.data() + at;
        at += static_cast<std::size_t>(counts[s]);
    }
    return true;
}

// Slot k of set s.
std::size_t slot(int s, int k) {
    // Adds up the code counts of the sets before s, so it is right only after layOut has written
    // them. With 7, 4 and 4 codes, code 3 of set 2 is slot 7 + 4 + 3 = 14.
    std::size_t at = 0;
    for (int i = 0; i < s; ++i) at += static_cast<std::size_t>(Result_Arrays.sets[static_cast<std::size_t>(i)].codeCount);
    return at + static_cast<std::size_t>(k);
}

// There is no range check: k has to be below the code count given to layOut, otherwise the entry
// lands in a slot of the next set or past the end. Null values leave the code empty, and mask -1
// shows it at points of any flags.
void setCode(int s, int k, const double* values, double scale = 1.0, int mask = -1) {
    const std::size_t i = slot(s, k);
    Result_Slots.values[i] = values;
    Result_Slots.scale[i] = scale;
    Result_Slots.masks[i] = mask;
}

// The same for a utilisation.
void setUtilisation(int s, int k, const double* values, int mask) {
    setCode(s, k, values, 1.0, mask);
    Result_Slots.utilisation[slot(s, k)] = 1;
}

// Whether the value of code k of set s is the stand-in of a check not made
// (only in the arrays this module prepared).
bool standIn(const ResultArrays* a, int s, int k, double value) {
    // The comparison is exact and expects the raw stored value, so callers must ask before they
    // apply the scale. The utilisation marks describe the slots of Result_Arrays alone, hence the
    // check of the address.
    if (a != &Result_Arrays || value != FAILED_UTILISATION) return false;
    const std::size_t i = slot(s, k);
    return i < Result_Slots.utilisation.size() && Result_Slots.utilisation[i];
}

// Callers take a result outside the range of their set's components as "quantity not present" and
// store a null column for it.
int offset(int component, int block) { return Get_Result_Component_Offset(component, block); }

// Flags of the bar of a support or condition point, with those of the
// neighbouring bar when the point lies at the bar's start or end.
int boundaryFlags(BeamBar* bar, double x) {
    // A point without a bar gets no flags, so a code with a mask is empty there while codes with
    // mask -1 still show.
    if (!bar) return 0;
    int flags = Get_Bar_Result_Flags(bar);
    // The tolerance grows with the bar: for a length of 5 a point within 0.005 of an end counts as
    // lying on the joint. An exact comparison could miss joints through rounding of the positions.
    const double tol = 0.001 * bar->length;
    if (std::fabs(bar->start_x - x) <= tol) {
        if (BeamBar* p = Previous_Bar(bar)) flags |= Get_Bar_Result_Flags(p);
    } else if (std::fabs(bar->start_x + bar->length - x) <= tol) {
        if (BeamBar* n = Next_Bar(bar)) flags |= Get_Bar_Result_Flags(n);
    }
    // The flags are a union, so at a joint where only the left bar has a certain part, the point
    // still shows that part's values. Without the neighbour they would depend on which of the two
    // bars the search had returned.
    return flags;
}

// The quantities of the plain sets: (set, component, block, mask, deflection).
struct Quantity {
    int component, block, mask;
};
// The position in the list is the code: entry k becomes 2000 + k, or 1000 + k and 5000 + k in the
// two lists below. The order must therefore match the column sets and the plots. Entry 0 is the
// deflection, the one quantity that gets the display factor; mask 1 ties a quantity to the left
// part and mask 2 to the right part.
const Quantity Beam_Quantities[7] = {{2, 0, -1}, {4, 1, -1}, {2, 1, -1}, {8, 1, 1}, {7, 1, 1}, {10, 1, 2}, {9, 1, 2}};
const Quantity Support_Quantities[3] = {{2, 1, -1}, {7, 1, 1}, {9, 1, 2}};
const Quantity Condition_Quantities[4] = {{7, 1, 1}, {9, 1, 2}, {8, 1, 1}, {10, 1, 2}};

// The counts must be the point counts later put into the sets, because the value functions index
// these masks with the same point number. They are bars' flags, in contrast to the masks of the
// codes, against which they are tested.
bool pointMasks(int nb, int ns, int nc) {
    const std::size_t n = static_cast<std::size_t>(nb + ns + nc);
    try {
        Result_Slots.pointMasks.assign(std::max<std::size_t>(n, 1), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The addresses are taken only after the vector has its final size, since another assign could
    // move the buffer.
    Result_Arrays.sets[0].pointMasks = Result_Slots.pointMasks.data();
    Result_Arrays.sets[1].pointMasks = Result_Slots.pointMasks.data() + nb;
    Result_Arrays.sets[2].pointMasks = Result_Slots.pointMasks.data() + nb + ns;
    for (int i = 0; i < nb; ++i) {
        double x = 0, rel = 0;
        int idx = 0;
        // A beam point uses the flags of its own bar alone. Supports and conditions, handled
        // below, also take in the neighbouring bar at a joint.
        Result_Slots.pointMasks[static_cast<std::size_t>(i)] = Get_Bar_Result_Flags(Find_Bar_Of_Beam_Result(i, &x, &rel, &idx));
    }
    const auto& sx = Get_Support_Results().x;
    for (int i = 0; i < ns; ++i) {
        double x = 0, rel = 0;
        int idx = 0;
        BeamBar* b = Find_Bar_Of_Support_Result(i, &x, &rel, &idx);
        // The stored position is preferred for the joint test; the position reported by the bar
        // search serves only where the result set has fewer positions than points.
        Result_Slots.pointMasks[static_cast<std::size_t>(nb + i)] =
            boundaryFlags(b, i < static_cast<int>(sx.size()) ? sx[static_cast<std::size_t>(i)] : x);
    }
    const auto& cx = Get_Condition_Results().x;
    for (int i = 0; i < nc; ++i) {
        double x = 0, rel = 0;
        int idx = 0;
        BeamBar* b = Find_Bar_Of_Condition_Result(i, &x, &rel, &idx);
        Result_Slots.pointMasks[static_cast<std::size_t>(nb + ns + i)] =
            boundaryFlags(b, i < static_cast<int>(cx.size()) ? cx[static_cast<std::size_t>(i)] : x);
    }
    return true;
}

void setHeading(const std::string& text) {
    // Cut to 199 bytes, one less than the size of 200 that is passed to the label formatters.
    Result_Arrays.heading = text.substr(0, 199);
}

// For a null action the label stays as it is constructed, so a caller that wants no action in its
// text has to pass a null label instead, as prepareLoadCase does.
LabelAction actionLabel(const Einwirkung* a) {
    LabelAction l;
    if (a) {
        l.id = a->head.id;
        l.name = a->head.name;
        l.imperfections = (a->flags & EINW_IMPERFECTIONS) != 0;
    }
    return l;
}

// Nothing is copied: each code gets a pointer to its component at the first point, and the stride
// leads to the following points. Without beam results of this index the preparation fails with 0;
// missing support or condition results only leave their set empty.
int prepareLoadCase(int index) {
    const SolverResultSet& beam = Get_Beam_Results();
    const SolverResultSet& sup = Get_Support_Results();
    const SolverResultSet& con = Get_Condition_Results();
    if (index < 0 || index >= beam.n || beam.x.empty() || beam.values.empty()) return 0;
    // The layout must come first, because the point masks are written into set views and the later
    // setCode calls find their slot by the code counts. The fourth support code is the sum, which
    // is not in the quantity list.
    if (!layOut(7, 4, 4) || !pointMasks(beam.count, sup.count, con.count)) return 0;
    auto setPlain = [&](int s, const SolverResultSet& rs, const double* xs) {
        ResultSetView& v = Result_Arrays.sets[static_cast<std::size_t>(s)];
        v.number = s + 1;
        v.x = xs;
        v.pointCount = rs.count;
        // The step from one point to the next is the number of values per point, since all
        // components of a point are stored side by side.
        v.valueStride = rs.vpp;
    };
    setPlain(0, beam, beam.x.data());
    // Values are ordered by load case, then point, then component. With 10 points and 12 values
    // per point, load case 2 starts at 240, and component offset 4 of point 3 stands at 240 + 36 +
    // 4 = 280.
    const double* base = beam.values.data() + static_cast<std::size_t>(index) * beam.count * beam.vpp;
    for (int k = 0; k < 7; ++k) {
        const Quantity& q = Beam_Quantities[k];
        const int o = offset(q.component, q.block);
        // An offset outside the point's values gives a null column and not a pointer into the
        // neighbouring point.
        setCode(0, k, o >= 0 && o < beam.vpp ? base + o : nullptr, k == 0 ? Deflection_Display_Factor() : 1.0, q.mask);
    }
    const int total = Check_Run_State().Support_Sum_Index;
    // The index is tested again for this set because it may hold fewer load cases than the beam
    // set. If it does, the support codes keep their null columns.
    if (index < sup.n && !sup.values.empty()) {
        setPlain(1, sup, sup.x.data());
        const double* sb = sup.values.data() + static_cast<std::size_t>(index) * sup.count * sup.vpp;
        for (int k = 0; k < 3; ++k) {
            const Quantity& q = Support_Quantities[k];
            const int o = offset(q.component, q.block);
            setCode(1, k, o >= 0 && o < sup.vpp ? sb + o : nullptr, 1.0, q.mask);
        }
        setCode(1, 3, total >= 0 && total < sup.vpp ? sb + total : nullptr);
    }
    if (index < con.n && !con.values.empty()) {
        setPlain(2, con, con.x.data());
        const double* cb = con.values.data() + static_cast<std::size_t>(index) * con.count * con.vpp;
        for (int k = 0; k < 4; ++k) {
            const Quantity& q = Condition_Quantities[k];
            const int o = offset(q.component, q.block);
            setCode(2, k, o >= 0 && o < con.vpp ? cb + o : nullptr, 1.0, q.mask);
        }
    }
    Result_Arrays.chapterType = CHAPTER_LOAD_CASE;
    const auto* lc = static_cast<const Lastfall*>(Get_Solver_Load_Case(index));
    // The pointer is checked against the model before it is followed. If the load case is no
    // longer there, the values are still shown, but source, number and heading stay unset.
    if (!Result_Load_Case_In_Model(lc)) lc = nullptr;
    Result_Arrays.source = lc;
    if (lc) {
        Result_Arrays.number = lc->head.value;
        const LabelAction a = actionLabel(lc->action);
        // The label only borrows the address of the action label, so that one must stay in scope
        // until the text has been formatted.
        LabelLoadCase l{lc->head.id, lc->head.type_word, lc->head.name, lc->action ? &a : nullptr};
        std::string text;
        Format_Load_Case_Long_Label(text, 200, &l, 7);
        setHeading(text);
    }
    return 1;
}

// Like prepareLoadCase, but with two codes per quantity, all minima first and then all maxima.
// This gives 14 beam codes and 8 each for supports and conditions.
int prepareAction(int index) {
    const EnvelopeView ev[3] = {Get_Beam_Envelopes(), Get_Support_Envelopes(), Get_Condition_Envelopes()};
    // Values per point of the plain results. This is the edge length of the envelope matrices
    // below and differs from the envelope's own stride, which spans all the data of one point.
    const int t[3] = {Get_Beam_Result_Stride(), Get_Support_Result_Stride(), Get_Condition_Result_Stride()};
    if (index < 0 || index >= ev[0].count || ev[0].envelopes.empty() || ev[0].x.empty()) return 0;
    if (!layOut(14, 8, 8) || !pointMasks(ev[0].points, ev[1].points, ev[2].points)) return 0;
    const int total = Check_Run_State().Support_Sum_Index;
    for (int s = 0; s < 3; ++s) {
        const EnvelopeView& e = ev[s];
        if (index >= e.count || e.envelopes.empty()) continue;
        ResultSetView& v = Result_Arrays.sets[static_cast<std::size_t>(s)];
        v.number = s + 1;
        v.x = e.x.data();
        v.pointCount = e.points;
        v.valueStride = e.stride;
        const double* base = e.envelopes.data() + static_cast<std::size_t>(index) * e.points * e.stride;
        const int tt = t[s];
        std::vector<std::pair<int, int>> q;  // (offset, mask)
        if (s == 0)
            for (const Quantity& x : Beam_Quantities) q.emplace_back(offset(x.component, x.block), x.mask);
        else if (s == 1) {
            for (const Quantity& x : Support_Quantities) q.emplace_back(offset(x.component, x.block), x.mask);
            // Offset -1 keeps the place of the sum in the list although it has no values, so the
            // maxima still begin four codes after the minima.
            q.emplace_back(total >= 0 && total < tt ? total : -1, -1);
        } else
            for (const Quantity& x : Condition_Quantities) q.emplace_back(offset(x.component, x.block), x.mask);
        // The number of quantities is also the distance from a minimum to its maximum: 7 for the
        // beam, so 2001 and 2008 belong together, and 4 for the other two sets, as 1000 and 1004.
        const int n = static_cast<int>(q.size());
        for (int k = 0; k < n; ++k) {
            const int o = q[static_cast<std::size_t>(k)].first;
            const int mask = q[static_cast<std::size_t>(k)].second;
            const double scale = (s == 0 && k == 0) ? Deflection_Display_Factor() : 1.0;
            // The extremes of a point are read from a square table of tt by tt values, where the
            // value wanted for component o is on the diagonal, at (tt + 1) * o. For tt = 12 and o
            // = 4 that is 52.
            const double* lo = o >= 0 && o < tt ? base + static_cast<std::size_t>(tt + 1) * o : nullptr;
            // The maxima lie in a second table of the same size directly behind the first. In the
            // example with 12 values the maximum stands at 52 + 144 = 196.
            const double* hi = lo ? lo + static_cast<std::size_t>(tt) * tt : nullptr;
            // The minimum code always shows the smaller scaled value.
            if (scale < 0) std::swap(lo, hi);
            setCode(s, k, lo, scale, mask);
            setCode(s, k + n, hi, scale, mask);
        }
    }
    Result_Arrays.chapterType = CHAPTER_ACTION;
    const auto* a = static_cast<const Einwirkung*>(Get_Extremisation(index));
    // As for load cases, an action that has left the model is not followed; the envelopes are
    // shown without number and heading.
    if (!Result_Action_In_Model(a)) a = nullptr;
    Result_Arrays.source = a;
    if (a) {
        Result_Arrays.number = a->head.value;
        const LabelAction l = actionLabel(a);
        std::string text;
        Format_Action_Label(text, 200, &l, 7);
        setHeading(text);
    }
    return 1;
}

// ---- Check chapters ----

const ResultBuffer& activeBuffer() {
    const CheckRunState& s = Check_Run_State();
    // A reference to the store itself, not a copy. The columns set from it point into that store
    // and go stale when a new run resizes it.
    return Design_Code_Is_EC5() ? s.EC5_Results : s.Din1052_Results;
}

// Turns each way of having no data (no block, an index such as -1, an empty array) into null, so
// callers can pass on their lookups unchecked and the code simply reads as empty.
const double* arrayOf(const ResultBlock* b, int i) {
    if (!b || i < 0 || i >= b->Count()) return nullptr;
    const std::span<double> a = (*b)[i];
    return a.empty() ? nullptr : a.data();
}

// Envelope codes of a check block: beam 2000..2013, supports 1000..1007,
// conditions 5000..5007.
void checkEnvelopes(const ResultBlock* b) {
    // Every entry is the index of a minimum, with the maximum in the array right after it. The
    // list order is the code order and has to agree with Beam_Quantities, because the same column
    // sets serve both kinds of chapter.
    const int beam[7] = {GROUP_MAIN + PAIR_W, GROUP_MAIN + PAIR_M, GROUP_MAIN + PAIR_V, GROUP_LEFT + PAIR_M,
                         GROUP_LEFT + PAIR_V, GROUP_RIGHT + PAIR_M, GROUP_RIGHT + PAIR_V};
    const int beamMask[7] = {-1, -1, -1, 1, 1, 2, 2};
    for (int k = 0; k < 7; ++k) {
        // Deflections of the checks take a fixed factor of 1000, so 0.012 is shown as 12. It is
        // positive, so unlike in prepareAction minimum and maximum need no swap.
        const double scale = k == 0 ? 1000.0 : 1.0;
        setCode(0, k, arrayOf(b, beam[k]), scale, beamMask[k]);
        setCode(0, k + 7, arrayOf(b, beam[k] + 1), scale, beamMask[k]);
    }
    // The caller must have laid out at least 14, 8 and 8 codes. Here and for the conditions the
    // maximum is 4 codes after the minimum, as in 1003 and 1007 for the sum.
    const int sup[4] = {SUP_V_MAIN, SUP_V_LEFT, SUP_V_RIGHT, SUP_V_SUM};
    const int supMask[4] = {-1, 1, 2, -1};
    for (int k = 0; k < 4; ++k) {
        setCode(1, k, arrayOf(b, sup[k]), 1.0, supMask[k]);
        setCode(1, k + 4, arrayOf(b, sup[k] + 1), 1.0, supMask[k]);
    }
    const int con[4] = {CON_V_LEFT, CON_V_RIGHT, CON_M_LEFT, CON_M_RIGHT};
    const int conMask[4] = {1, 2, 1, 2};
    for (int k = 0; k < 4; ++k) {
        setCode(2, k, arrayOf(b, con[k]), 1.0, conMask[k]);
        setCode(2, k + 4, arrayOf(b, con[k] + 1), 1.0, conMask[k]);
    }
}

// Fills the parts of the views that concern points; the code columns come from layOut and setCode.
// Check results have one array per quantity, which is why both strides are 1.
void checkSets(const ResultBuffer& buf) {
    const int counts[3] = {buf.n_b, buf.n_s, buf.n_c};
    const std::vector<double>* xs[3] = {&buf.x_beam, &buf.x_support, &buf.x_condition};
    const std::vector<int>* fl[3] = {&buf.flags_beam, &buf.flags_support, &buf.flags_condition};
    for (int s = 0; s < 3; ++s) {
        ResultSetView& v = Result_Arrays.sets[static_cast<std::size_t>(s)];
        v.number = s + 1;
        v.pointCount = counts[s];
        v.x = xs[s]->size() >= static_cast<std::size_t>(counts[s]) && counts[s] > 0 ? xs[s]->data() : nullptr;
        // If the flags do not cover every point, the masks are dropped altogether and the value
        // functions then show masked codes at all points.
        v.pointMasks = fl[s]->size() >= static_cast<std::size_t>(counts[s]) && counts[s] > 0 ? fl[s]->data() : nullptr;
        v.xStride = 1;
        v.valueStride = 1;
        // A set without usable positions is treated as having no points, so a too short position
        // array is never read.
        if (!v.x) v.pointCount = 0;
    }
}

// The columns are chosen by the type and the design code in force. A type that is not handled
// returns 0 before a chapter type is set.
int prepareCheck(int type) {
    const ResultBuffer& buf = activeBuffer();
    const bool ec5 = Design_Code_Is_EC5();
    switch (type) {
    case CHAPTER_SUMMARY: {
        // Five codes in all: 2000 to 2003 for the beam, none for the supports and 5000 for the
        // conditions.
        if (!layOut(4, 0, 1)) return 0;
        checkSets(buf);
        setUtilisation(0, 0, buf.total_beam.empty() ? nullptr : buf.total_beam.data(), 0x4000);
        // A built-up section's web buckling and joints, which the point's
        // total takes in as well: both (2001, 2002) when the web is checked,
        // else the joints alone (2003).
        const ComponentSettings& cs = Component_Settings();
        const bool built_up = cs.Component_Variant == VARIANT_BUILT_UP && cs.section_kind != 0;
        const bool web = built_up && cs.web_buckling_check;
        // Gives null for a quantity that does not apply and also for an array shorter than the
        // number of beam points, which the value functions would otherwise read past its end.
        auto per_point = [&](const std::vector<double>& v, bool shown) {
            return shown && v.size() >= static_cast<std::size_t>(buf.n_b) && !v.empty() ? v.data() : nullptr;
        };
        // With the web check on, 2001 and 2002 are filled and 2003 is empty; with it off, only
        // 2003 is filled. The column sets 0x8018 and 0x8019 ask for the one or the other.
        setUtilisation(0, 1, per_point(buf.built_up_web, web), 0x4000);
        setUtilisation(0, 2, per_point(buf.built_up_joint, web), 0x4000);
        setUtilisation(0, 3, per_point(buf.built_up_joint, built_up && !web), 0x4000);
        setUtilisation(2, 0, buf.total_condition.empty() ? nullptr : buf.total_condition.data(), 0x8000);
        setHeading("Zusammenfassung aller Nachweise");
        break;
    }
    case CHAPTER_ULS:
    case CHAPTER_FIRE: {
        const bool fire = type == CHAPTER_FIRE;
        // A null block is allowed: the layout is still made, and each column taken from the block
        // is then empty.
        const ResultBlock* b = buf.Block(fire ? (ec5 ? CHECK_TYPE_EC5_FIRE : CHECK_TYPE_DIN_FIRE)
                                              : (ec5 ? CHECK_TYPE_EC5_ULS : CHECK_TYPE_DIN_ULS));
        if (!layOut(35, 8, 12)) return 0;
        checkSets(buf);
        checkEnvelopes(b);
        // This bit is combined with the bit of a timber or steel part, and a point must carry all
        // bits of a mask. A left timber value of the capacity check has 0x100 | 0x10 = 0x110, so a
        // point flagged only 0x100 shows nothing for it.
        const int part = fire ? 0x10000 : 0x100;
        // kmod, normal stress, shear stress, utilisation of the timber parts;
        // normal, shear, equivalent stress and utilisation of the steel parts
        // (a steel part's values stand in its store as `Update_Extreme_Record`
        // puts them: the largest |σ| at 2, τ at 3, the equivalent stress at 5).
        struct Group {
            // The first code of the group, the index in the block where its part's store begins,
            // and the flags a point needs to show it.
            int first, store, mask;
            int offsets[4];
        };
        constexpr int steel_sigma = 2, steel_tau = 3, steel_equivalent = 5;
        const Group groups[] = {
            {2014, STORE_MAIN, part, {RV_KMOD, RV_SIGMA_ABS, RV_TAU, RV_ETA_TOTAL}},
            {2018, STORE_LEFT, part | 0x10, {RV_KMOD, RV_SIGMA_ABS, RV_TAU, RV_ETA_TOTAL}},
            {2022, STORE_STEEL_LEFT, part | 0x40, {steel_sigma, steel_tau, steel_equivalent, RV_ETA_TOTAL}},
            {2026, STORE_RIGHT, part | 0x20, {RV_KMOD, RV_SIGMA_ABS, RV_TAU, RV_ETA_TOTAL}},
            {2030, STORE_STEEL_RIGHT, part | 0x80, {steel_sigma, steel_tau, steel_equivalent, RV_ETA_TOTAL}}};
        for (const Group& g : groups) {
            // The code minus 2000 is the slot: the left steel group begins at 2022 and fills slots
            // 22, 23 and 24. Its utilisation follows in slot 25 and is set separately, so that a
            // check not made there is recognised.
            for (int j = 0; j < 3; ++j) setCode(0, g.first - 2000 + j, arrayOf(b, g.store + g.offsets[j]), 1.0, g.mask);
            setUtilisation(0, g.first - 2000 + 3, arrayOf(b, g.store + g.offsets[3]), g.mask);
        }
        // Slot 34 is code 2034, the last of the 35 beam codes, behind the five groups of four that
        // end at 2033.
        setUtilisation(0, 34, arrayOf(b, MAX_BEAM), part);
        // The condition codes 0 to 7 were filled by checkEnvelopes, so these four become 5008 to
        // 5011, a value and a utilisation for each side.
        setCode(2, 8, arrayOf(b, STORE_CON_LEFT), 1.0, part | 0x1);
        setUtilisation(2, 9, arrayOf(b, STORE_CON_LEFT + 3), part | 0x1);
        setCode(2, 10, arrayOf(b, STORE_CON_RIGHT), 1.0, part | 0x2);
        setUtilisation(2, 11, arrayOf(b, STORE_CON_RIGHT + 3), part | 0x2);
        // The texts are code page 850 bytes, where \x84 is "ä". A hex escape takes in every hex
        // digit that follows, which works here because the next letter is an "h"; before a letter
        // from a to f the literal would have to be split.
        setHeading(fire ? "Brandschutznachweis" : "Tragf\x84higkeitsnachweis");
        break;
    }
    case CHAPTER_DEFLECTION_RARE:
    case CHAPTER_DEFLECTION_QUASI:
    case CHAPTER_DEFLECTION_EC5: {
        const int checkType = type == CHAPTER_DEFLECTION_EC5   ? CHECK_TYPE_EC5_DEFLECTION
                              : type == CHAPTER_DEFLECTION_RARE ? CHECK_TYPE_DIN_RARE
                                                                : CHECK_TYPE_DIN_QUASI;
        const ResultBlock* b = buf.Block(checkType);
        // Result values and their masks in code order from 2014.
        std::vector<int> masks;
        // The length of the list also sets the number of result codes, and entry j has to describe
        // result array j of the block. The lists have 11, 7 and 5 entries, so the codes run to
        // 2024, 2020 and 2018.
        if (type == CHAPTER_DEFLECTION_EC5)
            masks = {0x400, 0x400, 0x400, 0x800, 0x800, 0x800, 0x1000, 0x1000, 0x1000, 0x2000, 0x200};
        else if (type == CHAPTER_DEFLECTION_RARE)
            masks = {0x400, 0x400, 0x400, 0x800, 0x800, 0x800, 0x200};
        else
            masks = {0x1000, 0x1000, 0x1000, 0x2000, 0x1000};
        // The results start at slot 14, behind the seven pairs of beam envelopes.
        if (!layOut(14 + static_cast<int>(masks.size()), 8, 8)) return 0;
        checkSets(buf);
        checkEnvelopes(b);
        for (std::size_t j = 0; j < masks.size(); ++j) {
            // Without a block the index is -1, which arrayOf turns into an empty column.
            const int a = b ? b->Result_Array(static_cast<int>(j)) : -1;
            setCode(0, 14 + static_cast<int>(j), arrayOf(b, a), 1.0, masks[j]);
        }
        setHeading(type == CHAPTER_DEFLECTION_EC5    ? "Durchbiegungsnachweis"
                   : type == CHAPTER_DEFLECTION_RARE ? "Durchbiegungsnachweis (selten)"
                                                     : "Durchbiegungsnachweis (quasist\x84ndig)");
        break;
    }
    case CHAPTER_VIBRATION:
        // This chapter has no values by point. The empty layout gives it zero codes, and only the
        // heading and the chapter type are of use.
        layOut(0, 0, 0);
        setHeading("Schwingungsnachweis");
        break;
    default:
        return 0;
    }
    Result_Arrays.chapterType = type;
    return 1;
}

// ---- Result tables ----

std::array<std::unique_ptr<TableProps>, 3> Result_Tables;
// Parallel to Result_Tables: entry i belongs to table i and is replaced whenever that table is
// created again.
std::array<ResultTableRecord, 3> Result_Table_Records;
TablePropsRecord Line_Default;  // the record of table 0 as created

// Whether an object is a kind of a node class is a matter of its class
// alone. A components table asks it of every member of the view, mostly
// vertices and edges: the classes found to be no node are passed over at
// once.
template <class Node>
Point* nodePoint(Geometric* object) {
    // Each node class has its own memory of eight rejected classes, because this static is
    // separate for each instantiation. A class that is no beam node may well be a spring node.
    static std::array<const std::type_info*, 8> notNode{};
    static std::size_t next = 0;
    if (!object) return nullptr;
    const std::type_info* type = &typeid(*object);
    if (std::find(notNode.begin(), notNode.end(), type) != notNode.end()) return nullptr;
    // The test goes by the runtime class of the object, so the answer holds for all objects of
    // that class and can be remembered.
    if (!object->isKindOf(Node::Class_Desc())) {
        notNode[next] = type;
        // The oldest entry is overwritten once eight classes are stored. A class pushed out this
        // way is only tested and entered again, so the size affects speed and not the result.
        next = (next + 1) % notNode.size();
        return nullptr;
    }
    return dynamic_cast<Point*>(object);
}

Point* Beam_Node_Point(Geometric* object) { return nodePoint<BORT3DNode>(object); }
Point* Beam_Spring_Node_Point(Geometric* object) { return nodePoint<BORT3DSpringNode>(object); }

void freeRecord(ResultTableRecord& r) {
    // The record can be freed only through the operations of its own kind, so this must run before
    // ops is replaced. Clearing both fields makes a second call do nothing.
    if (r.ops && r.ops->free && r.record) r.ops->free(r.record);
    r.ops = nullptr;
    r.record = nullptr;
}

}  // namespace

// Total number of codes over the three sets, which must follow the layOut calls: 7 + 4 + 4 = 15
// for a load case and 35 + 8 + 12 = 55 for a capacity check. Hundreds in the type are ignored. An
// unknown type gives -1, to tell it from the vibration chapter with its 0.
int Result_Slot_Count(int type) {
    switch (type % 100) {
    case CHAPTER_LOAD_CASE: return 15;
    case CHAPTER_ACTION: return 30;
    case CHAPTER_SUMMARY: return 5;
    case CHAPTER_ULS:
    case CHAPTER_FIRE: return 55;
    case CHAPTER_DEFLECTION_RARE: return 37;
    case CHAPTER_DEFLECTION_QUASI: return 35;
    case CHAPTER_DEFLECTION_EC5: return 41;
    case CHAPTER_VIBRATION: return 0;
    default: return -1;
    }
}

// Returns 1 when the record is filled. The reset comes first, so a failed preparation cannot leave
// the previous chapter's values behind. The index counts for load cases and actions only.
int Holzprv_Prepare_Result_Arrays(int type, int index) {
    resetArrays();
    switch (type) {
    case CHAPTER_LOAD_CASE: return prepareLoadCase(index);
    case CHAPTER_ACTION: return prepareAction(index);
    default: return prepareCheck(type);
    }
}

// Looks up one value in double precision. Whatever is missing (no record, a point out of range, an
// unknown code, an unfulfilled mask) gives 0.0 with the status empty, so a caller that passes no
// status cannot tell it from a real zero.
double Holzprv_Result_Value(int set, int point, VALUE_STATUS* status, int code) {
    auto empty = [&] {
        if (status) *status = Value_Empty;
        return 0.0;
    };
    const ResultArrays* a = Current_Result_Arrays;
    if (!a || set < 0 || set > 2 || point < 0) return empty();
    const ResultSetView& v = a->sets[static_cast<std::size_t>(set)];
    if (point >= v.pointCount) return empty();
    static const int base[3] = {2000, 1000, 5000};
    // The distance from the base of the set is the slot within the set: code 2009 in set 0 is
    // column 9. A code of another set falls outside the range and ends as empty.
    const int k = code - base[set];
    if (k >= 0 && k < v.codeCount) {
        const double* values = v.values ? v.values[k] : nullptr;
        if (!values) return empty();
        // Mask -1 has to be left out of the test: with all bits set it would ask for every flag
        // and hide the code nearly everywhere.
        if (v.codeMasks && v.pointMasks && v.codeMasks[k] != -1) {
            const int m = v.codeMasks[k];
            // All bits of the mask are required, not just one: flags 0x100 do not satisfy the mask
            // 0x110.
            if ((v.pointMasks[point] & m) != m) return empty();
        }
        double value = values[static_cast<std::size_t>(point) * static_cast<std::size_t>(v.valueStride)];
        if (standIn(a, set, k, value)) return empty();
        if (v.scale) value *= v.scale[k];
        if (status) *status = Value_Present;
        return value;
    }
    // Code 100 lies below all three bases, so it gets here with a negative column number and works
    // alike for each set.
    if (code == 100 && v.x) {
        if (status) *status = Value_Present;
        return v.x[static_cast<std::size_t>(point) * static_cast<std::size_t>(v.xStride)];
    }
    return empty();
}

// The same answers as Holzprv_Result_Value for many points at once, narrowed to float. Both output
// arrays need room for one entry per point, and unlike there the status may not be null. A change
// to the rules of one function has to be made in the other as well.
void Holzprv_Result_Values(int set, std::span<const std::int32_t> points, int code, float* values,
                           VALUE_STATUS* status) {
    static const int base[3] = {2000, 1000, 5000};
    const ResultArrays* a = Current_Result_Arrays;
    const ResultSetView* v = a && set >= 0 && set <= 2 ? &a->sets[static_cast<std::size_t>(set)] : nullptr;
    const int k = v ? code - base[set] : -1;
    const double* column = v && k >= 0 && k < v->codeCount && v->values ? v->values[k] : nullptr;
    if (!column) {
        // No column of the code: the points' positions along the beam where
        // it asks for them (code 100, as Holzprv_Result_Value reads them),
        // otherwise nothing at any point.
        const bool positions = v && !(k >= 0 && k < v->codeCount) && code == 100 && v->x;
        const std::size_t xStride = positions ? static_cast<std::size_t>(v->xStride) : 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int point = points[i];
            if (!positions || point < 0 || point >= v->pointCount) {
                status[i] = Value_Empty;
                values[i] = 0.0f;
                continue;
            }
            status[i] = Value_Present;
            values[i] = static_cast<float>(v->x[static_cast<std::size_t>(point) * xStride]);
        }
        return;
    }
    // The checks of the code made once, those of each point as there.
    const int mask = v->codeMasks && v->pointMasks ? v->codeMasks[k] : -1;
    const double* scale = v->scale ? &v->scale[k] : nullptr;
    const std::size_t stride = static_cast<std::size_t>(v->valueStride);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int point = points[i];
        // The point numbers come from the caller in any order, so each is checked by itself; a bad
        // one yields an empty entry and the loop goes on, which keeps the outputs aligned with the
        // input.
        if (point < 0 || point >= v->pointCount || (mask != -1 && (v->pointMasks[point] & mask) != mask)) {
            status[i] = Value_Empty;
            values[i] = 0.0f;
            continue;
        }
        double value = column[static_cast<std::size_t>(point) * stride];
        if (standIn(a, set, k, value)) {
            status[i] = Value_Empty;
            values[i] = 0.0f;
            continue;
        }
        if (scale) value *= *scale;
        status[i] = Value_Present;
        values[i] = static_cast<float>(value);
    }
}

// The span looks into a static list and stays valid for the whole run. An unknown id gives an
// empty span.
std::span<const int> Holzprv_Column_Set(int id) {
    for (const auto& s : columnSets())
        if (s.id == id) return s.codes;
    return {};
}

std::span<const ResultTableDescriptor> Result_Table_Descriptors() { return Table_Descriptors; }
std::span<const ResultPlotDescriptor> Result_Plot_Descriptors() { return plots().descriptors; }

// Name and id must both match, since neither is enough alone: "B_XU" stands for five column sets,
// and set 0x8005 is used by "B_XDURCH" as well as "B_NDURCH".
const ResultTableDescriptor* Find_Result_Table_Descriptor(const char* name, int id) {
    for (const auto& d : Table_Descriptors)
        if (d.resultId == id && name && std::string_view(d.formatName) == name) return &d;
    return nullptr;
}

// Returns the first descriptor of that name, or null for an unknown or null name.
const ResultPlotDescriptor* Find_Result_Plot_Descriptor(const char* name) {
    for (const auto& d : plots().descriptors)
        if (name && std::string_view(d.formatName) == name) return &d;
    return nullptr;
}

bool Is_Beam_Node(Geometric* object, int) { return Beam_Node_Point(object) != nullptr; }
bool Is_Beam_Spring_Node(Geometric* object, int) { return Beam_Spring_Node_Point(object) != nullptr; }

// Always builds anew. Index 0 is a line table, 1 and 2 are components tables that differ in the
// node class they accept. An index outside 0 to 2 gives null.
TableProps* Holzprv_Create_Result_Table(int index) {
    if (index < 0 || index > 2) return nullptr;
    const std::size_t i = static_cast<std::size_t>(index);
    // The old table is destroyed here, so a pointer obtained earlier for this index must not be
    // used any more.
    Result_Tables[i].reset();
    std::unique_ptr<TableProps> t;
    if (index == 0) {
        t = std::make_unique<TableProps>("", TABLE_LINE | TABLE_PENDING, TABLE_MODE_NODES, TABLE_EXTENT_WHOLE);
        t->setAccessors(As_Point, nullptr, Add_Line_Vertex_To_Grid, nullptr, nullptr, 0, 0);
        t->lineBits = 0x40107;
    } else {
        t = std::make_unique<TableProps>("", TABLE_COMPONENTS | TABLE_PENDING, TABLE_MODE_COMPONENTS,
                                         TABLE_EXTENT_WHOLE);
        t->setAccessors(index == 1 ? Beam_Node_Point : Beam_Spring_Node_Point, Point_In_Element,
                        Add_Area_Element_To_Grid, index == 1 ? Is_Beam_Node : Is_Beam_Spring_Node, nullptr, 0, 0);
    }
    // The table starts out on the static empty view, the state to which Holzprv_Print_Table_Item
    // returns it after each use.
    t->update(&Static_Beam_View());
    ResultTableRecord& r = Result_Table_Records[i];
    // Frees the old record with its old operations before the next line overwrites them.
    freeRecord(r);
    r.ops = Property_Record_Ops(index == 0 ? PROP_KIND_LINE_TABLE : 4);
    if (r.ops && r.ops->defaultRecord) r.record = r.ops->defaultRecord();
    if (index == 0 && r.ops) {
        // Table 0 keeps its settings in a record of its own; the kind's
        // default record stays as it is for every other line table.
        t->toRecord(&Line_Default);
        r.record = r.ops->copy(r.record, &Line_Default);
    }
    Result_Tables[i] = std::move(t);
    return Result_Tables[i].get();
}

// Creates the table on first demand, so a caller need not do so itself. The pointer is good until
// the table is created again or Reset_Result_Tables runs.
TableProps* Result_Table(int index) {
    if (index < 0 || index > 2) return nullptr;
    if (!Result_Tables[static_cast<std::size_t>(index)]) return Holzprv_Create_Result_Table(index);
    return Result_Tables[static_cast<std::size_t>(index)].get();
}

ResultTableRecord& Result_Table_Record(int index) {
    static ResultTableRecord none;
    // A bad index gets a shared blank record that is reset on each such call, so whatever a caller
    // wrote into it does not reach the next one.
    if (index < 0 || index > 2) return none = ResultTableRecord();
    return Result_Table_Records[static_cast<std::size_t>(index)];
}

// Returns the tables to the state before first use; Result_Table builds them again when asked.
// Pointers to tables and records taken before the call are no longer valid.
void Reset_Result_Tables() {
    for (auto& r : Result_Table_Records) freeRecord(r);
    for (auto& t : Result_Tables) t.reset();
    Line_Default = TablePropsRecord();
}

// 0 for left and right, 1 for left only, 2 for right only, 3 for neither. The number indexes the
// variants of a chapter item, which therefore have to be in this order.
int Result_Variant_Index() {
    const bool left = Is_Result_Available(1) != 0;
    const bool right = Is_Result_Available(2) != 0;
    return left && right ? 0 : left ? 1 : right ? 2 : 3;
}

namespace {
bool passes(const ResultSelectionFilter& f) {
    // A key of 0 or less sets no condition, and neither does an availability of 0, so a blank
    // filter lets the item through. Where availability is given, all its bits must be present.
    if (f.key > 0 && !Psl_Is_Selected(0, f.key)) return false;
    if (f.availability && (Get_Result_Availability_Flags() & f.availability) != f.availability) return false;
    return true;
}
}  // namespace

// Prints one table for a view and leaves the shared table on the empty view. All reasons to skip
// the item are tested before the heading, so a chapter whose items all drop out gets none.
void Holzprv_Print_Table_Item(std::FILE* file, const ResultChapterItem& item, Geometric* view, int index) {
    TableProps* t = Result_Table(index);
    if (!t || !view || !file) return;
    // A table obeys only the first filter; in Holzprv_Print_Plot_Item the filters belong to the
    // single curves.
    if (!item.filter.empty() && !passes(item.filter.front())) return;
    const ResultItemRow* row = item.hasVariants ? item.variants[static_cast<std::size_t>(Result_Variant_Index())] : item.row;
    if (!row || !row->table) return;
    if (!Result_Item_Heading_Done) Holzprv_Print_Chapter_Heading(file);
    // A components table takes neither the window nor the grid spacing, and
    // the empty view's are set again right after it: the box of the view's
    // nodes (a walk over all its members) is not worked out for it.
    if (t->mode == TABLE_MODE_COMPONENTS)
        t->retarget(view);
    else
        t->update(view);
    t->writeTable(file, row->table);
    // The table outlives this call, so it is taken off the caller's view again and does not keep
    // referring to it.
    t->update(&Static_Beam_View());
}

XYPlotProps& Result_Plot_Props() {
    static XYPlotProps props("", 1, 0);
    return props;
}

// Returns the number of curves handed to the plot, or 0 when there was nothing to print. The
// choice of curves is made before the heading is written, so a plot with no curve left produces no
// output at all.
int Holzprv_Print_Plot_Item(std::FILE* file, const ResultChapterItem& item, Geometric* view) {
    XYPlotProps& props = Result_Plot_Props();
    const ResultItemRow* row = item.row;
    if (!file || !row || !row->plot || !view) return 0;
    const ResultPlotDescriptor& d = *row->plot;
    if (!d.curves || d.curveCount <= 0) return 0;
    std::vector<const XYPlotCurve*> kept;
    // At most 200 curves are kept, counted after filtering, so curves that were filtered out do
    // not use up the limit.
    for (int j = 0; j < d.curveCount && kept.size() < 200; ++j) {
        // Filter j decides on curve j of the descriptor. Curves beyond the end of the filter list
        // are kept, so the filters must stand in the same order as the curves.
        if (j < static_cast<int>(item.filter.size()) && !passes(item.filter[static_cast<std::size_t>(j)])) continue;
        if (d.curves[j]) kept.push_back(d.curves[j]);
    }
    if (kept.empty()) return 0;
    // The plot shows the kept curves in place of its own list.
    ResultPlotDescriptor shown = d;
    shown.lead0 = &props;
    // The array belongs to this call. Changing the local copy and not the descriptor itself keeps
    // the static plot table intact for the next item.
    shown.curves = kept.data();
    shown.curveCount = static_cast<int>(kept.size());
    if (!Result_Item_Heading_Done) Holzprv_Print_Chapter_Heading(file);
    ViewSelectionListRow plotRow;
    plotRow.data = &shown;
    Write_XY_Plot(file, view, &plotRow, XYPlotParameters{0, 0, 0, 3.0f});
    return shown.curveCount;
}
