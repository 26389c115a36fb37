#include "game/Scenes/QualityPresets.h"

#include "platform/engine/QualitySettings.h"

void InstallQualityPresets() {
    using engine::ColourGradingMode;
    using engine::QualityPreset;
    engine::QualitySettings::SetPresets({
        QualityPreset{"Very Low", 0.5f, 0, ColourGradingMode::Disabled, 1},
        QualityPreset{"Low", 0.7f, 0, ColourGradingMode::Disabled, 1},
        QualityPreset{"Medium", 1.0f, 1, ColourGradingMode::LowDynamicRange, 1},
        // The game's levels: a slow phone draws fewer pixels, no shadows and no grading.
        QualityPreset{"LOW", 0.7f, 0, ColourGradingMode::Disabled, 1},
        QualityPreset{"MEDIUM", 1.0f, 1, ColourGradingMode::LowDynamicRange, 1},
        QualityPreset{"HIGH", 1.0f, 2, ColourGradingMode::LowDynamicRange, 1},
    });
}
