// The one line of JSON that a headless run ends with: what happened, for scripts and tests.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

struct RunStats {
    int frames = 0;
    double simulationMilliseconds = 0;  // wall time spent stepping the world
};

nlohmann::ordered_json BuildSummary(const RunStats& stats, bool withScene);
// The summary with the scene dump, as one line in a file; false (with the reason) when it cannot be written.
bool WriteSummary(const std::string& path, const RunStats& stats, std::string& error);
// The object tree: name, active flag, component class names, children; a rect transform's "box"
// on the screen as [left, bottom, right, top] in fractions of the screen from its bottom-left (the
// units of --input's taps), and a label's "text".
nlohmann::ordered_json DumpObject(const engine::GameObject& object);
nlohmann::ordered_json DumpScenes(const engine::World& world);

}  // namespace app
