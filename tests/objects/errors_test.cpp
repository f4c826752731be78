/*
 * Drives the error facility from report to output: a code selects a registered facility and its
 * message, the current handler prints the text, and the severity decides whether the process ends.
 * The list of facilities, their counters and the handler are global, so the fixture saves the list
 * and counters, starts from a reset state with one facility acquired, and puts them back
 * afterwards. Exits arrive as exceptions, which lets a test check text and exit code together.
 */
#include <gtest/gtest.h>

#include "objects/errors.h"
#include "objects_fixture.h"

namespace {

// Runs a report with stderr captured; gives the text and the exit code (-1
// when the process would have gone on).
struct ReportResult {
    std::string text;
    int exitCode;
};

template <class F>
ReportResult Capture(F report) {
    ::testing::internal::CaptureStderr();
    // The value stays -1 unless the report tries to end the process; the captured text is fetched
    // in both cases, which also ends the capture.
    int code = -1;
    try {
        report();
    } catch (const ProcessExitCalled& e) {
        code = e.code;
    }
    return {::testing::internal::GetCapturedStderr(), code};
}

class ErrorFacilityTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Saved before the reset, which would otherwise wipe the values to be put back.
        saved_list = Err_Facility_List;
        saved_counter = TOOLERR_Counter;
        saved_pvw = PVWERR_Counter;
        Reset_Error_Facility();
        toolErrAcquire();
    }
    void TearDown() override {
        // The reset comes before the restoring, or it would undo it.
        Reset_Error_Facility();
        Err_Facility_List = saved_list;
        TOOLERR_Counter = saved_counter;
        PVWERR_Counter = saved_pvw;
        ObjectsTest::TearDown();
    }
    ErrFacility* saved_list = nullptr;
    std::int16_t saved_counter = 0;
    std::int16_t saved_pvw = 0;
};

TEST_F(ErrorFacilityTest, ConsoleHandlerLinesAndExitCodes) {
    struct Case {
        int code;
        int severity;
        std::string expected;
        int exitCode;
    };
    // Severity 1 prints and goes on, 2 ends with code 3 and 5 with code 5. 0x200A (8202) has a
    // facility but no message, so the number is printed after its prefix. 0x3000 (12288) has no
    // facility and ends the process even at severity 1.
    const Case cases[] = {
        {0, 2, "", -1},
        {0x2004, 1, "TOOLERR: [KINDOF] Point2D ist keine Subklasse von GeoGroup.\n", -1},
        {0x2004, 2, "TOOLERR: [KINDOF] Point2D ist keine Subklasse von GeoGroup.\n", 3},
        {0x2004, 5, "TOOLERR: [KINDOF] Point2D ist keine Subklasse von GeoGroup.\n", 5},
        {0x200A, 2, "TOOLERR: Fehler 8202.\n", 3},
        {0x3000, 1, "Fehler 12288.\n", 3},
    };
    for (const Case& c : cases) {
        const ReportResult r = Capture([&] { errReport(c.code, c.severity, "Point2D", "GeoGroup"); });
        EXPECT_EQ(r.text, c.expected) << std::hex << c.code;
        EXPECT_EQ(r.exitCode, c.exitCode) << std::hex << c.code;
        // The busy mark has to be cleared on the way out through the exit exception too, or later
        // reports would be dropped.
        EXPECT_EQ(Err_Report_Busy, 0);
    }
}

TEST_F(ErrorFacilityTest, MessagesFormatTheirArguments) {
    pvwErrAcquire();
    const ReportResult a = Capture([] { errReport(0x6001, 1, "BORT", 2.5); });
    EXPECT_EQ(a.text, "PVWERR: Unzulaessige Version der Eingabedateien (BORT 2.50).\n");
    const ReportResult b = Capture([] { errReport(TOOLERR_GENERIC, 1, 7, "datei.c", 42, "kaputt"); });
    EXPECT_EQ(b.text, "TOOLERR: [GENERIC] Fehler Nr. 7 in Datei datei.c, Zeile 42; kaputt\n");
    const ReportResult c = Capture([] { toolErrNull("RefDesc::_rptr"); });
    EXPECT_EQ(c.text, "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::_rptr\n");
    EXPECT_EQ(c.exitCode, 3);
    // A missing argument prints nothing; it never reads past the arguments.
    const ReportResult d = Capture([] { errReport(TOOLERR_KINDOF, 1, "A"); });
    EXPECT_EQ(d.text, "TOOLERR: [KINDOF] A ist keine Subklasse von .\n");
    pvwErrRelease();
}

TEST_F(ErrorFacilityTest, RegistrationIsCountedAndNewestHidesOlder) {
    // A second acquire and one release leave the count at one, so the facility stays registered.
    toolErrAcquire();
    toolErrRelease();
    const ErrFacility* f = nullptr;
    const ErrMessage* m = nullptr;
    errFindMessage(0x2003, &f, &m);
    EXPECT_EQ(f, &TOOLERR_Facility);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->format, "[NOMEM] Nicht genuegend Speicher.");

    static const ErrMessage other_messages[] = {{1, "other"}};
    // Static because the registered list refers to this object itself, as the pointer comparisons
    // show.
    static ErrFacility other{2, "OTHER: ", other_messages, 1, nullptr};
    errRegisterFacility(&other);
    errFindMessage(0x2000, &f, &m);
    EXPECT_EQ(f, &other);
    errFindMessage(0x2003, &f, &m);
    // The search stops at the newest facility with the number, even when that one lacks the
    // message and the older one has it.
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(errUnregisterFacility(2), &other);

    toolErrRelease();
    errFindMessage(0x2003, &f, &m);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(errUnregisterFacility(2), nullptr);
}

int Reentrant_Handler(ErrReportRecord* r) {
    // A report made while one is handled is dropped and gives its code.
    return errReport(0x2001, 1, "f", "t") + r->code;
}

TEST_F(ErrorFacilityTest, ReportDuringReportIsDropped) {
    const ErrHandler old = errSetHandler(Reentrant_Handler);
    EXPECT_EQ(old, errConsoleHandler);
    // The nested report returns its own code and the handler adds the outer one: 0x2001 + 0x2005 =
    // 0x4006. Severity 2 does not end the process here, as the console handler is replaced.
    EXPECT_EQ(errReport(0x2005, 2, "x"), 0x2001 + 0x2005);
    EXPECT_EQ(Err_Report_Busy, 0);
    errSetHandler(old);
}

}  // namespace
