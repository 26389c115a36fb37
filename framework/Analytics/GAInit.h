// The analytics service's start-up component, made by the framework root on its child
// "GameAnalytics" before the first scene. Starting the service reads its two keys from the build
// settings (filled from the environment or the secrets file); the keys never reach a log line.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Kelvane::Analytics {

class GAInit : public engine::Component {
public:
    static constexpr const char* kChildName = "GameAnalytics";
    static constexpr const char* kGameKeySetting = "gameanalytics.gamekey";
    static constexpr const char* kSecretKeySetting = "gameanalytics.secretkey";

    // Queues the component on the framework root (a static registration runs it before the first
    // scene loads).
    static void AddToKelvaneManager();

    // Starts the analytics service: its own set-up, then the native start with both keys when the
    // build has both; without them one warning is logged. Either way the service counts as
    // initialised and Initialised is raised with true.
    static void Initialise();
    static bool IsInitialised() { return s_initialised; }

    static inline engine::Event<bool> Initialised;

    static void ResetStatics();

private:
    static inline bool s_initialised = false;
};

}  // namespace Kelvane::Analytics
