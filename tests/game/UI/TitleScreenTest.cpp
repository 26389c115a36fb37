// The title page and the routing of taps on the field, on the real main scene: a tap starts the run
// once no page moves and the router's delay is over, never while a page over the title holds the
// player, and opens the free gift when it lands on the gift box; the title offers its controls by
// the player's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cTitleScreen.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/Time.h"
#include "tests/game/Scenes/MainSceneLaunch.h"
#include "tests/modules/AdFramework/ScriptedAdverts.h"
#include "tests/support/TempDir.h"

namespace {

using ePage = cPage::ePage;
using eState = cGameManager::eState;
using engine::Vector2;

// The main scene on its title, with the advert manager that the scene does not hold
// yet, each as the test sets it.
class TitleWorld {
public:
    TitleWorld()
        : m_launch(m_data.path(), [] {
              engine::GameObject::Create("AdFrameworkManager").AddComponent<AdFrameworkManager>();
          }) {
        engine::Screen::SetSize(1080, 1920);
        Step(60);
        EXPECT_TRUE(Settled() && Main::UIManager->IsPageActive(ePage::TITLE_SCREEN)) << "the title is up";
        Step(30);  // past the router's delay
        Mark();
    }

    void Step(int frames = 1) { m_launch.Step(frames); }
    // Steps until no page moves; false if one still moves after a second.
    bool Settle() {
        for (int i = 0; i < 60 && !Settled(); ++i) Step();
        return Settled();
    }
    static bool Settled() { return !Main::UIManager->IsTransitioning(); }

    // A tap on the field as the running back reports it, in screen pixels.
    static void Tap(Vector2 at) { Main::GameManager->m_RunningBack->ProcessTapUp(0, at, at); }
    static void TapMiddle() { Tap({540, 960}); }

    void Mark() { m_mark = cGameManager::StatesEntered().size(); }
    bool RunStarted() const {
        const auto& states = cGameManager::StatesEntered();
        return std::find(states.begin() + static_cast<std::ptrdiff_t>(m_mark), states.end(), "LEVEL_STARTING") !=
               states.end();
    }

    // Hides the title and brings it back, so it chooses its controls again.
    void ReopenTitle() {
        Main::UIManager->HidePage(ePage::TITLE_SCREEN);
        Settle();
        Main::UIManager->ShowPage(ePage::TITLE_SCREEN);
        Step();
    }

    engine::World& world() { return m_launch.world(); }

private:
    testing_support::TempDir m_data;
    testing_support::MainSceneLaunch m_launch;
    std::size_t m_mark = 0;
};

cTitleScreen& Title() { return *Main::TitleScreen; }

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// A player who never had a gift has one ready; one given a gift this second waits for the next. The
// manager reads the save as the application comes back to the foreground.
void SetFreeGiftReady(bool ready) {
    auto& player = Main::SaveDataComponentPlayer->GetSaveData();
    if (ready) player.m_LastFreeGiftGiven = player.m_LastFreeGiftIndex = -1;
    else player.SetLastFreeGiftData(0);
    Main::FreeGiftManager->OnApplicationPause(false);
}

// Past the tutorial runs, the first ask draws the tutorial challenges.
void DrawChallenges() {
    Main::SaveDataComponentPlayer->GetSaveData().SetFTUERunsComplete(true);
    if (!Main::DailyChallengeManager->HasChallenges()) Main::DailyChallengeManager->DisplayDailyChallengeScreen();
    ASSERT_TRUE(Main::DailyChallengeManager->HasChallenges());
}

bool NoAdsShown() { return Main::TitleScreen->m_NoAdsButtonAnimation->gameObject().activeSelf(); }

// Where a world point lands on the screen, in pixels.
Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    EXPECT_GT(p.z, 0) << "in front of the camera";
    EXPECT_TRUE(p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920) << "on the screen: " << p.x << ", " << p.y;
    return {p.x, p.y};
}

TEST(TapRouting, ATapDuringATransitionWaitsForItsEnd) {
    TitleWorld w;
    Main::UIManager->ShowPage(ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
    ASSERT_FALSE(w.Settled());
    TitleWorld::TapMiddle();
    int waited = 0;
    for (; !w.Settled(); ++waited) {
        w.Step();
        ASSERT_FALSE(w.RunStarted()) << "acted on during the transition, frame " << waited;
    }
    EXPECT_GT(waited, 5);
    w.Step();
    EXPECT_TRUE(w.RunStarted()) << "the waiting tap is acted on once the transition ends";
}

TEST(TapRouting, TapsInTheDelayAfterTheTitleComesUpAreDropped) {
    TitleWorld w;
    w.ReopenTitle();
    ASSERT_TRUE(w.Settle());
    TitleWorld::TapMiddle();
    w.Step(30);
    EXPECT_FALSE(w.RunStarted()) << "a tap inside the delay is dropped, not kept for after it";
    TitleWorld::TapMiddle();
    w.Step();
    EXPECT_TRUE(w.RunStarted());
}

TEST(TapRouting, PagesOverTheTitleAndAdvertsKeepTapsFromStartingTheRun) {
    TitleWorld w;
    const ePage blockers[] = {
        ePage::GEM_SHOP_SCREEN,
        ePage::ALLOW_NOTIFICATIONS_SCREEN,
        ePage::REMOVE_ADS_PURCHASE_SCREEN,
        ePage::DISABLE_ADS_SCREEN,
        ePage::RATE_ME_SCREEN,
        ePage::DEBUG_MENU_SCREEN,
        ePage::VIDEO_LOADING_SCREEN,
        ePage::PURCHASE_IN_PROGRESS_SCREEN,
        ePage::FREE_GEMS,
    };
    for (const ePage page : blockers) {
        SCOPED_TRACE(cPage::PageName(page));
        Main::UIManager->ShowPage(page);
        ASSERT_TRUE(w.Settle());
        ASSERT_TRUE(Main::UIManager->IsPageActive(ePage::TITLE_SCREEN)) << "the title stays up beneath";
        TitleWorld::TapMiddle();
        w.Step(2);
        EXPECT_FALSE(w.RunStarted());
        Main::UIManager->HidePage(page);
        ASSERT_TRUE(w.Settle());
    }
    testing_support::StartAdvertLibrary(R"({"advertSeconds": 1000, "locations": {
        "Video": {"kind": "rewarded", "reward": 1},
        "Fallback": {"kind": "rewarded", "video": false, "fallback": {"time": 1000}}}})");
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "the fallback advert" : "an advert");
        auto& adverts = *Main::AdFrameworkManager;
        ASSERT_TRUE(adverts.ShowRewardedVideo(fallback ? "Fallback" : "Video", "Gems", nullptr));
        ASSERT_EQ(adverts.IsFallbackActive(), fallback);
        TitleWorld::TapMiddle();
        w.Step(2);
        EXPECT_FALSE(w.RunStarted());
        if (fallback)
            adverts.CompleteFallback(false);
        else
            testing_support::FinishAdvert();
        w.Step(3);
        ASSERT_FALSE(adverts.IsActive(true));
    }
    TitleWorld::TapMiddle();
    w.Step();
    EXPECT_TRUE(w.RunStarted()) << "with nothing over the title the tap starts the run";
}

TEST(TapRouting, ATapOnTheGiftBoxOpensTheFreeGiftAndOneBesideItStartsTheRun) {
    TitleWorld w;
    DrawChallenges();
    SetFreeGiftReady(true);
    w.ReopenTitle();
    ASSERT_TRUE(w.Settle());
    w.Step(30);
    ASSERT_TRUE(Shown(Title().m_TitleScreenFreeGiftBox));
    const auto* collider = Title().m_TitleScreenFreeGiftBox->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    const engine::Bounds box = collider->bounds();
    const engine::Vector3 centre = (box.min + box.max) * 0.5f;

    TitleWorld::Tap(OnScreen(centre));
    w.Step();
    EXPECT_FALSE(w.RunStarted());
    ASSERT_TRUE(w.Settle());
    EXPECT_TRUE(Main::UIManager->IsPageActive(ePage::FREE_GIFT_SCREEN));
    EXPECT_FALSE(Main::UIManager->IsPageActive(ePage::TITLE_SCREEN));

    Main::UIManager->HidePage(ePage::FREE_GIFT_SCREEN);
    Main::UIManager->ShowPage(ePage::TITLE_SCREEN);
    ASSERT_TRUE(w.Settle());
    w.Step(30);
    // Just past the collider's edge, towards the field's middle.
    TitleWorld::Tap(OnScreen({box.min.x - 0.2f, centre.y, centre.z}));
    w.Step();
    EXPECT_TRUE(w.RunStarted());
    EXPECT_FALSE(Main::UIManager->IsPageActive(ePage::FREE_GIFT_SCREEN));
}

// The running back is disabled while a pop-up freezes the run; the input manager still hands it the
// gestures, and its events still reach the routers.
TEST(TapRouting, TheDisabledRunningBacksTapsAndSwipesStillReachTheRouters) {
    TitleWorld w;
    cRunningBack& player = *Main::GameManager->m_RunningBack;
    player.SetEnabled(false);
    int swipes = 0;
    const auto counted = player.OnFingerSwipe.Connect([&](Vector2, Vector2) { ++swipes; });
    using Gesture = engine::ScriptedInput::Gesture;
    const int now = engine::Time::frameCount();
    std::vector<Gesture> gestures(2);
    gestures[0] = {.frame = now + 2, .kind = Gesture::Kind::Tap, .x = 0.5f, .y = 0.5f, .direction = {}, .action = {}};
    gestures[1] = {.frame = now + 10, .kind = Gesture::Kind::Swipe, .x = 0, .y = 0, .direction = {1, 0}, .action = {}};
    w.world().SetInputSource(std::make_unique<engine::ScriptedInput>(std::move(gestures)));
    w.Step(8);
    EXPECT_TRUE(w.RunStarted()) << "the tap reached the title's router";
    EXPECT_EQ(swipes, 0);
    w.Step(8);
    EXPECT_EQ(swipes, 1);
}

// Which controls the title offers as the player gets on, each case in the order a player meets it.
TEST(TitleControls, FollowThePlayersProgress) {
    struct Case {
        const char* name;
        bool secondCharacter, equipped, runsComplete, challenges, pulse;
        bool prompt, character, stadium, challenge, capsule, characterMarker;
    };
    const Case cases[] = {
        {"first launch", false, false, false, false, false, true, false, false, false, false, false},
        {"tutorial runs done", false, false, true, false, false, true, false, false, false, true, false},
        {"challenges drawn", false, false, true, true, false, true, false, false, true, true, false},
        {"a second character, not yet equipped", true, false, true, true, true, false, true, false, true, true, true},
        {"a character equipped", true, true, true, true, false, true, true, true, true, true, false},
    };
    TitleWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& player = Main::SaveDataComponentPlayer->GetSaveData();
        if (c.secondCharacter && Main::CharacterManager->GetNumUnlockedCharacters(true) < 2)
            Main::VurnStoreManager->GiveItemForFree("kvr_cincinnati", "test", true);
        player.SetEquipCharacterFTUEComplete(c.equipped);
        player.SetFTUERunsComplete(c.runsComplete);
        // Once drawn the challenges stay, as the cases follow a player's progress.
        if (c.challenges) DrawChallenges();
        ASSERT_EQ(Main::DailyChallengeManager->HasChallenges(), c.challenges);
        Main::CharacterManager->SetPulseCharacterSelectButton(c.pulse);
        w.ReopenTitle();
        ASSERT_EQ(Main::CharacterManager->GetNumUnlockedCharacters(true), c.secondCharacter ? 2 : 1);
        EXPECT_EQ(Shown(Title().m_TapToPlay), c.prompt);
        EXPECT_EQ(Shown(Title().m_CharacterSelectButton), c.character);
        EXPECT_EQ(Shown(Title().m_StadiumSelectButton), c.stadium);
        EXPECT_EQ(Shown(Title().m_DailyChallengeButton), c.challenge);
        EXPECT_EQ(Shown(Title().m_PremiumGatchaButton), c.capsule);
        EXPECT_EQ(Shown(Title().m_CharacterSelectCTAIcon), c.characterMarker);
    }
    // Without a prompt the player can still start the run with a tap.
    ASSERT_TRUE(w.Settle());
    w.Step(30);
    w.Mark();
    TitleWorld::TapMiddle();
    w.Step();
    EXPECT_TRUE(w.RunStarted());
}

TEST(TitleControls, TheCapsuleMarkerShowsOnceTheDrawIsPaidFor) {
    TitleWorld w;
    Main::SaveDataComponentPlayer->GetSaveData().SetFTUERunsComplete(true);
    // A draw one gem dearer than the bank; the one gem picked up and not yet banked does not count.
    Main::TweakablesManager->m_nPremiumGatchaCost = Main::Gems->PersistedBalance() + 1;
    Main::Gems->Collect(1);
    w.ReopenTitle();
    EXPECT_FALSE(Shown(Title().m_PremiumGatchaCTAIcon)) << "one gem short";
    Main::Gems->DepositCollected("test");
    ASSERT_EQ(Main::Gems->PersistedBalance(), Main::TweakablesManager->m_nPremiumGatchaCost);
    w.ReopenTitle();
    EXPECT_TRUE(Shown(Title().m_PremiumGatchaCTAIcon)) << "the bank pays the draw";
}

// Checked at once when the page comes up, then once a second while it stays up.
TEST(TitleControls, TheNoAdvertsButtonFollowsTheRunCountAndTheRemoval) {
    TitleWorld w;
    auto& stats = Main::SaveDataComponentStats->GetSaveData();
    const std::int32_t threshold = Main::TweakablesManager->m_nNumberOfRunsBeforeFirstInterstitial;
    ASSERT_GT(threshold, 0);
    EXPECT_FALSE(NoAdsShown()) << "no runs yet";

    stats.SetNumberOfCompletedRuns(threshold);
    w.Step(61);
    EXPECT_TRUE(NoAdsShown()) << "within a second of reaching the count";

    stats.SetNumberOfCompletedRuns(threshold - 1);
    w.ReopenTitle();
    EXPECT_FALSE(NoAdsShown()) << "the check on coming up hides it at once";
    EXPECT_GE(Title().m_fNoAdsTimer, 0) << "a forced check starts the next second afresh";
    EXPECT_LT(Title().m_fNoAdsTimer, 0.1f);
    stats.SetNumberOfCompletedRuns(threshold);
    w.ReopenTitle();
    EXPECT_TRUE(NoAdsShown());

    Main::NoAds->owned = true;
    w.Step(61);
    EXPECT_FALSE(NoAdsShown()) << "within a second of the removal";
}

TEST(TitleControls, TheGiftBoxStandsOnTheFieldOnlyWithChallengesAndAReadyGift) {
    struct Case {
        bool challenges, ready, shown;
    };
    // Without challenges first: once drawn they stay.
    const Case cases[] = {{false, true, false}, {false, false, false}, {true, false, false}, {true, true, true}};
    TitleWorld w;
    ASSERT_TRUE(Title().m_TitleScreenFreeGiftBox) << "the box handed itself to the title";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "challenges " << c.challenges << ", ready " << c.ready);
        if (c.challenges) DrawChallenges();
        ASSERT_EQ(Main::DailyChallengeManager->HasChallenges(), c.challenges);
        SetFreeGiftReady(c.ready);
        w.ReopenTitle();
        w.Step();
        EXPECT_EQ(Shown(Title().m_TitleScreenFreeGiftBox), c.shown);
        EXPECT_EQ(Title().m_bFreeGiftAvailable, c.shown);
    }
}

// The character's title voice greets a player past the equip tutorial, once, when the title first
// comes up in a launch.
TEST(TitleControls, APlayerPastTheEquipTutorialIsGreetedByTheCharactersVoice) {
    using eSound = cAudioManager::eSound;
    const auto greeted = [] {
        for (int id = static_cast<int>(eSound::VO_TITLE_DORVANKESHGRIMHOLT_01);
             id <= static_cast<int>(eSound::VO_TITLE_TESSILGRIMHOLT_02); ++id)
            if (Main::AudioManager->IsSoundPlaying(static_cast<eSound>(id))) return true;
        return false;
    };
    for (const bool equipped : {false, true}) {
        SCOPED_TRACE(equipped ? "past the equip tutorial" : "before it");
        testing_support::TempDir data;
        {
            testing_support::MainSceneLaunch first(data.path());
            first.Step(2);
            Main::SaveDataComponentPlayer->GetSaveData().SetEquipCharacterFTUEComplete(equipped);
            Main::SaveDataManager->SaveGame();
        }
        testing_support::MainSceneLaunch second(data.path());
        bool heard = false;
        for (int frame = 0; frame < 30 && !heard; ++frame) {
            second.Step();
            heard = greeted();
        }
        EXPECT_EQ(heard, equipped);
    }
}

// The free-gems offer waits for its page to have been seen and a video to be there; with no advert
// library none is, so it stays posed at the end of its way out.
TEST(TitleControls, TheFreeGemsOfferStaysAwayWithoutAVideo) {
    TitleWorld w;
    const engine::Animation& offer = *Title().m_FreeGemsButtonAnimation;
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_FALSE(Title().m_bFreeGemsButtonVisible);
    w.Step(120);
    EXPECT_FALSE(offer.gameObject().activeSelf());
}

}  // namespace
