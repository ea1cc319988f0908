// Value types and the math the game uses.
// Axes: +x right, +y up, +z forward. Angles are in degrees at every public boundary.
// A positive yaw (rotation about +y) turns +z towards +x; a positive pitch (about +x) tilts
// +z downwards, so a camera pitched by a positive angle looks down at the course.
#pragma once

#include <cmath>

namespace mg {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
// Below this length a vector has no usable direction: normalising it gives zero.
constexpr float NORMALIZE_EPSILON = 1e-5f;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrLength() const { return x * x + y * y; }
    Vec2 normalized() const;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const;
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
};

// A colour with four channels in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Rgba white() { return {1, 1, 1, 1}; }
    static constexpr Rgba black() { return {0, 0, 0, 1}; }
    static constexpr Rgba clear() { return {0, 0, 0, 0}; }

    constexpr Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Rgba&) const = default;
};

// A rectangle in screen pixels (unless its owner says otherwise): origin, then extent.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr ScreenRect() = default;
    constexpr ScreenRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const ScreenRect&) const = default;
};

// A unit quaternion; rotations compose right to left: (a * b) * v rotates by b, then a.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Rotation by `degrees` about `axis` (need not be normalised; a zero axis gives identity).
    static Quat angleAxis(float degrees, Vec3 axis);
    // Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
    static Quat euler(float pitchX, float yawY, float rollZ);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // The rotation whose +z faces `forward` and whose +y is as close to `up` as it can be.
    // A zero `forward` gives identity; `forward` parallel to `up` picks another up.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // The shortest rotation that turns direction `from` onto direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);

    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const { return rotate(v); }
    constexpr bool operator==(const Quat&) const = default;

    Vec3 rotate(Vec3 v) const;
    Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat inverse() const;
    Quat normalized() const;
    // Euler angles in degrees, each in [0, 360), such that euler(result) equals this rotation.
    Vec3 eulerAngles() const;
};

float dot(Vec2 a, Vec2 b);
float dot(Vec3 a, Vec3 b);
float dot(const Quat& a, const Quat& b);
Vec3 cross(Vec3 a, Vec3 b);
float distance(Vec3 a, Vec3 b);
float distance(Vec2 a, Vec2 b);
// Zero for vectors shorter than NORMALIZE_EPSILON.
Vec2 normalize(Vec2 v);
Vec3 normalize(Vec3 v);
Vec3 scale(Vec3 a, Vec3 b);  // component-wise product
Vec3 project(Vec3 v, Vec3 onNormal);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
Vec3 reflect(Vec3 direction, Vec3 normal);
// Unsigned angle in degrees between two directions; 0 when either is zero.
float angle(Vec3 from, Vec3 to);
float angle(const Quat& a, const Quat& b);

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
// Interpolation with t clamped to 0..1; the Unclamped forms extrapolate.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
Vec2 lerp(Vec2 a, Vec2 b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
Rgba lerp(Rgba a, Rgba b, float t);
// Normalised linear interpolation of rotations (shortest way round), t clamped.
Quat lerp(const Quat& a, const Quat& b, float t);
// Spherical interpolation of rotations (shortest way round), t clamped.
Quat slerp(const Quat& a, const Quat& b, float t);
// Spherical interpolation of directions: angle and length both interpolated, t clamped.
Vec3 slerp(Vec3 a, Vec3 b, float t);
// Moves `current` towards `target` by at most `maxDelta`, never past it.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Rotates `from` towards `to` by at most `maxDegrees`.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
bool approximately(float a, float b, float epsilon = 1e-5f);
bool approximately(Vec3 a, Vec3 b, float epsilon = 1e-4f);
// True when both represent the same rotation (q and -q are the same rotation).
bool sameRotation(const Quat& a, const Quat& b, float epsilon = 1e-4f);

}  // namespace mg
