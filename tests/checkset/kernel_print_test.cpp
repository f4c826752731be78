// Kernel input "#NACHWEISE" and the print chapter of the checks.

#include "checkset/kernel_input.h"
#include "checkset/nchw_print.h"
#include "ck_fixture.h"
#include "printlist/kav_stream.h"

namespace {

// Checks the text that the kernel input block and the print chapter make of checks set up in
// memory. The fixture builds one free type with five options, and Check() enters checks of that
// type in the library's list, from which the block writer and the list printer take them. The
// tests add rules and collectives, write to a KavStream and compare its text, whole for the kernel
// input and in extracts for the print chapter.
class KernelPrint : public CheckLib {
protected:
    // Checks refer to this object instead of copying it: a changed optionCount shows in the next
    // output of an existing check. It therefore has to outlive them.
    NchwType type;
    void SetUp() override {
        CheckLib::SetUp();
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        type.id = 500;  // no timber writer: the generic records
        type.name = std::string("Freier Nachweis") + std::string(35, ' ');
        type.description = "frei";
        type.checkKind = 3;
        type.calcMode = 1;
        type.complete = true;
        // Options: logical at 1; radio group 7 at 2 (two buttons); logicals
        // at 3 twice.
        auto opt = [&](int i, int pos, int kind, int group, int value) {
            NchwOption& o = type.option[static_cast<std::size_t>(i)];
            o.pos = pos;
            o.kind = kind;
            o.group = group;
            o.value = value;
            o.x = 30;
            o.label = "O" + std::to_string(i);
        };
        opt(0, 1, NCHW_OPTION_LOGICAL, 0, 0);
        opt(1, 2, NCHW_OPTION_ALTERNATIVE, 7, 1);
        opt(2, 2, NCHW_OPTION_ALTERNATIVE, 7, 2);
        opt(3, 3, NCHW_OPTION_LOGICAL, 0, 0);
        opt(4, 3, NCHW_OPTION_LOGICAL, 0, 0);
        type.optionCount = 5;
    }
    void TearDown() override {
        ::unsetenv("DATA");
        // The switches are global, so the defaults are put back for the next test.
        Nchw_Print_Switches() = NchwPrintSwitches{};
        CheckLib::TearDown();
    }
    Nchw* Check(int number) {
        Nchw* c = New_Nchw_Of_Type(&type, number, "Nachweis");
        // One value per option. A radio group keeps its choice in the slot of its first member, so
        // the 2 in the second slot selects the button whose value is 2.
        c->optionValue = {1, 2, 0, 0, 1};
        return c;
    }
};

TEST_F(KernelPrint, OptionVectorTakesTheFirstAlternativeAndTheLastLogicalOfAPosition) {
    Nchw* c = Check(1);
    KavStream f;
    Write_Kernel_Option_Vector(*c, f);
    // Position 1 gives 1. Position 2 has the slots 2 and 0 and takes the first; position 3 has 0
    // and 1 and takes the last.
    EXPECT_EQ(f.Text(), " 1 2 1 /\n");
    type.optionCount = 0;
    KavStream g;
    Write_Kernel_Option_Vector(*c, g);
    EXPECT_EQ(g.Text(), " /\n");
}

TEST_F(KernelPrint, TheBlockWritesActiveChecksOfTheAnalysisWithTheirRecords) {
    Nchw* c = Check(4);
    NchwLkom* l = New_Nchw_Lkom(c);
    l->number = 1;
    l->name = std::string("LK 1") + std::string(26, ' ');
    // The kernel record of a collective shows the first, third and fourth value of this row: 2,
    // 0.7 and 1.5. The row of an extremisation rule is written with all five values.
    l->rows.push_back({2, 1, 0.7, 1.5, 1.05});
    NchwExtr* e = New_Nchw_Extr(c);
    e->number = 2;
    e->basis = 1;
    e->name = std::string("E") + std::string(29, ' ');
    e->rows.push_back({3, 1, 0.7, 1.5, 0});
    Nchw* off = Check(5);
    off->active = 0;
    New_Nchw_Lkom(off);
    KavStream f;
    ASSERT_EQ(Write_Kernel_Nachweise_Default(f, 1, 0), 1);
    const std::string expected = "\n#NACHWEISE\n"
                                 " 4 500 1 1 0 '" + c->name + "' 0 /\n"
                                 " /\n"
                                 " 1 2 1 /\n"
                                 "    2 0 1 '" + e->name + "' /\n"
                                 "        3 1.000000 0.700000 1.500000 0.000000 /\n"
                                 "    1 0 1 '" + l->name + "' /\n"
                                 "        2 0.700000 1.500000 /\n"
                                 " 0 /\n";
    // Rules come before collectives, although the collective was made first. Check 5 is inactive
    // and leaves no trace, and the line with 0 closes the block even when no check was written.
    EXPECT_EQ(f.Text(), expected);
    // Linear analysis only: not written without the linear flag.
    KavStream g;
    Write_Kernel_Nachweise_Default(g, 0, 1);
    EXPECT_EQ(g.Text(), "\n#NACHWEISE\n 0 /\n");
    // Without extremisation rules in use a check of rules only is left out.
    c->lkoms.clear();
    // Both analysis flags are set in the call below, so the analysis cannot be the reason why the
    // check is left out.
    Set_Nchw_Extr_In_Use(0);
    KavStream h;
    Write_Kernel_Nachweise_Default(h, 1, 1);
    EXPECT_EQ(h.Text(), "\n#NACHWEISE\n 0 /\n");
}

TEST_F(KernelPrint, AGenerationRuleWithoutGeneratorWritesItsHeadOnly) {
    Nchw* c = Check(1);
    NchwLkomGenRule* g = New_Lkom_Gen_Rule(c);
    g->number = 3;
    g->name = "G";
    KavStream f;
    Write_Kernel_Gen_Rule(f, *c, *g, 0);
    EXPECT_EQ(f.Text(), "    3 0 0 'G' /\n");
    EXPECT_EQ(Write_Generated_Lkoms_Of(0, 5, &f), 0);
    EXPECT_EQ(Write_Generated_Lkoms_Of(-1, 0, &f), 0);
}

TEST_F(KernelPrint, OptionImageOfThreeOptionsWithoutGapsIsOnePointSixHigh) {
    NchwType t;
    t.optionCount = 3;
    // Each option without a gap adds 0.45: 0.5 + 1.35 - 0.25 = 1.6. With no options 0.25 remains.
    EXPECT_DOUBLE_EQ(Nchw_Option_Image_Height(t), 0.5 + 3 * 0.45 - 0.25);
    t.optionCount = 0;
    EXPECT_DOUBLE_EQ(Nchw_Option_Image_Height(t), 0.25);
}

TEST_F(KernelPrint, ACheckWithoutRulesPrintsTheRemarkAndItsOptionImage) {
    Check(7);
    Nchw* off = Check(8);
    off->active = 0;
    KavStream f;
    Print_Nchw_List(f);
    const std::string& t = f.Text();
    EXPECT_NE(t.find(" Nachweis 7: Nachweis"), std::string::npos);
    EXPECT_EQ(t.find(" Nachweis 8:"), std::string::npos);
    EXPECT_NE(t.find(" \xCEH\xCE_Freier Nachweis:\xCEr frei\n"), std::string::npos);
    const std::string remark = Cp850(
        "#SHOWTEXT\n Bemerkung:\n der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften\n"
        " noch Lastkollektive zugeordnet sind.\n#END_OF_TEXT\n");
    EXPECT_NE(t.find(remark), std::string::npos);
    // Five options, no gaps: 0.5 + 5 × 0.45 − 0.25.
    EXPECT_NE(t.find(" 0 16.3 2.500000 0\n 7 4\n"), std::string::npos) << t;
    // The first option is a ticked box at (1.1, 0.5), its label at (1.7, 0.4);
    // of the radio group the button whose value is held (2) is ticked.
    EXPECT_NE(t.find("34 1.100000 0.500000 Okay_Box\n2 1.700000 0.400000 \xAEO0\xAF\n"), std::string::npos);
    // The boxes stand 0.45 apart, at 0.5, 0.95 and 1.4. The button at 0.95 has the value 1 and
    // stays empty, since the group holds 2.
    EXPECT_NE(t.find("34 1.100000 0.950000 Empty_Box\n"), std::string::npos);
    EXPECT_NE(t.find("34 1.100000 1.400000 Okay_Box\n"), std::string::npos);
    EXPECT_NE(t.find(" \xB8\xCEH\xCETdom\xCEr   Kombinationsbeiwert"), std::string::npos);
}

TEST_F(KernelPrint, AUserRuleUnderTheCharacteristicRulePrintsTwoFactorColumns) {
    Nchw* c = Check(1);
    NchwExtr* e = New_Nchw_Extr(c);
    e->number = 1;
    e->kind = NCHW_EXTR_USER;
    e->rule = 8;
    e->basis = 1;
    e->name = "E";
    e->rows.push_back({3, 1, 1, 1.35, 1});
    KavStream f;
    Print_Nchw_List(f);
    EXPECT_NE(f.Text().find(Cp850("Typ: benutzerdefiniert, Überlagerungsregel: charakteristisch\n")), std::string::npos);
    // Of the row {3, 1, 1, 1.35, 1} the leading 3 and the last two values are printed; the two
    // values between them get no column here.
    EXPECT_NE(f.Text().find("  LF     \xC0\xCETsup\xCEr  \xC0\xCETinf\xCEr\n   3    1.35  1.00\n#END_OF_TEXT\n"),
              std::string::npos)
        << f.Text();
}

}  // namespace
