// The free gift over a real player save, real store dealers and a simulated clock: which gift is
// due, how long the next one waits, and what the "tweakables" keys may change.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/Managers/cFreeGiftManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using Item = cFreeGiftManager::cFreeGiftItems;

// Builds one table entry; the amounts are the two ends of the range, both of which may be drawn.
Item Gift(const char* currency, float weight, std::int32_t min, std::int32_t max) {
    Item item;
    item.m_SoomlaID = currency;
    item.m_Weighting = weight;
    item.m_AmountMin = min;
    item.m_AmountMax = max;
    return item;
}

struct Chosen {
    std::string currency;
    std::int32_t amount = 0;
};

// Tests a free gift manager of its own making in a world whose store is initialised, with a ladder
// of three waits and two items per currency. The gem items have one fixed amount each, 30 and 50,
// so an amount tells which item was drawn; the star ranges 10 to 20 and 30 to 40 do not overlap
// for the same reason.
class FreeGiftManagerTest : public ::testing::Test {
protected:
    FreeGiftManagerTest() {
        // Set before the store's start-up steps, so that the world already runs on the simulated
        // time.
        engine::Clock::StartSimulated(*engine::Clock::ParseIso8601("2026-03-01T12:00:00Z"));
        flow.StepUntilStoreInitialised();
        // A manager of the test's own, so that its keys are named after the entries set here.
        engine::Destroy(flow.freeGift().gameObject());
        // Runs a frame between removing the world's manager and creating the one that replaces it.
        flow.Step();
        engine::GameObject& object = engine::GameObject::Create("FreeGiftManager");
        // The object stays inactive while the entries are filled in. The manager names one remote
        // key per entry, so the lists must have their final length before it is activated.
        object.SetActive(false);
        manager = &object.AddComponent<cFreeGiftManager>();
        manager->m_FreeGiftTimeIntervals = {300, 3600, 14400};
        manager->m_StarsFreeGiftItems = {Gift("currency_stars", 1, 10, 20), Gift("currency_stars", 1, 30, 40)};
        manager->m_GemsFreeGiftItems = {Gift("currency_gems", 1, 30, 30), Gift("currency_gems", 1, 50, 50)};
        object.SetActive(true);
        flow.Step();
    }

    cSaveDataComponent_Player::cSaveDataPlayer& save() { return flow.player().GetSaveData(); }
    // The store is only given a difference, so a lower target means adding a negative amount: from
    // 95 to 0 adds -95.
    void SetBalance(const char* currency, std::int32_t balance) {
        flow.store().AddCurrency(currency, balance - flow.store().GetCurrency(currency));
    }
    // Choosing does not mark the gift as collected, so repeated calls stay with the same rule for
    // the same received count.
    Chosen Choose() {
        Chosen gift;
        manager->GetAndAwardFreeGift(gift.currency, gift.amount, true);
        return gift;
    }
    // This count decides the rule: at 0 the stars are filled up, at 1 the gems are topped up, and
    // at 2 the weighted tables are used.
    void Received(std::int32_t count) { save().m_FreeGiftsRecieved = count; }
    static void Seconds(double s) { engine::Clock::Advance(std::chrono::duration<double>(s)); }
    // Raising the event hands the data to the manager at once, so callers can check the values on
    // the next line. The set name travels with it and decides whether the manager listens.
    void Tweakables(const std::string& body, const char* set = "tweakables") {
        data.SetData("<tweakables>" + body + "</tweakables>");
        Kelvane::RemoteData::cRemoteDataManager::RemoteDataProcessed.Raise(data, set);
    }

    gameflow::GameFlowWorld flow;
    cFreeGiftManager* manager = nullptr;
    // Members are initialised in the order they are declared, so with this one after flow the
    // world exists when the object is created.
    Kelvane::RemoteData::cRemoteData& data =
        engine::GameObject::Create("RemoteData").AddComponent<Kelvane::RemoteData::cRemoteData>();
};

TEST_F(FreeGiftManagerTest, ANewPlayersFirstGiftIsReadyAndFillsTheStarMeter) {
    EXPECT_TRUE(manager->IsFreeGiftReady());
    EXPECT_EQ(manager->GetTimeTillNextFreeGift(true), 0);
    const std::int32_t limit = flow.stars().Limit;
    struct Case {
        std::int32_t saved, expected;
    };
    // The gift is what the meter lacks: from 0 the whole limit, from limit - 7 just 7, and from a
    // full meter 0, still reported as a star gift.
    for (const Case c : {Case{0, limit}, Case{limit - 7, 7}, Case{limit, 0}}) {
        SetBalance("currency_stars", c.saved);
        const Chosen gift = Choose();
        EXPECT_EQ(gift.currency, "currency_stars");
        EXPECT_EQ(gift.amount, c.expected) << c.saved << " stars saved";
        EXPECT_EQ(manager->m_nLastRewardAmount, c.expected);
        EXPECT_EQ(manager->m_LastReward, "currency_stars");
    }
}

TEST_F(FreeGiftManagerTest, TheSecondGiftTopsTheGemsUpOrFallsBackOnTheGemTable) {
    Received(1);
    struct Case {
        std::int32_t saved, min, max;
    };
    // With 40 saved, 60 are missing to 100 and up to 5 come on top, giving 60 to 65. With 95 saved
    // only 5 are missing, yet the range is 15 to 20. From 100 on there is nothing to top up and
    // the gem table decides.
    for (const Case c : {Case{40, 60, 65}, Case{95, 15, 20}, Case{0, 100, 105}, Case{100, 30, 50}, Case{150, 30, 50}}) {
        // Set once for all 40 draws. The range can hold only if a choice leaves the persisted
        // balance it is worked out from unchanged.
        SetBalance("currency_gems", c.saved);
        ASSERT_EQ(flow.gems().PersistedBalance(), c.saved);
        for (int draw = 0; draw < 40; ++draw) {
            const Chosen gift = Choose();
            EXPECT_EQ(gift.currency, "currency_gems");
            EXPECT_GE(gift.amount, c.min) << c.saved << " gems saved";
            EXPECT_LE(gift.amount, c.max) << c.saved << " gems saved";
            // Above the top-up only whole table items come out.
            if (c.saved >= 100) {
                EXPECT_TRUE(gift.amount == 30 || gift.amount == 50) << gift.amount;
            }
        }
    }
}

TEST_F(FreeGiftManagerTest, LaterGiftsWalkTheWeightedTables) {
    // Two gifts received put the manager past both special first gifts.
    Received(2);
    SetBalance("currency_stars", 0);
    struct Case {
        float starsWeight, gemsWeight;
        std::vector<float> itemWeights;  // of both tables alike
        std::map<std::string, std::vector<std::int32_t>> allowed;
    };
    // The two outer weights pick the currency, the item weights pick the entry, and the amount is
    // then drawn from its range. A weight of 0 leaves a choice out and the rest need not add up to
    // 1: with stars at 1 and items at 0 and 3, only the 30 to 40 entry can come.
    const Case cases[] = {
        {0, 1, {1, 0}, {{"currency_gems", {30}}}},
        {0, 1, {0, 1}, {{"currency_gems", {50}}}},
        // All weights 0: the walk reaches the last item.
        {0, 1, {0, 0}, {{"currency_gems", {50}}}},
        {1, 0, {1, 0}, {{"currency_stars", {10, 20}}}},
        {1, 0, {0, 3}, {{"currency_stars", {30, 40}}}},
    };
    for (const Case& c : cases) {
        manager->m_StarsRewardWeighting = c.starsWeight;
        manager->m_GemsRewardWeighting = c.gemsWeight;
        for (std::size_t i = 0; i < 2; ++i)
            manager->m_StarsFreeGiftItems[i].m_Weighting = manager->m_GemsFreeGiftItems[i].m_Weighting = c.itemWeights[i];
        for (int draw = 0; draw < 30; ++draw) {
            const Chosen gift = Choose();
            const auto it = c.allowed.find(gift.currency);
            // An ASSERT, because the range is read through the iterator straight afterwards.
            ASSERT_NE(it, c.allowed.end()) << gift.currency;
            const auto& range = it->second;
            // A list with one value has the same front and back, so both checks together demand
            // exactly that amount.
            EXPECT_GE(gift.amount, range.front());
            EXPECT_LE(gift.amount, range.back());
        }
    }

    // Even weights: over many draws both tables and both items of each come up, roughly evenly.
    manager->m_StarsRewardWeighting = manager->m_GemsRewardWeighting = 1;
    for (auto* table : {&manager->m_StarsFreeGiftItems, &manager->m_GemsFreeGiftItems})
        for (Item& item : *table) item.m_Weighting = 1;
    // Seeded again so that the 2000 draws repeat, whatever was drawn before.
    engine::Random::InitState(7);
    std::map<std::int32_t, int> gems;
    int stars = 0;
    for (int draw = 0; draw < 2000; ++draw) {
        const Chosen gift = Choose();
        if (gift.currency == "currency_stars") ++stars;
        else ++gems[gift.amount];
    }
    // Half of 2000 draws go to stars, and the other 1000 split into about 500 for each gem item.
    // The tolerances are some five standard deviations wide, enough for another sequence to pass
    // too.
    EXPECT_NEAR(stars, 1000, 120);
    EXPECT_NEAR(gems[30], 500, 100);
    EXPECT_NEAR(gems[50], 500, 100);

    // An empty table yields the default item: one star.
    manager->m_GemsRewardWeighting = 1;
    // Only gems can be picked now, so the default item must come from the empty gem table. The
    // star table is still filled but starts at 10, so an amount of 1 cannot be drawn from it.
    manager->m_StarsRewardWeighting = 0;
    manager->m_GemsFreeGiftItems.clear();
    const Chosen gift = Choose();
    EXPECT_EQ(gift.currency, "currency_stars");
    EXPECT_EQ(gift.amount, 1);
}

TEST_F(FreeGiftManagerTest, EachCollectionWaitsTheNextStepOfTheLadderAndTheLastRepeats) {
    std::vector<std::int32_t> waits, indices;
    // Four collections on a ladder of three steps, so that the last one has to repeat.
    for (int gift = 0; gift < 4; ++gift) {
        ASSERT_TRUE(manager->IsFreeGiftReady()) << "gift " << gift;
        manager->MarkGiftAsCollected();
        waits.push_back(manager->GetTimeTillNextFreeGift(false));
        indices.push_back(save().m_LastFreeGiftIndex);
        EXPECT_FALSE(manager->IsFreeGiftReady());
        // Ends the wait without moving the clock, so that the next gift is ready at once.
        manager->SetTimeRemainingToZero();
    }
    EXPECT_EQ(waits, (std::vector<std::int32_t>{300, 3600, 14400, 14400}));
    // The saved index names the step being waited out: the first collection brings it to 0, and
    // after 2 it stays where it is.
    EXPECT_EQ(indices, (std::vector<std::int32_t>{0, 1, 2, 2}));
    EXPECT_EQ(save().GetFreeGiftRecievedCount(), 4);

    // A damaged save's index neither wraps nor reads outside the ladder.
    for (const std::int32_t saved : {INT_MAX, -50}) {
        save().m_LastFreeGiftIndex = saved;
        manager->MarkGiftAsCollected();
        EXPECT_EQ(save().m_LastFreeGiftIndex, saved < 0 ? 0 : 2) << saved;
        EXPECT_EQ(manager->GetTimeTillNextFreeGift(false), saved < 0 ? 300 : 14400) << saved;
    }

    EXPECT_EQ(manager->GetNextTimeInterval(-1), 300);
    EXPECT_EQ(manager->GetNextTimeInterval(7), 14400);
    // With no steps left there is no last one to fall back on, so the answer is 0.
    manager->m_FreeGiftTimeIntervals.clear();
    EXPECT_EQ(manager->GetNextTimeInterval(0), 0) << "an empty ladder waits nothing";
}

TEST_F(FreeGiftManagerTest, TheCountdownRunsInGameTimeAndComesFromTheSavesClock) {
    manager->MarkGiftAsCollected();
    ASSERT_EQ(manager->GetTimeTillNextFreeGift(false), 300);

    // 600 steps make ten seconds, or 60 steps a second, which takes the countdown from 300 to 290.
    flow.Step(600);  // ten seconds at the world's step
    EXPECT_NEAR(manager->m_TimeRemaining, 290, 0.5f);

    // At scale 0 the countdown stands, but these 600 steps still move the wall clock on by ten
    // seconds. Coming back from a pause counts both stretches, 300 - 20 = 280.
    engine::Time::SetTimeScale(0);
    flow.Step(600);
    // Back to normal speed, because the time scale is shared and not part of the manager.
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(manager->m_TimeRemaining, 290, 0.5f) << "frozen while the game stands at time scale 0";
    // ...but the wall clock ran on, and the save's clock counts when the game returns.
    manager->OnApplicationPause(false);
    // The save keeps whole seconds, so a frame's rounding may cost one.
    EXPECT_NEAR(manager->GetTimeTillNextFreeGift(false), 280, 1);

    // Passing true works the wait out from the save's clock again: 280 - 100 = 180. The 500
    // seconds after that go well past the end and give 0, not a negative wait.
    Seconds(100);
    EXPECT_NEAR(manager->GetTimeTillNextFreeGift(true), 180, 1);
    Seconds(500);
    EXPECT_EQ(manager->GetTimeTillNextFreeGift(true), 0);
    EXPECT_TRUE(manager->IsFreeGiftReady());

    // A clock set back a day does not make the wait longer than its step.
    manager->MarkGiftAsCollected();
    // By the clock alone the wait would now be 3600 + 86400 = 90000 seconds. It is cut to the
    // length of its step, the second one.
    Seconds(-86400);
    EXPECT_EQ(manager->GetTimeTillNextFreeGift(true), 3600);
}

TEST_F(FreeGiftManagerTest, RemoteKeysOverrideTheEntriesSetOnTheObjectAndBadOnesAreLogged) {
    // The names are numbered by position, one for each entry that was there when the object was
    // activated.
    EXPECT_EQ(manager->m_RemoteDataEntries_Intervals,
              (std::vector<std::string>{"freeGiftInterval_0", "freeGiftInterval_1", "freeGiftInterval_2"}));
    EXPECT_EQ(manager->m_RemoteDataEntries_Gems, (std::vector<std::string>{"freeGiftItem_Gems_0", "freeGiftItem_Gems_1"}));

    testing_support::LogCapture log;
    // Only the first interval and the first gem item are well formed and have an entry. Items read
    // weight, minimum and maximum; one lacks a part, one has a weight that is no number and one a
    // negative amount. The keys numbered 3 for intervals and 2 for stars lie past the entries and
    // add nothing.
    Tweakables(
        "<freeGiftInterval_0>120</freeGiftInterval_0>"
        "<freeGiftInterval_1>-5</freeGiftInterval_1>"
        "<freeGiftInterval_3>9</freeGiftInterval_3>"
        "<freeGiftItem_Gems_0>2|10|20</freeGiftItem_Gems_0>"
        "<freeGiftItem_Gems_1>2|10</freeGiftItem_Gems_1>"
        "<freeGiftItem_Stars_0>x|1|2</freeGiftItem_Stars_0>"
        "<freeGiftItem_Stars_1>1|-4|3</freeGiftItem_Stars_1>"
        "<freeGiftItem_Stars_2>5|5|5</freeGiftItem_Stars_2>");
    EXPECT_EQ(manager->m_FreeGiftTimeIntervals, (std::vector<std::int32_t>{120, 3600, 14400}))
        << "a negative step is kept, a key past the ladder adds none";
    const Item& gems0 = manager->m_GemsFreeGiftItems[0];
    EXPECT_EQ(gems0.m_Weighting, 2);
    EXPECT_EQ(gems0.m_AmountMin, 10);
    EXPECT_EQ(gems0.m_AmountMax, 20);
    // The text has no field for the currency, so an override must leave it as it was.
    EXPECT_EQ(gems0.m_SoomlaID, "currency_gems");
    EXPECT_EQ(manager->m_GemsFreeGiftItems[1].m_AmountMax, 50) << "two parts leave the item alone";
    EXPECT_EQ(manager->m_StarsFreeGiftItems[0].m_AmountMax, 20);
    EXPECT_EQ(manager->m_StarsFreeGiftItems[1].m_AmountMin, 30) << "no negative amount is taken";
    EXPECT_EQ(manager->m_StarsFreeGiftItems.size(), 2u);
    for (const char* key : {"freeGiftInterval_1", "freeGiftItem_Gems_1", "freeGiftItem_Stars_0", "freeGiftItem_Stars_1"})
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\" is malformed")) << key;

    // Another set changes nothing; the next "tweakables" does.
    Tweakables("<freeGiftInterval_2>60</freeGiftInterval_2>", "config");
    EXPECT_EQ(manager->m_FreeGiftTimeIntervals[2], 14400);
    Tweakables("<freeGiftInterval_2>60</freeGiftInterval_2>");
    EXPECT_EQ(manager->m_FreeGiftTimeIntervals[2], 60);
}

TEST_F(FreeGiftManagerTest, HostileItemTextsKeepTheEntries) {
    // A copy, because a reference would follow the entry and always compare equal.
    const Item before = manager->m_GemsFreeGiftItems[0];
    testing_support::LogCapture log;
    // Some of these read as numbers and still must not be taken: infinite, not-a-number, negative
    // and enormous weights, and an amount past 32 bits. The others have four parts or empty ones.
    // Taken even in part, a text would show, since its amounts differ from the 30 to 30 of the
    // entry.
    for (const char* text : {"inf|1|2", "nan|1|2", "-1|1|2", "1e30|1|2", "1|1|99999999999", "1|2|3|4", "|||", "1||2"}) {
        Tweakables(std::string("<freeGiftItem_Gems_0>") + text + "</freeGiftItem_Gems_0>");
        const Item& now = manager->m_GemsFreeGiftItems[0];
        EXPECT_EQ(now.m_Weighting, before.m_Weighting) << text;
        EXPECT_EQ(now.m_AmountMin, before.m_AmountMin) << text;
        EXPECT_EQ(now.m_AmountMax, before.m_AmountMax) << text;
    }
    // One message for each of the eight texts, so none is dropped silently.
    EXPECT_EQ(log.Count("\"freeGiftItem_Gems_0\" is malformed"), 8);
}

}  // namespace
