// Stand-in: the game's analytics events, accepted and sent nowhere; FlagNewUser still records the
// original version, and the app's load time is written to the log.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Analytics/AbstractAnalyticsManager.h"

class cAnalyticsManager : public Kelvane::Analytics::AbstractAnalyticsManager {
public:
    // The choice made on the advert-removal screen.
    enum class eAdvertRemoval : std::int32_t { Enable = 0, Video = 1, IAP = 2 };

    static constexpr const char* PREFS_ORIGINAL_VERSION = "prefs_original_version";

    // The running analytics manager when it is the game's own, else null.
    static cAnalyticsManager* Running() { return dynamic_cast<cAnalyticsManager*>(Instance()); }

    // When "prefs_original_version" is absent, stores the current application version under it
    // (the scores save component calls it when its save file does not exist yet).
    static void FlagNewUser();

    // The time from launch until the main scene is up, once per launch; `firstLaunch` on the first
    // launch after installation.
    static void LogAppLoadTime(bool firstLaunch);
    static void LogResultsScreen();
    static void LogAdvertRemovalScreen(eAdvertRemoval choice);
    // What ended a run: the tag of the tackler.
    static void LogDeathType(const std::string& deathType);
    // A stadium unlocked by purchase (true) or for free.
    static void LogStadiumUnlock(bool purchased, const std::string& stadiumName);
    // A gesture on a tutorial pop-up, by the pop-up's name.
    static void LogFTUE(const std::string& popupName);
    // The character-select page opened before the equip tutorial was done; `fromPrompt` while the
    // title's equip prompt was up.
    static void LogFTUE_CharacterSelect(bool fromPrompt);
    // The character-won page closed.
    static void LogCharacterUnlock();
    static void LogFreeGift();
    // The notification choice: ignored (not enabled), or enabled and whether the system allowed it.
    static void LogNotificationsAllowed(bool bEnabled, bool bFollowedThrough);
    // A capsule draw paid with gems.
    static void LogGatchaPurchase(std::int32_t gemCost);
    // A cross-promotion video tapped at a location.
    static void LogCrossPromoVideoPressed(const std::string& video, const std::string& location);
};
