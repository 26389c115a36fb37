/*
 * Hooks the start-up component into the engine's launch and starts the analytics service when
 * asked. Static registrations queue the component before the first scene and reset the state;
 * Initialise is called separately, looks up both keys and tells listeners.
 */
#include "framework/Analytics/GAInit.h"

#include "framework/Runtime/KelvaneManager.h"
#include "platform/analytics/sdk/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeInitialize.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Analytics {
namespace {

using Kelvane::Base::Runtime::KelvaneManager;

[[maybe_unused]] const bool reset = engine::StaticReset::Register([] { GAInit::ResetStatics(); });
[[maybe_unused]] const bool queued = engine::RuntimeInitialize::Register(
    engine::RuntimeInitializeLoadType::BeforeSceneLoad, [] { GAInit::AddToKelvaneManager(); });

// An empty value counts as missing, so both cases lead to the warning in Initialise. The result
// points into the settings, so use it before they change.
const std::string* Setting(const char* name) {
    const auto& settings = KelvaneManager::Settings();
    const auto it = settings.find(name);
    return it == settings.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

void GAInit::AddToKelvaneManager() { KelvaneManager::AddComponentOnStart<GAInit>(kChildName); }

void GAInit::Initialise() {
    analytics::GameAnalytics::Setup();
    const std::string* gameKey = Setting(kGameKeySetting);
    const std::string* secretKey = Setting(kSecretKeySetting);
    if (gameKey && secretKey)
        analytics::GameAnalytics::Initialize(*gameKey, *secretKey);
    else
        engine::Log::Warning(std::string("The analytics keys are missing (") + kGameKeySetting + ", " +
                             kSecretKeySetting + "): the analytics service runs without them");
    // Set before the event, so a listener that asks IsInitialised already gets true.
    s_initialised = true;
    Initialised.Raise(true);
}

// Drops the listeners too; they must subscribe again after a reset.
void GAInit::ResetStatics() {
    s_initialised = false;
    Initialised.Clear();
}

}  // namespace Kelvane::Analytics
