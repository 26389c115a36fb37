/*
 * Turns a pointer position into a share of the slider's rectangle, that share into a constrained
 * value, and the value into the fill's anchors. Presses and drags both go through SetFromScreen to
 * SetValue, which moves the fill before it tells listeners.
 */
#include "platform/engine/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

float Slider::Constrain(float value) const {
    // The bounds may come reversed (minValue 10, maxValue 0), while Clamp is given the lower one
    // first.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    value = Mathf::Clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    // Compared after constraining: with whole numbers and a value of 3, a drag to 3.2 rounds back
    // to 3 and raises nothing.
    if (constrained == m_value) return;
    m_value = constrained;
    UpdateFill();
    onValueChanged.Raise(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Constrain(value);
    UpdateFill();
}

float Slider::normalizedValue() const {
    return minValue == maxValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, m_value);
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    const float t = normalizedValue();
    // Back to the full span first, since each direction moves a single edge and one moved for an
    // earlier direction would stay.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    switch (direction) {
        case SliderDirection::LeftToRight: fill->anchorMax.x = t; break;
        // At a share of 0.25 the left anchor is 0.75, so the fill covers the right quarter.
        case SliderDirection::RightToLeft: fill->anchorMin.x = 1 - t; break;
        case SliderDirection::BottomToTop: fill->anchorMax.y = t; break;
        case SliderDirection::TopToBottom: fill->anchorMin.y = 1 - t; break;
    }
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromScreen(data.position);
}

void Slider::SetFromScreen(Vector2 point) {
    if (!IsInteractable()) return;
    const auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    const Rect r = own->screenRect();
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight: t = r.width > 0 ? (point.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: t = r.width > 0 ? (r.xMax() - point.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: t = r.height > 0 ? (point.y - r.y) / r.height : 0; break;
        case SliderDirection::TopToBottom: t = r.height > 0 ? (r.yMax() - point.y) / r.height : 0; break;
    }
    SetNormalizedValue(Mathf::Clamp01(t));
}

}  // namespace engine
