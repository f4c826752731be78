// The messages of the design checks reach the report: a component whose
// dowels of a steel-plate reinforcement stand closer than the minimum
// spacing a1 of DIN EN 1995-1-1, Table 8.5 (5 d for dowels at 0°), run as the
// quick start runs it, shows the message list in its sheet and prints the
// message under "Fehlermeldungen".

#include <gtest/gtest.h>

#include <string>

#include "connections/conn_messages.h"
#include "model/norm.h"
#include "run_program.h"

namespace check_messages_tests {
namespace {

std::string cantilever_input() {
    return Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/cantilever-plates/beam-.INP");
}

TEST(CheckMessagesInTheReport, DowelsCloserThanTheMinimumSpacingArePrinted) {
    // The two dowels of the reinforcement 0.25 m and 0.75 m from the bar's
    // start; moved to 0.25 m and 0.27 m they are 20 mm apart, less than
    // 5 d = 60 mm of their 12 mm diameter.
    std::string input = cantilever_input();
    const std::string dowels = "0.250000\n0.750000\n";
    const auto at = input.find(dowels);
    ASSERT_NE(at, std::string::npos);
    struct Case {
        std::string positions;
        bool message;
    };
    for (const Case& c : {Case{dowels, false}, Case{"0.250000\n0.270000\n", true}}) {
        SCOPED_TRACE(c.positions);
        TestFolder work;
        std::string component = input;
        component.replace(at, dowels.size(), c.positions);
        Write_All(work / "beam-.INP", component);
        RunOptions o;
        o.args = {work / "beam"};
        o.script = Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script");
        const RunResult r = Run_Program(work, o);
        ASSERT_EQ(r.code, 0) << r.out << r.log;
        const std::string print = Read_All(work / "beam_VUR.KAV");
        ASSERT_FALSE(print.empty());
        const std::string text = Get_Connection_Error_Text(CONN_A1_TOO_SMALL);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(print.find("Fehlermeldungen") != std::string::npos, c.message);
        EXPECT_EQ(print.find(text + "an Stab ") != std::string::npos, c.message) << text;
        // The run shows the list in its sheet, which the script does not
        // answer: it closes and the run goes on to the report.
        EXPECT_EQ(r.log.find("\"Fehlermeldungen\" not answered") != std::string::npos, c.message) << r.log;
    }
}

}  // namespace
}  // namespace check_messages_tests
