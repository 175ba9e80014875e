// 2D and 3D geometry in design units: Vec2, Vec3, Size, Rect, Mat4 (column-major), and the
// axis-aligned box of a rectangle through a transform. Plain values; any thread.
#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float d) { return d * kPi / 180.0f; }
inline float radiansToDegrees(float r) { return r * 180.0f / kPi; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero: there is no check, and float division by zero gives infinities
    // or NaN.
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison, so two results that differ only by rounding are unequal; fuzzyEquals() is
    // the one for computed values.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances: (3, 4) gives 25 here and 5 from
    // length(), so compare it with a squared radius.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product. It is positive when `o` lies counter-clockwise of this
    // vector: (1, 0) with (0, 1) gives 1, and swapping them gives -1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    // A zero vector has no direction and comes back as (0, 0) instead of being divided by zero;
    // (3, 4) becomes (0.6, 0.8).
    Vec2 normalized() const {
        const float l = length();
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    // Rotates counter-clockwise by the given radians about `pivot`.
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const;
    // The tolerance applies to each axis and includes its limit, so the accepted area is a square:
    // with tolerance 1, an offset of (1, 1) passes although its length is about 1.41.
    bool fuzzyEquals(const Vec2& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
    // Only declared here, since Vec2 is still an incomplete type inside its own body; the values
    // need a definition outside the class.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Operand order matters: x cross y, (1, 0, 0) with (0, 1, 0), gives (0, 0, 1), and the reverse
    // gives (0, 0, -1).
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const { return std::sqrt(dot(*this)); }
    // As in Vec2, zero length answers the zero vector, so callers that need a unit vector must
    // handle that case.
    Vec3 normalized() const {
        const float l = length();
        return l > 0 ? Vec3(x / l, y / l, z / l) : Vec3();
    }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    Size operator*(float s) const { return {width * s, height * s}; }
    static const Size ZERO;
};

// The origin is the minimum corner only while width and height are not negative. A negative size
// is stored as given; with width -10 getMaxX() falls below getMinX() and containsPoint() cannot
// succeed.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    // Includes all four edges.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // The rectangles miss each other only if one lies strictly beyond the other on some axis.
    // Touching edges therefore count as an intersection: x ranges 0..10 and 10..20 meet at 10,
    // which matches the inclusive edges of containsPoint().
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    bool equals(const Rect& r) const { return *this == r; }
    static const Rect ZERO;
};

// Column-major 4x4 matrix (m[col * 4 + row]), as GL expects.
struct Mat4 {
    // Column 3, row 1 is m[3 * 4 + 1] = m[13]; reading the array as rows would give the transpose.
    float m[16];
    // A default matrix is the identity and not zeros, so the director's stacks, built with one
    // default element, start with a usable top.
    Mat4() { setIdentity(); }
    void setIdentity();
    static Mat4 identity() { return Mat4(); }
    static Mat4 translation(float x, float y, float z = 0);
    static Mat4 scaling(float x, float y, float z = 1);
    // Rotation about z by radians, counter-clockwise.
    static Mat4 rotationZ(float radians);
    static Mat4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    // False (and identity in `out`) when singular.
    bool inverse(Mat4& out) const;
    Mat4 getInversed() const;

    Vec2 transformPoint(const Vec2& p) const;
    Vec3 transformPoint(const Vec3& p) const;
    // Applies the linear part only (no translation).
    Vec2 transformVector(const Vec2& v) const;
};

// The axis-aligned box of the four corners of `r` through `t`.
Rect rectApplyTransform(const Rect& r, const Mat4& t);

}  // namespace engine
