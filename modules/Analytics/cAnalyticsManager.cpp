/*
 * Turns purchases, launches, cross-promotion videos and player choices into analytics events.
 * Start subscribes to the store, game services and video player and opens the first session;
 * OnDestroy undoes the subscriptions. Purchases go out twice, as shop events to the crash SDK and
 * as resource, business and design events through the analytics base. Static loggers that send
 * design events fetch the instance from Running() and do nothing when it is null.
 */
#include "modules/Analytics/cAnalyticsManager.h"

#include <string>

#include "framework/GameServices/AbstractGameServicesManager.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "modules/Store/cVurnStore.h"
#include "platform/analytics/crash/CrashSdk.h"
#include "platform/analytics/sdk/Analytics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/engine/Time.h"

namespace {

using Kelvane::Base::Runtime::KelvaneManager;
using Varnel::Store::cVurnStore;
using Varnel::Store::cVurnStoreItem;

// The version stored for an install whose first version was never recorded.
constexpr const char* kUnknownOriginalVersion = "0.1";

// Null covers an empty id and a store that does not exist yet; both purchase handlers then log
// nothing, as they have no product type to report.
const cVurnStoreItem* KnownItem(const std::string& id) {
    if (id.empty() || !Main::VurnStore) return nullptr;
    return Main::VurnStore->GetStoreItem(id);
}

// Anything that is not a consumable is reported as "NonConsumable", so a further product type
// would be counted there too.
std::string ProductTypeName(const cVurnStoreItem& item) {
    const char* name = item.m_Type == purchasing::ProductType::Consumable ? "Consumable" : "NonConsumable";
    return cAnalyticsManager::SanitiseName(name, "_");
}

}  // namespace

cAnalyticsManager::cAnalyticsManager() { Main::AnalyticsManager = this; }

cAnalyticsManager::~cAnalyticsManager() {
    // Cleared only while it still points here: if a second manager was built before this one is
    // destroyed, the newer registration survives.
    if (Main::AnalyticsManager == this) Main::AnalyticsManager = nullptr;
}

void cAnalyticsManager::Start() {
    Kelvane::Privacy::PrivacyHelper::RegisterListener(this);
    // The lambda captures this, so the subscription is kept in a member and must be released
    // before the manager goes away.
    m_PurchaseCompleted = cVurnStore::OnStorePurchaseCompleted.Connect(
        [this](const std::string& id, const std::string& storeId, std::int32_t amount, bool restored, bool isVirtual) {
            onMarketPurchase(id, storeId, amount, restored, isVirtual);
        });
    m_PurchaseFailed = cVurnStore::OnStorePurchaseFailed.Connect(
        [this](const std::string& id, purchasing::PurchaseFailureReason reason) { onFailedMarketPurchase(id, reason); });
    m_FirstAuthenticated = Kelvane::GameServices::AbstractGameServicesManager::FirstEverAuthenticatedSuccess.Connect(
        [] { LogInfirstTimeNativeService(); });
    m_VideoShown = cCrossPromoVideoPlayer::VideoShown.Connect(
        [](const std::string& video, const std::string& location) { LogCrossPromoVideoShown(video, location); });
    // The launch's resume reaches only the loading scene; without this the first session is lost.
    StartSession();
}

// Releases what Start took, so that neither a store event nor a privacy notice reaches a destroyed
// manager.
void cAnalyticsManager::OnDestroy() {
    m_PurchaseCompleted = {};
    m_PurchaseFailed = {};
    m_FirstAuthenticated = {};
    m_VideoShown = {};
    Kelvane::Privacy::PrivacyHelper::UnregisterListener(this);
}

// Splits users into new and updated by comparing the recorded first version with the running
// build. Recorded 1.2 and running 1.2 gives "New"; the same install running 1.3 gives "Updated".
void cAnalyticsManager::OnGameAnalyticsEnabled() {
    if (engine::PlayerPrefs::HasKey(PREFS_ORIGINAL_VERSION)) {
        m_NewUser = KelvaneManager::BuildVersion() == engine::PlayerPrefs::GetString(PREFS_ORIGINAL_VERSION);
    } else {
        // No record means FlagNewUser did not run for this install. The placeholder is stored so
        // that later starts find a record that differs from their build and keep answering
        // "Updated".
        engine::PlayerPrefs::SetString(PREFS_ORIGINAL_VERSION, kUnknownOriginalVersion);
        m_NewUser = false;
    }
    // Set before the base handler, so that events sent from there already carry the dimension.
    analytics::GameAnalytics::SetCustomDimension01(m_NewUser ? "New" : "Updated");
    AbstractAnalyticsManager::OnGameAnalyticsEnabled();
}

// Joins the device's language and the game's current one, so it has to be called after the switch
// to report the language chosen.
void cAnalyticsManager::LogSetLanguageChange() {
    NewDesignEvent("SelectLanguage:" + engine::SystemLanguage() + ":" +
                   engine::LanguageName(platform::LocalizationManager::CurrentLanguageCode()));
}

// Writes the version once; later builds find the key and leave it alone. On a fresh install it has
// to run before OnGameAnalyticsEnabled, which would otherwise store the placeholder and count the
// user as updated.
void cAnalyticsManager::FlagNewUser() {
    if (!engine::PlayerPrefs::HasKey(PREFS_ORIGINAL_VERSION))
        engine::PlayerPrefs::SetString(PREFS_ORIGINAL_VERSION, KelvaneManager::BuildVersion());
}

// The value is the time since startup, so the call belongs at the moment loading ends. First
// launches have their own event name, which keeps their times out of the usual average.
void cAnalyticsManager::LogAppLoadTime(bool firstLaunch) {
    if (auto* self = Running())
        self->NewDesignEvent(firstLaunch ? "AppTime:Loading:FirstTime" : "AppTime:Loading:Time",
                             engine::Time::realtimeSinceStartup());
}

// Colons separate the levels of the event name, so a colon inside the video or location would add
// a level.
void cAnalyticsManager::LogCrossPromoVideoPressed(const std::string& video, const std::string& location) {
    if (auto* self = Running())
        self->NewDesignEvent("CrossPromoVideo:VideoPressed:" + video + ":Location:" + location,
                             engine::Time::realtimeSinceStartup());
}

void cAnalyticsManager::LogCrossPromoVideoShown(const std::string& video, const std::string& location) {
    if (auto* self = Running())
        self->NewDesignEvent("CrossPromoVideo:VideoShown:" + video + ":Location:" + location,
                             engine::Time::realtimeSinceStartup());
}

// Reports two separate things: the currency a store item grants, and the sale itself. A restored
// purchase can reach the first but never the second.
void cAnalyticsManager::onMarketPurchase(const std::string& strID, const std::string& strStoreID,
                                         std::int32_t /*nAmount*/, bool bRestored, bool bVirtual) {
    const cVurnStoreItem* item = KnownItem(strID);
    if (!item) return;
    // A virtual item's currency is the one it was paid in, not a reward.
    if (!item->m_Virtual && item->m_Currency)
        NewResourceEvent(analytics::ResourceFlowType::Source, SanitiseName(*item->m_Currency, ""),
                         static_cast<float>(item->m_Reward), "IAP", strStoreID);
    // A restored item was sold earlier and a virtual one was not bought with real money, so
    // counting either here would inflate the sales.
    if (bRestored || bVirtual) return;
    const std::string productType = ProductTypeName(*item);
    crash::Sdk::LogEvent("shop_iap", {{"s_product_type", productType},
                                      {"s_product_id", strID},
                                      {"s_store_id", strStoreID},
                                      {"s_validated", "yes"}});
    NewBusinessEvent("IAP", 1, strStoreID, "IAP", productType);
    NewDesignEvent("Business:" + productType + ":" + strStoreID);
}

// Uses the same event name as a completed sale, told apart by s_validated "no". No business event
// is sent, so failures stay out of the revenue figures.
void cAnalyticsManager::onFailedMarketPurchase(const std::string& strID, purchasing::PurchaseFailureReason /*reason*/) {
    const cVurnStoreItem* item = KnownItem(strID);
    if (!item) return;
    crash::Sdk::LogEvent(
        "shop_iap", {{"s_product_type", ProductTypeName(*item)}, {"s_product_id", strID}, {"s_validated", "no"}});
}

void cAnalyticsManager::LogEvent(const std::string& /*name*/, const Record& /*record*/) {}

// Record values are text, so a cost of 50 is passed as "50".
void cAnalyticsManager::LogGatchaPurchase(std::int32_t gemCost) {
    LogEvent("GatchaPurchase", {{"gem_cost", std::to_string(gemCost)}});
}

// The choice is recorded as its number, so reordering eAdvertRemoval would change the meaning of
// data already gathered.
void cAnalyticsManager::LogAdvertRemovalScreen(eAdvertRemoval choice) {
    LogEvent("AdvertRemovalScreen", {{"choice", std::to_string(static_cast<std::int32_t>(choice))}});
}

void cAnalyticsManager::LogVideoUnavailable(const std::string& location) {
    LogEvent("VideoUnavailable", {{"location", location}});
}

void cAnalyticsManager::LogVideoWatched(const std::string& location) { LogEvent("VideoWatched", {{"location", location}}); }

void cAnalyticsManager::LogVideoNotComplete(const std::string& location) {
    LogEvent("VideoNotComplete", {{"location", location}});
}

void cAnalyticsManager::LogResultsScreen() { LogEvent("ResultsScreen", {}); }

void cAnalyticsManager::LogDeathType(const std::string& deathType) { LogEvent("DeathType", {{"type", deathType}}); }

void cAnalyticsManager::LogStadiumUnlock(bool purchased, const std::string& stadiumName) {
    LogEvent("StadiumUnlock", {{"purchased", purchased ? "yes" : "no"}, {"stadium", stadiumName}});
}

void cAnalyticsManager::LogCharacterUnlock() { LogEvent("CharacterUnlock", {}); }

void cAnalyticsManager::LogFreeGift() { LogEvent("FreeGift", {}); }

void cAnalyticsManager::LogFTUE_CharacterSelect(bool fromPrompt) {
    LogEvent("FTUE_CharacterSelect", {{"tutorial", fromPrompt ? "yes" : "no"}});
}

void cAnalyticsManager::LogFTUE(const std::string& popupName) { LogEvent("FTUE", {{"stage", popupName}}); }

// With bEnabled false the result is "Ignored" whatever the second flag says; with it true,
// bFollowedThrough decides between "Enabled" and "Disabled".
void cAnalyticsManager::LogNotificationsAllowed(bool bEnabled, bool bFollowedThrough) {
    if (auto* self = Running())
        self->NewDesignEvent(!bEnabled           ? "Notification:Choice:Ignored"
                             : bFollowedThrough ? "Notification:Choice:Enabled"
                                                : "Notification:Choice:Disabled");
}

void cAnalyticsManager::LogInfirstTimeNativeService() { LogEvent("firstTimeNativeService", {}); }
