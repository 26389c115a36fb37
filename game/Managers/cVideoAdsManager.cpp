#include "game/Managers/cVideoAdsManager.h"

#include "framework/Runtime/Main.h"
#include "platform/engine/Log.h"

void cVideoAdsManager::Awake() {
    Main::VideoAdsManager = this;
    m_AdsData = {
        {eAdType::NONE, {"", ""}},
        {eAdType::CONTINUE_RUN, {"ContinueRun", "ContinueRun"}},
        {eAdType::DISABLE_ADS, {"AdsPopup", "DisableAds"}},
        {eAdType::FREE_GEMS_POPUP, {"FreeGemsPopup", "FreeGems"}},
        {eAdType::OPEN_ANOTHER_LOCKER, {"OpenAnotherLocker", "OpenAnotherLocker"}},
        {eAdType::SKIP_DAILY_CHALLENGE, {"SkipDailyChallenge", "SkipDailyChallenge"}},
        {eAdType::REFRESH_DAILY_CHALLENGES, {"RefreshDailyChallenges", "RefreshDailyChallenges"}},
        {eAdType::PREMIUM_GACHA_SWAP, {"PremiumGachaSwap", "PremiumGachaSwap"}},
        {eAdType::DOUBLE_FREE_GIFT_GEMS, {"DoubleFreeGiftGems", "DoubleFreeGiftGems"}},
    };
}

std::string cVideoAdsManager::GetLocation(eAdType type) const {
    const auto it = m_AdsData.find(type);
    return it != m_AdsData.end() ? it->second.m_Location : std::string();
}

std::string cVideoAdsManager::GetCurrency(eAdType type) const {
    const auto it = m_AdsData.find(type);
    return it != m_AdsData.end() ? it->second.m_Currency : std::string();
}

void cVideoAdsManager::AttemptToWatchVideo(eAdType type, cGameManager::eState /*onSuccessState*/,
                                           cPage::ePage /*controllingPage*/) {
    engine::Log::Info("cVideoAdsManager: no video available for " + GetLocation(type));
}
