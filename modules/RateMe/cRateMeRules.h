// When the rate-me prompt may ask: enough sessions started, enough completed runs, a good recent
// experience signalled by gameplay (the extra condition), and a pause after a refusal.
#pragma once

#include <cstdint>
#include <functional>

class cRateMeRules {
public:
    static constexpr const char* RateMe_FirstPlayedTime = "RateMe_FirstPlayedTime";
    static constexpr const char* RateMe_SessionsStarted = "RateMe_SessionsStarted";

    cRateMeRules() = default;
    cRateMeRules(std::int32_t timeBetweenRequests, std::int32_t dontShowBeforePlaySessions)
        : m_TimeBetwenRequests(timeBetweenRequests), m_DontShowBeforePlaySessions(dontShowBeforePlaySessions) {}

    // The game owns the tuning value of runs to complete before asking; without it the value is 0.
    // Returns true so that it can initialise a static.
    static bool SetNumberOfRunsForRateMe(std::function<std::int32_t()> source);

    // Counts this session; the first session also records when play began (`now`, Unix seconds).
    void SetupRules(std::int64_t now);
    // A new build starts counting sessions afresh from `now`.
    static void ResetForUpgrade(std::int64_t now);

    // First ask: takes the extra condition (clearing it when `consume`, whatever the answer).
    bool PassRulesForFirstRequest(bool consume);
    // After a refusal: no earlier than m_TimeBetwenRequests after `lastAsked`; the extra condition
    // is left alone while the pause runs.
    bool PassRulesForReRequest(std::int64_t lastAsked, std::int64_t now, bool consume);

    std::int32_t m_TimeBetwenRequests = 86400;
    std::int32_t m_DontShowBeforePlaySessions = 2;
    bool m_PassedAdditionalConditions = false;
};
