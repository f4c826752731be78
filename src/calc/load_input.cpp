// The beam model's line and point loads on the solver: per structural part and
// load type, partial loads in pieces, loads moved off reinforcements that do
// not exist at their place, area loads of floors times the load width,
// automatic self weights, and per load case a companion load case holding the
// share of top-face loads inside support zones, by which the shear force is
// relieved after the solve.

#include "calc/load_input.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/bar_input.h"
#include "model/norm.h"
#include "materials/clt.h"
#include "materials/material_accessors.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "solver/std_element.h"

namespace {

using Vec = std::array<double, RC_COUNT>;

constexpr double kMinPiece = LOAD_MIN_LENGTH;  // pieces of this length or less are dropped

// Every part other than the two reinforcements, the top face included, shares the main beam's
// deflection component; Rot_Of pairs the rotations in the same way.
int W_Of(int part) { return part == PART_LEFT_REINFORCEMENT ? RC_LEFT_W : part == PART_RIGHT_REINFORCEMENT ? RC_RIGHT_W : RC_DEFLECTION; }
int Rot_Of(int part) {
    return part == PART_LEFT_REINFORCEMENT ? RC_LEFT_ROTATION
           : part == PART_RIGHT_REINFORCEMENT ? RC_RIGHT_ROTATION
                                              : RC_ROTATION_Y;
}

// A missing bar or element counts as no reinforcement. Any part other than the left one is read as
// the right one, so callers must first establish that the part is a reinforcement.
bool Has_Reinforcement(const BeamBar* bar, int part) {
    if (!bar || !bar->element) return false;
    const ReinforcementSide& r = part == PART_LEFT_REINFORCEMENT ? bar->element->left : bar->element->right;
    return r.kind != REINF_NONE;
}

// Index of the span that contains x (the last span takes its end).
int Span_Index_At(double x) {
    // The last bar entry marks the end node and carries no span: 4 entries give 3 spans.
    const int spans = Count_Bars() - 1;
    for (int i = 0; i < spans; ++i) {
        const BeamBar* b = Bar_At_Index(i);
        // The comparison is strict, so an x on an inner joint belongs to the span on its right.
        // Positions beyond either end fall to the first or last span; -1 is left for a beam
        // without spans.
        if (x < b->start_x + b->length || i == spans - 1) return i;
    }
    return -1;
}

// An interval without length yields qa instead of dividing by zero. From 2 to 6 over 0 to 4 m, x =
// 1 gives 3.
double Interpolate(double xa, double xe, double qa, double qe, double x) {
    return xe > xa ? qa + (qe - qa) * (x - xa) / (xe - xa) : qa;
}

SolverLoadCaseRef Ref(const Lastfall* lc) { return static_cast<SolverLoadCaseRef>(lc); }

// The share of a top-face load inside the support zones goes to the companion.
void Define_Zone_Share(const Lastfall* lc, double xa, double xe, double qa, double qe) {
    for (const SupportZone& z : Load_Input_State().Support_Zones) {
        const double x1 = std::max(xa, z.left), x2 = std::min(xe, z.right);
        // Touching intervals are no overlap, so the companion gets no load of zero length. A load
        // rising from 0 to 10 over 0 to 5 m puts 3.6 to 4.4 into a zone from 1.8 to 2.2 m.
        if (!(x2 > x1)) continue;
        Lastfall* companion = Get_Support_Zone_Companion(lc);
        if (!companion) return;
        Vec a{}, e{};
        a[RC_DEFLECTION] = Interpolate(xa, xe, qa, qe, x1);
        e[RC_DEFLECTION] = Interpolate(xa, xe, qa, qe, x2);
        Std_DefineLinearLoad(Ref(companion), x1, x2, a, e);
    }
}

// Fills the ordinates at the start (a) and end (e) for one piece whose part is already settled.
// Self weights and temperature return from their cases; line-like loads leave the switch for the
// common call and the zone share.
void Define_Line_Load_Piece(const Lastfall* lc, int type, int part, double xa, double xe, double qa, double qe) {
    const int w = W_Of(part), rot = Rot_Of(part);
    Vec a{}, e{};
    switch (type) {
    case LOAD_SELF_WEIGHT: {
        // Here qa is a specific weight, which the solver multiplies by the area of the part; qe is
        // not used.
        a[w] = qa;
        const int code = part == PART_LEFT_REINFORCEMENT ? 2 : part == PART_RIGHT_REINFORCEMENT ? 3 : 1;
        Std_DefineSelfWeightLoad(Ref(lc), xa, xe, a, code);
        return;
    }
    case LOAD_SELF_WEIGHT_AUTO:
        // The load's own ordinates are ignored: the component's weight per length acts evenly over
        // the piece.
        a[w] = e[w] = Get_Beam_Self_Weight();
        Std_DefineLinearLoad(Ref(lc), xa, xe, a, e);
        return;
    case LOAD_TEMPERATURE:
        if (xe - xa < 3 * Solver_Length_Unit()) return;
        // An imposed deformation: on the design stiffnesses E/gamma_M it is
        // given gamma_M times, so that deformations and restraint forces
        // come out as those of the mean stiffnesses, like every other result.
        a[rot] = (qe - qa) * Stiffness_Partial_Factor();
        Std_DefineTemperatureLoad(Ref(lc), xa, xe, a);
        return;
    case LOAD_AREA: {
        const double width = Component_Load_Width();
        // Scaling qa and qe themselves, not just a and e, lets the zone share below use the same
        // line load. An area load of 2 on a width of 0.625 m becomes 1.25 per metre.
        qa *= width;
        qe *= width;
        a[w] = qa;
        e[w] = qe;
        break;
    }
    default:
        a[w] = qa;
        e[w] = qe;
        break;
    }
    Std_DefineLinearLoad(Ref(lc), xa, xe, a, e);
    if (part == PART_TOP_FACE) Define_Zone_Share(lc, xa, xe, qa, qe);
}

// Cuts a reinforcement load where the reinforcement begins or ends. For 0 to 12 over 0 to 6 m with
// the reinforcement ending at 4 m, a line load gives 0 to 8 on the reinforcement and 8 to 12 on
// the main beam. Loads on other parts pass through uncut.
void Define_Line_Load_Range(const Lastfall* lc, int type, int part, double xa, double xe, double qa, double qe) {
    if (part != PART_LEFT_REINFORCEMENT && part != PART_RIGHT_REINFORCEMENT) {
        Define_Line_Load_Piece(lc, type, part, xa, xe, qa, qe);
        return;
    }
    // A temperature difference holds on every piece as it is; ordinates of
    // the other types are interpolated at the cuts.
    const bool ordinates = type != LOAD_TEMPERATURE;
    auto value = [&](double x, bool start) {
        if (!ordinates) return start ? qa : qe;
        return Interpolate(xa, xe, qa, qe, x);
    };
    // Where the reinforcement is absent, line and area loads move to the main beam, while the
    // other types are dropped: a reinforcement's weight or temperature has no meaning without it.
    auto put = [&](double x1, double x2, bool on_reinforcement) {
        const double q1 = ordinates ? value(x1, true) : qa;
        const double q2 = ordinates ? value(x2, false) : qe;
        if (on_reinforcement) Define_Line_Load_Piece(lc, type, part, x1, x2, q1, q2);
        else if (type == LOAD_LINE || type == LOAD_AREA)
            Define_Line_Load_Piece(lc, type, PART_MAIN_BEAM, x1, x2, q1, q2);
    };
    int i = Span_Index_At(xa);
    if (i < 0) return;
    double from = xa;
    bool present = Has_Reinforcement(Bar_At_Index(i), part);
    const int spans = Count_Bars() - 1;
    for (int k = i + 1; k < spans; ++k) {
        const BeamBar* b = Bar_At_Index(k);
        // A bar starting this close to the load's end makes no further cut, which would leave a
        // piece too short to keep; the current piece then runs on to xe.
        if (b->start_x >= xe - kMinPiece) break;
        const bool has = Has_Reinforcement(b, part);
        // Neighbouring bars in the same state stay in one piece, so cuts arise at changes of state
        // and not at every joint.
        if (has == present) continue;
        put(from, b->start_x, present);
        from = b->start_x;
        present = has;
    }
    put(from, xe, present);
}

Lastfall* Owner_Of(const Lastbild* picture) { return picture ? picture->owner : nullptr; }

}  // namespace

LoadInputState& Load_Input_State() {
    static LoadInputState s;
    return s;
}

// Clearing the table destroys the companion load cases it owns, so pointers obtained from
// Get_Support_Zone_Companion end here.
void Reset_Load_Input() {
    Load_Input_State().Support_Zones.clear();
    Load_Input_State().Companions.clear();
}

// Must run before the loads are defined, because they are split by the zones found here. An early
// return leaves the list empty, and then no load gets a companion share.
int Calc_Support_Edge_Positions() {
    auto& zones = Load_Input_State().Support_Zones;
    zones.clear();
    const ComponentSettings& s = Component_Settings();
    const int count = Count_Bars();
    if (count < 2) return 1;
    // Solid and joist floors of the two product types with a section table
    // (the I-joist products) are given no support zones: loads near their
    // supports count in full for the shear force.
    if (s.Component_Variant == VARIANT_FLOOR && (s.floor_kind == -1 || s.floor_kind == 2) &&
        (s.material_type[0] == MT_STEICO_JOIST || s.material_type[0] == MT_STEICO_WALL))
        return 1;
    double built_up_h = 0;
    if (s.Component_Variant == VARIANT_BUILT_UP) Get_Section_Overall_Size(nullptr, &built_up_h);
    // Half height (m) of the section on one side of a node; < 0: no zone side.
    auto half_height = [&](const BeamBar* bar) -> double {
        if (!bar) return -1;
        switch (s.Component_Variant) {
        case VARIANT_BUILT_UP: return built_up_h / 200.0;
        case VARIANT_FLOOR: return Floor_Section_Height() / 200.0;
        default:
            if (!bar->element || bar->element->main_beam_state == MAIN_BEAM_MISSING) return -1;
            return Get_Segment_Section_Height(bar) / 200.0;
        }
    };
    for (int i = 0; i < count; ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        if (!bar->element || bar->element->fixity[0] != FIXITY_RIGID) continue;
        // Half the support width in metres, from millimetres. A 120 mm support under a 40 cm
        // section at x = 3 m reaches 0.06 + 0.20 = 0.26 m to each side: the zone is 2.74 to 3.26
        // m.
        const double half_w = bar->element->support_width / 2000.0;
        // A node has the previous bar's section on its left and its own bar's on its right; the
        // last entry has nothing on its right.
        const BeamBar* left_bar = i > 0 ? Bar_At_Index(i - 1) : nullptr;
        const BeamBar* right_bar = i + 1 < count ? bar : nullptr;
        const double hl = half_height(left_bar), hr = half_height(right_bar);
        SupportZone z;
        z.x = bar->start_x;
        // At a beam end, or beside a bar without a main beam, the zone stops at the node on that
        // side.
        z.left = (i == 0 || hl < 0) ? bar->start_x : bar->start_x - (half_w + hl);
        z.right = (i == count - 1 || hr < 0) ? bar->start_x : bar->start_x + (half_w + hr);
        z.left = std::max(z.left, Bar_At_Index(0)->start_x);
        z.right = std::min(z.right, Bar_At_Index(count - 1)->start_x);
        // A zone cut off on both sides has no length and is left out.
        if (z.right > z.left) zones.push_back(z);
    }
    return 1;
}

// Pass the returned value as the next index to walk through all overlaps. Output pointers may be
// null and stay untouched when 0 is returned. For 2 to 6 m and a zone from 5.5 to 6.5 m, x is 6
// and the fractions are 0.875 and 1.
int Next_Support_Zone_Overlap(int index, double xa, double xe, double* x, double* u0, double* u1) {
    const auto& zones = Load_Input_State().Support_Zones;
    const double L = xe - xa;
    for (int i = std::max(0, index); i < static_cast<int>(zones.size()); ++i) {
        const double x1 = std::max(xa, zones[static_cast<std::size_t>(i)].left);
        const double x2 = std::min(xe, zones[static_cast<std::size_t>(i)].right);
        if (!(x2 > x1)) continue;
        if (x) *x = x2;
        if (u0) *u0 = L > 0 ? (x1 - xa) / L : 0;
        if (u1) *u1 = L > 0 ? (x2 - xa) / L : 0;
        return i + 1;
    }
    return 0;
}

int First_Support_Zone_Overlap(double xa, double xe, double* x, double* u0, double* u1) {
    return Next_Support_Zone_Overlap(0, xa, xe, x, u0, u1);
}

Lastfall* Get_Support_Zone_Companion(const Lastfall* load_case) {
    if (!load_case) return nullptr;
    auto& table = Load_Input_State().Companions;
    for (auto& entry : table)
        if (entry.load_case == load_case) {
            // The head is copied again on every lookup, so later changes to the load case's type
            // word, id or number reach an existing companion.
            entry.companion->head.type_word = load_case->head.type_word;
            entry.companion->head.id = load_case->head.id;
            entry.companion->head.value = load_case->head.value;
            return entry.companion.get();
        }
    // Entries are only added between resets, so the table size plus one is a key not yet used in
    // this table.
    const int key = static_cast<int>(table.size()) + 1;
    auto companion = Create_Lf(1, key, key, "", 0, nullptr, nullptr, nullptr);
    if (!companion) return nullptr;
    companion->head.type_word = load_case->head.type_word;
    companion->head.id = load_case->head.id;
    companion->head.value = load_case->head.value;
    // Growth of the table moves the entries but not the load cases they own, so companion pointers
    // handed out earlier stay valid.
    table.push_back(CompanionEntry{load_case, std::move(companion)});
    return table.back().companion.get();
}

double Floor_Section_Height() {
    CltProduct scratch;
    // The product's thickness is in mm, the result in cm: 120 mm gives 12.
    if (const CltProduct* p = Floor_Clt_Product(scratch); p && p->total_thickness > 0) return p->total_thickness / 10.0;
    return Component_Settings().section_height;
}

double Component_Load_Width() {
    const ComponentSettings& s = Component_Settings();
    // A CLT floor is calculated as a strip of the section width, converted from cm to m; the joist
    // spacing is already in metres.
    if (s.Component_Variant == VARIANT_FLOOR && s.floor_kind == 0) return s.section_width / 100.0;
    return s.joist_spacing;
}

namespace {

// Density [kg/m³] of a part for its self weight: its characteristic
// density, for timber (solid, glulam, LVL and the timber products) at
// least 500; panels and plates their own.
double Timber_Weight_Density(int type, int grade) {
    double rho = 0;
    Get_Material_Density(type, grade, 0, &rho, nullptr);
    // A negative type counts as timber too. A density of 350 is raised to 500, while 550 stays.
    const bool timber = type < 0 || type == MT_SOFTWOOD || type == MT_HARDWOOD || type == MT_GLULAM_EC ||
                        type == MT_GLULAM_DIN || type == MT_KERTO_S || type == MT_KERTO_Q ||
                        type == MT_LVL_SOFTWOOD || type == MT_BAUBUCHE_GL75 || type == MT_BAUBUCHE_PLATE;
    return timber ? std::max(rho, 500.0) : rho;
}

}  // namespace

double Get_Floor_Self_Weight() {
    const ComponentSettings& s = Component_Settings();
    const double b = s.section_width, h = s.section_height;
    switch (s.floor_kind) {
    // The area goes from cm² to m², and dividing by 100 turns kg into kN with 10 m/s². A 6 by 24
    // cm section at 500 kg/m³ gives 0.0144 * 500 / 100 = 0.072 kN/m.
    case -1: return h * b / 1e4 * Timber_Weight_Density(s.material_type[0], s.grade[0]) / 100.0;
    case 2: {
        // The joist and the sheathing over its spacing (m) and thickness (mm).
        double rho = 0;
        Get_Material_Density(s.sheathing_material, s.sheathing_grade, s.sheathing_thickness, &rho, nullptr);
        // Sheathing of 22 mm at 600 kg/m³ on a 0.625 m spacing adds 0.625 * 0.022 * 600 / 100 =
        // 0.0825 kN/m to the joist.
        return (h * b / 1e4 * Timber_Weight_Density(s.material_type[0], s.grade[0]) +
                Component_Load_Width() * s.sheathing_thickness / 1000.0 * rho) /
               100.0;
    }
    case 0: {
        // A CLT product: 500 kg/m3 over the thickness of its layers, on the
        // strip width.
        CltProduct scratch;
        const CltProduct* p = Floor_Clt_Product(scratch);
        // Without a product the weight is 0; the stored section height is not used instead.
        return p ? b / 1e4 * Calc_Clt_Weight(p) / 1000.0 : 0.0;
    }
    default: return 0.0;
    }
}

double Get_Built_Up_Self_Weight() {
    const ComponentSettings& s = Component_Settings();
    const int n = Section_Kind_Part_Count(s.section_kind);
    double sum = 0;
    // Each part is weighed with its own material and grade; at most three parts are counted,
    // whatever the section kind reports.
    for (int i = 0; i < n && i < 3; ++i)
        sum += s.part_area[static_cast<std::size_t>(i)] / 1e4 * Timber_Weight_Density(s.material_type[i], s.grade[i]) /
               100.0;
    return sum;
}

double Get_Beam_Self_Weight() {
    switch (Component_Settings().Component_Variant) {
    case VARIANT_BUILT_UP: return Get_Built_Up_Self_Weight();
    case VARIANT_FLOOR: return Get_Floor_Self_Weight();
    // Other variants have no automatic weight, so an automatic self weight load on them is applied
    // with the value 0.
    default: return 0.0;
    }
}

namespace {

// Cross-section area (m²) that the calculation gives the part on the bar
// that contains x: the area the solver multiplies a specific weight by.
double Part_Area_At(int part, double x) {
    const int i = Span_Index_At(x);
    if (i < 0) return 0.0;
    const BeamBar* bar = Bar_At_Index(i);
    if (!bar) return 0.0;
    if ((part == PART_LEFT_REINFORCEMENT || part == PART_RIGHT_REINFORCEMENT) && !Has_Reinforcement(bar, part))
        return 0.0;
    StdSectionInput in;
    Init_Section_Input(in);
    // The area comes from the section input built for the calculation, so the weight shown for a
    // load agrees with the one applied.
    Define_Bar_Section_Input(*bar, in);
    if (part == PART_LEFT_REINFORCEMENT) return in.v[static_cast<int>(SI_LEFT) + static_cast<int>(SR_A_START)];
    if (part == PART_RIGHT_REINFORCEMENT) return in.v[static_cast<int>(SI_RIGHT) + static_cast<int>(SR_A_START)];
    return in.v[SI_A_START];
}

}  // namespace

double Get_Self_Weight_Per_Length(int type, int part, double specific_weight, double x) {
    if (type == LOAD_SELF_WEIGHT_AUTO) return Get_Beam_Self_Weight();
    if (type != LOAD_SELF_WEIGHT) return 0.0;
    // A specific weight of 5 kN/m³ on 0.0144 m² gives 0.072 kN/m. The automatic type above depends
    // on neither the part nor x.
    return specific_weight * Part_Area_At(part, x);
}

double Get_Floor_Self_Weight_Checked() {
    // Get_Floor_Self_Weight looks at the floor kind alone, so without this test another variant
    // could report a weight from its stored floor fields.
    return Component_Settings().Component_Variant == VARIANT_FLOOR ? Get_Floor_Self_Weight() : 0.0;
}

// A load's own load case takes precedence over the owner of its picture; a load with neither is
// skipped.
void Define_Line_Load_On_Solver(const LineLoad& l) {
    const Lastfall* lc = l.load_case ? l.load_case : Owner_Of(l.picture);
    if (!lc) return;
    const int type = Load_Category(l.kind);
    const int part = l.load_target;
    const double x0 = l.x_start, L = l.length;
    // A ramp load rises to qa over dist_a, stays there and falls over dist_e; qe plays no part.
    // With L = 6, dist_a = 1 and dist_e = 2, the pieces are 0 to 1, 1 to 4 and 4 to 6. A triangle
    // has no middle piece.
    if (Is_Ramp_Load(l.kind)) {
        const double a = l.dist_a, b = l.dist_e;
        if (a > kMinPiece) Define_Line_Load_Range(lc, type, part, x0, x0 + a, 0.0, l.qa);
        if (L - a - b > kMinPiece) Define_Line_Load_Range(lc, type, part, x0 + a, x0 + L - b, l.qa, l.qa);
        if (b > kMinPiece) Define_Line_Load_Range(lc, type, part, x0 + L - b, x0 + L, l.qa, 0.0);
        return;
    }
    if (L > kMinPiece) Define_Line_Load_Range(lc, type, part, x0, x0 + L, l.qa, l.qe);
}

// Settles part and position before anything is defined, because a point load cannot be cut like a
// line load: it is moved to a nearby reinforcement end, put on the main beam or dropped.
void Define_Point_Load_On_Solver(const PointLoad& p) {
    const Lastfall* lc = p.load_case ? p.load_case : Owner_Of(p.picture);
    if (!lc) return;
    const int type = Load_Category(p.kind);
    int part = p.load_target;
    double x = p.x;
    if (part == PART_LEFT_REINFORCEMENT || part == PART_RIGHT_REINFORCEMENT) {
        const int i = Span_Index_At(x);
        const BeamBar* bar = i >= 0 ? Bar_At_Index(i) : nullptr;
        if (!Has_Reinforcement(bar, part)) {
            const BeamBar* prev = i > 0 ? Bar_At_Index(i - 1) : nullptr;
            const BeamBar* next = bar ? Next_Bar(bar) : nullptr;
            // The last bar entry is the end node, so the next bar is a span only if another one
            // follows it.
            const bool next_is_span = next && Next_Bar(next);
            // Span_Index_At assigns a joint to the span on its right. A load at the end of a
            // reinforcement would thus miss it, so it is set on the joint, where the previous
            // bar's reinforcement still exists.
            if (bar && prev && Has_Reinforcement(prev, part) && x - bar->start_x <= kMinPiece) {
                x = bar->start_x;
            } else if (bar && next_is_span && Has_Reinforcement(next, part) &&
                       bar->start_x + bar->length - x <= kMinPiece) {
                x = bar->start_x + bar->length;
            } else if (type == POINT_SINGLE || type == POINT_TRANSVERSE_LINE) {
                part = PART_MAIN_BEAM;
            } else {
                return;
            }
        }
    }
    const int w = W_Of(part), rot = Rot_Of(part);
    Vec v{};
    if (type == POINT_SUPPORT_DEFORMATION) {
        // Imposed like a temperature load: gamma_M times on the design stiffnesses.
        const double gm = Stiffness_Partial_Factor();
        // Both values are given in thousandths: 5 becomes 0.005 before the partial factor is
        // applied.
        v[w] = p.value_1 * 0.001 * gm;
        v[rot] = p.value_2 * 0.001 * gm;
        Std_DefineSupportDisplacement(Ref(lc), x, v);
        return;
    }
    const double factor = type == POINT_TRANSVERSE_LINE ? Component_Load_Width() : 1.0;
    v[w] = p.value_1 * factor;
    v[rot] = p.value_2 * factor;
    Std_DefinePointLoad(Ref(lc), x, v);
    if (part != PART_TOP_FACE) return;
    for (const SupportZone& z : Load_Input_State().Support_Zones)
        if (z.left <= x && x <= z.right) {
            if (Lastfall* c = Get_Support_Zone_Companion(lc)) Std_DefinePointLoad(Ref(c), x, v);
            break;
        }
}

// Run once after each solve: the results are changed in place, so a second call would subtract the
// share again.
void Apply_Support_Zone_Correction() {
    SolverResultSet& r = Beam_Results_For_Update();
    const int off = Get_Result_Component_Offset(RC_DEFLECTION, 1);
    if (off < 0 || r.count <= 0) return;
    for (const auto& entry : Load_Input_State().Companions) {
        const int a = Find_Solver_Load_Case_Slot(Ref(entry.load_case));
        const int c = Find_Solver_Load_Case_Slot(Ref(entry.companion.get()));
        // If either load case is missing from the solved slots, the pair is skipped and its shear
        // force keeps the full load.
        if (a < 0 || c < 0) continue;
        // Just this one column is reduced, point by point, so the other result components keep the
        // full load. A shear force of 12 with a companion share of 1.5 becomes 10.5.
        for (int j = 0; j < r.count; ++j) r.at(a, j, off) -= r.at(c, j, off);
    }
}
