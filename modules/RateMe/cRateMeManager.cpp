#include "modules/RateMe/cRateMeManager.h"

#include <chrono>

#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;
using Kelvane::Base::Runtime::KelvaneManager;
using Kelvane::Base::Runtime::PlatformUtils;

// Whole seconds since 1970-01-01 UTC, in 64 bits; the preferences keep them as 32-bit integers.
std::int64_t NowSeconds() {
    return std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()).time_since_epoch().count();
}

// The stored value, or `fallback`, which is then stored.
std::int32_t ReadOrStore(const char* key, std::int32_t fallback) {
    if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key);
    PlayerPrefs::SetInt(key, fallback);
    return fallback;
}

}  // namespace

void cRateMeManager::Awake() { Main::RateMeManager = this; }

void cRateMeManager::Start() {
    SetupRateMeManager();
    m_RateMeRules.SetupRules(NowSeconds());
    SetEnabled(false);
}

void cRateMeManager::SetupRateMeManager() {
    const std::int32_t version = KelvaneManager::P4Version();
    m_RateMeLastAsked = ReadOrStore(RateMeLastAsked, 0);
    m_RateMeVersion = ReadOrStore(RateMeP4Version, version);
    m_Status = static_cast<eRateMeStatus>(ReadOrStore(RateMeStatus, static_cast<std::int32_t>(eRateMeStatus::NOT_ASKED)));
    if (version == m_RateMeVersion) return;
    // The stored version moves only when the prompt shows, so this repeats at each start of a new
    // build until the prompt has been shown in it; the session count restarts once per build.
    m_IsAppUpdate = true;
    SetStatus(eRateMeStatus::NOT_ASKED);
    m_RateMeLastAsked = 0;
    PlayerPrefs::SetInt(RateMeLastAsked, 0);
    if (!PlayerPrefs::HasKey(RateMeUpgradeCheck) || PlayerPrefs::GetInt(RateMeUpgradeCheck) != version) {
        cRateMeRules::ResetForUpgrade(NowSeconds());
        PlayerPrefs::SetInt(RateMeUpgradeCheck, version);
    }
}

bool cRateMeManager::CheckRules(bool consume) {
    if (m_bForceRateMe) {
        m_bForceRateMe = false;
        return true;
    }
    switch (m_Status) {
        case eRateMeStatus::DENIED:
            return m_RateMeRules.PassRulesForReRequest(m_RateMeLastAsked, NowSeconds(), consume);
        case eRateMeStatus::NOT_ASKED: return m_RateMeRules.PassRulesForFirstRequest(consume);
        case eRateMeStatus::RATED:
        case eRateMeStatus::DIDNT_LIKE: break;
    }
    return false;
}

bool cRateMeManager::CanShowRateMePopup() {
    // Asking must not use up the editor's force flag: the decision that follows takes it.
    const bool forced = m_bForceRateMe;
    const bool result = CheckRules(false);
    m_bForceRateMe = forced;
    return result;
}

bool cRateMeManager::TryShowRateMePopupAndClearConditions() {
    if (!CheckRules(true)) return false;
    m_RateMeLastAsked = static_cast<std::int32_t>(NowSeconds());
    m_RateMeVersion = KelvaneManager::P4Version();
    PlayerPrefs::SetInt(RateMeLastAsked, m_RateMeLastAsked);
    PlayerPrefs::SetInt(RateMeP4Version, m_RateMeVersion);
    m_IsAppUpdate = false;
    return true;
}

void cRateMeManager::SetStatus(eRateMeStatus status) {
    m_Status = status;
    PlayerPrefs::SetInt(RateMeStatus, static_cast<std::int32_t>(status));
}

void cRateMeManager::PlayerResponse_DoRateMe() {
    SetStatus(eRateMeStatus::RATED);
    if (Main::AdFrameworkManager && Main::AdFrameworkManager->GetInterstitialBlockTime() < kInterstitialBlockAfterRating)
        Main::AdFrameworkManager->SetInterstitialBlockTime(kInterstitialBlockAfterRating);
    const std::string link = PlatformUtils::AppInStoreURL();
    if (!link.empty()) PlatformUtils::OpenURL(link);
}

void cRateMeManager::PlayerResponse_DontRateMe() { SetStatus(eRateMeStatus::DENIED); }

void cRateMeManager::PlayerResponse_DidntLike() { SetStatus(eRateMeStatus::DIDNT_LIKE); }
