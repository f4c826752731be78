// The national-annex chapters of the print list (load factors and timber
// parameters) and the row flags that select their groups of rows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "nad/nad_entry_hooks.h"
#include "nad/nad_prints.h"
#include "nad_fixture.h"
#include "printlist/kav_render.h"
#include "printlist/kav_stream.h"

namespace {

std::string Golden_Path(const std::string& name) {
    return (std::filesystem::path(BRTH_TEST_DIR) / "golden" / name).string();
}

// Binary mode keeps the code page bytes and line ends as they are. A file that can't be opened
// yields an empty string, so a missing golden file shows up as a text mismatch in Golden.
std::string Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class NadPrints : public NadTree {
protected:
    void SetUp() override {
        NadTree::SetUp();
        Ship("Deutschland");
    }
    // The list is rebuilt before the name is set and activated. The result of Nad_Activate is
    // dropped on purpose of the callers: it is 0 for "EC-Standardparameter" when no Standard.NAD
    // exists, although the built-in values are then in force. A test that depends on one set
    // asserts the code of a block instead.
    static void Activate(const char* name) {
        Nad_Init_List();
        Nad_Set_Active_Name(name);
        Nad_Activate();
    }
    // Each call prints into a stream of its own, so the text holds exactly one chapter and two
    // prints can be compared as whole strings.
    static std::string Printed(void (*chapter)(KavStream*)) {
        KavStream s;
        chapter(&s);
        return s.Text();
    }
    // The print equals its golden file, which was checked by hand; it is
    // rewritten with BRTH_UPDATE_GOLDEN set. The print renders.
    void Golden(const std::string& name, const std::string& text) {
        const std::string path = Golden_Path(name);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Read_File opens it below.
        if (std::getenv("BRTH_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(text, Read_File(path)) << name;
        EXPECT_TRUE(Kav_Render_Html_Text(text, root.string(), (root / (name + ".html")).string(), name)) << name;
    }
};

// Both \xCE escapes end by themselves, since neither the backslash nor r is a hex digit. The
// constant ends just before the value, so a search can append the expected number, as in Kcr +
// "0.50".
const std::string Kcr = "k\xCE\\cr\xCEr = ";

TEST_F(NadPrints, TimberChapterOfTheStandardAndTheGermanSets) {
    Activate("EC-Standardparameter");
    const std::string standard = Printed(Nad_Print_EC5_Params);
    Golden("ec5_standard.kav", standard);
    // EN 1995-1-1 crack factors 0.67 and 1.0 after the clause table, no
    // national clauses.
    EXPECT_NE(standard.find(Kcr + "0.67   f\x81r Voll- und Brettschichtholz\n"), std::string::npos);
    EXPECT_EQ(standard.find("NA.4"), std::string::npos);

    Activate("Deutschland");
    // The national clause lines below depend on code 1. Stopping here tells a set that was not
    // activated apart from a wrong print.
    ASSERT_EQ(Nad_Get_EC5_Params()->code, 1);
    const std::string germany = Printed(Nad_Print_EC5_Params);
    Golden("ec5_deutschland.kav", germany);
    EXPECT_NE(germany.find(" Deutschland\n"), std::string::npos);
    EXPECT_NE(germany.find(" 3.1.3        Tabelle NA.4 anwenden         Modifikationsbeiwerte\n"), std::string::npos);
}

TEST_F(NadPrints, CrackFactorsAreTheBlocksAndFollowTheRuleInForce) {
    Activate("EC-Standardparameter");
    // The pointer leads to the block of the active set, which the print reads. Values written
    // through it therefore appear in the next print without another activation.
    NadEC5Params* b = Nad_Get_EC5_Params();
    b->kcr_solid_glulam = 0.5;
    b->kcr_other = 0.8;
    std::string text = Printed(Nad_Print_EC5_Params);
    EXPECT_NE(text.find(Kcr + "0.50   f\x81r Voll- und Brettschichtholz\n"), std::string::npos);
    EXPECT_NE(text.find(Kcr + "0.80   sonst"), std::string::npos);
    // 0.67 is the standard value replaced above, so finding it would mean that the print uses a
    // constant instead of the block.
    EXPECT_EQ(text.find("0.67"), std::string::npos);
    Golden("ec5_kcr_rule1.kav", text);

    b->kcr_rule = 2;
    text = Printed(Nad_Print_EC5_Params);
    EXPECT_NE(text.find(" " + Kcr + "2.0/fv,k   f\x81r Nadelholz\n"), std::string::npos);
    // The 0.5 is still stored in the block, but under rule 2 it may no longer appear as a crack
    // factor.
    EXPECT_EQ(text.find(Kcr + "0.50"), std::string::npos);
    Golden("ec5_kcr_rule2.kav", text);

    // German set, crack-factor group hidden, clauses shown: the table after
    // the clauses shows the block's rule, not the national lines.
    Activate("Deutschland");
    // Activation refills the same block, so b is still valid here, but the changes have to come
    // after Activate or they would be overwritten.
    b->kcr_rule = 1;
    b->kcr_solid_glulam = 0.6;
    // The fields after -1 are ordered by Eurocode: the first belongs to EC 0, the sixth to EC 5,
    // the tenth to EC 9. Within the timber field each digit switches one group, counted from the
    // left. In 111110111 the sixth digit hides the crack factors, while the eighth keeps the
    // clauses.
    Tune(171, "-1\n 1 0 0 0 0 111110111 0 0 0 0");
    text = Printed(Nad_Print_EC5_Params);
    EXPECT_NE(text.find("#END_OF_TEXT\n#SHOWTABLE\n0 1 2\n"), std::string::npos);
    EXPECT_NE(text.find(Kcr + "0.60   f\x81r Voll-"), std::string::npos);
    EXPECT_EQ(text.find("2.0/fv,k"), std::string::npos);
}

TEST_F(NadPrints, TorsionGroupAlonePrintsOnlyItsTable) {
    Activate("Deutschland");
    Tune(171, "-1\n 1 0 0 0 0 000000001 0 0 0 0");
    const std::string text = Printed(Nad_Print_EC5_Params);
    Golden("ec5_torsion_only.kav", text);
    EXPECT_EQ(text.find("Ausgew"), std::string::npos);
    // Equal first and last positions mean that the marker occurs at most once. The next check
    // proves that it occurs at all, because two failed searches would also compare equal.
    EXPECT_EQ(text.find("#SHOWTABLE"), text.rfind("#SHOWTABLE"));
    EXPECT_NE(text.find("#SHOWTABLE\n0 2 0\n Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n"),
              std::string::npos);
}

struct RowCase {
    const char* label;
    int application;
    const char* nads;
    // The flags stand in the same order as the digits of the timber field, so 110110111 reads
    // directly as 1, 1, 0, 1, 1, 0, 1, 1, 1.
    std::array<int, EC5_ROW_COUNT> rows;
};

TEST_F(NadPrints, RowFlagsFollowPresetsAndRuleStrings) {
    // The first four cases share the preset "623" and differ only in the application, which
    // therefore decides the groups. The last two keep application 171 and vary the string. Groups
    // beyond the end of a short string are off: 1101 gives 1, 1, 0, 1 and then five zeros.
    const RowCase cases[] = {
        {"beam 220", 220, "623", {1, 1, 1, 1, 1, 1, 1, 0, 0}},
        {"beam 242", 242, "623", {1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {"clauses 73", 73, "623", {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"other preset", 171, "623", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"rule string", 171, "-1\n 1 0 0 0 0 110110111 0 0 0 0", {1, 1, 0, 1, 1, 0, 1, 1, 1}},
        {"short rule string", 171, "-1\n 1 0 0 0 0 1101 0 0 0 0", {1, 1, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.label);
        Tune(c.application, c.nads);
        // The flags are a global array that this call fills anew. The cases follow each other
        // without a reset, so a flag left over from the case before would show here.
        Nad_EC5_Row_Flags();
        EXPECT_EQ(Nad_EC5_Rows, c.rows);
    }
    // Not tuned: every group.
    Nad_Reset_Common_State();
    // Setting the flag by hand makes the registry count as built although no Tune has filled it
    // since the reset.
    Nad_Registry.Nad_Registry_Built = 1;
    Nad_EC5_Row_Flags();
    EXPECT_EQ(Nad_EC5_Rows, (std::array<int, EC5_ROW_COUNT>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(NadPrints, ShippedRegistryEntryShowsBuildingFactorsAndEveryTimberGroup) {
    ::setenv("EXEC", BRTH_DATA_DIR, 1);
    ::setenv("VUR_APPLICATION", "171", 1);
    // The environment is set before this point because the registry built below takes its
    // application from it, as the check for 171 shows.
    Activate("Deutschland");
    Nad_Build_App_Registry();
    EXPECT_EQ(Nad_Current_Application(), 171);
    EXPECT_EQ(Nad_Registry.Nad_Part_Mask, 41);
    Nad_EC5_Row_Flags();
    EXPECT_EQ(Nad_EC5_Rows, (std::array<int, EC5_ROW_COUNT>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const std::string text = Printed(Nad_Print_EC0_Params);
    EXPECT_NE(text.find("Lastfaktoren (Hochbau)"), std::string::npos);
    EXPECT_EQ(text.find("Lastfaktoren (Br"), std::string::npos);
    ::unsetenv("VUR_APPLICATION");
}

TEST_F(NadPrints, LoadFactorChaptersWithAndWithoutBridges) {
    Activate("Deutschland");
    // In the EC 0 field the first digit stands for buildings and the second for bridges: 10 prints
    // the building factors alone, 11 prints both.
    Tune(171, "-1\n 10 0 0 0 0 1 0 0 0 0");
    const std::string building = Printed(Nad_Print_EC0_Params);
    Golden("ec0_building.kav", building);
    EXPECT_EQ(building.find("Nationale Anh"), std::string::npos);
    // γ of permanent actions in the persistent situation, EN 1990 Table A1.2(B).
    EXPECT_NE(building.find(" st\x84ndige Lasten" + std::string(18, ' ') + "  1.35  1.00\n"), std::string::npos);
    // ψ of category A, B: 0.7, 0.5, 0.3, EN 1990 Table A1.1.
    EXPECT_NE(building.find("  A, B     0.70  0.50  0.30  0.30\n"), std::string::npos);

    Tune(171, "-1\n 11 0 0 0 0 1 0 0 0 0");
    const std::string both = Printed(Nad_Print_EC0_Params);
    Golden("ec0_building_bridges.kav", both);
    // Position 0 means that the whole building print is an unchanged prefix of the longer one, so
    // switching bridges on only appends text.
    EXPECT_EQ(both.find(building), 0u);
    EXPECT_NE(both.find(" Nationale Anh\x84nge zu den Eurocodes\n"), std::string::npos);
    // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
    // and the c of the next word is one. The other split literals in these tests have the same
    // reason.
    EXPECT_NE(both.find(" Lastfaktoren (Br\x81""ckenbau) des nationalen Anhangs\n"), std::string::npos);
}

TEST_F(NadPrints, UsedPartsPrintTimberOnlyWithItsChecks) {
    Activate("Deutschland");
    // The hook is set from a lambda without captures. It can still read this variable because a
    // static local needs no capture, so changing the count later changes what the hook returns.
    static int timber_checks;
    // Assigned separately because the initial value of a static is set only once, while the test
    // may run several times in one process.
    timber_checks = 0;
    Nad_Count_Active_Checks_Hook = [](int type) { return type == 221 ? timber_checks : 0; };
    KavStream none;
    Nad_Print_Used_Parts(&none);
    Nad_Print_Factors_Hook(&none);
    // Both prints went into the same stream, so one comparison covers them: with no active checks
    // neither writes anything.
    EXPECT_EQ(none.Text(), "");
    timber_checks = 1;
    KavStream used;
    Nad_Print_Used_Parts(&used);
    // One check of type 221 makes the used parts equal to the timber chapter, with nothing before
    // or after it.
    EXPECT_EQ(used.Text(), Printed(Nad_Print_EC5_Params));
    KavStream factors;
    Nad_Print_Factors_Hook(&factors);
    EXPECT_NE(factors.Text().find("Lastfaktoren (Hochbau)"), std::string::npos);
    // The hook is global and would otherwise stay set for later tests. The checks above are EXPECT
    // and not ASSERT, so this line is reached even when one of them fails.
    Nad_Count_Active_Checks_Hook = nullptr;
}

TEST_F(NadPrints, MasonryFactorsFollowTheFilterAndTheApplication) {
    Activate("EC-Standardparameter");
    const std::string all = Printed(Nad_Print_EC6_Params);
    Golden("ec6_all_rules.kav", all);
    EXPECT_NE(all.find("EN 1996-1-1 (EC 6)"), std::string::npos);
    EXPECT_NE(all.find("Erdbeben-Bemessungssituation"), std::string::npos);

    struct Case {
        int application;
        // True where the application also shows the rows of the additional design situations. The
        // masonry factors themselves are expected in every case.
        bool extra;
    } cases[] = {{94, true}, {100, true}, {171, false}};
    for (const Case& c : cases) {
        Tune(c.application, "623");
        const std::string text = Printed(Nad_Print_EC6_Params);
        // Comparing the search result with the flag checks both directions: the text must be there
        // for 94 and 100 and must be missing for 171.
        EXPECT_EQ(text.find("au\xE1" "ergew\x94hnliche Bemessungssituation") != std::string::npos, c.extra)
            << c.application;
        EXPECT_NE(text.find(" 2.4.4        \xC0\xCE\\M\xCEr = 1.00 "), std::string::npos) << c.application;
        EXPECT_EQ(Nad_EC6_Rows[EC6_ROW_MASONRY_FACTORS], 1) << c.application;
        EXPECT_EQ(Nad_EC6_Rows[EC6_ROW_EXTRA_SITUATIONS], c.extra ? 1 : 0) << c.application;
        if (!c.extra) Golden("ec6_persistent_only.kav", text);
    }
}

TEST_F(NadPrints, AluminiumFactorsFollowTheFilter) {
    Activate("EC-Standardparameter");
    // EN 1999-1-1 Tables 6.1 and 8.1 recommend gamma_M1 = 1.10, gamma_M2 = 1.25
    // and gamma_Ma = 3.0.
    const std::string all = Printed(Nad_Print_EC9_Params);
    Golden("ec9_all_rules.kav", all);
    EXPECT_NE(all.find("              \xC0\xCE\\M1\xCEr     = 1.10 "), std::string::npos);
    EXPECT_NE(all.find("              \xC0\xCE\\M2\xCEr     = 1.25 "), std::string::npos);
    EXPECT_NE(all.find("              \xC0\xCE\\Ms,ser\xCEr = 1.10 "), std::string::npos);
    EXPECT_NE(all.find("              \xC0\xCE\\Ma\xCEr     = 3.00 "), std::string::npos);

    // The three digits of the EC 9 field switch section factors, tension rupture and joints. With
    // 100 only the first group remains, which the row flags below confirm one by one.
    Tune(171, "-1\n 1 0 0 0 0 1 0 0 0 100");
    const std::string sections = Printed(Nad_Print_EC9_Params);
    Golden("ec9_sections_only.kav", sections);
    EXPECT_EQ(sections.find("M2"), std::string::npos);
    EXPECT_EQ(sections.find("8.1.1"), std::string::npos);
    EXPECT_NE(sections.find(" 6.2.1(5) "), std::string::npos);
    EXPECT_EQ(Nad_EC9_Rows[EC9_ROW_SECTION_FACTORS], 1);
    EXPECT_EQ(Nad_EC9_Rows[EC9_ROW_TENSION_RUPTURE], 0);
    EXPECT_EQ(Nad_EC9_Rows[EC9_ROW_JOINTS], 0);

    Tune(171, "623");
    // For application 171 the preset gives the same text as the print before any Tune, so both
    // show every group.
    EXPECT_EQ(Printed(Nad_Print_EC9_Params), all);
}

TEST_F(NadPrints, SteelChapterOfTheApplicationPresets) {
    Activate("Deutschland");
    Tune(150, "623");
    const std::string joints = Printed(Nad_Print_EC3_Params);
    Golden("ec3_application_150.kav", joints);
    EXPECT_NE(joints.find("EN 1993-1-8 (EC 3, Anschl\x81sse), NA Deutschland\n"), std::string::npos);
    EXPECT_NE(joints.find("Lochleibung"), std::string::npos);
    EXPECT_EQ(joints.find("au\xE1" "ergew\x94hnliche Situation"), std::string::npos);

    Tune(34, "623");
    const std::string basic = Printed(Nad_Print_EC3_Params);
    Golden("ec3_application_34.kav", basic);
    // One table only, with gamma_M0 and gamma_M1 of both situations.
    EXPECT_EQ(basic.find("EN 1993-1-8"), std::string::npos);
    EXPECT_NE(basic.find("au\xE1" "ergew\x94hnliche Situation"), std::string::npos);
    // M2 is searched without its symbol bytes, so a mention in any line of the text would be
    // found.
    EXPECT_EQ(basic.find("M2"), std::string::npos);

    // A given factor f wins over the table of kc.
    Tune(171, "-1\n 1 0 0 000001 0 1 0 0 0 0");
    // The fourth field of the rule string above leaves only its last EC 3 group on. With f_given
    // set, that group prints f itself, and the reference to the table disappears.
    Nad_Get_EC3_Params()->part1.f_given = 1;
    Nad_Get_EC3_Params()->part1.f_factor = 0.9;
    const std::string f = Printed(Nad_Print_EC3_Params);
    EXPECT_NE(f.find(" 6.3.2.3(2)   Faktor f = 0.90 "), std::string::npos);
    EXPECT_EQ(f.find("Tabelle 6.6"), std::string::npos);
}

TEST_F(NadPrints, ConcreteChapterWithItsRowGroupsAndValueModes) {
    Activate("EC-Standardparameter");
    NadEC2Params* b = Nad_Get_EC2_Params();
    ASSERT_EQ(b->code, 0);
    const std::string all = Printed(Nad_Print_EC2_Params);
    Golden("ec2_all_groups.kav", all);
    // EN 1992-1-1 Table 2.1N: gamma_c 1.5, gamma_s 1.15 in the persistent
    // situation, right below the column heads.
    EXPECT_NE(all.find(" Kapitel      Wert                          Bedeutung\n 2.4.2.4(1) "), std::string::npos);
    EXPECT_NE(all.find("\xC0\xCE\\c\xCEr = 1.50   \xC0\xCE\\s\xCEr = 1.15 "), std::string::npos);
    // EN 1992-1-1 9.2.1.2(1) beta1 = 0.15 and 9.2.1.4(1) beta2 = 0.25.
    EXPECT_NE(all.find(" 9.2.1.2(1)   \xBB\xCE\\1\xCEr = 0.15 "), std::string::npos);
    EXPECT_NE(all.find(" 9.2.1.4(1)   \xBB\xCE\\2\xCEr = 0.25 "), std::string::npos);
    EXPECT_NE(all.find("EN 1992-1-2 (EC 2, Brandfall)"), std::string::npos);
    EXPECT_NE(all.find("EN 1992-2 (EC 2, Betonbr\x81" "cken)"), std::string::npos);
    EXPECT_EQ(all.find("NA-DE"), std::string::npos);

    // Group 30 off: the bridge factors, and the building-only lines missing.
    std::string rule(33, '1');
    // The index counts from zero, so this is the 31st of 33 digits. The string becomes the third
    // field of the rule, the one for EC 2.
    rule[30] = '0';
    Tune(171, "-1\n 1 0 " + rule + " 0 0 1 0 0 0 0");
    // 1.55 differs from the building value 1.50, so the print reveals which of the two fields it
    // was taken from.
    b->gamma_c_bridge[0] = 1.55;
    const std::string bridges = Printed(Nad_Print_EC2_Building);
    Golden("ec2_without_group_30.kav", bridges);
    EXPECT_NE(bridges.find("\xC0\xCE\\c\xCEr = 1.55 "), std::string::npos);
    // The spaces around each clause number keep the search from matching inside a longer number.
    for (const char* clause : {" 3.1.6(1)P ", " 6.2.2(1) ", " 6.2.3(2) ", " 6.8.7(1) ", " 9.5.2(2) "})
        EXPECT_EQ(bridges.find(clause), std::string::npos) << clause;

    // The German rules replace the functions by a reference to the annex;
    // constants stay, and 12.6.3 always refers to the annex.
    Tune(171, "623");
    Nad_Reset_Common_State();
    Nad_Registry.Nad_Registry_Built = 1;
    // Only the code of the block changes; no national set is activated. The values stay those of
    // the standard set, so differences in the print come from the code and the two fields set
    // below.
    b->code = 1;
    b->as_min_beam_mode = 1;
    b->as_min_column_floor = 0.0001;
    const std::string national = Printed(Nad_Print_EC2_Params);
    Golden("ec2_code_1.kav", national);
    EXPECT_NE(national.find(" 5.8.3.1(1)   \xC5\xCE\\lim\xCEr s. NA-DE "), std::string::npos);
    EXPECT_NE(national.find(" 9.2.2(5)     \xCB\xCE\\w,min\xCEr s. NA-DE "), std::string::npos);
    EXPECT_NE(national.find(" 9.2.1.1(1)   A\xCE\\s,min\xCEr = "), std::string::npos);
    EXPECT_NE(national.find(" 12.6.3(2)    k\xCE\\p\xCEr s. NA-DE "), std::string::npos);
    // This search would match a floor printed as 0.000 as well as one printed in full as 0.0001.
    EXPECT_EQ(national.find("\xF2 0.000"), std::string::npos);
}

}  // namespace
