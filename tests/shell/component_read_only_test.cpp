// The calculation, the checks and the print leave the component as it was
// read: each reference component of examples/ is calculated and printed
// twice, and after each round the component's own fields — the settings,
// the bars with their elements, the actions and the checks, as the input
// file's writers lay them out, but without what the save adds of its own
// (the check parameters in force, the stability factors the checks noted) —
// equal the ones read, field by field. What the checks derive lives beside
// the component, and the save still writes it from there.

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "base/memory_file.h"
#include "calc/calc_driver.h"
#include "checks/check_values.h"
#include "example_results.h"
#include "model/timber_element.h"
#include "printlist/kav_stream.h"
#include "shell_fixture.h"

namespace component_read_only_tests {
namespace {

struct Example {
    const char* folder;
    const char* application;
};

// The component's own fields: the input file's text written without the
// values the save takes from elsewhere, one line per record line.
std::vector<std::string> Own_Fields() {
    GlobalDataHooks& h = Global_Data_Hooks();
    const auto stored = h.stored_check_params;
    h.stored_check_params = nullptr;
    std::vector<ElementCheckFactors> noted;
    for (int i = 0; i < Count_Bars(); ++i)
        if (const BeamBar* bar = Bar_At_Index(i); bar && bar->element) {
            noted.push_back(bar->element->checked);
            bar->element->checked = ElementCheckFactors{};
        }
    const std::string text = Written_Bytes();
    std::size_t k = 0;
    for (int i = 0; i < Count_Bars(); ++i)
        if (const BeamBar* bar = Bar_At_Index(i); bar && bar->element) bar->element->checked = noted.at(k++);
    h.stored_check_params = stored;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every field (word of a line) that differs, named by line and position.
std::string Differences(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::ostringstream out;
    if (before.size() != after.size()) out << "lines " << before.size() << " -> " << after.size() << "\n";
    for (std::size_t l = 0; l < before.size() && l < after.size(); ++l) {
        if (before[l] == after[l]) continue;
        std::istringstream a(before[l]), b(after[l]);
        std::vector<std::string> fa, fb;
        for (std::string w; a >> w;) fa.push_back(w);
        for (std::string w; b >> w;) fb.push_back(w);
        for (std::size_t f = 0; f < fa.size() || f < fb.size(); ++f) {
            const std::string x = f < fa.size() ? fa[f] : "(none)", y = f < fb.size() ? fb[f] : "(none)";
            if (x != y) out << "line " << l + 1 << " field " << f + 1 << ": " << x << " -> " << y << "\n";
        }
    }
    return out.str();
}

class ComponentReadOnly : public ShellTest, public ::testing::WithParamInterface<Example> {
protected:
    void TearDown() override {
        Forget_Print_List();
        ShellTest::TearDown();
    }
};

TEST_P(ComponentReadOnly, CalculationChecksAndPrintLeaveTheComponentAsRead) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/" + GetParam().folder + "/beam-.INP";
    Open_Component(input, GetParam().application);
    const std::vector<std::string> read = Own_Fields();
    ASSERT_GT(read.size(), 10u);
    for (int round = 1; round <= 2; ++round) {
        Forget_Print_List();
        ASSERT_EQ(Start_Calculation(), 1) << "round " << round;
        KavStream kav;
        Write_Print_List(kav);
        ASSERT_FALSE(kav.Text().empty());
        EXPECT_EQ(Differences(read, Own_Fields()), "") << "round " << round;
    }
    // What the checks derived still reaches the file: the saved bytes are
    // those of the example, as the whole run leaves them.
    EXPECT_TRUE(Written_Bytes() == Read_All(input)) << "the saved component differs from " << input;
}

// The same component with inputs the checks used to bring in line: a
// service class and deflection limits other than those in force (the check
// parameters' class, the annex's recommended limits) and effective lengths
// below the 0.1 m the checks take at least. They stay as entered; the save
// writes the values in force.
TEST_P(ComponentReadOnly, InputsOtherThanTheValuesInForceStayAsEntered) {
    const std::string input = std::string(BRTH_SOURCE_DIR) + "/examples/" + GetParam().folder + "/beam-.INP";
    Open_Component(input, GetParam().application);
    ComponentSettings& c = Component_Settings();
    c.service_class = c.service_class % 3 + 1;
    c.span_limits = {111, 222, 333};
    c.cantilever_limits = {11, 22, 33};
    for (int i = 0; i < Count_Bars(); ++i)
        if (const BeamBar* bar = Bar_At_Index(i); bar && bar->element) bar->element->lef = 0.05;
    const std::vector<std::string> read = Own_Fields();
    for (int round = 1; round <= 2; ++round) {
        Forget_Print_List();
        ASSERT_EQ(Start_Calculation(), 1) << "round " << round;
        KavStream kav;
        Write_Print_List(kav);
        EXPECT_EQ(Differences(read, Own_Fields()), "") << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(ReferenceComponents, ComponentReadOnly,
                         ::testing::Values(Example{"two-span", "171"}, Example{"two-span-din1052", "171"},
                                           Example{"floor-joists", "173"}, Example{"clt-floor", "173"},
                                           Example{"three-span-nailed", "172"},
                                           Example{"cantilever-plates", "171"}),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace component_read_only_tests
