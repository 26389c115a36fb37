// The static facade of the platform game services: the current agent, the null agent until a
// platform agent registers.
#pragma once

#include "framework/GameServices/GameServicesAgent.h"

namespace Kelvane::GameServices {

class GameServices {
public:
    static GameServicesAgent& Agent();
    // A platform agent registers itself; null goes back to the null agent.
    static void SetAgent(GameServicesAgent* agent);
    static bool AgentSet() { return s_agent != nullptr; }

private:
    static inline GameServicesAgent* s_agent = nullptr;
};

}  // namespace Kelvane::GameServices
