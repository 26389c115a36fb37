/*
 * Registers the statistics component in Main with a fresh payload, and after a delete resets the
 * local social player if there is one.
 */
#include "modules/Save/cSaveDataComponent_Stats.h"

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlay.h"
#include "framework/SocialPlay/SocialPlayer.h"

void cSaveDataComponent_Stats::Awake() {
    Main::SaveDataComponentStats = this;
    m_SaveData = cSaveDataStats::Create();
}

void cSaveDataComponent_Stats::AfterDelete() {
    auto* registry = Kelvane::SocialPlay::SocialPlay::Manager();
    if (registry != nullptr && registry->Me() != nullptr) registry->Me()->ResetAllData();
}
