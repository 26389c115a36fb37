// The platform game services (sign-in, leaderboards, achievements) as the game sees them: one agent
// behind this interface, reached through GameServices::Agent. Boards are named by CommonName;
// achievements by their ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/GameServices/Leaderboard.h"

namespace Kelvane::GameServices {

// Achievement id -> percentage (0 to 100), in the caller's order.
using AchievementProgress = std::vector<std::pair<std::string, double>>;

class GameServicesAgent {
public:
    virtual ~GameServicesAgent() = default;

    // The platform service's name ("GooglePlay", "GameCenter"), compared by the screens.
    virtual std::string SocialName() const = 0;
    virtual bool OfferExplicitSignIn() const = 0;
    // Whether the player should be offered an explicit sign-in: offered and not signed in.
    virtual bool ExplicitSignInHint() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool IsBusy() const = 0;
    virtual void DoLogInButtonAction() = 0;
    virtual void DoLogOutButtonAction() = 0;
    virtual void ShowGame() = 0;
    // No name: every board.
    virtual void ShowLeaderboard(const std::optional<std::string>& leaderboard) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ClearAllLoadedLeaderboards() = 0;
    virtual void ClearGlobalLoadedLeaderboards() = 0;
    virtual void ClearLoadedLeaderboard(const std::string& boardName, bool reload) = 0;
    // The agent keeps the board; null when it defines none by that name (and scope, when given).
    virtual Leaderboard* GetLeaderboardWithName(const std::string& boardName,
                                                std::optional<LeaderboardPlayerScope> scopeFilter = std::nullopt) = 0;
    virtual void GetLeaderboardScores(Leaderboard* leaderboard) = 0;
    virtual void SubmitScore(const std::string& boardName, std::int32_t score, std::int32_t additionalData) = 0;
    virtual void CreateLeaderboardChallenge(Leaderboard* leaderboard, const std::string& message) = 0;
    virtual void SubmitAchievement(const std::string& achievementId, double percentageComplete,
                                   bool showNotification) = 0;
    virtual void SubmitAchievements(const AchievementProgress& achievementProgress, bool showNotification) = 0;
    virtual void ResetAchievements() = 0;
};

}  // namespace Kelvane::GameServices
