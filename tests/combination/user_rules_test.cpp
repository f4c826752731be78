// User-defined extremisation rules and their design-situation warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comb_fixture.h"
#include "combination/user_rules.h"
#include "nad/nad_ec1.h"
#include "platform/messages.h"

namespace {

CombCheck Check_Type(int id, int rule = 2, int combination = 0) {
    return CombCheck{CombCheckType{id, 0, 1, combination, rule}, nullptr};
}

UserExtrSettings Settings(int rule, int kind, int combination = 1, int basis = 0, int variant = 0) {
    return UserExtrSettings{rule, basis, kind, combination, variant};
}

const std::string W1 =
    "[message]\n  Einwirkungen vom Typ \"Sonderlast\" bewirken\n  eine \"außergewöhnliche Bemessungssituation\"!";
const std::string Block_Lastfaelle =
    "\n   \n  ------- WARNUNG: -------\n  Es sind mehrere\n  Sonderlastfälle\n  ausgewählt !?!\n"
    "  -----------------------------";

}  // namespace

using UserRules = CombFixture;

TEST_F(UserRules, AccidentalSelectionsWarnAndTakeTheAccidentalTables) {
    // 1 permanent, 2 imposed, 3 and 4 accidental.
    Actions({{1, 1, 0}, {2, 2, 0}, {3, 99, 0}, {4, 99, 0}});
    for (int n : {1, 2, 3}) Find_Comb_Einw(n)->selected = 1;
    std::vector<ExtrFactorRow> rows = Build_User_Extr_Rows(Check_Type(121, 1), Settings(1, 1));
    ASSERT_EQ(rows.size(), 3u);
    Expect_Row(rows[0], 1, 1, 1, 1, 1);
    Expect_Row(rows[1], 2, 0.5, 0.3, 1, 0);   // DIN ψ1 / ψ2, accidental γ
    Expect_Row(rows[2], 3, 1, 1, 1, 1);
    ASSERT_EQ(Box_Count(), 1);
    EXPECT_EQ(Platform_Log_Entries()[0], W1);
    // The box's own bytes are code page 850 ("ä" 0x84, "ß" 0xE1).
    EXPECT_EQ(Current_Message_Lines().at(1), "eine \"au\xE1" "ergew\x94hnliche Bemessungssituation\"!");

    // Two accidental actions: the block is added.
    Platform_Log_Clear();
    Find_Comb_Einw(4)->selected = 1;
    Build_User_Extr_Rows(Check_Type(121, 1), Settings(1, 1));
    ASSERT_EQ(Box_Count(), 1);
    EXPECT_EQ(Platform_Log_Entries()[0], W1 + Block_Lastfaelle);

    // Eurocode: W5 with its own block.
    Platform_Log_Clear();
    rows = Build_User_Extr_Rows(Check_Type(221), Settings(2, 1));
    Expect_Row(rows[1], 2, 0.5, 0.3, 1, 0);
    EXPECT_EQ(Platform_Log_Entries().at(0),
              W1 + "\n   \n  ------- WARNUNG: -------\n  Es sind mehr als eine\n  Sonderlasteinwirkung\n"
                   "  ausgewählt !?!\n  -----------------------------");

    // DIN 18800: W7 and ψ 0.9 for every variable action.
    Platform_Log_Clear();
    rows = Build_User_Extr_Rows(Check_Type(5, 4), Settings(4, 1));
    Expect_Row(rows[1], 2, 0.9, 0.9, 1, 0);
    EXPECT_EQ(Boxes_Containing("eine \"außergewöhnliche Kombination\"!\n   \n  ------- WARNUNG"), 1);
}

TEST_F(UserRules, LoadCasesAsBasisCountEverySelectedLoadCase) {
    // 1 permanent, 2 accidental or earthquake with the load cases 201, 202
    // and 203. With load cases as the basis every selected load case is a
    // term of the rule of its own: several of one accidental action are
    // several accidental terms in one combination, and the block asks.
    const std::string W2 =
        "[message]\n  Einwirkungen vom Typ \"Erdbeben\" bewirken\n  eine \"Erdbeben-Bemessungssituation\"!";
    const std::string Block_Einwirkung =
        "\n   \n  ------- WARNUNG: -------\n  Es sind mehr als eine\n  Sonderlasteinwirkung\n  ausgewählt !?!\n"
        "  -----------------------------";
    const std::string Block_Erdbeben =
        "\n   \n  ------- WARNUNG: -------\n  Es sind mehrere\n  Erdbebenlastfälle\n  ausgewählt !?!\n"
        "  -----------------------------";
    struct Case {
        int category, rule, type_id, selected;
        std::string message;
    } cases[] = {
        {99, 1, 121, 3, W1 + Block_Lastfaelle},
        {99, 1, 121, 1, W1},
        {99, 2, 221, 2, W1 + Block_Einwirkung},
        {100, 1, 121, 2, W2 + Block_Erdbeben},
        {100, 2, 221, 1, W2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << ", rule " << c.rule << ", "
                                        << c.selected << " selected");
        Platform_Log_Clear();
        Actions({{1, 1, 0}, {2, c.category, 0}});
        More_Load_Case(202, 1);
        More_Load_Case(203, 1);
        Select_All_Load_Cases();
        int n = 0;
        for (CombLf& lf : Comb_List_State().Comb_Lf_List.entries)
            if (lf.number >= 201 && ++n > c.selected) lf.selected = 0;
        const std::vector<ExtrFactorRow> rows =
            Build_User_Extr_Rows(Check_Type(c.type_id, c.rule), Settings(c.rule, 1, 1, 1));
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(1 + c.selected));
        ASSERT_EQ(Box_Count(), 1);
        EXPECT_EQ(Platform_Log_Entries()[0], c.message);
    }
}

TEST_F(UserRules, EarthquakeServiceabilityAndFatigueSelections) {
    // 1 permanent, 2 imposed, 3 snow, 4 earthquake, 5 wind.
    Actions({{1, 1, 0}, {2, 2, 0}, {3, 2, 6}, {4, 100, 0}, {5, 2, 7}});
    Select_All_Actions();
    // Eurocode load-bearing with an earthquake: seismic tables, W2.
    std::vector<ExtrFactorRow> rows = Build_User_Extr_Rows(Check_Type(221), Settings(2, 1));
    ASSERT_EQ(rows.size(), 5u);
    Expect_Row(rows[1], 2, 0.3, 0.3, 1, 0);
    Expect_Row(rows[2], 3, 0.5, 0.5, 1, 0);   // snow 0.5 in the earthquake situation
    Expect_Row(rows[3], 4, 1, 1, 1, 1);
    EXPECT_EQ(Platform_Log_Entries().at(0),
              "[message]\n  Einwirkungen vom Typ \"Erdbeben\" bewirken\n  eine \"Erdbeben-Bemessungssituation\"!");

    // DIN 1055-100 serviceability with an earthquake only: no warning.
    Platform_Log_Clear();
    rows = Build_User_Extr_Rows(Check_Type(122, 1), Settings(1, 2, 2));
    Expect_Row(rows[1], 2, 0.5, 0.3, 1, 0);
    EXPECT_EQ(Box_Count(), 0);

    // Eurocode serviceability: W6; fatigue (43): W4 and fatigue rows.
    rows = Build_User_Extr_Rows(Check_Type(222), Settings(2, 2, 4));
    EXPECT_EQ(Platform_Log_Entries().at(0),
              "[message] Warnung:\n  Sonder- und Erdbebenlasten werden\n  beim Gebrauchstauglichkeitsnachweis\n"
              "  i.d.R. nicht angesetzt!");
    Platform_Log_Clear();
    rows = Build_User_Extr_Rows(Check_Type(43), Settings(2, 1));
    EXPECT_EQ(Platform_Log_Entries().at(0),
              "[message] Warnung:\n  Sonder- und Erdbebenlasten werden\n  beim Ermüdungsnachweis\n"
              "  i.d.R. nicht angesetzt!");
    Expect_Row(rows[1], 2, 0.5, 0.3, 1, 0);

    // A combination type other than 1, 2, 4: no rows, the warning shown.
    Platform_Log_Clear();
    EXPECT_TRUE(Build_User_Extr_Rows(Check_Type(222), Settings(2, 2, 3)).empty());
    EXPECT_EQ(Box_Count(), 1);
    // A γG variant above 2 yields no rows after W2.
    Platform_Log_Clear();
    EXPECT_TRUE(Build_User_Extr_Rows(Check_Type(121, 1), Settings(1, 1, 1, 0, 3)).empty());
    EXPECT_EQ(Box_Count(), 1);

    // Fire check 224 with the annex's wind option 2, no special action.
    Find_Comb_Einw(4)->selected = 0;
    Nad_Get_EC1_Tables()->option_wind = 2;
    rows = Build_User_Extr_Rows(Check_Type(224), Settings(2, 1));
    Expect_Row(rows[3], 5, 0, 0, 1, 0);
}

TEST_F(UserRules, SilencingIsRestoredAfterUse) {
    Actions({{1, 1, 0}, {2, 99, 0}});
    Select_All_Actions();
    std::vector<ExtrFactorRow> quiet_rows;
    {
        QuietCombWarnings outer;
        {
            QuietCombWarnings inner;
            quiet_rows = Build_User_Extr_Rows(Check_Type(221), Settings(2, 1));
        }
        // An inner silencing ends without ending the outer one.
        EXPECT_EQ(Comb_Rule_Flags().Comb_Quiet_Warnings, 1);
        Build_User_Extr_Rows(Check_Type(221), Settings(2, 1));
    }
    EXPECT_EQ(Box_Count(), 0);
    EXPECT_EQ(Comb_Rule_Flags().Comb_Quiet_Warnings, 0);
    // Afterwards warnings show again, with the same rows.
    EXPECT_EQ(Build_User_Extr_Rows(Check_Type(221), Settings(2, 1)), quiet_rows);
    EXPECT_EQ(Box_Count(), 1);
}

TEST_F(UserRules, ForcedAccidentalSituationAndUnclassifiedActions) {
    Actions({{1, 1, 0}, {2, 2, 0}, {3, 0, 0}});
    Select_All_Actions();
    Comb_Rule_Flags().Force_Accidental_Situation = 1;
    std::vector<ExtrFactorRow> rows = Build_User_Extr_Rows(Check_Type(221), Settings(2, 1));
    ASSERT_EQ(rows.size(), 2u);
    Expect_Row(rows[1], 2, 0.5, 0.3, 1, 0);
    ASSERT_EQ(Box_Count(), 2);
    EXPECT_EQ(Platform_Log_Entries()[0], W1);   // W8: no block
    // The action without a category is named, not silently left out.
    EXPECT_EQ(Platform_Log_Entries()[1],
              "[message] Warnung:\n  Einwirkungen ohne Kategorie\n  werden nicht berücksichtigt:\n  3");
    // Load cases (basis 1) are not forced.
    Platform_Log_Clear();
    Select_All_Load_Cases();
    rows = Build_User_Extr_Rows(Check_Type(221), Settings(2, 1, 1, 1));
    Expect_Row(rows[1], 201, 1, 0.7, 1.5, 0);
    EXPECT_EQ(Boxes_Containing("Lastfälle von Einwirkungen ohne Kategorie"), 1);
}

TEST_F(UserRules, ChecksOfBridgeRulesGetBridgeRows) {
    Actions({{1, 1, 0}});
    Select_All_Load_Cases();
    // Outside bridge folders every factor is 0, whatever the settings say.
    const std::vector<ExtrFactorRow> rows = Build_User_Extr_Rows(Check_Type(31, 32), Settings(1, 1));
    ASSERT_EQ(rows.size(), 1u);
    Expect_Row(rows[0], 101, 0, 0, 0, 0);
}
