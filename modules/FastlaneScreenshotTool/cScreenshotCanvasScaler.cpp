/*
 * Works out the interface scale from the ratio of the override size to the reference resolution,
 * per axis, then combines the two ratios by the match mode.
 */
#include "modules/FastlaneScreenshotTool/cScreenshotCanvasScaler.h"

#include <algorithm>
#include <cmath>

float cScreenshotCanvasScaler::ScaleFor(engine::Vector2 screenSize) const {
    // Zero or negative sizes would break the divisions and logarithms below, so they use the base
    // class's rule.
    if (uiScaleMode != engine::CanvasScaleMode::ScaleWithScreenSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0 || m_OverrideScreenSize.x <= 0 || m_OverrideScreenSize.y <= 0)
        return CanvasScaler::ScaleFor(screenSize);
    const float x = m_OverrideScreenSize.x / referenceResolution.x, y = m_OverrideScreenSize.y / referenceResolution.y;
    // The screenshot tool's own rule: expand takes the larger ratio, shrink the smaller.
    switch (screenMatchMode) {
        case engine::ScreenMatchMode::Expand: return std::max(x, y);
        case engine::ScreenMatchMode::Shrink: return std::min(x, y);
        case engine::ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float t = engine::Mathf::Clamp01(matchWidthOrHeight);
    // Blending the logarithms lets opposite ratios cancel: 0.5 and 2 at t = 0.5 give 1, where a
    // plain average gives 1.25.
    return std::exp2(std::log2(x) + (std::log2(y) - std::log2(x)) * t);
}
