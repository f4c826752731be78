// The cross-section input file written from the imported sections: against
// a hand-written file, the finite-element codes, the new-line count and
// blocks that cannot be read.
#include "imported_fixture.h"

#include "sections/section_input_file.h"
#include "sections/section_record.h"

#include <filesystem>

namespace imported_input_file_tests {

using namespace imported_test;

using SectionInputFile = ImportedComponent;

std::string Only_Nodes_Text() {
    return "\nOBJECT\n1 2 3\n" + Q("Nur Knoten              ") + "\n\nNODES 1\n5 -2.5 1.25\n";
}

// A thin-walled text with the given new lines and finite-element line.
std::string Thin_Text(const std::string& newlines, const std::string& fem) {
    return "\nOBJECT\n1 0 1\n" + Q("T                       ") + "\n\nNODES 2\n1 0 0\n2 0 10\n\nLINES 2\n1 1 2 1\n2 2 1 1\n" +
           newlines + fem;
}

TEST_F(SectionInputFile, MatchesTheHandWrittenFile) {
    Install_Program(true);
    Add(Angle_Text());
    Add(Rectangle_Text());
    Add(Only_Nodes_Text());
    ASSERT_EQ(Write_Section_File(), 1);
    const std::string golden = Read_All(std::string(BRTH_TEST_DIR) + "/golden/quer_ein_modeller.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Read_All(folder_ / "POS1QUER.EIN"), golden);

    // Without the modeller the thin-walled blocks end after their lines.
    std::filesystem::remove(folder_ / "exec/5M-ZENT/GESTALRIX.exe");
    ASSERT_EQ(Write_Section_File(), 1);
    const std::string plain = Read_All(folder_ / "POS1QUER.EIN");
    EXPECT_EQ(plain.substr(0, plain.find("#Q000002")),
              "\n#Q000001\n 1 0 /\n 'Winkel 200x100          ' /\n 3 /\n 1 0.000000 0.000000 /\n"
              " 2 0.000000 20.000000 /\n 3 10.000000 20.000000 /\n 2 /\n 1 1 2 1.000000 /\n 2 2 3 0.800000 /\n\n");
    EXPECT_NE(plain.find("\n#Q000002\n 2 0 /\n"), std::string::npos);

    // An empty list gives an empty file.
    Reset_Imported_Sections();
    ASSERT_EQ(Write_Section_File(), 1);
    EXPECT_EQ(Read_All(folder_ / "POS1QUER.EIN"), "");
}

TEST_F(SectionInputFile, FiniteElementCodeFollowsTheValuesGiven) {
    const struct {
        const char* line;
        const char* record;
    } cases[] = {
        {"11 1 2 3 4 5 6 7 8 9 10", " 44 1.000000 2.000000 5.000000 6.000000 7.000000 8.000000 9.000000 10.000000 /"},
        {"9 1 2 3 4 5 6 7 8 9 10", " 12 1.000000 2.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /"},
        {"2 1.5 2.5", " 12 1.500000 2.500000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /"},
        {"1 1.5 2.5 3.5", " 4 1.500000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /"},
        {"3 7", " 4 7.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /"},
        {"0 1 2", " 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /"},
        {"5", " 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /"},
        {"", " 0 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000 /"},
    };
    for (const auto& c : cases) {
        Reset_Imported_Sections();
        Add(Thin_Text("", std::string("\nFEMVALUES\n") + c.line + "\n"));
        const std::string file = Format_Section_File(1);
        EXPECT_NE(file.find(" -1\n" + std::string(c.record) + "\n"), std::string::npos) << c.line << "\n" << file;
    }
    // No FEMVALUES block at all.
    Reset_Imported_Sections();
    Add(Thin_Text("", ""));
    EXPECT_NE(Format_Section_File(1).find(" -1\n 0 0.000000 0.000000"), std::string::npos);
}

// The new-line count is the number of new lines up to the one with a
// negative number, not the number of wall lines.
TEST_F(SectionInputFile, NewLineCountIsTheBlocksOwn) {
    Add(Thin_Text("\nNEWLINES\n1 1 2 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n -1\n", ""));
    const std::string file = Format_Section_File(1);
    EXPECT_NE(file.find(" 2 2 1 1.000000 /\n 1 /\n 0 1 1 2 1.000000 1.000000 0.000000 0.000000 0.000000 0.000000 "
                        "0.000000 0.000000 0.000000 /\n 0 0.000000"),
              std::string::npos)
        << file;
}

// A line that cannot be read (or is missing) fails its section's block with
// a message; the other sections are written as usual.
TEST_F(SectionInputFile, UnreadableLineFailsTheBlock) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"NODES", "\nOBJECT\n1 0 1\n" + Q("T                       ") + "\n\nNODES 2\n1 0 0\n2 x 10\n\nLINES 0\n"},
        {"LINES", "\nOBJECT\n1 0 1\n" + Q("T                       ") + "\n\nNODES 1\n1 0 0\n\nLINES 3\n1 1 1 1\n"},
        {"NEWLINES", Thin_Text("\nNEWLINES\n1 1 2 0 0 1 1 0 0 0 0 0 0 1 0 0\n -1\n", "")},
        {"POLYS", "\nOBJECT\n2 0 1\n" + Q("P                       ") + "\n\nPOLYS 1\n3\n1 0 0 0\n2 1 0 0\n3 1 1 0\n"},
    };
    Install_Program(true);
    for (const auto& c : cases) {
        Reset_Imported_Sections();
        Add(Angle_Text());
        auto bad = Add(c.text);
        Platform_Log_Clear();
        ASSERT_EQ(Write_Section_File(), 1);
        const std::string file = Read_All(folder_ / "POS1QUER.EIN");
        const std::string header = "\n#Q000002\n " + std::to_string(bad->kind) + " 1 /\n '" + bad->name + "' /\n";
        EXPECT_EQ(file.substr(file.find("\n#Q000002")), header + " -1\n") << c.what;
        EXPECT_NE(file.find(" 44 1.500000"), std::string::npos) << c.what;
        ASSERT_FALSE(Platform_Log_Entries().empty());
        EXPECT_NE(Platform_Log_Entries().back().find(std::string("Lesefehler [#Q000002 ") + c.what + "] !!!"),
                  std::string::npos)
            << c.what;
    }
}

TEST_F(SectionInputFile, FileThatCannotBeWrittenIsReported) {
    Add(Angle_Text());
    std::filesystem::create_directories(folder_ / "POS1QUER.EIN/x");
    EXPECT_EQ(Write_Section_File(), 0);
    ASSERT_EQ(Current_Message_Lines().size(), 4u);
    EXPECT_EQ(Current_Message_Lines()[0], "Dateier\x94"
                                          "ffnungsfehler:");
    EXPECT_EQ(Current_Message_Lines()[3], "nicht erzeugt werden!");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "POS1QUER.EIN/x"));
}

// The section records' share: saving purges what no record uses and writes
// both files; reloading reads them back; editing without the program keeps
// the record's section and leaves no copy behind.
TEST_F(SectionInputFile, RecordsSaveReloadAndEdit) {
    SectionRecord r;
    Section_Record_Set_Imported(&r, 5, 110, Add(Angle_Text()));
    Add(Rectangle_Text());   // unused
    ASSERT_EQ(Section_Record_Save_Imported(), 1);
    EXPECT_EQ(Count_Imported_Sections(), 1);
    EXPECT_NE(Read_All(folder_ / "POS1.GRQ").find("@SYNC1@"), std::string::npos);
    EXPECT_EQ(Read_All(folder_ / "POS1.GRQ").find("@SYNC2@"), std::string::npos);
    EXPECT_NE(Read_All(folder_ / "POS1QUER.EIN").find("#Q000001"), std::string::npos);

    const ImportedSection* held = r.imported.get();
    ASSERT_EQ(Section_Record_Reload_Imported(), 1);
    EXPECT_EQ(r.imported.get(), held);
    EXPECT_EQ(Get_Imported_Section_Position(held), 1);

    const std::string text = r.imported->text;
    EXPECT_EQ(Section_Record_Edit_Imported(&r), 1);
    EXPECT_EQ(r.imported.get(), held);
    EXPECT_EQ(r.imported->text, text);
    EXPECT_EQ(Count_Imported_Sections(), 1);
    Install_Program(true);
    EXPECT_EQ(Section_Record_Edit_Imported(&r), 1);
    EXPECT_EQ(r.imported.get(), held);
    EXPECT_EQ(Count_Imported_Sections(), 1);

    SectionRecord profile;
    EXPECT_EQ(Section_Record_Edit_Imported(&profile), 0);
}

// A name with a line end in it stays on its line.
TEST_F(SectionInputFile, NameCannotBreakItsLine) {
    Add("\nOBJECT\n2 1 2\n" + Q("Zeile\neins\r\tund zwei    ") + "\n\nPOLYS -1\n");
    EXPECT_EQ(Format_Section_File(0), "\n#Q000001\n 2 0 /\n 'Zeile eins  und zwei    ' /\n -1 /\n");
}

}  // namespace imported_input_file_tests
