#include "game/Scenes/GameScenes.h"

#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "game/UI/cLoadingScreen.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

void BuildLoadingScene(engine::Scene& scene) { scene.CreateObject("LoadingScreen").AddComponent<cLoadingScreen>(); }

void BuildMainScene(engine::Scene& scene) {
    auto& root = scene.CreateObject("KelvaneManager");
    root.AddComponent<Kelvane::Base::Runtime::KelvaneManager>().config = &Kelvane::Base::Runtime::KelvaneConfig::Build();
    scene.CreateObject("VurnApp").AddComponent<Varnel::VurnApp>();
}

}  // namespace

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene(kFirstSceneName, BuildLoadingScene);
    engine::SceneManager::RegisterScene(kMainSceneName, BuildMainScene);
}
