// The project's quality presets, by index as the engine holds them: 0..2 stay unused, 3..5 are the
// game's LOW, MEDIUM and HIGH levels.
#pragma once

// Hands the presets to the engine's quality settings (again is harmless).
void InstallQualityPresets();
