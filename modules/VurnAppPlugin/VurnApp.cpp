#include "modules/VurnAppPlugin/VurnApp.h"

#include <chrono>

#include "game/ExecutionOrder.h"
#include "game/Managers/Main.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/localization/LocalizationManager.h"

namespace Varnel {

int VurnApp::ExecutionOrder() const { return ::ExecutionOrder::VurnApp; }

void VurnApp::Awake() {
    const auto millis = engine::Clock::Now().time_since_epoch().count() % 1000;
    engine::Random::InitState(static_cast<int>(millis < 0 ? millis + 1000 : millis));
    Main::VurnApp = this;
    m_CanAccessOSSettings = true;
    m_CultureInfo = platform::CultureInfo::CreateSpecificCulture(GetCurrentLocale()).value_or(platform::CultureInfo::InvariantCulture());
}

std::string VurnApp::GetCurrentLocale() const {
    return m_UseI2Transalation ? platform::LocalizationManager::CurrentLanguageCode() : std::string("en");
}

}  // namespace Varnel
