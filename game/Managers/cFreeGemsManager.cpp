/*
 * Publishes the component through Main, judges the offer by the saved count of core loops left (no
 * stats component means no offer) and passes video rewards on.
 */
#include "game/Managers/cFreeGemsManager.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cGemOperations.h"
#include "modules/Save/cSaveDataComponent_Stats.h"

void cFreeGemsManager::Awake() { Main::FreeGemsManager = this; }

bool cFreeGemsManager::CanShowFreeGemsPopup() const {
    return Main::SaveDataComponentStats && Main::SaveDataComponentStats->GetSaveData().FreeGemsCoreLoopsLeft() <= 0;
}

void cFreeGemsManager::WatchedVideo(std::int32_t reward) { cGemOperations::CollectGemVideoReward(reward); }
