#pragma once
// Result buffers of the check runs: per result point of the solver's three
// result sets (beam points, support points, point-condition points) the
// envelopes of the checks' load collectives and the governing results of the
// point checks, kept from one check run to the next for the result diagrams,
// result tables and the print list.
//
// A buffer is a header (point counts, positions, bars and result flags per
// point) and a number of arrays of one double per point of their set, all
// carved from one zeroed block. The arrays are grouped into check blocks
// (load-bearing or fire check, 131 arrays), deflection blocks (the envelope
// arrays, the deflection results and maximum utilisations) and the total
// utilisation per point.

#include <array>
#include <limits>
#include <span>
#include <vector>

#include "checks/bearing_support.h"
#include "checks/point_records.h"

struct BeamBar;

// Which set of result points an array belongs to.
enum class PointSet { Beam, Support, Condition };

// ---- array numbers of a check block
inline constexpr int CHECK_BLOCK_ARRAYS = 131;
// Side groups of the envelopes (ten arrays: five min/max pairs).
inline constexpr int GROUP_LEFT = 0, GROUP_MAIN = 10, GROUP_RIGHT = 20;
// Pairs within a side group.
inline constexpr int PAIR_M = 2, PAIR_V = 4, PAIR_W = 6;
// Support envelopes.
inline constexpr int SUP_V_LEFT = 30, SUP_M_LEFT = 32, SUP_V_MAIN = 34, SUP_M_MAIN = 36, SUP_V_RIGHT = 38,
                     SUP_M_RIGHT = 40, SUP_V_SUM = 42, SUP_M_SUM = 44;
// Condition-point envelopes.
inline constexpr int CON_V_LEFT = 46, CON_M_LEFT = 48, CON_V_RIGHT = 50, CON_M_RIGHT = 52;
inline constexpr int ENVELOPE_ARRAYS = 54;
// Store groups of ten result values.
inline constexpr int STORE_LEFT = 54, STORE_MAIN = 64, STORE_RIGHT = 74, STORE_STEEL_LEFT = 84,
                     STORE_STEEL_RIGHT = 94;
inline constexpr int POINT_RESULT_VALUES = 10;
// Condition groups of four results (fastener groups).
inline constexpr int STORE_CON_LEFT = 104, STORE_CON_RIGHT = 108;
inline constexpr int CONDITION_RESULT_VALUES = 4;
// Support-pressure results (sixteen, the last its utilisation).
inline constexpr int STORE_SUPPORT = 112;
inline constexpr int SUPPORT_RESULT_VALUES = 16;
inline constexpr int SUPPORT_UTILISATION = 127;
// Maximum utilisation per beam, condition and support point.
inline constexpr int MAX_BEAM = 128, MAX_CONDITION = 129, MAX_SUPPORT = 130;

// Check type ids the blocks belong to (DIN 1052: 121-124, DIN EN 1995: 221-226).
enum NCHW_TYPE : int {
    CHECK_TYPE_DIN_ULS = 121,
    CHECK_TYPE_DIN_RARE = 122,
    CHECK_TYPE_DIN_QUASI = 123,
    CHECK_TYPE_DIN_FIRE = 124,
    CHECK_TYPE_EC5_ULS = 221,
    CHECK_TYPE_EC5_DEFLECTION = 222,
    CHECK_TYPE_EC5_FIRE = 224,
    CHECK_TYPE_EC5_VIBRATION = 226,
};

// One block of a buffer. A check block has 131 arrays; a deflection block the
// 54 envelope arrays, `result_values` result arrays of the beam points, then
// the maximum utilisation per beam, condition and support point.
struct ResultBlock {
    int check_type = 0;
    int result_values = 0;  // 0: check block
    std::vector<std::span<double>> arrays;

    bool Is_Deflection() const { return result_values > 0; }
    int Count() const { return static_cast<int>(arrays.size()); }
    std::span<double> operator[](int i) const { return arrays.at(static_cast<std::size_t>(i)); }
    // First result array and the three maximum-utilisation arrays.
    int Result_Array(int value) const { return ENVELOPE_ARRAYS + value; }
    int Max_Beam() const { return Is_Deflection() ? ENVELOPE_ARRAYS + result_values : MAX_BEAM; }
    int Max_Condition() const { return Is_Deflection() ? ENVELOPE_ARRAYS + result_values + 1 : MAX_CONDITION; }
    int Max_Support() const { return Is_Deflection() ? ENVELOPE_ARRAYS + result_values + 2 : MAX_SUPPORT; }
};

// The set an array of a block belongs to.
PointSet Check_Block_Array_Set(int array);
PointSet Deflection_Block_Array_Set(int array, int result_values);

enum class BufferCode { EC5, DIN1052 };

struct ResultBuffer {
    ResultBuffer() = default;
    explicit ResultBuffer(BufferCode c) : code(c) {}
    BufferCode code = BufferCode::EC5;
    // header
    std::vector<double> block;  // every array; empty: the fallback of a beam without result points
    int n_b = 0, n_s = 0, n_c = 0;
    std::vector<double> x_beam, x_support, x_condition;
    std::vector<int> flags_beam, flags_support, flags_condition;
    std::vector<BeamBar*> bar_beam, bar_support, bar_condition;
    // blocks in buffer order: EC5 221, 222, 224; DIN 1052 121, 122, 123, 124
    std::vector<ResultBlock> blocks;
    // floor vibration (EC5 only; the eighth is the overall vibration utilisation)
    std::array<double, 8> vibration{};
    std::span<double> total_beam, total_condition, total_support;
    // Built-up sections, per beam point: the largest web-buckling and joint
    // (fastener or glue line) utilisations of the load-bearing check.
    std::vector<double> built_up_web, built_up_joint;
    // Per beam point: the governing notch check at a support of the
    // load-bearing check (largest u over the collectives).
    std::vector<NotchCheckValues> notch;
    // Per support point: its bearing (l_ef and k_c,90 with their reasons),
    // evaluated from the input when the buffer is made.
    std::vector<SupportBearing> bearing;
    // A built-up girder's creep where its final deflection is largest (the
    // deflection runs with creep increments): the creep share of the
    // deflection over the initial deflection of the same creeping loads
    // there, at x (m), and that final deflection (mm); NaN without.
    struct CreepAtMaximum {
        double factor = std::numeric_limits<double>::quiet_NaN();
        double x = std::numeric_limits<double>::quiet_NaN();
        double w = 0;
    } built_up_creep;

    // Number of doubles of the block (the per-point references are held apart).
    int D() const { return static_cast<int>(block.size()); }
    int P() const { return n_b + n_s + n_c; }
    bool Is_Fallback() const { return block.empty(); }
    ResultBlock* Block(int check_type);
    const ResultBlock* Block(int check_type) const;
    int Count(PointSet set) const { return set == PointSet::Beam ? n_b : set == PointSet::Support ? n_s : n_c; }
};
using ResultBufferEC5 = ResultBuffer;
using ResultBuffer1052 = ResultBuffer;

// Doubles per beam, support and condition point of a buffer of the code.
struct BufferSizing {
    int per_beam = 0, per_support = 0, per_condition = 0;
};
BufferSizing Result_Buffer_Sizing(BufferCode code);

// Rebuilds the buffer from the current result sets of the solver: frees the
// old block, takes counts and positions, carves the zeroed arrays, assigns
// the points to bars and evaluates the bearing of each support point. Always
// 1; a block that cannot be had ends the program through the out-of-memory
// exit.
int NchwEC5_Alloc_Result_Buffer(ResultBuffer& buffer);
int Nchw1052_Alloc_Result_Buffer(ResultBuffer& buffer);
// The same from given positions (tests and the benchmark build buffers
// without a solve).
int Alloc_Result_Buffer(ResultBuffer& buffer, BufferCode code, const std::vector<double>& x_beam,
                        const std::vector<double>& x_support, const std::vector<double>& x_condition);
void Release_Result_Buffer(ResultBuffer& buffer);

// Bar and result flags of every point: a point belongs to the first bar whose
// end, less 1 mm, lies beyond it; two coincident points at a bar boundary
// belong to the bar that ends there and the bar that starts there, and the
// points at the beam's end to the last bar.
void Assign_Points_To_Bars(ResultBuffer& buffer);

// Copies the combination envelopes of the last Calc_Combination_Envelopes
// into the envelope arrays of `block`.
void Fill_Check_Block_Envelopes(ResultBuffer& buffer, ResultBlock& block, bool left, bool right);
// Merges a scratch check block into the first buffer's block of the same type.
void Merge_Check_Block(const ResultBuffer& buffer, ResultBlock& first, const ResultBlock& scratch, bool left,
                       bool right);
// Step 1 of the merge: the envelope pairs (minimum of the minima, maximum of
// the maxima) of the main group, main and summed supports, and the sides present.
void Merge_Envelope_Arrays(const ResultBuffer& buffer, ResultBlock& first, const ResultBlock& scratch, bool left,
                           bool right);
