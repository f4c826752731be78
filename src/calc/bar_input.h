#pragma once
// What the calculation tells the solver about each bar: the section over its
// span (by variant), the support and the hinge at its start, the springs of
// the fasteners by which lateral reinforcements hang on the main beam, and for
// built-up sections the effective bending stiffness by the gamma method of
// DIN EN 1995-1-1 Annex B. All stiffness values given to the solver are
// design values: moduli and slip moduli are divided by gamma_M of timber.

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "solver/std_element.h"

// Structural parts of a load or a message.
enum STRUCT_PART { PART_LEFT_REINFORCEMENT = 0, PART_MAIN_BEAM = 1, PART_RIGHT_REINFORCEMENT = 2, PART_TOP_FACE = 3 };
// Name of a part for the variant (null where the variant has none), code page 850.
const char* Get_Part_Name(int part);

// I_t = eta * short^3 * long of a b x h rectangle (cm in, m4 out), eta by
// the side ratio from the input sheets' section values.
double Rectangle_Torsion_Constant(double b_cm, double h_cm);

// The CLT product of a CLT floor (the user's record or the catalogue's
// product), copied into `scratch` with its layer positions for the span
// direction (the cover layers' direction); null when there is none.
struct CltProduct;
const CltProduct* Floor_Clt_Product(CltProduct& scratch);

// ---- the gamma method (built-up sections)
// One state of the gamma method. Parts: 0 the web (the part the others hang
// on), 1 and 2 the connected parts (2 absent for two-part kinds).
struct GammaPart {
    double E = 0;     // N/mm2
    double A = 0;     // cm2
    double I = 0;     // cm4
    double h = 0;     // cm
    double K = 0;     // slip modulus of its connection (N/mm); part 0 none
    double s_ef = 0;  // effective spacing (mm)
    int connection = 0;  // 0 fasteners, -1 glued, -2 none
};
struct GammaResult {
    std::array<double, 3> gamma{};
    std::array<double, 3> a{};  // cm; part 1 on the negative side
    double EI_ef = 0;           // N/mm2 * cm4
};
// Section kinds: 0 one part; 1, 3, 4 two parts; 2, 5, 6, 7, 8 three parts;
// in kinds 4, 6 and 8 the connected parts lie within the height of part 0.
int Section_Kind_Part_Count(int kind);
// l in mm.
GammaResult Gamma_Method(int kind, const std::array<GammaPart, 3>& parts, double l_mm);

// Effective length of a bar for the gamma method (mm): the span between the
// supports left and right of it; 0.8 of it where the beam goes on as a
// further span over one of these supports (a continuous beam: no full hinge
// at that support), doubled for cantilevers and elastic ends. A full hinge
// inside a span divides it: the part between its support and the hinge
// that carries the hinge is a cantilever (twice its length); the part that
// hangs on the hinge is a single span (its length) where its support ends
// the beam, as is a part between two hinges, and the end span of a
// continuous beam (0.8 of its length) where the beam goes on over its
// support. The part carries the hinge where the beam goes on over its
// support and the part beyond the hinge cannot carry it (it ends at a
// hinge, at the beam's end or at a support the beam does not go on over)
// or is longer.
enum class GammaLengthRule { None, SingleSpan, Continuous, Cantilever, CarriesHinge, HungSingle, HungEndSpan };
struct GammaLength {
    double mm = 0;
    GammaLengthRule rule = GammaLengthRule::None;
};
GammaLength Effective_Length(const BeamBar* bar);
inline double Effective_Length_Mm(const BeamBar* bar) { return Effective_Length(bar).mm; }

// The shear area of the webs of a built-up section (cm²) whose shear
// deformation enters the deflections: the webs between the flanges carry
// the shear force, n_w b_w h_w with h_w the web's height between the
// flanges (kinds 3 to 8: T, I and box sections); 0 for a rectangle and for
// rectangles stacked over one width (kinds 0, 1, 2), which, like the solid
// sections of the program, deflect without shear deformation.
double Built_Up_Web_Shear_Area_Cm2(int kind, const std::array<double, 3>& width, const std::array<double, 3>& height);

// Rotational stiffness of one fastener column (kNm) from the column's slip
// modulus K_col (N/mm), n fasteners and their spacing (mm).
double Column_Rotational_Stiffness(int n, double spacing_mm, double K_col);

// Factor on the strength of a glue line between the web (width b, cm) and a
// part of height h_f (cm): (4 b / h_f)^0.8 when h_f > 4 b, else 1 (DIN EN
// 1995-1-1, 9.1.1, glued thin-webbed beams); 1 without a width or a height
// to compare.
double Glue_Line_Factor(double web_width_cm, double glue_height_cm);

// Derived values of one bar of a built-up section (kept for the checks).
struct BuiltUpValues {
    double l_mm = 0;
    GammaLengthRule l_rule = GammaLengthRule::None;  // the rule that gave l_mm
    std::array<double, 2> K_ser{}, K_u{}, K_fin{};       // per connection
    std::array<double, 3> s_ef{};                         // mm, effective spacing of the joint of part i
    std::array<GammaResult, 3> state{};                   // instantaneous, ultimate, final
    // Serviceability, final: every part with E / (1 + kdef) and every joint
    // with K_ser / (1 + 2 sqrt(kdef_a kdef_b)), the creep of the sustained load.
    GammaResult ser_fin{};
    double E_ref = 0, G_ref = 0;                          // N/mm2
    // The webs' shear stiffness G_w A_w (N/mm2 * cm2; 0 without shear
    // deformation) and the web's kdef, with which it creeps.
    double GA_web = 0, kdef_web = 0;
    double width = 0, total_height = 0;                   // cm
    double I_ef = 0;                                      // dm4
    // Glued sections: the factor on the glue line of part i (1 and 2; 0 the
    // web's own, always 1); 1 for every other connection.
    std::array<double, 3> glue_factor{1.0, 1.0, 1.0};
    // The net section of the parts after the fastener holes (cm, cm², cm³,
    // cm⁴), of the part values this calculation derived.
    JointedSection net;
    // The creep of the bending share of the deflections: the initial over
    // the final effective bending stiffness of serviceability, less one
    // (each part and joint with its own kdef); NaN without a final
    // stiffness. The webs' shear share creeps with kdef_web. The final
    // deflections of a girder take both in the system solved with the final
    // moduli (calc `Run_On_Creep_Increments`).
    double Bending_Creep() const {
        if (!(ser_fin.EI_ef > 0) || !(state[0].EI_ef > 0)) return std::numeric_limits<double>::quiet_NaN();
        return state[0].EI_ef / ser_fin.EI_ef - 1;
    }
};
struct BarDerivedValues {
    int valid = 0;
    BuiltUpValues built_up;
    // Lateral reinforcements: slip modulus and rotational spring of a column
    // per side (0 left, 1 right).
    std::array<double, 2> column_K{}, column_rotation{};
    // Reinforcement begins at the bar's start / ends at its end, per side.
    std::array<int, 2> begins{}, ends{};
};
// Derives the values of every bar with a successor (before a solve).
void Derive_Bar_Values();
// Derives the built-up values of every bar again in place (the creep factor
// psi2 changed after the solve; the solve itself takes only the initial
// stiffness).
void Refresh_Built_Up_Values();

// The creep factor psi2 of the built-up section's final state (DIN EN
// 1995-1-1 2.3.2.2 (2)) as the last calculation derived it from the
// component's actions: the action that causes the largest stress in
// relation to the strength, 1.0 when it is permanent.
enum class CreepPsi2Source { NotDerived, Permanent, Variable, NoLoad };
// psi2 before any derivation and without a load: the value line 9 of the
// global data holds while psi2 is derived.
inline constexpr double CREEP_PSI2_DEFAULT = 0.6;
struct CreepPsi2 {
    CreepPsi2Source source = CreepPsi2Source::NotDerived;
    double value = CREEP_PSI2_DEFAULT;
    int action_number = 0;
    std::string action_name;  // code page 850
};
CreepPsi2& Creep_Psi2_State();
void Reset_Creep_Psi2_State();
// The psi2 derived from the actions by the last calculation, or
// CREEP_PSI2_DEFAULT before any derivation or without a load.
double Derived_Creep_Psi2(const ComponentSettings& settings);
// The psi2 in force: the entered one, else the derived one.
double Creep_Psi2();
// Where the psi2 in force comes from, for the print (code page 850):
// "eingegeben", or the derivation.
std::string Creep_Psi2_Origin();
// The derivation of the last calculation, e.g. "Einwirkung 2 \"Schnee\" mit
// der größten Spannung/Festigkeit" (code page 850).
std::string Creep_Psi2_Derivation();
const BarDerivedValues* Get_Bar_Derived_Values(const BeamBar* bar);
void Reset_Bar_Values();

// The connection geometry of a bar of a built-up section against the
// required spacings of its fasteners: 22 when the spacing along the beam is
// below a1, 124 (section kinds 1, 2, 3, 5 and 7) when the web is narrower
// than two edge distances and the rows between them, 23 when the rows of a
// column lie closer than a2; each into the message list with the bar's
// number. The larger requirement of both connections counts.
void Check_Built_Up_Connection_Geometry(const BeamBar& bar);

// The least spacings (mm) a built-up section's joint allows, along the grain
// a1, across it a2 and to the unloaded edge a4,c (DIN EN 1995-1-1 Tables 8.2
// to 8.5, DIN 1052 Tables 10 to 12), the largest of the parts joined; not
// known without a fastener, its diameter or a table of the kind.
struct BuiltUpMinSpacings {
    bool known = false;
    double a1 = 0, a2 = 0, a4c = 0;
};
BuiltUpMinSpacings Built_Up_Min_Spacings(const TimberElement& e);
// The spacing a2 (mm) of a built-up section's fastener rows: the one
// entered, or with none entered (0) the least the code allows; `minimal`
// (may be null) tells whether the spacing taken is that least spacing and
// was not typed in: taken here, or put in by the fastener page (its box
// "entered" cleared) and still equal to the least to 0.05 mm. A typed
// spacing, or one that differs from the least (greater, or smaller with the
// message "Mindestabstand a2 unterschritten"), is not minimal.
double Built_Up_Row_Spacing(const TimberElement& e, bool* minimal);

// ---- definitions on the solver (the model's solver-definition hooks)
void Define_Bar_Section_Input(const BeamBar& bar, StdSectionInput& input);
int Define_Bar_Support_Input(const BeamBar& bar, std::array<double, RC_COUNT>& values);
void Define_Bar_Hinges_And_Springs(const BeamBar& bar);
