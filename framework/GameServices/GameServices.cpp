/*
 * Keeps the one agent pointer behind the facade and a queue of actions for callers that come
 * before it is set. Until then Agent returns a shared do-nothing object; once SetAgent stores a
 * pointer it drains the queue, and later actions run directly. A registered reset hook clears
 * both.
 */
#include "framework/GameServices/GameServices.h"

#include <stdexcept>
#include <utility>

#include "framework/GameServices/GameServicesSocialService.h"
#include "framework/GameServices/NoGameServicesAgent.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::GameServices {

struct GameServicesReset {
    static void Run() {
        GameServices::s_agent = nullptr;
        GameServices::s_waitingList.clear();
    }
};

namespace {

const bool g_reset = engine::StaticReset::Register([] { GameServicesReset::Run(); });

}  // namespace

GameServicesAgent& GameServices::Agent() {
    static NoGameServicesAgent none;
    return s_agent != nullptr ? *s_agent : none;
}

void GameServices::SetAgent(GameServicesAgent& agent) {
    if (AgentSet()) throw std::logic_error("More than 1 attempt to register an agent for game services");
    // The facade does not own the agent, so the object must outlive its registration.
    s_agent = &agent;
    // An action may queue another; it runs at once, since the agent is set by now.
    auto waiting = std::exchange(s_waitingList, {});
    for (auto& action : waiting) action();
}

SocialPlay::IService& GameServices::SocialPlayAdapter() {
    static GameServicesSocialService adapter;
    return adapter;
}

void GameServices::DoAfterAgentIsSet(std::function<void()> action) {
    if (AgentSet())
        action();
    else
        s_waitingList.push_back(std::move(action));
}

}  // namespace Kelvane::GameServices
