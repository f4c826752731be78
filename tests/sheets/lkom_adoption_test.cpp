// Taking over a generation result: the choices the limits leave, the sheet
// scripted, and the adoption and storing on the checks editor's model.

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/screen.h"
#include <gtest/gtest.h>

#include "calc/lkom_gen.h"
#include "checkset/checks_tree.h"
#include "checkset/nchw_auto.h"
#include "checkset/xnchw_block.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/script.h"
#include "platform/sheet_texts.h"
#include "platform/tree_view.h"
#include "sheets/lkom_adoption.h"

namespace {

class LkomAdoption : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Reset_Lkom_Adoption();
        Reset_Lkom_Generation();
        Reset_Nchw_Model_State();
        Reset_Nchw_Tree_State();
        Nchw_Generator_State() = NchwGeneratorState{};
        Set_Lkom_Limits(5000, 5000, 2000, 2000);
        Reset_Script();
        Set_Script_Text("");
        Platform_Log_Clear();
    }
    static void Collectives(Nchw* check, int count, int first_number) {
        for (int i = 0; i < count; ++i) {
            NchwLkom* k = New_Nchw_Lkom(check);
            k->number = first_number + i;
            k->name = "old";
            k->rows.push_back(NchwLkomRow{1, 1, 1, 1, 1});
        }
    }
    static void Generated(int count) {
        for (int i = 0; i < count; ++i) {
            NchwLkom* k = New_Nchw_Lkom(&Generated_Lkom_Nchw());
            k->number = i + 1;
            k->name = "new";
        }
    }
    static bool Logged(const std::string& text) {
        for (const auto& l : Platform_Log_Entries())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

struct ChoiceCase {
    const char* name;
    int n;
    bool no_rules;
    bool adopt_red, store_offered;
    int initial;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
class AdoptionChoiceTable : public LkomAdoption, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AdoptionChoiceTable, LimitsDecide) {
    const ChoiceCase& c = GetParam();
    Lkom_Adoption_State().No_Gen_Rules = c.no_rules;
    const AdoptionChoices ch = Lkom_Adoption_Choices(c.n, false);
    EXPECT_EQ(ch.adopt_red, c.adopt_red);
    EXPECT_EQ(ch.store_offered, c.store_offered);
    EXPECT_EQ(ch.initial, c.initial);
}

INSTANTIATE_TEST_SUITE_P(Limits, AdoptionChoiceTable,
                         ::testing::Values(ChoiceCase{"n2000_adoption_allowed", 2000, false, false, true, 1},
                                           ChoiceCase{"n2001_storing", 2001, false, true, true, 1},
                                           ChoiceCase{"n5001_only_cancel", 5001, false, true, true, 2},
                                           ChoiceCase{"no_rules_n2001_only_cancel", 2001, true, true, false, 2},
                                           ChoiceCase{"no_rules_n2000_adoption_alone", 2000, true, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LkomAdoption, SheetAnswersAChoiceOfAdoptionWithTheNotice) {
    Nchw* check = New_Nchw();
    Set_Script_Text("set 1 0\npress 10\n");
    EXPECT_EQ(Lkom_Adoption_Sheet(check, nullptr, 2001, false), 1);
    EXPECT_TRUE(Logged("Es ergeben sich zu viele"));
    EXPECT_EQ(Lkom_Adoption_State().keep_existing, 1);
    // Cancel, with the box ticked: -1 and the collectives are to be deleted.
    Set_Script_Text("set #1 1\npress 11\n");
    EXPECT_EQ(Lkom_Adoption_Sheet(check, nullptr, 10, true), -1);
    EXPECT_EQ(Lkom_Adoption_State().keep_existing, 0);
    // Only cancel remains above every limit: OK is greyed.
    Set_Script_Text("press 10\n");
    EXPECT_EQ(Lkom_Adoption_Sheet(check, nullptr, 5001, false), -1);
    EXPECT_TRUE(Logged("not active"));  // OK refused
}

// Changing the choice paints the picture area and the texts beside the list
// anew: back at the first choice they look as they did when the sheet opened
// (the areas (26, 132)-(98, 234) and (117, 154)-(466, 234) of the sheet,
// 470 pixels wide).
TEST_F(LkomAdoption, ChangingTheChoiceRedrawsItsPictureAndTexts) {
    Nchw* check = New_Nchw();
    // The picture file "nchwgene.bmp" of the program folder.
    const char* old_data = std::getenv("DATA");
    const std::string kept = old_data ? old_data : "";
    ::setenv("DATA", BRTH_DATA_DIR, 1);
    const std::string dir = ::testing::TempDir();
    const std::string opened = dir + "adoption_opened.png", other = dir + "adoption_other.png",
                      back = dir + "adoption_back.png";
    Set_Script_Text("screenshot " + opened + "\nset 1 0\nscreenshot " + other + "\nset 1 1\nscreenshot " + back +
                    "\npress 11\n");
    EXPECT_EQ(Lkom_Adoption_Sheet(check, nullptr, 10, false), -1);
    if (old_data)
        ::setenv("DATA", kept.c_str(), 1);
    else
        ::unsetenv("DATA");
    const int x1 = Lkom_Adoption_State().centre_x - 235, y1 = Lkom_Adoption_State().centre_y - 190;
    // The pixels of the two areas, row by row.
    auto areas = [&](const std::string& path) {
        std::vector<std::uint32_t> pixels;
        cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
            const unsigned char* data = cairo_image_surface_get_data(shot);
            const int stride = cairo_image_surface_get_stride(shot);
            for (const auto [ax, ay, bx, by] : {std::array<int, 4>{26, 132, 98, 234}, {117, 154, 466, 234}})
                for (int y = y1 + ay; y <= y1 + by; ++y)
                    for (int x = x1 + ax; x <= x1 + bx; ++x)
                        pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride)[x]);
        }
        cairo_surface_destroy(shot);
        return pixels;
    };
    const auto first = areas(opened);
    ASSERT_FALSE(first.empty());
    // The picture of the choice stands in its area from the start.
    const auto background = first.front();
    EXPECT_NE(std::count(first.begin(), first.begin() + 73 * 103, background), 73 * 103);
    EXPECT_NE(areas(other), first);
    EXPECT_EQ(areas(back), first);
}

// Every text of the sheet stands inside its frame, clear of the controls and
// of the other texts, in each state: the count after "sich" (also "über 5000
// Lastkollektive."), the texts of either choice after changing back and
// forth, the four lines when only cancel remains, the check box's label.
// The overview button hands the open sheet to the test.
TEST_F(LkomAdoption, TextsFitTheSheetInEveryState) {
    Nchw* check = New_Nchw();
    std::vector<std::string> faults;
    int looked = 0;
    Lkom_Adoption_State().overview = [&](const Nchw&) {
        ++looked;
        for (const std::string& f : Sheet_Text_Faults()) faults.push_back(f);
    };
    struct Case {
        int n;
        bool no_rules;
        const char* script;
    };
    for (const Case& c : {Case{10, false, "press 2\nset 1 0\npress 2\nset 1 1\npress 2\npress 11\n"},
                          Case{5001, false, "press 2\npress 11\n"}, Case{2000, true, "press 2\npress 11\n"}}) {
        Lkom_Adoption_State().No_Gen_Rules = c.no_rules;
        Set_Script_Text(c.script);
        EXPECT_EQ(Lkom_Adoption_Sheet(check, nullptr, c.n, true), -1);
    }
    EXPECT_EQ(looked, 5);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(LkomAdoption, AdoptedCollectivesFollowTheOldOnesNumberedAnew) {
    Nchw* check = New_Nchw();
    Collectives(check, 2, 7);
    Generated(3);
    Lkom_Adoption_State().keep_existing = 1;
    Adopt_Generated_Lkoms(check, nullptr);
    ASSERT_EQ(check->lkomCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(check->lkoms[static_cast<std::size_t>(i)]->number, i + 1);
        EXPECT_EQ(check->lkoms[static_cast<std::size_t>(i)]->owner, check);
        EXPECT_EQ(check->lkoms[static_cast<std::size_t>(i)]->name, i < 2 ? "old" : "new");
    }
    EXPECT_TRUE(Generated_Lkom_Nchw().lkoms.empty());
}

TEST_F(LkomAdoption, TickedBoxReplacesAndAnEditedRuleGoes) {
    Nchw* check = New_Nchw();
    Collectives(check, 2, 1);
    NchwLkomGenRule* rule = New_Lkom_Gen_Rule(check);
    Generated(3);
    Lkom_Adoption_State().keep_existing = 0;
    Adopt_Generated_Lkoms(check, rule);
    EXPECT_EQ(check->lkomCount(), 3);
    EXPECT_EQ(check->genCount(), 0);
}

// An empty result deletes the check's collectives only when the user says so.
TEST_F(LkomAdoption, EmptyResultAsksBeforeDeleting) {
    Nchw* check = New_Nchw();
    Collectives(check, 2, 1);
    Lkom_Adoption_State().keep_existing = 0;
    Queue_Answer(false);
    Adopt_Generated_Lkoms(check, nullptr);
    EXPECT_EQ(check->lkomCount(), 2);
    Queue_Answer(true);
    Adopt_Generated_Lkoms(check, nullptr);
    EXPECT_EQ(check->lkomCount(), 0);
}

TEST_F(LkomAdoption, StoringWithTheBoxTickedDeletesAndStoresTheRule) {
    Nchw* check = New_Nchw();
    Collectives(check, 2, 1);
    Generated(4);
    Lkom_Gen_State().N_GENERATED_LKOMS_EXIST = 4;
    Lkom_Adoption_State().keep_existing = 0;
    NchwLkomGenRule* rule = Store_Generation_Result(check, nullptr);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(check->lkomCount(), 0);
    EXPECT_EQ(check->genCount(), 1);
    EXPECT_EQ(rule->n_collectives, 4);
    EXPECT_TRUE(Generated_Lkom_Nchw().lkoms.empty());
}

// With the checks manager open, the take-over leaves the stored rule, or
// the check that took the collectives, selected in its tree with its panel.
TEST_F(LkomAdoption, TheManagerShowsTheStoredRuleOrTheCheckAfterwards) {
    Nchw* check = New_Nchw();
    check->number = 4;
    Collectives(check, 1, 1);
    const NchwRefreshHooks saved = Nchw_Refresh_Hooks();
    Nchw_Refresh_Hooks().clear_tree = [] { Clear_Nchw_Tree(1); };
    Nchw_Refresh_Hooks().build_tree = [] { Build_Nchw_Tree(0); };
    Nchw_Tree_State().Nchw_Tree_Exists = 1;
    Build_Nchw_Tree(0);
    Lkom_Adoption_State().keep_existing = 1;

    Generated(4);
    Lkom_Gen_State().N_GENERATED_LKOMS_EXIST = 4;
    NchwLkomGenRule* rule = Store_Generation_Result(check, nullptr);
    ASSERT_NE(rule, nullptr);
    ASSERT_NE(Nchw_Tree_State().shown, nullptr);
    EXPECT_EQ(Nchw_Tree_Object(Nchw_Tree_State().shown).object, rule);
    EXPECT_EQ(getTreeViewSelection(Nchw_Tree_State().Nchw_Tree), Nchw_Tree_State().shown);
    EXPECT_EQ(Nchw_Model_State().Cur_Nchw_Gen_Rule, rule);

    Generated(2);
    Adopt_Generated_Lkoms(check, nullptr);
    ASSERT_NE(Nchw_Tree_State().shown, nullptr);
    EXPECT_EQ(Nchw_Tree_Object(Nchw_Tree_State().shown).object, check);
    EXPECT_EQ(Nchw_Model_State().Cur_Nchw, check);

    Nchw_Refresh_Hooks() = saved;
    Reset_Nchw_Tree_State();
}

}  // namespace

namespace {

// The sheet's picture: 150 x 100 with both parts drawn on the transparent grey.
TEST(AdoptionPicture, BothPartsOnTheTransparentGrey) {
    std::ifstream in(std::string(BRTH_DATA_DIR) + "/nchwgene.bmp", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int w = 0, h = 0;
    ASSERT_TRUE(Bitmap_From_Bytes(bytes, &w, &h));
    EXPECT_EQ(w, 150);
    EXPECT_EQ(h, 100);
    // 24-bit rows bottom-up: count the pixels other than the key grey per part.
    const std::size_t row = (150 * 3 + 3) / 4 * 4;
    int part0 = 0, part1 = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x) * 3;
            const bool key = bytes.at(at) == 192 && bytes.at(at + 1) == 192 && bytes.at(at + 2) == 192;
            if (key) continue;
            if (x <= 70) ++part0;
            if (x >= 80) ++part1;
        }
    EXPECT_GT(part0, 500);
    EXPECT_GT(part1, 500);
}

}  // namespace
