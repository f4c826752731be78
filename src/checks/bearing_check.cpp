// Compression perpendicular to the grain at the supports of the beam (DIN EN
// 1995-1-1 6.1.5 and DIN 1052 10.2.4): which part of the section rests on the
// support with its bearing width, kmod, kc,90 and fc,90,k, and the check of one
// support point whose governing result over the load collectives and classes
// stays in the check block's support arrays.

#include "checks/bearing_check.h"

#include <algorithm>

#include "checks/bearing_support.h"
#include "checks/check_notes.h"
#include "checks/result_buffers.h"
#include "connections/conn_joint_values.h"
#include "materials/clt.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "sheetdata/check_params.h"
#include "model/timber_element.h"

namespace {

// Shared by the checks of both codes. It only grows from one support to the next, so it has to be
// reset before a run whose maximum is wanted.
double g_support_pressure_max = 0;

struct PartBearing {
    double width = 0, kmod = 0, kc90 = 0, fc90_k = 0;
};

// Out-of-range parts are clamped to 0..2 instead of reading past the table. Without parameters
// kmod is 0, which also makes a design strength formed from it 0.
double Part_Kmod(const PointCheckParams* p, int part) {
    return p ? p->part_kmod[static_cast<std::size_t>(std::clamp(part, 0, 2))] : 0.0;
}

// kc,90 of a bearing part of height h (cm): DIN EN 1995 with l = h, DIN 1052
// with l = 2 h.
double Kc90(bool ec5, int type, double h) {
    // For h = 20 cm the rule is asked with l = 200 and h = 200 under EC5, but with l = 400 and h =
    // 200 under DIN 1052.
    return ec5 ? Get_Kc90(type, 10 * h, 10 * h, 0) : Get_Kc90(type, 20 * h, 10 * h, 0);
}

// The width factor is 2 where a part counts twice in the bearing width: a part 8 cm wide then
// gives 2 * 10 * 8 = 160 mm. The stored strength is divided by 1000 to reach N/mm², so 2500
// becomes 2.5.
PartBearing Part_Values(bool ec5, const ComponentSettings& c, const SectionPartDimensions& d,
                        const PointCheckParams* p, int part, double width_factor) {
    const std::size_t i = static_cast<std::size_t>(part);
    return {width_factor * 10 * d.width[i], Part_Kmod(p, part), Kc90(ec5, c.material_type[i], d.height[i]),
            c.part[i].fc90_k / 1000};
}

void Put(BearingValues& out, int k, const PartBearing& v) {
    const std::size_t i = static_cast<std::size_t>(k);
    out.width[i] = v.width;
    out.kmod[i] = v.kmod;
    out.kc90[i] = v.kc90;
    out.fc90_k[i] = v.fc90_k;
}

// The parts of a built-up section that rest on the support, by section kind.
void Built_Up_Bearing(bool ec5, const PointCheckParams* p, int bearing_part, BearingValues& out) {
    const ComponentSettings& c = Component_Settings();
    const SectionPartDimensions d = Get_Section_Part_Dimensions(c);
    // Entry 0 is the part whose width, strength and k_c,90 enter the pressure check, so the order
    // of the Put calls matters. Entries not put here stay 0, because the callers clear the output
    // first.
    switch (c.section_kind) {
    case 0: case 1: case 3: case 4:
        Put(out, 0, Part_Values(ec5, c, d, p, 0, 1));
        break;
    case 2: case 5: case 7:
        Put(out, 0, Part_Values(ec5, c, d, p, 2, 1));
        break;
    case 6:
        Put(out, 0, Part_Values(ec5, c, d, p, 0, 1));
        // A bearing part of -1 adds the second entry, part 2 with double width, beside the web in
        // entry 0.
        if (bearing_part == -1) Put(out, 1, Part_Values(ec5, c, d, p, 2, 2));
        break;
    case 8:
        // Unlike kind 6, part 2 leads here when the bearing part is -1, and part 0 with double
        // width moves to entry 1. With any other value part 0 bears alone.
        if (bearing_part == -1) {
            Put(out, 0, Part_Values(ec5, c, d, p, 2, 1));
            Put(out, 1, Part_Values(ec5, c, d, p, 0, 2));
        } else {
            Put(out, 0, Part_Values(ec5, c, d, p, 0, 2));
        }
        break;
    default:
        break;
    }
}

// A beam (with lateral reinforcements) bears with its width b and height H.
void Beam_Bearing(bool ec5, const PointCheckParams* p, BearingValues& out) {
    const ComponentSettings& c = Component_Settings();
    const PartBearing v{10 * c.section_width, p ? p->kmod : 0.0, Kc90(ec5, c.material_type[0], c.section_height),
                        c.part[0].fc90_k / 1000};
    // One cross-section bears, so both entries get the same values and a reader of either finds
    // the right ones.
    Put(out, 0, v);
    Put(out, 1, v);
}

void Floor_Bearing(const PointCheckParams* p, BearingValues& out) {
    const ComponentSettings& c = Component_Settings();
    const double kmod = p ? p->kmod : 0.0;
    const int type = c.material_type[0];
    // Joist floors are treated like a beam, always with the EC5 rule. The types -13 and -12 are
    // left out because their support resistance is handled separately in
    // NchwEC5_Check_Support_Pressure; for these floor kinds the output stays 0.
    if ((c.floor_kind == 1 || c.floor_kind == 2 || c.floor_kind == -1) && type != -13 && type != -12) {
        const PartBearing v{10 * c.section_width, kmod, Kc90(true, type, c.section_height), c.part[0].fc90_k / 1000};
        Put(out, 0, v);
        Put(out, 1, v);
        return;
    }
    if (c.floor_kind != 0) return;
    CltProduct user;
    const CltProduct* product = nullptr;
    if (c.user_clt_material) {
        // A copy is taken because the layer positions are written into the product, and the
        // component settings must not change through a mere query. The pointer to this local copy
        // is used only inside the function.
        user = c.clt;
        Calc_Clt_Layer_Positions(&user, c.top_layer_direction);
        product = &user;
    } else {
        product = Get_Clt_Product(static_cast<unsigned>(c.floor_ints[0]), c.floor_ints[1]);
    }
    // The layer count is checked against the array before it serves as an index; a missing or
    // unusable product leaves the output 0.
    if (!product || product->layer_count < 1 || product->layer_count > static_cast<int>(product->layers.size()))
        return;
    // The outermost layer at the end of the list provides type, thickness and strength; the other
    // layers do not enter the bearing values.
    const CltLayer& last = product->layers[static_cast<std::size_t>(product->layer_count - 1)];
    double fc90 = last.fc90_k;
    if (c.user_clt_material) {
        double values[6] = {};
        Get_Material_Strength(last.material_type, last.grade, 2, 6, last.thickness, last.thickness, &values[0],
                              &values[1], &values[2], &values[3], &values[4], &values[5]);
        // For a user-defined product the strength comes from the material of the layer, as the
        // fifth of the six values, and replaces the one stored with the layer.
        fc90 = values[4];
    }
    const PartBearing v{10 * c.section_width, kmod, Get_Kc90(last.material_type, last.thickness, last.thickness, 0),
                        fc90 / 1000};
    Put(out, 0, v);
    Put(out, 1, v);
}

// Sets *bar in every case, to null for an index outside the buffer. A bar without an element still
// comes back through it, while the function itself returns null.
const TimberElement* Element_At(const ResultBuffer& b, int i, const BeamBar** bar) {
    *bar = i >= 0 && static_cast<std::size_t>(i) < b.bar_support.size() ? b.bar_support[static_cast<std::size_t>(i)]
                                                                        : nullptr;
    return *bar ? (*bar)->element.get() : nullptr;
}

// The bearing record of support `index`: the buffer's, evaluated for this
// design code when the buffer was made; a buffer of the other code's run
// gets one evaluated here.
const SupportBearing& Bearing_Of(const ResultBuffer& b, int index, const BeamBar* bar, bool ec5,
                                 SupportBearing& local) {
    // The returned reference may point into `local`, so the caller's object has to live as long as
    // the reference is used.
    const std::size_t i = static_cast<std::size_t>(index);
    if (i < b.bearing.size() && b.bearing[i].evaluated && b.bearing[i].ec5 == ec5) return b.bearing[i];
    local = Evaluate_Support_Bearing(bar, ec5);
    return local;
}

struct SupportResult {
    double force = 0;
    BearingValues v;
    std::array<double, 2> fc90_d{};
    double sigma = 0, width_2 = 0, contact = 0, resistance = 0, u = 0;
};

// A row is written together, so force, strengths, stress and utilisation belong to the same load
// case. The force changes its sign, since pressure is negative in the block but positive in the
// results.
void Store(ResultBlock& block, std::size_t i, const SupportResult& r) {
    auto at = [&](int k) -> double& { return block[STORE_SUPPORT + k][i]; };
    at(SR_FORCE) = -r.force;
    at(SR_KMOD_1) = r.v.kmod[0];
    at(SR_KMOD_2) = r.v.kmod[1];
    at(SR_KC90_1) = r.v.kc90[0];
    at(SR_KC90_2) = r.v.kc90[1];
    at(SR_FC90K_1) = r.v.fc90_k[0];
    at(SR_FC90K_2) = r.v.fc90_k[1];
    at(SR_FC90D_1) = r.fc90_d[0];
    at(SR_FC90D_2) = r.fc90_d[1];
    at(SR_SIGMA) = r.sigma;
    at(SR_RESERVED) = 0;
    at(SR_WIDTH) = r.v.width[0];
    at(SR_CONTACT) = r.contact;
    at(SR_UTILISATION) = r.u;
}

// The index and the number of arrays are tested before the utilisation array is touched, so an
// undersized block gives false instead of an access out of range.
bool Valid_Index(const ResultBuffer& b, const ResultBlock& block, int i) {
    return i >= 0 && i < b.n_s && block.Count() > MAX_SUPPORT &&
           static_cast<std::size_t>(i) < block[SUPPORT_UTILISATION].size();
}

// Steps shared by both codes once the contact length and bearing values
// are known: design strength, stress, utilisation, kept when it governs.
void Check_Pressure(ResultBlock& block, std::size_t i, SupportResult& r, double gamma_m) {
    // Written as a negated comparison below so that an area that is not a number also ends here
    // with utilisation 0.
    const double area = r.v.width[0] * r.contact;
    if (!(area > 0)) {
        block[SUPPORT_UTILISATION][i] = 0;
        return;
    }
    // A partial factor of 0 stands for none given and is replaced by 1, which avoids a division by
    // zero.
    const double gm = gamma_m != 0 ? gamma_m : 1.0;
    r.fc90_d[0] = r.v.kmod[0] * r.v.fc90_k[0] / gm;
    r.fc90_d[1] = r.v.kmod[1] * r.v.fc90_k[1] / gm;
    // The minus turns the negative support force into a positive stress, and 1000 converts kN to
    // N. A force of -20 on 100 x 200 mm gives 1.0 N/mm². With kmod 0.8, f_c,90,k 2.5 and factor
    // 1.3 the strength is 1.54, and with k_c,90 1.5 the utilisation is about 0.43.
    r.sigma = -1000 * r.force / area;
    const double denom = r.fc90_d[0] * r.v.kc90[0];
    // Without a positive resistance the ratio has no meaning; the failure value makes the support
    // stand out, and the note tells why.
    r.u = denom > 0 ? r.sigma / denom : FAILED_UTILISATION;
    if (!(denom > 0))
        Add_Check_Note(CheckGroup::LoadBearing, CheckNoteKind::Undetermined,
                       "Auflagerpressung: die Druckfestigkeit quer zur Faser f_c,90,d k_c,90 ist nicht positiv");
    // Only a strictly larger utilisation replaces the row, so among equal cases the first one
    // stays. An uplift force gives a negative value and does not displace a stored 0.
    if (r.u > block[SUPPORT_UTILISATION][i]) Store(block, i, r);
}

// A support whose bearing width was never given (0, as a new component's
// supports stand until the user enters theirs): the bearing check cannot be
// made there. That is said with the support's name, instead of a check on
// a stand-in width or a silent utilisation of 0; its row stays empty.
bool Width_Missing(ResultBlock& block, std::size_t i, const TimberElement& e, const BeamBar* bar, int index) {
    if (e.support_width > 0) return false;
    // The label uses the bar's own number when it has one, otherwise the position counted from 1.
    const std::string label = Support_Label(bar && bar->number >= 1 ? bar->number : index + 1);
    Add_Check_Note(CheckGroup::LoadBearing, CheckNoteKind::Undetermined,
                   "Auflagerpressung: Lager " + label + " hat keine Lagerbreite");
    block[STORE_SUPPORT + SR_CONTACT][i] = 0;
    block[SUPPORT_UTILISATION][i] = 0;
    return true;
}

}  // namespace

// Returned by reference, so a caller can also set the maximum and not only read it.
double& Support_Pressure_Max() { return g_support_pressure_max; }
void Reset_Support_Pressure_Max() { g_support_pressure_max = 0; }
double Max_Bearing_Utilisation() { return g_support_pressure_max; }

int NchwEC5_Get_Bearing_Values(const PointCheckParams* params, int bearing_part, BearingValues& out) {
    // Cleared first, because the branches fill only the entries that apply and a reused object
    // would otherwise keep old ones.
    out = BearingValues{};
    switch (Component_Settings().Component_Variant) {
    case VARIANT_REINFORCED_BEAM: Beam_Bearing(true, params, out); break;
    case VARIANT_BUILT_UP: Built_Up_Bearing(true, params, bearing_part, out); break;
    case VARIANT_FLOOR: Floor_Bearing(params, out); break;
    default: break;
    }
    return 1;
}

int Nchw1052_Get_Bearing_Values(const PointCheckParams* params, int bearing_part, BearingValues& out) {
    out = BearingValues{};
    // A beam with lateral reinforcements bears with its own b and H, as
    // under DIN EN 1995; the part table belongs to built-up sections.
    if (Component_Settings().Component_Variant == VARIANT_REINFORCED_BEAM)
        Beam_Bearing(false, params, out);
    else
        Built_Up_Bearing(false, params, bearing_part, out);
    return 1;
}

// The result 0 means that the index or its element is not usable. A support without a bearing
// width returns 1, since it was dealt with by a note, but it leaves the overall maximum untouched.
int NchwEC5_Check_Support_Pressure(int, const ResultBuffer& buffer, ResultBlock& block,
                                   const PointCheckParams& params, int index) {
    if (!Valid_Index(buffer, block, index)) return 0;
    const std::size_t i = static_cast<std::size_t>(index);
    const BeamBar* bar = nullptr;
    // The const is removed because the I-joist branch writes its resistance back into the element.
    TimberElement* e = const_cast<TimberElement*>(Element_At(buffer, index, &bar));
    if (!e) return 0;
    const ComponentSettings& c = Component_Settings();
    const int type = c.material_type[0];
    const bool ijoist_floor = c.Component_Variant == VARIANT_FLOOR && (type == -13 || type == -12);
    // A missing width is reported only when the bearing check is switched on, and not for I-joist
    // floors, which take the separate path below.
    if (c.bearing_check && !ijoist_floor && Width_Missing(block, i, *e, bar, index)) return 1;
    SupportBearing local;
    const SupportBearing& bearing = Bearing_Of(buffer, index, bar, true, local);
    const double a = bearing.contact.l;
    // I-joists are judged by the geometric contact length, since their table is graded by it; the
    // other members use the effective length.
    block[STORE_SUPPORT + SR_CONTACT][i] = ijoist_floor ? a : bearing.contact.lef;
    SupportResult r;
    r.force = block[SUP_V_MAIN][i];
    r.contact = bearing.contact.lef;
    NchwEC5_Get_Bearing_Values(&params, e->bearing_part, r.v);
    // Replaces the value of the material by that of the support's record, which may have been
    // entered by the user. It has to follow Get_Bearing_Values, which overwrites the whole
    // structure.
    r.v.kc90 = bearing.kc90;

    if (ijoist_floor) {
        double R = 0, u = 0;
        if (type == -13) {
            const double kmod = Get_Kmod_Solid(Service_Class_In_Force(), params.duration_class);
            const I_Joist_Product* p = Find_I_Joist_Key(type, c.grade[0]);
            int pair = -1;
            // Without a neighbour on either side the contact length selects columns 3 to 5,
            // otherwise 0 to 2, each group with its own limits in mm. A length of 60 gives 3 in
            // the first case and 1 in the second; below 45 or 35 there is no column.
            if (!e->bearing_neighbours[0] && !e->bearing_neighbours[1])
                pair = a < 45 ? -1 : a < 75 ? 3 : a < 89 ? 4 : 5;
            else
                pair = a < 35 ? -1 : a < 45 ? 0 : a < 89 ? 1 : 2;
            // A product not found or a contact that is too short gives 0, and hence no resistance.
            // The second index picks the value with or without web reinforcement.
            const double value = p && pair >= 0 ? p->pairs[pair][e->web_reinforcement ? 1 : 0] : 0.0;
            const double gm = params.gamma_m != 0 ? params.gamma_m : 1.0;
            R = kmod * value / gm;
            e->ijoist_bearing_resistance = R;
            // For a resistance of practically 0 a fixed 2.0 reports the support as failed instead
            // of dividing. Otherwise a force of -8 against R = 10 gives 0.8.
            u = R > 0.1 ? -r.force / R : 2.0;
            r.v.kmod[0] = r.v.kmod[1] = kmod;
        }
        if (u > block[SUPPORT_UTILISATION][i]) {
            auto at = [&](int k) -> double& { return block[STORE_SUPPORT + k][i]; };
            at(SR_CONTACT) = a;
            at(SR_WIDTH) = r.v.width[0];
            at(SR_WIDTH_2) = r.v.width[1];
            at(SR_KMOD_1) = at(SR_KMOD_2) = r.v.kmod[0];
            at(SR_IJOIST_R) = R;
            at(SR_FORCE) = -r.force;
            at(SR_UTILISATION) = u;
        }
    } else {
        // The support force of a joist floor is already the joist's own (its
        // loads stand on the joist spacing): it bears on the joist's width.
        if (!c.bearing_check || !(r.v.width[0] * r.contact > 0))
            block[SUPPORT_UTILISATION][i] = 0;
        else
            Check_Pressure(block, i, r, params.gamma_m);
    }
    // Taken from the block after the comparison, so the maximum includes the governing value of
    // earlier load cases at this support.
    g_support_pressure_max = std::max(g_support_pressure_max, block[SUPPORT_UTILISATION][i]);
    return 1;
}

int Nchw1052_Check_Support_Pressure(int, const ResultBuffer& buffer, ResultBlock& block,
                                    const PointCheckParams& params, int index) {
    if (!Valid_Index(buffer, block, index)) return 0;
    const std::size_t i = static_cast<std::size_t>(index);
    const BeamBar* bar = nullptr;
    const TimberElement* e = Element_At(buffer, index, &bar);
    if (!e) return 0;
    // Here the missing width is reported regardless of the bearing_check setting, which this
    // function does not consult.
    if (Width_Missing(block, i, *e, bar, index)) return 1;
    SupportBearing local;
    const SupportBearing& bearing = Bearing_Of(buffer, index, bar, false, local);
    block[STORE_SUPPORT + SR_CONTACT][i] = bearing.contact.lef;
    SupportResult r;
    r.force = block[SUP_V_MAIN][i];
    r.contact = bearing.contact.lef;
    Nchw1052_Get_Bearing_Values(&params, e->bearing_part, r.v);
    // As in the EC5 check, the k_c,90 of the support's record takes precedence over the material
    // value just filled in.
    r.v.kc90 = bearing.kc90;
    Check_Pressure(block, i, r, params.gamma_m);
    g_support_pressure_max = std::max(g_support_pressure_max, block[SUPPORT_UTILISATION][i]);
    return 1;
}

namespace {

void To_Array(const BearingValues& v, std::array<double, 8>& out) {
    out = {v.width[0], v.width[1], v.kmod[0], v.kmod[1], v.kc90[0], v.kc90[1], v.fc90_k[0], v.fc90_k[1]};
}

}  // namespace

void Install_Bearing_Dispatch() {
    NormDispatch& d = Norm_Dispatch();
    // Called without check parameters, so both kmods are 0 and the eight values describe only
    // geometry and material. The first argument is ignored.
    d.ec5.bearing_values = [](const void*, int part, std::array<double, 8>& out) {
        BearingValues v;
        NchwEC5_Get_Bearing_Values(nullptr, part, v);
        To_Array(v, out);
    };
    d.din1052.bearing_values = [](const void*, int part, std::array<double, 8>& out) {
        BearingValues v;
        Nchw1052_Get_Bearing_Values(nullptr, part, v);
        To_Array(v, out);
    };
}
