/*
 * Builds the JSON that reports a run: frame count, mean step time, the fields listed by RunSummary
 * and, on request, the tree of scene objects. BuildSummary assembles it, DumpScenes goes from
 * scenes to their root objects, and DumpObject recurses through the children. WriteSummary puts
 * the full form in a file for a shot. Values are read from the engine at the moment of the call,
 * so the same run gives different results at different frames.
 */
#include "app/Summary.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "game/Managers/RunSummary.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"

namespace app {

namespace {

// Four decimals: finer than a pixel on any phone, and the same whichever renderer ran.
double Fraction(float value, float of) { return std::round(static_cast<double>(value) / of * 1e4) / 1e4; }

}  // namespace

nlohmann::ordered_json DumpObject(const engine::GameObject& object) {
    nlohmann::ordered_json node;
    node["name"] = object.name();
    node["active"] = object.activeSelf();
    auto& components = node["components"] = nlohmann::ordered_json::array();
    for (const auto& c : object.components()) components.push_back(engine::ClassNameOf(*c));
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->screenRect();
        // At least 1, so a screen without a size does not lead to a division by zero.
        const float w = static_cast<float>(std::max(1, engine::Screen::width())),
                    h = static_cast<float>(std::max(1, engine::Screen::height()));
        // Edges, not a size: on a screen 1080 wide, a rect from x 270 to 810 gives 0.25 and 0.75.
        // Nothing is clamped, so a rect off the screen falls below 0 or above 1.
        node["box"] = {Fraction(r.x, w), Fraction(r.y, h), Fraction(r.xMax(), w), Fraction(r.yMax(), h)};
    }
    if (const auto* label = object.GetComponent<engine::Label>()) node["text"] = label->text();
    auto& children = node["children"] = nlohmann::ordered_json::array();
    for (const engine::Transform* child : object.transform().children())
        children.push_back(DumpObject(child->gameObject()));
    return node;
}

nlohmann::ordered_json DumpScenes(const engine::World& world) {
    auto scenes = nlohmann::ordered_json::array();
    for (const auto& scene : world.scenes()) {
        nlohmann::ordered_json s;
        s["scene"] = scene->name();
        auto& roots = s["objects"] = nlohmann::ordered_json::array();
        for (const engine::GameObject* root : scene->GetRootGameObjects()) roots.push_back(DumpObject(*root));
        scenes.push_back(std::move(s));
    }
    return scenes;
}

nlohmann::ordered_json BuildSummary(const RunStats& stats, bool withScene) {
    nlohmann::ordered_json summary;
    summary["frames"] = stats.frames;
    // No frame has run after --frames 0 or an immediate quit; the mean is then 0.
    summary["sim_ms_per_frame"] = stats.frames > 0 ? stats.simulationMilliseconds / stats.frames : 0.0;
    // Each field is called here for its current value. A field named like an earlier key replaces
    // that key's value.
    for (const auto& [name, field] : RunSummary::All()) summary[name] = field();
    if (withScene) summary["scene"] = DumpScenes(engine::World::Current());
    return summary;
}

bool WriteSummary(const std::string& path, const RunStats& stats, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << BuildSummary(stats, true).dump() << '\n';
    // The flush brings a write error out now, while it can still be reported, instead of in the
    // destructor. A file that did not open fails this test as well.
    if (out.flush()) return true;
    error = path + ": " + std::strerror(errno);
    return false;
}

}  // namespace app
