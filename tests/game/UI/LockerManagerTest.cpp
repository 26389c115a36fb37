// The locker game on the real main scene, picks tapped through the interface camera, seeded draws:
// a first game wins and pays the meter down 85, 56, 28, 0 and gives the character once, half a
// second after the win; the lockers show 0.2 s apart and turn after their pauses and the flip clip;
// the pity rule turns a losing set of picks into a win exactly when it should;
// picks on open or pending lockers are free; the video pick adds a fourth pick that the pity rule
// helps only the first time; a character already owned is not given again; every shuffle deals three
// of each team; and a roster with one locker character still plays.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cLocker.h"
#include "game/UI/cLockerManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Random.h"
#include "platform/engine/TrackedFingers.h"
#include "tests/game/Scenes/MainSceneLaunch.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::MainSceneLaunch;
using ePage = cPage::ePage;
using eState = cLockerManager::eState;
using eResult = cLockerManager::eResultsState;
using Item = cCharacterManager::Item;
using Stats = cSaveDataComponent_Stats;

class LockerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(2207);
        m_launch.Step(30);
        // The rules the locker game's result feeds; the main scene holds no rate-me manager yet.
        if (!Main::RateMeManager) engine::GameObject::Create("RateMeManager").AddComponent<cRateMeManager>();
    }

    cLockerManager& Game() { return *Main::LockerManager; }
    cLocker& Locker(int i) { return *Game().m_Lockers[static_cast<std::size_t>(i)]; }
    static std::int32_t Stars() { return Main::Stars->PersistedBalance(); }
    // The saved count, with nothing counted in the running copy.
    static void SetStat(int stat, std::int32_t saved) {
        Main::SaveDataComponentStats->SetTempStat(stat, saved, true);
        Main::SaveDataComponentStats->SetTempStat(stat, std::int32_t{0}, false);
    }
    static std::int32_t SavedStat(int stat) { return Main::SaveDataComponentStats->GetStatAsInt(stat, Stats::SAVE_STAT); }
    static int WonPagesShown() { return Main::UIManager->GetPageShownCount(ePage::CHARACTER_WON_SCREEN); }

    // Fills the star meter, enters the game and plays the deal, the flips and the shuffle out.
    void Enter() {
        Main::Stars->DepositReward(Main::Stars->ToLimit(), "test");
        m_launch.Step();
        Main::GameManager->StartState(cGameManager::eState::LOCKER_SCREEN);
        for (int frame = 0; frame < 1200; ++frame) {
            m_launch.Step();
            if (Main::LockerManager && Game().m_State == eState::CHOICE) return;
        }
        FAIL() << "the locker game never let the player choose";
    }
    // A finger lifted over the locker, as the interface camera sees it.
    void Tap(int i) {
        const engine::Vector3 at = Main::UIManager->m_UICamera->WorldToScreenPoint(Locker(i).transform().position());
        Game().TouchFingerUp(engine::Finger{0, {at.x, at.y}});
    }
    // Tapped, then played until it has opened.
    void Pick(int i) {
        Tap(i);
        for (int frame = 0; frame < 240 && !Locker(i).IsLockerOpen(); ++frame) m_launch.Step();
        EXPECT_TRUE(Locker(i).IsLockerOpen()) << "locker " << i;
    }
    // The lockers holding the team's character, in table order.
    std::vector<int> LockersOf(const Item& team) {
        std::vector<int> found;
        for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i)
            if (Locker(i).GetContent() == team) found.push_back(i);
        return found;
    }
    // Two lockers of team one and one of team two: a loss unless the pity rule steps in.
    void PickALosingSet() {
        const std::vector<int> one = LockersOf(Game().m_TeamOne), two = LockersOf(Game().m_TeamTwo);
        ASSERT_EQ(one.size(), 3u);
        ASSERT_EQ(two.size(), 3u);
        Pick(one[0]);
        Pick(one[1]);
        Pick(two[0]);
    }
    std::map<std::string, int> OpenedContents() {
        std::map<std::string, int> opened;
        for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i)
            if (Locker(i).IsLockerOpen()) ++opened[Locker(i).GetContent()->m_SoomlaID];
        return opened;
    }

    MainSceneLaunch m_launch;
};

TEST_F(LockerManagerTest, AFirstGameWinsPaysTheMeterDownAndGivesTheCharacterOnceAfterHalfASecond) {
    EXPECT_EQ(Main::SaveDataComponentStats->GetStatAsInt(Stats::LOCKER_GAMES_PLAYED, Stats::TEMP_STAT), 0)
        << "the launch counts no locker game";
    Enter();
    ASSERT_EQ(Main::Stars->Limit, 85);
    EXPECT_EQ(Stars(), 85);
    EXPECT_EQ(Game().m_HeaderText->text(), "Match three to win!");
    const Item team = Game().m_TeamOne;
    EXPECT_NE(team->m_SoomlaID, Game().m_TeamTwo->m_SoomlaID);
    EXPECT_FALSE(team->m_Unlocked);

    // Whatever the player picks, the first game's lockers all show the first team.
    const std::vector<int> picks = {LockersOf(Game().m_TeamTwo)[0], LockersOf(Game().m_TeamOne)[0],
                                    LockersOf(Game().m_TeamTwo)[1]};
    const std::int32_t meter[] = {56, 28, 0};
    const char* headers[] = {"Pick 2 more", "Pick 1 more", "Congratulations!"};
    for (std::size_t p = 0; p < picks.size(); ++p) {
        SCOPED_TRACE(p);
        Pick(picks[p]);
        EXPECT_EQ(Stars(), meter[p]);
        EXPECT_EQ(Locker(picks[p]).GetContent(), team);
        EXPECT_EQ(Game().m_HeaderText->text(), headers[p]);
    }
    EXPECT_EQ(Game().m_State, eState::RESULT);
    EXPECT_EQ(Game().m_ResultState, eResult::SUCCESS);
    EXPECT_TRUE(Main::RateMeManager->GetRateMeRules().m_PassedAdditionalConditions);

    int frames = 0;
    while (!team->m_Unlocked && frames < 120) {
        m_launch.Step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.f, Game().m_fWinDelay, 2 / 60.f) << "the character comes after the win pause";
    EXPECT_TRUE(Main::SaveDataComponentVurnStore->HavePurchase(team->m_SoomlaID));
    m_launch.Step(120);
    EXPECT_EQ(WonPagesShown(), 1) << "given once, while the page leaves and after";
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::LOCKER_SCREEN));
    EXPECT_EQ(SavedStat(Stats::LOCKER_GAMES_PLAYED), 1);
    EXPECT_EQ(SavedStat(Stats::LOCKER_GAMES_SINCE_WIN), 0);
}

TEST_F(LockerManagerTest, TheLockersShowOneAfterAnotherThenTurnAfterThePausesAndTheFlipClip) {
    Main::Stars->DepositReward(Main::Stars->ToLimit(), "test");
    m_launch.Step();
    Main::GameManager->StartState(cGameManager::eState::LOCKER_SCREEN);
    auto framesUntil = [&](auto done) {
        int frames = 0;
        for (; frames < 900 && !done(); ++frames) m_launch.Step();
        return frames;
    };
    framesUntil([&] { return Main::LockerManager && Game().m_State == eState::FACE_UP; });
    ASSERT_EQ(Game().m_State, eState::FACE_UP);
    // Locker i shows 0.2 s after locker i - 1.
    for (int i = 1; i < cLockerManager::LOCKERS_COUNT; ++i)
        EXPECT_NEAR(framesUntil([&] { return Locker(i).IsLockerOpen(); }) / 60.f, 0.2f, 2 / 60.f) << i;
    m_launch.Step();
    Game().StartState(eState::FACE_UP);
    // Up for 1 s, the five delays and the 0.3 s clip; down for 0.1 s, the delays and the clip.
    EXPECT_NEAR(framesUntil([&] { return Game().m_State == eState::FACE_DOWN; }) / 60.f, 2.3f, 2 / 60.f);
    EXPECT_NEAR(framesUntil([&] { return Game().m_State == eState::SHUFFLE; }) / 60.f, 1.4f, 2 / 60.f);
    for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) EXPECT_FALSE(Locker(i).IsLockerOpen()) << i;
}

TEST_F(LockerManagerTest, ThePityRuleTurnsALosingSetOfPicksIntoAWinOnlyWhenItShould) {
    struct Case {
        const char* name;
        std::int32_t gamesPlayed, lossesInARow, lossesToCheat;
        eResult result;
        std::int32_t lossesAfter;
    };
    const Case cases[] = {
        {"first game", 0, 0, 6, eResult::SUCCESS, 0},
        {"five losses in a row", 7, 5, 6, eResult::FAILED, 6},
        {"six losses in a row", 7, 6, 6, eResult::SUCCESS, 0},
        {"tuned down to two losses", 7, 2, 2, eResult::SUCCESS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStat(Stats::LOCKER_GAMES_PLAYED, c.gamesPlayed);
        SetStat(Stats::LOCKER_GAMES_SINCE_WIN, c.lossesInARow);
        Main::TweakablesManager->m_NumberOfLockerLossesToCheat = c.lossesToCheat;
        Enter();
        PickALosingSet();
        EXPECT_EQ(Game().m_ResultState, c.result);
        EXPECT_EQ(OpenedContents().size(), c.result == eResult::SUCCESS ? 1u : 2u);
        EXPECT_EQ(SavedStat(Stats::LOCKER_GAMES_SINCE_WIN), c.lossesAfter);
        EXPECT_EQ(SavedStat(Stats::LOCKER_GAMES_PLAYED), c.gamesPlayed + 1);
        EXPECT_EQ(Game().m_ResultFailFirstTime->activeSelf(), c.result == eResult::FAILED);
        Main::UIManager->HidePage(ePage::LOCKER_SCREEN);
        m_launch.Step(120);
    }
}

TEST_F(LockerManagerTest, PicksOnOpenOrPendingLockersAndTapsBesideThemCostNothing) {
    SetStat(Stats::LOCKER_GAMES_PLAYED, 3);
    Enter();
    Game().TouchFingerUp(engine::Finger{0, {1, 1}});
    EXPECT_EQ(Game().m_nPendingLockerToOpenIndex, -1) << "a tap off the table";
    Tap(4);
    EXPECT_EQ(Game().m_nPendingLockerToOpenIndex, 4);
    m_launch.Step();
    EXPECT_FALSE(Locker(4).IsLockerAvailableToOpen()) << "the stars are on their way";
    Tap(4);
    m_launch.Step();
    EXPECT_EQ(Game().m_nAttemptsLeft, 2) << "tapped again while pending";
    Pick(4);
    Pick(4);
    m_launch.Step();
    EXPECT_EQ(Game().m_nAttemptsLeft, 2) << "tapped again once open";
    EXPECT_EQ(Stars(), 56);
    EXPECT_EQ(Game().m_State, eState::CHOICE);
}

TEST_F(LockerManagerTest, AVideoPickAddsAFourthPickThatThePityRuleHelpsOnlyTheFirstTime) {
    struct Case {
        const char* name;
        std::int32_t videoPicksBefore;
        eResult result;
    };
    const Case cases[] = {
        {"first video pick", 0, eResult::SUCCESS},
        {"a video pick before", 1, eResult::FAILED_AFTER_WATCHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStat(Stats::LOCKER_GAMES_PLAYED, 3);
        SetStat(Stats::LOCKER_GAMES_SINCE_WIN, 0);
        SetStat(Stats::VIDEO_LOCKER, c.videoPicksBefore);
        Enter();
        PickALosingSet();
        ASSERT_EQ(Game().m_ResultState, eResult::FAILED);
        EXPECT_TRUE(Game().m_ResultFailFirstTime->activeSelf());
        EXPECT_FALSE(Main::RateMeManager->GetRateMeRules().m_PassedAdditionalConditions);

        // No video to show: still lost, and the page's buttons work again.
        Game().AttemptToWatchVideo();
        m_launch.Step();
        EXPECT_EQ(Game().m_ResultState, eResult::FAILED);
        cButton* video = MainSceneLaunch::ButtonOn(ePage::LOCKER_SCREEN, cButton::eButton::LOCKER_SCREEN_WATCH_AD);
        ASSERT_NE(video, nullptr);
        EXPECT_TRUE(video->gameObject().GetComponent<engine::Button>()->interactable());

        // The video pays: one more pick worth a third of the meter.
        Game().AdvertSeen(true);
        EXPECT_EQ(Game().m_nAttemptsLeft, 1);
        EXPECT_EQ(Game().m_HeaderText->text(), "Pick 1 more");
        EXPECT_EQ(Game().m_State, eState::CHOICE);
        m_launch.Step();
        EXPECT_EQ(Stars(), 28);
        Pick(LockersOf(Game().m_TeamTwo).back());
        EXPECT_EQ(Game().m_ResultState, c.result);
        EXPECT_EQ(Stars(), 0);
        EXPECT_EQ(Game().m_ResultFailSecondTime->activeSelf(), c.result == eResult::FAILED_AFTER_WATCHING);
        EXPECT_EQ(SavedStat(Stats::VIDEO_LOCKER), c.videoPicksBefore + 1);
        Main::UIManager->HidePage(ePage::LOCKER_SCREEN);
        m_launch.Step(120);
    }
}

TEST_F(LockerManagerTest, AVideoThatDoesNotPayEndsTheGameAsWatched) {
    SetStat(Stats::LOCKER_GAMES_PLAYED, 3);
    Enter();
    PickALosingSet();
    Game().AttemptToWatchVideo();
    Game().AdvertSeen(false);
    EXPECT_EQ(Game().m_ResultState, eResult::FAILED_AFTER_WATCHING);
    EXPECT_TRUE(Game().m_ResultFailSecondTime->activeSelf());
    EXPECT_FALSE(Game().m_ResultFailFirstTime->activeSelf());
    EXPECT_EQ(Game().m_nAttemptsLeft, 0);
}

TEST_F(LockerManagerTest, WinningACharacterAlreadyOwnedShowsTheDuplicateTextAndGivesNothing) {
    Main::CharacterManager->UnlockAllCharacters();
    m_launch.Step();
    const int wonBefore = WonPagesShown();
    Enter();
    PickALosingSet();
    EXPECT_EQ(Game().m_ResultState, eResult::DUPLICATE);
    EXPECT_TRUE(Game().m_ResultSuccessDuplicate->activeSelf());
    EXPECT_EQ(Game().m_HeaderText->text(), "");
    const std::string name = Main::CharacterManager->GetCharacterName(Game().m_TeamOne->m_SoomlaID);
    EXPECT_EQ(Game().m_DuplicateText->text(), "You already own " + name + "!");
    EXPECT_TRUE(Game().m_WinSoomlaID.empty());
    m_launch.Step(120);
    EXPECT_EQ(WonPagesShown(), wonBefore);
    EXPECT_TRUE(MainSceneLaunch::PageUp(ePage::LOCKER_SCREEN)) << "the player leaves by the button";
}

TEST_F(LockerManagerTest, EveryShuffleDealsThreeOfEachTeam) {
    SetStat(Stats::LOCKER_GAMES_PLAYED, 3);
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        Enter();
        EXPECT_NE(Game().m_TeamOne->m_SoomlaID, Game().m_TeamTwo->m_SoomlaID);
        EXPECT_EQ(LockersOf(Game().m_TeamOne).size(), 3u);
        EXPECT_EQ(LockersOf(Game().m_TeamTwo).size(), 3u);
        for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) EXPECT_FALSE(Locker(i).IsLockerOpen());
        Main::UIManager->HidePage(ePage::LOCKER_SCREEN);
        m_launch.Step(120);
    }
}

TEST_F(LockerManagerTest, ARosterWithOneLockerCharacterPlaysBothTeamsWithIt) {
    // The starter, one common character and the epic ones, which the locker draw never gives.
    cCharacterManager& characters = *Main::CharacterManager;
    const Item starter = characters.m_Characters[static_cast<std::size_t>(characters.m_StarterCharacterIndex)];
    std::vector<Item> roster = {starter};
    Item only;
    for (const Item& c : characters.m_Characters) {
        if (c == starter) continue;
        if (c->m_Rarity == cCharacterManager::eRarity::EPIC) roster.push_back(c);
        if (c->m_Rarity == cCharacterManager::eRarity::COMMON && !only) only = c;
    }
    ASSERT_TRUE(only);
    roster.push_back(only);
    characters.m_Characters = roster;
    characters.m_StarterCharacterIndex = 0;
    characters.m_nTotalLockerCharactersWeighting = 0;
    for (const Item& c : {starter, only})
        characters.m_nTotalLockerCharactersWeighting +=
            c->m_Rarity == cCharacterManager::eRarity::RARE ? characters.m_nRareWeighting : characters.m_nCommonWeighting;

    testing_support::LogCapture log;
    Enter();
    EXPECT_TRUE(log.Contains("[cLockerManager] Only one locker character in the roster: both teams play it"));
    EXPECT_EQ(Game().m_TeamOne, only);
    EXPECT_EQ(Game().m_TeamTwo, only);
    Pick(0);
    Pick(1);
    Pick(2);
    EXPECT_EQ(Game().m_State, eState::RESULT);
    EXPECT_EQ(Game().m_ResultState, eResult::SUCCESS);
}

}  // namespace
