/*
 * Turns gem balance events into the running number on the label. An event either yields a change,
 * which restartAnimation adds to the running count, or just redraws the label. Gems held back by
 * DelayGems come out in shares through ReleaseDelayedGems, which feeds the same restartAnimation.
 * Update advances the count and rewrites the label only while it moves.
 */
#include "game/UI/cGemDisplay.h"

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
    // The callback captures this, so the subscription is kept in m_Balance and reset in OnDisable;
    // it lives only while the display is enabled.
    if (Main::Gems)
        m_Balance = Main::Gems->Subscribe(
            [this](cCurrencyDealer::EventType type, std::int32_t value) { OnGemEvent(type, value); });
}

void cGemDisplay::OnDisable() {
    m_Balance.Reset();
    Drop();
    if (m_GemCollectAnim) m_GemCollectAnim->ResetAll();
}

void cGemDisplay::OnGemEvent(cCurrencyDealer::EventType eventType, std::int32_t value) {
    if (const auto change = TakeBalance(eventType, value)) restartAnimation(*change);
    else RefreshDisplayCount();
}

void cGemDisplay::DelayGems(std::int32_t amount) { Delay(amount); }

void cGemDisplay::ReleaseDelayedGems() {
    if (m_nDelayedValue == 0) return;
    const std::int32_t inFlight = m_GemCollectAnim ? m_GemCollectAnim->GetActiveParticleCount() : 0;
    // Integer division leaves the remainder in the held amount for later arrivals. With 10 held
    // and 3, 2, then 1 in flight, the shares are 3, 3 and 4. With nothing in flight, or no
    // animation object, everything comes out at once.
    const std::int32_t release = inFlight >= 2 ? m_nDelayedValue / inFlight : m_nDelayedValue;
    m_nDelayedValue -= release;
    restartAnimation(release);
}

void cGemDisplay::restartAnimation(std::int32_t amount) {
    // The unshown part joins the new amount: with 4 still to count and 10 arriving, the new count
    // covers 14.
    const std::int32_t full = m_nAnimRemainingValue + amount;
    // The total's sound marks a count that starts from rest, and stays quiet during a run.
    const bool playing = Main::GameManager && Main::GameManager->GetState() == cGameManager::eState::PLAYING;
    if (full != 0 && m_fTimer == 0 && !playing && Main::AudioManager)
        Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_GEMSTOTAL);
    StartCount(full);
    if (m_GemSpin) m_GemSpin->Spin();
}

void cGemDisplay::Update() {
    if (Advance(engine::Time::deltaTime()) != eStep::IDLE) RefreshDisplayCount();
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
    // Looked up on first use and kept; until a target is found the answer is the zero vector.
    if (!m_TargetRectTransform && m_3DTargetObject)
        m_TargetRectTransform = m_3DTargetObject->GetComponent<engine::RectTransform>();
    return m_TargetRectTransform ? m_TargetRectTransform->anchoredPosition3D : engine::Vector3{};
}
