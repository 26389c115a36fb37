/*
 * Computes the pixels per canvas unit from the screen size and the scaler's mode.
 */
#include "platform/engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps a half-way match symmetric between doubling and halving.
    const float t = Mathf::Clamp01(matchWidthOrHeight);
    // With sx = 2, sy = 0.5 and t = 0.5 the logarithms 1 and -1 average to 0, giving scale 1; a
    // linear blend would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
}

}  // namespace engine
