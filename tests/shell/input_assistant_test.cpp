// The input assistant by script: span lengths with a zero dropped, more than
// 26 spans refused, discarding restores the data set byte for byte, the
// reinforcement range, and the initial load model of a component without
// actions.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "actions/xeinw.h"
#include "actions/xeinw_sheet.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/script.h"
#include "shell/input_assistant.h"
#include "shell/load_sheets.h"
#include "shell/window_fixture.h"

namespace input_assistant_tests {
namespace {

std::string model_bytes() {
    std::FILE* f = std::tmpfile();
    std::string out;
    if (f && Write_Input_File(f) == 0) {
        std::rewind(f);
        char b[4096];
        std::size_t n;
        while ((n = std::fread(b, 1, sizeof b, f)) > 0) out.append(b, n);
    }
    if (f) std::fclose(f);
    return out;
}

class AssistantTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Reset_Input_Assistant();
        Reset_Load_Sheets();
        open_example();
        install();
        // The saved data set goes beside the component.
        Set_CurOb_Component((folder / "beam").c_str());
    }
    void TearDown() override {
        Reset_Input_Assistant();
        WindowTest::TearDown();
    }
    // The assistant's span step with the given table rows, then accept (19)
    // or discard (18).
    static std::string spans(const std::vector<double>& lengths, int end_code) {
        std::string s = "press 2\n";
        for (std::size_t k = 0; k < lengths.size(); ++k)
            s += "set 9 " + std::to_string(k) + " " + std::to_string(lengths[k]) + "\n";
        return s + "press 7\npress " + std::to_string(end_code) + "\n";
    }
};

TEST_F(AssistantTest, ZeroLengthIsDroppedAndAcceptingKeepsTwoSpans) {
    Set_Script_Text(spans({3.0, 0.0, 4.5}, 19));
    EXPECT_EQ(Run_Input_Assistant(), 1);
    ASSERT_EQ(Count_Bars(), 3);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 3.0);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, 4.5);
    EXPECT_DOUBLE_EQ(Bar_List_State().Beam_Total_Length, 7.5);
    EXPECT_EQ(Assistant_State().span_count, 2);
    EXPECT_EQ(Main_Sheet().Start_Hook, nullptr);
    EXPECT_EQ(Component_Settings().Input_Assistant_Pending, 0);
    // The loads followed the chain: every load lies on the new beam.
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [](Lastbild& p, std::span<const int>) {
            if (const LineLoad* l = Line_Load_Of(&p)) {
                EXPECT_LE(l->x_start + l->length, 7.5 + 1e-9);
            }
            return 1;
        },
        0);
    EXPECT_FALSE(exists("bortsave.inp"));
}

TEST_F(AssistantTest, DiscardRestoresTheDataSetByteForByte) {
    const std::string before = model_bytes();
    Set_Script_Text(spans({3.0, 0.0, 4.5}, 18));
    EXPECT_EQ(Run_Input_Assistant(), 1);
    EXPECT_EQ(model_bytes(), before);
    EXPECT_EQ(Count_Bars(), 3);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 6.0);
}

// A saved copy that cannot be written whole (here: the disk is full) is
// removed, and "Datensatz verwerfen" stays inactive: discarding would read
// half a model back.
TEST_F(AssistantTest, LinkAtTheSavedCopyIsReplacedNotFollowed) {
    // The copy for "discard" is a new file: a link planted at its name does
    // not lead the copy into another file.
    TestFolder elsewhere;
    const std::string victim = elsewhere / "victim";
    Write_All(victim, "fremd");
    const auto saved = folder / "bortsave.inp";
    std::filesystem::create_symlink(victim, saved);
    Set_Script_Text(spans({3.0, 4.5}, 19));
    EXPECT_EQ(Run_Input_Assistant(), 1);
    EXPECT_EQ(Read_All(victim), "fremd");
    EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(saved)));
    ASSERT_EQ(Count_Bars(), 3);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, 4.5);
}

TEST_F(AssistantTest, MoreThanTwentySixSpansAreRefused) {
    std::vector<double> many(27, 1.0);
    Set_Script_Text(spans(many, 19) + "press 2\npress 19");
    Platform_Log_Clear();
    Run_Input_Assistant();
    EXPECT_TRUE(logged("26 Abschnitte"));
    EXPECT_EQ(Count_Bars(), 3);  // unchanged: the sheet was left with cancel
}

// A span no input file could hold is an input error: the sheet stays.
TEST_F(AssistantTest, SpanLongerThanAFileHoldsIsRefused) {
    Set_Script_Text(spans({3.0, 5000.0}, 19) + "press 2\npress 19");
    Platform_Log_Clear();
    Run_Input_Assistant();
    EXPECT_TRUE(logged("höchstens 1000 m je Abschnitt"));
    EXPECT_EQ(Count_Bars(), 3);  // unchanged: the sheet was left with cancel
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 6.0);
}

// A span of 1 cm or less (but more than the 1 mm of a row that is no span)
// is one node for the calculation, and no input file holds it.
TEST_F(AssistantTest, SpanShorterThanAFileHoldsIsRefused) {
    for (double shortest : {0.005, 0.01}) {
        SCOPED_TRACE(shortest);
        Set_Script_Text(spans({3.0, shortest}, 19) + "press 2\npress 19");
        Platform_Log_Clear();
        Run_Input_Assistant();
        EXPECT_TRUE(logged("mehr als 0,01 m je Abschnitt"));
        EXPECT_EQ(Count_Bars(), 3);  // unchanged: the sheet was left with cancel
        EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 6.0);
    }
}

// The support typed in the span step (its sheet says it is for all
// supports) is every support's after accepting, the first and the last
// included, not only the new middle support's.
TEST_F(AssistantTest, SupportOfTheSpanStepGoesToEverySupport) {
    Set_Script_Text("press 2\nset 9 0 4\nset 9 1 4\npress 5\nset 54 150\npress 5\npress 7\npress 19\n");
    ASSERT_EQ(Run_Input_Assistant(), 1);
    ASSERT_EQ(Count_Bars(), 3);
    const TimberElement& a = *Bar_At_Index(0)->element;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TimberElement& e = *Bar_At_Index(i)->element;
        EXPECT_DOUBLE_EQ(e.support_width, 150.0);
        EXPECT_EQ(e.fixity, a.fixity);
        EXPECT_DOUBLE_EQ(e.kc90, a.kc90);
        EXPECT_EQ(e.kc90_auto, a.kc90_auto);
    }
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 4.0);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, 4.0);
}

// The bar-properties step edits the working bar, which stands for every
// bar and is no record of the beam: its sheet offers the anchors of the
// reinforced range, no length and no split, and the spans stay as they are
// (a split there once cut a bar of the beam without a word).
TEST_F(AssistantTest, BarPropertiesStepNeitherSplitsNorResizesTheBeam) {
    Set_Script_Text("press 1\nset 30 8\nset 32 1\npress 8\npress 19\n");
    ASSERT_EQ(Run_Input_Assistant(), 1);
    ASSERT_EQ(Count_Bars(), 3);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 6.0);
    EXPECT_DOUBLE_EQ(Bar_At_Index(1)->length, 6.0);
    EXPECT_DOUBLE_EQ(Bar_List_State().Beam_Total_Length, 12.0);
}

// The span step on a beam whose first bar has free fastener positions: the
// bar made shorter keeps those within it (no file holds a position off its
// bar), the other keeps its own (the span step hands no bar's data to
// another).
TEST_F(AssistantTest, FreePositionsStayWithinEachBar) {
    TimberElement& e = *Bar_At_Index(0)->element;
    e.left.kind = REINF_TIMBER;
    e.left.h = 20;
    e.left.b = 6;
    e.arrangement = FASTENERS_FREE;
    e.positions = {1.0, 4.5};
    e.position_count = 2;
    const std::vector<double> second = Bar_At_Index(1)->element->positions;
    Set_Script_Text(spans({3.0, 5.0}, 19));
    ASSERT_EQ(Run_Input_Assistant(), 1);
    ASSERT_EQ(Count_Bars(), 3);
    EXPECT_EQ(Bar_At_Index(0)->element->positions, (std::vector<double>{1.0}));
    EXPECT_EQ(Bar_At_Index(0)->element->position_count, 1);
    EXPECT_EQ(Bar_At_Index(1)->element->positions, second);
}

TEST_F(AssistantTest, ReinforcementRange) {
    // Three spans; reinforcements on bars 2 and 3.
    Set_Script_Text(spans({2.0, 2.0, 2.0}, 19));
    Run_Input_Assistant();
    ASSERT_EQ(Count_Bars(), 4);
    ReinforcementRange r = Find_Reinforcement_Range();
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.end, 1);
    EXPECT_EQ(r.source, Bar_At_Index(0));
    Bar_At_Index(1)->element->left.kind = 1;
    Bar_At_Index(2)->element->right.kind = 2;
    r = Find_Reinforcement_Range();
    EXPECT_EQ(r.first, 2);
    EXPECT_EQ(r.end, 4);
    EXPECT_EQ(r.source, Bar_At_Index(1));
    Bar_At_Index(1)->element->left.kind = 0;
    Bar_At_Index(2)->element->right.kind = 0;
    Bar_At_Index(0)->element->left.kind = 1;
    r = Find_Reinforcement_Range();
    EXPECT_EQ(r.first, 1);
    EXPECT_EQ(r.end, 2);
    // A main beam weakened on bar 3 alone is the range of the page that
    // holds it, as a reinforcement is.
    Bar_At_Index(0)->element->left.kind = 0;
    Bar_At_Index(2)->element->main_beam_state = MAIN_BEAM_WEAKENED;
    r = Find_Reinforcement_Range();
    EXPECT_EQ(r.first, 3);
    EXPECT_EQ(r.end, 4);
    EXPECT_EQ(r.source, Bar_At_Index(2));
}

TEST_F(AssistantTest, InitialLoadModelForAComponentWithoutActions) {
    Einw_Action_List() = Create_LoadModel();
    ASSERT_EQ(Count_Einw(Einw_Action_List().get()), 0);
    // Inserted: the two actions of the initial model, over the whole beam.
    Set_Script_Text("press 2");
    EXPECT_EQ(Edit_Assistant_Loads(), 1);
    ASSERT_EQ(Count_Einw(Einw_Action_List().get()), 2);
    int loads = 0;
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [&](Lastbild& p, std::span<const int>) {
            if (const LineLoad* l = Line_Load_Of(&p)) {
                ++loads;
                EXPECT_DOUBLE_EQ(l->x_start, 0.0);
                EXPECT_DOUBLE_EQ(l->length, 12.0);
            }
            return 1;
        },
        0);
    EXPECT_EQ(loads, 2);
    // Not taken: the empty model comes back.
    Einw_Action_List() = Create_LoadModel();
    const char* dir = std::getenv("BRTH_SHOT_DIR");
    Set_Script_Text((dir ? "screenshot " + std::string(dir) + "/assistant_loads.png\n" : std::string()) + "press 1");
    EXPECT_EQ(Edit_Assistant_Loads(), 0);
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 0);
    // The button re-reads the initial model.
    Set_Script_Text("press 13\npress 2");
    EXPECT_EQ(Edit_Assistant_Loads(), 1);
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 2);
}

// "x" on the load step after the loads were changed there (here the
// initial loads read again over the beam's own) asks before it throws the
// change away: "Nein" stays on the sheet, whose OK then keeps the change;
// "Ja" restores the loads as they were. Without a change "x" asks nothing.
TEST_F(AssistantTest, CancellingTheLoadStepAsksBeforeUndoingItsChanges) {
    Einw_Action_List() = Create_LoadModel();
    Set_Script_Text("press 2");
    ASSERT_EQ(Edit_Assistant_Loads(), 1);
    ASSERT_EQ(Count_Einw(Einw_Action_List().get()), 2);
    // The model changed by hand, then the initial loads read again on the sheet.
    Remove_Einw_At(Einw_Action_List().get(), 1);
    ASSERT_EQ(Count_Einw(Einw_Action_List().get()), 1);
    Platform_Log_Clear();
    Set_Script_Text("press 13\nanswer yes\npress 1\nanswer no\npress 2");
    EXPECT_EQ(Edit_Assistant_Loads(), 1);
    EXPECT_TRUE(logged("werden verworfen?"));
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 2);
    Remove_Einw_At(Einw_Action_List().get(), 1);
    Set_Script_Text("press 13\nanswer yes\npress 1\nanswer yes");
    EXPECT_EQ(Edit_Assistant_Loads(), 0);
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 1);
    Platform_Log_Clear();
    Set_Script_Text("press 1");
    EXPECT_EQ(Edit_Assistant_Loads(), 0);
    EXPECT_FALSE(logged("werden verworfen?"));
    EXPECT_EQ(Count_Einw(Einw_Action_List().get()), 1);
}

// A new floor has three steps: "Belastung" is the third row of the step
// column, right under "Abschnitte, Lager", and no fourth button is drawn.
// The sheet stands centred on the screen of 1280 x 1024: its corner at
// (640 - 442, 512 - 233); the step buttons at x + 482, one every 35 pixels
// from y + 56.
TEST_F(AssistantTest, FloorStepsStandInThreeRows) {
    // A new floor: the example's input file makes way for the template.
    std::filesystem::remove(folder / "beam-.INP");
    start_new_component(173);
    Set_CurOb_Component((folder / "beam").c_str());
    const std::string shot = folder / "floor_assistant.png";
    const int X = 640 - 442, Y = 512 - 233;
    Set_Script_Text("screenshot " + shot + "\nclick " + std::to_string(X + 500) + " " + std::to_string(Y + 56 + 70 + 15) +
                    "\npress 19\n");
    Run_Input_Assistant();
    // The click on the third row ran the loads step: it begins with the
    // load structuring assistant (which the rest of the script leaves).
    EXPECT_TRUE(logged("Assistent zur Laststrukturierung"));
    // The actions editor's tree goes with the fixture's trees.
    Reset_XEinw_Sheets();
    Reset_XEinw_Globals();
    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto black_in_row = [&](int row) {
        int black = 0;
        for (int y = Y + 57 + 35 * row; y < Y + 57 + 35 * row + 33; ++y)
            for (int x = X + 483; x <= X + 521; ++x)
                black += (reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride)[x] & 0xFFFFFF) == 0;
        return black;
    };
    // Each step's button shows its black arrow; below the third nothing.
    for (int row = 0; row < 3; ++row) EXPECT_GT(black_in_row(row), 10) << row;
    EXPECT_EQ(black_in_row(3), 0);
    cairo_surface_destroy(image);
}

TEST_F(AssistantTest, ButtonBarArmsTheAssistant) {
    build();
    const char* dir = std::getenv("BRTH_SHOT_DIR");
    const std::string shot_line = dir ? "screenshot " + std::string(dir) + "/assistant.png\n" : std::string();
    Component_Settings().Input_Assistant_Pending = 1;
    Arm_Input_Assistant();
    ASSERT_TRUE(Main_Sheet().Start_Hook);
    Set_Script_Text(shot_line + "press 19");
    ASSERT_TRUE(Main_Sheet_Pass());
    EXPECT_FALSE(Main_Sheet().Start_Hook);
    EXPECT_EQ(Component_Settings().Input_Assistant_Pending, 0);
}

}  // namespace
}  // namespace input_assistant_tests
