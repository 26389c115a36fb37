#include "modules/AdFramework/AdFrameworkInterface.h"

std::int32_t AdFrameworkInterface::GetRewardValueForLocation(const std::string&) { return 0; }

bool AdFrameworkInterface::CanShowRewardedVideo(const std::string&) { return false; }
