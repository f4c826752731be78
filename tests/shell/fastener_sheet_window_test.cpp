// The nailed girder's segment sheet on a screen of 800 x 600, driven
// through the main window as a user does (the segment's row of the tree
// double-clicked, the page "Verbindungsmittel", OK, the save button): the
// page shows the nail the girder holds, and OK keeps it in the saved file
// and the report.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "materials/fastener_catalogue.h"
#include "materials/fastener_names.h"
#include "platform/codepage.h"
#include "platform/sheet_texts.h"
#include "sheetdata/segment_values.h"
#include "reference_components.h"
#include "shell/save.h"
#include "window_fixture.h"

namespace fastener_sheet_window_tests {
namespace {

class FastenerSheetWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        set_screen(800, 600);
        setenv("VUR_APPLICATION", "172", 1);
        open_example("three-span-nailed");
    }
    void TearDown() override {
        Set_CallSometimesFunc_to_PS(nullptr);
        WindowTest::TearDown();
    }
    // What the fastener page showed at its last wait: the sheet's title,
    // the entries of its lists "Durchmesser" and "Länge" and the values d
    // and l.
    struct Shown {
        std::string title, diameter, length;
        bool free = false;
        double d = 0, l = 0;
    };
    static Shown& shown() {
        static Shown s;
        return s;
    }
    static void note_page() {
        const TimberElement& e = Segment_Sheet_Values().element;
        Shown& s = shown();
        s.title = Prop_Sheet_Title();
        s.free = e.detail_int != 0;
        s.d = e.d;
        s.l = e.l;
        const auto diameters = Get_Fastener_Diameter_List2(kFastenerNail, 0);
        const auto lengths = Get_Fastener_Length_List(kFastenerNail, e.type_index, 0);
        const auto at = [](auto list, int k) {
            return k >= 0 && static_cast<std::size_t>(k) < list.size() && list[static_cast<std::size_t>(k)].text
                       ? std::string(list[static_cast<std::size_t>(k)].text)
                       : std::string();
        };
        s.diameter = at(diameters, e.type_index);
        s.length = at(lengths, e.min_thickness_int);
    }
    // The main window's pass over a script: segment 1's row of the tree
    // double-clicked (rows: root, "Abschnitte", 1 ...), then `sheet`.
    void segment_one(const std::string& sheet) {
        install();
        // The example stores a closed tree panel: the run opens it and puts
        // the stored width back before saving.
        stored_width = View_Settings().Tree_Width;
        View_Settings().Tree_Width = 300;
        build();
        shown() = Shown{};
        Set_CallSometimesFunc_to_PS(note_page);
        const int first = Main_Tree_Layout().words[9];
        Set_Script_Text("press " + std::to_string(first + 3 * 2 + 2) + "\npress 10003\n" + sheet);
        ASSERT_TRUE(Main_Sheet_Pass());
        Set_CallSometimesFunc_to_PS(nullptr);
        ASSERT_EQ(shown().title, "ABSCHNITT 1");
    }
    // The calculation of the main window's next pass, and the save (as the
    // save button does, which stays grey while nothing changed).
    void save() {
        Set_Script_Text("press 14\n");
        ASSERT_TRUE(Main_Sheet_Pass());
        View_Settings().Tree_Width = stored_width;
        ASSERT_TRUE(Save_Input_File());
    }
    // The lines the saved file changed, one a line (empty: none).
    std::string changed(const std::string& original) const {
        std::string out;
        for (const auto& c : reference_components::Changed_Lines(original, file("-.INP"))) out += c.text() + "\n";
        return out;
    }
    int stored_width = 0;
    static std::string shot_line(const char* name) {
        const char* dir = std::getenv("BRTH_SHOT_DIR");
        return dir ? "screenshot " + std::string(dir) + "/" + name + "\n" : "";
    }
};

// The file gives the girder nails 5.5 x 140 mm with the catalogue's first
// entry (2.65 mm) beside them: the page shows the 5.5 x 140 nail, and OK
// leaves the saved file as it was; the report prints the same nail.
TEST_F(FastenerSheetWindow, ThePageShowsTheNailTheGirderHoldsAndOkKeepsIt) {
    const std::string original = file("-.INP");
    segment_one(shot_line("nail-page-800.png") + "press 8\n");
    if (HasFatalFailure()) return;
    EXPECT_FALSE(shown().free);
    EXPECT_EQ(shown().d, 5.5);
    EXPECT_EQ(shown().l, 140);
    EXPECT_NE(shown().diameter.find("5.5"), std::string::npos) << shown().diameter;
    EXPECT_NE(shown().length.find("140"), std::string::npos) << shown().length;
    save();
    if (HasFatalFailure()) return;
    EXPECT_EQ(changed(original), "");
    const std::string report = file("_VUR.KAV");
    EXPECT_NE(report.find("Nagel, 5.5 x 140.0 mm"), std::string::npos);
    EXPECT_EQ(report.find("Nagel, 2.65"), std::string::npos);
}

// A nail the catalogue does not have (5.5 x 150 mm) is shown with
// "freie Parameter" as its own d and l.
TEST_F(FastenerSheetWindow, ANailOutsideTheCatalogueIsShownWithItsOwnValues) {
    const std::string from = "5.500000 140.000000 0.000000 0.000000 0 0 3";
    std::string input = Read_All(example_input("three-span-nailed", false));
    for (std::size_t at; (at = input.find(from)) != std::string::npos;)
        input.replace(at, from.size(), "5.500000 150.000000 0.000000 0.000000 0 0 3");
    Write_All(folder / "beam-.INP", input);
    load_copied_component();
    const std::string original = file("-.INP");
    segment_one("press 8\n");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(shown().free);
    EXPECT_EQ(shown().d, 5.5);
    EXPECT_EQ(shown().l, 150);
    save();
    if (HasFatalFailure()) return;
    EXPECT_EQ(changed(original), "");
    EXPECT_NE(file("_VUR.KAV").find("Nagel, 5.5 x 150.0 mm"), std::string::npos);
}

}  // namespace
}  // namespace fastener_sheet_window_tests
