/*
 * Keeps one process-wide state, the preset list plus a copy of the chosen preset, which a static
 * reset returns to defaults.
 */
#include "platform/engine/QualitySettings.h"

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

struct State {
    std::vector<QualityPreset> presets;
    int level = -1;
    QualityPreset current;
};

State& TheState() {
    static State state;
    return state;
}

const bool g_reset = StaticReset::Register([] { TheState() = State{}; });

}  // namespace

// Leaves the level and the current copy alone, so new presets show only after the next
// SetQualityLevel.
void QualitySettings::SetPresets(std::vector<QualityPreset> presets) { TheState().presets = std::move(presets); }

const std::vector<QualityPreset>& QualitySettings::presets() { return TheState().presets; }

bool QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    State& state = TheState();
    if (index < 0 || index >= static_cast<int>(state.presets.size())) return false;
    // Read before the copy below overwrites it: going from 1 to a preset with 4 without expensive
    // changes keeps 1, though the level still moves.
    const int antiAliasing = state.current.antiAliasing;
    state.level = index;
    state.current = state.presets[static_cast<std::size_t>(index)];
    if (!applyExpensiveChanges) state.current.antiAliasing = antiAliasing;
    return true;
}

int QualitySettings::GetQualityLevel() { return TheState().level; }

const QualityPreset& QualitySettings::current() { return TheState().current; }

}  // namespace engine
