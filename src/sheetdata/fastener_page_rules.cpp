// Rules of the segment sheet's fastener page, applied to the working copy at
// every build: which fastener families the page offers and whether it applies
// at all, the catalogue values of the chosen entry, the corrections of typed
// values, the predrilling, species, steel grade and washer rules of each kind,
// and the pictures of the fastener and its counterpart.

#include "sheetdata/fastener_page_rules.h"

#include <algorithm>
#include <cmath>

#include "connections/conn_joint_values.h"
#include "connections/conn_predicates.h"
#include "materials/fastener_catalogue.h"
#include "nad/nad_ec5.h"

namespace {

bool Steel_Side(int kind) { return kind == REINF_U || kind == REINF_L || kind == REINF_PLATE; }

bool Timber_Reinforcement(const TimberElement& e) {
    return e.left.kind == REINF_TIMBER || e.right.kind == REINF_TIMBER;
}

bool Screw_System(int kind) { return (kind >= 11 && kind <= 15) || kind == 43 || kind == 44; }
bool Special_Nail(int kind) { return Is_Special_Nail(kind) != 0; }
bool Wood_Screw(int kind) { return kind >= 2 && kind <= 10; }
bool Ring_Or_Disc(int kind) { return (kind >= 25 && kind <= 28) || (kind >= 31 && kind <= 33); }
// Kinds 29 and 30 are excluded even if the catalogue lists entries for them, and the sign is
// tested first so that a missing fastener kind never reaches the catalogue.
bool Has_Catalogue(int kind) { return kind >= 0 && kind != 29 && kind != 30 && Get_Fastener_Entry_Count(kind) > 0; }

}  // namespace

// The left reinforcement is judged first, and the right one matters only when the left is timber
// or absent. Timber on the left gives mask 7 alone or with timber on the right, but 11 with a
// steel side on the right; a steel left side gives 11 whatever is on the right.
FastenerPageActivity Fastener_Page_Activity(int variant, int section_kind, int left_kind, int right_kind) {
    if (variant == VARIANT_BUILT_UP)
        return {left_kind != REINF_NONE || right_kind != REINF_NONE || section_kind != 0, 23};
    if (left_kind != REINF_NONE) {
        if (Steel_Side(left_kind)) return {true, 11};
        if (left_kind == REINF_TIMBER) return {true, Steel_Side(right_kind) ? 11 : 7};
        return {true, 11};
    }
    if (right_kind != REINF_NONE) return {true, right_kind == REINF_TIMBER ? 7 : 11};
    return {false, 11};
}

// Timber sides are pictured with the kind itself and steel sides with its single-sided
// counterpart, the left side first. Timber left and steel right give kind then counterpart, and
// the reverse arrangement gives counterpart then kind.
FastenerPictures Fastener_Page_Pictures(int variant, int left_kind, int right_kind, int kind) {
    const int counterpart = Get_Single_Sided_Connector(kind);
    FastenerPictures p;
    if (variant == VARIANT_BUILT_UP) {
        p.first = kind;
    } else if (left_kind == REINF_NONE) {
        if (right_kind == REINF_TIMBER) p.first = kind;
        else if (right_kind == REINF_NONE || Steel_Side(right_kind)) p.first = counterpart;
    } else if (left_kind == REINF_TIMBER) {
        p.first = kind;
        if (Steel_Side(right_kind)) p.second = counterpart;
    } else if (Steel_Side(left_kind)) {
        p.first = counterpart;
        if (right_kind == REINF_TIMBER) p.second = kind;
    }
    // Some kinds may be their own counterpart; the second picture is then dropped so that the same
    // one is not shown twice.
    if (p.second == p.first) p.second = -3;
    return p;
}

FastenerPageCode Fastener_Page_Code() {
    FastenerPageCode code;
    // The pointer is null under any other design code, and all options then keep their false
    // defaults, ec5 included.
    if (const NadEC5Params* a = Design_Code_Is_EC5() ? Design_EC5_Nad_Params : nullptr) {
        code.ec5 = true;
        code.special_nail_predrilling = a->na15_nail_values != 0;
        code.threaded_rods = a->na_threaded_rods != 0;
        code.simplified_method = a->na_simplified_fasteners != 0;
    }
    return code;
}

// Wood screws, bolts and screw systems need a timber part for the washer, which a built-up section
// counts as having. Rings and discs show it whatever the reinforcement, except kind 25.
bool Fastener_Shows_Washer(int kind, int variant, const TimberElement& e) {
    const bool timber = variant == VARIANT_BUILT_UP || Timber_Reinforcement(e);
    if (Wood_Screw(kind) || kind == kFastenerBolt) return timber;
    if (Screw_System(kind)) return timber && kind != kFastenerSpaxTTg;
    return Ring_Or_Disc(kind) && kind != 25;
}

// The steps build on each other: the entry index is corrected first, then d and l are read with
// it, and the predrilling and washer rules use the resulting d. Moving them apart would apply a
// rule to the previous fastener's diameter.
void Apply_Fastener_Page_Rules(SegmentSheetValues& w, const ComponentSettings& c, int kind,
                               const FastenerPageCode& code) {
    TimberElement& e = w.element;
    // A count out of range is reset rather than clamped, so 9 rows become 1, not 8.
    if (e.rows < 1 || e.rows > 8) e.rows = 1;
    // The section height is in cm and a2 in mm: a height of 20 limits a2 to 200.
    e.a2 = std::min(e.a2, c.section_height * 10);
    if (kind < 0) return;

    // Entries beyond the catalogue fall back to the first.
    if ((Wood_Screw(kind) || Screw_System(kind)) && e.type_index >= Get_Fastener_Entry_Count(kind)) e.type_index = 0;
    if (e.type_index < 0) e.type_index = 0;
    e.size_index = e.type_index;
    // Screw systems have no free values, so a set flag is ignored for them and their catalogue
    // values always apply.
    const bool free_values = e.detail_int != 0 && !Screw_System(kind);
    // These kinds take only the diameter from the list, even with free values set; the length
    // stays as entered.
    if (kind == kFastenerDowel || kind == kFastenerBolt || Ring_Or_Disc(kind)) {
        e.d = Get_Fastener_Diameter(kind, e.type_index);
    } else if (Has_Catalogue(kind) && !free_values) {
        e.d = Get_Fastener_Diameter(kind, e.type_index);
        e.l = Get_Fastener_Entry_Value(kind, e.type_index, std::max(e.min_thickness_int, 0));
        if (Wood_Screw(kind) || Screw_System(kind)) e.further_length = Get_Fastener_Value(kind, e.type_index, "d1");
        const double dk = Get_Fastener_Value(kind, e.type_index, "dk");
        // A dk of 0 means that the catalogue gives none, and the element keeps its own.
        if (dk > 0) e.dk = dk;
    }
    // This has to follow the catalogue step, which may have just replaced l.
    if (!(Special_Nail(kind) && free_values)) e.lef_fastener = e.l;
    if (kind == kFastenerStaple || Wood_Screw(kind) || Special_Nail(kind)) e.fu_k = std::max(e.fu_k, 360.0);
    if (kind == kFastenerStaple) e.staple_angle = std::clamp(e.staple_angle, 0.0, 90.0);

    // Predrilling: screws above 8 mm always; a special nail predrilled
    // within its core is not also predrilled beyond it.
    if (Wood_Screw(kind) && e.d > 8) e.flag_v17 = 1;
    if (Special_Nail(kind) && e.predrilled) e.flag_v17 = 0;

    // Species options of the screw systems.
    if (Screw_System(kind)) {
        const std::array<int, 3> types{c.material_type[0], e.left.material_type, e.right.material_type};
        const bool douglas = std::find(types.begin(), types.end(), 0) != types.end();
        const bool spruce = std::any_of(types.begin(), types.end(),
                                        [](int t) { return Is_Solid_Timber(t) || Is_Glulam(t); });
        // The rules only clear these options and never set them. Each one survives only without
        // predrilling and while at least one of the three parts has a matching material.
        if (e.flag_v17 || !douglas) e.species_douglas = 0;
        if (e.flag_v17 || !spruce) e.species_spruce = 0;
    }

    // Steel grades of dowels, bolts and connectors; threaded rods of bolts.
    if (kind == kFastenerDowel && (e.bolt_steel_grade < 29 || e.bolt_steel_grade > 31)) e.bolt_steel_grade = 29;
    if ((kind == kFastenerBolt || Ring_Or_Disc(kind)) && (e.bolt_steel_grade < 22 || e.bolt_steel_grade > 27))
        e.bolt_steel_grade = 23;
    // Under another design code the choice is left untouched, because the annex option has no say
    // there.
    if (kind == kFastenerBolt && code.ec5 && !code.threaded_rods) e.threaded_rod = 0;

    // Washers.
    if (Ring_Or_Disc(kind) && kind != 25) e.washer_auto = 1;
    if (Fastener_Shows_Washer(kind, c.Component_Variant, e) && e.washer_auto) {
        double d = e.d;
        int type = 0;
        // The washer sits on the connector's bolt, so both the table lookup and the lower limit
        // use the bolt diameter instead of the connector's.
        if (Ring_Or_Disc(kind)) d = Get_Fastener_Diameter(kFastenerBolt, e.bolt_diameter_index);
        if (kind == kFastenerAssyS) type = e.installation == 2 ? 2 : 1;
        if (kind == kFastenerSpaxSTg || kind == kFastenerSpaxSVg) type = 3;
        // Screw systems always take the automatic diameter, so this comes before the flag is
        // tested.
        if (Screw_System(kind)) e.washer_3d = 1;
        if (e.washer_3d) e.detail_auto = Get_Washer_Diameter(d, type);
        // The limit also holds for a typed diameter: with d = 8, an entry of 20 is raised to 24.
        e.detail_auto = std::max(e.detail_auto, 3 * d);
    }
}

namespace {

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// Whether catalogue entry `entry` with length index `length` gives the
// values the page's rules would take from it as the element holds them.
bool Entry_Holds(const TimberElement& e, int kind, int entry, int length) {
    // The diameter is compared more tightly than the lengths, 0.001 against 0.01.
    if (!Near(Get_Fastener_Diameter(kind, entry), e.d, 0.001)) return false;
    if (!Near(Get_Fastener_Entry_Value(kind, entry, length), e.l, 0.01)) return false;
    if ((Wood_Screw(kind) || Screw_System(kind)) && !Near(Get_Fastener_Value(kind, entry, "d1"), e.further_length, 0.01))
        return false;
    const double dk = Get_Fastener_Value(kind, entry, "dk");
    return !(dk > 0) || Near(dk, e.dk, 0.01);
}

}  // namespace

// Apply_Fastener_Page_Rules overwrites d and l from the entry index, so the element's own fastener
// survives only if this match has run before it.
void Match_Fastener_Catalogue_Entry(TimberElement& e, int kind) {
    if (kind < 0 || !Has_Catalogue(kind) || !(e.d > 0)) return;
    const bool free_values = e.detail_int != 0 && !Screw_System(kind);
    if (free_values) return;
    const int entries = Get_Fastener_Entry_Count(kind);
    // If no listed diameter matches, the index stays as it was and no free values are switched on.
    if (kind == kFastenerDowel || kind == kFastenerBolt) {
        // Only the diameter comes from the list.
        if (e.type_index >= 0 && e.type_index < entries && Near(Get_Fastener_Diameter(kind, e.type_index), e.d, 0.001))
            return;
        for (int k = 0; k < entries; ++k)
            if (Near(Get_Fastener_Diameter(kind, k), e.d, 0.001)) {
                e.type_index = k;
                return;
            }
        return;
    }
    if (!(Is_Nail_Or_Screw(kind) || kind == kFastenerStaple)) return;
    // A negative length index counts as 0, just as the page rules read it.
    const int length = std::max(e.min_thickness_int, 0);
    // The current entry is tried first, so that an equal entry earlier in the list does not
    // displace the user's choice. Its length index is checked against the entry's length count
    // before it is used for reading.
    if (e.type_index >= 0 && e.type_index < entries && length < Get_Fastener_Length_Count(kind, e.type_index) &&
        Entry_Holds(e, kind, e.type_index, length))
        return;
    for (int k = 0; k < entries; ++k)
        for (int i = 0; i < Get_Fastener_Length_Count(kind, k); ++i)
            if (Entry_Holds(e, kind, k, i)) {
                e.type_index = k;
                e.min_thickness_int = i;
                return;
            }
    // Screw systems are left out because the page rules ignore free values for them.
    if (!Screw_System(kind)) e.detail_int = 1;
}

bool Row_Spacing_Unentered(const TimberElement& e) { return e.rows > 1 && e.a2_minimal && !(e.a2 > 0); }

bool Row_Spacing_Missing(const TimberElement& e, int variant) {
    return variant != VARIANT_BUILT_UP && Row_Spacing_Unentered(e);
}
