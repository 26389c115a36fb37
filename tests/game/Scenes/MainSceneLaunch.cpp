#include "tests/game/Scenes/MainSceneLaunch.h"

#include "game/Scenes/GameScenes.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"

namespace testing_support {

MainSceneLaunch::MainSceneLaunch(const std::filesystem::path& data, const std::function<void()>& beforeStart) {
    engine::Files::SetPersistentDataPath(data);
    engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
    engine::PlayerPrefs::Close();
    m_world.emplace();
    RegisterGameScenes();
    engine::SceneManager::LoadScene(kMainSceneName);
    if (beforeStart) beforeStart();
}

MainSceneLaunch::~MainSceneLaunch() {
    m_world.reset();
    engine::PlayerPrefs::Close();
}

}  // namespace testing_support
