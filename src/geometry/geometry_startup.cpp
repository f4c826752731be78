// The shared default geometry and the registration of the geometric classes.

#include "geometry/geometry_startup.h"

#include <memory>

#include "geometry/area_sections.h"
#include "geometry/curves.h"
#include "geometry/geo_group.h"
#include "geometry/planes.h"
#include "geometry/points.h"
#include "objects/errors.h"
#include "objects/startup.h"

// Built in this order before the main routine runs and never deleted. The
// second origin point, the further planes and lines are kept with the
// shared defaults although nothing refers to them.
Point3D Origin_Point;
Point3D Second_Origin_Point;
Plane2D Second_XY_Plane2D({0, 0}, {1, 0}, {0, 1});
Plane3D YZ_Plane3D({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
Plane3D ZX_Plane3D({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
Plane2D Default_Plane2D({0, 0}, {1, 0}, {0, 1});
PointOnArea Default_PointOnArea;
Line1D Default_Line1D(0, 1);
Line1D Unit_Line1D(0, 1);
Line2D Y_Axis_Line2D({0, 0}, {0, 1});
Line3D Z_Axis_Line3D({0, 0, 0}, {0, 0, 1});
LineSegment Origin_Segment(&Origin_Point, &Origin_Point);

void Register_Geometry_Classes() {
    static bool done = false;
    if (done) return;
    done = true;
    Register_Object_Classes();
    toolErrAcquire();  // the grids' array checks report through TOOLERR
    registerClassPrototype(112, std::make_unique<Point3D>());
    registerClassPrototype(113, std::make_unique<Point2D>());
    registerClassPrototype(116, std::make_unique<PointOnArea>());
    registerClassPrototype(134, std::make_unique<Plane3D>());
    registerClassPrototype(135, std::make_unique<Plane2D>());
    registerClassPrototype(123, std::make_unique<Line3D>());
    registerClassPrototype(124, std::make_unique<Line2D>());
    registerClassPrototype(125, std::make_unique<Line1D>());
    registerClassPrototype(126, std::make_unique<LineSegment>());
    registerClassPrototype(129, std::make_unique<TrimmedCurve>());
    registerClassPrototype(221, std::make_unique<CurveSegmentInstance>());
    registerClassPrototype(321, std::make_unique<CurveSegmentLink>());
    registerClassPrototype(144, std::make_unique<Triangle3D>());
    registerClassPrototype(145, std::make_unique<Triangle2D>());
    registerClassPrototype(150, std::make_unique<Quadrilateral3D>());
    registerClassPrototype(151, std::make_unique<Quadrilateral2D>());
    registerClassPrototype(200, std::make_unique<GeoGroup>());
}
