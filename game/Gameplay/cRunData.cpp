/*
 * Counts the events of a run and turns them into saved results at its end. Each Add method raises
 * parallel counters, one per tier that tracks the event, and the two challenge resets each clear
 * only their own tier. StartNewRun has to come first: it notes the high score that the continue
 * rule measures against and clears the flag that lets RunComplete work only once.
 */
#include "game/Gameplay/cRunData.h"

#include <cstdint>
#include <limits>

#include "framework/Runtime/Main.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"

namespace {

using eAchievements = Varnel::SaveData::cSaveDataComponent_Achievements::cAchievements::eAchievements;

void SetAchievement(eAchievements achievement, float progress) {
    if (Main::SaveDataComponentAchievements)
        Main::SaveDataComponentAchievements->SetAchievementProgress(achievement, progress, false);
}

void PassRateMeCondition() {
    if (Main::RateMeManager) Main::RateMeManager->GetRateMeRules().m_PassedAdditionalConditions = true;
}

}  // namespace

void cRunData::StartNewRun() {
    *this = cRunData{};
    if (Main::SaveDataComponentPlayer) {
        auto& player = Main::SaveDataComponentPlayer->GetSaveData();
        // Copied now because RunComplete may raise the saved score. Without a player save it stays
        // 0, and the continue threshold is then 0 as well.
        m_nLastHighscore = player.GetHighScore();
        player.IncrementGamesPlayedSinceCharacterUnlock();
    }
}

void cRunData::AddDistance() {
    ++m_nRunTotalDistance;
    ++m_nTotalDistance;
    ++m_nDistance;
}

void cRunData::AddSpin() {
    ++m_nSpinCount;
    ++m_nTotalSpins;
    ++m_nRunTotalSpins;
}

void cRunData::AddOnFire() {
    ++m_nOnFireCount;
    ++m_nTotalOnFire;
    ++m_nRunTotalOnFire;
}

void cRunData::AddGem() {
    ++m_nGemCount;
    ++m_nTotalGems;
    ++m_nRunTotalGems;
}

void cRunData::AddStar() {
    ++m_nStarCount;
    ++m_nTotalStars;
    ++m_nRunTotalStars;
}

// Knockouts have no run total, and neither do the two events below; they feed the challenge tiers
// alone.
void cRunData::AddKnockout() {
    ++m_nKnockoutCount;
    ++m_nTotalKnockout;
}

void cRunData::AddKnockoutCharger() {
    ++m_nKnockoutChargerCount;
    ++m_nTotalKnockoutCharger;
}

void cRunData::AddSmash() {
    ++m_nSmashCount;
    ++m_nTotalSmash;
}

void cRunData::ResetChallengeData() {
    m_nDistance = m_nOnFireCount = m_nGemCount = m_nStarCount = 0;
    m_nKnockoutCount = m_nKnockoutChargerCount = m_nSmashCount = m_nSpinCount = 0;
    m_nDeathDefender = m_nDeathCharger = 0;
}

void cRunData::RefreshedChallenges() {
    m_nTotalDistance = m_nTotalSpins = m_nTotalOnFire = m_nTotalGems = m_nTotalStars = 0;
    m_nTotalKnockout = m_nTotalKnockoutCharger = m_nTotalSmash = 0;
}

bool cRunData::ShouldShowContinueScreen() const {
    const cTweakablesManager& tweakables = *Main::TweakablesManager;
    // With a percentage of 50 and a starting high score of 300 the threshold is 150, and a
    // distance of exactly 150 already qualifies. The tweakables manager must exist here, as it is
    // not checked for null.
    const float threshold =
        static_cast<float>(tweakables.m_nContinuesEnabledPercentageOfHS) / 100.f * static_cast<float>(m_nLastHighscore);
    return m_nContinuesUsed < tweakables.m_nMaxContinuesAllowed && threshold <= static_cast<float>(m_nRunTotalDistance);
}

void cRunData::ContinueRun() {
    m_nLastContinueUsedAt = m_nRunTotalDistance;
    ++m_nContinuesUsed;
}

std::int32_t cRunData::ContinueGemsCost() const {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t cost = Main::TweakablesManager->m_nInitialContinueGemCost;
    // A first price of 10 costs 40 after two continues. The loop stops as soon as the cost reaches
    // the 32-bit maximum, so the 64-bit value cannot overflow however many continues were used.
    for (std::int32_t i = 0; i < m_nContinuesUsed && cost < kMax; ++i) cost *= 2;
    return static_cast<std::int32_t>(cost < kMax ? cost : kMax);
}

void cRunData::RunComplete() {
    if (m_bRunCompleted) return;
    cAnalyticsManager::LogResultsScreen();

    if (auto* playerComponent = Main::SaveDataComponentPlayer.get()) {
        auto& player = playerComponent->GetSaveData();
        m_bHighscore = player.TrySetHighScore(m_nRunTotalDistance);
        // The distance achievements move only with a new high score, while those further down are
        // updated for every completed run. A record of 200 gives 200 / 400 = 0.5 for the first;
        // longer runs pass values above 1.
        if (m_bHighscore) {
            const auto distance = static_cast<float>(m_nRunTotalDistance);
            SetAchievement(eAchievements::COLLEGERUNNER, distance / 400.f);
            SetAchievement(eAchievements::PROFESSIONALRUNNER, distance / 1000.f);
            SetAchievement(eAchievements::SUPERSTAR, distance / 2000.f);
            PassRateMeCondition();
        }
        const auto accumulated = static_cast<float>(player.GetAccumulatedHighScore());
        SetAchievement(eAchievements::ROOKIE, accumulated / 10000.f);
        SetAchievement(eAchievements::FEATUREBACK, accumulated / 50000.f);
        SetAchievement(eAchievements::LEGENDARY, accumulated / 100000.f);
        // Progress is taken from the value AddSpins returns, not from this run's own count.
        const auto spins = static_cast<float>(player.AddSpins(m_nRunTotalSpins));
        SetAchievement(eAchievements::DIZZY, spins / 50.f);
    }
    if (m_nRunTotalOnFire > 0) SetAchievement(eAchievements::ONFIRE, 1.f);
    // A second way to meet the condition: a run that reaches the mark counts even without a new
    // high score.
    if (m_nRunTotalDistance >= Main::TweakablesManager->m_PointMarkToReach) PassRateMeCondition();
    if (Main::SaveDataComponentStats) Main::SaveDataComponentStats->CommitStatsToSaveDataWithAchievements();
    m_bRunCompleted = true;
}
