// Stand-in: the rate-me prompt, which the title may show only when it is forced (m_bForceRateMe),
// and the answer given by its buttons; no timing rules apply and nothing is kept across launches.
#pragma once

#include <cstdint>

#include "modules/RateMe/cRateMeRules.h"
#include "platform/engine/Component.h"

class cRateMeManager : public engine::Component {
public:
    enum class eRateMeStatus : std::int32_t { NOT_ASKED = -1, RATED = 0, DENIED = 1, DIDNT_LIKE = 2 };

    void Awake() override;

    // The rules for the current status, without consuming the extra condition.
    bool CanShowRateMePopup() const;
    // The same, consuming the extra condition; true means the prompt is to be shown now.
    bool TryShowRateMePopupAndClearConditions();
    bool HasRatingBeenGiven() const { return m_Status == eRateMeStatus::RATED; }
    cRateMeRules& GetRateMeRules() { return m_RateMeRules; }
    // The prompt's answers: the status becomes RATED / DENIED (no store review is opened).
    void PlayerResponse_DoRateMe();
    void PlayerResponse_DontRateMe();

    cRateMeRules m_RateMeRules;
    eRateMeStatus m_Status = eRateMeStatus::NOT_ASKED;
    // Pass the rules once, at the next chance.
    bool m_bForceRateMe = false;
};
