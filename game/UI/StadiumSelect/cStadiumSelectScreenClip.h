// Keeps the stadium list's 3D figures inside the scroll view: every clipping material below it is
// told the view's edges in clip space, measured from the centre, and how soft the cut is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Material;
class RectTransform;
}  // namespace engine

class cStadiumSelectScreenClip : public engine::Component {
public:
    engine::Ref<engine::RectTransform> m_RectTransform;
    // The canvas rectangle of the interface holder.
    engine::Ref<engine::RectTransform> m_CanvasTransform;
    // Shaders that read the clip values.
    std::vector<std::string> m_ClipShaders;
    std::vector<std::shared_ptr<engine::Material>> m_Materials;
    float m_ClipWidth = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void CollectMaterials();
};
