#pragma once
// Rotations, affine transforms and similarity placements in single precision.
//
// compose(first, second) gives the map that applies first, then second (for
// matrices second·first, for quaternions the Hamilton product second·first);
// composeInPlace(other) makes this map be followed by other.

#include <iosfwd>

#include "geometry/vectors.h"

// A 1D rotation: only its sign counts; with the sign bit set it mirrors.
struct Rotation1D {
    float sign = 1;
    bool mirrors() const;
};

struct Transform2D;
struct Transform3D;

// A plane rotation held as the half-angle pair (cos φ/2, sin φ/2).
struct Rotation2D {
    float c = 1, s = 0;

    static Rotation2D fromAngle(double phi);
    static Rotation2D between(const Vec2f& u, const Vec2f& v);
    static Rotation2D power(const Rotation2D& r, double k);
    float angle() const;
    void composeInPlace(const Rotation2D& other);
    Rotation2D inverse() const;
    void rotate(Vec2f& v) const;
    Transform2D toTransform() const;

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};
Rotation2D compose(const Rotation2D& r1, const Rotation2D& r2);

// A unit quaternion; v is rotated to q v q*.
struct Quaternion {
    float w = 1, x = 0, y = 0, z = 0;

    static Quaternion fromAxisAngle(const Vec3f& axis, double phi);
    static Quaternion fromVectors(const Vec3f& u, const Vec3f& v);
    static Quaternion fromAxes(const Vec3f& ax, const Vec3f& ay, const Vec3f& az);
    static Quaternion power(const Quaternion& q, double k);
    Vec3f axis() const;
    float angle() const;
    void composeInPlace(const Quaternion& q);
    Quaternion inverse() const;
    void rotate(Vec3f& v) const;
    Transform3D toTransform() const;

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};
Quaternion compose(const Quaternion& q1, const Quaternion& q2);

// v → scale·v + offset.
struct Transform1D {
    float scale = 1, offset = 0;

    // The map that takes p to 0 and keeps the sense of positive values.
    static Transform1D fromValue(double p);
    static Transform1D fromSign(const Rotation1D& r);
    void composeInPlace(const Transform1D& other);
    Transform1D inverse() const;
    float apply(float v) const;
    Vec1f apply(const Vec1f& v) const;
    void applyInPlace(Vec1f& v) const;
    void translate(float d);

    Transform1D& operator+=(const Transform1D& o);
    Transform1D& operator-=(const Transform1D& o);
    Transform1D& operator*=(float f);

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};
Transform1D compose(const Transform1D& first, const Transform1D& second);
Transform1D operator+(Transform1D a, const Transform1D& b);
Transform1D operator-(Transform1D a, const Transform1D& b);
Transform1D operator-(const Transform1D& a);
Transform1D operator*(Transform1D a, float f);
bool operator==(const Transform1D& a, const Transform1D& b);

enum class Axis { X, Y, Z };

// x' = a·x + b·y + e, y' = c·x + d·y + f.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Transform2D fromAngle(double phi);
    // Takes p to the origin and the direction from q to p onto +y.
    static Transform2D fromPoints(const Vec2f& p, const Vec2f& q);
    void rotateBy(double cosine, double sine);
    void composeInPlace(const Transform2D& other);
    Transform2D inverse() const;
    Vec2f apply(const Vec2f& v) const;
    void applyInPlace(Vec2f& v) const;
    void scaleOutput(Axis axis, float factor);
    void translate(const Vec2f& d);

    Transform2D& operator+=(const Transform2D& o);
    Transform2D& operator-=(const Transform2D& o);
    Transform2D& operator*=(float k);

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};
Transform2D compose(const Transform2D& first, const Transform2D& second);
Transform2D operator+(Transform2D a, const Transform2D& b);
Transform2D operator-(Transform2D a, const Transform2D& b);
Transform2D operator-(const Transform2D& a);
Transform2D operator*(Transform2D a, float k);
bool operator==(const Transform2D& a, const Transform2D& b);

// p' = M·p + t, M stored row by row.
struct Transform3D {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3f t;

    // The map into the right-handed frame at p0 whose z axis points from p1 to p0.
    static Transform3D fromPoints(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);
    static Transform3D fromAxisAngle(const Vec3f& axis, double phi);
    static Transform3D fromTransform2D(const Transform2D& t);
    static Transform3D fromTransform1D(const Transform1D& t);
    void rotateBy(Axis axis, double cosine, double sine);
    void composeInPlace(const Transform3D& other);
    Transform3D inverse() const;
    Vec3f apply(const Vec3f& p) const;
    void applyInPlace(Vec3f& p) const;
    void scaleOutput(Axis axis, float factor);
    void translate(const Vec3f& d);

    Transform3D& operator+=(const Transform3D& o);
    Transform3D& operator-=(const Transform3D& o);
    Transform3D& operator*=(float k);

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};
Transform3D compose(const Transform3D& first, const Transform3D& second);
Transform3D operator+(Transform3D a, const Transform3D& b);
Transform3D operator-(Transform3D a, const Transform3D& b);
Transform3D operator-(const Transform3D& a);
Transform3D operator*(Transform3D a, float k);
bool operator==(const Transform3D& a, const Transform3D& b);

inline const Rotation2D Identity_Rotation2D{};
inline const Quaternion Identity_Quaternion{};
inline const Transform1D Identity_Transform1D{};
inline const Transform2D Identity_Transform2D{};
inline const Transform3D Identity_Transform3D{};

// ---- placements: a uniform scale, then a rotation, then a translation ----

struct Placement1D {
    Rotation1D orientation;
    float offset = 0;
    float scale = 1;
};

struct Placement2D {
    Rotation2D rotation;
    Vec2f offset;
    float scale = 1;
};

struct Placement3D {
    Quaternion rotation;
    Vec3f translation;
    float scale = 1;

    Vec3f apply(const Vec3f& p) const;
    static Placement3D compose(const Placement3D& a, const Placement3D& b);
    void then(const Placement3D& b);
    void thenRotate(const Quaternion& q);
    static Placement3D scaledBy(const Placement3D& src, float x);
    void scaleBy(float x);
    Placement3D& inverse(const Placement3D& src);
    Transform3D toTransform() const;

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};

inline const Placement3D Identity_Placement3D{Identity_Quaternion, Vec3f_Zero, 1};
