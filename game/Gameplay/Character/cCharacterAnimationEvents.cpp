/*
 * Lets animation clips start sounds by name: Awake ties each message to a method, the landing
 * sound goes straight to the audio manager, the negative line to a cCharacterAudio found up the
 * hierarchy, and either is skipped when its target is absent.
 */
#include "game/Gameplay/Character/cCharacterAnimationEvents.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterAudio.h"
#include "modules/Audio/cAudioManager.h"
#include "platform/engine/GameObject.h"

void cCharacterAnimationEvents::PlayLandSFX() {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_LAND);
}

void cCharacterAnimationEvents::PlayNegativeVO() {
    if (auto* audio = gameObject().GetComponentInParent<cCharacterAudio>()) audio->TryPlayNegativeVO();
}

void cCharacterAnimationEvents::Awake() {
    RegisterMessage("PlayLandSFX", [this](const std::string&) { PlayLandSFX(); });
    RegisterMessage("PlayNegativeVO", [this](const std::string&) { PlayNegativeVO(); });
}
