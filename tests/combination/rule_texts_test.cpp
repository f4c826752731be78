// Print texts of timber extremisation rules, byte for byte (code page 850,
// inline codes 0xCE x, signs ψ 0xB8, γ 0xC0, ≤ 0xF3).
#include <gtest/gtest.h>

#include <string>

#include "comb_fixture.h"
#include "combination/rule_texts.h"
#include "printlist/kav_stream.h"

namespace {

// Column heads of the four factors, by basis.
const std::string C4_Einw = " Einw.  \xB8\xCE" "Tdom\xCE" "r  \xB8\xCE" "Tsub\xCE" "r   \xC0\xCE" "Tsup\xCE"
                            "r  \xC0\xCE" "Tinf\xCE" "r";
// Differs from the head for actions in the first word, padded to the same eight characters so that
// the columns stay aligned. Literals are split after a code because a hexadecimal escape swallows
// every hex digit that follows: without the split, the b of "bGruppe" would become part of the
// escape.
const std::string C4_LF = "  LF    \xB8\xCE" "Tdom\xCE" "r  \xB8\xCE" "Tsub\xCE" "r   \xC0\xCE" "Tsup\xCE"
                          "r  \xC0\xCE" "Tinf\xCE" "r";

class RuleTexts : public CombFixture {
protected:
    // 1 permanent (class 0), 2 imposed load (class 3, ψ2 0.3).
    void SetUp() override {
        // The override replaces the fixture's own SetUp, so that one has to be called explicitly,
        // and before the actions are entered.
        CombFixture::SetUp();
        Actions({{1, 1, 0, 0}, {2, 2, 0, 3}});
    }
    // Builds a rule of two rows, a permanent action and an imposed load with ψ 1 and 0.7. With
    // basis 0 the rows are numbered 1 and 2 after the actions; with basis 1 they are load cases,
    // 100 + 1 = 101 and 2 · 100 + 1 = 201.
    static KernelExtrRule Rule(int basis) {
        KernelExtrRule r;
        r.number = 4;
        r.name = "Durchb";
        r.basis = basis;
        const int n = basis == 1 ? 100 : 1;
        r.rows = {{n + (basis == 1 ? 1 : 0), 1, 1, 1, 1}, {2 * n + (basis == 1 ? 1 : 0), 1, 0.7, 1, 0}};
        return r;
    }
    KavStream f;
};

// The groups build on each other: the first holds the permanent action alone with its low kmod,
// the second adds the imposed load of shorter duration, and kmod rises from 0.60 to 0.90 for both
// rows together. A row therefore appears in each group from its own duration onwards.
TEST_F(RuleTexts, KmodGroupsOfALoadBearingRule) {
    KernelExtrRule rule = Rule(0);
    rule.rows[0].gamma_sup = 1.35;
    rule.rows[1].gamma_sup = 1.5;
    Print_Kmod_Groups_DIN1052(f, rule);
    EXPECT_EQ(f.Text(),
              " \xCE{\xCE" "R0xf00} \xCE" "bGruppe 1: kmod = 0.60\xCE" "r\n"
              "   1    1.00  1.00   1.35  1.00\n"
              " \xCE{\xCE" "R0xf00} \xCE" "bGruppe 2: kmod = 0.90\xCE" "r\n"
              "   1    1.00  1.00   1.35  1.00\n"
              "   2    1.00  0.70   1.50  0.00\n"
              "#END_OF_TEXT\n\n");
    // DIN EN 1995, service class 3: kmod 0.50 and 0.70 of Table 3.1.
    Check_Lib_Timber_Params().service_class = 2;
    f.Clear();
    Print_Kmod_Groups_EC5(f, rule);
    // The setting counts from 0, so the 2 above stands for service class 3. Only the kmod values
    // are searched for, as the layout of the groups is already compared in full above.
    EXPECT_NE(f.Text().find("Gruppe 1: kmod = 0.50"), std::string::npos);
    EXPECT_NE(f.Text().find("Gruppe 2: kmod = 0.70"), std::string::npos);
}

TEST_F(RuleTexts, DeflectionRuleOfDin1052InPartsAAndB) {
    Print_Extr_Rule_DIN1052_Deflection(f, Rule(0), 12);
    EXPECT_EQ(f.Text(),
              "#SHOWTABLE\n0 1 3\n \xCE" "H4: Durchb\xCE" "r\n \n"
              " \xCE" "HA:\xCE" "r Extremalbildungsvorschrift zum Nachweis 12, \xCE" "HTeilnachweis A:\xCE" "r  w\xCE"
              "TQ,inst\xCE" "r \xF3 w\xCE" "TA,zul\xCE" "r\n"
              " mit w\xCE" "TQ,inst\xCE" "r = Durchbiegungen aus \xCE" "_ver\x84nderlichen\xCE" "r Einwirkungen \xCE"
              "_ohne\xCE" "r Kriecheinfluss\n"
              "1 0 -1 -1 2\n6.0 18.5\n" +
                  C4_Einw +
                  "\n"
                  "   1    0.00  0.00   0.00  0.00\n"
                  "   2    1.00  0.70   1.00  0.00\n"
                  "#END_OF_TEXT\n\n"
                  "#SHOWTABLE\n0 0 4\n"
                  " \xCE" "HB:\xCE" "r Extremalbildungsvorschrift zum Nachweis 12, \xCE" "HTeilnachweis B:\xCE" "r  w\xCE"
                  "Tfin\xCE" "r - w\xCE" "TG,inst\xCE" "r \xF3 w\xCE" "TB,zul\xCE" "r\n"
                  " Erl\x84uterung: Die zeitabh\x84ngigen Verformungen (Kriecheinfluss) in w\xCE" "Tfin\xCE"
                  "r werden mit dem Verformungsbeiwert k\xCE" "Tdef\xCE" "r = 0.60 ber\x81" "cksichtigt.\n"
                  " Unter Anwendung der DIN 1052:2004-08 Abs. 8.3 Gleichungen (6), (7) und (8) ergeben sich hierdurch "
                  "modifizierte Kombinationsbeiwerte:\n"
                  " f\x81r st\x84ndige Einwirkungen: \xB8\xCE" "Tdom\xCE" "r = \xB8\xCE" "Tsub\xCE" "r = k\xCE" "Tdef\xCE"
                  "r;   f\x81r ver\x84nderlich Einwirkungen: \xB8\xCE" "Tdom\xCE" "r = 1 + \xB8\xCE" "T2\xCE" "r k\xCE"
                  "Tdef\xCE" "r  und  \xB8\xCE" "Tsub\xCE" "r = \xB8\xCE" "T0\xCE" "r + \xB8\xCE" "T2\xCE" "r k\xCE"
                  "Tdef\xCE" "r\n"
                  "1 0 -1 -1 3\n6.0 18.5 31.5\n" +
                  C4_Einw + "    \xB8\xCE" "T2\xCE" "r\n"
                  "   1    0.60  0.60   1.00  1.00    -\n"
                  "   2    1.18  0.88   1.00  0.00   0.30\n"
                  "#END_OF_TEXT\n\n");
    // Over load cases both tables head their rows with "  LF  ".
    f.Clear();
    Print_Extr_Rule_DIN1052_Deflection(f, Rule(1), 12);
    EXPECT_EQ(f.Text().find(C4_Einw), std::string::npos);
    // The line break directly after the head marks the table of part A; part B, checked next, has
    // the ψ2 column in between. The two searches thus cannot find the same table.
    EXPECT_NE(f.Text().find(C4_LF + "\n 101    0.00"), std::string::npos);
    EXPECT_NE(f.Text().find(C4_LF + "    \xB8\xCE" "T2\xCE" "r\n 101    0.60"), std::string::npos);
}

// Here creep goes into the γ factors and ψ stays as it is: 1.00 · (1 + 0.60) = 1.60 for both rows,
// while the favourable factor 0 of the imposed load remains 0.
TEST_F(RuleTexts, FinalDeflectionOfDin1052WithCreepFactor) {
    Print_Extr_Rule_DIN1052_Creep(f, Rule(0), 12);
    EXPECT_EQ(f.Text(),
              "#SHOWTABLE\n0 1 4\n \xCE" "H4: Durchb\xCE" "r\n \n"
              " Extremalbildungsvorschrift zum Nachweis 12: w\xCE" "Tfin\xCE" "r \xF3 w\xCE" "Tzul\xCE" "r mit w\xCE"
              "Tfin\xCE" "r = Durchbiegung unter Ber\x81" "cksichtigung des Kriecheinflusses.\n"
              " Die zeitabh\x84ngigen Verformungen (Kriecheinfluss) werden durch Multiplikation der "
              "Teilsicherheitsfaktoren mit (1 + k\xCE" "Tdef\xCE" "r)\n"
              " ber\x81" "cksichtigt. (k\xCE" "Tdef\xCE" "r = 0.60)\n"
              "1 0 -1 -1 2\n6.0 18.5\n" +
                  C4_Einw +
                  "\n"
                  "   1    1.00  1.00   1.60  1.60\n"
                  "   2    1.00  0.70   1.60  0.00\n"
                  "#END_OF_TEXT\n\n");
}

// The three flags switch the parts for instantaneous, final and net final deflection. The titles
// number the printed parts, not the flags: with the middle one off, the third part is headed
// "zweite Teilkombination".
TEST_F(RuleTexts, DeflectionRuleOfEn1995InTheSwitchedOnParts) {
    // 0 selects the quasi-permanent form of the net deflection. The imposed load then has its ψ2
    // of 0.30 in both ψ columns, and creep multiplies γ to 1.60. The value 1, set further down,
    // selects the characteristic form.
    Nad_Get_EC5_Params()->net_deflection_rule = 0;
    Print_Extr_Rule_EC5_Deflection(f, Rule(1), 12, {1, 0, 1});
    EXPECT_EQ(f.Text(),
              "#SHOWTABLE\n0 1 2\n \xCE" "H4: Durchb\xCE" "r (erste Teilkombination)\n \n"
              " Extremalbildungsvorschrift zum Nachweis 12, \xCE" "HTeilnachweis: w\xCE" "Tinst\xCE"
              "r (Durchbiegungen auf charakteristischem Niveau ohne Kriecheinfluss)\n"
              "1 0 -1 -1 2\n6.0 18.5\n" +
                  C4_LF +
                  "\n"
                  " 101    1.00  1.00   1.00  1.00\n"
                  " 201    1.00  0.70   1.00  0.00\n"
                  "#END_OF_TEXT\n\n"
                  "#SHOWTABLE\n0 1 2\n \xCE" "H4: Durchb\xCE" "r (zweite Teilkombination)\n \n"
                  " Extremalbildungsvorschrift zum Nachweis 12, \xCE" "HTeilnachweis: w\xCE" "Tnet,fin\xCE"
                  "r (quasist\x84ndige Netto-Enddurchbiegung); k\xCE" "Tdef\xCE" "r = 0.60\n"
                  "1 0 -1 -1 2\n6.0 18.5\n" +
                  C4_LF +
                  "\n"
                  " 101    1.00  1.00   1.60  1.60\n"
                  " 201    0.30  0.30   1.60  0.00\n"
                  "#END_OF_TEXT\n\n");
    // Part B (and C of the characteristic option): five columns with ψ2.
    Nad_Get_EC5_Params()->net_deflection_rule = 1;
    // The comparison below starts at the first character, so the text of the previous call has to
    // be gone.
    f.Clear();
    Print_Extr_Rule_EC5_Deflection(f, Rule(0), 12, {0, 1, 1});
    // In this part creep sits in ψ instead of γ: 1 + 1.00 · 0.60 = 1.60 for the permanent action,
    // whose ψ2 is shown as 1.00, and 1.18 and 0.88 for the imposed load.
    const std::string part_b =
        "#SHOWTABLE\n0 1 2\n \xCE" "H4: Durchb\xCE" "r (erste Teilkombination)\n \n"
        " Extremalbildungsvorschrift zum Nachweis 12, \xCE" "HTeilnachweis: w\xCE" "Tfin\xCE" "r (= w\xCE" "Tinst\xCE"
        "r + w\xCE" "Tcreep\xCE" "r = w\xCE" "Tinst\xCE" "r mit Kriecheinfluss); k\xCE" "Tdef\xCE" "r = 0.60\n"
        "1 0 -1 -1 3\n6.0 18.5 31.0\n" +
        C4_Einw + "   (\xB8\xCE" "T2\xCE" "r)\n"
        "   1    1.60  1.60   1.00  1.00   1.00\n"
        "   2    1.18  0.88   1.00  0.00   0.30\n"
        "#END_OF_TEXT\n\n";
    // Compares just the beginning, since the net deflection part follows in the same text; that
    // part is checked by its title and its description.
    EXPECT_EQ(f.Text().substr(0, part_b.size()), part_b);
    EXPECT_NE(f.Text().find("(zweite Teilkombination)"), std::string::npos);
    EXPECT_NE(f.Text().find("r (charakteristische Netto-Enddurchbiegung); k"), std::string::npos);
}

}  // namespace
