/*
 * Runs the timed cart ride and takes the contacts made during it. StartRide shows the cart and
 * loads the timer, Update counts it down and finally dismounts the player, and LateUpdate keeps
 * the model at the player and pulses its scale near the end. m_bIsRiding gates the countdown and
 * the contacts, while the timer gates following and pulsing, so both are set and cleared together.
 */
#include "game/Gameplay/Misc/cGolfCart.h"

#include <cmath>

#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cStarOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "haptics/Trembrel.h"
#include "modules/Audio/cAudioManager.h"
#include "platform/engine/Time.h"

namespace {

cRunningBack* Player() { return Main::GameManager ? Main::GameManager->m_RunningBack.get() : nullptr; }

void PlaySound(cAudioManager::eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

void TakeOffField(engine::GameObject& pickup) { pickup.transform().localPosition.y -= 10; }

// A triangle wave between 0 and length.
float PingPong(float value, float length) { return length - std::fabs(std::fmod(value, 2 * length) - length); }

}  // namespace

void cGolfCart::StartRide() {
    cRunningBack* player = Player();
    if (m_GolfCart) {
        // The pulse of an earlier ride leaves its last scale on the model, so each ride starts
        // from the scale saved in Awake.
        m_GolfCart->transform().localScale = m_OriginalScale;
        m_GolfCart->SetActive(true);
    }
    m_bIsRiding = true;
    m_fRideTimer = m_fRideDuration;
    // Also undoes the drop at the end of the previous ride, as it sets the whole position with y
    // at 0.
    FollowPlayer();
    if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->m_bUseOnFireRates = true;
    if (player && player->m_CharacterEffects)
        player->m_CharacterEffects->StopEffect(cCharacterEffects::eEffect::RUNNING);
}

void cGolfCart::RegisterForTweakablesUpdate() {
    if (Main::TweakablesManager) Main::TweakablesManager->RegisterForTweakablesUpdate(*this);
}

void cGolfCart::UpdateTweakables() {
    // A running ride keeps the time already loaded into its timer, but PulseScale reads the new
    // duration at once.
    if (Main::TweakablesManager) m_fRideDuration = static_cast<float>(Main::TweakablesManager->m_nGolfCartDuration);
}

int cGolfCart::ExecutionOrder() const { return ExecutionOrder::GolfCart; }

void cGolfCart::Awake() {
    if (Main::GameManager) Main::GameManager->m_GolfCart = this;
    RegisterForTweakablesUpdate();
    if (m_GolfCart) {
        // Saved before any ride can pulse the model; StartRide depends on this value.
        m_OriginalScale = m_GolfCart->transform().localScale;
        m_GolfCart->SetActive(false);
    }
}

void cGolfCart::Update() {
    if (!m_bIsRiding) return;
    m_fRideTimer -= engine::Time::deltaTime();
    if (m_fRideTimer >= 0) return;
    // The timer and flag are cleared before the dismount, so the player's code finds the ride
    // already over. The zero timer also keeps LateUpdate from pulling the model back up after the
    // drop below.
    m_fRideTimer = 0;
    m_bIsRiding = false;
    if (cRunningBack* player = Player()) player->GolfCartDismount();
    if (m_GolfCart) m_GolfCart->transform().localPosition.y -= 20;
}

void cGolfCart::LateUpdate() {
    if (m_fRideTimer <= 0 || !m_GolfCart) return;
    FollowPlayer();
    if (const auto scale = PulseScale(m_fRideTimer, m_fRideDuration, engine::Time::time()))
        m_GolfCart->transform().localScale = {*scale, *scale, *scale};
}

std::optional<float> cGolfCart::PulseScale(float timer, float duration, float time) {
    if (timer < duration / 5) return 1.3f + PingPong(4 * time, 0.4f);
    if (timer < duration / 2) return 1.5f + PingPong(2 * time, 0.7f);
    return std::nullopt;
}

void cGolfCart::OnTriggerEnter(engine::Collider& other) {
    // The cart model may still touch things after the ride, and those contacts must not count.
    if (!m_bIsRiding) return;
    engine::GameObject& body = other.attachedBody();
    if (body.CompareTag("Defender") || body.CompareTag("Charger")) {
        cDefender* defender = body.GetComponent<cDefender>();
        if (!defender || !defender->IsLive()) return;
        Trembrel::Trigger(Trembrel::iOSFeedbackType::ImpactMedium);
        // Always a knock-over and never a tackle, so the player cannot be brought down by what the
        // cart hits.
        defender->Collided(false, 0);
        if (cRunningBack* player = Player(); player && player->m_CharacterAudio)
            player->m_CharacterAudio->TryPlayPositiveVO(true, true);
        PlaySound(cAudioManager::eSound::SFX_KNOCKOUT);
    } else if (body.CompareTag("Star")) {
        TakeOffField(body);
        cStarOperations::CollectStarInGame(1);
        if (Main::GameManager && Main::GameManager->m_RunData) Main::GameManager->m_RunData->AddStar();
        if (cRunningBack* player = Player(); player && player->m_CharacterEffects)
            player->m_CharacterEffects->PlayEffect(cCharacterEffects::eEffect::STAR_COLLECT);
        PlaySound(cAudioManager::eSound::SFX_STAR_COLLECT);
    } else if (body.CompareTag("Gem")) {
        TakeOffField(body);
        cGemOperations::CollectGemInGame();
        PlaySound(cAudioManager::eSound::SFX_GEM_COLLECT);
    }
}

void cGolfCart::FollowPlayer() {
    cRunningBack* player = Player();
    if (!player || !m_GolfCart) return;
    const engine::Vector3 at = player->transform().position();
    // Half a unit to the side and behind, on the ground: a player at (1, 1, 30) puts the cart at
    // (1.5, 0, 29.5).
    m_GolfCart->transform().SetPosition({at.x + 0.5f, 0, at.z - 0.5f});
}
