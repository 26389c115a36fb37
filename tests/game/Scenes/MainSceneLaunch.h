// One launch of the real main scene, every part built in the game's order, on a given data folder (or
// one of its own) with the package built beside the executable: what a launch finds when its managers
// start in their stated order, and the laid-out pages with their buttons.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "modules/UI/cButton.h"
#include "modules/UI/cPage.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class MainSceneLaunch {
public:
    // beforeStart runs once the scene is built and awake, before its first frame.
    explicit MainSceneLaunch(const std::filesystem::path& data, const std::function<void()>& beforeStart = {});
    // On a data folder of the launch's own.
    explicit MainSceneLaunch(const std::function<void()>& beforeStart = {});
    ~MainSceneLaunch();
    void Step(int frames = 1) { m_world->Run(frames); }
    engine::World& world() { return *m_world; }

    // The page's button of that id, or null.
    static cButton* ButtonOn(cPage::ePage page, cButton::eButton id);
    static bool PageUp(cPage::ePage page);

private:
    void Launch(const std::filesystem::path& data, const std::function<void()>& beforeStart);

    std::optional<TempDir> m_ownData;
    std::optional<engine::World> m_world;
};

}  // namespace testing_support
