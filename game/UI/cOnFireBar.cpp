/*
 * Knockouts raise a stage count that is shown as a fraction of the fill; at the maximum, or on a
 * logo pickup, StartOnGKLogoFire starts a countdown that Update drains back to zero. m_bOnFire
 * selects which half of Update runs: the slide-out timer while it is false, the drain and the
 * flashing while it is true. m_GKLogo marks a fire that leaves the fill and the counted stages
 * alone. Starting, ending and resetting all switch the player and object generation together.
 */
#include "game/UI/cOnFireBar.h"

#include <algorithm>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

void UseOnFireRates(bool use) {
    if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->m_bUseOnFireRates = use;
}

}  // namespace

cRunningBack* cOnFireBar::Player() {
    // OnAwake may run before the running back is registered, so an empty reference is looked up
    // again on each call.
    if (!m_RunningBack && Main::GameManager) m_RunningBack = Main::GameManager->m_RunningBack;
    return m_RunningBack.get();
}

void cOnFireBar::SetFill(float amount) {
    if (m_FillSprite) m_FillSprite->SetFillAmount(amount);
}

void cOnFireBar::Play(const char* clip) {
    if (m_Animation) m_Animation->Play(clip);
}

void cOnFireBar::ResetBar() {
    m_bOnFire = false;
    m_nCurrentOnFireStage = 0;
    m_fOnFireTimer = 0;
    m_fOnFireFlashTimer = 0;
    m_bFlashing = false;
    SetFill(0);
    UseOnFireRates(false);
    m_SpriteDisplayed = true;
    m_fFadeTimer = 0;
    m_bOnScreen = false;
    Play(kStaticOff);
    if (cRunningBack* player = Player()) player->SetOnFire(false);
}

void cOnFireBar::IncreaseOnFireBar(bool forceOnFire) {
    // Knockouts during a fire are not counted towards the next one.
    if (m_bOnFire) return;
    if (forceOnFire) {
        m_nCurrentOnFireStage = m_nMaxOnFireStage;
        StartOnGKLogoFire(false);
    } else if (++m_nCurrentOnFireStage == m_nMaxOnFireStage) {
        StartOnGKLogoFire(false);
    } else {
        // Two knockouts of five fill the bar to 0.4.
        SetFill(static_cast<float>(m_nCurrentOnFireStage) / static_cast<float>(m_nMaxOnFireStage));
    }
    if (!m_bOnScreen && !m_GKLogo) {
        Play(kTransIn);
        m_bOnScreen = true;
    }
    // Each counted knockout restarts this time. Update runs it down only while there is no fire,
    // so after a knockout that starts one, the bar stays until the fire has ended and this time
    // has passed too.
    m_fFadeTimer = m_fFadeTime;
}

void cOnFireBar::StartOnGKLogoFire(bool logo) {
    m_GKLogo = logo;
    m_bOnFire = true;
    m_fOnFireTimer = m_fOnFireDuration;
    // A logo fire skips this, so the fill goes on showing the knockouts counted so far.
    if (!logo) {
        SetFill(1);
        m_fOnFireFlashTimer = 0;
    }
    m_bFlashing = false;
    if (Main::GameManager && Main::GameManager->m_RunData) Main::GameManager->m_RunData->AddOnFire();
    UseOnFireRates(true);
    if (cRunningBack* player = Player()) player->SetOnFire(true);
}

void cOnFireBar::RegisterForTweakablesUpdate() {
    if (Main::TweakablesManager) Main::TweakablesManager->RegisterForTweakablesUpdate(*this);
}

void cOnFireBar::UpdateTweakables() {
    const cTweakablesManager* tweakables = Main::TweakablesManager.get();
    if (!tweakables) return;
    // No knockout count could reach a count below one, and a fire without length divides by zero.
    if (tweakables->m_nKnockoutsToOnFire < 1)
        engine::Log::Warning("On-fire meter: knockoutsToOnFire " + std::to_string(tweakables->m_nKnockoutsToOnFire) +
                                 " is below 1, keeping " + std::to_string(m_nMaxOnFireStage),
                             this);
    else m_nMaxOnFireStage = tweakables->m_nKnockoutsToOnFire;
    // Negating the comparison also refuses a NaN, which a plain test for zero or less would let
    // through.
    if (!(tweakables->m_fOnFireDuration > 0))
        engine::Log::Warning("On-fire meter: onFireDuration " + std::to_string(tweakables->m_fOnFireDuration) +
                                 " is not positive, keeping " + std::to_string(m_fOnFireDuration),
                             this);
    else m_fOnFireDuration = tweakables->m_fOnFireDuration;
}

void cOnFireBar::OnAwake() {
    if (Main::GameManager) {
        Main::GameManager->m_OnFireBar = this;
        m_RunningBack = Main::GameManager->m_RunningBack;
    }
    RegisterForTweakablesUpdate();
    // The animation must be fetched before ResetBar, which plays the off-screen clip through it.
    m_Animation = gameObject().GetComponent<engine::Animation>();
    ResetBar();
}

void cOnFireBar::Update() {
    const float dt = engine::Time::deltaTime();
    // A logo fire that begins while the bar is showing slides it out once; clearing m_bOnScreen
    // stops the clip from restarting each frame.
    if (m_GKLogo && m_bOnScreen) {
        Play(kTransOut);
        m_bOnScreen = false;
    }
    if (!m_bOnFire) {
        if (m_fFadeTimer > 0) {
            m_fFadeTimer -= dt;
            if (m_fFadeTimer <= 0 && m_bOnScreen) {
                Play(kTransOut);
                m_bOnScreen = false;
            }
        }
        return;
    }
    // Clamping at zero makes the exact comparison of the ratio with 0 below reliable.
    m_fOnFireTimer = std::max(m_fOnFireTimer - dt, 0.f);
    const float ratio = m_fOnFireTimer / m_fOnFireDuration;
    if (!m_GKLogo) SetFill(ratio);
    cRunningBack* player = Player();
    if (ratio == 0) {
        // After a logo fire the stage count survives, so the player carries on from the knockouts
        // already made.
        if (!m_GKLogo) m_nCurrentOnFireStage = 0;
        m_GKLogo = false;
        m_bOnFire = false;
        UseOnFireRates(false);
        m_SpriteDisplayed = true;
        // The flashing may have stopped on a transparent frame, so the fill is made opaque again
        // for the next knockouts.
        if (m_FillSprite) m_FillSprite->color = engine::Color{1, 1, 1, 1};
        if (player) player->SetOnFire(false);
        return;
    }
    if (ratio >= 0.5f) return;
    // The depleting effect plays once per fire; m_bFlashing is cleared when a new one starts.
    if (!m_bFlashing) {
        m_bFlashing = true;
        if (player && player->m_CharacterEffects)
            player->m_CharacterEffects->PlayEffect(cCharacterEffects::eEffect::ON_FIRE_DEPLETING);
    }
    m_fOnFireFlashTimer -= dt;
    if (m_fOnFireFlashTimer > 0) return;
    // With a 5 second fire, the toggles come every 0.24 seconds from 2.5 seconds left down to
    // 1.25, then every 0.06 seconds.
    m_fOnFireFlashTimer = ratio >= 0.25f ? 0.24f : 0.06f;
    if (player) player->ToggleOnfireMaterial();
    m_SpriteDisplayed = !m_SpriteDisplayed;
    if (m_FillSprite)
        m_FillSprite->color = engine::Color{m_Color.r, m_Color.g, m_Color.b, m_SpriteDisplayed ? 1.f : 0.f};
}
