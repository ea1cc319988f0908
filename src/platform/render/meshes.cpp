/*
 * Generates the vertices, normals, texture coordinates and triangles of the built-in shapes in
 * code. The first call to builtinMeshData runs make for each mesh value and keeps the results in a
 * static list, which later calls only index. Each shape function feeds its own Builder, adding
 * vertices first and then joining them by the indices it got back, and finally takes the finished
 * mesh out. Winding is settled in the Builder from the vertex normals, so a shape has to get its
 * normals right but not its corner order.
 */
#include "platform/render/meshes.h"

#include <algorithm>
#include <cmath>

namespace mg {

namespace {

// Round meshes: fine enough that a ball rolling on a dome does not feel the facets much.
constexpr int SEGMENTS = 32;  // around the y axis; a multiple of 8, so CupRing reaches the corners
// Must stay even: ring RINGS / 2 has to fall exactly on the equator, where roundSolid splits a
// capsule.
constexpr int RINGS = 16;     // pole to pole
constexpr float CUP_RADIUS = 0.25f;
constexpr float CUP_DEPTH = 0.5f;

// Vertices are not merged, so one position can be added several times with different normals or
// texture coordinates, which is what keeps edges sharp and seams clean.
class Builder {
public:
    explicit Builder(bool convex) { m_mesh.convex = convex; }

    // The normal may come in at any length but zero, since it is normalized here. The three arrays
    // grow together, so the returned index is good for all of them.
    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        m_mesh.positions.push_back(p);
        m_mesh.normals.push_back(normalize(n));
        m_mesh.uvs.push_back(uv);
        return static_cast<uint32_t>(m_mesh.positions.size() - 1);
    }
    // Adds a, b, c as a triangle facing along the vertices' normals, whichever order they come in.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = m_mesh.positions;
        Vec3 facing = cross(p[b] - p[a], p[c] - p[a]);
        Vec3 n = m_mesh.normals[a] + m_mesh.normals[b] + m_mesh.normals[c];
        // The limit is on the squared cross product, so it drops triangles of area below about
        // 5e-8. They go before the winding test because their facing is mostly rounding error.
        if (facing.sqrLength() < 1e-14f) return;  // a sliver at a pole
        if (dot(facing, n) < 0) std::swap(b, c);
        m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
    }
    // Corners go in order around the quad, which is cut along a-c. Where two neighbouring corners
    // coincide, as at a pole, one half is dropped as a sliver and the other still closes the
    // surface.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat face from corners in order around it, all with normal n.
    void flatFace(std::initializer_list<Vec3> corners, Vec3 n, std::initializer_list<Vec2> uvs) {
        // Needs at least as many uvs as corners, as the iterator is not checked. The fan from the
        // first corner suits convex faces only: four corners give 0,1,2 and 0,2,3.
        std::vector<uint32_t> ids;
        auto uv = uvs.begin();
        for (Vec3 c : corners) ids.push_back(vertex(c, n, *uv++));
        for (size_t i = 1; i + 1 < ids.size(); ++i) triangle(ids[0], ids[i], ids[i + 1]);
    }
    MeshData take() { return std::move(m_mesh); }

private:
    MeshData m_mesh;
};

// Unit direction in the xz plane, returned as x and y: segment 0 is +x and segment 8 is +z.
// Segment SEGMENTS comes back round to +x.
Vec2 around(int segment) {
    float a = 2 * PI * static_cast<float>(segment) / SEGMENTS;
    return {std::cos(a), std::sin(a)};
}

// Each face adds its own four vertices, 24 in all, so normals are not shared across an edge.
MeshData cube() {
    Builder b(true);
    const std::initializer_list<Vec2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float h = 0.5f;
    b.flatFace({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, Vec3::right(), uv);
    b.flatFace({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, Vec3::left(), uv);
    b.flatFace({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, Vec3::up(), uv);
    b.flatFace({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, Vec3::down(), uv);
    b.flatFace({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, Vec3::forward(), uv);
    b.flatFace({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, Vec3::back(), uv);
    return b.take();
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by `stretch`: a
// sphere at 0, a capsule's hemispheres and side otherwise.
MeshData roundSolid(float stretch) {
    Builder b(true);
    std::vector<std::vector<uint32_t>> rings;
    auto addRing = [&](float polar, float shift, float v) {
        std::vector<uint32_t> ring;
        // The last vertex repeats the first position with u = 1. Without it the closing segment
        // would run the texture backwards from 31/32 to 0.
        for (int s = 0; s <= SEGMENTS; ++s) {
            Vec2 c = around(s);
            Vec3 n{std::sin(polar) * c.x, std::cos(polar), std::sin(polar) * c.y};
            // The shift moves the position but not the normal, so a capsule's ends are shaded as
            // true hemispheres.
            ring.push_back(b.vertex(n * 0.5f + Vec3(0, shift, 0), n, {static_cast<float>(s) / SEGMENTS, v}));
        }
        rings.push_back(std::move(ring));
    };
    for (int r = 0; r <= RINGS; ++r) {
        float polar = PI * static_cast<float>(r) / RINGS;
        float v = 1 - static_cast<float>(r) / RINGS;
        // With stretch 0.5 the equators lie at y = 0.5 and -0.5 and the poles at 1 and -1. Both
        // equators have the same v, so the side repeats one row of the texture. A sphere needs
        // just one equator.
        if (stretch > 0 && r == RINGS / 2) {
            addRing(polar, stretch, v);  // the side runs between these two equators
            addRing(polar, -stretch, v);
        } else {
            addRing(polar, r < RINGS / 2 ? stretch : -stretch, v);
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < SEGMENTS; ++s) {
            auto i = static_cast<size_t>(s);
            b.quad(rings[r][i], rings[r][i + 1], rings[r + 1][i + 1], rings[r + 1][i]);
        }
    return b.take();
}

// Radius 0.5, from y = -1 to 1. Rim points are added once for the cap and once for the side, so
// the edge between them stays sharp.
MeshData cylinder() {
    Builder b(true);
    std::vector<uint32_t> top, bottom, sideTop, sideBottom;
    uint32_t topCentre = b.vertex({0, 1, 0}, Vec3::up(), {0.5f, 0.5f});
    uint32_t bottomCentre = b.vertex({0, -1, 0}, Vec3::down(), {0.5f, 0.5f});
    for (int s = 0; s <= SEGMENTS; ++s) {
        Vec2 c = around(s);
        Vec3 rim{c.x * 0.5f, 0, c.y * 0.5f};
        Vec2 capUv{0.5f + c.x * 0.5f, 0.5f + c.y * 0.5f};
        float u = static_cast<float>(s) / SEGMENTS;
        top.push_back(b.vertex(rim + Vec3(0, 1, 0), Vec3::up(), capUv));
        bottom.push_back(b.vertex(rim - Vec3(0, 1, 0), Vec3::down(), capUv));
        sideTop.push_back(b.vertex(rim + Vec3(0, 1, 0), {c.x, 0, c.y}, {u, 1}));
        sideBottom.push_back(b.vertex(rim - Vec3(0, 1, 0), {c.x, 0, c.y}, {u, 0}));
    }
    for (size_t s = 0; s < SEGMENTS; ++s) {
        b.triangle(topCentre, top[s], top[s + 1]);
        b.triangle(bottomCentre, bottom[s], bottom[s + 1]);
        b.quad(sideBottom[s], sideBottom[s + 1], sideTop[s + 1], sideTop[s]);
    }
    return b.take();
}

MeshData plane() {
    Builder b(false);
    const float h = 0.5f;
    b.flatFace({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}, Vec3::up(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    return b.take();
}

MeshData wedge() {
    Builder b(true);
    const float h = 0.5f;
    const std::initializer_list<Vec2> uv4 = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::initializer_list<Vec2> uv3 = {{0, 0}, {1, 0}, {1, 1}};
    b.flatFace({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, Vec3::down(), uv4);
    b.flatFace({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, Vec3::forward(), uv4);
    // The slope rises from the bottom edge at -z to the top edge at +z; its normal is given
    // unnormalized and vertex scales it.
    b.flatFace({{-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}}, Vec3(0, 1, -1), uv4);
    b.flatFace({{h, -h, -h}, {h, -h, h}, {h, h, h}}, Vec3::right(), uv3);
    b.flatFace({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, Vec3::left(), uv3);
    return b.take();
}

// A unit square at y = 0 with a round hole, and a wall going down from the hole by CUP_DEPTH. It
// has no floor.
MeshData cupRing() {
    Builder b(false);
    std::vector<uint32_t> inner, outer, wallTop, wallBottom;
    for (int s = 0; s <= SEGMENTS; ++s) {
        Vec2 c = around(s);
        // The square's edge in the same direction; every eighth segment lands on a corner.
        float toEdge = 0.5f / std::max(std::fabs(c.x), std::fabs(c.y));
        Vec3 in{c.x * CUP_RADIUS, 0, c.y * CUP_RADIUS};
        // At segment 4 both parts of c are about 0.707, so toEdge is 0.707 and the point is the
        // corner (0.5, 0, 0.5). At segment 0 it is 0.5, giving the edge's middle.
        Vec3 out{c.x * toEdge, 0, c.y * toEdge};
        inner.push_back(b.vertex(in, Vec3::up(), {in.x + 0.5f, in.z + 0.5f}));
        outer.push_back(b.vertex(out, Vec3::up(), {out.x + 0.5f, out.z + 0.5f}));
        // The wall faces into the cup, where the ball is.
        float u = static_cast<float>(s) / SEGMENTS;
        wallTop.push_back(b.vertex(in, {-c.x, 0, -c.y}, {u, 1}));
        wallBottom.push_back(b.vertex(in - Vec3(0, CUP_DEPTH, 0), {-c.x, 0, -c.y}, {u, 0}));
    }
    for (size_t s = 0; s < SEGMENTS; ++s) {
        b.quad(inner[s], outer[s], outer[s + 1], inner[s + 1]);
        b.quad(wallTop[s], wallTop[s + 1], wallBottom[s + 1], wallBottom[s]);
    }
    return b.take();
}

// Uses the same radius and segments as the hole in cupRing, so the two outlines match point for
// point.
MeshData cupDisc() {
    Builder b(false);
    uint32_t centre = b.vertex({0, 0, 0}, Vec3::up(), {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int s = 0; s <= SEGMENTS; ++s) {
        Vec2 c = around(s);
        rim.push_back(b.vertex({c.x * CUP_RADIUS, 0, c.y * CUP_RADIUS}, Vec3::up(),
                               {0.5f + c.x * 0.5f, 0.5f + c.y * 0.5f}));
    }
    for (size_t s = 0; s < SEGMENTS; ++s) b.triangle(centre, rim[s], rim[s + 1]);
    return b.take();
}

MeshData make(BuiltinMesh mesh) {
    switch (mesh) {
        case BuiltinMesh::Cube: return cube();
        case BuiltinMesh::Sphere: return roundSolid(0);
        case BuiltinMesh::Cylinder: return cylinder();
        case BuiltinMesh::Capsule: return roundSolid(0.5f);
        case BuiltinMesh::Plane: return plane();
        case BuiltinMesh::Wedge: return wedge();
        case BuiltinMesh::CupRing: return cupRing();
        case BuiltinMesh::CupDisc: return cupDisc();
    }
    // Reached only by a value outside the enumerators.
    return cube();
}

}  // namespace

// The list is indexed by the enum's value without a check, so values must run from 0 and stay
// below the number of names. The reference stays valid because the list is static and not changed
// after it is built.
const MeshData& builtinMeshData(BuiltinMesh mesh) {
    static const auto all = [] {
        std::vector<MeshData> meshes;
        for (size_t i = 0; i < builtinMeshNames().size(); ++i) meshes.push_back(make(static_cast<BuiltinMesh>(i)));
        return meshes;
    }();
    return all[static_cast<size_t>(mesh)];
}

}  // namespace mg
