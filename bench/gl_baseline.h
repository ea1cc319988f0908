// What the GL baselines share: column-major matrices built the way the renderer builds them,
// and the built-in meshes uploaded in the renderer's vertex layout.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/math.h"
#include "platform/render/meshes.h"

namespace glbase {

using Mat4 = std::array<float, 16>;

// Column-major storage, as GL reads it: the four values of a column lie next to each other, so row
// 0, column 3 (the x of a translation) is element 3 * 4 + 0 = 12.
inline float& at(Mat4& m, int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
inline float at(const Mat4& m, int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }

inline Mat4 identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// The product applies b first and then a to a column vector. The sums build up in a zeroed matrix
// of their own, so a result may be assigned back over either input.
inline Mat4 multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) at(r, i, j) += at(a, i, k) * at(b, k, j);
    return r;
}

// Scales, then rotates, then moves: each of the first three columns is a rotated axis times its
// scale, and the fourth is the position.
inline Mat4 trs(mg::Vec3 p, const mg::Quat& q, mg::Vec3 s) {
    const mg::Vec3 axes[3] = {q * mg::Vec3::right() * s.x, q * mg::Vec3::up() * s.y, q * mg::Vec3::forward() * s.z};
    Mat4 r = identity();
    for (int c = 0; c < 3; ++c) {
        at(r, 0, c) = axes[c].x;
        at(r, 1, c) = axes[c].y;
        at(r, 2, c) = axes[c].z;
    }
    at(r, 0, 3) = p.x;
    at(r, 1, 3) = p.y;
    at(r, 2, 3) = p.z;
    return r;
}

// The inverse of a camera's pose without a general inversion: the axes go in as rows, which undoes
// the rotation only while q is of unit length. A point d ahead of the eye comes out at z = +d.
inline Mat4 view(mg::Vec3 eye, const mg::Quat& q) {
    const mg::Vec3 axes[3] = {q * mg::Vec3::right(), q * mg::Vec3::up(), q * mg::Vec3::forward()};
    Mat4 v = identity();
    for (int r = 0; r < 3; ++r) {
        at(v, r, 0) = axes[r].x;
        at(v, r, 1) = axes[r].y;
        at(v, r, 2) = axes[r].z;
        at(v, r, 3) = -dot(axes[r], eye);
    }
    return v;
}

// Depth grows forwards here, so w takes +z. With near 1 and far 3 the z row is 2z - 3: z = 1 gives
// -1 / 1 = -1 and z = 3 gives 3 / 3 = 1, GL's clip range. The two distances must differ.
inline Mat4 perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    const float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    Mat4 p{};
    at(p, 0, 0) = f / aspect;
    at(p, 1, 1) = f;
    at(p, 2, 2) = (farZ + nearZ) / (farZ - nearZ);
    at(p, 2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    at(p, 3, 2) = 1;
    return p;
}

// Plain GL names with no destructor: copies share the same objects, and freeMeshes releases them.
struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

// Every built-in mesh, interleaved position, normal, uv; by BuiltinMesh.
inline std::vector<Mesh> uploadMeshes() {
    std::vector<Mesh> meshes(mg::builtinMeshNames().size());
    for (size_t k = 0; k < meshes.size(); ++k) {
        const mg::MeshData& data = mg::builtinMeshData(static_cast<mg::BuiltinMesh>(k));
        std::vector<float> vertices;
        for (size_t i = 0; i < data.positions.size(); ++i)
            vertices.insert(vertices.end(),
                            {data.positions[i].x, data.positions[i].y, data.positions[i].z, data.normals[i].x,
                             data.normals[i].y, data.normals[i].z, data.uvs[i].x, data.uvs[i].y});
        Mesh& m = meshes[k];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        // The vertex array records this binding, so it must be bound already.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        // Byte offsets into a 32-byte vertex: the normal starts at 12, the uv at 24.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        m.count = static_cast<GLsizei>(data.indices.size());
    }
    // Unbound so that a later index buffer binding cannot change the last mesh.
    glBindVertexArray(0);
    return meshes;
}

inline void freeMeshes(std::vector<Mesh>& meshes) {
    for (Mesh& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    // Emptied so that deleted names are not used or deleted again.
    meshes.clear();
}

}  // namespace glbase
