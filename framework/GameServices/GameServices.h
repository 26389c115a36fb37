// The static facade of the platform game services: the current agent (the null agent until a
// platform agent registers), the actions waiting for that agent, and the facade's names.
#pragma once

#include <functional>
#include <vector>

#include "framework/GameServices/GameServicesAgent.h"

namespace Kelvane::SocialPlay {
class IService;
}

namespace Kelvane::GameServices {

class GameServices {
public:
    static constexpr const char* AutoGetFriends = "gameservices.auto.getfriends";
    static constexpr const char* AutoGetScores = "gameservices.auto.getscores";
    static constexpr const char* TimeOutPeriod = "gameservices.timeoutperiod";
    static constexpr const char* GameCenterSocialName = "GameCenter";
    static constexpr const char* GooglePlaySocialName = "GooglePlay";

    static GameServicesAgent& Agent();
    static bool AgentSet() { return s_agent != nullptr; }
    // Registers the platform agent once for the run and runs the waiting actions in order; a second
    // registration throws std::logic_error and leaves the first agent.
    static void SetAgent(GameServicesAgent& agent);
    // Runs the action now when an agent is set, else when one registers.
    static void DoAfterAgentIsSet(std::function<void()> action);
    // The game services as an identity service of the social-player registry.
    static SocialPlay::IService& SocialPlayAdapter();

private:
    friend struct GameServicesReset;
    static inline GameServicesAgent* s_agent = nullptr;
    static inline std::vector<std::function<void()>> s_waitingList;
};

}  // namespace Kelvane::GameServices
