// The quality level: one of three, mapped onto the engine's quality presets 3..5 and a frame rate,
// remembered in the preferences. The level chosen on the settings page waits as the deferred level
// until the page has closed.
#pragma once

#include <cstdint>

#include "modules/Helpers/eQualityLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class cQualityManager : public engine::Component {
public:
    using eQuality = eQualityLevel;

    int ExecutionOrder() const override;
    // Registers, records the resolutions and applies the stored level (clamped to 0..2), MEDIUM
    // when none is stored.
    void Awake() override;

    // Applies the level: its engine preset with the expensive changes, 30 fps on LOW and 60 else, the
    // preference written and committed, the page manager's borders recalculated. A preset missing
    // from the project data is logged and the current level kept.
    void SetQualityLevel(eQuality quality);
    eQuality GetQualityLevel(bool deferred) const { return deferred ? m_DeferredQuality : m_CurrentQuality; }
    void SetQualityLevelDeferred(eQuality quality) { m_DeferredQuality = quality; }
    // Applies the deferred level when it differs from the current one.
    void UpdateDeferredQuality();
    void SetupDefaultQuality() { SetQualityLevel(eQuality::MEDIUM); }

    static const char* QualityName(eQuality quality);
    // The engine preset index of a level.
    static int PresetIndex(eQuality quality) { return static_cast<int>(quality) + 3; }

    eQuality m_CurrentQuality = eQuality::HIGH;
    eQuality m_DeferredQuality = eQuality::HIGH;
    // The screen's size when the manager was created.
    engine::Vector2 m_OriginalResolution{};
    // The display's own size in pixels (the window's decor view), before any render scale.
    engine::Vector2 m_NativeResolution{};
};
