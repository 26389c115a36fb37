// Stand-in: the quality level in force and the one chosen on the settings page, applied when the
// page closes; a level changes nothing in the rendering.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class cQualityManager : public engine::Component {
public:
    enum class eQuality : std::int32_t { LOW = 0, MEDIUM = 1, HIGH = 2 };

    void Awake() override;

    void SetQualityLevel(eQuality quality);
    eQuality GetQualityLevel(bool deferred) const { return deferred ? m_DeferredQuality : m_CurrentQuality; }

    eQuality m_CurrentQuality = eQuality::HIGH;
    eQuality m_DeferredQuality = eQuality::HIGH;
};
