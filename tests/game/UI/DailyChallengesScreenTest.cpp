// The daily challenges page and the run-start banner as the main scene lays them out, over the
// game-flow world with the real challenge manager, its table and the player's save.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cDailyChallengeNotificationScreen.h"
#include "game/UI/cDailyChallengesScreen.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/game/UI/RealPages.h"

namespace {

using T = cDailyChallengeManager::eChallengeTypes;
using ePage = cPage::ePage;

// A missing reference counts as hidden, and so does an active object under an inactive parent.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
// The placeholder keeps a missing label distinct from one with empty text.
std::string Text(const engine::Ref<engine::Label>& label) { return label ? label->text() : "<none>"; }

struct DailyChallengesPageTest : ::testing::Test {
    gameflow::GameFlowWorld flow;
    // Declared after flow because it is constructed from it; members are built in declaration
    // order and destroyed in reverse.
    realpages::RealPages pages{flow, {ePage::DAILY_CHALLENGE_SCREEN, ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN}};

    DailyChallengesPageTest() {
        // A simulated clock with no local offset makes the countdown and the expiry independent of
        // the machine's time; the expiry test moves it by hand.
        engine::Clock::StartSimulated(engine::TimePoint{} + std::chrono::hours(24 * 365 * 57));
        engine::Clock::SetLocalOffsetMinutes(0);
        flow.StepUntilStoreInitialised();
        // The tutorial set: play 2 runs, run 200 yards in one run, collect 15 gems in total.
        flow.player().GetSaveData().SetFTUERunsComplete(true);
        manager().DisplayDailyChallengeScreen();
    }
    cDailyChallengeManager& manager() { return flow.challenges(); }
    cDailyChallengesScreen& page() { return pages.Find<cDailyChallengesScreen>(ePage::DAILY_CHALLENGE_SCREEN); }
    cDailyChallengeNotificationScreen& banner() {
        return pages.Find<cDailyChallengeNotificationScreen>(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
    }
    // Finishes the first challenge by playing its two runs and the other two by skipping. The
    // slots count from zero here, so 1 and 2 are the second and third challenges, and the pending
    // slot must be set before each SkipChallenge call.
    void CompleteAll() {
        manager().IncreaseChallengeData(T::PLAY_RUN);
        manager().IncreaseChallengeData(T::PLAY_RUN);
        for (int slot : {1, 2}) {
            manager().m_nPendingChallengeToSkip = slot;
            manager().SkipChallenge();
        }
    }
    // Frames of unscaled time.
    void Seconds(float seconds) { pages.Run(static_cast<int>(seconds * 100), 0.01f); }
};

TEST_F(DailyChallengesPageTest, ThePageDrawsTheSetAndStoresItAsSeen) {
    manager().IncreaseChallengeData(T::PLAY_RUN);
    pages.Show(ePage::DAILY_CHALLENGE_SCREEN);
    cDailyChallengesScreen& p = page();
    EXPECT_EQ(Text(p.m_Challenge1TitleText), "Play 2 runs");
    EXPECT_EQ(Text(p.m_Challenge2TitleText), "Run 200 yards in one run");
    EXPECT_EQ(Text(p.m_Challenge3TitleText), "Collect 15 gems in total");
    // One of the two runs is done, so 2 - 1 = 1 remains.
    EXPECT_EQ(Text(p.m_Challenge1ProgressText), "1 to go");
    EXPECT_FALSE(manager().m_bDisplayAtNextRequest);
    EXPECT_EQ(manager().m_CurrentDailyChallenges[0].z, 1) << "stored as seen";
    EXPECT_FALSE(Shown(p.m_TimeRemaingHolder)) << "no countdown during the tutorial";
    EXPECT_FALSE(Shown(p.m_CollectButton));
    EXPECT_TRUE(Shown(p.m_CollectInfoBanner));
    EXPECT_FALSE(Shown(p.m_Challenge1RefreshButton)) << "no skips during the tutorial";
}

TEST_F(DailyChallengesPageTest, BarsFillFromTheLastSeenProgressOverOneSecondAfterTheOpenDelay) {
    // Opening the page once stores progress 0 as seen. The run added after hiding it then gives
    // the bar a distance to fill, from 0 to 1/2.
    pages.Show(ePage::DAILY_CHALLENGE_SCREEN);
    pages.Hide(ePage::DAILY_CHALLENGE_SCREEN);
    manager().IncreaseChallengeData(T::PLAY_RUN);
    Main::UIManager->ShowPage(ePage::DAILY_CHALLENGE_SCREEN);
    // A single frame lets the page draw its starting state before the open delay has passed.
    flow.Step();
    cDailyChallengesScreen& p = page();
    EXPECT_EQ(p.m_Challenge1ProgressImage->fillAmount(), 0.f) << "drawn at what was seen";
    EXPECT_TRUE(Shown(p.m_Challenge1FillPFX));
    EXPECT_FALSE(Shown(p.m_ContinueButton)) << "not while a bar is to fill";
    Seconds(0.45f);
    EXPECT_EQ(p.m_Challenge1ProgressImage->fillAmount(), 0.f) << "the open delay";
    // One second has now passed since the checks at the start: about half a second of delay and
    // half of the one-second fill, so the bar is halfway to 0.5. The tolerance absorbs a few
    // frames of 0.005 each.
    Seconds(0.55f);
    EXPECT_NEAR(p.m_Challenge1ProgressImage->fillAmount(), 0.25f, 0.03f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(p.m_Challenge1ProgressImage->fillAmount(), 0.5f);
    EXPECT_FALSE(Shown(p.m_Challenge1FillPFX));
    EXPECT_TRUE(Shown(p.m_ContinueButton));
}

TEST_F(DailyChallengesPageTest, TheRewardIsCollectedOnceAndTheFirstDaySetFollowsTheTutorial) {
    CompleteAll();
    pages.Show(ePage::DAILY_CHALLENGE_SCREEN);
    // Long enough for the open delay and the one-second fill, after which the collect button may
    // appear.
    Seconds(1.6f);
    cDailyChallengesScreen& p = page();
    EXPECT_TRUE(Shown(p.m_Challenge1CompletePanel));
    EXPECT_TRUE(Shown(p.m_CollectButton));
    EXPECT_EQ(Text(p.m_CollectButtonText), "10");
    EXPECT_FALSE(Shown(p.m_ContinueButton));

    const std::int32_t before = flow.gems().BalanceToReport();
    p.CollectReward();
    // The first call already brings in the new set and leaves the collected flag false for it, so
    // the balance is what shows that this second call paid nothing.
    p.CollectReward();
    EXPECT_EQ(flow.gems().BalanceToReport(), before + 10) << "paid once";
    EXPECT_TRUE(manager().m_bFTUEComplete);
    EXPECT_TRUE(flow.player().GetSaveData().GetDailyChallengeFTUEComplete());
    EXPECT_EQ(manager().GetChallengeType(1), T::OPEN_CHAR_SELECT) << "the first day's set";
    EXPECT_FALSE(flow.player().GetSaveData().GetDailyChallengeRewardCollected()) << "a new set, a new reward";
    EXPECT_TRUE(Shown(p.m_TimeRemaingHolder));
    EXPECT_TRUE(Shown(p.m_ContinueButton));
    EXPECT_TRUE(Shown(p.m_Challenge1RefreshButton)) << "skips once the tutorial is done";
}

TEST_F(DailyChallengesPageTest, AllCompleteOffersContinueAndRefreshOnceCollectedAndWaitsWhilePaused) {
    CompleteAll();
    // Making the seen progress equal to the current one leaves no bar to fill, so the page can be
    // checked right after opening without waiting.
    manager().StoreLastSeenValues();
    Main::GameManager->m_bPaused = true;
    pages.Show(ePage::DAILY_CHALLENGE_SCREEN);
    cDailyChallengesScreen& p = page();
    EXPECT_FALSE(Shown(p.m_CollectButton));
    EXPECT_TRUE(Shown(p.m_CollectInfoBanner));
    EXPECT_EQ(Text(p.m_CollectInfoTitle), "Reward ready! Collect it after your run.");
    EXPECT_TRUE(Shown(p.m_TapToResume));

    Main::GameManager->m_bPaused = false;
    flow.player().GetSaveData().SetDailyChallengeRewardCollected(true);
    // The page is already open, so it has to be set up again to pick up the changed pause and
    // reward flags.
    p.Setup();
    EXPECT_FALSE(Shown(p.m_CollectButton));
    EXPECT_FALSE(Shown(p.m_CollectInfoBanner));
    EXPECT_TRUE(Shown(p.m_ContinueButton));
    EXPECT_TRUE(Shown(p.m_RefreshButton));
    EXPECT_FALSE(Shown(p.m_Challenge1RefreshButton));
    EXPECT_FALSE(Shown(p.m_TapToResume));
}

TEST_F(DailyChallengesPageTest, AnExpiredSetIsRedrawnWhenThePageOpens) {
    // The tutorial set has no countdown, so the tutorial is marked done before a timed set is put
    // in place.
    manager().m_bFTUEComplete = true;
    manager().SetDay1Challenges();
    // One second more than a day puts the set past its end.
    engine::Clock::Advance(std::chrono::duration<double>(24 * 3600 + 1));
    pages.Show(ePage::DAILY_CHALLENGE_SCREEN);
    EXPECT_FALSE(manager().DailyChallengeRefreshRequired());
    // The first day's set has this type in the slot, so a different type shows that the set was
    // replaced.
    EXPECT_NE(manager().GetChallengeType(1), T::OPEN_CHAR_SELECT);
    EXPECT_EQ(Text(page().m_TimeRemainingText).substr(0, 4), "23h:");
}

TEST_F(DailyChallengesPageTest, TheBannerShowsTheNextOpenChallengeInTurnThenTheTimerAndHidesAfterFourSeconds) {
    manager().IncreaseChallengeData(T::PLAY_RUN);
    manager().IncreaseChallengeData(T::PLAY_RUN);
    // Steps one frame so the banner is read as it opens, before its four seconds run down.
    const auto show = [&] {
        Main::UIManager->ShowPage(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
        flow.Step();
    };
    show();
    cDailyChallengeNotificationScreen& b = banner();
    // This number counts from one: 2 is the challenge titled second on the page.
    EXPECT_EQ(b.m_nChallengeToDisplay, 2) << "the first is complete";
    EXPECT_EQ(Text(b.m_ChallengeTitleText), "Run 200 yards in one run");
    EXPECT_EQ(Text(b.m_ChallengeProgressText), "200 to go");
    EXPECT_TRUE(Shown(b.m_ShowChallengeHolder));
    EXPECT_FALSE(Shown(b.m_ShowTimerHolder));
    // Half speed tells game time from unscaled time: 700 frames of 0.01 s are 7 s unscaled but 3.5
    // s of game time, so the banner is still up. Another 300 frames bring game time to 5 s, past
    // the four-second limit.
    engine::Time::SetTimeScale(0.5f);
    pages.Run(700, 0.01f);
    EXPECT_TRUE(Main::UIManager->IsPageActive(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN)) << "3.5 s of game time";
    pages.Run(300, 0.01f);
    EXPECT_FALSE(Main::UIManager->IsPageActive(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN));
    engine::Time::SetTimeScale(1);
    // Gives the hidden banner time to finish closing at normal speed before it is shown again.
    flow.Step(30);

    show();
    EXPECT_EQ(banner().m_nChallengeToDisplay, 3) << "the next run shows the next one";
    pages.Hide(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
    // With no open challenge left to name, the banner falls back to the timer.
    CompleteAll();
    show();
    EXPECT_FALSE(Shown(banner().m_ShowChallengeHolder));
    EXPECT_TRUE(Shown(banner().m_ShowTimerHolder));
}

}  // namespace
