// The store manager over the real store service and simulated app store, in the game-flow world
// (pages without controllers, fixed steps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "modules/Store/StoreEventHandler.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/android/DesktopAlertDialog.h"
#include "platform/engine/GameObject.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/modules/VurnAppPlugin/AndroidAlertFakes.h"
#include "tests/support/LogCapture.h"

namespace {

using Varnel::Store::cVurnStore;
using Varnel::Store::cVurnStoreManager;
using ePage = cPage::ePage;
using Strings = std::vector<std::string>;
constexpr auto kWaitPage = ePage::PURCHASE_IN_PROGRESS_SCREEN;

// Global signals and the callbacks of a single purchase write to one list, so a test can compare
// their order as well as their presence. The subscriptions are declared after that list and are
// therefore destroyed before it.
class StoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Start();
        w.StepUntilStoreInitialised();
        ASSERT_TRUE(manager().HasVurnStoreBeenInitialised());
        // Paid in gems, so nothing waits on the simulated store's receipts.
        store().AddVirtualPurchase("#Chicago", "Chicago", "currency_gems", 30, "kvr_chicago",
                                   purchasing::ProductType::NonConsumable);
        store().AddVirtualPurchase("#Detroit", "Detroit", "currency_gems", 5, "kvr_detroit",
                                   purchasing::ProductType::NonConsumable);
        Listen();
    }
    cVurnStoreManager& manager() { return *Main::VurnStoreManager; }
    cVurnStore& store() { return *Main::VurnStore; }

    void Listen() {
        // "start" and "end" come from the manager's static signals, while "started", "succeeded"
        // and "failed" come from the callbacks given to one purchase.
        subscriptions.push_back(cVurnStoreManager::OnStartMarketPurchase.Connect([this] { events.push_back("start"); }));
        subscriptions.push_back(cVurnStoreManager::OnEndMarketPurchase.Connect([this] { events.push_back("end"); }));
    }
    // Starts a purchase with callbacks that record what they were told.
    void Buy(const std::string& id, bool showWait = true) {
        manager().StartPurchaseItem(
            id, showWait, [this] { events.push_back("started"); },
            [this](const std::string& bought) { events.push_back("succeeded " + bought); },
            [this] { events.push_back("failed"); });
    }

    gameflow::GameFlowWorld w;
    Strings events;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(StoreManagerTest, PurchasesPaidInGemsCompleteAfterATenthOfASecond) {
    // Brings the balance to exactly 40 whatever the save began with, so that the final sum can be
    // checked.
    w.store().AddCurrency("currency_gems", 40 - w.store().GetCurrency("currency_gems"));
    // The two prices belong to two upgrade levels. One purchase takes the first, so 4 gems are
    // spent and not 6.
    store().AddUpgradeableItem("Boots", "", "test_boots", {{"currency_gems", 4}, {"currency_gems", 6}});
    struct Case {
        std::string id;
        std::function<bool()> bought;
    };
    // An item bought once is recorded as a purchase and an upgradeable one as a level, so each
    // case brings its own check.
    const std::vector<Case> cases{
        {"kvr_chicago", [this] { return w.store().HavePurchase("kvr_chicago"); }},
        {"test_boots", [this] { return w.store().GetUpgradeLevel("test_boots") == 1; }},
    };
    for (const Case& c : cases) {
        events.clear();
        Buy(c.id);
        EXPECT_TRUE(w.PageUp(kWaitPage)) << c.id;
        EXPECT_EQ(Main::InAppPurchasing->KnownToBeInProgress, Strings{c.id});
        // Three steps fall short of the tenth of a second, and the five that follow carry the
        // purchase past it.
        w.Step(3);
        EXPECT_FALSE(c.bought()) << c.id << ": not before a tenth of a second";
        w.Step(5);
        EXPECT_TRUE(c.bought()) << c.id;
        EXPECT_FALSE(w.PageUp(kWaitPage)) << c.id;
        EXPECT_FALSE(manager().IsAnyPurchaseInProgress()) << c.id;
        EXPECT_TRUE(Main::InAppPurchasing->KnownToBeInProgress.empty()) << c.id;
        // The end is announced before the buyer's own success callback runs.
        EXPECT_EQ(events, (Strings{"started", "start", "end", "succeeded " + c.id})) << c.id;
    }
    EXPECT_EQ(w.store().GetCurrency("currency_gems"), 40 - 30 - 4);
}

TEST_F(StoreManagerTest, ASecondPurchaseWhileOneIsInFlightIsIgnoredWithoutAnyEvent) {
    Buy("kvr_chicago");
    Buy("kvr_detroit");
    // The second call does not even reach its own callbacks, so a caller is not told that its
    // purchase was ignored.
    EXPECT_EQ(events, (Strings{"started", "start"}));
    EXPECT_EQ(manager().m_LastAttemptedPurchase, "kvr_chicago");
    // The frame limit turns a purchase that never ends into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 120 && manager().IsAnyPurchaseInProgress(); ++frame) w.Step();
    EXPECT_TRUE(w.store().HavePurchase("kvr_chicago"));
    EXPECT_FALSE(w.store().HavePurchase("kvr_detroit"));
    EXPECT_EQ(events.back(), "succeeded kvr_chicago");
}

TEST_F(StoreManagerTest, APurchaseTheStoreCannotTakeFailsAtOnceAndClosesTheWaitPage) {
    // Two of the ids are recorded as already bought before the attempt, and "kvr_nowhere" is not
    // an item of the store.
    w.store().AddPurchase("kvr_zdqnorth", -1);
    w.store().AddPurchase("kvr_detroit", -1);
    for (const char* id : {"kvr_zdqnorth", "kvr_detroit", "kvr_nowhere"}) {
        events.clear();
        Buy(id);
        // No step is taken after the purchase starts, so all four events must come from within the
        // call itself.
        EXPECT_EQ(events, (Strings{"started", "start", "end", "failed"})) << id;
        EXPECT_FALSE(w.PageUp(kWaitPage)) << id;
        EXPECT_FALSE(manager().IsAnyPurchaseInProgress()) << id;
        // The state is static and shared by all purchases, so a failed one has to put it back
        // before the next id is tried.
        EXPECT_EQ(cVurnStoreManager::m_PurchaseItem.m_PurchaseState, cVurnStoreManager::ePurchaseState::STATE_NONE);
    }
}

TEST_F(StoreManagerTest, WithoutTheWaitPageAPurchaseOnlyAnnouncesItsStart) {
    Buy("kvr_nowhere", false);
    EXPECT_EQ(events, (Strings{"started", "start", "end", "failed"}));
    // The count shows that the page was never opened. Asking whether it is up now would miss one
    // that had opened and closed again.
    EXPECT_EQ(w.ui().GetPageShownCount(kWaitPage), 0);
}

TEST_F(StoreManagerTest, AnUnexpectedStoreErrorAlertsOnceAndFailsThePurchaseInFlight) {
    // The fake activity has to be registered before the app component is created and stepped.
    android::AndroidJavaClass::Register(
        android::kPlayerClassName,
        std::make_shared<testing_support::FakePlayer>(std::make_shared<testing_support::FakeActivity>()));
    android::DesktopAlertDialog::Install();
    auto& app = engine::GameObject::Create("VurnApp").AddComponent<Varnel::VurnApp>();
    w.Step();
    // Capturing starts after the set-up, so only lines from the purchase and its error are looked
    // at.
    testing_support::LogCapture log;
    Buy("kvr_chicago");
    // The error is raised by hand while the gem purchase is still waiting for its tenth of a
    // second, so it is the error that ends it and not its completion.
    cVurnStore::OnStorePurchaseUnexpectedError.Raise("kvr_chicago", cVurnStore::ErrorCode::PurchaseError);
    EXPECT_EQ(events, (Strings{"started", "start", "end", "failed"}));
    EXPECT_TRUE(log.Contains("Unexpected Store Error - purchase failure"));
    EXPECT_TRUE(app.IsShowingNativeMessage());
    EXPECT_EQ(app.GetLastShownNativeMessage(), Varnel::VurnApp::eNativeMessageType::NATIVE_MESSAGE_NO_CONNECTION_FOR_PURCHASE);
    // Dialogs are shown on a thread of their own, so the list is complete only once that thread is
    // idle.
    android::DesktopUiThread::WaitIdle();
    const auto dialogs = android::DesktopAlertDialog::ShownDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Error");
    EXPECT_EQ(dialogs[0].message, "The purchase could not be completed. You have not been charged.");

    // With the alert still up, a general error shows nothing more and still ends the purchase.
    w.Step(60);
    events.clear();
    Buy("kvr_detroit");
    // Counted after the purchase has started, so that lines logged by the start itself do not add
    // to the one expected from the error.
    const std::size_t lines = log.lines().size();
    cVurnStore::OnStorePurchaseUnexpectedError.Raise("kvr_detroit", cVurnStore::ErrorCode::GeneralError);
    EXPECT_EQ(events, (Strings{"started", "start", "end", "failed"}));
    EXPECT_TRUE(log.Contains("Unexpected Store Error - general error. No further info"));
    EXPECT_EQ(log.lines().size(), lines + 1) << "only the log line";
    // Waiting again gives a wrongly raised second alert the time to appear in the list, without
    // which the check below could pass too early.
    android::DesktopUiThread::WaitIdle();
    EXPECT_EQ(android::DesktopAlertDialog::ShownDialogs().size(), 1u) << "no second alert";
}

TEST_F(StoreManagerTest, AnUnexpectedErrorStopsEveryPurchaseInProgressInStartOrder) {
    Strings stopped;
    // The returned subscription is kept in a local for the length of the test.
    auto s = Main::InAppPurchasing->Subscribe(
        [&](cInAppPurchaseMonitor::EventType type, const std::optional<std::string>& id) {
            // The id is read only for this type of event, since other types can arrive without
            // one.
            if (type == cInAppPurchaseMonitor::EventType::PURCHASE_STOPPING) stopped.push_back(*id);
        });
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_smallgems");
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_noads");
    // Starting the same id twice keeps a single entry, so it is also stopped only once.
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_noads");
    EXPECT_EQ(Main::InAppPurchasing->KnownToBeInProgress, (Strings{"kvr_smallgems", "kvr_noads"}));
    // The error names only "kvr_noads", yet the other purchase is stopped too, and first, because
    // it started first.
    cVurnStore::OnStorePurchaseUnexpectedError.Raise("kvr_noads", cVurnStore::ErrorCode::GeneralError);
    EXPECT_EQ(stopped, (Strings{"kvr_smallgems", "kvr_noads"}));
    EXPECT_TRUE(Main::InAppPurchasing->KnownToBeInProgress.empty());
}

TEST_F(StoreManagerTest, ALateSubscriberHearsThePurchasesUnderWayThenThatPricesCanBeQueried) {
    using Type = cInAppPurchaseMonitor::EventType;
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_smallgems");
    cVurnStore::OnStorePurchaseStarted.Raise("kvr_noads");
    Strings heard;
    // The first three entries arrive for this subscriber although both purchases began before it
    // existed. The number is the event type's own value, so reordering that enum changes the
    // expected texts.
    auto s = Main::InAppPurchasing->Subscribe([&](Type type, const std::optional<std::string>& id) {
        heard.push_back(std::to_string(static_cast<int>(type)) + " " + id.value_or("-"));
    });
    cVurnStore::OnStorePurchaseFailed.Raise("kvr_noads", purchasing::PurchaseFailureReason::UserCancelled);
    // This id was never started, and its deferral adds nothing to what is heard.
    cVurnStore::OnStorePurchaseDeferred.Raise("kvr_other");
    EXPECT_EQ(heard, (Strings{"0 kvr_smallgems", "0 kvr_noads", "3 -", "2 kvr_noads"}));
}

TEST_F(StoreManagerTest, FreeGrantsAddToTheSaveAndAnnounceAsTheyShould) {
    Strings given;
    subscriptions.push_back(cVurnStoreManager::OnGiveItemForFree.Connect(
        [&](const std::string& id, const std::string& reason, bool) { given.push_back("item " + id + " " + reason); }));
    subscriptions.push_back(cVurnStoreManager::OnGiveCurrencyForFree.Connect(
        [&](const std::string& id, std::int32_t n, const std::string&) {
            given.push_back("currency " + id + " " + std::to_string(n));
        }));
    testing_support::LogCapture log;
    // The save may already hold gems, so the gift is checked as a difference of 150 and not as a
    // total.
    const std::int32_t gems = w.store().GetCurrency("currency_gems");

    // A single star granted as an item reaches the save but is not announced. The 30 granted by
    // count are announced as currency, and together they make 31.
    manager().GiveItemForFree("currency_stars", "Login", false);
    manager().GiveItemsForFree("currency_stars", 30, "Login", false);
    // A gem pack is announced as the item given and not as the 150 gems it adds.
    manager().GiveItemForFree("kvr_smallgems", "Gift", false);
    manager().GiveItemForFree("kvr_zdqnorth", "Gift", true);
    // The second grant of an item already owned is silent, so it appears once in the
    // announcements.
    manager().GiveItemForFree("kvr_zdqnorth", "Gift", true);
    // An unknown id changes nothing and leaves only a log line.
    manager().GiveItemForFree("kvr_nowhere", "Gift", false);

    EXPECT_EQ(w.store().GetCurrency("currency_stars"), 31);
    EXPECT_EQ(w.store().GetCurrency("currency_gems"), gems + 150);
    EXPECT_TRUE(w.store().HavePurchase("kvr_zdqnorth"));
    EXPECT_EQ(given, (Strings{"currency currency_stars 30", "item kvr_smallgems Gift", "item kvr_zdqnorth Gift"}));
    EXPECT_TRUE(log.Contains("GiveItemForFree : kvr_nowhere not found in store"));
}

TEST_F(StoreManagerTest, NamesCostsAndRewardsComeFromTheItemTable) {
    // With false the name comes back as stored, with its leading "#". With true it comes back as
    // the text to show.
    EXPECT_EQ(manager().GetItemName("kvr_hawk", false), "#Seahawk");
    EXPECT_EQ(manager().GetItemName("kvr_hawk", true), "Seahawk");
    EXPECT_EQ(manager().GetItemName("", true), "");
    // An unknown item gives an empty name, a reward of 0 and an empty cost, so callers get a
    // neutral value and no error.
    EXPECT_EQ(manager().GetItemName("kvr_nowhere", false), "");
    EXPECT_EQ(manager().GetRewardAmount("kvr_largegems"), 1450);
    EXPECT_EQ(manager().GetRewardAmount("kvr_nowhere"), 0);
    EXPECT_DOUBLE_EQ(manager().GetItemCostAsDouble("kvr_noads"), 1.99);
    EXPECT_EQ(manager().GetItemCost("kvr_nowhere"), "");
    // Only the presence of a price text is checked, not its form.
    EXPECT_FALSE(manager().GetItemCost("kvr_noads").empty());
}

}  // namespace
