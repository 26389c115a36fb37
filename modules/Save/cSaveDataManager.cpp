/*
 * Runs the life cycle of the save components beside it: Awake publishes the manager and reads the
 * save counter, then Start collects the components, checks their keys and loads them. A
 * component's key becomes part of its file name, so two equal keys would share one file. The
 * result of that check stays in m_KeyCheckFailed, which both kinds of save consult before they
 * write. The full save, load and delete walk the registered list and skip references that give
 * null.
 */
#include "modules/Save/cSaveDataManager.h"

#include <filesystem>
#include <set>

#include "framework/Runtime/Main.h"
#include "modules/ExecutionOrder.h"
#include "modules/Helpers/IntegerMath.h"
#include "modules/Save/cSaveDataComponent.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticReset.h"

namespace Varnel::SaveData {
namespace {

// The three events are static, so their handlers outlive a single manager; the registered reset
// drops them. The bool exists to make the registration run during static initialisation.
const bool g_reset = engine::StaticReset::Register([] {
    cSaveDataManager::OnGameDataStart.Clear();
    cSaveDataManager::OnGameDataLoaded.Clear();
    cSaveDataManager::OnGameDataSaved.Clear();
});

}  // namespace

int cSaveDataManager::ExecutionOrder() const { return ::ExecutionOrder::SaveDataManager; }

void cSaveDataManager::Awake() {
    // Payload setters reach the manager through this pointer, and do nothing while it is null.
    Main::SaveDataManager = this;
    if (engine::PlayerPrefs::HasKey(m_SaveDataVersionKey)) {
        m_SaveDataVersion = engine::PlayerPrefs::GetInt(m_SaveDataVersionKey, 0);
    } else {
        engine::PlayerPrefs::SetInt(m_SaveDataVersionKey, 0);
    }
}

void cSaveDataManager::Start() {
    // The connection is made only when the flag is set at this moment. Clearing it later still
    // stops the saves, because OnCurrencyChanged tests it again.
    if (m_SaveGameOnPurchaseEvent) {
        m_CurrencyChanged = cSaveDataComponent_VurnStore::OnCurrencyBalanceChanged.Connect(
            [this](const std::string& itemId, std::int32_t balance, std::int32_t amountAdded) {
                OnCurrencyChanged(itemId, balance, amountAdded);
            });
    }
    RegisterSaveDataComponents();
    // A failed check returns before loading, so neither OnGameDataLoaded nor OnGameDataStart is
    // raised.
    if (!CheckForDuplicates()) {
        m_KeyCheckFailed = true;
        return;
    }
    LoadSaveGame();
    OnGameDataStart.Raise();
    OnGameDataStart.Clear();
}

void cSaveDataManager::RegisterSaveDataComponents() {
    // A second pass would append the same components again, and CheckForDuplicates would then fail
    // on the first repeated key.
    if (m_RegistrationComplete) return;
    for (cSaveDataComponent* component : gameObject().GetComponents<cSaveDataComponent>()) {
        m_SaveDataComponents.emplace_back(component);
    }
    m_RegistrationComplete = true;
}

bool cSaveDataManager::CheckForDuplicates() const {
    std::set<std::string> seen;
    for (const engine::Ref<cSaveDataComponent>& ref : m_SaveDataComponents) {
        const cSaveDataComponent* component = ref.get();
        if (component == nullptr) continue;
        const std::string& key = component->SaveKey();
        // With keys A, B, A the third insert reports false and the check fails. A lone empty key
        // gets past this test and is caught by the next one.
        if (!seen.insert(key).second) {
            engine::Log::Error("A duplicate save game component with game key " + key + " has been found");
            return false;
        }
        if (key.empty()) {
            engine::Log::Error("Save Data must have a key set");
            return false;
        }
    }
    return true;
}

bool cSaveDataManager::SavingRefused() const {
    if (!m_KeyCheckFailed) return false;
    engine::Log::Error(
        "cSaveDataManager.SaveGame refused: the save components failed the key check, so the files "
        "on disk are kept");
    return true;
}

void cSaveDataManager::SaveGame() {
    // The registration test comes first, so a save requested before Start has registered the
    // components is dropped without a log entry.
    if (!m_RegistrationComplete || SavingRefused()) return;
    {
        // The files are synced, renamed and their folder synced together at the commit; when a
        // write throws, the batch's end commits the files written before it.
        engine::AtomicWriteBatch batch;
        for (const engine::Ref<cSaveDataComponent>& ref : m_SaveDataComponents) {
            if (cSaveDataComponent* component = ref.get()) component->SaveFile(GetFileName(*component), batch);
        }
        // A failed commit throws before the counter, the preferences and OnGameDataSaved are
        // reached, so listeners hear only of saves that were committed.
        if (const engine::WriteResult committed = batch.Commit(); !committed) {
            const std::string message = "cSaveDataManager.SaveGame failed with: " + committed.error();
            engine::Log::Error(message);
            throw std::runtime_error(message);
        }
    }
    // Passing false leaves the flush to the next line, where m_SavePlayerPrefsToo decides it.
    SetSaveDataVersion(IntegerMath::Add(m_SaveDataVersion, 1), false);
    if (m_SavePlayerPrefsToo) engine::PlayerPrefs::Save();
    OnGameDataSaved.Raise();
}

void cSaveDataManager::SaveGame(cSaveDataComponent& saveDataComponent) {
    if (SavingRefused()) return;
    saveDataComponent.SaveFile(GetFileName(saveDataComponent));
}

void cSaveDataManager::SaveGame(const std::string& key) {
    if (cSaveDataComponent* component = GetSaveDataComponent(key)) SaveGame(*component);
}

void cSaveDataManager::LoadSaveGame() {
    for (const engine::Ref<cSaveDataComponent>& ref : m_SaveDataComponents) {
        if (cSaveDataComponent* component = ref.get()) LoadSaveGame(*component);
    }
    OnGameDataLoaded.Raise();
}

void cSaveDataManager::LoadSaveGame(cSaveDataComponent& saveDataComponent) {
    const std::string fileName = GetFileName(saveDataComponent);
    std::error_code ec;
    // With an error_code, exists returns false on a failed query instead of throwing.
    if (std::filesystem::exists(cSaveDataComponent::FilePath(fileName), ec)) {
        saveDataComponent.LoadFile(fileName);
    } else {
        saveDataComponent.FileNotFound();
    }
}

void cSaveDataManager::LoadSaveGame(const std::string& key) {
    if (cSaveDataComponent* component = GetSaveDataComponent(key)) LoadSaveGame(*component);
}

void cSaveDataManager::DeleteSave() {
    for (const engine::Ref<cSaveDataComponent>& ref : m_SaveDataComponents) {
        if (cSaveDataComponent* component = ref.get()) component->DeleteFile(GetFileName(*component));
    }
}

cSaveDataComponent* cSaveDataManager::GetSaveDataComponent(const std::string& key) const {
    for (const engine::Ref<cSaveDataComponent>& ref : m_SaveDataComponents) {
        cSaveDataComponent* component = ref.get();
        if (component != nullptr && component->SaveKey() == key) return component;
    }
    return nullptr;
}

std::string cSaveDataManager::GetFileName(const cSaveDataComponent& saveDataComponent) const {
    // With the default prefix and extension, key "abc" gives "vnsvg01_abc.vng". Changing any of
    // the three parts makes files already on disk go unfound.
    return m_SaveFilePrefix + "_" + saveDataComponent.SaveKey() + "." + m_FileExtension;
}

void cSaveDataManager::SetSaveDataVersion(std::int32_t versionNum, bool commit) {
    m_SaveDataVersion = versionNum;
    engine::PlayerPrefs::SetInt(m_SaveDataVersionKey, versionNum);
    if (commit) engine::PlayerPrefs::Save();
}

void cSaveDataManager::OnCurrencyChanged(const std::string&, std::int32_t, std::int32_t) {
    if (m_SaveGameOnPurchaseEvent) SaveGame();
}

}  // namespace Varnel::SaveData
