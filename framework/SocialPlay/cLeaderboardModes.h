// One leaderboard configured on the social-player registry.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvane::SocialPlay {

struct cLeaderboardModes {
    std::string m_LeaderboardName;
    bool m_IsWeeklyTournament = false;
    std::int32_t m_HistoryLength = 1;
    std::int32_t ShowWeeklyLeaderboardIndex = -1;

    // Weekly slots kept; 1 for any stored value below 2.
    std::int32_t HistoryLength() const { return m_HistoryLength < 2 ? 1 : m_HistoryLength; }
};

}  // namespace Kelvane::SocialPlay
