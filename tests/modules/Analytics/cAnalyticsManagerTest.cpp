// The game's analytics manager: the static calls reach the running manager; purchases become the
// right events on the right service (none for a restored or gem-paid purchase's money events);
// the new-or-updated dimension; the consent hub and the store reach it once it has started.
#include "modules/Analytics/cAnalyticsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/GameServices/AbstractGameServicesManager.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "modules/Store/cVurnStore.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "tests/support/ConsentSignal.h"
#include "tests/support/TempDir.h"

namespace {

using Kelvane::Privacy::PrivacyHelper;
using Varnel::Store::cVurnStore;
using Varnel::Store::cVurnStoreItem;

// A running manager of another class, which Running() must not hand out as the game's own.
class OtherAnalytics : public Kelvane::Analytics::AbstractAnalyticsManager {};

// Reads a record of one JSON object per line. A missing file gives an empty list, while a
// malformed line throws and fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// "call" plus its arguments, as one text, without the frame.
std::vector<std::string> Calls(const std::filesystem::path& file, const std::string& only = "") {
    std::vector<std::string> calls;
    for (const auto& line : Lines(file)) {
        const std::string call = line["call"];
        // An empty `only` keeps every call.
        if (!only.empty() && call != only) continue;
        // dump() writes compact JSON with object keys in alphabetical order, and the expected
        // texts in the tests below rely on that form.
        calls.push_back(call + " " + line["args"].dump());
    }
    return calls;
}

// Creating the store and the manager is left to each test, because some need the static calls or
// events to happen without one of them. `data` is declared before `world`, so the world is torn
// down while its directory still exists.
struct AnalyticsManagerTest : ::testing::Test {
    testing_support::TempDir data;
    engine::World world;
    cVurnStore* store = nullptr;
    cAnalyticsManager* manager = nullptr;

    void SetUp() override { engine::Files::SetPersistentDataPath(data.path()); }

    // The services' calls are recorded under "device" in the persistent data path, one file per
    // service. Removing that folder therefore clears all records at once.
    std::filesystem::path Record(const char* standIn) const { return data.path() / "device" / (std::string(standIn) + ".jsonl"); }
    // The events alone: the prefix test drops "setEnabled" and also "setEnabledErrorReporting",
    // which the consent test reads separately through Calls.
    std::vector<std::string> Sent() const {
        auto calls = Calls(Record("analytics"));
        std::erase_if(calls, [](const std::string& c) { return c.rfind("setEnabled", 0) == 0; });
        return calls;
    }

    // The store with two items of its own: a gem pack and a character paid in gems.
    void CreateStore() {
        store = &engine::GameObject::Create("VurnStore").AddComponent<cVurnStore>();
        auto& items = store->GetStoreItems();
        // Emptied first, so the tests depend only on the two items added here.
        items.clear();
        cVurnStoreItem gems;
        gems.m_ItemID = "gems_small";
        gems.m_Type = purchasing::ProductType::Consumable;
        gems.m_Currency = "Gems";
        gems.m_Reward = 250;
        items[gems.m_ItemID] = gems;
        cVurnStoreItem character;
        character.m_ItemID = "kvr_penguin";
        character.m_Virtual = true;
        character.m_Currency = "Gems";
        items[character.m_ItemID] = character;
    }
    void CreateManager() {
        manager = &engine::GameObject::Create("AnalyticsManager").AddComponent<cAnalyticsManager>();
        // One frame, so that the manager has started before a test raises events or signals
        // consent.
        world.Step(1.f / 60);
    }
};

// Running() gives null with no manager and also with one of another class. The inner scope ends
// `other` before `own` is built, so the two never compete to be the running one.
TEST(cAnalyticsManagerTest, RunningIsNullUnlessTheRunningOneIsTheGamesOwn) {
    EXPECT_EQ(cAnalyticsManager::Running(), nullptr);
    {
        OtherAnalytics other;
        EXPECT_EQ(cAnalyticsManager::Running(), nullptr);
    }
    cAnalyticsManager own;
    EXPECT_EQ(cAnalyticsManager::Running(), &own);
}

TEST_F(AnalyticsManagerTest, PurchasesBecomeEventsByKind) {
    struct Case {
        const char* name;
        std::string id, storeId;
        bool restored, isVirtual;
        std::vector<std::string> analytics, crash;
    };
    // The item supplies the currency, written in lower case, and its m_Reward of 250 as the
    // amount; the store id comes from the raised event. A restored pack still yields this event,
    // since the gems are granted again, but no business, design or crash reporter event.
    const std::string resource = R"(resource ["Source","gems",250.0,"IAP","com.gems.small"])";
    const std::vector<Case> cases = {
        {"bought gem pack",
         "gems_small",
         "com.gems.small",
         false,
         false,
         {resource, R"(business ["IAP",1,"com.gems.small","IAP","consumable"])",
          R"(design ["Business:consumable:com.gems.small"])"},
         {R"(logEvent ["shop_iap",{"s_product_id":"gems_small","s_product_type":"consumable","s_store_id":"com.gems.small","s_validated":"yes"}])"}},
        {"restored gem pack", "gems_small", "com.gems.small", true, false, {resource}, {}},
        {"gem-paid character", "kvr_penguin", "kvr_penguin", false, true, {}, {}},
        {"unknown item", "nothing", "nothing", false, false, {}, {}},
        {"empty id", "", "", false, false, {}, {}},
    };
    CreateStore();
    CreateManager();
    // Stands in for the consent step; without leave to send, the analytics list would stay empty,
    // as the refusal test shows.
    manager->OnCMPNotIntegrated();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no records, so calls made at start-up or by an earlier case cannot
        // enter the comparison.
        std::filesystem::remove_all(data.path() / "device");
        cVurnStore::OnStorePurchaseCompleted.Raise(c.id, c.storeId, 1, c.restored, c.isVirtual);
        EXPECT_EQ(Sent(), c.analytics);
        EXPECT_EQ(Calls(Record("crash")), c.crash);
    }
}

// Refusal silences the analytics service for purchases, failures and load time alike, yet the
// crash reporter still gets its "shop_iap" events.
TEST_F(AnalyticsManagerTest, ConsentRefusedHoldsBackAnalyticsButNotTheCrashReportersPurchaseEvent) {
    CreateStore();
    CreateManager();
    testing_support::SignalAnalyticsConsent(false);
    cVurnStore::OnStorePurchaseCompleted.Raise("gems_small", "com.gems.small", 1, false, false);
    cVurnStore::OnStorePurchaseFailed.Raise("gems_small", purchasing::PurchaseFailureReason::UserCancelled);
    // An item the store does not know adds no event, so the crash record holds two lines: the
    // completed purchase, then the failure of "gems_small".
    cVurnStore::OnStorePurchaseFailed.Raise("nothing", purchasing::PurchaseFailureReason::UserCancelled);
    cAnalyticsManager::LogAppLoadTime(true);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Calls(Record("analytics"), "setEnabledErrorReporting"),
              std::vector<std::string>{"setEnabledErrorReporting [false]"});
    const auto crash = Calls(Record("crash"));
    ASSERT_EQ(crash.size(), 2u);
    // The failure event carries no store id, so "s_store_id" is absent here and "s_validated" is
    // "no".
    EXPECT_EQ(crash[1],
              R"(logEvent ["shop_iap",{"s_product_id":"gems_small","s_product_type":"consumable","s_validated":"no"}])");
}

// An entry that exists but is empty marks a new user; a missing entry does not. With "" stored the
// dimension is "New", with "0.9" it is "Updated", and both entries stay as they were. With no
// entry it is "Updated" too, and "0.1" is written.
TEST_F(AnalyticsManagerTest, TheDimensionSaysWhetherThisVersionIsTheFirstInstalled) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        const char* dimension;
        const char* storedAfter;
    };
    // Clears state held for the whole process, so the cases do not depend on the tests run before.
    Kelvane::Base::Runtime::KelvaneManager::ResetStatics();
    const std::vector<Case> cases = {
        {"flagged by this version", "", "New", ""},
        {"an older version", "0.9", "Updated", "0.9"},
        {"never flagged", std::nullopt, "Updated", "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data.path() / "device");
        // Preferences outlive a case, and the last one needs the entry to be truly absent, not
        // empty.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString(cAnalyticsManager::PREFS_ORIGINAL_VERSION, *c.stored);
        // Built directly and never stepped: construction and the consent call are enough to send
        // the dimension. A new object per case makes it read the stored entry again.
        cAnalyticsManager analytics;
        analytics.OnCMPNotIntegrated();
        EXPECT_EQ(Calls(Record("analytics"), "setCustomDimension01"),
                  std::vector<std::string>{std::string("setCustomDimension01 [\"") + c.dimension + "\"]"});
        EXPECT_EQ(analytics.NewUser(), std::string(c.dimension) == "New");
        EXPECT_EQ(engine::PlayerPrefs::GetString(cAnalyticsManager::PREFS_ORIGINAL_VERSION), c.storedAfter);
    }
}

TEST_F(AnalyticsManagerTest, TheStaticCallsReachTheRunningManager) {
    // No manager runs yet, so this call must do nothing. The expected list has a single "AppTime"
    // entry, which shows that the call is neither sent nor kept for later.
    cAnalyticsManager::LogAppLoadTime(true);
    CreateManager();
    EXPECT_EQ(Main::AnalyticsManager.get(), manager);
    testing_support::SignalConsentLoaded(false);
    cAnalyticsManager::LogAppLoadTime(false);
    cAnalyticsManager::LogCrossPromoVideoPressed("Promo", "Title");
    cAnalyticsManager::LogCrossPromoVideoShown("Promo", "Results");
    std::vector<std::string> names;
    for (const auto& line : Lines(Record("analytics")))
        if (line["call"] == "design") names.push_back(line["args"][0]);
    EXPECT_EQ(names, (std::vector<std::string>{"AppTime:Loading:Time", "CrossPromoVideo:VideoPressed:Promo:Location:Title",
                                               "CrossPromoVideo:VideoShown:Promo:Location:Results"}));
}

TEST_F(AnalyticsManagerTest, ItHearsShownVideosAndTheFirstSignInAndNamesBothLanguagesOnAChange) {
    ::unsetenv("LC_ALL");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // The device language comes from LANG, and LC_ALL is unset because it would take precedence.
    // With "de_DE" there and "fr" chosen in the game, the event reads "German:French": device
    // first, chosen second.
    platform::LocalizationManager::SetCurrentLanguageCode("fr");
    CreateManager();
    world.Run(1);
    testing_support::SignalConsentLoaded(false);
    // Raised as the video player's event and not through the static call, so this passes only if
    // the manager subscribed at its start.
    cCrossPromoVideoPlayer::VideoShown.Raise("Promo", "Results");
    // The sign-in adds no "design" line, which is why the expected list has two names for three
    // actions.
    Kelvane::GameServices::AbstractGameServicesManager::FirstEverAuthenticatedSuccess.Raise();
    manager->LogSetLanguageChange();
    std::vector<std::string> names;
    for (const auto& line : Lines(Record("analytics")))
        if (line["call"] == "design") names.push_back(line["args"][0]);
    EXPECT_EQ(names, (std::vector<std::string>{"CrossPromoVideo:VideoShown:Promo:Location:Results",
                                               "SelectLanguage:German:French"}));
}

TEST_F(AnalyticsManagerTest, OnceDestroyedItHearsNeitherTheHubNorTheStore) {
    CreateStore();
    CreateManager();
    engine::Destroy(manager->gameObject());
    // Lets the world finish removing the object before the signals are raised.
    world.Run(2);
    EXPECT_EQ(cAnalyticsManager::Running(), nullptr);
    testing_support::SignalConsentLoaded(false);
    cVurnStore::OnStorePurchaseCompleted.Raise("gems_small", "com.gems.small", 1, false, false);
    // The files must be absent, not merely empty: neither service was called at any point,
    // including while the manager was created and started.
    EXPECT_FALSE(std::filesystem::exists(Record("analytics")));
    EXPECT_FALSE(std::filesystem::exists(Record("crash")));
}

TEST_F(AnalyticsManagerTest, TheFirstSessionIsCountedFromTheManagersStart) {
    engine::TimePoint now{};
    // Set before the manager is created, so its start is measured on the test's clock. The source
    // refers to the local `now`, and therefore has to be taken out again before the test returns.
    engine::Clock::SetSource([&] { return now; });
    CreateManager();
    now += std::chrono::seconds(42);
    // Pausing stores the time played so far: 42 seconds after the start, kept as the text "42".
    manager->OnApplicationPause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetString("PLAY_TIME"), "42");
    engine::Clock::SetSource(nullptr);
}

}  // namespace
