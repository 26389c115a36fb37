// The engine's quality presets, chosen by index: each sets the render scale, the main light's shadow
// cascades, the colour-grading mode and anti-aliasing. The project data fills the list; the renderers
// read the current preset every frame.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ColourGradingMode { LowDynamicRange = 0, HighDynamicRange = 1, Disabled = 128 };

struct QualityPreset {
    std::string name;
    float renderScale = 1;
    // 0: no shadows.
    int shadowCascades = 2;
    ColourGradingMode colourGrading = ColourGradingMode::LowDynamicRange;
    // Multisample count; 1 or less: none.
    int antiAliasing = 1;
};

class QualitySettings {
public:
    static void SetPresets(std::vector<QualityPreset> presets);
    static const std::vector<QualityPreset>& presets();
    // False, changing nothing, when no preset has that index. Expensive changes (anti-aliasing) are
    // applied only when asked.
    static bool SetQualityLevel(int index, bool applyExpensiveChanges);
    // -1 before any level is set.
    static int GetQualityLevel();
    // The current preset, or the defaults before any level is set.
    static const QualityPreset& current();
};

}  // namespace engine
