// The design check runs of both design codes: after every calculation the
// checks of the component are evaluated along the whole beam.

#include "checks/check_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <memory>

#include "base/message_sink.h"
#include "checks/bearing_check.h"
#include "checks/check_sync.h"
#include "checks/deflection_check.h"
#include "checks/din_point_check.h"
#include "checks/builtup_check.h"
#include "checks/builtup_joint_capacity.h"
#include "checks/check_notes.h"
#include "checks/creep_psi2.h"
#include "checks/ec5_point_check.h"
#include "checks/fastener_group_check.h"
#include "checks/reinforcement_fire.h"
#include "checks/vibration_check.h"
#include "calc/bar_input.h"
#include "calc/calc_driver.h"
#include "model/bar_section_kind.h"
#include "model/section_size.h"
#include "materials/fastener_catalogue.h"
#include "combination/checkset.h"
#include "combination/nchw_payloads.h"
#include "materials/clt.h"
#include "materials/material_accessors.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"
#include "sheetdata/check_params.h"
#include "sheetdata/section_values.h"
#include "sheetdata/segment_checks.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace {

CheckRunState g_run;

std::array<CheckResultView, 5> Make_Views(const char* const (&labels)[5]) {
    std::array<CheckResultView, 5> t;
    for (int k = 0; k < 5; ++k) {
        t[static_cast<std::size_t>(k)].index = k;
        t[static_cast<std::size_t>(k)].label = Cp850(labels[k]);
    }
    return t;
}

BeamBar* First_Bar() {
    const auto& list = Bar_List_State().Beam_Bar_List;
    return list.empty() ? nullptr : list.front().get();
}

void Set_View(DesignCodeContext& ctx, int k) {
    if (ctx.outputs.check_result_views && ctx.views)
        (*ctx.outputs.check_result_views)[static_cast<std::size_t>(k)] = &(*ctx.views)[static_cast<std::size_t>(k)];
}

void Set_Flag(DesignCodeContext& ctx, int bits) {
    if (ctx.outputs.check_result_flags) *ctx.outputs.check_result_flags |= bits;
}

// Fire requirement of the check that owns the collective.
void Take_Fire_Spec(const CalcLkom& c, PointCheckParams& p) {
    const NchwItemTable* data = c.owner_check ? Get_Nchw_Data(c.owner_check) : nullptr;
    if (!data || !data->store) return;
    p.fire_spec = data->store->items.data();
    p.fire_count = data->store->items_used;
}

const CalcNchw* Active_Check(int type) {
    NchwCheckSet* set = Nchw_Check_Set().get();
    const CalcNchw* c = Find_CalcNchw_By_Type(set, type, nullptr);
    return c && Is_CalcNchw_Active(c) ? c : nullptr;
}

double At(std::span<const double> a, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < a.size() ? a[static_cast<std::size_t>(i)] : 0.0;
}

// Merge rules of the deflection results: true takes the minimum.
const std::vector<bool>& Deflection_Min_Rules(int type) {
    static const std::vector<bool> rare{true, false, false, true, false, false, false};
    static const std::vector<bool> quasi{true, false, true, false, false};
    static const std::vector<bool> ec5{true, false, false, true, false, false, true, false, false, false, false};
    return type == CHECK_TYPE_DIN_RARE ? rare : type == CHECK_TYPE_DIN_QUASI ? quasi : ec5;
}

void Merge_Deflection_Block(const ResultBuffer& buffer, ResultBlock& first, const ResultBlock& scratch, bool left,
                            bool right) {
    Merge_Envelope_Arrays(buffer, first, scratch, left, right);
    const auto& rules = Deflection_Min_Rules(first.check_type);
    const int n = first.result_values;
    for (int j = 0; j < buffer.n_b; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        for (int v = 0; v < n && v < static_cast<int>(rules.size()); ++v) {
            double& f = first[first.Result_Array(v)][i];
            const double s = scratch[scratch.Result_Array(v)][i];
            f = rules[static_cast<std::size_t>(v)] ? std::min(f, s) : std::max(f, s);
        }
        first[first.Max_Beam()][i] = std::max(first[first.Max_Beam()][i], scratch[scratch.Result_Array(n - 1)][i]);
    }
}

}  // namespace

const std::array<CheckResultView, 5>& Check_Views_EN1995() {
    static const std::array<CheckResultView, 5> t =
        Make_Views({"Ausnutzung", "Tragfähigkeit", "Verformungen", "Brandschutz", "Schwingnachweis"});
    return t;
}
const std::array<CheckResultView, 5>& Check_Views_DIN1052() {
    static const std::array<CheckResultView, 5> t =
        Make_Views({"Ausnutzung", "Tragfähigkeit", "Verf. selten", "Verf. quasiständig", "Brandschutz"});
    return t;
}

CheckRunState& Check_Run_State() { return g_run; }
void Reset_Check_Run_State() { g_run = CheckRunState{}; }

PointCheckTable& Din1052_Point_Checks() {
    static PointCheckTable t;
    return t;
}

EnvelopeSource Solver_Envelope_Source() {
    EnvelopeSource s;
    s.calc = [](const CalcLkom& c) { return Calc_Combination_Envelopes(&c); };
    s.fill = [](ResultBuffer& b, ResultBlock& block, bool left, bool right) {
        Fill_Check_Block_Envelopes(b, block, left, right);
    };
    return s;
}

// ---------------------------------------------------------------- records

void Build_Point_Record(int side, const ResultBuffer& buffer, const ResultBlock& block, int side_group,
                        int store_group, int i, PointCheckRecord& out) {
    out = PointCheckRecord{};
    out.side = side;
    if (i < 0 || i >= buffer.n_b) {
        out.bar = First_Bar();
        return;
    }
    const std::size_t k = static_cast<std::size_t>(i);
    out.bar = k < buffer.bar_beam.size() ? buffer.bar_beam[k] : First_Bar();
    out.x = buffer.x_beam[k];
    static constexpr int arrays[8] = {0, 1, 2, 3, 4, 5, 8, 9};
    for (int v = 0; v < 8; ++v) out.envelope[static_cast<std::size_t>(v)] = block[side_group + arrays[v]][k];
    for (int v = 0; v < POINT_RESULT_VALUES; ++v) out.r[static_cast<std::size_t>(v)] = block[store_group + v][k];
}

void Store_Point_Results(const ResultBlock& block, int store_group, int i, const PointCheckRecord& r, int n_b) {
    if (i < 0 || i >= n_b) return;
    for (int v = 0; v < POINT_RESULT_VALUES; ++v)
        block[store_group + v][static_cast<std::size_t>(i)] = r.r[static_cast<std::size_t>(v)];
}

void Build_Condition_Record(int side, const ResultBuffer& buffer, const ResultBlock& block, int store_group, int i,
                            ConditionPointRecord& out) {
    out = ConditionPointRecord{};
    out.side = side;
    if (i < 0 || i >= buffer.n_c) {
        out.bar = First_Bar();
        return;
    }
    const std::size_t k = static_cast<std::size_t>(i);
    out.bar = k < buffer.bar_condition.size() ? buffer.bar_condition[k] : First_Bar();
    out.x = buffer.x_condition[k];
    const int env = side == SIDE_LEFT ? CON_V_LEFT : CON_V_RIGHT;
    for (int v = 0; v < 4; ++v) out.envelope[static_cast<std::size_t>(v)] = block[env + v][k];
    for (int v = 0; v < CONDITION_RESULT_VALUES; ++v) out.r[static_cast<std::size_t>(v)] = block[store_group + v][k];
}

namespace {

// The largest web-buckling and joint utilisations of a beam point over the
// collectives of the load-bearing check (the fire check of a built-up
// section is not made).
void Keep_Built_Up_Utilisations(ResultBuffer& results, int kind, int i, const PointCheckRecord& r) {
    if (kind != CHECK_KIND_EC5_ULS && kind != CHECK_KIND_DIN_ULS) return;
    const std::size_t k = static_cast<std::size_t>(i);
    if (i < 0 || k >= results.built_up_web.size() || k >= results.built_up_joint.size()) return;
    results.built_up_web[k] = std::max(results.built_up_web[k], r.web_buckling);
    results.built_up_joint[k] = std::max(results.built_up_joint[k], r.joint);
}

// The governing notch check of a beam point over the collectives of the
// load-bearing check (notches are not taken into account in fire).
void Keep_Notch_Check(ResultBuffer& results, int kind, int i, const PointCheckRecord& r) {
    if (kind != CHECK_KIND_EC5_ULS && kind != CHECK_KIND_DIN_ULS) return;
    const std::size_t k = static_cast<std::size_t>(i);
    if (i < 0 || k >= results.notch.size() || !r.notch.checked) return;
    NotchCheckValues& kept = results.notch[k];
    if (!kept.checked || r.notch.u > kept.u) kept = r.notch;
}

}  // namespace

// ---------------------------------------------------------------- passes

int Run_Check_Pass(DesignCodeContext& ctx, const CalcNchw& check, int kind, int block_type) {
    if (!ctx.results || !ctx.scratch || !ctx.envelopes.calc || !ctx.envelopes.fill) return 0;
    bool first = true;
    const bool left = ctx.left, right = ctx.right;
    // Reinforcements that no longer count are not checked.
    const bool sides = !ctx.reinforcements_off;
    for (const auto& c : check.lkoms) {
        if (!c) continue;
        for (int k = 0; k < ctx.factors.Classes(); ++k) {
            ClassPart part = Prepare_Class_Part(*c, k, ctx.factors);
            if (!part.evaluated) continue;
            PointCheckParams params;
            params.gamma_m = part.gamma_m;
            params.material_gamma = part.material_gamma;
            params.kmod = part.kmod;
            params.pass_kmod = part.kmod;
            params.duration_class = k;
            Take_Fire_Spec(*c, params);
            ResultBuffer& buf = first ? *ctx.results : *ctx.scratch;
            ResultBlock* target = buf.Block(block_type);
            ResultBlock* head = ctx.results->Block(block_type);
            if (!target || !head) return 0;
            if (ctx.envelopes.calc(*part.collective) <= 0) return 0;
            ctx.envelopes.fill(buf, *target, left, right);

            const int n_b = ctx.results->n_b;
            PointCheckRecord rec;
            auto side_check = [&](int side, int group, int store, int steel_store, int i, double& u) {
                Build_Point_Record(side, buf, *target, group, store, i, rec);
                if (ctx.checks.beam_point && ctx.checks.beam_point(kind, rec, params) == 1) {
                    Store_Point_Results(*target, store, i, rec, buf.n_b);
                    u = std::max(u, std::max(0.0, rec.r[RV_ETA_TOTAL]));
                    Keep_Built_Up_Utilisations(*ctx.results, kind, i, rec);
                    Keep_Notch_Check(*ctx.results, kind, i, rec);
                }
                if (steel_store < 0) return;
                Build_Point_Record(side, buf, *target, group, steel_store, i, rec);
                if (ctx.checks.steel_part && ctx.checks.steel_part(kind, rec, params) == 1) {
                    Store_Point_Results(*target, steel_store, i, rec, buf.n_b);
                    u = std::max(u, rec.r[RV_ETA_TOTAL]);
                }
            };
            for (int i = 0; i < n_b; ++i) {
                double u = 0;
                if (left && sides) side_check(SIDE_LEFT, GROUP_LEFT, STORE_LEFT, STORE_STEEL_LEFT, i, u);
                side_check(SIDE_MAIN, GROUP_MAIN, STORE_MAIN, -1, i, u);
                if (right && sides) side_check(SIDE_RIGHT, GROUP_RIGHT, STORE_RIGHT, STORE_STEEL_RIGHT, i, u);
                if (i < buf.n_b) (*target)[MAX_BEAM][static_cast<std::size_t>(i)] = u;
            }
            const int n_c = std::min(ctx.results->n_c, buf.n_c);
            for (int j = 0; j < n_c; ++j) {
                double u = 0;
                if ((left || right) && sides) {
                    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
                        if ((side == SIDE_LEFT && !left) || (side == SIDE_RIGHT && !right)) continue;
                        const int store = side == SIDE_LEFT ? STORE_CON_LEFT : STORE_CON_RIGHT;
                        ConditionPointRecord cr;
                        Build_Condition_Record(side, buf, *target, store, j, cr);
                        if (ctx.checks.fastener_group && ctx.checks.fastener_group(kind, cr, params, j) == 1) {
                            for (int v = 0; v < CONDITION_RESULT_VALUES; ++v)
                                (*target)[store + v][static_cast<std::size_t>(j)] = cr.r[static_cast<std::size_t>(v)];
                            u = std::max(u, cr.r[3]);
                        }
                    }
                }
                (*target)[MAX_CONDITION][static_cast<std::size_t>(j)] = u;
            }
            const int n_s = std::min(ctx.results->n_s, buf.n_s);
            for (int l = 0; l < n_s; ++l) {
                if (ctx.checks.support_pressure) ctx.checks.support_pressure(kind, buf, *target, params, l);
                const std::size_t i = static_cast<std::size_t>(l);
                (*target)[MAX_SUPPORT][i] = std::max((*target)[MAX_SUPPORT][i], (*target)[SUPPORT_UTILISATION][i]);
            }
            if (!first) Merge_Check_Block(*ctx.results, *head, *target, left, right);
            first = false;
        }
    }
    return 1;
}

namespace {

// The values of a block's arrays, to put a pass's results back.
std::vector<std::vector<double>> Block_Values(const ResultBlock& block) {
    std::vector<std::vector<double>> values;
    values.reserve(block.arrays.size());
    for (const std::span<double>& a : block.arrays) values.emplace_back(a.begin(), a.end());
    return values;
}

void Put_Block_Values(ResultBlock& block, const std::vector<std::vector<double>>& values) {
    for (std::size_t i = 0; i < block.arrays.size() && i < values.size(); ++i)
        std::copy_n(values[i].begin(), std::min(values[i].size(), block.arrays[i].size()), block.arrays[i].begin());
}

}  // namespace

int Run_Fire_Pass(DesignCodeContext& ctx, const CalcNchw& check, int kind, int block_type,
                  const ComponentSettings& settings) {
    Reset_Reinforcement_Fire_Checks();
    const auto pass = [&] { return Run_Check_Pass(ctx, check, kind, block_type); };
    // A pass on a system solved again: its support results get their sums,
    // and the envelopes are built again with them.
    const auto solved_again = [&] {
        Write_Support_Sums(ctx.left, ctx.right);
        Build_Envelope_Sets();
        return pass();
    };
    const ReinforcementFireRule rule = Reinforcement_Fire_Rule(settings);
    if (rule.counted) {
        // The fire block of the results and of the scratch buffer (whose
        // stores the merge of later collectives reads) as before the pass.
        ResultBlock* block = ctx.results ? ctx.results->Block(block_type) : nullptr;
        ResultBlock* scratch = ctx.scratch ? ctx.scratch->Block(block_type) : nullptr;
        const std::vector<std::vector<double>> before = block ? Block_Values(*block) : std::vector<std::vector<double>>{};
        const std::vector<std::vector<double>> scratch_before =
            scratch ? Block_Values(*scratch) : std::vector<std::vector<double>>{};
        int result = 0;
        if (ctx.reinforcements_in_fire && Reinforcement_Fire_Stiffness_Applies(settings)) {
            const int t = settings.fire_duration;
            result = ctx.reinforcements_in_fire(
                [t](const BeamBar* bar) { return Reinforcement_Fire_Stiffness(bar, t); }, solved_again);
        } else {
            result = pass();
        }
        // Joints or steel sides that fail within the joints' time leave the
        // main beam alone, as after that time: its verdict is taken (the
        // joints' and sides' values stay for the print).
        if (!result || !rule.applies || !Reinforcement_Fire_Failed(Reinforcement_Fire_Checks()))
            return result;
        if (block) Put_Block_Values(*block, before);
        if (scratch) Put_Block_Values(*scratch, scratch_before);
        Reinforcement_Fire_Checks().timber_alone = true;
    }
    ctx.reinforcements_off = true;
    int result = 0;
    if (ctx.without_reinforcements) {
        result = ctx.without_reinforcements(solved_again);
    } else {
        result = pass();
    }
    ctx.reinforcements_off = false;
    return result;
}

bool Run_Deflection_Check(DesignCodeContext& ctx, const CalcNchw& check, int type, const ComponentSettings& s) {
    if (!ctx.results || !ctx.scratch || !ctx.envelopes.calc || !ctx.envelopes.fill) return false;
    std::vector<std::pair<DeflectionPart, int>> parts;
    if (type == CHECK_TYPE_DIN_RARE) {
        parts = {{DeflectionPart::DinRareA, DEFLECTION_PART_A}, {DeflectionPart::DinRareB, DEFLECTION_PART_B}};
    } else if (type == CHECK_TYPE_DIN_QUASI) {
        parts = {{DeflectionPart::DinQuasi, DEFLECTION_PART_C}};
    } else {
        if (s.winst_check) parts.push_back({DeflectionPart::Ec5A, DEFLECTION_PART_A});
        if (s.wfin_check) parts.push_back({DeflectionPart::Ec5B, DEFLECTION_PART_B});
        if (s.wnet_fin_check) parts.push_back({DeflectionPart::Ec5C, DEFLECTION_PART_C});
    }
    const double to_mm = ctx.deflection_to_mm;
    bool first = true;
    for (const auto& c : check.lkoms) {
        if (!c) continue;
        for (const auto& [part, flag] : parts) {
            double kdef = ctx.outputs.kdef ? *ctx.outputs.kdef : 0.6;
            const bool own_kdef = part == DeflectionPart::Ec5B || part == DeflectionPart::Ec5C ||
                                  (!ctx.ec5 && s.Component_Variant == VARIANT_BUILT_UP);
            // Part C determines kdef by part B's rule as well, so that it does
            // not depend on whether part B ran before.
            if (own_kdef && ctx.kdef_part_b) {
                kdef = ctx.kdef_part_b();
                if (ctx.outputs.kdef) *ctx.outputs.kdef = kdef;
            }
            // A built-up girder: the part without creep, and its creep share
            // on the load cases' creep increments (each share of the
            // deflection creeps with its own kdef, the continuous girder's
            // forces redistributed as it creeps).
            const bool creeps = part != DeflectionPart::Ec5A && part != DeflectionPart::DinRareA;
            const std::unique_ptr<CalcLkom> creep_share =
                creeps && s.Component_Variant == VARIANT_BUILT_UP && ctx.creep_increments
                    ? Deflection_Creep_Collective(*c, part, ctx.net_final_option)
                    : nullptr;
            std::unique_ptr<CalcLkom> prepared =
                Prepare_Deflection_Collective(*c, part, creep_share ? 0.0 : kdef, ctx.net_final_option);
            if (!prepared) continue;
            PointCheckParams params;
            params.gamma_m = 1.0;
            params.kmod = 1.0;
            params.flags = flag;
            Take_Fire_Spec(*c, params);
            ResultBuffer& buf = first ? *ctx.results : *ctx.scratch;
            ResultBlock* target = buf.Block(type);
            ResultBlock* head = ctx.results->Block(type);
            if (!target || !head) return false;
            std::vector<double> creep_min, creep_max;
            if (creep_share && !ctx.creep_increments([&] {
                    if (ctx.envelopes.calc(*creep_share) <= 0) return 0;
                    ctx.envelopes.fill(buf, *target, ctx.left, ctx.right);
                    const std::span<double> lo = (*target)[GROUP_MAIN + PAIR_W];
                    const std::span<double> hi = (*target)[GROUP_MAIN + PAIR_W + 1];
                    creep_min.assign(lo.begin(), lo.end());
                    creep_max.assign(hi.begin(), hi.end());
                    return 1;
                }))
                return false;
            // The same creeping loads on the initial system: what their creep
            // share is measured against where the final deflection is largest.
            std::vector<double> creeping_max;
            if (creep_share) {
                if (ctx.envelopes.calc(*creep_share) <= 0) return false;
                ctx.envelopes.fill(buf, *target, ctx.left, ctx.right);
                const std::span<double> hi = (*target)[GROUP_MAIN + PAIR_W + 1];
                creeping_max.assign(hi.begin(), hi.end());
            }
            if (ctx.envelopes.calc(*prepared) <= 0) return false;
            ctx.envelopes.fill(buf, *target, ctx.left, ctx.right);
            if (creep_share) {
                // The envelope of the sum as the sum of the envelopes: the
                // same where a load case's creep has the sign of its initial
                // deflection, else larger.
                const std::span<double> lo = (*target)[GROUP_MAIN + PAIR_W];
                const std::span<double> hi = (*target)[GROUP_MAIN + PAIR_W + 1];
                for (std::size_t k = 0; k < lo.size() && k < creep_min.size(); ++k) lo[k] += creep_min[k];
                for (std::size_t k = 0; k < hi.size() && k < creep_max.size(); ++k) hi[k] += creep_max[k];
                // DIN 1052's rare part B is the creep alone.
                if (part != DeflectionPart::DinRareB) {
                    ResultBuffer::CreepAtMaximum& at = ctx.results->built_up_creep;
                    for (std::size_t k = 0; k < hi.size() && k < creep_max.size() && k < creeping_max.size() &&
                                            k < buf.x_beam.size();
                         ++k)
                        if (hi[k] * to_mm > at.w && creeping_max[k] > 0)
                            at = {creep_max[k] / creeping_max[k], buf.x_beam[k], hi[k] * to_mm};
                }
            }
            const int n = target->result_values;
            for (int i = 0; i < ctx.results->n_b && i < buf.n_b; ++i) {
                const std::size_t k = static_cast<std::size_t>(i);
                DeflectionPointRecord rec;
                rec.bar = k < buf.bar_beam.size() ? buf.bar_beam[k] : First_Bar();
                rec.x = buf.x_beam[k];
                rec.w_min = (*target)[GROUP_MAIN + PAIR_W][k] * to_mm;
                rec.w_max = (*target)[GROUP_MAIN + PAIR_W + 1][k] * to_mm;
                double u = 0;
                if (ctx.checks.deflection && ctx.checks.deflection(type, rec, params) == 1) {
                    const std::vector<double> values = rec.Values();
                    for (int v = 0; v < n && static_cast<std::size_t>(v) < values.size(); ++v)
                        (*target)[target->Result_Array(v)][k] = values[static_cast<std::size_t>(v)];
                    u = std::max(0.0, rec.Utilisation());
                }
                (*target)[target->Max_Beam()][k] = u;
            }
            if (!first) Merge_Deflection_Block(*ctx.results, *head, *target, ctx.left, ctx.right);
            first = false;
        }
    }
    if (first) return true;
    // The forces, support forces and deflections that the chapter shows
    // beside the check are those of the check's own combinations, with their
    // factors as given: the parts with creep (w_fin, w_net,fin) scale the
    // actions by 1 + kdef, which gives deflections but no forces.
    ResultBlock* head = ctx.results->Block(type);
    ResultBlock* spare = ctx.scratch->Block(type);
    bool own = true;
    for (const auto& c : check.lkoms) {
        if (!c) continue;
        std::unique_ptr<CalcLkom> given = Prepare_Deflection_Collective(*c, DeflectionPart::Ec5A, 0.0, 1);
        if (!given || !head || !spare || ctx.envelopes.calc(*given) <= 0) continue;
        ctx.envelopes.fill(own ? *ctx.results : *ctx.scratch, own ? *head : *spare, ctx.left, ctx.right);
        if (!own) Merge_Envelope_Arrays(*ctx.results, *head, *spare, ctx.left, ctx.right);
        own = false;
    }
    return true;
}

// ---------------------------------------------------------------- runs

int Write_Support_Sums(bool left, bool right) {
    SolverResultSet& s = Support_Results_For_Update();
    const int vpp = s.vpp;
    if (vpp < 2) return g_run.Support_Sum_Index = vpp - 1;
    const int v = Get_Result_Component_Offset(RC_DEFLECTION, 1), m = Get_Result_Component_Offset(RC_ROTATION_Y, 1);
    const int vl = Get_Result_Component_Offset(RC_LEFT_W, 1), ml = Get_Result_Component_Offset(RC_LEFT_ROTATION, 1);
    const int vr = Get_Result_Component_Offset(RC_RIGHT_W, 1), mr = Get_Result_Component_Offset(RC_RIGHT_ROTATION, 1);
    const std::size_t rows = vpp > 0 ? s.values.size() / static_cast<std::size_t>(vpp) : 0;
    for (std::size_t row = 0; row < rows; ++row) {
        double* p = s.values.data() + row * static_cast<std::size_t>(vpp);
        auto val = [&](int off) { return off >= 0 && off < vpp ? p[off] : 0.0; };
        const double sv = val(v) + (left ? val(vl) : 0.0) + (right ? val(vr) : 0.0);
        const double sm = val(m) + (left ? val(ml) : 0.0) + (right ? val(mr) : 0.0);
        p[vpp - 1] = sv;
        p[vpp - 2] = sm;
    }
    return g_run.Support_Sum_Index = vpp - 1;
}

namespace {

// The built-up kdef: the creep of the bending share, the initial over the
// final effective bending stiffness of serviceability, less one, of the
// first beam point's bar. Each part creeps with its own kdef and each joint
// with that of its parts (E / (1 + kdef); DIN EN 1995-1-1: K_ser / (1 + 2
// sqrt(kdef_a kdef_b)), DIN 1052: K_ser / (1 + (kdef_a + kdef_b) / 2));
// the ultimate final state (K_u, psi2 kdef) is not a deformation state and
// would give a creep below the timber's own kdef. The deflection runs take
// it only without the creep increments of the girder
// (`DesignCodeContext::creep_increments`), which give each share its own.
double Built_Up_Kdef(const ResultBuffer& b, double fallback) {
    const BeamBar* bar = b.bar_beam.empty() ? First_Bar() : b.bar_beam.front();
    const BarDerivedValues* d = bar ? Get_Bar_Derived_Values(bar) : nullptr;
    if (!d || !d->valid || !(d->built_up.ser_fin.EI_ef > 0)) return fallback;
    return d->built_up.Bending_Creep();
}

double Part_B_Kdef_EC5() {
    const ComponentSettings& c = Component_Settings();
    CheckFactorState& f = Check_Factor_State();
    const auto material_kdef = [&] {
        double kdef = f.Nchw_Kdef_EC5;
        Get_Material_Kdef(c.material_type[0], c.grade[0], Service_Class_In_Force(), &kdef);
        return kdef;
    };
    switch (c.Component_Variant) {
    case VARIANT_REINFORCED_BEAM:
        return material_kdef();
    case VARIANT_FLOOR: {
        // Joists, solid-timber and stacked-plank floors creep as the timber
        // of their main part (in service class 3 solid timber takes 2.0, not
        // the 0.8 of a CLT product); only a CLT floor takes the product's.
        if (c.floor_kind != 0) return material_kdef();
        const CltProduct* p = nullptr;
        CltProduct user;
        if (c.user_clt_material) {
            user = c.clt;
            Calc_Clt_Layer_Positions(&user, c.top_layer_direction);
            p = &user;
        } else {
            p = Get_Clt_Product(static_cast<unsigned>(c.floor_ints[0]), c.floor_ints[1]);
        }
        // kdef of CLT: 0.6 in service class 1, else 0.8
        return p ? (Service_Class_In_Force() == 1 ? 0.6 : 0.8) : f.Nchw_Kdef_EC5;
    }
    case VARIANT_BUILT_UP:
        return Built_Up_Kdef(g_run.EC5_Results, f.Nchw_Kdef_EC5);
    default:
        return f.Nchw_Kdef_EC5;
    }
}

// DIN 1052: the deflection runs of a built-up section creep with the
// section's own kdef, any other component with the check parameters' kdef.
double Kdef_DIN1052() {
    const double kdef = Check_Factor_State().Nchw_Kdef;
    return Component_Settings().Component_Variant == VARIANT_BUILT_UP ? Built_Up_Kdef(g_run.Din1052_Results, kdef) : kdef;
}

void Form_Totals(DesignCodeContext& ctx, bool with_vibration) {
    ResultBuffer& b = *ctx.results;
    for (int i = 0; i < b.n_b; ++i) {
        double u = 0;
        for (const ResultBlock& blk : b.blocks) u = std::max(u, At(blk[blk.Max_Beam()], i));
        if (with_vibration) u = std::max(u, b.vibration[7]);
        b.total_beam[static_cast<std::size_t>(i)] = u;
    }
    for (int j = 0; j < b.n_c; ++j) {
        double u = 0;
        for (const ResultBlock& blk : b.blocks) u = std::max(u, At(blk[blk.Max_Condition()], j));
        b.total_condition[static_cast<std::size_t>(j)] = u;
    }
    for (int l = 0; l < b.n_s; ++l) {
        double u = 0;
        for (const ResultBlock& blk : b.blocks) u = std::max(u, At(blk[blk.Max_Support()], l));
        b.total_support[static_cast<std::size_t>(l)] = u;
    }
}

}  // namespace

bool Built_Up_Section_Of(BeamBar* bar, BuiltUpSection& s) {
    const BarDerivedValues* d = bar ? Get_Bar_Derived_Values(bar) : nullptr;
    if (!d || !d->valid || !bar->element) return false;
    const ComponentSettings& c = Component_Settings();
    const TimberElement& e = *bar->element;
    const SectionPartDimensions dims = Get_Section_Part_Dimensions(c);
    s = BuiltUpSection{};
    s.kind = Bar_Section_Kind(c, &e);  // a bar without its doubling is the web alone
    for (std::size_t i = 0; i < 3; ++i) {
        s.b[i] = dims.width[i];
        s.h[i] = dims.height[i];
        s.A[i] = c.part_area[i];
        s.I[i] = c.part_inertia[i];
        s.s_ef[i] = d->built_up.s_ef[i];  // mm, the spacing the gamma method took
        s.glue_width[i] = Built_Up_Glue_Width(s.kind, dims.width[0], dims.height[i]);
        s.glue_factor[i] = d->built_up.glue_factor[i];
        s.capacity[i] = i > 0 ? Built_Up_Joint_Capacity_kN(e, static_cast<int>(i)) : 0;
        s.capacity_gamma_m[i] = i > 0 ? Built_Up_Joint_GammaM(e, static_cast<int>(i)) : 0;
    }
    s.connection = e.fastener_kind == kFastenerGlued ? -1 : e.fastener_kind == kFastenerNone ? -2 : e.fastener_kind;
    // The ultimate and the final state of the gamma method; moduli of the
    // parts (final: with creep) so that the stresses of the parts follow
    // their share of the effective bending stiffness.
    for (std::size_t k = 0; k < 2; ++k) {
        const GammaResult& g = d->built_up.state[k + 1];
        BuiltUpState& st = s.state[k];
        st.gamma = g.gamma;
        st.a = g.a;
        // The gamma method gives the neutral axis' depth below the web's
        // centre; the checks take the web's centre below the axis, signed
        // like the other parts (a2 of DIN EN 1995-1-1 Annex B).
        st.a[0] = -g.a[0];
        for (std::size_t i = 0; i < 3; ++i) {
            const double E = c.part[i].e0_mean / 1000;
            st.E[i] = k == 0 ? E : E / (1 + Creep_Psi2() * Derived_Material_Values().part_kdef[i]);
        }
    }
    s.web_buckling = c.web_buckling_check;
    s.h_f_t = dims.height[1];
    s.h_f_c = dims.height[2];
    if (s.kind != c.section_kind) {
        // A bar without its doubling, the web alone: no flange stiffens it,
        // no fastener joins it.
        s.connection = -2;
        s.h_f_t = s.h_f_c = 0;
    }
    return true;
}

bool Built_Up_Point_Without_Part_Size(const BuiltUpSection& s, bool fire, PointCheckRecord& p) {
    const int n = std::clamp(Built_Up_Part_Count(s.kind), 0, 3);
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const char* missing = !(s.b[k] > 0) ? "Breite" : !(s.h[k] > 0) ? "Höhe" : nullptr;
        if (!missing) continue;
        Note_Point_Check(fire, CheckNoteKind::Undetermined,
                         "Teil " + std::to_string(i + 1) + " des Querschnitts hat keine " + missing);
        for (int v = 1; v < POINT_RESULT_VALUES; ++v) p.r[static_cast<std::size_t>(v)] = 0;
        return true;
    }
    return false;
}

namespace {

bool Fire_Check_Refused(const ComponentSettings& c) {
    return c.Component_Variant == VARIANT_FLOOR && (c.material_type[0] == -13 || c.material_type[0] == -12) &&
           (c.floor_kind == 2 || c.floor_kind == -1);
}

// A fire check demonstrates a fire resistance duration; over none (t = 0
// min) nothing chars and there is no fire situation to check. The check is
// not made and says why, rather than being met by the cold section.
bool Fire_Duration_Missing(const ComponentSettings& c) {
    if (c.fire_duration > 0) return false;
    Add_Check_Note(CheckGroup::Fire, CheckNoteKind::Undetermined,
                   "die Feuerwiderstandsdauer ist t = " + std::to_string(c.fire_duration) + " min");
    return true;
}

// A charring depth below zero (an entered one) would check a section
// larger than the beam's, and one that is no number no section at all: the
// check is not made and says why. Beams char by the component's depth [cm],
// floors of timber or joists by the depth of each exposed side [mm].
bool Fire_Depth_Unusable(const ComponentSettings& c) {
    auto unusable = [](double d) { return !std::isfinite(d) || d < 0; };
    char text[96] = "";
    if (c.Component_Variant == VARIANT_REINFORCED_BEAM) {
        const double d = Component_Charring_Depth(c);
        if (unusable(d)) std::snprintf(text, sizeof text, "die Abbrandtiefe ist d = %.2f cm", d);
    } else if (c.Component_Variant == VARIANT_FLOOR && c.floor_kind != 0) {
        static constexpr const char* SIDES[] = {"oben", "unten", "links", "rechts"};
        for (std::size_t side = 0; side < 4 && !text[0]; ++side) {
            const double d = Floor_Side_Charring_Depth(c, side);
            if (unusable(d)) std::snprintf(text, sizeof text, "die Abbrandtiefe %s ist d = %.2f mm", SIDES[side], d);
        }
    }
    if (!text[0]) return false;
    Add_Check_Note(CheckGroup::Fire, CheckNoteKind::Undetermined, text);
    return true;
}

// A built-up section has no residual section in fire: its parts would be
// checked uncharred, with the fire's strengths, and the check met by the
// cold section. It is not made and says why, under both codes.
bool Built_Up_Fire_Not_Checked(const ComponentSettings& c) {
    if (c.Component_Variant != VARIANT_BUILT_UP) return false;
    Add_Check_Note(CheckGroup::Fire, CheckNoteKind::Undetermined,
                   "für zusammengesetzte Querschnitte wird kein Restquerschnitt gebildet");
    return true;
}

// References of the check definitions that resolved to nothing (an action
// or load case that does not exist) leave collectives without their terms:
// no check built on them can be judged.
void Note_Check_Set_Errors() {
    for (const std::string& text : Combination_State().Read_Notes) {
        const std::string prefix = "Fehler: ";
        if (text.rfind(prefix, 0) == 0)
            Add_Check_Note_Cp850(CheckGroup::General, CheckNoteKind::Undetermined, text.substr(prefix.size()));
        else if (text.rfind("Lesefehler", 0) == 0)
            Add_Check_Note_Cp850(CheckGroup::General, CheckNoteKind::Undetermined, text);
    }
}

// A check the component asks for that could not be run to its end.
void Note_Not_Run(CheckGroup group) {
    Add_Check_Note(group, CheckNoteKind::Undetermined, "der Nachweis konnte nicht geführt werden");
}

void Show_Fire_Refusal() {
    const int slot = Open_Message_Slot();
    Set_Message_Slot_Title(slot, "Fehler");
    Collect_Message("%s", Cp850("Brandschutznachweis kann fuer Steico-Stegträger nicht geführt werden").c_str());
    Show_Current_Slot(0);
    Close_Message_Slot(slot);
}

}  // namespace

PointCheckTable& EC5_Point_Checks() {
    static PointCheckTable t = [] {
        PointCheckTable p;
        // floors only: the check keeps U in the last of the eight values
        p.floor_vibration = [](std::array<double, 8>& v) {
            return Component_Settings().Component_Variant == VARIANT_FLOOR && Nchw_Floor_Vibration_Check(v);
        };
        return p;
    }();
    return t;
}

DesignCodeContext EC5_Context() {
    DesignCodeContext ctx;
    ctx.ec5 = true;
    ctx.results = &g_run.EC5_Results;
    ctx.scratch = &g_run.EC5_Results_Scratch;
    ctx.factors = EC5_Pass_Factors();
    ctx.checks = EC5_Point_Checks();
    if (!ctx.checks.deflection) ctx.checks.deflection = Check_Deflection_By_Type;
    if (!ctx.checks.support_pressure) ctx.checks.support_pressure = NchwEC5_Check_Support_Pressure;
    ctx.envelopes = Solver_Envelope_Source();
    ctx.without_reinforcements = Run_Without_Reinforcements;
    ctx.reinforcements_in_fire = Run_With_Reinforcement_Stiffness;
    ctx.creep_increments = Run_On_Creep_Increments;
    ctx.outputs = {&g_run.Check_Result_Flags, &g_run.Check_Result_Views, &g_run.Support_Sum_Index,
                   &Check_Factor_State().Nchw_Kdef_EC5};
    ctx.views = &Check_Views_EN1995();
    ctx.kdef_part_b = Part_B_Kdef_EC5;
    ctx.deflection_to_mm = Deflection_Display_Factor();
    const NadEC5Params* annex = Nad_Get_EC5_Params();
    ctx.net_final_option = annex ? annex->net_deflection_rule : 1;
    return ctx;
}

DesignCodeContext DIN1052_Context() {
    DesignCodeContext ctx;
    ctx.ec5 = false;
    ctx.results = &g_run.Din1052_Results;
    ctx.scratch = &g_run.Din1052_Results_Scratch;
    ctx.factors = DIN1052_Pass_Factors();
    ctx.checks = Din1052_Point_Checks();
    if (!ctx.checks.deflection) ctx.checks.deflection = Check_Deflection_By_Type;
    if (!ctx.checks.support_pressure) ctx.checks.support_pressure = Nchw1052_Check_Support_Pressure;
    ctx.envelopes = Solver_Envelope_Source();
    ctx.without_reinforcements = Run_Without_Reinforcements;
    ctx.reinforcements_in_fire = Run_With_Reinforcement_Stiffness;
    ctx.creep_increments = Run_On_Creep_Increments;
    ctx.outputs = {&g_run.Check_Result_Flags, &g_run.Check_Result_Views, &g_run.Support_Sum_Index,
                   &Check_Factor_State().Nchw_Kdef};
    ctx.views = &Check_Views_DIN1052();
    ctx.kdef_part_b = Kdef_DIN1052;
    ctx.deflection_to_mm = Deflection_Display_Factor();
    return ctx;
}

int Run_Design_Check_Run(DesignCodeContext& ctx) {
    Reset_Fastener_Group_Memo();  // capacities are remembered for one run
    ctx.left = Is_Result_Available(1) != 0;
    ctx.right = Is_Result_Available(2) != 0;
    if (ctx.outputs.check_result_flags) *ctx.outputs.check_result_flags = 0;
    if (ctx.outputs.check_result_views) ctx.outputs.check_result_views->fill(nullptr);
    const int sum_index = Write_Support_Sums(ctx.left, ctx.right);
    if (ctx.outputs.support_sum_index) *ctx.outputs.support_sum_index = sum_index;
    Build_Envelope_Sets();
    const auto alloc = ctx.ec5 ? NchwEC5_Alloc_Result_Buffer : Nchw1052_Alloc_Result_Buffer;
    alloc(*ctx.results);
    alloc(*ctx.scratch);
    Sync_Nchw_With_Settings();
    // the factors as the synchronisation left them
    ctx.factors = ctx.ec5 ? EC5_Pass_Factors() : DIN1052_Pass_Factors();
    // The beam point check of the design code, on the settings as the
    // synchronisation left them.
    if (!ctx.checks.beam_point) ctx.checks.beam_point = ctx.ec5 ? NchwEC5_Check_Point : Nchw1052_Check_Point;
    const ComponentSettings& s = Component_Settings();
    Note_Check_Set_Errors();
    if (Nchw_Check_Set()) {
        if (ctx.ec5) {
            if (const CalcNchw* c = Active_Check(CHECK_TYPE_EC5_ULS)) {
                if (Run_Check_Pass(ctx, *c, CHECK_KIND_EC5_ULS, CHECK_TYPE_EC5_ULS)) {
                    Set_Flag(ctx, RESULT_FLAG_EC5_ULS);
                    Set_View(ctx, 1);
                } else {
                    Note_Not_Run(CheckGroup::LoadBearing);
                }
            }
            if (const CalcNchw* c = Active_Check(CHECK_TYPE_EC5_DEFLECTION)) {
                if (Run_Deflection_Check(ctx, *c, CHECK_TYPE_EC5_DEFLECTION, s)) {
                    Set_Flag(ctx, RESULT_FLAG_EC5_DEFLECTION);
                    Set_View(ctx, 2);
                } else {
                    Note_Not_Run(CheckGroup::Deflection);
                }
            }
            if (const CalcNchw* c = Active_Check(CHECK_TYPE_EC5_FIRE)) {
                if (Fire_Check_Refused(s)) {
                    Show_Fire_Refusal();
                    Add_Check_Note(CheckGroup::Fire, CheckNoteKind::Undetermined,
                                   "für Stegträger kann er nicht geführt werden");
                } else if (Fire_Duration_Missing(s) || Fire_Depth_Unusable(s) || Built_Up_Fire_Not_Checked(s)) {
                    // not made, noted with its reason
                } else if (Run_Fire_Pass(ctx, *c, CHECK_KIND_EC5_FIRE, CHECK_TYPE_EC5_FIRE, s)) {
                    Set_Flag(ctx, RESULT_FLAG_EC5_FIRE);
                    Set_View(ctx, 3);
                } else {
                    Note_Not_Run(CheckGroup::Fire);
                }
            }
            ctx.results->vibration.fill(0.0);
            Reset_Vibration_Results();
            if (s.vibration_check && ctx.checks.floor_vibration && ctx.checks.floor_vibration(ctx.results->vibration)) {
                Set_Flag(ctx, RESULT_FLAG_EC5_VIBRATION);
                Set_View(ctx, 4);
            }
        } else {
            if (const CalcNchw* c = Active_Check(CHECK_TYPE_DIN_ULS)) {
                if (Run_Check_Pass(ctx, *c, CHECK_KIND_DIN_ULS, CHECK_TYPE_DIN_ULS)) {
                    Set_Flag(ctx, RESULT_FLAG_DIN_ULS);
                    Set_View(ctx, 1);
                } else {
                    Note_Not_Run(CheckGroup::LoadBearing);
                }
            }
            if (const CalcNchw* c = Active_Check(CHECK_TYPE_DIN_RARE)) {
                if (Run_Deflection_Check(ctx, *c, CHECK_TYPE_DIN_RARE, s)) {
                    Set_Flag(ctx, RESULT_FLAG_DIN_RARE);
                    Set_View(ctx, 2);
                } else {
                    Note_Not_Run(CheckGroup::Deflection);
                }
            }
            if (const CalcNchw* c = Active_Check(CHECK_TYPE_DIN_QUASI)) {
                if (Run_Deflection_Check(ctx, *c, CHECK_TYPE_DIN_QUASI, s)) {
                    Set_Flag(ctx, RESULT_FLAG_DIN_QUASI);
                    Set_View(ctx, 3);
                } else {
                    Note_Not_Run(CheckGroup::Deflection);
                }
            }
            if (const CalcNchw* c = Active_Check(CHECK_TYPE_DIN_FIRE)) {
                if (Fire_Duration_Missing(s) || Fire_Depth_Unusable(s) || Built_Up_Fire_Not_Checked(s)) {
                    // not made, noted with its reason
                } else if (Run_Fire_Pass(ctx, *c, CHECK_KIND_DIN_FIRE, CHECK_TYPE_DIN_FIRE, s)) {
                    Set_Flag(ctx, RESULT_FLAG_DIN_FIRE);
                    Set_View(ctx, 4);
                } else {
                    Note_Not_Run(CheckGroup::Fire);
                }
            }
        }
        if (ctx.outputs.check_result_flags && *ctx.outputs.check_result_flags != 0) {
            Form_Totals(ctx, ctx.ec5);
            Set_Flag(ctx, RESULT_FLAG_TOTAL);
            Set_View(ctx, 0);
        }
    }
    Release_Result_Buffer(*ctx.scratch);
    return 0;
}

int NchwEC5_Run_Checks() {
    Derive_Creep_Psi2();
    DesignCodeContext ctx = EC5_Context();
    return Run_Design_Check_Run(ctx);
}

void Nchw1052_Run_Checks() {
    if (!Check_Factor_State().Nchw_Runs_Enabled) return;
    DesignCodeContext ctx = DIN1052_Context();
    Run_Design_Check_Run(ctx);
}
