// The store's observable models over a real store save: what observers are told and when.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "tests/modules/Save/SaveTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using Dealer = cCurrencyDealer::EventType;
using Category = cSingleSelectionCategory::EventType;
using Item = cSimpleStoreItem::EventType;

// Turns an event into text so that a whole sequence can be compared at once. Whatever is not an
// opening balance reads as "updated".
std::string Text(Dealer e, int value) {
    return (e == Dealer::OPENING_BALANCE ? "opening " : "updated ") + std::to_string(value);
}

std::string Text(Category e, const std::string& id) {
    // Indexed by the number of the enum value, so the order must match
    // cSingleSelectionCategory::EventType. A value added there needs a name here, or the lookup
    // reads past the array.
    static const char* names[] = {"already unlocked", "newly unlocked", "newly locked", "already selected",
                                  "newly selected"};
    return std::string(names[static_cast<int>(e)]) + " " + id;
}

class StoreModelsTest : public ::testing::Test {
protected:
    // Follows the global pointer on each call, so a test that restarts the world reaches the save
    // in use now and not the earlier one.
    cSaveDataComponent_VurnStore& save() { return *Main::SaveDataComponentVurnStore; }

    // The handler keeps a reference to the vector, which must outlive the subscription. The tests
    // therefore declare the vector first.
    engine::Subscription Record(cCurrencyDealer& dealer, std::vector<std::string>& into) {
        return dealer.Subscribe([&into](Dealer e, std::int32_t v) { into.push_back(Text(e, v)); });
    }
    engine::Subscription Record(cSingleSelectionCategory& category, std::vector<std::string>& into) {
        return category.Subscribe([&into](Category e, const std::string& id) { into.push_back(Text(e, id)); });
    }

    savetest::SaveWorld world;
};

TEST_F(StoreModelsTest, EachModelTellsItsOpeningStateOnceToEarlyAndLateSubscribers) {
    // Made before the save loads, as the store manager makes them.
    cCurrencyDealer gems("currency_gems");
    cSingleSelectionCategory stadiums("Stadiums");
    cSimpleStoreItem noAds("kvr_noads");
    std::vector<std::string> early, earlyStadiums, earlyItem;
    auto a = Record(gems, early);
    auto b = Record(stadiums, earlyStadiums);
    // Item events are kept as their numbers: 1 is a newly gained item, and 0 is what a late
    // subscriber gets for one already owned.
    auto c = noAds.Subscribe([&](Item e) { earlyItem.push_back(std::to_string(static_cast<int>(e))); });
    EXPECT_TRUE(early.empty()) << "nothing is told before the connection";

    world.Start();
    EXPECT_FALSE(noAds.Owned());
    save().AddCurrency("currency_gems", 7);
    save().AddPurchase("kvr_zdqeast", -1);
    save().SelectInCategory("Stadiums", "kvr_zdqeast");
    save().AddPurchase("kvr_noads", -1);
    world.Step();

    // A dealer has a balance to open with even when it is 0. The category and the item have
    // nothing to tell until something is unlocked or owned, so their lists below start with the
    // new events.
    EXPECT_EQ(early, (std::vector<std::string>{"opening 0", "updated 7"}));
    EXPECT_EQ(earlyStadiums, (std::vector<std::string>{"newly unlocked kvr_zdqeast", "newly selected kvr_zdqeast"}));
    EXPECT_EQ(earlyItem, (std::vector<std::string>{"1"})) << "NEWLY_GAINED only";

    std::vector<std::string> late, lateStadiums, lateItem;
    // No world step runs between these subscriptions and the checks, so the opening state must be
    // told during Subscribe itself.
    auto d = Record(gems, late);
    auto e = Record(stadiums, lateStadiums);
    auto f = noAds.Subscribe([&](Item t) { lateItem.push_back(std::to_string(static_cast<int>(t))); });
    EXPECT_EQ(late, (std::vector<std::string>{"opening 7"}));
    EXPECT_EQ(lateStadiums,
              (std::vector<std::string>{"already unlocked kvr_zdqeast", "already selected kvr_zdqeast"}));
    EXPECT_EQ(lateItem, (std::vector<std::string>{"0"}));
    EXPECT_EQ(early.size(), 2u) << "an early subscriber is not told again";
}

TEST_F(StoreModelsTest, BankingACollectedRunIsInvisibleToObservers) {
    world.Start();
    cCurrencyDealer gems("currency_gems");
    save().AddCurrency("currency_gems", 5);
    std::vector<std::string> events;
    std::vector<std::int32_t> reportedInsideEvent;
    auto s = Record(gems, events);
    // An observer of the save event sees the dealer mid-deposit: the reported balance holds.
    auto probe = cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Connect(
        [&](const std::string&, std::int32_t, std::int32_t) { reportedInsideEvent.push_back(gems.BalanceToReport()); });

    // Collecting nothing tells observers nothing, so the one update in the list comes from the 3
    // collected next: 5 saved and 3 collected make 8.
    gems.Collect(0);
    gems.Collect(3);
    gems.DepositCollected("In-game gems collected");
    // The first deposit emptied the collected amount, so this one adds nothing and raises no save
    // event; the probe has a single entry.
    gems.DepositCollected("In-game gems collected");

    EXPECT_EQ(events, (std::vector<std::string>{"opening 5", "updated 8"}));
    EXPECT_EQ(gems.PersistedBalance(), 8);
    EXPECT_EQ(gems.BalanceToReport(), 8);
    EXPECT_EQ(save().GetCurrency("currency_gems"), 8);
    // At that moment the 3 gems move from collected to saved. Counting them in both places would
    // report 11, and in neither 5.
    EXPECT_EQ(reportedInsideEvent, (std::vector<std::int32_t>{8}));
}

TEST_F(StoreModelsTest, RewardsDrawsAndDelayedRewardsReachObserversThroughTheSave) {
    world.Start();
    cCurrencyDealer gems("currency_gems");
    std::vector<std::string> events;
    auto s = Record(gems, events);
    // The dealer goes 0, 25, -15 and then, once the delayed reward arrives, -5. The save has the
    // last 10 straight away, so the two differ by 10 until the delay is over.
    gems.DepositReward(25, "Daily Challenge Reward");
    gems.Draw(40, "Gems spent on items");
    gems.DepositRewardDelayed(10, "Free Gift Reward", 0.5f);
    EXPECT_EQ(save().GetCurrency("currency_gems"), -5) << "saved at once, no lower bound";
    EXPECT_EQ(gems.PersistedBalance(), -15) << "the delayed event has not arrived";
    // Enough steps to pass the half-second delay of the last reward.
    for (int i = 0; i < 40; ++i) world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opening 0", "updated 25", "updated -15", "updated -5"}));
}

TEST_F(StoreModelsTest, TheStartingAmountIsGrantedOnceAndOnlyEverTopsUp) {
    cCurrencyDealer gems("currency_gems");
    // Set before the save is connected, so the grant is already part of the opening balance:
    // observers get "opening 10" and not 0 followed by an update.
    gems.SetStartingAmount(10);
    std::vector<std::string> events;
    auto s = Record(gems, events);
    world.Start();
    EXPECT_EQ(events, (std::vector<std::string>{"opening 10"}));
    // The amount granted so far is kept under its own key, apart from the balance, so that
    // spending does not look like a grant still owed.
    EXPECT_EQ(save().GetCurrency("currency_gems_starting"), 10);

    // Raising the amount from 10 to 15 grants the missing 5. Observers are told of it as a new
    // opening balance and not as an update.
    gems.SetStartingAmount(15);
    EXPECT_EQ(save().GetCurrency("currency_gems"), 15);
    EXPECT_EQ(save().GetCurrency("currency_gems_starting"), 15);
    gems.Draw(15, "Gems spent on items");
    // Neither 12 nor 15 exceeds the 15 already granted, so the balance stays at 0 after the draw.
    gems.SetStartingAmount(12);
    gems.SetStartingAmount(15);
    EXPECT_EQ(save().GetCurrency("currency_gems"), 0) << "spent gems are not granted again";
    EXPECT_EQ(events, (std::vector<std::string>{"opening 10", "opening 15", "updated 0"}));
}

TEST_F(StoreModelsTest, TheStarDealerReportsNoMoreThanItsLimit) {
    world.Start();
    save().AddCurrency("currency_stars", 90);
    cBoundedCurrencyDealer stars("currency_stars", 85);
    std::vector<std::string> events;
    auto s = Record(stars, events);
    // Saved and collected stars make 92, still reported as 85. The room left is 0 and not -5,
    // because it does not go below zero.
    stars.Collect(2);
    EXPECT_EQ(stars.ToLimit(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"opening 85", "updated 85"})) << "a collect is told even when capped";
    stars.Draw(30, "Locker Choice");
    // The draw leaves 60 saved, so the room is 85 - 60 = 25. The 2 collected stars count in the
    // reported 62 but not in the room.
    EXPECT_EQ(stars.ToLimit(), 25) << "collected stars do not count";
    EXPECT_EQ(stars.BalanceToReport(), 62);
}

TEST_F(StoreModelsTest, OperationsBeforeTheConnectionAreRefusedWithTheLoggedReason) {
    testing_support::LogCapture log;
    cCurrencyDealer gems("currency_gems");
    cSingleSelectionCategory characters("Characters");
    // Collecting needs no save, as it changes an amount held in memory. That is why five calls
    // give four log entries.
    gems.Collect(2);
    gems.DepositCollected("In-game gems collected");
    gems.DepositReward(5, "Free Gift Reward");
    gems.Draw(1, "Gems spent on items");
    characters.Select("kvr_hawk");
    EXPECT_EQ(log.Count("VurnStoreSave not initialized"), 4);
    world.Start();
    EXPECT_EQ(gems.BalanceToReport(), 2) << "collected before the connection, kept";
    // The refused reward, draw and selection are dropped and not carried out later, and the 2
    // collected gems still wait for a deposit.
    EXPECT_EQ(save().GetCurrency("currency_gems"), 0);
    EXPECT_EQ(save().GetCategorySelection("Characters"), std::nullopt);
}

TEST_F(StoreModelsTest, AStartingItemGrantedOnAFirstStartIsSelectedInMemoryThenStoredNextStart) {
    world.Start();
    {
        // Lives in its own block so that the category and its subscription are gone before the
        // world restarts.
        cSingleSelectionCategory characters("Characters");
        std::vector<std::string> events;
        auto s = Record(characters, events);
        // Grants the item as a purchase and selects it for observers, but writes no selection to
        // the save; the model and the save disagree until the next start.
        characters.SetStartingItem("kvr_chicago");
        EXPECT_EQ(events, (std::vector<std::string>{"newly unlocked kvr_chicago", "newly selected kvr_chicago"}));
        EXPECT_TRUE(save().HavePurchase("kvr_chicago"));
        EXPECT_EQ(save().GetCategorySelection("Characters"), std::nullopt);
        EXPECT_EQ(characters.SelectedItem(), std::optional<std::string>("kvr_chicago"));
    }
    // Without this the granted purchase would not outlast the restart, and the second start would
    // be a first one again.
    world.Manager().SaveGame();
    world.Restart();
    cSingleSelectionCategory characters("Characters");
    // The item is owned by now, so the same call stores the selection instead of granting.
    characters.SetStartingItem("kvr_chicago");
    EXPECT_EQ(save().GetCategorySelection("Characters"), std::optional<std::string>("kvr_chicago"));
}

TEST_F(StoreModelsTest, TheStartingItemCountsAsUnlockedAndSelectingAnyIdIsStored) {
    cSingleSelectionCategory characters("Characters");
    // Set before the connection, the item is part of the opening state and is told as already
    // unlocked and selected. The test above sets it on a connected category and gets the "newly"
    // events.
    characters.SetStartingItem("kvr_default_character");
    std::vector<std::string> events;
    auto s = Record(characters, events);
    world.Start();
    EXPECT_EQ(events, (std::vector<std::string>{"already unlocked kvr_default_character",
                                                "already selected kvr_default_character"}));
    // Capturing starts after the world has, so the messages found below come from the two
    // selections.
    testing_support::LogCapture log;
    // The hawk is not owned. The lock is logged and does not stop the selection, which takes
    // effect in the model too.
    characters.Select("kvr_hawk");
    characters.Select("kvr_nowhere");
    EXPECT_TRUE(log.Contains("Item kvr_hawk in category Characters is locked"));
    EXPECT_TRUE(log.Contains("Item kvr_nowhere not found in category Characters"));
    EXPECT_EQ(save().GetCategorySelection("Characters"), std::optional<std::string>("kvr_nowhere"))
        << "stored even so; an id outside the category selects nothing";
    // The unknown id replaced the hawk in the save but not in the model, so the two hold different
    // ids here.
    EXPECT_EQ(characters.SelectedItem(), std::optional<std::string>("kvr_hawk"));
}

}  // namespace
