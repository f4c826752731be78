#pragma once
// Single-precision vectors and frames of the geometric classes.
//
// Plain values: point coordinates, directions, curve parameters. Products,
// sums and square roots are evaluated in double and rounded when stored.

#include <iosfwd>

struct Transform1D;
struct Transform2D;
struct Transform3D;
struct Placement1D;
struct Placement2D;
struct Placement3D;
struct Rotation1D;
struct Rotation2D;
struct Quaternion;

struct Vec1f {
    float x = 0;

    void transform(const Transform1D& t);
    void place(const Placement1D& p);
    void rotate(const Rotation1D& r);

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};

struct Vec2f {
    float x = 0, y = 0;

    // Rotation by the angle whose cosine is c and sine s.
    void rotate(float c, float s);
    void transform(const Transform2D& t);
    void place(const Placement2D& p);
    void rotate(const Rotation2D& r);
    // Unit length; a zero (or not comparable) vector becomes the x axis.
    void normalize();
    static Vec2f normalized(const Vec2f& v);

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};

struct Vec3f {
    float x = 0, y = 0, z = 0;

    void rotateX(float c, float s);
    void rotateY(float c, float s);
    void rotateZ(float c, float s);
    void transform(const Transform3D& t);
    void place(const Placement3D& p);
    void rotate(const Quaternion& q);
    void normalize();
    static Vec3f normalized(const Vec3f& v);

    void storeText(std::ostream& os) const;
    void readText(std::istream& is);
};

struct Frame2f {
    Vec2f u, v;
};

struct Frame3f {
    Vec3f u, v, w;
};

inline constexpr Vec1f Vec1f_Zero{0};
inline constexpr Vec1f Vec1f_Unit{1};
inline constexpr Vec2f Vec2f_Zero{0, 0};
inline constexpr Vec2f Vec2f_X_Axis{1, 0};
inline constexpr Vec2f Vec2f_Y_Axis{0, 1};
inline constexpr Vec3f Vec3f_Zero{0, 0, 0};
inline constexpr Vec3f Vec3f_X_Axis{1, 0, 0};
inline constexpr Vec3f Vec3f_Y_Axis{0, 1, 0};
inline constexpr Vec3f Vec3f_Z_Axis{0, 0, 1};

inline bool operator==(const Vec1f& a, const Vec1f& b) { return a.x == b.x; }
inline bool operator==(const Vec2f& a, const Vec2f& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const Vec3f& a, const Vec3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline Vec2f operator+(const Vec2f& a, const Vec2f& b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2f operator-(const Vec2f& a, const Vec2f& b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2f operator*(double f, const Vec2f& a) {
    return {static_cast<float>(f * a.x), static_cast<float>(f * a.y)};
}
inline Vec3f operator+(const Vec3f& a, const Vec3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3f operator-(const Vec3f& a, const Vec3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3f operator-(const Vec3f& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3f operator*(double f, const Vec3f& a) {
    return {static_cast<float>(f * a.x), static_cast<float>(f * a.y), static_cast<float>(f * a.z)};
}
inline double dot(const Vec2f& a, const Vec2f& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}
inline double dot(const Vec3f& a, const Vec3f& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}
inline Vec3f cross(const Vec3f& a, const Vec3f& b) {
    return {static_cast<float>(static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y),
            static_cast<float>(static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z),
            static_cast<float>(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x)};
}
double length(const Vec3f& a);

// −1 for a negative value, else +1 (also for 0 and a value that does not compare).
Vec1f sign(const Vec1f& v);
// Signed area of the triangle a, b, c: positive counter-clockwise.
float triangleArea2D(const Vec2f& a, const Vec2f& b, const Vec2f& c);
// Signed area of the triangle (0, a, b).
float cross2DHalf(const Vec2f& a, const Vec2f& b);
// Signed angle from u to v in (−π, π]; 0 with a zero vector.
float angle2D(const Vec2f& u, const Vec2f& v);
// Angle between u and v in [0, π]; 0 with a zero vector.
float angle3D(const Vec3f& u, const Vec3f& v);
// Area of the triangle a, b, c in space, never negative.
float triangleArea3D(const Vec3f& a, const Vec3f& b, const Vec3f& c);
