#pragma once
// The timber data of one bar ("Abschnitt") of the beam: the main beam in the
// bar, the lateral reinforcements on both sides, the dowel-type fasteners
// joining them with their positions, the support and hinge at the bar's start
// node, and the bar's own options of the design checks. Lengths carry the
// units of the element text block (cm, m or mm as noted per field).

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connections/conn_bar_slots.h"

struct BeamBar;

// Main-beam state.
enum MAIN_BEAM_STATE { MAIN_BEAM_INTACT = 0, MAIN_BEAM_WEAKENED = 1, MAIN_BEAM_MISSING = 2 };
// Fastener arrangement.
enum FASTENER_ARRANGEMENT { FASTENERS_EQUIDISTANT = 0, FASTENERS_GROUPED = 1, FASTENERS_FREE = 2 };
// Support fixity code per direction.
enum SUPPORT_FIXITY { FIXITY_RIGID = 1, FIXITY_SPRING = 2, FIXITY_NONE = 3 };
// Kind of a lateral reinforcement.
enum REINFORCEMENT_KIND { REINF_NONE = 0, REINF_U = 1, REINF_L = 2, REINF_TIMBER = 3, REINF_PLATE = 4 };

// A profile name holds at most this many characters.
inline constexpr std::size_t PROFILE_NAME_MAX = 23;
// Copies of elements take at most this many characters of a profile name.
inline constexpr std::size_t PROFILE_NAME_COPY_MAX = 15;
// Material type of steel reinforcements.
inline constexpr int STEEL_MATERIAL_TYPE = 12;
// Bit of a steel-grade word: the side is a steel part designed to DIN EN 1995.
inline constexpr int STEEL_GRADE_EC_FLAG = 0x10000;

struct ProfileRecord {
    std::string name = "U30";  // at most PROFILE_NAME_MAX characters
    std::array<double, 8> values{30, 30, 1, 1, 1, 1, 1, 5.44};
};

struct ReinforcementSide {
    int kind = REINF_NONE;
    int profile_index = 0;
    int material_type = 1;
    double h = 0;  // cm
    double b = 0;  // cm
    ProfileRecord profile;
    int kh_increase = 0;   // increase fm,k and ft,0,k by kh
    int nci_increase = 0;  // increase fm,k by 20 % for edgewise bending
    double kh = 0;
};

// Computed group geometry of the connection; recomputed after every read and
// split, never stored.
struct FastenerLayout {
    double d_cm = 0, l_cm = 0, a2_cm = 0;
    int rows = 0;
    int layout_value = 0;
    bool computed = false;
};

// One row of fasteners of a built-up section, described by the line of one
// fastener in the cross-section (cm, relative to the centroid of the row
// list's reference part; y to the right, z downward; start on the face where
// the fastener is driven in).
struct FastenerRow {
    int orientation = 0;  // 0 axis vertical through stacked parts, 1 horizontal
    int joints = 1;       // joints crossed, 1 or 2
    double y_start = 0, y_end = 0;
    double z_start = 0, z_end = 0;
};
inline constexpr std::size_t FASTENER_ROW_LIST_CAPACITY = 10;

// Net section of a bar's built-up section after the fastener holes (cm,
// cm², cm⁴, cm³); computed by the fastener group geometry, never stored.
struct JointedSection {
    std::array<double, 3> width{};         // part widths; kinds 7 and 8: the first is both boards
    std::array<double, 3> second_width{};  // effective widths
    std::array<double, 3> height{};
    std::array<double, 3> gross_area{};
    std::array<double, 3> net_area{};
    std::array<double, 3> inertia{};       // about each part's own centroid, less horizontal holes
    std::array<double, 3> modulus{};       // 2 I / h
    std::array<double, 3> modulus_2{};
    double centroid_depth = 0;             // composite centroid below the top face
    std::array<double, 3> part_depth{};    // part centroids below the top face
    std::array<std::array<FastenerRow, FASTENER_ROW_LIST_CAPACITY>, 4> rows{};
    std::array<int, 4> row_count{};
};

// The stability factors the member checks of the last calculation derived
// for a bar, beside its input, which they only read: the effective length
// l_ef they took (at least 0.1 m), the lateral-torsional buckling factor
// k_crit, the buckling factors k_c of the flanges (1, 2) of a built-up
// section, and l_ef and k_crit in fire. Empty where no check derived them.
struct ElementCheckFactors {
    std::optional<double> lef, kcrit;
    std::array<std::optional<double>, 3> kc;
    std::optional<double> lef_fire, kcrit_fire;
};

struct TimberElement {
    // 1, 2: main beam
    double own_height = -100;  // cm; -100 when not set
    int main_beam_state = MAIN_BEAM_INTACT;
    // 3, 4
    ReinforcementSide left, right;
    // 5-9: connection
    int fastener_kind = 0;
    int legacy_size_index = 0;
    double a2 = 0;  // mm
    std::array<double, 2> connection_values{};
    double connection_value_3 = 0;
    // 10-15
    int arrangement = FASTENERS_EQUIDISTANT;
    int position_count = 0;
    int second_count = 0;
    int auto_end_distances = 0;
    int spacing_reference = 0;
    int keep_own_positions = 0;  // transient
    // 16: results of the connection computation of the design code
    std::array<int, 2> connection_results{};
    // 17: a1, two spacings of the grouped arrangement, start and end distance (m)
    std::array<double, 5> distances{0.1, 0.05, 0.05, 0.1, 0.1};
    // 18, 19
    std::vector<double> positions;  // m from the bar's start
    std::vector<double> second_list;
    // 20-29: support and hinge at the start node
    std::array<int, 3> fixity{FIXITY_NONE, FIXITY_NONE, FIXITY_NONE};
    std::array<int, 3> translation_on{};  // main beam, right, left
    std::array<int, 3> rotation_on{};     // main beam, right, left
    int hinge = 0;
    int web_reinforcement = 0;
    int kc90_auto = 0;
    std::array<double, 3> springs{};  // Cf kN/m, Cm kNm, third
    double hinge_degree = 100;         // per cent
    double support_width = 0;          // mm
    std::array<double, 2> support_values{};
    double kc90 = 0;
    // Support values the support-pressure check reads and writes; not stored
    // in the element text block: the bearing part (-1: both parts of a
    // section kind 6 or 8), the two neighbour flags of an I-joist bearing
    // (set by the calculation), and the I-joist bearing resistance (kN).
    int bearing_part = 0;
    std::array<int, 2> bearing_neighbours{};
    double ijoist_bearing_resistance = 0;
    // 30
    int doubling = 0;
    // 31
    FastenerLayout layout;
    JointedSection jointed;
    // 32
    int steel_grade_left = 0, steel_grade_right = 0;
    // 33: fastener detail options
    int detail_int = 0;
    int bolt_steel_grade = 0;
    double detail_double = 0;
    int fitted_bolt = 0;
    int flag_v17 = 0;
    int threaded_rod = 0;
    int rope_effect = 0;
    int calc_method = 0;
    int washer_auto = 0;
    std::array<int, 3> capacity_classes{};
    int predrilled = 0;
    int installation = 0;
    int bolt_diameter_index = 0;
    int size_index = 0;
    int type_index = 0;
    int free_parameters = 0;
    int fibre_saturation = 0;
    double detail_auto = 0;
    // 34
    std::array<double, 2> values_v10{};
    // 35: mm
    double d = 0, further_length = 0, l = 0, dk = 0, lef_fastener = 0;
    // 36
    double fu_k = 0, fastener_double = 0, staple_angle = 0;
    // 37
    int min_thickness_rule = 0;
    int min_thickness_int = 0;
    int rows = 0;
    int layout_int = 0;
    // 38
    int a2_minimal = 0, second_minimal = 0, washer_3d = 0, species_spruce = 0, species_douglas = 0, fastener_steel = 0;
    // 39: check options
    int kcrit_formula = 1;
    int check_int = 0;  // kcrit of the fire check computed from lef_2 (else k_2 as given)
    int ref_length_auto = 1;
    int cantilever = 0;
    int compression_flange = 0;
    double lef = 0, lef_2 = 0, kcrit = 0, k_2 = 0;
    std::array<double, 3> kc{};  // computed, top, bottom
    double ref_length = 0;
    double check_double = 0;
    // 40
    int value_v59 = 0;
    // What the checks of the last calculation derived (cleared at its
    // start): the checks take the element as it is and note their factors
    // here. Not input: the file keeps these factors where the element's own
    // stand (`Element_Stability_Values`).
    mutable ElementCheckFactors checked;
    // Connections of the bar, formed and designed by the connection step of
    // the design code at the start of every calculation; not stored.
    BarConnectionSlots connections;
};

// The stability values of an element as the last calculation took them: its
// l_ef, k_crit, k_c (0 computed, 1 top, 2 bottom flange), l_ef and k_crit in
// fire; each the checks' own where they derived it, else the element's. The
// prints read them and the input file keeps them, so that a factor computed
// for the bar travels with it (and a fire k_crit formed over the bar's own
// fire length is taken as given once that length is switched off).
struct ElementStabilityValues {
    double lef = 0, kcrit = 0;
    std::array<double, 3> kc{};
    double lef_fire = 0, kcrit_fire = 0;
};
ElementStabilityValues Element_Stability_Values(const TimberElement& element);

// Support data in the form the solver definitions take.
struct SupportSummary {
    int flags = 0;  // 0x10000 hinge present
    double translation = 0;
    double rotation = 0;
    double third = 0;
    double hinge_fraction = 0;
};
inline constexpr int SUPPORT_HINGE_FLAG = 0x10000;

std::unique_ptr<TimberElement> Create_Timber_Element();
void Init_Timber_Element(BeamBar* bar);
void Free_Timber_Element(BeamBar* bar);
void Copy_Timber_Element_Data(const BeamBar* source, BeamBar* target);
void Split_Timber_Element(BeamBar* first, BeamBar* second);
void Clear_Bar_Support(BeamBar* bar);
// A new bar's section: the element's defaults and no support data.
void Init_Section_Element(BeamBar* bar);
void Reset_Bar_Support(BeamBar* bar);
void Copy_Bar_Support(const BeamBar* source, BeamBar* target);
int Get_Bar_Support_Summary(const BeamBar* bar, SupportSummary* out);

// Whether the bar's fasteners are taken as predrilled (DIN EN 1995-1-1
// 8.3.1.1, Table 7.1; DIN 1052 Tables 11, 12): the fastener page's
// "vorgebohrt" (`flag_v17`), and for a plain nail also the flag of a hole
// not wider than the core (`predrilled`), which is the nail's whole shank. A
// special nail predrilled within its core counts as not predrilled (its
// withdrawal is reduced instead). Every value of the joint takes this one
// answer: slip modulus, embedding strength, least spacings and the print.
bool Fastener_Predrilled(const TimberElement& e);
// A special nail predrilled within its core (hole diameter not above the
// core diameter): its withdrawal parameter is reduced.
bool Fastener_Predrilled_Within_Core(const TimberElement& e);
// The fastener sheet's layout computations, filled by the sheets at start-up.
// Filled by sheetdata at start-up (through sheets): model cannot link
// sheetdata.
struct FastenerLayoutHooks {
    // Group geometry from d, l and a2 (cm), the number of rows and the layout value.
    void (*calc_geometry)(TimberElement& element, double d, double l, double a2, int rows, int layout) = nullptr;
    // Positions of the element's fasteners anew for a bar of that length (m).
    void (*regenerate_positions)(TimberElement& element, double length) = nullptr;
};
FastenerLayoutHooks& Fastener_Layout_Hooks();
// When a bar is merged into its predecessor (the bar given), regenerates the
// predecessor's positions for the joint length of both bars.
void Relayout_Merged_Bar_Fasteners(BeamBar* bar);
void Calc_Element_Fastener_Layout(TimberElement& element);

// Element text block of section "Abschnitte"; read according to
// Globale_Format_Version.
int Read_Timber_Element(std::FILE* f, BeamBar* bar);
int Write_Timber_Element(std::FILE* f, const BeamBar* bar);
int Read_Profile_Block(std::FILE* f, ProfileRecord& record);
int Write_Profile_Block(std::FILE* f, const ProfileRecord& record);
int Finish_Element_Read();
