#include "game/Managers/cVideoAdsManager.h"

#include "framework/Runtime/Main.h"
#include "game/UI/cContinueScreen.h"
#include "game/UI/cLockerManager.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UI/cUIManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"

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

void cVideoAdsManager::AttemptToWatchVideo(eAdType type, cGameManager::eState, cPage::ePage) {
    if (Main::VurnApp)
        Main::VurnApp->ShowNativeAlert(Varnel::VurnApp::eNativeMessageType::NATIVE_MESSAGE_STANDARD,
                                       ScriptLocalization::UI_Video::UnavailableTitle(),
                                       ScriptLocalization::UI_Video::UnavailableDescription(),
                                       ScriptLocalization::UI_General::OKButton());
    if (Main::UIManager && Main::UIManager->IsPageActive(cPage::ePage::LOCKER_SCREEN) && Main::LockerManager) {
        Main::LockerManager->SetupResults(cLockerManager::eResultsState::FAILED);
        if (cPage* page = Main::UIManager->TryGetPage(cPage::ePage::LOCKER_SCREEN)) page->SetButtonsInteractable(true);
        return;
    }
    if (type == eAdType::CONTINUE_RUN && Main::GameManager && Main::GameManager->m_ContinueScreen)
        Main::GameManager->m_ContinueScreen->m_bActive = true;
}
