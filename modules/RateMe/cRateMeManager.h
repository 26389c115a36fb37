// The rate-me prompt: keeps the player's answer and when, and in which build, it last asked; its
// rules decide whether asking is allowed now. A player who agrees gets the store page and a break
// from interstitial adverts.
#pragma once

#include <cstdint>

#include "modules/RateMe/cRateMeRules.h"
#include "platform/engine/Component.h"

class cRateMeManager : public engine::Component {
public:
    enum class eRateMeStatus : std::int32_t { NOT_ASKED = -1, RATED = 0, DENIED = 1, DIDNT_LIKE = 2 };

    static constexpr const char* RateMeLastAsked = "RateMeLastAsked";
    static constexpr const char* RateMeP4Version = "RateMeP4Version";
    static constexpr const char* RateMeStatus = "RateMeStatus";
    static constexpr const char* RateMeUpgradeCheck = "RateMeUpgradeCheck";
    // An agreeing player sees no interstitial for at least this long.
    static constexpr std::int32_t kInterstitialBlockAfterRating = 30;

    void Awake() override;
    void Start() override;

    // The rules for the current status, without consuming the extra condition.
    bool CanShowRateMePopup();
    // The same, consuming the extra condition; true means the prompt is to be shown now and has been
    // recorded.
    bool TryShowRateMePopupAndClearConditions();
    bool HasRatingBeenGiven() const { return m_Status == eRateMeStatus::RATED; }
    cRateMeRules& GetRateMeRules() { return m_RateMeRules; }
    void PlayerResponse_DoRateMe();
    void PlayerResponse_DontRateMe();
    void PlayerResponse_DidntLike();

    cRateMeRules m_RateMeRules;
    std::int32_t m_RateMeVersion = 0;
    eRateMeStatus m_Status = eRateMeStatus::NOT_ASKED;
    std::int32_t m_RateMeLastAsked = 0;
    bool m_IsAppUpdate = false;
    // Pass the rules once, at the next chance.
    bool m_bForceRateMe = false;

private:
    void SetupRateMeManager();
    bool CheckRules(bool consume);
    void SetStatus(eRateMeStatus status);
};
