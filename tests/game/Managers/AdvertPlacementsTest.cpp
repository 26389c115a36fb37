// The rewarded-video placements and the interstitial gates on the real advert library, scripted per
// location: what each placement does when its video pays and when it pays nothing, one video at a
// time, the unavailable alert, and when an interstitial may show and when its completion runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/UI/cLockerManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Managers/cVideoAdsManager.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/UI/cUIManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopAlertDialog.h"
#include "platform/android/DesktopUiThread.h"
#include "platform/engine/GameObject.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/modules/AdFramework/ScriptedAdverts.h"
#include "tests/modules/VurnAppPlugin/AndroidAlertFakes.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace gameflow;
using eAdType = cVideoAdsManager::eAdType;
using Strings = std::vector<std::string>;

// Starts the game and runs it for three frames before a test body begins. Script then replaces the
// library's adverts, and Watch takes one rewarded video from request to end. The members are
// public because the functions in the case table below use them from outside the class.
class AdvertPlacementsTest : public ::testing::Test {
public:
    GameFlowWorld w;
    // The saved balance just before a video, set by the conclusion test for each round so that a
    // check can compare against it.
    std::int32_t gemsBefore = 0;

    void SetUp() override {
        w.Start();
        w.Step(3);
    }
    // The library's "ads" set holds just this location, playing until it is finished.
    static void Script(const std::string& location, nlohmann::json settings) {
        if (!settings.contains("kind")) settings["kind"] = "rewarded";
        // The long play time keeps an advert on screen far beyond the few frames a test steps, so
        // it ends when FinishAdvert is called. The new set replaces the old one, so other
        // locations are gone afterwards.
        AdFrameworkInterface::SetNewData(
            nlohmann::json{{"advertSeconds", 1000}, {"locations", {{location, settings}}}}.dump());
    }
    // The placement's video is watched to its end with the library paying `reward`.
    void Watch(eAdType type, std::int32_t reward, eState onSuccess, ePage page) {
        // Location and currency are asked of the manager, so the scripted advert matches the
        // placement whichever type is passed in.
        Script(w.videos().GetLocation(type), {{"currency", w.videos().GetCurrency(type)}, {"reward", reward}});
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
        // checks still run.
        ASSERT_TRUE(w.videos().AttemptToWatchVideo(type, onSuccess, page));
        EXPECT_TRUE(w.PageUp(ePage::VIDEO_LOADING_SCREEN));
        if (page != ePage::NOT_SET) {
            EXPECT_FALSE(w.PageUp(page)) << "hidden while the video plays";
        }
        testing_support::FinishAdvert();
        // The end of the advert reaches the game over the next frames, so the pages and the busy
        // flag are checked after these steps.
        w.Step(3);
        EXPECT_FALSE(w.PageUp(ePage::VIDEO_LOADING_SCREEN));
        EXPECT_FALSE(w.videos().IsBusy());
    }
    cLockerManager& AddLocker() {
        return engine::GameObject::Create("LockerManager").AddComponent<cLockerManager>();
    }
    Varnel::VurnApp& AddAlerts() {
        // The fake activity and the desktop dialogs are in place before the component is created
        // and stepped, so it finds them when it starts up.
        android::AndroidJavaClass::Register(
            android::kPlayerClassName,
            std::make_shared<testing_support::FakePlayer>(std::make_shared<testing_support::FakeActivity>()));
        android::DesktopAlertDialog::Install();
        auto& app = engine::GameObject::Create("VurnApp").AddComponent<Varnel::VurnApp>();
        w.Step();
        return app;
    }
    static Strings AlertTitles() {
        // Alerts are shown on the UI thread, so the list of dialogs is complete once that thread
        // has run out of work.
        android::DesktopUiThread::WaitIdle();
        Strings titles;
        for (const auto& dialog : android::DesktopAlertDialog::ShownDialogs()) titles.push_back(dialog.title);
        return titles;
    }
    // Looks at the states entered since the last Mark, so a test has to call Mark after its own
    // set-up or it will find those states too.
    bool Entered(const char* state) const {
        const Strings since = w.StatesSinceMark();
        return std::find(since.begin(), since.end(), state) != since.end();
    }
};

// One rewarded placement and the effects that tell a paid video from an unpaid one. A page of
// NOT_SET means there is no offer to hide during the video and bring back after it.
struct ConclusionCase {
    const char* name;
    eAdType type;
    eState onSuccess;
    ePage page;
    // Runs before each of the two rounds, ahead of the page being shown; null where a placement
    // needs no preparation.
    std::function<void(AdvertPlacementsTest&)> arrange;
    // Checks the outcome: `rewarded` when the library paid the placement's reward of 30.
    std::function<void(AdvertPlacementsTest&, bool rewarded)> check;
};

// Rows with a success state expect it to be entered when the video pays and not otherwise. Rows
// with NONE are judged by their effect on the challenge, the capsule draw or the locker.
const ConclusionCase kConclusions[] = {
    {"FreeGems", eAdType::FREE_GEMS_POPUP, eState::TITLE_SCREEN, ePage::FREE_GEMS, nullptr,
     [](AdvertPlacementsTest& t, bool rewarded) {
         EXPECT_EQ(t.w.gems().PersistedBalance(), t.gemsBefore + (rewarded ? 30 : 0));
         EXPECT_EQ(t.Entered("TITLE_SCREEN"), rewarded);
         EXPECT_EQ(t.w.PageUp(ePage::FREE_GEMS), !rewarded) << "the offer comes back when nothing was paid";
     }},
    {"DisableAds", eAdType::DISABLE_ADS, eState::ADS_FOLLOW_ON_STATE, ePage::DISABLE_ADS_SCREEN, nullptr,
     [](AdvertPlacementsTest& t, bool rewarded) {
         // The reward is minutes: 30 of them block both kinds for 1800 seconds.
         EXPECT_EQ(t.w.ads().GetInterstitialBlockTime(), rewarded ? 1800 : 0);
         EXPECT_EQ(t.w.ads().GetBannerBlockTime(), rewarded ? 1800 : 0);
         EXPECT_EQ(t.Entered("ADS_FOLLOW_ON_STATE"), rewarded);
         EXPECT_EQ(t.w.PageUp(ePage::DISABLE_ADS_SCREEN), !rewarded);
     }},
    {"SkipChallenge", eAdType::SKIP_DAILY_CHALLENGE, eState::NONE, ePage::NOT_SET,
     [](AdvertPlacementsTest& t) { t.w.challenges().m_nPendingChallengeToSkip = 2; },
     [](AdvertPlacementsTest& t, bool rewarded) {
         EXPECT_EQ(t.w.challenges().IsChallengeComplete(2), rewarded) << "the skipped challenge is complete";
         // Empty in both rounds, so neither a paid nor an unpaid skip may move the game to another
         // state.
         EXPECT_TRUE(t.w.StatesSinceMark().empty()) << "no success state";
     }},
    {"GachaSwap", eAdType::PREMIUM_GACHA_SWAP, eState::NONE, ePage::NOT_SET,
     [](AdvertPlacementsTest& t) { t.w.ui().HidePage(ePage::PREMIUM_GACHA_SCREEN); },
     [](AdvertPlacementsTest& t, bool rewarded) {
         // Paid: the capsule draw comes up with its counters for the free play; not paid from the
         // title: the title comes back.
         EXPECT_EQ(t.w.PageUp(ePage::PREMIUM_GACHA_SCREEN), rewarded);
         EXPECT_TRUE(t.w.PageUp(ePage::GEM_SCREEN));
         EXPECT_EQ(t.Entered("TITLE_SCREEN"), !rewarded);
     }},
    {"AnotherLocker", eAdType::OPEN_ANOTHER_LOCKER, eState::NONE, ePage::NOT_SET,
     [](AdvertPlacementsTest& t) { t.AddLocker().m_bGivenVideoReward = true; },
     [](AdvertPlacementsTest&, bool rewarded) {
         // The flag is arranged as true beforehand, so the unpaid round shows that the locker is
         // actively told false and the flag isn't just left as it was.
         EXPECT_EQ(Main::LockerManager->m_bGivenVideoReward, rewarded) << "told either way";
     }},
};

// Repeats the fixture's set-up for each row of the table, so the rows don't share a world.
class PlacementConclusionTest : public AdvertPlacementsTest, public ::testing::WithParamInterface<ConclusionCase> {};

TEST_P(PlacementConclusionTest, APlacementPaysOnlyWhenItsVideoRewards) {
    const ConclusionCase& c = GetParam();
    // The unpaid round comes first because a reward leaves lasting marks. A challenge completed by
    // a paid round, for instance, would still be complete when the unpaid round expects it not to
    // be.
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "reward 30" : "reward 0");
        if (c.arrange) c.arrange(*this);
        if (c.page != ePage::NOT_SET) w.ui().ShowPage(c.page);
        w.Step();
        // Marked after the page is up and a frame has run, so states entered during the set-up
        // don't count as results of the video.
        w.Mark();
        gemsBefore = w.gems().PersistedBalance();
        Watch(c.type, rewarded ? 30 : 0, c.onSuccess, c.page);
        c.check(*this, rewarded);
        // Undoes the round for the next one: the page goes, the 1800 seconds of blocking that the
        // DisableAds row earns are cleared, and the game returns to the title.
        if (c.page != ePage::NOT_SET) w.ui().HidePage(c.page);
        w.ads().SetInterstitialBlockTime(0);
        w.ads().SetBannerBlockTime(0);
        w.game().StartState(eState::TITLE_SCREEN);
        w.Step();
    }
}

// The row's name ends the test's name, as in
// ByType/PlacementConclusionTest.APlacementPaysOnlyWhenItsVideoRewards/FreeGems, so it must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ByType, PlacementConclusionTest, ::testing::ValuesIn(kConclusions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertPlacementsTest, TheGamesAdsSetOffersEveryPlacementAndTheCharacterUnlock) {
    // Script isn't called here, so the locations are those the game itself starts with.
    const auto names = w.ads().GetRewardedVideoLocations();
    const auto listed = [&names](const std::string& location) {
        return std::find(names.begin(), names.end(), location) != names.end();
    };
    // Covers the placements by their numeric values. One numbered above 8 would go unchecked until
    // this bound is raised.
    for (std::int32_t value = 1; value <= 8; ++value) {
        const std::string location = w.videos().GetLocation(static_cast<eAdType>(value));
        SCOPED_TRACE(location);
        EXPECT_TRUE(listed(location));
        EXPECT_TRUE(w.ads().CanShowRewardedVideo(location));
        EXPECT_GT(AdFrameworkInterface::GetRewardValueForLocation(location), 0);
    }
    EXPECT_TRUE(listed("UnlockCharacter"));
    EXPECT_EQ(AdFrameworkInterface::GetRewardValueForLocation("UnlockCharacter"), 1) << "one step of an unlock";
}

TEST_F(AdvertPlacementsTest, TheLoadingPageGoesOnceTheAdvertReportsSound) {
    Script("FreeGemsPopup", {{"currency", "FreeGems"}, {"reward", 5}});
    ASSERT_TRUE(w.videos().AttemptToWatchVideo(eAdType::FREE_GEMS_POPUP, eState::TITLE_SCREEN, ePage::FREE_GEMS));
    // The page is up as soon as the request is accepted, before a frame has run. Three frames
    // later it has gone, but the manager stays busy because the video is still playing.
    EXPECT_TRUE(w.PageUp(ePage::VIDEO_LOADING_SCREEN));
    w.Step(3);
    EXPECT_TRUE(w.ads().IsActive(false));
    EXPECT_FALSE(w.PageUp(ePage::VIDEO_LOADING_SCREEN)) << "the video plays over it";
    EXPECT_TRUE(w.videos().IsBusy());
}

TEST_F(AdvertPlacementsTest, OneVideoAtATimeAndARefusedRequestPutsItsPagesBack) {
    auto& locker = AddLocker();
    w.ui().ShowPage(ePage::LOCKER_SCREEN);
    w.Step();
    Script("OpenAnotherLocker", {{"currency", "OpenAnotherLocker"}, {"reward", 1}});
    ASSERT_TRUE(w.videos().AttemptToWatchVideo(eAdType::OPEN_ANOTHER_LOCKER, eState::NONE, ePage::NOT_SET));
    // Set back to NONE while the first video runs, so the FAILED found below can come from the
    // refused request alone.
    locker.SetupResults(cLockerManager::eResultsState::NONE);

    EXPECT_FALSE(w.videos().AttemptToWatchVideo(eAdType::OPEN_ANOTHER_LOCKER, eState::NONE, ePage::NOT_SET));
    // The count stays at one because the second request is turned down before it reaches the
    // library.
    EXPECT_EQ(testing_support::AdvertControl<std::int32_t (*)(const char*)>("AdFrameworkTest_callCount")(
                  "showRewardedVideo"),
              1);
    EXPECT_EQ(locker.m_ResultState, cLockerManager::eResultsState::FAILED) << "its caller is not left locked";
    EXPECT_TRUE(AlertTitles().empty()) << "a refusal shows no alert";
}

TEST_F(AdvertPlacementsTest, AFallbackHoldsThePlacementUntilItEndsAndPaysItsReward) {
    // No video is on offer here, so the library's fallback takes its place. It counts as the one
    // video at a time: the manager is busy and refuses another request until the fallback ends.
    Script("FreeGemsPopup", {{"currency", "FreeGems"}, {"reward", 15}, {"video", false}, {"fallback", {{"time", 2}}}});
    const std::int32_t before = w.gems().PersistedBalance();
    ASSERT_TRUE(w.videos().AttemptToWatchVideo(eAdType::FREE_GEMS_POPUP, eState::TITLE_SCREEN, ePage::FREE_GEMS));
    w.Step(10);
    EXPECT_TRUE(w.videos().IsBusy()) << "the fallback runs";
    EXPECT_FALSE(w.videos().AttemptToWatchVideo(eAdType::FREE_GEMS_POPUP, eState::TITLE_SCREEN, ePage::FREE_GEMS));
    // Ends the fallback by hand with success, and the scripted 15 gems are paid just as for a
    // watched video.
    w.ads().CompleteFallback(true);
    w.Step();
    EXPECT_FALSE(w.videos().IsBusy());
    EXPECT_EQ(w.gems().PersistedBalance(), before + 15);
}

TEST_F(AdvertPlacementsTest, WithNoVideoTheAlertSaysSoAndTheLockerIsFailed) {
    AddAlerts();
    auto& locker = AddLocker();
    w.ui().ShowPage(ePage::LOCKER_SCREEN);
    w.Step();
    Script("OpenAnotherLocker", {{"reward", 1}, {"video", false}});
    // Returns true although nothing can play: the request was accepted and is answered by the
    // alert. A request refused because another video is running returns false and shows no alert.
    // With no fallback scripted either, it is all over before a frame has run.
    EXPECT_TRUE(w.videos().AttemptToWatchVideo(eAdType::OPEN_ANOTHER_LOCKER, eState::NONE, ePage::NOT_SET));
    EXPECT_FALSE(w.videos().IsBusy());
    EXPECT_FALSE(w.PageUp(ePage::VIDEO_LOADING_SCREEN));
    EXPECT_EQ(locker.m_ResultState, cLockerManager::eResultsState::FAILED);
    EXPECT_EQ(AlertTitles(), Strings{"Video Unavailable"});
    // The attempt is still recorded among the requests, marked as not shown.
    EXPECT_EQ(w.ads().AdvertRequests().back().m_bShown, false);
}

// Interstitials ------------------------------------------------------------------------------------

struct InterstitialCase {
    const char* name;
    // A negative value stands for the tuned number itself, the smallest count that passes this
    // gate.
    int completedRuns;  // below the tuning's runs before the first interstitial blocks
    // Whether the page offering to disable adverts has been shown before the request is made.
    bool offerSeen;
    // How many requests for the location the library passes over before it shows one; 0 shows the
    // first.
    int skip;
    bool removalOwned;
    const char* logLine;
    bool shown;
};

class InterstitialGateTest : public AdvertPlacementsTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialGateTest, AnInterstitialShowsOnlyThroughEveryGateAndItsCompletionRunsOnce) {
    const InterstitialCase& c = GetParam();
    w.stats().GetSaveData().SetNumberOfCompletedRuns(c.completedRuns >= 0
                                                         ? c.completedRuns
                                                         : w.tweakables().m_nNumberOfRunsBeforeFirstInterstitial);
    if (c.removalOwned) w.store().AddPurchase("kvr_noads", -1);
    // The page is hidden again straight away: it counts that it was shown once, not that it is
    // open at the time of the request.
    if (c.offerSeen) {
        w.ui().ShowPage(ePage::DISABLE_ADS_SCREEN);
        w.ui().HidePage(ePage::DISABLE_ADS_SCREEN);
    }
    Script("ResultsHome", {{"kind", "interstitial"}, {"skip", c.skip}});
    // The skip passes over as many requests; one more shows.
    for (int i = 0; i < c.skip; ++i) AdFrameworkInterface::ShowInterstitial("ResultsHome");
    // Capturing starts after the skipped requests, so the line looked for belongs to the call
    // under test.
    testing_support::LogCapture log;
    int completions = 0;
    EXPECT_EQ(w.ads().ShowInterstitial("ResultsHome", [&] { ++completions; }), c.shown);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    // A refused request runs its completion inside the call, so the caller can carry on at once. A
    // shown one holds it until the advert ends, and the later steps check that it doesn't run a
    // second time.
    EXPECT_EQ(completions, c.shown ? 0 : 1);
    if (c.shown) {
        w.Step(5);
        EXPECT_EQ(completions, 0) << "not while the advert is on screen";
        testing_support::FinishAdvert();
    }
    w.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(w.ads().AdvertRequests().back().m_bShown, c.shown);
}

// Each refused row fails one gate and passes the others, though too few runs and an owned removal
// log the same line. The last row shows that a location with a skip count gets past the unseen
// offer: its first request is passed over and the second one shows.
INSTANTIATE_TEST_SUITE_P(
    Gates, InterstitialGateTest,
    ::testing::Values(
        InterstitialCase{"Shown", -1, true, 0, false, "AdFramework - Show Interstitial started", true},
        InterstitialCase{"TooFewRuns", 0, true, 0, false, "interstitials currently blocked", false},
        InterstitialCase{"RemovalOwned", -1, true, 0, true, "interstitials currently blocked", false},
        InterstitialCase{"OfferNotSeen", -1, false, 0, false, "block ads popup not shown yet", false},
        InterstitialCase{"OfferNotSeenButASkipCount", -1, false, 1, false, "Show Interstitial started", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertPlacementsTest, AnInterstitialTheLibraryPassesOverLogsItsSkipCountAndBlockTime) {
    w.stats().GetSaveData().SetNumberOfCompletedRuns(w.tweakables().m_nNumberOfRunsBeforeFirstInterstitial);
    w.ui().ShowPage(ePage::DISABLE_ADS_SCREEN);
    Script("ResultsHome", {{"kind", "interstitial"}, {"skip", 2}});
    testing_support::LogCapture log;
    int completions = 0;
    // The game's own gates are all open here, and it is the library that passes over the first of
    // two requests to be skipped. The call must still return false and run the completion at once,
    // or a caller waiting on it would hang.
    EXPECT_FALSE(w.ads().ShowInterstitial("ResultsHome", [&] { ++completions; }));
    EXPECT_TRUE(log.Contains("Skip location for ResultsHome = 2"));
    EXPECT_TRUE(log.Contains("Interstitial block time = 0"));
    EXPECT_EQ(completions, 1);
    w.Step(3);
    EXPECT_EQ(completions, 1);
}

}  // namespace
