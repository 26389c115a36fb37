// A slider: a value between a minimum and a maximum (whole numbers on request) that a press or a
// drag along its rectangle sets; its fill rectangle spans the value's share of the slider.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Anchored from the start edge to the value's share.
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    // Clamped (and rounded for whole numbers); listeners hear a change only.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnDrag(const PointerEventData& data) override { SetFromScreen(data.position); }
    void OnEndDrag(const PointerEventData&) override {}

private:
    float Constrain(float value) const;
    void SetFromScreen(Vector2 point);
    void UpdateFill();
    float m_value = 0;
};

}  // namespace engine
