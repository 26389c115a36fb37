#include "modules/Helpers/Rendering/cScissorHelper.h"

#include "modules/UI/cSafeRegionHelper.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "render/CameraRenderData.h"

void cScissorHelper::Awake() { m_RectTransform = gameObject().GetComponent<engine::RectTransform>(); }

void cScissorHelper::OnEnable() {
    m_FullyAdjusted = cSafeRegionHelper::FullyAdjusted.Connect([this] { UpdateClipping(); });
}

void cScissorHelper::OnDisable() {
    m_FullyAdjusted.Reset();
    if (m_CameraData && m_RectTransform) m_CameraData->verticalClipping().Unregister(m_RectTransform.get());
}

void cScissorHelper::UpdateClipping() {
    if (!m_CameraData || !m_RectTransform) return;
    const engine::Canvas* canvas = m_RectTransform->rootCanvas();
    if (!canvas) return;
    m_TransformCorners = m_RectTransform->GetWorldCorners();
    // A top bar's inner edge is its bottom, a bottom bar's its top (corners: bottom-left, top-left, ...).
    const engine::Vector3 corner = m_TransformCorners[m_TopEdge ? 0 : 1];
    // The canvas maps through the camera it faces, the interface camera.
    const float y = canvas->WorldToScreenPoint(corner).y;
    m_CameraData->verticalClipping().Register(m_RectTransform.get(), m_TopEdge ? y + m_Overlap : y - m_Overlap,
                                              m_TopEdge);
}
