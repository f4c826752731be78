// The checks exchange block between the calculation side and the editor.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/textfile.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_block.h"
#include "checkset/xnchw_block.h"
#include "ck_fixture.h"
#include "combination/nchw_payloads.h"
#include "loads/loadmodel.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "platform/files.h"
#include "support/fuzz_streams.h"

namespace {

// Type 221 has three option lines, but the two A lines share position 2 and form one radio group,
// so a check of this type holds two option values. Type 222 has no options and is the known
// neighbour of the unknown type 999 in the EditorVersions cases.
const char* Def221 =
    "«»\n221 4 1 1 1 1 0 0 2 2 1\n«Tragfähigkeit» «B» «XK»\n0 0 0\n"
    "1 L 1 # 10 «Biegung»\n2 A 0 4 1 # 10 «a»\n2 A 0 4 2 # 10 «b»\n-1\n0\n1.0\n"
    "222 4 1 1 2 2 1 1 2 2 1\n«Durchbiegung» «B» «XK»\n0 0 0\n-1\n0\n1.0\n";

// Puts the check types of Def221 and a small load model into the global state, against which type
// ids, actions and load cases in a block are resolved. Build_Set is a separate step, because tests
// that feed literal blocks start without a set.
class Exchange : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Install_Check_Data_Types();
        Install_LkomGen_Type();
        // After a fatal failure in SetUp googletest skips the test body, so no test runs without
        // the definitions.
        ASSERT_EQ(load_def(Def221), 1);
        auto m = Create_LoadModel();
        Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
        Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
        Add_Lf_To_Einw(q, 1, 2, 2, "q1", 0, nullptr, nullptr);
        // The block carries load case 50003 as -3. The round trip and the test with an unresolved
        // row both depend on it.
        Add_Lf_To_Einw(q, 1, 50003, 3, "Imp3", 0, nullptr, nullptr);
        Einwirkung* a = Add_Einw_To_List(m.get(), 1, 6, 1, 3, 3, "A", 0, nullptr);
        Add_Lf_To_Einw(a, 1, 4, 4, "a1", 0, nullptr, nullptr);
        // Ownership moves to the global state here; Build_Set finds the actions and load cases
        // through it by id.
        Einw_Action_List() = std::move(m);
    }
    void TearDown() override {
        Component_Check_Types() = ComponentCheckTypes{};
        ::unsetenv("DATA");
        CheckLib::TearDown();
    }
    // A calculation-side set: one check with a standard extremisation rule
    // over two actions, a load collective with an imperfection, and a rule
    // of kind 100.
    void Build_Set() {
        // The set stays under local ownership until it is complete. The pointers c, l and x below
        // point into it and own nothing.
        auto set = Create_NchwCheckSet();
        const LoadModel* m = Einw_Action_List().get();
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, 7, 1, Cp850("Tragfähigkeit"), 221, nullptr);
        ASSERT_NE(Get_Nchw_Data(c), nullptr);
        // The editor shows these values as optionValue[0] = 1 and optionValue[1] = 2, the latter
        // for the radio group.
        Get_Nchw_Data(c)->ints[0] = 1;
        Get_Nchw_Data(c)->ints[1] = 2;
        // The two sides cross over: this CalcLkom arrives in the editor's extrs, and the CalcExtr
        // further down arrives in its lkoms.
        CalcLkom* l = Add_New_CalcLkom(c, LKOM_EDITOR_FLAG | TERM_ACTION, 3, 1, "Standard");
        Add_CalcLkom_Entry(l, TERM_ACTION, Find_Einw_By_Id(m, 1), 1.0, 1.35, 1.0, 1.0);
        // The factors are gammaInf, gammaSup, psiSub and psiDom in this order; the round trip
        // finds them again as 0.0, 1.5, 0.7 and 1.0.
        Add_CalcLkom_Entry(l, TERM_ACTION, Find_Einw_By_Id(m, 2), 0.0, 1.5, 0.7, 1.0);
        CalcExtr* x = Add_New_CalcExtr(c, TERM_LOAD_CASE, 4, 1, "LK 1");
        Add_CalcExtr_Entry(x, TERM_LOAD_CASE, Find_Lf_By_Id(m, 1), 1.35, 1.0);
        // The block holds 0.123456789 as 0.123457, ahead of the 1.0 that is passed first here.
        Add_CalcExtr_Entry(x, TERM_LOAD_CASE, Find_Lf_By_Id(m, 50003), 1.0, 0.123456789);
        auto data = New_LkomGen_Rule_Data_Sized(1, 1, 1, 0);
        data->entries[0] = {1, 2, 3, 4};
        data->rows[0] = {1, 0, {1.23456, 2, 3, 4}};
        data->rows[1] = {2, 1, {5, 6, 7, 8}};
        // No generator has run, so 6 is merely a stored count. Finding it again as n_collectives
        // shows that the exchange carries the number and does not count afresh.
        data->generated = 6;
        // The data belongs to the rule after the move, so it has to be filled in before this call.
        Add_New_CalcLkomGen(c, 0, 9, 1, "Generierung", 100, std::move(data));
        c->head.text = "Kommentar\nzweite Zeile";
        Nchw_Check_Set() = std::move(set);
    }
};

// Follows the chain a1, b1, a2, b2, a3, where a is the calculation side's text and b the editor's.
// a1 is not compared with a2, because the first pass may change the text: the editor pads names
// and puts the type's own rule and kind in place of -1. From then on each side must reproduce its
// text byte for byte.
TEST_F(Exchange, ARoundTripThroughTheEditorIsStableAfterTheFirstPass) {
    Build_Set();
    const std::string a1 = Written(Write_Nchw_Block);
    Read_XNchw_Block(Stream_Of(a1).get());
    ASSERT_EQ(Count_Nchw(), 1);
    const Nchw& c = *Nchw_List()[0];
    // The name takes 13 bytes in code page 850, so 37 blanks follow.
    EXPECT_EQ(c.name, Cp850("Tragfähigkeit") + std::string(50 - Cp850("Tragfähigkeit").size(), ' '));
    EXPECT_EQ(c.optionValue[0], 1);  // position 1
    EXPECT_EQ(c.optionValue[1], 2);  // the radio group at position 2
    ASSERT_EQ(c.extrCount(), 1);
    const NchwExtr& e = *c.extrs[0];
    EXPECT_EQ(e.kind, 1);
    EXPECT_EQ(e.rule, 2);          // −1 replaced by the type's rule
    EXPECT_EQ(e.checkKind, 1);     // −1 replaced by the type's kind
    EXPECT_EQ(e.stdCombination, 0);
    EXPECT_EQ(e.name.size(), 30u);
    ASSERT_EQ(e.rowCount(), 2);
    EXPECT_EQ(e.rows[1].number, 2);
    EXPECT_DOUBLE_EQ(e.rows[1].psiDom, 1.0);
    EXPECT_DOUBLE_EQ(e.rows[1].psiSub, 0.7);
    EXPECT_DOUBLE_EQ(e.rows[1].gammaSup, 1.5);
    EXPECT_DOUBLE_EQ(e.rows[1].gammaInf, 0.0);
    ASSERT_EQ(c.lkomCount(), 1);
    EXPECT_EQ(c.lkoms[0]->rows[1].number, -3);
    EXPECT_EQ(c.lkoms[0]->rows[1].refKind, 1);
    ASSERT_EQ(c.genCount(), 1);
    EXPECT_EQ(c.gens[0]->n_collectives, 6);
    EXPECT_EQ(c.gens[0]->einw_rows.size(), 1u);
    EXPECT_EQ(c.comment, std::optional<std::string>("Kommentar\nzweite Zeile"));

    const std::string b1 = Written(Write_XNchw_Block);
    // Replaces the set made by Build_Set, so that a2 stems from the editor's text alone.
    ASSERT_EQ(Read_Nchw_Block(Stream_Of(b1).get()), 1);
    const std::string a2 = Written(Write_Nchw_Block);
    Read_XNchw_Block(Stream_Of(a2).get());
    const std::string b2 = Written(Write_XNchw_Block);
    ASSERT_EQ(Read_Nchw_Block(Stream_Of(b2).get()), 1);
    const std::string a3 = Written(Write_Nchw_Block);
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(a2, a3);
    // The factors pass through single precision and four decimals.
    EXPECT_NE(a2.find("1 0 1.2346 2.0000 3.0000 4.0000\n"), std::string::npos) << a2;
    // Factors of a load collective keep six decimals, those of the generation rows only four.
    EXPECT_NE(a2.find(" -3 1 0.123457 1.000000\n"), std::string::npos) << a2;
}

// Changes values directly on the editor's objects and sends them through the calculation side and
// back. A field that the calculation side loses on reading or writing would not come back with its
// changed value in d.
TEST_F(Exchange, EditorSideFieldsTravelThroughTheItemTable) {
    Build_Set();
    Read_XNchw_Block(Stream_Of(Written(Write_Nchw_Block)).get());
    Nchw& c = *Nchw_List()[0];
    c.extrs[0]->extra = {5, 6};
    c.extrs[0]->basis = 0;
    c.lkoms[0]->rows[0].refKind = 7;
    c.lkoms[0]->combination = 4;
    ASSERT_EQ(Read_Nchw_Block(Stream_Of(Written(Write_XNchw_Block)).get()), 1);
    Read_XNchw_Block(Stream_Of(Written(Write_Nchw_Block)).get());
    const Nchw& d = *Nchw_List()[0];
    EXPECT_EQ(d.extrs[0]->extra, (std::array<int, 2>{5, 6}));
    EXPECT_EQ(d.lkoms[0]->rows[0].refKind, 7);
    EXPECT_EQ(d.lkoms[0]->combination, 4);
    // Nothing has set objectMode, so zeros show that the values above did not end up in it.
    EXPECT_EQ(d.objectMode, (std::array<int, 3>{0, 0, 0}));
}

// The global set may be replaced only once the whole block has been resolved. Comparing the
// pointers proves that the very same object is still in place, which an equal copy would not
// satisfy.
TEST_F(Exchange, AnUnresolvedRowLeavesThePreviousSet) {
    Build_Set();
    const NchwCheckSet* before = Nchw_Check_Set().get();
    std::string block = Written(Write_Nchw_Block);
    const auto at = block.find(" -3 1 ");
    // With npos, replace would throw std::out_of_range; the assert ends the test with a plain
    // failure first.
    ASSERT_NE(at, std::string::npos);
    // -9 would be an imperfection with number 9, which the load model does not have. The new text
    // is as long as the old one and has the same form, so only the lookup can fail.
    block.replace(at, 6, " -9 1 ");
    EXPECT_EQ(Read_Nchw_Block(Stream_Of(block).get()), 0);
    EXPECT_EQ(Nchw_Check_Set().get(), before);
}

struct CalcVersionCase {
    // Becomes part of the test name, for which googletest accepts only letters, digits and
    // underscores.
    const char* name;
    int version;
    const char* block;  // after the keyword line
    // -1 means that the reader must refuse the block; gens is then not looked at.
    int checks;
    int gens;
};

class CalcVersions : public Exchange, public ::testing::WithParamInterface<CalcVersionCase> {};

// Puts the keyword line and the version number in front of the body, so one body can be tried
// under several versions. The whole text is converted at once, because the quotes around names
// must reach the reader as code page 850 bytes.
TEST_P(CalcVersions, Read) {
    const CalcVersionCase& v = GetParam();
    const std::string text = std::string("\nNACHWEISE-2003 1\n") + std::to_string(v.version) + "\n" + v.block;
    const int ok = Read_Nchw_Block(Stream_Of(Cp850(text)).get());
    EXPECT_EQ(ok, v.checks >= 0 ? 1 : 0);
    if (v.checks >= 0) {
        // Asserted rather than expected, since the next lines go through the set.
        ASSERT_TRUE(Nchw_Check_Set());
        ASSERT_EQ(Count_CalcNchw(Nchw_Check_Set().get()), v.checks);
        EXPECT_EQ(Count_CalcNchw_LkomGen(Get_CalcNchw_At(Nchw_Check_Set().get(), 0)), v.gens);
    }
}

// In version 3 ten numbers stand before the name of the generation rule, and no text block follows
// its rows.
const char* Gen_V3 = " 1 221 1 0 0 1 0 0 0 «C»\n 0 0 0\n0\n"
                     "5 2 1 -1 -1 -1 0 0 0 1 «G»\n1 1 0 0\n0 1 1 1 0\n1 0 1 1 1 1\nSnow: 0\n";
// Version 4 has an eleventh number before the rule's name.
const char* Gen_V4 = " 1 221 1 0 0 1 0 0 0 «C»\n 0 0 0\n0\n"
                     "5 2 1 -1 -1 -1 0 0 0 1 0 «G»\n1 1 0 0\n0 1 1 1 0\n1 0 1 1 1 1\nSnow: 0\n";
// Version 5 adds TXB0, a text block of length 0, after the rule's rows.
const char* Gen_V5 = " 1 221 1 0 0 1 0 0 0 «C»\n 0 0 0\n0\n"
                     "5 2 1 -1 -1 -1 0 0 0 1 0 «G»\n1 1 0 0\n0 1 1 1 0\n1 0 1 1 1 1\nTXB0\nSnow: 0\n";

// V2 and V6 reuse bodies that are accepted as versions 3 and 5, so the version number alone causes
// the refusal. Short breaks off after two of the three numbers in the line below the check's name.
INSTANTIATE_TEST_SUITE_P(Versions, CalcVersions,
                         ::testing::Values(CalcVersionCase{"V3", 3, Gen_V3, 1, 1}, CalcVersionCase{"V4", 4, Gen_V4, 1, 1},
                                           CalcVersionCase{"V5", 5, Gen_V5, 1, 1}, CalcVersionCase{"V2", 2, Gen_V3, -1, 0},
                                           CalcVersionCase{"V6", 6, Gen_V5, -1, 0},
                                           CalcVersionCase{"Short", 5, " 1 221 1 0 0 1 0 0 0 «C»\n 0 0", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EditorCase {
    const char* name;
    // Holds the entire block, unlike CalcVersionCase, because the oldest form has another keyword
    // and no version line.
    std::string text;
    int checks;
    // Compared only if a check is expected, and generation_factors only if a rule is expected as
    // well.
    int gens;
    int generation_factors;
};

class EditorVersions : public Exchange, public ::testing::WithParamInterface<EditorCase> {};

// Judges the reader by the list it leaves, because a block that breaks off or has no keyword must
// also end in a definite list.
TEST_P(EditorVersions, Read) {
    const EditorCase& v = GetParam();
    Read_XNchw_Block(Stream_Of(Cp850(v.text)).get());
    ASSERT_EQ(Count_Nchw(), v.checks);
    if (v.checks) {
        EXPECT_EQ(Nchw_List()[0]->genCount(), v.gens);
        if (v.gens) {
            EXPECT_EQ(Nchw_List()[0]->gens[0]->einw_rows.size(), static_cast<std::size_t>(v.generation_factors));
        }
    }
}

// Version 2 is read here although the calculation side refuses it; its rule has no factor rows,
// hence one rule and 0 factors. In UnknownType the check of type 999 is skipped together with its
// lines and the check of type 222 behind it is still found, so one of two remains.
// UnknownTypeBrokenOff ends inside a row of the skipped check and leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Versions, EditorVersions,
    ::testing::Values(
        EditorCase{"V1", "\nNACHWEISE-2001 1\n 1 221 1 0 0 0 0 0 «C»\n 0 0 0\n0\nSnow: 1\n", 1, 0, 0},
        EditorCase{"V2", "\nNACHWEISE-2003 1\n2\n 1 221 1 0 0 1 0 0 0 «C»\n 0 0 0\n0\n"
                         "5 2 1 -1 -1 -1 0 0 0 1 «G»\n1 1 0 0\nSnow: 0\n",
                   1, 1, 0},
        EditorCase{"V3", std::string("\nNACHWEISE-2003 1\n3\n") + Gen_V3, 1, 1, 1},
        EditorCase{"V4", std::string("\nNACHWEISE-2003 1\n4\n") + Gen_V4, 1, 1, 1},
        EditorCase{"V5", std::string("\nNACHWEISE-2003 1\n5\n") + Gen_V5, 1, 1, 1},
        EditorCase{"UnknownType", "\nNACHWEISE-2003 2\n5\n 1 999 1 0 0 0 0 0 0 «X»\n 0 0 0\n0\nTXB0\n"
                                  " 2 222 1 0 0 0 0 0 0 «Y»\n 0 0 0\n0\nTXB0\nSnow: 0\n",
                   1, 0, 0},
        EditorCase{"UnknownTypeBrokenOff", "\nNACHWEISE-2003 1\n5\n 1 999 1 1 0 0 0 0 0 «X»\n 0 0 0\n0\n"
                                           " 1 2 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «E»\n 1 1 x\n",
                   0, 0, 0},
        EditorCase{"NoKeyword", "nichts\n", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The rule announces two rows, of which the first is good and the second is x. The check and the
// rule stay, but the rule then has 0 rows, not 1: its rows are taken together or not at all.
TEST_F(Exchange, TheEditorKeepsWhatItReadUpToADamagedRow) {
    Read_XNchw_Block(Stream_Of(Cp850("\nNACHWEISE-2003 2\n5\n 1 221 1 1 0 0 0 0 0 «C»\n 0 0 0\n0\n"
                                  " 1 2 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «E»\n 1 1 1 1 1\n x\n"))
                        .get());
    ASSERT_EQ(Count_Nchw(), 1);
    ASSERT_EQ(Nchw_List()[0]->extrCount(), 1);
    EXPECT_EQ(Nchw_List()[0]->extrs[0]->rowCount(), 0);
    // The type's rule 2 has replaced the -1 even though the rows were lost.
    EXPECT_EQ(Nchw_List()[0]->extrs[0]->rule, 2);
}

// What the block cannot carry whole is refused, naming the field and its
// limit, and no check of the block is taken: a name longer than the editor
// reads, a name whose closing quote is missing at the end of the data, a
// comment longer than a text block. A name wider than the editor's field
// (here 60 bytes) is no refusal: the calculation side keeps it whole.
TEST_F(Exchange, TheEditorRefusesNamesAndCommentsItCannotKeepWhole) {
    // Ends just before the name, so that each case can append one of its own, closed or unclosed.
    const std::string head = "\nNACHWEISE-2003 1\n5\n 1 221 1 0 0 0 0 0 0 ";
    const std::string tail = "\n 0 0 0\n0\n";
    // Literals are split after a hex escape because the escape takes in every hex digit that
    // follows: \xAE directly before C would be read as one number. 256 bytes is one more than the
    // limit of 255. The last case announces 100000001 characters and supplies one, so the
    // announced length must be enough for the refusal.
    const struct {
        const char* label;
        std::string block;
        bool whole;
        const char* refusal;
    } cases[] = {
        {"name of 60 bytes", head + "\xAE" + std::string(60, 'n') + "\xAF" + tail + "TXB0\nSnow: 0\n", true, ""},
        {"name of 256 bytes", head + "\xAE" + std::string(256, 'n') + "\xAF" + tail + "TXB0\nSnow: 0\n", false,
         "Name des Nachweises l\x84nger als 255 Zeichen: nnnnn"},
        {"name unclosed at the end", head + "\xAE" "Tragf", false,
         "Name des Nachweises ohne schlie\xE1" "endes Anf\x81hrungszeichen"},
        {"comment longer than a text block", head + "\xAE" "C\xAF" + tail + "TXB100000001\n\xAE" "x\xAF\n", false,
         "Kommentar l\x84nger als 10000000 Zeichen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The refusal is global, so without this a case would start with the message of the one
        // before.
        Clear_Read_Refusal();
        EXPECT_EQ(Read_XNchw_Block(Stream_Of(c.block).get()), c.whole);
        EXPECT_EQ(Count_Nchw(), c.whole ? 1 : 0);
        // rfind from position 0 tests for a prefix; the message may go on after the part given in
        // the table.
        EXPECT_EQ(Read_Refusal().rfind(c.refusal, 0), 0u) << Read_Refusal();
    }
}

TEST_F(Exchange, SettingsLinesAndTheAutomaticRuleSwitchSurviveTheCalculationSide) {
    Build_Set();
    Nchw_Global_Settings().autoExtrRules = 5;
    Nchw_Global_Settings().kdef = 0.8;
    Read_XNchw_Block(Stream_Of(Written(Write_Nchw_Block)).get());
    EXPECT_EQ(Nchw_Global_Settings().autoExtrRules, 5);
    // Set again so that the editor's block carries 0.8 whatever the read above has left in the
    // settings.
    Nchw_Global_Settings().kdef = 0.8;
    Snow_Above_1000m() = 1;
    ASSERT_EQ(Read_Nchw_Block(Stream_Of(Written(Write_XNchw_Block)).get()), 1);
    // The cast yields null for absent data and for data of another type, so the assert covers both
    // before p is used.
    const auto* p = dynamic_cast<const NchwParam*>(Nchw_Check_Set()->data.get());
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->kdef, 0.8);
    EXPECT_EQ(p->snow_above_1000m, 1);
    // Bit 4 of the options tells the calculation side that the site lies above 1000 m.
    EXPECT_EQ(Nchw_Edit_Options() & 4, 4);
    // A value that is in neither block, so the 0.8 found afterwards must have come from the
    // calculation side's text.
    Nchw_Global_Settings().kdef = 0.6;
    Read_XNchw_Block(Stream_Of(Written(Write_Nchw_Block)).get());
    EXPECT_EQ(Nchw_Global_Settings().autoExtrRules, 5);
    EXPECT_DOUBLE_EQ(Nchw_Global_Settings().kdef, 0.8);
}

// A site not yet stated is read on the safe side, above 1000 m, by both
// sides of the exchange; the editor keeps it not stated.
TEST_F(Exchange, SnowNotYetSetMeansAboveThousandMetres) {
    // Starts with bit 4 clear, so only reading Snow: -1 can set it.
    Nchw_Edit_Options() = 0;
    ASSERT_EQ(Read_Nchw_Block(Stream_Of("\nNACHWEISE-2003 0\n5\nSnow: -1\n").get()), 1);
    EXPECT_EQ(Nchw_Edit_Options() & 4, 4);
    Snow_Above_1000m() = 0;
    Read_XNchw_Block(Stream_Of("\nNACHWEISE-2003 0\n5\nSnow: -1\n").get());
    EXPECT_EQ(Snow_Above_1000m(), -1);
}

// Without a hook the collectives of all checks share one series from 1000001. With the hook, check
// 1 gets 1 and 2, while check 2, for which it returns 0, stays on the common series. That series
// starts again with each block read, so check 2 gets 1000001 and not 1000003.
TEST_F(Exchange, NumberingCountersFollowTheHook) {
    // Serves as a printf format whose only %d is the check's id, so any other percent sign in it
    // would have to be doubled. The result is about 115 bytes and fits the buffers of 200.
    const std::string check = " %d 221 1 0 2 0 0 0 0 «C»\n 0 0 0\n0\n 1 0 -1 -1 0 0 -1 -1 -1 -1 0 0 «L»\n"
                              " 2 0 -1 -1 0 0 -1 -1 -1 -1 0 0 «L»\nTXB0\n";
    char a[200], b[200];
    std::snprintf(a, sizeof a, check.c_str(), 1);
    std::snprintf(b, sizeof b, check.c_str(), 2);
    const std::string block = std::string("\nNACHWEISE-2003 2\n5\n") + a + b + "Snow: 0\n";
    ASSERT_EQ(Read_Nchw_Block(Stream_Of(Cp850(block)).get()), 1);
    std::vector<int> numbers;
    for (auto& c : Nchw_Check_Set()->checks)
        for (auto& x : c->extrs) numbers.push_back(x->head.value);
    EXPECT_EQ(numbers, (std::vector<int>{1000001, 1000002, 1000003, 1000004}));
    Nchw_Exchange_State().Nchw_Number_Hook = [](const CalcNchw* c) { return c->head.id == 1 ? 1 : 0; };
    ASSERT_EQ(Read_Nchw_Block(Stream_Of(Cp850(block)).get()), 1);
    numbers.clear();
    for (auto& c : Nchw_Check_Set()->checks)
        for (auto& x : c->extrs) numbers.push_back(x->head.value);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 1000001, 1000002}));
}

TEST_F(Exchange, ArgsAndStateRoundTrip) {
    NchwEditArgs args;
    args.flags = 0x20;
    args.open = {3, 1, -1, 2};
    const std::string text = Written([&](std::FILE* f) { Write_XNchw_Args(f, &args); });
    // The flags 0x20 are written in decimal as 32; the second group of four was not set and goes
    // out as -1.
    EXPECT_EQ(text, "\nNACHWEISE-ARGS 0\n32\n3 1 -1 2\n-1 -1 -1 -1\n");
    auto back = Read_XNchw_Args(Stream_Of(text).get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->open, args.open);
    // With two of the four numbers the result is null, not a partly filled object.
    EXPECT_EQ(Read_XNchw_Args(Stream_Of("\nNACHWEISE-ARGS 0\n32\n3 1\n").get()), nullptr);
    EXPECT_EQ(Written([&](std::FILE* f) { Write_XNchw_Args(f, nullptr); }),
              "\nNACHWEISE-ARGS 0\n0\n-1 -1 -1 -1\n-1 -1 -1 -1\n");

    Set_Lkom_Limits(500, 400, 300, 200);
    Set_Nchw_Def_Filename("NACH1171.DEF");
    Set_Lkom_Limit(40, "BRTH");
    NchwEditState state;
    ASSERT_EQ(Save_XNchw_State(&state), 1);
    const std::string s = Written([&](std::FILE* f) { Write_XNchw_State(f, &state); });
    NchwEditState read;
    ASSERT_EQ(Read_XNchw_State(Stream_Of(s).get(), &read), 1);
    // Comparing the written texts covers each field that the writer puts out.
    EXPECT_EQ(Written([&](std::FILE* f) { Write_XNchw_State(f, &read); }), s);
    // Clears the limits and names set above, so the values checked next can only come from the
    // restore.
    Reset_Checkset_For_Tests();
    // Both names are longer than their fields: on restoring, 300 characters are cut to 32 and 60
    // to 42.
    read.defFile = std::string(300, 'd');
    read.programName = std::string(60, 'p');
    ASSERT_EQ(Restore_XNchw_State(&read), 1);
    EXPECT_EQ(Nchw_Type_State().Nchw_Lib_Def_Filename.size(), 32u);
    EXPECT_EQ(Nchw_Model_State().Lkom_Limit, 40);
    EXPECT_EQ(Nchw_Model_State().Lkom_Limit_Program.size(), 42u);
    int l[4];
    Get_Lkom_Limits(&l[0], &l[1], &l[2], &l[3]);
    EXPECT_EQ(l[0], 500);  // above the fourth limit: kept
    EXPECT_EQ(l[3], 200);
    EXPECT_EQ(Read_XNchw_State(Stream_Of("\nNACHWEISE-STATE 0\n25\n1 2\n").get(), &read), 0);
}

TEST_F(Exchange, GeneratorLimitsAndPresetsOfNewStandardRules) {
    // max_generated = b, middle = min(c, b), immediate = min(d, middle),
    // stored = a for a <= 0, else max(a, immediate); read back as stored,
    // generated, middle, immediate.
    struct Case {
        int in[4];
        int out[4];
    } cases[] = {
        {{5000, 5000, 2000, 2000}, {5000, 5000, 2000, 2000}},  // the start-up's values
        {{100, 5000, 2000, 3000}, {2000, 5000, 2000, 2000}},
        {{-1, 5000, 2000, 3000}, {-1, 5000, 2000, 2000}},
        {{0, 400, 300, 200}, {0, 400, 300, 200}},
        {{100, 50, 2000, 3000}, {100, 50, 50, 50}},
    };
    // For {100, 5000, 2000, 3000} middle is min(2000, 5000) = 2000, immediate is min(3000, 2000) =
    // 2000, and stored rises from 100 to 2000. For {100, 50, 2000, 3000} the 50 caps both middle
    // and immediate, and stored keeps its 100.
    for (const Case& c : cases) {
        Set_Lkom_Limits(c.in[0], c.in[1], c.in[2], c.in[3]);
        int l[4];
        Get_Lkom_Limits(&l[0], &l[1], &l[2], &l[3]);
        EXPECT_EQ((std::vector<int>(l, l + 4)), (std::vector<int>(c.out, c.out + 4))) << c.in[0] << " " << c.in[1];
        EXPECT_EQ(Lkom_Limits().max_generated, c.out[1]);
    }
    Get_Lkom_Limits(nullptr, nullptr, nullptr, nullptr);  // null pointers are skipped

    // A fresh state presets new standard rules with the main combinations,
    // nothing else (the leading action need not act unfavourably, so that
    // the permanent actions alone are among the collectives).
    Nchw_Generator_State() = NchwGeneratorState{};
    int p[5];
    Get_Gen_Rule_Defaults(&p[0], &p[1], &p[2], &p[3], &p[4]);
    EXPECT_EQ((std::vector<int>(p, p + 5)), (std::vector<int>{0, 0, 0, 0, 1}));
    Set_Gen_Rule_Defaults(1, 1, 1, 0, 0);
    NchwEditState state;
    ASSERT_EQ(Save_XNchw_State(&state), 1);
    EXPECT_EQ(state.generation, (std::array<int, 5>{1, 1, 1, 0, 0}));
    // The fourth value changes from 0 to 1, so one of the expectations below fails if the restore
    // writes nothing.
    state.generation = {0, 1, 0, 1, 0};
    ASSERT_EQ(Restore_XNchw_State(&state), 1);
    EXPECT_EQ(Nchw_Generator_State().default_several_imperf, 1);
    EXPECT_EQ(Nchw_Generator_State().default_lead_unfav, 1);
    EXPECT_EQ(Nchw_Generator_State().default_main_combs, 0);
}

}  // namespace

namespace {

TEST_F(Exchange, AKindHundredRuleIsNotGeneratedWhileItsBlockIsRead) {
    // Static, so that the lambda can reach it without a capture. It is set to 0 separately because
    // it outlives a repeated run of the test.
    static int generated = 0;
    generated = 0;
    // Counts the calls and sets bit 1 of the state in place of real generation, so the test sees
    // when the library asks for it.
    LkomGen_Hooks().generate = [](CalcLkomGen*, LkomGenRuleData* d, int) {
        ++generated;
        d->state |= 1;
        return 0;
    };
    Build_Set();
    ASSERT_EQ(Read_Nchw_Block(Stream_Of(Written(Write_Nchw_Block)).get()), 1);
    EXPECT_EQ(generated, 0);
    // Fetched from the new set, as the read has replaced the one from Build_Set.
    const CalcLkomGen* g = Get_CalcNchw_LkomGen(Get_CalcNchw_At(Nchw_Check_Set().get(), 0), 0);
    EXPECT_EQ(Get_LkomGen_Rule_Data(g)->generated, 6);  // the stored count
    // Asked afterwards, the rule is generated once.
    Run_NchwCheckSet_Type_Hook(g);
    Run_NchwCheckSet_Type_Hook(g);
    EXPECT_EQ(generated, 1);
}

}  // namespace
