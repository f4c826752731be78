// Print chapters of imported sections: the marked sections against a print
// file worked out by hand, the flags, the wall-model chapter with and
// without the profile drawing, and the viewer's reading of the chapters.
#include "report/imported_section_print.h"

#include "printlist/kav_reader.h"
#include "printlist/kav_stream.h"
#include "sections/imported_exchange.h"
#include "sections/imported_sections.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Q(const std::string& name) { return "\xAE" + name + "\xAF"; }

// An angle: web (0, 0)–(0, 7), flange (0, 7)–(2, 7), both 1 cm thick, so
// that the picture box is 3 × 8 cm, grown by 1 cm to 4 × 9.
std::string Angle() {
    return "\nOBJECT\n1 0 1\n" + Q("Winkel 30x80            ") +
           "\n\nNODES 3\n1 0 0\n2 0 7\n3 2 7\n\nLINES 2\n1 1 2 1\n2 2 3 1\n"
           "\nNEWLINES\n1 1 2 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n2 2 3 0 0 1 1 0 5 0 0 0 0 1 0 0 0\n -1\n"
           "\nVALUES\n.A__ 9\n.EY_ 0.5\n.EZ_ 5\n.I11 50.25\n.W1+ 12.5\n.IT_ 3\n.CM_ 40\n.YMN -0.5\n.YMX 2\n"
           ".ZMN 0\n.ZMX 7.5\n.YM_ 0\n.ZM_ 7\n.ALF 0.1\n";
}

std::string Solid() {
    return "\nOBJECT\n2 1 2\n" + Q("Vollquerschnitt 10/20   ") +
           "\n\nPOLYS 0\n4\n1 0 0 0\n2 10 0 0\n3 10 20 0\n4 0 20 0\n\nVALUES\n.A__ 200\n.ALF 0.5\n.I11 6666.67\n"
           ".W1- -1000\n";
}

class ImportedPrint : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Imported_Sections();
        Reset_Imported_Section_Print();
    }
    void TearDown() override {
        Reset_Imported_Sections();
        Reset_Imported_Section_Print();
    }
    ImportedSectionRef Add(const std::string& text) {
        auto r = New_Imported_Section();
        EXPECT_EQ(Read_Exchange_Text(r.get(), text), 1);
        return r;
    }
};

TEST_F(ImportedPrint, MarkedSectionsAgainstTheHandWorkedFile) {
    Mark_Imported_Section(Add(Angle()).get());
    Add(Angle());   // not marked
    Mark_Imported_Section(Add(Solid()).get());
    KavStream s;
    Print_Marked_Imported_Sections(&s, 0);
    const std::string golden = Read_All(std::string(BRTH_TEST_DIR) + "/golden/imported_sections.kav");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(s.Text(), golden);
    KavStream plain;
    Print_Marked_Imported_Sections_Plain(&plain);
    EXPECT_EQ(plain.Text(), golden);

    // The viewer reads a graphic of the window, 2 strips, the tables and
    // the polygon chapter's table.
    KavDocument doc;
    Kav_Read_Document_Text(s.Text(), KavReadOptions{}, doc);
    int graphics = 0, tables = 0;
    for (const auto& b : doc.blocks) {
        if (b.kind == KavBlock::Graphic) {
            ++graphics;
            EXPECT_EQ(b.extent, (std::array<double, 4>{35, -5, 85, -5}));
            int strips = 0;
            for (const auto& r : b.records) strips += r.number == 18 && r.values.size() == 8 ? 1 : 0;
            EXPECT_EQ(strips, 2);
        }
        tables += b.kind == KavBlock::Table ? 1 : 0;
    }
    EXPECT_EQ(graphics, 1);
    EXPECT_EQ(tables, 3);
}

TEST_F(ImportedPrint, FlagsAndSectionsWithoutAPicture) {
    auto a = Add(Angle());
    KavStream s;
    Write_Line_Chapter(&s, a.get(), IMPORTED_PRINT_NO_HEADING);
    EXPECT_NE(s.Text().find("#SHOWGRAFIC\n0 0 0\n0 0 0\n61560\n"), std::string::npos);
    EXPECT_EQ(s.Text().find("#SETYPOS\n256 1.0\n"), std::string::npos);
    Set_Imported_Picture_Scale(1000);
    s.Clear();
    Write_Imported_Section_Chapter_Plain(&s, a.get());
    EXPECT_NE(s.Text().find("\n0 0 0\n36000\n"), std::string::npos);

    // A name with a line end stays on the heading's line.
    s.Clear();
    Rename_Imported_Section(a.get(), "Zeile\nzwei");
    Write_Line_Chapter(&s, a.get(), 0);
    EXPECT_NE(s.Text().find("\n Sonderquerschnitt: Zeile zwei" + std::string(14, ' ') + "\n"), std::string::npos);

    // A line to a node that is not there, an unreadable node, a single
    // point without walls: no chapter at all.
    for (const std::string& text :
         {"\nOBJECT\n1 0 1\n" + Q("X                       ") + "\n\nNODES 1\n1 0 0\n\nLINES 1\n1 1 2 1\n",
          "\nOBJECT\n1 0 1\n" + Q("X                       ") + "\n\nNODES 1\n1 a 0\n\nLINES 0\n",
          "\nOBJECT\n1 0 1\n" + Q("X                       ") + "\n\nNODES 1\n1 0 0\n\nLINES 0\n"}) {
        s.Clear();
        Write_Line_Chapter(&s, Add(text).get(), 0);
        EXPECT_EQ(s.Text(), "") << text;
    }
}

// Without the profile drawing the wall-model chapter is the line chapter;
// with it, the texts, the drawing's window and the section values.
TEST_F(ImportedPrint, WallModelChapter) {
    auto a = Add(Angle());
    KavStream line, model;
    // The profile drawing's outline of the one wall of k = 0, the web
    // 1 × 7 cm: 4.5 cm high, 4.5/7 wide, drawn as filled polygons.
    Write_Imported_Section_Chapter(&model, a.get(), IMPORTED_PRINT_WALL_MODEL);
    EXPECT_NE(model.Text().find("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.000000 0.642857 0.000000 4.500000\n"),
              std::string::npos)
        << model.Text();
    KavDocument doc;
    Kav_Read_Document_Text(model.Text(), KavReadOptions{}, doc);
    int polygons = 0;
    for (const auto& b : doc.blocks)
        for (const auto& r : b.records) polygons += r.number == 18 && r.values.size() >= 8 ? 1 : 0;
    EXPECT_GE(polygons, 1);

    Imported_Wall_Model_Drawer = ImportedWallModelDrawer{};
    model.Clear();
    Write_Line_Chapter(&line, a.get(), IMPORTED_PRINT_WALL_MODEL);
    Write_Imported_Section_Chapter(&model, a.get(), IMPORTED_PRINT_WALL_MODEL);
    EXPECT_EQ(model.Text(), line.Text());

    ImportedWallModelInput seen;
    double drawn_width = 0, drawn_height = 0;
    Imported_Wall_Model_Drawer.build = [&seen](const ImportedWallModelInput& m, std::array<double, 4>* box) {
        seen = m;
        *box = {-1, 3, 0, 2};   // 4 × 2: wider than 4/3
        return true;
    };
    Imported_Wall_Model_Drawer.draw = [&](KavStream* s, double w, double h) {
        drawn_width = w;
        drawn_height = h;
        s->Write(" 1 0 0 1 1\n");
    };
    model.Clear();
    Write_Wall_Model_Chapter(&model, a.get(), IMPORTED_PRINT_SHEAR_CENTRE | IMPORTED_PRINT_MM);
    // Only the new line of k = 0, its reals in the wall model's order; the
    // nodes around the centroid.
    ASSERT_EQ(seen.walls.size(), 1u);
    EXPECT_EQ(seen.walls[0].node_a, 1);
    EXPECT_EQ(seen.walls[0].node_e, 2);
    ASSERT_EQ(seen.nodes.size(), 3u);
    EXPECT_EQ(seen.nodes[2], (std::array<double, 3>{3, 1.5, 2}));
    EXPECT_DOUBLE_EQ(drawn_width, 6);
    EXPECT_DOUBLE_EQ(drawn_height, 3);
    const std::string& t = model.Text();
    EXPECT_EQ(t.substr(0, t.find(" Querschnitts")),
              "#SHOWTABLE\n1 0 1\n Sonderquerschnitt: Winkel 30x80            \n importiert aus dem Programm "
              "\xCEH5M-ZENT\xCEr,  Typ: d\x81nnwandig\n 0 0 -1 -1 0\n");
    EXPECT_NE(t.find(" Querschnittsabmessungen:  y = -5.0 ... 20.0 mm,  z = 0.0 ... 75.0 mm\n"), std::string::npos);
    EXPECT_NE(t.find(" Querschnittsbreite/h\x94he:  b = 25.0 mm,  h = 75.0 mm\n"), std::string::npos);
    EXPECT_NE(t.find("e\xCE\\y\xCEr = 5.0 mm,  e\xCE\\z\xCEr = 50.0 mm,  \xBA = 5.73 \xF8\n"), std::string::npos);
    EXPECT_NE(t.find(" Abstand Schubmittelpunkt vom Schwerpunkt:  y\xCE\\M\xCEr = -5.0 mm,  z\xCE\\M\xCEr = 20.0 mm\n"),
              std::string::npos);
    EXPECT_NE(t.find("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.000000 6.000000 0.000000 3.000000\n 1 0 0 1 1\n-1\n"
                     "#SETMARGINS\n257 8.500000 0\n#SETYPOS\n1024 1\n#SETYPOS\n256 -0.25\n"),
              std::string::npos);
    // The values present, moduli as absolute values, warping values with
    // flag 2.
    EXPECT_NE(t.find(" 0 0 -1 -1 0\n A     =        9.00 cm\xCE/2\xCEr\n I\xCE\\1\xCEr    =       50.25 cm\xCE/4\xCEr\n"
                     " W\xCE\\1+\xCEr   =       12.50 cm\xCE/3\xCEr\n I\xCE\\T\xCEr    =        3.00 cm\xCE/4\xCEr\n"
                     " I\xCE\\w\xCEr    =       40.00 cm\xCE/6\xCEr\n#END_OF_TEXT\n#SETMARGINS\n257 0 0\n#SETYPOS\n4 0\n"),
              std::string::npos)
        << t;

    // A failed build falls back to the line chapter.
    Imported_Wall_Model_Drawer.build = [](const ImportedWallModelInput&, std::array<double, 4>*) { return false; };
    model.Clear();
    Write_Wall_Model_Chapter(&model, a.get(), 0);
    EXPECT_EQ(model.Text(), line.Text());
}

}  // namespace
