// A canvas scaler for store screenshots of a fixed size: scaling with the screen size, it measures
// against the override size instead of the real screen, so the interface lays out as on that device.
#pragma once

#include "platform/engine/CanvasScaler.h"

class cScreenshotCanvasScaler : public engine::CanvasScaler {
public:
    engine::Vector2 m_OverrideScreenSize{768, 1024};

    float ScaleFor(engine::Vector2 screenSize) const override;
};
