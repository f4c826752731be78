// The window never stops answering a person: after the component's folder
// was made at the start and the input assistant confirmed, clicks and keys
// still take effect; a message the calculation gives shows once for its
// cause, its OK reaches nothing beneath it, and closing the window always
// closes it.

#include <gtest/gtest.h>

#include <string>

#include "window_run.h"

namespace sheet_window::window_stuck_tests {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class WindowStuck : public SheetWindowRun {
protected:
    // The middle of the framebuffer of a wait: sheets are placed from it.
    void Centre(int wait) {
        const auto size = FramebufferSize(wait);
        cx = size.first / 2;
        cy = size.second / 2;
    }
    int cx = 640, cy = 512;
};

// A new component in a folder that does not exist; the window is resized
// while the question whether to make the folder stands (as a window manager
// does when it puts its frame round a new window). "Ja" makes the folder,
// the assistant's OK enters the component, and the window goes on taking
// events: the global settings open on a click and close on Escape, and
// closing the window ends the program. Before, the resize told to the
// question stayed standing as a request to lay out anew, and the main
// window, once the assistant was gone, ended every wait at once without
// taking an event: no click or key had an effect.
TEST_F(WindowStuck, AssistantConfirmedAfterTheFolderWasMadeLeavesTheWindowAnswering) {
    Start_New("made/beam");
    int wait = Begin();
    ASSERT_GT(wait, 0);
    XResizeWindow(x, ProgramWindow(), 1200, 960);
    XSync(x, False);
    wait = WaitFor(inputs += 1);
    ASSERT_GT(wait, 0);
    wait = Keys({"j"});
    ASSERT_GT(wait, 0);
    Centre(wait);
    const int entered = Click(cx + 402, cy + 218);
    ASSERT_GT(entered, 0) << Log();
    Shot(entered, "folder-made-assistant-done.png");
    const int opened = Click(20, 22);
    ASSERT_GT(opened, 0) << Log();
    EXPECT_GT(FramebufferChanges(entered, opened, 0, 4000), 1000) << "no sheet opened on the click";
    ASSERT_GT(Keys({"Escape"}), 0);
    CloseAndEnd();
}

// A floor with the vibration check and no loads yet: the calculation fails
// and the check cannot be made, and says so once. Moving and clicking in the window, the OK
// clicked twice in a row, and closing the window show it no second time,
// and closing ends the program.
TEST_F(WindowStuck, MessageOfACheckThatCannotBeMadeShowsOnceAndClosingCloses) {
    application = "173";
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/floor-joists/beam-.INP");
    // Both load cases without their line load (a floor whose loads are not
    // entered yet): nothing to calculate, and no mass for the check.
    const std::string load = "1\n2\n1280 0 1 0.000000 0.000000 1.500000 1.500000 0.000000 4.500000 1\n";
    for (int k = 0; k < 2; ++k) {
        const std::size_t at = input.find(load);
        ASSERT_NE(at, std::string::npos);
        input.replace(at, load.size(), "0\n");
    }
    {
        std::ofstream out(work / "beam-.INP", std::ios::binary);
        out << input;
    }
    Start_New();
    const int first = Begin();
    ASSERT_GT(first, 0);
    const std::string text = "keine Eigengewichtsmasse";
    ASSERT_EQ(Count(Log(), text), 1u) << Log();
    Centre(first);
    // The box's OK, clicked twice in a row (a double click). Before, every
    // pass of the window calculated again and showed the message anew.
    const int ok = DoubleClick(cx, cy + 20);
    ASSERT_GT(ok, 0);
    Shot(ok, "vibration-message-confirmed.png");
    for (int k = 0; k < 3; ++k) Click(cx - 200 + 40 * k, cy + 150);
    Keys({"Return"});
    EXPECT_EQ(Count(Log(), text), 1u) << Log();
    CloseAndEnd();
    EXPECT_EQ(Count(Log(), text), 1u) << Log();
}

}  // namespace
}  // namespace sheet_window::window_stuck_tests
