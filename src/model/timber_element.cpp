// The timber data of one bar ("Abschnitt") of the beam: the main beam in the
// bar, the lateral reinforcements on both sides, the dowel-type fasteners
// joining them with their positions, the support and hinge at the bar's start
// node, and the bar's own options of the design checks.

#include "model/timber_element.h"

#include <algorithm>

#include "base/read_ranges.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "materials/fastener_catalogue.h"
#include "model/bar_section_kind.h"
#include "model/bars.h"
#include "model/fastener_rules.h"
#include "model/input_file.h"
#include "model/settings.h"
#include "model/text_io.h"

namespace {

TimberElement* element_of(BeamBar* bar) { return bar ? bar->element.get() : nullptr; }
const TimberElement* element_of(const BeamBar* bar) { return bar ? bar->element.get() : nullptr; }

bool is_steel_kind(int kind) { return kind == REINF_U || kind == REINF_L || kind == REINF_PLATE; }

void clear_support(TimberElement& e) {
    e.fixity = {FIXITY_NONE, FIXITY_NONE, FIXITY_NONE};
    e.translation_on = {};
    e.rotation_on = {};
    e.springs = {};
    e.hinge = 0;
    e.hinge_degree = 100;
}

void scale_spacings(TimberElement& e, double factor) {
    e.distances[0] *= factor;
    e.distances[3] *= factor;
    e.distances[4] *= factor;
    for (double& p : e.positions) p *= factor;
}

// Maps the legacy size index of files before version 30 to the catalogue's
// type and size indexes.
struct LegacyRange {
    int first, last, type;
    int size_first;  // size of the first index of the range; sizes follow on
};

bool map_range(TimberElement& e, std::initializer_list<LegacyRange> ranges) {
    for (const LegacyRange& r : ranges)
        if (e.legacy_size_index >= r.first && e.legacy_size_index <= r.last) {
            e.type_index = r.type;
            e.size_index = r.size_first + (e.legacy_size_index - r.first);
            return true;
        }
    return false;
}

void migrate_fasteners(TimberElement& e) {
    const int k = e.fastener_kind;
    const int idx = e.legacy_size_index;
    if (k >= 0 && k <= 33) {
        if (k == 0) {
            const bool mapped = map_range(e, {{0, 3, 6, 2}, {4, 5, 8, 0}, {6, 6, 10, 0}, {7, 7, 12, 0}, {8, 8, 12, 1}, {9, 9, 12, 1},
                                              {10, 11, 13, 2}, {12, 12, 14, 3}, {13, 15, 15, 1}, {16, 16, 16, 3},
                                              {17, 18, 18, 0}, {19, 19, 19, 2}, {20, 20, 20, 1}, {21, 22, 21, 0}});
            e.free_parameters = mapped ? 0 : (idx > 22 ? 1 : e.free_parameters);
        } else if (k == 1) {
            const bool mapped = map_range(e, {{0, 8, 0, 0}, {9, 16, 1, 0}, {17, 20, 2, 0}});
            e.free_parameters = mapped ? 0 : (idx > 20 ? 1 : e.free_parameters);
        } else if (k >= 2 && k <= 10) {
            static const int sizes1[] = {2, 4, 8, 11}, sizes2[] = {4, 6, 8, 11, 17}, sizes3[] = {2, 4, 6, 8, 10, 12, 15},
                             sizes4[] = {2, 4, 6, 7}, sizes4b[] = {9, 11, 13};
            bool mapped = true;
            if (idx >= 0 && idx <= 3) e.type_index = 1, e.size_index = sizes1[idx];
            else if (idx >= 4 && idx <= 8) e.type_index = 2, e.size_index = sizes2[idx - 4];
            else if (idx >= 9 && idx <= 15) e.type_index = 3, e.size_index = sizes3[idx - 9];
            else if (idx >= 16 && idx <= 19) e.type_index = 4, e.size_index = sizes4[idx - 16];
            else if (idx == 20) e.type_index = 0, e.size_index = 0;
            else if (idx >= 21 && idx <= 23) e.type_index = 4, e.size_index = sizes4b[idx - 21];
            else mapped = false;
            e.free_parameters = mapped ? 0 : (idx > 23 ? 1 : e.free_parameters);
        } else if (k >= 11 && k <= 14) {
            bool mapped = false;
            if (k == 11) mapped = map_range(e, {{0, 17, 0, 0}, {18, 35, 1, 0}, {36, 52, 2, 0}});
            if (k == 12) mapped = map_range(e, {{0, 17, 0, 0}, {18, 35, 1, 0}});
            if (k == 13) mapped = map_range(e, {{0, 13, 0, 0}, {14, 25, 1, 0}, {26, 39, 2, 0}});
            if (k == 14) mapped = map_range(e, {{0, 6, 0, 0}, {7, 20, 1, 0}, {21, 43, 2, 0}});
            e.free_parameters = mapped ? 0 : (idx >= 0 ? 1 : e.free_parameters);
        } else if (k == 15) {
            map_range(e, {{0, 9, 0, 0}, {10, 19, 1, 0}});
            e.free_parameters = 1;
        } else if (k >= 16 && k <= 24) {
            e.free_parameters = 1;
            e.d = 4.0;
            if (idx >= 0 && idx <= 2) e.l = 40.0 + 10.0 * idx;
        } else if (k == 29 || k == 30) {
            e.type_index = idx;
            e.d = Get_Fastener_Diameter(k, idx);
            e.free_parameters = 0;
        } else {  // connectors 25-28, 31-33
            e.type_index = idx;
            e.bolt_diameter_index = e.detail_int;
            e.d = Get_Fastener_Diameter(k, idx);
            e.free_parameters = 0;
        }
    }
    if (Component_Settings().Component_Variant == VARIANT_REINFORCED_BEAM) {
        e.rows = 1;
        e.layout_int = 1;
    }
    if (k >= kFastenerScrewFirst && k <= kFastenerScrewLast) e.fu_k = 400;
    if (k == kFastenerStaple) e.fu_k = 800;
    if (k >= kFastenerSpecialNailFirst && k <= kFastenerSpecialNailLast) e.fu_k = 600;
    if (e.bolt_steel_grade >= 5 && e.bolt_steel_grade <= 7) e.bolt_steel_grade += 24;
    e.a2_minimal = 1;
    e.second_minimal = 1;
}

// The code words and switches of a bar and its check values within the
// values they take: kinds and codes one of their values, switches 0 or 1,
// the buckling and bearing factors within their ranges of DIN EN 1995-1-1
// (kcrit and kc at most 1, 6.3; kc,90 at most 4, 6.1.5), lengths not
// negative. The first value outside names itself in the read error.
bool codes_in_range(const TimberElement& e) {
    const auto sw = [](const std::string& what, int v) { return Check_Read_Switch(what, v); };
    const char* const side_names[2] = {"links", "rechts"};
    const ReinforcementSide* sides[2] = {&e.left, &e.right};
    for (int k = 0; k < 2; ++k) {
        const ReinforcementSide& r = *sides[k];
        const std::string name = std::string("Verstärkung ") + side_names[k] + ": ";
        if (!Check_Read_Int(name + "Art", r.kind, REINF_NONE, REINF_PLATE) ||
            !Check_Read_Int(name + "Profil", r.profile_index, 0, 100000) || !sw(name + "Erhöhung um kh", r.kh_increase) ||
            !sw(name + "Erhöhung nach NCI", r.nci_increase) || !Check_Read_Range(name + "kh", r.kh, 0, false, 1.3, ""))
            return false;
    }
    const char* const directions[3] = {"Verschiebung", "Verdrehung", "dritte Richtung"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = std::string("Lager, ") + directions[i];
        if (!Check_Read_Int(name, e.fixity[i], FIXITY_RIGID, FIXITY_NONE) || !sw(name, e.translation_on[i]) ||
            !sw(name, e.rotation_on[i]))
            return false;
    }
    constexpr double size_max_mm = SECTION_SIZE_MAX * 10;
    return sw("Gelenk vorhanden", e.hinge) && sw("Stegverstärkung", e.web_reinforcement) &&
           sw("kc,90 automatisch", e.kc90_auto) && Check_Read_Range("kc,90", e.kc90, 0, false, 4, "") &&
           Check_Read_Range("Lagerbreite", e.support_width, 0, false, size_max_mm, "mm") &&
           Check_Read_Int("Zustand des Hauptträgers", e.main_beam_state, MAIN_BEAM_INTACT, MAIN_BEAM_MISSING) &&
           Check_Read_Int("Anordnung der Verbindungsmittel", e.arrangement, FASTENERS_EQUIDISTANT, FASTENERS_FREE) &&
           sw("Randabstände automatisch", e.auto_end_distances) &&
           Check_Read_Int("Art des Verbindungsmittels", e.fastener_kind, kFastenerKindFirst, kFastenerKindLast) &&
           Check_Read_Int("Anzahl der Reihen", e.rows, 0, 8) && Check_Read_Int("Aufdoppelung", e.doubling, 0, 8) &&
           Check_Read_Int("Druckgurt", e.compression_flange, 0, 2) && sw("kcrit nach Formel", e.kcrit_formula) &&
           sw("Vergleichslänge automatisch", e.ref_length_auto) && sw("Kragarm", e.cantilever) &&
           Check_Read_Range("Ersatzstablänge lef", e.lef, 0, false, BAR_LENGTH_MAX, "m") &&
           Check_Read_Range("Ersatzstablänge lef im Brandfall", e.lef_2, 0, false, BAR_LENGTH_MAX, "m") &&
           Check_Read_Range("Vergleichslänge", e.ref_length, 0, false, BAR_LENGTH_MAX, "m") &&
           Check_Read_Range("kcrit", e.kcrit, 0, false, 1, "") && Check_Read_Range("kcrit im Brandfall", e.k_2, 0, false, 1, "") &&
           Check_Read_Range("kc des oberen Druckgurtes", e.kc[1], 0, false, 1, "") &&
           Check_Read_Range("kc des unteren Druckgurtes", e.kc[2], 0, false, 1, "") &&
           Check_Read_Int("Nachweisverfahren der Verbindung", e.calc_method, 0, 2) &&
           Check_Read_Int("Einbringung", e.installation, 0, 2) && sw("rostfreier Stahl", e.fastener_steel) &&
           sw("Passbolzen", e.fitted_bolt) && sw("Unterlegscheibe automatisch", e.washer_auto) &&
           sw("vorgebohrt", e.predrilled) && sw("freie Parameter", e.free_parameters) &&
           sw("Fasersättigung", e.fibre_saturation) && sw("a2 minimal", e.a2_minimal) &&
           sw("Minimalwert", e.second_minimal) && sw("Unterlegscheibe 3 d", e.washer_3d) &&
           sw("Fichte, Tanne, Kiefer", e.species_spruce) && sw("Douglasie", e.species_douglas) &&
           Check_Read_Range("Kopf- oder Kerndurchmesser dk", e.dk, 0, false, size_max_mm, "mm") &&
           Check_Read_Range("wirksame Länge lef des Verbindungsmittels", e.lef_fastener, 0, false, size_max_mm, "mm") &&
           Check_Read_Range("fu,k des Verbindungsmittels", e.fu_k, 0, false, 2000, "N/mm²") &&
           Check_Read_Range("Klammerrücken-Faserwinkel", e.staple_angle, 0, false, 180, "°");
}

}  // namespace

int Bar_Section_Kind(const ComponentSettings& c, const TimberElement* e) {
    if (c.Component_Variant == VARIANT_BUILT_UP && c.section_kind == 1 && e && e->doubling == 0) return 0;
    return c.section_kind;
}

bool Fastener_Size_Required(const TimberElement& e, int variant, int section_kind) {
    const bool joint = variant == VARIANT_BUILT_UP && section_kind != 0;
    return joint && e.rows > 0 && e.fastener_kind >= kFastenerNail && e.fastener_kind <= kFastenerScrewLast;
}

namespace {

// The reinforcement and fastener values of a bar read from a file within
// their physical range: plate and board dimensions positive (0 for a steel
// profile, whose dimensions its record gives, and for no reinforcement),
// the main beam's own height unset (-100) or a dimension, fastener sizes,
// spacings and support springs not negative (the diameter and length of
// fasteners a joint has above 0), the hinge's degree 0 to 100 %,
// fastener positions not negative and, on a bar with a span, within it.
// The closing record (the right end node, length 0) has no span: positions
// copied onto it with the data of another bar (the input assistant does so)
// act nowhere and are kept. The second list, which no editor fills, holds
// numbers of no known unit: only finite ones are read at all. Otherwise the
// read error's detail names the value.
bool reinforcement_in_range(const TimberElement& e, const BeamBar* bar) {
    const char* const side_names[2] = {"links", "rechts"};
    const ReinforcementSide* sides[2] = {&e.left, &e.right};
    for (int k = 0; k < 2; ++k) {
        const ReinforcementSide& r = *sides[k];
        const bool own_size = r.kind == REINF_TIMBER || r.kind == REINF_PLATE;
        const std::string h = std::string("Verstärkung ") + side_names[k] + ": Höhe";
        const std::string b = std::string("Verstärkung ") + side_names[k] + ": Dicke";
        if (!Check_Read_Value(h.c_str(), r.h, 0.0, own_size, SECTION_SIZE_MAX, "cm") ||
            !Check_Read_Value(b.c_str(), r.b, 0.0, own_size, SECTION_SIZE_MAX, "cm"))
            return false;
    }
    if (e.own_height != -100 &&
        !Check_Read_Value("Höhe des Hauptträgers", e.own_height, 0.0, false, SECTION_SIZE_MAX, "cm"))
        return false;
    constexpr double size_max_mm = SECTION_SIZE_MAX * 10;
    // A bar with a span whose joint has fasteners has their diameter and
    // length; the closing record keeps what was copied onto it.
    const ComponentSettings& c = Component_Settings();
    const bool size_required =
        bar && bar->length > 0 && Fastener_Size_Required(e, c.Component_Variant, c.section_kind);
    if (!Check_Read_Value("Abstand a2", e.a2, 0.0, false, size_max_mm, "mm") ||
        !Check_Read_Value("Durchmesser d des Verbindungsmittels", e.d, 0.0, size_required, size_max_mm, "mm") ||
        !Check_Read_Value("Länge l des Verbindungsmittels", e.l, 0.0, size_required, size_max_mm, "mm"))
        return false;
    for (double x : e.distances)
        if (!Check_Read_Value("Abstand der Verbindungsmittel", x, 0.0, false, BAR_LENGTH_MAX, "m")) return false;
    // The support at the bar's start: springs not negative, the hinge's
    // degree of continuity in per cent.
    // A spring stiffer than 1e12 is no spring but a rigid support (code 1).
    if (!Check_Read_Value("Federsteifigkeit Cf", e.springs[0], 0.0, false, 1e12, "kN/m") ||
        !Check_Read_Value("Federsteifigkeit Cm", e.springs[1], 0.0, false, 1e12, "kNm") ||
        !Check_Read_Value("Gelenk", e.hinge_degree, 0.0, false, 100.0, "%"))
        return false;
    if (!codes_in_range(e)) return false;
    // Positions a little beyond the end (rounding of a split) are the end.
    const bool has_span = bar && bar->length > 0;
    const double last = has_span ? bar->length + 1e-6 : BAR_LENGTH_MAX;
    for (double x : e.positions)
        if (!Check_Read_Value("Lage eines Verbindungsmittels", x, 0.0, false, last, "m")) return false;
    return true;
}

void read_side_head(TextScanner& s, ReinforcementSide& side) {
    s.i(side.kind);
    s.i(side.profile_index);
    s.i(side.material_type);
    s.d(side.h);
    s.d(side.b);
    s.end(5);
}

}  // namespace

std::unique_ptr<TimberElement> Create_Timber_Element() { return std::make_unique<TimberElement>(); }

void Init_Timber_Element(BeamBar* bar) {
    if (!bar) return;
    if (!bar->element) bar->element = Create_Timber_Element();
    *bar->element = TimberElement{};  // the record's initialisers are the defaults
}

void Free_Timber_Element(BeamBar* bar) {
    if (bar) bar->element.reset();
}

void Copy_Timber_Element_Data(const BeamBar* source, BeamBar* target) {
    const TimberElement* s = element_of(source);
    TimberElement* t = element_of(target);
    if (!s || !t || s == t) return;
    t->main_beam_state = s->main_beam_state;
    t->own_height = s->own_height;
    auto copy_side = [](const ReinforcementSide& from, ReinforcementSide& to) {
        to.kind = from.kind;
        to.profile_index = from.profile_index;
        to.material_type = from.material_type;
        to.h = from.h;
        to.b = from.b;
        to.profile.name = from.profile.name.substr(0, PROFILE_NAME_COPY_MAX);
        for (std::size_t i = 0; i < to.profile.values.size(); ++i)
            if (i != 5) to.profile.values[i] = from.profile.values[i];
    };
    copy_side(s->left, t->left);
    copy_side(s->right, t->right);
    t->steel_grade_left = s->steel_grade_left;
    t->steel_grade_right = s->steel_grade_right;
    t->fastener_kind = s->fastener_kind;
    t->legacy_size_index = s->legacy_size_index;
    t->a2 = s->a2;
    t->connection_values = s->connection_values;
    t->connection_value_3 = s->connection_value_3;
    // field 33 without its third integer and its last double
    t->detail_int = s->detail_int;
    t->bolt_steel_grade = s->bolt_steel_grade;
    t->detail_double = s->detail_double;
    t->fitted_bolt = s->fitted_bolt;
    t->flag_v17 = s->flag_v17;
    t->threaded_rod = s->threaded_rod;
    t->rope_effect = s->rope_effect;
    t->calc_method = s->calc_method;
    t->washer_auto = s->washer_auto;
    t->capacity_classes[0] = s->capacity_classes[0];
    t->capacity_classes[1] = s->capacity_classes[1];
    t->predrilled = s->predrilled;
    t->installation = s->installation;
    t->bolt_diameter_index = s->bolt_diameter_index;
    t->size_index = s->size_index;
    t->type_index = s->type_index;
    t->free_parameters = s->free_parameters;
    t->fibre_saturation = s->fibre_saturation;
    t->d = s->d;
    t->further_length = s->further_length;
    t->l = s->l;
    t->dk = s->dk;
    t->lef_fastener = s->lef_fastener;
    t->fu_k = s->fu_k;
    t->fastener_double = s->fastener_double;
    t->staple_angle = s->staple_angle;
    t->min_thickness_int = s->min_thickness_int;
    t->rows = s->rows;
    t->layout_int = s->layout_int;
    t->a2_minimal = s->a2_minimal;
    t->second_minimal = s->second_minimal;
    t->washer_3d = s->washer_3d;
    t->species_spruce = s->species_spruce;
    t->species_douglas = s->species_douglas;
    t->fastener_steel = s->fastener_steel;
    // The second list travels with its count, so count and values agree.
    t->second_count = s->second_count;
    t->second_list = s->second_list;
    t->auto_end_distances = s->auto_end_distances;
    t->spacing_reference = s->spacing_reference;
    t->distances = s->distances;
    t->compression_flange = s->compression_flange;
    t->lef = s->lef;
    t->kc = s->kc;
    if (!t->keep_own_positions) {
        t->arrangement = s->arrangement;
        if (!s->positions.empty()) {
            t->positions = s->positions;
            t->position_count = static_cast<int>(s->positions.size());
        } else {
            t->positions.clear();
            t->position_count = 0;
        }
    }
    t->keep_own_positions = 0;
}

void Split_Timber_Element(BeamBar* first, BeamBar* second) {
    TimberElement* a = element_of(first);
    TimberElement* b = element_of(second);
    if (!a || !b) return;
    const double la = first->length, lb = second->length;
    Copy_Timber_Element_Data(first, second);
    b->fixity = {FIXITY_NONE, FIXITY_NONE, FIXITY_NONE};
    b->translation_on = {};
    b->rotation_on = {};
    b->springs = {};
    if (a->spacing_reference == 1) {
        if (la + lb > 0) {
            scale_spacings(*b, lb / (la + lb));
            scale_spacings(*a, la / (la + lb));
        }
    } else if (!a->positions.empty()) {
        a->arrangement = b->arrangement = FASTENERS_FREE;
        const auto cut = std::find_if(a->positions.begin(), a->positions.end(), [la](double p) { return !(p < la); });
        const std::size_t keep = static_cast<std::size_t>(cut - a->positions.begin());
        b->positions.assign(b->positions.begin() + static_cast<long>(std::min(keep, b->positions.size())),
                            b->positions.end());
        for (double& p : b->positions) p -= la;
        b->position_count = static_cast<int>(b->positions.size());
        a->positions.resize(keep);
        a->position_count = static_cast<int>(keep);
    }
    Calc_Element_Fastener_Layout(*b);
}

void Clear_Bar_Support(BeamBar* bar) {
    if (TimberElement* e = element_of(bar)) clear_support(*e);
}

void Reset_Bar_Support(BeamBar* bar) { Clear_Bar_Support(bar); }

void Init_Section_Element(BeamBar* bar) {
    Init_Timber_Element(bar);
    Clear_Bar_Support(bar);
}

void Copy_Bar_Support(const BeamBar* source, BeamBar* target) {
    const TimberElement* s = element_of(source);
    TimberElement* t = element_of(target);
    if (!s || !t) return;
    t->fixity = s->fixity;
    t->translation_on = s->translation_on;
    t->rotation_on = s->rotation_on;
    t->springs = s->springs;
    t->hinge = s->hinge;
    t->hinge_degree = s->hinge_degree;
    t->support_width = s->support_width;
}

bool Fastener_Predrilled(const TimberElement& e) {
    if (e.flag_v17) return true;
    return e.fastener_kind == kFastenerNail && e.predrilled;
}

bool Fastener_Predrilled_Within_Core(const TimberElement& e) { return e.predrilled && !Fastener_Predrilled(e); }

int Get_Bar_Support_Summary(const BeamBar* bar, SupportSummary* out) {
    const TimberElement* e = element_of(bar);
    if (!e || !out) return 0;
    *out = SupportSummary{};
    auto value = [&](int dir, const std::array<int, 3>& on) {
        if (!on[0] && !on[1] && !on[2]) return 0.0;
        if (e->fixity[static_cast<std::size_t>(dir)] == FIXITY_RIGID) return -1.0;
        if (e->fixity[static_cast<std::size_t>(dir)] == FIXITY_SPRING) return e->springs[static_cast<std::size_t>(dir)];
        return 0.0;
    };
    out->translation = value(0, e->translation_on);
    out->rotation = value(1, e->rotation_on);
    if (e->hinge) {
        out->flags = SUPPORT_HINGE_FLAG;
        out->hinge_fraction = e->hinge_degree / 100.0;
    }
    return 1;
}

FastenerLayoutHooks& Fastener_Layout_Hooks() {
    static FastenerLayoutHooks h;
    return h;
}

void Calc_Element_Fastener_Layout(TimberElement& e) {
    // The element keeps the inputs in the sheet's units; the group geometry
    // itself is the fastener sheet's computation.
    e.layout = FastenerLayout{e.d / 10.0, e.l / 10.0, e.a2 / 10.0, e.rows, e.layout_int, true};
    if (Fastener_Layout_Hooks().calc_geometry)
        Fastener_Layout_Hooks().calc_geometry(e, e.layout.d_cm, e.layout.l_cm, e.layout.a2_cm, e.rows, e.layout_int);
}

void Relayout_Merged_Bar_Fasteners(BeamBar* bar) {
    BeamBar* previous = Previous_Bar(bar);
    TimberElement* e = element_of(previous);
    if (!e || !Fastener_Layout_Hooks().regenerate_positions) return;
    Fastener_Layout_Hooks().regenerate_positions(*e, previous->length + bar->length);
}

int Read_Profile_Block(std::FILE* f, ProfileRecord& record) {
    // The field holds a profile name of at most 23 characters: a longer one
    // is refused, not kept cut.
    std::string name;
    if (Read_Quoted_Field(f, name, PROFILE_NAME_MAX, "Profilname der Verstärkung") != QuotedField::Ok) return 1;
    // The quoted name has its line, the values the next.
    Record_End(f, 1);
    record.name = name;
    TextScanner s{f};
    for (double& v : record.values) s.d(v);
    s.end(8);
    return s.ok ? 0 : 1;
}

int Write_Profile_Block(std::FILE* f, const ProfileRecord& r) {
    if (!f) return 1;
    const std::string name = Quotable_Text(r.name.substr(0, PROFILE_NAME_MAX), -1);
    const auto& v = r.values;
    return Print_Line(f, "%c%s%c\n", QUOTE_OPEN, name.c_str(), QUOTE_CLOSE) &&
                   Print_Line(f, "%lf %lf %lf %lf %lf %lf %lf %lf\n", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7])
               ? 0
               : 1;
}

ElementStabilityValues Element_Stability_Values(const TimberElement& e) {
    const ElementCheckFactors& d = e.checked;
    ElementStabilityValues v;
    v.lef = d.lef.value_or(e.lef);
    v.kcrit = d.kcrit.value_or(e.kcrit);
    for (std::size_t i = 0; i < 3; ++i) v.kc[i] = d.kc[i].value_or(e.kc[i]);
    v.lef_fire = d.lef_fire.value_or(e.lef_2);
    v.kcrit_fire = d.kcrit_fire.value_or(e.k_2);
    return v;
}

int Write_Timber_Element(std::FILE* f, const BeamBar* bar) {
    const TimberElement* ep = element_of(bar);
    if (!f || !ep) return 1;
    const TimberElement& e = *ep;
    // The stability factors as the last calculation took them.
    const ElementStabilityValues st = Element_Stability_Values(e);
    auto side = [&](const ReinforcementSide& s) {
        return Print_Line(f, "%d %d %d %lf %lf\n", s.kind, s.profile_index, s.material_type, s.h, s.b) &&
               Write_Profile_Block(f, s.profile) == 0;
    };
    bool ok = side(e.left) && side(e.right) &&
              Print_Line(f, "%d %d %lf %lf\n", e.fastener_kind, e.legacy_size_index, e.a2, e.connection_values[0]);
    for (std::size_t i = 0; ok && i < 3; ++i)
        ok = Print_Line(f, "%d %d %d %lf\n", e.fixity[i], e.translation_on[i], e.rotation_on[i], e.springs[i]);
    ok = ok && Print_Line(f, "%d %lf\n", e.hinge, e.hinge_degree) && Print_Line(f, "%d \n", e.doubling) &&
         Print_Line(f, "%d %d\n", e.steel_grade_left, e.steel_grade_right) &&
         Print_Line(f, "%d %d %lf\n", e.detail_int, e.bolt_steel_grade, e.detail_double) &&
         Print_Line(f, "%d %d %d %d %lf\n", e.fitted_bolt, e.threaded_rod, e.rope_effect, e.washer_auto, e.detail_auto) &&
         Print_Line(f, "%d %d %d %lf %lf %lf %lf\n", e.kcrit_formula, e.ref_length_auto, e.cantilever, st.lef, st.kcrit,
               e.ref_length, e.check_double) &&
         Print_Line(f, "%d %d %d %d\n", e.arrangement, static_cast<int>(e.positions.size()),
               static_cast<int>(e.second_list.size()), e.auto_end_distances) &&
         Print_Line(f, "%lf %lf %lf %lf %lf\n", e.distances[0], e.distances[1], e.distances[2], e.distances[3],
               e.distances[4]);
    for (double p : e.positions) ok = ok && Print_Line(f, "%lf\n", p);
    for (double p : e.second_list) ok = ok && Print_Line(f, "%lf\n", p);
    ok = ok && Print_Line(f, "%d %lf\n", e.main_beam_state, e.own_height) &&
         Print_Line(f, "%lf %lf\n", e.values_v10[0], e.values_v10[1]) &&
         Print_Line(f, "%lf %lf %lf %lf %d %d %d\n", e.d, e.l, e.dk, e.lef_fastener, e.min_thickness_rule,
               e.min_thickness_int, e.rows) &&
         Print_Line(f, "%d %d\n", e.connection_results[0], e.connection_results[1]) && Print_Line(f, "%d\n", e.layout_int) &&
         Print_Line(f, "%d\n", e.flag_v17) && Print_Line(f, "%d %lf %lf\n", e.compression_flange, st.kc[1], st.kc[2]) &&
         Print_Line(f, "%d %lf %lf %lf %lf %d     %d\n", e.calc_method, e.kc90, e.support_width, e.support_values[0],
               e.support_values[1], e.kc90_auto, e.web_reinforcement) &&
         Print_Line(f, "%d %d %d %d\n", e.capacity_classes[0], e.capacity_classes[1], e.capacity_classes[2],
               e.predrilled) &&
         Print_Line(f, "%d %d %d %d      %d\n", e.installation, e.bolt_diameter_index, e.type_index, e.free_parameters,
               e.fibre_saturation) &&
         Print_Line(f, "%lf %lf %lf %lf\n", e.further_length, e.fu_k, e.fastener_double, e.staple_angle) &&
         Print_Line(f, "%d %d %d      %d\n", e.a2_minimal, e.washer_3d, e.species_spruce, e.species_douglas) &&
         Print_Line(f, " %lf\n", e.connection_value_3) && Print_Line(f, " %d %d\n", e.size_index, e.second_minimal) &&
         Print_Line(f, " %d \n", e.fastener_steel) &&
         Print_Line(f, "    %d %d  %lf\n", e.left.kh_increase, e.left.nci_increase, e.left.kh) &&
         Print_Line(f, "    %d %d  %lf\n", e.right.kh_increase, e.right.nci_increase, e.right.kh) &&
         Print_Line(f, "    %d \n", e.value_v59) &&
         Print_Line(f, " %d %lf %lf 96 96 96 96 96 96 96\n", e.check_int, st.lef_fire, st.kcrit_fire);
    return ok ? 0 : 1;
}

namespace {

// The records of a bar's timber element in the input file, in their order:
// each reads its lines and leaves `s.ok` false on anything it cannot take.

// The reinforcement sides, the fastener kind, the fixities, the hinge, the
// doubling, the steel grades, the bolt details, the stability record and the
// fastener arrangement with its end distances: every version has them.
void read_fixed_records(std::FILE* f, TextScanner& s, TimberElement& e) {
    auto side = [&](ReinforcementSide& r) {
        read_side_head(s, r);
        if (s.ok && Read_Profile_Block(f, r.profile) != 0) s.ok = false;
    };
    side(e.left);
    side(e.right);
    s.i(e.fastener_kind);
    s.i(e.legacy_size_index);
    s.d(e.a2);
    s.d(e.connection_values[0]);
    s.end(4);
    for (std::size_t i = 0; i < 3; ++i) {
        s.i(e.fixity[i]);
        s.i(e.translation_on[i]);
        s.i(e.rotation_on[i]);
        s.d(e.springs[i]);
        s.end(4);
    }
    s.i(e.hinge);
    s.d(e.hinge_degree);
    s.end(2);
    s.i(e.doubling);
    s.end(1);
    s.i(e.steel_grade_left);
    s.i(e.steel_grade_right);
    s.end(2);
    s.i(e.detail_int);
    s.i(e.bolt_steel_grade);
    s.d(e.detail_double);
    s.end(3);
    s.i(e.fitted_bolt);
    s.i(e.threaded_rod);
    s.i(e.rope_effect);
    s.i(e.washer_auto);
    s.d(e.detail_auto);
    s.end(5);
    s.i(e.kcrit_formula);
    s.i(e.ref_length_auto);
    s.i(e.cantilever);
    s.d(e.lef);
    s.d(e.kcrit);
    s.d(e.ref_length);
    s.d(e.check_double);
    s.end(7);
    s.i(e.arrangement);
    s.i(e.position_count);
    s.i(e.second_count);
    s.i(e.auto_end_distances);
    s.end(4);
    for (double& x : e.distances) s.d(x);
    s.end(5);
}

// The two position lists, one value a line, of the counts just read.
// Counts from the file are bounded: a list can never hold more entries than
// the file has numbers, and a count outside this range is damage.
bool read_position_lists(TextScanner& s, TimberElement& e) {
    constexpr int max_list = 100000;
    if (e.position_count < 0 || e.position_count > max_list || e.second_count < 0 || e.second_count > max_list)
        return false;
    auto read_list = [&](std::vector<double>& list, int n) {
        list.clear();
        for (int i = 0; i < n && s.ok; ++i) {
            double x = 0;
            s.d(x);
            s.end(1);
            if (s.ok) list.push_back(x);
        }
    };
    read_list(e.positions, e.position_count);
    read_list(e.second_list, e.second_count);
    return true;
}

// The main beam's state and the bar's own height, the fastener's sizes and
// rows, the connection results, the compression flange, the support's
// compression perpendicular to the grain: the records versions 6 to 29 added.
void read_support_records(TextScanner& s, TimberElement& e, int v) {
    e.own_height = -100;
    if (v > 5) {
        s.i(e.main_beam_state);
        s.d(e.own_height);
        s.end(2);
    }
    if (v > 9) {
        s.d(e.values_v10[0]);
        s.d(e.values_v10[1]);
        s.end(2);
    }
    if (v > 13) {
        s.d(e.d);
        s.d(e.l);
        s.d(e.dk);
        s.d(e.lef_fastener);
        s.i(e.min_thickness_rule);
        s.i(e.min_thickness_int);
        s.i(e.rows);
        s.end(7);
    }
    if (v > 14) {
        s.i(e.connection_results[0]);
        s.i(e.connection_results[1]);
        s.end(2);
    }
    if (v > 15) {
        s.i(e.layout_int);
        s.end(1);
    }
    if (v > 16) {
        s.i(e.flag_v17);
        s.end(1);
    }
    if (v > 17) {
        s.i(e.compression_flange);
        s.d(e.kc[1]);
        s.d(e.kc[2]);
        s.end(3);
    }
    e.web_reinforcement = 0;
    if (v >= 19) {
        s.i(e.calc_method);
        s.d(e.kc90);
        s.d(e.support_width);
        s.d(e.support_values[0]);
        s.d(e.support_values[1]);
        if (v >= 62) s.i(e.kc90_auto);
        if (v >= 67) s.i(e.web_reinforcement);
        s.end(7);
    }
    if (v <= 61) {
        e.kc90_auto = 1;
        e.kc90 = 1.0;
    }
    if (v >= 20) {
        for (int& c : e.capacity_classes) s.i(c);
        s.i(e.predrilled);
        s.end(4);
    }
}

// The fastener's installation, steel and species (version 30 on; older
// files migrate), and the reinforcement sides' k_h increases (41 on).
void read_fastener_records(TextScanner& s, TimberElement& e, int v) {
    if (v >= 30) {
        s.i(e.installation);
        s.i(e.bolt_diameter_index);
        s.i(e.type_index);
        s.i(e.free_parameters);
        s.i(e.fibre_saturation);
        s.end(5);
        s.d(e.further_length);
        s.d(e.fu_k);
        s.d(e.fastener_double);
        s.d(e.staple_angle);
        s.end(4);
        s.i(e.a2_minimal);
        s.i(e.washer_3d);
        s.i(e.species_spruce);
        s.i(e.species_douglas);
        s.end(4);
    } else if (s.ok) {
        migrate_fasteners(e);
    }
    if (v > 30) {
        s.d(e.connection_value_3);
        s.end(1);
    }
    if (v > 31) {
        s.i(e.size_index);
        s.i(e.second_minimal);
        s.end(2);
    }
    if (v > 38) {
        s.i(e.fastener_steel);
        s.end(1);
    }
    if (v > 40) {
        for (ReinforcementSide* r : {&e.left, &e.right}) {
            s.i(r->kh_increase);
            s.i(r->nci_increase);
            s.d(r->kh);
            s.end(3);
        }
    }
}

// The last records (version 59 on): a value that may stand alone on its
// line, and the second stability record with its seven reserved numbers.
bool read_late_records(std::FILE* f, TextScanner& s, TimberElement& e, int v) {
    e.value_v59 = 0;
    if (v > 58) {
        // The end of the file here is damage; a line that holds no number is not.
        const int c = Skip_Blanks(f);
        if (c == EOF) return false;
        std::ungetc(c, f);
        if (!Scan_Decimal_Int(f, e.value_v59)) e.value_v59 = 0;
        s.end(1);
    }
    if (v > 59) {
        s.i(e.check_int);
        s.d(e.lef_2);
        s.d(e.k_2);
        for (int i = 0; i < 7; ++i) {
            int reserved = 0;
            s.i(reserved);
        }
        s.end(10);
    }
    return true;
}

}  // namespace

int Read_Timber_Element(std::FILE* f, BeamBar* bar) {
    if (!bar) return 1;
    bar->element = Create_Timber_Element();
    TimberElement& e = *bar->element;
    e = TimberElement{};
    // A zeroed record: the defaults of the record type are for new bars only.
    e.own_height = 0;
    e.left = e.right = ReinforcementSide{};
    e.left.material_type = e.right.material_type = 0;
    e.left.profile = e.right.profile = ProfileRecord{"", {}};
    e.distances = {};
    e.fixity = {};
    e.hinge_degree = 0;
    e.kcrit_formula = e.ref_length_auto = 0;
    if (!f) return 1;
    const int v = Globale_Format_Version();
    TextScanner s{f};
    read_fixed_records(f, s, e);
    if (!s.ok) return 1;
    if (!read_position_lists(s, e)) return 1;
    read_support_records(s, e, v);
    read_fastener_records(s, e, v);
    if (!s.ok) return 1;
    if (!read_late_records(f, s, e, v)) return 1;
    if (!s.ok) return 1;
    if (v <= 36) {
        for (ReinforcementSide* r : {&e.left, &e.right})
            if (r->material_type > 9) r->material_type += 2;
        if (e.fastener_kind >= 11 && e.fastener_kind <= 13) e.type_index += 2;
    }
    for (ReinforcementSide* r : {&e.left, &e.right})
        if (is_steel_kind(r->kind)) r->material_type = STEEL_MATERIAL_TYPE;
    if (!reinforcement_in_range(e, bar)) return 1;
    const auto& stored = Component_Settings().Fastener_Catalogue_Versions;
    if (stored[7] == 1 && Get_Fastener_Table_Versions()[7] == 2) {
        if (e.fastener_kind == 15) e.type_index += 1;
        if (e.fastener_kind == 14 && e.type_index == 1) e.size_index += 2;
    }
    Calc_Element_Fastener_Layout(e);
    return 0;
}

int Finish_Element_Read() { return 0; }
