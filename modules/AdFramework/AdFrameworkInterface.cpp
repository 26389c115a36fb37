#include "modules/AdFramework/AdFrameworkInterface.h"

#include "platform/engine/Log.h"

std::int32_t AdFrameworkInterface::GetRewardValueForLocation(const std::string&) { return 0; }

void AdFrameworkInterface::ShowNetworkStatus() { engine::Log::Info("AdFrameworkInterface: no advert library, no network status"); }
