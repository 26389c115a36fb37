/*
 * Forwards each static call to the function installed for it in one shared Source. Each function
 * is tested first, because calling an empty std::function throws. SetSource replaces the whole
 * set, so a member left empty in a later call loses its earlier answer.
 */
#include "modules/UI/UIGameFlow.h"

namespace {
// Set at static initialisation and never reset: the answers read the registry, which resets itself.
UIGameFlow::Source& Installed() {
    // Built on first use, so a static initialiser in another source file can call SetSource
    // whatever the order of initialisation.
    static UIGameFlow::Source source;
    return source;
}
}  // namespace

bool UIGameFlow::SetSource(Source source) {
    Installed() = std::move(source);
    return true;
}

void UIGameFlow::PageTransitionInEnded(cPage::ePage page) {
    if (Installed().pageTransitionInEnded) Installed().pageTransitionInEnded(page);
}

void UIGameFlow::PageTransitionOutEnded(cPage::ePage page) {
    if (Installed().pageTransitionOutEnded) Installed().pageTransitionOutEnded(page);
}

// With no function installed, && stops at the left side and the answer is false.
bool UIGameFlow::IsTransitioning() { return Installed().isTransitioning && Installed().isTransitioning(); }

void UIGameFlow::SetEventSystemBlocked(bool blocked) {
    if (Installed().setEventSystemBlocked) Installed().setEventSystemBlocked(blocked);
}

void UIGameFlow::ResetInput() {
    if (Installed().resetInput) Installed().resetInput();
}

void UIGameFlow::PauseButtonDown() {
    if (Installed().pauseButtonDown) Installed().pauseButtonDown();
}

void UIGameFlow::StartTitleState() {
    if (Installed().startTitleState) Installed().startTitleState();
}

engine::Vector2 UIGameFlow::NativeResolution() {
    return Installed().nativeResolution ? Installed().nativeResolution() : engine::Vector2{0, 0};
}

bool UIGameFlow::ButtonAction(cButton& button) {
    return Installed().buttonAction && Installed().buttonAction(button);
}
