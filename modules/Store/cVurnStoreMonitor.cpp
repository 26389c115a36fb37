/*
 * Connects a model to its source exactly once, either at once when the source is ready or through
 * a one-off wait for its ready event, with both ways ending in SetupConnection.
 */
#include "modules/Store/cVurnStoreMonitor.h"

#include <stdexcept>

#include "framework/Runtime/Main.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreManager.h"
#include "platform/engine/Log.h"

void cVurnStoreMonitor::BeginConnecting() {
    if (m_IAPMonitor) {
        if (Main::VurnStoreManager && Main::VurnStoreManager->HasVurnStoreBeenInitialised()) {
            SetupConnection();
            return;
        }
        // The subscription is kept in m_Waiting, so it lasts as long as the model does; repeated
        // events are harmless because SetupConnection checks the flag.
        m_Waiting = Varnel::Store::cVurnStore::OnStoreInitialised.Connect([this](const auto&...) { SetupConnection(); });
        return;
    }
    const auto& store = Main::SaveDataComponentVurnStore;
    if (store && store->IsSaveDataLoaded()) {
        SetupConnection();
        return;
    }
    m_Waiting = Varnel::SaveData::cSaveDataManager::OnGameDataLoaded.Connect([this] { SetupConnection(); });
}

void cVurnStoreMonitor::SetupConnection() {
    if (connectedToStore) return;
    // A model fed by the save data needs its component; a load without one leaves it waiting.
    if (!m_IAPMonitor && !Main::SaveDataComponentVurnStore) return;
    // The flag is set first, so a nested call during ConnectToStore returns at once.
    connectedToStore = true;
    ConnectToStore();
}

void cVurnStoreMonitor::ReportMissingConnection() const {
    engine::Log::Exception(std::runtime_error(std::string(m_IAPMonitor ? "VurnStore" : "VurnStoreSave") +
                                              " not initialized"));
}
