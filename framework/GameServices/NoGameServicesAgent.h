// Stand-in: the agent in place until a platform agent registers; it answers no and does nothing.
#pragma once

#include "framework/GameServices/GameServicesAgent.h"

namespace Kelvane::GameServices {

class NoGameServicesAgent : public GameServicesAgent {
public:
    void SubmitAchievements(const std::vector<std::pair<std::string, double>>&, bool) override {}
};

}  // namespace Kelvane::GameServices
