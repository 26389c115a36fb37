/*
 * Stores a material's properties in separate maps for colours, floats and texture names, with a
 * default for reads of unset names. Access by id is turned into a name first, so both routes reach
 * the same entry.
 */
#include "platform/engine/Material.h"

#include "platform/engine/Shader.h"

namespace engine {

// Stores the main colour as "_Color", so HasProperty("_Color") is true from the start.
Material::Material(std::string name, Color color) : m_name(std::move(name)) { SetColor(color); }

std::shared_ptr<Material> Material::Create(std::string name, Color color, bool transparent) {
    auto material = std::make_shared<Material>(std::move(name), color);
    material->SetTransparent(transparent);
    return material;
}

// Looks at this material's own entries only: a float that GetFloat would take from the shader
// globals still reports false.
bool Material::HasProperty(const std::string& name) const {
    return m_colors.contains(name) || m_floats.contains(name) || m_textures.contains(name);
}

Color Material::GetColor(const std::string& name) const {
    const auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::white() : it->second;
}

void Material::SetColor(const std::string& name, Color value) { m_colors[name] = value; }

float Material::GetFloat(const std::string& name) const {
    const auto it = m_floats.find(name);
    // A value set here hides the global one, even when it is 0.
    return it == m_floats.end() ? Shader::GetGlobalFloat(name) : it->second;
}

void Material::SetFloat(const std::string& name, float value) { m_floats[name] = value; }

float Material::GetFloat(int propertyId) const { return GetFloat(Shader::PropertyName(propertyId)); }

void Material::SetFloat(int propertyId, float value) { SetFloat(Shader::PropertyName(propertyId), value); }

std::string Material::GetTexture(const std::string& name) const {
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? std::string() : it->second;
}

void Material::SetTexture(const std::string& name, std::string textureName) {
    m_textures[name] = std::move(textureName);
}

}  // namespace engine
