// The counters of the current run and of the two daily-challenge periods, the continue rule and
// price, and the turning of a finished run into results (high score, achievements, statistics).
// Owned by the game manager; readers take the counters by field.
#pragma once

#include <cstdint>

class cRunData {
public:
    // A new run: every counter of all three tiers back to 0, the high score of the run's start kept.
    void StartNewRun();

    void AddDistance();
    void AddSpin();
    void AddOnFire();
    void AddGem();
    void AddStar();
    void AddKnockout();
    void AddKnockoutCharger();
    void AddSmash();

    // Zeroes the challenge counts, once the daily challenges have read them.
    void ResetChallengeData();
    // Zeroes the challenge totals, when the daily challenges are set or refreshed.
    void RefreshedChallenges();

    // Continues left and the run far enough into the high score of its start.
    bool ShouldShowContinueScreen() const;
    void ContinueRun();
    // The first continue's price doubled per continue already taken; saturates at the 32-bit maximum.
    std::int32_t ContinueGemsCost() const;

    // Banks the run's results once; a second call before the next StartNewRun does nothing.
    void RunComplete();

    // The run.
    bool m_bRunCompleted = false;
    std::int32_t m_nRunTotalDistance = 0;
    std::int32_t m_nRunTotalSpins = 0;
    std::int32_t m_nRunTotalOnFire = 0;
    std::int32_t m_nRunTotalGems = 0;
    std::int32_t m_nRunTotalStars = 0;
    std::int32_t m_nLastContinueUsedAt = 0;
    std::int32_t m_nContinuesUsed = 0;
    std::int32_t m_nContinueVideosUsed = 0;
    bool m_bHighscore = false;
    std::int32_t m_nLastHighscore = 0;

    // Gathered since the daily challenges last read them.
    std::int32_t m_nDistance = 0;
    std::int32_t m_nOnFireCount = 0;
    std::int32_t m_nGemCount = 0;
    std::int32_t m_nStarCount = 0;
    std::int32_t m_nKnockoutCount = 0;
    std::int32_t m_nKnockoutChargerCount = 0;
    std::int32_t m_nSmashCount = 0;
    std::int32_t m_nSpinCount = 0;
    std::int32_t m_nDeathDefender = 0;
    std::int32_t m_nDeathCharger = 0;

    // Kept since the daily challenges were last refreshed.
    std::int32_t m_nTotalDistance = 0;
    std::int32_t m_nTotalSpins = 0;
    std::int32_t m_nTotalOnFire = 0;
    std::int32_t m_nTotalGems = 0;
    std::int32_t m_nTotalStars = 0;
    std::int32_t m_nTotalKnockout = 0;
    std::int32_t m_nTotalKnockoutCharger = 0;
    std::int32_t m_nTotalSmash = 0;
};
