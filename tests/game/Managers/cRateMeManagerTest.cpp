/*
 * Checks when the rating prompt may be shown and what is remembered after it is shown, accepted,
 * refused or followed by a new build. The fixture pins the clock to a fixed second and steps a
 * game world once to start the manager. Tests of start-up write the preferences before that step,
 * because the manager loads them in it; tests of the decision write the manager's fields after it.
 * CanShowRateMePopup is the query that changes nothing, while TryShowRateMePopupAndClearConditions
 * takes the same decision and uses up what allowed it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "framework/Runtime/Main.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/RateMe/cRateMeButtonResponder.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::PlayerPrefs;
using eRateMeStatus = cRateMeManager::eRateMeStatus;

// Fits a signed 32-bit integer, whose top is 2,147,483,647, so the casts to int below keep the
// value whole.
constexpr std::int64_t kNow = 1'773'000'000;  // 2026-03-08

class RateMeTest : public ::testing::Test {
protected:
    // m_now and w are already built when this body runs, and the lambda reads m_now at each call,
    // so the clock follows the member rather than a copy.
    RateMeTest() {
        engine::Clock::SetSource([this] { return engine::TimePoint(std::chrono::seconds(m_now)); });
    }
    // The clock source captures this fixture, so it is taken back before the members it reads are
    // destroyed.
    ~RateMeTest() override { engine::Clock::SetSource(nullptr); }

    // Starts the manager, as the first frame of a launch does.
    cRateMeManager& Started() {
        w.Step();
        return w.rateMe();
    }

    std::int64_t m_now = kNow;
    gameflow::GameFlowWorld w;
};

struct DecisionCase {
    const char* name;
    int sessions;
    int completedRuns;
    bool condition;
    eRateMeStatus status;
    std::int64_t secondsSinceAsked;
    bool shown;
    // Not simply the opposite of shown: a first session or too few runs clear the condition
    // although nothing is shown, while RATED, DIDNT_LIKE or a refusal under a day old leave it
    // set.
    bool conditionAfter;
};

TEST_F(RateMeTest, TheDecisionFollowsSessionsRunsTheConditionAndThePauseAfterARefusal) {
    cRateMeManager& rateMe = Started();
    // With the threshold at 5, the table's 5 runs just suffice and 4 fall one short. A refusal
    // holds for 86400 seconds: at 86399 the prompt is still held back.
    w.tweakables().m_NumberOfRunsForRateMe = 5;
    const DecisionCase cases[] = {
        {"second session, enough runs", 2, 5, true, eRateMeStatus::NOT_ASKED, 0, true, false},
        {"first session", 1, 5, true, eRateMeStatus::NOT_ASKED, 0, false, false},
        {"too few runs", 2, 4, true, eRateMeStatus::NOT_ASKED, 0, false, false},
        {"no good moment", 3, 9, false, eRateMeStatus::NOT_ASKED, 0, false, false},
        {"declined, one second early", 2, 5, true, eRateMeStatus::DENIED, 86399, false, true},
        {"declined, a day later", 2, 5, true, eRateMeStatus::DENIED, 86400, true, false},
        {"declined, a day later, first session", 1, 5, true, eRateMeStatus::DENIED, 86400, false, false},
        {"rated", 5, 50, true, eRateMeStatus::RATED, 999999, false, true},
        {"did not like it", 5, 50, true, eRateMeStatus::DIDNT_LIKE, 999999, false, true},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(cRateMeRules::RateMe_SessionsStarted, c.sessions);
        w.stats().GetSaveData().SetNumberOfCompletedRuns(c.completedRuns);
        rateMe.m_Status = c.status;
        rateMe.m_RateMeLastAsked = static_cast<std::int32_t>(kNow - c.secondsSinceAsked);
        rateMe.GetRateMeRules().m_PassedAdditionalConditions = c.condition;

        // The query has to come first, since the deciding call after it may clear the condition.
        EXPECT_EQ(rateMe.CanShowRateMePopup(), c.shown);
        EXPECT_EQ(rateMe.GetRateMeRules().m_PassedAdditionalConditions, c.condition) << "asking consumes nothing";
        EXPECT_EQ(rateMe.TryShowRateMePopupAndClearConditions(), c.shown);
        EXPECT_EQ(rateMe.GetRateMeRules().m_PassedAdditionalConditions, c.conditionAfter);
        if (c.shown) {
            EXPECT_EQ(PlayerPrefs::GetInt(cRateMeManager::RateMeLastAsked), static_cast<int>(kNow));
            // In the first case the field held kNow from the start; the refusal a day old, set to
            // kNow - 86400, proves that it moves.
            EXPECT_EQ(rateMe.m_RateMeLastAsked, static_cast<int>(kNow));
        }
    }
}

TEST_F(RateMeTest, TheForceFlagPassesOnceWhateverTheStatusAndOnlyTheDecisionTakesIt) {
    cRateMeManager& rateMe = Started();
    // RATED refuses on its own, so the two passes below come from the flag and the last refusal
    // shows that it is spent.
    rateMe.m_Status = eRateMeStatus::RATED;
    rateMe.m_bForceRateMe = true;
    EXPECT_TRUE(rateMe.CanShowRateMePopup());
    EXPECT_TRUE(rateMe.m_bForceRateMe);
    EXPECT_TRUE(rateMe.TryShowRateMePopupAndClearConditions());
    EXPECT_FALSE(rateMe.m_bForceRateMe);
    EXPECT_FALSE(rateMe.TryShowRateMePopupAndClearConditions());
}

TEST_F(RateMeTest, AgreeingRaisesAShortInterstitialBlockToThirtySecondsAndKeepsALongerOne) {
    cRateMeManager& rateMe = Started();
    // The block becomes the larger of its old value and 30: 10 rises to 30, 45 stays.
    for (const auto& [before, after] : {std::pair{10, 30}, std::pair{45, 45}}) {
        SCOPED_TRACE(before);
        w.ads().SetInterstitialBlockTime(before);
        cRateMeButtonResponder::DoRateMe();
        EXPECT_EQ(w.ads().GetInterstitialBlockTime(), after);
        EXPECT_TRUE(rateMe.HasRatingBeenGiven());
        EXPECT_EQ(PlayerPrefs::GetInt(cRateMeManager::RateMeStatus), 0);
    }
    cRateMeButtonResponder::DontRateMe();
    EXPECT_EQ(rateMe.m_Status, eRateMeStatus::DENIED);
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeManager::RateMeStatus), 1);
}

TEST_F(RateMeTest, TheButtonsLogWithoutAManager) {
    // The manager is gone after the next step; each button then logs once, which makes 2.
    engine::Destroy(Started().gameObject());
    w.Step();
    testing_support::LogCapture log;
    cRateMeButtonResponder::DoRateMe();
    cRateMeButtonResponder::DontRateMe();
    EXPECT_EQ(log.Count("[cRateMeButtonResponder] Trying to access cRateMeManager, but it's null!"), 2);
}

TEST_F(RateMeTest, EachStartCountsASessionAndKeepsTheFirstPlayedTime) {
    PlayerPrefs::SetInt(cRateMeRules::RateMe_FirstPlayedTime, 12345);
    PlayerPrefs::SetInt(cRateMeRules::RateMe_SessionsStarted, 3);
    Started();
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeRules::RateMe_SessionsStarted), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeRules::RateMe_FirstPlayedTime), 12345);
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeManager::RateMeStatus), -1) << "the default status is stored";
}

TEST_F(RateMeTest, ANewBuildAfterRatingAsksAgainAndRestartsTheSessionCount) {
    // The build in the preferences is 7; this build's version number differs.
    PlayerPrefs::SetInt(cRateMeManager::RateMeP4Version, 7);
    PlayerPrefs::SetInt(cRateMeManager::RateMeUpgradeCheck, 7);
    PlayerPrefs::SetInt(cRateMeManager::RateMeStatus, static_cast<int>(eRateMeStatus::RATED));
    PlayerPrefs::SetInt(cRateMeManager::RateMeLastAsked, 1000);
    PlayerPrefs::SetInt(cRateMeRules::RateMe_SessionsStarted, 9);
    cRateMeManager& rateMe = Started();
    EXPECT_EQ(rateMe.m_Status, eRateMeStatus::NOT_ASKED);
    EXPECT_TRUE(rateMe.m_IsAppUpdate);
    EXPECT_EQ(rateMe.m_RateMeLastAsked, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeManager::RateMeStatus), -1);
    // The stored 9 sessions are dropped and this start is counted, leaving 1.
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeRules::RateMe_SessionsStarted), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeRules::RateMe_FirstPlayedTime), static_cast<int>(kNow));
    EXPECT_NE(PlayerPrefs::GetInt(cRateMeManager::RateMeUpgradeCheck), 7);
    EXPECT_FALSE(rateMe.enabled()) << "no per-frame work";

    // The reset left one session, too few for the normal decision, so the flag opens the way.
    rateMe.m_bForceRateMe = true;
    ASSERT_TRUE(rateMe.TryShowRateMePopupAndClearConditions());
    EXPECT_FALSE(rateMe.m_IsAppUpdate);
    EXPECT_EQ(PlayerPrefs::GetInt(cRateMeManager::RateMeP4Version), rateMe.m_RateMeVersion);
    EXPECT_NE(rateMe.m_RateMeVersion, 7);
}

}  // namespace
