// Stand-in: the social-network SDK's start-up calls. Initialisation completes on the next frame's
// start, on the main thread; every call is recorded in device/social.jsonl.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace social {

class Sdk {
public:
    // `onInitComplete` runs once initialisation has finished; `onHideUnity` is kept for the SDK's
    // own overlays, which the stand-in never shows.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static bool IsInitialized();
    static void ActivateApp();
    static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
    static void SetAutoLogAppEventsEnabled(bool enabled);

    static void Reset();
};

}  // namespace social
