// Stand-in: the platform game services as the game sees them, one agent behind this interface,
// offering the achievement submission that the achievements save component uses, and the service's
// name and sign-in hint that the sign-in controls read (no name and no hint unless an agent says so),
// and the sign-in, leaderboard and achievement calls of the buttons (logged out, no boards, no views).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvane::GameServices {

class GameServicesAgent {
public:
    virtual ~GameServicesAgent() = default;
    // Achievement id -> percentage (0 to 100), in the caller's order.
    virtual void SubmitAchievements(const std::vector<std::pair<std::string, double>>& achievementProgress,
                                    bool showNotification) = 0;
    // The platform service's name ("GooglePlay", "GameCenter"), compared by the screens.
    virtual std::string SocialName() const { return ""; }
    // Whether the player should be offered an explicit sign-in: offered and not signed in.
    virtual bool ExplicitSignInHint() const { return false; }

    // A board as the service names it; CommonName is empty when the service gave it none.
    struct Leaderboard {
        std::string CommonName;
    };
    virtual bool IsLoggedIn() const { return false; }
    virtual void DoLogInButtonAction() {}
    virtual void DoLogOutButtonAction() {}
    virtual std::optional<Leaderboard> GetLeaderboardWithName(const std::string& /*name*/) const {
        return std::nullopt;
    }
    virtual void ShowLeaderboard(const std::string& /*commonName*/) {}
    virtual void ShowAchievements() {}
};

}  // namespace Kelvane::GameServices
