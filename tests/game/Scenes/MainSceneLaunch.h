// The real main scene on a data folder of the test's own, as a launch builds it: for tests of the
// laid-out pages, their buttons and the game they drive.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "framework/Runtime/Main.h"
#include "game/Scenes/GameScenes.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

class MainSceneLaunch {
public:
    // beforeStart runs once the scene is built and awake, before its first frame.
    explicit MainSceneLaunch(const std::function<void()>& beforeStart = {}) {
        engine::Files::SetPersistentDataPath(m_data.path());
        engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
        engine::PlayerPrefs::Close();
        m_world.emplace();
        RegisterGameScenes();
        engine::SceneManager::LoadScene(kMainSceneName);
        if (beforeStart) beforeStart();
    }
    ~MainSceneLaunch() {
        m_world.reset();
        engine::PlayerPrefs::Close();
    }
    void Step(int frames = 1) { m_world->Run(frames); }

    // The page's button of that id, or null.
    static cButton* ButtonOn(cPage::ePage page, cButton::eButton id) {
        cPage* found = Main::UIManager ? Main::UIManager->TryGetPage(page) : nullptr;
        return found ? found->TryGetButton(static_cast<int>(id)) : nullptr;
    }
    static bool PageUp(cPage::ePage page) { return Main::UIManager && Main::UIManager->IsPageActive(page); }

private:
    testing_support::TempDir m_data;
    std::optional<engine::World> m_world;
};
