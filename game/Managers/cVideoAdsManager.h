// Stand-in: the game's rewarded-video placements as names only: each placement's location and
// reward currency, as the advert library knows them. It plays no video: every attempt tells the
// player none is available, the locker game stays lost with its page usable, and a continue's
// countdown runs on.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/Managers/cGameManager.h"
#include "modules/UI/cPage.h"
#include "platform/engine/Component.h"

class cVideoAdsManager : public engine::Component {
public:
    enum class eAdType : std::int32_t {
        NONE = 0,
        CONTINUE_RUN = 1,
        DISABLE_ADS = 2,
        FREE_GEMS_POPUP = 3,
        OPEN_ANOTHER_LOCKER = 4,
        SKIP_DAILY_CHALLENGE = 5,
        REFRESH_DAILY_CHALLENGES = 6,
        PREMIUM_GACHA_SWAP = 7,
        DOUBLE_FREE_GIFT_GEMS = 8,
    };
    struct sAdsData {
        std::string m_Location;
        std::string m_Currency;
    };

    std::map<eAdType, sAdsData> m_AdsData;

    // Registers as the registry's video-ads manager and builds the placement table.
    void Awake() override;

    // Empty for a type without a placement.
    std::string GetLocation(eAdType type) const;
    std::string GetCurrency(eAdType type) const;

    // The video of the placement, entering `onSuccessState` when it rewards; with no video to show,
    // a native alert says so and the continue page's countdown (for a continue) runs again.
    void AttemptToWatchVideo(eAdType type, cGameManager::eState onSuccessState, cPage::ePage controllingPage);
};
