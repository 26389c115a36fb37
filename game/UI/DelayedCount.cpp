/*
 * Splits a balance into what is shown, what is held back and what a running count has yet to
 * reveal. TakeBalance yields a change, StartCount takes the amount to count, and Advance shrinks
 * the unrevealed part to zero.
 */
#include "game/UI/DelayedCount.h"

#include <algorithm>

#include "platform/engine/Math.h"

// With 100 reported, Delay(20) and then a balance of 120 give a change equal to the announced 20:
// nothing to count, and the shown number stays 100. Clearing the announcement lets it match one
// event only.
std::optional<std::int32_t> DelayedCount::TakeBalance(cCurrencyDealer::EventType eventType, std::int32_t value) {
    const std::int32_t change = value - m_nReportedBalance;
    const std::int32_t announced = m_nLastDelayedChange;
    m_nReportedBalance = value;
    m_nLastDelayedChange = 0;
    if (eventType != cCurrencyDealer::EventType::UPDATED_BALANCE || change == announced) return std::nullopt;
    return change;
}

void DelayedCount::Delay(std::int32_t amount) {
    m_nLastDelayedChange = amount;
    m_nDelayedValue += amount;
}

void DelayedCount::StartCount(std::int32_t full) {
    m_nAnimFullValue = full;
    m_nAnimRemainingValue = full;
    m_fTimer = full != 0 ? m_fChangeTime : 0.f;
}

DelayedCount::eStep DelayedCount::Advance(float dt) {
    if (m_fTimer <= 0) return eStep::IDLE;
    m_fTimer = std::max(0.f, m_fTimer - dt);
    const float t = m_fChangeTime > 0 ? 1 - m_fTimer / m_fChangeTime : 1.f;
    // Counting 40 on a linear curve, halfway through leaves 20 unrevealed.
    m_nAnimRemainingValue = engine::Mathf::RoundToInt(static_cast<float>(m_nAnimFullValue) *
                                                      (1 - engine::Mathf::Clamp01(m_ChangeCurve.Evaluate(t))));
    if (t < 1) return eStep::COUNTING;
    m_fTimer = 0;
    return eStep::ENDED;
}

void DelayedCount::Drop() {
    m_fTimer = 0;
    m_nDelayedValue = 0;
    m_nAnimFullValue = 0;
    m_nAnimRemainingValue = 0;
}
