// The purchase buttons in the game-flow world with the store service initialised.
#include <gtest/gtest.h>

#include "framework/Runtime/Main.h"
#include "game/UI/Store/cCharacterPurchase.h"
#include "game/UI/Store/cStoreItemPurchase.h"
#include "game/UI/cGemStorePurchase.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/LogCapture.h"

namespace {

// Drives the gem, item and character purchase buttons in a started game-flow world whose store has
// one added item, kvr_chicago at 5 gems. A test builds its button through the Button helper, then
// presses it, refreshes it or hands it a character, and reads the result from the store managers,
// the world's store or a label. SetUp waits for the store to initialise before adding the item, so
// a button is built against a store that is ready.
class PurchaseButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.Start();
        w.StepUntilStoreInitialised();
        Main::VurnStore->AddVirtualPurchase("#Chicago", "Chicago", "currency_gems", 5, "kvr_chicago",
                                            purchasing::ProductType::NonConsumable);
    }
    template <typename T>
    T& Button(const std::string& id, bool withButton = true) {
        auto& object = engine::GameObject::Create("Buy " + id);
        // Kept inactive until the id is set, so the purchase component first becomes active with
        // its item and its engine button already in place.
        object.SetActive(false);
        if (withButton) object.AddComponent<engine::Button>();
        auto& button = object.AddComponent<T>();
        button.m_SoomlaItemID = id;
        object.SetActive(true);
        return button;
    }

    gameflow::GameFlowWorld w;
};

TEST_F(PurchaseButtonsTest, AClickBuysTheItemWithTheWaitPage) {
    auto& button = Button<cStoreItemPurchase>("kvr_chicago");
    button.gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Main::VurnStoreManager->m_LastAttemptedPurchase, "kvr_chicago");
    EXPECT_TRUE(w.PageUp(cPage::ePage::PURCHASE_IN_PROGRESS_SCREEN));
    // The purchase is not finished by the press itself: the wait page is checked first, and these
    // frames let the store complete it.
    w.Step(10);
    EXPECT_TRUE(w.store().HavePurchase("kvr_chicago"));
}

TEST_F(PurchaseButtonsTest, APressWhileAPurchaseIsUnderWayDoesNothing) {
    auto& gems = Button<cGemStorePurchase>("kvr_smallgems");
    auto& item = Button<cStoreItemPurchase>("kvr_chicago");
    // The purchase under way is for another item, so what stops both buttons is that something is
    // in progress, not that their own item is.
    Main::InAppPurchasing->KnownToBeInProgress = {"kvr_noads"};
    gems.ButtonPressed();
    item.ButtonPressed();
    EXPECT_FALSE(Main::VurnStoreManager->IsAnyPurchaseInProgress());
}

TEST_F(PurchaseButtonsTest, AButtonWithoutAButtonComponentLogsOnceAndNeverPurchases) {
    // Capturing starts before the button is made, so a line logged on activation counts along with
    // those from the five frames after it.
    testing_support::LogCapture log;
    Button<cStoreItemPurchase>("kvr_chicago", false);
    w.Step(5);
    EXPECT_EQ(log.Count("Missing button component on Buy kvr_chicago"), 1);
    EXPECT_FALSE(Main::VurnStoreManager->IsAnyPurchaseInProgress());
}

TEST_F(PurchaseButtonsTest, TheLabelsShowTheItemsNameAndPrice) {
    auto& button = Button<cStoreItemPurchase>("kvr_chicago");
    auto& name = engine::GameObject::Create("Name").AddComponent<engine::Label>();
    auto& price = engine::GameObject::Create("Price").AddComponent<engine::Label>();
    button.m_ItemName = &name;
    button.m_ItemPrice = &price;
    button.Refresh();
    EXPECT_EQ(name.text(), "Chicago");
    EXPECT_EQ(price.text(), "5");
}

TEST_F(PurchaseButtonsTest, ACharacterButtonShowsItsGemCostOrTheVideosLeft) {
    using U = cCharacterManager::eUnlockType;
    struct Case {
        U unlock;
        int amount, watched;
        const char* shown;
    };
    // The video label shows what is left, amount minus watched: 3 - 1 gives 2, and 2 - 2 gives 0.
    for (const Case c : {Case{U::GEMS, 40, 0, "40"}, Case{U::VIDEOS, 3, 1, "<size=90%>WATCH\n<size=80%>x<size=100%>2 AD"},
                         Case{U::VIDEOS, 2, 2, "<size=90%>WATCH\n<size=80%>x<size=100%>0 AD"},
                         Case{U::IAP, 1, 0, "untouched"}}) {
        auto character = std::make_shared<cCharacterManager::cCharacterItem>();
        character->m_SoomlaID = "kvr_cat";
        character->m_UnlockType = c.unlock;
        character->m_UnlockAmount = c.amount;
        // The cases share one store and one currency, so the balance is moved by the difference:
        // going from 2 watched to 0 adds -2.
        w.store().AddCurrency("currency_kvr_cat_videos", c.watched - w.store().GetCurrency("currency_kvr_cat_videos"));
        auto& button = Button<cCharacterPurchase>("");
        auto& value = engine::GameObject::Create("Value").AddComponent<engine::Label>();
        // A marker text, so the IAP case can show that the button leaves the label alone.
        value.SetText("untouched");
        button.SetValueText(&value);
        button.SetCharacter(character);
        EXPECT_EQ(button.m_SoomlaItemID, "kvr_cat");
        EXPECT_EQ(value.text(), c.shown);
    }
}

}  // namespace
