#include "modules/AdFramework/AdFrameworkInterface.h"

#include "platform/engine/Log.h"

std::int32_t AdFrameworkInterface::GetRewardValueForLocation(const std::string&) { return 0; }

bool AdFrameworkInterface::CanShowRewardedVideo(const std::string&) { return false; }

void AdFrameworkInterface::ShowNetworkStatus() { engine::Log::Info("AdFrameworkInterface: no advert library, no network status"); }
