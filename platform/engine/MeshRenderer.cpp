/*
 * Keeps a renderer's material non-null and turns it from shared to private on the first call of
 * material(), so edits made through that call do not reach other renderers.
 */
#include "platform/engine/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveType mesh_, std::shared_ptr<Material> material)
    : Component(RenderRole::Mesh), mesh(mesh_) {
    SetSharedMaterial(std::move(material));
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = material ? std::move(material) : std::make_shared<Material>();
    // Ends private ownership, so the next material() call copies again.
    m_instanced = false;
}

Material& MeshRenderer::material() {
    if (!m_instanced) {
        auto copy = std::make_shared<Material>(*m_material);
        copy->SetName(m_material->name() + " (Instance)");
        m_material = std::move(copy);
        m_instanced = true;
    }
    return *m_material;
}

}  // namespace engine
