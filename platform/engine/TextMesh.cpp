#include "platform/engine/TextMesh.h"

namespace engine {

const std::shared_ptr<Material>& TextMesh::material() {
    if (!m_material) m_material = Material::Create("Font Material", color, true);
    m_material->SetColor(color);
    return m_material;
}

}  // namespace engine
