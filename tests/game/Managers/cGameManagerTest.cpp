/*
 * Drives the game manager through arranged situations and checks the states, pages, currency and
 * adverts that follow. Tests prepare saves, tweakables and flags, call Start on a GameFlowWorld to
 * run the first title entry, then enter states directly or step frames. Whatever is set before
 * Start can change that first title entry, while whatever is set afterwards can only affect what
 * follows, so this order matters throughout. Mark and StatesSinceMark bracket an action, which
 * lets a test compare the exact chain of states it set off. Rules with limits or priorities run
 * from tables of cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/UI/cUIManager.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/modules/AdFramework/ScriptedAdverts.h"

namespace {

using namespace gameflow;
using Strings = std::vector<std::string>;

// Start is left to the tests, because many of them need saves and flags in place before the first
// title entry.
class GameManagerTest : public ::testing::Test {
public:
    GameFlowWorld w;

    // Writes the count straight into the save, so a test can reach an advert limit without playing
    // any runs.
    void CompletedRuns(int runs) { w.stats().GetSaveData().SetNumberOfCompletedRuns(runs); }
    // Adverts due: enough completed runs, no block time, interstitials left.
    void AdvertsDue() { CompletedRuns(w.tweakables().m_nNumberOfRunsBeforeFirstInterstitial); }
    // The library's "ads" set holds just these locations; an advert plays until it is finished.
    void ScriptAdverts(const nlohmann::json& locations) {
        AdFrameworkInterface::SetNewData(nlohmann::json{{"advertSeconds", 1000}, {"locations", locations}}.dump());
    }
    const AdFrameworkManager::sAdvertRequest& LastAdvertRequest() const {
        // With no request yet, a static empty one is returned: the reference stays valid and the
        // caller's expectation fails, where back() on an empty vector would be undefined.
        // Otherwise the reference points into the manager's list, so read it before causing
        // another request.
        static const AdFrameworkManager::sAdvertRequest none;
        const auto& requests = w.ads().AdvertRequests();
        return requests.empty() ? none : requests.back();
    }
    // A saved star balance at the limit, which the star dealer follows.
    void FillStarMeter() { w.store().AddCurrency("currency_stars", w.stars().Limit); }
    // Past the tutorial runs, the first title draws the tutorial challenges and shows their page.
    void TutorialRunsDone() { w.player().GetSaveData().SetFTUERunsComplete(true); }
};

// The title ----------------------------------------------------------------------------------------

struct TitleCase {
    const char* name;
    // Runs before Start, so the first title entry already meets the arranged conditions.
    std::function<void(GameManagerTest&, GameFlowWorld&)> arrange;
    eState state;  // where the title entry leaves the game
    ePage prompt;  // the prompt page shown, NOT_SET for none
    bool titlePageShown;
};

class TitlePromptTest : public GameManagerTest, public ::testing::WithParamInterface<TitleCase> {};

// The gem and star bars must be up in every case, whichever prompt wins. The title page itself is
// hidden by some prompts, so each case states it separately.
TEST_P(TitlePromptTest, ShowsAtMostTheFirstPromptThatApplies) {
    const TitleCase& c = GetParam();
    c.arrange(*this, w);
    w.Start();

    EXPECT_EQ(w.game().m_State, c.state);
    EXPECT_EQ(w.PageUp(ePage::TITLE_SCREEN), c.titlePageShown);
    EXPECT_TRUE(w.PageUp(ePage::GEM_SCREEN));
    EXPECT_TRUE(w.PageUp(ePage::STARBAR_SCREEN));
    const ePage prompts[] = {ePage::ALLOW_NOTIFICATIONS_SCREEN, ePage::RATE_ME_SCREEN, ePage::FREE_GEMS,
                             ePage::DAILY_CHALLENGE_SCREEN,     ePage::LOCKER_SCREEN,  ePage::DISABLE_ADS_SCREEN};
    // Each prompt page is checked, not just the expected one, so a second prompt opening on top
    // fails too. With NOT_SET no page in the list matches, and all six must be down.
    for (ePage page : prompts) EXPECT_EQ(w.PageUp(page), page == c.prompt) << static_cast<int>(page);
    EXPECT_TRUE(w.game().ShouldTakeActionOnTitleScreen());
}

// Cases with a single condition show that each prompt works alone; cases with two show which one
// wins. Together they pin notifications before rate-me, free gems before daily challenges, and
// daily challenges before lockers.
const TitleCase kTitleCases[] = {
    {"Nothing", [](auto&, auto&) {}, eState::TITLE_SCREEN, ePage::NOT_SET, true},
    {"NotificationPrePrompt", [](auto&, auto& w) { w.QueueNotificationPrePrompt(); },
     eState::ALLOW_NOTIFICATIONS_SCREEN, ePage::ALLOW_NOTIFICATIONS_SCREEN, true},
    {"RateMe", [](auto&, auto& w) { w.rateMe().m_bForceRateMe = true; }, eState::RATE_ME_SCREEN, ePage::RATE_ME_SCREEN,
     true},
    {"NotificationBeatsRateMe",
     [](auto&, auto& w) {
         w.QueueNotificationPrePrompt();
         w.rateMe().m_bForceRateMe = true;
     },
     eState::ALLOW_NOTIFICATIONS_SCREEN, ePage::ALLOW_NOTIFICATIONS_SCREEN, true},
    {"FreeGems", [](auto&, auto& w) { w.stats().GetSaveData().SetFreeGemsCoreLoopsLeft(0); }, eState::TITLE_SCREEN,
     ePage::FREE_GEMS, false},
    {"FreeGemsBeatsDailyChallenges",
     [](auto& t, auto& w) {
         w.stats().GetSaveData().SetFreeGemsCoreLoopsLeft(0);
         t.TutorialRunsDone();
     },
     eState::TITLE_SCREEN, ePage::FREE_GEMS, false},
    {"DailyChallenges", [](auto& t, auto&) { t.TutorialRunsDone(); }, eState::TITLE_SCREEN,
     ePage::DAILY_CHALLENGE_SCREEN, false},
    {"FullStarMeter", [](auto& t, auto&) { t.FillStarMeter(); }, eState::LOCKER_SCREEN, ePage::LOCKER_SCREEN, false},
    {"DailyChallengesBeatLockers",
     [](auto& t, auto&) {
         // Both conditions hold here: the full meter alone would end in LOCKER_SCREEN, but the
         // challenges page wins and the state stays TITLE_SCREEN.
         t.FillStarMeter();
         t.TutorialRunsDone();
     },
     eState::TITLE_SCREEN, ePage::DAILY_CHALLENGE_SCREEN, false},
};

INSTANTIATE_TEST_SUITE_P(Prompts, TitlePromptTest, ::testing::ValuesIn(kTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The losing prompt must not use up its flag, or it would be lost instead of waiting for a later
// entry.
TEST_F(GameManagerTest, ALaterPromptKeepsItsConditionWhenAnEarlierOneWins) {
    w.QueueNotificationPrePrompt();
    w.rateMe().m_bForceRateMe = true;
    w.Start();
    EXPECT_TRUE(w.rateMe().m_bForceRateMe);
}

TEST_F(GameManagerTest, TheTitleGrantsTheStartingGemsUnlessTheyWereGivenBefore) {
    // Set before Start, since the grant happens during the first title entry. Both the reported
    // starting amount and the saved currency must then read 25.
    w.tweakables().m_nInitialGems = 25;
    w.Start();
    EXPECT_EQ(w.gems().StartingAmount(), 25);
    EXPECT_EQ(w.store().GetCurrency("currency_gems"), 25) << "granted into the save";
}

TEST_F(GameManagerTest, ReturningFromATransitionWithAdvertsDueGoesThroughAnAdvertBreak) {
    w.Start();
    // Made due only after Start, so the first title entry passes without a break and the return is
    // the one that gets it.
    AdvertsDue();
    w.game().TransitionToState(eState::TITLE_SCREEN);
    // Long enough for the whole transition, which is finished after 61 frames in the tests below.
    // The title is then entered and moves on to the advert break by itself.
    w.Step(70);
    EXPECT_EQ(w.game().m_State, eState::SHOWING_ADS);
    EXPECT_TRUE(w.PageUp(ePage::DISABLE_ADS_SCREEN));
    EXPECT_TRUE(w.PageUp(ePage::TITLE_SCREEN));
    EXPECT_TRUE(w.game().HasShownAds());
}

// A run ------------------------------------------------------------------------------------------

TEST_F(GameManagerTest, LevelStartStartsANewRunAndPlays) {
    w.Start();
    // A leftover distance from an earlier run. Finding 0 after the level start shows that the run
    // data was reset.
    w.game().m_RunData->m_nRunTotalDistance = 77;
    w.Mark();
    w.game().StartState(eState::LEVEL_STARTING);
    EXPECT_EQ(w.StatesSinceMark(), (Strings{"LEVEL_STARTING", "PLAYING"}));
    EXPECT_EQ(w.game().m_RunData->m_nRunTotalDistance, 0);
    EXPECT_FALSE(w.PageUp(ePage::TITLE_SCREEN));
}

struct ContinueCase {
    int highScore;
    int distance;
    int continuesUsed;
    bool offered;
};

// Each case sets a high score, a distance and a number of continues used, then enters
// CONTINUE_SCREEN to see whether the state stays there or falls through to LEVEL_COMPLETE.
class ContinueRuleTest : public GameManagerTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueRuleTest, TheTackleOffersAContinueOnlyWithinTheRule) {
    const ContinueCase c = GetParam();
    w.player().GetSaveData().ResetHighScore(c.highScore);
    w.Start();
    w.game().StartState(eState::LEVEL_STARTING);
    // Distance and continues are written after LEVEL_STARTING, because that state begins a new run
    // and would wipe them.
    w.game().m_RunData->m_nRunTotalDistance = c.distance;
    w.game().m_RunData->m_nContinuesUsed = c.continuesUsed;
    // Three gems picked up during the run but not yet in the save. They must be banked on entering
    // CONTINUE_SCREEN whether or not a continue is offered, so the balance is checked before the
    // two outcomes part.
    w.gems().Collect(3);
    w.Mark();
    w.game().StartState(eState::CONTINUE_SCREEN);

    EXPECT_EQ(w.store().GetCurrency("currency_gems"), w.gems().StartingAmount() + 3) << "currency is banked first";
    if (c.offered) {
        EXPECT_EQ(w.StatesSinceMark(), (Strings{"CONTINUE_SCREEN"}));
        EXPECT_TRUE(w.PageUp(ePage::CONTINUE_SCREEN));
        EXPECT_FALSE(w.game().m_RunData->m_bRunCompleted);
    } else {
        // A refused continue completes the run within the same StartState call, so no frame has to
        // be stepped before the results page is up.
        EXPECT_EQ(w.StatesSinceMark(), (Strings{"CONTINUE_SCREEN", "LEVEL_COMPLETE"}));
        EXPECT_TRUE(w.PageUp(ePage::RESULTS_SCREEN));
        EXPECT_TRUE(w.game().m_RunData->m_bRunCompleted);
    }
}

// The distance limit is a quarter of the high score: for 400 that is 100, so 100 passes and 99
// does not. In the last two rows 300 is well past it, which leaves the number of continues to
// decide: one used is accepted, two are not.
INSTANTIATE_TEST_SUITE_P(Rule, ContinueRuleTest,
                         ::testing::Values(ContinueCase{0, 0, 0, true},        // a first run always qualifies
                                           ContinueCase{400, 100, 0, true},    // exactly 25 % of the high score
                                           ContinueCase{400, 99, 0, false},    // short of it
                                           ContinueCase{400, 300, 1, true},    // the second continue
                                           ContinueCase{400, 300, 2, false}),  // no third
                         [](const auto& info) {
                             // Test names must be unique and may hold only letters and digits, so
                             // each is built from the three inputs, for example
                             // HighScore400Ran99Used0.
                             const ContinueCase& c = info.param;
                             return "HighScore" + std::to_string(c.highScore) + "Ran" + std::to_string(c.distance) +
                                    "Used" + std::to_string(c.continuesUsed);
                         });

TEST_F(GameManagerTest, AContinueGoesBackToPlayingWithoutANewRun) {
    w.Start();
    w.game().StartState(eState::LEVEL_STARTING);
    // A distance other than zero tells a continued run from a new one: LEVEL_STARTING would set it
    // back to 0, while a continue keeps 120 and also records it as the place where the continue
    // was used.
    w.game().m_RunData->m_nRunTotalDistance = 120;
    w.game().StartState(eState::DYING);
    w.game().StartState(eState::CONTINUE_SCREEN);
    w.Mark();
    w.game().StartState(eState::CONTINUE_RUN);

    EXPECT_EQ(w.StatesSinceMark(), (Strings{"CONTINUE_RUN", "PLAYING"}));
    EXPECT_EQ(w.game().m_State, eState::PLAYING);
    EXPECT_EQ(w.game().m_RunData->m_nRunTotalDistance, 120);
    EXPECT_EQ(w.game().m_RunData->m_nContinuesUsed, 1);
    EXPECT_EQ(w.game().m_RunData->m_nLastContinueUsedAt, 120);
    EXPECT_FALSE(w.PageUp(ePage::CONTINUE_SCREEN));
    EXPECT_TRUE(w.PageUp(ePage::GAMEPLAY_SCREEN));
}

TEST_F(GameManagerTest, ResultsComeBackAfterTheFreeGiftWithoutCompletingTheRunAgain) {
    w.Start();
    w.game().StartState(eState::LEVEL_STARTING);
    w.game().m_RunData->m_nRunTotalDistance = 50;
    w.game().StartState(eState::LEVEL_COMPLETE);
    // Taken after the first completion, so that coming back to the results must leave the count
    // exactly here.
    const int completed = w.stats().GetNumberOfCompletedRuns();
    // The page is hidden by hand, otherwise it would still be up from the first visit and the
    // later check would prove nothing.
    w.ui().HidePage(ePage::RESULTS_SCREEN);
    w.Mark();
    w.game().StartState(eState::FREE_GIFT_LEAVE);

    EXPECT_EQ(w.StatesSinceMark(), (Strings{"FREE_GIFT_LEAVE", "LEVEL_COMPLETE"}));
    EXPECT_TRUE(w.PageUp(ePage::RESULTS_SCREEN));
    EXPECT_EQ(w.stats().GetNumberOfCompletedRuns(), completed);
}

// The same state leads to different places depending on the one before it: from character select
// it goes to the title, from stadium select it goes back to stadium select.
TEST_F(GameManagerTest, TheDailyChallengeContinueReturnsToWhereItCameFrom) {
    w.Start();
    w.game().StartState(eState::CHARACTER_SELECT_DISPLAY);
    w.Mark();
    w.game().StartState(eState::DAILY_CHALLENGE_CONTINUE);
    EXPECT_EQ(w.StatesSinceMark(), (Strings{"DAILY_CHALLENGE_CONTINUE", "TITLE_SCREEN"}));

    w.game().StartState(eState::STADIUM_SELECT_DISPLAY);
    w.Mark();
    w.game().StartState(eState::DAILY_CHALLENGE_CONTINUE);
    EXPECT_EQ(w.StatesSinceMark(), (Strings{"DAILY_CHALLENGE_CONTINUE", "STADIUM_SELECT_DISPLAY"}));
}

// Retry ------------------------------------------------------------------------------------------

struct RetryCase {
    const char* name;
    int coreLoopsNeeded;
    int coreLoops;
    float secondsSinceLastBreak;
    bool advertBreak;
};

class RetryTest : public GameManagerTest, public ::testing::WithParamInterface<RetryCase> {};

// The retry counts as due for a break when either the run counter has reached its limit or the
// timer has passed thirty seconds. A break resets both; without one the run counter keeps its
// value for the next retry.
TEST_P(RetryTest, ARetryHasAnAdvertBreakWhenEnoughRunsOrTimeHavePassed) {
    const RetryCase c = GetParam();
    w.Start();
    // Puts the general advert conditions in place, so that only the retry's own two rules decide
    // the outcome.
    AdvertsDue();
    w.tweakables().m_ResultsRetryShownAfterCoreLoops = c.coreLoopsNeeded;
    w.stats().GetSaveData().SetInterstitialsCoreLoops(c.coreLoops);
    w.game().m_fInterstitialResultsRetryTimer = c.secondsSinceLastBreak;
    w.Mark();
    w.game().StartState(eState::LEVEL_RETRY);

    if (c.advertBreak) {
        // The chain stops at SHOWING_ADS because the break now waits. The state to resume with is
        // kept in m_AdsFollowOnState.
        EXPECT_EQ(w.StatesSinceMark(), (Strings{"LEVEL_RETRY", "SHOW_ADS_ON_RETRY", "SHOWING_ADS"}));
        EXPECT_EQ(w.game().m_AdsFollowOnState, eState::SHOW_ADS_ON_RETRY_COMPLETE);
        EXPECT_EQ(w.game().m_fInterstitialResultsRetryTimer, 0.f);
        EXPECT_EQ(w.stats().GetSaveData().InterstitialsCoreLoops(), 0);
    } else {
        // Without a break the follow-on state is entered at once and starts the transition, which
        // needs frames to finish, so the chain ends there for now.
        EXPECT_EQ(w.StatesSinceMark(),
                  (Strings{"LEVEL_RETRY", "SHOW_ADS_ON_RETRY", "SHOW_ADS_ON_RETRY_COMPLETE", "TRANSITION"}));
        EXPECT_EQ(w.stats().GetSaveData().InterstitialsCoreLoops(), c.coreLoops);
    }
    EXPECT_FALSE(w.game().ShouldTakeActionOnTitleScreen());
}

// A limit of 0 is met by a count of 0, so every retry breaks. With a limit of 3, a count of 3 is
// enough and 2 is not. The time rule is strictly greater: 30 seconds do not count, 30.5 do, even
// with a run count of 0.
INSTANTIATE_TEST_SUITE_P(Rule, RetryTest,
                         ::testing::Values(RetryCase{"EveryRetryWithZero", 0, 0, 0.f, true},
                                           RetryCase{"ThirdRun", 3, 3, 0.f, true},
                                           RetryCase{"SecondRun", 3, 2, 0.f, false},
                                           RetryCase{"ThirtySecondsIsNotMore", 3, 0, 30.f, false},
                                           RetryCase{"AfterThirtySeconds", 3, 0, 30.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, ARetryWithoutAdvertsTransitionsIntoTheNextRun) {
    w.Start();
    w.Mark();
    w.game().StartState(eState::LEVEL_RETRY);
    EXPECT_TRUE(w.PageUp(ePage::TRANSITION_SCREEN));
    EXPECT_TRUE(w.game().IsTransitioning());
    // One frame at a time the transition runs out, then LEVEL_STARTING follows and moves straight
    // on to PLAYING.
    w.Step(61);
    EXPECT_EQ(w.StatesSinceMark(), (Strings{"LEVEL_RETRY", "SHOW_ADS_ON_RETRY", "SHOW_ADS_ON_RETRY_COMPLETE",
                                            "TRANSITION", "LEVEL_STARTING", "PLAYING"}));
    EXPECT_FALSE(w.PageUp(ePage::TRANSITION_SCREEN));
}

TEST_F(GameManagerTest, ARetryPromptComesFromTheRetryNotTheTitle) {
    w.Start();
    // Set after Start, otherwise the title entry would show the prompt itself and the retry would
    // have nothing left to show.
    w.rateMe().m_bForceRateMe = true;
    w.Mark();
    w.game().StartState(eState::LEVEL_RETRY);
    EXPECT_EQ(w.StatesSinceMark(), (Strings{"LEVEL_RETRY", "RATE_ME_SCREEN"}));
    // The flag tells the two origins apart. It is true after a prompt shown by the title and must
    // be false after one shown by the retry.
    EXPECT_FALSE(w.game().ShouldTakeActionOnTitleScreen());
}

TEST_F(GameManagerTest, AFullStarMeterTakesTheRetryToTheLockersAndOwesAnAdvertBreak) {
    w.Start();
    // Filled after Start, because a full meter at the first title entry would already lead to the
    // lockers from there.
    FillStarMeter();
    AdvertsDue();
    w.Mark();
    w.game().StartState(eState::LEVEL_RETRY);
    w.Step(61);
    // The adverts are due, yet no advert state appears in the chain: the lockers come first and
    // the break is only noted as owed.
    EXPECT_EQ(w.StatesSinceMark(), (Strings{"LEVEL_RETRY", "TRANSITION", "LOCKER_SCREEN"}));
    EXPECT_TRUE(w.game().m_bShowAdAfterLockerScreen);

    // The owed break comes first on the way home; the title's pages wait for the follow-on entry.
    w.ui().HidePage(ePage::GEM_SCREEN);
    // Spends the whole saved balance, so the title is not drawn to the lockers again by a full
    // meter.
    w.stars().Draw(w.stars().PersistedBalance(), "Locker Choice");
    w.Mark();
    w.game().StartState(eState::TITLE_SCREEN);
    EXPECT_EQ(w.StatesSinceMark(), (Strings{"TITLE_SCREEN", "SHOWING_ADS"}));
    EXPECT_FALSE(w.PageUp(ePage::GEM_SCREEN));
    // The debt is cleared as the break begins, so the break is taken once and not on every later
    // title entry.
    EXPECT_FALSE(w.game().m_bShowAdAfterLockerScreen);
}

// Transition and pause ---------------------------------------------------------------------------

TEST_F(GameManagerTest, TheTransitionRunsInUnscaledTimeWhileTheGameIsFrozen) {
    w.Start();
    // At scale 0 scaled time stands still, so a transition that counted it would never end.
    engine::Time::SetTimeScale(0);
    w.game().TransitionToState(eState::STADIUM_SELECT_DISPLAY);
    EXPECT_EQ(w.game().m_TransitionFromState, eState::TITLE_SCREEN);
    // The transition lasts about sixty frames: after 58 it is still running, after 58 + 3 = 61 it
    // is over. Checking on both sides avoids depending on the exact frame.
    w.Step(58);
    EXPECT_EQ(w.game().m_State, eState::TRANSITION);
    w.Step(3);
    EXPECT_EQ(w.game().m_State, eState::STADIUM_SELECT_DISPLAY);
    EXPECT_FALSE(w.game().IsTransitioning());
}

TEST_F(GameManagerTest, TheTransitionWaitsForTheResourceCleanup) {
    w.Start();
    w.game().TransitionToState(eState::LOCKER_SCREEN);
    // Asked for while the transition is already running. The next state may be entered only once
    // the cleanup is DONE as well, so after 60 frames the game is still in TRANSITION and gets a
    // few more to finish.
    w.game().Cleanup();
    w.Step(60);
    EXPECT_EQ(w.game().m_State, eState::TRANSITION);
    w.Step(3);
    EXPECT_EQ(w.game().m_State, eState::LOCKER_SCREEN);
    EXPECT_EQ(w.game().m_Cleanup, cGameManager::eCleanup::DONE);
}

// Adverts ----------------------------------------------------------------------------------------

TEST_F(GameManagerTest, AdvertsAreDueOnlyAfterEnoughRunsAndNotOnceRemoved) {
    w.Start();
    auto& game = w.game();
    // One run short of the limit, then exactly on it: 7 completed runs are too few and 8 are
    // enough, for interstitials and banners alike.
    CompletedRuns(7);
    EXPECT_FALSE(game.ShouldShowAdverts());
    EXPECT_FALSE(game.ShouldShowBannerAds());
    CompletedRuns(8);
    EXPECT_TRUE(game.ShouldShowAdverts());
    EXPECT_TRUE(game.ShouldShowBannerAds());
    // Each kind of advert has its own block time, so both are set and both are cleared again.
    // Clearing them matters: otherwise the last two checks would pass because of the block and not
    // because of the purchase.
    w.ads().SetInterstitialBlockTime(60);
    w.ads().SetBannerBlockTime(60);
    EXPECT_FALSE(game.ShouldShowAdverts());
    EXPECT_FALSE(game.ShouldShowBannerAds());
    w.ads().SetInterstitialBlockTime(0);
    w.ads().SetBannerBlockTime(0);
    w.store().AddPurchase("kvr_noads", -1);
    EXPECT_FALSE(game.ShouldShowAdverts());
    EXPECT_FALSE(game.ShouldShowBannerAds());
}

TEST_F(GameManagerTest, TheTitleShowsTheFrontendBannerOnceBannersAreDue) {
    // Set before Start, so the title finds banners already due when it is first entered.
    CompletedRuns(8);
    w.Start();
    w.Step(3);  // the library's banner message arrives through its queue
    EXPECT_TRUE(w.ads().IsBannerAdvertShowing());
}

TEST_F(GameManagerTest, ARecentlyClosedOfferIsNotShownAgainAndTheInterstitialShowsAtOnce) {
    // A simulated clock lets minutes pass without waiting. It starts far from the epoch, about 56
    // years on, so the stored closing time is clearly different from zero.
    engine::Clock::StartSimulated(engine::TimePoint{} + std::chrono::hours(24 * 365 * 56));
    w.Start();
    AdvertsDue();
    w.ui().ShowPage(ePage::DISABLE_ADS_SCREEN);
    w.ui().HidePage(ePage::DISABLE_ADS_SCREEN);
    w.game().SetAdsPageClosedTime();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("LastBlockAdsTime"));

    // At 479 seconds after closing, the offer still counts as recently closed, so the break skips
    // it and requests the interstitial directly. The two seconds added further down are enough for
    // the offer to appear again.
    engine::Clock::Advance(std::chrono::seconds(479));
    w.game().StartStateAfterAds("ResultsHome", eState::TITLE_SCREEN);
    EXPECT_EQ(w.game().m_State, eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON);
    EXPECT_EQ(LastAdvertRequest().m_Location, "ResultsHome");
    EXPECT_TRUE(LastAdvertRequest().m_bShown);
    // Ends the running advert and gives the break frames to finish, so the second break starts
    // from a settled state.
    testing_support::FinishAdvert();
    w.Step(3);

    engine::Clock::Advance(std::chrono::seconds(2));
    w.game().StartStateAfterAds("ResultsHome", eState::TITLE_SCREEN);
    EXPECT_EQ(w.game().m_State, eState::SHOWING_ADS);
}

struct OfferCase {
    const char* location;
    int skipCount;
    int remaining;
    eState state;
};

class DisableAdsOfferTest : public GameManagerTest, public ::testing::WithParamInterface<OfferCase> {};

// The offer appears only if the location may show it, has no skips pending and has interstitials
// left. When it is not shown, the break goes straight to the interstitial state. The location is
// remembered either way.
TEST_P(DisableAdsOfferTest, TheOfferNeedsAFreshLocationWithInterstitialsLeft) {
    const OfferCase c = GetParam();
    w.Start();
    AdvertsDue();
    // Scripts just the one location under test, so nothing else in the set can influence the
    // outcome.
    ScriptAdverts(nlohmann::json{{c.location, {{"kind", "interstitial"}, {"skip", c.skipCount}, {"remaining", c.remaining}}}});
    w.game().StartStateAfterAds(c.location, eState::TITLE_SCREEN);
    EXPECT_EQ(w.game().m_State, c.state);
    EXPECT_EQ(w.game().m_AdsLocation, c.location);
}

// The first row meets every condition. Each later row changes one thing only, namely the location,
// the skip count or the number remaining, so a failure points at the rule that broke.
INSTANTIATE_TEST_SUITE_P(Rule, DisableAdsOfferTest,
                         ::testing::Values(OfferCase{"ResultsHome", 0, 1, eState::SHOWING_ADS},
                                           OfferCase{"CharacterSelectLeave", 0, 1,
                                                     eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON},
                                           OfferCase{"ResultsHome", 1, 1, eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON},
                                           OfferCase{"ResultsHome", 0, 0, eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON}),
                         [](const auto& info) {
                             const OfferCase& c = info.param;
                             return std::string(c.location) + "Skips" + std::to_string(c.skipCount) + "Left" +
                                    std::to_string(c.remaining);
                         });

TEST_F(GameManagerTest, TheAdvertBreakEndsOnceNoAdvertIsOnScreen) {
    w.Start();
    AdvertsDue();
    ScriptAdverts(nlohmann::json{{"ResultsRetry", {{"kind", "interstitial"}, {"skip", 1}}}});
    // Uses up the single skip, so the break that follows gets a real advert at this location.
    EXPECT_FALSE(AdFrameworkInterface::ShowInterstitial("ResultsRetry")) << "the one request the location passes over";
    w.game().StartStateAfterAds("ResultsRetry", eState::CHARACTER_SELECT_DISPLAY);
    // The follow-on state must not be entered while the advert is on screen, however many frames
    // pass. The check on IsActive makes sure that an advert really is what holds it.
    w.Step(5);
    EXPECT_EQ(w.game().m_State, eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON);
    ASSERT_TRUE(w.ads().IsActive(false));
    testing_support::FinishAdvert();
    w.Step(3);
    EXPECT_EQ(w.game().m_State, eState::CHARACTER_SELECT_DISPLAY);
}

TEST_F(GameManagerTest, ClosingTheOfferDuringTheBreakShowsTheInterstitialThere) {
    w.Start();
    AdvertsDue();
    // Stores the location that the later request has to use. The interstitial state is then
    // entered directly, so the test does not depend on whether the offer was shown.
    w.game().StartStateAfterAds("ResultsRetry", eState::SHOW_ADS_ON_RETRY_COMPLETE);
    w.game().StartState(eState::ADS_SHOW_INTERSTITIAL_THEN_CARRY_ON);
    // The offer page reports its own disappearance.
    w.ui().ShowPage(ePage::DISABLE_ADS_SCREEN);
    w.ui().HidePage(ePage::DISABLE_ADS_SCREEN);
    EXPECT_EQ(LastAdvertRequest().m_Location, "ResultsRetry");
    // Closing the page also records the time, with nobody calling SetAdsPageClosedTime here.
    EXPECT_GT(w.game().GetBlockAdsTime().time_since_epoch().count(), 0);
}

TEST_F(GameManagerTest, GainingTheAdvertRemovalClosesTheOfferAndStopsBanners) {
    CompletedRuns(8);
    w.Start();
    w.Step(3);
    ASSERT_TRUE(w.ads().IsBannerAdvertShowing());
    w.ui().ShowPage(ePage::DISABLE_ADS_SCREEN);
    w.game().StartState(eState::SHOWING_ADS);
    // The purchase itself ends the break: the state and the offer page have changed by the time
    // the call returns. The banner needs a few more frames, as its message goes through the
    // library's queue.
    w.store().AddPurchase("kvr_noads", -1);

    EXPECT_EQ(w.game().m_State, eState::TITLE_SCREEN);
    EXPECT_FALSE(w.PageUp(ePage::DISABLE_ADS_SCREEN));
    EXPECT_TRUE(w.ads().GetInterstitialPaymentBlock()) << "the library was told of the payment";
    w.Step(3);
    EXPECT_FALSE(w.ads().IsBannerAdvertShowing());
}

TEST_F(GameManagerTest, AnOwnedAdvertRemovalIsToldAtStart) {
    // Bought before Start, so no purchase event arrives while the game runs and the library can
    // learn of it only from the start itself.
    w.store().AddPurchase("kvr_noads", -1);
    w.Start();
    EXPECT_TRUE(w.ads().GetInterstitialPaymentBlock());
}

// Page hooks and the summary ---------------------------------------------------------------------

TEST_F(GameManagerTest, TheFreeGemsOfferIsMarkedSeenWhenItHasAppeared) {
    w.Start();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("prefs_free_gems_popup_seen"));
    w.ui().ShowPage(ePage::FREE_GEMS);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("prefs_free_gems_popup_seen"), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("prefs_key_runs_per_session", -1), 0);
}

TEST_F(GameManagerTest, TheSummaryListsTheStatesEnteredAndTheHighScore) {
    w.player().GetSaveData().ResetHighScore(321);
    w.Start();
    const auto& fields = RunSummary::All();
    ASSERT_TRUE(fields.contains("states"));
    // A field is a callable that works out its value when asked, hence the second pair of
    // brackets.
    EXPECT_EQ(fields.at("states")(), nlohmann::ordered_json(Strings{"TITLE_SCREEN"}));
    EXPECT_EQ(fields.at("high_score")(), 321);
    EXPECT_EQ(fields.at("gems")(), w.tweakables().m_nInitialGems) << "the starting gems are granted once";
    EXPECT_EQ(fields.at("stars")(), 0);
}

}  // namespace

namespace {

using namespace gameflow;

// The pause needs a player that runs; its object stays inactive so only the fields matter here. The
// challenges are the tutorial set, drawn by the first ask after the tutorial runs.
class PauseTest : public ::testing::Test {
protected:
    // Called from SetUp and not from a constructor, so the override in the derived fixture takes
    // effect.
    virtual bool WithChallenges() const { return true; }
    void SetUp() override {
        w.Start();
        auto& object = engine::GameObject::Create("RunningBack");
        object.SetActive(false);
        runner = &object.AddComponent<cRunningBack>();
        w.game().m_RunningBack = runner;
        // Assigned directly, without StartState, so none of the work of entering PLAYING is done
        // and the runner is the only thing set up.
        w.game().m_State = eState::PLAYING;
        runner->m_Running = true;
        if (WithChallenges()) {
            // Set after Start, because with the tutorial runs done the first title entry would
            // open the challenges page on its own.
            w.player().GetSaveData().SetFTUERunsComplete(true);
            ASSERT_TRUE(w.challenges().DisplayDailyChallengeScreen());
        }
    }

    GameFlowWorld w;
    cRunningBack* runner = nullptr;
};

// Same setup without the draw, for the case where the pause button has no page to show.
class PauseWithoutChallengesTest : public PauseTest {
protected:
    bool WithChallenges() const override { return false; }
};

TEST_F(PauseTest, PausingFreezesTheRunAndShowsTheChallengesPage) {
    w.game().PauseButtonDown();
    EXPECT_TRUE(w.game().m_bPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(runner->m_Running);
    EXPECT_TRUE(w.PageUp(ePage::DAILY_CHALLENGE_SCREEN));
}

TEST_F(PauseWithoutChallengesTest, WithoutChallengesThePauseButtonDoesNothing) {
    ASSERT_FALSE(w.challenges().HasChallenges());
    w.game().PauseButtonDown();
    EXPECT_FALSE(w.game().m_bPaused);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(runner->m_Running);
}

TEST_F(PauseTest, RunningRestartsTwoFramesAfterAResumeNeverInTheSameFrame) {
    w.game().PauseButtonDown();
    // Makes the hook fire once. Exchange returns true the first time and false afterwards, so
    // later frames do not toggle the pause again. The hook holds the flag by reference, so no
    // frame may run after the test body ends.
    bool resumeNow = true;
    engine::World::Current().AddInputHook([&] {
        if (std::exchange(resumeNow, false)) w.game().PauseButtonDown();
    });
    // The resume happens inside this frame. The pause and its page are gone at its end, but the
    // runner stays stopped until the next frame, so the tap that resumes cannot also act on the
    // run.
    w.Step();
    EXPECT_FALSE(w.game().m_bPaused);
    EXPECT_FALSE(runner->m_Running);
    EXPECT_FALSE(w.PageUp(ePage::DAILY_CHALLENGE_SCREEN));
    w.Step();
    EXPECT_TRUE(runner->m_Running);
}

TEST_F(PauseTest, AResumeRestoresTheTimeScaleOfBeforeThePause) {
    // A value other than 1 separates restoring the earlier scale from simply resetting it. The
    // second press of the same button is the resume.
    engine::Time::SetTimeScale(0.25f);
    w.game().PauseButtonDown();
    w.game().PauseButtonDown();
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(PauseTest, ReturningFromTheBackgroundPausesARun) {
    // Going to the background leaves the run unpaused; the pause comes with the return, so the
    // player finds the game waiting.
    engine::World::Current().SetApplicationPaused(true);
    EXPECT_FALSE(w.game().m_bPaused);
    engine::World::Current().SetApplicationPaused(false);
    EXPECT_TRUE(w.game().m_bPaused);
}

}  // namespace
