// The game's analytics manager, on its own object in the main scene: the game's static Log* calls
// reach the running manager, which sends the few events that reach a service (purchases, load
// time, cross-promotion videos, the new-or-updated dimension) and drops the rest.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/Analytics/AbstractAnalyticsManager.h"
#include "platform/engine/Event.h"
#include "platform/purchasing/PurchaseFailureReason.h"

class cAnalyticsManager : public Kelvane::Analytics::AbstractAnalyticsManager {
public:
    // The choice made on the advert-removal screen.
    enum class eAdvertRemoval : std::int32_t { Enable = 0, Video = 1, IAP = 2 };

    static constexpr const char* PREFS_ORIGINAL_VERSION = "prefs_original_version";

    cAnalyticsManager();
    ~cAnalyticsManager() override;

    // The running analytics manager when it is the game's own, else null.
    static cAnalyticsManager* Running() { return dynamic_cast<cAnalyticsManager*>(Instance()); }

    void Start() override;
    void OnDestroy() override;
    void OnGameAnalyticsEnabled() override;
    // "SelectLanguage:" + the device's language + ":" + the game's, after the player changed it.
    void LogSetLanguageChange() override;

    // True when this install's first version is the running one.
    bool NewUser() const { return m_NewUser; }

    // When "prefs_original_version" is absent, stores the current application version under it
    // (the scores save component calls it when its save file does not exist yet).
    static void FlagNewUser();

    // The time from launch until the main scene is up, once per launch; `firstLaunch` on the first
    // launch after installation.
    static void LogAppLoadTime(bool firstLaunch);
    // A cross-promotion video tapped at a location, and one shown there.
    static void LogCrossPromoVideoPressed(const std::string& video, const std::string& location);
    static void LogCrossPromoVideoShown(const std::string& video, const std::string& location);

    // Store events. `bVirtual`: the item was paid for with an in-game currency, so no money moved.
    void onMarketPurchase(const std::string& strID, const std::string& strStoreID, std::int32_t nAmount,
                          bool bRestored, bool bVirtual);
    void onFailedMarketPurchase(const std::string& strID, purchasing::PurchaseFailureReason reason);

    // Accepted and sent nowhere.
    static void LogGatchaPurchase(std::int32_t gemCost);
    static void LogAdvertRemovalScreen(eAdvertRemoval choice);
    static void LogVideoUnavailable(const std::string& location);
    static void LogVideoWatched(const std::string& location);
    static void LogVideoNotComplete(const std::string& location);
    static void LogResultsScreen();
    // What ended a run: the tag of the tackler.
    static void LogDeathType(const std::string& deathType);
    // A stadium unlocked by purchase (true) or for free.
    static void LogStadiumUnlock(bool purchased, const std::string& stadiumName);
    // The character-won page closed.
    static void LogCharacterUnlock();
    static void LogFreeGift();
    // The character-select page opened before the equip tutorial was done; `fromPrompt` while the
    // title's equip prompt was up.
    static void LogFTUE_CharacterSelect(bool fromPrompt);
    // A gesture on a tutorial pop-up, by the pop-up's name.
    static void LogFTUE(const std::string& popupName);
    static void LogInfirstTimeNativeService();
    // The notification choice: ignored (not enabled), or enabled and whether the system allowed it.
    static void LogNotificationsAllowed(bool bEnabled, bool bFollowedThrough);

private:
    using Record = std::map<std::string, std::string>;
    // Where the dropped events end: this game sends them nowhere.
    static void LogEvent(const std::string& name, const Record& record);

    bool m_NewUser = false;
    engine::Subscription m_PurchaseCompleted;
    engine::Subscription m_PurchaseFailed;
    engine::Subscription m_FirstAuthenticated;
    engine::Subscription m_VideoShown;
};
