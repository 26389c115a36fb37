/*
 * Creates the root objects of the framework manager, the application object and analytics, in that
 * order. The manager receives a pointer to the configuration that Build() returns by reference, so
 * that configuration has to outlive it.
 */
#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "game/Scenes/MainSceneParts.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

void AddFrameworkObjects(engine::Scene& scene) {
    auto& root = scene.CreateObject("KelvaneManager");
    root.AddComponent<Kelvane::Base::Runtime::KelvaneManager>().config =
        &Kelvane::Base::Runtime::KelvaneConfig::Build();
    scene.CreateObject("VurnApp").AddComponent<Varnel::VurnApp>();
    scene.CreateObject("AnalyticsManager").AddComponent<cAnalyticsManager>();
}
