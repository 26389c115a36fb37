/*
 * Checks how the store's save component keeps purchases, category selections, upgrade levels and
 * currency balances, and what it announces as they change. The fixture starts a save world, then
 * attaches handlers that turn each store event into a line of text in one list, so a test can
 * compare both the stored state and the exact order of announcements. Tests that care about
 * persistence restart the world and read the component again. The pending-purchase tests drive it
 * from the other side, by raising the store's own static events.
 */
#include <gtest/gtest.h>

#include "framework/Runtime/Main.h"
#include "modules/Store/cVurnStore.h"
#include "tests/modules/Save/SaveTestSupport.h"

namespace {

using namespace savetest;
using Varnel::Store::cVurnStore;

class StoreSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        // The handlers go on after the world has started, so the list holds nothing that was
        // raised during the start, and each test begins with it empty.
        cSaveDataComponent_VurnStore::OnPurchaseAdded.Add(
            [this](const std::string& id) { events.push_back("added " + id); });
        cSaveDataComponent_VurnStore::OnPurchaseRemoved.Add(
            [this](const std::string& id) { events.push_back("removed " + id); });
        cSaveDataComponent_VurnStore::OnCategorySelectionChanged.Add(
            [this](const std::string& c, const std::string& id) { events.push_back("selected " + c + " " + id); });
        cSaveDataComponent_VurnStore::OnStoreItemUpgraded.Add([this](const std::string& id, std::int32_t level) {
            events.push_back("upgraded " + id + " " + std::to_string(level));
        });
        cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Add(
            [this](const std::string& id, std::int32_t b, std::int32_t a) {
                events.push_back("balance " + id + " " + std::to_string(b) + " " + std::to_string(a));
            });
    }
    // The pointer is read afresh on each call, so a test can keep using store() after
    // world.Restart() without holding a reference from before it.
    cSaveDataComponent_VurnStore& store() { return *Main::SaveDataComponentVurnStore; }

    SaveWorld world;
    std::vector<std::string> events;
};

TEST_F(StoreSaveTest, AFirstStartHasEveryCatalogueCurrencyAtItsDefaultAndIsMarkedLoaded) {
    EXPECT_TRUE(store().IsSaveDataLoaded());
    for (const char* id : {"currency_gems", "currency_stars", "currency_gems_starting"}) {
        EXPECT_TRUE(store().GetSaveData().HaveCurrency(id)) << id;
        EXPECT_EQ(store().GetCurrency(id), 0) << id;
    }
}

TEST_F(StoreSaveTest, PurchasesCountAndAnnounceAsTheRulesSay) {
    // An amount of -1 is a one-off: the second add leaves the count at 1 and announces nothing.
    // Real amounts add up, 3 + 2 = 5, and announce each time. An amount of 0 is announced too, yet
    // the item does not count as owned.
    store().AddPurchase("single", -1);
    store().AddPurchase("single", -1);
    store().AddPurchase("stack", 3);
    store().AddPurchase("stack", 2);
    store().AddPurchase("zero", 0);
    EXPECT_EQ(store().GetPurchaseCount("single"), 1);
    EXPECT_EQ(store().GetPurchaseCount("stack"), 5);
    EXPECT_FALSE(store().HavePurchase("zero"));
    // The second removal finds nothing left and stays silent. The inventory entry survives with a
    // count of 0, which is why the save still knows that something was bought before.
    store().RemovePurchase("single");
    store().RemovePurchase("single");
    EXPECT_EQ(store().GetPurchaseCount("single"), 0);
    EXPECT_TRUE(store().GetSaveData().m_VurnStoreInventory->contains("single"));
    EXPECT_TRUE(store().GetSaveData().HasPurchasedAnIAPBefore());
    EXPECT_EQ(events,
              (std::vector<std::string>{"added single", "added stack", "added stack", "added zero", "removed single"}));
}

TEST_F(StoreSaveTest, SelectionsAndUpgradesAnnounceOnlyChanges) {
    store().SelectInCategory("Characters", "kvr_hawk");
    store().SelectInCategory("Characters", "kvr_hawk");
    EXPECT_EQ(store().GetCategorySelection("Characters"), "kvr_hawk");
    EXPECT_EQ(store().GetCategorySelection("Stadiums"), std::nullopt);
    EXPECT_EQ(store().GetCategorySelection(""), std::nullopt);
    // Level 0 equals the level of an item never upgraded, so it announces nothing, and neither
    // does the repeated 2.
    store().SetUpgradeLevel("u", 0);
    store().SetUpgradeLevel("u", 2);
    store().SetUpgradeLevel("u", 2);
    EXPECT_EQ(store().GetUpgradeLevel("u"), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"selected Characters kvr_hawk", "upgraded u 2"}));
}

TEST_F(StoreSaveTest, EveryBalanceChangeAnnouncesAndSavesTheWholeGame) {
    // The version serves as a save counter: three balance changes move it by three, the change of
    // 0 included.
    const int version = world.Manager().GetSaveDataVersion();
    store().AddCurrency("currency_stars", 3);
    EXPECT_EQ(store().AddCurrency("currency_stars", -5), -2);
    store().AddCurrency("currency_stars", 0);
    EXPECT_EQ(world.Manager().GetSaveDataVersion(), version + 3);
    // Each line gives the balance after the change and then the change itself: 3 - 5 leaves -2, so
    // balances may go below zero.
    EXPECT_EQ(events, (std::vector<std::string>{"balance currency_stars 3 3", "balance currency_stars -2 -5",
                                                "balance currency_stars -2 0"}));
    world.Restart();
    EXPECT_EQ(store().GetCurrency("currency_stars"), -2);
}

TEST_F(StoreSaveTest, ADelayedAdditionSavesAtOnceAndAnnouncesAfterTheDelay) {
    const int version = world.Manager().GetSaveDataVersion();
    EXPECT_EQ(store().AddCurrencyDelayed("currency_gems", 7, 0.5f), 7);
    EXPECT_EQ(world.Manager().GetSaveDataVersion(), version + 1);
    EXPECT_TRUE(events.empty());
    // Twenty steps fall short of the half second and forty pass it. The balance and the save do
    // not wait for it; only the announcement does.
    for (int i = 0; i < 20; ++i) world.Step();
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < 20; ++i) world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"balance currency_gems 7 7"}));
    world.Restart();
    EXPECT_EQ(store().GetCurrency("currency_gems"), 7);
}

TEST_F(StoreSaveTest, PendingPurchasesFollowTheStoreServiceEvents) {
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_smallgems");
    // A second start of the same item must not list it twice, and the failure leaves it pending.
    // Only the completion below clears it.
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_smallgems");
    cVurnStore::OnStorePurchaseFailed.Raise("kvr_smallgems", purchasing::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(*store().GetSaveData().m_VurnStorePendingPurchases, (std::vector<std::string>{"kvr_smallgems"}));
    cVurnStore::OnStorePurchaseCompleted.Raise("kvr_smallgems", "gp.small", 1, false, true);
    EXPECT_FALSE(store().GetSaveData().HasPendingPurchase("kvr_smallgems"));
}

TEST_F(StoreSaveTest, AfterALoadTheStoreEventsReachTheLoadedPayloadOnly) {
    world.Manager().SaveGame();
    world.Restart();
    const Store* loaded = &store().GetSaveData();
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_noads");
    EXPECT_EQ(&store().GetSaveData(), loaded);
    EXPECT_EQ(*loaded->m_VurnStorePendingPurchases, (std::vector<std::string>{"kvr_noads"}));
    // One handler after a restart shows that subscriptions do not pile up on the static event,
    // where an old one would write to a payload no longer in use.
    EXPECT_EQ(cVurnStore::OnStorePurchaseStarted.Count(), 1u);
}

TEST_F(StoreSaveTest, DeletingResetsThePayloadToItsDefaults) {
    store().AddCurrency("currency_gems", 40);
    world.Manager().DeleteSave();
    EXPECT_EQ(store().GetCurrency("currency_gems"), 0);
    EXPECT_FALSE(std::filesystem::exists(world.File("VurnStore")));
}

}  // namespace
