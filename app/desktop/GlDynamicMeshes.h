// The GPU copies of the meshes built at run time: one vertex array per mesh, uploaded again only
// when the mesh's version changed, and dropped once nothing draws the mesh any more.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/desktop/Gl.h"
#include "platform/engine/Mesh.h"

namespace app::desktop {

class GlDynamicMeshes {
public:
    GlDynamicMeshes() = default;
    ~GlDynamicMeshes();
    GlDynamicMeshes(const GlDynamicMeshes&) = delete;
    GlDynamicMeshes& operator=(const GlDynamicMeshes&) = delete;

    // Draws the mesh's triangles (positions, vertex colours in attribute 3, texture coordinates).
    void Draw(const std::shared_ptr<const engine::Mesh>& mesh);
    // Frees the copies of meshes that are gone.
    void EndFrame();

private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        std::uint64_t version = ~std::uint64_t{0};
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    void Upload(const engine::Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<const engine::Mesh*, Entry> m_entries;
};

}  // namespace app::desktop
