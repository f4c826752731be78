// The print of the load structure against golden code page 850 texts.

#include "xeinw_fixture.h"

#include <fstream>

#include "actions/xeinw_print.h"
#include "support/test_folder.h"

namespace {

std::string Golden(const std::string& name) { return Read_All(std::string(BRTH_TEST_DIR) + "/golden/" + name); }

// Writes the actual text beside the golden file's name in the build's
// temporary folder when they differ, for a look by hand.
void Expect_Golden(const std::string& actual, const std::string& name) {
    const std::string expected = Golden(name);
    if (actual != expected) {
        std::ofstream(std::string(::testing::TempDir()) + name, std::ios::binary) << actual;
    }
    EXPECT_EQ(actual, expected) << name;
}

TEST_F(XEinwTest, PrintOfAStructureWithFoldersGroupsAndImperfections) {
    Set_XEinw_Group_Name(2, "Schneefelder");
    XEinw* snow = Add_Action(1, 1, "Schnee", 2, 7);
    XEinwOrdner* alt = Add_Folder("Stellungen", snow, nullptr, 1);
    XEinwOrdner* sub = Add_Folder("Unterordner", snow, alt, 0);
    Add_Lf(1, 1, "im Unterordner", snow, sub);
    Add_Lf(2, 2, "im Ordner", snow, alt);
    Add_Lf(3, 3, "links", snow, nullptr, 2, 3);
    Add_Action(2, 2, "leer", 1, 1);
    Add_Lf(4, 4, "ohne", nullptr);
    XEinwImperf* a = Create_XEinwImperf();
    a->number = 1;
    a->name = XEinw_Padded("Vorverformung", 24);
    XEinwImperf* b = Create_XEinwImperf();
    b->number = 2;
    b->name = XEinw_Padded("Eigenform", 24);
    const std::string out = Written_By([](std::FILE* f) { EXPECT_EQ(Print_XEinw(f), 1); });
    Expect_Golden(out, "print_structure.txt");
}

TEST_F(XEinwTest, PrintOfAFolderNestedThirtyDeep) {
    XEinw* e = Add_Action(1, 1, "tief", 2, 1);
    XEinwOrdner* parent = nullptr;
    // Every level holds a load case behind its sub-folder, so the vertical
    // line of each level stays open while the levels below are printed.
    for (int level = 1; level <= 30; ++level) {
        parent = Add_Folder("Ebene " + std::to_string(level), e, parent, 0);
        Add_Lf(level, level, "auf Ebene " + std::to_string(level), e, parent);
    }
    const std::string out = Written_By([](std::FILE* f) { EXPECT_EQ(Print_XEinw(f), 1); });
    EXPECT_EQ(out.find("#SHOWTABLE"), std::string::npos);  // no group names
    Expect_Golden(out, "print_nested.txt");
}

TEST_F(XEinwTest, SuperpositionTexts) {
    XEinwOrdner o;
    EXPECT_EQ(Get_Superposition_Text(nullptr), "additiv");
    o.kind = 1;
    EXPECT_EQ(Get_Superposition_Text(&o), "allgemein alternativ");
    o.kind = 2;
    o.bridge_type = 5;
    EXPECT_EQ(Get_Superposition_Text(&o), Cp850("Brückenbau: Vorspannung mit nachträgl. Verbund"));
    o.bridge_type = 27;
    EXPECT_EQ(Get_Superposition_Text(&o), Cp850("Brückenbau:  ??? "));
    o.kind = 999;
    EXPECT_EQ(Get_Superposition_Text(&o), "additiv (abschnittsweise aufzuteilen)");
    o.kind = 5;
    EXPECT_EQ(Get_Superposition_Text(&o), "?????");
}

}  // namespace
