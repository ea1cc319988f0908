/*
 * Folds a frame's inputs into one 64-bit number. frameSignature feeds size and quality, then the
 * world if there is one, then the draw list, through a single FrameHash whose running state makes
 * the order of values count. An input that affects the picture but is not fed in here can change
 * without changing the result.
 */
#include "platform/render/frame_signature.h"

#include "core/render.h"
#include "core/scene_object.h"
#include "platform/render/world.h"

namespace mg {

void FrameHash::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        m_hash ^= p[i];
        m_hash *= 1099511628211ull;
    }
}

void FrameHash::text(const std::string& s) {
    // The length goes in first, so "ab" then "c" feeds different bytes from "a" then "bc".
    value(s.size());
    bytes(s.data(), s.size());
}

uint64_t frameSignature(const RenderWorld* world, const DrawList& screen, int width, int height,
                        RenderQuality quality) {
    FrameHash h;
    h.value(width);
    h.value(height);
    h.value(quality.antiAliasing);
    h.value(quality.resolutionScale);
    h.value(quality.shadows);
    if (world) {
        h.colour(world->ambient());
        if (const Camera* c = world->mainCamera()) {
            // The 1 or 0 records whether a camera's fields follow.
            h.value(1);
            h.vec(c->object().position());
            h.quat(c->object().rotation());
            h.value(c->fieldOfView);
            h.value(c->nearClipPlane);
            h.value(c->farClipPlane);
            h.colour(c->backgroundColor);
            h.colour(c->skyColor);
        } else {
            h.value(0);
        }
        if (const Light* sun = world->sun()) {
            h.quat(sun->object().rotation());
            h.value(sun->intensity);
            h.colour(sun->color);
        }
        // The count marks how many renderer records follow; their order counts too, so the same
        // renderers listed differently give another result.
        h.value(world->renderers().size());
        for (const MeshRenderer* r : world->renderers()) {
            const SceneObject& o = r->object();
            const Material& m = r->material();
            h.value(r->mesh);
            h.vec(o.position());
            h.quat(o.rotation());
            h.vec(o.lossyScale());
            h.text(m.shader.name());
            h.colour(m.color);
            h.text(m.texture.name);
            h.vec(m.textureScale);
        }
    }
    h.value(screen.size());
    for (const DrawCommand& c : screen) {
        h.value(c.kind);
        h.rect(c.rect);
        h.colour(c.color);
        // Only the fields belonging to the kind are fed in; the kind itself, hashed above, tells
        // the two layouts apart.
        if (c.kind == DrawKind::Quad) {
            h.text(c.texture);
            h.rect(c.uv);
        } else {
            h.text(c.text);
            h.text(c.font);
            h.value(c.fontSize);
            h.value(c.alignment);
        }
    }
    return h.result();
}

}  // namespace mg
