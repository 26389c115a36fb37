#include "game/UI/cGemDisplay.h"

#include <algorithm>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "game/UI/cGemSpin.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/UI/cButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void cGemDisplay::OnAwake() {
    if (Main::GameManager) Main::GameManager->m_GemDisplay = this;
}

void cGemDisplay::OnEnable() {
    if (Main::Gems)
        m_Balance = Main::Gems->Subscribe(
            [this](cCurrencyDealer::EventType type, std::int32_t value) { OnGemEvent(type, value); });
}

void cGemDisplay::OnDisable() {
    m_Balance.Reset();
    m_nAnimFullValue = 0;
    m_nAnimRemainingValue = 0;
    m_fTimer = 0;
    m_nDelayedValue = 0;
    if (m_GemCollectAnim) m_GemCollectAnim->ResetAll();
}

void cGemDisplay::OnGemEvent(cCurrencyDealer::EventType eventType, std::int32_t value) {
    const std::int32_t previous = m_nReportedBalance;
    m_nReportedBalance = value;
    if (eventType != cCurrencyDealer::EventType::UPDATED_BALANCE || value - previous == m_nLastDelayedChange)
        RefreshDisplayCount();
    else
        restartAnimation(value - previous);
    m_nLastDelayedChange = 0;
}

void cGemDisplay::DelayGems(std::int32_t amount) {
    m_nLastDelayedChange = amount;
    m_nDelayedValue += amount;
}

void cGemDisplay::ReleaseDelayedGems() {
    if (m_nDelayedValue == 0) return;
    const std::int32_t inFlight = m_GemCollectAnim ? m_GemCollectAnim->GetActiveParticleCount() : 0;
    const std::int32_t release = inFlight >= 2 ? m_nDelayedValue / inFlight : m_nDelayedValue;
    m_nDelayedValue -= release;
    restartAnimation(release);
}

void cGemDisplay::restartAnimation(std::int32_t amount) {
    const std::int32_t full = m_nAnimRemainingValue + amount;
    m_nAnimFullValue = full;
    if (full != 0) {
        const bool playing = Main::GameManager && Main::GameManager->GetState() == cGameManager::eState::PLAYING;
        if (m_fTimer == 0 && !playing && Main::AudioManager)
            Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_GEMSTOTAL);
        m_fTimer = m_fChangeTime;
        m_nAnimRemainingValue = full;
    } else {
        m_fTimer = 0;
        m_nAnimRemainingValue = 0;
    }
    if (m_GemSpin) m_GemSpin->Spin();
}

void cGemDisplay::Update() {
    if (m_fTimer <= 0) return;
    m_fTimer = std::max(0.f, m_fTimer - engine::Time::deltaTime());
    const float t = m_fChangeTime > 0 ? 1 - m_fTimer / m_fChangeTime : 1.f;
    m_nAnimRemainingValue = engine::Mathf::RoundToInt(static_cast<float>(m_nAnimFullValue) *
                                                      (1 - engine::Mathf::Clamp01(m_ChangeCurve.Evaluate(t))));
    RefreshDisplayCount();
    if (t >= 1) m_fTimer = 0;
}

void cGemDisplay::RefreshDisplayCount() {
    if (m_ValueText) m_ValueText->SetText(std::to_string(ShownValue()));
}

void cGemDisplay::GemStoreActive(bool active) {
    if (m_PlusIcon) m_PlusIcon->SetActive(active);
    if (m_GemStoreButton) m_GemStoreButton->SetInteractable(active);
}

engine::Vector3 cGemDisplay::GetTargetWorldPosition() const {
    return m_3DTargetObject ? m_3DTargetObject->transform().position() : engine::Vector3{};
}

engine::Vector3 cGemDisplay::GetTarget3DAnchorPosition() {
    if (!m_TargetRectTransform && m_3DTargetObject)
        m_TargetRectTransform = m_3DTargetObject->GetComponent<engine::RectTransform>();
    return m_TargetRectTransform ? m_TargetRectTransform->anchoredPosition3D : engine::Vector3{};
}
