#pragma once
// Outline polygons of profiles: the real outline of a wall model (faces,
// fillets and arcs from the thin-walled section model) joined around the
// nodes into closed rings, sorted into polygons with holes, relative to the
// section's centroid; or rings given by a caller, or a circle. One polygon
// set exists at a time (Profile_Outline_Set).
//
// Modes: 0 arcs as polylines of about 15 degrees per step, 1 of about 6
// degrees, 2 arcs kept as pieces with a rise (s of a ring point is the rise
// of the piece to the next point; positive bulges to the left of the piece).
// Every ring is stored with a closing point equal to (or within 0.001 of)
// its first point; counts and accessors leave the closing point out.

#include "sections/profile_wall_models.h"

#include <span>
#include <vector>

struct OutlinePoint {
    double x = 0, y = 0;
    double s = 0;
};

struct OutlineRing {
    std::vector<OutlinePoint> points;   // with the closing point once closed
    int point_count = 0;                // without the closing point
    double area = 0;                    // signed: positive counter-clockwise
};

struct OutlinePolygon {
    int outer = -1;               // ring index
    std::vector<int> holes;       // ring indices
    double area = 0;              // net
};

struct ProfileOutlineSetState {
    std::vector<std::vector<OutlinePoint>> faces;   // 2 per line while building
    std::vector<char> face_exists;
    std::vector<OutlineRing> rings;
    std::vector<OutlinePolygon> polygons;
    double total_area = 0;
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    int mode = 0;
    int ring_limit = 0;     // rings announced by Profile_Outline_Begin
    int current_ring = 0;   // positive while open, negated when closed
};
extern ProfileOutlineSetState Profile_Outline_Set;

// From a wall model.
int Profile_Outline_Build(ProfileModel* model, int mode);
int Profile_Outline_Faces(ProfileModel* model, int mode);
int Profile_Outline_Chain(ProfileModel* model, int mode);
void Profile_Outline_Clear();
void Profile_Outline_Dump_Faces();

// From caller-given rings.
int Profile_Outline_Begin(int ring_count, int mode);
int Profile_Outline_Next_Ring();
void Profile_Outline_Add_Point(double x, double y, double rise);
void Profile_Outline_Close_Ring(int orientation);
int Profile_Outline_Finish();
void Profile_Outline_Circle(double diameter, int mode);

// Accessors: polygon a, ring n (0 the outer ring, 1 ... the holes), point k.
int Profile_Outline_Polygon_Count();
int Profile_Outline_Bounds(double* min_x, double* max_x, double* min_y, double* max_y);
int Profile_Outline_Hole_Count(int a);
int Profile_Outline_Ring_Size(int a, int n);
int Profile_Outline_Point(int a, int n, int k, double* x, double* y, double* s);
void Profile_Outline_First_Point(int a, int n, double* x, double* y, double* s);
// Net area of polygon a (0 for an invalid a), and of all polygons.
double Profile_Outline_Polygon_Area(int a);
double Profile_Outline_Total_Area();

// 1 when (x, y) lies inside the ring (thousandths, truncated; a point within
// one thousandth of a vertex counts as outside).
int Point_In_Polygon(std::span<const OutlinePoint> ring, double x, double y);
// Signed area between the chord and its arc: positive for a negative rise.
double Arc_Segment_Area(double x1, double y1, double x2, double y2, double rise);
// Signed area of a closed ring (last point equal to the first) with arcs.
double Profile_Outline_Ring_Area(std::span<const OutlinePoint> ring);

// Each wall line's closed outline into its buffers and the model's bounding
// box (a model without outline keeps an empty box).
void Profile_Model_Outline(ProfileModel* model);
