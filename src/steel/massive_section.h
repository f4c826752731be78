#pragma once
// Massive (polygonal multi-material) cross-sections: nodes, straight or
// arched edges, stress-strain laws and groups that give a law to geometry
// (areas bounded by edges, circles, lines with a thickness, single points
// with an area such as reinforcing bars). Units: stresses kN/m2, strains
// mm/m (permille), lengths in the unit of the node coordinates, angles in
// radians, compression negative.
//
// A section owns its four collections. Elements point to each other (edge to
// nodes, group to law, nodes and edges) and count those references; a
// referenced element cannot be removed from its collection, so no pointer
// into a section ever dangles.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// ---------------------------------------------------------------- headers

struct SectionElementClass {
    int kind;
    const char* long_name;   // listing
    const char* tag;         // text format
};
inline constexpr int ELEMENT_LAW = 0, ELEMENT_NODE = 1, ELEMENT_EDGE = 2, ELEMENT_GROUP = 3, ELEMENT_SECTION = 4;
const SectionElementClass* Get_Section_Element_Class(int kind);

struct SectionElementHeader {
    const SectionElementClass* cls = nullptr;
    int external = 0;     // the caller's number (not unique)
    int number = 0;       // unique within a section once added; <= 0: not numbered
    int references = 0;   // bookkeeping only
};

void Init_Element_Header(SectionElementHeader* h, int kind, int external);
void Copy_Element_Header(SectionElementHeader* target, const SectionElementHeader* source);
void Set_Element_Number(SectionElementHeader* h, int number);
int Add_Element_Reference(SectionElementHeader* h);
int Release_Element_Reference(SectionElementHeader* h);
int Get_Element_References(const SectionElementHeader* h);
int Get_Element_External_Number(const SectionElementHeader* h);
int Get_Element_Number(const SectionElementHeader* h);
const SectionElementClass* Get_Element_Class(const SectionElementHeader* h);
// Match predicates for searches over element lists.
bool Is_Same_Element(const SectionElementHeader* element, const SectionElementHeader* wanted);
bool Has_Element_Number(const SectionElementHeader* element, int number);
bool Has_Element_External_Number(const SectionElementHeader* element, int external);

// ---------------------------------------------------------------- planes

// eps(y, z) = eps0 + ky y + kz z; the fourth value is a prestrain factor.
struct StrainPlane {
    double eps0 = 0, ky = 0, kz = 0, w = 0;
};
// Curvature vector kappa (cos theta, sin theta).
struct PolarStrainPlane {
    double theta = 0, eps0 = 0, kappa = 0, w = 0;
};
inline constexpr int PRESTRAIN_ACTIVE = 0x10000;
struct PrestrainPlane {
    double eps0 = 0, ky = 0, kz = 0;
    int flags = 0;
};
struct SectionSystem {
    double y0 = 0, z0 = 0, alpha = 0;
};

inline constexpr double kLawBig = 3.4028234663852886e38;

// ---------------------------------------------------------------- laws

// Curve kinds k of a segment (Normalized_Stress): none, constant, linear,
// parabola, power (1 - (1 - x)^n), the two rational curves and the circle.
enum LAW_CURVE_KIND : int {
    LAW_CURVE_NONE = -1, LAW_CURVE_CONSTANT = 0, LAW_CURVE_LINEAR = 1, LAW_CURVE_PARABOLA = 2, LAW_CURVE_POWER = 3,
    LAW_CURVE_RATIONAL = 4, LAW_CURVE_CUBIC_RATIONAL = 5, LAW_CURVE_CIRCLE = 6
};

// Function codes (flags bits 24-31) of a law: the curve up to the strength
// and the branches beyond it.
enum LAW_FUNCTION : int {
    LAW_FKT_DEFAULT = 0, LAW_FKT_RATIONAL = 1, LAW_FKT_CUBIC_RATIONAL = 2, LAW_FKT_RATIONAL_SOFTENING = 3,
    LAW_FKT_CUBIC_FALLING = 4, LAW_FKT_HARDENING_5 = 5, LAW_FKT_HARDENING_6 = 6, LAW_FKT_TENSION_POWER = 7,
    LAW_FKT_TENSION_RESIDUAL = 8, LAW_FKT_TENSION_KEPT = 9
};

// One piece of a prepared curve: stress s0 + s1 f_k((eps - a) c, n) up to
// the strain b.
struct LawSegment {
    double a = 0, b = 0, stress_jump = 0, tangent_jump = 0, s0 = 0, s1 = 0, c = 1, n = 0;
    int k = -1;
};
inline constexpr int kMaxLawSegments = 10;

// The prepared curve with the working block of an evaluation: work[1] and
// work[2] hold the strain line eps0 + kappa y' in the working system.
struct LawCurve {
    std::array<double, 4> work{};
    PolarStrainPlane prestrain;   // theta = value 10, eps0 = epsV, kappa = value 9
    int count = 0;
    std::array<LawSegment, kMaxLawSegments> seg{};
};

inline constexpr int LAW_CATALOGUE = 0x8000;
inline constexpr int LAW_TEXT_COUNT = 0x400000;
inline constexpr int LAW_TEXT_REFERENCE = 0x800000;
enum LawValue {
    LAW_BETA_D = 0, LAW_BETA_Z, LAW_EPS_D, LAW_EPS_Z, LAW_EPS_U, LAW_EPS_V, LAW_EXPONENT, LAW_SLOPE,
    LAW_PRE_CURVATURE, LAW_PRE_ANGLE, LAW_RESIDUAL_FACTOR, LAW_RESIDUAL_RANGE, LAW_VALUE_13, LAW_VALUE_14
};
using LawValues = std::array<double, 14>;

struct StressStrainLaw {
    SectionElementHeader header;
    int flags = 0;   // bits 0-13 typ (1 compression only, 2 two-sided), 0x8000 catalogue, bits 24-31 fkt
    std::optional<std::string> name;
    LawValues values{};
    StressStrainLaw* reference = nullptr;   // counted
    double reference_factor = -1.0;
    int reference_number = 0;
    LawCurve curve;
};
inline int Law_Typ(const StressStrainLaw& law) { return law.flags & 0x3FFF; }
inline int Law_Function(const StressStrainLaw& law) { return (law.flags >> 24) & 0xFF; }

// ---------------------------------------------------------------- geometry

struct SectionNode {
    SectionElementHeader header;
    double y = 0, z = 0;     // input coordinates
    double yw = 0, zw = 0;   // working coordinates
};

struct SectionEdge {
    SectionElementHeader header;
    int type = 0;   // 1 for an arc
    SectionNode* start = nullptr;
    SectionNode* end = nullptr;
    double rise = 0;
};

enum SECTION_GROUP_KIND { GROUP_POINTS = 0, GROUP_AREA = 1, GROUP_CIRCLE = 2, GROUP_LINES = 3 };

struct SectionGroupPoint {
    SectionNode* node = nullptr;
    double area = 0;
};
struct SectionGroupLine {
    SectionEdge* edge = nullptr;
    double thickness = 0;
};
struct SectionGroupFactor {
    int flags = 0;   // non-zero: designable reinforcement (two-sided laws)
    int carried = 0;
    double value = 1.0;
};
extern const SectionGroupFactor Section_Group_Factor_Default;

struct SectionGroup {
    SectionElementHeader header;
    int kind = GROUP_POINTS;
    StressStrainLaw* law = nullptr;
    std::vector<SectionGroupPoint> points;   // kind 0
    std::vector<SectionEdge*> edges;         // kind 1
    std::vector<SectionGroupLine> lines;     // kind 3
    SectionNode* centre = nullptr;           // kind 2
    double radius = 0;                       // kind 2
    SectionGroupFactor factor = Section_Group_Factor_Default;
    PrestrainPlane prestrain;
};

// ---------------------------------------------------------------- section

struct MassiveSectionOptions {
    int flags = 0;   // 0x1 continue beyond the limits, 0x2/0x4 not for typ 1/2, 0x1000 no law prestrain, 0x2000 group prestrain
    int carried = 0;
    double value = 0;
    bool operator==(const MassiveSectionOptions&) const = default;
};
inline constexpr int OPT_CONTINUE = 0x1, OPT_NOT_COMPRESSION = 0x2, OPT_NOT_TWO_SIDED = 0x4, OPT_NO_LAW_PRESTRAIN = 0x1000,
                     OPT_GROUP_PRESTRAIN = 0x2000;

enum SECTION_FLAG {
    SECTION_NODES_VALID = 0x1,
    SECTION_LIMITS_VALID = 0x2,
    SECTION_LAWS_VALID = 0x4,
    SECTION_HULL_BUILT = 0x800,
    SECTION_KEPT = 0x1000,
    SECTION_LAW_PRESTRAIN = 0x2000,
    SECTION_HULL_PRESTRAIN = 0x4000,
    SECTION_USE_HULL = 0x8000,
    SECTION_PRESTRAIN_SCANNED = 0x10000,
    SECTION_GROUP_PRESTRAIN = 0x20000,
};

struct LimitStrainHull;   // massive_limits.h

// Limit-strain summary indices.
enum { LIM_RESERVED = 0, LIM_C_COMPRESSION, LIM_C_PEAK, LIM_S_COMPRESSION, LIM_S_TENSION };

struct MassiveSection {
    SectionElementHeader header;
    int largest_number = 0;
    std::vector<std::unique_ptr<SectionNode>> nodes;
    std::vector<std::unique_ptr<SectionEdge>> edges;
    std::vector<std::unique_ptr<StressStrainLaw>> laws;
    std::vector<std::unique_ptr<SectionGroup>> groups;
    SectionSystem requested, applied;
    std::array<double, 9> limits{};
    MassiveSectionOptions options;
    int flags = 0;
    std::vector<unsigned char> data;
    std::shared_ptr<LimitStrainHull> hull;

    MassiveSection();
    ~MassiveSection();
    MassiveSection(const MassiveSection&) = delete;
    MassiveSection& operator=(const MassiveSection&) = delete;
};

// Module state: bit 0x10000 enables prestrain for all sections.
inline constexpr int MASSIVE_MODE_PRESTRAIN = 0x10000;
int Get_Massive_Section_Mode();
void Set_Massive_Section_Mode(int mode);
// Resets every module value of the massive-section library (mode, factor
// records, force factors, prestrain factor, capacity state).
void Reset_Massive_Section_State();

std::unique_ptr<MassiveSection> Create_Massive_Section(int external, int data_size);
// Frees the section unless it is kept (flag 0x1000); a kept section is
// handed back to the caller.
std::unique_ptr<MassiveSection> Release_Massive_Section(std::unique_ptr<MassiveSection> section);
int Set_Massive_Section_Options(MassiveSection* s, const MassiveSectionOptions* options);
int Get_Massive_Section_Options(const MassiveSection* s, MassiveSectionOptions* out);
int Invalidate_Massive_Section(MassiveSection* s, int bits);
int Prepare_Massive_Section(MassiveSection* s, int bits);
int Scan_Section_Prestrain(MassiveSection* s);
int Use_Limit_Strain_Hull(MassiveSection* s, int on);
unsigned char* Get_Massive_Section_Data(MassiveSection* s);

// Collections. Adders number the element (numbering rule) and take it over;
// on failure the caller keeps it. Removers hand the element back, and refuse
// (null) while another element references it.
int Add_Section_Node(MassiveSection* s, std::unique_ptr<SectionNode>&& e);
int Add_Section_Edge(MassiveSection* s, std::unique_ptr<SectionEdge>&& e);
int Add_Section_Law(MassiveSection* s, std::unique_ptr<StressStrainLaw>&& e);
int Add_Section_Group(MassiveSection* s, std::unique_ptr<SectionGroup>&& e);
std::unique_ptr<SectionNode> Remove_Section_Node(MassiveSection* s, int index);
std::unique_ptr<SectionEdge> Remove_Section_Edge(MassiveSection* s, int index);
std::unique_ptr<StressStrainLaw> Remove_Section_Law(MassiveSection* s, int index);
std::unique_ptr<SectionGroup> Remove_Section_Group(MassiveSection* s, int index);
int Count_Section_Nodes(const MassiveSection* s);
int Count_Section_Edges(const MassiveSection* s);
int Count_Section_Laws(const MassiveSection* s);
int Count_Section_Groups(const MassiveSection* s);
int Index_Section_Node(const MassiveSection* s, const SectionNode* e);
int Index_Section_Edge(const MassiveSection* s, const SectionEdge* e);
int Index_Section_Law(const MassiveSection* s, const StressStrainLaw* e);
int Index_Section_Group(const MassiveSection* s, const SectionGroup* e);
SectionNode* Get_Section_Node(const MassiveSection* s, int index);
SectionEdge* Get_Section_Edge(const MassiveSection* s, int index);
StressStrainLaw* Get_Section_Law(const MassiveSection* s, int index);
SectionGroup* Get_Section_Group(const MassiveSection* s, int index);
SectionNode* Find_Section_Node(const MassiveSection* s, int external);
SectionEdge* Find_Section_Edge(const MassiveSection* s, int external);
StressStrainLaw* Find_Section_Law(const MassiveSection* s, int external);
SectionGroup* Find_Section_Group(const MassiveSection* s, int external);
SectionNode* Find_Section_Node_Number(const MassiveSection* s, int number);
SectionEdge* Find_Section_Edge_Number(const MassiveSection* s, int number);
StressStrainLaw* Find_Section_Law_Number(const MassiveSection* s, int number);
SectionGroup* Find_Section_Group_Number(const MassiveSection* s, int number);

// Elements.
std::unique_ptr<SectionNode> Create_Section_Node(int external, double y, double z);
int Set_Section_Node(SectionNode* node, double y, double z);
std::unique_ptr<SectionEdge> Create_Section_Edge(int external, SectionNode* start, SectionNode* end, double rise);
int Set_Section_Edge_Rise(SectionEdge* edge, double rise);
std::unique_ptr<SectionGroup> Create_Point_Group(int external, StressStrainLaw* law);
std::unique_ptr<SectionGroup> Create_Area_Group(int external, StressStrainLaw* law);
std::unique_ptr<SectionGroup> Create_Line_Group(int external, StressStrainLaw* law);
std::unique_ptr<SectionGroup> Create_Circle_Group(int external, StressStrainLaw* law, SectionNode* centre, double radius);
int Set_Group_Law(SectionGroup* g, StressStrainLaw* law);
SectionGroupPoint* Add_Group_Point(SectionGroup* g, SectionNode* node, double area);
SectionEdge* Add_Group_Edge(SectionGroup* g, SectionEdge* edge);
SectionGroupLine* Add_Group_Line(SectionGroup* g, SectionEdge* edge, double thickness);
int Count_Group_Points(const SectionGroup* g);
SectionGroupPoint* Get_Group_Point(SectionGroup* g, int index);
int Count_Group_Edges(const SectionGroup* g);
SectionEdge* Get_Group_Edge(SectionGroup* g, int index);
int Count_Group_Lines(const SectionGroup* g);
SectionGroupLine* Get_Group_Line(SectionGroup* g, int index);
int Set_Group_Item_Value(SectionGroupPoint* item, double value);
int Set_Group_Item_Value(SectionGroupLine* item, double value);
int Set_Circle_Radius(SectionGroup* g, double radius);
// Free single elements that are not (or no longer) in a section; edges and
// groups release what they reference.
void Free_Section_Node(std::unique_ptr<SectionNode> node);
void Free_Section_Edge(std::unique_ptr<SectionEdge> edge);
void Free_Section_Group(std::unique_ptr<SectionGroup> group);
int Swap_Group_Factor(SectionGroupFactor* out, SectionGroup* g, const SectionGroupFactor* next);
int Get_Group_Factor(SectionGroupFactor* out, const SectionGroup* g);
int Get_Group_Law_Values(LawValues* out, SectionGroup* g, const LawValues* next);
int Copy_Group_Law_Values(LawValues* out, const SectionGroup* g);
int Set_Stress_Strain_Law_Values(MassiveSection* s, StressStrainLaw* law, const LawValues* values);

// Prestrain.
int Set_Group_Prestrain(SectionGroup* g, const PrestrainPlane* plane);
bool Is_Prestrain_Active(const PrestrainPlane* plane);
double Prestrain_At(const PrestrainPlane* plane, double y, double z);
bool Section_Has_Prestrain(const MassiveSection* s);

// ---------------------------------------------------------------- laws

const std::array<StressStrainLaw, 25>& Stress_Strain_Law_Catalogue();
const StressStrainLaw* Find_Catalogue_Law(const char* name);
std::unique_ptr<StressStrainLaw> Create_Stress_Strain_Law(int external, int flags, const char* name, const LawValues* values);
void Free_Stress_Strain_Law(std::unique_ptr<StressStrainLaw> law);
std::unique_ptr<StressStrainLaw> Duplicate_Stress_Strain_Law(const StressStrainLaw* law);
int Copy_Stress_Strain_Law(StressStrainLaw* target, const StressStrainLaw* source);
int Set_Stress_Strain_Law_Reference(StressStrainLaw* law, StressStrainLaw* referenced, double factor);
int Define_Bilinear_Steel_Law(double E, double fy, double epsu, double slope, LawValues* out);
// 1 compression-only, 2 two-sided; the compression and tension limit strains.
int Get_Law_Limit_Strains(const StressStrainLaw* law, double* compression, double* tension);
int Prepare_Stress_Strain_Law(StressStrainLaw* law, const MassiveSectionOptions* options);
int Prepare_Section_Laws(MassiveSection* s);
int Limit_Section_Laws(MassiveSection* s, int side);
double Normalized_Stress(int k, double x, double n);
double Normalized_Stress_Slope(int k, double x, double n);

// Scaling of strains, stresses and tangents by the side of a threshold.
struct SectionFactorRecord {
    double threshold = 0;
    double lower_strain = 1, lower_stress = 1, lower_stiffness = 1;
    double upper_strain = 1, upper_stress = 1, upper_stiffness = 1;
    int flags = 0;   // bit 0 lower factors active, bit 1 upper factors active
    int carried = 0;
};
// The one factor record of the run (start values: no scaling).
extern SectionFactorRecord Section_Factor_Record;
int Get_Section_Factor_Record(SectionFactorRecord* out);
int Set_Section_Factor_Record(const SectionFactorRecord* record);
// The strain factor; the stress and stiffness factors into the outputs.
double Get_Section_Factors(double eps, double* stress_factor, double* stiffness_factor);
int Eval_Law_Segment(const LawSegment* seg, double weight, double eps, double* stress, double* tangent);
int Eval_Law_Curve(const LawCurve* curve, double weight, double eps, double* stress, double* tangent);
// The segment of a strain (already scaled), or null.
const LawSegment* Find_Law_Segment(const LawCurve& curve, double eps);

// Multiplies the laws' own prestrain during integrations (1 at rest).
extern double Law_Prestrain_Factor;
