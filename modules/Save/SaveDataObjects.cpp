/*
 * Builds the save-data setup on one object in code, adding the manager first and then giving each
 * component the key it saves under.
 */
#include "modules/Save/SaveDataObjects.h"

#include "modules/Save/cSaveDataComponent_Achievements.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Scores.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "platform/engine/GameObject.h"

namespace Varnel::SaveData {

void AddSaveDataComponents(engine::GameObject& object) {
    object.AddComponent<cSaveDataManager>();
    auto& store = object.AddComponent<cSaveDataComponent_VurnStore>();
    // Keys and flag are assigned once AddComponent has returned, so nothing running inside that
    // call can rely on them.
    store.m_SaveKey = "VurnStore";
    // ReadFileBytes picks the format by this flag without inspecting the file, so it must match
    // how existing store files were written.
    store.m_UseEncryption = true;
    object.AddComponent<cSaveDataComponent_Player>().m_SaveKey = "Player";
    object.AddComponent<cSaveDataComponent_Stats>().m_SaveKey = "Stats";
    object.AddComponent<cSaveDataComponent_Achievements>().m_SaveKey = "Achievements";
    object.AddComponent<cSaveDataComponent_Scores>().m_SaveKey = "Scores";
}

}  // namespace Varnel::SaveData
