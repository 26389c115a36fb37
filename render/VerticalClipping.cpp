#include "render/VerticalClipping.h"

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
    if (m_TopTransform == rect) m_TopTransform = nullptr;
    if (m_BottomTransform == rect) m_BottomTransform = nullptr;
    UpdateAny();
}

void VerticalClipping::UpdateAny() { m_Any = m_TopTransform || m_BottomTransform; }
