#pragma once
// The thin-walled section as a polygonal multi-material section for the
// plastic checks: every wall line becomes a polygon group bounded by its
// real outline, with its own steel law and a prestrain plane that carries
// the line's warping ordinates as a plane fitted by least squares.
//
// The polygonal sections are those of the steel library; this library
// reaches them only through the hook table `Dwqb_Massive_Hooks`, which the
// steel library fills at start-up (`Install_Dwqb_Massive_Hooks`). Until then
// no polygonal section can be built.
//
// The thin-walled model works in centimetres, the polygonal section in
// metres: coordinates are multiplied by 0.01, the constant of a fitted plane
// by 0.0001 and its two slopes by 0.01.

#include <array>
#include <memory>

struct MassiveSection;
struct SectionGroup;
struct SectionNode;
struct SectionEdge;
struct StressStrainLaw;
struct DwqbShearSlot;
struct DwqbPartNode;

// The 14 values of a stress-strain law.
using DwqbLawRecord = std::array<double, 14>;

inline constexpr int DWQB_PRESTRAIN_ACTIVE = 0x10000;
struct DwqbPrestrain {
    double eps0 = 0, ky = 0, kz = 0;
    int flags = 0;
};

// Operations on polygonal sections. Adders create the element and append it
// to the section (edges also to the group); they answer the element or null.
// Filled by steel at start-up: sections cannot link steel.
struct DwqbMassiveHooks {
    MassiveSection* (*create_section)(int number) = nullptr;   // released through release_section
    void (*release_section)(MassiveSection* section) = nullptr;
    int (*get_mode)() = nullptr;
    void (*set_mode)(int mode) = nullptr;
    // Modulus and yield strength [N/mm2] of a steel grade for a plate
    // thickness [cm]; 0 when the grade does not exist.
    int (*steel_grade)(int code, double t, double* E, double* fy) = nullptr;
    int (*define_bilinear_law)(double E, double fy, double eps_u, double slope, DwqbLawRecord* out) = nullptr;
    StressStrainLaw* (*add_law)(MassiveSection* s, int number, int type, const char* name,
                                const DwqbLawRecord* values) = nullptr;
    SectionGroup* (*add_group)(MassiveSection* s, int number, StressStrainLaw* law) = nullptr;
    SectionNode* (*add_node)(MassiveSection* s, int number, double y, double z) = nullptr;
    SectionEdge* (*add_edge)(MassiveSection* s, SectionGroup* g, int number, SectionNode* a, SectionNode* b,
                             double rise) = nullptr;
    int (*set_group_prestrain)(SectionGroup* g, const DwqbPrestrain* plane) = nullptr;
    int (*get_group_prestrain)(const SectionGroup* g, DwqbPrestrain* plane) = nullptr;
    int (*group_count)(const MassiveSection* s) = nullptr;
    SectionGroup* (*group_at)(const MassiveSection* s, int index) = nullptr;
    int (*validate)(MassiveSection* s) = nullptr;
    // The given limit of the section's options: flag bit 0 and its value.
    int (*get_limit)(const MassiveSection* s, int* given, double* value) = nullptr;
    int (*set_limit)(MassiveSection* s, int given, double value) = nullptr;
    // The group of a line number, or null.
    SectionGroup* (*find_group)(const MassiveSection* s, int number) = nullptr;
};
extern DwqbMassiveHooks Dwqb_Massive_Hooks;
bool Dwqb_Massive_Hooks_Installed();

// A polygonal section owned here and released through the hooks.
struct DwqbMassiveRelease {
    void operator()(MassiveSection* s) const;
};
using DwqbMassivePtr = std::unique_ptr<MassiveSection, DwqbMassiveRelease>;

// ------------------------------------------------------------------ fitted planes

// Integrals of one line that the plane fit reads: the first set of the
// outline (A, int y, int z, int y2, int yz, int z2 about the origin), the
// second set of the centre line (the same six), the warping sums (int w,
// int w y, int w z, int w2) and the pole coefficients (py, pz).
struct DwqbPlaneFitInput {
    std::array<double, 6> first{};
    std::array<double, 6> second{};
    std::array<double, 4> warping{};
    double py = 0, pz = 0;
};
// The plane eps0 + ky y + kz z fitted to the pole-shifted warping field
// f = w + c + zm y - ym z (c = pz ym - py zm) over the line's area, and the
// line's shares of the five sums: int f2, int plane2, int plane, int plane
// y, int plane z. `solved` is false for a singular system (plane and
// shares 0).
struct DwqbFittedPlane {
    bool solved = false;
    double eps0 = 0, ky = 0, kz = 0;
    std::array<double, 5> sums{};
};
DwqbFittedPlane Dwqb_Fit_Warping_Plane(const DwqbPlaneFitInput& in, double ym, double zm);

// ------------------------------------------------------------------ conversion

// The context of one build.
struct DwqbTsgContext {
    MassiveSection* section = nullptr;   // owned by `owned` while building
    DwqbMassivePtr owned;
    SectionGroup* group = nullptr;
    SectionNode* first = nullptr;
    SectionNode* previous = nullptr;
    DwqbLawRecord law{};
    int lines = 0, last_node = 0, last_edge = 0;
    int section_counter = 0;
    double ym = 0, zm = 0;
    // int f2, int plane2, int plane, int plane y, int plane z
    std::array<double, 5> sums{};
};

// The integrals of a line's part-tree record in the order of the plane fit.
DwqbPlaneFitInput Dwqb_Plane_Fit_Input(const DwqbPartNode& record);
// One wall line into a polygon group of the context's section; 1 done or
// nothing to do, 0 when an element could not be made.
int Dwqb_Line_To_Polygon_Group(DwqbShearSlot* member, void* context /* DwqbTsgContext* */);
// Removes the resultant of the fitted planes over the root's area and
// scales them to the norm of the warping field; 1.
int Dwqb_Finish_Tsg_Planes(const DwqbPartNode* root, DwqbTsgContext* context);
int Dwqb_New_Tsg_Part(DwqbPartNode* root, void* context);

// Slot 0: the section just analysed (default law); slot 1: the cached
// section built with a given law.
struct DwqbTsgState {
    std::array<DwqbMassivePtr, 2> models;
    std::array<int, 2> errors{};
    DwqbTsgContext context;   // of the last build
};
DwqbTsgState& Dwqb_Tsg_State();
MassiveSection* Dwqb_Tsg_Model(int slot);
int Dwqb_Tsg_Error(int slot);

// Builds the polygonal section of the analysed section: with a law into
// slot 1, without (the default law for this section's thickest wall) into
// slot 0. 1 built, 0 failed (slot empty, error flag set).
int Dwqb_Build_Tsg_Section(const DwqbLawRecord* law);
