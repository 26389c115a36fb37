// The locker game's cards, deal and shuffle over a small table of six cards and the manager, in the
// game-flow world for its statistics: a card opens once, the pity rule swaps the content before the
// manager counts it, a chosen card opens when its delay runs out and starts its effect after it, the
// sixth card lands two seconds into the deal, and the shuffle's three phases last 1.75, 1 and 1.75
// seconds.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/UI/cLockerManager.h"
#include "game/UI/cLocker.h"
#include "game/UI/cLockerDealingAnimation.h"
#include "game/UI/cLockerShuffleAnimation.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Item = cCharacterManager::Item;
// One simulated frame at 60 per second. Timers are seen to run out only on a frame, so the time
// checks allow two or three of these.
constexpr float kStep = 1 / 60.f;

// The prefab name has to match the template registered in SetUp, from which a card's figure is
// made.
Item MakeCharacter(const char* id) {
    auto item = std::make_shared<cCharacterManager::cCharacterItem>();
    item->m_SoomlaID = id;
    item->m_CharacterPrefab = "Test/LockerFigure";
    return item;
}

// Builds the table by hand: one manager, and six cards with the child objects they switch on and
// off. Cards and manager point at each other, and both teams' items are shared between them, so a
// test can drive either side and read the result on the other.
class LockerGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any card receives its content, since setting the content creates the
        // figure.
        engine::Templates::Register("Test/LockerFigure", [](GameObject& root) {
            GameObject::Create("Body", &root.transform()).AddComponent<engine::MeshRenderer>();
        });
        GameObject& table = GameObject::Create("LockerTable");
        manager = &table.AddComponent<cLockerManager>();
        manager->m_TeamOne = teamOne;
        manager->m_TeamTwo = teamTwo;
        for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) {
            GameObject& card = GameObject::Create("Card", &table.transform());
            cLocker& locker = card.AddComponent<cLocker>();
            locker.m_LockerManager = manager;
            locker.m_Door = &GameObject::Create("Door", &card.transform());
            locker.m_CardFront = &GameObject::Create("Front", &card.transform());
            locker.m_CharacterHolder = &GameObject::Create("Holder", &card.transform());
            GameObject& name = GameObject::Create("Name", &card.transform());
            name.AddComponent<engine::RectTransform>();
            locker.m_CharacterName = &name.AddComponent<engine::Label>();
            locker.m_TapEffect = &GameObject::Create("Tap", &card.transform());
            GameObject& effect = GameObject::Create("OpenEffect", &card.transform());
            GameObject& sparks = GameObject::Create("Sparks", &effect.transform());
            // A looping system does not end by itself, so finding it stopped later shows that
            // closing the card stopped it.
            sparks.AddComponent<engine::ParticleSystem>().loop = true;
            locker.m_OpenEffect = &effect;
            // Even cards hold team one and odd cards team two, three of each. The content is set
            // before the card is closed, so every test starts with closed cards that can be
            // opened.
            locker.SetLockerContents(i % 2 ? teamTwo : teamOne, false);
            locker.CloseLocker(false, true);
            manager->m_Lockers[static_cast<std::size_t>(i)] = &locker;
            // Two rows of three: x runs -3, 0, 3 and y is 2 for cards 0 to 2 and -2 for cards 3 to
            // 5. Card 4, for example, lies at (0, -2, 10).
            manager->m_LockerPositions[static_cast<std::size_t>(i)] = {static_cast<float>(i % 3) * 3 - 3,
                                                                       i < 3 ? 2.f : -2.f, 10};
        }
    }
    cLocker& Card(int i) { return *manager->m_Lockers[static_cast<std::size_t>(i)]; }
    // Steps until `done` holds; the simulated seconds that took, or -1 past the limit.
    template <typename Pred>
    float SecondsUntil(Pred done, float limit = 10) {
        float elapsed = 0;
        // The condition is tested before the first step, so one that already holds gives 0. The -1
        // on a timeout lies outside the range every timing check accepts.
        while (!done()) {
            if (elapsed > limit) return -1;
            engine::World::Current().Step(kStep);
            elapsed += kStep;
        }
        return elapsed;
    }

    // Declared before the items and the manager, so SetUp has a world to create objects in.
    gameflow::GameFlowWorld flow;
    Item teamOne = MakeCharacter("char_one");
    Item teamTwo = MakeCharacter("char_two");
    cLockerManager* manager = nullptr;
};

TEST_F(LockerGameTest, ACardOpensOnceAndTellsTheManagerOnce) {
    Card(0).OpenLocker();
    // The second call comes with no frame in between. The total of 1 below shows that it is not
    // counted again.
    Card(0).OpenLocker();
    EXPECT_TRUE(Card(0).IsLockerOpen());
    EXPECT_FALSE(Card(0).IsLockerAvailableToOpen());
    EXPECT_FALSE(Card(0).m_Door->activeSelf());
    EXPECT_TRUE(Card(0).m_CharacterName->gameObject().activeSelf());
    EXPECT_EQ(manager->m_nTeamOneTotalCollected, 1);
    EXPECT_EQ(manager->m_nTeamTwoTotalCollected, 0);
}

TEST_F(LockerGameTest, ThePityRuleSwapsTheContentBeforeTheManagerCountsIt) {
    struct Case {
        const char* name;
        int openOne, openTwo;     // cards already counted open per team
        std::vector<int> opened;  // cards opened in order; even cards hold team one, odd team two
        bool cheat;
        std::vector<const char*> contents;
        int teamOne, teamTwo;
    };
    // With help, opening cards 0 and 2 puts team one at 2, so card 1 is changed from team two to
    // team one and the totals are 3 and 0. Without help card 1 keeps its content and they are 2
    // and 1. In the tie, card 1 also holds team two but is given team one.
    const Case cases[] = {
        {"helped: the third card matches the two open", 0, 0, {0, 2, 1}, true, {"char_one", "char_one", "char_one"}, 3, 0},
        {"helped: a tie goes to team one", 0, 0, {1}, true, {"char_one"}, 1, 0},
        {"helped: team two leads", 0, 2, {0}, true, {"char_two"}, 0, 3},
        {"not helped: each card keeps its own", 0, 0, {0, 2, 1}, false, {"char_one", "char_one", "char_two"}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A first locker game is helped; a player with games behind them and no losing run is not.
        flow.stats().SetTempStat(cSaveDataComponent_Stats::LOCKER_GAMES_PLAYED, c.cheat ? 0 : 5, true);
        flow.stats().SetTempStat(cSaveDataComponent_Stats::LOCKER_GAMES_SINCE_WIN, 0, true);
        // The totals are written directly, so a case can begin with a team in the lead while all
        // six cards are still closed.
        manager->m_nTeamOneTotalCollected = c.openOne;
        manager->m_nTeamTwoTotalCollected = c.openTwo;
        // An earlier case may have left cards open or with swapped content, so both are restored
        // for each case.
        for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) {
            Card(i).SetLockerContents(i % 2 ? teamTwo : teamOne, false);
            Card(i).CloseLocker(false, true);
        }
        std::vector<const char*> contents;
        for (const int i : c.opened) {
            Card(i).OpenLocker();
            // Read after opening, so a swap is included. The pointers stay valid because the
            // fixture's two items own the strings.
            contents.push_back(Card(i).GetContent()->m_SoomlaID.c_str());
        }
        // Both lists are converted to strings first, as comparing the character pointers would
        // compare addresses instead of text.
        EXPECT_EQ(std::vector<std::string>(contents.begin(), contents.end()),
                  std::vector<std::string>(c.contents.begin(), c.contents.end()));
        EXPECT_EQ(manager->m_nTeamOneTotalCollected, c.teamOne);
        EXPECT_EQ(manager->m_nTeamTwoTotalCollected, c.teamTwo);
    }
}

TEST_F(LockerGameTest, TheSameContentKeepsItsFigureAndANewOneReplacesIt) {
    // A Ref tests false once its object has been destroyed, which a plain pointer could not
    // report.
    const engine::Ref<GameObject> figure = Card(0).m_LockerItem;
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->transform().localScale.x, 0.8f);
    Card(0).SetLockerContents(teamOne, false);
    EXPECT_TRUE(Card(0).m_LockerItem == figure.get());
    Card(0).SetLockerContents(teamTwo, false);
    // The old figure's destruction is checked only after a frame has run, so that it has taken
    // effect.
    engine::World::Current().Step(kStep);
    EXPECT_FALSE(figure) << "the old figure is destroyed";
    ASSERT_TRUE(Card(0).m_LockerItem);
    EXPECT_EQ(Card(0).GetContent(), teamTwo);
}

TEST_F(LockerGameTest, AChosenCardOpensWhenItsDelayRunsOutAndItsEffectStartsAfter) {
    Card(3).OpenLockerDelayed(0.5f);
    EXPECT_FALSE(Card(3).IsLockerAvailableToOpen()) << "a pending card cannot be chosen again";
    // The wait starts right after the card was chosen, so the result is the opening delay itself:
    // 0.5 s, or about 30 frames.
    const float opened = SecondsUntil([&] { return Card(3).IsLockerOpen(); });
    EXPECT_NEAR(opened, 0.5f, 2 * kStep);
    EXPECT_FALSE(Card(3).m_OpenEffect->activeSelf());
    // The effect object is still inactive here, so the search has to include inactive children.
    auto* sparks = Card(3).m_OpenEffect->GetComponentInChildren<engine::ParticleSystem>(true);
    // This second wait starts at the frame the card opened, so the effect's delay is measured from
    // the opening and not from the choice.
    const float effect = SecondsUntil([&] { return Card(3).m_OpenEffect->activeSelf(); });
    EXPECT_NEAR(effect, cLocker::m_fEffectDelay, 2 * kStep);
    EXPECT_TRUE(sparks->isPlaying());

    // Everything below is checked without another step: closing takes effect at once and makes the
    // card available again.
    Card(3).CloseLocker(false, true);
    EXPECT_FALSE(Card(3).m_OpenEffect->activeSelf());
    EXPECT_TRUE(sparks->isStopped()) << "closing stops the open effect's particles";
    EXPECT_TRUE(Card(3).IsLockerAvailableToOpen());
}

TEST_F(LockerGameTest, TheSixthCardLandsTwoSecondsIntoTheDealAndTheCardsFaceUp) {
    GameObject& dealer = GameObject::Create("Dealer");
    dealer.transform().localPosition = {0, -8, 10};
    auto& deal = GameObject::Create("Dealing").AddComponent<cLockerDealingAnimation>();
    // Kept disabled while its references and curves are filled in. It has to be disabled again
    // once the deal is over.
    deal.SetEnabled(false);
    deal.m_LockerManager = manager;
    deal.m_DealerTransfrom = &dealer;
    // Straight curves running from 0 to 1 finish exactly on the target. The scale curve runs from
    // 0.5 to 1, which gives the final scale of 1 checked at the end.
    deal.m_PositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    deal.m_RotationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    deal.m_ScaleCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 1);
    manager->m_State = cLockerManager::eState::FLY_IN;
    deal.Deal();
    for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) {
        // Checked before any frame runs: Deal itself hides the cards and moves them to the dealer.
        EXPECT_FALSE(Card(i).gameObject().activeSelf()) << "card " << i << " waits at the dealer";
        EXPECT_EQ(Card(i).transform().position(), (Vector3{0, -8, 10}));
    }
    const float sixthShown = SecondsUntil([&] { return Card(5).gameObject().activeSelf(); });
    EXPECT_NEAR(sixthShown, 1.0f, 2 * kStep);
    // Measured from the moment the sixth card showed, so the two waits are added: about 1 s until
    // it leaves and 1 s of flight. Each wait can overrun by a frame or so, hence the wider
    // tolerance.
    const float faceUp = SecondsUntil([&] { return manager->m_State == cLockerManager::eState::FACE_UP; });
    EXPECT_NEAR(sixthShown + faceUp, 2.0f, 3 * kStep);
    EXPECT_FALSE(deal.enabled());
    for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) {
        const Vector3 at = Card(i).transform().position();
        const Vector3 slot = manager->m_LockerPositions[static_cast<std::size_t>(i)];
        EXPECT_NEAR(at.x, slot.x, 1e-4f) << "card " << i;
        EXPECT_NEAR(at.y, slot.y, 1e-4f) << "card " << i;
        EXPECT_NEAR(Card(i).transform().localScale.x, 1, 1e-4f);
    }
}

TEST_F(LockerGameTest, TheShuffleGathersPausesAndSpreadsThenDealsThreeOfEachTeam) {
    GameObject& centre = GameObject::Create("Centre");
    // The centre has the same depth as the slots, 10, so the depths checked while the cards are
    // gathered come from the shuffle alone.
    centre.transform().localPosition = {0, 0, 10};
    auto& shuffle = GameObject::Create("Shuffle").AddComponent<cLockerShuffleAnimation>();
    shuffle.m_LockerManager = manager;
    shuffle.m_CentrePosition = &centre;
    shuffle.m_ImplosionPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    shuffle.m_ExplosionPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    manager->m_State = cLockerManager::eState::SHUFFLE;
    using eState = cLockerShuffleAnimation::eState;

    // The second round runs on the same component without rebuilding anything, so state left over
    // from the first would show as wrong times, positions or team counts.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first shuffle" : "second shuffle reuses the records");
        shuffle.StartShuffleAnimation();
        // The phase is checked after one frame. That frame is not part of the time measured next,
        // so the tolerance there is three frames.
        engine::World::Current().Step(kStep);
        ASSERT_EQ(shuffle.m_State, eState::IMPLOSION);
        const float implosion = SecondsUntil([&] { return shuffle.m_State == eState::DELAY; });
        EXPECT_NEAR(implosion, 1.75f, 3 * kStep);
        // Gathered at the centre, later cards nearer the camera.
        for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) {
            const Vector3 at = Card(i).transform().position();
            EXPECT_NEAR(at.x, 0, 1e-4f);
            // The cards are stacked one unit apart: card 0 at z 10 - 6 = 4 and card 5 at 10 - 1 =
            // 9, so no two share a depth.
            EXPECT_NEAR(at.z, 10.f - static_cast<float>(cLockerManager::LOCKERS_COUNT - i), 1e-4f);
        }
        // Each wait begins on the frame where the previous one ended, so the three results are the
        // lengths of the separate phases.
        const float pause = SecondsUntil([&] { return shuffle.m_State == eState::EXPLOSION; });
        EXPECT_NEAR(pause, 1.f, 2 * kStep);
        const float explosion = SecondsUntil([&] { return shuffle.m_State == eState::END; });
        EXPECT_NEAR(explosion, 1.75f, 3 * kStep);
        // No step runs after END is seen, so the manager must already have been moved on to CHOICE
        // by then.
        EXPECT_EQ(manager->m_State, cLockerManager::eState::CHOICE);
        std::map<std::string, int> teams;
        for (int i = 0; i < cLockerManager::LOCKERS_COUNT; ++i) {
            // Contents are counted by id because the test fixes only the three-to-three split, not
            // which card gets which team.
            ++teams[Card(i).GetContent()->m_SoomlaID];
            const Vector3 at = Card(i).transform().position();
            const Vector3 slot = manager->m_LockerPositions[static_cast<std::size_t>(i)];
            EXPECT_NEAR(at.x, slot.x, 1e-4f) << "card " << i << " back in its slot";
            // The depth is compared as well, because gathering moved the cards off z 10.
            EXPECT_NEAR(at.z, slot.z, 1e-4f) << "card " << i << " back in its slot";
        }
        EXPECT_EQ(teams, (std::map<std::string, int>{{"char_one", 3}, {"char_two", 3}}));
        // The finished shuffle left the manager in CHOICE, so its state is put back for the next
        // round.
        manager->m_State = cLockerManager::eState::SHUFFLE;
    }
}

}  // namespace
