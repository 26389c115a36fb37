#include "game/Managers/cFreeGemsManager.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/Save/cSaveDataComponent_Stats.h"

void cFreeGemsManager::Awake() {
    Main::FreeGemsManager = this;
    RegisterForTweakablesUpdate();
    if (Main::SaveDataComponentStats && Main::SaveDataComponentStats->GetSaveData().FreeGemsCoreLoopsTarget() == 0)
        StartCount(m_nRunsToShowFreeGemsInitial);
}

bool cFreeGemsManager::CanShowFreeGemsPopup() const {
    return Main::SaveDataComponentStats && Main::SaveDataComponentStats->GetSaveData().FreeGemsCoreLoopsLeft() <= 0;
}

void cFreeGemsManager::OfferDeclined() { StartCount(m_nRunsToShowFreeGemsInitial); }

void cFreeGemsManager::WatchedVideo(std::int32_t reward) {
    cGemOperations::CollectGemVideoReward(reward);
    StartCount(m_nRunsToShowAfterFirstAccept);
}

void cFreeGemsManager::RegisterForTweakablesUpdate() {
    if (Main::TweakablesManager) Main::TweakablesManager->RegisterForTweakablesUpdate(*this);
}

void cFreeGemsManager::UpdateTweakables() {
    if (!Main::TweakablesManager) return;
    m_nRunsToShowFreeGemsInitial = Main::TweakablesManager->m_nRunsToShowFreeGemsInitial;
    m_nRunsToShowAfterFirstAccept = Main::TweakablesManager->m_nRunsToShowAfterFirstAccept;
}

void cFreeGemsManager::StartCount(std::int32_t runs) {
    if (!Main::SaveDataComponentStats) return;
    auto& stats = Main::SaveDataComponentStats->GetSaveData();
    stats.SetFreeGemsCoreLoopsTarget(runs);
    stats.SetFreeGemsCoreLoopsLeft(runs);
}
