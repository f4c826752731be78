#pragma once
// The design check runs of both design codes: after every calculation the
// checks of the component are evaluated along the whole beam. For each check
// type in a fixed order the run forms the envelopes of the check's load
// collectives (split by load-duration class for the load-bearing and fire
// checks, with creep-modified factors for the deflection checks), runs the
// point checks of its design code at every result point and keeps the
// governing results in its result buffer.
//
// One `DesignCodeContext` per run carries everything that differs between
// the codes: its buffers, factors, the point checks it calls and the model
// outputs it writes. The DIN EN 1995 context is complete here; the DIN 1052
// point checks are plugged into `Din1052_Point_Checks` by their module.

#include <array>
#include <functional>
#include <string>

#include "calc/calc_driver.h"
#include "checks/check_factors.h"
#include "checks/point_records.h"
#include "checks/result_buffers.h"

struct BeamBar;
struct CalcNchw;
struct CalcLkom;
struct ComponentSettings;

// Bits of Check_Result_Flags.
inline constexpr int RESULT_FLAG_TOTAL = 0x1;
inline constexpr int RESULT_FLAG_DIN_ULS = 0x100, RESULT_FLAG_DIN_RARE = 0x200, RESULT_FLAG_DIN_QUASI = 0x400,
                     RESULT_FLAG_DIN_FIRE = 0x800;
inline constexpr int RESULT_FLAG_EC5_ULS = 0x10000, RESULT_FLAG_EC5_DEFLECTION = 0x20000,
                     RESULT_FLAG_EC5_FIRE = 0x80000, RESULT_FLAG_EC5_VIBRATION = 0xE2;

// A check-result view: kind 4, view index, label (code page 850), sub-menu.
struct CheckResultView {
    int kind = 4;
    int index = 0;
    std::string label;
    int reserved = 0;
    const void* submenu = nullptr;
};
const std::array<CheckResultView, 5>& Check_Views_EN1995();
const std::array<CheckResultView, 5>& Check_Views_DIN1052();

// Module state of the runs.
struct CheckRunState {
    ResultBuffer EC5_Results{BufferCode::EC5};
    ResultBuffer EC5_Results_Scratch{BufferCode::EC5};
    ResultBuffer Din1052_Results{BufferCode::DIN1052};
    ResultBuffer Din1052_Results_Scratch{BufferCode::DIN1052};
    int Check_Result_Flags = 0;
    std::array<const CheckResultView*, 5> Check_Result_Views{};
    int Support_Sum_Index = -1;
};
CheckRunState& Check_Run_State();
void Reset_Check_Run_State();

// The point checks one code's run calls. Each returns 1 when the point was
// checked (its record then holds the results), 0 when it does not apply.
struct PointCheckTable {
    std::function<int(int kind, PointCheckRecord&, PointCheckParams&)> beam_point;
    std::function<int(int kind, PointCheckRecord&, PointCheckParams&)> steel_part;
    std::function<int(int kind, ConditionPointRecord&, PointCheckParams&, int index)> fastener_group;
    // Stores its own results into the block's support arrays.
    std::function<int(int kind, ResultBuffer&, ResultBlock&, PointCheckParams&, int index)> support_pressure;
    // Deflection checks by check type (122, 123 or 222).
    std::function<int(int type, DeflectionPointRecord&, PointCheckParams&)> deflection;
    // Floor vibration: fills the eight vibration values; true when its mass
    // test passed.
    std::function<bool(std::array<double, 8>&)> floor_vibration;
};
// Filled by the DIN 1052 check module; unset entries check nothing.
PointCheckTable& Din1052_Point_Checks();
// The DIN EN 1995 table: the point check of this library, the others plugged
// in by their modules.
PointCheckTable& EC5_Point_Checks();

// Where the envelopes of a collective come from (the solver by default).
struct EnvelopeSource {
    std::function<int(const CalcLkom&)> calc;
    std::function<void(ResultBuffer&, ResultBlock&, bool left, bool right)> fill;
};
EnvelopeSource Solver_Envelope_Source();

// The model outputs a run writes beside its buffers, named.
struct RunModelOutputs {
    int* check_result_flags = nullptr;
    std::array<const CheckResultView*, 5>* check_result_views = nullptr;
    int* support_sum_index = nullptr;
    double* kdef = nullptr;  // Nchw_Kdef_EC5 or Nchw_Kdef, kept across runs
};

struct DesignCodeContext {
    bool ec5 = true;
    ResultBuffer* results = nullptr;
    ResultBuffer* scratch = nullptr;
    PassFactors factors;
    PointCheckTable checks;
    EnvelopeSource envelopes;
    RunModelOutputs outputs;
    const std::array<CheckResultView, 5>* views = nullptr;
    // reinforcement sides present (result kinds 1 and 2)
    bool left = false, right = false;
    // kdef of deflection part B (and C) of DIN EN 1995 and of the DIN 1052
    // runs of built-up sections: the built-up kdef of variant 1
    std::function<double()> kdef_part_b;
    // the solver's deflection (m, on design stiffnesses) to mm as printed:
    // `Deflection_Display_Factor`
    double deflection_to_mm = 1000.0 / 1.3;
    // the annex option of the net final deflection (1 characteristic)
    int net_final_option = 1;
    // A fire pass in which the lateral reinforcements no longer count: their
    // points and joints are not checked, and the main beam's points take
    // the forces of the system without them, which
    // `without_reinforcements` solves and runs the pass on (unset: the
    // envelopes as they are).
    bool reinforcements_off = false;
    std::function<int(const std::function<int()>& pass)> without_reinforcements;
    // A fire pass while they count: `pass` run on the system solved again
    // with the reinforcements' stiffness at their temperature (unset: the
    // envelopes as they are).
    std::function<int(const ReinforcementStiffness& factors, const std::function<int()>& pass)>
        reinforcements_in_fire;
    // The deflection parts with creep of a built-up girder: `pass` run on
    // the load cases' creep increments, the system solved with the final
    // moduli less the initial one (unset: the parts scale the actions by
    // 1 + kdef of the section as a whole).
    std::function<int(const std::function<int()>& pass)> creep_increments;
};
DesignCodeContext EC5_Context();
DesignCodeContext DIN1052_Context();

// The runs called by the calculation driver.
int NchwEC5_Run_Checks();
void Nchw1052_Run_Checks();
// One run on a prepared context (tests run both codes side by side).
int Run_Design_Check_Run(DesignCodeContext& ctx);

// The load-bearing or fire pass of one check: every collective split by
// load-duration class, the point checks at every point, the later parts
// merged into the first buffer's block. 1 after all collectives, 0 as soon as
// an envelope cannot be formed.
int Run_Check_Pass(DesignCodeContext& ctx, const CalcNchw& check, int kind, int block_type);
// The fire pass: the check pass, on the system without its lateral
// reinforcements where their joints do not last the fire duration
// (checks/reinforcement_fire.h).
int Run_Fire_Pass(DesignCodeContext& ctx, const CalcNchw& check, int kind, int block_type,
                  const ComponentSettings& settings);
inline int NchwEC5_Check_Pass(DesignCodeContext& ctx, const CalcNchw& check, int kind, int block_type) {
    return Run_Check_Pass(ctx, check, kind, block_type);
}
// A deflection check (type 122, 123 or 222); true when it reached its end.
bool Run_Deflection_Check(DesignCodeContext& ctx, const CalcNchw& check, int type, const ComponentSettings& settings);

// Record builders and stores of the passes.
void Build_Point_Record(int side, const ResultBuffer& buffer, const ResultBlock& block, int side_group,
                        int store_group, int i, PointCheckRecord& out);
void Store_Point_Results(const ResultBlock& block, int store_group, int i, const PointCheckRecord& r, int n_b);
void Build_Condition_Record(int side, const ResultBuffer& buffer, const ResultBlock& block, int store_group, int i,
                            ConditionPointRecord& out);

struct BuiltUpSection;
// The built-up section of a bar from the calculation's derived values.
bool Built_Up_Section_Of(BeamBar* bar, BuiltUpSection& s);
// A part of the section's kind without a width or a height (a new
// component's parts until the user enters them): the point cannot be
// checked. Notes the check as undetermined, clears the point's results and
// returns true; false when every part has its size.
bool Built_Up_Point_Without_Part_Size(const BuiltUpSection& s, bool fire, PointCheckRecord& p);

// Step 3 of a run: the summed support force and moment into the last two
// values of every support point; returns Support_Sum_Index.
int Write_Support_Sums(bool left, bool right);
