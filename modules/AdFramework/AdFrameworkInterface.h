// Stand-in: the bridge to the native advert library, as far as the texts that quote a reward need
// it: the reward value of a placement, which is 0 while no advert library answers, whether a rewarded
// video can be shown, which it cannot, and the debug status view, which logs.
#pragma once

#include <cstdint>
#include <string>

class AdFrameworkInterface {
public:
    static std::int32_t GetRewardValueForLocation(const std::string& location);
    static bool CanShowRewardedVideo(const std::string& location);
    // The debug view of the advert networks' status; without a library it logs that there is none.
    static void ShowNetworkStatus();
};
