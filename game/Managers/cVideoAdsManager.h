// The game's rewarded-video placements: one video at a time through the advert manager, a loading
// page while it plays (until the advert reports sound), and when it ends the reward its placement
// stands for, or the placement's pages and buttons put back as they were when it paid nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/Managers/cGameManager.h"
#include "modules/UI/cPage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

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

    // Registers as the registry's video-ads manager, builds the placement table, switches its
    // per-frame work off and hides the loading page once an advert reports sound.
    void Awake() override;
    void OnDestroy() override;
    // While switched on: waits for the advert or fallback to end, then concludes the placement.
    void Update() override;

    // Empty for a type without a placement.
    std::string GetLocation(eAdType type) const;
    std::string GetCurrency(eAdType type) const;

    // Plays the placement's video, entering `onSuccessState` (unless NONE) once it rewards and
    // hiding `controllingPage` (unless NOT_SET) while it plays. With no video to show, a native
    // alert says so and the placement's pages and buttons are put back. False when the request was
    // not taken because a video already runs: the pages and buttons are then put back silently.
    bool AttemptToWatchVideo(eAdType type, cGameManager::eState onSuccessState, cPage::ePage controllingPage);
    // An advert or a fallback is active, or a placement's video runs.
    bool IsBusy() const;
    // The kind name of a type ("FREE_GEMS_POPUP"), and back; NONE for an unknown name.
    static const char* TypeName(eAdType type);
    static eAdType TypeFromName(const std::string& name);

    bool m_ViewAttempted = false;
    cGameManager::eState m_OnSuccessState = cGameManager::eState::NONE;
    eAdType m_CurrentAdType = eAdType::NONE;
    cPage::ePage m_ControllingPage = cPage::ePage::NOT_SET;
    std::map<eAdType, sAdsData> m_AdsData;

private:
    // What an unshown placement puts back: the locker's failed result and buttons, the free-gift
    // page's buttons, or the continue page's offer.
    void RestoreNotShown(eAdType type);
    void ConcludeWithoutReward();
    void ConcludeWithReward(std::int32_t reward);

    engine::Subscription m_AudioSubscription;
};
