// Rotations, quaternions, affine transforms and placements.

#include "geometry/transforms.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "geometry/single_precision.h"

namespace {

// Puts the values on one line with single spaces between them and none at the end, so the text can
// be read back with plain >> extraction.
void write_floats(std::ostream& os, std::initializer_list<float> values) {
    bool first = true;
    for (float v : values) {
        if (!first) os << ' ';
        os << static_cast<double>(v);
        first = false;
    }
    os << '\n';
}

// Hamilton product p·q.
Quaternion hamilton(const Quaternion& p, const Quaternion& q) {
    // Widening p alone makes every product below a double one, with a single rounding when the
    // result is stored. Used as a rotation, the product applies q first and p second.
    const double pw = p.w, px = p.x, py = p.y, pz = p.z;
    return {fl(pw * q.w - px * q.x - py * q.y - pz * q.z),
            fl(pw * q.x + px * q.w + py * q.z - pz * q.y),
            fl(pw * q.y - px * q.z + py * q.w + pz * q.x),
            fl(pw * q.z + px * q.y - py * q.x + pz * q.w)};
}

}  // namespace

// signbit looks at the sign bit itself, so -0.0 counts as mirroring too.
bool Rotation1D::mirrors() const { return std::signbit(sign); }

// ---- Rotation2D ----------------------------------------------------------

Rotation2D Rotation2D::fromAngle(double phi) { return {fl(std::cos(phi / 2)), fl(std::sin(phi / 2))}; }

Rotation2D Rotation2D::between(const Vec2f& u, const Vec2f& v) { return fromAngle(angle2D(u, v)); }

Rotation2D Rotation2D::power(const Rotation2D& r, double k) {
    // The stored pair is the cosine and sine of half the angle, so a is that half angle and k * a
    // is half of the new one. A quarter turn is stored as (cos 45°, sin 45°); with k = 2 it
    // becomes (0, 1), a half turn.
    const double a = std::atan2(r.s, r.c);
    return {fl(std::cos(k * a)), fl(std::sin(k * a))};
}

// Doubling the half angle gives a range of -2π to 2π. A pair and its negation turn vectors alike
// but report different angles: (1, 0) gives 0 and (-1, 0) gives 2π.
float Rotation2D::angle() const { return fl(2 * std::atan2(s, c)); }

Rotation2D compose(const Rotation2D& r1, const Rotation2D& r2) {
    // These are the addition formulas for cosine and sine: the half angles add up, so the full
    // angles do as well.
    return {fl(static_cast<double>(r1.c) * r2.c - static_cast<double>(r1.s) * r2.s),
            fl(static_cast<double>(r1.c) * r2.s + static_cast<double>(r1.s) * r2.c)};
}

void Rotation2D::composeInPlace(const Rotation2D& other) {
    if (&other == &Identity_Rotation2D) return;
    *this = compose(*this, other);
}

Rotation2D Rotation2D::inverse() const {
    if (this == &Identity_Rotation2D) return Identity_Rotation2D;
    return {c, -s};
}

void Rotation2D::rotate(Vec2f& v) const {
    // The double-angle formulas turn the stored half-angle pair into the cosine and sine of the
    // full angle. For a quarter turn c = s ≈ 0.7071, so cc = 0 and cs = 1, and (1, 0) goes to (0,
    // 1).
    const double cc = 2.0 * c * c - 1, cs = 2.0 * c * s;
    const double x = cc * v.x - cs * v.y;
    const double y = cc * v.y + cs * v.x;
    v = {fl(x), fl(y)};
}

Transform2D Rotation2D::toTransform() const {
    // 1 - 2s² is the cosine of the full angle only while c² + s² = 1. rotate gets it from c
    // instead, so the two agree only for a pair of unit length.
    const float a = fl(1 - 2.0 * s * s), cs = fl(2.0 * c * s);
    return {a, -cs, cs, a, 0, 0};
}

void Rotation2D::storeText(std::ostream& os) const { write_floats(os, {c, s}); }
void Rotation2D::readText(std::istream& is) { is >> c >> s; }

// ---- Quaternion ----------------------------------------------------------

Quaternion Quaternion::fromAxisAngle(const Vec3f& axis, double phi) {
    // The axis may have any length, since k divides it out: axis (0, 0, 2) with phi = π gives q =
    // 4, k = 1/2 and the quaternion (0, 0, 0, 1). A zero axis gives the identity whatever the
    // angle.
    const double q = dot(axis, axis);
    if (q == 0) return Identity_Quaternion;
    const double k = std::sin(phi / 2) / std::sqrt(q);
    return {fl(std::cos(phi / 2)), fl(k * axis.x), fl(k * axis.y), fl(k * axis.z)};
}

Quaternion Quaternion::fromVectors(const Vec3f& u, const Vec3f& v) {
    const double g = dot(u, u) * dot(v, v);
    // Written as a negated comparison so that NaN ends here together with zero vectors.
    if (!(g > 0)) return Identity_Quaternion;
    const double k = static_cast<float>(std::sqrt(g));
    // With k = |u||v| and θ the angle between the vectors, h equals 2·√k·cos(θ/2). That gives the
    // half-angle cosine and sine without calling a trigonometric function, and the vectors need
    // not be of unit length.
    const double h = std::sqrt(2 * (dot(u, v) + k));
    // For opposite vectors h is 0. Rounding can also push the sum just below zero, which makes h
    // NaN; the comparison fails for that as well, and the half-turn branch takes over.
    if (h > 0) {
        const Vec3f c = cross(u, v);
        const double d = h * std::sqrt(k);
        // For u = X and v = Y, k = 1, h = √2 and c = (0, 0, 1), so the result is about (0.7071, 0,
        // 0, 0.7071), a quarter turn about Z.
        return {fl(h / (2 * std::sqrt(k))), fl(c.x / d), fl(c.y / d), fl(c.z / d)};
    }
    // Opposite directions: a half turn about an axis perpendicular to u.
    const double ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
    // The smallest component of u is dropped, and the other two are swapped with one sign changed.
    // This makes p perpendicular to u and keeps it from being zero: u = (1, 0, 0) gives (0, 0,
    // -1).
    Vec3f p;
    if (ax > ay)
        p = ay > az ? Vec3f{-u.y, u.x, 0} : Vec3f{u.z, 0, -u.x};
    else
        p = ax > az ? Vec3f{-u.y, u.x, 0} : Vec3f{0, -u.z, u.y};
    p.normalize();
    // The real part is 0 because the cosine of half of 180° is 0.
    return {0, p.x, p.y, p.z};
}

// Builds the rotation that carries the given axes onto X, Y and Z in two steps: one takes a pivot
// axis to its world axis, the next turns about that world axis until a second given axis fits. The
// third axis only influences the choice of pivot, so the three are expected to be perpendicular
// and right-handed.
Quaternion Quaternion::fromAxes(const Vec3f& axIn, const Vec3f& ayIn, const Vec3f& azIn) {
    const Vec3f ax = Vec3f::normalized(axIn), ay = Vec3f::normalized(ayIn), az = Vec3f::normalized(azIn);
    // The axis whose own coordinate lies nearest 0.01 becomes the pivot. Own coordinates 1, 0 and
    // 0 give distances 0.99, 0.01 and 0.01, and the tie between the last two goes to ay.
    const double dA = std::fabs(ax.x - 0.01), dB = std::fabs(ay.y - 0.01), dC = std::fabs(az.z - 0.01);
    int pivot = 0;  // 0: ax, 1: ay, 2: az
    if (dA > dB)
        pivot = dB > dC ? 2 : 1;
    else
        pivot = dA > dC ? 2 : 0;
    Quaternion r1;
    Vec3f s;
    Vec3f world;
    double p = 0, q = 0;
    if (pivot == 0) {
        r1 = fromVectors(ax, Vec3f_X_Axis);
        // The second axis follows the pivot cyclically (ay after ax, az after ay, ax after az). In
        // all three branches atan2(p, q) is therefore its angle from its target, counted
        // positively about the pivot's world axis.
        s = ay;
        r1.rotate(s);
        p = s.z, q = s.y;
        world = Vec3f_X_Axis;
    } else if (pivot == 1) {
        r1 = fromVectors(ay, Vec3f_Y_Axis);
        s = az;
        r1.rotate(s);
        p = s.x, q = s.z;
        world = Vec3f_Y_Axis;
    } else {
        r1 = fromVectors(az, Vec3f_Z_Axis);
        s = ax;
        r1.rotate(s);
        p = s.y, q = s.x;
        world = Vec3f_Z_Axis;
    }
    // The second axis has no part perpendicular to the pivot's world axis, so there is no angle to
    // correct.
    if (p == 0 && q == 0) return r1;
    // The negative angle turns the second axis back onto its target. r1 has to come first, because
    // p and q were measured after it.
    return compose(r1, fromAxisAngle(world, -std::atan2(p, q)));
}

namespace {

// Half the rotation angle, from the real part.
double half_angle(const Quaternion& q) {
    const double w = q.w;
    // The result lies between 0 and π. fmax keeps the root real when rounding has made w slightly
    // larger than 1 in size.
    return std::atan2(std::sqrt(std::fmax(0.0, 1 - w * w)), w);
}

}  // namespace

Vec3f Quaternion::axis() const {
    const double sa = std::sin(half_angle(*this));
    // Without a turn there is no axis to recover, so X stands in and callers still get a unit
    // vector.
    if (sa == 0) return Vec3f_X_Axis;
    return {fl(x / sa), fl(y / sa), fl(z / sa)};
}

// The angle runs from 0 to 2π and is never negative; the direction of the turn is carried by
// axis().
float Quaternion::angle() const { return fl(2 * half_angle(*this)); }

Quaternion Quaternion::power(const Quaternion& q, double k) {
    const double a = half_angle(q);
    const Vec3f n = q.axis();
    const double len = length(n);
    // For (-1, 0, 0, 0) the half angle is π, whose sine in double is tiny but not zero, so axis()
    // returns a zero vector. This test keeps the division below from using that length.
    if (len == 0) return Identity_Quaternion;
    // Dividing by the length gives a unit result even if the vector part was not quite in step
    // with w. The half turn (0, 0, 0, 1) with k = 0.5 gives about (0.7071, 0, 0, 0.7071), a
    // quarter turn about Z.
    const double s = std::sin(k * a) / len;
    return {fl(std::cos(k * a)), fl(s * n.x), fl(s * n.y), fl(s * n.z)};
}

// The arguments are swapped because a Hamilton product applies its right factor first, while
// compose applies q1 first and then q2.
Quaternion compose(const Quaternion& q1, const Quaternion& q2) { return hamilton(q2, q1); }

void Quaternion::composeInPlace(const Quaternion& q) {
    if (&q == &Identity_Quaternion) return;
    *this = hamilton(q, *this);
}

// The conjugate undoes the rotation only for a quaternion of unit length; no division by the
// squared length takes place.
Quaternion Quaternion::inverse() const { return {w, -x, -y, -z}; }

void Quaternion::rotate(Vec3f& v) const {
    const Vec3f u{x, y, z};
    // The product q·v·q⁻¹ is expanded into (2w² - 1)·v + 2(u·v)·u + 2w·(u×v), which holds for unit
    // length. For a quarter turn about Z and v = (1, 0, 0), a and b are 0, c ≈ 1.4142 and uy ≈
    // 0.7071, giving (0, 1, 0).
    const double a = 2 * (static_cast<double>(w) * w - 0.5);
    const double b = 2 * dot(u, v);
    const double c = 2.0 * w;
    const double ux = static_cast<double>(u.y) * v.z - static_cast<double>(u.z) * v.y;
    const double uy = static_cast<double>(u.z) * v.x - static_cast<double>(u.x) * v.z;
    const double uz = static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
    // All three components are formed from the old v before it is overwritten.
    v = {fl(a * v.x + b * u.x + c * ux), fl(a * v.y + b * u.y + c * uy), fl(a * v.z + b * u.z + c * uz)};
}

Transform3D Quaternion::toTransform() const {
    const double W = w, X = x, Y = y, Z = z;
    Transform3D t;
    // The matrix multiplies column vectors and matches rotate() for a quaternion of unit length.
    // The translation is left as default construction sets it.
    t.m[0][0] = fl(1 - 2 * (Y * Y + Z * Z));
    t.m[0][1] = fl(2 * (X * Y - W * Z));
    t.m[0][2] = fl(2 * (X * Z + W * Y));
    t.m[1][0] = fl(2 * (X * Y + W * Z));
    t.m[1][1] = fl(1 - 2 * (X * X + Z * Z));
    t.m[1][2] = fl(2 * (Y * Z - W * X));
    t.m[2][0] = fl(2 * (X * Z - W * Y));
    t.m[2][1] = fl(2 * (Y * Z + W * X));
    t.m[2][2] = fl(1 - 2 * (X * X + Y * Y));
    return t;
}

void Quaternion::storeText(std::ostream& os) const { write_floats(os, {w, x, y, z}); }
void Quaternion::readText(std::istream& is) { is >> w >> x >> y >> z; }

// ---- Transform1D ---------------------------------------------------------

Transform1D Transform1D::fromValue(double p) {
    // Maps p to 0 and makes values farther from zero on the same side positive. p = 3 gives scale
    // 1 and offset -3, so 5 becomes 2; p = -3 gives scale -1 and offset -3, so -5 becomes 2.
    const float scale = p < 0 ? -1.0f : 1.0f;
    return {scale, fl(-p * scale)};
}

Transform1D Transform1D::fromSign(const Rotation1D& r) { return {r.sign < 0 ? -1.0f : 1.0f, 0}; }

Transform1D compose(const Transform1D& first, const Transform1D& second) {
    // first runs before second, so its offset is scaled by second: 2v + 1 followed by 3v + 4 gives
    // 6v + 7.
    return {fl(static_cast<double>(second.scale) * first.scale),
            fl(static_cast<double>(second.scale) * first.offset + second.offset)};
}

void Transform1D::composeInPlace(const Transform1D& other) {
    if (&other == &Identity_Transform1D) return;
    *this = compose(*this, other);
}

Transform1D Transform1D::inverse() const {
    // Solves y = scale·v + offset for v: scale 2 and offset 6 give 0.5 and -3. A zero scale has no
    // inverse and yields scale 0 and offset 0 instead of a division by zero.
    const float s = scale != 0 ? fl(1.0 / scale) : 0.0f;
    return {s, fl(-static_cast<double>(s) * offset)};
}

float Transform1D::apply(float v) const { return fl(static_cast<double>(v) * scale + offset); }
Vec1f Transform1D::apply(const Vec1f& v) const { return {apply(v.x)}; }
void Transform1D::applyInPlace(Vec1f& v) const { v.x = apply(v.x); }
void Transform1D::translate(float d) { offset += d; }

// Adds the coefficients, which is not a composition: the sum maps v to the sum of the two separate
// results.
Transform1D& Transform1D::operator+=(const Transform1D& o) {
    scale += o.scale;
    offset += o.offset;
    return *this;
}
Transform1D& Transform1D::operator-=(const Transform1D& o) {
    scale -= o.scale;
    offset -= o.offset;
    return *this;
}
Transform1D& Transform1D::operator*=(float k) {
    scale *= k;
    offset *= k;
    return *this;
}
Transform1D operator+(Transform1D a, const Transform1D& b) { return a += b; }
Transform1D operator-(Transform1D a, const Transform1D& b) { return a -= b; }
Transform1D operator-(const Transform1D& a) { return {-a.scale, -a.offset}; }
Transform1D operator*(Transform1D a, float k) { return a *= k; }
bool operator==(const Transform1D& a, const Transform1D& b) { return a.scale == b.scale && a.offset == b.offset; }

void Transform1D::storeText(std::ostream& os) const {
    os << static_cast<double>(scale) << '\n' << static_cast<double>(offset) << '\n';
}
void Transform1D::readText(std::istream& is) { is >> scale >> offset; }

// ---- Transform2D ---------------------------------------------------------

Transform2D Transform2D::fromAngle(double phi) {
    // The whole angle is used here, not the half angle that Rotation2D stores.
    const float c = fl(std::cos(phi)), s = fl(std::sin(phi));
    return {c, -s, s, c, 0, 0};
}

Transform2D Transform2D::fromPoints(const Vec2f& p, const Vec2f& q) {
    // The unit direction from q to p becomes the new y axis, with p as the origin, so q lands on
    // the negative y axis. With p = (1, 1) and q = (4, 1), u is (-1, 0), p maps to (0, 0) and q to
    // (0, -3).
    const Vec2f u = Vec2f::normalized(p - q);
    Transform2D t{u.y, -u.x, u.x, u.y, 0, 0};
    t.e = fl(-(static_cast<double>(t.a) * p.x + static_cast<double>(t.b) * p.y));
    t.f = fl(-(static_cast<double>(t.c) * p.x + static_cast<double>(t.d) * p.y));
    return t;
}

Transform2D compose(const Transform2D& F, const Transform2D& S) {
    const double a = S.a, b = S.b, c = S.c, d = S.d;
    // F is applied first, so its translation passes through the linear part of S before S adds its
    // own.
    return {fl(a * F.a + b * F.c), fl(a * F.b + b * F.d), fl(c * F.a + d * F.c), fl(c * F.b + d * F.d),
            fl(a * F.e + b * F.f + S.e), fl(c * F.e + d * F.f + S.f)};
}

void Transform2D::rotateBy(double cosine, double sine) {
    // The rotation follows the existing map and therefore turns the translation as well. Cosine
    // and sine are taken as given; a pair that does not satisfy c² + s² = 1 also scales.
    const Transform2D r{fl(cosine), fl(-sine), fl(sine), fl(cosine), 0, 0};
    *this = compose(*this, r);
}

void Transform2D::composeInPlace(const Transform2D& other) {
    if (&other == &Identity_Transform2D) return;
    *this = compose(*this, other);
}

Transform2D Transform2D::inverse() const {
    if (this == &Identity_Transform2D) return Identity_Transform2D;
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    // Starting from zeros, a map with determinant 0 yields the all-zero transform, which sends
    // each finite point to the origin.
    Transform2D r{0, 0, 0, 0, 0, 0};
    if (det != 0) {
        r.a = fl(d / det);
        r.b = fl(-b / det);
        r.c = fl(-c / det);
        r.d = fl(a / det);
    }
    // The inverse translation is the negated old one passed through the new linear part, so that
    // part has to be complete first. With a = 2, d = 4, e = 6, f = 8 and b = c = 0, the result has
    // a = 0.5, d = 0.25, e = -3 and f = -2.
    r.e = fl(-(static_cast<double>(r.a) * e + static_cast<double>(r.b) * f));
    r.f = fl(-(static_cast<double>(r.c) * e + static_cast<double>(r.d) * f));
    return r;
}

Vec2f Transform2D::apply(const Vec2f& v) const {
    return {fl(static_cast<double>(a) * v.x + static_cast<double>(b) * v.y + e),
            fl(static_cast<double>(c) * v.x + static_cast<double>(d) * v.y + f)};
}
void Transform2D::applyInPlace(Vec2f& v) const { v = apply(v); }

// Scales one output coordinate after the map, which means a whole matrix row together with its
// translation. An axis other than X or Y changes nothing.
void Transform2D::scaleOutput(Axis axis, float k) {
    if (axis == Axis::X) {
        a *= k;
        b *= k;
        e *= k;
    } else if (axis == Axis::Y) {
        c *= k;
        d *= k;
        f *= k;
    }
}

void Transform2D::translate(const Vec2f& v) {
    e += v.x;
    f += v.y;
}

Transform2D& Transform2D::operator+=(const Transform2D& o) {
    a += o.a, b += o.b, c += o.c, d += o.d, e += o.e, f += o.f;
    return *this;
}
Transform2D& Transform2D::operator-=(const Transform2D& o) {
    a -= o.a, b -= o.b, c -= o.c, d -= o.d, e -= o.e, f -= o.f;
    return *this;
}
Transform2D& Transform2D::operator*=(float k) {
    a *= k, b *= k, c *= k, d *= k, e *= k, f *= k;
    return *this;
}
Transform2D operator+(Transform2D a, const Transform2D& b) { return a += b; }
Transform2D operator-(Transform2D a, const Transform2D& b) { return a -= b; }
Transform2D operator-(const Transform2D& t) { return t * -1.0f; }
Transform2D operator*(Transform2D a, float k) { return a *= k; }
bool operator==(const Transform2D& p, const Transform2D& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.e == q.e && p.f == q.f;
}

void Transform2D::storeText(std::ostream& os) const {
    // The two matrix rows come first and the translation last, the order in which readText
    // extracts them.
    write_floats(os, {a, b});
    write_floats(os, {c, d});
    write_floats(os, {e, f});
}
void Transform2D::readText(std::istream& is) { is >> a >> b >> c >> d >> e >> f; }

// ---- Transform3D ---------------------------------------------------------

Transform3D Transform3D::fromPoints(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    // Sets up a view frame with p0 at the origin and p1 on the negative z axis. x is perpendicular
    // to both z and p0 - p2, so p2 falls in the plane x = 0 on the side of positive y. For p0 = 0,
    // p1 = (0, 0, -1) and p2 = (0, 1, 0) the axes come out as X, Y and Z.
    const Vec3f z = Vec3f::normalized(p0 - p1);
    const Vec3f x = Vec3f::normalized(cross(z, p0 - p2));
    // z and x are perpendicular unit vectors, so their cross product needs no normalising.
    const Vec3f y = cross(z, x);
    Transform3D t;
    // With the axes as rows, the matrix takes world coordinates into the frame.
    const Vec3f rows[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        t.m[i][0] = rows[i].x;
        t.m[i][1] = rows[i].y;
        t.m[i][2] = rows[i].z;
    }
    // apply also adds t.t, so this works only while the translation is still zero from
    // construction.
    t.t = -t.apply(p0);
    return t;
}

Transform3D Transform3D::fromAxisAngle(const Vec3f& axis, double phi) {
    // The axis is normalised first because toTransform gives a proper rotation only for a unit
    // quaternion.
    const Vec3f n = Vec3f::normalized(axis);
    const double s = std::sin(phi / 2);
    return Quaternion{fl(std::cos(phi / 2)), fl(s * n.x), fl(s * n.y), fl(s * n.z)}.toTransform();
}

Transform3D Transform3D::fromTransform2D(const Transform2D& t) {
    Transform3D r;
    // Only the x and y entries are written. The others keep their default values, and z passes
    // through unchanged because a default Transform3D is the identity.
    r.m[0][0] = t.a, r.m[0][1] = t.b, r.m[1][0] = t.c, r.m[1][1] = t.d;
    r.t = {t.e, t.f, 0};
    return r;
}

Transform3D Transform3D::fromTransform1D(const Transform1D& t) {
    Transform3D r;
    r.m[0][0] = t.scale;
    r.t = {t.offset, 0, 0};
    return r;
}

Transform3D compose(const Transform3D& F, const Transform3D& S) {
    Transform3D r;
    const float ft[3] = {F.t.x, F.t.y, F.t.z};
    const float st[3] = {S.t.x, S.t.y, S.t.z};
    float rt[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double v = 0;
            // The product is S·F, so F acts first. Sums are kept in double and rounded once per
            // entry.
            for (int k = 0; k < 3; ++k) v += static_cast<double>(S.m[i][k]) * F.m[k][j];
            r.m[i][j] = fl(v);
        }
        double v = st[i];
        // The translation of F is carried through the matrix of S and added to the translation of
        // S.
        for (int k = 0; k < 3; ++k) v += static_cast<double>(S.m[i][k]) * ft[k];
        rt[i] = fl(v);
    }
    r.t = {rt[0], rt[1], rt[2]};
    return r;
}

void Transform3D::rotateBy(Axis axis, double cosine, double sine) {
    const float c = fl(cosine), s = fl(sine);
    // Each branch writes just the four entries of its plane, so the rest must come from a
    // default-constructed identity.
    Transform3D r;
    if (axis == Axis::X) {
        r.m[1][1] = c, r.m[1][2] = -s, r.m[2][1] = s, r.m[2][2] = c;
    } else if (axis == Axis::Y) {
        // The signs are mirrored compared with X and Z because a positive turn about Y leads from
        // Z to X.
        r.m[0][0] = c, r.m[0][2] = s, r.m[2][0] = -s, r.m[2][2] = c;
    } else {
        r.m[0][0] = c, r.m[0][1] = -s, r.m[1][0] = s, r.m[1][1] = c;
    }
    *this = compose(*this, r);
}

void Transform3D::composeInPlace(const Transform3D& other) {
    if (&other == &Identity_Transform3D) return;
    *this = compose(*this, other);
}

Transform3D Transform3D::inverse() const {
    if (this == &Identity_Transform3D) return Identity_Transform3D;
    auto M = [this](int i, int j) { return static_cast<double>(m[i][j]); };
    double adj[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cofactor of entry (j, i): the adjugate is the transposed cofactor matrix.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            // The wrapped indices already bring in the alternating sign: for i = 0 and j = 1 this
            // is m21·m02 - m22·m01, the negated minor.
            adj[i][j] = M(r0, c0) * M(r1, c1) - M(r0, c1) * M(r1, c0);
        }
    }
    // Expands along the first row and reuses the cofactors that are already in the first column of
    // adj.
    const double det = M(0, 0) * adj[0][0] + M(0, 1) * adj[1][0] + M(0, 2) * adj[2][0];
    Transform3D r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = det != 0 ? fl(adj[i][j] / det) : 0.0f;
    // Cleared before the next line because apply adds r.t, and only the matrix part is wanted
    // there.
    r.t = Vec3f_Zero;
    r.t = -r.apply(t);  // −M'·t, zero for a singular map
    return r;
}

Vec3f Transform3D::apply(const Vec3f& p) const {
    const double x = p.x, y = p.y, z = p.z;
    return {fl(m[0][0] * x + m[0][1] * y + m[0][2] * z + t.x),
            fl(m[1][0] * x + m[1][1] * y + m[1][2] * z + t.y),
            fl(m[2][0] * x + m[2][1] * y + m[2][2] * z + t.z)};
}
void Transform3D::applyInPlace(Vec3f& p) const { p = apply(p); }

void Transform3D::scaleOutput(Axis axis, float k) {
    // Any axis other than X and Y selects the z row.
    const int i = axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2;
    // The row and the matching translation component are scaled together, so the whole output
    // coordinate is multiplied by k.
    for (int j = 0; j < 3; ++j) m[i][j] *= k;
    (i == 0 ? t.x : i == 1 ? t.y : t.z) *= k;
}

void Transform3D::translate(const Vec3f& d) { t = t + d; }

Transform3D& Transform3D::operator+=(const Transform3D& o) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] += o.m[i][j];
    t = t + o.t;
    return *this;
}
Transform3D& Transform3D::operator-=(const Transform3D& o) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] -= o.m[i][j];
    t = t - o.t;
    return *this;
}
Transform3D& Transform3D::operator*=(float k) {
    for (auto& row : m)
        for (float& v : row) v *= k;
    t = {t.x * k, t.y * k, t.z * k};
    return *this;
}
Transform3D operator+(Transform3D a, const Transform3D& b) { return a += b; }
Transform3D operator-(Transform3D a, const Transform3D& b) { return a -= b; }
Transform3D operator-(const Transform3D& a) { return a * -1.0f; }
Transform3D operator*(Transform3D a, float k) { return a *= k; }
// Components are compared exactly, without a tolerance, so maps that differ only by rounding are
// unequal.
bool operator==(const Transform3D& a, const Transform3D& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (a.m[i][j] != b.m[i][j]) return false;
    return a.t == b.t;
}

void Transform3D::storeText(std::ostream& os) const {
    // Each matrix row goes out as a vector, followed by the translation; readText depends on this
    // order.
    for (const auto& row : m) Vec3f{row[0], row[1], row[2]}.storeText(os);
    t.storeText(os);
}
void Transform3D::readText(std::istream& is) {
    for (auto& row : m) {
        Vec3f v;
        v.readText(is);
        row[0] = v.x, row[1] = v.y, row[2] = v.z;
    }
    t.readText(is);
}

// ---- Placement3D ---------------------------------------------------------

Vec3f Placement3D::apply(const Vec3f& p) const {
    // The order is scale, rotate, translate. With scale 2, a quarter turn about Z and translation
    // (0, 0, 5), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (0, 2, 5).
    Vec3f v = static_cast<double>(scale) * p;
    rotation.rotate(v);
    return v + translation;
}

// The result applies a first and then b. The translation of a therefore goes through b's scale,
// rotation and translation, while the scales simply multiply because a uniform scale commutes with
// rotations.
Placement3D Placement3D::compose(const Placement3D& a, const Placement3D& b) {
    Placement3D r;
    r.rotation = hamilton(b.rotation, a.rotation);
    Vec3f t = static_cast<double>(b.scale) * a.translation;
    b.rotation.rotate(t);
    r.translation = t + b.translation;
    r.scale = fl(static_cast<double>(a.scale) * b.scale);
    return r;
}

void Placement3D::then(const Placement3D& b) {
    // The steps below overwrite members while b is still being read, so composing a placement with
    // itself goes through a separate result.
    if (&b == this) {
        const Placement3D r = compose(*this, b);
        *this = r;
        return;
    }
    // The old translation takes the same path as a point under b: scaled, rotated, then shifted.
    // Shifting earlier would wrongly rotate b's own translation.
    translation = static_cast<double>(b.scale) * translation;
    scale = fl(static_cast<double>(scale) * b.scale);
    rotation = hamilton(b.rotation, rotation);
    b.rotation.rotate(translation);
    translation = translation + b.translation;
}

void Placement3D::thenRotate(const Quaternion& q) {
    rotation = hamilton(q, rotation);
    // The extra turn is about the origin, not about the placed object's position, so the
    // translation turns too.
    q.rotate(translation);
}

Placement3D Placement3D::scaledBy(const Placement3D& src, float x) {
    Placement3D r = src;
    r.scaleBy(x);
    return r;
}

void Placement3D::scaleBy(float x) {
    // Scaling follows the placement and is centred on the origin, so the translation grows by the
    // same factor; the rotation is unaffected.
    translation = static_cast<double>(x) * translation;
    scale = fl(static_cast<double>(x) * scale);
}

Placement3D& Placement3D::inverse(const Placement3D& src) {
    const Quaternion r = &src.rotation == &Identity_Quaternion ? Identity_Quaternion : src.rotation.inverse();
    // A zero scale cannot be undone; using 0 here gives a placement that sends finite points to
    // the origin.
    const float s = src.scale != 0 ? fl(1.0 / src.scale) : 0.0f;
    // Solving y = s·R·p + t for p gives the translation -R⁻¹(t / s). Scale 2, no rotation and
    // translation (4, 0, 0) give scale 0.5 and translation (-2, 0, 0), so 6 on the x axis goes
    // back to 1.
    Vec3f t = -(static_cast<double>(s) * src.translation);
    r.rotate(t);
    // Members are written only after everything needed from src has been read, so src may be this
    // same object.
    rotation = r;
    scale = s;
    translation = t;
    return *this;
}

Transform3D Placement3D::toTransform() const {
    Transform3D t = rotation.toTransform();
    for (auto& row : t.m)
        for (float& v : row) v = fl(static_cast<double>(v) * scale);
    // The translation stays unscaled because apply adds it after the scaling.
    t.t = translation;
    return t;
}

void Placement3D::storeText(std::ostream& os) const {
    // Rotation, translation and scale are written in the order in which readText takes them back.
    rotation.storeText(os);
    translation.storeText(os);
    os << static_cast<double>(scale) << '\n';
}

void Placement3D::readText(std::istream& is) {
    rotation.readText(is);
    translation.readText(is);
    is >> scale;
}
