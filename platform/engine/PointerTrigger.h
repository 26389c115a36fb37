// Binds handlers to a press and a release on any user-interface object, control or not (a pause
// control that acts on touch-down, arrows that repeat while held).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PointerEvents.h"

namespace engine {

class PointerTrigger final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerDown(const PointerEventData&) override { onPointerDown.Raise(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Raise(); }
};

}  // namespace engine
