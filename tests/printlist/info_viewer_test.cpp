// The info display of geometric objects shown through the print list's table
// window once the viewer is installed.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/component_files.h"
#include "fixture.h"
#include "geometry/points.h"
#include "printlist/kav_render.h"
#include "support/test_folder.h"

namespace {

// A point that writes a one-table info file in mode 1 (or refuses to).
class InfoPoint : public Point3D {
public:
    explicit InfoPoint(bool writes) : writes_(writes) {}
    bool showInfo(std::int32_t mode, InfoRequest* request) override {
        if (mode != 1) return Point3D::showInfo(mode, request);
        ++mode1_calls;
        if (!writes_ || !request || !request->file) return false;
        std::fputs("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Punkt 1\n x = 0.00 m\n#END_OF_TEXT\n", request->file);
        return true;
    }
    int mode1_calls = 0;

private:
    bool writes_;
};

class InfoViewerTest : public PrintListTest {
protected:
    void SetUp() override {
        PrintListTest::SetUp();
        ::setenv("TEMP", temp.path().c_str(), 1);
        Install_Geometric_Info_Viewer();
    }
    void TearDown() override {
        Geometric_Info_Table_Viewer = nullptr;
        ::unsetenv("TEMP");
    }
    // The files left in the TEMP folder.
    std::vector<std::string> temp_files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(temp.path()))
            names.push_back(e.path().filename().string());
        return names;
    }
    TestFolder temp;
};

TEST_F(InfoViewerTest, TableOfTheObjectIsShownTitledInformationen) {
    InfoPoint point(true);
    InfoRequest request{3, 4, nullptr, 0};
    EXPECT_TRUE(point.showInfo(2, &request));
    EXPECT_EQ(point.mode1_calls, 1);
    ASSERT_EQ(Platform_Log_Entries().size(), 1u);
    const std::string& entry = Platform_Log_Entries()[0];
    const std::string prefix = "Tabelle: Informationen -> ";
    ASSERT_EQ(entry.substr(0, prefix.size()), prefix);
    const std::filesystem::path html = entry.substr(prefix.size());
    EXPECT_EQ(html.parent_path(), std::filesystem::path(temp.path()));
    const std::string page = Read_All(html.string());
    EXPECT_NE(page.find("Punkt 1"), std::string::npos);
    EXPECT_NE(page.find("x = 0.00 m"), std::string::npos);
    // The temporary table file itself is gone; only the shown table stays.
    EXPECT_EQ(temp_files(), std::vector<std::string>{html.filename().string()});
}

TEST_F(InfoViewerTest, NothingIsShownWithoutATableOrAViewer) {
    InfoRequest request{0, 0, nullptr, 0};
    // Only mode 2 with a request shows anything.
    InfoPoint point(true);
    EXPECT_FALSE(point.showInfo(1, nullptr));
    EXPECT_FALSE(point.showInfo(2, nullptr));
    // An object that writes no table, a plain object, and no viewer installed.
    InfoPoint silent(false);
    EXPECT_TRUE(silent.showInfo(2, &request));
    Point3D plain;
    EXPECT_TRUE(plain.showInfo(2, &request));
    Geometric_Info_Table_Viewer = nullptr;
    EXPECT_TRUE(point.showInfo(2, &request));
    EXPECT_TRUE(Platform_Log_Entries().empty());
    EXPECT_TRUE(temp_files().empty());
}

}  // namespace
