// What the program writes, it reads. Components are made through the
// program's own writers — the sheet "Globale Einstellungen" on its own and
// inside the input assistant, and the batch run's save — over the choices
// they offer: each application, each section kind of a built-up section,
// each floor kind, each material of the beam's list; every control of
// every page set to 0 and to 1; the check switches, the vibration method
// and the fire check in each state. Each component is saved, opened again
// as the program opens a component, and written once more: it must open
// without a read error and give the same file, value for value. So every
// range of the reader is held against every value these writers produce.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "actions/xeinw.h"
#include "actions/xeinw_sheet.h"
#include "reference_components.h"
#include "run_program.h"
#include "shell/input_assistant.h"
#include "shell/load_sheets.h"
#include "sheets/settings_sheet.h"
#include "window_fixture.h"

namespace written_input_reads_back_tests {
namespace {

using reference_components::Changed_Lines;
using reference_components::Written_Input;

// Event codes of the sheet and the assistant: the page tabs (10001 …), OK,
// the service class of the code page, the section kind and floor kind of
// the beam type page, the material list, the assistant's step "Holzträger,
// Nachweise,..." and its acceptance.
constexpr int TAB_FIRST = 10001, OK = 12, CLASS = 21, KIND = 23, MATERIAL = 25, FLOOR = 28, ASSISTANT_SETTINGS = 29,
              ASSISTANT_ACCEPT = 19;

std::string press(int code) { return "press " + std::to_string(code) + "\n"; }
std::string set(int code, int value) { return "set " + std::to_string(code) + " " + std::to_string(value) + "\n"; }
std::string set_nth(int n, int value) { return "set #" + std::to_string(n) + " " + std::to_string(value) + "\n"; }

// The first choice a component of the application is made with: each
// floor kind (solid timber, CLT, joists), each of the nine section kinds,
// each material of the beam's list.
std::vector<std::string> First_Choices(int application) {
    std::vector<std::string> out;
    if (application == 173)
        for (int kind : {-1, 0, 2}) out.push_back(press(TAB_FIRST + 1) + set(FLOOR, kind));
    if (application == 172)
        for (int kind = 0; kind <= 8; ++kind) out.push_back(press(TAB_FIRST + 1) + set(KIND, kind));
    if (application == 171)
        for (int position = 0; position < 4; ++position) out.push_back(press(TAB_FIRST + 2) + set(MATERIAL, position));
    return out;
}

int Page_Count(int application) { return application == 172 ? 3 : 4; }

// Switches a component can stand with before the sheet is opened: every
// check of its variant on or off, the vibration check by either method, the
// fire check on or off.
struct Switches {
    int checks, vibration_method, fire;
};

void Apply(const Switches& s, ComponentSettings& c) {
    for (int* check : {&c.uls_check, &c.ltb_check, &c.bearing_check, &c.winst_check, &c.wfin_check, &c.wnet_fin_check,
                       &c.rare_check, &c.quasi_permanent_check})
        *check = s.checks;
    if (c.Component_Variant == VARIANT_BUILT_UP) c.web_buckling_check = c.flange_buckling_check = s.checks;
    if (c.Component_Variant == VARIANT_FLOOR) {
        c.vibration_check = 1;
        c.vibration_method = s.vibration_method;
    }
    c.fire_check = s.fire;
    c.fire_duration = s.fire ? 30 : c.fire_duration;
}

class WrittenInputReadsBack : public WindowTest {
protected:
    int sessions = 0;
    std::set<std::string> files;
    std::vector<std::string> faults;

    void TearDown() override {
        Reset_Input_Assistant();
        Reset_Load_Sheets();
        Reset_Globals_Sheet();
        // The actions editor's tree goes before the tree views do.
        Reset_XEinw_Sheets();
        Reset_XEinw_Globals();
        WindowTest::TearDown();
    }
    // A new component of the application from its template, in the window.
    void Fresh(int application) {
        TearDown();
        SetUp();
        // A component of another application may lie there from before.
        std::filesystem::remove(folder / "beam-.INP");
        start_new_component(application);
        install();
    }
    // The sheet on its own (mode 0) or as the assistant's step (mode 1), run
    // by the script; false when the script's control does not exist or is
    // inactive (nothing of the user's was set then).
    bool Edit(int mode, const std::string& script) {
        Platform_Log_Clear();
        if (mode == 0) {
            Set_Script_Text(script + press(OK));
            Edit_Global_Settings_Sheet(0);
        } else {
            Set_Script_Text(press(ASSISTANT_SETTINGS) + script + press(OK) + press(ASSISTANT_ACCEPT));
            Run_Input_Assistant();
        }
        return !logged("no active control");
    }
    // Opens the component's input file as the program does, and writes it
    // once more: no read error, the same file.
    void Reopen(int application, const std::string& saved, const std::string& what) {
        files.insert(std::to_string(application) + saved);
        TearDown();
        SetUp();
        setenv("VUR_APPLICATION", std::to_string(application).c_str(), 1);
        Init_App_State();
        int code = 0;
        if (Load_Input_File(&code) != 1) {
            std::string why;
            for (const std::string& e : Platform_Log_Entries())
                if (e.find("Lesefehler") != std::string::npos) why = e;
            faults.push_back(what + ": not read (" + std::to_string(code) + ") " + why);
            return;
        }
        const auto changed = Changed_Lines(saved, Written_Input());
        if (!changed.empty()) faults.push_back(what + ": read back otherwise, line " + changed.front().text());
    }
    // Saved by the save of the window and the batch run (the whole input
    // file written to its temporary file, synced, renamed), then opened.
    void Save_And_Reopen(int application, const std::string& what) {
        ++sessions;
        if (Save_Input_Only() != 1) {
            faults.push_back(what + ": not saved");
            return;
        }
        Reopen(application, file("-.INP"), what);
    }
    // The same save's writer, its file put down without the sync (the
    // sweeps make thousands).
    void Write_And_Reopen(int application, const std::string& what) {
        ++sessions;
        const std::string written = Written_Input();
        Write_All(folder / "beam-.INP", written);
        Reopen(application, written, what);
    }
    void Expect_No_Fault() {
        std::string all;
        for (std::size_t i = 0; i < faults.size() && i < 20; ++i) all += faults[i] + "\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " of " << sessions << " components:\n" << all;
        std::printf("[ components ] %d written and read back, %zu distinct input files\n", sessions, files.size());
    }
};

// The sheet on its own (0) or in the assistant (1), of an application.
struct Writer {
    int application, mode;
};

// A page of the sheet of an application.
struct Page {
    int application, page;
};

class EveryControl : public WrittenInputReadsBack, public ::testing::WithParamInterface<Page> {};

// Every control of the page set to 0 and to 1 after each first choice (of
// a built-up section: one part, two parts, three parts, a T and an I; the
// other kinds have the pages of these and come in each switch state
// below). The page's ordinals end where a dozen in a row are no active
// control.
TEST_P(EveryControl, SetAfterEachKindIsReadBack) {
    const auto [application, page] = GetParam();
    std::vector<std::string> firsts = First_Choices(application);
    if (application == 172) firsts = {firsts[0], firsts[1], firsts[2], firsts[3], firsts[5]};
    for (const std::string& first : firsts)
        for (int n = 1, missed = 0; missed < 12; ++n) {
            bool any = false;
            for (int v : {0, 1}) {
                Fresh(application);
                const std::string script = first + press(TAB_FIRST + page - 1) + set_nth(n, v);
                if (!Edit(0, script)) continue;
                any = true;
                Write_And_Reopen(application, std::to_string(application) + " [" + script + "]");
            }
            missed = any ? 0 : missed + 1;
        }
    Expect_No_Fault();
}

class EachSwitchState : public WrittenInputReadsBack, public ::testing::WithParamInterface<Writer> {};

// The switches as a component may hold them, the first choice made and
// every page looked at.
TEST_P(EachSwitchState, WithEachKindIsReadBack) {
    const auto [application, mode] = GetParam();
    for (const std::string& first : First_Choices(application))
        for (int checks : {0, 1})
            for (int method : {0, 1})
                for (int fire : {0, 1}) {
                    if (application != 173 && method == 1) continue;  // no vibration check
                    Fresh(application);
                    Apply({checks, method, fire}, Component_Settings());
                    std::string script = first;
                    for (int page = 1; page <= Page_Count(application); ++page) script += press(TAB_FIRST + page - 1);
                    if (!Edit(mode, script)) continue;
                    Write_And_Reopen(application, std::to_string(application) + " mode " + std::to_string(mode) +
                                                      " checks " + std::to_string(checks) + " method " +
                                                      std::to_string(method) + " fire " + std::to_string(fire) + " [" +
                                                      script + "]");
                }
    Expect_No_Fault();
}

const Writer WRITERS[] = {{171, 0}, {171, 1}, {172, 0}, {172, 1}, {173, 0}, {173, 1}};
std::string Writer_Name(const ::testing::TestParamInfo<Writer>& info) {
    return std::to_string(info.param.application) + (info.param.mode ? "_assistant" : "_sheet");
}
const Page PAGES[] = {{171, 1}, {171, 2}, {171, 3}, {171, 4}, {172, 1}, {172, 2},
                      {172, 3}, {173, 1}, {173, 2}, {173, 3}, {173, 4}};
std::string Page_Name(const ::testing::TestParamInfo<Page>& info) {
    return std::to_string(info.param.application) + "_page" + std::to_string(info.param.page);
}
INSTANTIATE_TEST_SUITE_P(Pages, EveryControl, ::testing::ValuesIn(PAGES), Page_Name);
INSTANTIATE_TEST_SUITE_P(Writers, EachSwitchState, ::testing::ValuesIn(WRITERS), Writer_Name);

std::string Report_Script() { return Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script"); }

// A new floor made a joist floor in the assistant, its material and checks
// page looked at, saved from the window: the window opens it again, a batch
// run (which accepts the assistant a component without loads starts with)
// reads, calculates and saves it, and what it saved opens with the user's
// choices.
TEST_F(WrittenInputReadsBack, JoistFloorMadeInTheAssistantOpensInABatchRun) {
    Fresh(173);
    ASSERT_TRUE(Edit(1, press(TAB_FIRST + 1) + set(FLOOR, 2) + press(TAB_FIRST + 2)));
    ASSERT_EQ(Component_Settings().floor_kind, 2);
    Save_And_Reopen(173, "the joist floor saved from the window");
    RunOptions o;
    o.application = 173;
    o.args = {folder / "beam"};
    o.script = press(ASSISTANT_ACCEPT) + Report_Script();
    const RunResult r = Run_Program(folder, o);
    // Without loads nothing is calculated: the run ends with 4, not 0.
    EXPECT_EQ(r.code, 4) << r.log;
    EXPECT_EQ(r.log.find("Lesefehler"), std::string::npos) << r.log;
    Reopen(173, file("-.INP"), "the joist floor saved by the batch run");
    EXPECT_EQ(Component_Settings().floor_kind, 2);
    Expect_No_Fault();
}

// Files saved before with the direction 6 for a part that has no choice of
// direction (the material page wrote it) open as the same component: the
// joist floor of the examples with 6 in place of its 8 reads, and is
// written again as the example's own file.
TEST_F(WrittenInputReadsBack, DirectionSixOfEarlierSavesOpensAsAlongTheGrain) {
    setenv("VUR_APPLICATION", "173", 1);
    const std::string example = Read_All(example_input("floor-joists", false));
    for (const char* saved : {"\n 6 8 8\n", "\n 6 6 6\n"}) {
        SCOPED_TRACE(saved);
        open_changed_example("floor-joists", "\n 8 8 8\n", saved);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Component_Settings().loading_mode, (std::array<int, 3>{8, 8, 8}));
        const auto changed = Changed_Lines(example, Written_Input());
        EXPECT_TRUE(changed.empty()) << changed.front().text();
    }
}

// The service class chosen on the code page is the component's when it is
// opened again: the class of the file stands over the one the check
// settings of the previous component (or the defaults) give before their
// own section is read.
TEST_F(WrittenInputReadsBack, ServiceClassChosenOnTheSheetIsTheReopenedComponents) {
    for (int application : {171, 172, 173})
        for (int index : {1, 2}) {
            SCOPED_TRACE(std::to_string(application) + " class " + std::to_string(index + 1));
            Fresh(application);
            ASSERT_TRUE(Edit(0, press(TAB_FIRST) + set(CLASS, index)));
            ASSERT_EQ(Component_Settings().service_class, index + 1);
            Save_And_Reopen(application, "the class chosen");
            EXPECT_EQ(Component_Settings().service_class, index + 1);
        }
    Expect_No_Fault();
}

// The batch run's save of a new component of each application, opened by
// the next batch run: read, calculated, saved to the same file.
TEST_F(WrittenInputReadsBack, NewComponentSavedByABatchRunOpensInTheNext) {
    for (int application : {171, 172, 173}) {
        SCOPED_TRACE(application);
        TestFolder work;
        RunOptions o;
        o.application = application;
        o.args = {work / "beam"};
        // The assistant a new component opens with, accepted as it stands.
        o.script = "create\n" + press(ASSISTANT_ACCEPT) + Report_Script();
        const RunResult first = Run_Program(work, o);
        // Without loads nothing is calculated: the run ends with 4, not 0.
        ASSERT_EQ(first.code, 4) << first.log;
        const std::string saved = Read_All(work / "beam-.INP");
        ASSERT_FALSE(saved.empty());
        o.script = press(ASSISTANT_ACCEPT) + Report_Script();
        const RunResult second = Run_Program(work, o);
        EXPECT_EQ(second.code, 4) << second.log;
        const auto changed = Changed_Lines(saved, Read_All(work / "beam-.INP"));
        EXPECT_TRUE(changed.empty()) << changed.front().text();
    }
}

}  // namespace
}  // namespace written_input_reads_back_tests
