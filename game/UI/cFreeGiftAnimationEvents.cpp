/*
 * Forwards the "AnimationComplete" message to the page registered with the free-gift manager,
 * dropping it when either is missing, and accepts "Flash" without acting on it.
 */
#include "game/UI/cFreeGiftAnimationEvents.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/UI/cFreeGiftScreen.h"

void cFreeGiftAnimationEvents::Awake() {
    RegisterMessage("AnimationComplete", [this](const std::string&) { AnimationComplete(); });
    RegisterMessage("Flash", [this](const std::string&) { Flash(); });
}

void cFreeGiftAnimationEvents::AnimationComplete() {
    if (Main::FreeGiftManager && Main::FreeGiftManager->m_FreeGiftScreen)
        Main::FreeGiftManager->m_FreeGiftScreen->AnimationComplete();
}
