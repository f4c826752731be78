// National-annex sets on a fixture folder tree: the NAD files, the list of
// sets, activation by name with its fallbacks, the design pointers across
// activations, and the one-time conversion of the old list file.
#include <gtest/gtest.h>

#include "base/textfile.h"
#include "nad_fixture.h"
#include "nad_test_util.h"

namespace fs = std::filesystem;

namespace {

// Reading a set leaves the blocks of missing sections untouched, so tests read into a set prepared
// here and can tell file values from defaults.
NadSet Defaults_Set() {
    NadSet s;
    Nad_Init_Set_Blocks(s);
    return s;
}

// The write is checked inside the callback, so a refused set is reported here and not only later
// as an odd text.
std::string Set_Text(const NadSet& s) {
    return Written_By([&](std::FILE* f) { EXPECT_TRUE(Nad_Write_Set(f, &s)); });
}

}  // namespace

using NadSetFiles = NadTree;
using NadActivation = NadTree;
using NadMigration = NadTree;

TEST_F(NadSetFiles, RoundTripOfAWholeSetWithANameOfTheFullField) {
    NadSet s = Defaults_Set();
    s.number = 4;
    s.code = 1;
    s.name = std::string("Ein sehr langer Name f\x81r S") + "\xAE";   // 27 bytes, a quote byte last
    s.ec0.psi_building[8].psi1 = 0.5;
    s.ec2.alpha_cc = 0.85;
    s.ec3.part1.gamma_M_persistent[1] = 1.1;
    s.ec5.kcr_rule = 2;
    s.ec6.gamma_M_accidental = 1.3;
    s.ec9.constant_C = 1.0;
    const std::string text = Set_Text(s);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the header. The refusal checks further down use the same form.
    ASSERT_EQ(text.rfind("NAD/Version 1\n\n 4 \xAE", 0), 0u) << text;
    NadSet r = Defaults_Set();
    FilePtr f = Stream_Of(text);
    ASSERT_EQ(Nad_Read_Set(f.get(), &r), 1);
    EXPECT_EQ(r.number, 4);
    EXPECT_EQ(r.code, 1);
    // In the file \xAE opens a name and \xAF closes it. A \xAE inside the name comes back as a
    // plain quote, so this name is not returned byte for byte, but it keeps its 27 bytes.
    EXPECT_EQ(r.name, "Ein sehr langer Name f\x81r S\"");
    // The comparison functions have opposite senses: a Differs function returns 0 for equal
    // blocks, an Equal function returns 1.
    EXPECT_EQ(Nad_EC0_Differs(&r.ec0, &s.ec0), 0);
    EXPECT_DOUBLE_EQ(r.ec2.alpha_cc, 0.85);
    EXPECT_DOUBLE_EQ(r.ec3.part1.gamma_M_persistent[1], 1.1);
    EXPECT_EQ(r.ec5.kcr_rule, 2);
    EXPECT_EQ(Nad_EC6_Equal(&r.ec6, &s.ec6), 1);
    EXPECT_EQ(Nad_EC9_Equal(&r.ec9, &s.ec9), 1);
}

// A name longer than the field (27 bytes), or one whose closing quote is
// missing, is neither written nor read cut: the set is not written, a file
// holding one is not read as a set, and the list shows no name to link to.
TEST_F(NadSetFiles, ANameLongerThanItsFieldIsRefusedNotCut) {
    NadSet s = Defaults_Set();
    s.name = std::string(28, 'L');
    // The refusal text outlasts the call that set it, so it is cleared first. Otherwise a message
    // from earlier could satisfy the check below.
    Clear_Write_Refusal();
    Written_By([&](std::FILE* out) { EXPECT_FALSE(Nad_Write_Set(out, &s)); });
    EXPECT_EQ(Write_Refusal().rfind("Name des nationalen Anhangs l\x84nger als 27 Zeichen: LLL", 0), 0u)
        << Write_Refusal();
    // The first text has both quote bytes but 28 characters between them. The second has a short
    // name and no closing \xAF, so each refusal is reached for its own reason.
    const struct {
        const char* label;
        std::string text;
        const char* refusal;
    } cases[] = {
        {"28 bytes", "NAD/Version 1\n\n 4 \xAE" + std::string(28, 'L') + "\xAF 0\n",
         "Name des nationalen Anhangs l\x84nger als 27 Zeichen: LLL"},
        {"unclosed", "NAD/Version 1\n\n 4 \xAE" "Mein Satz",
         "Name des nationalen Anhangs ohne schlie\xE1" "endes Anf\x81hrungszeichen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Clear_Read_Refusal();
        NadSet r = Defaults_Set();
        FilePtr f = Stream_Of(c.text);
        EXPECT_EQ(Nad_Read_Set(f.get(), &r), 0);
        EXPECT_EQ(Read_Refusal().rfind(c.refusal, 0), 0u) << Read_Refusal();
        Write(ruda / "NADS" / "1.NAD", c.text);
        Nad_Init_List();
        // Two entries are fixed and the third is the user file. A refused name leaves the entry in
        // the list with its file number, only without a name.
        ASSERT_EQ(Nad_List_Count(), 3);
        EXPECT_EQ(Nad_Set_State.Nad_List[2].name, "");
        EXPECT_EQ(Nad_Set_State.Nad_List[2].file, 1);
    }
}

TEST_F(NadSetFiles, SectionsInAnyOrderOrMissingAndAnyHeaderVersion) {
    NadSet s = Defaults_Set();
    s.ec5.gamma_M_solid = 1.4;
    s.ec0.gamma_building[0][0].sup = 1.5;
    // The block writers leave out the section heading, which is why the cases below put #EC5 and
    // #EC0 in front of the blocks themselves.
    const std::string ec5 = Written_By([&](std::FILE* f) { Nad_Write_EC5_Block(f, &s.ec5); });
    const std::string ec0 = Written_By([&](std::FILE* f) { Nad_Write_EC0_Block(f, &s.ec0); });
    // The written values 1.4 and 1.5 differ from the defaults 1.3 and 1.35, so each result shows
    // whether its section was read. The second case has no EC 0 section and keeps 1.35. The fourth
    // lacks the slash in its header and is rejected with both defaults intact, while version 7 is
    // accepted.
    struct Case { std::string text; int result; double gamma_solid; double gamma_G; } cases[] = {
        {"NAD/Version 1\n\n 18 \xAE" "D\xAF 1\n\n\n#EC5\n" + ec5 + "\n\n#EC0\n" + ec0, 1, 1.4, 1.5},
        {"NAD/Version 1\n\n 18 \xAE" "D\xAF 1\n\n\n#EC5\n" + ec5, 1, 1.4, 1.35},
        {"NAD/Version 7\n\n 18 \xAE" "D\xAF 1\n\n\n#EC5\n" + ec5, 1, 1.4, 1.35},
        {"NAD Version 1\n\n 18 \xAE" "D\xAF 1\n\n\n#EC5\n" + ec5, 0, 1.3, 1.35},
        {"", 0, 1.3, 1.35},
    };
    for (const Case& c : cases) {
        NadSet r = Defaults_Set();
        FilePtr f = Stream_Of(c.text);
        EXPECT_EQ(Nad_Read_Set(f.get(), &r), c.result) << c.text.substr(0, 20);
        EXPECT_DOUBLE_EQ(r.ec5.gamma_M_solid, c.gamma_solid);
        EXPECT_DOUBLE_EQ(r.ec0.gamma_building[0][0].sup, c.gamma_G);
        // None of the cases contains an EC 3 section, so this value always has to remain the
        // default.
        EXPECT_DOUBLE_EQ(r.ec3.part1.gamma_M_persistent[2], 1.25);
    }
}

TEST_F(NadSetFiles, LoaderHandsTheSetsCodeToEveryBlockAndRefusesPaths) {
    NadSet s = Defaults_Set();
    s.number = 18;
    s.code = 1;
    s.name = "Deutschland";
    s.ec5.code = 0;   // the block's own code is replaced
    Write(data / "NAD" / "Deutschland.NAD", Set_Text(s));
    NadSet r;
    // Number 0 loads a shipped set by its name. A positive number loads the user file of that
    // number, and the callers then pass an empty name.
    ASSERT_EQ(Nad_Load_Set(0, "Deutschland", &r), 1);
    EXPECT_EQ(r.user_file, 0);
    EXPECT_EQ(std::tie(r.ec2.code, r.ec3.code, r.ec5.code, r.ec6.code, r.ec9.code), std::make_tuple(1, 1, 1, 1, 1));
    EXPECT_EQ(r.ec1.table_variant, 2);
    // This is a complete, readable set, so the 0 below comes from refusing the path and not from
    // bad content.
    Write(root / "Outside.NAD", Set_Text(s));
    EXPECT_EQ(Nad_Load_Set(0, "../../Outside", &r), 0);
    EXPECT_EQ(Nad_Load_Set(0, "Missing", &r), 0);
    EXPECT_EQ(Nad_Load_Set(3, "", &r), 0);
}

TEST_F(NadActivation, FirstUseWithoutAnyFileSaysWhichValuesItUses) {
    // This first access is enough to create the user folder and to activate a set; the test calls
    // neither Nad_Init_List nor Nad_Activate.
    NadEC5Params* ec5 = Nad_Get_EC5_Params();
    EXPECT_TRUE(fs::is_directory(ruda / "NADS"));
    // The chosen name and the loaded set are kept apart. The choice stays "Deutschland" with flag
    // 18, while the values in force belong to set 19.
    EXPECT_EQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_EQ(Active_Nad_Set.name, "EC-Standard");
    EXPECT_EQ(Active_Nad_Set.number, 19);
    NadEC5Params defaults;
    EXPECT_EQ(Nad_EC5_Differs(ec5, &defaults), 0);
    EXPECT_EQ(Nad_Get_Flag_Number(), 18);
    // Not silently under the name "Deutschland": the notice and the display
    // name say that the Eurocodes' recommended values are in force.
    EXPECT_NE(Notices().find("EC-Standardparameter"), std::string::npos) << Notices();
    EXPECT_EQ(Nad_Get_Display_Name(), "Deutschland (EC-Standardparameter)");
}

TEST_F(NadActivation, ListShowsNumberedUserFilesUpToTheFirstGap) {
    User_Set(1, 3, "Mein Satz", 1.4);
    User_Set(2, 5, std::string(40, 'x'), 1.5);
    // There is no 3.NAD yet, so this file stays unlisted until the gap is closed further down.
    User_Set(4, 6, "Vier", 1.6);
    const std::optional<std::string> active = Nad_Init_List();
    ASSERT_TRUE(active);
    EXPECT_EQ(*active, "Deutschland");
    ASSERT_EQ(Nad_List_Count(), 4);
    const auto& list = Nad_Set_State.Nad_List;
    EXPECT_EQ(list[0].name, "EC-Standardparameter");
    EXPECT_EQ(list[0].number, 19);
    EXPECT_EQ(list[1].name, "Deutschland");
    EXPECT_EQ(list[1].number, 18);
    EXPECT_EQ(list[2].name, "Mein Satz");
    EXPECT_EQ(list[2].file, 1);
    EXPECT_EQ(list[2].number, 3);
    EXPECT_EQ(list[3].name, std::string(27, 'x'));
    // Rebuilt on every call: a header without a number gets the neutral flag.
    Write(ruda / "NADS" / "3.NAD", "NAD/Version 1\n\n x \xAEOhne\xAF 0\n");
    Nad_Init_List();
    // The new 3.NAD closes the gap, so 4.NAD is found as well and the count rises by two, from 4
    // to 6.
    ASSERT_EQ(Nad_List_Count(), 6);
    EXPECT_EQ(list[4].name, "");   // the quote did not follow the unreadable number
    EXPECT_EQ(list[4].number, NAD_FLAG_UNKNOWN);

    ::unsetenv("RUDA");
    // Without the user folder variable there is no active name to return, and only the two fixed
    // entries remain.
    EXPECT_FALSE(Nad_Init_List());
    EXPECT_EQ(Nad_List_Count(), 2);
}

TEST_F(NadActivation, ActivationByNameRefillsTheSetBehindTheDesignPointers) {
    Ship("Deutschland");
    User_Set(1, 3, "Mein Satz", 1.4);
    User_Set(2, 4, "Mein Satz", 1.5);   // a second entry of the same name is never taken
    Nad_Set_Design_Pointers(1);
    NadEC5Params* ec5 = Design_EC5_Nad_Params;
    NadEC3Params* ec3 = Design_EC3_Nad_Params;
    // Both pointers are followed below, so a null pointer has to end the test here.
    ASSERT_NE(ec5, nullptr);
    EXPECT_EQ(ec5->code, 1);   // "Deutschland" from the shipped file
    EXPECT_DOUBLE_EQ(ec3->part1.gamma_M_persistent[1], 1.10);
    EXPECT_EQ(Nad_Get_Display_Name(), "Deutschland");
    EXPECT_EQ(Notices(), "");

    Nad_Set_Active_Name("Mein Satz");
    EXPECT_EQ(Nad_Activate(), 1);
    // Equal addresses show that activation changed the contents in place. Design code may keep its
    // pointers across a change of the set.
    EXPECT_EQ(ec5, Nad_Get_EC5_Params());
    EXPECT_DOUBLE_EQ(ec5->gamma_M_solid, 1.4);
    EXPECT_EQ(ec5->code, 0);
    // The value was 1.10 under "Deutschland". The 1.00 shows that nothing of the previous set is
    // left in a block the test never touched itself.
    EXPECT_DOUBLE_EQ(ec3->part1.gamma_M_persistent[1], 1.00);
    EXPECT_EQ(Active_Nad_Set.user_file, 1);
    // The flag is the number stored in the set, 3, and not the number of its file, 1.
    EXPECT_EQ(Nad_Get_Flag_Number(), 3);
    EXPECT_EQ(Nad_Get_Display_Name(), "Mein Satz (benutzerdefiniert)");

    Nad_Set_Active_Name("EC-Standardparameter");   // no Standard.NAD: the built-in values are that set
    // The 0 says that no file was read. Unlike the first use without files, this gives no notice,
    // because the built-in values are exactly what was chosen.
    EXPECT_EQ(Nad_Activate(), 0);
    EXPECT_EQ(Nad_Get_Display_Name(), "EC-Standardparameter");
    EXPECT_EQ(Nad_Get_Flag_Number(), 19);
    EXPECT_EQ(Notices(), "");

    Nad_Set_Active_Name("Gibt es nicht");
    // An unknown name falls back to "Deutschland". The result is 1 because that file loads, so a
    // caller sees the switch only in the active name checked next.
    EXPECT_EQ(Nad_Activate(), 1);
    EXPECT_EQ(Nad_Get_Active_Name(), "Deutschland");
    EXPECT_EQ(ec5->code, 1);

    Nad_Set_Design_Pointers(0);
    EXPECT_EQ(Design_EC5_Nad_Params, nullptr);
    EXPECT_EQ(Design_EC3_Nad_Params, nullptr);
}

TEST_F(NadActivation, ExportAndStoreWriteCompleteFiles) {
    Ship("Deutschland");
    const std::string prefix = (root / "beam").string();
    ASSERT_EQ(Nad_Export_Active_Set(prefix), 1);
    NadSet r = Defaults_Set();
    FilePtr f = Open_File(prefix + "_EC2.NAD", "r");
    ASSERT_TRUE(f);
    ASSERT_EQ(Nad_Read_Set(f.get(), &r), 1);
    EXPECT_EQ(r.name, "Deutschland");
    // A null set means delete. The result tells whether there was a file to remove: 0 here, 1
    // after User_Set has written one.
    EXPECT_EQ(Nad_Store_User_Set(1, nullptr), 0);   // nothing to delete
    User_Set(1, 3, "A", 1.3);
    EXPECT_EQ(Nad_Store_User_Set(1, nullptr), 1);
    EXPECT_FALSE(fs::exists(ruda / "NADS" / "1.NAD"));
}

namespace {

std::string Old_Entry(int number, const std::string& name, double gamma_solid, double gamma_G) {
    return "#NAD " + std::to_string(number) + " \xAE" + name + "\xAF\n" + Old_Blocks(gamma_solid, gamma_G, 0);
}

}  // namespace

TEST_F(NadMigration, OldListBecomesNumberedSetsOnceWithEveryBlockValid) {
    // The old file starts with a title line before its first entry. The last name has 30
    // characters, and the conversion shortens it to 27 instead of refusing the set.
    Write(ruda / "NADs-EC2.DEF", "alte Liste\n" + Old_Entry(7, "Alt A", 1.4, 1.40) + Old_Entry(8, "Alt B", 1.3, 1.35) +
                                     Old_Entry(9, std::string(30, 'L'), 1.5, 1.50));
    ASSERT_EQ(Safeguard_Proper_Version(), 1);
    ASSERT_TRUE(fs::is_directory(ruda / "NADS"));
    EXPECT_FALSE(fs::exists(ruda / "NADS.new"));
    // n is the number of the new file, given in the order of the old list, while number is carried
    // over from the old entry. Entry 7 thus becomes 1.NAD and still holds 7.
    struct Row { int n; int number; std::string name; double gamma_solid; double gamma_G; } rows[] = {
        {1, 7, "Alt A", 1.4, 1.40}, {2, 8, "Alt B", 1.3, 1.35}, {3, 9, std::string(27, 'L'), 1.5, 1.50}};
    for (const Row& row : rows) {
        NadSet r;
        ASSERT_EQ(Nad_Load_Set(row.n, "", &r), 1) << row.n;
        EXPECT_EQ(r.number, row.number);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.name, row.name);
        EXPECT_DOUBLE_EQ(r.ec5.gamma_M_solid, row.gamma_solid);
        EXPECT_DOUBLE_EQ(r.ec0.gamma_building[0][0].sup, row.gamma_G);
        // Blocks the old file lacks come with valid values, not zeros.
        EXPECT_DOUBLE_EQ(r.ec6.gamma_M_persistent, 1.5);
        EXPECT_DOUBLE_EQ(r.ec9.gamma_M1, 1.1);
        EXPECT_DOUBLE_EQ(r.ec0.psi_building[7].psi2_seismic, 0.5);
    }
    EXPECT_FALSE(fs::exists(ruda / "NADS" / "4.NAD"));

    // Runs once: an edited old file changes nothing later.
    Write(ruda / "NADs-EC2.DEF", Old_Entry(1, "Neu", 1.2, 1.2));
    // A return of 1 does not mean that something was converted. The existing NADS folder is left
    // as it is, so set 1 is still "Alt A" and not "Neu".
    ASSERT_EQ(Safeguard_Proper_Version(), 1);
    NadSet r;
    ASSERT_EQ(Nad_Load_Set(1, "", &r), 1);
    EXPECT_EQ(r.name, "Alt A");
}

TEST_F(NadMigration, InterruptedConversionRunsAgainAndNewInstallationsGetAnEmptyFolder) {
    // A leftover NADS.new without a NADS folder is the state after an interruption. Its
    // half-finished set "halb" must not survive, so 1.NAD has to come from the old list again.
    Write(ruda / "NADS.new" / "1.NAD", "NAD/Version 1\n\n 3 \xAEhalb\xAF 0\n");
    Write(ruda / "NADs-EC2.DEF", Old_Entry(7, "Alt A", 1.4, 1.4));
    ASSERT_EQ(Safeguard_Proper_Version(), 1);
    NadSet r;
    ASSERT_EQ(Nad_Load_Set(1, "", &r), 1);
    EXPECT_EQ(r.name, "Alt A");

    // Removing the whole folder also removes the old list. With nothing to convert, the call still
    // succeeds and creates NADS without any set in it.
    fs::remove_all(ruda);
    fs::create_directories(ruda);
    ASSERT_EQ(Safeguard_Proper_Version(), 1);
    EXPECT_TRUE(fs::is_directory(ruda / "NADS"));
    EXPECT_TRUE(fs::is_empty(ruda / "NADS"));
}
