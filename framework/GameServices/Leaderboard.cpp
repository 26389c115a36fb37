#include "framework/GameServices/Leaderboard.h"

#include <chrono>

namespace Kelvane::GameServices {

void Leaderboard::LeaderboardHasRefreshed() {
    m_LastRefreshedTimestamp = engine::Clock::UtcNow();
    ++m_TimesRefreshed;
}

bool Leaderboard::CanLeaderboardBeRefreshed() const {
    if (m_TimesRefreshed == 0) return true;
    return engine::Clock::UtcNow() - m_LastRefreshedTimestamp > std::chrono::seconds(TimeBetweenRefreshes);
}

void Leaderboard::ForceAllowRefresh() {
    // One second more than the gap: the check is strict, and "now" may not have moved by then.
    m_LastRefreshedTimestamp =
        engine::Clock::UtcNow() - std::chrono::seconds(TimeBetweenRefreshes) - std::chrono::seconds(1);
}

}  // namespace Kelvane::GameServices
