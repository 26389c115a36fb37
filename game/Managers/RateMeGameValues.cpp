// Hands the rate-me rules the tuning value of runs to complete before the prompt may ask.
#include "framework/Runtime/Main.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/RateMe/cRateMeRules.h"

namespace {

[[maybe_unused]] const bool g_installed = cRateMeRules::SetNumberOfRunsForRateMe([]() -> std::int32_t {
    const cTweakablesManager* tweakables = Main::TweakablesManager.get();
    return tweakables ? tweakables->m_NumberOfRunsForRateMe : 0;
});

}  // namespace
