#pragma once
// Imported sections as seen by outline consumers and by the screen: a model
// of wall strips (the NODES and LINES of a thin-walled section), a model of
// polygons (the POLYS of a solid section, arcs replaced by points), both
// relative to the centroid ".EY_", ".EZ_", and the small picture of the
// section's PICTURE block.
//
// One model of each kind is current at a time; building it for another
// section replaces it. The getters answer only for the section the current
// model belongs to. Directions and points are (0, y, z).

#include "sections/imported_sections.h"

#include <array>
#include <vector>

using ImportedVector = std::array<double, 3>;

struct ImportedWallStripModel {
    std::weak_ptr<const ImportedSection> owner;
    struct Node {
        int number = 0;
        double y = 0, z = 0;
    };
    struct Line {
        int number = 0;
        double t = 0;
        int a = 0, e = 0;   // node indices
    };
    std::vector<Node> nodes;
    std::vector<Line> lines;
};

struct ImportedPolygonModel {
    std::weak_ptr<const ImportedSection> owner;
    struct Point {
        double y = 0, z = 0, arc = 0;
    };
    std::vector<std::vector<Point>> polygons;   // at most 100
};

extern ImportedWallStripModel Imported_Wall_Strip_Model;
extern ImportedPolygonModel Imported_Polygon_Model;
void Reset_Imported_Section_Models();

// Builds the wall-strip model of the section; a line whose node is not among
// the nodes (or a block that cannot be read) leaves no model. 0.
int Build_Wall_Strip_Model(const ImportedSectionRef& section);
// 4 for a line index (from 0) of the current model of that section, else 0.
int Get_Wall_Strip_Corners(const ImportedSection* section, int line);
// The outward direction of a strip's side: 0 (and 4) the face to the right
// of the line's direction (dz/L, −dy/L), 1 the end at node E, 2 the face to
// the left, 3 the start at node A. 1, or 0 for other sides and lines of
// length 0.
int Get_Wall_Strip_Side(const ImportedSection* section, int line, int side, int ignored, ImportedVector* direction);
// Corner k (0 to 3) lies where side k − 1 meets side k: 0 at A and 1 at E on
// the right face, 2 at E and 3 at A on the left face, half the thickness off
// the line. Its direction is the outward diagonal (the two sides' sum times
// 0.7071067811865475); the flag is 1. 1, or 0 as for the sides.
int Get_Wall_Strip_Corner(const ImportedSection* section, int line, int corner, int ignored, int* flag,
                          ImportedVector* point, ImportedVector* direction);

// Builds the polygon model: the p + 1 polygons of POLYS (p at most 99), an
// arc value s at a point turning the edge to the next point into a circular
// arc of rise s·L, replaced by points. Without a POLYS block (or with one
// that cannot be read) there is no model.
void Build_Polygon_Model(const ImportedSectionRef& section);
int Get_Polygon_Point_Count(const ImportedSection* section, int polygon);
// The outward normal (dz/L, −dy/L) of the edge from the point to the next
// (the first after the last). 1, or 0 for a zero-length edge or a bad index.
int Get_Polygon_Edge(const ImportedSection* section, int polygon, int point, int ignored, ImportedVector* direction);
// The point and the corner bisector (the normalised difference of the unit
// vectors along the incoming and the outgoing edge); the turn is the sign of
// their cross product, 0 (no direction) when an edge has length 0 or the
// difference is nearly zero. 1 for a valid polygon and point, else 0.
int Get_Polygon_Vertex(const ImportedSection* section, int polygon, int point, int ignored, int* turn,
                       ImportedVector* point_out, ImportedVector* direction);

// The centroid of the section from its values (0 when absent).
void Imported_Section_Centroid(const ImportedSection* section, double* y, double* z);

// The section's PICTURE block in a pixel rectangle: the background filled,
// thin-walled strips (kind 1) or polygons (kind 2, holes in the background
// colour) scaled into the rectangle less the margin, clipped to it. Nothing
// is drawn beyond the background without a section or text, or when the
// kind filter is not 3 and differs from the section's kind.
void Draw_Imported_Section_Picture(const ImportedSection* section, int x1, int y1, int x2, int y2, int margin,
                                   int kind_filter);
