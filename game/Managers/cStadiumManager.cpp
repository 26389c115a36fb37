/*
 * Mirrors the store's stadium category in the stadium records and keeps the equipped stadium's
 * objects in the scene. Start fills the id map before it subscribes, because store events find
 * their record through that map. Buying and giving only send a request to the store manager; the
 * record becomes unlocked when the event reaches OnStadiumStoreEvent, which also hands out the
 * characters. RecreateStadium takes the category's selection and rebuilds the camera rig and start
 * objects, then has the object pools do the same for the field.
 */
#include "game/Managers/cStadiumManager.h"

#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Managers/cObjectPooling.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"

namespace {

bool RealMoneyPurchaseInProgress() {
    return Main::InAppPurchasing && !Main::InAppPurchasing->KnownToBeInProgress.empty();
}

// Set only while still unset, so later stadium unlocks do not write the flag again.
void MarkEquipCharacterTutorialComplete() {
    auto* player = Main::SaveDataComponentPlayer.get();
    if (player && !player->GetSaveData().GetEquipCharacterFTUEComplete())
        player->GetSaveData().SetEquipCharacterFTUEComplete(true);
}

}  // namespace

std::vector<cStadiumManager::Item> cStadiumManager::cStadium::GetCollected() const {
    std::vector<Item> collected;
    for (const Item& c : m_Characters)
        if (c->m_Unlocked) collected.push_back(c);
    return collected;
}

cStadiumManager::Stadium cStadiumManager::GetStadium(std::int32_t index) const {
    // Lookups by id end here as well: IndexOf gives -1 for an unknown id, which this test turns
    // into null.
    if (index < 0 || index >= GetNumOfCharacters()) return nullptr;
    return m_Stadiums[static_cast<std::size_t>(index)];
}

cStadiumManager::Stadium cStadiumManager::GetStadiumWithSoomlaID(const std::string& id) const {
    return GetStadium(IndexOf(id));
}

cStadiumManager::Stadium cStadiumManager::GetSelectedStadium() const {
    if (!Main::Stadiums || !Main::Stadiums->SelectedItem()) return nullptr;
    return GetStadiumWithSoomlaID(*Main::Stadiums->SelectedItem());
}

std::string cStadiumManager::GetStadiumName(std::int32_t index) const {
    const Stadium stadium = GetStadium(index);
    return stadium ? ScriptLocalization::Get(stadium->m_Name) : "<NAME_NOT_FOUND>";
}

std::string cStadiumManager::GetStadiumName(const std::string& id) const { return GetStadiumName(IndexOf(id)); }

std::int32_t cStadiumManager::GetRemainingLockedCharactersInStadiumCount(std::int32_t index) const {
    const Stadium stadium = GetStadium(index);
    if (!stadium) return 0;
    std::int32_t locked = 0;
    for (const Item& c : stadium->m_Characters)
        if (!c->m_Unlocked) ++locked;
    return locked;
}

void cStadiumManager::AddCharacterToStadium(const Item& character, std::int32_t index) {
    if (const Stadium stadium = GetStadium(index)) stadium->m_Characters.push_back(character);
}

void cStadiumManager::RecreateStadium() {
    // Without a selection the equipped type stays as it was, so the value already in
    // m_EquippedStadium is built.
    if (const Stadium selected = GetSelectedStadium()) m_EquippedStadium = selected->m_StadiumType;
    if (m_Camera) engine::Destroy(*m_Camera);
    if (m_StartObjects) engine::Destroy(*m_StartObjects);
    // Both references are cleared so that a stadium with no camera or start objects template
    // leaves them empty instead of naming the objects just destroyed.
    m_Camera.Reset();
    m_StartObjects.Reset();
    // The enum value serves as the index here, so m_Stadiums has to be in enum order. The pool
    // rebuild instead searches for the record whose m_StadiumType matches.
    const Stadium stadium = GetStadium(static_cast<std::int32_t>(m_EquippedStadium));
    if (stadium && !stadium->m_StadiumPrefabs.empty()) {
        const cStadiumPrefabs& prefabs = stadium->m_StadiumPrefabs.front();
        if (!prefabs.m_CameraPrefab.empty())
            m_Camera = engine::Templates::Instantiate(prefabs.m_CameraPrefab, &transform());
        if (!prefabs.m_StartObjectsPrefab.empty())
            m_StartObjects = engine::Templates::Instantiate(prefabs.m_StartObjectsPrefab, &transform());
    }
    // Has to follow the change of m_EquippedStadium, since the pools read it back from this
    // manager to choose their templates.
    if (Main::ObjectPooling) Main::ObjectPooling->RecreateStadium();
}

void cStadiumManager::PurchaseStadium(const std::string& id) {
    // A stadium purchase is not started while a real-money purchase is still pending.
    if (RealMoneyPurchaseInProgress()) return;
    const Stadium stadium = GetStadiumWithSoomlaID(id);
    if (!stadium || stadium->m_Unlocked) return;
    // Remembered before the purchase starts, so an unlock event that comes back during the call
    // already finds it and is treated as a purchase.
    m_ExpectedPurchaseStadium = stadium;
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_PURCHASE);
    if (Main::VurnStoreManager) Main::VurnStoreManager->StartPurchaseItem(id, true);
}

void cStadiumManager::GiveStadiumForFree(std::int32_t index, const std::string& reason) {
    GiveStadiumForFree(GetStadium(index), reason);
}

void cStadiumManager::GiveStadiumForFree(const std::string& id, const std::string& reason) {
    GiveStadiumForFree(GetStadiumWithSoomlaID(id), reason);
}

void cStadiumManager::GiveStadiumForFree(const Stadium& stadium, const std::string& reason) {
    // Giving an owned stadium again does nothing, so OnCharacterUnlockedInStadium can be called
    // repeatedly once the last character is unlocked.
    if (!stadium || stadium->m_Unlocked) return;
    if (Main::VurnStoreManager) Main::VurnStoreManager->GiveItemForFree(stadium->m_SoomlaID, reason, false);
    m_LastAwardedStadium = stadium;
    cAnalyticsManager::LogStadiumUnlock(false, stadium->m_Name);
}

void cStadiumManager::OnCharacterUnlockedInStadium(std::int32_t index) {
    // An index outside the list also counts zero locked characters, so the stadium itself is
    // checked first. A stadium whose character list is empty passes both tests.
    if (GetStadium(index) && GetRemainingLockedCharactersInStadiumCount(index) == 0)
        GiveStadiumForFree(index, "Unlocked All Characters In Stadium");
}

cStadiumManager::Item cStadiumManager::GetRandomLockedCharacterFromStadium(std::int32_t index) const {
    const Stadium stadium = GetStadium(index);
    if (!stadium) return nullptr;
    std::vector<Item> locked;
    for (const Item& c : stadium->m_Characters)
        if (!c->m_Unlocked) locked.push_back(c);
    if (locked.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with 3 locked characters the index must be 0, 1
    // or 2. The empty list has already returned above.
    return locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

void cStadiumManager::OnStadiumStoreEvent(cSingleSelectionCategory::EventType event, const std::string& id) {
    using EventType = cSingleSelectionCategory::EventType;
    const Stadium stadium = GetStadiumWithSoomlaID(id);
    if (!stadium) return;
    switch (event) {
        case EventType::ALREADY_UNLOCKED:
        // Both unlock events set the flag, raise the count and give the characters. Only a new
        // unlock touches the award, the pages and the selection, so restoring owned stadiums stays
        // quiet.
        case EventType::NEWLY_UNLOCKED: {
            stadium->m_Unlocked = true;
            ++m_NumUnlockedStadiums;
            const bool newly = event == EventType::NEWLY_UNLOCKED;
            if (newly) {
                // The won page reads the last awarded stadium, so it is set before the page shows.
                m_LastAwardedStadium = stadium;
                // Tells a bought stadium from one given for free. The free path logs its own
                // unlock with false, so only a purchase is logged here.
                if (stadium == m_ExpectedPurchaseStadium) {
                    if (Main::UIManager) {
                        Main::UIManager->HidePage(cPage::ePage::STADIUM_SELECT_SCREEN);
                        Main::UIManager->ShowPage(cPage::ePage::SET_UNLOCKED_SCREEN);
                    }
                    cAnalyticsManager::LogStadiumUnlock(true, stadium->m_Name);
                    // Feeds the test just below, so a bought stadium is selected within this same
                    // event. A stadium placed in m_StadiumToSelectOnUnlock earlier is selected
                    // there even if it was not bought.
                    m_StadiumToSelectOnUnlock = stadium;
                    m_ExpectedPurchaseStadium.reset();
                }
                if (stadium == m_StadiumToSelectOnUnlock) {
                    if (Main::Stadiums) Main::Stadiums->Select(id);
                    m_StadiumToSelectOnUnlock.reset();
                }
            }
            const std::string reason = newly ? "Unlocked Stadium" : "Restored Stadium Purchase";
            // The loop walks a copy, so a change to the stadium's own list while characters are
            // being given cannot invalidate it.
            const std::vector<Item> characters = stadium->m_Characters;
            if (Main::CharacterManager)
                for (const Item& c : characters)
                    Main::CharacterManager->GiveCharacterForFree(c, reason, false,
                                                                 cCharacterManager::eUnlockFeedback::NONE);
            // A stadium without characters gives nothing to equip, so it leaves the tutorial open.
            if (!characters.empty()) MarkEquipCharacterTutorialComplete();
            break;
        }
        case EventType::NEWLY_LOCKED:
            stadium->m_Unlocked = false;
            --m_NumUnlockedStadiums;
            break;
        case EventType::ALREADY_SELECTED:
        case EventType::NEWLY_SELECTED: break;
    }
}

int cStadiumManager::ExecutionOrder() const { return ExecutionOrder::StadiumManager; }

void cStadiumManager::Awake() {
    Main::StadiumManager = this;
    engine::DontDestroyOnLoad(gameObject());
    if (!m_ScoreboardPrefab.empty())
        if (engine::GameObject* scoreboard = engine::Templates::Instantiate(m_ScoreboardPrefab, &transform()))
            m_ScoreboardCamera = scoreboard->GetComponentInChildren<engine::Camera>(true);
}

void cStadiumManager::Start() {
    for (std::size_t i = 0; i < m_Stadiums.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        m_SoomlaIDToIndex[m_Stadiums[i]->m_SoomlaID] = index;
        m_IndexToSoomlaID[index] = m_Stadiums[i]->m_SoomlaID;
        // Unlock state already in the record is dropped, because ownership is the store's and
        // comes in through OnStadiumStoreEvent.
        m_Stadiums[i]->m_Unlocked = false;
    }
    if (Main::Stadiums) {
        if (const Stadium starter = GetStadium(static_cast<std::int32_t>(m_StarterStadium)))
            Main::Stadiums->SetStartingItem(starter->m_SoomlaID);
        m_Category = Main::Stadiums->Subscribe([this](cSingleSelectionCategory::EventType event,
                                                      const std::string& id) { OnStadiumStoreEvent(event, id); });
    }
    // Needs the id map filled above: the selection is an id, and without its entry
    // GetSelectedStadium would give null and the equipped type would not follow the selection.
    RecreateStadium();
    if (!m_FreeGiftPrefab.empty()) engine::Templates::Instantiate(m_FreeGiftPrefab, &transform());
}

std::int32_t cStadiumManager::IndexOf(const std::string& id) const {
    const auto found = m_SoomlaIDToIndex.find(id);
    return found == m_SoomlaIDToIndex.end() ? -1 : found->second;
}
