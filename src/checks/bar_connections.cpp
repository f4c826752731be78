// The connections of a bar: from the bar's fastener data and the component
// settings the connection step forms the input of every joint the bar has (each
// lateral reinforcement to the main beam, or the one or two joints between the
// parts of a built-up section), designs it and keeps input, result, message
// code and hole values in the bar's element.

#include "checks/bar_connections.h"

#include "checks/point_records.h"
#include "connections/conn_bar_slots.h"
#include "connections/conn_connection.h"
#include "connections/conn_joint_values.h"
#include "connections/conn_predicates.h"
#include "materials/fastener_catalogue.h"
#include "model/bar_section_kind.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "sheetdata/check_params.h"
#include "sheetdata/steel_profiles.h"

namespace {

// Material type of a joint member whose hole Write_Hole_Values works out as a hole in a plate.
// Members of other types go through the fastener hole calculation for the given thickness.
constexpr int kSteelPlateType = 12;
constexpr int kStaple = 1;

// The design code's differences between the twins.
struct Twin {
    // Read in two places: Fill_Common_Fields passes on the stainless flag only when it is set, and
    // Design_Side then limits staples to one shear plane as well.
    bool ec5 = false;
};

// Service-class index (0..2) and partial factor of the check parameters.
struct CheckValues {
    // Zero-based, while the joint input counts from 1: Fill_Common_Fields adds 1, so index 0
    // becomes service class 1.
    int service_class_index = 0;
    double gamma_M = 1.3;
};

// Each pointer is tested on its own, so a parameter that is absent leaves its default (index 0,
// factor 1.3) without affecting the other. The callers read the values once per bar, so both of
// its joints are designed with the same ones.
CheckValues Read_Check_Values() {
    const CheckParamPtrs p = Get_Check_Params();
    CheckValues v;
    if (p.service_class) v.service_class_index = *p.service_class;
    if (p.gamma_m_persistent) v.gamma_M = *p.gamma_m_persistent;
    return v;
}

// Diameter of the connector bolt from the bolt list.
double Bolt_Size(int index) { return Get_Fastener_Diameter(kFastenerBolt, index); }

// The fields every joint of the bar shares, from the element's fastener data.
void Fill_Common_Fields(const TimberElement& e, const Twin& twin, const CheckValues& cv, int kind,
                        ConnectionInput& in) {
    // The kind comes from the caller and not from the element, because Design_Side may have mapped
    // it to another one for the reinforcement at hand. The strength chosen below depends on this
    // mapped kind too.
    in.fastener_kind = kind;
    in.catalogue_entry = e.type_index;
    in.predrilled = Fastener_Predrilled(e);
    in.fitted_bolt = e.fitted_bolt;
    in.threaded_rod = e.threaded_rod;
    in.predrill_le_core = Fastener_Predrilled_Within_Core(e);
    in.species_restricted = e.species_spruce;
    in.douglas_fir = e.species_douglas;
    in.fibre_saturated = e.fibre_saturation;
    in.rope_effect = e.rope_effect;
    in.method = e.calc_method;
    in.service_class_1 = in.service_class_2 = cv.service_class_index + 1;
    in.d = e.d;
    in.d1 = e.further_length;
    in.dk = e.dk;
    in.length = e.l;
    in.l_ef = e.lef_fastener;
    in.d_bolt = Bolt_Size(e.bolt_diameter_index);
    in.steel_grade = e.bolt_steel_grade;
    // The element's washer diameter is used only in automatic mode; otherwise -1 is passed, which
    // cannot be mistaken for a real diameter.
    in.washer_d = e.washer_auto ? e.detail_auto : -1.0;
    // Wood screws, staples and special nails bring their own tensile strength from the element;
    // the remaining kinds are designed with a fixed 600.
    in.f_uk = (Is_Wood_Screw(kind) || kind == kStaple || Is_Special_Nail(kind)) ? e.fu_k : 600.0;
    in.screw_angle = 90.0;
    in.gamma_M_1 = in.gamma_M_2 = cv.gamma_M;
    in.gamma_M_steel = 1.1;
    if (twin.ec5) in.stainless = e.fastener_steel;
}

// Thickness [cm] of a reinforcement side: the board or plate thickness, or
// the plate thickness (web) of a U or L profile.
double Side_Thickness(const ReinforcementSide& side) {
    if (side.kind == REINF_U || side.kind == REINF_L) return side.profile.values[2];
    return side.b;
}

// A timber side keeps its grade in profile_index. Other sides take the steel grade, of which only
// the low 16 bits are the grade: 0x00020003 gives 3.
int Side_Grade(const ReinforcementSide& side, int steel_grade) {
    return side.kind == REINF_TIMBER ? side.profile_index : (steel_grade & 0xFFFF);
}

// Hole diameter and area of one member into the result's caller values.
void Write_Hole_Values(const ConnectionInput& in, int bolt_index, int material_type, double t, int d_index,
                       int area_index, ConnectionResult& out) {
    const int kind = in.fastener_kind;
    if (material_type == kSteelPlateType) {
        double hole_d = 0.0;
        // The call returns the area and delivers the diameter through the pointer, so both entries
        // of a plate come from the same calculation.
        out.caller_values[static_cast<std::size_t>(area_index)] = Calc_Plate_Hole_Area(
            kind, in.catalogue_entry, bolt_index, in.predrilled, in.fitted_bolt, t, &hole_d);
        out.caller_values[static_cast<std::size_t>(d_index)] = hole_d;
    } else {
        // Only the area is written for a member that is not a plate; the entry at d_index stays as
        // the result already holds it.
        out.caller_values[static_cast<std::size_t>(area_index)] =
            Calc_Fastener_Hole_Area(kind, in.d, in.catalogue_entry, bolt_index, in.predrilled, in.fitted_bolt, t);
    }
}

// One reinforcement joint (side member 1: the reinforcement, member 2: the
// main beam).
void Design_Side(const TimberElement& e, const Twin& twin, const CheckValues& cv, const ReinforcementSide& side,
                 int steel_grade, bool both_sides, double angle, ConnectionSlot& slot) {
    const ComponentSettings& c = Component_Settings();
    // The mapping depends on the kind of this side, so the left and right joints of one bar can
    // end up with different fastener kinds.
    const int kind = Map_Fastener_Type(side.kind, e.fastener_kind);
    ConnectionInput& in = slot.input;
    Fill_Common_Fields(e, twin, cv, kind, in);
    in.alpha_1 = in.alpha_2 = angle;
    in.material_type_1 = side.material_type;
    in.grade_1 = Side_Grade(side, steel_grade);
    // Section and board sizes are in cm, the joint input takes mm: a 2.7 cm board becomes 27.
    in.t1 = 10.0 * Side_Thickness(side);
    in.material_type_2 = c.material_type[0];
    in.grade_2 = c.grade[0];
    in.t2 = 10.0 * c.section_width;
    // With reinforcements on both sides a fastener crosses two joints, hence two planes. The next
    // step takes this back to one for nails and screws, and under EC5 for staples: a bolt through
    // both sides keeps 2, a nail gets 1.
    in.shear_planes = both_sides ? 2 : 1;
    if (Is_Nail_Or_Screw(kind) || (twin.ec5 && kind == kStaple)) in.shear_planes = 1;
    slot.code = Calc_Connection(in, slot.result);
    // The hole values go into the same result object that Calc_Connection fills, so they are
    // written after it and the design cannot overwrite them.
    Write_Hole_Values(in, e.bolt_diameter_index, in.material_type_2, in.t2, HOLE_D_MAIN, HOLE_AREA_MAIN, slot.result);
    Write_Hole_Values(in, e.bolt_diameter_index, in.material_type_1, in.t1, HOLE_D_SIDE, HOLE_AREA_SIDE, slot.result);
}

// The return value only says that there was a reinforcement. Whether a joint failed stands in the
// code of its own slot, and the slot of a side without reinforcement is not touched.
int Reinforcement_Joints(TimberElement& e, const Twin& twin, double angle) {
    const bool left = e.left.kind != REINF_NONE;
    const bool right = e.right.kind != REINF_NONE;
    if (!left && !right) return 0;
    const CheckValues cv = Read_Check_Values();
    if (left) Design_Side(e, twin, cv, e.left, e.steel_grade_left, left && right, angle, e.connections.left);
    if (right) Design_Side(e, twin, cv, e.right, e.steel_grade_right, left && right, angle, e.connections.right);
    return 1;
}

// Members of a joint of a built-up section: part indices and whether the
// thickness is the part's width (side by side) or its height (stacked).
struct JointMembers {
    // Indices into the part arrays of the component settings and section dimensions. Part_1
    // becomes member 1 of the joint and part_2 member 2, so their order decides which thickness is
    // t1.
    int part_1 = 0, part_2 = 0;
    bool widths = false;  // also: two shear planes possible
};

// False means that the section kind has no joint, and m is then left unchanged.
bool Joint_1_Members(int kind, int nailing, JointMembers& m) {
    switch (kind) {
        // Here the nailing side decides the order: with 1 the fastener joint starts from part 0,
        // with any other value from part 1.
        case 1: m = nailing == 1 ? JointMembers{0, 1, false} : JointMembers{1, 0, false}; return true;
        case 2: case 3: case 5: case 7: m = {1, 0, false}; return true;
        case 4: case 6: m = {1, 0, true}; return true;
        case 8: m = {0, 1, true}; return true;
        default: return false;
    }
}

// The second joint ties part 2 to part 0. It repeats the orientation of the first one, so kind 8
// again has part 0 as member 1.
bool Joint_2_Members(int kind, JointMembers& m) {
    switch (kind) {
        case 2: case 5: case 7: m = {2, 0, false}; return true;
        case 6: m = {2, 0, true}; return true;
        case 8: m = {0, 2, true}; return true;
        default: return false;
    }
}

// Returns the number of shear planes and not the message code, which the caller has to read from
// the slot.
int Design_Joint(const TimberElement& e, const Twin& twin, const CheckValues& cv, const JointMembers& m,
                 ConnectionSlot& slot) {
    const ComponentSettings& c = Component_Settings();
    const SectionPartDimensions dims = Get_Section_Part_Dimensions(c);
    auto thickness = [&](int part) {
        const std::size_t p = static_cast<std::size_t>(part);
        return 10.0 * (m.widths ? dims.width[p] : dims.height[p]);
    };
    ConnectionInput& in = slot.input;
    Fill_Common_Fields(e, twin, cv, e.fastener_kind, in);
    // The force in a joint between the parts runs along the grain of both, so the bar's angle
    // argument plays no role here.
    in.alpha_1 = in.alpha_2 = 0.0;
    in.crown_angle_1 = in.crown_angle_2 = e.staple_angle;
    in.material_type_1 = c.material_type[static_cast<std::size_t>(m.part_1)];
    in.grade_1 = c.grade[static_cast<std::size_t>(m.part_1)];
    in.t1 = thickness(m.part_1);
    in.material_type_2 = c.material_type[static_cast<std::size_t>(m.part_2)];
    in.grade_2 = c.grade[static_cast<std::size_t>(m.part_2)];
    in.t2 = thickness(m.part_2);
    // Two planes need parts side by side and a fastener that passes both and reaches at least 4 d
    // further. With t1 = 40, t2 = 60 and d = 6 the limit is 124: a length of 130 gives 2, a length
    // of 120 gives 1.
    in.shear_planes = m.widths && in.t1 + in.t2 + 4.0 * in.d <= in.length ? 2 : 1;
    in.result_in_kN = 0;
    slot.code = Calc_Connection(in, slot.result);
    return in.shear_planes;
}

int Built_Up_Joints(TimberElement& e, const Twin& twin, int* planes_1, int* planes_2) {
    const ComponentSettings& c = Component_Settings();
    const int kind = Bar_Section_Kind(c, &e);  // a bar without its doubling has no joint
    JointMembers m;
    if (!Joint_1_Members(kind, e.layout_int, m)) return 0;
    const CheckValues cv = Read_Check_Values();
    const int p1 = Design_Joint(e, twin, cv, m, e.connections.joint_1);
    // Written before the code is tested, so the caller learns the planes of joint 1 even when its
    // design fails.
    if (planes_1) *planes_1 = p1;
    if (e.connections.joint_1.code != 0) return e.connections.joint_1.code;
    // Joint_2_Members overwrites m, which is possible only because joint 1 is finished with it.
    if (Is_Section_Kind_2_Or_5_To_8(kind) && Joint_2_Members(kind, m)) {
        const int p2 = Design_Joint(e, twin, cv, m, e.connections.joint_2);
        // Written only when a second joint exists; otherwise the caller's variable keeps its value
        // and should be set beforehand.
        if (planes_2) *planes_2 = p2;
    }
    return 1;
}

// The angle matters only to the reinforced beam and the plane pointers only to the built-up
// section.
int Calc_Bar_Connections_Of(const Twin& twin, TimberElement& e, double angle, int* planes_1, int* planes_2) {
    switch (Component_Settings().Component_Variant) {
        case VARIANT_REINFORCED_BEAM: return Reinforcement_Joints(e, twin, angle);
        case VARIANT_BUILT_UP: return Built_Up_Joints(e, twin, planes_1, planes_2);
        default: return 1;
    }
}

}  // namespace

int Nchw1052_Calc_Bar_Connections(TimberElement& element, double angle, int* planes_1, int* planes_2) {
    return Calc_Bar_Connections_Of(Twin{false}, element, angle, planes_1, planes_2);
}

int NchwEC5_Calc_Bar_Connections(TimberElement& element, double angle, int* planes_1, int* planes_2) {
    return Calc_Bar_Connections_Of(Twin{true}, element, angle, planes_1, planes_2);
}

int Calc_Bar_Connections(TimberElement& element, double angle, int* planes_1, int* planes_2) {
    return Design_Code_Is_EC5()
               ? NchwEC5_Calc_Bar_Connections(element, angle, planes_1, planes_2)
               : Nchw1052_Calc_Bar_Connections(element, angle, planes_1, planes_2);
}

// The element is only read. Whether both sides are reinforced is still taken from it, so a bolt
// joint asked for alone gets the same two shear planes as in the full run. The result 1 does not
// report success; the design's message is in slot.code.
int Design_Bar_Reinforcement_Joint(const TimberElement& e, int side, double angle, ConnectionSlot& slot) {
    const ReinforcementSide* s = side == 0 ? &e.left : side == 2 ? &e.right : nullptr;
    if (!s || s->kind == REINF_NONE) return 0;
    const Twin twin{Design_Code_Is_EC5()};
    const bool both = e.left.kind != REINF_NONE && e.right.kind != REINF_NONE;
    Design_Side(e, twin, Read_Check_Values(), *s, side == 0 ? e.steel_grade_left : e.steel_grade_right, both,
                angle, slot);
    return 1;
}

void Install_Bar_Connection_Dispatch() {
    NormDispatch& d = Norm_Dispatch();
    // The dispatch entry drops the return value, so its callers find the outcome in the connection
    // slots of the element.
    d.ec5.bar_connections = [](TimberElement& e, double angle, int* p1, int* p2) {
        NchwEC5_Calc_Bar_Connections(e, angle, p1, p2);
    };
    d.din1052.bar_connections = [](TimberElement& e, double angle, int* p1, int* p2) {
        Nchw1052_Calc_Bar_Connections(e, angle, p1, p2);
    };
}
