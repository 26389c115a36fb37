// The continue and results pages as the main scene lays them out: the continue countdown (its length,
// taps and the back key, the gem shop, a native alert, a show during the out-transition) and its
// rally line, and the results' count-up with the new-high-score banner at its end, the local player's
// own row, the friends' board and the sign-in caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Managers/cVideoAdsManager.h"
#include "game/UI/cContinueScreen.h"
#include "game/UI/cResultsScreen.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/Social/cAvatarDisplay.h"
#include "modules/Social/cLeaderboardDisplay.h"
#include "modules/Social/cNativeSocialLoginStatusDisplay.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopAlertDialog.h"
#include "platform/android/DesktopUiThread.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Transform.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/game/UI/RealPages.h"
#include "tests/modules/AdFramework/ScriptedAdverts.h"

namespace {

using ePage = cPage::ePage;
using eState = cGameManager::eState;
using android::DesktopAlertDialog;

// Seconds in a frame for the timed countdown checks. Their tolerances are multiples of it, because
// an end can only be seen on a whole frame.
constexpr float kStep = 0.01f;

// The running activity as far as an alert needs it: "runOnUiThread".
class AlertActivity final : public android::JavaObjectImpl {
public:
    // Answers the one method an alert needs and throws for any other name, so an unexpected call
    // shows up at once instead of passing unnoticed.
    android::JavaValue Call(const std::string& method, const android::JavaArgs& args) override {
        if (method != "runOnUiThread") throw android::AndroidJavaException("java.lang.NoSuchMethodError: " + method);
        const auto runnable = std::get<std::shared_ptr<android::AndroidJavaObject>>(args.at(0));
        // The lambda holds its own share of the runnable, which keeps it alive until the UI thread
        // gets round to running it after this call has returned.
        android::DesktopUiThread::Post([runnable] { runnable->Call("run"); });
        return {};
    }
};

// Registered as the player class, it hands out the activity above as "currentActivity" and leaves
// other fields to the base class. One activity is made with the object and every read returns that
// same one.
class AlertPlayer final : public android::JavaClassImpl {
public:
    android::JavaValue GetStatic(const std::string& field) override {
        if (field == "currentActivity") return m_activity;
        return JavaClassImpl::GetStatic(field);
    }

private:
    std::shared_ptr<android::AndroidJavaObject> m_activity =
        std::make_shared<android::AndroidJavaObject>(std::make_shared<AlertActivity>());
};

// The English terms, in place before the world that reads them is made.
struct EnglishTerms {
    EnglishTerms() {
        engine::Files::SetPackagePath(std::string(RB_SOURCE_DIR) + "/content");
        platform::LocalizationManager::SetCurrentLanguageCode("en");
    }
};

// EnglishTerms is a base and not a member because bases are built before members: the content path
// and the language are then set before flow and pages come into being. As a member declared after
// them it would come too late.
class Pages : public ::testing::Test, private EnglishTerms {
protected:
    cRunData& run() const { return *Main::GameManager->m_RunData; }
    eState State() const { return Main::GameManager->GetState(); }
    // Rounds to whole frames, since the float division can land just under a whole number: 29.999
    // must give 30 frames, and a bare cast would cut it to 29.
    void Seconds(float seconds) { pages.Run(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    // Must stay declared before pages, which is built from it and, as the later member, is
    // destroyed first.
    gameflow::GameFlowWorld flow;
    realpages::RealPages pages{flow, {ePage::CONTINUE_SCREEN, ePage::RESULTS_SCREEN}};
};

// Enters the continue state in the constructor, so the page is already up and its countdown
// running from full when a test body starts.
class Countdown : public Pages {
protected:
    Countdown() {
        Main::GameManager->StartState(eState::CONTINUE_SCREEN);
        screen = Main::GameManager->m_ContinueScreen.get();
    }
    // The fill falls from 1 to 0 while m_fSkipTimer counts up from 0 to 5: at 2.5 seconds the fill
    // is 0.5.
    float TimerFill() const { return screen->m_TimerImage->fillAmount(); }
    // Seconds of scaled time until the run ends, at most `limit`.
    float SecondsToEnd(float limit) {
        float elapsed = 0;
        // Goes one frame at a time, so the answer is good to about a frame. If the run never ends
        // the answer is about `limit`, which the callers set to 10 so that it cannot pass for 5.
        while (State() == eState::CONTINUE_SCREEN && elapsed < limit) {
            Seconds(kStep);
            elapsed += kStep;
        }
        return elapsed;
    }

    cContinueScreen* screen = nullptr;
};

TEST_F(Countdown, WithoutATapTheRunEndsAfterFiveSeconds) {
    ASSERT_NE(screen, nullptr) << "the page registers its countdown";
    ASSERT_TRUE(flow.PageUp(ePage::CONTINUE_SCREEN));
    EXPECT_EQ(TimerFill(), 1);
    Seconds(2.5f);
    EXPECT_NEAR(TimerFill(), 0.5f, 0.01f);
    // The 2.5 seconds already run are added back, so the whole countdown is compared with five.
    EXPECT_NEAR(SecondsToEnd(10) + 2.5f, 5, 2 * kStep);
    EXPECT_EQ(State(), eState::LEVEL_COMPLETE);
    EXPECT_EQ(TimerFill(), 0);
}

TEST_F(Countdown, EachTapOrBackPressTakesTwoSecondsOff) {
    EXPECT_FALSE(screen->BackButtonPressed()) << "not while the page slides in";
    Seconds(0.3f);
    screen->TappedScreen();
    EXPECT_TRUE(screen->BackButtonPressed());
    // 0.3 seconds waited plus two presses of 2 make 4.3, which also shows that the press refused
    // during the slide added nothing.
    EXPECT_NEAR(screen->m_fSkipTimer, 4.3f, 0.01f);
    EXPECT_EQ(State(), eState::CONTINUE_SCREEN);
    // This press takes the timer from 4.3 past 5, and the run must end within the call, before
    // another frame.
    screen->TappedScreen();
    EXPECT_EQ(State(), eState::LEVEL_COMPLETE) << "three quick presses end it within a second";
    EXPECT_FALSE(screen->BackButtonPressed()) << "the countdown has run out";
}

TEST_F(Countdown, TheGemShopHoldsItAtFullAndClosingItStartsTheFiveSecondsAgain) {
    // Three seconds are used up before the shop opens. A mere pause would leave 2 on closing, so
    // the 5 measured at the end shows that the countdown starts afresh.
    Seconds(3);
    Main::UIManager->ShowPage(ePage::GEM_SHOP_SCREEN);
    // Twice the length of the countdown, so the run would have ended if the shop did not hold it.
    Seconds(10);
    EXPECT_EQ(State(), eState::CONTINUE_SCREEN);
    EXPECT_EQ(TimerFill(), 1);
    Main::UIManager->HidePage(ePage::GEM_SHOP_SCREEN);
    EXPECT_NEAR(SecondsToEnd(10), 5, 2 * kStep);
}

TEST_F(Countdown, ANativeAlertFreezesIt) {
    // The alert reaches the UI thread through the player class's current activity, so the class
    // has to be registered before an alert is shown.
    android::AndroidJavaClass::Register(android::kPlayerClassName, std::make_shared<AlertPlayer>());
    DesktopAlertDialog::Install();
    auto& object = engine::GameObject::Create("VurnApp");
    // The object is inactive while the component is added and its field set, so the setting is in
    // place before activation wakes the component.
    object.SetActive(false);
    auto& app = object.AddComponent<Varnel::VurnApp>();
    app.m_UseI2Transalation = false;
    object.SetActive(true);

    Seconds(1);
    app.ShowNativeAlert(Varnel::VurnApp::eNativeMessageType::NATIVE_MESSAGE_STANDARD, "Title", "Message", "Close");
    ASSERT_TRUE(app.IsShowingNativeMessage());
    const float held = screen->m_fSkipTimer;
    // Six seconds outlast the whole countdown and the tap would add two more; the timer must show
    // neither, hence the exact comparison.
    Seconds(6);
    screen->TappedScreen();
    EXPECT_EQ(screen->m_fSkipTimer, held);
    EXPECT_EQ(State(), eState::CONTINUE_SCREEN);

    // The dialog is put up by work posted to the UI thread, so that queue has to drain before the
    // list of shown dialogs can be relied on. The same holds for the answer after the press below.
    android::DesktopUiThread::WaitIdle();
    const auto dialogs = DesktopAlertDialog::ShownDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_TRUE(DesktopAlertDialog::Press(dialogs[0].id, DesktopAlertDialog::BUTTON_POSITIVE));
    android::DesktopUiThread::WaitIdle();
    Seconds(kStep);
    ASSERT_FALSE(app.IsShowingNativeMessage());
    // About one second was used before the alert, so about four remain: an alert pauses the
    // countdown where the gem shop restarts it. The third frame of tolerance covers the one run
    // after the press.
    EXPECT_NEAR(SecondsToEnd(10), 5 - held, 3 * kStep);
}

TEST_F(Countdown, AShowDuringTheOutTransitionRunsTheCountdownAgain) {
    Seconds(1);
    // A video continue stops the countdown; the video fails as the page is leaving.
    screen->m_bActive = false;
    Main::UIManager->HidePage(ePage::CONTINUE_SCREEN);
    Seconds(0.1f);
    // The page has to be active still, or the show below would be an ordinary one from hidden and
    // not one that interrupts the slide.
    ASSERT_TRUE(screen->gameObject().activeInHierarchy()) << "still sliding out";
    Main::GameManager->StartState(eState::CONTINUE_SCREEN);
    // The flag was cleared by hand above, so the new show has to set it again and refill the
    // timer, although the page never went inactive.
    EXPECT_TRUE(screen->m_bActive);
    EXPECT_EQ(TimerFill(), 1);
    EXPECT_NEAR(SecondsToEnd(10), 5, 2 * kStep);
    EXPECT_EQ(State(), eState::LEVEL_COMPLETE);
}

TEST_F(Countdown, AVideoContinueWithNoVideoLetsTheCountdownRunOn) {
    // The location exists but has no video to offer, so the attempt further down fails at once.
    AdFrameworkInterface::SetNewData(R"({"locations": {"ContinueRun": {"kind": "rewarded", "video": false}}})");
    auto& videos = flow.videos();
    Seconds(1);
    screen->m_bActive = false;
    // One second has run already; six more would end the countdown if the cleared flag did not
    // hold it.
    Seconds(6);
    ASSERT_EQ(State(), eState::CONTINUE_SCREEN) << "held while a continue is bought";
    videos.AttemptToWatchVideo(cVideoAdsManager::eAdType::CONTINUE_RUN, eState::CONTINUE_RUN, ePage::CONTINUE_SCREEN);
    EXPECT_TRUE(screen->m_bActive);
    // Five less the one second used before the hold: the failed attempt resumes the countdown and
    // does not refill it.
    EXPECT_NEAR(SecondsToEnd(10), 4, 2 * kStep);
}

TEST_F(Countdown, AWatchedVideoCountsOneVideoContinueAndContinuesTheRun) {
    // An advert of 1000 seconds cannot finish by itself during the six seconds waited below, so it
    // ends only when FinishAdvert is called.
    AdFrameworkInterface::SetNewData(R"({"advertSeconds": 1000, "locations": {
        "ContinueRun": {"kind": "rewarded", "currency": "ContinueRun", "reward": 1}}})");
    const std::int32_t before = Main::GameManager->m_RunData->m_nContinueVideosUsed;
    screen->m_bActive = false;
    // States are gathered from here on, so the list read at the end holds only those the video led
    // to.
    flow.Mark();
    ASSERT_TRUE(flow.videos().AttemptToWatchVideo(cVideoAdsManager::eAdType::CONTINUE_RUN, eState::CONTINUE_RUN,
                                                  ePage::CONTINUE_SCREEN));
    Seconds(6);
    EXPECT_EQ(State(), eState::CONTINUE_SCREEN) << "the countdown waits for the video";
    EXPECT_FALSE(flow.PageUp(ePage::CONTINUE_SCREEN)) << "hidden while the video plays";
    testing_support::FinishAdvert();
    flow.Step(3);
    EXPECT_EQ(Main::GameManager->m_RunData->m_nContinueVideosUsed, before + 1);
    EXPECT_FALSE(screen->m_bActive);
    const auto states = flow.StatesSinceMark();
    // Searched for in the list and not compared with the current state, since the game may already
    // have moved on within the three frames.
    EXPECT_NE(std::find(states.begin(), states.end(), "CONTINUE_RUN"), states.end());
}

TEST_F(Pages, TheRallyLineComparesTheRunWithTheHighScore) {
    struct Case {
        const char* name;
        std::int32_t high;
        std::int32_t distance;
        std::string line;
    };
    // Fixes the limit the table is built around. With a high score of 500, a distance of 250 is
    // exactly 250 short and still counts as close, while 249 is 251 short and does not.
    Main::TweakablesManager->m_nCloseToHSRallyDistance = 250;
    const Case cases[] = {
        {"past the high score", 500, 501, "New high score! Keep going!"},
        {"equal to it", 500, 500, "Keep running!"},
        {"one short", 500, 499, "Only 1 yards from your high score!"},
        {"as close as counts", 500, 250, "Only 250 yards from your high score!"},
        {"one further", 500, 249, "Keep running!"},
        {"no high score yet", 0, 0, "Keep running!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The high score and the distance are set before the page is shown, and each case hides
        // the page at its end so that the next show composes its line anew.
        flow.player().GetSaveData().ResetHighScore(c.high);
        run().m_nRunTotalDistance = c.distance;
        pages.Show(ePage::CONTINUE_SCREEN);
        const auto& screen = pages.Find<cContinueScreen>(ePage::CONTINUE_SCREEN);
        EXPECT_EQ(screen.m_ContinueMessage->text(), c.line);
        // Compared with the run's own price and not with a fixed number, so a change of price
        // leaves this check valid.
        EXPECT_EQ(screen.m_GemCostText->text(), std::to_string(run().ContinueGemsCost()));
        pages.Hide(ePage::CONTINUE_SCREEN);
    }
}

// The run's result is written into the run data first and the page shown after, because the page
// takes its figures from there when it opens. No frame runs inside Show, so a check placed right
// after it sees the page before any counting.
class Results : public Pages {
protected:
    Results() { screen = &pages.Find<cResultsScreen>(ePage::RESULTS_SCREEN); }
    void Show(std::int32_t distance, bool highScore) {
        run().m_nRunTotalDistance = distance;
        run().m_bHighscore = highScore;
        Main::UIManager->ShowPage(ePage::RESULTS_SCREEN);
    }
    std::string Score() const { return screen->m_ScoreText->text(); }
    // The text expected once the count is under way, size tags included. The number has no
    // thousands separator here, 1000 and not 1,000, unlike the scores on the friends' board.
    static std::string Counted(std::int32_t value) {
        return "<size=55>" + std::string(12, ' ') + "<size=200>" + std::to_string(value) + "<size=55>yds";
    }

    realpages::SocialRegistry social;
    cResultsScreen* screen = nullptr;
};

TEST_F(Results, TheCountReachesHalfTheRunAtThreeQuartersOfASecondAndTheBannerComesAtTheEnd) {
    Show(1000, true);
    EXPECT_EQ(Score(), "0");
    EXPECT_FALSE(screen->m_HighScoreText->activeSelf()) << "a new best has no ordinary caption";
    // Three frames of 0.25 seconds make 0.75, half of a count lasting 1.5 seconds, hence 500 of
    // 1000. A quarter is exact in binary, so the sum carries no rounding error.
    pages.Run(3, 0.25f);
    EXPECT_EQ(Score(), Counted(500));
    EXPECT_FALSE(screen->m_NewHighScoreText->activeSelf());
    EXPECT_FALSE(screen->m_ConfettiPFX->activeSelf());
    pages.Run(2, 0.25f);
    EXPECT_FALSE(screen->m_NewHighScoreText->activeSelf()) << "not before the count has ended";
    // The sixth frame brings the time to 1.5 seconds: the full number, the banner and the confetti
    // must all arrive in this one.
    pages.Run(1, 0.25f);
    EXPECT_EQ(Score(), Counted(1000));
    EXPECT_TRUE(screen->m_NewHighScoreText->activeSelf());
    EXPECT_TRUE(screen->m_ConfettiPFX->activeSelf());
    // Another 2.5 seconds must not carry the number past the run's distance.
    pages.Run(10, 0.25f);
    EXPECT_EQ(Score(), Counted(1000));
}

TEST_F(Results, AnOrdinaryRunKeepsTheCaptionAndGetsNoBanner) {
    Show(1000, false);
    // Two seconds, half a second more than the count takes, so a banner that came at its end would
    // be up by now.
    pages.Run(8, 0.25f);
    EXPECT_EQ(Score(), Counted(1000));
    EXPECT_TRUE(screen->m_HighScoreText->activeSelf());
    EXPECT_FALSE(screen->m_NewHighScoreText->activeSelf());
    EXPECT_FALSE(screen->m_ConfettiPFX->activeSelf());
}

TEST_F(Results, EveryShowPostsTheScoreAndCountsFromZeroAgain) {
    // A saved best of 700 above the run's 640 keeps the two apart: the run's own distance is
    // posted, while the high score text shows the saved one.
    flow.player().GetSaveData().ResetHighScore(700);
    Show(640, false);
    pages.Run(8, 0.25f);
    EXPECT_EQ(social->Me()->GetHighscore("Main"), 640);
    EXPECT_EQ(screen->m_ExternalHighScoreText->text(), "700");
    Main::UIManager->HidePage(ePage::RESULTS_SCREEN);
    // Half a second lets the page leave before it is shown a second time.
    pages.Run(30, 1.f / 60);
    Show(900, true);
    EXPECT_EQ(Score(), "0");
    // No frame has run since the second show, so the score must be posted by the show itself and
    // not at the end of the count.
    EXPECT_EQ(social->Me()->GetHighscore("Main"), 900);
    pages.Run(3, 0.25f);
    EXPECT_EQ(Score(), Counted(450));
}

TEST_F(Results, TheOwnRowTheFriendsBoardAndTheSignInCaptionShowTheLocalPlayer) {
    using Kelvane::SocialPlay::eSocialType;
    Kelvane::SocialPlay::SocialPlayer& pal = social->AddPlayer();
    // The first name carries a tag on purpose: the row expected below still holds it, so the board
    // must neither strip nor alter it.
    pal.AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "7", "<b>Pal", "Lee");
    // Above the local player's 1500, which puts the friend first on the board and the local player
    // second.
    pal.SetHighscore(2500, "Main", 0, -1);
    flow.player().GetSaveData().ResetHighScore(700);
    Show(1500, true);
    pages.Run(4, 0.25f);

    const auto& own = *screen->m_MyFBScoreDisplay;
    EXPECT_EQ(own.m_PlayerName->text(), "Me");
    EXPECT_EQ(own.m_Rank->text(), "1");
    EXPECT_TRUE(own.m_MeBackgroundVarient->activeSelf());
    EXPECT_EQ(pages.Find<Varnel::VNSocial::cNativeSocialLoginStatusDisplay>(ePage::RESULTS_SCREEN)
                  .m_PlainLoginTextComponent->text(),
              "Log In");

    // The holder is hidden on every show; shown, its board lists the friends with the invitation.
    screen->m_FB_Holder->SetActive(true);
    pages.Run(2, 0.25f);
    std::vector<std::string> rows;
    for (const engine::Transform* child : screen->m_FBLeaderboardDisplay->m_AddItemsToObject->transform().children()) {
        // Inactive children are not on view and would otherwise be listed as rows.
        if (!child->gameObject().activeSelf()) continue;
        const auto* row = child->gameObject().GetComponent<Varnel::VNSocial::cAvatarDisplay>();
        // A child without an avatar row is noted by its object's name, so the invitation's place
        // among the players is checked along with their order.
        rows.push_back(row ? row->m_Rank->text() + " " + row->m_PlayerName->text() + " " + row->m_Score->text()
                           : child->gameObject().name());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1 <b>Pal 2,500", "FacebookLoginIncentive", "2 Me 1,500"}));
    // The position counts from zero while the rank shown counts from one, so rank 2 is position 1;
    // the invitation between the two players takes no place.
    EXPECT_EQ(screen->m_FBLeaderboardDisplay->m_MyPosition, 1);
}

}  // namespace
