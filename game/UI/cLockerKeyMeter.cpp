/*
 * Draws the star bar from a running count. A balance event goes through OnStarEvent, which either
 * starts a count with restartAnimation or redraws at once; Update then advances the count and
 * redraws until it ends. Stars held back by DelayStars stay out of Target() until
 * ReleaseDelayedStars lets them in. The limit lives in Main::Stars, is written by UpdateTweakables
 * and is read afresh for each redraw.
 */
#include "game/UI/cLockerKeyMeter.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

using eSound = cAudioManager::eSound;

std::int32_t Limit() { return Main::Stars ? Main::Stars->Limit : 0; }

// A rectangle's own place is its anchored position; the local position follows from it.
engine::Vector3& Place(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) return rect->anchoredPosition3D;
    return object.transform().localPosition;
}

void StopFillLoop() {
    if (Main::AudioManager) Main::AudioManager->StopSound(eSound::SFX_STARS_LOOP, false);
}

}  // namespace

void cLockerKeyMeter::OnAwake() {
    if (Main::GameManager) Main::GameManager->m_LockerKeyMeter = this;
    UpdateTweakables();
}

void cLockerKeyMeter::RegisterForTweakablesUpdate() {
    if (Main::TweakablesManager) Main::TweakablesManager->RegisterForTweakablesUpdate(*this);
}

void cLockerKeyMeter::UpdateTweakables() {
    if (Main::Stars && Main::TweakablesManager) Main::Stars->Limit = Main::TweakablesManager->m_nMaxStarCount;
}

void cLockerKeyMeter::OnEnable() {
    if (Main::Stars)
        m_Balance = Main::Stars->Subscribe(
            [this](cCurrencyDealer::EventType type, std::int32_t value) { OnStarEvent(type, value); });
}

void cLockerKeyMeter::OnDisable() {
    m_Balance.Reset();
    // Update stops the loop when a count ends, and a disabled meter gets no updates, so a count
    // cut short here has to silence it itself.
    if (m_fTimer > 0) StopFillLoop();
    Drop();
    if (m_CollectableAnimation) m_CollectableAnimation->ResetAll();
}

void cLockerKeyMeter::OnStarEvent(cCurrencyDealer::EventType eventType, std::int32_t value) {
    if (const auto change = TakeBalance(eventType, value)) restartAnimation(*change);
    else RefreshDisplay();
}

void cLockerKeyMeter::DelayStars(std::int32_t amount) { Delay(amount); }

void cLockerKeyMeter::ReleaseDelayedStars(std::int32_t value) {
    if (m_nDelayedValue == 0) return;
    // No more is released than is held: with 5 held back, a call for 8 counts 5. The held amount
    // drops before restartAnimation runs, because Target() subtracts it.
    const std::int32_t release = std::min(m_nDelayedValue, value);
    m_nDelayedValue -= release;
    restartAnimation(release);
}

void cLockerKeyMeter::restartAnimation(std::int32_t amount) {
    const std::int32_t limit = Limit();
    const std::int32_t target = Target();
    std::int32_t full = m_nAnimRemainingValue + amount;
    // The count starts at target - full. With a limit of 30 and stars falling from 40 to 10, full
    // becomes -20, so the bar runs from 30 down to 10. Going from 32 to 35 gives 0, as the bar is
    // full throughout.
    if (target - full >= limit) full = target < limit ? target - limit : 0;
    StartCount(full);
}

void cLockerKeyMeter::Update() {
    const eStep step = Advance(engine::Time::deltaTime());
    if (step == eStep::IDLE) return;
    RefreshDisplay();
    if (step != eStep::ENDED) return;
    StopFillLoop();
    if (Target() >= Limit() && Main::AudioManager) Main::AudioManager->TryPlaySound(eSound::SFX_STARS_END);
}

void cLockerKeyMeter::RefreshDisplay() {
    const std::int32_t limit = Limit();
    const std::int32_t shown = ShownValue();
    // Without a positive limit the division is skipped and the bar shows full.
    const float fill = limit > 0 ? engine::Mathf::Clamp01(static_cast<float>(shown) / static_cast<float>(limit)) : 1.f;
    if (m_MeterImage) m_MeterImage->SetFillAmount(fill);
    if (m_FillLerper && m_FillBegin && m_FillEnd) {
        const engine::Vector3 begin = Place(*m_FillBegin);
        const engine::Vector3 end = Place(*m_FillEnd);
        // Place returns a reference, so assigning to it moves the object; its own z is kept.
        engine::Vector3& at = Place(*m_FillLerper);
        at = {engine::Mathf::Lerp(begin.x, end.x, fill), engine::Mathf::Lerp(begin.y, end.y, fill), at.z};
    }
    const bool full = shown >= limit;
    if (m_BarFullObject && m_BarFullObject->activeSelf() != full) m_BarFullObject->SetActive(full);
}

void cLockerKeyMeter::TryPlayFillLoop() {
    if (Main::Stars && Main::Stars->PersistedBalance() < Main::Stars->Limit && Main::AudioManager)
        Main::AudioManager->TryPlaySound(eSound::SFX_STARS_LOOP, 0.5f);
}

engine::Vector3 cLockerKeyMeter::GetFillWorldPosition() const {
    return m_FillLerper ? m_FillLerper->transform().position() : engine::Vector3{};
}
