// A fingerprint of everything a frame submits to the screen: the main camera, the sun and the
// ambient light, every live renderer's mesh, pose and material, the screen's draw list, and
// the frame's size and quality. Two frames with the same fingerprint draw the same pixels, so
// the window draws a frame only when its fingerprint differs from the last one it drew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/math.h"
#include "platform/render/gl_renderer.h"
#include "platform/ui/draw_list.h"

namespace mg {

class RenderWorld;

// 64-bit FNV-1a over the bytes of the values fed in, in order.
class FrameHash {
public:
    void bytes(const void* data, size_t size);
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string& s);
    void vec(Vec2 v) {
        value(v.x);
        value(v.y);
    }
    void vec(Vec3 v) {
        value(v.x);
        value(v.y);
        value(v.z);
    }
    void quat(const Quat& q) {
        value(q.x);
        value(q.y);
        value(q.z);
        value(q.w);
    }
    void colour(Rgba c) {
        value(c.r);
        value(c.g);
        value(c.b);
        value(c.a);
    }
    void rect(const ScreenRect& r) {
        value(r.x);
        value(r.y);
        value(r.width);
        value(r.height);
    }
    uint64_t result() const { return m_hash; }

private:
    uint64_t m_hash = 1469598103934665603ull;
};

// The world may be null (nothing 3D to draw).
uint64_t frameSignature(const RenderWorld* world, const DrawList& screen, int width, int height, RenderQuality quality);

}  // namespace mg
