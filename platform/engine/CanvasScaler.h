// How a canvas's units relate to screen pixels: one to one (times a constant), or scaled so that a
// reference resolution fits the screen, matching its width, its height or a blend (in log space),
// or expanding (the whole reference stays visible) or shrinking (the reference fills the screen).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize only
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height

    // Screen pixels per canvas unit on a screen of that size.
    virtual float ScaleFor(Vector2 screenSize) const;
};

}  // namespace engine
