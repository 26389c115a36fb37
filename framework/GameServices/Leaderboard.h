// One leaderboard as the platform game services define it, with the refresh throttle that keeps
// the leaderboard widgets from asking the service too often.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Clock.h"

namespace Kelvane::GameServices {

enum class LeaderboardPlayerScope { CollectionFriendsOnly = 0, CollectionGlobal = 1 };
enum class LeaderboardTimeScope { ScopeToday = 0, ScopeThisWeek = 1, ScoreAllTime = 2 };

class Leaderboard {
public:
    std::string CommonName;
    LeaderboardPlayerScope PlayerScope = LeaderboardPlayerScope::CollectionFriendsOnly;
    LeaderboardTimeScope TimeScope = LeaderboardTimeScope::ScopeToday;
    std::int32_t TimeBetweenRefreshes = 0;

    std::int32_t m_TimesRefreshed = 0;
    engine::TimePoint m_LastRefreshedTimestamp{};

    void LeaderboardHasRefreshed();
    // Never refreshed, or strictly more than TimeBetweenRefreshes seconds since the last refresh.
    bool CanLeaderboardBeRefreshed() const;
    // Moves the last refresh back far enough that the next check passes.
    void ForceAllowRefresh();
};

}  // namespace Kelvane::GameServices
