// The running back's contacts: defenders and chargers are knocked out in the spin's knockout window,
// smashed on fire, or tackle the player; pickups are collected; the logo and the golf cart give
// their powers; tutorial markers and the training dummy drive the tutorial.
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Gameplay/Misc/cGolfCart.h"
#include "game/Gameplay/Misc/cTrainingDummy.h"
#include "game/Gameplay/cCamera.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cStarOperations.h"
#include "game/UI/cOnFireBar.h"
#include "haptics/Trembrel.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Audio/cAudioManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

using eSound = cAudioManager::eSound;
using eEffect = cCharacterEffects::eEffect;

// Without an audio manager the sound is skipped, so callers need no check of their own.
void PlaySound(eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

// Pickups leave the field by dropping out of sight; object generation recycles them later.
void TakeOffField(engine::GameObject& pickup) { pickup.transform().localPosition.y -= 10; }

// Null when there is no game manager or no cart has registered with it; callers have to test the
// result.
cGolfCart* GolfCart() { return Main::GameManager ? Main::GameManager->m_GolfCart.get() : nullptr; }

}  // namespace

// Sorts the contact by the tag of the attached body, one branch per tag; a body with none of these
// tags does nothing. Bodies that are no longer active in the hierarchy are dropped first. Each
// manager, effect and run data pointer is tested where it is used, so a missing one costs only its
// own feedback or count.
void cRunningBack::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.attachedBody();
    if (!body.activeInHierarchy()) return;
    cRunData* run = RunData();
    // A spin to the left passes +1, which cDefender::TackledBlend turns into 0.83 or 1; otherwise
    // -1 gives 0.5 or 0.66.
    const float knockDirection = m_bSpinningLeft ? 1.f : -1.f;

    if (body.CompareTag("Defender") || body.CompareTag("Charger")) {
        cDefender* defender = body.GetComponent<cDefender>();
        // A defender that has already been knocked over stays visible on the field, so being
        // active is not enough: only a live one may count as a knockout or tackle the player.
        if (!defender || !defender->IsLive()) return;
        const bool charger = body.CompareTag("Charger");
        // The spin window is tested before the fire, so a player who is both spinning and on fire
        // scores a knockout and fills the bar instead of scoring a smash.
        if (IsKnockoutWindowOpen()) {
            Trembrel::Trigger(Trembrel::iOSFeedbackType::ImpactMedium);
            if (run) run->AddKnockout();
            // A charger counts twice over: once in the general knockouts above and once in its own
            // counter.
            if (charger && run) run->AddKnockoutCharger();
            if (m_OnFireBar) m_OnFireBar->IncreaseOnFireBar(charger);
            if (m_Camera) m_Camera->ShakeCamera();
            defender->Collided(false, knockDirection);
            if (m_CharacterEffects) m_CharacterEffects->PlayEffect(eEffect::COLLISION);
            PlaySound(eSound::SFX_KNOCKOUT);
            if (m_CharacterAudio) {
                m_CharacterAudio->TryPlayTackleSFX();
                if (!m_bOnFire) m_CharacterAudio->TryPlayPositiveVO(true, false);
            }
        } else if (m_bOnFire) {
            // Direction 0 leaves the side of the fall to the defender, which takes it from its own
            // x.
            defender->Collided(false, 0);
            if (m_CharacterAudio) m_CharacterAudio->TryPlayGruntSmashSFX();
            if (run) run->AddSmash();
        } else {
            engine::Log::Info("Fail. Not spinning or moving back");
            Die(&body, body.tag());
        }
    } else if (body.CompareTag("Star")) {
        TakeOffField(body);
        CollectStars(1);
    } else if (body.CompareTag("Gem")) {
        TakeOffField(body);
        cGemOperations::CollectGemInGame();
        if (run) run->AddGem();
        if (m_CharacterEffects) m_CharacterEffects->PlayEffect(eEffect::GEM_COLLECT);
        PlaySound(eSound::SFX_GEM_COLLECT);
    } else if (body.CompareTag("GK_Logo")) {
        // While the bar is already burning the logo has no effect.
        if (m_OnFireBar && !m_OnFireBar->m_bOnFire) m_OnFireBar->StartOnGKLogoFire(true);
    } else if (body.CompareTag("Golf_Cart")) {
        cGolfCart* cart = GolfCart();
        // Leaving here keeps the pickup on the field and the player on foot: a ride never starts
        // from this contact while the bar burns.
        if (!cart || (m_OnFireBar && m_OnFireBar->m_bOnFire)) return;
        if (!m_bCanMoveGolfCart) m_bInputLocked = true;
        TakeOffField(body);
        // With the capsule off, contacts during the ride are left to cGolfCart::OnTriggerEnter,
        // which fells defenders and collects stars and gems itself.
        if (auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
        // The player is lifted and placed before StartRide, because the cart takes its first
        // position from the player's transform.
        m_Position.y = 1;
        PlaceAtPosition();
        m_nTargetLane = 0;
        cart->StartRide();
        TriggerAnim(ANIM_IDLE);
    } else if (body.CompareTag("FTUEPopup")) {
        // Snaps the player to the marker's z, so the pop-up opens at the same spot however far the
        // last frame's step overshot it.
        m_Position.z = body.transform().localPosition.z;
        PlaceAtPosition();
        if (m_ObjectGenerationManager) {
            m_ObjectGenerationManager->ShowNextFTUEPopup();
            m_ObjectGenerationManager->DisableSpecificActiveObject(body.transform());
        }
    } else if (body.CompareTag("Dummy")) {
        cTrainingDummy* dummy = body.GetComponent<cTrainingDummy>();
        // Touching the dummy outside the knockout window has no result; unlike a defender it never
        // leads to Die.
        if (!dummy || !IsKnockoutWindowOpen()) return;
        Trembrel::Trigger(Trembrel::iOSFeedbackType::ImpactMedium);
        if (m_OnFireBar) m_OnFireBar->IncreaseOnFireBar(false);
        if (m_Camera) m_Camera->ShakeCamera();
        dummy->Collided(knockDirection);
        // Object generation is told of the hit here, which the defender branch does not do.
        if (m_ObjectGenerationManager) m_ObjectGenerationManager->DefenderKnockout();
        if (m_CharacterEffects) m_CharacterEffects->PlayEffect(eEffect::COLLISION);
        PlaySound(eSound::SFX_KNOCKOUT);
    }
}

// Ends the run in a fixed order: counters and log, the tackler's and the player's animations,
// m_Running cleared, feedback, then the DYING state. Since m_Running is cleared here, a second
// defender touching the player after the tackle returns at the first line and is neither counted
// nor animated.
void cRunningBack::Die(engine::GameObject* defender, const std::string& tag) {
    if (!m_Running) return;
    Trembrel::Trigger(Trembrel::iOSFeedbackType::ImpactHeavy);
    if (cRunData* run = RunData()) {
        if (tag == "Defender") ++run->m_nDeathDefender;
        if (tag == "Charger") ++run->m_nDeathCharger;
    }
    cAnalyticsManager::LogDeathType(tag);
    // With tackle set, the defender plays its tackling animation and ignores the direction, then
    // stops being live.
    if (defender)
        if (cDefender* tackler = defender->GetComponent<cDefender>()) tackler->Collided(true, 0);
    // Picks one of the tackled poses; a draw of 2 gives 2 / 6, about 0.33. The blend is set before
    // the trigger so that the animation starts with it.
    if (m_PlayerAnimator)
        m_PlayerAnimator->SetFloat(ANIM_TACKLEDBLEND, static_cast<float>(engine::Random::Range(0, 3)) / 6.f);
    TriggerAnim(ANIM_TACKLED);
    m_Running = false;
    if (m_CharacterEffects) {
        m_CharacterEffects->StopEffect(eEffect::RUNNING);
        m_CharacterEffects->PlayEffect(eEffect::COLLISION);
    }
    PlaySound(eSound::SFX_RESULTS_STING);
    // Comes last, so the new state starts with the player already stopped.
    if (Main::GameManager) Main::GameManager->StartState(cGameManager::eState::DYING);
}

// The run counter goes up one star at a time, while effect and sound play once per call: a count
// of 3 makes three AddStar calls but one effect and one sound.
void cRunningBack::CollectStars(std::int32_t count) {
    cStarOperations::CollectStarInGame(count);
    if (count > 0)
        if (cRunData* run = RunData())
            for (std::int32_t i = 0; i < count; ++i) run->AddStar();
    if (m_CharacterEffects) m_CharacterEffects->PlayEffect(eEffect::STAR_COLLECT);
    PlaySound(eSound::SFX_STAR_COLLECT);
}
