/*
 * Checks the store's catalogue: what an item holds once registered, which items are also offered
 * to the platform store, and how lookups, repeated registration and price text behave. The fixture
 * starts a new StoreWorld before each test, so the catalogue is already filled when a test body
 * runs. Tests compare two views of the same registrations: the store's own items, read by id or
 * category, and the products gathered in the config builder. The two differ on purpose, as a free
 * item appears in the first and not in the second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "modules/Store/cVurnStoreCatalog.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/modules/Store/StoreWorld.h"

namespace {

using purchasing::ProductType;
using Varnel::Store::cVurnStoreCatalog;

class StoreCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(false); }
    // Searches the config builder's products by id and returns null for an item that is not
    // offered. The pointer leads into the builder's own list, so fetch it again after registering
    // anything.
    const purchasing::ProductDefinition* Product(const std::string& id) const {
        const auto& products = world.Store().m_ConfigBuilder->products();
        const auto it = std::find_if(products.begin(), products.end(), [&](const auto& p) { return p.id == id; });
        return it == products.end() ? nullptr : &*it;
    }
    storetest::StoreWorld world;
};

TEST_F(StoreCatalogueTest, EveryItemIsRegisteredAsTheCatalogueLists) {
    struct Case {
        const char* id;
        const char* title;
        const char* description;
        double price;
        const char* priceText;
        ProductType type;
        const char* currency;  // null: none
        int reward;
        bool isVirtual;
        const char* storeId;  // null: not offered to the platform store
    };
    // The platform id need not match the item id: kvr_zdqpro is offered as wq_zdqcollege, while
    // kvr_axe keeps its own id. The two free defaults are virtual, carry gems as currency with a
    // reward of 0, and have no platform id.
    const Case cases[] = {
        {"kvr_smallgems", "150", "", 0.99, "0.99", ProductType::Consumable, "currency_gems", 150, false, "wq_smallgems"},
        {"kvr_mediumgems", "425", "", 1.99, "1.99", ProductType::Consumable, "currency_gems", 425, false, "wq_mediumgems"},
        {"kvr_largegems", "1450", "", 4.99, "4.99", ProductType::Consumable, "currency_gems", 1450, false, "wq_largegems"},
        {"kvr_hugegems", "4500", "", 9.99, "9.99", ProductType::Consumable, "currency_gems", 4500, false, "wq_hugegems"},
        {"kvr_noads", "Remove Adverts", "Remove Ads Forever!", 1.99, "1.99", ProductType::NonConsumable, nullptr, 0,
         false, "wq_noads"},
        {"kvr_default_character", "#Default", "Default", 0, "0", ProductType::NonConsumable, "currency_gems", 0, true,
         nullptr},
        {"kvr_newyorkj", "#Newyorkj", "Newyorkj", 0.99, "0.99", ProductType::NonConsumable, nullptr, 0, false,
         "kvr_newyorkj"},
        {"kvr_axe", "#WarriorPrincess", "WarriorPrincess", 0.99, "0.99", ProductType::NonConsumable, nullptr, 0, false,
         "kvr_axe"},
        {"kvr_mutatedcockroach", "#MutatedCockroach", "MutatedCockroach", 0.99, "0.99", ProductType::NonConsumable,
         nullptr, 0, false, "kvr_mutatedcockroach"},
        {"kvr_default_stadium", "#Default", "Default", 0, "0", ProductType::NonConsumable, "currency_gems", 0, true,
         nullptr},
        {"kvr_zdqpro", "#Zdqcollege", "Zdqcollege", 0.99, "0.99", ProductType::NonConsumable, nullptr, 0, false,
         "wq_zdqcollege"},
        {"kvr_snowy", "#Zdqsnowy", "Zdqsnowy", 0.99, "0.99", ProductType::NonConsumable, nullptr, 0, false,
         "wq_zdqsnowy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* item = world.Store().GetStoreItem(c.id);
        // An assertion rather than an expectation, because the lines below read through the
        // pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_ItemID, c.id);
        EXPECT_EQ(item->m_Title, c.title);
        EXPECT_EQ(item->m_Description, c.description);
        EXPECT_DOUBLE_EQ(item->m_Price, c.price);
        EXPECT_EQ(item->m_PriceText, c.priceText);
        EXPECT_EQ(item->m_Type, c.type);
        // The flag has no column of its own, as it must agree with the product type.
        EXPECT_EQ(item->m_Consumable, c.type == ProductType::Consumable);
        // A null in the table stands for no currency at all, which the item holds as an empty
        // optional and not as an empty string.
        EXPECT_EQ(item->m_Currency, c.currency ? std::optional<std::string>(c.currency) : std::nullopt);
        EXPECT_EQ(item->m_Reward, c.reward);
        EXPECT_EQ(item->m_Virtual, c.isVirtual);
        const auto* product = Product(c.id);
        // For a free item the absence of a product is the whole check; going on would read through
        // a null pointer.
        if (!c.storeId) {
            EXPECT_EQ(product, nullptr);
            continue;
        }
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->type, c.type);
        // Both stores get the same id. A store name missing from the map makes at() throw, which
        // fails the test.
        EXPECT_EQ(product->storeIds.at("GooglePlay"), c.storeId);
        EXPECT_EQ(product->storeIds.at("AppleAppStore"), c.storeId);
    }
    // 4 packs, the advert removal, 70 characters and 8 stadiums; every paid one offered to the store.
    EXPECT_EQ(world.Store().GetStoreItems().size(), 83u);
    // Two fewer than the 83 items: the default character and the default stadium are free and are
    // not offered.
    EXPECT_EQ(world.Store().m_ConfigBuilder->products().size(), 81u);
}

TEST_F(StoreCatalogueTest, ThePolarBearIsOfferedBeforeTheSnowDayThoughListedAfterIt) {
    const auto& products = world.Store().m_ConfigBuilder->products();
    // Gives the position in the order of registration, or the size of the list when the id is not
    // there.
    const auto at = [&](const char* id) {
        return std::find_if(products.begin(), products.end(), [&](const auto& p) { return p.id == id; }) -
               products.begin();
    };
    EXPECT_LT(at("kvr_polar"), at("kvr_snowday"));
    // The category keeps its own order, and here the pair stands the other way round. The order of
    // offering therefore cannot be derived from the category list.
    const auto& characters = world.Store().GetCategory("Characters")->m_ProductIds;
    EXPECT_LT(std::find(characters.begin(), characters.end(), "kvr_snowday"),
              std::find(characters.begin(), characters.end(), "kvr_polar"));
}

TEST_F(StoreCatalogueTest, LookupsAnswerByCategoryInCatalogueOrder) {
    auto& store = world.Store();
    EXPECT_EQ(store.GetCategoryForItem("kvr_hugegems"), "Gem_Packs");
    EXPECT_EQ(store.GetCategoryForItem("kvr_hawk"), "Characters");
    EXPECT_EQ(store.GetCategoryForItem("kvr_apocalypse"), "Stadiums");
    // The advert removal is a registered item that belongs to no category, so the answer is empty
    // even though the id is known.
    EXPECT_EQ(store.GetCategoryForItem("kvr_noads"), std::nullopt);
    EXPECT_TRUE(store.IsItemInCategory("Stadiums", "kvr_zdqpro"));
    EXPECT_FALSE(store.IsItemInCategory("Stadiums", "kvr_hawk"));
    // An unknown category answers false here and null in GetCategory, and an unknown item has a
    // reward of 0. None of these lookups throws.
    EXPECT_FALSE(store.IsItemInCategory("Hats", "kvr_hawk"));
    EXPECT_EQ(store.GetCategory("Hats"), nullptr);
    EXPECT_EQ(store.GetStoreItemReward("kvr_largegems"), 1450);
    EXPECT_EQ(store.GetStoreItemReward("kvr_unknown"), 0);
    // The currency name is built around the item id: "currency_", then kvr_ref, then "_videos".
    EXPECT_EQ(cVurnStoreCatalog::GetRVCurrencyForCharacter("kvr_ref"), "currency_kvr_ref_videos");
    // Comparing with a std::string compares the text and not the addresses. The constant's name
    // differs from the id it holds, so the pair is pinned here.
    EXPECT_EQ(cVurnStoreCatalog::KVR_SEAHAWK_ITEM_ID, std::string("kvr_hawk"));
    EXPECT_EQ(cVurnStoreCatalog::KVR_ZDQSNOWY_ITEM_ID, std::string("kvr_snowy"));
}

TEST_F(StoreCatalogueTest, RegisteringAgainReplacesTheItemWholesaleAndAFreePackIsNotOffered) {
    auto& store = world.Store();
    // Turns the hawk into a virtual prize paid in stars, so that the purchase registered next has
    // prize, virtual and currency values to clear.
    store.AddVirtualPrize("Prize", "", "currency_stars", 5, "kvr_hawk");
    store.AddPurchase("Hawk", "again", 2.5, "kvr_hawk", ProductType::NonConsumable, "", "");
    const auto* hawk = store.GetStoreItem("kvr_hawk");
    EXPECT_FALSE(hawk->m_IsPrize);
    EXPECT_FALSE(hawk->m_Virtual);
    EXPECT_EQ(hawk->m_Currency, std::nullopt);
    // The text is derived from the price of 2.5 passed in, with no padding to two decimals.
    EXPECT_EQ(hawk->m_PriceText, "2.5");

    // A price of 0 keeps the pack out of the products even though it is a consumable; it can still
    // be looked up as an item.
    store.AddCurrencyPurchase("currency_gems", 10, "10", "", 0, "kvr_freegems", ProductType::Consumable, "", "");
    EXPECT_NE(store.GetStoreItem("kvr_freegems"), nullptr);
    EXPECT_EQ(Product("kvr_freegems"), nullptr);

    // An empty currency means keep the present one, so the pack goes from 150 to 175 and stays in
    // gems. The unknown id on the next line is ignored.
    store.UpdatePurchaseReward("kvr_smallgems", 175, "");
    store.UpdatePurchaseReward("kvr_unknown", 175, "currency_stars");
    EXPECT_EQ(store.GetStoreItem("kvr_smallgems")->m_Reward, 175);
    EXPECT_EQ(store.GetStoreItem("kvr_smallgems")->m_Currency, "currency_gems");
}

}  // namespace

namespace {

TEST_F(StoreCatalogueTest, APriceIsWrittenInTheShortestDigitsThatReadBackInTheCulturesOwnMark) {
    platform::LocalizationManager::SetCurrentLanguageCode("de");
    engine::GameObject::Create("VurnApp").AddComponent<Varnel::VurnApp>();
    auto& store = world.Store();
    struct Case {
        double price;
        const char* text;
    };
    // In doubles 0.1 + 0.2 is not 0.3, and 0.3 would read back as another number, so all 17 digits
    // are needed. 1.5 shows the German comma, and 4 gets no decimal mark.
    for (const Case c : {Case{1.5, "1,5"}, Case{0.1 + 0.2, "0,30000000000000004"}, Case{4, "4"}}) {
        // The same id is used in each pass, so the item is replaced and the lookup sees the latest
        // price.
        store.AddPurchase("T", "", c.price, "kvr_priced", ProductType::NonConsumable, "", "");
        EXPECT_EQ(store.GetStoreItem("kvr_priced")->m_PriceText, c.text);
        // Exact equality is meant: the text is formatted from the price, and the price itself must
        // not be rounded.
        EXPECT_EQ(store.GetStoreItem("kvr_priced")->m_Price, c.price);
    }
}

}  // namespace
