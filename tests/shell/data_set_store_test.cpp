// The named data-set store: index, save, load, rename, delete; the file is
// rewritten through a temporary file and copied by byte offsets.

#include "platform/screen.h"
#include "platform/sheets.h"
#include "shell/data_set_store.h"
#include "shell_fixture.h"
#include "ui/view_area.h"

namespace data_set_store_tests {
namespace {

class StoreTest : public ShellTest {
protected:
    std::string store;
    void SetUp() override {
        ShellTest::SetUp();
        setenv("RUDA", folder.path().c_str(), 1);
        store = folder / "BRTH.PSC";
        Data_Set_Store() = DataSetStore{};
        Data_Set_Clock() = [] { return std::time_t{1700000000}; };
    }
    void TearDown() override {
        unsetenv("RUDA");
        Data_Set_Clock() = nullptr;
        Data_Set_Store() = DataSetStore{};
        ShellTest::TearDown();
    }
    static DataSetWriter body(const std::string& text) {
        return [text](std::FILE* f) { return std::fputs(text.c_str(), f) >= 0 ? 1 : 0; };
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto& e : Data_Set_Store().entries)
            if (e.state > 0) out.push_back(e.label);
        return out;
    }
};

const std::string FILE_TEXT =
    "##### CLT\n~~~~~ A\n~~~~~ 100\nbody a 1\nbody a 2\n\n"
    "##### OTHER\n~~~~~ B\n~~~~~ 200\nbody b\n\n"
    "##### CLT\n~~~~~ only one label line\nbroken body\n\n"
    "##### CLT\n~~~~~ C\n~~~~~ 300\nbody c\n\n";

TEST_F(StoreTest, IndexTakesOnlyCompleteHeaders) {
    Write_All(store, FILE_TEXT);
    Build_Data_Set_Index("CLT");
    const auto& e = Data_Set_Store().entries;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].label, "A");
    EXPECT_EQ(e[1].state, DATA_SET_OTHER_KIND);
    EXPECT_EQ(e[2].label, "C");
    EXPECT_EQ(e[2].saved, 300u);
    EXPECT_EQ(e[2].position, static_cast<long>(FILE_TEXT.rfind("##### CLT")));
    EXPECT_EQ(labels(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(StoreTest, RewriteCopiesByOffsetsAndRenamesKeepTheirTimes) {
    Write_All(store, FILE_TEXT);
    Build_Data_Set_Index("CLT");
    Rename_Data_Set(0, "  A2 ");
    Rename_Data_Set(2, "C2");
    Delete_Data_Set(1);
    ASSERT_EQ(Rewrite_Data_Set_File("CLT", nullptr, nullptr), 1);
    // The broken header travels with the data set before it.
    EXPECT_EQ(Read_All(store),
              "##### CLT\n~~~~~ A2\n~~~~~ 100\nbody a 1\nbody a 2\n\n"
              "##### CLT\n~~~~~ C2\n~~~~~ 300\nbody c\n\n");
    // Bare-LF and CR LF files alike: nothing of the next data set is copied twice.
    Write_All(store, "##### CLT\r\n~~~~~ A\r\n~~~~~ 1\r\nx\r\n\r\n##### CLT\r\n~~~~~ B\r\n~~~~~ 2\r\ny\r\n\r\n");
    Build_Data_Set_Index("CLT");
    Delete_Data_Set(0);
    ASSERT_EQ(Rewrite_Data_Set_File("CLT", nullptr, nullptr), 1);
    EXPECT_EQ(Read_All(store), "##### CLT\r\n~~~~~ B\r\n~~~~~ 2\r\ny\r\n\r\n");
}

TEST_F(StoreTest, SaveAsksBeforeOverwritingOnlyTheSameKind) {
    Write_All(store, FILE_TEXT);
    Build_Data_Set_Index("OTHER");
    EXPECT_EQ(Save_Data_Set("OTHER", "A", body("new a\n")), 1);  // "A" is of another kind: no question
    EXPECT_FALSE(logged("existiert bereits!"));
    Build_Data_Set_Index("OTHER");
    Queue_Answer(false);
    EXPECT_EQ(Save_Data_Set("OTHER", "A", body("newer a\n")), 0);
    EXPECT_TRUE(logged("existiert bereits!"));
    Queue_Answer(true);
    EXPECT_EQ(Save_Data_Set("OTHER", " A ", body("newest a\n")), 1);
    Build_Data_Set_Index("OTHER");
    EXPECT_EQ(labels(), (std::vector<std::string>{"B", "A"}));
    const std::string text = Read_All(store);
    EXPECT_EQ(text.find("new a\n"), std::string::npos);
    EXPECT_NE(text.find("##### OTHER\n~~~~~ A\n~~~~~ 1700000000\nnewest a\n\n"), std::string::npos);
    EXPECT_EQ(Save_Data_Set("OTHER", "   ", body("x")), 0);
    EXPECT_TRUE(logged("Bitte geben Sie einen lesbaren Namen"));
}

TEST_F(StoreTest, LoadReadsTheBodyAndTheDisplayTextHasNoLeadingZeros) {
    Write_All(store, FILE_TEXT);
    Build_Data_Set_Index("CLT");
    std::string line;
    ASSERT_EQ(Load_Data_Set(2, [&](std::FILE* f) {
                  char buffer[64] = {};
                  std::fgets(buffer, sizeof buffer, f);
                  line = buffer;
                  return 1;
              }),
              1);
    EXPECT_EQ(line, "body c\n");
    EXPECT_EQ(Load_Data_Set(7, nullptr), 0);
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(Data_Set_Display_Text(1700000000), "gespeichert am Dienstag, 14. 11. 2023 22:13 Uhr");
    EXPECT_EQ(Data_Set_Display_Text(1704070800), "gespeichert am Montag, 1. 1. 2024 1:00 Uhr");
}

TEST_F(StoreTest, NoStorePathReadsAndWritesNothing) {
    unsetenv("RUDA");
    EXPECT_TRUE(Data_Set_Path().empty());
    Build_Data_Set_Index("CLT");
    EXPECT_TRUE(Data_Set_Store().entries.empty());
    EXPECT_EQ(Save_Data_Set("CLT", "A", body("x")), 0);
}

// The dialog, driven through the script: the list's rows are clicked at
// their screen positions.
class StoreDialogTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Reset_Data_Set_Dialog();
        Write_All(store, FILE_TEXT);
        const int height = NPIXEL_Y > 600 ? 561 : NPIXEL_Y - 40;
        list_x = NPIXEL_X / 2 - 232 + 32;
        list_y = NPIXEL_Y / 2 - height / 2 + 80;
    }
    void TearDown() override {
        Reset_Data_Set_Dialog();
        StoreTest::TearDown();
    }
    // A click on the n-th shown row (from 0).
    std::string row(int n) const {
        return "click " + std::to_string(list_x + 100) + " " + std::to_string(list_y + 24 + 31 * n + 2) + "\n";
    }
    static std::string shot(const char* name) {
        const char* dir = std::getenv("BRTH_SHOT_DIR");
        return dir ? "screenshot " + std::string(dir) + "/" + name + "\n" : std::string();
    }
    int list_x = 0, list_y = 0;
};

TEST_F(StoreDialogTest, SaveAddsTheRecordUnderTheEnteredLabel) {
    Set_Script_Text("set 5 Decke OG\n" + shot("store_save.png") + "press 11");
    EXPECT_EQ(Edit_Data_Sets("CLT", "Brettsperrholz", nullptr, body("neu\n")), 0);
    EXPECT_EQ(Read_All(store), FILE_TEXT + "##### CLT\n~~~~~ Decke OG\n~~~~~ 1700000000\nneu\n\n");
    EXPECT_EQ(Prop_Sheet_Depth(), 0);
    // Without a label saving is not offered.
    Set_Script_Text("press 11\npress 1");
    EXPECT_EQ(Edit_Data_Sets("CLT", "Brettsperrholz", nullptr, body("x\n")), 0);
    EXPECT_EQ(Read_All(store), FILE_TEXT + "##### CLT\n~~~~~ Decke OG\n~~~~~ 1700000000\nneu\n\n");
}

TEST_F(StoreDialogTest, LoadReadsTheChosenRowAndTheModeIsRemembered) {
    std::string got;
    const DataSetReader read = [&](std::FILE* f) {
        char line[100] = {};
        if (std::fgets(line, sizeof line, f)) got = line;
        return 1;
    };
    // Rows of the kind only: the second shown row is "C".
    Set_Script_Text("press 42\n" + row(1) + shot("store_load.png") + "press 21");
    EXPECT_EQ(Edit_Data_Sets("CLT", "Brettsperrholz", read, nullptr), 1);
    EXPECT_EQ(got, "body c\n");
    EXPECT_EQ(Data_Set_Mode(), 2);
    // Without a selection loading is refused; cancel gives 0.
    Set_Script_Text("press 21\npress 1");
    EXPECT_EQ(Edit_Data_Sets("CLT", "Brettsperrholz", read, nullptr), 0);
}

TEST_F(StoreDialogTest, RenameAndDeleteReachTheFileOnlyOnConfirm) {
    const std::string edits = "press 43\n" + row(0) + "press 23\nset 5 A neu\npress 4\n" + row(1) + "press 22\n";
    Set_Script_Text(edits + "press 1");
    EXPECT_EQ(Edit_Data_Sets("CLT", "Brettsperrholz", nullptr, nullptr), 0);
    EXPECT_EQ(Read_All(store), FILE_TEXT);  // cancelled
    Set_Script_Text(edits + shot("store_edit.png") + "press 4");
    EXPECT_EQ(Edit_Data_Sets("CLT", "Brettsperrholz", nullptr, nullptr), 0);
    // "A" renamed with its old time; "C" deleted; the broken header travels
    // with the data set before it.
    EXPECT_EQ(Read_All(store),
              "##### CLT\n~~~~~ A neu\n~~~~~ 100\nbody a 1\nbody a 2\n\n"
              "##### OTHER\n~~~~~ B\n~~~~~ 200\nbody b\n\n"
              "##### CLT\n~~~~~ only one label line\nbroken body\n\n");
}

// Each row of the list carries a folder as its symbol: its black outline,
// white light edge and shade in the brown (128, 128, 64) stand in the row's
// symbol box left of the label.
TEST_F(StoreDialogTest, RowsShowAFolderInTheStoresColours) {
    Build_Data_Set_Index("CLT");
    NPIXEL_X = 1280;
    NPIXEL_Y = 1024;
    Reset_Screen();
    Init_Prop_Sheets();
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 639, 479, 1, 1, "", 8, 1);
    Activate_Prop_Sheet();
    const int slot = Define_View_Area(0, 0, 400, 300, 0, 0);
    Set_View_Area_Frameflag(slot, 0);
    Draw_Data_Set_List(slot);
    auto rgb = [](int r, int g, int b) {
        int qr = 0, qg = 0, qb = 0;
        pxQCR(Nearest_RGB_Color(r, g, b), &qr, &qg, &qb);
        return qr << 16 | qg << 8 | qb;
    };
    // Rows at y 24 and 55: the symbol box 12 ... 28 round them, the label from x 32.
    for (const int y : {24, 55}) {
        int brown = 0, black = 0, white = 0;
        for (int py = y - 13; py <= y + 5; ++py)
            for (int px = 9; px <= 30; ++px) {
                const int p = Screen_Pixel(px, py);
                brown += p == rgb(128, 128, 64);
                black += p == rgb(0, 0, 0);
                white += p == rgb(255, 255, 255);
            }
        EXPECT_GT(brown, 0) << "row at " << y;
        EXPECT_GT(black, 0) << "row at " << y;
        EXPECT_GT(white, 0) << "row at " << y;
    }
    Undefine_View_Area(slot);
    Undefine_Prop_Sheet();
    Reset_Prop_Sheets();
}

}  // namespace
}  // namespace data_set_store_tests
