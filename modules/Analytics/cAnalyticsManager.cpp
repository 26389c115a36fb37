#include "modules/Analytics/cAnalyticsManager.h"

#include <string>
#include "framework/Runtime/KelvaneManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

void cAnalyticsManager::FlagNewUser() {
    if (!engine::PlayerPrefs::HasKey(PREFS_ORIGINAL_VERSION)) {
        engine::PlayerPrefs::SetString(PREFS_ORIGINAL_VERSION, Kelvane::Base::Runtime::KelvaneManager::BuildVersion());
    }
}

void cAnalyticsManager::LogAppLoadTime(bool firstLaunch) {
    engine::Log::Info("App load time: " + std::to_string(engine::Time::realtimeSinceStartup()) + " s" +
                      (firstLaunch ? " (first launch)" : ""));
}

void cAnalyticsManager::LogResultsScreen() {}

void cAnalyticsManager::LogAdvertRemovalScreen(eAdvertRemoval /*choice*/) {}

void cAnalyticsManager::LogDeathType(const std::string& /*deathType*/) {}

void cAnalyticsManager::LogStadiumUnlock(bool /*purchased*/, const std::string& /*stadiumName*/) {}

void cAnalyticsManager::LogFTUE(const std::string& /*popupName*/) {}

void cAnalyticsManager::LogFTUE_CharacterSelect(bool /*fromPrompt*/) {}

void cAnalyticsManager::LogCharacterUnlock() {}

void cAnalyticsManager::LogFreeGift() {}

void cAnalyticsManager::LogNotificationsAllowed(bool /*bEnabled*/, bool /*bFollowedThrough*/) {}

void cAnalyticsManager::LogGatchaPurchase(std::int32_t /*gemCost*/) {}

void cAnalyticsManager::LogCrossPromoVideoPressed(const std::string& /*video*/, const std::string& /*location*/) {}
