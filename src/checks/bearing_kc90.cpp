// k_c,90 chosen by the rule of DIN EN 1995-1-1, 6.1.5 and DIN 1052,
// 10.2.4 at the supports of the beam: the member, its depth and the
// clear distance l1 to the next contact area.

#include "checks/bearing_kc90.h"

#include <algorithm>
#include <cmath>

#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "model/timber_element.h"

namespace {

// Contact length up to which glulam on discrete supports takes 1.75 (mm).
constexpr double GLULAM_CONTACT_LIMIT = 400.0;

bool Has_Vertical_Support(const BeamBar* bar) {
    return bar && bar->element && bar->element->fixity[0] != FIXITY_NONE;
}

// Clear distance from the contact area of width a at x (m) to the contact
// area of the support at `other` (mm, not below 0).
double Gap_To_Support(double x, double a, const BeamBar* other) {
    const double a_other = std::max(other->element->support_width, 0.0);
    return std::max(1000.0 * std::abs(other->start_x - x) - a / 2 - a_other / 2, 0.0);
}

// The deepest main-beam section of the segments that meet at the node
// (mm); the component's height where neither has one.
double Beam_Depth_At(const BeamBar* bar) {
    double h = 0;
    const BeamBar* prev = Previous_Bar(bar);
    for (const BeamBar* b : {bar, prev})
        if (b && b->element && b->length > 0) h = std::max(h, Get_Segment_Section_Height(b));
    return 10.0 * (h > 0 ? h : Component_Settings().section_height);
}

// Whether the part of a built-up section that rests on the support is its
// single piece or web (part 0), which reaches up through the section like a
// member; the lower piece of stacked pieces or a bottom flange, bearing alone
// or with the web, takes no increase.
bool Web_Bears(int section_kind, int bearing_part) {
    switch (section_kind) {
    case 0: case 3: case 4: return true;
    case 6: case 8: return bearing_part != -1;
    default: return false;
    }
}

}  // namespace

Kc90Member Kc90_Member_Of(int material_type) {
    if (material_type == 0) return Kc90Member::SolidSoftwood;
    if (material_type == 2 || material_type == 3) return Kc90Member::Glulam;
    return Kc90Member::Other;
}

Kc90Choice Kc90_By_Rule(Kc90Member member, Kc90Bearing bearing, double l1, double h, double l) {
    Kc90Choice c;
    c.member = member;
    c.bearing = bearing;
    c.l1 = l1;
    c.h = h;
    c.l = l;
    c.value = 1.0;
    if (member == Kc90Member::Other) {
        c.reason = Kc90Reason::Material;
        return c;
    }
    // Not a number or a depth not known: the general value.
    if (!(l1 >= 2 * h) || !(h > 0)) {
        c.reason = Kc90Reason::ShortDistance;
        return c;
    }
    const bool glulam = member == Kc90Member::Glulam;
    if (bearing == Kc90Bearing::Continuous) {
        c.value = glulam ? 1.5 : 1.25;
    } else if (!glulam) {
        c.value = 1.5;
    } else if (l <= GLULAM_CONTACT_LIMIT) {
        c.value = 1.75;
    } else {
        c.reason = Kc90Reason::LongContact;
        return c;
    }
    c.reason = Kc90Reason::Increased;
    return c;
}

std::array<double, 2> Support_Clear_Distances(const BeamBar* bar, double a) {
    std::array<double, 2> l1{KC90_NO_NEIGHBOUR, KC90_NO_NEIGHBOUR};
    if (!bar) return l1;
    const double x = bar->start_x;
    for (const BeamBar* b = Previous_Bar(bar); b; b = Previous_Bar(b))
        if (Has_Vertical_Support(b)) {
            l1[0] = Gap_To_Support(x, a, b);
            break;
        }
    for (const BeamBar* b = Next_Bar(bar); b; b = Next_Bar(b))
        if (Has_Vertical_Support(b)) {
            l1[1] = Gap_To_Support(x, a, b);
            break;
        }
    if (LoadModel* model = Einw_Action_List().get()) {
        ForEach_Lastbild(
            model,
            [&](Lastbild& picture, std::span<const int>) {
                const PointLoad* p = Point_Load_Of(&picture);
                if (p && Load_Category(p->kind) != POINT_SUPPORT_DEFORMATION && (p->value_1 != 0 || p->value_2 != 0)) {
                    const double dx = 1000.0 * (p->x - x);
                    const double gap = std::max(std::abs(dx) - a / 2, 0.0);
                    // A force on the contact area itself is next to both sides.
                    if (dx <= 0 || gap == 0) l1[0] = std::min(l1[0], gap);
                    if (dx >= 0 || gap == 0) l1[1] = std::min(l1[1], gap);
                }
                return 1;
            },
            PICT_OWN_WITH_HELPER | PICT_ALL_ACTIONS);
    }
    return l1;
}

double Support_Clear_Distance(const BeamBar* bar, double a) {
    const std::array<double, 2> l1 = Support_Clear_Distances(bar, a);
    return std::min(l1[0], l1[1]);
}

Kc90Choice Support_Kc90(const BeamBar* bar, double a, double material_value) {
    const ComponentSettings& c = Component_Settings();
    Kc90Choice k;
    k.l = a;
    k.value = material_value;
    double h = 0;
    if (c.Component_Variant == VARIANT_BUILT_UP) {
        if (!Web_Bears(c.section_kind, bar && bar->element ? bar->element->bearing_part : 0)) {
            k.value = 1.0;
            k.reason = Kc90Reason::BuiltUp;
            return k;
        }
        Get_Section_Overall_Size(nullptr, &h);
        h *= 10;
    }
    if (c.Component_Variant == VARIANT_FLOOR && c.floor_kind == 0) {
        k.reason = Kc90Reason::Clt;
        return k;
    }
    const Kc90Member member = Kc90_Member_Of(c.material_type[0]);
    if (member == Kc90Member::Other) {
        k.reason = Kc90Reason::Material;
        return k;
    }
    if (c.Component_Variant == VARIANT_REINFORCED_BEAM) h = Beam_Depth_At(bar);
    if (c.Component_Variant == VARIANT_FLOOR) h = 10.0 * c.section_height;
    return Kc90_By_Rule(member, Kc90Bearing::Discrete, Support_Clear_Distance(bar, a), h, a);
}
