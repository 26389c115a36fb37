#include "game/UI/cOnFireBar.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "platform/engine/Time.h"

namespace {

cRunningBack* Player() { return Main::GameManager ? Main::GameManager->m_RunningBack.get() : nullptr; }

void UseOnFireRates(bool use) {
    if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->m_bUseOnFireRates = use;
}

}  // namespace

void cOnFireBar::ResetBar() {
    m_bOnFire = false;
    m_nCurrentOnFireStage = 0;
    m_fOnFireTimer = 0;
    m_fOnFireFlashTimer = 0;
    m_bFlashing = false;
    m_fFill = 0;
    UseOnFireRates(false);
    m_SpriteDisplayed = true;
    m_fFadeTimer = 0;
    m_bOnScreen = false;
    if (cRunningBack* player = Player()) player->SetOnFire(false);
}

void cOnFireBar::IncreaseOnFireBar(bool forceOnFire) {
    if (m_bOnFire) return;
    if (forceOnFire) {
        m_nCurrentOnFireStage = m_nMaxOnFireStage;
        StartOnGKLogoFire(false);
    } else if (++m_nCurrentOnFireStage == m_nMaxOnFireStage) {
        StartOnGKLogoFire(false);
    } else {
        m_fFill = static_cast<float>(m_nCurrentOnFireStage) / static_cast<float>(m_nMaxOnFireStage);
    }
    if (!m_bOnScreen && !m_GKLogo) m_bOnScreen = true;
    m_fFadeTimer = m_fFadeTime;
}

void cOnFireBar::StartOnGKLogoFire(bool logo) {
    m_GKLogo = logo;
    m_bOnFire = true;
    m_fOnFireTimer = m_fOnFireDuration;
    if (!logo) {
        m_fFill = 1;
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
    if (!Main::TweakablesManager) return;
    m_nMaxOnFireStage = Main::TweakablesManager->m_nKnockoutsToOnFire;
    m_fOnFireDuration = Main::TweakablesManager->m_fOnFireDuration;
}

void cOnFireBar::Awake() {
    if (Main::GameManager) Main::GameManager->m_OnFireBar = this;
    RegisterForTweakablesUpdate();
    ResetBar();
}

void cOnFireBar::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_GKLogo && m_bOnScreen) m_bOnScreen = false;
    if (!m_bOnFire) {
        if (m_fFadeTimer > 0) {
            m_fFadeTimer -= dt;
            if (m_fFadeTimer <= 0 && m_bOnScreen) m_bOnScreen = false;
        }
        return;
    }
    m_fOnFireTimer = std::max(m_fOnFireTimer - dt, 0.f);
    const float ratio = m_fOnFireDuration > 0 ? m_fOnFireTimer / m_fOnFireDuration : 0.f;
    if (!m_GKLogo) m_fFill = ratio;
    if (ratio == 0) {
        if (!m_GKLogo) m_nCurrentOnFireStage = 0;
        m_GKLogo = false;
        m_bOnFire = false;
        UseOnFireRates(false);
        m_SpriteDisplayed = true;
        if (cRunningBack* player = Player()) player->SetOnFire(false);
        return;
    }
    if (ratio >= 0.5f) return;
    cRunningBack* player = Player();
    if (!m_bFlashing) {
        m_bFlashing = true;
        if (player && player->m_CharacterEffects)
            player->m_CharacterEffects->PlayEffect(cCharacterEffects::eEffect::ON_FIRE_DEPLETING);
    }
    m_fOnFireFlashTimer -= dt;
    if (m_fOnFireFlashTimer > 0) return;
    m_fOnFireFlashTimer = ratio >= 0.25f ? 0.24f : 0.06f;
    if (player) player->ToggleOnfireMaterial();
    m_SpriteDisplayed = !m_SpriteDisplayed;
}
