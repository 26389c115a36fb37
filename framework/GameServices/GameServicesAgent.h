// Stand-in: the platform game services as the game sees them, one agent behind this interface,
// offering the achievement submission that the achievements save component uses, and the service's
// name, sign-in hint and sign-in state that the sign-in controls read (no name, no hint and signed
// out unless an agent says so).
#pragma once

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
    // The player is signed in to the platform service.
    virtual bool IsLoggedIn() const { return false; }
};

}  // namespace Kelvane::GameServices
