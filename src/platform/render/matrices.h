// The renderer's matrices: 4×4 column-major, as GL takes them, in the world's own left-handed
// axes (+x right, +y up, +z forward), so nothing is mirrored on the way to the screen.
// Only the renderer draws with them; game code works in core/math.h's vectors and rotations.
#pragma once

#include <cmath>

#include "core/math.h"

namespace mg {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
};

// A normal matrix, 3×3 column-major.
struct Mat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// Translation, rotation, then scale: the object's world matrix.
inline Mat4 trs(Vec3 p, const Quat& q, Vec3 s) {
    Vec3 axes[3] = {q * Vec3::right() * s.x, q * Vec3::up() * s.y, q * Vec3::forward() * s.z};
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = p.x;
    r.at(1, 3) = p.y;
    r.at(2, 3) = p.z;
    return r;
}

// The normal matrix of rotation × scale, which is rotation × inverse scale (a zero scale
// gives a zero axis).
inline Mat3 normalMatrix(const Quat& q, Vec3 s) {
    auto inv = [](float v) { return std::abs(v) > 1e-12f ? 1.0f / v : 0.0f; };
    Vec3 axes[3] = {q * Vec3::right() * inv(s.x), q * Vec3::up() * inv(s.y), q * Vec3::forward() * inv(s.z)};
    Mat3 n;
    for (int c = 0; c < 3; ++c) {
        n.m[c * 3 + 0] = axes[c].x;
        n.m[c * 3 + 1] = axes[c].y;
        n.m[c * 3 + 2] = axes[c].z;
    }
    return n;
}

// Into a frame whose axes are `axes` (its rows), then moved by `offset` in that frame.
inline Mat4 basisMatrix(const Vec3 (&axes)[3], Vec3 offset) {
    const float by[3] = {offset.x, offset.y, offset.z};
    Mat4 v;
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = axes[r].x;
        v.at(r, 1) = axes[r].y;
        v.at(r, 2) = axes[r].z;
        v.at(r, 3) = by[r];
    }
    return v;
}

// World to camera space: the camera at the origin looking along +z with +y up.
inline Mat4 viewMatrix(Vec3 eye, const Quat& q) {
    const Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    return basisMatrix(axes, {-dot(axes[0], eye), -dot(axes[1], eye), -dot(axes[2], eye)});
}

// Camera space to clip space: depth -1 at `nearZ`, 1 at `farZ`.
inline Mat4 perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    Mat4 p;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1;
    p.at(3, 3) = 0;
    return p;
}

// A box `side` wide and high about the view's axis, from `nearZ` to `farZ` along it, to clip
// space.
inline Mat4 orthographic(float side, float nearZ, float farZ) {
    Mat4 o;
    o.at(0, 0) = 2 / side;
    o.at(1, 1) = 2 / side;
    o.at(2, 2) = 2 / (farZ - nearZ);
    o.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return o;
}

// Clip space's -1..1 to a texture's 0..1, depth included.
inline Mat4 clipToTexture() {
    Mat4 t;
    for (int i = 0; i < 3; ++i) {
        t.at(i, i) = 0.5f;
        t.at(i, 3) = 0.5f;
    }
    return t;
}

}  // namespace mg
