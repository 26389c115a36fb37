// The platform game service's global board: the service's best players in its order, the local
// player moved up among them by their own best, or shown alone while the service lists nobody.
#pragma once

#include <string>

#include "modules/Social/cLeaderboardDisplay.h"

namespace Varnel::VNSocial {

class cLeaderboardDisplay_GlobalNative : public cLeaderboardDisplay {
public:
    bool m_bNeedToAddMeAtEnd = false;
    // The board the local player's own score is copied from; empty: none is copied.
    std::string m_GetMyHighscoreFromLeaderboardName = "Main";

    void RequestRefresh(bool force) override;
    void RefreshLeaderboard() override;
    void PopulateLeaderboard(std::int32_t numDisplayItemsNeeded) override;
};

}  // namespace Varnel::VNSocial
