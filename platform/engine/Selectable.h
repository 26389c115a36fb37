// The base of every user-interface control that can be pressed (buttons, sliders, toggles). Touch
// input asks whether a point lies over one, so presses on controls do not steer the game.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }

private:
    bool m_interactable = true;
};

}  // namespace engine
