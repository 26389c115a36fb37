/*
 * Passes the quality level and the interactable state on to the engine slider on the same object.
 */
#include "modules/UI/cSlider.h"

#include "modules/UI/UIGameValues.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Slider.h"

void cSlider::Awake() { m_SliderComponent = gameObject().GetComponent<engine::Slider>(); }

void cSlider::OnEnable() {
    if (m_Slider != eSlider::GRAPHICS_QUALITY || !m_SliderComponent) return;
    if (const auto level = UIGameValues::QualityLevel()) m_SliderComponent->SetValue(static_cast<float>(*level));
}

void cSlider::SetInteractable(bool interactable) {
    // Repeats the lookup from Awake, so the call also works before Awake has run.
    if (!m_SliderComponent) m_SliderComponent = gameObject().GetComponent<engine::Slider>();
    if (m_SliderComponent) m_SliderComponent->SetInteractable(interactable);
}
