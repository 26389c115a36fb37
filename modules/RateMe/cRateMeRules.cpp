/*
 * Combines counters kept in the preferences, the completed-run count and a one-shot flag into a
 * yes or no for the prompt. SetupRules counts a session each time it is called, and the manager
 * calls it after any ResetForUpgrade, so the first start of a new build counts as session 1. A
 * repeat request adds a pause and then falls through to the first-request rules.
 */
#include "modules/RateMe/cRateMeRules.h"

#include <utility>

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

// The function-local static is built on first use, so a source registered from another file's
// static initialiser finds it ready.
std::function<std::int32_t()>& RunsForRateMe() {
    static std::function<std::int32_t()> source;
    return source;
}

std::int32_t CompletedRuns() {
    return Main::SaveDataComponentStats ? Main::SaveDataComponentStats->GetNumberOfCompletedRuns() : 0;
}

}  // namespace

bool cRateMeRules::SetNumberOfRunsForRateMe(std::function<std::int32_t()> source) {
    RunsForRateMe() = std::move(source);
    return true;
}

void cRateMeRules::SetupRules(std::int64_t now) {
    using engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey(RateMe_FirstPlayedTime))
        PlayerPrefs::SetInt(RateMe_FirstPlayedTime, static_cast<std::int32_t>(now));
    PlayerPrefs::SetInt(RateMe_SessionsStarted, PlayerPrefs::GetInt(RateMe_SessionsStarted, 0) + 1);
}

void cRateMeRules::ResetForUpgrade(std::int64_t now) {
    engine::PlayerPrefs::SetInt(RateMe_SessionsStarted, 0);
    engine::PlayerPrefs::SetInt(RateMe_FirstPlayedTime, static_cast<std::int32_t>(now));
}

bool cRateMeRules::PassRulesForFirstRequest(bool consume) {
    const bool passed = m_PassedAdditionalConditions;
    if (consume) m_PassedAdditionalConditions = false;
    // The flag has been taken by now, so a consuming call refused here still uses it up. With the
    // default of 2, session 1 is refused and session 2 goes on to the run check.
    if (engine::PlayerPrefs::GetInt(RateMe_SessionsStarted, 0) < m_DontShowBeforePlaySessions) return false;
    const std::int32_t required = RunsForRateMe() ? RunsForRateMe()() : 0;
    return passed && CompletedRuns() >= required;
}

bool cRateMeRules::PassRulesForReRequest(std::int64_t lastAsked, std::int64_t now, bool consume) {
    // Exactly the full pause is enough: with 86400 and a last request at 1000, 87399 is refused
    // and 87400 goes on.
    if (now - lastAsked < m_TimeBetwenRequests) return false;
    return PassRulesForFirstRequest(consume);
}
