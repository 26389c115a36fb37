// Lightens content for the lower quality levels, once, when created (then it disables itself): the
// object goes on LOW or below HIGH as asked; on LOW its renderer's shared material may take a
// cheaper shader (and a material-time animation on the object stops); below HIGH its renderer may
// lose its shadows.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"

class cDisableOnQuality : public engine::Component {
public:
    bool m_bDisableOnLow = false;
    bool m_bDisableOnMedium = false;
    // The shader's name; none keeps the material's.
    std::optional<std::string> m_ShaderToSwap;
    bool m_bDisableShadowsOnLowEnd = false;

    void Awake() override;
};
