/*
 * Gives four box types, from a float interval to a 16-bit rectangle, one shared set of operations.
 * BoxOps holds the algorithms and reaches a box through lower(i), upper(i) and empty, which the
 * box types supply along with named coordinates, corner lists and text forms. Members such as
 * intersect, unite and extendAt change the box in place, while the static functions return a new
 * one. Code that sets coordinates directly must also see to the flag, through updateEmpty or by
 * assigning it, because nothing links the two by itself.
 */
#pragma once
// Intervals and axis-aligned boxes with an explicit empty flag.
//
// The flag, not the coordinates, decides whether a box is empty. A box made
// empty by an operation holds the empty value: all coordinates 0, flag set.
// Intersections whose lower bound passes the upper on some axis are empty;
// touching boxes intersect in a degenerate, non-empty box.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <type_traits>
#include <utility>
#include <algorithm>

#include "geometry/transforms.h"

namespace box_detail {

// A product stored in the box's coordinate type; 16-bit screen coordinates
// keep the low 16 bits of the integer product.
template <class T>
T stored(double v) {
    // Going through int32_t cuts the fraction toward zero and keeps a product beyond 16 bits
    // defined before it is narrowed: 1.5 times 3 is stored as 4, and 2 times 20000 = 40000 as
    // 40000 - 65536 = -25536.
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<std::int32_t>(v));
    else
        return static_cast<T>(v);
}

// The operations common to every box type, on its axes.
// Not a hook table: the member functions every box type shares (no slots).
template <class Box, int N, class T>
struct BoxOps {
    using Point = std::array<T, N>;

    // Box derives from BoxOps<Box, N, T>, which is what makes this cast valid; calls are bound at
    // compile time and need no virtual functions.
    Box& self() { return static_cast<Box&>(*this); }
    const Box& self() const { return static_cast<const Box&>(*this); }

    void setEmptyValue() {
        for (int i = 0; i < N; ++i) self().lower(i) = self().upper(i) = 0;
        self().empty = 1;
    }
    // The comparison is strict, so equal bounds count as a box of zero width. Only the flag
    // changes: [0, 2] cut with [5, 7] leaves lower 5 and upper 2 with the flag set, so read the
    // flag before the coordinates.
    void updateEmpty() {
        self().empty = 0;
        for (int i = 0; i < N; ++i)
            if (self().lower(i) > self().upper(i)) self().empty = 1;
    }
    // Puts reversed bounds in order, axis by axis. The flag is not recomputed.
    void normalize() {
        for (int i = 0; i < N; ++i)
            if (self().lower(i) > self().upper(i)) std::swap(self().lower(i), self().upper(i));
    }
    void intersect(const Box& o) {
        // An already empty box keeps the coordinates it has; a non-empty box that meets an empty
        // one is put to zeros.
        if (self().empty) return;
        if (o.empty) {
            setEmptyValue();
            return;
        }
        for (int i = 0; i < N; ++i) {
            self().lower(i) = std::max(self().lower(i), o.lower(i));
            self().upper(i) = std::min(self().upper(i), o.upper(i));
        }
        updateEmpty();
    }
    void unite(const Box& o) {
        // Copying o outright keeps the zeros of an empty box out of the result: min and max with
        // them would stretch [5, 7] to [0, 7]. Two empty boxes stay empty, as the flag comes
        // along.
        if (self().empty) {
            self() = o;
            return;
        }
        if (o.empty) return;
        for (int i = 0; i < N; ++i) {
            self().lower(i) = std::min(self().lower(i), o.lower(i));
            self().upper(i) = std::max(self().upper(i), o.upper(i));
        }
    }
    // What remains is the point itself or nothing: [0, 4] with 3 becomes [3, 3], while with 6 it
    // gets lower 6 and upper 4 and so counts as empty.
    void intersectPointAt(const Point& p) {
        if (self().empty) return;
        for (int i = 0; i < N; ++i) {
            self().lower(i) = std::max(self().lower(i), p[static_cast<std::size_t>(i)]);
            self().upper(i) = std::min(self().upper(i), p[static_cast<std::size_t>(i)]);
        }
        updateEmpty();
    }
    void extendAt(const Point& p) {
        // The first point replaces the coordinates of an empty box, so a box can be grown from the
        // default state by one call per point.
        if (self().empty) {
            for (int i = 0; i < N; ++i) self().lower(i) = self().upper(i) = p[static_cast<std::size_t>(i)];
            self().empty = 0;
            return;
        }
        for (int i = 0; i < N; ++i) {
            self().lower(i) = std::min(self().lower(i), p[static_cast<std::size_t>(i)]);
            self().upper(i) = std::max(self().upper(i), p[static_cast<std::size_t>(i)]);
        }
    }
    bool containsAt(const Point& p) const {
        if (self().empty) return false;
        for (int i = 0; i < N; ++i) {
            const T v = p[static_cast<std::size_t>(i)];
            // Bounds are inclusive. Written as a negated test, it also rejects a NaN coordinate,
            // for which the comparisons are false.
            if (!(self().lower(i) <= v && v <= self().upper(i))) return false;
        }
        return true;
    }
    static Box intersection(const Box& a, const Box& b) {
        Box r = a;
        // Unlike the member intersect, this gives zeros for an empty operand on either side, even
        // when a is the empty one and holds old coordinates.
        if (a.empty || b.empty) {
            r.setEmptyValue();
            return r;
        }
        r.intersect(b);
        return r;
    }
    static Box unionOf(const Box& a, const Box& b) {
        // The other box is returned as it is, so two empty boxes give b with its flag set.
        if (a.empty) return b;
        if (b.empty) return a;
        Box r = a;
        r.unite(b);
        r.empty = 0;
        return r;
    }
    // Multiplies one axis by s; a negative factor exchanges its bounds.
    void scaleAxis(int i, double s) {
        if (self().empty) return;
        // Both products are taken before either bound is written. With s = -2, [2, 5] gives a = -4
        // and b = -10, stored as [-10, -4].
        const T a = stored<T>(s * self().lower(i)), b = stored<T>(s * self().upper(i));
        self().lower(i) = s < 0 ? b : a;
        self().upper(i) = s < 0 ? a : b;
    }
    void scale(double s) {
        for (int i = 0; i < N; ++i) scaleAxis(i, s);
    }
    static Box scaled(const Box& src, double s) {
        Box r = src;
        if (src.empty) {
            r.setEmptyValue();
            return r;
        }
        for (int i = 0; i < N; ++i) {
            // Ordering by value rather than by the sign of s also covers 16-bit products that
            // wrap: [10000, 20000] times 2 gives 20000 and -25536, stored as [-25536, 20000].
            const T a = stored<T>(s * src.lower(i)), b = stored<T>(s * src.upper(i));
            r.lower(i) = std::min(a, b);
            r.upper(i) = std::max(a, b);
        }
        r.empty = 0;
        return r;
    }
    // The box of the given points (the flag is not touched).
    template <std::size_t K>
    void setFromPoints(const std::array<Point, K>& points) {
        for (int i = 0; i < N; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            // Starting from the first point means that the old coordinates have no influence and
            // that the array must hold at least one point.
            self().lower(i) = self().upper(i) = points[0][ui];
            for (const Point& p : points) {
                self().lower(i) = std::min(self().lower(i), p[ui]);
                self().upper(i) = std::max(self().upper(i), p[ui]);
            }
        }
    }
};

}  // namespace box_detail

struct Box1D : box_detail::BoxOps<Box1D, 1, float> {
    float lo = 0, hi = 0;
    std::uint8_t empty = 1;

    // The index is ignored, there being one axis; it is there so that BoxOps can treat the box
    // types alike.
    float& lower(int) { return lo; }
    float lower(int) const { return lo; }
    float& upper(int) { return hi; }
    float upper(int) const { return hi; }

    Box1D() = default;
    // Bounds and flag are stored as given: reversed bounds are neither swapped nor flagged, so use
    // normalize or updateEmpty when the order is in doubt.
    Box1D(float l, float h, std::uint8_t e) : lo(l), hi(h), empty(e) {}

    std::array<float, 2> corners() const { return {lo, hi}; }
    void setFromCorners(const std::array<float, 2>& c);
    void transform(const Transform1D& t);
    void place(const Placement1D& p);
    void rotate(const Rotation1D& r);
    // Mirrors the interval for a negative angle.
    void rotateBy(double angle);
    static Box1D intersectionWithPoint(const Box1D& b, float p);
    static Box1D unionWithPoint(const Box1D& b, float p);
    void intersectPoint(float p) { intersectPointAt({p}); }
    void extend(float p) { extendAt({p}); }

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};

struct Box2D : box_detail::BoxOps<Box2D, 2, float> {
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    std::uint8_t empty = 1;

    float& lower(int i) { return i == 0 ? xmin : ymin; }
    float lower(int i) const { return i == 0 ? xmin : ymin; }
    float& upper(int i) { return i == 0 ? xmax : ymax; }
    float upper(int i) const { return i == 0 ? xmax : ymax; }

    Box2D() = default;
    Box2D(float x0, float y0, float x1, float y1, std::uint8_t e)
        : xmin(x0), ymin(y0), xmax(x1), ymax(y1), empty(e) {}

    std::array<Vec2f, 4> corners() const;
    void setFromCorners(const std::array<Vec2f, 4>& c);
    void scaleX(double s) { scaleAxis(0, s); }
    void scaleY(double s) { scaleAxis(1, s); }
    void transform(const Transform2D& t);
    void place(const Placement2D& p);
    void rotate(const Rotation2D& r);
    void rotateBy(double angle);
    static Box2D intersectionWithPoint(const Box2D& b, float x, float y);
    static Box2D unionWithPoint(const Box2D& b, float x, float y);
    void intersectPoint(float x, float y) { intersectPointAt({x, y}); }
    void extend(float x, float y) { extendAt({x, y}); }
    bool contains(float x, float y) const { return containsAt({x, y}); }

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};

struct Box3D : box_detail::BoxOps<Box3D, 3, float> {
    float xmin = 0, ymin = 0, zmin = 0, xmax = 0, ymax = 0, zmax = 0;
    std::uint8_t empty = 1;

    float& lower(int i) { return i == 0 ? xmin : i == 1 ? ymin : zmin; }
    float lower(int i) const { return i == 0 ? xmin : i == 1 ? ymin : zmin; }
    float& upper(int i) { return i == 0 ? xmax : i == 1 ? ymax : zmax; }
    float upper(int i) const { return i == 0 ? xmax : i == 1 ? ymax : zmax; }

    Box3D() = default;
    Box3D(const Vec3f& lower, const Vec3f& upper, std::uint8_t e)
        : xmin(lower.x), ymin(lower.y), zmin(lower.z), xmax(upper.x), ymax(upper.y), zmax(upper.z), empty(e) {}

    std::array<Vec3f, 8> corners() const;
    void setFromCorners(const std::array<Vec3f, 8>& c);
    void scaleX(double s) { scaleAxis(0, s); }
    void scaleY(double s) { scaleAxis(1, s); }
    void scaleZ(double s) { scaleAxis(2, s); }
    void transform(const Transform3D& t);
    void place(const Placement3D& p);
    void rotate(const Quaternion& q);
    void rotateX(double angle);
    void rotateY(double angle);
    void rotateZ(double angle);
    static Box3D intersectionWithPoint(const Box3D& b, const Vec3f& p);
    static Box3D unionWithPoint(const Box3D& b, const Vec3f& p);
    void intersectPoint(const Vec3f& p) { intersectPointAt({p.x, p.y, p.z}); }
    void extend(const Vec3f& p) { extendAt({p.x, p.y, p.z}); }
    bool contains(const Vec3f& p) const { return containsAt({p.x, p.y, p.z}); }
    float maxExtent() const;

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};

struct ShortBox2D : box_detail::BoxOps<ShortBox2D, 2, std::int16_t> {
    std::int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint8_t empty = 1;

    std::int16_t& lower(int i) { return i == 0 ? x0 : y0; }
    std::int16_t lower(int i) const { return i == 0 ? x0 : y0; }
    std::int16_t& upper(int i) { return i == 0 ? x1 : y1; }
    std::int16_t upper(int i) const { return i == 0 ? x1 : y1; }

    ShortBox2D() = default;
    ShortBox2D(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d, std::uint8_t e)
        : x0(a), y0(b), x1(c), y1(d), empty(e) {}

    std::array<std::array<std::int16_t, 2>, 4> corners() const;
    void setFromCorners(const std::array<std::array<std::int16_t, 2>, 4>& c) { setFromPoints(c); }
    // The factor is a whole number here; the inherited scale takes a double for fractions, whose
    // products are cut toward zero.
    void scaleX(std::int16_t s) { scaleAxis(0, s); }
    void scaleY(std::int16_t s) { scaleAxis(1, s); }
    static ShortBox2D intersectionWithPoint(const ShortBox2D& b, std::int16_t x, std::int16_t y);
    static ShortBox2D unionWithPoint(const ShortBox2D& b, std::int16_t x, std::int16_t y);
    void intersectPoint(std::int16_t x, std::int16_t y) { intersectPointAt({x, y}); }
    void extend(std::int16_t x, std::int16_t y) { extendAt({x, y}); }
    bool contains(std::int16_t x, std::int16_t y) const { return containsAt({x, y}); }

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};
