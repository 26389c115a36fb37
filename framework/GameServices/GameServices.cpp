#include "framework/GameServices/GameServices.h"

#include "framework/GameServices/NoGameServicesAgent.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::GameServices {
namespace {

const bool g_reset = engine::StaticReset::Register([] { GameServices::SetAgent(nullptr); });

}  // namespace

GameServicesAgent& GameServices::Agent() {
    static NoGameServicesAgent none;
    return s_agent != nullptr ? *s_agent : none;
}

void GameServices::SetAgent(GameServicesAgent* agent) { s_agent = agent; }

}  // namespace Kelvane::GameServices
