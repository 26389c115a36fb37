// A person's score rules (weekly slots, all-time best, another service's data), the sort
// comparers, the weekly history shift and the associated ids between identities.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

using namespace Kelvane::SocialPlay;
using R = AbstractSocialPlayManager::eSetScoreResult;
using T = AbstractSocialPlayManager::eEqualResult;

// GoogleTest builds a new fixture for each test, so players and scores from one test never reach
// the next. The registry pointer is only borrowed from the object created in the world and is not
// deleted here.
struct SocialPlayerTest : ::testing::Test {
    engine::World world;
    AbstractSocialPlayManager* registry = nullptr;

    SocialPlayerTest() {
        world.BeginCreationGroup();
        registry = &engine::GameObject::Create("SocialPlayManager").AddComponent<AbstractSocialPlayManager>();
        // The boards are filled in before the creation group closes, and the tests then find the
        // slots of Me() already sized from them. Main is the board that is not weekly; Weekly and
        // Short are, with histories of 3 and 0.
        registry->m_LeaderboardModes = {{"Main", false, 1, -1}, {"Weekly", true, 3, -1}, {"Short", true, 0, -1}};
        world.EndCreationGroup();
    }
    // Each call adds another player. Tests hold several of these references at once, so adding a
    // player must not move the earlier ones.
    SocialPlayer& Other() { return registry->AddPlayer(); }
};

TEST_F(SocialPlayerTest, EveryBoardHasItsHistoryLengthOfEmptySlots) {
    const auto& slots = registry->Me()->GetWeeklyScores();
    EXPECT_EQ(slots.at("Main").size(), 1u);
    EXPECT_EQ(slots.at("Weekly").size(), 3u);
    EXPECT_EQ(slots.at("Short").size(), 1u) << "a history of 0 keeps one slot";
    for (const auto& [name, list] : slots)
        for (const cSocialPlayerScores& s : list) {
            // An empty slot has score 0 but data and rank -1, meaning none. That is why an offered
            // data value of 0 still counts as an improvement on a fresh slot.
            EXPECT_EQ(s.Score, 0);
            EXPECT_EQ(s.AdditionalData, -1);
            EXPECT_EQ(s.NativeRank, -1);
        }
}

// Each row starts from a slot holding 100 / 5 / 3 (or a fresh slot) and offers one triple.
struct SlotCase {
    const char* what;
    bool fresh;
    std::int32_t score, data, rank;
    R result;
    // Listed in the order Score, AdditionalData, NativeRank, the same order as the offered triple.
    cSocialPlayerScores after;
};

TEST_F(SocialPlayerTest, AWeeklySlotTakesEachBetterValueOnItsOwn) {
    const std::vector<SlotCase> cases = {
        {"nothing better", false, 50, 4, 7, R::NO_CHANGE, {100, 5, 3}},
        {"equal is not better", false, 100, 5, 3, R::NO_CHANGE, {100, 5, 3}},
        {"higher score only", false, 150, 0, -1, R::SCORE_UPDATED, {150, 5, 3}},
        {"more data only", false, 10, 9, -1, R::SCORE_UPDATED, {100, 9, 3}},
        {"better rank only", false, 10, -1, 2, R::SCORE_UPDATED, {100, 5, 2}},
        {"no rank offered", false, 10, -1, -1, R::NO_CHANGE, {100, 5, 3}},
        {"first data on a fresh slot", true, 0, 0, -1, R::SCORE_UPDATED, {0, 0, -1}},
        {"first rank on a fresh slot", true, 0, -1, 40, R::SCORE_UPDATED, {0, -1, 40}},
    };
    for (const SlotCase& c : cases) {
        // A new player per row keeps the rows independent; with a shared one, the 150 from the
        // third row would remain for the rows after it.
        SocialPlayer& p = Other();
        if (!c.fresh) p.ForceScoreUpdate(100, "Main", 0, 5, 3);
        // The last two arguments ask for the all-time best to follow and for weekly boards to be
        // ignored. Both are off, so the result speaks for the slot alone. A lower rank is better:
        // 2 replaces 3, while -1 offers none and leaves 3.
        EXPECT_EQ(p.SetScore(c.score, "Main", 0, c.data, c.rank, false, false), c.result) << c.what;
        const cSocialPlayerScores& s = p.GetWeeklyScores().at("Main")[0];
        EXPECT_EQ(s.Score, c.after.Score) << c.what;
        EXPECT_EQ(s.AdditionalData, c.after.AdditionalData) << c.what;
        EXPECT_EQ(s.NativeRank, c.after.NativeRank) << c.what;
    }
}

TEST_F(SocialPlayerTest, UnknownBoardsAndSlotsOutOfRangeChangeNothing) {
    SocialPlayer& p = Other();
    // The best is asked for too, so these calls also show that a bad board or slot stops the
    // all-time update: 10 would beat an empty best and return HIGHSCORE_UPDATED.
    EXPECT_EQ(p.SetScore(10, "Nope", 0, 1, 1, true, false), R::NO_CHANGE);
    // Weekly keeps 3 slots, so 0 to 2 are valid and 3 is the first index past the end.
    EXPECT_EQ(p.SetScore(10, "Weekly", 3, 1, 1, true, false), R::NO_CHANGE);
    EXPECT_EQ(p.SetScore(10, "Weekly", -1, 1, 1, true, false), R::NO_CHANGE);
    EXPECT_EQ(p.SetHighscore(10, "Nope", 1, 1), R::NO_CHANGE);
    EXPECT_EQ(p.GetScore("Weekly", 3), 0);
    // An unknown board reads as rank 0, whereas an empty slot reads as -1.
    EXPECT_EQ(p.GetRank("Nope", 0), 0);
    EXPECT_EQ(p.GetHighscore("Nope"), 0);
    // A refused write must not create the board's entry as a side effect.
    EXPECT_FALSE(p.GetWeeklyScores().contains("Nope"));
}

TEST_F(SocialPlayerTest, TheAllTimeBestFollowsASlotOnlyWhenAskedAndReportsItsOwnChange) {
    SocialPlayer& p = Other();
    // Forcing the best leaves the slot at 0, which is why the 200 below still improves the slot.
    p.ForceHighScoreUpdate(500, "Main", -1, -1);
    EXPECT_EQ(p.SetScore(200, "Main", 0, -1, -1, true, false), R::SCORE_UPDATED) << "below the best";
    EXPECT_EQ(p.SetScore(600, "Main", 0, -1, -1, false, false), R::SCORE_UPDATED);
    EXPECT_EQ(p.GetHighscore("Main"), 500) << "not asked to update the best";
    // 700 beats both the slot's 600 and the best's 500; when both change, the result names the
    // all-time best.
    EXPECT_EQ(p.SetScore(700, "Main", 0, -1, -1, true, false), R::HIGHSCORE_UPDATED);
    EXPECT_EQ(p.GetHighscore("Main"), 700);
}

TEST_F(SocialPlayerTest, TheAllTimeBestRules) {
    SocialPlayer& p = Other();
    // The score offered is 0 throughout, which never beats the stored 0, so data and rank alone
    // decide. Data is stricter here than in a weekly slot, where a first value of 0 is taken.
    EXPECT_EQ(p.SetHighscore(0, "Main", 0, -1), R::NO_CHANGE) << "data must be above 0";
    EXPECT_EQ(p.SetHighscore(0, "Main", 0, 12), R::HIGHSCORE_UPDATED) << "a reported rank replaces none";
    EXPECT_EQ(p.GetHighscores().at("Main").NativeRank, 12);
    EXPECT_EQ(p.SetHighscore(0, "Main", 0, 20), R::NO_CHANGE) << "a worse rank";
    EXPECT_EQ(p.SetHighscore(0, "Main", 3, -1), R::HIGHSCORE_UPDATED);
    EXPECT_EQ(p.SetHighscore(0, "Main", 2, -1), R::NO_CHANGE);
    EXPECT_EQ(p.GetHighscores().at("Main").AdditionalData, 3);
}

TEST_F(SocialPlayerTest, AnIgnoredWeeklyBoardCountsTheChangeButKeepsTheSlot) {
    SocialPlayer& p = Other();
    // SCORE_UPDATED therefore does not prove that a weekly slot was written; 80 beats the 0 that
    // stays there.
    EXPECT_EQ(p.SetScore(80, "Weekly", 0, -1, -1, false, true), R::SCORE_UPDATED);
    EXPECT_EQ(p.GetScore("Weekly", 0), 0);
    EXPECT_EQ(p.SetScore(80, "Main", 0, -1, -1, false, true), R::SCORE_UPDATED) << "not weekly: written";
    EXPECT_EQ(p.GetScore("Main", 0), 80);
}

TEST_F(SocialPlayerTest, OnlyABetterCurrentWeekOnAWeeklyBoardRaisesTheWeeklyEvent) {
    std::vector<std::int32_t> raised;
    // The handler list is static and shared by all players, and this handler refers to a local
    // vector. It has to be removed before the test ends, or a later score would write to a dead
    // vector.
    SocialPlayer::ReceivedNewWeeklyHighscore.push_back([&](SocialPlayer&, std::int32_t s) { raised.push_back(s); });
    SocialPlayer& p = Other();
    p.SetScore(10, "Weekly", 0, -1, -1, false, false);
    p.SetScore(20, "Weekly", 1, -1, -1, false, false);   // an older week
    p.SetScore(30, "Main", 0, -1, -1, false, false);     // not weekly
    p.SetScore(40, "Weekly", 0, -1, -1, false, true);    // ignored
    p.SetScore(5, "Weekly", 0, -1, -1, false, false);    // no change
    // 50 beats the stored 10, yet scores that come from another service do not raise the event.
    p.SetScoreFromExternalSource(50, "Weekly", 0, -1, -1, false, false);
    SocialPlayer::ReceivedNewWeeklyHighscore.clear();
    EXPECT_EQ(raised, std::vector<std::int32_t>{10});
}

TEST_F(SocialPlayerTest, AnotherServicesDataIsAlwaysWrittenForOthersAndFollowsTheWeeklyRulesForMe) {
    SocialPlayer& other = Other();
    EXPECT_EQ(other.SetScoreFromExternalSource(70, "Weekly", 0, -1, -1, true, true), R::HIGHSCORE_UPDATED);
    EXPECT_EQ(other.GetScore("Weekly", 0), 70) << "written although ignored for weekly boards";
    EXPECT_EQ(other.SetScoreFromExternalSource(90, "Weekly", 0, -1, -1, false, true), R::SCORE_UPDATED);
    // 10 is below both the slot's 90 and the best's 70, so neither part changes.
    EXPECT_EQ(other.SetScoreFromExternalSource(10, "Weekly", 0, -1, -1, true, false), R::NO_CHANGE);
    SocialPlayer& me = *registry->Me();
    // The same arguments as the first call for the other player. The slot is withheld, but the
    // all-time best still takes the 70.
    EXPECT_EQ(me.SetScoreFromExternalSource(70, "Weekly", 0, -1, -1, true, true), R::HIGHSCORE_UPDATED);
    EXPECT_EQ(me.GetScore("Weekly", 0), 0) << "the local player's weekly slot is left alone";
}

TEST_F(SocialPlayerTest, MovingTheWeeksOnShiftsOncePerWeekAndEmptiesTheNewSlots) {
    SocialPlayer& p = Other();
    p.ForceScoreUpdate(30, "Weekly", 0, 3, 1);
    p.ForceScoreUpdate(20, "Weekly", 1, 2, 2);
    p.SetLastProcessedWeek(5);
    p.MoveAlongWeeklyScores("Weekly", 5);
    EXPECT_EQ(p.GetScore("Weekly", 0), 30) << "the current week is not above the last processed";
    // Week 7 is two past the last processed 5, so slot 0 moves to slot 2, the 20 in slot 1 falls
    // off the end of the three, and slots 0 and 1 are emptied.
    p.MoveAlongWeeklyScores("Weekly", 7);
    const auto& slots = p.GetWeeklyScores().at("Weekly");
    EXPECT_EQ(slots[2].Score, 30);
    EXPECT_EQ(slots[2].AdditionalData, 3);
    EXPECT_EQ(slots[2].NativeRank, 1);
    for (int i : {0, 1}) {
        EXPECT_EQ(slots[i].Score, 0);
        EXPECT_EQ(slots[i].AdditionalData, -1);
        EXPECT_EQ(slots[i].NativeRank, -1);
    }
    // The week is stored per player, not per board. Recording it while one board moves would make
    // the player's other boards look up to date and skip their shift, so it is set after all of
    // them have moved.
    EXPECT_EQ(p.GetLastProcessedWeek(), 5) << "the caller records the week";
}

TEST_F(SocialPlayerTest, ResetAllDataEmptiesEverySlotTheBestsAndTheLevel) {
    SocialPlayer& p = *registry->Me();
    // The last slot is filled, so a reset that cleared only the current week would fail here.
    p.ForceScoreUpdate(30, "Weekly", 2, 3, 1);
    p.ForceHighScoreUpdate(90, "Main", 4, 2);
    p.m_PlayerGameData.m_HighestLevel = 8;
    p.ResetAllData();
    EXPECT_EQ(p.GetScore("Weekly", 2), 0);
    EXPECT_EQ(p.GetRank("Weekly", 2), -1);
    // The board's entry survives the reset with empty values; at() would throw if it had been
    // removed.
    EXPECT_EQ(p.GetHighscores().at("Main").AdditionalData, -1);
    EXPECT_EQ(p.GetHighscore("Main"), 0);
    EXPECT_EQ(p.m_PlayerGameData.GetHighestLevel(), 0);
}

TEST_F(SocialPlayerTest, ComparersAreStrictWeakOrdersWithTheTieRuleOnlyAboutMe) {
    SocialPlayer& me = *registry->Me();
    SocialPlayer& a = Other();
    SocialPlayer& b = Other();
    // All three are level on 100, so only the tie rule can put one before another.
    for (SocialPlayer* p : {&me, &a, &b}) p->ForceHighScoreUpdate(100, "Main", -1, -1);
    struct Case {
        T tie;
        bool meBeforeA, aBeforeMe;
    };
    for (const Case c : {Case{T::FIRST_FOUND, false, false}, Case{T::ME_FIRST, true, false}, Case{T::ME_LAST, false, true}}) {
        const auto less = SocialPlayer::SortByAllTimeHighscore("Main", c.tie, true);
        // Sorting algorithms such as std::sort need a comparer that never puts an element before
        // itself, even under ME_FIRST or ME_LAST.
        EXPECT_FALSE(less(&me, &me));
        EXPECT_FALSE(less(&a, &b));
        EXPECT_FALSE(less(&b, &a)) << "two equal others keep no order";
        EXPECT_EQ(less(&me, &a), c.meBeforeA);
        EXPECT_EQ(less(&a, &me), c.aBeforeMe);
    }
    a.ForceScoreUpdate(5, "Main", 0, -1, -1);
    // The bests are still level, but slot 0 holds 5 against 0. The tie rule does not apply to
    // unequal scores, so the last argument decides: true puts the higher score first, false the
    // lower.
    EXPECT_TRUE(SocialPlayer::SortByLeaderboardScore("Main", 0, T::ME_FIRST, true)(&a, &me));
    EXPECT_TRUE(SocialPlayer::SortByLeaderboardScore("Main", 0, T::ME_FIRST, false)(&me, &a));
}

TEST_F(SocialPlayerTest, IdentitiesKnowEachOthersIdsAndAFormerAccountLeavesNoTrace) {
    SocialPlayer& me = *registry->Me();
    ASSERT_NE(me.AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "X", "Ann", "Lee"), nullptr);
    EXPECT_EQ(me.AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "Y", "Bo", "Lee"), nullptr) << "one per service";
    // Each identity lists the ids of the others, not its own. The refused second account must
    // leave no id behind, so the list holds exactly one entry.
    EXPECT_EQ(*me.GetAdditionalIDsForService(eSocialType::SOCIAL_SELF), std::vector<std::string>{"X"});
    EXPECT_EQ(*me.GetAdditionalIDsForService(eSocialType::SOCIAL_FACEBOOK), std::vector<std::string>{"Me"});
    EXPECT_EQ(me.GetPlayerData(eSocialType::SOCIAL_FACEBOOK).FullName(), "Ann Lee");
    EXPECT_EQ(me.GetPlayerData(eSocialType::SOCIAL_SELF).FullName(), "Me") << "equal names are said once";
    EXPECT_TRUE(me.CheckForAdditionalID("X"));
    // Compared by address: the lookup returns the stored identity itself, not a copy.
    EXPECT_EQ(me.GetPlayerDataForID("X"), &me.GetPlayerData(eSocialType::SOCIAL_FACEBOOK));

    me.RemoveSocialAccount(eSocialType::SOCIAL_SELF);
    // Removal has to work in both directions: the account goes, and its id is also taken out of
    // the list kept by Self.
    me.RemoveSocialAccount(eSocialType::SOCIAL_FACEBOOK);
    EXPECT_TRUE(me.IsConnectedToSocialService(eSocialType::SOCIAL_SELF)) << "Self stays";
    EXPECT_FALSE(me.IsConnectedToSocialService(eSocialType::SOCIAL_FACEBOOK));
    EXPECT_FALSE(me.CheckForAdditionalID("X"));
    EXPECT_EQ(me.GetAdditionalIDsForService(eSocialType::SOCIAL_FACEBOOK), nullptr);
    // Data for a service that is not connected is one shared placeholder, recognised by its
    // address, while the id list above is null and must be checked before use.
    EXPECT_EQ(&me.GetPlayerData(eSocialType::SOCIAL_FACEBOOK), &SocialPlay::NoPlayerData());
}

}  // namespace
