// Turns content off below a quality level, once, when created: the named component when one is
// set, else its own object.
#pragma once

#include "modules/Helpers/eQualityLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class cDisableBasedOnQuality : public engine::Component {
public:
    engine::Ref<engine::Component> m_ScriptToDisable;
    eQualityLevel m_DisableBelow = eQualityLevel::LOW;

    void Awake() override;
};
