// The application object: seeds the game's random generator, chooses the culture that numbers and
// dates are shown in, and (with the remote data) raises the native alerts and version prompts.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/localization/CultureInfo.h"

namespace Varnel {

class VurnApp : public engine::Component {
public:
    // Take the language from the localisation package (the default) or always use English.
    bool m_UseI2Transalation = true;

    int ExecutionOrder() const override;
    void Awake() override;

    // The localisation package's current language code, or "en" without translation.
    std::string GetCurrentLocale() const;
    const platform::CultureInfo& GetCultureInfo() const { return m_CultureInfo; }
    bool CanAccessOSSettings() const { return m_CanAccessOSSettings; }

private:
    bool m_CanAccessOSSettings = false;
    platform::CultureInfo m_CultureInfo = platform::CultureInfo::InvariantCulture();
};

}  // namespace Varnel
