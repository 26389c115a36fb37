// A push button: a click (a release over the button it was pressed on) calls its listeners in the
// order they were added, while it is interactable.
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Calls the listeners when interactable and active.
    void Press();
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
