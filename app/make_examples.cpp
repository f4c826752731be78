// Writes the reference components of examples/ with the program's own model
// and input-file writer:
//   brth_examples <examples folder>
// Each component is built through the beam model (bars, supports, settings),
// its actions and load cases through the load-case library, the check set
// from the variant's default, and saved as a component "<folder>/<name>/beam".
// The environment (DATA, EXEC, TEMP, VUR_PROGRAM_PATH, VUR_PRIVATE_DATA) is
// that of a run of the program. The load values and their sources are listed
// in data/SOURCES.md ("Reference components").

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/component_files.h"
#include "calc/bar_input.h"
#include "materials/fastener_catalogue.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/environment.h"
#include "shell/new_component.h"
#include "shell/setup.h"
#include "shell/startup.h"

namespace {

// ---- the two-span glulam roof beam (2 x 6 m, GL24h 14/28 cm, tributary
// width 2.5 m, service class 1)
constexpr double SPAN = 6.0;                 // m
constexpr double WIDTH = 14, HEIGHT = 28;    // cm
constexpr double TRIBUTARY = 2.5;            // m, spacing of the beams
constexpr double GLULAM_WEIGHT = 5.0;        // kN/m3
constexpr double ROOFING = 0.80;             // kN/m2 of roof
constexpr double SNOW_GROUND = 0.89;         // kN/m2, zone 2, A = 300 m
constexpr double SNOW_SHAPE = 0.8;           // mu1, roof pitch <= 30 deg
constexpr double WIND_PEAK = 0.65;           // kN/m2, q_p, zone 2 inland, h <= 10 m
constexpr double WIND_CPE = 0.2;             // pressure on the roof

// Categories and psi types of the actions as the combination reads them.
constexpr int CATEGORY_PERMANENT = 1, CATEGORY_VARIABLE = 2;
constexpr int PSI_SNOW = 7, PSI_WIND = 8;
constexpr int DURATION_PERMANENT = 0, DURATION_SHORT = 3;

// Bearing length of the beam on its supports (walls), mm.
constexpr double SUPPORT_WIDTH = 120;

void rigid_support(BeamBar* bar) {
    TimberElement& e = *bar->element;
    e.fixity = {FIXITY_RIGID, FIXITY_NONE, FIXITY_NONE};
    e.translation_on = {1, 0, 0};
    e.rotation_on = {0, 0, 0};
}

Lastfall* add_action(int category, int psi_type, int duration, const char* name, const char* case_name) {
    LoadModel* model = Einw_Action_List().get();
    Einwirkung* a = Add_Einw_To_List(model, category == CATEGORY_PERMANENT ? 0 : 1, category, psi_type,
                                     Max_Einw_Id(model) + 1, Max_Einw_Number(model) + 1, name, 0, nullptr);
    a->duration = duration;
    return Add_Lf_To_Einw(a, LF_ADDITIVE, 1, 1, case_name, 0, nullptr, nullptr);
}

// A uniform load from node 0 to the end node on the main beam.
void uniform(Lastfall* lc, int load_category, double q, int end_node = 2) {
    LineLoad* l = Line_Load_Of(Add_Lastbild_To_Lf(lc, LINE_LOAD_TYPE_ID, nullptr));
    l->kind = load_category << 8 | SHAPE_UNIFORM;
    l->anchor_a = 0;
    l->anchor_e = end_node;
    l->dist_a = l->dist_e = 0;
    l->qa = l->qe = q;
    l->load_target = PART_MAIN_BEAM;
    Update_Line_Load_Position(*l);
}

// The template model of the variant, turned into the two-span roof beam.
void make_two_span_roof_beam(int norm) {
    if (norm != NORM_EC5) {
        Set_Norm_And_National_Annex(NORM_EC5, norm, 0);
        Select_Nchw_Files();
    }
    Make_New_Component_Model();
    BeamBar* first = Bar_At_Index(0);
    first->length = SPAN;
    BeamBar* second = Insert_Bar(first);
    second->length = SPAN;
    rigid_support(second);
    Renumber_Bars();
    // Every support (the bars' start nodes and the end node) bears the beam
    // over the same length.
    for (int i = 0; i <= Count_Bars(); ++i)
        if (BeamBar* b = Bar_At_Index(i); b && b->element) b->element->support_width = SUPPORT_WIDTH;

    ComponentSettings& s = Component_Settings();
    s.Input_Assistant_Pending = 0;
    s.service_class = 1;
    s.section_width = WIDTH;
    s.section_height = HEIGHT;
    // GL24h: EN 14080 under DIN EN 1995-1-1, DIN 1052 Table F.9 under DIN 1052.
    s.material_type[0] = norm == NORM_EC5 ? 2 : 3;
    s.grade[0] = norm == NORM_EC5 ? 2 : 0;

    Lastfall* g = add_action(CATEGORY_PERMANENT, 0, DURATION_PERMANENT, "Eigengewicht, Dach", "g");
    uniform(g, LOAD_SELF_WEIGHT, GLULAM_WEIGHT);
    uniform(g, LOAD_LINE, ROOFING * TRIBUTARY);
    Lastfall* snow = add_action(CATEGORY_VARIABLE, PSI_SNOW, DURATION_SHORT, "Schnee", "s");
    uniform(snow, LOAD_LINE, SNOW_SHAPE * SNOW_GROUND * TRIBUTARY);
    Lastfall* wind = add_action(CATEGORY_VARIABLE, PSI_WIND, DURATION_SHORT, "Wind", "w");
    uniform(wind, LOAD_LINE, WIND_CPE * WIND_PEAK * TRIBUTARY);
}

// ---- the single-span floor of solid-timber joists (C24 10/24 cm at
// 62.5 cm, 4.5 m span, a dwelling's floor with the vibration check)
constexpr double FLOOR_SPAN = 4.5;               // m
constexpr double JOIST_WIDTH = 10, JOIST_HEIGHT = 24;   // cm
constexpr double JOIST_SPACING = 0.625;          // m
constexpr double FLOOR_ROOM_WIDTH = 4000;        // mm, width of the room across the joists
constexpr double FLOOR_BUILD_UP = 1.5;           // kN/m2: joists, boarding, screed, ceiling
constexpr double FLOOR_IMPOSED = 1.5;            // kN/m2, category A2
constexpr double FLOOR_STIFFNESS_LIMIT = 1.5;    // mm/kN, value a of the stiffness criterion
constexpr int DURATION_MEDIUM = 2;
constexpr int PSI_DWELLING = 1;

void make_floor_joists() {
    Make_New_Component_Model();
    BeamBar* first = Bar_At_Index(0);
    first->length = FLOOR_SPAN;
    Renumber_Bars();
    for (int i = 0; i <= Count_Bars(); ++i)
        if (BeamBar* b = Bar_At_Index(i); b && b->element) b->element->support_width = SUPPORT_WIDTH;

    ComponentSettings& s = Component_Settings();
    s.Input_Assistant_Pending = 0;
    s.service_class = 1;
    s.floor_kind = 2;   // joists
    s.material_type = {0, 0, 0};
    s.grade = {5, 5, 5};   // C24
    s.section_width = JOIST_WIDTH;
    s.section_height = JOIST_HEIGHT;
    s.joist_spacing = JOIST_SPACING;
    s.room_width = FLOOR_ROOM_WIDTH;
    s.vibration_check = 1;
    s.vibration_method = 0;     // DIN EN 1995-1-1 with the national annex
    s.vibration_solution = 1;   // closed formulas
    s.value_a = FLOOR_STIFFNESS_LIMIT;
    s.damping_ratio = 0.01;
    // The deflection checks of DIN EN 1995-1-1 7.2 with the annex's limits.
    s.winst_check = s.wfin_check = s.wnet_fin_check = 1;

    Lastfall* g = add_action(CATEGORY_PERMANENT, 0, DURATION_PERMANENT, "Eigengewicht, Fussbodenaufbau", "g");
    uniform(g, LOAD_AREA, FLOOR_BUILD_UP, 1);
    Lastfall* q = add_action(CATEGORY_VARIABLE, PSI_DWELLING, DURATION_MEDIUM, "Nutzlast Wohnraum", "q");
    uniform(q, LOAD_AREA, FLOOR_IMPOSED, 1);
}

// ---- the three-span floor girder of a nailed T-section (built-up
// section by the gamma method): spans 4.5 / 5.0 / 4.5 m, a hinge in the
// middle span 1.0 m from the second support, the third support an elastic
// one (a supporting steel beam); web C24 12/24 cm, flange C24 30/5 cm nailed
// on top with three rows of nails 5.5 x 140 at 70 mm.
constexpr double GIRDER_SPANS[3] = {4.5, 5.0, 4.5};   // m
constexpr double GIRDER_HINGE = 1.0;                  // m from the second support
constexpr double GIRDER_SPRING = 4000;                // kN/m, third support
constexpr double WEB_WIDTH = 12, WEB_HEIGHT = 24;     // cm
constexpr double FLANGE_WIDTH = 30, FLANGE_HEIGHT = 5;   // cm
constexpr double NAIL_D = 5.5, NAIL_L = 140;          // mm
constexpr double NAIL_SPACING = 0.07;                 // m, a1 along the beam per row
constexpr double NAIL_ROW_DISTANCE = 30;              // mm, a2 between the rows
constexpr int NAIL_ROWS = 3;
constexpr double GIRDER_TRIBUTARY = 1.25;             // m
constexpr double FLOOR_DEAD = 1.6;                    // kN/m2, floor build-up
constexpr double TIMBER_WEIGHT = 4.2;                 // kN/m3, C24
constexpr double GIRDER_IMPOSED = 1.5;                // kN/m2, category A2

void nailed_joint(TimberElement& e) {
    e.fastener_kind = kFastenerNail;
    e.d = NAIL_D;
    e.l = NAIL_L;
    e.predrilled = 0;
    e.rows = NAIL_ROWS;
    e.a2 = NAIL_ROW_DISTANCE;
    e.distances[0] = NAIL_SPACING;
}

void make_three_span_girder() {
    Make_New_Component_Model();
    BeamBar* bar = Bar_At_Index(0);
    bar->length = GIRDER_SPANS[0];
    BeamBar* b = Insert_Bar(bar);          // second support
    b->length = GIRDER_HINGE;
    rigid_support(b);
    BeamBar* hinge = Insert_Bar(b);        // the hinge, no support
    hinge->length = GIRDER_SPANS[1] - GIRDER_HINGE;
    Clear_Bar_Support(hinge);
    hinge->element->hinge = 1;
    hinge->element->hinge_degree = 100;
    BeamBar* c = Insert_Bar(hinge);        // elastic support
    c->length = GIRDER_SPANS[2];
    rigid_support(c);
    c->element->fixity[0] = FIXITY_SPRING;
    c->element->springs[0] = GIRDER_SPRING;
    Renumber_Bars();
    constexpr int WEB_UNDER_FLANGE = 3;  // section kind
    for (int i = 0; i <= Count_Bars(); ++i)
        if (BeamBar* x = Bar_At_Index(i); x && x->element) {
            x->element->support_width = SUPPORT_WIDTH;
            nailed_joint(*x->element);
            // Every span has the component's section, as the settings sheet
            // gives it to the bars.
            if (i + 1 < Count_Bars()) x->element->doubling = WEB_UNDER_FLANGE;
        }

    ComponentSettings& s = Component_Settings();
    s.Input_Assistant_Pending = 0;
    s.service_class = 1;
    s.section_kind = WEB_UNDER_FLANGE;
    s.material_type = {0, 0, 0};
    s.grade = {5, 5, 5};  // C24
    s.part_width = {WEB_WIDTH, FLANGE_WIDTH, 0};
    s.part_height = {WEB_HEIGHT, FLANGE_HEIGHT, 0};
    s.part_effective_width = {WEB_WIDTH, FLANGE_WIDTH, 0};
    s.section_width = FLANGE_WIDTH;
    s.section_height = WEB_HEIGHT + FLANGE_HEIGHT;
    // psi2 of the final stiffness, DIN EN 1995-1-1 2.3.2.2 (2): the
    // permanent action governs, psi2 = 1.0.
    s.psi2 = 1.0;

    const double self = TIMBER_WEIGHT * (WEB_WIDTH * WEB_HEIGHT + FLANGE_WIDTH * FLANGE_HEIGHT) / 1e4;
    const int end = Count_Bars() - 1;
    Lastfall* g = add_action(CATEGORY_PERMANENT, 0, DURATION_PERMANENT, "Eigengewicht, Deckenaufbau", "g");
    uniform(g, LOAD_LINE, FLOOR_DEAD * GIRDER_TRIBUTARY + self, end);
    Lastfall* q = add_action(CATEGORY_VARIABLE, PSI_DWELLING, DURATION_MEDIUM, "Nutzlast Wohnraum", "q");
    uniform(q, LOAD_LINE, GIRDER_IMPOSED * GIRDER_TRIBUTARY, end);
}

// ---- the floor beam with a cantilever, reinforced over its support by two
// steel plates: C24 12/24 cm, span 5.0 m, cantilever 1.5 m; plates S235
// 8 x 160 mm on both sides from 1.0 m before to 1.0 m past the support,
// fastened by dowels 12 mm in two rows 60 mm apart, two columns per bar.
constexpr double CANT_SPAN = 5.0, CANT_LENGTH = 1.5;   // m
constexpr double CANT_PLATE_ZONE = 1.0;                // m on each side of the support
constexpr double CANT_WIDTH = 12, CANT_HEIGHT = 24;    // cm
constexpr double PLATE_T = 0.8, PLATE_H = 16;          // cm
constexpr int PLATE_GRADE_S235 = 5;
constexpr double DOWEL_D = 12;                         // mm
constexpr double DOWEL_ROW_DISTANCE = 60;              // mm, a2
constexpr int DOWEL_ROWS = 2;

void steel_plates(TimberElement& e, double length) {
    for (ReinforcementSide* r : {&e.left, &e.right}) {
        r->kind = REINF_PLATE;
        r->material_type = STEEL_MATERIAL_TYPE;
        r->b = PLATE_T;
        r->h = PLATE_H;
    }
    e.steel_grade_left = e.steel_grade_right = PLATE_GRADE_S235;
    e.fastener_kind = kFastenerDowel;
    e.d = DOWEL_D;
    e.l = CANT_WIDTH * 10 + 2 * PLATE_T * 10;
    e.rows = DOWEL_ROWS;
    e.a2 = DOWEL_ROW_DISTANCE;
    e.arrangement = FASTENERS_FREE;
    e.positions = {0.25 * length, 0.75 * length};
}

void make_reinforced_cantilever() {
    Make_New_Component_Model();
    BeamBar* first = Bar_At_Index(0);
    first->length = CANT_SPAN - CANT_PLATE_ZONE;
    BeamBar* before = Insert_Bar(first);
    before->length = CANT_PLATE_ZONE;
    Clear_Bar_Support(before);
    BeamBar* support = Insert_Bar(before);
    support->length = CANT_PLATE_ZONE;
    rigid_support(support);
    BeamBar* past = Insert_Bar(support);
    past->length = CANT_LENGTH - CANT_PLATE_ZONE;
    Clear_Bar_Support(past);
    Clear_Bar_Support(Next_Bar(past));   // the free end
    Renumber_Bars();
    for (int i = 0; i <= Count_Bars(); ++i)
        if (BeamBar* b = Bar_At_Index(i); b && b->element) b->element->support_width = SUPPORT_WIDTH;
    steel_plates(*before->element, before->length);
    steel_plates(*support->element, support->length);

    ComponentSettings& s = Component_Settings();
    s.Input_Assistant_Pending = 0;
    s.service_class = 1;
    s.material_type = {0, 0, 0};
    s.grade = {5, 5, 5};   // C24
    s.section_width = CANT_WIDTH;
    s.section_height = CANT_HEIGHT;

    const int end = Count_Bars() - 1;
    Lastfall* g = add_action(CATEGORY_PERMANENT, 0, DURATION_PERMANENT, "Eigengewicht, Deckenaufbau", "g");
    uniform(g, LOAD_SELF_WEIGHT, TIMBER_WEIGHT, end);
    uniform(g, LOAD_LINE, FLOOR_DEAD * GIRDER_TRIBUTARY, end);
    Lastfall* q = add_action(CATEGORY_VARIABLE, PSI_DWELLING, DURATION_MEDIUM, "Nutzlast Wohnraum", "q");
    uniform(q, LOAD_LINE, GIRDER_IMPOSED * GIRDER_TRIBUTARY, end);
}

// ---- the single-span CLT floor of a dwelling with a fire resistance of
// 60 minutes from below: the catalogue product "CLT 200/5s" of the maker
// block 17 (five layers of 40 mm, C24), a strip 1 m wide, span 5.5 m.
constexpr double CLT_SPAN = 5.5;              // m
constexpr double CLT_STRIP = 100;             // cm
constexpr int CLT_MAKER = 17, CLT_PRODUCT = 13;   // "CLT 200/5s"
constexpr double CLT_BUILD_UP = 1.5;          // kN/m2: screed, impact insulation, ceiling
constexpr double CLT_SELF = 0.84;             // kN/m2: 0.20 m x 4.2 kN/m3
constexpr int CLT_FIRE_MINUTES = 60;

void make_clt_floor() {
    Make_New_Component_Model();
    BeamBar* first = Bar_At_Index(0);
    first->length = CLT_SPAN;
    Renumber_Bars();
    for (int i = 0; i <= Count_Bars(); ++i)
        if (BeamBar* b = Bar_At_Index(i); b && b->element) b->element->support_width = SUPPORT_WIDTH;

    ComponentSettings& s = Component_Settings();
    s.Input_Assistant_Pending = 0;
    s.service_class = 1;
    s.floor_kind = 0;   // CLT
    s.user_clt_material = 0;
    s.floor_ints = {CLT_MAKER, CLT_PRODUCT};
    s.top_layer_direction = 0;
    s.section_width = CLT_STRIP;
    s.fire_check = 1;
    s.fire_duration = CLT_FIRE_MINUTES;
    s.charring_auto = 1;
    s.fire_exposure[0] = {0, 1, 0, 0};   // the underside, unprotected
    s.room_width = FLOOR_ROOM_WIDTH;
    s.vibration_check = 1;
    s.vibration_method = 0;     // DIN EN 1995-1-1 with the national annex
    s.vibration_solution = 1;   // closed formulas
    s.value_a = FLOOR_STIFFNESS_LIMIT;
    s.damping_ratio = 0.01;

    Lastfall* g = add_action(CATEGORY_PERMANENT, 0, DURATION_PERMANENT, "Eigengewicht, Fussbodenaufbau", "g");
    uniform(g, LOAD_AREA, CLT_SELF + CLT_BUILD_UP, 1);
    Lastfall* q = add_action(CATEGORY_VARIABLE, PSI_DWELLING, DURATION_MEDIUM, "Nutzlast Wohnraum", "q");
    uniform(q, LOAD_AREA, FLOOR_IMPOSED, 1);
}

int write_example(const std::filesystem::path& root, const char* name, int norm, const char* readme,
                  const char* application = "171") {
    const std::filesystem::path folder = root / name;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return 1;
    setenv("VUR_APPLICATION", application, 1);
    Reset_CurOb();
    // Every component starts from the settings of a new one.
    Reset_Component_Settings();
    Init_App_State();
    const std::string component = (folder / "beam").string();
    Set_Component_Identification(component.c_str());
    Set_CurOb_Component(Get_Component_Identification());
    if (std::string(name) == "clt-floor")
        make_clt_floor();
    else if (std::string(name) == "cantilever-plates")
        make_reinforced_cantilever();
    else if (std::string(name) == "three-span-nailed")
        make_three_span_girder();
    else if (std::string(application) == "173")
        make_floor_joists();
    else
        make_two_span_roof_beam(norm);
    const auto input = Component_Filename("-.INP");
    if (!input || Write_Settled_Component(*input) != 0) return 1;
    // The protocol of the settling calculations is no part of the component.
    if (const auto protocol = Component_Filename("CMSG.KAV")) std::filesystem::remove(*protocol, ec);
    std::FILE* f = std::fopen((folder / "README").string().c_str(), "wb");
    if (!f) return 1;
    std::fputs(readme, f);
    return std::fclose(f) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <examples folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int failed = 0;
    failed |= write_example(root, "two-span", NORM_EC5,
                            "Two-span glulam roof beam GL24h 14/28 cm, 2 x 6 m, DIN EN 1995-1-1 with the German "
                            "annex, service class 1: self weight, roofing, snow, wind.\n");
    failed |= write_example(root, "two-span-din1052", NORM_DIN1052,
                            "The two-span glulam roof beam of two-span/ (GL24h 14/28 cm, 2 x 6 m) under DIN 1052.\n");
    failed |= write_example(root, "floor-joists", NORM_EC5,
                            "Single-span floor of a dwelling, solid-timber joists C24 10/24 cm at 62.5 cm, 4.5 m "
                            "span, DIN EN 1995-1-1 with the German annex, service class 1: floor build-up, imposed "
                            "load, deflection and floor vibration checks. Run it as a floor: VUR_APPLICATION=173 ./brth.sh "
                            "examples/floor-joists/beam\n",
                            "173");
    failed |= write_example(root, "three-span-nailed", NORM_EC5,
                            "Three-span floor girder 4.5 / 5.0 / 4.5 m of a nailed T-section (web C24 12/24 cm, "
                            "flange C24 30/5 cm, nails 5.5 x 140 in three rows at 70 mm; gamma method), a hinge 1.0 m "
                            "into the middle span, the third support elastic (4000 kN/m), DIN EN 1995-1-1 with the "
                            "German annex, service class 1: floor build-up, imposed load. Run it as a built-up "
                            "section: VUR_APPLICATION=172 ./brth.sh examples/three-span-nailed/beam\n",
                            "172");
    failed |= write_example(root, "cantilever-plates", NORM_EC5,
                            "Floor beam C24 12/24 cm, span 5.0 m with a cantilever of 1.5 m, reinforced over its "
                            "support by two steel plates S235 8 x 160 mm from 1.0 m before to 1.0 m past it, "
                            "dowels 12 mm; DIN EN 1995-1-1 with the German annex, service class 1: floor build-up, "
                            "imposed load.\n");
    failed |= write_example(root, "clt-floor", NORM_EC5,
                            "Single-span CLT floor of a dwelling, catalogue product CLT 200/5s (5 x 40 mm C24) of "
                            "maker block 17, 5.5 m span, a 1 m strip, fire resistance 60 min from below, DIN EN "
                            "1995-1-1 and -1-2 with the German annexes, service class 1: build-up with the CLT's "
                            "own weight, imposed load. Run it as a floor: VUR_APPLICATION=173 ./brth.sh "
                            "examples/clt-floor/beam\n",
                            "173");
    return failed ? 1 : 0;
}
