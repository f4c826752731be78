#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "combination/extrinfo.h"
#include "combination/kernels.h"
#include "../base/stream_helpers.h"

namespace {

struct Records {
    std::unique_ptr<LoadModel> model = Create_LoadModel();
    Einwirkung* action3 = nullptr;
    std::vector<Lastfall*> lf;  // ids 1 to 4
    Lastfall* imperfection = nullptr;
    std::unique_ptr<CalcNchw> check;
    std::unique_ptr<CalcLkom> lkom;
    Records() {
        Einwirkung* g = Add_Einw_To_List(model.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        for (int i = 1; i <= 4; ++i) lf.push_back(Add_Lf_To_Einw(g, 1, i, i, "", 0, nullptr, nullptr));
        imperfection = Add_Lf_To_Einw(g, 1, 50003, 3, "", 0, nullptr, nullptr);
        action3 = Add_Einw_To_List(model.get(), 1, 2, 1, 3, 3, "Q", 0, nullptr);
        check = Create_CalcNchw(0, 1, 1, "", 221, nullptr);
        lkom = Create_CalcLkom(2, 3, 3, "");
    }
};

std::string Cell_Text(const ExtrInfoCell* cell, int size = 1000, int flags = 0) {
    std::string s;
    Format_ExtrInfo_Source(s, size, cell, flags);
    return s;
}

void Term(ExtrInfoCell* cell, const HeadRecord* object, float n1, float n2, int kind = SRC_LOAD_CASE) {
    const SourceDesc d{kind, n1, n2, object};
    ASSERT_EQ(Append_ExtrInfo_Source(&d, cell), 1);
}

TEST(ExtrInfo, TextsOfChains) {
    Records r;
    auto t = Create_ExtrInfo_Table(1, 1, 4);
    ExtrInfoCell* c = Get_ExtrInfo_Extra_Cell(t.get(), 0, 0);
    ASSERT_EQ(Set_ExtrInfo_Source(r.check.get(), nullptr, r.lkom.get(), nullptr, 0, -1, 0, 1, 1, c), 1);
    Term(c, r.lf[0], 1.35f, 1);
    Term(c, r.lf[1], 1.35f, 1);
    Term(c, r.action3, 1.5f, 0.7f, SRC_ACTION);
    EXPECT_EQ(Cell_Text(c), "Nw1:Lk3:1.35*(Lf1+Lf2)+0.7*1.5*Ew3");
    EXPECT_EQ(Cell_Text(c, 1000, SRC_FMT_NO_CHECK | SRC_FMT_NO_LKOM), "1.35*(Lf1+Lf2)+0.7*1.5*Ew3");
    std::string cut;
    EXPECT_EQ(Format_ExtrInfo_Source(cut, 10, c, 0), 9);
    EXPECT_EQ(cut, "Nw1:Lk...");
    EXPECT_EQ(Format_ExtrInfo_Source(cut, 1, c, 0), 0);
    EXPECT_EQ(cut, "");
    EXPECT_EQ(Format_ExtrInfo_Source(cut, 0, c, 0), -1);

    ExtrInfoCell* d = Get_ExtrInfo_Extra_Cell(t.get(), 0, 1);
    for (int i = 0; i < 3; ++i) Term(d, r.lf[static_cast<std::size_t>(i)], 0.5f, 1);
    Term(d, r.lf[3], 2.0f, 1);
    Term(d, r.imperfection, 0, 1);  // a zero product is left out, with no "+"
    Term(d, r.imperfection, -0.5f, 1.25f);
    EXPECT_EQ(Cell_Text(d), "0.5*(Lf1+Lf2+Lf3)+2*Lf4+1.25*-0.5*Ip3");

    ExtrInfoCell* e = Get_ExtrInfo_Extra_Cell(t.get(), 0, 2);
    Term(e, r.lf[3], 1, 1);
    EXPECT_EQ(Cell_Text(e), "Lf4");
    ExtrInfoCell* g = Get_ExtrInfo_Extra_Cell(t.get(), 0, 3);
    auto rule = Create_CalcLkomGen(0, 2, 2, "", 0, nullptr);
    ASSERT_EQ(Set_ExtrInfo_Source(nullptr, nullptr, nullptr, rule.get(), 4, -1, 0, 1, 1, g), 1);
    EXPECT_EQ(Cell_Text(g), "Gr2[5]:");
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(t.get(), 0, 0, 1)), "");

    // Wrapping at "+" signs; only the prefix without widths.
    auto f = Empty_Stream();
    ASSERT_EQ(Write_ExtrInfo_Source(f.get(), d, 0, "> ", 20, "  ", 20, '.', {}), 1);
    EXPECT_EQ(Contents(f.get()), "> 0.5*(Lf1+Lf2+Lf3)...\n  +2*Lf4+1.25*-0.5*Ip3");
    auto h = Empty_Stream();
    ASSERT_EQ(Write_ExtrInfo_Source(h.get(), d, 0, "> ", 0, "  ", 0, 0, {}), 1);
    EXPECT_EQ(Contents(h.get()), "> ");
}

TEST(ExtrInfo, PoolAndCells) {
    Records r;
    auto t = Create_ExtrInfo_Table(3, 2, 1);
    EXPECT_EQ(Get_ExtrInfo_Cell(t.get(), 0, 1, -1), Get_ExtrInfo_Cell(t.get(), 0, 1, 0));
    EXPECT_EQ(Get_ExtrInfo_Cell(t.get(), 0, 1, 2), Get_ExtrInfo_Cell(t.get(), 0, 1, 0));
    EXPECT_NE(Get_ExtrInfo_Cell(t.get(), 0, 1, 1), Get_ExtrInfo_Cell(t.get(), 0, 1, 0));
    EXPECT_EQ(Get_ExtrInfo_Cell(t.get(), 3, 0, 0), nullptr);
    EXPECT_EQ(Get_ExtrInfo_Cell(t.get(), 0, 2, 0), nullptr);
    ExtrInfoCell* a = Get_ExtrInfo_Cell(t.get(), 1, 0, 1);
    Term(a, r.lf[0], 1, 1);
    EXPECT_EQ(t->links.size(), 2u * 3 + 100);  // the first append grows the empty pool
    Term(a, r.lf[1], 1, 1);
    const int first = a->first;
    Clear_ExtrInfo_Cell(a);
    ExtrInfoCell* b = Get_ExtrInfo_Cell(t.get(), 2, 1, 0);
    Term(b, r.lf[2], 1, 1);
    EXPECT_EQ(b->first, first);  // released links are reused first
    ASSERT_EQ(Copy_ExtrInfo_Cell(b, a, 2.0f), 1);
    EXPECT_EQ(Cell_Text(a), "2*Lf3");
    ASSERT_EQ(Copy_ExtrInfo_Cell(a, a, 1.0f), 1);
    EXPECT_EQ(a->count, 0);
    auto none = Create_ExtrInfo_Table(1, 0, 1);
    EXPECT_EQ(Get_ExtrInfo_Cell(none.get(), 0, 0, 0), nullptr);
    EXPECT_NE(Get_ExtrInfo_Extra_Cell(none.get(), 0, 0), nullptr);
}

// A caller's own record: laid out as a created table (2 rows of 1 extra and
// 2 value columns per side: stride 5, 11 cells with the free list); cleared it
// has no cell and takes no link until it is initialised again.
TEST(ExtrInfo, CallersRecordInitialisedClearedAndFreed) {
    Records r;
    ExtrInfoTable own;
    ASSERT_EQ(Init_ExtrInfo_Table(2, 2, 1, &own), 1);
    EXPECT_EQ(own.stride, 5);
    EXPECT_EQ(own.cells.size(), 11u);
    ExtrInfoCell* c = Get_ExtrInfo_Cell(&own, 1, 1, 1);
    ASSERT_EQ(c, &own.cells[1 * 5 + 2 + 1]);
    EXPECT_EQ(Get_ExtrInfo_Cell_2(&own, 1, 1, 1), c);
    EXPECT_EQ(Get_ExtrInfo_Extra_Cell_2(&own, 1, 0), &own.cells[1 * 5 + 4]);
    Term(c, r.lf[0], 1.35f, 1);
    EXPECT_EQ(Cell_Text(c), "1.35*Lf1");
    EXPECT_EQ(own.links.size(), 2u * 2 + 100);

    ASSERT_EQ(Clear_ExtrInfo_Table(&own), 1);
    EXPECT_TRUE(own.links.empty());
    EXPECT_EQ(Get_ExtrInfo_Cell(&own, 1, 1, 1), nullptr);
    EXPECT_EQ(Reset_ExtrInfo_Table(&own), 0);
    ExtrInfoCell stale{0, -1, -1, &own};
    const SourceDesc d{SRC_LOAD_CASE, 1, 1, r.lf[1]};
    EXPECT_EQ(Append_ExtrInfo_Source(&d, &stale), 0);
    EXPECT_EQ(Clear_ExtrInfo_Cell(&stale), 1);

    ASSERT_EQ(Init_ExtrInfo_Table(-1, 0, 1, &own), 1);  // a negative count is 0 rows
    EXPECT_EQ(own.cells.size(), 1u);
    EXPECT_EQ(Init_ExtrInfo_Table(1, 1, 1, nullptr), 0);

    auto made = Create_ExtrInfo_Table(1, 1, 0);
    EXPECT_EQ(Free_ExtrInfo_Table(made), 1);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(Free_ExtrInfo_Table(made), 0);
    EXPECT_EQ(ExtrInfo_Null_Op(), 0);
}

// Envelope of one row and two values: [min area 4][max area 4].
struct Env {
    std::vector<double> data = std::vector<double>(8, 0.0);
    EnvelopeBlock block{data, 1, 2, 8, 0, 4};
    double max(int k, int m) const { return data[static_cast<std::size_t>(4 + k * 2 + m)]; }
    double min(int k, int m) const { return data[static_cast<std::size_t>(k * 2 + m)]; }
};

TEST(Kernels, FactorChoiceAndRecording) {
    Records r;
    std::vector<double> row{2.0, -1.0};
    ResultBlock src{row, 1, 2, 2};
    auto t = Create_ExtrInfo_Table(1, 2, 0);
    const SourceDesc a{SRC_LOAD_CASE, 1.0f, 1.0f, r.lf[0]}, b{SRC_LOAD_CASE, 1.0f, 1.0f, r.lf[1]};
    Env env;
    Set_Env_From_Result_Src(src, 0, 2, env.block, 0, 0, 1.0, 1.5, &a, &b, t.get());
    // Value 0 (2.0): the second factor gives the larger product.
    EXPECT_EQ(env.max(0, 0), 3.0);
    EXPECT_EQ(env.max(0, 1), -1.5);  // concurrent value scaled alike
    EXPECT_EQ(env.min(0, 0), 2.0);
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(t.get(), 0, 0, 1)), "Lf2");
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(t.get(), 0, 0, 0)), "Lf1");
    // Value 1 (−1.0): the first factor is the larger product.
    EXPECT_EQ(env.max(1, 1), -1.0);
    EXPECT_EQ(env.min(1, 1), -1.5);

    // A tie (v = 0) puts the first factor and A on the max side.
    std::vector<double> zero{0.0, 5.0};
    ResultBlock z{zero, 1, 2, 2};
    Set_Env_From_Result_Src(z, 0, 2, env.block, 0, 0, 1.0, 1.5, &a, &b, t.get());
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(t.get(), 0, 0, 1)), "Lf1");
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(t.get(), 0, 0, 0)), "Lf2");

    // Add with second factor 0 touches only the side of the sign.
    Env add;
    std::vector<double> neg{-2.0, 1.0};
    ResultBlock n{neg, 1, 2, 2};
    Add_Env_From_Result(n, 0, 2, add.block, 0, 0, 1.5, 0.0);
    EXPECT_EQ(add.min(0, 0), -3.0);
    EXPECT_EQ(add.max(0, 0), 0.0);
    EXPECT_EQ(add.max(1, 1), 1.5);
    EXPECT_EQ(add.min(1, 1), 0.0);

    // An equal candidate keeps the stored vector and its sources.
    Set_Env_From_Result_Src(src, 0, 2, env.block, 0, 0, 1.0, 1.0, &a, &b, t.get());
    const SourceDesc c{SRC_LOAD_CASE, 1.0f, 1.0f, r.lf[2]};
    std::vector<double> same{2.0, 7.0};
    ResultBlock s{same, 1, 2, 2};
    Extremise_Env_From_Result_Src(s, 0, 2, env.block, 0, 0, 1.0, 1.0, &c, &c, t.get());
    EXPECT_EQ(env.max(0, 1), -1.0);
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(t.get(), 0, 0, 1)), "Lf1");
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(t.get(), 0, 1, 1)), "Lf3");  // 7 > −1 replaced value 1's max

    // A block too small for the rows asked is left alone.
    ResultBlock bad{row, 2, 2, 2};
    Env untouched;
    Set_Env_From_Result(bad, 0, 2, untouched.block, 0, 0, 1.0, 1.0);
    EXPECT_EQ(untouched.max(0, 0), 0.0);
}

TEST(Kernels, EnvelopeSourcesAndMasks) {
    Env src;
    // Value 0: max 4 (concurrent 1), min −2 (concurrent 3).
    src.data = {-2, 3, 0, 0, 4, 1, 0, 0};
    src.block.data = src.data;
    Env dst;
    Set_Env_From_Envelope(src.block, 0, 2, dst.block, 0, 0, -1.0, 0.5);
    // The negative factor's larger product comes from the source minimum.
    EXPECT_EQ(dst.max(0, 0), 2.0);
    EXPECT_EQ(dst.max(0, 1), -3.0);
    EXPECT_EQ(dst.min(0, 0), -4.0);
    EXPECT_EQ(dst.min(0, 1), -1.0);
    const EnvFactorChoice c = Choose_Env_Factors(1.0, 1.0, &src.data[4], &src.data[0], 0);
    EXPECT_EQ(c.max_vector, &src.data[4]);
    EXPECT_EQ(c.min_vector, &src.data[0]);

    // A masked extremise overwrites a row whose destination mask is 0.
    std::vector<double> rows{1.0, 1.0, 9.0, 9.0};
    ResultBlock two{rows, 2, 2, 2};
    std::vector<double> big(16, 100.0);
    EnvelopeBlock env{big, 2, 2, 8, 0, 4};
    std::vector<int> src_mask{1, 0}, dst_mask{0, 4};
    Extremise_Env_From_Result_Masked(two, 0, 2, env, 0, 0, src_mask, dst_mask);
    EXPECT_EQ(big[4], 1.0);    // row 0 set although 100 was larger
    EXPECT_EQ(big[12], 100.0);  // row 1 skipped: no source data
    EXPECT_EQ(dst_mask, (std::vector<int>{1, 4}));

    // Rows that carry their own sources hand them to every replaced value.
    Records r;
    auto row_sources = Create_ExtrInfo_Table(2, 0, 1);
    Term(Get_ExtrInfo_Extra_Cell(row_sources.get(), 0, 0), r.lf[0], 1.35f, 1);
    Term(Get_ExtrInfo_Extra_Cell(row_sources.get(), 1, 0), r.lf[1], 1.5f, 1);
    auto table = Create_ExtrInfo_Table(2, 2, 0);
    std::vector<int> all{1, 1}, none_set{0, 0};
    Set_Env_From_Result_Masked_RowSrc(two, 0, 2, env, 0, 0, all, none_set, row_sources.get(), table.get());
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(table.get(), 1, 0, 1)), "1.5*Lf2");
    std::vector<double> lower{0.5, 9.5};
    ResultBlock one{lower, 1, 2, 2};
    auto other = Create_ExtrInfo_Table(1, 0, 1);
    Term(Get_ExtrInfo_Extra_Cell(other.get(), 0, 0), r.lf[2], 2.0f, 1);
    Extremise_Env_From_Result_RowSrc(one, 0, 2, env, 0, 0, 1.0, 1.0, other.get(), table.get());
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(table.get(), 0, 0, 0)), "2*Lf3");     // 0.5 < 1 replaced the min
    EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(table.get(), 0, 0, 1)), "1.35*Lf1");  // the max (1 > 0.5) kept
}

// Stored extremes: value 0 between -5 and 50, value 1 between -8 and 60.
void Stored_Extremes(Env& env) {
    const double stored[] = {-5, 7, 0, -8, 50, 7, 0, 60};
    std::copy(std::begin(stored), std::end(stored), env.data.begin());
}

// Without a destination mask a masked extremise keeps the stored extremes
// (min -5, max 50) against a row of 3s: only what goes beyond them replaces
// them, for result and envelope sources alike.
TEST(Kernels, MaskedExtremiseWithoutDestinationMaskKeepsTheExtremes) {
    std::vector<double> threes{3.0, 3.0};
    const ResultBlock result{threes, 1, 2, 2};
    Env envelope;
    std::fill(envelope.data.begin(), envelope.data.end(), 3.0);
    const std::vector<int> mask{1};
    using Kernel = std::function<void(EnvelopeBlock&)>;
    const std::pair<const char*, Kernel> kernels[] = {
        {"result", [&](EnvelopeBlock& d) { Extremise_Env_From_Result_Masked(result, 0, 2, d, 0, 0, mask, {}); }},
        {"envelope",
         [&](EnvelopeBlock& d) { Extremise_Env_From_Envelope_Masked(envelope.block, 0, 2, d, 0, 0, mask, {}); }},
    };
    for (const auto& [name, extremise] : kernels) {
        SCOPED_TRACE(name);
        Env dst;
        Stored_Extremes(dst);
        extremise(dst.block);
        EXPECT_EQ(dst.min(0, 0), -5.0);  // 3 is no new minimum of value 0
        EXPECT_EQ(dst.min(0, 1), 7.0);   // nor are its concurrent values touched
        EXPECT_EQ(dst.max(0, 0), 50.0);
        EXPECT_EQ(dst.max(1, 1), 60.0);
        EXPECT_EQ(dst.min(1, 1), -8.0);
    }
    // A row beyond them replaces the max of value 0 and the min of value 1.
    std::vector<double> big{99.0, -99.0};
    const ResultBlock beyond{big, 1, 2, 2};
    Env dst;
    Stored_Extremes(dst);
    Extremise_Env_From_Result_Masked(beyond, 0, 2, dst.block, 0, 0, mask, {});
    EXPECT_EQ(dst.max(0, 0), 99.0);
    EXPECT_EQ(dst.max(0, 1), -99.0);  // the concurrent value comes with it
    EXPECT_EQ(dst.min(1, 1), -99.0);
    EXPECT_EQ(dst.max(1, 1), 60.0);
    EXPECT_EQ(dst.min(0, 0), -5.0);
}

}  // namespace

namespace {

TEST(ExtrInfo, DumpsStoreIdsAndReadBackAgainstTheRecords) {
    Reset_Loads_State();
    Reset_Combination_State();
    Records r;
    auto set = Create_NchwCheckSet();
    CalcNchw* check = Add_New_CalcNchw(set.get(), 0, 7, 1, "", 221, nullptr);
    CalcLkom* lkom = Add_New_CalcLkom(check, 2, 3, 3, "");
    Add_CalcLkom_Entry(lkom, TERM_LOAD_CASE, r.lf[0], 1.35, 1.0, 1.0, 1.0);
    Add_CalcLkom_Entry(lkom, TERM_ACTION, r.action3, 1.5, 0.7, 0.7, 1.0);

    auto t = Create_ExtrInfo_Table(2, 1, 1);
    ExtrInfoCell* c = Get_ExtrInfo_Cell(t.get(), 1, 0, 1);
    ASSERT_EQ(Set_ExtrInfo_Source(check, nullptr, lkom, nullptr, 2, -1, SRC_WITH_ENTRIES, 1, 1, c), 1);
    Term(Get_ExtrInfo_Extra_Cell(t.get(), 0, 0), r.imperfection, 1, 1);
    const std::string expected = "Nw7:Lk3:1.35*Lf1+0.7*1.5*Ew3";
    ASSERT_EQ(Cell_Text(c), expected);

    Einw_Action_List() = std::move(r.model);
    Nchw_Check_Set() = std::move(set);
    for (bool hex : {false, true}) {
        auto f = Empty_Stream();
        ASSERT_EQ(hex ? Write_ExtrInfo_Hex(f.get(), t.get()) : Write_ExtrInfo_Binary(f.get(), t.get()), 1);
        const std::string bytes = Contents(f.get());
        if (!hex) {
            // Word 4 of the first link record is the object's id.
            const std::size_t links = 4 + 7 * 16 + 4;
            ASSERT_GT(bytes.size(), links + 20);
            std::int32_t object = 0;
            std::memcpy(&object, bytes.data() + links + 12, 4);
            EXPECT_EQ(object, 7);  // the check, by its id
        } else {
            EXPECT_EQ(bytes.substr(0, 13), " 07 00 00 00\n");
        }
        auto back = Create_ExtrInfo_Table(2, 1, 1);
        ASSERT_EQ(hex ? Read_ExtrInfo_Hex(f.get(), back.get()) : Read_ExtrInfo_Binary(f.get(), back.get()), 1);
        EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(back.get(), 1, 0, 1)), expected);
        EXPECT_EQ(Cell_Text(Get_ExtrInfo_Extra_Cell(back.get(), 0, 0)), "Ip3");
        // Appending after the read uses the free links read.
        Term(Get_ExtrInfo_Cell(back.get(), 0, 0, 0), Find_Lf_By_Id(Einw_Action_List().get(), 2), 1, 1);
        EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(back.get(), 0, 0, 0)), "Lf2");

        // A chain leaving the pool, or a table of another size, is refused
        // and leaves the table as it was.
        std::string damaged = hex ? std::string() : bytes;
        if (!hex) {
            const std::int32_t outside = 5000;
            std::memcpy(damaged.data() + 4 + (1 * 3 + 1) * 16 + 4, &outside, 4);  // first link of cell (1, max)
            auto d = Stream_With(damaged);
            EXPECT_EQ(Read_ExtrInfo_Binary(d.get(), back.get()), 0);
            EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(back.get(), 1, 0, 1)), expected);
            EXPECT_EQ(Cell_Text(Get_ExtrInfo_Cell(back.get(), 0, 0, 0)), "Lf2");
            auto other = Create_ExtrInfo_Table(3, 1, 1);
            auto g = Stream_With(bytes);
            EXPECT_EQ(Read_ExtrInfo_Binary(g.get(), other.get()), 0);
        }
    }
    Reset_Combination_State();
    Reset_Loads_State();
}

// The smallest dumps of damaged tables: one row, one value column (three
// cells with the free list) and one link, 76 bytes. Each is a read error
// that leaves the table as it was, holding its chains.
TEST(ExtrInfo, DamagedDumpsAreRefusedAndLeaveTheTable) {
    struct Dump {
        const char* what;
        std::int32_t cells[3][3];  // count, first, last of (min, max, free list)
        std::int32_t next;         // of the one link
    };
    const Dump dumps[] = {
        // Free list of one link whose last index is -1: appending the old
        // pool's links behind it wrote before the link array.
        {"free list ending at -1", {{0, -1, -1}, {0, -1, -1}, {1, 0, -1}}, -1},
        // A count far beyond the pool with a self-linked link never ended.
        {"count beyond the pool", {{0x7fffffff, 0, 0}, {0, -1, -1}, {0, -1, -1}}, 0},
        {"one link in two chains", {{1, 0, 0}, {1, 0, 0}, {0, -1, -1}}, -1},
        {"chain ending elsewhere than its last", {{1, 0, -1}, {0, -1, -1}, {0, -1, -1}}, -1},
        {"negative count", {{-1, 0, 0}, {0, -1, -1}, {0, -1, -1}}, -1},
    };
    for (const Dump& d : dumps) {
        SCOPED_TRACE(d.what);
        std::vector<std::int32_t> words = {3};
        for (const auto& c : d.cells) words.insert(words.end(), {c[0], c[1], c[2], 0});
        words.insert(words.end(), {1, SRC_LOAD_CASE, 0, 0, INT32_MIN, d.next});
        std::string bytes(words.size() * 4, '\0');
        std::memcpy(bytes.data(), words.data(), bytes.size());  // little-endian words
        ASSERT_EQ(bytes.size(), 76u);

        auto t = Create_ExtrInfo_Table(1, 1, 0);
        ExtrInfoCell* min = Get_ExtrInfo_Cell(t.get(), 0, 0, 0);
        Term(min, nullptr, 1.35f, 1, SRC_RULE);
        const std::string before = Cell_Text(min);
        const std::size_t pool = t->links.size();
        ASSERT_GT(pool, 1u);  // the table already holds more links than the dump
        for (bool hex : {false, true}) {
            std::string input = bytes;
            if (hex) {
                input.clear();
                for (unsigned char b : bytes) input += " " + std::string(1, "0123456789abcdef"[b >> 4]) + "0123456789abcdef"[b & 15];
            }
            auto f = Stream_With(input);
            EXPECT_EQ(hex ? Read_ExtrInfo_Hex(f.get(), t.get()) : Read_ExtrInfo_Binary(f.get(), t.get()), 0);
            EXPECT_EQ(Cell_Text(min), before);
            EXPECT_EQ(t->links.size(), pool);
            EXPECT_EQ(t->cells.back().count + min->count, static_cast<int>(pool));
        }
    }
}

}  // namespace
