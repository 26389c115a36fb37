// Animates one float of a material by time, wrapping at a maximum: the material of a user-interface
// image (a copy of its own, made once) or a renderer's own material instance, so the shared one
// stays untouched.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class MeshRenderer;
}  // namespace engine

class cMaterialTimeProperty : public engine::Component {
public:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::MeshRenderer> m_Renderer;
    std::string m_PropertyName = "_MaterialTime";
    float m_TimeMax = 1;
    float m_CurrentTime = 0;
    float m_TimeMultiplier = 1;

    void Start() override;
    // Time += frame time x multiplier, less the maximum once when past it.
    void Update() override;

    const std::shared_ptr<engine::Material>& materialInstance() const { return m_MaterialInstance; }

private:
    std::shared_ptr<engine::Material> m_MaterialInstance;
    int m_MaterialPropertyNameID = 0;
};
