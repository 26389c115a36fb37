// Stand-in: the platform game services as the game sees them, one agent behind this interface,
// offering only the achievement submission that the achievements save component uses.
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
};

}  // namespace Kelvane::GameServices
