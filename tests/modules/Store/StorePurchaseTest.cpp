/*
 * Drives the store through purchases, restores, deferrals and failures on a simulated app store,
 * then checks what it raised, saved and left in the account. A test prepares the account or the
 * simulated store's settings if it needs to, starts a StoreWorld, asks for something and steps
 * frames so that the answer can arrive. Results are read from three places: the recorded event
 * strings in order, the save component, and the account file on disk. The simulated store's
 * settings belong to no single world, so they reach across worlds. Timing checks count frames of a
 * sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/UI/cPage.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/purchasing/SimulatedStore.h"
#include "tests/modules/Store/StoreWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using purchasing::SimulatedStore;
using purchasing::StoreMode;
using storetest::StoreWorld;
using Strings = std::vector<std::string>;

// Reads the file anew on each call, so a test sees what is on disk at that moment. A missing
// account reads as an empty string, which the parser rejects with an exception, so the account
// must exist by then.
nlohmann::json Account(const StoreWorld& world) { return nlohmann::json::parse(world.ReadAccount()); }

class StorePurchaseTest : public ::testing::Test {
protected:
    // Built anew for each test and not yet started. Tests whose cases need separate saves make a
    // local StoreWorld per round instead.
    StoreWorld world;
};

TEST_F(StorePurchaseTest, APaidPackIsCreditedSavedAndOnlyThenConfirmed) {
    world.Start();
    // The handler below is added after the recorder's own, so its entry follows the completed one.
    ASSERT_NE(world.Store().m_Controller, nullptr);
    // At the completion the store still holds the transaction: it is confirmed after the save.
    Varnel::Store::cVurnStore::OnStorePurchaseCompleted.Add([this](const std::string&, const std::string&,
                                                                   std::int32_t, bool, bool) {
        // Counts the transactions in the file at the instant of completion: 1 here, 0 once the
        // frames have run out.
        world.events.push_back("unconfirmed " + std::to_string(Account(world)["transactions"].size()));
    });
    // Drops the entry recorded during Start, so the comparison holds this purchase alone.
    world.events.clear();
    ASSERT_TRUE(world.Store().StartPurchase("kvr_smallgems"));
    EXPECT_TRUE(world.Store().m_PurchaseInProgress);
    // The save notes the purchase as pending as soon as it starts. A later delivery is told apart
    // from a restore by this note, and it must be gone once the pack is credited.
    EXPECT_EQ(world.Save().GetSaveData().HasPendingPurchase("kvr_smallgems"), true);
    world.Settle();
    EXPECT_EQ(world.events, (Strings{"started kvr_smallgems", "balance currency_gems 150",
                                     "completed kvr_smallgems wq_smallgems 150", "unconfirmed 1"}));
    EXPECT_FALSE(world.Store().m_PurchaseInProgress);
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 150);
    EXPECT_EQ(world.Save().GetPurchaseCount("kvr_smallgems"), 1);
    EXPECT_FALSE(world.Save().GetSaveData().HasPendingPurchase("kvr_smallgems"));
    EXPECT_TRUE(Account(world)["transactions"].empty());
    // A gem pack does not stay in the owned list, so it can be bought again below, whereas an
    // owned kvr_noads is turned away as a duplicate.
    EXPECT_TRUE(Account(world)["owned"].empty());

    // A second pack pays again; the inventory count stays 1.
    ASSERT_TRUE(world.Store().StartPurchase("kvr_smallgems"));
    world.Settle();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 300);
    EXPECT_EQ(world.Save().GetPurchaseCount("kvr_smallgems"), 1);
    // The rebuilt world reads the same data folder. 300 shows that both credits were saved and
    // neither was delivered again; a repeat would give 450.
    world.Restart();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 300);
}

TEST_F(StorePurchaseTest, ATransactionLeftUnconfirmedIsDeliveredAgainAtTheNextStart) {
    // Pending in the save: this installation started it, so it is not a restore.
    for (const bool pendingInSave : {false, true}) {
        SCOPED_TRACE(pendingInSave);
        StoreWorld fresh;
        fresh.WriteAccount({}, {{"kvr_mediumgems", "wq_mediumgems", "unconfirmed", "", "", false}});
        // Runs one frame only. The simulated store waits three before it answers, so there is
        // still time to set the pending mark before the transaction is delivered.
        fresh.Start(false);
        if (pendingInSave) fresh.Save().AddPendingPurchase("kvr_mediumgems");
        fresh.events.clear();
        fresh.Settle();
        EXPECT_EQ(fresh.Save().GetCurrency("currency_gems"), 425);
        const std::string completed = "completed kvr_mediumgems wq_mediumgems 425";
        // Looks for one entry because the list holds other events too. With the pending mark the
        // text ends at 425; without it the same text carries " restored".
        EXPECT_NE(std::find(fresh.events.begin(), fresh.events.end(), pendingInSave ? completed : completed + " restored"),
                  fresh.events.end());
        EXPECT_TRUE(Account(fresh)["transactions"].empty());
    }
}

TEST_F(StorePurchaseTest, RestoreDeliversEveryOwnedItemAgainThenAnswers) {
    // The account owns both items while the save knows neither, as on a new installation.
    world.WriteAccount({"kvr_noads", "kvr_zdqpro"}, {});
    world.Start();
    world.events.clear();
    world.Store().RestorePurchases();
    world.Settle();
    // Each item gets its own completion, and the restore answers only after the last one. The
    // store id of kvr_zdqpro cannot be derived from its own id, so the mapping between the two is
    // covered as well.
    EXPECT_EQ(world.events, (Strings{"completed kvr_noads wq_noads 1 restored",
                                     "completed kvr_zdqpro wq_zdqcollege 1 restored", "restore true"}));
    EXPECT_TRUE(world.Save().HavePurchase("kvr_noads"));
    EXPECT_TRUE(world.Save().HavePurchase("kvr_zdqpro"));
    EXPECT_TRUE(Account(world)["transactions"].empty());
}

TEST_F(StorePurchaseTest, RefusedPurchasesAreNotTakenAndRaiseNothing) {
    testing_support::LogCapture log;
    world.Start(false);
    // Before purchasing answers there is no controller.
    EXPECT_FALSE(world.Store().StartPurchase("kvr_smallgems"));
    EXPECT_TRUE(log.Contains("Purchasing is not initialized"));
    world.Settle();
    EXPECT_FALSE(world.Store().StartPurchase("kvr_nosuchthing"));
    EXPECT_TRUE(log.Contains("No product has id kvr_nosuchthing"));

    // One price entry makes one level, so level 1 is already the last and there is nothing left to
    // sell.
    world.Store().AddUpgradeableItem("Boots", "", "kvr_boots", {{"currency_stars", 0}});
    world.Save().SetUpgradeLevel("kvr_boots", 1);
    EXPECT_FALSE(world.Store().StartPurchase("kvr_boots"));
    EXPECT_TRUE(log.Contains("Item kvr_boots already fully upgraded"));

    // The second request arrives while the first is unanswered and is refused, not queued: 1450 is
    // the large pack alone.
    ASSERT_TRUE(world.Store().StartPurchase("kvr_largegems"));
    EXPECT_FALSE(world.Store().StartPurchase("kvr_hugegems"));
    world.events.clear();
    world.Settle();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 1450);
    for (const std::string& e : world.events) EXPECT_EQ(e.find("hugegems"), std::string::npos) << e;
    EXPECT_FALSE(world.Save().GetSaveData().HasPendingPurchase("kvr_hugegems"));
}

TEST_F(StorePurchaseTest, TheStoreTurnsAwayAnOwnedItemAndAFailedPaymentAfterATenthOfASecond) {
    struct Case {
        const char* id;
        StoreMode mode;
        const char* failure;
    };
    // kvr_noads fails although the mode is Complete, because the account already owns it. A gem
    // pack is never a duplicate that way, so its failure has to come from the mode.
    const Case cases[] = {
        {"kvr_noads", StoreMode::Complete, "failed kvr_noads DuplicateTransaction"},
        {"kvr_hugegems", StoreMode::Fail, "failed kvr_hugegems PaymentDeclined"},
    };
    world.WriteAccount({"kvr_noads"}, {});
    world.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The running store takes up a changed mode, so one world serves both cases.
        SimulatedStore::settings().mode = c.mode;
        world.events.clear();
        ASSERT_TRUE(world.Store().StartPurchase(c.id));
        // The answer comes; the flag clears at once and the failure follows 0.1 s later.
        world.Step(6);
        // Stepping singly catches the cleared flag before the failure is raised. The seven frames
        // further down last about 0.117 s, just over the 0.1 s delay. The limit of 20 keeps a flag
        // that stays up from hanging the test.
        for (int frame = 0; frame < 20 && world.Store().m_PurchaseInProgress; ++frame) world.Step();
        EXPECT_FALSE(world.Store().m_PurchaseInProgress);
        EXPECT_EQ(world.events, (Strings{std::string("started ") + c.id}));
        world.Step(7);
        EXPECT_EQ(world.events, (Strings{std::string("started ") + c.id, c.failure}));
        EXPECT_FALSE(world.Save().GetSaveData().HasPendingPurchase(c.id));
    }
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 0);
}

TEST_F(StorePurchaseTest, ADeferredPurchaseFreesTheStoreAndIsCreditedWhenApproved) {
    // Overrides the mode for this product only; kvr_mediumgems still completes at once below.
    SimulatedStore::settings().products["kvr_smallgems"] = StoreMode::Defer;
    world.Start();
    world.events.clear();
    ASSERT_TRUE(world.Store().StartPurchase("kvr_smallgems"));
    world.Settle();
    EXPECT_EQ(world.events, (Strings{"started kvr_smallgems", "deferred kvr_smallgems"}));
    EXPECT_FALSE(world.Store().m_PurchaseInProgress);
    EXPECT_EQ(Account(world)["transactions"][0]["state"], "deferred");
    // Other purchases may run meanwhile, another of the deferred pack too.
    EXPECT_TRUE(world.Store().StartPurchase("kvr_mediumgems"));
    world.Settle();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 425);
    EXPECT_TRUE(world.Store().StartPurchase("kvr_smallgems"));
    world.Settle();
    // Two deferred transactions for one product stand side by side, and approval credits both: 425
    // + 150 + 150 = 725.
    EXPECT_EQ(Account(world)["transactions"].size(), 2u);

    SimulatedStore::ApproveDeferred();
    world.Settle();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 725);
    EXPECT_TRUE(Account(world)["transactions"].empty());
}

TEST_F(StorePurchaseTest, ADeferralIsDeliveredAtTheNextStartInAnotherMode) {
    SimulatedStore::settings().mode = StoreMode::Defer;
    world.Start();
    ASSERT_TRUE(world.Store().StartPurchase("kvr_smallgems"));
    world.Settle();
    ASSERT_TRUE(world.Store().StartPurchase("kvr_mediumgems"));
    world.Settle();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 0);

    // Restart carries the settings over, so the mode is still Defer here. Stopping after the first
    // frame leaves time to change it before the store answers; both packs then arrive, 150 + 425 =
    // 575.
    world.Restart(false);
    SimulatedStore::settings().mode = StoreMode::Complete;
    world.Settle();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 575);
    EXPECT_TRUE(Account(world)["transactions"].empty());
}

TEST_F(StorePurchaseTest, AStoreThatCannotStartRefusesPurchasesAndEndsRestores) {
    struct Case {
        const char* name;
        bool servicesThrow;
        Strings expected;
    };
    // When the services throw, no initialisation failure is raised and the restore's answer is the
    // only event. The other case reports its reason first.
    const Case cases[] = {
        {"services throw", true, {"restore false"}},
        {"purchasing fails", false, {"init failed PurchasingUnavailable", "restore false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld fresh;
        // Must be in place before Start, which is when purchasing initialises.
        if (c.servicesThrow) SimulatedStore::settings().mode = StoreMode::Unavailable;
        else SimulatedStore::FailNextInitialisation(purchasing::InitializationFailureReason::PurchasingUnavailable);
        testing_support::LogCapture log;
        fresh.Start();
        EXPECT_EQ(fresh.Store().m_Controller, nullptr);
        EXPECT_FALSE(fresh.Store().StartPurchase("kvr_smallgems"));
        EXPECT_FALSE(fresh.Store().m_PurchaseInProgress);
        fresh.Store().RestorePurchases();
        fresh.Settle();
        EXPECT_EQ(fresh.events, c.expected);
        // Two calls are made without a controller, and two messages are expected.
        EXPECT_EQ(log.Count("Purchasing is not initialized"), 2);
        fresh.Stop();
        // The settings outlive the world. Without this reset the second case would still run as
        // Unavailable.
        SimulatedStore::settings() = {};
    }
}

TEST_F(StorePurchaseTest, AForgedOrMismatchedReceiptCreditsAndConfirmsNothing) {
    const auto otherKeys = crypto::ReceiptSignature::GenerateKeyPair();
    struct Case {
        const char* name;
        StoreWorld::StoredTransaction transaction;
    };
    // The first two receipts fail on their signature. The last two are signed with the fixture's
    // own key but disagree with the transaction or the product's store id, so a matching signature
    // alone earns no credit.
    const Case cases[] = {
        {"changed after signing", {"kvr_hugegems", "wq_hugegems", "unconfirmed", "", "", true}},
        {"signed by another key", {"kvr_hugegems", "wq_hugegems", "unconfirmed", "", otherKeys.privatePem, false}},
        {"names another product", {"kvr_hugegems", "wq_hugegems", "unconfirmed", "kvr_smallgems", "", false}},
        {"names another store id", {"kvr_hugegems", "wq_smallgems", "unconfirmed", "", "", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld fresh;
        fresh.WriteAccount({}, {c.transaction});
        testing_support::LogCapture log;
        fresh.Start();
        // Comparing the whole list also rules out a balance or completed entry. The 3 is the error
        // code written as a number.
        EXPECT_EQ(fresh.events, (Strings{"initialised", "error kvr_hugegems 3"}));
        EXPECT_TRUE(log.Contains("Purchase of kvr_hugegems not credited"));
        EXPECT_EQ(fresh.Save().GetCurrency("currency_gems"), 0);
        EXPECT_FALSE(fresh.Save().HavePurchase("kvr_hugegems"));
        // Unconfirmed, it stays with the store.
        EXPECT_EQ(Account(fresh)["transactions"].size(), 1u);
    }
}

TEST_F(StorePurchaseTest, AnUnreadableAccountIsSetAsideAndTheStoreStartsAfresh) {
    const auto account = world.dataDir() / "device" / "simulated-store.json";
    // The first text is not JSON, the second has a number where a product id belongs, and the
    // third has an array at the top. Valid JSON of the wrong shape must be set aside too.
    for (const char* text : {"{not json", "{\"owned\":[1],\"transactions\":[]}", "[]"}) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(account.parent_path());
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before Restart reads it.
        std::ofstream(account) << text;
        testing_support::LogCapture log;
        world.Restart();
        EXPECT_TRUE(log.Contains("is unreadable"));
        // The old content is kept under the same name with .bad added, and each round replaces the
        // copy of the one before.
        std::ifstream bad(account.string() + ".bad");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}), text);
        ASSERT_NE(world.Store().m_Controller, nullptr);
    }
    ASSERT_TRUE(world.Store().StartPurchase("kvr_noads"));
    world.Settle();
    EXPECT_TRUE(world.Save().HavePurchase("kvr_noads"));
    EXPECT_EQ(Account(world)["owned"], nlohmann::json::array({"kvr_noads"}));
}

TEST_F(StorePurchaseTest, AGemPaidItemIsChargedAfterATenthOfASecondWithoutABalanceCheck) {
    world.Start();
    world.Store().AddVirtualPurchase("#Ref", "Ref", "currency_gems", 250, "kvr_ref", purchasing::ProductType::NonConsumable);
    // A refresh from the platform store, which still sells it for money, leaves its gem price.
    world.Store().UpdatePurchases();
    EXPECT_EQ(world.Store().GetStoreItem("kvr_ref")->m_Price, 250);
    // kvr_hawk carries the platform store's price text, in contrast to the gem price kept above.
    EXPECT_EQ(world.Store().GetStoreItem("kvr_hawk")->m_PriceText, "$0.99");
    world.events.clear();
    ASSERT_TRUE(world.Store().StartPurchase("kvr_ref"));
    // Three frames are 0.05 s, too early for the charge; six more make 0.15 s, past the delay. The
    // balance starts at 0, so the charge takes it to -250.
    world.Step(3);
    EXPECT_EQ(world.events, (Strings{"started kvr_ref"}));
    world.Step(6);
    EXPECT_EQ(world.events, (Strings{"started kvr_ref", "balance currency_gems -250",
                                     "completed kvr_ref kvr_ref 1 virtual"}));
    EXPECT_TRUE(world.Save().HavePurchase("kvr_ref"));
}

}  // namespace

namespace {

TEST_F(StorePurchaseTest, AnUpgradeableItemIsBoughtLevelByLevelAndNeverPastItsLast) {
    world.Start();
    world.Save().AddCurrency("currency_stars", 10);
    // Each entry prices one level: 3 stars for the first, 0 gems for the second. Of 10 stars 7
    // remain after both.
    world.Store().AddUpgradeableItem("Boots", "", "kvr_boots", {{"currency_stars", 3}, {"currency_gems", 0}});
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(world.Store().StartPurchase("kvr_boots")) << level;
        world.Step(9);
        EXPECT_EQ(world.Save().GetUpgradeLevel("kvr_boots"), level);
    }
    EXPECT_FALSE(world.Store().StartPurchase("kvr_boots"));
    EXPECT_EQ(world.Save().GetCurrency("currency_stars"), 7);
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 0);
    // Levels are kept apart from purchases: even at its last level the item does not count as
    // bought.
    EXPECT_FALSE(world.Save().HavePurchase("kvr_boots"));
}

TEST_F(StorePurchaseTest, APromotionalPurchaseWaitsForTheRunningOneThenGoesThroughTheStore) {
    world.Start();
    ASSERT_TRUE(world.Store().StartPurchase("kvr_smallgems"));
    // Handed in while the gem pack still awaits its answer. A second StartPurchase would be
    // refused here, but this request is kept, and its started entry follows the pack's completed
    // one.
    SimulatedStore::HandInPromotionalPurchase("kvr_noads");
    world.Settle();
    EXPECT_EQ(world.Save().GetCurrency("currency_gems"), 150);
    EXPECT_TRUE(world.Save().HavePurchase("kvr_noads"));
    EXPECT_EQ(world.events, (Strings{"initialised", "started kvr_smallgems", "balance currency_gems 150",
                                     "completed kvr_smallgems wq_smallgems 150", "started kvr_noads",
                                     "completed kvr_noads wq_noads 1"}));
}

TEST_F(StorePurchaseTest, APageTransitionHoldsGemPurchasesAndOnAndroidPaidOnes) {
    struct Case {
        const char* id;
        engine::RuntimePlatform platform;
        bool waits;
    };
    // Payment and platform decide together: a gem item waits even on Linux, while a pack paid with
    // money waits on Android and goes straight through on Linux.
    const Case cases[] = {
        {"kvr_ref", engine::RuntimePlatform::LinuxPlayer, true},
        {"kvr_smallgems", engine::RuntimePlatform::Android, true},
        {"kvr_mediumgems", engine::RuntimePlatform::LinuxPlayer, false},
    };
    world.Start();
    world.Store().AddVirtualPurchase("#Ref", "Ref", "currency_gems", 0, "kvr_ref", purchasing::ProductType::NonConsumable);
    auto& manager = engine::GameObject::Create("UIManager").AddComponent<cUIManager>();
    auto& page = engine::GameObject::Create("Page").AddComponent<cPage>();
    manager.RegisterPage(cPage::ePage::TITLE_SCREEN, &page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::Application::SetPlatform(c.platform);
        page.m_bIsTransitioningIN = true;
        ASSERT_TRUE(world.Store().StartPurchase(c.id));
        world.Settle();
        // An unheld purchase finishes well within Settle, so a flag still up means the purchase is
        // held. StartPurchase accepts it either way; the transition only delays it.
        EXPECT_EQ(world.Store().m_PurchaseInProgress, c.waits);
        page.m_bIsTransitioningIN = false;
        world.Settle();
        EXPECT_FALSE(world.Store().m_PurchaseInProgress);
        EXPECT_TRUE(world.Save().HavePurchase(c.id));
    }
}

}  // namespace
