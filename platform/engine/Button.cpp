/*
 * Clicks and direct presses share one check before onClick is raised.
 */
#include "platform/engine/Button.h"

namespace engine {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
