/*
 * Installs the quality presets before creating the manager, so they are in place when it applies a
 * level.
 */
#include "game/Managers/cQualityManager.h"
#include "game/Scenes/MainSceneParts.h"
#include "game/Scenes/QualityPresets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

void AddQualityObjects(engine::Scene& scene) {
    InstallQualityPresets();
    scene.CreateObject("QualityManager").AddComponent<cQualityManager>();
}
