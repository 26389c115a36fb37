/*
 * Builds the text's material and shared string on demand and keeps both between calls.
 */
#include "platform/engine/TextMesh.h"

namespace engine {

const std::shared_ptr<Material>& TextMesh::material() {
    if (!m_material) m_material = Material::Create("Font Material", color, true);
    // The colour is a plain public field, so it is copied over on each call.
    m_material->SetColor(color);
    return m_material;
}

const std::shared_ptr<const std::string>& TextMesh::sharedText() {
    if (!m_sharedText || *m_sharedText != text) m_sharedText = std::make_shared<const std::string>(text);
    return m_sharedText;
}

}  // namespace engine
