// Where a load case's value at a point is exactly 0, its concurrent values
// go to the max vector of that value, in the per-action envelopes of the
// result diagrams and in the collective envelopes the design checks read
// alike; the min vector takes nothing from it.

#include <gtest/gtest.h>

#include <vector>

#include "combination/envelope_hooks.h"
#include "combination/nchw_payloads.h"
#include "combination/superpos.h"
#include "loads/loadmodel.h"
#include "solver/envelopes.h"

namespace {

constexpr int ROWS = 2;
constexpr int COUNT = 2;  // value 0: moment, value 1: shear

struct ZeroValue : ::testing::Test {
    std::unique_ptr<LoadModel> model = Create_LoadModel();
    std::vector<double> storage = std::vector<double>(static_cast<std::size_t>(ROWS) * 2 * COUNT * COUNT, 0.0);
    // Row 0: moment exactly 0 with a shear of 7 (an end support); row 1: moment 5, shear -1.
    std::vector<double> values{0, 7, 5, -1};
    Lastfall* lf = nullptr;
    Einwirkung* q = nullptr;

    void SetUp() override {
        Reset_Envelope_Module();
        Install_Envelope_Combination();
        q = Add_Einw_To_List(model.get(), 1, 2, 1, 1, 1, "Q", 0, nullptr);
        lf = Add_Lf_To_Einw(q, 1, 1, 1, "q", 0, nullptr, nullptr);
    }
    void TearDown() override { Reset_Envelope_Module(); }

    EnvelopeRequest Request() {
        EnvelopeRequest req;
        req.load_case_block = [this](SolverLoadCaseRef ref, SolverResultBlock& block) {
            if (ref != lf) return 0;
            block = SolverResultBlock{values, ROWS, COUNT, COUNT};
            return 1;
        };
        req.envelope = SolverEnvelopeBlock{storage, ROWS, COUNT, 2 * COUNT * COUNT, 0, COUNT * COUNT};
        return req;
    }
    // Element m of vector k of the max (side 1) or min (side 0) area of row r.
    double At(int r, int side, int k, int m) const {
        return storage[static_cast<std::size_t>(r * 2 * COUNT * COUNT + side * COUNT * COUNT + k * COUNT + m)];
    }
    void Expect_Zero_Rule(double factor) {
        EXPECT_DOUBLE_EQ(At(0, 1, 0, 0), 0.0);
        EXPECT_DOUBLE_EQ(At(0, 1, 0, 1), factor * 7) << "the max vector keeps the concurrent shear";
        EXPECT_DOUBLE_EQ(At(0, 0, 0, 0), 0.0);
        EXPECT_DOUBLE_EQ(At(0, 0, 0, 1), 0.0) << "the min vector takes nothing";
        // Non-zero values still go to the side of their sign.
        EXPECT_DOUBLE_EQ(At(1, 1, 0, 0), factor * 5);
        EXPECT_DOUBLE_EQ(At(1, 0, 0, 0), 0.0);
        EXPECT_DOUBLE_EQ(At(1, 0, 1, 1), -factor * 1);
    }
};

TEST_F(ZeroValue, PerActionEnvelopeOfAVariableAction) {
    const EnvelopeCombination& hooks = Envelope_Module.Envelope_Combination;
    EnvelopeRequest req = Request();
    // The per-action pair of a variable action: 1 where it acts unfavourably, 0 else.
    ASSERT_EQ(hooks.superpose_action(q, 1.0, 0.0, req), 1);
    Expect_Zero_Rule(1.0);
}

TEST_F(ZeroValue, CollectiveEnvelopeOfTheDesignChecks) {
    const EnvelopeCombination& hooks = Envelope_Module.Envelope_Combination;
    // A collective term of the load case: 1.5 unfavourable, 0 favourable.
    auto lkom = Create_CalcLkom(2, 1, 1, "");
    Add_CalcLkom_Entry(lkom.get(), TERM_LOAD_CASE, lf, 0.0, 1.5, 1.0, 1.0);
    EnvelopeRequest req = Request();
    ASSERT_EQ(hooks.superpose_collective(lkom.get(), req), 1);
    Expect_Zero_Rule(1.5);
}

}  // namespace
