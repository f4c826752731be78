/*
 * Declares the curves as one family that is evaluated through a parameter and shares results in
 * 3D, even where a curve has fewer dimensions. Curve sets the interface and gives defaults;
 * CurveSegment adds a start and an end, from which length and end points follow. The lines hold
 * their numbers themselves, whereas the segment and the composite curves hold plain pointers to
 * other objects. Those objects must outlive the curve, unless the curve read them from a stream
 * and keeps them through read_.
 */
#pragma once
// Curves: everything that can be evaluated at a parameter t. Straight lines
// in one, two and three dimensions, the segment between two points, and
// three composite curves: a trimmed range of another curve, a link standing
// for another segment, and a segment placed in space.

#include <memory>

#include "geometry/geometric.h"
#include "geometry/points.h"
#include "geometry/transforms.h"

// Derived classes must supply pointAt, tangentAt, lengthBetween and nearestParameter; the
// remaining evaluation methods have defaults built on these or on the bounding box. The defaults
// call virtual methods, so overriding pointAt or frameAt also changes the 2D and range-limited
// answers.
class Curve : public Geometric {
public:
    THING_CLASS(Curve, Geometric)

    std::int32_t topologicalDimension() const override { return 1; }

    // Curves of lower dimension fill the unused coordinates with 0, as Line1D does for y and z.
    virtual Vec3f pointAt(const Vec1f& t) const = 0;
    virtual Vec3f tangentAt(const Vec1f& t) const = 0;
    // The tangent, then unit vectors of tangent × z and of their cross product.
    virtual Frame3f frameAt(const Vec1f& t) const;
    // The default calls boundingBox(). A class whose boundingBox() calls boundingBoxOver(), as the
    // three lines do, must override this one, or the two would call each other without end.
    virtual Box3D boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const;
    // The 2D forms drop z from the 3D results; they don't project along any other direction.
    virtual Vec2f pointAt2D(const Vec1f& t) const;
    virtual Vec2f tangentAt2D(const Vec1f& t) const;
    virtual Frame2f frameAt2D(const Vec1f& t) const;
    virtual Box2D boundingBox2DOver(const Vec1f& t0, const Vec1f& t1) const;
    virtual float lengthBetween(const Vec1f& t0, const Vec1f& t1) const = 0;
    // Distance from p to the curve; t the parameter of the nearest point.
    virtual float nearestParameter(const Vec3f& p, Vec1f& t) const = 0;
    // t0 and t1 may come in either order, and t is left within them. TrimmedCurve relies on this
    // to search its part of the basis.
    virtual float nearestParameterWithin(const Vec1f& t0, const Vec1f& t1, const Vec3f& p, Vec1f& t) const;
    // A curve without ends has nothing to join, so only CurveSegment and the classes below it look
    // closer.
    virtual bool isClosed() const { return false; }
    // key and context choose which value is meant; the default ignores them and reports the value
    // as missing.
    virtual float valueAt(const Vec1f& t, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual Vec3f vectorValueAt(const Vec1f& t, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
};

// A curve with two ends. Length and end points are taken at startParameter() and endParameter(),
// so a class with a range other than 0 to 1 overrides those two and the rest follows. A class may
// override the end points too, but must then keep them in agreement with pointAt.
class CurveSegment : public Curve {
public:
    THING_CLASS(CurveSegment, Curve)

    bool isClosed() const override;
    // Each call computes the length anew through lengthBetween; nothing is stored that could go
    // stale when the curve changes.
    virtual float length() const { return lengthBetween(startParameter(), endParameter()); }
    virtual Vec3f startPoint() const { return pointAt(startParameter()); }
    virtual Vec3f endPoint() const { return pointAt(endParameter()); }
    // The parameter range is 0 to 1 unless a class says otherwise; links and instances pass on the
    // range of their segment.
    virtual Vec1f startParameter() const { return Vec1f_Zero; }
    virtual Vec1f endParameter() const { return Vec1f_Unit; }
};

using CurveRef = RefTyped<Curve>;
using CurveSegmentRef = RefTyped<CurveSegment>;

// ---- straight lines ------------------------------------------------------

class Line1D : public Persistent<Line1D, Curve> {
public:
    THING_CLASS(Line1D, Curve)
    float origin = 0, direction = 0;

    // A default line has direction 0, so each finite parameter gives the point 0 and lengths
    // between finite parameters are 0.
    Line1D() = default;
    Line1D(float o, float d) : origin(o), direction(d) {}
    explicit Line1D(std::istream& is);
    explicit Line1D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return 1; }
    // The line itself has no ends, so the box covers just the stretch from parameter 0 to 1:
    // origin 1 and direction 2 give x from 1 to 3. For another stretch call boundingBoxOver.
    Box3D boundingBox() const override { return boundingBoxOver(Vec1f_Zero, Vec1f_Unit); }
    Vec3f pointAt(const Vec1f& t) const override;
    // Constant along the line and not made a unit vector; its size is the distance covered per
    // unit of t.
    Vec3f tangentAt(const Vec1f&) const override { return {direction, 0, 0}; }
    Box3D boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const override;
    float lengthBetween(const Vec1f& t0, const Vec1f& t1) const override;
    float nearestParameter(const Vec3f& p, Vec1f& t) const override;
};

// A line in the plane z = 0. Direction sets the scale of the parameter as well as the course: with
// direction (3, 4), one unit of t covers a length of 5.
class Line2D : public Persistent<Line2D, Curve> {
public:
    THING_CLASS(Line2D, Curve)
    Vec2f origin, direction;

    Line2D() = default;
    Line2D(const Vec2f& o, const Vec2f& d) : origin(o), direction(d) {}
    explicit Line2D(std::istream& is);
    explicit Line2D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return 2; }
    // Covers only the parameters 0 to 1, so it reaches from origin to origin + direction.
    Box3D boundingBox() const override { return boundingBoxOver(Vec1f_Zero, Vec1f_Unit); }
    Vec3f pointAt(const Vec1f& t) const override;
    Vec3f tangentAt(const Vec1f&) const override { return {direction.x, direction.y, 0}; }
    Frame3f frameAt(const Vec1f& t) const override;
    Box3D boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const override;
    float lengthBetween(const Vec1f& t0, const Vec1f& t1) const override;
    float nearestParameter(const Vec3f& p, Vec1f& t) const override;
};

// The same parameter rule in space: t = 0 is origin and t = 1 is origin + direction. Doubling
// direction halves the parameter of a given point but leaves the line where it is.
class Line3D : public Persistent<Line3D, Curve> {
public:
    THING_CLASS(Line3D, Curve)
    Vec3f origin, direction;

    Line3D() = default;
    Line3D(const Vec3f& o, const Vec3f& d) : origin(o), direction(d) {}
    explicit Line3D(std::istream& is);
    explicit Line3D(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return 3; }
    // As in the other lines, the box stands for the stretch from 0 to 1, not for the endless line.
    Box3D boundingBox() const override { return boundingBoxOver(Vec1f_Zero, Vec1f_Unit); }
    Vec3f pointAt(const Vec1f& t) const override;
    Vec3f tangentAt(const Vec1f&) const override { return direction; }
    Box3D boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const override;
    float lengthBetween(const Vec1f& t0, const Vec1f& t1) const override;
    float nearestParameter(const Vec3f& p, Vec1f& t) const override;
};

// The segment between two shared points (never owned).
class LineSegment : public Persistent<LineSegment, CurveSegment> {
public:
    THING_CLASS(LineSegment, CurveSegment)
    Point* start;
    // Together with start it sets the running direction: tangentAt is end minus start, so swapping
    // the two turns the tangent round.
    Point* end;

    LineSegment();
    // Keeps the pointers as given. Neither may be null, since the methods dereference them without
    // a test, and both points must live as long as the segment is used.
    LineSegment(Point* s, Point* e) : start(s), end(e) {}
    explicit LineSegment(std::istream& is);
    explicit LineSegment(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override { return storeFieldsText(os); }
    void storeOnBinary(std::streambuf& sb) const override { storeFieldsBinary(sb); }
    // Not virtual: writes just the two points, and storeOnText does nothing more than call it. A
    // change in the fields has to be made here, in the binary twin and in both reading
    // constructors.
    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;

    std::int32_t dimension() const override;
    Box3D boundingBox() const override;
    Box1D valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    RangeArray valueRanges(VALUE_STATUS* status, const ValueKeyList& keys, std::int32_t context) const override;
    Box3D vectorValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    ValueIntegral valueIntegral(std::int32_t key, std::int32_t context) const override;
    Vec3f pointAt(const Vec1f& t) const override;
    Vec3f tangentAt(const Vec1f& t) const override;
    Box3D boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const override;
    float lengthBetween(const Vec1f& t0, const Vec1f& t1) const override;
    float nearestParameter(const Vec3f& p, Vec1f& t) const override;
    // Compares the point objects, not their positions: two separate points at the same place leave
    // the segment open, and one point used twice closes it. The version in CurveSegment compares
    // coordinates instead.
    bool isClosed() const override { return start == end; }
    float valueAt(const Vec1f& t, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f vectorValueAt(const Vec1f& t, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    float length() const override;

protected:
    // Empty in a segment built from pointers. Since the pointer is shared, segments copied from
    // one that was read hold the same owner, and the points last until the last of them is gone.
    std::shared_ptr<ThingOwner> read_;  // objects created when it was read
};

// ---- composite curves ----------------------------------------------------

// The basis curve between the parameters offset and offset + span, run
// from 0 to 1.
class TrimmedCurve : public Persistent<TrimmedCurve, CurveSegment> {
public:
    THING_CLASS(TrimmedCurve, CurveSegment)
    Curve* basis;
    // span is the signed distance from the first basis parameter to the last. It may be negative,
    // which runs the basis backwards, or 0, which leaves a single point.
    float offset = 0, span = 1;

    TrimmedCurve();
    // Turns two end parameters into a start and a width: 2 and 5 become offset 2 and span 3, while
    // 5 and 2 become offset 5 and span -3. The basis is only referred to and must not be null.
    TrimmedCurve(Curve* b, const Vec1f& t0, const Vec1f& t1) : basis(b), offset(t0.x), span(t1.x - t0.x) {}
    explicit TrimmedCurve(std::istream& is);
    explicit TrimmedCurve(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return basis->dimension(); }
    Box3D boundingBox() const override;
    Vec3f pointAt(const Vec1f& t) const override;
    Vec3f tangentAt(const Vec1f& t) const override;
    Frame3f frameAt(const Vec1f& t) const override;
    Box3D boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const override;
    float lengthBetween(const Vec1f& t0, const Vec1f& t1) const override;
    float nearestParameter(const Vec3f& p, Vec1f& t) const override;
    // This and the two end points ask the basis directly at offset and offset + span instead of
    // going through the parameters 0 and 1.
    float length() const override;
    Vec3f startPoint() const override;
    Vec3f endPoint() const override;

private:
    // Each method that takes a parameter of this curve has to send it through here before the
    // basis sees it; the way back is in nearestParameter.
    Vec1f b(const Vec1f& t) const;
    std::shared_ptr<ThingOwner> read_;
};

// A segment standing for another segment.
class CurveSegmentLink : public Persistent<CurveSegmentLink, CurveSegment> {
public:
    THING_CLASS(CurveSegmentLink, CurveSegment)
    CurveSegment* target;

    CurveSegmentLink();
    // The target must not be null and isn't owned. A link may point to another link, and calls
    // then run down the chain, so a chain must not lead back to itself.
    explicit CurveSegmentLink(CurveSegment* t) : target(t) {}
    explicit CurveSegmentLink(std::istream& is);
    explicit CurveSegmentLink(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return target->dimension(); }
    // Label, name and number are those of the target, so they can't be used to tell a link from
    // the segment it stands for.
    const char* label() const override { return target->label(); }
    const char* name() const override { return target->name(); }
    char* getLabel(std::span<char> buffer) const override { return target->getLabel(buffer); }
    char* getName(std::span<char> buffer) const override { return target->getName(buffer); }
    std::int32_t number() const override { return target->number(); }
    Vec3f pointAt(const Vec1f& t) const override { return target->pointAt(t); }
    Vec3f tangentAt(const Vec1f& t) const override { return target->tangentAt(t); }
    Frame3f frameAt(const Vec1f& t) const override { return target->frameAt(t); }
    Box3D boundingBoxOver(const Vec1f& t0, const Vec1f& t1) const override { return target->boundingBoxOver(t0, t1); }
    // The 2D forms are passed on as well, though the defaults would reach the target through
    // pointAt; this way a target with its own 2D version is heard. A method newly added to Curve
    // needs such a line here, or its default answers instead of the target.
    Vec2f pointAt2D(const Vec1f& t) const override { return target->pointAt2D(t); }
    Vec2f tangentAt2D(const Vec1f& t) const override { return target->tangentAt2D(t); }
    Frame2f frameAt2D(const Vec1f& t) const override { return target->frameAt2D(t); }
    Box2D boundingBox2DOver(const Vec1f& t0, const Vec1f& t1) const override { return target->boundingBox2DOver(t0, t1); }
    float lengthBetween(const Vec1f& t0, const Vec1f& t1) const override { return target->lengthBetween(t0, t1); }
    float nearestParameter(const Vec3f& p, Vec1f& t) const override { return target->nearestParameter(p, t); }
    // Forwarded whole, so that a target with its own limited search uses it instead of the
    // search-then-limit default in Curve.
    float nearestParameterWithin(const Vec1f& t0, const Vec1f& t1, const Vec3f& p, Vec1f& t) const override {
        return target->nearestParameterWithin(t0, t1, p, t);
    }
    bool isClosed() const override { return target->isClosed(); }
    float valueAt(const Vec1f& t, VALUE_STATUS* s, std::int32_t k, std::int32_t c) const override {
        return target->valueAt(t, s, k, c);
    }
    Vec3f vectorValueAt(const Vec1f& t, VALUE_STATUS* s, std::int32_t k, std::int32_t c) const override {
        return target->vectorValueAt(t, s, k, c);
    }
    float length() const override { return target->length(); }
    Vec3f startPoint() const override { return target->startPoint(); }
    Vec3f endPoint() const override { return target->endPoint(); }
    // Taken from the target so that a range other than 0 to 1 stays in step with pointAt, which
    // hands t on unchanged.
    Vec1f startParameter() const override { return target->startParameter(); }
    Vec1f endParameter() const override { return target->endParameter(); }

private:
    std::shared_ptr<ThingOwner> read_;
};

// A segment placed in space by a similarity map.
class CurveSegmentInstance : public Persistent<CurveSegmentInstance, CurveSegment> {
public:
    THING_CLASS(CurveSegmentInstance, CurveSegment)
    Placement3D placement;
    // Shared and not owned: several instances can place the same segment differently, and a change
    // to the segment shows in all of them.
    CurveSegment* segment;

    CurveSegmentInstance();
    // The placement is copied, so later changes to p have no effect here; the segment is only
    // referred to and must not be null.
    CurveSegmentInstance(CurveSegment* s, const Placement3D& p) : placement(p), segment(s) {}
    explicit CurveSegmentInstance(std::istream& is);
    explicit CurveSegmentInstance(std::streambuf& sb);
    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;

    std::int32_t dimension() const override { return segment->dimension(); }
    Box3D boundingBox() const override;
    // Placing a segment moves its points but not the values they carry, so the range passes
    // through as it is.
    Box1D valueRange(VALUE_STATUS* s, std::int32_t k, std::int32_t c) const override { return segment->valueRange(s, k, c); }
    Box3D vectorValueRange(VALUE_STATUS* s, std::int32_t k, std::int32_t c) const override {
        return segment->vectorValueRange(s, k, c);
    }
    VALUE_STATUS valueStatus(std::int32_t k, std::int32_t c) const override { return segment->valueStatus(k, c); }
    VALUE_STATUS vectorValueStatus(std::int32_t k, std::int32_t c) const override {
        return segment->vectorValueStatus(k, c);
    }
    // t goes to the segment unchanged and only the resulting point is placed, which keeps one
    // parameter valid for the segment and its instances alike.
    Vec3f pointAt(const Vec1f& t) const override { return placement.apply(segment->pointAt(t)); }
    Vec3f tangentAt(const Vec1f& t) const override { return segment->tangentAt(t); }
    Frame3f frameAt(const Vec1f& t) const override { return segment->frameAt(t); }
    float lengthBetween(const Vec1f& t0, const Vec1f& t1) const override;
    float nearestParameter(const Vec3f& p, Vec1f& t) const override;
    // Moving, turning and scaling keep joined ends joined, so the answer of the segment holds for
    // the instance.
    bool isClosed() const override { return segment->isClosed(); }
    float valueAt(const Vec1f& t, VALUE_STATUS* s, std::int32_t k, std::int32_t c) const override {
        return segment->valueAt(t, s, k, c);
    }
    Vec3f vectorValueAt(const Vec1f& t, VALUE_STATUS* s, std::int32_t k, std::int32_t c) const override {
        return segment->vectorValueAt(t, s, k, c);
    }
    float length() const override;
    // Asks the segment for its own start point instead of evaluating at a parameter, so a segment
    // that overrides startPoint is respected.
    Vec3f startPoint() const override { return placement.apply(segment->startPoint()); }
    Vec3f endPoint() const override { return placement.apply(segment->endPoint()); }
    Vec1f startParameter() const override { return segment->startParameter(); }
    Vec1f endParameter() const override { return segment->endParameter(); }

private:
    std::shared_ptr<ThingOwner> read_;
};

// Shared defaults: the basis of a trimmed curve, the target or segment of
// links and instances.
extern Line1D Default_Line1D;
// Links and instances hold a non-const pointer to this one object whenever they have no segment of
// their own, so a change made through one of them shows in all the others.
extern LineSegment Origin_Segment;
// Further static lines through the origin: a Line1D with direction 1, a
// Line2D along y and a Line3D along z.
extern Line1D Unit_Line1D;
extern Line2D Y_Axis_Line2D;
extern Line3D Z_Axis_Line3D;
