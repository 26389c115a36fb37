// One launch of the real main scene, every part built in the game's order, on a given data folder
// with the package built beside the executable: what a launch finds when its managers start in their
// stated order.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/engine/World.h"

namespace testing_support {

class MainSceneLaunch {
public:
    // beforeStart runs once the scene is built and awake, before its first frame.
    explicit MainSceneLaunch(const std::filesystem::path& data, const std::function<void()>& beforeStart = {});
    ~MainSceneLaunch();
    void Step(int frames = 1) { m_world->Run(frames); }
    engine::World& world() { return *m_world; }

private:
    std::optional<engine::World> m_world;
};

}  // namespace testing_support
