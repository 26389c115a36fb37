#include "modules/Analytics/cAnalyticsManager.h"

#include "framework/Runtime/KelvaneManager.h"
#include "platform/engine/PlayerPrefs.h"

void cAnalyticsManager::FlagNewUser() {
    if (!engine::PlayerPrefs::HasKey(PREFS_ORIGINAL_VERSION)) {
        engine::PlayerPrefs::SetString(PREFS_ORIGINAL_VERSION, Kelvane::Base::Runtime::KelvaneManager::BuildVersion());
    }
}

void cAnalyticsManager::LogResultsScreen() {}

void cAnalyticsManager::LogAdvertRemovalScreen(eAdvertRemoval /*choice*/) {}

void cAnalyticsManager::LogDeathType(const std::string& /*deathType*/) {}

void cAnalyticsManager::LogStadiumUnlock(bool /*purchased*/, const std::string& /*stadiumName*/) {}
