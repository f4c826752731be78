// Print-view messages: facility 6, the message-box and print-output handlers.

#include <gtest/gtest.h>

#include "diagrams/view_messages.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "printlist/kav_stream.h"

namespace {

// Runs each test with the print-view messages registered and process exit intercepted. Handler,
// counter and module state are global, so they are put back afterwards.
class ViewMessagesTest : public ::testing::Test {
protected:
    // The facilities other modules registered at start-up stay as they were.
    int saved = 0;
    void SetUp() override {
        saved = PVWERR_Counter;
        Reset_Pvw_Messages();
        Intercept_Process_Exit();
        Pvw_Err_Acquire();
    }
    // A test may end with more or fewer registrations than it found, so the counter is brought
    // back from either side. The console handler replaces the one under test first.
    void TearDown() override {
        errSetHandler(errConsoleHandler);
        while (PVWERR_Counter > saved) Pvw_Err_Release();
        while (PVWERR_Counter < saved) Pvw_Err_Acquire();
        Reset_Pvw_Messages();
        Set_Process_Exit_Handler({});
    }
    static void releaseAll() {
        while (PVWERR_Counter > 0) Pvw_Err_Release();
    }
};

TEST_F(ViewMessagesTest, CodeZeroDoesNothing) {
    KavStream s;
    Pvw_Report_Stream = &s;
    // Code 0 means no error and wins over the severity of 3 given beside it.
    ErrReportRecord r{0, 3, nullptr};
    EXPECT_EQ(Pvw_Show_Message(&r), 0);
    EXPECT_EQ(Pvw_Report_Message(&r), 0);
    EXPECT_EQ(Pvw_Max_Status, 0);
    EXPECT_FALSE(Pvw_Abandon);
    EXPECT_TRUE(s.Text().empty());
}

TEST_F(ViewMessagesTest, WarningShowsAndReturns) {
    errSetHandler(Pvw_Show_Message);
    // Severity 1 is a warning: the handler answers 0 and the caller may go on.
    EXPECT_EQ(errReport(PVWERR_READ, 1, "A.DAT"), 0);
    const auto& lines = Current_Message_Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "WARNUNG !!!");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Fehler beim Lesen der Eingabedatei (A.DAT).");
    EXPECT_EQ(Pvw_Max_Status, 1);
    EXPECT_FALSE(Pvw_Abandon);
}

// A default severity of 3 abandons the operation and leaves the program running.
TEST_F(ViewMessagesTest, ErrorAbandonsInsteadOfEndingTheProgram) {
    errSetHandler(Pvw_Show_Message);
    EXPECT_NO_THROW(EXPECT_EQ(errReport(PVWERR_VERSION, 2, "X.LAY", 1.5), 3));
    EXPECT_EQ(Current_Message_Lines().front(), "FEHLER !!!");
    EXPECT_EQ(Current_Message_Lines().back(), "Unzulaessige Version der Eingabedateien (X.LAY 1.50).");
    EXPECT_EQ(Pvw_Max_Status, 3);
    EXPECT_TRUE(Pvw_Abandon);
    // An unknown code counts as severity 3.
    ErrReportRecord r{0x6123, 1, nullptr};
    EXPECT_EQ(Pvw_Show_Message(&r), 3);
    EXPECT_EQ(Current_Message_Lines().back(), "Fehler 24867.");
}

TEST_F(ViewMessagesTest, PrintOutputHandlerWritesIntoTheStream) {
    KavStream s;
    Pvw_Report_Stream = &s;
    errSetHandler(Pvw_Report_Message);
    EXPECT_EQ(errReport(PVWERR_OPEN, 2, "W.LAY"), 3);
    // The message is written as a text block of the print list, with its own heading line, so it
    // appears in the output itself.
    EXPECT_EQ(s.Text(), "\n#TX\n REVADEDEV:\n Fehler bei der Dateieroeffnung (W.LAY).\n");
    EXPECT_TRUE(Pvw_Abandon);
    // Without a registered facility every print-view code is unknown.
    releaseAll();
    // Empties the stream so that the next comparison sees only the second message.
    s.Clear();
    EXPECT_EQ(errReport(PVWERR_TEMPFILE, 1), 3);
    EXPECT_EQ(s.Text(), "\n#TX\n REVADEDEV-Fehler 24579.\n");
}

TEST_F(ViewMessagesTest, RegistrationIsCounted) {
    const int users = PVWERR_Counter;
    // Acquiring answers the new number of users; the release after it leaves the facility
    // registered for the lookup.
    EXPECT_EQ(Pvw_Err_Acquire(), users + 1);
    Pvw_Err_Release();
    const ErrMessage* m = nullptr;
    errFindMessage(PVWERR_NORESULTS, nullptr, &m);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->format, "Es sind keine Ergebnisse vorhanden.");
    // Once the last user is gone the lookup must set the pointer back to null, not leave the
    // earlier message in it.
    releaseAll();
    errFindMessage(PVWERR_NORESULTS, nullptr, &m);
    EXPECT_EQ(m, nullptr);
    Pvw_Err_Release();  // one release too many changes nothing
    EXPECT_EQ(PVWERR_Counter, 0);
}

// A line holds at most 60 characters. In the second text the last blank within reach is at 55, so
// the line ends there and the blank is dropped; the rest, 12 characters, fits on one line. Exactly
// 60 characters are not broken.
TEST(PvwWrapText, BreaksAtBlanksOrAfterSixtyCharacters) {
    const auto solid = Pvw_Wrap_Text(std::string(130, 'x'));
    ASSERT_EQ(solid.size(), 3u);
    EXPECT_EQ(solid[0].size(), 60u);
    EXPECT_EQ(solid[1].size(), 60u);
    EXPECT_EQ(solid[2].size(), 10u);
    const std::string words = std::string(55, 'a') + " " + std::string(10, 'b') + " c";
    const auto w = Pvw_Wrap_Text(words);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], std::string(55, 'a'));
    EXPECT_EQ(w[1], std::string(10, 'b') + " c");
    EXPECT_EQ(Pvw_Wrap_Text(std::string(60, 'y')).size(), 1u);
}

}  // namespace
