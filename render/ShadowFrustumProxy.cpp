/*
 * Enters itself in the ShadowUtils registry while enabled, and is called back from there to refit
 * a cascade's matrices.
 */
#include "render/ShadowFrustumProxy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "render/ShadowUtils.h"

void ShadowFrustumProxy::OnEnable() { RegisterShadowFrustum(); }

void ShadowFrustumProxy::OnDisable() { ShadowUtils::UnregisterShadowFrustumProxy(this); }

void ShadowFrustumProxy::RegisterShadowFrustum() { ShadowUtils::RegisterShadowFrustumProxy(this); }

void ShadowFrustumProxy::ManipulateProjection(engine::Matrix4x4& viewMtx, engine::Matrix4x4& projMtx) const {
    if (!m_Light) return;
    // This column is -(R * eye) and a rotation keeps lengths, so its magnitude is the old eye's
    // distance from the world origin.
    const engine::Vector3 translation{viewMtx(0, 3), viewMtx(1, 3), viewMtx(2, 3)};
    const float d = translation.magnitude();
    const engine::Vector3 eye = transform().position() - m_Light->transform().forward() * d;
    // -(R * eye) with R the view's rotation part.
    for (int row = 0; row < 3; ++row)
        viewMtx(row, 3) = -(viewMtx(row, 0) * eye.x + viewMtx(row, 1) * eye.y + viewMtx(row, 2) * eye.z);
    if (m_Shape == ProxyType::SPHERE) {
        const float r = m_Radius;
        // The volume's centre lies at depth d: with d 50 and radius 10, the planes are 40 and 60.
        projMtx = engine::Matrix4x4::Ortho(-r, r, -r, r, d - r, d + r);
        return;
    }
    // The scale gives half extents along the light view's axes; the object's own rotation plays no
    // part.
    const engine::Vector3 s = transform().localScale;
    projMtx = engine::Matrix4x4::Ortho(-s.x, s.x, -s.y, s.y, d - s.z, d + s.z);
}
