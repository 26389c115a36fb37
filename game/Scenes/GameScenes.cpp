#include "game/Scenes/GameScenes.h"

#include "game/Scenes/MainSceneParts.h"
#include "game/UI/cLoadingScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

void BuildLoadingScene(engine::Scene& scene) { scene.CreateObject("LoadingScreen").AddComponent<cLoadingScreen>(); }

void BuildMainScene(engine::Scene& scene) {
    AddFrameworkObjects(scene);
    AddRemoteDataObjects(scene);
    AddSaveDataObjects(scene);
    AddGameplayObjects(scene);
}

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(kFirstSceneName, BuildLoadingScene);
    engine::SceneManager::RegisterScene(kMainSceneName, BuildMainScene);
}
