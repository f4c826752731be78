// The segment sheet in a window lower than its button row needs (800 x 600
// less a window frame: 800 x 570):
// every page of every example's first segment stands in the screen with its
// buttons OK, help and cancel whole and clear of the page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sheet_texts.h"
#include "reference_components.h"
#include "sheets/segment_sheet.h"
#include "window_fixture.h"

namespace segment_sheet_low_window_tests {
namespace {

using reference_components::EXAMPLES;
using reference_components::Example;

class SegmentSheetLowWindow : public WindowTest {
protected:
    void TearDown() override {
        unsetenv("VUR_TEXT_FAULTS");
        WindowTest::TearDown();
    }
};

TEST_F(SegmentSheetLowWindow, EveryPageStandsInTheScreenWithItsButtons) {
    for (const int height : {570}) {
        for (const Example& ex : EXAMPLES) {
            SCOPED_TRACE(std::string(ex.folder) + " " + std::to_string(height));
            TearDown();
            SetUp();
            set_screen(800, height);
            std::filesystem::remove(folder / "faults.txt");
            setenv("VUR_TEXT_FAULTS", (folder / "faults.txt").c_str(), 1);
            setenv("VUR_APPLICATION", std::to_string(ex.application).c_str(), 1);
            open_example(ex.folder);
            if (HasFatalFailure()) return;
            install();
            build();
            const char* dir = std::getenv("BRTH_SHOT_DIR");
            const std::string shot = dir ? "screenshot " + std::string(dir) + "/segment-low-" +
                                                                std::to_string(ex.application) + "-%d.png\n"
                                                          : "";
            std::string script;
            for (int page = 1; page <= 5; ++page) {
                script += "press " + std::to_string(10000 + page) + "\n";
                if (!shot.empty()) {
                    std::string s = shot;
                    s.replace(s.find("%d"), 2, std::to_string(page));
                    script += s;
                }
            }
            Set_Script_Text(script + "press 8\n");
            Edit_Segment_Sheet(Bar_At_Index(0), 1, nullptr, nullptr);
            EXPECT_FALSE(logged("closed with its default")) << "OK pressed, not the sheet closed by the script's end";
            EXPECT_EQ(layout_faults(), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace segment_sheet_low_window_tests
