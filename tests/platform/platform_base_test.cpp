/*
 * Checks code page conversion, path handling, the process exit, message boxes and the current
 * object with small known inputs, using plain tests without the PlatformTest fixture. The exit
 * handler, the message log, the queued answers, the current object and the environment variables
 * are shared by the whole process. Tests that depend on such state therefore set it up themselves,
 * and the exit and environment tests also put it back at their end.
 */
#include "support/test_folder.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"

TEST(CodePage, KnownBytesBothWays) {
    struct Case { const char* utf8; const char* cp850; const char* cp1252; };
    // A hex escape takes in every hex digit that follows it, so the literals are split before "e"
    // and "bung"; otherwise those letters would become part of the escape.
    const Case cases[] = {
        {"Speicherkapazität", "Speicherkapazit\x84t", "Speicherkapazit\xE4t"},
        {"muß", "mu\xE1", "mu\xDF"},
        {"Größe Übung", "Gr\x94\xE1" "e \x9A" "bung", "Gr\xF6\xDF" "e \xDC" "bung"},
        {"°", "\xF8", "\xB0"},
        {"²", "\xFD", "\xB2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp850(c.utf8), c.cp850) << c.utf8;
        EXPECT_EQ(Cp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(To_Utf8(c.cp850, CodePage::CP850), c.utf8);
        EXPECT_EQ(To_Utf8(c.cp1252, CodePage::CP1252), c.utf8);
    }
}

// The round trip needs a distinct character for each byte from 1 to 255, including the few that
// CP1252 leaves undefined; a "?" for any of them would fail here.
TEST(CodePage, EveryByteRoundTrips) {
    for (CodePage cp : {CodePage::CP850, CodePage::CP1252}) {
        std::string all;
        for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
        EXPECT_EQ(From_Utf8(To_Utf8(all, cp), cp), all);
    }
}

TEST(CodePage, UnmappableAndMalformed) {
    // The euro sign is three bytes in UTF-8 but gives a single "?": replacement goes by character,
    // not by byte.
    EXPECT_EQ(Cp850("€"), "?");           // no euro sign in 850
    EXPECT_EQ(Cp1252("€"), "\x80");
    EXPECT_EQ(Cp850("a\xC3"), "a?");      // truncated sequence
}

TEST(Paths, JoinAndSplit) {
    EXPECT_EQ(Join_Path("a\\b", "c\\d.INP"), "a/b/c/d.INP");
    EXPECT_EQ(Join_Path("a/", "/x"), "a/x");
    // An empty folder adds no separator, since "/x" would turn a relative path into an absolute
    // one.
    EXPECT_EQ(Join_Path("", "x"), "x");
    EXPECT_EQ(Path_Folder("examples/two-span/beam"), "examples/two-span");
    EXPECT_EQ(Path_File("examples/two-span/beam"), "beam");
    EXPECT_EQ(Path_Folder("beam"), "");
    EXPECT_EQ(Path_Folder("/beam"), "/");
}

TEST(Paths, FindsDataFilesWithoutRegardToCase) {
    const auto dir = Test_Temp_Path("brth_paths_test");
    std::filesystem::create_directories(dir / "Sub");
    std::ofstream(dir / "Sub" / "Ec5_Nagel.DAT") << "x";
    const auto found = Find_File_No_Case(dir.string(), "SUB/ec5_nagel.dat");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(File_Exists(*found));
    EXPECT_FALSE(Find_File_No_Case(dir.string(), "missing.dat").has_value());
    // A file that does not exist yet still gets a path, the plain join of folder and name.
    EXPECT_EQ(Data_File_Path(dir.string(), "new.dat"), (dir / "new.dat").string());
    std::filesystem::remove_all(dir);
}

TEST(Process, ExitCanBeIntercepted) {
    Intercept_Process_Exit();
    try {
        Process_Exit(3);
        FAIL() << "Process_Exit returned";
    } catch (const ProcessExitCalled& e) {
        EXPECT_EQ(e.code, 3);
    }
    // The handler outlives the test, so it is removed here.
    Set_Process_Exit_Handler({});
}

TEST(Messages, BoxesAndQuestionsReachTheLog) {
    Platform_Log_Clear();
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message(Cp850("Die Aktion erfordert eine Speicherkapazität, die"));
    Draw_Message();
    Init_Message();
    Fill_Message("Ende der Eingabe");
    EXPECT_EQ(Answer_is_Yes(1), 1);  // nothing queued: the default
    Queue_Answer(false);
    Init_Message();
    Fill_Message("Datensicherung?");
    EXPECT_EQ(Answer_is_Yes(1), 0);
    PrintMessage("Lesefehler [%s] !!!", "globale Daten");
    const auto& log = Platform_Log_Entries();
    // One entry each for the drawn box, the two answered questions and the printed message;
    // Init_Message and Fill_Message alone add none.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NE(log[0].find("Warnung"), std::string::npos);
    // The text went in as CP850 and is found here as UTF-8, so the log converts it.
    EXPECT_NE(log[0].find("Speicherkapazität"), std::string::npos);
    EXPECT_NE(log[1].find("(default)"), std::string::npos);
    EXPECT_NE(log[2].find("-> no"), std::string::npos);
    EXPECT_NE(log[3].find("Lesefehler [globale Daten] !!!"), std::string::npos);
}

TEST(Environment, CurrentObjectFromIdentification) {
    Reset_CurOb();
    Set_CurOb_Component("examples\\two-span\\beam");
    EXPECT_STREQ(CurOb_Identification(), "examples/two-span/beam");
    EXPECT_STREQ(CurOb_Rootpath(), "examples/two-span");
    EXPECT_STREQ(CurOb_Basicname(), "beam");
    ::setenv("VUR_APPLICATION", "173", 1);
    EXPECT_EQ(CurOb_Application_Number(), 173);
    ::setenv("VUR_APPLICATION", "999", 1);
    // 999 is not accepted as an application number, and the answer falls back to 171.
    EXPECT_EQ(CurOb_Application_Number(), 171);
    ::unsetenv("VUR_APPLICATION");
    Reset_CurOb();
}
