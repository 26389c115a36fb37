// The base of every user-interface control that can be pressed (buttons, sliders, toggles). Touch
// input asks whether a point lies over one, so presses on controls do not steer the game. A control
// tints its target graphic for its state: normal, pressed, or disabled when it or a canvas group
// above it is not interactable.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // The own flag and every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // The tint for the current state.
    Color currentTint() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    // Canvas groups change without telling their controls.
    void LateUpdate() override { ApplyTint(); }

protected:
    void ApplyTint();

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace engine
