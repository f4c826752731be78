#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/textfile.h"
#include "combination/checkset.h"
#include "combination/nchw_payloads.h"
#include "../base/stream_helpers.h"
#include "../base/watched_read.h"

namespace {

// Load model of the fixtures: permanent action 1 with load cases 1 and 2,
// variable action 2 with load case 3, and imperfection load case 50003.
std::unique_ptr<LoadModel> Fixture_Model() {
    auto m = Create_LoadModel();
    Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
    Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
    Add_Lf_To_Einw(g, 1, 2, 2, "g2", 0, nullptr, nullptr);
    Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
    Add_Lf_To_Einw(q, 1, 3, 3, "q1", 0, nullptr, nullptr);
    Add_Lf_To_Einw(q, 1, 50003, 3, "Imp3", 0, nullptr, nullptr);
    return m;
}

const std::string Default_Param_Text =
    " 2\n"
    " 0\n"
    " 4 1 1.500 1.150 1.300 1.000 1.500 1.150 1.500 1.15\n"
    " 0 1 1 1 1.300 1.300 1.000 0.600 0.600 0.700 0.800 0.900 1.100\n"
    " 1 300.000 150.000 200.000 100.000 200.000 100.000\n";

const std::string Empty_Table_Text =
    "10 0 0 0 0 0 0 0 0 0 0\n"
    "10 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
    "0 12\n"
    "0 2\n";

// The current layout with every optional part: a collective with a
// parameter block and nested sub-collectives, one without option word, an
// extremisation with an imperfection term, and an explicit collective group.
const std::string Current_Body =
    "1 100\n"
    "0x0 0 " + Quoted("") + " 0 0\n" +
    Default_Param_Text +
    "0x10000000 1 " + Quoted("Biegung") + " 1 0\n"
    "221\n"
    "10 1 0 0 0 0 0 0 0 0 0\n"
    "10 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
    "1 12\n"
    "5 -1 -1 -1 -1 -1 -1 -1 -1 -1 0 0\n"
    "1 2\n"
    "3 1\n"
    "2\n"
    "0x80002 5 " + Quoted("LK5") + " 1 0\n"
    "2\n"
    "1\n"
    "2 1\n"
    "1.350000 1.000000 1.000000 1.000000\n"
    "2\n"
    "0x2 6 " + Quoted("") + " 1 0\n"
    "1\n"
    "2 3\n"
    "1.500000 0.000000 0.700000 1.000000\n"
    "0x80002 7 " + Quoted("") + " 2 0\n"
    "3\n"
    "10 10 0\n"
    " 1 0 0 0 0 0 0 0 0 0\n"
    " 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 "
    "0.000000e+00 0.000000e+00\n"
    "0\n"
    "1\n"
    "0x2 8 " + Quoted("") + " 1 0\n"
    "1\n"
    "2 2\n"
    "1.350000 1.000000 1.000000 1.000000\n"
    "0x1 9 " + Quoted("LK9") + " 2 0\n"
    "1\n"
    "1 2\n"
    "1.500000 0.000000 0.600000 1.000000\n"
    "1\n"
    "0x2 3 " + Quoted("EX") + " 1 0\n"
    "2\n"
    "2 1\n"
    "1.350000 1.000000\n"
    "2 50003\n"
    "1.000000 1.000000\n"
    "1\n"
    "0x0 4 " + Quoted("Gruppe") + " 1 0\n"
    "0\n"
    "1 /\n"
    "11 257 1 'Aussergewoehnlich' /\n"
    "2 1.000000 1.350000 /\n";

class CheckSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Loads_State();
        Reset_Combination_State();
        model = Fixture_Model();
    }
    void TearDown() override {
        Reset_Combination_State();
        Reset_Loads_State();
    }
    std::unique_ptr<NchwCheckSet> Read(const std::string& text) {
        auto f = Stream_With(text);
        return Read_NchwCheckSet(f.get(), model.get());
    }
    static std::string Write(const NchwCheckSet* set) {
        auto f = Empty_Stream();
        EXPECT_EQ(Write_NchwCheckSet(f.get(), set), 1);
        return Contents(f.get());
    }
    std::unique_ptr<LoadModel> model;
};

TEST_F(CheckSetTest, CurrentBodyRoundTripsByteForByte) {
    auto set = Read(Current_Body);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->data_kind, 100);
    ASSERT_EQ(Count_CalcNchw(set.get()), 1);
    CalcNchw* c = Get_CalcNchw_At(set.get(), 0);
    EXPECT_EQ(c->object_kind, 221);
    ASSERT_TRUE(Get_Nchw_Data(c));
    EXPECT_EQ(Get_NchwItem(Get_Nchw_Data(c)->store.get(), 0)[0], 5);
    CalcLkom* lk5 = Get_CalcNchw_Lkom(c, 0);
    EXPECT_EQ(lk5->owner_check, c);
    ASSERT_EQ(Count_CalcLkom_Parts(lk5), 2);
    CalcLkom* lk8 = Get_CalcLkom_Part(Get_CalcLkom_Part(lk5, 1), 0);
    EXPECT_EQ(Format_Lkom_Path(lk8), "5/7/8");
    EXPECT_EQ(Get_CalcLkom_Entry(lk8, 0)->object, Find_Lf_By_Id(model.get(), 2));
    // Factors pass through single precision.
    EXPECT_EQ(Get_CalcLkom_Entry(lk5, 0)->f1, static_cast<double>(1.35f));
    EXPECT_EQ(Get_CalcExtr_Entry(Get_CalcNchw_Extr(c, 0), 1)->object, Find_Lf_By_Id(model.get(), 50003));
    CalcLkomGen* rule = Get_CalcNchw_LkomGen(c, 0);
    ASSERT_EQ(Run_NchwCheckSet_Type_Hook(rule), 1);
    CalcExtr* group_item = Call_NchwCheckSet_Type_Item(rule, 0);
    EXPECT_EQ(group_item->head.type_word, 0x100001);
    EXPECT_EQ(group_item->owner_check, c);
    EXPECT_EQ(group_item->owner_rule, rule);
    EXPECT_EQ(Get_CalcExtr_Entry(group_item, 0)->f1, static_cast<double>(1.35f));  // swapped in the text
    EXPECT_EQ(Get_CalcExtr_Entry(group_item, 0)->f2, 1.0);
    EXPECT_EQ(Get_CalcLkomGen_Flags(rule), 0x10000001);

    EXPECT_EQ(Write(set.get()), Current_Body);
}

// Read as the input file is read, every line of the body is held to its
// record as the writer puts it: the body fits, and a field appended to any
// one line (counts, settings, table, collectives with their options and
// parameter block, parts, extremisations, the group rule) is noted on that
// line. A group's collective line holds as many fields as its name words.
TEST_F(CheckSetTest, EveryLineOfTheBodyIsHeldToItsRecord) {
    std::string named_in_words = Current_Body;
    const std::string name = "'Aussergewoehnlich'";
    named_in_words.replace(named_in_words.find(name), name.size(), "'Wind  und Schnee '");
    const auto reader = [this](std::FILE* f) { return Read_NchwCheckSet(f, model.get()) != nullptr; };
    for (const std::string& body : {Current_Body, named_in_words}) Expect_Every_Line_Held(body, reader);
    // The data kind is taken by a line parser, which would read 100.5 as 100.
    const WatchedRead decimal = Read_Watched("1 100.5" + Current_Body.substr(5), reader);
    ASSERT_TRUE(decimal.misfit);
    EXPECT_EQ(decimal.misfit->detail, "Zeile 1, Wert 2: 100.5 statt einer ganzen Zahl");
}

TEST_F(CheckSetTest, OlderLayoutsReadAndAreWrittenInTheCurrentLayout) {
    const std::string set_head = "0x0 0 " + Quoted("") + " 0 0\n" + Default_Param_Text;
    const std::string current_check = "0x10000000 2 " + Quoted("D") + " 1 0\n124\n" +
                                       "10 1 0 0 0 0 0 0 0 0 0\n" + Empty_Table_Text.substr(23) + "0\n0\n0\n";
    struct Case {
        const char* label;
        std::string older;
        std::string current;
    };
    const Case cases[] = {
        {"counts line without data kind: set defaults",
         "0\n", "0 100\n" + set_head},
        {"check without rule list and without settings table",
         "1 100\n" + set_head + "0x0 2 " + Quoted("D") + " 1 0\n124\n0\n0\n",
         "1 100\n" + set_head + current_check},
        {"collective without option word",
         "1 100\n" + set_head + "0x10000000 2 " + Quoted("D") + " 1 0\n124\n1\n0x2 1 " + Quoted("") +
             " 1 0\n0\n0\n0\n",
         "1 100\n" + set_head + "0x10000000 2 " + Quoted("D") + " 1 0\n124\n10 1 0 0 0 0 0 0 0 0 0\n" +
             Empty_Table_Text.substr(23) + "1\n0x2 1 " + Quoted("") + " 1 0\n0\n0\n0\n"},
    };
    for (const Case& c : cases) {
        auto set = Read(c.older);
        ASSERT_TRUE(set) << c.label;
        EXPECT_EQ(Write(set.get()), c.current) << c.label;
        EXPECT_EQ(Write(Read(c.current).get()), c.current) << c.label;
    }
}

TEST_F(CheckSetTest, DamagedBodyFailsAndMergingLeavesTheSetAsItWas) {
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"empty", ""},
        {"entry kind 3", "1\n0x0 1 " + Quoted("") + " 1 0\n221\n" + Empty_Table_Text +
                             "1\n0x2 1 " + Quoted("") + " 1 0\n1\n3 1\n1 1 1 1\n0\n0\n"},
        {"settings version 3", "0 100\n0x0 0 " + Quoted("") + " 0 0\n 3\n"},
        {"short settings table", "1\n0x0 1 " + Quoted("") + " 1 0\n221\n10 1 2\n"},
        {"group naming a missing load case",
         "1\n0x10000000 1 " + Quoted("") + " 1 0\n221\n" + Empty_Table_Text +
             "0\n0\n1\n0x0 4 " + Quoted("") + " 1 0\n0\n1 /\n11 0 1 'x' /\n77 1.0 1.0 /\n"},
        {"sub-collective count missing", "1\n0x0 1 " + Quoted("") + " 1 0\n221\n" + Empty_Table_Text +
                                             "1\n0x80002 1 " + Quoted("") + " 1 0\n2\n0\n"},
    };
    for (const auto& [label, text] : damaged) EXPECT_FALSE(Read(text)) << label;
    // Every cut of the good body before its last line fails.
    const std::size_t last_line = Current_Body.rfind('\n', Current_Body.size() - 2);
    for (std::size_t n = 0; n < last_line; n += 5) EXPECT_FALSE(Read(Current_Body.substr(0, n))) << "cut " << n;

    std::unique_ptr<NchwCheckSet> set = Read(Current_Body);
    const std::string before = Write(set.get());
    // Two good checks followed by a damaged one: nothing of it is merged.
    const std::string check = "0x10000000 9 " + Quoted("") + " 1 0\n221\n" + Empty_Table_Text + "0\n0\n0\n";
    auto f = Stream_With("3\n" + check + check + "0x10000000 9 " + Quoted("") + " 1 0\n221\n");
    EXPECT_EQ(Read_NchwCheckSet_All(f.get(), model.get(), set), 0);
    EXPECT_EQ(Write(set.get()), before);
    auto g = Stream_With("2 100\n" + std::string("0x0 0 ") + Quoted("X") + " 0 0\n" + Default_Param_Text + check +
                         check);
    EXPECT_EQ(Read_NchwCheckSet_All(g.get(), model.get(), set), 1);
    EXPECT_EQ(Count_CalcNchw(set.get()), 3);
    EXPECT_EQ(set->head.name, "");  // the set keeps its own head
}

// A collective without one of its terms would be another collective: the
// check would run on less load than the engineer gave. A term that names no
// load case or action, or a negative factor, is a read error naming it.
TEST_F(CheckSetTest, UnresolvedTermOrNegativeFactorIsAReadErrorNamingIt) {
    const auto body = [](const std::string& terms) {
        return "1\n0x10000000 4 " + Quoted("") + " 1 0\n221\n" + Empty_Table_Text + "1\n0x2 6 " + Quoted("") +
               " 1 0\n2\n" + terms + "0\n0\n";
    };
    EXPECT_TRUE(Read(body("2 3\n1 1 1 1\n2 3\n1.5 0 0.7 1\n")));
    Clear_Read_Refusal();
    EXPECT_FALSE(Read(body("2 17\n1 1 1 1\n2 3\n1.5 0 0.7 1\n")));
    EXPECT_EQ(Read_Refusal(), "Nachweis 4: Lastkollektiv 6: Lastfall 17 existiert nicht.");
    ASSERT_EQ(Combination_State().Read_Notes.size(), 1u);
    EXPECT_EQ(Combination_State().Read_Notes[0], "Fehler: Nachweis 4: Lastkollektiv 6: Lastfall 17 existiert nicht.");
    EXPECT_FALSE(Read(body("2 3\n1 1 1 1\n2 3\n-1.5 0 0.7 1\n")));
    EXPECT_EQ(Read_Refusal(), "Beiwert eines Lastkollektivs = -1.5 (erlaubt: ab 0 bis 100)");
}

TEST_F(CheckSetTest, RemovingALoadCaseRemovesEveryReferenceToIt) {
    auto set = Read(Current_Body);
    ASSERT_TRUE(set);
    Lastfall* lf1 = Find_Lf_By_Id(model.get(), 1);
    Lastfall* lf2 = Find_Lf_By_Id(model.get(), 2);
    Einwirkung* q = Find_Einw_By_Id(model.get(), 2);
    Remove_Lf_Refs_From_CalcNchw(set.get(), lf2);  // named only three levels deep
    Remove_Lf_Refs_From_CalcNchw(set.get(), lf1);
    Remove_Lf_Refs_From_CalcNchw(set.get(), q);  // an action named in a collective and in the group,
                                                 // not the terms naming its load cases
    ASSERT_EQ(Delete_Lf(model.get(), lf1), 1);
    ASSERT_EQ(Delete_Lf(model.get(), lf2), 1);
    const std::string text = Write(set.get());
    EXPECT_EQ(text.find("2 1\n1.350000"), std::string::npos);
    EXPECT_EQ(text.find("2 2\n"), std::string::npos);
    EXPECT_EQ(text.find("1 2\n1.500000"), std::string::npos);
    EXPECT_NE(text.find("11 257 0 'Aussergewoehnlich' /\n"), std::string::npos);
    EXPECT_NE(text.find("2 3\n1.500000"), std::string::npos);  // load case 3 stays
    // What was written reads back against the reduced model without notes.
    Combination_State().Read_Notes.clear();
    EXPECT_TRUE(Read(text));
    EXPECT_TRUE(Combination_State().Read_Notes.empty());
}

TEST_F(CheckSetTest, ConstructionAndStateOfChecks) {
    auto set = Create_NchwCheckSet();
    EXPECT_EQ(set->data_kind, 100);  // the default set descriptor turns kind 0 into 100
    ASSERT_TRUE(dynamic_cast<NchwParam*>(set->data.get()));
    CalcNchw* on = Add_New_CalcNchw(set.get(), 0, 1, 1, "a", 221, nullptr);
    CalcNchw* off = Add_New_CalcNchw(set.get(), NCHW_OFF, 2, 2, "b", 124, nullptr);
    EXPECT_EQ(on->head.type_word, NCHW_WITH_RULES);
    EXPECT_EQ(off->head.type_word, NCHW_WITH_RULES | NCHW_OFF);
    EXPECT_EQ(Is_CalcNchw_Active(off), 0);
    EXPECT_EQ(Get_Nchw_Data(off)->ints[0], 1);  // check type 124 starts with int 0 set
    EXPECT_EQ(Set_CalcNchw_Active(on, 1), 1);
    EXPECT_EQ(on->head.type_word, NCHW_WITH_RULES);
    EXPECT_EQ(Set_CalcNchw_Active(off, 0), 0);
    EXPECT_EQ(Set_CalcNchw_Active(off, 1), 0);
    EXPECT_EQ(Is_CalcNchw_Active(off), 1);

    CalcLkom* l1 = Add_New_CalcLkom(on, 1, 1, 1, "");
    Add_New_CalcLkom(on, 1, 2, 2, "");
    for (int i = 0; i < 3; ++i) Append_CalcLkom_Part(l1, Create_CalcLkom(2, 10 + i, 0, ""));
    Add_New_CalcExtr(on, 2, 1, 1, "");
    Add_New_CalcLkomGen(on, 0, 1, 1, "", 0, nullptr);
    EXPECT_EQ(Count_CalcNchw_Items(on, 0x1007), 6);
    EXPECT_EQ(Max_LkomGen_Items(Get_CalcNchw_LkomGen(on, 0), 0, 0), 2147483640u / 4);  // flags bit 0: count 0
    EXPECT_EQ(Max_LkomGen_Items(nullptr, 5, 5), 2147483640u);

    Lastfall* lf = Find_Lf_By_Id(model.get(), 1);
    CalcExtr* x = Get_CalcNchw_Extr(on, 0);
    Add_CalcExtr_Entry(x, 2, lf, 1.35, 1.0);
    EXPECT_EQ(Add_CalcExtr_Entry(x, 2, nullptr, 1, 1), 0);
    auto copy = Copy_CalcExtr(x);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->entries.size(), 1u);
    x->entries[0]->object = nullptr;
    EXPECT_FALSE(Copy_CalcExtr(x));

    int visited = 0;
    EXPECT_EQ(ForEach_CalcNchw(set.get(), [&](CalcNchw&, const int&) { return ++visited, -1; }), -1);
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(Count_CalcNchw(set.get()), 0);
}

TEST(NchwParam, TextFormOfTheDefaultsAndOlderVersions) {
    auto f = Empty_Stream();
    ASSERT_EQ(Write_NchwParam(f.get(), nullptr), 1);
    EXPECT_EQ(Contents(f.get()), Default_Param_Text);

    auto v1 = Stream_With(" 1\n 1\n 1 2 1.6 1.2 1.3 1.0 1.5 1.15 1.5 1.15\n");
    auto p = Read_NchwParam(v1.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->snow_above_1000m, 1);
    EXPECT_EQ(p->gamma_g_pair, 2);
    EXPECT_EQ(p->gamma_c, 1.6);
    EXPECT_EQ(p->kmod, NchwParam_Defaults.kmod);
    EXPECT_EQ(p->limits, NchwParam_Defaults.limits);

    auto v3 = Stream_With(" 3\n");
    EXPECT_FALSE(Read_NchwParam(v3.get()));
    auto shorter = Stream_With(" 2\n 0\n 4 1 1.5\n");
    EXPECT_FALSE(Read_NchwParam(shorter.get()));
}

// A block of the older version 1 holds its partial factors to the same
// range as one of version 2 (1 to 10): whatever is read is written as
// version 2, and that must read again.
TEST(NchwParam, OlderVersionHoldsItsFactorsToTheRangeOfTheCurrent) {
    const std::string head[2] = {" 1\n 0\n 4 1 ", " 2\n 0\n 4 1 "};
    const std::string v2_rest = " 0 1 1 1 1.300 1.300 1.000 0.600 0.600 0.700 0.800 0.900 1.100\n 1 300 150 200 100 200 100\n";
    struct Case {
        const char* factors;
        bool taken;
    };
    const Case cases[] = {{"1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15", true},
                          {"0 1.15 1.3 1.0 1.5 1.15 1.5 1.15", false},
                          {"1.5 1.15 1.3 0.99 1.5 1.15 1.5 1.15", false},
                          {"1.5 1.15 1.3 1.0 1.5 1.15 1.5 10.5", false}};
    for (int version : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(version) + ": " + c.factors);
            auto in = Stream_With(head[version - 1] + c.factors + (version == 2 ? v2_rest : "\n"));
            auto p = Read_NchwParam(in.get());
            ASSERT_EQ(static_cast<bool>(p), c.taken);
            if (!p) continue;
            auto out = Empty_Stream();
            ASSERT_EQ(Write_NchwParam(out.get(), p.get()), 1);
            auto again = Stream_With(Contents(out.get()));
            EXPECT_TRUE(Read_NchwParam(again.get()));
        }
}

// kmod and the deflection limits are written with three decimals: a value
// that would be saved as 0 is refused on reading, one that stays positive
// is taken and reads again.
TEST(NchwParam, ValuesSavedAsZeroAreRefused) {
    // Service class, switches, reserve, three partial factors; then kdef,
    // the five kmod values and the limits.
    const std::string head = " 2\n 0\n 4 1 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 0 1 1 1 1.300 1.300 1.000 ";
    struct Case {
        const char* kmod_and_limits;
        bool taken;
    };
    const Case cases[] = {{"0.600 0.600 0.700 0.800 0.900 1.100\n 1 300 150 0.0002 100 200 100\n", false},
                          {"0.600 0.0004 0.700 0.800 0.900 1.100\n 1 300 150 200 100 200 100\n", false},
                          {"0.600 0.600 0.700 0.800 0.900 1.100\n 1 300 150 0.0006 100 200 100\n", true},
                          {"0.600 0.001 0.700 0.800 0.900 1.100\n 1 300 150 200 100 200 100\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kmod_and_limits);
        Clear_Read_Refusal();
        auto in = Stream_With(head + c.kmod_and_limits);
        auto p = Read_NchwParam(in.get());
        ASSERT_EQ(static_cast<bool>(p), c.taken);
        if (!p) {
            // Named as written (0.0002, 0.0004: its shortest form) and as it
            // would be saved.
            EXPECT_NE(Read_Refusal().find("e-04 (gespeichert mit 3 Nachkommastellen: 0; erlaubt:"), std::string::npos)
                << Read_Refusal();
            continue;
        }
        auto out = Empty_Stream();
        ASSERT_EQ(Write_NchwParam(out.get(), p.get()), 1);
        auto again = Stream_With(Contents(out.get()));
        EXPECT_TRUE(Read_NchwParam(again.get()));
    }
}

TEST(NchwItemTable, StoreGrowthAndPairs) {
    NchwItemStore s;
    NchwItem* item = Put_NchwItem(&s, 5);
    ASSERT_TRUE(item);
    EXPECT_EQ(s.items.size(), 15u);
    EXPECT_EQ(s.items_used, 6);
    Put_NchwItem(&s, 2);
    EXPECT_EQ(s.items_used, 3);
    NchwItemPair* pairs = Put_NchwItem_Pairs(&s, 1, 3);
    ASSERT_TRUE(pairs);
    (*pairs)[0] = 42;
    EXPECT_EQ(Put_NchwItem_Pairs(&s, 1, 7), &s.pairs[0]);  // already has pairs: n ignored
    EXPECT_EQ(s.pairs_used, 3);
    EXPECT_EQ((*Get_NchwItem_Pairs(&s, 1))[0], 42);
    EXPECT_EQ(Get_NchwItem(&s, 9), NchwItem_Default);
    EXPECT_EQ(Get_NchwItem_Pairs(&s, 9), nullptr);
    EXPECT_EQ(Put_NchwItem(&s, -1), nullptr);

    Reset_Combination_State();
    Combination_State().Nchw_Items_In_File = 0;
    auto f = Stream_With("12 1 2 3 4 5 6 7 8 9 10 11 12\n1 2.5\n");
    std::unique_ptr<NchwItemTable> t;
    ASSERT_EQ(Read_NchwItemTable(f.get(), nullptr, t), 1);
    EXPECT_EQ(t->ints.size(), 10u);
    EXPECT_EQ(t->ints[9], 10);
    EXPECT_EQ(t->doubles[0], 2.5);
    EXPECT_EQ(t->store->items_used, 0);
    Reset_Combination_State();
}

}  // namespace

namespace {

TEST_F(CheckSetTest, ExplicitCollectiveGroupTexts) {
    auto rule = Create_CalcLkomGen(0, 4, 10, "", 0, nullptr);
    struct Case {
        const char* label;
        std::string text;
        const char* note;  // expected message, none when the read succeeds
    };
    const Case cases[] = {
        {"imperfection by its negative number", "1 /\n5 0 1 'Imp  ' /\n-3 1.0 1.0 /\n", nullptr},
        {"missing imperfection", "1 /\n5 0 1 'x' /\n-4 1.0 1.0 /\n",
         "Fehler: Nachweis 4: Lastkollektiv 5: Imperfektion -4 existiert nicht."},
        {"missing action", "1 /\n6 1 1 'x' /\n9 1.0 1.0 /\n",
         "Fehler: Lastkollektivgruppe 4: Lastkollektiv 6: Einwirkung 9 existiert nicht."},
        {"collective line broken", "2 /\n5 0 0 'a' /\nx",
         "Lesefehler: Lastkollektivgruppe 4: 2. Lastkollektiv."},
        {"term line broken", "1 /\n5 0 1 'a' /\n1 x\n", "Lesefehler: Lastkollektivgruppe 4: Lastkollektiv 5."},
    };
    for (const Case& c : cases) {
        Combination_State().Read_Notes.clear();
        auto f = Stream_With(c.text);
        auto group = Read_Lkom_Group(f.get(), rule.get(), model.get());
        if (!c.note) {
            ASSERT_TRUE(group) << c.label;
            CalcExtr* x = group->items.at(0).get();
            EXPECT_EQ(x->head.name, "Imp");  // trailing blanks removed
            EXPECT_EQ(x->head.value, 10);     // rule number + index
            EXPECT_EQ(x->head.type_word, TERM_LOAD_CASE);
            EXPECT_EQ(x->entries.at(0)->object, Find_Lf_By_Id(model.get(), 50003));
            EXPECT_TRUE(Combination_State().Read_Notes.empty());
        } else {
            EXPECT_FALSE(group) << c.label;
            ASSERT_EQ(Combination_State().Read_Notes.size(), 1u) << c.label;
            EXPECT_EQ(Combination_State().Read_Notes[0], c.note) << c.label;
        }
    }
    // A collective's name holds what its head holds (199 bytes): kept whole,
    // a longer one refused naming the limit, never kept cut.
    for (const std::size_t n : {std::size_t{199}, std::size_t{200}, std::size_t{1000}}) {
        Clear_Read_Refusal();
        const std::string name(n, 'G');
        auto f = Stream_With("1 /\n5 0 1 '" + name + "' /\n-3 1.0 1.0 /\n");
        auto group = Read_Lkom_Group(f.get(), rule.get(), model.get());
        if (n <= 199) {
            ASSERT_TRUE(group);
            EXPECT_EQ(group->items.at(0)->head.name, name);
        } else {
            EXPECT_FALSE(group) << n;
            EXPECT_EQ(Read_Refusal().rfind("Name l\x84nger als 199 Zeichen: GGG", 0), 0u) << Read_Refusal();
        }
    }
}

}  // namespace
