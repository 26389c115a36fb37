// The count-up shared by the gem counter and the star meter: the last balance a dealer reported, an
// amount held back until its particles arrive, and a running count that shows each change over a
// short animation. The owners decide how far a change may count and how the number is drawn.
#pragma once

#include <cstdint>
#include <optional>

#include "modules/Store/cCurrencyDealer.h"
#include "platform/engine/AnimationCurve.h"

class DelayedCount {
public:
    enum class eStep { IDLE, COUNTING, ENDED };

    // The number now shown.
    std::int32_t ShownValue() const { return m_nReportedBalance - m_nDelayedValue - m_nAnimRemainingValue; }

    // Takes the balance of a dealer's event. Answers the change to count, or nothing when the number is
    // only redrawn: an opening balance, or the balance event of the amount just announced as delayed.
    std::optional<std::int32_t> TakeBalance(cCurrencyDealer::EventType eventType, std::int32_t value);
    // Holds the amount back from the shown number until its particles arrive.
    void Delay(std::int32_t amount);
    // Counts `full` from the start: what the running count had not shown yet with the new amount; 0 stops.
    void StartCount(std::int32_t full);
    // Advances the running count by `dt` seconds: IDLE when none runs, ENDED on the step that finishes it.
    eStep Advance(float dt);
    // Forgets the held amount and the running count, for a counter switched off.
    void Drop();

    engine::AnimationCurve m_ChangeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float m_fChangeTime = 0.3f;
    float m_fTimer = 0;
    std::int32_t m_nDelayedValue = 0;
    std::int32_t m_nAnimFullValue = 0;
    std::int32_t m_nAnimRemainingValue = 0;
    std::int32_t m_nReportedBalance = 0;
    std::int32_t m_nLastDelayedChange = 0;
};
