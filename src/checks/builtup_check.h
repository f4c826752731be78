#pragma once
// Point check of a mechanically jointed section (web and one or two flanges,
// nailed, screwed or glued) to DIN EN 1995-1-1: the forces of the parts by
// the gamma method of Annex B, each part checked as a rectangle with its
// own design record, the joints (fastener forces (B.10) or glue-line shear),
// and the buckling of thin webs (9.1.1, (9.8), (9.9)).

#include <array>
#include <cstdint>

#include "checks/ec5_point_check.h"
#include "checks/point_records.h"
#include "checks/utilisation_rows.h"

// One state of the gamma method (first: the ultimate state with K_u, second:
// the final state).
struct BuiltUpState {
    std::array<double, 3> gamma{};
    std::array<double, 3> a{};  // cm, distance of the part's centroid from the neutral axis
    std::array<double, 3> E{};  // N/mm², the moduli of the state
};

struct BuiltUpSection {
    int kind = 0;                  // section kind 0-8
    std::array<double, 3> b{}, h{};  // cm
    std::array<double, 3> A{}, I{};  // cm², cm⁴ (twin parts counted together)
    int connection = -2;           // -2 none, -1 glued, >= 0 a fastener kind
    std::array<double, 3> s_ef{};  // mm, joint of part i to the web
    std::array<double, 3> capacity{};  // characteristic capacity of one fastener, kN
    std::array<double, 3> capacity_gamma_m{};  // the partial factor that belongs to it (0: the collective's)
    std::array<double, 3> glue_width{};  // cm, width of the glue line of part i
    std::array<double, 3> glue_factor{1.0, 1.0, 1.0};
    std::array<BuiltUpState, 2> state{};
    int web_buckling = 0;
    double h_f_t = 0, h_f_c = 0;  // flange heights, cm
};

int Built_Up_Part_Count(int kind);
// Webs side by side: 2 for the box sections (kinds 7 and 8), whose part 0
// stands for both webs (its area and second moment count both, its width is
// one web's), 1 for every other kind.
int Built_Up_Web_Count(int kind);
// Interaction of the axial force and bending of part `part` (material type
// `type`): the flanges and panel webs of glued sections by the rules of glued
// thin-webbed and thin-flanged beams (SCP_AXIAL_TO_BENDING); a glued web of
// solid timber or glulam, and every part of a mechanically jointed section,
// as a member by (6.17) and (6.19) (no flag).
std::uint32_t Built_Up_Interaction_Flags(const BuiltUpSection& s, int part, int type);
// Whether a glued web of this material is checked as a member by (6.17) and
// (6.19) rather than by the edge and mean stress rules of 9.1.1.
bool Built_Up_Glued_Web_As_Member(int type);
// The part that buckles as a compression member: (6.23) without squaring the
// axial term; a part under the glued rules keeps (9.13). Reads the record's
// interaction flag.
void Mark_Built_Up_Buckling_Part(SectionCheckParams& r);
// (EI)ef of a state (N/mm² cm⁴).
double Built_Up_EI(const BuiltUpSection& s, int state);

// Forces of part i under M (kNm): the normal force γ E A a M / (EI)ef and the
// part's own moment E I M / (EI)ef.
SectionForces Built_Up_Part_Forces(const BuiltUpSection& s, int state, int part, double M);
// The load records of part i under M (kNm) and V (kN), one per stiffness
// state (first: the ultimate state, second: the final state): N and My by
// the gamma method; the shear force only on the web (part 0). Either record
// may be null; a part the section kind does not have gets empty records.
void Fill_Part_Load_Records(double M, double V, int part, const BuiltUpSection& s, SectionForces* first,
                            SectionForces* second);
// Force on one fastener of the joint of part i under V (kN), (B.10).
double Built_Up_Fastener_Force(const BuiltUpSection& s, int state, int part, double V);
// The width over which the joint of a flange of height `part_height` is
// glued to the web (cm): the web's width, both webs' widths for twin webs
// between the flanges (kind 7), and the flange's two side faces for flanges
// between twin webs (kind 8).
double Built_Up_Glue_Width(int kind, double web_width, double part_height);
// Glue-line shear stress of the joint of part i (N/mm²).
double Built_Up_Glue_Shear(const BuiltUpSection& s, int state, int part, double V);
// Largest shear stress in the web, (B.9) (N/mm²); the webs of a box carry
// the shear force together.
double Built_Up_Web_Shear(const BuiltUpSection& s, int state, double V);
// The web's shear area of a state, A_v with τ = 10 V / A_v the stress of
// (B.9) (cm²); 0 when the state has none.
double Built_Up_Web_Shear_Area(const BuiltUpSection& s, int state);
// The depth h of (B.9) (cm): the web from the neutral axis to its lower
// edge, h_2 / 2 + a_2 of the state.
double Built_Up_Web_Shear_Depth(const BuiltUpSection& s, int state);
// The record `r` of a web evaluated with its shear area `area` (cm²) in
// place of the rectangle's; an area ≤ 0 leaves the rectangle's.
SectionCheckParams With_Web_Shear_Area(SectionCheckParams r, double area);
// The shear check of a web with flanges on its shear area A_v (cm²): the
// stress τ = 10 √(Vy² + Vz²) / A_v of (B.9) and fv,d = kmod fv,k / γM of the
// web's record (γM ≤ 0 ignored) replace those of the evaluation `r`; the
// utilisation, with the torsion of `r`, is that of (6.13) and (6.15) on the
// width reduced by the record's k_cr (6.1.7(2); a k_cr above 1 widens
// nothing), and raises the total. Returns 64 (the shear bit of `r`'s code)
// when a utilisation was formed, 0 when fv,d is 0 (utilisation and code kept)
// or the area is not positive (nothing written).
int NchwEC5_Check_Web_Shear(const SectionForces& f, const SectionCheckParams& record, SectionStressResult& r,
                            double shear_area);

// (9.8), (9.9): h_w ≤ 70 b_w; the shear capacity of the web with fv,0,d
// (N/mm²), and the geometry they took.
WebBucklingResult Web_Buckling(const BuiltUpSection& s, double V, double fv0_d, bool with_fasteners);
// fv,0,d of the web in (9.9) [N/mm²] from its fv,k, kmod and gamma_M:
// under DIN EN 1995 with the German annex's kcr rule kcr fv,0,d (2.0/fv,k
// solid timber, 2.5/fv,k glulam), under the annex's other rule the fixed
// 2.0 and 2.5 N/mm² of solid timber and glulam; without an annex (DIN
// 1052) fv,k kmod/gamma_M.
double Built_Up_Web_Buckling_Strength(const NadEC5Params* annex, int type, double fv_k, double kmod, double gamma_m);
// The clear web height h_w (cm) of the section kind, and the limit of the
// shear force (kN) of (9.9) with fv0d in kN/cm².
double Web_Clear_Height(int section_kind, double h0, double h1, double h2);
double Web_Buckling_Shear_Limit(int section_kind, double b_w, double h_w, double h_f, double fv0d);
// Design shear strength [N/mm²] of a glue line on the side of a part of
// material `type` with fv,k [N/mm²] and its kmod: k_cr kmod fv,k / gamma_M
// with the shear check's k_cr under DIN EN 1995 (`Shear_Kcr`), kmod fv,k /
// gamma_M under DIN 1052 (no annex).
double Built_Up_Glue_Strength(const NadEC5Params* annex, int type, double fv_k, double kmod, double gamma_m);
// The design strength of the glue line between the web (part 0) and part
// `part`: the smaller of the two sides' `Built_Up_Glue_Strength`, from the
// parts' material types, fv,k [N/mm²], kmod and γM.
double Built_Up_Joint_Glue_Strength(const NadEC5Params* annex, const std::array<int, 3>& type,
                                    const std::array<double, 3>& fv_k, const std::array<double, 3>& kmod,
                                    const std::array<double, 3>& gamma_m, int part);
// |γ A a| of part i in stiffness state k (cm³): the static moment of the
// flange about the neutral axis that the joint's shear flow follows.
double Built_Up_Flange_Static_Moment(const BuiltUpSection& s, int k, int i);

struct BuiltUpOutcome {
    std::array<double, 2> joint{};  // reported joint utilisations (per state)
    BuiltUpJointValues joints;      // kept in the point's utilisation rows
    WebBucklingResult web;
    int governing = 0;
};

// The utilisation rows of one point of a built-up section: a detail row at
// every detail bar point within 1e-5 m, and the summary rows, each replaced
// only when strictly exceeded. `governing` is null when no evaluation
// succeeded.
// The force vectors and stress records of the parts' evaluations, per part
// (web, first flange, second flange) in the order moment minimum and
// maximum of the first stiffness state, then of the second
// (`Built_Up_State_Index`).
struct BuiltUpPartRecords {
    std::array<std::array<SectionForces, 4>, 3> forces{};
    std::array<std::array<SectionStressResult, 4>, 3> stresses{};
    void Record(int part, int state, const SectionForces& f, const SectionStressResult& s) {
        if (part < 0 || part > 2 || state < 0 || state > 3) return;
        forces[static_cast<std::size_t>(part)][static_cast<std::size_t>(state)] = f;
        stresses[static_cast<std::size_t>(part)][static_cast<std::size_t>(state)] = s;
    }
};
// moment 0 minimum, 1 maximum; stiffness 0 the first state, 1 the second.
inline int Built_Up_State_Index(int moment, int stiffness) { return 2 * stiffness + moment; }

void Write_Built_Up_Rows(const PointCheckRecord& p, const PointCheckParams& params,
                         const SectionStressResult* governing, const std::array<SectionCheckParams, 3>& rec, int n,
                         const BuiltUpOutcome& out, const BuiltUpPartRecords& records);

// The buckling of the compressed part i of a built-up section as a
// compression member by (6.25)-(6.29) on the element's l_ef: radius of
// gyration (mm), slenderness, relative slenderness, k and kc. Every part
// buckles about its width (i = 0.289 b); side-by-side parts of timber and
// panels (kinds 4 and 6) together, about twice the width. Panels (types 4 to
// 8) take their material values for the part's height, every other
// material for its width. The check of a single rectangle (kind 0) takes
// k_crit instead.
struct BuiltUpBuckling {
    double i = 0, lambda = 0, lambda_rel = 0, k = 0, kc = 1;
};
BuiltUpBuckling Built_Up_Buckling(int kind, double b_cm, double h_cm, int type, int grade, double lef_m);

// The branch of the point check for built-up sections (variant 1). Keeps
// the fastener forces and resistances, glue-line stresses and strengths and
// the web's fv,0,d in the outcome and the point's utilisation rows
// (`BuiltUpJointValues`) and raises the component's largest joint and web
// utilisations (`Built_Up_Component_Maxima`).
int NchwEC5_Check_Built_Up(const Ec5CheckInputs& in, const BuiltUpSection& s, int kind, PointCheckRecord& p,
                           PointCheckParams& params, BuiltUpOutcome* outcome);
