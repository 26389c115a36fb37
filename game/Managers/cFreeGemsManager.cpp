#include "game/Managers/cFreeGemsManager.h"

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_Stats.h"

void cFreeGemsManager::Awake() { Main::FreeGemsManager = this; }

bool cFreeGemsManager::CanShowFreeGemsPopup() const {
    return Main::SaveDataComponentStats && Main::SaveDataComponentStats->GetSaveData().FreeGemsCoreLoopsLeft() <= 0;
}
