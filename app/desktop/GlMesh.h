// One primitive mesh on the GPU: its vertex array, buffers and index count.
#pragma once

#include "app/desktop/Gl.h"
#include "app/desktop/PrimitiveMesh.h"

namespace app::desktop {

class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;

private:
    GLuint m_vao = 0, m_vbo = 0, m_ebo = 0;
    GLsizei m_count = 0;
};

}  // namespace app::desktop
