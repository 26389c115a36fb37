// Tells the widgets the game's values: the run data's high score at the run's start, the rate-me
// reward tuning value, the advert library's reward for the free-gems and advert-removal placements,
// and the quality level in force, each while its manager lives.
#include "framework/Runtime/Main.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cQualityManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Managers/cVideoAdsManager.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/UI/UIGameValues.h"

namespace {

std::int32_t VideoReward(cVideoAdsManager::eAdType type) {
    const cVideoAdsManager* ads = Main::VideoAdsManager.get();
    return ads ? AdFrameworkInterface::GetRewardValueForLocation(ads->GetLocation(type)) : 0;
}

const bool g_registered = UIGameValues::SetSource({
    .lastHighscore = []() -> std::int32_t {
        const cGameManager* game = Main::GameManager.get();
        return game && game->m_RunData ? game->m_RunData->m_nLastHighscore : 0;
    },
    .rateMeRewardAmount = []() -> std::int32_t {
        const cTweakablesManager* tweakables = Main::TweakablesManager.get();
        return tweakables ? tweakables->m_RateMeRewardAmount : 0;
    },
    .freeGemsVideoReward = [] { return VideoReward(cVideoAdsManager::eAdType::FREE_GEMS_POPUP); },
    .disableAdsVideoReward = [] { return VideoReward(cVideoAdsManager::eAdType::DISABLE_ADS); },
    .qualityLevel = []() -> std::optional<std::int32_t> {
        const cQualityManager* quality = Main::QualityManager.get();
        if (!quality) return std::nullopt;
        return static_cast<std::int32_t>(quality->GetQualityLevel(false));
    },
});

}  // namespace
