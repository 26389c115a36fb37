// The buttons' actions over the real main scene: the steps every press shares, the game's actions
// that spend, step or branch, the debugging ids behind their build setting, the links that open
// only through the platform's opener, and the pause control's back key. (The debugging ids' build
// setting: DebugToolsTest.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cQualityManager.h"
#include "haptics/Trembrel.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/GameObject.h"
#include "framework/Runtime/Main.h"
#include "game/Scenes/GameScenes.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "tests/game/Scenes/MainSceneLaunch.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::MainSceneLaunch;

using ePage = cPage::ePage;
using eButton = cButton::eButton;
using eState = cGameManager::eState;
using Quality = cQualityManager::eQuality;
using testing_support::LogCapture;

// A button of that id beside the pages, for ids whose page is not laid out here.
cButton& Loose(eButton id) {
    // The id is assigned after the component is added, so whatever the component does while being
    // added happens before it has this id.
    engine::GameObject& object = engine::GameObject::Create(std::string("Loose_") + cButton::ButtonName(id));
    object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<cButton>();
    button.m_Button = id;
    return button;
}

cSaveDataComponent_Player::cSaveDataPlayer& Player() { return Main::SaveDataComponentPlayer->GetSaveData(); }

// The save stores the disabled state, so true means the music is off.
bool MusicDisabled() { return Player().GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO); }

// The mark is the list's size before an action. With five states entered and two more after the
// press, a mark of 5 returns the sixth and seventh. The result is a copy, so later states do not
// change it.
std::vector<std::string> StatesSince(std::size_t mark) {
    const auto& states = cGameManager::StatesEntered();
    return {states.begin() + static_cast<std::ptrdiff_t>(mark), states.end()};
}

// A launch on the title.
class ButtonActions : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need that. The sixty steps bring the launch to the
    // title, the starting point the tests rely on.
    void Launch() {
        m_launch.emplace();
        m_launch->Step(60);
        ASSERT_EQ(Main::GameManager->GetState(), eState::TITLE_SCREEN);
    }
    // Calls the button's handler directly, then steps so that page and state changes can settle.
    // Tests that must look or reset something between the two call ButtonPressed themselves.
    void Press(cButton& button) {
        button.ButtonPressed();
        m_launch->Step(30);
    }

    // Optional, so the scene starts when a test calls Launch and not when the fixture is
    // constructed.
    std::optional<MainSceneLaunch> m_launch;
};

TEST_F(ButtonActions, TheSharedStepsRefuseOrSwallowAPressOrRunTheAction) {
    Launch();
    LogCapture log;
    struct Case {
        const char* name;
        eButton id;
        bool transitionTimer;
        bool purchaseRunning;
        bool acts;  // the id's own effect is seen
    };
    const Case cases[] = {
        {"the transition timer refuses a press", eButton::TOGGLE_MUSIC, true, false, false},
        {"a normal id runs its action", eButton::TOGGLE_MUSIC, false, false, true},
        {"a running purchase swallows a guarded id", eButton::CHARACTER_SELECT_LEAVE, false, true, false},
        {"a guarded id acts without a purchase", eButton::CHARACTER_SELECT_LEAVE, false, false, true},
        {"a running purchase leaves other ids alone", eButton::TOGGLE_MUSIC, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown for each row, so the leave button has a page to close; the music rows merely
        // ignore it.
        Main::UIManager->ShowPage(ePage::CHARACTER_SELECT_SCREEN);
        m_launch->Step(30);
        // The setting carries over between rows, since two of them flip it, so the check compares
        // with the value just before the press instead of a fixed one.
        const bool musicBefore = MusicDisabled();
        Main::GameManager->m_TransitionTimer = c.transitionTimer ? 10.0f : 0.0f;
        // One entry in this list is enough for a purchase to count as running, and an empty list
        // means none is.
        Main::InAppPurchasing->KnownToBeInProgress = c.purchaseRunning ? std::vector<std::string>{"kvr_gems"}
                                                                       : std::vector<std::string>{};
        // Not through Press, because the timer and the purchase list must be cleared before the
        // scene steps on.
        Loose(c.id).ButtonPressed();
        Main::GameManager->m_TransitionTimer = 0;
        Main::InAppPurchasing->KnownToBeInProgress.clear();
        m_launch->Step(30);
        // The effect to look for depends on the id: the music setting flips, or the character page
        // goes down. A row that should not act wants the setting unchanged or the page still up.
        if (c.id == eButton::TOGGLE_MUSIC)
            EXPECT_EQ(MusicDisabled() != musicBefore, c.acts);
        else
            EXPECT_EQ(!MainSceneLaunch::PageUp(ePage::CHARACTER_SELECT_SCREEN), c.acts);
        Main::UIManager->HidePage(ePage::CHARACTER_SELECT_SCREEN);
        m_launch->Step(30);
    }
    cButton& unset = Loose(eButton::NOT_SET);
    // Renamed so that the log line can be seen to carry the object's own name.
    unset.gameObject().SetName("Forgotten");
    Press(unset);
    EXPECT_TRUE(log.Contains("Button not set! Forgotten"));
}

TEST_F(ButtonActions, AGemContinueSpendsTheSavedGemsOnlyWhenTheyCoverTheCost) {
    Launch();
    struct Case {
        const char* name;
        int balanceOverCost;
        bool continues;
    };
    for (const Case& c : {Case{"one gem short", -1, false}, Case{"exactly the cost", 0, true}}) {
        SCOPED_TRACE(c.name);
        // The cost is asked for again in each row. It must be positive, or being one gem short
        // would mean a negative balance.
        const std::int32_t cost = Main::GameManager->m_RunData->ContinueGemsCost();
        ASSERT_GT(cost, 0);
        // Adds the difference to the wanted balance. With a cost of 10 and 4 gems saved, the first
        // row adds 5 to reach 9; that press is refused, so the second row adds 1 to reach 10.
        Main::SaveDataComponentVurnStore->AddCurrency("currency_gems", cost + c.balanceOverCost -
                                                                           Main::Gems->PersistedBalance());
        m_launch->Step(1);
        ASSERT_EQ(Main::Gems->PersistedBalance(), cost + c.balanceOverCost);
        const std::size_t mark = cGameManager::StatesEntered().size();
        Press(Loose(eButton::CONTINUE_SCREEN_PAYGEMS));
        EXPECT_EQ(MainSceneLaunch::PageUp(ePage::GEM_SHOP_SCREEN), !c.continues);
        // A refusal leaves the balance as it was, one below the cost, and a paid continue uses up
        // exactly what was there.
        EXPECT_EQ(Main::Gems->PersistedBalance(), c.continues ? 0 : cost - 1);
        const auto states = StatesSince(mark);
        // A refused press may enter no state at all, so emptiness is tested before the first one
        // is read.
        EXPECT_EQ(!states.empty() && states.front() == "CONTINUE_RUN", c.continues);
        // Closes the shop a refusal opened; left up, it would fail the next row's check that
        // paying does not show it.
        Main::UIManager->HidePage(ePage::GEM_SHOP_SCREEN);
        m_launch->Step(30);
    }
}

TEST_F(ButtonActions, TheQualityButtonStepsThePendingLevelAndLeavesTheLevelInForce) {
    Launch();
    // The quality manager is not part of the scene yet.
    if (!Main::QualityManager) engine::GameObject::Create("QualityManager").AddComponent<cQualityManager>();
    Press(*MainSceneLaunch::ButtonOn(ePage::TITLE_SCREEN, eButton::SETTINGS_SCREEN_ENTER));
    cButton* quality = MainSceneLaunch::ButtonOn(ePage::SETTINGS_SCREEN_ANDROID, eButton::TOGGLE_QUALITY);
    ASSERT_NE(quality, nullptr);
    // Starting from the highest level makes the first press wrap round to LOW, and the next two
    // climb back to HIGH.
    Main::QualityManager->SetQualityLevelDeferred(Quality::HIGH);
    // Read after the deferred change, so it is the level that change left in force; true asks for
    // the pending level, false for the current one.
    const Quality inForce = Main::QualityManager->GetQualityLevel(false);
    for (const Quality expected : {Quality::LOW, Quality::MEDIUM, Quality::HIGH}) {
        Press(*quality);
        EXPECT_EQ(Main::QualityManager->GetQualityLevel(true), expected);
        EXPECT_EQ(Main::QualityManager->GetQualityLevel(false), inForce) << "applied only once the page closes";
    }
}

TEST_F(ButtonActions, TheHapticToggleHidesWithoutDeviceSupportAndFlipsTheSettingWithIt) {
    Launch();
    struct Case {
        const char* name;
        bool support;
        bool shown;
    };
    for (const Case& c : {Case{"no device support", false, false}, Case{"a device that vibrates", true, true}}) {
        SCOPED_TRACE(c.name);
        // Set before the settings page opens, because the button's visibility is read from the
        // freshly opened page. Each row closes the page at its end so the next one opens it again.
        Trembrel::Instance().m_bUseHapticFeedback = c.support;
        Press(*MainSceneLaunch::ButtonOn(ePage::TITLE_SCREEN, eButton::SETTINGS_SCREEN_ENTER));
        ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::SETTINGS_SCREEN_ANDROID));
        cButton* haptic = MainSceneLaunch::ButtonOn(ePage::SETTINGS_SCREEN_ANDROID, eButton::SETTINGS_TOGGLE_HAPTIC);
        ASSERT_NE(haptic, nullptr);
        EXPECT_EQ(haptic->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            engine::Transform* found = haptic->transform().Find("HapticsOff");
            ASSERT_NE(found, nullptr);
            engine::GameObject* marker = &found->gameObject();
            // The marker stands for haptics being off, so it starts hidden while they are on.
            EXPECT_FALSE(marker->activeSelf());
            // One press has to reach three places: the saved setting, the haptics object and the
            // marker on the open page.
            Press(*haptic);
            EXPECT_TRUE(Player().GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_HAPTIC_DISABLED));
            EXPECT_TRUE(Trembrel::Instance().m_bHapticSettingDisabled);
            EXPECT_TRUE(marker->activeSelf()) << "the page refreshed";
        }
        Press(*MainSceneLaunch::ButtonOn(ePage::SETTINGS_SCREEN_ANDROID, eButton::SETTINGS_SCREEN_LEAVE));
    }
}

TEST_F(ButtonActions, ThePrePromptsAnswersAreKeptAndLeadBackWhereThePromptCameFrom) {
    Launch();
    struct Case {
        const char* name;
        eButton answer;
        bool fromTitle;
        cUserNotificationManager::ePermissionStatus status;
        const char* state;
    };
    const Case cases[] = {
        {"allowed on the title", eButton::ALLOW_NOTIFICATIONS_OK, true, cUserNotificationManager::ePermissionStatus::GRANTED,
         "TITLE_SCREEN"},
        {"later, before a level", eButton::ALLOW_NOTIFICATIONS_LATER, false,
         cUserNotificationManager::ePermissionStatus::DENIED, "TRANSITION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main::UIManager->ShowPage(ePage::ALLOW_NOTIFICATIONS_SCREEN);
        m_launch->Step(30);
        cButton* button = MainSceneLaunch::ButtonOn(ePage::ALLOW_NOTIFICATIONS_SCREEN, c.answer);
        ASSERT_NE(button, nullptr);
        // Tells the answer where the prompt came from, so it is set before the press: true leads
        // to TITLE_SCREEN, false to TRANSITION.
        Main::GameManager->m_bActionOnTitleScren = c.fromTitle;
        const std::size_t mark = cGameManager::StatesEntered().size();
        // Pressed without stepping, so the two checks below show that the answer is stored at
        // once, both in the manager and in the preferences. The page and the state are looked at
        // after the steps.
        button->ButtonPressed();
        EXPECT_EQ(Main::UserNotificationManager->m_PermissionsGranted, c.status);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LocalNotificationPermissions"), static_cast<int>(c.status));
        m_launch->Step(30);
        EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::ALLOW_NOTIFICATIONS_SCREEN));
        const auto states = StatesSince(mark);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.front(), c.state);
    }
}

TEST_F(ButtonActions, TheGemShopStaysShutDuringARun) {
    Launch();
    LogCapture log;
    // Opening from the title first shows that this button works, so the later refusal comes from
    // the state and not from the button.
    Press(Loose(eButton::GEM_STORE_ENTER));
    EXPECT_TRUE(MainSceneLaunch::PageUp(ePage::GEM_SHOP_SCREEN)) << "from the title";
    Press(Loose(eButton::GEM_STORE_LEAVE));
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::GEM_SHOP_SCREEN));
    Main::GameManager->StartState(eState::PLAYING);
    Press(Loose(eButton::GEM_STORE_ENTER));
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::GEM_SHOP_SCREEN));
    // The capture covers the whole test, so a count of one also shows that the visit from the
    // title logged no refusal.
    EXPECT_EQ(log.Count("Can't access gem shop during gameplay or free gift"), 1);
}

TEST_F(ButtonActions, LeavingTheCharacterWonPageFollowsTheLastAward) {
    Launch();
    LogCapture log;
    // No award yet, then a new character of a stadium with locked characters, then the same again.
    const std::size_t none = cGameManager::StatesEntered().size();
    // Pressed before any award: the button logs the absence and enters no state.
    Press(Loose(eButton::SHARE_CHARACTER_LEAVE));
    EXPECT_TRUE(log.Contains("LastAwardedCharacter is null"));
    EXPECT_TRUE(StatesSince(none).empty());

    // Two locked characters of one stadium beyond the starter's.
    using Item = cCharacterManager::Item;
    Item first, second;
    // Takes the first locked character with a stadium above zero that has a locked partner in the
    // same one. The inner loop runs on, so the last partner found is kept: with A, B and C locked
    // in one stadium, first is A and second is C.
    for (const Item& a : Main::CharacterManager->m_Characters) {
        if (a->m_Unlocked || static_cast<int>(a->m_Stadium) <= 0) continue;
        for (const Item& b : Main::CharacterManager->m_Characters)
            if (b != a && !b->m_Unlocked && b->m_Stadium == a->m_Stadium) second = b;
        if (second) {
            first = a;
            break;
        }
    }
    ASSERT_TRUE(first && second);
    // The feedback mode covers duplicates as well, so the won page comes up even when the
    // character is already owned; the second row depends on that.
    const auto award = [&](const Item& character) {
        Main::CharacterManager->GiveCharacterForFree(character, "test", false,
                                                     cCharacterManager::eUnlockFeedback::NEW_AND_DUPLICATE);
        m_launch->Step(30);
        ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::CHARACTER_WON_SCREEN));
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* state;  // null: a page, not a state
    };
    // The order of the rows matters. The first unlocks a character, which makes the same award a
    // duplicate in the second, and the third needs the partner still locked.
    const Case cases[] = {
        {"a new character of a stadium with more to win", [&] { award(first); }, "STADIUM_SELECT_DISPLAY"},
        {"a duplicate", [&] { award(first); }, "TITLE_SCREEN"},
        {"the last of its stadium",
         [&] {
             // Unlocks the rest of the stadium by hand, leaving the partner as the one whose award
             // completes it.
             for (const Item& c : Main::CharacterManager->m_Characters)
                 if (c != second && c->m_Stadium == first->m_Stadium) c->m_Unlocked = true;
             award(second);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Taken after the award, so states entered while arranging the row are not counted as the
        // button's doing.
        const std::size_t mark = cGameManager::StatesEntered().size();
        Press(Loose(eButton::SHARE_CHARACTER_LEAVE));
        const auto states = StatesSince(mark);
        if (c.state) {
            ASSERT_FALSE(states.empty());
            EXPECT_EQ(states.front(), c.state);
        } else {
            // Completing a stadium leads to its own page instead of a state, so both the silence
            // and the page are checked.
            EXPECT_TRUE(states.empty());
            EXPECT_TRUE(MainSceneLaunch::PageUp(ePage::SET_UNLOCKED_SCREEN));
        }
        EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::CHARACTER_WON_SCREEN));
    }
}

TEST_F(ButtonActions, LeavingTheStadiumWonPageLaysTheFieldAgainFromItsStart) {
    Launch();
    Main::ObjectGenerationManager->SetFTUEComplete();
    Main::GameManager->StartState(eState::LEVEL_STARTING);
    // Long enough for the run to move the front field off its start. The position check below
    // proves it, since otherwise finding zero after the press would show nothing.
    m_launch->Step(900);
    cObjectGenerationManager& generation = *Main::ObjectGenerationManager;
    ASSERT_FALSE(generation.m_ActiveFieldQueue.empty());
    ASSERT_GT(generation.m_ActiveFieldQueue.front()->transform().localPosition.z, 0) << "the run moved the field on";
    Main::UIManager->ShowPage(ePage::SET_UNLOCKED_SCREEN);
    m_launch->Step(30);
    const std::size_t mark = cGameManager::StatesEntered().size();
    Press(Loose(eButton::STADIUM_WON_LEAVE));
    // The queue must be back at its full number of fields, with the front one at the start
    // position.
    ASSERT_EQ(generation.m_ActiveFieldQueue.size(), static_cast<std::size_t>(generation.m_nActiveFields));
    EXPECT_EQ(generation.m_ActiveFieldQueue.front()->transform().localPosition.z, 0);
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::SET_UNLOCKED_SCREEN));
    const auto states = StatesSince(mark);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), "TITLE_SCREEN") << "no challenge completed";
}

TEST_F(ButtonActions, LinksOpenOnlyThroughThePlatformsOpener) {
    Launch();
    std::vector<std::string> opened;
    // Records the address and reports success, so the test sees what would have been opened
    // without opening it.
    android::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    Press(Loose(eButton::SHOW_GK_STORE));
    ASSERT_EQ(opened.size(), 1u) << "the web shop from the title";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];

    // A player with one game current, whose store link is whatever the case gives.
    class LinkedPlayer : public cCrossPromoVideoPlayer {
    public:
        std::string link;
        // Reads the member on each call, so a row can change the link without building another
        // player.
        std::string GetStoreURL() const override { return link; }
    };
    auto& player = engine::GameObject::Create("CrossPromo").AddComponent<LinkedPlayer>();
    player.m_AvailableVideos = {cCrossPromoVideoPlayer::sCatalogItem{}};
    player.m_bResetOnNextVideo = false;
    struct Case {
        const char* link;
        bool opens;
    };
    for (const Case& c : {Case{"market://details?id=com.vurn.other", true}, Case{"", false},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.link);
        opened.clear();
        player.link = c.link;
        Press(Loose(eButton::CROSS_PROMO_VIDEO_TAPPED));
        // The whole list is compared, so a second opening or an altered address fails as well as a
        // missing one.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{});
    }
    // The capture spans the four rows, so each message needs to have appeared at least once among
    // them.
    EXPECT_TRUE(log.Contains("No address for the cross-promotion store link"));
    EXPECT_TRUE(log.Contains("OpenURL: refused"));

    opened.clear();
    // The same button opened the web shop at the start of the test; the title page being down is
    // what changes the outcome.
    Main::UIManager->HidePage(ePage::TITLE_SCREEN);
    m_launch->Step(30);
    Press(Loose(eButton::SHOW_GK_STORE));
    EXPECT_TRUE(opened.empty()) << "only while the title is up";
}

TEST_F(ButtonActions, ThePauseControlsBackKeyPausesOnlyWhenThePressWasTaken) {
    Launch();
    // A run past the tutorial shows the run page with its pause control.
    Main::ObjectGenerationManager->SetFTUEComplete();
    // The pause shows the day's challenges, so there must be some: past the tutorial runs the first
    // ask draws the tutorial set.
    Main::SaveDataComponentPlayer->GetSaveData().SetFTUERunsComplete(true);
    ASSERT_TRUE(Main::DailyChallengeManager->DisplayDailyChallengeScreen());
    Main::GameManager->StartState(eState::LEVEL_STARTING);
    // Gives the level start time to reach PLAYING, which is asserted next because the pause
    // control belongs to a run in progress.
    m_launch->Step(120);
    ASSERT_EQ(Main::GameManager->GetState(), eState::PLAYING);
    cButton* pause = MainSceneLaunch::ButtonOn(ePage::GAMEPLAY_SCREEN, eButton::GAMEPLAY_PAUSE);
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->gameObject().activeInHierarchy());
    struct Case {
        const char* name;
        bool transitionTimer;
        bool paused;
    };
    // The refused press comes first: once a press is taken the game stays paused, and a later
    // refusal could not be told from it.
    for (const Case& c : {Case{"the timer refuses the press", true, false}, Case{"a taken press", false, true}}) {
        SCOPED_TRACE(c.name);
        Main::GameManager->m_TransitionTimer = c.transitionTimer ? 10.0f : 0.0f;
        // Answers true in both rows, so the back key counts as handled even when the timer stops
        // the pause itself.
        EXPECT_TRUE(pause->BackButtonPressed());
        // Nothing steps between the press and the check, so the pause flag shows the direct effect
        // of the call.
        Main::GameManager->m_TransitionTimer = 0;
        EXPECT_EQ(Main::GameManager->m_bPaused, c.paused);
    }
}

}  // namespace
