// The component's link to its national-annex set in the input file, the
// warning for a set that no longer exists and the selection sheet, driven by
// script.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/textfile.h"
#include "nad/nad_entry_hooks.h"
#include "nad/nad_link.h"
#include "nad/nad_set_checks.h"
#include "nad_fixture.h"
#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

class NadLink : public NadTree {
protected:
    void SetUp() override {
        NadTree::SetUp();
        Reset_Screen();
        Reset_Prop_Sheets();
        Reset_View_Areas();
        Reset_Script();
        Set_Script_Text("");
        Platform_Log_Clear();
        Nad_Reset_Link_State();
        // The script stands for a person at the window.
        Nad_Set_Link_Asks_Person(true);
        Ship("Deutschland");
        User_Set(1, 3, "Mein Satz", 1.4);
        User_Set(2, 4, "Zweiter Satz", 1.5);
    }
    void TearDown() override {
        Reset_Prop_Sheets();
        Reset_View_Areas();
        Reset_Script();
        Nad_Reset_Link_State();
        NadTree::TearDown();
    }
    static std::string Log() {
        std::string all;
        for (const std::string& e : Platform_Log_Entries()) all += e + "\n";
        return all;
    }
    static bool Warned() { return Log().find("[sheet] Warnung:") != std::string::npos; }
    // The number that follows the link in the section.
    static int Next_Int(std::FILE* f) {
        int v = -1;
        return std::fscanf(f, "%d", &v) == 1 ? v : -1;
    }
    // Screen point inside list entry i of the selection sheet at its first
    // place (the screen's centre).
    static std::string Click_Entry(int i) {
        const int x1 = NPIXEL_X / 2 - 145, y1 = NPIXEL_Y / 2 - 145;
        return "press 1\nclick " + std::to_string(x1 + 12 + 60) + " " + std::to_string(y1 + 60 + 5 + 25 * i + 10) +
               "\n";
    }
};

struct LinkCase {
    const char* label;
    std::string text;   // "globale Daten" from the stream's position on
    std::string active;
    bool warning;
};

TEST_F(NadLink, LinkFragmentsActivateTheirSetAndLeaveTheRestOfTheSectionReadable) {
    const LinkCase cases[] = {
        {"named set", "1\n\nACTIV_NADNAME\n\xAEMein Satz\xAF\n42\n", "Mein Satz", false},
        {"empty line after the keyword", "1\n\nACTIV_NADNAME\n\n42\n", "Deutschland", false},
        {"empty quotes", "1\n\nACTIV_NADNAME\n\xAE\xAF\n42\n", "Deutschland", false},
        {"no keyword", "1\n42\n", "Deutschland", false},
        {"local definition of an earlier release, not kept here",
         "1\n\nACTIV_NADNAME\n\xAElokale Definitionen\xAF\n42\n", "Deutschland", true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.label);
        Platform_Log_Clear();
        Nad_Set_Active_Name("Zweiter Satz");
        FilePtr f = Stream_Of(c.text);
        ASSERT_EQ(Next_Int(f.get()), 1);
        Nad_Read_Link(f.get());
        EXPECT_EQ(Nad_Get_Active_Name(), c.active);
        EXPECT_EQ(Next_Int(f.get()), 42);
        EXPECT_EQ(Warned(), c.warning);
    }
}

// "lokale Definitionen" names the local definition of the earlier releases.
// Where no set of that name is installed it is a missing set like any
// other: a run without a window is refused, the window warns, and the
// component keeps the name, never that of the set computed on instead.
TEST_F(NadLink, AMissingLocalDefinitionIsAMissingSetAndKeepsItsName) {
    for (const bool person : {false, true}) {
        SCOPED_TRACE(person ? "window" : "batch");
        Platform_Log_Clear();
        Nad_Set_Link_Asks_Person(person);
        FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAElokale Definitionen\xAF\n");
        EXPECT_EQ(Nad_Read_Link(f.get()), 0);
        EXPECT_EQ(Nad_Linked_Set_Refused(), !person);
        Clear_Read_Refusal();
        EXPECT_EQ(Nad_Linked_Set_Present(), person);
        EXPECT_EQ(Read_Refusal().find("\"lokale Definitionen\" ist hier nicht installiert") != std::string::npos,
                  !person)
            << Read_Refusal();
        EXPECT_EQ(Warned(), person);
        EXPECT_EQ(Written_By([](std::FILE* out) { Nad_Write_Link(out); }),
                  "\n\nACTIV_NADNAME\n\xAElokale Definitionen\xAF\n");
    }
    // A user set of that name (kept from an old file's local values) is found.
    User_Set(3, 5, "lokale Definitionen", 1.45);
    Nad_Set_Link_Asks_Person(false);
    FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAElokale Definitionen\xAF\n");
    EXPECT_EQ(Nad_Read_Link(f.get()), 0);
    EXPECT_FALSE(Nad_Linked_Set_Refused());
    EXPECT_EQ(Nad_Get_Active_Name(), "lokale Definitionen");
    EXPECT_DOUBLE_EQ(Nad_Get_EC5_Params()->gamma_M_solid, 1.45);
}

TEST_F(NadLink, WriteAndReadOfTheLinkRoundTrip) {
    Nad_Init_List();
    Nad_Set_Active_Name("Zweiter Satz");
    Nad_Activate();
    const std::string text = Written_By([](std::FILE* f) { EXPECT_EQ(Nad_Write_Link(f), 1); });
    EXPECT_EQ(text, "\n\nACTIV_NADNAME\n\xAEZweiter Satz\xAF\n");
    Nad_Set_Active_Name("Deutschland");
    Nad_Activate();
    FilePtr f = Stream_Of(text);
    EXPECT_EQ(Nad_Read_Link(f.get()), 0);
    EXPECT_EQ(Nad_Get_Active_Name(), "Zweiter Satz");
    EXPECT_DOUBLE_EQ(Nad_Get_EC5_Params()->gamma_M_solid, 1.5);
}

TEST_F(NadLink, DeletedSetWarnsWithBothNamesAndOkKeepsGermany) {
    FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAE" "Alter Satz\xAF\n");
    EXPECT_EQ(Nad_Read_Link(f.get()), 0);
    EXPECT_EQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_EQ(Nad_Get_EC5_Params()->code, 1);
    const std::string log = Log();
    EXPECT_NE(log.find(To_Utf8(Cp850("Das mit dem Programm verknüpfte NAD Alter Satz kann nicht gefunden werden."),
                               CodePage::CP850)),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("wird auf das NAD Deutschland umgeschaltet."), std::string::npos) << log;
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

// A set the component names that does not exist here is replaced by
// "Deutschland" for the calculation, but the component keeps naming it when
// it is saved: the link is not lost. A name is never a path: one that
// climbs out of the set folder to a readable set file finds no set.
TEST_F(NadLink, AMissingSetStaysNamedInTheFileAndANameIsNoPath) {
    const std::filesystem::path planted = root / "evil.NAD";
    std::filesystem::copy_file(data / "NAD" / "Deutschland.NAD", planted);
    for (const char* name : {"Alter Satz", "../../evil", "../../../../etc/hostname", "..", "../NAD/Deutschland"}) {
        SCOPED_TRACE(name);
        FilePtr f = Stream_Of(std::string("ACTIV_NADNAME\n\xAE") + name + "\xAF\n");
        EXPECT_EQ(Nad_Read_Link(f.get()), 0);
        EXPECT_EQ(Nad_Get_Active_Name(), "Deutschland");
        const std::string text = Written_By([](std::FILE* out) { EXPECT_EQ(Nad_Write_Link(out), 1); });
        EXPECT_EQ(text, std::string("\n\nACTIV_NADNAME\n\xAE") + name + "\xAF\n");
    }
    // The user chooses a set: from then on the component names that one.
    Set_Script_Text("press 4\n" + Click_Entry(3) + "press 2\n");
    FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAE" "Alter Satz\xAF\n");
    Nad_Read_Link(f.get());
    const std::string text = Written_By([](std::FILE* out) { Nad_Write_Link(out); });
    EXPECT_EQ(text, "\n\nACTIV_NADNAME\n\xAEZweiter Satz\xAF\n");
}

// A set file cut short leaves defaults that are not the set's values: the
// set is not taken, and the component's read names the set and its file.
TEST_F(NadLink, ACutSetFileIsNoSet) {
    const std::string whole = Read_Text_File(data / "NAD" / "Deutschland.NAD");
    ASSERT_GT(whole.size(), 200u);
    for (std::size_t cut : {whole.size() / 4, whole.size() / 2, whole.find("#EC5") + 20, whole.size() - 40}) {
        SCOPED_TRACE(cut);
        Write_Text_File(data / "NAD" / "Deutschland.NAD", whole.substr(0, cut));
        FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAE" "Deutschland\xAF\n");
        Nad_Read_Link(f.get());
        EXPECT_FALSE(Nad_Set_Readable());
        EXPECT_NE(Read_Refusal().find("Deutschland.NAD"), std::string::npos) << Read_Refusal();
    }
    Write_Text_File(data / "NAD" / "Deutschland.NAD", whole);
    FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAE" "Deutschland\xAF\n");
    Nad_Read_Link(f.get());
    EXPECT_TRUE(Nad_Set_Readable());
}

// Without a person to ask, a set that is not installed here is not replaced
// silently: no warning, and the read is refused naming the set and the
// folders it was sought in. "Standard", the name of the shipped file of the
// built-in set, names that set.
TEST_F(NadLink, WithoutAPersonAMissingSetRefusesTheReadAndStandardIsTheBuiltInSet) {
    Nad_Set_Link_Asks_Person(false);
    FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAE" "Alter Satz\xAF\n");
    EXPECT_EQ(Nad_Read_Link(f.get()), 0);
    EXPECT_FALSE(Warned());
    EXPECT_TRUE(Nad_Linked_Set_Refused());
    EXPECT_FALSE(Nad_Linked_Set_Present());
    const std::string refusal = Read_Refusal();
    EXPECT_NE(refusal.find("\"Alter Satz\" ist hier nicht installiert"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find((data / "NAD").string()), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("/NADS"), std::string::npos) << refusal;

    FilePtr standard = Stream_Of("ACTIV_NADNAME\n\xAE" "Standard\xAF\n");
    EXPECT_EQ(Nad_Read_Link(standard.get()), 0);
    EXPECT_FALSE(Nad_Linked_Set_Refused());
    EXPECT_TRUE(Nad_Linked_Set_Present());
    EXPECT_EQ(Nad_Get_Active_Name(), "EC-Standardparameter");
    EXPECT_FALSE(Warned());
    // The component keeps the name it gives its set.
    EXPECT_EQ(Written_By([](std::FILE* out) { Nad_Write_Link(out); }), "\n\nACTIV_NADNAME\n\xAEStandard\xAF\n");
}

TEST_F(NadLink, PictureButtonOfTheWarningOpensTheSelection) {
    // The picture button, then the third entry of the list and OK.
    Set_Script_Text("press 4\n" + Click_Entry(3) + "press 2\n");
    FilePtr f = Stream_Of("ACTIV_NADNAME\n\xAE" "Alter Satz\xAF\n");
    Nad_Read_Link(f.get());
    EXPECT_TRUE(Warned());
    EXPECT_EQ(Nad_Get_Active_Name(), "Zweiter Satz");
    EXPECT_DOUBLE_EQ(Nad_Get_EC5_Params()->gamma_M_solid, 1.5);
}

TEST_F(NadLink, OldFileWithALocalDefinitionLinksThroughTheOldList) {
    // Local values equal to no set are kept as a user set by the old-list
    // reader; the component then links to that set without a warning.
    FilePtr f = Stream_Of("ACTIV_NAD_EC2\n" + Old_Blocks(1.55, 1.35, 0));
    ASSERT_EQ(Nad_Read_Legacy_Link(f.get()), 1);
    const std::string stored = Nad_Legacy_Current_Name();
    EXPECT_EQ(stored.rfind("lokale Definitionen", 0), 0u);
    Nad_Check_Legacy_Linked_Set();
    EXPECT_EQ(Nad_Get_Active_Name(), stored);
    EXPECT_DOUBLE_EQ(Nad_Get_EC5_Params()->gamma_M_solid, 1.55);
    EXPECT_FALSE(Warned());
}

// ---------------------------------------------------------------- selection sheet

TEST_F(NadLink, ClickedEntriesAreTakenByOkAndForgottenByCancel) {
    Nad_Set_Active_Name("Deutschland");
    Nad_Activate();
    Set_Script_Text(Click_Entry(2) + Click_Entry(0) + Click_Entry(3) + "press 2\n");
    Nad_Run_Selection();
    EXPECT_EQ(Nad_Get_Active_Name(), "Zweiter Satz");

    Set_Script_Text(Click_Entry(2) + Click_Entry(0) + "press 3\n");
    Nad_Select_Sheet();
    EXPECT_EQ(Nad_Get_Active_Name(), "Zweiter Satz");
    EXPECT_DOUBLE_EQ(Nad_Get_EC5_Params()->gamma_M_solid, 1.5);

    // The script ends: the close box cancels.
    Set_Script_Text(Click_Entry(1));
    Nad_Select_Sheet();
    EXPECT_EQ(Nad_Get_Active_Name(), "Zweiter Satz");
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
}

TEST_F(NadLink, WhiteFrameFollowsTheActiveEntryAndLongNamesAreShortened) {
    Nad_Init_List();
    const int area = Define_View_Area(10, 10, 300, 300, 0, 1);
    auto frame_top = [&] {
        for (const auto& item : View_Area_Record(area)->items)
            if (item->kind == VA_FILLED_RECT) return item->y1;
        return -100;
    };
    Nad_Set_Active_Name("Deutschland");
    Nad_Fill_Select_List(area);
    EXPECT_EQ(frame_top(), 5 + 25 - 1);
    Nad_Set_Active_Name("Zweiter Satz");
    Nad_Fill_Select_List(area);
    EXPECT_EQ(frame_top(), 5 + 75 - 1);

    pxSFnt(FONT_NORMAL);
    const std::string wide(27, 'W');
    ASSERT_GT(Text_Width(wide), 180);
    const std::string shown = Nad_Select_List_Text(wide);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(Text_Width(shown), 180);
    EXPECT_GT(Text_Width(shown.substr(0, shown.size() - 3) + "W..."), 180);
    EXPECT_EQ(Nad_Select_List_Text("Deutschland"), "Deutschland");
}

TEST_F(NadLink, EditorButtonStartsTheToolAndRebuildsTheList) {
    Set_Script_Text("press 5\npress 2\n");
    // A set the editor would have written while it ran.
    User_Set(3, 5, "Neuer Satz", 1.6);
    Nad_Set_Active_Name("Deutschland");
    Nad_Select_Sheet();
    const std::string log = Log();
    EXPECT_NE(log.find("[tool] not available here:"), std::string::npos) << log;
    EXPECT_NE(log.find("FENOLARK (Deutschland)"), std::string::npos) << log;
    EXPECT_EQ(Nad_List_Count(), 5);
}

// ---------------------------------------------------------------- display options

// Two applications in the registry, neither the running one (171): OTHER
// (parts 623, service "Gruppe") and PROG (rule strings, part 5 hides rule
// groups 2 and 5). The sheet is 130 + 2 * 18 pixels high at the screen's
// centre; its list area starts 10 and 39 pixels inside.
TEST_F(NadLink, DisplayOptionsTuneTheFilterOnOkAndCancelLeavesIt) {
    Write(exec / "OTHER" / "APP0172.DEF", "#NADS 623\n#GROUP x\n \xAEGruppe\xAF\n");
    Write(exec / "PROG" / "APP0173.DEF", "#NAME \xAEprog\xAF\n#NADS -1\n 1 0 0 1 0 110110111\n 0 0 0 0\n");
    Nad_Build_App_Registry();
    ASSERT_EQ(Nad_App_Count(), 2);
    ASSERT_EQ(Nad_Current_Application(), 0);
    const int left = NPIXEL_X / 2 - 160 + 10, top = NPIXEL_Y / 2 - 83 + 39;
    auto pick = [&](int x, int y) {
        return "press 1\nclick " + std::to_string(left + x + 2) + " " + std::to_string(top + y - 4) + "\n";
    };
    const std::string all = pick(30, 20), tuned = pick(30, 38), prog = pick(50, 58 + 18);

    // An entry cannot be chosen before the display is to be tuned.
    Set_Script_Text(prog + tuned + prog + "press 12\n");
    EXPECT_EQ(Nad_Display_Options_Sheet(), 1);
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    EXPECT_EQ(Nad_Current_Application(), 173);
    EXPECT_EQ(Nad_Registry.Nad_Part_Mask, (1 << 0) | (1 << 3) | (1 << 5));
    EXPECT_EQ(Nad_Registry.Nad_Show_All_Rules, 0);
    EXPECT_EQ(Nad_Filter_Shows(5, 2), 0);
    EXPECT_EQ(Nad_Filter_Shows(5, 3), 1);

    // Cancel and the close box leave the filter as it was.
    for (const std::string& end : {std::string("press 11\n"), std::string()}) {
        Set_Script_Text(all + end);
        EXPECT_EQ(Nad_Display_Options_Sheet(), 0);
        EXPECT_EQ(Nad_Current_Application(), 173);
        EXPECT_EQ(Nad_Filter_Shows(5, 2), 0);
    }

    Set_Script_Text(all + "press 12\n");
    EXPECT_EQ(Nad_Display_Options_Sheet(), 1);
    EXPECT_EQ(Nad_Current_Application(), 0);
    EXPECT_EQ(Nad_Registry.Nad_Part_Mask, 623);
    EXPECT_EQ(Nad_Registry.Nad_Show_All_Rules, 1);
    EXPECT_EQ(Nad_Filter_Shows(5, 2), 1);
}

}  // namespace
