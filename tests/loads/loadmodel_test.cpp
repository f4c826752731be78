/*
 * Exercises a load model: a tree of actions holding folders and load cases, with load cases
 * holding pictures that carry typed payloads. Trees come either from section text or from the Add
 * functions, and the checks look at the text written back, the order in which the iterators visit
 * items, and the results of summing, purging, deleting and copying. The permanent sum and the
 * helper load cases are derived data: they exist only after Build_Permanent_Sum and Expand_Lf have
 * run. Payload handling goes through type tables in global state, so these must be installed
 * before a model is built or read and reset afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/loadmodel.h"
#include "platform/codepage.h"
#include "../base/stream_helpers.h"
#include "test_load_types.h"

namespace {

// Gives each test the test payload types and clears the global state after it. Without the reset,
// a test that swaps the type table, as the permanent sum test does, would affect the ones that
// follow.
class LoadModelTest : public ::testing::Test {
protected:
    void SetUp() override { Install_Test_Load_Types(); }
    void TearDown() override { Reset_Loads_State(); }
};

// A failed write is reported but does not end the test, so the caller then compares whatever
// reached the stream.
std::string Write_To_String(const LoadModel* model) {
    auto f = Empty_Stream();
    EXPECT_EQ(Write_LoadModel(f.get(), model), 1);
    return Contents(f.get());
}

// Returns null when the text is unreadable. The stream is gone once this returns, so the model has
// to hold all its data itself.
std::unique_ptr<LoadModel> Read_From_String(const std::string& text) {
    auto f = Stream_With(text);
    return Read_LoadModel(f.get());
}

// The current layout: a permanent action with two folders (the first names
// as parent the second, which follows it), a load case with a comment, one in
// the alternative folder with extra-data kind 1 and an untyped picture, one
// with a parameter block; a variable action with flags and an automatic
// duration class.
const std::string Current_Layout =
    "2\n"
    "0x0 1 " + Quoted("Eigengewicht") + " 11 0\n"
    "0 1 1 1 2\n"
    "2\n"
    "0x1e 1 " + Quoted("Alternativ") + " 5 0\n"
    "6\n"
    "0 7\n"
    "0x1 2 " + Quoted("Additiv") + " 6 0\n"
    "-1\n"
    "0 0\n"
    "3\n"
    "0x1 1 " + Quoted("G1") + " 1 1\n"
    "TXB11\n" + Quoted("zwei\x01Zeilen") + "\n"
    "#EOC\n"
    "-1\n"
    "0\n"
    "1\n"
    "1\n"
    "0 1.500000 0.000000 2.000000 0.000000 0 1\n"
    "0x38 2 " + Quoted("G2") + " 2 0\n"
    "5\n"
    "0 1\n"
    "2\n"
    "2\n"
    "0 1 3 0.000000 0.000000 1.000000 2.000000 0.000000 4.000000 2\n"
    "0\n"
    "0x1 3 " + Quoted("G3") + " 3 0\n"
    "6\n"
    "0 2\n"
    "2 1 1\n"
    " 4 0\n"
    " 2.500000e+00\n" +
    Quoted("Text") + "\n"
    "0\n"
    "0x1 2 " + Quoted("Schnee") + " 12 0\n"
    "0 3 2 65537 16777219\n"
    "0\n"
    "1\n"
    "0x1e 4 " + Quoted("S1") + " 4 0\n"
    "-1\n"
    "0\n"
    "0\n";

TEST_F(LoadModelTest, CurrentLayoutRoundTripsByteForByte) {
    auto model = Read_From_String(Current_Layout);
    ASSERT_TRUE(model);
    ASSERT_EQ(Count_Einw(model.get()), 2);
    Einwirkung* g = Get_Einw_At(model.get(), 0);
    ASSERT_EQ(Count_LfOrdner(g), 2);
    // The first folder names its parent as 6, the number behind the name in the second folder's
    // head line. That folder comes later in the text, so the link can only be set once it has been
    // read.
    EXPECT_EQ(Get_LfOrdner_At(g, 0)->parent, Get_LfOrdner_At(g, 1));  // parent written after the folder
    EXPECT_EQ(Get_LfOrdner_At(g, 0)->action, g);
    Lastfall* g2 = Get_Lf_At_Index(g, 1);
    // The load case names its folder in the same way: 5 is the number behind "Alternativ", and −1
    // stands for no folder.
    EXPECT_EQ(g2->folder, Get_LfOrdner_At(g, 0));
    // Kind 1 comes without a parameter block, while kind 2, used by the third load case, is
    // followed by one.
    EXPECT_EQ(g2->extra_kind, 1);
    EXPECT_FALSE(g2->params);
    ASSERT_EQ(Count_Lastbild(g2), 2);
    EXPECT_EQ(Get_Lastbild_At(g2, 1)->type, nullptr);  // untyped picture: no payload
    EXPECT_EQ(Get_Lastbild_At(g2, 0)->owner, g2);
    Lastfall* g3 = Get_Lf_At_Index(g, 2);
    ASSERT_TRUE(g3->params);
    EXPECT_EQ(g3->params->doubles.at(0), 2.5);
    // A line break inside a comment is stored as the character \x01, because the text form works
    // line by line; reading turns it back.
    EXPECT_EQ(Get_Lf_At_Index(g, 0)->head.text, std::optional<std::string>("zwei\nZeilen"));
    Einwirkung* s = Get_Einw_At(model.get(), 1);
    // 65537 in the text is 0x10001.
    EXPECT_EQ(s->flags, 0x10001);
    // 16777219 is 0x1000003: the class 3 sits in the low bits beside a high bit, which the getter
    // must leave out.
    EXPECT_EQ(Get_Duration_Class(&s->duration), 3);

    EXPECT_EQ(Write_To_String(model.get()), Current_Layout);
}

TEST_F(LoadModelTest, OlderLayoutWithoutFoldersReadsAndIsWrittenInTheCurrentLayout) {
    const std::string older =
        "1\n"
        "0x1 3 " + Quoted("Wind") + " 3 0\n"
        "0\n"
        "1\n"
        "0x1 7 " + Quoted("W1") + " 7 0\n"
        "0\n"
        "1\n"
        "1\n"
        "0 1.000000 0.000000 0.500000 0.000000 0 7\n";
    auto model = Read_From_String(older);
    ASSERT_TRUE(model);
    Einwirkung* w = Get_Einw_At(model.get(), 0);
    // The older action line has only one number; the values it lacks take their defaults.
    EXPECT_EQ(w->category, 0);
    EXPECT_EQ(w->flags, EINW_HAS_FOLDERS);  // set after reading: the next write adds the folder lines
    // Against the older text, the action line is complete and its fourth number carries the flag,
    // a folder count of 0 follows, and the load case gains the −1 for no folder.
    const std::string current =
        "1\n"
        "0x1 3 " + Quoted("Wind") + " 3 0\n"
        "0 0 0 1 0\n"
        "0\n"
        "1\n"
        "0x1 7 " + Quoted("W1") + " 7 0\n"
        "-1\n"
        "0\n"
        "1\n"
        "1\n"
        "0 1.000000 0.000000 0.500000 0.000000 0 7\n";
    EXPECT_EQ(Write_To_String(model.get()), current);
    // Converting happens once: reading the current layout and writing it again changes nothing
    // more.
    EXPECT_EQ(Write_To_String(Read_From_String(current).get()), current);
}

TEST_F(LoadModelTest, ActionLineAtTheEndOfTheFileTakesTheDefaults) {
    // The text breaks off within the action line, after its first number and without a newline.
    auto model = Read_From_String("1\n0x0 1 " + Quoted("G") + " 1 0\n0");
    // The defaults apply, but the load-case count is missing: unreadable.
    EXPECT_FALSE(model);
}

TEST_F(LoadModelTest, DamagedSectionIsUnreadable) {
    // Each entry spoils one place: a reference to folder 9 or 4 that no folder carries, an unknown
    // kind, a word where a number belongs, or a count with nothing behind it. None of them may
    // yield a partial model.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"folder of a load case unknown", "1\n0x0 1 " + Quoted("G") + " 1 0\n0 1 1 1 0\n0\n1\n0x1 1 " +
                                              Quoted("a") + " 1 0\n9\n0\n0\n"},
        {"parent folder unknown", "1\n0x0 1 " + Quoted("G") + " 1 0\n0 1 1 1 0\n1\n0x1 1 " + Quoted("o") +
                                      " 1 0\n4\n0 0\n0\n"},
        {"extra-data kind 3", "1\n0x0 1 " + Quoted("G") + " 1 0\n0 1 1 1 0\n0\n1\n0x1 1 " + Quoted("a") +
                                  " 1 0\n-1\n0 3\n0\n"},
        {"picture payload short", "1\n0x0 1 " + Quoted("G") + " 1 0\n0 1 1 1 0\n0\n1\n0x1 1 " + Quoted("a") +
                                      " 1 0\n-1\n0\n1\n1\n0 1.0 x\n"},
        {"letters for a count", "1\n0x0 1 " + Quoted("G") + " 1 0\n0 1 1 1 0\nzwei\n"},
        {"huge count without items", "2000000000\n"},
    };
    for (const auto& [label, text] : cases) EXPECT_FALSE(Read_From_String(text)) << label;

    // Every cut of a good section before its last line fails without harm.
    const std::size_t last_line = Current_Layout.rfind('\n', Current_Layout.size() - 2);
    // The cuts end before the closing "0" line, because with that digit present the section could
    // already be complete. Steps of 3 sample positions within lines as well as at their ends.
    for (std::size_t n = 0; n < last_line; n += 3)
        EXPECT_FALSE(Read_From_String(Current_Layout.substr(0, n))) << "cut at " << n;
}

TEST_F(LoadModelTest, WriterRefusesWhatCannotBeReadBack) {
    auto model = Create_LoadModel();
    Einwirkung* a = Add_Einw_To_List(model.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
    Lastfall* lf = Add_Lf_To_Einw(a, 1, 1, 1, "a", 0, nullptr, nullptr);
    auto f = Empty_Stream();
    // Setting kind 2 without a block is accepted by the setter; it is the writer that refuses,
    // because a reader would expect the block's lines next.
    ASSERT_EQ(Set_Lf_Param_Block(*lf, 2, nullptr), 1);  // kind 2 without block
    EXPECT_EQ(Write_LoadModel(f.get(), model.get()), 0);
    // The reader rejects kind 3 as well, so writing it would produce a section that cannot be read
    // back.
    lf->extra_kind = 3;
    EXPECT_EQ(Write_LoadModel(f.get(), model.get()), 0);
    EXPECT_EQ(Write_LoadModel(nullptr, model.get()), 0);
    EXPECT_EQ(Write_LoadModel(f.get(), nullptr), 0);
    // A model without actions is still a valid section, consisting of just the count.
    EXPECT_EQ(Write_To_String(Create_LoadModel().get()), "0\n");
    EXPECT_EQ(Count_Einw(Read_From_String("0\n").get()), 0);
}

TEST_F(LoadModelTest, CreatorsUseTheTypesCreateOnlyWithoutPayload) {
    // The counter is global and must start at 0 for the counts below to hold.
    Test_Record_Creates = 0;
    // No payload is passed, so the type's create function runs once and supplies one.
    auto a = Create_Einw(1, 2, 1, 1, 1, "Q", 0, nullptr);
    EXPECT_EQ(Test_Record_Creates, 1);
    EXPECT_EQ(a->flags, EINW_HAS_FOLDERS);
    // Here the caller brings the payload, so the counter stays at 1.
    auto lf = Create_Lf(1, 1, 1, "a", 0, std::make_unique<TestRecord>(), a.get(), nullptr);
    EXPECT_EQ(Test_Record_Creates, 1);
    // No type is registered for kind 7. The picture is still created, but without type and
    // payload.
    auto odd = Create_Lastbild(7, nullptr, lf.get());
    EXPECT_EQ(odd->type, nullptr);
    EXPECT_EQ(odd->data, nullptr);
}

// One model for the walking tests: permanent G (load cases g1 split, g2),
// variable Q (q1). Point values name the pictures.
std::unique_ptr<LoadModel> Walk_Model() {
    auto m = Create_LoadModel();
    Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
    // LF_SPLIT is what makes Expand_Lf give this load case a helper; g2 has the plain type 1 and
    // gets none.
    Lastfall* g1 = Add_Lf_To_Einw(g, LF_SPLIT, 1, 1, "g1", 0, nullptr, nullptr);
    Add_Lastbild_To_Lf(g1, 1, Point(11));
    Lastfall* g2 = Add_Lf_To_Einw(g, 1, 2, 2, "g2", 0, nullptr, nullptr);
    Add_Lastbild_To_Lf(g2, 1, Point(21));
    Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
    Lastfall* q1 = Add_Lf_To_Einw(q, 1, 3, 3, "q1", 0, nullptr, nullptr);
    Add_Lastbild_To_Lf(q1, 1, Point(31));
    // The callback turns a failed expansion into 0, which ends the iteration early.
    ForEach_Lf(m.get(), [](Lastfall& lf, std::span<const int>) { return Expand_Lf(lf) ? 1 : 0; });
    EXPECT_EQ(Build_Permanent_Sum(m.get()), 1);
    return m;
}

// Turns a walk over the pictures into text, so that order and origin can be compared at once: "S"
// marks a picture of the permanent sum (negative action position), "h" one of a helper (negative
// third position), followed by the point value. It needs TestPointLoad payloads throughout,
// because the cast to a reference throws on any other type.
std::string Visit(LoadModel* m, int flags) {
    std::string seen;
    ForEach_Lastbild(
        m,
        [&](Lastbild& b, std::span<const int> pos) {
            seen += (pos[0] < 0 ? "S" : "") + std::string(pos[2] < 0 ? "h" : "") +
                    std::to_string(static_cast<int>(dynamic_cast<TestPointLoad&>(*b.data).v1)) + " ";
            // 1 means go on and keep the picture.
            return 1;
        },
        flags);
    return seen;
}

TEST_F(LoadModelTest, PictureIterationFollowsTheFlags) {
    auto m = Walk_Model();
    // The expected strings depend on both derived parts, so the test stops here if either was not
    // built.
    ASSERT_TRUE(m->permanent_sum);
    ASSERT_TRUE(Get_Lf_At(m.get(), 0)->helper);
    struct Case {
        int flags;
        const char* seen;
    };
    // The sum holds g1's and g2's loads in "S"; g1 is split into a helper.
    const Case cases[] = {
        {5, "11 21 31 "},                      // own pictures of all actions
        {15, "S11 S21 h11 11 21 31 "},         // sum, then all actions, helper and own pictures
        {10, "S11 S21 31 "},                   // sum instead of permanent actions, helper in place of own
        {8, "S11 S21 31 "},                    // sum instead of permanent actions, own pictures
        {2, "h11 21 31 "},                     // without sum: helper in place of the split load case
        {3, "h11 11 21 31 "},
    };
    // The bits work in pairs. 8 brings in the sum and leaves out the permanent actions unless 4 is
    // set too; 2 visits the helper instead of the split load case's own pictures unless 1 is set
    // too. With 10 = 8 + 2 no "h" appears, because the split load case belongs to a permanent
    // action and is left out with it.
    for (const Case& c : cases) EXPECT_EQ(Visit(m.get(), c.flags), c.seen) << "flags " << c.flags;
}

TEST_F(LoadModelTest, IteratorsStopAndRemoveByTheCallbackProtocol) {
    auto m = Walk_Model();
    int calls = 0;
    // The comma expression counts the call and then returns 0, which stops the walk after the
    // first picture.
    EXPECT_EQ(ForEach_Lastbild(m.get(), [&](Lastbild&, std::span<const int>) { return ++calls, 0; }, 15), 0);
    EXPECT_EQ(calls, 1);
    calls = 0;
    // −1 removes the current item and goes on, so the walk must not skip the one that moves up.
    // The six calls are the two pictures of the sum, one of the helper and three own ones.
    EXPECT_EQ(ForEach_Lastbild(m.get(), [&](Lastbild&, std::span<const int>) { return ++calls, -1; }, 15), -1);
    EXPECT_EQ(calls, 6);  // every picture exactly once
    EXPECT_EQ(Visit(m.get(), 15), "");
    calls = 0;
    // Three calls for g1, g2 and q1: load cases of the permanent sum are not visited here.
    EXPECT_EQ(ForEach_Lf(m.get(), [&](Lastfall&, std::span<const int>) { return ++calls, -1; }), -1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Count_All_Lf(m.get()), 0);
    EXPECT_EQ(ForEach_Einw(m.get(), [](Einwirkung&, std::span<const int>) { return -1; }), -1);
    EXPECT_EQ(Count_Einw(m.get()), 0);
    // With nothing to visit the result is 0, the same as for a null model, whatever the callback
    // would return.
    EXPECT_EQ(ForEach_Einw(m.get(), [](Einwirkung&, std::span<const int>) { return 1; }), 0);  // never called
    EXPECT_EQ(ForEach_Einw(nullptr, [](Einwirkung&, std::span<const int>) { return 1; }), 0);
}

TEST_F(LoadModelTest, PermanentSumCopiesAlternativesAsOwnLoadCases) {
    auto m = Create_LoadModel();
    Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
    Lastfallordner* alt = Add_LfOrdner_To_Einw(g, FOLDER_ALTERNATIVE, 0, 1, 1, "alt", 0, nullptr, nullptr);
    // Three ways into the sum: g1 has no folder and is collected into the load case "S", g2 stays
    // separate because of its alternative folder, and g3 stays separate because of its own type
    // 31.
    Add_Lastbild_To_Lf(Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr), 1, Point(1));
    Add_Lastbild_To_Lf(Add_Lf_To_Einw(g, 1, 2, 2, "g2", 0, nullptr, alt), 1, Point(2));
    Add_Lastbild_To_Lf(Add_Lf_To_Einw(g, 31, 3, 3, "g3", 0, nullptr, nullptr), 1, Point(3));
    Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
    Add_Lastbild_To_Lf(Add_Lf_To_Einw(q, 1, 4, 4, "q1", 0, nullptr, nullptr), 1, Point(4));

    ASSERT_EQ(Build_Permanent_Sum(m.get()), 1);
    Einwirkung* sum = m->permanent_sum.get();
    // Names are held in code page 850, so the UTF-8 literal has to be converted before the
    // comparison.
    EXPECT_EQ(sum->head.name, Cp850("Summe ständige Lasten"));
    ASSERT_EQ(Count_Lf(sum), 3);
    Lastfall* s = Get_Lf_At_Index(sum, 0);
    EXPECT_EQ(s->head.name, "S");
    EXPECT_EQ(s->head.type_word, LF_PERMANENT_SUM);
    EXPECT_EQ(Count_Lastbild(s), 1);  // only g1; the variable q1 is not collected
    // The copy of g2 has no folder to mark it as an alternative, so its type word says so instead;
    // the id 2 is kept.
    EXPECT_EQ(Get_Lf_At_Index(sum, 1)->head.type_word, LF_IN_ALTERNATIVE_FOLDER);
    EXPECT_EQ(Get_Lf_At_Index(sum, 1)->head.id, 2);
    EXPECT_EQ(Get_Lf_At_Index(sum, 2)->head.type_word, 31);
    EXPECT_EQ(Count_Lastbild(Get_Lf_At_Index(sum, 2)), 1);

    // The sum is never written.
    const std::string text = Write_To_String(m.get());
    EXPECT_EQ(text.find("Summe"), std::string::npos);

    Set_Beam_Load_Types({nullptr, &Test_Lf_Type, &Test_Point_Type, &Test_Line_Type});
    // A failed build also discards the sum built earlier, so no outdated sum remains in the model.
    EXPECT_EQ(Build_Permanent_Sum(m.get()), 0);  // no copy operation: no sum
    EXPECT_FALSE(m->permanent_sum);
}

TEST_F(LoadModelTest, SuperpositionKindsOfLoadCasesAndFolders) {
    auto m = Create_LoadModel();
    Einwirkung* a = Add_Einw_To_List(m.get(), 1, 2, 1, 1, 1, "Q", 0, nullptr);
    Lastfallordner* alt = Add_LfOrdner_To_Einw(a, 30, 0, 1, 1, "alt", 0, nullptr, nullptr);
    Lastfallordner* split = Add_LfOrdner_To_Einw(a, 0, 0, 2, 2, "split", 0, nullptr, nullptr);
    Lastfallordner* add = Add_LfOrdner_To_Einw(a, 7, 0, 3, 3, "add", 0, nullptr, nullptr);
    Lastfallordner* in_alt = Add_LfOrdner_To_Einw(a, 1, 0, 4, 4, "in alt", 0, nullptr, alt);
    Lastfallordner* in_split = Add_LfOrdner_To_Einw(a, 1, 0, 5, 5, "in split", 0, nullptr, split);
    struct Case {
        Lastfallordner* folder;
        int own_kind;
        int expected;
    };
    // The folder outranks the load case's own kind: alternative gives 56, type 0 gives 0, and type
    // 7 gives 1 even for an own kind of 33. Only without a folder does the own kind apply.
    const Case lf_cases[] = {{alt, 1, 56}, {split, 1, 0}, {add, 33, 1}, {nullptr, 33, 33}, {nullptr, 0, 0}};
    for (const Case& c : lf_cases) {
        Lastfall* lf = Add_Lf_To_Einw(a, c.own_kind, 1, 1, "x", 0, nullptr, c.folder);
        EXPECT_EQ(Get_Lf_Superpos_Kind(lf), c.expected);
        EXPECT_EQ(Get_Lf_Superpos_Kind_Ex(lf, nullptr), c.expected);
    }
    // A null load case counts as kind 1.
    EXPECT_EQ(Get_Lf_Superpos_Kind(nullptr), 1);
    // A folder takes its kind from the parent, like a load case from its folder, but with one
    // difference: inside a folder of type 0 it gets 1, where a load case gets 0. Without a parent
    // the result is 1.
    EXPECT_EQ(Get_LfOrdner_Superpos_Kind(in_alt), 56);
    EXPECT_EQ(Get_LfOrdner_Superpos_Kind(in_split), 1);
    EXPECT_EQ(Get_LfOrdner_Superpos_Kind(alt), 1);
    // Given no second argument, the extended form reports a top-level folder's own type, 30; type
    // 0 comes out as 1.
    EXPECT_EQ(Get_LfOrdner_Superpos_Kind_Ex(alt, nullptr), 30);
    EXPECT_EQ(Get_LfOrdner_Superpos_Kind_Ex(split, nullptr), 1);
}

TEST_F(LoadModelTest, PurgeDropsPicturesWithoutPayloadOnly) {
    auto m = Create_LoadModel();
    // Ids are added in falling order, 5 before 3 and further down 9 before 4, so that the sorting
    // done by the purge is visible.
    Einwirkung* a = Add_Einw_To_List(m.get(), 1, 2, 1, 5, 5, "Q", 0, nullptr);
    Add_Einw_To_List(m.get(), 1, 2, 1, 3, 3, "P", 0, nullptr);
    Lastfall* lf = Add_Lf_To_Einw(a, 1, 9, 9, "b", 0, nullptr, nullptr);
    Add_Lf_To_Einw(a, 1, 4, 4, "a", 0, nullptr, nullptr);
    Add_Lastbild_To_Lf(lf, 7, nullptr);  // untyped, no payload
    // Without flags only the empty picture goes; actions and load cases stay even when empty. The
    // result 2 matches the number of actions left.
    EXPECT_EQ(Purge_LoadModel(m.get(), 0), 2);
    EXPECT_EQ(Get_Einw_At(m.get(), 0)->head.id, 3);  // sorted by id
    // The pointers a and lf are used again after the sort, so sorting may reorder the list entries
    // but not move the objects themselves.
    EXPECT_EQ(Count_Lf(a), 2);
    EXPECT_EQ(Get_Lf_At_Index(a, 0)->head.id, 4);
    EXPECT_EQ(Count_Lastbild(lf), 0);
    // Nothing in the model carries a load any more, so load cases and actions both go, and a and
    // lf must not be used after this.
    EXPECT_EQ(Purge_LoadModel(m.get(), 0x6), 0);  // with both drop flags everything empty goes
}

TEST_F(LoadModelTest, DeletingAFolderLeavesNoReferenceToIt) {
    auto m = Create_LoadModel();
    Einwirkung* a = Add_Einw_To_List(m.get(), 1, 2, 1, 1, 1, "Q", 0, nullptr);
    Lastfallordner* o = Add_LfOrdner_To_Einw(a, 30, 0, 1, 1, "o", 0, nullptr, nullptr);
    Lastfallordner* sub = Add_LfOrdner_To_Einw(a, 1, 0, 2, 2, "sub", 0, nullptr, o);
    Lastfall* lf = Add_Lf_To_Einw(a, 1, 1, 1, "a", 0, nullptr, o);
    // Both a load case and a subfolder refer to the folder. Their pointers have to be cleared, or
    // they would point to freed memory.
    EXPECT_EQ(Delete_LfOrdner(m.get(), o), 1);
    EXPECT_EQ(lf->folder, nullptr);
    EXPECT_EQ(sub->parent, nullptr);
    // The address is no longer in the model, so the function may only look it up in the lists and
    // must not read through it.
    EXPECT_EQ(Delete_LfOrdner(m.get(), o), 0);
    EXPECT_EQ(Delete_Lf(m.get(), lf), 1);
    EXPECT_EQ(Delete_Einw(m.get(), a), 1);
    EXPECT_EQ(Delete_Einw(m.get(), a), 0);
}

TEST_F(LoadModelTest, ListAccessorsAndRunningIndexes) {
    auto m = Create_LoadModel();
    Einwirkung* a1 = Add_Einw_To_List(m.get(), 1, 2, 1, 1, 1, "A", 0, nullptr);
    Add_Lf_To_Einw(a1, 1, 1, 1, "1", 0, nullptr, nullptr);
    Add_Lf_To_Einw(a1, 1, 2, 2, "2", 0, nullptr, nullptr);
    Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "B", 0, nullptr);
    Einwirkung* a3 = Add_Einw_To_List(m.get(), 1, 2, 1, 3, 3, "C", 0, nullptr);
    Lastfall* third = Add_Lf_To_Einw(a3, 1, 7, 7, "7", 0, nullptr, nullptr);
    Add_Lf_To_Einw(a3, 1, 50002, 1, "Imp", 0, nullptr, nullptr);
    // The running index counts load cases across all actions: A holds 0 and 1, the empty action B
    // adds none, and C starts at 2. The last valid index is 3.
    EXPECT_EQ(Get_Lf_At(m.get(), 2), third);
    EXPECT_EQ(Index_Of_Lf(m.get(), third), 2);
    EXPECT_EQ(Get_Lf_At(m.get(), 4), nullptr);
    EXPECT_EQ(Get_Lf_At(m.get(), -1), nullptr);
    EXPECT_EQ(Max_Lf_Id(m.get()), 7);  // imperfection load cases do not count
    EXPECT_EQ(Find_Lf_By_Id(m.get(), 50002)->head.name, "Imp");
    EXPECT_EQ(Find_Einw_By_Name(m.get(), "B"), Get_Einw_At(m.get(), 1));
    EXPECT_EQ(Find_Einw_By_Name(m.get(), nullptr), nullptr);

    EXPECT_EQ(Insert_Lf_At(a1, 3, Create_Lf(1, 9, 9, "", 0, nullptr, a1, nullptr)), 0);  // count + 1
    EXPECT_EQ(Insert_Lf_At(a1, 2, Create_Lf(1, 9, 9, "", 0, nullptr, a1, nullptr)), 1);  // = count appends
    EXPECT_EQ(Get_Lf_At_Index(a1, 2)->head.id, 9);
    // Swapping an entry with itself counts as success, while index 3 is outside the three entries
    // and changes nothing.
    EXPECT_EQ(Swap_Lf(a1, 1, 1), 1);
    EXPECT_EQ(Swap_Lf(a1, 0, 3), 0);
    // The ids are now 9, 2, 1.
    EXPECT_EQ(Swap_Lf(a1, 0, 2), 1);
    EXPECT_EQ(Get_Lf_At_Index(a1, 0)->head.id, 9);
    EXPECT_EQ(Remove_Lf_At(a1, 5), nullptr);
    EXPECT_EQ(Remove_Lf_At(a1, 0)->head.id, 9);
    EXPECT_EQ(Count_Lf(nullptr), 0);
}

// Imperfection n is the load case with the id 50000 + n; its number may
// carry the same offset.
TEST_F(LoadModelTest, ImperfectionNumbersFromIdAndFromNumber) {
    struct Case {
        int id, number, by_id, by_number;
    } cases[] = {
        {50003, 50007, 3, 7},  // imperfection 3, shown as number 7
        {50001, 50001, 1, 1},
        {50000, 50000, -1, -1},  // the base itself is no imperfection
        {5, 50007, -1, -1},      // an ordinary load case, whatever its number
    };
    for (const Case& c : cases) {
        auto lf = Create_Lf(1, c.id, c.number, "", 0, nullptr, nullptr, nullptr);
        // The id alone decides whether a load case is an imperfection; the number is looked at
        // only after that. So 50007 gives 7 with the id 50003 but −1 with the id 5.
        EXPECT_EQ(Get_Imperfection_Number(lf.get()), c.by_id) << c.id;
        EXPECT_EQ(Get_Imperfection_Number_Of_Value(lf.get()), c.by_number) << c.id;
    }
    EXPECT_EQ(Get_Imperfection_Number(nullptr), -1);
    EXPECT_EQ(Get_Imperfection_Number_Of_Value(nullptr), -1);
}

TEST_F(LoadModelTest, CopyWithThePermanentSumLeavesOutPermanentActions) {
    auto m = Walk_Model();
    // Taking the sum along replaces the permanent actions it was built from, so only Q remains in
    // the list; otherwise their loads would be there twice.
    auto copy = Copy_LoadModel(m.get(), nullptr, nullptr, COPY_PERMANENT_SUM);
    ASSERT_TRUE(copy);
    ASSERT_EQ(Count_Einw(copy.get()), 1);
    EXPECT_EQ(Get_Einw_At(copy.get(), 0)->head.name, "Q");
    ASSERT_TRUE(copy->permanent_sum);
    // The default converter makes fresh payloads through the new types.
    EXPECT_EQ(Count_Lastbild(Get_Lf_At_Index(copy->permanent_sum.get(), 0)), 2);

    // COPY_KEEP_PERMANENT overrides that replacement, and G stays beside the sum.
    auto all = Copy_LoadModel(m.get(), nullptr, nullptr, COPY_PERMANENT_SUM | COPY_KEEP_PERMANENT);
    EXPECT_EQ(Count_Einw(all.get()), 2);
    auto none = Copy_LoadModel(m.get(), nullptr, nullptr, COPY_NO_ACTIONS);
    EXPECT_EQ(Count_Einw(none.get()), 0);
    // Helper pictures in place of the split load case's own.
    auto helpers = Copy_LoadModel(m.get(), nullptr, nullptr, COPY_HELPER_PICTURES);
    EXPECT_EQ(Count_Lastbild(Get_Lf_At(helpers.get(), 0)), 1);
    // One helper picture plus one own picture.
    auto both = Copy_LoadModel(m.get(), nullptr, nullptr, COPY_HELPER_PICTURES | COPY_OWN_PICTURES_TOO);
    EXPECT_EQ(Count_Lastbild(Get_Lf_At(both.get(), 0)), 2);
}

TEST_F(LoadModelTest, CopyKeepsFolderTreeAndLoadCaseFolders) {
    auto m = Read_From_String(Current_Layout);
    ASSERT_TRUE(m);
    // Only the last converter is set. It clones the payload and ignores both types, because the
    // default makes fresh payloads, whose values would not match the source text.
    const PayloadConverters clone{nullptr, nullptr, nullptr,
                                  [](const TypePayload* d, const TypeOps*, const TypeOps*) {
                                      return Clone_Test_Payload(d);
                                  }};
    auto copy = Copy_LoadModel(m.get(), nullptr, &clone, 0);
    ASSERT_TRUE(copy);
    // Comments are not copied.
    std::string expected = Current_Layout;
    // Besides the comment lines, the mark behind the number in the head line must change from 1 to
    // 0, since it announces the comment to the reader.
    const std::string comment = " 1 1\nTXB11\n" + Quoted("zwei\x01Zeilen") + "\n#EOC\n";
    expected.replace(expected.find(comment), comment.size(), " 1 0\n");
    EXPECT_EQ(Write_To_String(copy.get()), expected);
}

}  // namespace

namespace {

TEST_F(LoadModelTest, WritingWithReplacedTypes) {
    auto model = Read_From_String(Current_Layout);
    ASSERT_TRUE(model);
    // Pictures written without type: "0" and no payload line; the rest as is.
    const LoadTypeHooks no_pictures{Get_Default_Einw_Type, Get_Default_LfOrdner_Type, Get_Default_Lf_Type, nullptr};
    auto f = Empty_Stream();
    ASSERT_EQ(Write_LoadModel_With_Hooks(f.get(), model.get(), &no_pictures), 1);
    const std::string text = Contents(f.get());
    // 1.500000 occurs only in the payload of the first picture, so its absence shows that no
    // payload was written.
    EXPECT_EQ(text.find("1.500000"), std::string::npos);
    EXPECT_NE(text.find(Quoted("G1")), std::string::npos);
    EXPECT_EQ(Loads_State().Write_Type_Hooks, nullptr);  // removed again
    // Read back under a table without picture types: untyped pictures.
    const LoadTypeHooks none{nullptr, nullptr, nullptr, [](int) -> const TypeOps* { return nullptr; }};
    // The original text still has picture types and payload lines, which a reader without picture
    // types does not consume.
    auto in = Stream_With(Current_Layout);
    EXPECT_FALSE(Read_LoadModel_With_Hooks(in.get(), &none));  // the payload lines cannot be read as counts
    auto plain = Stream_With(text);
    auto back = Read_LoadModel_With_Hooks(plain.get(), &none);
    ASSERT_TRUE(back);
    // The picture itself survives without its type, so the number of pictures in a load case is
    // kept.
    EXPECT_EQ(Get_Lastbild_At(Get_Lf_At(back.get(), 0), 0)->type, nullptr);
    EXPECT_EQ(Loads_State().Load_Type_Hooks, nullptr);
}

}  // namespace
