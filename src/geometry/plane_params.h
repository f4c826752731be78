#pragma once
// Parameters of points in plane triangles and quadrilaterals, and the cuts
// of lines and segments with them.
//
// Triangle corners carry the parameters (0, 0), (1, 0), (0, 1):
// P(s, t) = (1 − s − t)·P1 + s·P2 + t·P3. Quadrilateral corners carry
// (0, 0), (1, 0), (1, 1), (0, 1):
// P(s, t) = (1 − s)(1 − t)·Q1 + s(1 − t)·Q2 + s·t·Q3 + (1 − s)·t·Q4.
// Functions named "…OfPoint" take the corners relative to the point.

#include <span>

#include "geometry/boxes.h"
#include "geometry/vectors.h"

// A piece of a line inside a triangle or quadrilateral: distances from the
// line's first point and the area parameters at entry and exit.
struct TriangleCut {
    float entry = 0, entryS = 0, entryT = 0;
    float exit = 0, exitS = 0, exitT = 0;
};

Vec2f& linearTriangle2D(Vec2f& out, const Vec2f& p1, const Vec2f& p2, const Vec2f& p3, const Vec2f& st);
Vec2f& inverseLinearTriangle2D(Vec2f& out, const Vec2f& a, const Vec2f& b, const Vec2f& c);
bool triangleParamsOfPoint(const Vec2f& a, const Vec2f& b, const Vec2f& c, Vec2f* out);

// The affine map from (x, y) to the parameters (s, t) of a triangle:
// s = a1·x + a2·y + a3, t = b1·x + b2·y + b3; all zero for a degenerate one.
struct TriangleParamMap {
    float a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;

    TriangleParamMap() = default;
    TriangleParamMap(const Vec2f& c1, const Vec2f& c2, const Vec2f& c3);
    Vec2f paramsOf(const Vec2f& p) const;
    float interpolate(const Vec2f& p, float a, float b, float c) const;
};

// Whether the horizontal line at y meets the triangle; its x range and the
// parameters at both ends of the range (each output may be null).
bool triangleRowCut2D(const Vec2f& p1, const Vec2f& p2, const Vec2f& p3, float y, Box1D* range,
                      Vec2f* stLo, Vec2f* stHi);
// Whether the line through p and q crosses the triangle; with mode ≥ 1 and
// an output record, the piece within the segment p–q.
bool triangleCut2D(const Vec2f& p, const Vec2f& q, const Vec2f& a, const Vec2f& b, const Vec2f& c,
                   TriangleCut* out, int mode);
bool cutSegmentTriangle2D(const Vec2f& p, const Vec2f& q, const Vec2f& a, const Vec2f& b,
                          const Vec2f& c, float* entry, Vec2f* stEntry, float* exit, Vec2f* stExit);
// Interpolated angle in degrees, taking each corner's angle the short way round.
float interpolateAngleTriangle(float a, float b, float c, const Vec2f& st);

Vec2f& bilinear2D(Vec2f& out, const Vec2f& q1, const Vec2f& q2, const Vec2f& q3, const Vec2f& q4,
                  const Vec2f& st);
Vec2f& inverseBilinear2D(Vec2f& out, const Vec2f& a, const Vec2f& b, const Vec2f& c, const Vec2f& d);
bool quadParamsOfPoint(const Vec2f& a, const Vec2f& b, const Vec2f& c, const Vec2f& d, Vec2f* out);
// The pieces of the segment p–q inside the quadrilateral c1 … c4, written to
// out as far as it has room (two records at most).
int cutSegmentQuad2D(const Vec2f& p, const Vec2f& q, const Vec2f& c1, const Vec2f& c2, const Vec2f& c3,
                     const Vec2f& c4, std::span<TriangleCut> out, int mode);
