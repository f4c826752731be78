#pragma once
// Load-bearing capacity of one result point to DIN EN 1995-1-1 with the
// German national annex, cold (check kind 0x10000) and in fire to DIN EN
// 1995-1-2 (0x80000): the design record of the checked timber part, the
// residual section in fire, the force cases of the variant, and the fold of
// every evaluation into the point's ten result values.
//
// The checks read the component's values through `Ec5CheckInputs` (built
// from Component_Settings by the run, or by a test) and write back through
// the outputs named in `Ec5CheckOutputs` and the bar's TimberElement
// (effective lengths raised to 0.1 m, kcrit of the given or computed value).

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "checks/point_records.h"
#include "materials/clt.h"
#include "materials/fire_factors.h"
#include "sections/timber_stresses.h"
#include "sheetdata/segment_checks.h"

struct BeamBar;
struct BuiltUpSection;
struct ComponentSettings;
struct NadEC5Params;
struct TimberElement;

// One cross-section part (part 0 the main beam, floor or web).
struct Ec5PartValues {
    int type = 0, grade = 5;
    double b = 0, h = 0;                               // cm (built-up parts)
    double fm = 24, ft = 14, fc = 21, fv = 4.0, fj = 0;  // characteristic, N/mm²
    double e0_05 = 7400, g0_05 = 460;                  // N/mm²
    double km = 0.7;
    int glulam_option = 0;  // fm,k + 20 % (annex rule for glulam)
    int kh_option = 0;      // depth factor applied
};


struct Ec5CheckInputs {
    int variant = 0;
    int floor_kind = -1;
    int section_kind = 0;
    double b = 20, H = 30;  // cm
    int service_class = 1;
    double check_gamma_m = 1.3;  // γM of the check parameters
    std::array<Ec5PartValues, 3> part;
    int ltb = 0, ltb_fire = 0;
    int stability_built_up = 0;  // kc of the compression part of a built-up section
    // fire
    int exposure = 0;    // beam: 0 four sides, 1 top, 2 left, 3 bottom, 4 right protected
    double d_ef = 2.0;   // cm
    double fire_duration = 0;  // min
    std::array<Ec5FireSide, 4> floor_fire{};
    int user_rate_option = 0;
    double user_rate = 0.9;  // mm/min
    int hardwood = 0;        // hardwood kind: 1 beech (chars like softwood)
    // CLT floors
    const CltProduct* clt = nullptr;
    int cover_direction = 0;
    const NadEC5Params* annex = nullptr;
};

// Where the point checks note the factors they take, named (the checks'
// own `Checked_Part_Factors`; null: not noted).
struct Ec5CheckOutputs {
    std::array<std::optional<double>*, 3> last_kh{};  // kh of each part as last computed
    std::optional<double>* lvl_shear_factor = nullptr;  // k_v of beech LVL
    std::optional<double>* lvl_size_factor = nullptr;   // k_t of beech LVL
};

// The inputs of a point check of either design code (DIN 1052's point
// checker takes them too), the check parameters applied first.
Ec5CheckInputs Point_Check_Inputs(const ComponentSettings& settings);
// The same of the settings alone, touching nothing: without γM of the check
// parameters and with the height of a CLT slab as stored (the check's
// inputs bring the layer positions of the component's own product up to
// date for it). What the print needs of the fire check: d_ef, the residual
// sections and k_crit in fire.
Ec5CheckInputs Settings_Check_Inputs(const ComponentSettings& settings);
// Whether the lateral-torsional buckling check (cold, or in fire) runs: the
// switch is set and the component has a beam that can tip. A CLT slab is a
// wide plate (k_crit = 1) and a built-up section checks its compression
// flange instead, so for them the switch stays without effect.
bool Ltb_Check_Applies(const ComponentSettings& settings, bool fire);
Ec5CheckOutputs Ec5_Check_Outputs(const ComponentSettings& settings);

struct Ec5PointChecker {
    Ec5CheckInputs in;
    Ec5CheckOutputs out;
    // The residual CLT product of the last fire evaluation.
    CltProduct residual_clt;
    // The section of a built-up bar (gamma-method states and joints); false
    // when the bar has none.
    std::function<bool(BeamBar*, BuiltUpSection&)> built_up_section;
    int Check_Point(int kind, PointCheckRecord& point, PointCheckParams& params);
};

// The beam point check of the run (the checker of the component's settings).
int NchwEC5_Check_Point(int kind, PointCheckRecord& point, PointCheckParams& params);

// Design record of a part of a beam with lateral reinforcements; the
// record's fire method and kmod survive the call. Dimensions width and
// height (cm).
int NchwEC5_Build_Part_Record(const Ec5CheckInputs& in, const Ec5CheckOutputs& out, int side, bool fire,
                              BeamBar* bar, double x, SectionCheckParams& record, int& ok,
                              std::array<float, 6>& dims);
int NchwEC5_Build_Floor_Record(const Ec5CheckInputs& in, const Ec5CheckOutputs& out, bool fire, BeamBar* bar,
                               SectionCheckParams& record, int& ok, std::array<float, 6>& dims);
// kcr of the national annex: rule 2 2.0 / fv,k for solid softwood, 2.5 /
// fv,k for glulam; other rules the block's value for both; 0.67 for hardwood;
// other materials the block's value of them. `Shear_Kcr` gives the factor
// (1.0 without an annex block) that the shear check and the materials
// print take; `NchwEC5_Set_Kcr` puts it into a design record.
double Shear_Kcr(int material_type, double fv_k, const NadEC5Params* annex);
void NchwEC5_Set_Kcr(SectionCheckParams& record, int material_type, double fv_k, const NadEC5Params* annex);

// kcrit of the element: cold computed over the effective length raised to
// 0.1 m when the element asks for it, else the given value (at least 0.001);
// both noted in the element's `checked` factors, the element itself is not
// written; in fire Element_Kcrit_Fire.
double Element_Kcrit(const TimberElement& e, bool fire, int glulam, double b, double h, const Ec5PartValues& p);
// kcrit in fire on the residual section b × h [cm] with the 20 % fractiles
// k_fi f_m,k, k_fi E_0,05, k_fi G_0,05: computed when the element asks for it
// (noted in its `checked` factors with its effective length raised to
// 0.1 m), else the given value; none given (not positive), computed with the
// longer of the fire and the cold effective length and not noted.
double Element_Kcrit_Fire(const TimberElement& e, int glulam, double b, double h, const Ec5PartValues& p);

// k_crit in fire as the fire check takes it, without writing anything back:
// `lef` the effective length (m) it was formed over, 0 for a factor given
// on the bar; `burnt` when no section is left (k_crit then 0.001).
struct FireKcrit {
    double lef = 0;
    double kcrit = 1;
    bool burnt = false;
};
FireKcrit Fire_Kcrit_Of(const TimberElement& e, int glulam, double b, double h, const Ec5PartValues& p);
// Effective charring depth d_ef [mm] of side 0 … 3 (top, bottom, left,
// right) of a floor of solid timber or joists as the fire check takes it:
// `Floor_Side_Charring_Depth` of the side at the charring rate of the
// component. 0 for a side not exposed.
double Floor_Side_Charring_Depth(const Ec5CheckInputs& in, std::size_t side);
// The same for side 0 … 3 of a CLT floor of `product`
// (`Calc_Clt_Effective_Charring_Depth`, at the user's rate or the product's
// own, behind the side's protection as above); 0 for a side not exposed.
// The fire check, the fire page and the print take it; the residual product
// loses the depths of the top and the bottom face.
double Clt_Face_Charring_Depth(const Ec5CheckInputs& in, const CltProduct& product, std::size_t face);
// The residual CLT product after both faces' depths.
CltProduct Clt_Residual_Product(const Ec5CheckInputs& in, const CltProduct& product);
// The section b × h [cm] on which k_crit in fire is formed for a bar of
// height h [cm]: a beam's residual section (`Beam_Residual_Section` with the
// exposure case and d_ef of the inputs), a floor's section less the
// charring depths of its four sides (`Floor_Side_Charring_Depth`), the
// residual section of the check.
BeamResidualSection Fire_Kcrit_Section(const Ec5CheckInputs& in, double h);
// k_crit in fire of the bar of `e` as the fire check of the inputs takes it
// (the values the section table prints).
FireKcrit Bar_Fire_Kcrit(const Ec5CheckInputs& in, const TimberElement& e);

// Notes the main part's characteristic strengths that a check cannot use
// (not positive or not finite): the check is then undetermined.
void Note_Unusable_Strengths(const Ec5PartValues& main, bool fire);

// Template of every design record.
SectionCheckParams Ec5_Record_Template();

// Stresses of one evaluation as the fold reads them.
PointStressValues Point_Stress_Values(const SectionStressResult& s);

// The CLT rows of one evaluation (detail rows at detail bar points within
// 1e-5 m, summary rows replaced only when strictly exceeded).
void NchwEC5_Write_Clt_Rows(int kind, const PointCheckRecord& point, const PointCheckParams& params,
                            const CltDesignValues& record, double eta);
