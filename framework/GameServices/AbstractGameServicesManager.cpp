/*
 * Looks up boards and achievements by their position in the definition lists, and clears the
 * static events on a static reset. A derived agent fills the lists and passes the positions on to
 * its platform, so their order must match the platform's own. A result of -1 tells the caller
 * there is nothing to send.
 */
#include "framework/GameServices/AbstractGameServicesManager.h"

#include <algorithm>

#include "framework/SocialPlay/SocialPlay.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::GameServices {
namespace {

// The events are static and outlive any one component, so without this their handlers would stay
// across a reset. An event added to the class must be added to this list too.
const bool g_reset = engine::StaticReset::Register([] {
    for (auto* e : {&AbstractGameServicesManager::ExplicitSignInHintChanged,
                    &AbstractGameServicesManager::AuthenticatedSuccess, &AbstractGameServicesManager::AuthenticatedFailed,
                    &AbstractGameServicesManager::FirstEverAuthenticatedSuccess,
                    &AbstractGameServicesManager::SubmitScoreSuccess, &AbstractGameServicesManager::SubmitScoreFailed,
                    &AbstractGameServicesManager::AchievementProgressChanged,
                    &AbstractGameServicesManager::AchievementsResetSuccess,
                    &AbstractGameServicesManager::AchievementsResetFailed})
        e->Clear();
});

}  // namespace

SocialPlay::AbstractSocialPlayManager* AbstractGameServicesManager::SocialPlayManager() {
    return SocialPlay::SocialPlay::Manager();
}

int AbstractGameServicesManager::IndexOfLeaderboard(const Leaderboard* leaderboard) const {
    for (std::size_t i = 0; i < m_LeaderboardDefinitions.size(); ++i)
        if (&m_LeaderboardDefinitions[i] == leaderboard) return static_cast<int>(i);
    return -1;
}

int AbstractGameServicesManager::IndexOfLeaderboardWithName(const std::string& boardName,
                                                            std::optional<LeaderboardPlayerScope> scopeFilter) const {
    for (std::size_t i = 0; i < m_LeaderboardDefinitions.size(); ++i) {
        const Leaderboard& board = m_LeaderboardDefinitions[i];
        // With two boards named "Daily" at 0 and 1 in different scopes, no filter gives 0, while
        // the second board's scope gives 1.
        if (board.CommonName == boardName && (!scopeFilter || board.PlayerScope == *scopeFilter))
            return static_cast<int>(i);
    }
    return -1;
}

int AbstractGameServicesManager::IndexOfAchievementWithName(const std::string& name) const {
    const auto it = std::find(m_AchievementCommonNames.begin(), m_AchievementCommonNames.end(), name);
    return it == m_AchievementCommonNames.end() ? -1 : static_cast<int>(it - m_AchievementCommonNames.begin());
}

int AbstractGameServicesManager::AchievementProgressToArrays(const AchievementProgress& progress,
                                                             std::vector<int>& indices,
                                                             std::vector<double>& percentages) const {
    // Cleared first so that reused vectors hold only this call's results.
    indices.clear();
    percentages.clear();
    for (const auto& [id, percentage] : progress) {
        const int index = IndexOfAchievementWithName(id);
        // Skipping before either push keeps the arrays parallel: three entries with the middle one
        // unlisted give two indices, two percentages and a return value of 2.
        if (index < 0) continue;
        indices.push_back(index);
        percentages.push_back(percentage);
    }
    return static_cast<int>(indices.size());
}

}  // namespace Kelvane::GameServices
