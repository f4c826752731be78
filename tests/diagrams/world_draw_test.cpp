// World-coordinate drawing: the transform and its inverse, rounding half
// away from zero, the line rule by pen width and style, dots, polygons,
// arrows and the blank raster, read back from the screen.

#include <numbers>

#include "diagram_frame_fixture.h"
#include "diagrams/world_draw.h"
#include "platform/sheets.h"

namespace {

bool Pixel_Set(int x, int y) { return Screen_Pixel(x, y) == 0x000000; }

class WorldDrawTest : public DiagramTest {
protected:
    void SetUp() override {
        DiagramTest::SetUp();
        pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        pxFgc(WHITE_CI);
        pxRect(0, 0, 200, 200);
        pxFgc(BLACK_CI);
    }
};

TEST_F(WorldDrawTest, TransformAndInverse) {
    double x = 3.25, y = -7.5;
    World_To_Device(&x, &y);
    EXPECT_EQ(x, 3.25);  // the initial state maps a point onto itself
    EXPECT_EQ(y, -7.5);
    Set_World_Transform(1, 2, std::numbers::pi / 2, 1, 1);
    x = 1;
    y = 3;
    World_To_Device(&x, &y);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    Set_World_Transform(10, 20, 0.3, 2, 3);
    x = 4;
    y = 5;
    World_To_Device(&x, &y);
    Device_To_World(&x, &y);
    EXPECT_NEAR(x, 4, 1e-12);
    EXPECT_NEAR(y, 5, 1e-12);
    // Lengths: only one coordinate is scaled, without the origin.
    double len = 5;
    World_To_Device_Optional(nullptr, &len);
    EXPECT_DOUBLE_EQ(len, 15);
    EXPECT_NEAR(Device_Distance(0, 0, 1, 0), std::hypot(2 * std::cos(0.3), 3 * std::sin(0.3)), 1e-12);
    EXPECT_EQ(World_Round(0.5), 1);
    EXPECT_EQ(World_Round(-0.5), -1);
    EXPECT_EQ(World_Round(10.49), 10);
}

TEST_F(WorldDrawTest, LinesRoundTheirEndsAndFollowThePen) {
    Draw_World_Line(0.5, 20, 10.49, 20);
    EXPECT_FALSE(Pixel_Set(0, 20));
    EXPECT_TRUE(Pixel_Set(1, 20));
    EXPECT_TRUE(Pixel_Set(10, 20));
    EXPECT_FALSE(Pixel_Set(11, 20));
    // Pen width 0 draws nothing.
    Set_Pen_Width(0);
    Draw_World_Line(0, 40, 50, 40);
    EXPECT_FALSE(Pixel_Set(25, 40));
    // Pen width 2 with a line style: copies at y + 1 and y (a flat line),
    // at x + 1 and x (a steep one).
    Set_Pen_Width(2);
    Set_Line_Style(1);
    Draw_World_Line(100, 60, 120, 60);
    EXPECT_TRUE(Pixel_Set(100, 61));
    EXPECT_FALSE(Pixel_Set(101, 59) && Pixel_Set(100, 59) && Pixel_Set(102, 59));
    Draw_World_Line(150, 100, 150, 130);
    EXPECT_TRUE(Pixel_Set(151, 100) || Pixel_Set(151, 101));
    EXPECT_FALSE(Pixel_Set(149, 100) || Pixel_Set(149, 101) || Pixel_Set(149, 102));
    Set_Line_Style(0);
    EXPECT_EQ(Get_Line_Style(), 0);
}

TEST_F(WorldDrawTest, DotsGrowWithThePenWidth) {
    for (int w : {0, 1, 2}) {
        Set_Pen_Width(w);
        Draw_World_Dot(20 + 20 * w, 100);
        EXPECT_TRUE(Pixel_Set(20 + 20 * w, 100)) << w;
        EXPECT_FALSE(Pixel_Set(21 + 20 * w, 100)) << w;
    }
    Set_Pen_Width(3);  // a filled 72-gon of radius 2
    Draw_World_Dot(120, 100);
    EXPECT_TRUE(Pixel_Set(121, 100));
    EXPECT_TRUE(Pixel_Set(120, 101));
    EXPECT_FALSE(Pixel_Set(124, 100));
}

TEST_F(WorldDrawTest, PolygonsArrowsAndTheBlankRaster) {
    const double xs[] = {10, 60, 60, 10}, ys[] = {150, 150, 190, 190};
    Fill_World_Polygon(4, xs, ys);
    EXPECT_TRUE(Pixel_Set(35, 170));
    Fill_World_Polygon(0, xs, ys);  // nothing, no read
    const double one_x[] = {80}, one_y[] = {150};
    Draw_World_Polygon(1, one_x, one_y);
    EXPECT_TRUE(Pixel_Set(80, 150));
    // A short arrow gets a head as long as itself, its width cut to it.
    Draw_World_Arrow(100, 180, 104, 180, 10, 20, 1);
    EXPECT_TRUE(Pixel_Set(104, 180));
    EXPECT_TRUE(Pixel_Set(101, 181) || Pixel_Set(101, 179));
    EXPECT_FALSE(Pixel_Set(102, 186));
    Raster r;
    Init_Blank_Raster(&r, 13, 4);
    EXPECT_EQ(r.width, 13);
    EXPECT_EQ(r.height, 4);
    EXPECT_EQ(r.colour, 0);
    EXPECT_EQ(r.bits, std::vector<std::uint8_t>(2 * 4, 0));
    EXPECT_EQ(Label_Width_In_Font("", 0x1000 | 0x10000), Label_Width_In_Font("", 0x1000) + 2);
}

}  // namespace
