// The save-data manager: finds the save components on its own scene object, loads every file when
// it starts, writes files on request and announces loading and saving through three static events.
// When the components' keys fail their check nothing is loaded and every later save is refused,
// so default payloads never replace the player's files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Varnel::SaveData {

class cSaveDataComponent;

class cSaveDataManager : public engine::Component {
public:
    // Raised once, when the manager has started and loaded everything; then emptied.
    static inline engine::Event<> OnGameDataStart;
    // Raised after all components were loaded.
    static inline engine::Event<> OnGameDataLoaded;
    // Raised after a full save.
    static inline engine::Event<> OnGameDataSaved;

    // Editor-set.
    std::string m_SaveFilePrefix = "vnsvg01";
    std::string m_FileExtension = "vng";
    bool m_SavePlayerPrefsToo = true;
    bool m_SaveGameOnPurchaseEvent = true;

    static constexpr const char* m_SaveDataVersionKey = "savedata_ver";

    int ExecutionOrder() const override;
    void Awake() override;
    void Start() override;

    // Full save: every file, then "savedata_ver" + 1, the preferences committed, OnGameDataSaved.
    // A failed write is thrown to the caller and ends the save there. Each file is synced before
    // it replaces the old one and the folder once at the end: five file syncs, one folder sync
    // and the preferences' one commit sync.
    void SaveGame();
    // That component's file only: no counter, no commit, no event.
    void SaveGame(cSaveDataComponent& saveDataComponent);
    void SaveGame(const std::string& key);
    // Every component loaded (or told its file is missing), then OnGameDataLoaded.
    void LoadSaveGame();
    void LoadSaveGame(cSaveDataComponent& saveDataComponent);
    void LoadSaveGame(const std::string& key);
    void DeleteSave();

    cSaveDataComponent* GetSaveDataComponent(const std::string& key) const;
    std::string GetFileName(const cSaveDataComponent& saveDataComponent) const;
    std::int32_t GetSaveDataVersion() const { return m_SaveDataVersion; }
    void SetSaveDataVersion(std::int32_t versionNum, bool commit);

    void RegisterSaveDataComponents();
    // True when every key is set and unique; the first failure is logged.
    bool CheckForDuplicates() const;

    void OnCurrencyChanged(const std::string& itemId, std::int32_t balance, std::int32_t amountAdded);

private:
    bool SavingRefused() const;

    std::vector<engine::Ref<cSaveDataComponent>> m_SaveDataComponents;
    bool m_RegistrationComplete = false;
    bool m_KeyCheckFailed = false;
    std::int32_t m_SaveDataVersion = 0;
    engine::Subscription m_CurrencyChanged;
};

}  // namespace Varnel::SaveData
