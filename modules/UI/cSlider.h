// A settings slider with an id: the graphics-quality slider shows the quality level in force each
// time it is enabled. The page may enter it in its id map.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Slider;
}

class cSlider : public engine::Component {
public:
    enum class eSlider : std::int32_t { NOT_SET = 0, GRAPHICS_QUALITY = 1, COUNT = 2 };

    eSlider m_Slider = eSlider::NOT_SET;
    bool m_bAccessSliderGlobally = false;
    // Taken from the same object.
    engine::Ref<engine::Slider> m_SliderComponent;

    void Awake() override;
    void OnEnable() override;

    void SetInteractable(bool interactable);
};
