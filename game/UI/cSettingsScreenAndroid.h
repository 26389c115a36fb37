// The twin of the settings page that the title opens; it behaves as cSettingsScreen and registers
// in its own place of the registry, where the haptic button reaches it.
#pragma once

#include "game/UI/cSettingsScreen.h"

class cSettingsScreenAndroid : public cSettingsScreen {
public:
    void OnAwake() override;
};
