// Stand-in: the friends' leaderboard list, answering where it placed the local player; it lists
// nobody, so the player is never placed.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Varnel::VNSocial {

class cLeaderboardDisplay : public engine::Component {
public:
    enum class eLeaderboardDisplayType : std::int32_t { ALL_TIME_HIGHSCORES = 0, WEEKLY_SCORES = 1 };

    // The local player's row index, -1 while not placed, and the score that row shows.
    std::int32_t m_MyPosition = -1;
    std::int32_t m_MyScore = 0;
};

}  // namespace Varnel::VNSocial
