/*
 * Registers three named messages on Awake and passes them on: two to the capsule page, the third
 * straight to the audio manager as a pair of sounds. The page is looked up anew for each event, so
 * an event that arrives while none is registered does nothing.
 */
#include "game/UI/cPremiumGatchaAnimationEvents.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cPremiumGatchaScreen.h"
#include "modules/Audio/cAudioManager.h"

namespace {

cPremiumGatchaScreen* Screen() { return Main::GameManager ? Main::GameManager->m_PremiumGatcha.get() : nullptr; }

}  // namespace

void cPremiumGatchaAnimationEvents::Awake() {
    // The text that comes with each message is ignored; only its name matters.
    RegisterMessage("AnimationComplete", [this](const std::string&) { AnimationComplete(); });
    RegisterMessage("GatchaBallOpen", [this](const std::string&) { GatchaBallOpen(); });
    RegisterMessage("PlaySFX", [this](const std::string&) { PlaySFX(); });
}

void cPremiumGatchaAnimationEvents::AnimationComplete() {
    if (cPremiumGatchaScreen* screen = Screen()) screen->OpenAnimationComplete();
}

void cPremiumGatchaAnimationEvents::GatchaBallOpen() {
    if (cPremiumGatchaScreen* screen = Screen()) screen->GatchaBallOpen();
}

void cPremiumGatchaAnimationEvents::PlaySFX() {
    if (!Main::AudioManager) return;
    Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_PREMIUMGATCHA_ARM);
    Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_PREMIUMGATCHA_DISPENSE);
}
