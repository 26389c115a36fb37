/*
 * Launches the real main scene in a new engine world on a chosen or temporary data folder, and
 * looks up its pages and buttons. Folders are set before the world and scene exist, so that
 * whatever starts there already reads from them.
 */
#include "tests/game/Scenes/MainSceneLaunch.h"

#include "framework/Runtime/Main.h"
#include "game/Scenes/GameScenes.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"

namespace testing_support {

MainSceneLaunch::MainSceneLaunch(const std::filesystem::path& data, const std::function<void()>& beforeStart) {
    Launch(data, beforeStart);
}

MainSceneLaunch::MainSceneLaunch(const std::function<void()>& beforeStart) {
    m_ownData.emplace();
    Launch(m_ownData->path(), beforeStart);
}

void MainSceneLaunch::Launch(const std::filesystem::path& data, const std::function<void()>& beforeStart) {
    engine::Files::SetPersistentDataPath(data);
    engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
    // Closed so that the next use opens the preferences of the new data folder.
    engine::PlayerPrefs::Close();
    m_world.emplace();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(kMainSceneName);
    if (beforeStart) beforeStart();
}

MainSceneLaunch::~MainSceneLaunch() {
    // The world goes first, while preferences its parts may still write are open.
    m_world.reset();
    engine::PlayerPrefs::Close();
}

cButton* MainSceneLaunch::ButtonOn(cPage::ePage page, cButton::eButton id) {
    cPage* found = Main::UIManager ? Main::UIManager->TryGetPage(page) : nullptr;
    return found ? found->TryGetButton(static_cast<int>(id)) : nullptr;
}

bool MainSceneLaunch::PageUp(cPage::ePage page) { return Main::UIManager && Main::UIManager->IsPageActive(page); }

}  // namespace testing_support
