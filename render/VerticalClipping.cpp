/*
 * Keeps one bar and its height for each edge, and refreshes m_Any after each change so the
 * pipeline can skip cameras without bars.
 */
#include "render/VerticalClipping.h"

#include "platform/engine/Application.h"
#include "platform/engine/RectTransform.h"

void VerticalClipping::Register(engine::RectTransform* rect, float height, bool clipTop) {
    if (clipTop) {
        m_TopTransform = rect;
        m_TopHeight = height;
    } else {
        m_BottomTransform = rect;
        m_BottomHeight = height;
    }
    UpdateAny();
}

void VerticalClipping::Unregister(const engine::RectTransform* rect) {
    // The height is left as it was, since it is read only while the edge has a transform.
    if (m_TopTransform == rect) m_TopTransform = nullptr;
    if (m_BottomTransform == rect) m_BottomTransform = nullptr;
    UpdateAny();
}

void VerticalClipping::UpdateAny() { m_Any = m_TopTransform || m_BottomTransform; }

void VerticalClipping::GetScissorRect(float renderScale, engine::Rect& r) const {
    // On a screen 1080 wide, lines at 1800 and 200 with scale 0.5 give x 0, y 100, width 540.5 and
    // height 800.
    const float top = m_TopTransform ? m_TopHeight : static_cast<float>(engine::Screen::height());
    const float bottom = m_BottomTransform ? m_BottomHeight : 0.f;
    // The half rounds the width up, so a scaled target's last column is not cut off.
    r = {0, bottom * renderScale, static_cast<float>(engine::Screen::width()) * renderScale + 0.5f,
         (top - bottom) * renderScale};
}
