/*
 * Works out which of three tints a control shows and pushes it to the target graphic after a
 * press, a release, a disable or a change of the own flag. A press is remembered only if the
 * control is interactable when it lands.
 */
#include "platform/engine/Selectable.h"

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    m_interactable = value;
    if (!value) m_pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Color Selectable::currentTint() const {
    // Disabled wins over pressed: a group switched off mid-press shows the disabled tint although
    // m_pressed is still true.
    if (!IsInteractable()) return colors.disabledColor;
    return m_pressed ? colors.pressedColor : colors.normalColor;
}

void Selectable::ApplyTint() {
    if (Graphic* g = targetGraphic.get()) g->SetTint(currentTint());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

}  // namespace engine
