// The calculation protocol against bytes written by hand.

#include "combination/checkset.h"
#include "shell_fixture.h"
#include "solver/solver.h"

namespace protocol_tests {
namespace {

// Sets only the class and the type; a test fills in the further fields that its line prints. The
// classes are single bits (4, 8, 16), which the mask given on opening selects.
SolverMessage message(int cls, int type) {
    SolverMessage m;
    m.cls = cls;
    m.type = type;
    return m;
}

class ProtocolTest : public ShellTest {
protected:
    // The current check is a global pointer to a collective that is local to the test body, so it
    // dangles once the body ends. It is cleared here, which also covers a test that stops at a
    // failed ASSERT.
    void TearDown() override {
        Solver_Module.Solver_Current_Check = nullptr;
        ShellTest::TearDown();
    }
};

TEST_F(ProtocolTest, WarningsGroupedUnderTheirCollective) {
    // Twelve load cases with alternating factors: the source text is longer
    // than the first line and wraps at a "+".
    std::vector<std::unique_ptr<Lastfall>> cases;
    // Declared after the vector that owns the load cases, so it is destroyed first and its raw
    // pointers to them stay valid.
    auto collective = Create_CalcExtr(0, 7, 7, "K7");
    for (int k = 0; k < 12; ++k) {
        cases.push_back(Create_Lf(0, 101 + k, 101 + k, "Lf", 0, nullptr, nullptr, nullptr));
        Add_CalcExtr_Entry(collective.get(), TERM_LOAD_CASE, cases.back().get(), k % 2 ? 1.5 : 1.35, 1.0);
    }
    const std::string path = folder / "CMSG.KAV";
    ASSERT_EQ(Open_Calc_Protocol(PROTOCOL_MASK_CALCULATION, path.c_str()), 1);

    // Sent while no current check is set, so it comes under the heading for the load cases.
    SolverMessage no_convergence = message(4, 6);
    no_convergence.count = 100;
    EXPECT_EQ(Write_Calc_Message(no_convergence), 1);

    // From here on messages belong to the collective. Its heading is written once, though two
    // recorded messages follow.
    Solver_Module.Solver_Current_Check = static_cast<const HeadRecord*>(collective.get());
    SolverMessage singular = message(4, 4);
    singular.x = 2.5;
    singular.label = "Fz";
    singular.value = 1e-10;
    EXPECT_EQ(Write_Calc_Message(singular), 1);
    SolverMessage progress = message(8, 2);
    progress.count2 = 3;
    EXPECT_EQ(Write_Calc_Message(progress), 1);  // ignored by its class
    SolverMessage divide = message(16, 9);
    EXPECT_EQ(Write_Calc_Message(divide), 1);
    SolverMessage deviation = message(4, 7);
    // The factor is 1000: 0.0123 is printed as 1.23E+01 and the limit 0.001 as 1.00E+00.
    deviation.count = 1;  // displacements: value and limit in mm
    deviation.value = 0.0123;
    deviation.limit = 0.001;
    deviation.x = 3.0;
    deviation.label = "w";
    EXPECT_EQ(Write_Calc_Message(deviation), 1);
    // This type gives 0 and no line although its class is recorded, whereas a message ignored by
    // its class gives 1.
    EXPECT_EQ(Write_Calc_Message(message(4, 11)), 0);
    EXPECT_EQ(Close_Calc_Protocol(), 0);

    // Compared as raw bytes. The literals are split after an escape such as \x5F because the "Be"
    // that follows would be read as more hex digits.
    const std::string expected =
        "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
        " \xCE\x5F" "Berechnung der Lastf\x84lle\n"
        " Keine ausreichende Konvergenz nach 100 Schritten\n"
        " \xCE\x5F" "Lastkollektiv: Lk7:1.35*Lf101+1.5*Lf102+1.35*Lf103+1.5*Lf104+1.35*Lf105+1.5*Lf106+1.35*Lf107\n"
        " +1.5*Lf108+1.35*Lf109+1.5*Lf110+1.35*Lf111+1.5*Lf112\n"
        " Gleichungssystem singul\x84r bei x = 2.50 [Fz]: Diagonalelement < 1.00E-10\n"
        " Max. Abweichung in den Verformungen bei x = 3.00: \xA3w = 1.23E+01 > 1.00E+00\n"
        "#END_OF_TEXT\n";
    EXPECT_EQ(Read_All(path), expected);
    // Only class 4 was written; the ignored classes 8 and 16 leave no bit.
    EXPECT_EQ(Calc_Protocol_Classes(), 4);
}

TEST_F(ProtocolTest, DiagnosticLinesCarryTheirOwnNames) {
    // With every class recorded: the iteration line names both errors, the
    // divide and section lines (the section numbered from 1 by the solver).
    const std::string path = folder / "CMSG.KAV";
    ASSERT_EQ(Open_Calc_Protocol(0xFF, path.c_str()), 1);
    SolverMessage iteration = message(16, 8);
    // This count starts at 0 and is printed one higher, so 2 gives "Iteration 3".
    iteration.count = 2;
    iteration.x = 1.0;
    iteration.xe = 2.5;
    iteration.label = "w";
    iteration.value = 1e-3;
    iteration.label2 = "M";
    // In an iteration message the limit field carries the second error, the one named by label2.
    iteration.limit = 2.5e-4;
    SolverMessage divide = message(16, 9);
    divide.x = 0.5;
    divide.xe = 1.25;
    divide.count = 4;
    SolverMessage section = message(16, 10);
    section.count = 3;
    section.x = 1.0;
    section.xe = 2.0;
    section.ca = 0.25;
    section.ce = 0.5;
    section.flag = 0x12;
    for (const SolverMessage& m : {iteration, divide, section}) EXPECT_EQ(Write_Calc_Message(m), 1);
    EXPECT_EQ(Close_Calc_Protocol(), 0);
    EXPECT_EQ(Read_All(path),
              "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"
              " \xCE\x5F" "Berechnung der Lastf\x84lle\n"
              " Iteration 3: xa = 1.00, xe = 2.50: relerr w = 1.00E-03, relerr M = 2.50E-04\n"
              " Teilen: xa = 0.50, xe = 1.25: 4\n"
              " Abschnitt 3: xa = 1.00, xe = 2.00, \xD1" "a = 0.25, \xD1" "e = 0.50, type = 0x12\n"
              "#END_OF_TEXT\n");
}

// Headings are written only along with a recorded message, so a run with none leaves the bare
// frame.
TEST_F(ProtocolTest, CleanRunLeavesOnlyTheFrameAndIsNotShown) {
    const std::string path = folder / "CMSG.KAV";
    ASSERT_EQ(Open_Calc_Protocol(PROTOCOL_MASK_CALCULATION, path.c_str()), 1);
    EXPECT_EQ(Write_Calc_Message(message(8, 1)), 1);
    EXPECT_EQ(Close_Calc_Protocol(), 0);
    EXPECT_EQ(Read_All(path), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n#END_OF_TEXT\n");
    EXPECT_EQ(Calc_Protocol_Classes(), 0);
    // Emptied first, so that any entry found afterwards comes from the show call.
    Platform_Log_Clear();
    EXPECT_EQ(Show_Calc_Protocol(PROTOCOL_MASK_CALCULATION, path.c_str(), "Berechnung"), 1);
    EXPECT_TRUE(Platform_Log_Entries().empty());
    EXPECT_EQ(Show_Calc_Protocol(6, nullptr, "Berechnung"), 0);
}

TEST_F(ProtocolTest, UnopenableProtocolSilencesMessages) {
    EXPECT_EQ(Open_Calc_Protocol(PROTOCOL_MASK_CALCULATION, (folder / "no/such/CMSG.KAV").c_str()), 0);
    // With no protocol open even a class 4 message gives 0, and the caller can go on.
    EXPECT_EQ(Write_Calc_Message(message(4, 6)), 0);
    EXPECT_EQ(Calc_Protocol_Classes(), 0);
    EXPECT_EQ(Open_Calc_Protocol(PROTOCOL_MASK_CALCULATION, nullptr), 0);
}

TEST_F(ProtocolTest, StartPointsTheSolverAtTheComponentsProtocol) {
    ASSERT_EQ(Start_Calc_Protocol(), 1);
    ASSERT_TRUE(Solver_Module.Solver_Message_Hook);
    SolverMessage m = message(4, 5);
    m.x = 1.0;
    m.label = "M";
    m.value = -2.0;
    // Called through the hook, the way the solver reports.
    EXPECT_EQ(Solver_Module.Solver_Message_Hook(m), 1);
    Close_Calc_Protocol();
    // The hook is global and the fixture's TearDown does not reset it, so the test does.
    Solver_Module.Solver_Message_Hook = nullptr;
    EXPECT_NE(file("CMSG.KAV").find(" Gleichungssystem instabil bei x = 1.00 [M]: Diagonalelement = -2.00E+00\n"),
              std::string::npos);
}

TEST_F(ProtocolTest, ProtocolReplacesALinkAndKeepsTheOldOneUntilItIsClosed) {
    TestFolder elsewhere;
    const std::string victim = elsewhere / "victim";
    Write_All(victim, "fremd");
    std::filesystem::create_symlink(victim, folder / "beamCMSG.KAV");
    ASSERT_EQ(Start_Calc_Protocol(), 1);
    // While the calculation runs, the name still means the old protocol.
    EXPECT_EQ(file("CMSG.KAV"), "fremd");
    Write_Calc_Protocol_Line(4, "Zeile");
    EXPECT_EQ(Close_Calc_Protocol(), 0);
    Solver_Module.Solver_Message_Hook = nullptr;
    EXPECT_EQ(Read_All(victim), "fremd");
    // symlink_status does not follow links, so a link left in place would fail here even though
    // its target is a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "beamCMSG.KAV")));
    EXPECT_NE(file("CMSG.KAV").find("Zeile\n#END_OF_TEXT\n"), std::string::npos);
}

}  // namespace
}  // namespace protocol_tests
