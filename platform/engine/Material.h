// How a surface looks: a main colour and named properties (colours, floats, texture names) that
// shaders and the game read by name ("_Color", "_skin", "_OnFire"), and where it sorts when drawn.
// A material is shared by every renderer that holds it; MeshRenderer::material() makes the
// renderer its own copy, so a change there touches that renderer only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace engine {

class Material {
public:
    // Render queues: up to kLastOpaqueQueue, geometry draws first and front to back; above it, back
    // to front with blending.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kAlphaTestQueue = 2450;
    static constexpr int kLastOpaqueQueue = 2500;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string name = "Default-Material", Color color = Color::white());
    static std::shared_ptr<Material> Create(std::string name, Color color, bool transparent = false);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }

    bool HasProperty(const std::string& name) const;
    // Unset names read as white, the global shader float (0 when none) and "".
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color value);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // By a property id (Shader::PropertyToID).
    float GetFloat(int propertyId) const;
    void SetFloat(int propertyId, float value);
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    std::string GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::string textureName);

    // The shader's name; swapping it on a shared material changes every renderer holding it.
    const std::string& shader() const { return m_shader; }
    void SetShader(std::string shader) { m_shader = std::move(shader); }

    int renderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int queue) { m_renderQueue = queue; }
    bool transparent() const { return m_renderQueue > kLastOpaqueQueue; }
    void SetTransparent(bool value) { m_renderQueue = value ? kTransparentQueue : kGeometryQueue; }

    const std::map<std::string, Color>& colors() const { return m_colors; }
    const std::map<std::string, float>& floats() const { return m_floats; }
    const std::map<std::string, std::string>& textures() const { return m_textures; }

private:
    std::string m_name;
    std::string m_shader = "Standard";
    std::map<std::string, Color> m_colors;
    std::map<std::string, float> m_floats;
    std::map<std::string, std::string> m_textures;
    int m_renderQueue = kGeometryQueue;
};

}  // namespace engine
