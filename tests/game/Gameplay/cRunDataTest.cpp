/*
 * Checks the counters of a run and what becomes of them when it starts, is continued and
 * completes. An Add call can raise several tiers at once: the run's totals, the challenge counts
 * that ResetChallengeData clears, and the longer totals that RefreshedChallenges clears.
 * Completing a run carries its figures into the saved player, achievement and statistics data, so
 * the tests read those components from the fixture's world as well as the run itself.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataManager.h"
#include "platform/engine/GameObject.h"
#include "tests/game/GameFlowWorld.h"

namespace {

using eAchievements = Varnel::SaveData::cSaveDataComponent_Achievements::cAchievements::eAchievements;

class RunDataTest : public ::testing::Test {
protected:
    gameflow::GameFlowWorld w;
    cRunData run;

    cSaveDataComponent_Player::cSaveDataPlayer& player() { return w.player().GetSaveData(); }
    // Progress is a percentage, so 100 is a finished achievement; the enum value is the index into
    // the saved array.
    float Achievement(eAchievements a) {
        return Main::SaveDataComponentAchievements->GetSaveData().m_AchievementProgressData[a];
    }
};

TEST_F(RunDataTest, ANewRunClearsEveryTierAndRemembersTheHighScore) {
    player().ResetHighScore(900);
    run.AddDistance();
    run.AddSpin();
    run.AddKnockout();
    run.m_nDeathCharger = 2;
    run.ContinueRun();
    run.m_bRunCompleted = true;
    run.StartNewRun();

    EXPECT_EQ(run.m_nLastHighscore, 900);
    // One sum checks several counters at once; this holds as long as none of them can be negative.
    EXPECT_EQ(run.m_nRunTotalDistance + run.m_nDistance + run.m_nTotalDistance, 0);
    EXPECT_EQ(run.m_nSpinCount + run.m_nKnockoutCount + run.m_nDeathCharger + run.m_nTotalKnockout, 0);
    EXPECT_EQ(run.m_nContinuesUsed, 0);
    EXPECT_FALSE(run.m_bRunCompleted);
    EXPECT_EQ(player().GetGamesPlayedSinceCharacterUnlock(), 1);
}

TEST_F(RunDataTest, CountersRaiseTheirTiersAndTheChallengeTiersClearApart) {
    run.AddDistance();
    run.AddGem();
    run.AddStar();
    run.AddOnFire();
    run.AddSmash();
    run.AddKnockoutCharger();
    EXPECT_EQ(run.m_nRunTotalDistance, 1);
    EXPECT_EQ(run.m_nRunTotalGems, 1);
    EXPECT_EQ(run.m_nRunTotalStars, 1);
    EXPECT_EQ(run.m_nRunTotalOnFire, 1);

    run.ResetChallengeData();
    EXPECT_EQ(run.m_nDistance + run.m_nGemCount + run.m_nStarCount + run.m_nOnFireCount + run.m_nSmashCount, 0);
    EXPECT_EQ(run.m_nKnockoutChargerCount, 0);
    EXPECT_EQ(run.m_nTotalDistance, 1);
    EXPECT_EQ(run.m_nTotalSmash, 1);

    run.RefreshedChallenges();
    EXPECT_EQ(run.m_nTotalDistance + run.m_nTotalGems + run.m_nTotalSmash + run.m_nTotalKnockoutCharger, 0);
    EXPECT_EQ(run.m_nRunTotalDistance, 1) << "the run's own totals stay";
}

TEST_F(RunDataTest, TheContinuePriceDoublesPerContinueAndSaturates) {
    // The price is the initial cost times two to the power of the continues used: 10 with none
    // used, then 20, 40 and 80 after one, two and three.
    const int expected[] = {10, 20, 40, 80};
    for (int price : expected) {
        EXPECT_EQ(run.ContinueGemsCost(), price);
        run.ContinueRun();
    }
    // 2^20 doubled 11 times is 2^31, one more than a 32-bit signed integer holds, so this is the
    // first price that has to be capped.
    w.tweakables().m_nInitialContinueGemCost = 1 << 20;
    run.m_nContinuesUsed = 11;
    EXPECT_EQ(run.ContinueGemsCost(), std::numeric_limits<std::int32_t>::max());
    // A shift by this count would exceed the width of any integer type, so the cap must not depend
    // on computing the full product.
    run.m_nContinuesUsed = 1000000;
    EXPECT_EQ(run.ContinueGemsCost(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(RunDataTest, CompletingARunSetsTheHighScoreAchievementsAndStatsOnce) {
    auto* rateMe = &engine::GameObject::Create("RateMe").AddComponent<cRateMeManager>();
    run.StartNewRun();
    for (int i = 0; i < 900; ++i) run.AddDistance();
    for (int i = 0; i < 5; ++i) run.AddSpin();
    run.AddOnFire();
    run.RunComplete();

    EXPECT_TRUE(run.m_bHighscore);
    EXPECT_EQ(player().GetHighScore(), 900);
    // 900 steps are 2.25 times a goal of 400, capped at 100, and 90 percent of a goal of 1000;
    // five spins are 10 percent of 50.
    EXPECT_FLOAT_EQ(Achievement(eAchievements::COLLEGERUNNER), 100.f) << "2.25 is kept as a full achievement";
    EXPECT_FLOAT_EQ(Achievement(eAchievements::PROFESSIONALRUNNER), 90.f);
    EXPECT_FLOAT_EQ(Achievement(eAchievements::DIZZY), 10.f);
    EXPECT_FLOAT_EQ(Achievement(eAchievements::ONFIRE), 100.f);
    EXPECT_TRUE(rateMe->GetRateMeRules().m_PassedAdditionalConditions);
    EXPECT_EQ(w.stats().GetNumberOfCompletedRuns(), 1);

    // Completing the same run again must change nothing; counted twice, it would give two
    // completed runs and an accumulated score of 1800.
    run.RunComplete();
    EXPECT_EQ(w.stats().GetNumberOfCompletedRuns(), 1);
    EXPECT_EQ(player().GetAccumulatedHighScore(), 900);
}

TEST_F(RunDataTest, AShortRunWithoutAHighScorePassesNoRateMeCondition) {
    auto* rateMe = &engine::GameObject::Create("RateMe").AddComponent<cRateMeManager>();
    // A saved score of 1000 keeps both runs from being high scores, so the distance alone decides:
    // 499 fails and 500 passes.
    player().ResetHighScore(1000);
    run.StartNewRun();
    for (int i = 0; i < 499; ++i) run.AddDistance();
    run.RunComplete();
    EXPECT_FALSE(run.m_bHighscore);
    EXPECT_FALSE(rateMe->GetRateMeRules().m_PassedAdditionalConditions);
    // A new run is needed here: it lifts the completed flag and takes the distance back to 0, so
    // the next loop ends at 500 and not at 999.
    run.StartNewRun();
    for (int i = 0; i < 500; ++i) run.AddDistance();
    run.RunComplete();
    EXPECT_TRUE(rateMe->GetRateMeRules().m_PassedAdditionalConditions);
}

}  // namespace
