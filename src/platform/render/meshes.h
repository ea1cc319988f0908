// The geometry of the built-in meshes (their shapes and sizes are listed in core/meshes.h),
// shared by mesh colliders and renderers so that what collides is what is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "core/math.h"
#include "core/meshes.h"

namespace mg {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // unit length, one per position
    std::vector<Vec2> uvs;      // 0..1, one per position
    // Triangles, three indices each, wound so that cross(b - a, c - a) points the way the
    // face's normals do.
    std::vector<uint32_t> indices;
    // The surface bounds a convex solid (the flat and hollow meshes do not).
    bool convex = false;
};

// Built once, on first use, and never changed.
const MeshData& builtinMeshData(BuiltinMesh mesh);

}  // namespace mg
