// Result buffers of the check runs: per result point of the solver's three
// result sets (beam points, support points, point-condition points) the
// envelopes of the checks' load collectives and the governing results of the
// point checks, kept from one check run to the next for the result diagrams,
// result tables and the print list.

#include "checks/result_buffers.h"

#include <algorithm>
#include <new>

#include "base/traced_alloc.h"
#include "model/bars.h"
#include "model/norm.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace {

// Lays out, allocates and merges the arrays that hold envelopes and check results at beam, support
// and condition points. Alloc_Result_Buffer reserves one run of doubles and cuts it into spans,
// one for each array of each check block and one total per point set, then ties the points to
// bars. A block can then be filled from the solver's envelopes and a scratch block folded into it.
// Sizing and cutting both rely on Layout, Array_Count and Array_Set, so a change to the array
// order has to keep these in step with the index constants.
constexpr double POINT_TOLERANCE = 0.001;  // m

struct BlockLayout {
    int check_type;
    int result_values;  // 0: check block
};

// The order here is the order of the blocks in memory, while lookups go by check type through
// ResultBuffer::Block.
std::vector<BlockLayout> Layout(BufferCode code) {
    if (code == BufferCode::EC5)
        return {{CHECK_TYPE_EC5_ULS, 0}, {CHECK_TYPE_EC5_DEFLECTION, 11}, {CHECK_TYPE_EC5_FIRE, 0}};
    return {{CHECK_TYPE_DIN_ULS, 0}, {CHECK_TYPE_DIN_RARE, 7}, {CHECK_TYPE_DIN_QUASI, 5}, {CHECK_TYPE_DIN_FIRE, 0}};
}

// A deflection block adds three arrays to its envelopes and result values, one for each point set.
int Array_Count(const BlockLayout& l) {
    return l.result_values ? ENVELOPE_ARRAYS + l.result_values + 3 : CHECK_BLOCK_ARRAYS;
}

PointSet Array_Set(const BlockLayout& l, int i) {
    return l.result_values ? Deflection_Block_Array_Set(i, l.result_values) : Check_Block_Array_Set(i);
}

int Set_Count(int n_b, int n_s, int n_c, PointSet set) {
    return set == PointSet::Beam ? n_b : set == PointSet::Support ? n_s : n_c;
}

BeamBar* Predecessor(BeamBar* bar) { return bar ? Previous_Bar(bar) : nullptr; }

// Gives each point its bar and that bar's flags. The first bar in the list that fits wins, so the
// list has to run along the beam. An empty list leaves null pointers.
void Assign_Set(const std::vector<double>& x, std::vector<BeamBar*>& bars, std::vector<int>& flags, bool correct) {
    const auto& list = Bar_List_State().Beam_Bar_List;
    BeamBar* last = list.empty() ? nullptr : list.back().get();
    const std::size_t n = x.size();
    bars.assign(n, nullptr);
    flags.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        BeamBar* found = last;
        for (const auto& b : list)
            if (b->start_x + b->length - POINT_TOLERANCE > x[i]) {
                found = b.get();
                break;
            }
        bars[i] = found;
    }
    if (correct)
        for (std::size_t i = 0; i + 1 < n; ++i) {
            BeamBar* b = bars[i + 1];
            BeamBar* pred = Predecessor(b);
            if (!pred) continue;
            // A bar without a successor hands its point to the bar before it. b and pred step back
            // together, so that the test below works with the bar now assigned. Because the loop
            // ascends, bars[i] has already been through this step for i > 0.
            if (!Next_Bar(b)) {
                bars[i + 1] = pred;
                b = pred;
                pred = Predecessor(b);
            }
            // Of two points at the same x on a bar's start, the first belongs to the end of the
            // bar before and the second stays. Two points at 4 m between bars 0-4 and 4-8 thus end
            // up on one bar each.
            if (pred && std::abs(x[i] - x[i + 1]) < POINT_TOLERANCE && bars[i] == b &&
                x[i + 1] - b->start_x < POINT_TOLERANCE)
                bars[i] = pred;
        }
    // Read after the correction, since the flags would otherwise belong to the bar a point was
    // moved away from.
    for (std::size_t i = 0; i < n; ++i) flags[i] = Get_Bar_Result_Flags(bars[i]);
}

}  // namespace

// The tests depend on their order. Envelopes come first: 0-29 beam (three groups of ten), 30-45
// support, 46-53 condition. Results follow: 54-103 beam (five groups of ten), 104-111 condition,
// 112-127 support. The maxima are recognised by their own constants, and what no test catches
// counts as condition points.
PointSet Check_Block_Array_Set(int a) {
    if (a < 30 || (a >= 54 && a < 104) || a == MAX_BEAM) return PointSet::Beam;
    if (a < 46 || (a >= 112 && a < 128) || a == MAX_SUPPORT) return PointSet::Support;
    return PointSet::Condition;
}

// With r = 7, ENVELOPE_ARRAYS + 0 to + 7 are beam arrays, + 8 is a condition array and + 9 a
// support array. The beam range thus holds one array more than there are result values.
PointSet Deflection_Block_Array_Set(int a, int r) {
    if (a < 30 || (a >= ENVELOPE_ARRAYS && a <= ENVELOPE_ARRAYS + r)) return PointSet::Beam;
    if (a < 46 || a == ENVELOPE_ARRAYS + r + 2) return PointSet::Support;
    return PointSet::Condition;
}

// Null when the buffer has no block of this type, as before allocation or for a type of the other
// code. The pointer goes stale once the buffer is released or allocated again.
ResultBlock* ResultBuffer::Block(int type) {
    for (ResultBlock& b : blocks)
        if (b.check_type == type) return &b;
    return nullptr;
}
const ResultBlock* ResultBuffer::Block(int type) const { return const_cast<ResultBuffer*>(this)->Block(type); }

// Counts the doubles needed per point of each set; the caller multiplies by the numbers of points.
BufferSizing Result_Buffer_Sizing(BufferCode code) {
    BufferSizing s;
    for (const BlockLayout& l : Layout(code))
        for (int i = 0; i < Array_Count(l); ++i) {
            PointSet set = Array_Set(l, i);
            (set == PointSet::Beam ? s.per_beam : set == PointSet::Support ? s.per_support : s.per_condition)++;
        }
    ++s.per_beam;  // totals
    ++s.per_support;
    ++s.per_condition;
    return s;
}

void Release_Result_Buffer(ResultBuffer& buffer) {
    // Saved first, because the assignment below resets it along with the storage, the coordinates
    // and the spans.
    BufferCode code = buffer.code;
    buffer = ResultBuffer{};
    buffer.code = code;
}

// Replaces whatever the buffer held. The coordinate vectors must not be the buffer's own, because
// the release empties those before they are copied.
int Alloc_Result_Buffer(ResultBuffer& buffer, BufferCode code, const std::vector<double>& x_beam,
                        const std::vector<double>& x_support, const std::vector<double>& x_condition) {
    Release_Result_Buffer(buffer);
    buffer.code = code;
    buffer.n_b = static_cast<int>(x_beam.size());
    buffer.n_s = static_cast<int>(x_support.size());
    buffer.n_c = static_cast<int>(x_condition.size());
    buffer.x_beam = x_beam;
    buffer.x_support = x_support;
    buffer.x_condition = x_condition;
    const BufferSizing s = Result_Buffer_Sizing(code);
    // The casts make the products run in size_t, so large point counts do not overflow int.
    const std::size_t d = static_cast<std::size_t>(s.per_beam) * buffer.n_b +
                          static_cast<std::size_t>(s.per_support) * buffer.n_s +
                          static_cast<std::size_t>(s.per_condition) * buffer.n_c;
    try {
        buffer.block.assign(d, 0.0);
    } catch (const std::bad_alloc&) {
        Abort_Out_Of_Memory();
    }
    std::size_t at = 0;
    // Hands out the next piece of the storage. The spans point straight into buffer.block, so that
    // vector must not be resized while they are in use. A set without points gets an empty span
    // and does not move the position.
    auto carve = [&](PointSet set) {
        const std::size_t n = static_cast<std::size_t>(Set_Count(buffer.n_b, buffer.n_s, buffer.n_c, set));
        std::span<double> a = n ? std::span<double>(buffer.block.data() + at, n) : std::span<double>();
        at += n;
        return a;
    };
    for (const BlockLayout& l : Layout(code)) {
        ResultBlock b;
        b.check_type = l.check_type;
        b.result_values = l.result_values;
        for (int i = 0; i < Array_Count(l); ++i) b.arrays.push_back(carve(Array_Set(l, i)));
        buffer.blocks.push_back(std::move(b));
    }
    // These three pieces are the extra array per set that Result_Buffer_Sizing adds after its
    // loop; together with the blocks they use up the storage exactly.
    buffer.total_beam = carve(PointSet::Beam);
    buffer.total_condition = carve(PointSet::Condition);
    buffer.total_support = carve(PointSet::Support);
    buffer.built_up_web.assign(x_beam.size(), 0.0);
    buffer.built_up_joint.assign(x_beam.size(), 0.0);
    buffer.notch.assign(x_beam.size(), NotchCheckValues{});
    Assign_Points_To_Bars(buffer);
    Evaluate_Support_Bearings(buffer);
    return 1;
}

// Takes the points from the solver's current results, so the beam has to be solved first, and a
// solution with other points needs a new allocation.
int NchwEC5_Alloc_Result_Buffer(ResultBuffer& buffer) {
    return Alloc_Result_Buffer(buffer, BufferCode::EC5, Get_Beam_Results().x, Get_Support_Results().x,
                               Get_Condition_Results().x);
}

int Nchw1052_Alloc_Result_Buffer(ResultBuffer& buffer) {
    return Alloc_Result_Buffer(buffer, BufferCode::DIN1052, Get_Beam_Results().x, Get_Support_Results().x,
                               Get_Condition_Results().x);
}

// Rewrites the bar pointers and flags and leaves stored results alone. The pointers are not owned
// and go stale when the bar list drops its bars. Support points skip the correction, so a support
// at an inner joint stays with the bar that starts there.
void Assign_Points_To_Bars(ResultBuffer& buffer) {
    Assign_Set(buffer.x_beam, buffer.bar_beam, buffer.flags_beam, true);
    Assign_Set(buffer.x_support, buffer.bar_support, buffer.flags_support, false);
    Assign_Set(buffer.x_condition, buffer.bar_condition, buffer.flags_condition, true);
}

namespace {

// Copies min and max of one value of every envelope point into a pair.
void Copy_Pair(const EnvelopeView& env, int n, int s, int offset, const ResultBlock& block, int pair) {
    // A negative offset leaves the pair as it was.
    if (offset < 0) return;
    const std::span<double> lo = block[pair], hi = block[pair + 1];
    // Each point holds two tables of s by s values, the minima and then the maxima, and a
    // component's own extreme lies on the diagonal. For s = 6 and offset 2 the minimum is at 7 * 2
    // = 14 and the maximum at 36 + 14 = 50.
    const std::size_t min_at = static_cast<std::size_t>((s + 1) * offset);
    const std::size_t max_at = static_cast<std::size_t>(s * s + (s + 1) * offset);
    for (int j = 0; j < n; ++j) {
        const std::size_t base = static_cast<std::size_t>(j) * static_cast<std::size_t>(env.stride);
        // Stops at the first point beyond the envelope data; points already copied stay, and later
        // ones keep their former values.
        if (base + max_at >= env.envelopes.size() || base + min_at >= env.envelopes.size()) return;
        lo[static_cast<std::size_t>(j)] = env.envelopes[base + min_at];
        hi[static_cast<std::size_t>(j)] = env.envelopes[base + max_at];
    }
}

// Component v is read twice, with 1 for the PAIR_V arrays and with 0 for PAIR_W. Support and
// condition points have no such third pair.
void Copy_Side_Group(const EnvelopeView& env, int n, int s, const ResultBlock& block, int group, int m, int v) {
    Copy_Pair(env, n, s, Get_Result_Component_Offset(m, 1), block, group + PAIR_M);
    Copy_Pair(env, n, s, Get_Result_Component_Offset(v, 1), block, group + PAIR_V);
    Copy_Pair(env, n, s, Get_Result_Component_Offset(v, 0), block, group + PAIR_W);
}

void Min_Max_Pair(std::span<double> lo, std::span<double> hi, std::span<const double> slo,
                  std::span<const double> shi) {
    for (std::size_t j = 0; j < lo.size() && j < slo.size(); ++j) {
        lo[j] = std::min(lo[j], slo[j]);
        hi[j] = std::max(hi[j], shi[j]);
    }
}

void Merge_Pairs(ResultBlock& first, const ResultBlock& scratch, int from, int count) {
    // Steps over two arrays at a time, so `from` has to be a minimum array directly followed by
    // its maximum, and the count even.
    for (int a = from; a < from + count; a += 2) Min_Max_Pair(first[a], first[a + 1], scratch[a], scratch[a + 1]);
}

// A point keeps the ten values of the evaluation with the largest total
// utilisation: its k_mod, stresses and partial utilisations are those the
// printed u follows from, never the stress of another collective or class.
void Merge_Store_Group(ResultBlock& first, const ResultBlock& scratch, int g, int n_b) {
    for (int j = 0; j < n_b; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        // Strictly larger, so a tie keeps the earlier evaluation: 0.95 against 0.80 replaces all
        // ten values, 0.80 against 0.80 none.
        if (scratch[g + 9][i] > first[g + 9][i])
            for (int v = 0; v <= 9; ++v) first[g + v][i] = scratch[g + v][i];
        // Updated even when nothing was copied. The groups share this array, so it ends as the
        // largest utilisation over main beam, sides and steel.
        first[MAX_BEAM][i] = std::max(first[MAX_BEAM][i], first[g + 9][i]);
    }
}

// Here the second and third values are enveloped separately, and just the first follows the
// governing utilisation, so the four may stem from different evaluations. Merging (5, 3, 0.6) with
// (4, 7, 0.5) gives (5, 7, 0.6) and keeps the first value.
void Merge_Condition_Group(ResultBlock& first, const ResultBlock& scratch, int g, int n_c) {
    for (int j = 0; j < n_c; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        first[g + 1][i] = std::max(first[g + 1][i], scratch[g + 1][i]);
        first[g + 2][i] = std::max(first[g + 2][i], scratch[g + 2][i]);
        if (scratch[g + 3][i] > first[g + 3][i]) {
            first[g + 3][i] = scratch[g + 3][i];
            first[g][i] = scratch[g][i];
        }
        first[MAX_CONDITION][i] = std::max(first[MAX_CONDITION][i], first[g + 3][i]);
    }
}

}  // namespace

// Arrays of a side that is switched off are not touched and keep what they held, which is zero
// after allocation.
void Fill_Check_Block_Envelopes(ResultBuffer& buffer, ResultBlock& block, bool left, bool right) {
    {
        const EnvelopeView env = Get_Beam_Combination_Envelope();
        // The smaller count protects both the spans and the envelope when the two differ in their
        // number of points.
        const int n = std::min(env.points, buffer.n_b);
        const int s = Get_Beam_Result_Stride();
        Copy_Side_Group(env, n, s, block, GROUP_MAIN, RC_ROTATION_Y, RC_DEFLECTION);
        if (left) Copy_Side_Group(env, n, s, block, GROUP_LEFT, RC_LEFT_ROTATION, RC_LEFT_W);
        if (right) Copy_Side_Group(env, n, s, block, GROUP_RIGHT, RC_RIGHT_ROTATION, RC_RIGHT_W);
    }
    {
        const EnvelopeView env = Get_Support_Combination_Envelope();
        const int n = std::min(env.points, buffer.n_s);
        const int s = Get_Support_Result_Stride();
        Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_DEFLECTION, 1), block, SUP_V_MAIN);
        Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_ROTATION_Y, 1), block, SUP_M_MAIN);
        // The sums are the last two components of a support result and are addressed from the end,
        // so a component appended there would shift them.
        Copy_Pair(env, n, s, s - 1, block, SUP_V_SUM);
        Copy_Pair(env, n, s, s - 2, block, SUP_M_SUM);
        if (left) {
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_LEFT_W, 1), block, SUP_V_LEFT);
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_LEFT_ROTATION, 1), block, SUP_M_LEFT);
        }
        if (right) {
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_RIGHT_W, 1), block, SUP_V_RIGHT);
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_RIGHT_ROTATION, 1), block, SUP_M_RIGHT);
        }
    }
    // Condition points carry values of the sides alone, so a beam without sides skips them.
    if (left || right) {
        const EnvelopeView env = Get_Condition_Combination_Envelope();
        const int n = std::min(env.points, buffer.n_c);
        const int s = Get_Condition_Result_Stride();
        if (left) {
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_LEFT_W, 1), block, CON_V_LEFT);
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_LEFT_ROTATION, 1), block, CON_M_LEFT);
        }
        if (right) {
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_RIGHT_W, 1), block, CON_V_RIGHT);
            Copy_Pair(env, n, s, Get_Result_Component_Offset(RC_RIGHT_ROTATION, 1), block, CON_M_RIGHT);
        }
    }
}

void Merge_Envelope_Arrays(const ResultBuffer&, ResultBlock& first, const ResultBlock& scratch, bool left,
                           bool right) {
    Merge_Pairs(first, scratch, GROUP_MAIN, 10);
    // Four arrays from SUP_V_MAIN take in the SUP_M_MAIN pair as well, which therefore has to
    // follow directly; the same holds for the sums, the sides and the condition points.
    Merge_Pairs(first, scratch, SUP_V_MAIN, 4);
    Merge_Pairs(first, scratch, SUP_V_SUM, 4);
    if (left) {
        Merge_Pairs(first, scratch, GROUP_LEFT, 10);
        Merge_Pairs(first, scratch, SUP_V_LEFT, 4);
        Merge_Pairs(first, scratch, CON_V_LEFT, 4);
    }
    if (right) {
        Merge_Pairs(first, scratch, GROUP_RIGHT, 10);
        Merge_Pairs(first, scratch, SUP_V_RIGHT, 4);
        Merge_Pairs(first, scratch, CON_V_RIGHT, 4);
    }
}

// Folds scratch into first and leaves scratch unchanged. The side flags should match those the
// blocks were filled with, or a side's results miss the merge.
void Merge_Check_Block(const ResultBuffer& buffer, ResultBlock& first, const ResultBlock& scratch, bool left,
                       bool right) {
    Merge_Envelope_Arrays(buffer, first, scratch, left, right);
    Merge_Store_Group(first, scratch, STORE_MAIN, buffer.n_b);
    if (left) {
        Merge_Store_Group(first, scratch, STORE_LEFT, buffer.n_b);
        Merge_Store_Group(first, scratch, STORE_STEEL_LEFT, buffer.n_b);
        Merge_Condition_Group(first, scratch, STORE_CON_LEFT, buffer.n_c);
    }
    if (right) {
        Merge_Store_Group(first, scratch, STORE_RIGHT, buffer.n_b);
        Merge_Store_Group(first, scratch, STORE_STEEL_RIGHT, buffer.n_b);
        Merge_Condition_Group(first, scratch, STORE_CON_RIGHT, buffer.n_c);
    }
    for (int j = 0; j < buffer.n_s; ++j) {
        const std::size_t i = static_cast<std::size_t>(j);
        // The values of a support move together, as in the store groups. SUPPORT_UTILISATION has
        // to lie within the copied range, or the next merge would compare against an outdated
        // value.
        if (scratch[SUPPORT_UTILISATION][i] > first[SUPPORT_UTILISATION][i])
            for (int v = 0; v < SUPPORT_RESULT_VALUES; ++v) first[STORE_SUPPORT + v][i] = scratch[STORE_SUPPORT + v][i];
        first[MAX_SUPPORT][i] = std::max(first[MAX_SUPPORT][i], first[SUPPORT_UTILISATION][i]);
    }
}
