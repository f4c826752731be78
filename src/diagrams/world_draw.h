#pragma once
// Drawing in world coordinates over the platform's pixel graphics: one
// module-wide transform (origin, rotation angle, x and y scale) maps world
// points (doubles) to device pixels; dots, lines with pen width and line
// style, rectangles, bands, circles, polygons and arrows; three user fill
// patterns, a rubber-band animation, a blank button raster and label widths.
// Nothing in this program changes the transform, so world units are device
// pixels held as doubles, rounded half away from zero when drawn.

#include <string_view>

struct WorldDrawState {
    double World_Origin_X = 0, World_Origin_Y = 0;
    double World_Angle = 0;  // radians
    double World_Scale_X = 1.0, World_Scale_Y = 1.0;
    int Pen_Width = 1;
    int Line_Style = 0;
};
WorldDrawState& World_Draw_State();
void Reset_World_Draw();

struct Raster;  // the platform's button picture

void Set_World_Transform(double origin_x, double origin_y, double angle, double scale_x, double scale_y);
double Get_World_Scale_X();
double Get_World_Scale_Y();
void World_To_Device(double* x, double* y);
// Both given: as World_To_Device; only one: that length times its scale.
void World_To_Device_Optional(double* x, double* y);
void Device_To_World(double* x, double* y);
double Device_Distance(double x1, double y1, double x2, double y2);
// Rounds half away from zero.
int World_Round(double v);

void Set_Pen_Width(int pixels);
void Set_Line_Style(int style);
int Get_Line_Style();
void Set_Fill_Pattern_Dots();
void Set_Fill_Pattern_Hatch();
void Set_Fill_Pattern_Lines();

void Draw_World_Dot(double x, double y);
void Draw_World_Line(double x1, double y1, double x2, double y2);
void Draw_World_Polygon(int n, const double* xs, const double* ys);
void Fill_World_Polygon(int n, const double* xs, const double* ys);
void Draw_World_Rect_Outline(double x1, double y1, double x2, double y2);
void Draw_World_Rect_Outline_Centred(double cx, double cy, double width, double height);
void Draw_World_Rect(double x1, double y1, double x2, double y2);
void Draw_World_Rect_Centred(double cx, double cy, double width, double height);
void Draw_World_Rect_Special_Colour(double x1, double y1, double x2, double y2);
void Fill_World_Band(double x1, double y1, double x2, double y2, double width, const unsigned short* pattern);
void Draw_World_Circle(double cx, double cy, double radius);
void Fill_World_Circle(double cx, double cy, double radius);
void Draw_World_Arrow(double x1, double y1, double x2, double y2, double head_length, double head_width, int filled);
// Device pixels.
void Animate_Rect_Zoom(int sx0, int sy0, int sx1, int sy1, int ex0, int ey0, int ex1, int ey1);
// A blank button picture: the size, colour 0 and zero bits for every row the
// platform reads ((width + 7) / 8 bytes per row).
void Init_Blank_Raster(Raster* raster, int width, int height);
int Label_Width_In_Font(std::string_view text, int font);
