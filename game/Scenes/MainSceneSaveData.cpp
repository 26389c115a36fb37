/*
 * Creates the save-data object and leaves the choice of its components to the save module.
 */
#include "game/Scenes/MainSceneParts.h"
#include "modules/Save/SaveDataObjects.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

void AddSaveDataObjects(engine::Scene& scene) {
    Varnel::SaveData::AddSaveDataComponents(scene.CreateObject("SaveDataManager"));
}
