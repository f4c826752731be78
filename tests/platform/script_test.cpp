// The scripted backend: every run ends by itself, questions get their
// answers or defaults, and everything shown reaches the log.

#include "support/test_folder.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/tools.h"
#include "platform_test_support.h"

namespace {

// The question's default is yes, so without a scripted answer the program agrees to close; "answer
// no" makes this return 0, which keeps it running.
int close_asks() {
    Init_Message();
    Fill_Message("Programm beenden?");
    return Answer_is_Yes(1) ? VUR_CLOSE_END : 0;
}

// The shape of the program's main loop: wait, dispatch, wait again.
int run_main_loop() {
    Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, 0, "", 100, -2);
    Add_Single_Button_to_PS(20, 20, 1, 11, "Berechnen", nullptr, 0);
    Activate_Prop_Sheet();
    int events = 0;
    // The loop has no exit of its own. It ends when a wait calls the process exit, which the
    // fixture has turned into a ProcessExitCalled exception, so the return below is not reached.
    while (true) {
        Edit_Prop_Sheet();
        ++events;
    }
    return events;
}

}  // namespace

// The fixture leaves an empty script, so the first wait with nothing to deliver asks close_asks.
// Its default yes ends the run in the regular way, with code 0.
TEST_F(PlatformTest, EmptyScriptEndsTheRunThroughTheCloseQuestion) {
    VURSetCloseFct(close_asks);
    try {
        run_main_loop();
        FAIL() << "the loop did not end";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(LogHas("Programm beenden?"));
    EXPECT_TRUE(LogHas("-> yes (default)"));
}

TEST_F(PlatformTest, ProgramThatRefusesToCloseIsStoppedAfterTheScript) {
    // A close function that returns 0 refuses. The run must still end, and code 1 with a log entry
    // tells this forced stop from a regular close.
    VURSetCloseFct([] { return 0; });
    try {
        run_main_loop();
        FAIL() << "the loop did not end";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_TRUE(LogHas("keeps waiting after the script ended"));
}

// The limit of waits after the script ended holds for each sheet: a long
// run of many sheets (or many inputs of a fuzz target in one process) is
// not stopped by waits that added up.
TEST_F(PlatformTest, TheIdleLimitCountsPerSheet) {
    Set_Script_Text("");
    VURSetCloseFct([] { return 0; });
    try {
        for (int sheet = 0; sheet < 5; ++sheet) {
            Define_Prop_Sheet(0, 0, 100, 100, 0, 0, "", 10, -2);
            Add_Single_Button_to_PS(10, 10, 1, 11, "x", nullptr, 0);
            Activate_Prop_Sheet();
            // Each sheet stays under the limit, but two together exceed it: with a limit of 100
            // that would be 51 waits per sheet and 102 after the second. A count that did not
            // start again with a new sheet would stop the run.
            for (int i = 0; i < SCRIPT_IDLE_LIMIT / 2 + 1; ++i) Script_Idle_Wait();
            Undefine_Prop_Sheet();
        }
    } catch (const ProcessExitCalled& e) {
        ADD_FAILURE() << "stopped with " << e.code;
    }
}

TEST_F(PlatformTest, ScriptedCloseAndAnswerNo) {
    VURSetCloseFct(close_asks);
    Define_Prop_Sheet(0, 0, 100, 100, 0, 0, "", 10, -2);
    Add_Single_Button_to_PS(10, 10, 1, 11, "x", nullptr, 0);
    Activate_Prop_Sheet();
    // One Edit_Prop_Sheet call uses up all three entries: close raises the question, "answer no"
    // declines it, and only then does press 11 end the wait.
    Set_Script_Text("close\nanswer no\npress 11\n");
    EXPECT_EQ(Edit_Prop_Sheet(), 11);  // the close was declined; the wait went on
    EXPECT_TRUE(LogHas("-> no"));
}

TEST_F(PlatformTest, QuestionsTakeOnlyAnswersFromTheScript) {
    Set_Script_Text("answer no\npress 4\n");
    Init_Message();
    Fill_Message(Cp850("Soll die Lastfallgruppe gelöscht werden?"));
    EXPECT_EQ(Answer_is_Yes(1), 0);
    // The next entry is no answer: the default, and the entry stays.
    EXPECT_EQ(Answer_is_Yes(1), 1);
    // The same waiting entry with default 0 gives 0, so the fallback is the caller's argument and
    // not a fixed yes.
    EXPECT_EQ(Answer_is_Yes(0), 0);
    ASSERT_NE(Script_Peek(), nullptr);
    EXPECT_EQ(Script_Peek()->kind, ScriptKind::Press);
    EXPECT_TRUE(LogHas("Soll die Lastfallgruppe gelöscht werden?\n  -> no"));
}

TEST_F(PlatformTest, LogHoldsEveryTextShown) {
    Init_Message();
    Set_Message_Title("Fehler");
    Set_Message_Symbol(3, 1, 0, 0);
    Fill_Message(Cp850("  Querschnitt zu schwach für γ = 1,3"));
    Fill_Message(Cp850("Größe ändern"));
    Draw_Message();
    PrintMessage("Lesefehler [%s] !!!\nZeile %d", "globale Daten", 12);
    Init_Message();
    Fill_Message(Cp850("Warte auf 5M-ZENT"));
    Show_Message();
    Quit_Message();
    // The log lists the arguments after argv[0], up to the null pointer that ends the array.
    const char* argv[] = {"Q.EXE", "1", "TEST.TMP", nullptr};
    EXPECT_LT(VURSpawnv(0, "EXEC/5M-ZENT/Q.EXE", argv), 0);
    Helpview("XNCHW_GLOBAL");
    for (const char* text : {"Fehler:", "  Querschnitt zu schwach f", "Größe ändern", "Lesefehler [globale Daten] !!!\nZeile 12",
                             "Warte auf 5M-ZENT", "not available here: EXEC/5M-ZENT/Q.EXE (1, TEST.TMP) mode 0",
                             "[help] XNCHW_GLOBAL"})
        EXPECT_TRUE(LogHas(text)) << text;
}

TEST_F(PlatformTest, ScriptLinesAndKeys) {
    Set_Script_Text(
        "# a comment\n"
        "\n"
        "key F1\r\n"
        "key Ctrl+End\n"
        "type ab\n"
        "jump 3\n"          // unknown: logged and skipped
        "press x\n"         // malformed
        "key 13\n");
    EXPECT_TRUE(LogHas("line 6 not understood: jump 3"));
    EXPECT_TRUE(LogHas("line 7 not understood: press x"));
    // hitkey only looks at the next key and getkey takes it, hence 315 twice. Named keys lie above
    // 255 and cannot be confused with a character, while "type ab" supplies two separate keys.
    EXPECT_EQ(hitkey(), 315);
    EXPECT_EQ(getkey(), 315);
    EXPECT_EQ(getkey(), 373);
    EXPECT_EQ(getkey(), 'a');
    EXPECT_EQ(hitkey(), 'b');
    EXPECT_EQ(getkey(), 'b');
    EXPECT_EQ(getkey(), 13);
    // With the script used up, hitkey reports -1 for no key, but getkey has to return something
    // and gives Escape, so that a loop waiting for a key can end.
    EXPECT_EQ(hitkey(), -1);
    EXPECT_EQ(getkey(), 27);  // nothing left: Escape
}

TEST_F(PlatformTest, MouseWaitsLeaveOtherEntriesForTheSheet) {
    Set_Script_Text("down 10 20\nmove 30 40\npress 5\n");
    VURMessage m;
    InitVURMessage(&m);
    // The caller fills words[6] before the wait, and the check below expects it unchanged although
    // the call writes the pointer position into the same array.
    m.words[6] = 100;
    EXPECT_EQ(GetVURMessage(VUR_MSG_TIMEOUT | 0x22, &m), 1);
    EXPECT_EQ(M_LEFT, 1);
    EXPECT_EQ(m.words[1], 10);
    EXPECT_EQ(m.words[6], 100);
    Get_Mouse_Event();
    EXPECT_EQ(M_XPOS, 30);
    // The move entry says nothing about buttons, so the left button stays held from the earlier
    // "down".
    EXPECT_EQ(M_LEFT, 1);
    // A press is no mouse message: the wait answers "released" and leaves it.
    EXPECT_EQ(GetVURMessage(0x22, &m), 0);
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(Script_Peek()->kind, ScriptKind::Press);
    // Confinement holds the pointer.
    Pop_Mouse_Move_Restriction(0, 0, 20, 20);
    // Pop_Mouse_Move_Restriction sets the confinement and Push_Mouse_Move_Restriction lifts it.
    // While it holds, x = 50 is pulled back to the edge at 20.
    msStCu(50, 5);
    EXPECT_EQ(M_XPOS, 20);
    Push_Mouse_Move_Restriction();
    msStCu(50, 5);
    EXPECT_EQ(M_XPOS, 50);
}

TEST_F(PlatformTest, ScriptFileNamedByTheEnvironment) {
    const auto path = Test_Temp_Path("brth_script_test.txt");
    std::ofstream(path) << "set 3 Träger\n";
    ::setenv("VUR_SCRIPT", path.string().c_str(), 1);
    // The fixture has set an empty script text. The reset drops it, and the next Script_Peek reads
    // the file that the environment names.
    Reset_Script();
    ASSERT_NE(Script_Peek(), nullptr);
    // The file holds UTF-8, but the entry's text is in CP850 and starts after the number 3.
    EXPECT_EQ(Script_Peek()->text, Cp850("Träger"));
    // A script named but unreadable is no empty script: the run ends with 1.
    ::setenv("VUR_SCRIPT", (path.string() + ".missing").c_str(), 1);
    Reset_Script();
    Intercept_Process_Exit();
    int code = -1;
    try {
        Script_Peek();
    } catch (const ProcessExitCalled& e) {
        code = e.code;
    }
    Set_Process_Exit_Handler({});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(LogHas("cannot read"));
    EXPECT_TRUE(LogHas("kann nicht gelesen werden"));
    ::unsetenv("VUR_SCRIPT");
    // The variable is removed before this reset, so later script reads do not go back to the
    // missing file.
    Reset_Script();
    std::filesystem::remove(path);
}

TEST_F(PlatformTest, ToolsAreNotStartedAndChangeNothing) {
    EXPECT_EQ(FindVURWindow("VUR - Profilmanager 2.0", 23), 0);
    EXPECT_EQ(CheckVURProcess(-1, nullptr), 1);
    char small[6];
    VURSetClipboardText("Zeile 1\r\nZeile 2");
    VURGetClipboardText(small, sizeof small);
    // Six bytes hold five characters and the terminator, so the text is cut after "Zeile".
    EXPECT_STREQ(small, "Zeile");
    char big[64];
    VURGetClipboardText(big, sizeof big);
    // The line break went in as CR LF and comes back as a single LF.
    EXPECT_STREQ(big, "Zeile 1\nZeile 2");
}

TEST_F(PlatformTest, DirectorySearchAndFileCopy) {
    const auto dir = Test_Temp_Path("brth_tools_test");
    // Files left by an aborted run would show up in the search below, so the folder is emptied
    // first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "APP171");
    for (const char* name : {"1.NAD", "2.nad", "x.txt"}) std::ofstream(dir / name) << name;
    DOSFindRecord r;
    std::vector<std::string> found;
    // The search calls return 0 for a hit and anything else at the end. The pattern may use a
    // backslash, and "*.NAD" also matches "2.nad".
    for (int rc = DOSFindFirstFile((dir.string() + "\\*.NAD").c_str(), &r); rc == 0; rc = DOSFindNext(&r)) found.push_back(r.name);
    DOSFindClose(&r);
    EXPECT_EQ(found, (std::vector<std::string>{"1.NAD", "2.nad"}));
    EXPECT_EQ(DOSFindFirstDirectory((dir.string() + "/APP*").c_str(), &r), 0);
    EXPECT_EQ(r.name, "APP171");
    EXPECT_NE(DOSFindFirstFile((dir.string() + "/*.none").c_str(), &r), 0);

    // Here 1 means success, the opposite of the search calls above.
    EXPECT_EQ(VURCopyFile((dir / "x.txt").string().c_str(), (dir / "y.txt").string().c_str(), 0), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "y.txt"));
    // The missing source has to be noticed before the target is opened for writing, because
    // opening would already empty y.txt.
    EXPECT_EQ(VURCopyFile((dir / "missing").string().c_str(), (dir / "y.txt").string().c_str(), 0), 0);
    std::ifstream in(dir / "y.txt");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "x.txt");  // a failed copy leaves the target as it was
    // The stream "in" still has the file open; POSIX systems allow its name to be removed all the
    // same.
    VURRemoveFile((dir / "y.txt").string().c_str());
    EXPECT_FALSE(std::filesystem::exists(dir / "y.txt"));
    std::filesystem::remove_all(dir);
}
