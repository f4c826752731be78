/*
 * Checks the small helpers with tables of values for geometry, names and strings, with temporary
 * folders for component files and archives, and with scripted mouse and key events for the
 * interactive ones. Many helpers work on state outside their arguments, such as the pick
 * tolerance, the message log, environment variables, the cursor and the script queue, so the tests
 * reset it around their use. For the archive calls a shell script takes the place of the packer
 * and writes down what it was given, which lets the tests compare the arguments one by one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "base/component_files.h"
#include "base/small_helpers.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "test_folder.h"

TEST(SmallHelpers, PointNearSegment) {
    Reset_Small_Helpers();
    struct Case { double px, py; int near; };
    // Segment (0,0)–(10,0), tolerance 3.
    const Case cases[] = {
        {5, 2.9, 1}, {5, 3.1, 0}, {-2, 0, 1},   // beyond the end, within the widened box and on the line
        {-3.5, 0, 0}, {12, 1, 1}, {13, 0, 1}, {13.1, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Point_Near_Segment(0, 0, 10, 0, c.px, c.py), c.near) << c.px << "," << c.py;
    // Diagonal (0,0)–(10,10): distance of (5,9) from the line is 4/√2 ≈ 2.83.
    EXPECT_EQ(Point_Near_Segment(0, 0, 10, 10, 5, 9), 1);
    EXPECT_EQ(Point_Near_Segment(0, 0, 10, 10, 5, 10), 0);   // 5/√2 ≈ 3.54
    EXPECT_EQ(Point_Near_Segment(1, 1, 1, 1, 1, 1), 0);      // no length
    Set_Pick_Tolerance(0);
    EXPECT_EQ(Get_Pick_Tolerance(), 0);
    // With tolerance 0 a point exactly on the segment is still near, as the limits themselves
    // count.
    EXPECT_EQ(Point_Near_Segment(0, 0, 10, 0, 5, 0), 1);
    Reset_Small_Helpers();

    // Zero has the sign 1, and no small band around zero is treated as zero.
    EXPECT_EQ(Sign(0.0), 1);
    EXPECT_EQ(Sign(-1e-300), -1);
    std::string t = "a b c";
    // The result is the length of the text, 5, not the number of blanks replaced, which is 2.
    EXPECT_EQ(Blanks_To_Question_Marks(t), 5);
    EXPECT_EQ(t, "a?b?c");
    Question_Marks_To_Blanks(t);
    EXPECT_EQ(t, "a b c");
}

TEST(SmallHelpers, FileNames) {
    // The log is shared by the whole process; entries of earlier tests would spoil the counts
    // below.
    Platform_Log_Clear();
    struct Case { const char* name; int valid; };
    const Case cases[] = {{"", 1}, {"...", 1}, {"beam.inp", 1}, {".", 0}, {"..", 0},
                          {"a:b", 0}, {"a\\b", 0}, {"a/b", 0}, {"a*", 0}, {"a?", 0}, {"\"a\"", 0},
                          {"<a>", 0}, {"a|b", 0}};
    // With 0 as second argument a bad name is refused silently; with 1, as further down, each
    // refusal also puts a message into the log.
    for (const auto& c : cases) EXPECT_EQ(Is_Valid_File_Name(c.name, 0), c.valid) << c.name;
    EXPECT_TRUE(Platform_Log_Entries().empty());
    Is_Valid_File_Name("..", 1);
    Is_Valid_File_Name("a:b", 1);
    ASSERT_EQ(Platform_Log_Entries().size(), 2u);
    EXPECT_EQ(Platform_Log_Entries()[0], "[message]\n  Eine Datei darf weder '.' noch '..' heißen!");
    EXPECT_EQ(Platform_Log_Entries()[1], "[message]\n  Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!");
}

TEST(SmallHelpers, StreamsOfNumbers) {
    std::istringstream in("1.5 2 x 4\n7 8\n" + std::string(250, '1') + "\n");
    double d[4];
    // Reading stops at the x, so the 4 behind it is not taken and the remaining places become 0.
    // The result is still 1, because the line itself could be read.
    EXPECT_EQ(Read_Doubles_From_Stream_Line(in, d), 1);
    EXPECT_EQ(std::vector<double>(d, d + 4), (std::vector<double>{1.5, 2, 0, 0}));
    int i[3];
    EXPECT_EQ(Read_Ints_From_Stream_Line(in, i), 1);
    EXPECT_EQ(std::vector<int>(i, i + 3), (std::vector<int>{7, 8, 0}));
    // A value left from before must not survive a failed read: the array is zeroed in that case
    // too.
    i[0] = 5;
    EXPECT_EQ(Read_Ints_From_Stream_Line(in, i), 0);   // longer than the line buffer: the stream fails
    EXPECT_EQ(i[0], 0);

    std::istringstream values("1 2\n3 x 5");
    int v[5];
    // Unlike the line readers, this one passes over line ends and returns how many numbers it got
    // before the x.
    EXPECT_EQ(Read_Stream_Ints(values, v), 3);
    EXPECT_EQ(std::vector<int>(v, v + 5), (std::vector<int>{1, 2, 3, 0, 0}));
}

TEST(SmallHelpers, ComponentStream) {
    TestFolder folder;
    Set_Component_Identification((folder / "beam").c_str());
    std::fstream out;
    Open_Component_Stream(out, ".TXT", std::ios::out);
    ASSERT_TRUE(out.is_open());
    out << "x";
    // Closing writes out the buffered byte; before that the file could still be read as empty.
    out.close();
    EXPECT_EQ(Read_All(folder / "beam.TXT"), "x");
    std::fstream missing;
    EXPECT_TRUE(Open_Component_Stream(missing, ".NONE", std::ios::in).fail());
    std::fstream too_long;
    // No file of such a name exists, so an attempt to open it for reading would have set the fail
    // state. The stream is left untouched, and only is_open() tells that nothing was opened.
    EXPECT_FALSE(Open_Component_Stream(too_long, std::string(300, 'x'), std::ios::in).fail());
    Reset_Component_Files();
}

class ExtractTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write_All(archive, "archive");
        std::filesystem::create_directory(target);
        ::setenv("EXEC", exec.path().c_str(), 1);
        ::setenv("TEMP", temp.path().c_str(), 1);
    }
    // The variables belong to the process and would otherwise point later tests at deleted
    // folders.
    void TearDown() override {
        ::unsetenv("EXEC");
        ::unsetenv("TEMP");
    }
    // A stand-in for 7za that writes its arguments, one per line, and ends
    // with the given code.
    void install_program(int code) {
        const std::string program = exec / "7za";
        // The quoted "$@" keeps an argument with blanks in one piece, so each argument becomes one
        // line of "args". The "done" goes to standard output, which is expected in the protocol.
        Write_All(program, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + (temp / "args") + "\"\necho done\nexit " +
                               std::to_string(code) + "\n");
        ::chmod(program.c_str(), 0755);
    }
    // The folders have to be declared before the two paths, whose initializers use them.
    TestFolder files, exec, temp;
    // If a shell ever read this name, the part behind the semicolon would run and leave a file
    // "hacked.7z".
    std::string archive = files / "a; touch hacked.7z";
    std::string target = files / "out";
};

TEST_F(ExtractTest, ArgumentsReachTheProgramUnchangedAndNoShellReadsThem) {
    install_program(0);
    // The list is split at blanks outside double quotes and nothing else is interpreted: "zwei
    // drei.txt" stays one name, while "$(touch x)" falls into the two names "$(touch" and "x".
    EXPECT_EQ(Extract_From_Archive(archive, "eins.txt \"zwei drei.txt\" $(touch x)", target), 0);
    EXPECT_EQ(Read_All(temp / "args"), "e\n-o" + target + "\n-y\n--\n" + archive + "\neins.txt\nzwei drei.txt\n$(touch\nx)\n");
    EXPECT_EQ(Read_All(temp / "7zprot.txt"), "done\n");
    EXPECT_FALSE(std::filesystem::exists("hacked.7z"));
    EXPECT_FALSE(std::filesystem::exists(files / "hacked.7z"));
}

// A name beginning with "-" is never taken as a switch, and the protocol is
// a new file: a link planted in its place is not followed.
TEST_F(ExtractTest, NamesAreNeverSwitchesAndTheProtocolIsNeverFollowedThroughALink) {
    install_program(0);
    const std::string victim = files / "victim.txt";
    Write_All(victim, "keep");
    std::filesystem::create_symlink(victim, temp / "7zprot.txt");
    EXPECT_EQ(Extract_From_Archive(archive, "-ofoo -y", target), 0);
    // The "--" ends the switches, so the archive and all names have to come behind it; here
    // "-ofoo" and "-y" arrive as names.
    EXPECT_EQ(Read_All(temp / "args"), "e\n-o" + target + "\n-y\n--\n" + archive + "\n-ofoo\n-y\n");
    EXPECT_EQ(Read_All(victim), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(temp / "7zprot.txt"));
    EXPECT_EQ(Read_All(temp / "7zprot.txt"), "done\n");
}

TEST_F(ExtractTest, ResultCodes) {
    install_program(2);
    // An unusual cursor shape is set first, so that the check at the end can tell whether the
    // failing calls gave it back.
    setMouseCursor(3);
    EXPECT_EQ(Extract_From_Archive(files / "missing.7z", "x", target), 1);
    EXPECT_EQ(Extract_From_Archive(archive, "x", files / "no-folder"), 2);
    EXPECT_EQ(Extract_From_Archive(archive, "x", target), 5);   // the program failed
    ::unsetenv("TEMP");
    EXPECT_EQ(Extract_From_Archive(archive, "x", target), 4);
    ::unsetenv("EXEC");
    // Both variables are missing now and 3 comes back, not 4: EXEC is looked at before TEMP.
    EXPECT_EQ(Extract_From_Archive(archive, "x", target), 3);
    ::setenv("EXEC", (files / "nothing-here").c_str(), 1);
    ::setenv("TEMP", temp.path().c_str(), 1);
    EXPECT_EQ(Extract_From_Archive(archive, "x", target), 5);   // no program at all
    EXPECT_EQ(Mouse_Cursor_Shape(), 3);  // the busy cursor went away again
    Reset_Input();
}

// Script, input, screen and prepared answers are shared by the process, so they are cleared before
// and after each test.
class ScreenHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_All(); }
    void TearDown() override { Reset_All(); }
    static void Reset_All() {
        Reset_Script();
        Reset_Input();
        Reset_Screen();
        Clear_Answers();
    }
};

// The band follows the mouse while the button is held and leaves the screen
// as it found it.
TEST_F(ScreenHelpersTest, RubberBand) {
    Init_Grafik_Mode();
    // The pixel is taken before the drag as the reference for the background.
    const int before = Screen_Pixel(125, 100);
    Set_Script_Text("down 100 100\nmove 140 110\nmove 150 120\nup 150 120\n");
    int x = 0, y = 0;
    Drag_Rubber_Band(100, 100, &x, &y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 120);
    EXPECT_EQ(M_LEFT, 0);
    // The three points lie on edges of bands drawn on the way: (125,100) on the top edge of both,
    // (150,110) on the right edge of the last, (140,105) on the right edge of the first.
    EXPECT_EQ(Screen_Pixel(125, 100), before);
    EXPECT_EQ(Screen_Pixel(150, 110), before);
    EXPECT_EQ(Screen_Pixel(140, 105), before);
}

TEST_F(ScreenHelpersTest, AbortKeyAsksEachTimeTheKeyComes) {
    // Other keys are passed over and each x asks anew. The last answer counts: the yes is followed
    // by a no, so the result is 0.
    Set_Script_Text("key a\nkey x\nanswer yes\nkey b\nkey x\nanswer no\n");
    EXPECT_EQ(Check_Abort_Key("Abbrechen?", 'x'), 0);
    EXPECT_EQ(hitkey(), -1);  // the queue is empty
    Set_Script_Text("key a\nkey x\nanswer yes\n");
    EXPECT_EQ(Check_Abort_Key("Abbrechen?", 'x'), 1);
    Set_Script_Text("key a\nkey b\n");
    // With no x in the queue nothing is asked, and -1 tells this apart from a no.
    EXPECT_EQ(Check_Abort_Key("Abbrechen?", 'x'), -1);
    EXPECT_EQ(Check_Abort_Key("Abbrechen?", 'x'), -1);  // nothing waiting
}

TEST(SmallHelpers, StringCopies) {
    // Null stays recognizable in the optional form, whereas the other form turns it into the empty
    // text.
    EXPECT_EQ(Dup_String(nullptr), std::nullopt);
    EXPECT_EQ(Dup_String("Holz"), std::optional<std::string>("Holz"));
    EXPECT_EQ(Dup_String_Or_Empty(nullptr), Empty_String);
    EXPECT_EQ(Dup_String_Or_Empty("Stahl"), "Stahl");
    std::optional<std::string> text = Dup_String("x");
    Delete_String(text);
    EXPECT_EQ(text, std::nullopt);
    std::string other = "y";
    Delete_String_Or_Empty(other);
    EXPECT_TRUE(other.empty());
    EXPECT_TRUE(Empty_String.empty());
}
