#pragma once
// Small drawings in sheet pages (lines, rectangles, circles, arcs, polygons,
// filled shapes, dimension lines) given in drawing coordinates and turned
// into sheet pixels by one sketch transform; underlined and boxed texts; and
// the heading row and legend of a table of factor columns. Everything is
// added as items of the target view area of the sheet text style.

#include <string>
#include <vector>

void Set_Sketch_Transform(double x0, double y0, double angle, double scale);
double Get_Sketch_Scale();
void World_To_Sheet(double& x, double& y);
void Sheet_To_World(double& x, double& y);
double Sketch_Distance(double x1, double y1, double x2, double y2);
void Set_Sketch_Lines(int on);
void Reset_Sketch();

void Sketch_Line(double x1, double y1, double x2, double y2);
void Sketch_Rectangle(double x1, double y1, double x2, double y2);
void Sketch_Filled_Rectangle(double x1, double y1, double x2, double y2);
void Sketch_Circle(double xc, double yc, double r);
void Sketch_Arc(double xc, double yc, double r, double start_deg, double end_deg);
void Sketch_Polyline(int n, const double* x, const double* y);
void Sketch_Filled_Disc(double xc, double yc, double r);
void Sketch_Filled_Polygon(int n, const double* x, const double* y);
void Sketch_Dimension_Line(int mode, double x1, double y1, double x2, double y2, double extension);

int Draw_Sheet_Text_Underlined(int x, int y, const char* text, const int* active);
int Draw_Sheet_Text_Boxed(int x, int y, const char* text, const int* active);
int Draw_Sheet_Text_Bold_Boxed(int x, int y, const char* text, const int* active);

struct FactorColumn {
    std::string name = "Welcher Faktor ?";
    std::string symbol = "???";
    std::string index;
    std::string unit = "???";
    int x = 0;
    int reserved = 6;
    int width = 63;
    int gap = 5;
};
struct FactorTable {
    int left = 0;
    int flag_a = 1, flag_b = 1, flag_c = 0, flag_d = 0;
    int count = 0;
    std::vector<FactorColumn> columns;
    int line_end = -1;
};
void Init_Factor_Table(FactorTable& table, int n);
void Init_Factor_Columns(FactorTable& table, int n, std::vector<FactorColumn>& columns);
void Clear_Factor_Table(FactorTable& table);
int Factor_Table_Width(const FactorTable& table);
void Add_Factor_Column(FactorTable& table, const char* name, const char* symbol, const char* index, const char* unit,
                       int reserved, int width, int gap);
void Draw_Factor_Columns_Heading(int x, int y, int n, const std::vector<FactorColumn>& columns);
void Draw_Factor_Table_Heading(int x, int y, const FactorTable& table);
void Draw_Factor_Legend(int x, int y, int n, const std::vector<FactorColumn>& columns);
