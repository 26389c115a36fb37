// Feeds the interface camera's clip lines from a top or bottom bar: once the safe-region layout of
// a frame is final, the bar's inner edge (plus an overlap) becomes the camera's clip height, so the
// scene is not drawn under the bar. It listens while enabled and withdraws its line when disabled.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class RectTransform;
}
class CameraRenderData;

class cScissorHelper : public engine::Component {
public:
    bool m_TopEdge = true;
    // Screen pixels past the bar's edge.
    float m_Overlap = 1;
    engine::Ref<CameraRenderData> m_CameraData;
    engine::Ref<engine::RectTransform> m_RectTransform;
    std::array<engine::Vector3, 4> m_TransformCorners{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Registers the bar's edge with the camera's clip lines.
    void UpdateClipping();

private:
    engine::Subscription m_FullyAdjusted;
};
