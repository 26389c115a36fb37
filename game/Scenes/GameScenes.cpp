/*
 * Ties the two scene names to their builder functions and lays out the main scene by running the
 * subsystem steps in turn on one scene, with gameplay before the interface and notifications last.
 */
#include "game/Scenes/GameScenes.h"

#include "game/Scenes/MainSceneParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

void BuildMainScene(engine::Scene& scene) {
    AddFrameworkObjects(scene);
    AddQualityObjects(scene);
    AddRemoteDataObjects(scene);
    AddCrossPromoObjects(scene);
    AddSocialObjects(scene);
    AddSaveDataObjects(scene);
    AddGameplayObjects(scene);
    AddUIObjects(scene);
    AddNotificationObjects(scene);
}

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(kFirstSceneName, BuildLoadingScene);
    engine::SceneManager::RegisterScene(kMainSceneName, BuildMainScene);
}
