// Stand-in: the quality level in force and the one chosen on the settings page, applied when the
// page closes; a level changes nothing in the rendering but has the page manager recalculate its
// borders. The native resolution is the screen's size when the manager wakes.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class cQualityManager : public engine::Component {
public:
    enum class eQuality : std::int32_t { LOW = 0, MEDIUM = 1, HIGH = 2 };

    void Awake() override;

    // Also has the page manager, when there is one, recalculate its screen borders.
    void SetQualityLevel(eQuality quality);
    eQuality GetQualityLevel(bool deferred) const { return deferred ? m_DeferredQuality : m_CurrentQuality; }
    // The level chosen on the settings page, applied when the page closes.
    void SetQualityLevelDeferred(eQuality quality) { m_DeferredQuality = quality; }

    eQuality m_CurrentQuality = eQuality::HIGH;
    eQuality m_DeferredQuality = eQuality::HIGH;
    // The display's own size in pixels, before any render scale.
    engine::Vector2 m_NativeResolution{};
};
