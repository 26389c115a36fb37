/*
 * Keeps a vertex buffer and an index buffer on the GPU for each mesh drawn, keyed by the mesh's
 * address, with a weak pointer to tell whether it is still the same mesh. Draw compares versions,
 * has Upload rebuild the contents when they differ, and then issues the triangles; EndFrame drops
 * the entries whose mesh has been destroyed. All of it, the destructor included, needs the OpenGL
 * context current.
 */
#include "app/desktop/GlDynamicMeshes.h"

#include <cstddef>
#include <vector>

namespace app::desktop {

namespace {

struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
};

}  // namespace

GlDynamicMeshes::~GlDynamicMeshes() {
    for (auto& [key, entry] : m_entries) Free(entry);
}

void GlDynamicMeshes::Free(Entry& entry) {
    glDeleteBuffers(1, &entry.ebo);
    glDeleteBuffers(1, &entry.vbo);
    glDeleteVertexArrays(1, &entry.vao);
}

void GlDynamicMeshes::Upload(const engine::Mesh& mesh, Entry& entry) {
    // The objects and the attribute layout are made once; later uploads replace only the buffers'
    // contents, even when the entry passes to another mesh.
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glBindVertexArray(entry.vao);
        glGenBuffers(1, &entry.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        glGenBuffers(1, &entry.ebo);
        // The vertex array records this binding, so it must be made while the array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glDisableVertexAttribArray(1);  // no normals: drawn unlit
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    }
    const auto& positions = mesh.vertices();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Texture coordinates or colours may be fewer than the positions: the vertices left over
        // get (0, 0) and white.
        const engine::Vector2 uv = i < mesh.uv().size() ? mesh.uv()[i] : engine::Vector2{};
        const engine::Color c = i < mesh.colors().size() ? mesh.colors()[i] : engine::Color::white();
        vertices[i] = {{positions[i].x, positions[i].y, positions[i].z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    // Whole triangles whose corners all exist, as the frame record's own meshes.
    std::vector<std::uint32_t> indices;
    const auto& triangles = mesh.triangles();
    // Seven indices give two triangles and the last index is ignored. With 4 vertices, a triangle
    // (0, 1, 4) is dropped whole, as is one with a negative index.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        bool valid = true;
        for (std::size_t k = 0; k < 3; ++k)
            valid = valid && triangles[t + k] >= 0 && static_cast<std::size_t>(triangles[t + k]) < positions.size();
        if (!valid) continue;
        for (std::size_t k = 0; k < 3; ++k) indices.push_back(static_cast<std::uint32_t>(triangles[t + k]));
    }
    glBindVertexArray(entry.vao);
    // Unlike the index buffer, this binding does not come with the vertex array, so it is made
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    entry.count = static_cast<GLsizei>(indices.size());
    entry.version = mesh.version();
}

void GlDynamicMeshes::Draw(const std::shared_ptr<const engine::Mesh>& mesh) {
    Entry& entry = m_entries[mesh.get()];
    // The same address may now hold another mesh: start that one afresh.
    if (entry.mesh.lock() != mesh) {
        entry.mesh = mesh;
        // The largest value forces an upload even when the new mesh's version equals the old
        // one's.
        entry.version = ~std::uint64_t{0};
    }
    if (entry.version != mesh->version()) Upload(*mesh, entry);
    if (entry.count == 0) return;
    glBindVertexArray(entry.vao);
    glDrawElements(GL_TRIANGLES, entry.count, GL_UNSIGNED_INT, nullptr);
}

void GlDynamicMeshes::EndFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.mesh.expired()) {
            // The entry holds the only record of these GL names, so they are freed before it is
            // erased.
            Free(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app::desktop
