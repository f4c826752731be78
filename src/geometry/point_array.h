#pragma once
// Plane geometry on point sets held as two parallel arrays of doubles.
//
// A point array is x[i], y[i] for i < n, where n is the smaller of the two
// span sizes. A polygon is read as closed (after the last vertex comes the
// first again); a polyline is open unless a function takes a closed flag.
// Angles are radians counted counter-clockwise from +x unless a name says
// degrees. A coordinate difference d counts as zero when |d| < 1e-5; a value
// counts as zero "at k decimals" when it rounds to 0 at k decimals.
//
// Functions that work in place never change the number of points; functions
// that hand back a new point set fill caller-owned vectors, sized to the
// points found.

#include <array>
#include <span>
#include <utility>
#include <vector>

using Coords = std::span<double>;
using ConstCoords = std::span<const double>;
using Line2 = std::array<double, 2>;  // the x (or y) values of a line's two points

// ---- angles and frames ---------------------------------------------------

double Line_Angle(double x1, double y1, double x2, double y2);
double Line_Direction_Angle(double x1, double y1, double x2, double y2);
double Angle_Between_Lines(double x1, double y1, double x2, double y2,
                           double x3, double y3, double x4, double y4);
double Mean_Direction_Degrees(double a, double b);
double Mean_Direction_Radians(double a, double b);
double Normalize_Angle_Radians(double a);
void Transform_Points_To_Local(Coords x, Coords y, double x0, double y0, double angle, double scale);
void Transform_Points_To_Global(Coords x, Coords y, double x0, double y0, double angle, double scale);
// As Transform_Points_To_Local, then each coordinate rounded half away from
// zero into ix, iy (as many as those hold).
void Transform_Points_To_Local_Rounded(Coords x, Coords y, double x0, double y0, double angle,
                                       double scale, std::span<int> ix, std::span<int> iy);

// ---- positions, projections, distances -----------------------------------

void Point_Along_Line(double x1, double y1, double x2, double y2, double d, int fromSecond,
                      double& ox, double& oy);
int Point_Along_Segment(double x1, double y1, double x2, double y2, double d,
                        double& ox, double& oy);
int Is_Point_On_Line(double x1, double y1, double x2, double y2, double x, double y, int decimals);
void Offset_Segment(double& x1, double& y1, double& x2, double& y2, double d);
void Project_Points_On_Line(Coords x, Coords y, double x1, double y1, double x2, double y2);
double Point_Line_Distance(double px, double py, double x1, double y1, double x2, double y2);
double Points_Extent_In_Direction(ConstCoords x, ConstCoords y, double angle);

// ---- orientation and small constructors ----------------------------------

void Orient_Points(Coords x, Coords y, int flag);
void Orient_Counterclockwise(Coords x, Coords y);
void Orient_Clockwise(Coords x, Coords y);
// xo = x, yo = c − y (as many points as all four hold), then counter-clockwise.
void Mirror_Points_And_Orient(ConstCoords x, ConstCoords y, double c, Coords xo, Coords yo);
double Reflect_Value(double a, double b);
void Make_Rectangle_Points(double w, double h, double cx, double cy,
                           std::span<double, 4> xo, std::span<double, 4> yo);
// The regular polygon of as many vertices as xo and yo hold, with area π·r².
int Make_Equal_Area_Polygon(double r, double cx, double cy, Coords xo, Coords yo);
int Points_Bounding_Box(ConstCoords x, ConstCoords y, double& xmin, double& ymin,
                        double& xmax, double& ymax);

// ---- section properties of a polygon -------------------------------------

int Polygon_Centroid(ConstCoords x, ConstCoords y, double& cx, double& cy);
std::pair<double, double> Polygon_Centroid_Point(ConstCoords x, ConstCoords y);
double Polygon_Area(ConstCoords x, ConstCoords y);
double Polygon_Perimeter(ConstCoords x, ConstCoords y);
double Polygon_First_Moment_X(ConstCoords x, ConstCoords y);   // ∫ y dA
double Polygon_First_Moment_Y(ConstCoords x, ConstCoords y);   // ∫ x dA
double Polygon_Second_Moment_X(ConstCoords x, ConstCoords y);  // ∫ y² dA
double Polygon_Second_Moment_Y(ConstCoords x, ConstCoords y);  // ∫ x² dA
double Polygon_Product_Moment(ConstCoords x, ConstCoords y);   // ∫ x·y dA
// Width b, height h and principal angle phi of the rectangle equal in area
// and in the ratio of the principal moments; leaves the points moved so that
// the centroid is the origin.
int Polygon_Equivalent_Rectangle(Coords x, Coords y, double& b, double& h, double& phi);

// ---- intersections --------------------------------------------------------

int Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4, double& xs, double& ys);
int Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double& xs, double& ys);
int Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& xs, double& ys);
int Intersect_Line_Segment(double& xs, double& ys, const Line2& xa, const Line2& ya,
                           const Line2& xb, const Line2& yb);
int Parallel_Segments_Overlap(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double& xs, double& ys, double& xe, double& ye);
int Intersect_Circle_Line(double x0, double y0, double r, const Line2& xl, const Line2& yl,
                          Line2& ox, Line2& oy);
int Intersect_Circle_Segment(double x0, double y0, double r, const Line2& xs, const Line2& ys,
                             int withEnds, Line2& ox, Line2& oy);
int Intersect_Circle_Segment_Ends(double x0, double y0, double r, const Line2& xs, const Line2& ys,
                                  Line2& ox, Line2& oy);
int Intersect_Circle_Ray(double x0, double y0, double r, const Line2& xs, const Line2& ys,
                         Line2& ox, Line2& oy);
int Intersect_Circle_Polyline(ConstCoords x, ConstCoords y, int closed, double x0, double y0,
                              double r, std::vector<double>& ox, std::vector<double>& oy);
// The fixed forms write into the caller's arrays and never beyond what they
// hold; they stop at 10 points (11 for the circle) as the allocating forms
// do not.
int Intersect_Circle_Polyline_Fixed(ConstCoords x, ConstCoords y, int closed, double x0, double y0,
                                    double r, Coords ox, Coords oy);
int Intersect_Line_Polyline(ConstCoords x, ConstCoords y, int closed, const Line2& xa,
                            const Line2& ya, std::vector<double>& ox, std::vector<double>& oy);
int Intersect_Line_Polyline_Fixed(ConstCoords x, ConstCoords y, int closed, const Line2& xa,
                                  const Line2& ya, Coords ox, Coords oy);
int Intersect_Segment_Polyline(ConstCoords x, ConstCoords y, int closed, double x1, double y1,
                               double x2, double y2, std::vector<double>& ox,
                               std::vector<double>& oy);
int Intersect_Segment_Polyline_Fixed(ConstCoords x, ConstCoords y, int closed, double x1,
                                     double y1, double x2, double y2, Coords ox, Coords oy);
int Intersect_Polylines(ConstCoords xA, ConstCoords yA, int closedA, ConstCoords xB,
                        ConstCoords yB, int closedB, std::vector<double>& ox,
                        std::vector<double>& oy);
int Point_In_Circle(double x0, double y0, double r, double x, double y);
int Circle_Overlap(double r1, double r2, double d, double& area, double& depth, double& chord);
double Circle_Overlap_Area(double r1, double r2, double d);

// ---- polygon algorithms ----------------------------------------------------

// 0 outside, 1 inside, 2 on the boundary.
int Point_In_Polygon(ConstCoords x, ConstCoords y, double px, double py);
double Polyline_Length_Inside_Polygon(ConstCoords xA, ConstCoords yA, ConstCoords xB, ConstCoords yB);
int Polygon_Overlap_Raster(ConstCoords xA, ConstCoords yA, ConstCoords xB, ConstCoords yB,
                           double& area, double& width, double& height);
double Polygon_Overlap_Area(ConstCoords xA, ConstCoords yA, ConstCoords xB, ConstCoords yB);
// The part of the polygon left of the directed line xa[0],ya[0] → xa[1],ya[1].
int Clip_Polygon_By_Line(ConstCoords x, ConstCoords y, const Line2& xa, const Line2& ya,
                         std::vector<double>& ox, std::vector<double>& oy);
int Scale_Polygon(Coords x, Coords y, double f);
int Grow_Polygon(Coords x, Coords y, double dx, double dy);
int Offset_Polygon_Vertices(Coords x, Coords y, double d);
// n > 0: a closed polygon of n points; n < 0: an open polyline of −n points.
void Offset_Polyline(Coords x, Coords y, int n, double d);
int Remove_Reflex_Vertices(Coords x, Coords y);
int Remove_Duplicate_Points(Coords x, Coords y);
int Count_Self_Intersections(ConstCoords x, ConstCoords y, int closed);
