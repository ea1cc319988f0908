#include "core/math.h"

#include <algorithm>

namespace mg {

namespace {

constexpr double D_RAD2DEG = 180.0 / 3.14159265358979323846;

// Wraps degrees into [0, 360); a tiny negative value must not round up to 360.
float wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

// A quaternion from an orthonormal basis given as the images of +x, +y and +z.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Any unit vector perpendicular to the unit vector `v`, preferring one in the horizontal
// plane so that half turns about it keep "up" up where they can.
Vec3 anyPerpendicular(Vec3 v) {
    Vec3 p = projectOnPlane(Vec3::up(), v);
    if (p.sqrLength() < 1e-6f) p = projectOnPlane(Vec3::right(), v);
    return normalize(p);
}

}  // namespace

Vec2 Vec2::normalized() const { return normalize(*this); }
Vec3 Vec3::normalized() const { return normalize(*this); }

// ---- quaternions ----

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = normalize(axis);
    if (n == Vec3::zero()) return identity();
    float half = degrees * DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float pitchX, float yawY, float rollZ) {
    return angleAxis(yawY, Vec3::up()) * angleAxis(pitchX, Vec3::right()) * angleAxis(rollZ, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalize(forward);
    if (f == Vec3::zero()) return identity();
    Vec3 r = cross(up, f);
    if (r.length() < 1e-6f) {
        // No usable up (zero or along forward): take the smallest turn from +z, which is
        // what pitching straight up or down from an upright rotation gives.
        return fromToRotation(Vec3::forward(), f);
    }
    r = normalize(r);
    Vec3 u = cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = normalize(from);
    Vec3 b = normalize(to);
    if (a == Vec3::zero() || b == Vec3::zero()) return identity();
    float d = dot(a, b);
    if (d >= 1.0f - 1e-7f) return identity();
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = anyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vec3 c = cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n <= 0.0f) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < NORMALIZE_EPSILON) return identity();
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::eulerAngles() const {
    // With half angles a (yaw), b (pitch), g (roll) of q = yaw * pitch * roll:
    //   w + x = (cos b + sin b) cos(a - g),  y - z = (cos b + sin b) sin(a - g)
    //   w - x = (cos b - sin b) cos(a + g),  y + z = (cos b - sin b) sin(a + g)
    // Each pair stays well conditioned except at the one gimbal pole where its factor
    // vanishes; there only the other combination matters and roll is taken as 0.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n <= 0) return Vec3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    double pc = qw + qx, ps = qy - qz;  // (cos b + sin b) (cos, sin)(a - g)
    double mc = qw - qx, ms = qy + qz;  // (cos b - sin b) (cos, sin)(a + g)
    double p = std::sqrt(pc * pc + ps * ps);
    double m = std::sqrt(mc * mc + ms * ms);
    // Pitch lies in [-90, 90], so both factors are non-negative and tan(b + 45) = p / m.
    double pitch = 2.0 * std::atan2(p, m) * D_RAD2DEG - 90.0;
    constexpr double POLE = 1e-6;
    double diff = std::atan2(ps, pc);  // a - g
    double sum = std::atan2(ms, mc);   // a + g
    if (m < POLE) sum = diff;          // pitch +90: only yaw - roll is defined
    else if (p < POLE) diff = sum;     // pitch -90: only yaw + roll is defined
    double yaw = (sum + diff) * D_RAD2DEG;
    double roll = (sum - diff) * D_RAD2DEG;
    return {wrap360(pitch), wrap360(yaw), wrap360(roll)};
}

// ---- vectors ----

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

Vec2 normalize(Vec2 v) {
    float len = v.length();
    if (len < NORMALIZE_EPSILON) return {};
    return v / len;
}

Vec3 normalize(Vec3 v) {
    float len = v.length();
    if (len < NORMALIZE_EPSILON) return {};
    return v / len;
}

Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Vec3 project(Vec3 v, Vec3 onNormal) {
    float nn = onNormal.sqrLength();
    if (nn < NORMALIZE_EPSILON * NORMALIZE_EPSILON) return {};
    return onNormal * (dot(v, onNormal) / nn);
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

Vec3 reflect(Vec3 direction, Vec3 normal) {
    Vec3 n = normalize(normal);
    return direction - n * (2.0f * dot(direction, n));
}

float angle(Vec3 from, Vec3 to) {
    if (from.length() < NORMALIZE_EPSILON || to.length() < NORMALIZE_EPSILON) return 0.0f;
    // atan2 keeps small angles accurate where acos of a dot product would not.
    return std::atan2(cross(from, to).length(), dot(from, to)) * RAD2DEG;
}

float angle(const Quat& a, const Quat& b) {
    Quat r = a.normalized().conjugate() * b.normalized();
    float s = Vec3{r.x, r.y, r.z}.length();
    return 2.0f * std::atan2(s, std::fabs(r.w)) * RAD2DEG;
}

// ---- scalars and interpolation ----

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Rgba lerp(Rgba a, Rgba b, float t) {
    t = clamp01(t);
    return {lerpUnclamped(a.r, b.r, t), lerpUnclamped(a.g, b.g, t), lerpUnclamped(a.b, b.b, t),
            lerpUnclamped(a.a, b.a, t)};
}

Quat lerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    float sign = dot(a, b) < 0 ? -1.0f : 1.0f;
    float s = 1.0f - t, u = t * sign;
    return Quat{a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u}.normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat qa = a.normalized(), qb = b.normalized();
    float d = dot(qa, qb);
    if (d < 0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    if (d > 0.9995f) return lerp(qa, qb, t);  // nearly equal: linear is exact enough
    float theta = std::acos(std::min(d, 1.0f));
    float sinTheta = std::sin(theta);
    float s = std::sin((1.0f - t) * theta) / sinTheta;
    float u = std::sin(t * theta) / sinTheta;
    return Quat{qa.x * s + qb.x * u, qa.y * s + qb.y * u, qa.z * s + qb.z * u, qa.w * s + qb.w * u}.normalized();
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    float la = a.length(), lb = b.length();
    if (la < NORMALIZE_EPSILON || lb < NORMALIZE_EPSILON) return lerpUnclamped(a, b, t);
    Vec3 da = a / la, db = b / lb;
    float len = lerpUnclamped(la, lb, t);
    float ang = angle(da, db);
    Vec3 axis = cross(da, db);
    if (axis.length() < 1e-6f) {
        if (dot(da, db) > 0) return da * len;
        axis = anyPerpendicular(da);  // opposite directions: any way round is as short
    }
    return Quat::angleAxis(ang * t, axis).rotate(da) * len;
}

float moveTowards(float current, float target, float maxDelta) {
    float d = target - current;
    if (std::fabs(d) <= maxDelta) return target;
    return current + (d > 0 ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.length();
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d * (maxDelta / len);
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float ang = angle(from, to);
    if (ang <= maxDegrees || ang == 0.0f) return to.normalized();
    if (maxDegrees <= 0.0f) return from.normalized();
    return slerp(from, to, maxDegrees / ang);
}

float deltaAngle(float current, float target) {
    float r = std::fmod(target - current, 360.0f);
    if (r <= -180.0f) r += 360.0f;
    else if (r > 180.0f) r -= 360.0f;
    return r;
}

// Absolute for values up to 1, relative beyond, so large coordinates still compare sensibly.
bool approximately(float a, float b, float epsilon) {
    float scaleBy = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= epsilon * scaleBy;
}

bool approximately(Vec3 a, Vec3 b, float epsilon) {
    float scaleBy = std::max({1.0f, a.length(), b.length()});
    return distance(a, b) <= epsilon * scaleBy;
}

bool sameRotation(const Quat& a, const Quat& b, float epsilon) {
    Quat qa = a.normalized(), qb = b.normalized();
    auto close = [&](float sign) {
        return std::fabs(qa.x - sign * qb.x) <= epsilon && std::fabs(qa.y - sign * qb.y) <= epsilon &&
               std::fabs(qa.z - sign * qb.z) <= epsilon && std::fabs(qa.w - sign * qb.w) <= epsilon;
    };
    return close(1.0f) || close(-1.0f);
}

}  // namespace mg
