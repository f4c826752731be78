// EC1 tables, the application registry with its display filter, the legacy
// link of old input files and the version text.
#include <gtest/gtest.h>

#include "base/textfile.h"
#include "nad_fixture.h"

namespace fs = std::filesystem;

using NadEC1 = NadTree;
using NadRegistry = NadTree;
using NadLegacy = NadTree;

namespace {

// Writes small definition, registry, version and old list files into the folders of the fixture
// and checks what the readers make of them. The EC1 tables belong to the caller and are filled in
// two steps, definitions first and then the values of a named set. The registry and the legacy
// list live in shared state instead, so a test that changes the environment or reopens a file
// resets that state first. The last test needs no files and counts checks through a global hook.
const char* const Definitions =
    "Tabellen\n"
    "#TAB3\nSchneelast\nZonen\n 1 2 3 4\n 11 22 7 8\n 4 2 SK\n"
    "#TAB11\nzu viel\nx\n 1 1 1 1\n 1 1 1 1\n 1 1 T\n"
    "#TAB8\nAcht\nNA\n 0 0 0 0\n 0 0 0 0\n 1 1 A\n"
    "#TAB9\nNeun\nEN\n 0 0 0 0\n 0 0 0 0\n 1 1 N\n";

std::string Values_Block(const std::string& name, double first) {
    // The parameter changes only the first value of TAB3, which tells the blocks apart after
    // reading. TAB5 has no definition and must be passed over without disturbing the tables behind
    // it. In TAB99 the leading 12 and 0 are not stored: tab99[0] is the 1 after them.
    return "#NAD\n" + name + "\n1\n\n~DATA\n1 1 3\n\n~TAB3\nWerte " + name + "\n " + std::to_string(first) +
           " 2 3 4\n 5 6 7 8\n\n~TAB5\nohne Definition\n 9 9\n~TAB8\nacht\n 8\n~TAB9\nneun\n 9\n"
           "~TAB99\n 12 0 1 2 3 4 5 6 7 8 9 10 11 12\n\n";
}

}  // namespace

TEST_F(NadEC1, DefinitionsValuesByExactNameAndTheCodesTableVariant) {
    Write(data / "NAD" / "ZIDI-Tabs.def", Definitions);
    // The first value betrays the block taken: 70 or 50 would come from a foreign name, 10 from
    // the earlier of the two exact ones.
    Write(data / "NAD" / "ZIDI-Tabs.val", Values_Block("Deutschland Nord", 70) + Values_Block("Deutschland", 10) +
                                              Values_Block("Andere", 50) + Values_Block("Deutschland", 11));
    NadEC1Tables t;
    // Four tables are defined but only three count, since TAB11 is not accepted. Table numbers
    // start at 1, so TAB3 is tables[2].
    EXPECT_EQ(Nad_Read_EC1_Definitions(&t), 3);
    ASSERT_TRUE(t.tables[2]);
    EXPECT_FALSE(t.tables[0]);
    EXPECT_EQ(t.tables[2]->columns, 4);
    EXPECT_EQ(t.tables[2]->rows, 2);
    EXPECT_EQ(t.tables[2]->tag, "SK");
    // The text has 11 22 7 8: numbers of two digits lose their units, smaller ones stay.
    EXPECT_EQ(t.tables[2]->frame2, (std::array<int, 4>{10, 20, 7, 8}));
    EXPECT_EQ(t.tables[2]->title, "Schneelast");

    Nad_Read_EC1_Values(0, "Deutschland", &t);
    ASSERT_TRUE(t.tables[2]->loaded);
    EXPECT_DOUBLE_EQ(t.tables[2]->values[0], 11);   // the later block of the exact name
    // Values are stored row by row: the 8 in the second row, fourth column of four has index 1 * 4
    // + 3 = 7.
    EXPECT_DOUBLE_EQ(t.tables[2]->values[7], 8);
    EXPECT_EQ(*t.tables[2]->values_title, "Werte Deutschland");
    EXPECT_EQ(t.option_general, 1);
    EXPECT_EQ(t.option_wind, 3);
    EXPECT_EQ(t.tab99[0], 1);
    EXPECT_EQ(t.tab99[9], 10);

    // TAB8 is marked NA and TAB9 EN in the definitions. Code 1 keeps the first and unloads the
    // second, code 0 does the reverse.
    Nad_Set_EC1_Code(&t, 1);
    EXPECT_EQ(t.table_variant, 2);
    EXPECT_TRUE(t.tables[7]->loaded);
    EXPECT_FALSE(t.tables[8]->loaded);
    // The switch to code 1 left TAB9 unloaded, so the values are read afresh before the opposite
    // switch is tried.
    Nad_Read_EC1_Values(0, "Deutschland", &t);
    Nad_Set_EC1_Code(&t, 0);
    EXPECT_EQ(t.table_variant, 1);
    EXPECT_FALSE(t.tables[7]->loaded);
    EXPECT_TRUE(t.tables[8]->loaded);

    // A name that only begins another set's name finds nothing.
    NadEC1Tables d;
    Nad_Read_EC1_Definitions(&d);
    Nad_Read_EC1_Values(0, "Deutsch", &d);
    EXPECT_FALSE(d.tables[2]->loaded);

    const std::string text = Written_By([&](std::FILE* f) { Nad_Write_EC1_Block(f, &t); });
    EXPECT_NE(text.find("~TAB3\nWerte Deutschland\n 11.000  2.000  3.000  4.000\n  5.000  6.000  7.000  8.000\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Nad_EC1_Differs(&t, &d), 1);
    // The copy takes the values but gives the table the title of an editable user table. The
    // comparison still reports 0, so it does not look at titles.
    Nad_Copy_EC1_Tables(&d, &t);
    EXPECT_EQ(Nad_EC1_Differs(&t, &d), 0);
    EXPECT_EQ(*d.tables[2]->values_title, "benutzerdefiniert, editierbar");
}

TEST_F(NadEC1, OversizedDefinitionIsRefused) {
    // 100000 by 100000 are 10,000,000,000 cells, more than a 32-bit int can hold. Reading ends
    // there, so the sound TAB2 behind it is not read either.
    Write(data / "NAD" / "ZIDI-Tabs.def", "#TAB1\nA\nB\n 0 0 0 0\n 0 0 0 0\n 100000 100000 X\n#TAB2\nC\nD\n 0 0 0 0\n 0 0 0 0\n 1 1 Y\n");
    NadEC1Tables t;
    EXPECT_EQ(Nad_Read_EC1_Definitions(&t), 0);
    ASSERT_TRUE(t.tables[0]);
    // The refused table exists without values, so testing the table alone does not make its values
    // usable.
    EXPECT_TRUE(t.tables[0]->values.empty());
    EXPECT_FALSE(t.tables[1]);
}

TEST_F(NadRegistry, RuleStringsMaskAndTheFilterOfTheRunningApplication) {
    // With -1 the mask comes from the rule entries below: entries 0, 3 and 5 are not "0", which
    // gives 1 + 8 + 32 = 41. The digits of entry 5 also say which positions are shown.
    Write(exec / "PROG" / "APP0171.DEF", "#NAME \xAEprog\xAF\n#NADS -1\n 1 0 0 1 0 110110111\n 0 0 0 0\n");
    Write(exec / "OTHER" / "APP0172.DEF", "#NADS 623\n#GROUP x\n \xAEGruppe\xAF\n");
    Write(exec / "OTHER" / "APPX.DEF", "#NADS 5\n");
    Write(exec / "OTHER" / "APP0174.DEF", "#NADS 0\n");
    ::setenv("VUR_APPLICATION", "171", 1);
    Nad_Build_App_Registry();
    // Four files but two entries: APPX has no number in its name, and a mask of 0 registers
    // nothing.
    ASSERT_EQ(Nad_App_Count(), 2);
    const NadAppEntry& other = Nad_Registry.Nad_App_Registry[0];
    EXPECT_EQ(other.name, "OTHER");
    EXPECT_EQ(other.service, "Gruppe");
    EXPECT_EQ(other.part_mask, 623);
    EXPECT_EQ(other.has_rules, 0);
    const NadAppEntry& prog = Nad_Registry.Nad_App_Registry[1];
    EXPECT_EQ(prog.name, "PROG");
    // This file has no #GROUP, so the service falls back to a default text.
    EXPECT_EQ(prog.service, "Bauteil");
    EXPECT_EQ(prog.part_mask, (1 << 0) | (1 << 3) | (1 << 5));
    EXPECT_EQ(Nad_Current_Application(), 171);
    EXPECT_EQ(Nad_Filter_Has_Flags(), 1);
    // The first nine values repeat the digits of the rule string; position 9 lies behind its end
    // and is hidden. A part without a rule string, by contrast, shows everything asked for here.
    const int shown[] = {1, 1, 0, 1, 1, 0, 1, 1, 1, 0};
    for (int position = 0; position < 10; ++position)
        EXPECT_EQ(Nad_Filter_Shows(5, position), shown[position]) << position;
    EXPECT_EQ(Nad_Filter_Shows(2, 0), 1);   // no rule string for part 2
    EXPECT_EQ(Nad_Filter_Shows(12, 0), 1);

    // Without the reset the state built for application 171 would still be there. Number 173 has
    // no file, so the current application is 0 and no rule string hides position 2 of part 5 any
    // more. The mask 623 is also the union of both entries, as it already contains the bits of 41.
    Nad_Reset_Common_State();
    ::setenv("VUR_APPLICATION", "173", 1);
    Nad_Build_App_Registry();
    EXPECT_EQ(Nad_Current_Application(), 0);
    EXPECT_EQ(Nad_Registry.Nad_Part_Mask, 623);
    EXPECT_EQ(Nad_Filter_Shows(5, 2), 1);
    ::unsetenv("VUR_APPLICATION");
}

TEST_F(NadRegistry, ShippedEntryOfThisProgram) {
    ::setenv("EXEC", BRTH_DATA_DIR, 1);
    Nad_Build_App_Registry();
    ASSERT_GE(Nad_App_Count(), 1);
    EXPECT_EQ(Nad_Current_Application(), 171);
    const NadAppEntry& e = Nad_Registry.Nad_App_Registry[static_cast<std::size_t>(Nad_Registry.Nad_App_Index)];
    EXPECT_EQ(e.name, "BRTH");
    EXPECT_EQ(e.part_mask, 41);
    const std::optional<std::string> version = Read_Program_Version_Text("BRTH");
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, "BRTH Version 1.00");
}

TEST_F(NadRegistry, VersionTextTakesTheLastMarker) {
    // Of several marks the last one with digits wins: 2.10 becomes 2.47, not 2.31, and the bare
    // "<" at the end changes nothing.
    Write(exec / "P" / "VERSION", "P Version 2.10\nfoo <31 bar\nbaz <47\nend <\n");
    EXPECT_EQ(Read_Program_Version_Text("P"), std::optional<std::string>("P Version 2.47"));
    // Two characters are too short for a version text, so the result is empty, as it is for the
    // missing file of R.
    Write(exec / "Q" / "VERSION", "ab\n<12\n");
    EXPECT_FALSE(Read_Program_Version_Text("Q"));
    EXPECT_FALSE(Read_Program_Version_Text("R"));
}

TEST_F(NadLegacy, LocalDefinitionLinksToTheEntryWithEqualValues) {
    Write(ruda / "NADs-EC2.DEF", "#NAD 3 \xAE" + std::string("Ein Name mit mehr als 25 Zeichen") + "\xAF\n" +
                                     Old_Blocks(1.4, 1.40, 0) + "#NAD 18 \xAEHaus\xAF\n" + Old_Blocks(1.3, 1.35, 1));
    NadLegacyEntry* entry18 = Nad_Build_Legacy_List();
    ASSERT_NE(entry18, nullptr);
    EXPECT_EQ(entry18->name, "Haus");
    // Names are cut after 25 characters, here just behind the blank that follows "25". Later
    // lookups return the cut name.
    EXPECT_EQ(Nad_Legacy.entries[1].name, "Ein Name mit mehr als 25 ");
    EXPECT_EQ(Nad_Legacy_Current_Name(), "Haus");

    // These blocks equal those of entry 3, so the link moves from "Haus" to that entry and no
    // notice is needed.
    FilePtr equal = Stream_Of("version 31\nACTIV_NAD_EC2\n" + Old_Blocks(1.4, 1.40, 0));
    EXPECT_EQ(Nad_Read_Legacy_Link(equal.get()), 1);
    EXPECT_EQ(Nad_Legacy_Current_Name(), "Ein Name mit mehr als 25 ");
    EXPECT_EQ(Notices(), "");

    FilePtr none = Stream_Of("version 31\n");
    EXPECT_EQ(Nad_Read_Legacy_Link(none.get()), 0);
}

TEST_F(NadLegacy, UnmatchedDefinitionIsKeptAsAUserSetWithANotice) {
    // Both carry a non-zero EC3 code, but their factors differ: no match.
    Write(ruda / "NADs-EC2.DEF", "#NAD 18 \xAEHaus\xAF\n" + Old_Blocks(1.3, 1.35, 1));
    // Only the first argument differs from "Haus", 1.45 against 1.3; it comes back below as
    // gamma_M_solid.
    const std::string local = "ACTIV_NAD_EC2\n" + Old_Blocks(1.45, 1.35, 1);
    FilePtr first = Stream_Of(local);
    EXPECT_EQ(Nad_Read_Legacy_Link(first.get()), 1);
    EXPECT_EQ(Nad_Legacy_Current_Name(), "lokale Definitionen");
    EXPECT_NE(Notices().find("lokale Definitionen"), std::string::npos) << Notices();

    // The stored set carries the old values and can be activated by that name.
    Nad_Set_Active_Name(Nad_Legacy_Current_Name());
    Nad_Init_List();
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_DOUBLE_EQ(Nad_Get_EC5_Params()->gamma_M_solid, 1.45);
    EXPECT_DOUBLE_EQ(Nad_Get_EC0_Params()->gamma_building[0][0].sup, 1.35);
    EXPECT_DOUBLE_EQ(Nad_Get_EC0_Params()->psi_building[0].psi2, 0.3);

    // Read again (the next opening of the file): the same set is reused.
    Nad_Reset_Legacy_State();
    FilePtr again = Stream_Of(local);
    Nad_Read_Legacy_Link(again.get());
    EXPECT_EQ(Nad_Legacy_Current_Name(), "lokale Definitionen");
    EXPECT_FALSE(fs::exists(ruda / "NADS" / "3.NAD"));
    // Other values get a set of their own under a name of their own.
    FilePtr other = Stream_Of("ACTIV_NAD_EC2\n" + Old_Blocks(1.2, 1.35, 0));
    Nad_Read_Legacy_Link(other.get());
    EXPECT_EQ(Nad_Legacy_Current_Name(), "lokale Definitionen 2");
}

TEST(NadCheckCounts, EurocodePartsCountTheirCheckTypes) {
    Nad_Count_Active_Checks_Hook = nullptr;
    EXPECT_EQ(Nad_Count_EC5_Checks(), 0);
    // One active check of every type number: the count is the number of types of the part.
    Nad_Count_Active_Checks_Hook = [](int type) { return type == 223 || type == 45 ? 100 : 1; };
    // The hook answers 100 for types 223 and 45. As all the expected counts stay below 100, they
    // also prove that none of the six functions asks for either type.
    EXPECT_EQ(Nad_Count_EC2_Checks(), 16);
    EXPECT_EQ(Nad_Count_EC3_Checks(), 4);
    EXPECT_EQ(Nad_Count_EC5_Checks(), 4);
    EXPECT_EQ(Nad_Count_EC6_Checks(), 0);
    EXPECT_EQ(Nad_Count_EC9_Checks(), 2);
    EXPECT_EQ(Nad_Count_Other_Checks(), 4);
    // The hook is global and would otherwise stay set for tests that run later.
    Nad_Count_Active_Checks_Hook = nullptr;
}
