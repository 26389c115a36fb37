// Fits a directional light's shadow projection for one camera around a chosen volume (a sphere, or
// a box given by the object's scale) instead of the camera's view, so the shadows of what matters
// get the whole shadow map. Its object's position places the volume; it takes part while enabled.
#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Light.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ref.h"

class ShadowFrustumProxy : public engine::Component {
public:
    enum class ProxyType { SPHERE = 0, CUBOID = 1 };

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Light> m_Light;
    ProxyType m_Shape = ProxyType::SPHERE;
    engine::Color m_GizmoColour{0, 0, 0, 1};  // editor display only
    float m_Radius = 10;

    void OnEnable() override;
    void OnDisable() override;

    void RegisterShadowFrustum();
    // Recentres the cascade's view on the volume at the same distance from the light, and fits the
    // orthographic projection to the volume; both matrices are changed in place.
    void ManipulateProjection(engine::Matrix4x4& viewMtx, engine::Matrix4x4& projMtx) const;
};
