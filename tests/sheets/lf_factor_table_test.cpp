// Factor tables per load case: the text form, the standard filling from the
// values per bridge folder category, the normalisation after an edit, and
// the sheet driven by a script.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "actions/xeinw.h"
#include "actions/xeinw_block.h"
#include "actions/xeinw_query.h"
#include "checkset/checkset_state.h"
#include "checkset/einw_block.h"
#include "combination/selection_lists.h"
#include "loads/loadmodel.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "sheets/lf_factor_table.h"

namespace {

// The text goes through a real temporary file because the reader takes a FILE*. The rewind puts
// the position back at the start, as reading would otherwise begin behind the text. The caller
// closes the stream, which also deletes the file.
std::FILE* Stream_Of(const std::string& text) {
    std::FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

// The code under test keeps its tables, lists, script and open sheets in global state, so the
// reset runs both before and after each test: no test inherits rows or a script from another,
// whatever the order.
class LfFactors : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Lf_Factor_State();
        Reset_Comb_List_State();
        Reset_Loads_State();
        Reset_XEinw_Globals();
        Reset_Checkset_State();
        Reset_Script();
        Reset_Prop_Sheets();
        Clear_Answers();
    }
    // Bridge folders (kind 1000, their category - 101 as data word): a
    // traffic action with two main lanes (116), two main-lane
    // surcharges (117), one tandem (118) and two load cases of category 123,
    // and a permanent action outside any bridge folder.
    static void Bridge_Model() {
        auto m = Create_LoadModel();
        Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
        Add_Lf_To_Einw(g, 1, 1, 1, "g", 0, nullptr, nullptr);
        Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Verkehr", 0, nullptr);
        // The data word is the category less 101, so 116 is stored as 15. Both lanes carry the
        // same word and differ in their numbers.
        Lastfallordner* lane1 = Add_LfOrdner_To_Einw(q, 1000, 116 - 101, 11, 1, "Spur 1", 0, nullptr, nullptr);
        Lastfallordner* lane2 = Add_LfOrdner_To_Einw(q, 1000, 116 - 101, 12, 2, "Spur 2", 0, nullptr, nullptr);
        Lastfallordner* over = Add_LfOrdner_To_Einw(q, 1000, 117 - 101, 13, 3, "Uber", 0, nullptr, nullptr);
        Lastfallordner* tandem = Add_LfOrdner_To_Einw(q, 1000, 118 - 101, 14, 4, "TS", 0, nullptr, nullptr);
        Lastfallordner* c123 = Add_LfOrdner_To_Einw(q, 1000, 123 - 101, 15, 5, "Sonder", 0, nullptr, nullptr);
        Add_Lf_To_Einw(q, 1, 2, 2, "l1", 0, nullptr, lane1);
        Add_Lf_To_Einw(q, 1, 3, 3, "l2", 0, nullptr, lane2);
        Add_Lf_To_Einw(q, 1, 4, 4, "u1", 0, nullptr, over);
        Add_Lf_To_Einw(q, 1, 5, 5, "t1", 0, nullptr, tandem);
        Add_Lf_To_Einw(q, 1, 6, 6, "s1", 0, nullptr, c123);
        Add_Lf_To_Einw(q, 1, 7, 7, "s2", 0, nullptr, c123);
        // The block writer is given nothing but the file, so the model has to stand in the global
        // action list before the call. Reading the block back then fills the XEinw side from it.
        Einw_Action_List() = std::move(m);
        std::FILE* f = std::tmpfile();
        ASSERT_TRUE(Write_Einw_Block(f));
        std::rewind(f);
        Read_XEinw_Block(f);
        std::fclose(f);
    }
    // Finds a row by load case number, not by position. Null means that the load case has no row,
    // which is how an inactive one appears in a table. The pointer leads into t.rows and lasts no
    // longer than they do.
    static const LfFactorRow* Row(const LfFactorTable& t, int number) {
        for (const LfFactorRow& r : t.rows)
            if (r.number == number) return &r;
        return nullptr;
    }
};

TEST_F(LfFactors, TextFormRoundTripsAndRefusesWhatNoWriterGives) {
    LfFactorTable t;
    t.type = LF_FACTOR_USER;
    // A row holds number, psi, gamma and factor. The factor is left at 0 on purpose: the text
    // carries psi and gamma alone, and the reader has to form 0.75 * 1.5 = 1.125 itself.
    t.rows = {{3, 0.75, 1.5, 0}, {8, 1.0, 1.35, 0}};
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Lf_Factor_Table(f, t), 1);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    // The head line gives the row count and then the type. Each row follows with its number and
    // two values of two decimals.
    EXPECT_EQ(text, " 2 0\n 3 0.75 1.50\n 8 1.00 1.35\n");
    std::rewind(f);
    auto back = Read_Lf_Factor_Table(f);
    std::fclose(f);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->rows.size(), 2u);
    EXPECT_DOUBLE_EQ(back->rows[0].factor, 0.75 * 1.5);
    EXPECT_EQ(back->rows[1].number, 8);

    struct Case {
        const char* text;
        bool read;
    };
    // An empty table with a valid type is read. Refused are a missing type, an empty text, a
    // negative count, the unknown type 7, a count of 2 with one row, a word in place of a number,
    // and a huge count with no rows behind it.
    for (const Case& c : {Case{" 0 1\n", true}, Case{" 1\n", false}, Case{"", false}, Case{" -1 0\n", false},
                          Case{" 1 7\n 1 1 1\n", false}, Case{" 2 0\n 1 1 1\n", false},
                          Case{" 1 0\n 1 x 1\n", false}, Case{" 999999999 0\n", false}}) {
        SCOPED_TRACE(c.text);
        std::FILE* g = Stream_Of(c.text);
        EXPECT_EQ(Read_Lf_Factor_Table(g) != nullptr, c.read);
        std::fclose(g);
    }
}

// psi and gamma_F per category; gamma_F of 117 shared by the two main
// lanes, of 118 by its one tandem, of 123 by its two load cases.
TEST_F(LfFactors, StandardFillingSharesTheFactorsOfAlternativeLanes) {
    Bridge_Model();
    EXPECT_FALSE(Build_Standard_Lf_Factor_Table()) << "no standard values given";

    // Indexed like the folders' data words, by category less 101. Categories not set below keep 0.
    double psi[30] = {}, gamma[30] = {};
    psi[116 - 101] = 0.75, gamma[116 - 101] = 1.5;
    psi[117 - 101] = 0.4, gamma[117 - 101] = 1.5;
    psi[118 - 101] = 1.0, gamma[118 - 101] = 1.35;
    psi[123 - 101] = 1.0, gamma[123 - 101] = 1.0;
    Set_Standard_Lf_Factors(30, psi, gamma);
    auto t = Build_Standard_Lf_Factor_Table();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, LF_FACTOR_STANDARD);
    EXPECT_EQ(Row(*t, 1), nullptr) << "no bridge folder: inactive";
    ASSERT_TRUE(Row(*t, 2));
    EXPECT_DOUBLE_EQ(Row(*t, 2)->factor, 0.75 * 1.5);
    // Load case 4 is alone in its folder, yet its gamma is 1.5 / 2 = 0.75, because the divisor is
    // the number of main lanes and not of its own load cases.
    EXPECT_DOUBLE_EQ(Row(*t, 4)->gamma, 1.5 / 2);
    EXPECT_DOUBLE_EQ(Row(*t, 5)->gamma, 1.35);
    // Here the load cases themselves share: gamma 1.0 / 2 = 0.5, times psi 1.0.
    EXPECT_DOUBLE_EQ(Row(*t, 6)->factor, 0.5);
    EXPECT_DOUBLE_EQ(Row(*t, 7)->factor, 0.5);
    // Load cases 2 to 7; load case 1 is left out altogether, not listed with a zero factor.
    EXPECT_EQ(t->rows.size(), 6u);

    // A user-defined table prepared: its load cases active with their values.
    LfFactorTable user;
    user.rows = {{1, 1.0, 1.35, 0}};
    auto prepared = Prepare_Lf_Factor_Table(std::make_unique<LfFactorTable>(user));
    ASSERT_TRUE(prepared);
    ASSERT_EQ(prepared->rows.size(), 1u);
    EXPECT_DOUBLE_EQ(prepared->rows[0].factor, 1.35);
    // Reset to standard gives the filling again; to user-defined nothing.
    EXPECT_EQ(Reset_Lf_Factor_Table(std::move(prepared), LF_FACTOR_STANDARD)->rows.size(), 6u);
    EXPECT_FALSE(Reset_Lf_Factor_Table(nullptr, LF_FACTOR_USER));
    // The shared state carries the requested type even though no table came back.
    EXPECT_EQ(Lf_Factor_State().type, LF_FACTOR_USER);
}

TEST_F(LfFactors, NormalisationByEditMode) {
    Bridge_Model();
    Fill_Comb_Lists_From_XEinw(0);
    Apply_Lf_Factor_Table(nullptr);
    auto& rows = Lf_Factor_State().Lf_Factor_Rows;
    // Row i and list entry i belong to the same load case; the entry's selected flag decides
    // whether the row is active.
    auto& lfs = Comb_List_State().Comb_Lf_List.entries;
    ASSERT_GE(rows.size(), 4u);
    struct Case {
        int mode;
        double psi, gamma, factor;  // entered
        double psi_out, gamma_out, factor_out;
    };
    // Mode 0 starts from psi and gamma: a 0 becomes 1 and the factor is their product, 0.7 * 1.5 =
    // 1.05, whatever was entered for it. Mode 1 starts from the factor and overwrites both others:
    // 0 becomes 1, a value below 1 goes to psi (0.8 and 1), one above 1 to gamma (1 and 1.35).
    const Case cases[] = {
        {0, 0.0, 1.5, 9, 1.0, 1.5, 1.5},  {0, 0.6, 0.0, 9, 0.6, 1.0, 0.6}, {0, 0.7, 1.5, 9, 0.7, 1.5, 1.05},
        {1, 9, 9, 0.0, 1.0, 1.0, 1.0},     {1, 9, 9, 0.8, 0.8, 1.0, 0.8},   {1, 9, 9, 1.35, 1.0, 1.35, 1.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.psi << " " << c.gamma << " " << c.factor);
        Lf_Factor_State().edit_mode = c.mode;
        lfs[0].selected = 1;
        rows[0] = {rows[0].number, c.psi, c.gamma, c.factor};
        lfs[1].selected = 0;
        // Zeros in an active row would turn into ones, so they show whether the inactive row was
        // touched.
        rows[1] = {rows[1].number, 0, 0, 0};
        Normalise_Lf_Factor_Rows();
        EXPECT_DOUBLE_EQ(rows[0].psi, c.psi_out);
        EXPECT_DOUBLE_EQ(rows[0].gamma, c.gamma_out);
        EXPECT_NEAR(rows[0].factor, c.factor_out, 1e-12);
        EXPECT_EQ(rows[1].psi, 0) << "inactive rows stay";
    }
}

// The sheet: load case 3 activated and given psi 0.5 and gamma_F 1.5, then
// OK: a user-defined table with that one row. Cancel gives the prepared table.
TEST_F(LfFactors, SheetEditsAndReturnsASnapshot) {
    Bridge_Model();
    // The script must be set before the call, since the sheet takes its input from it. The values
    // go to fields #10 and #11, while press 10 is OK and press 11, further down, is Cancel.
    Set_Script_Text("press 102\nset #10 0.5\nset #11 1.5\npress 10\n");
    auto t = Edit_Lf_Factor_Table(nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, LF_FACTOR_USER);
    ASSERT_EQ(t->rows.size(), 1u);
    EXPECT_EQ(t->rows[0].number, 3);
    EXPECT_DOUBLE_EQ(t->rows[0].factor, 0.75);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);

    Set_Script_Text("press 11\n");
    // Ownership of the table passes into the sheet, so t is empty afterwards and the result is the
    // one to look at.
    auto kept = Edit_Lf_Factor_Table(std::move(t));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rows.size(), 1u);
}

TEST_F(LfFactors, NoLoadCasesSaySo) {
    // With an empty model the call returns null and leaves no sheet open, so no script is needed
    // to close one.
    Einw_Action_List() = Create_LoadModel();
    EXPECT_FALSE(Edit_Lf_Factor_Table(nullptr));
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

}  // namespace
