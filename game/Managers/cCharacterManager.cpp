/*
 * Keeps the roster in step with the store and turns draws, gifts and purchases into store
 * requests. Set-up runs once the store save is loaded and fills the id maps and draw weights that
 * later lookups and draws read. A gift or purchase does not mark a character unlocked here: it
 * asks the store, and the answer comes back through the category observer, which sets the flag,
 * the count and the stadium. Two fields link request and answer, the expected purchase and the
 * character to select, so both are written before the store is called.
 */
#include "game/Managers/cCharacterManager.h"

#include "framework/Runtime/Main.h"
#include "game/ExecutionOrder.h"
#include "game/Gameplay/Character/cSkinColours.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/UI/cGemDisplay.h"
#include "localisation/ScriptLocalization.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Helpers/cRandomWeightedValue.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Save/cSaveDataManager.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreCatalog.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

constexpr const char* kUnlockCharacterPlacement = "UnlockCharacter";

void ShowPage(cPage::ePage page) {
    if (Main::UIManager) Main::UIManager->ShowPage(page);
}
void HidePage(cPage::ePage page) {
    if (Main::UIManager) Main::UIManager->HidePage(page);
}
void PlaySound(cAudioManager::eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}
// True while the purchasing service lists at least one product as in progress; without the service
// nothing can be in progress.
bool RealMoneyPurchaseInProgress() {
    return Main::InAppPurchasing && !Main::InAppPurchasing->KnownToBeInProgress.empty();
}

}  // namespace

cCharacterManager::Item cCharacterManager::GetCharacterWithSoomlaID(const std::string& id) const {
    const std::int32_t index = GetCharacterIndexWithSoomlaID(id);
    return index < 0 ? nullptr : m_Characters[static_cast<std::size_t>(index)];
}

// The map is filled by SetUpCharacters, so before set-up no id is found and the answer is -1.
std::int32_t cCharacterManager::GetCharacterIndexWithSoomlaID(const std::string& id) const {
    const auto found = m_SoomlaIDToIndex.find(id);
    return found == m_SoomlaIDToIndex.end() ? -1 : found->second;
}

std::string cCharacterManager::GetCharacterName(std::int32_t index) const {
    if (index < 0 || index >= GetNumOfCharacters()) return "<NAME_NOT_FOUND>";
    return ScriptLocalization::Get(m_Characters[static_cast<std::size_t>(index)]->m_Name);
}

// Scans the roster itself and not the id map, so it also answers before set-up has filled the map.
std::string cCharacterManager::GetCharacterName(const std::string& id) const {
    for (std::size_t i = 0; i < m_Characters.size(); ++i)
        if (m_Characters[i]->m_SoomlaID == id) return GetCharacterName(static_cast<std::int32_t>(i));
    return "<NAME_NOT_FOUND>";
}

// A roster without rare or epic characters counts as fully unlocked.
bool cCharacterManager::HasUnlockedAllPremiumCharacters() const {
    for (const Item& c : m_Characters)
        if (c->m_Rarity != eRarity::COMMON && !c->m_Unlocked) return false;
    return true;
}

// NONE is turned away first, because the loop would otherwise treat all characters without a
// stadium as one group. The result depends on m_Unlocked being up to date, which is why feedback
// for an award comes after the unlock.
bool cCharacterManager::LastAwardedCharacterEnvironmentUnlocked() const {
    if (!m_LastAwardedCharacter || m_LastAwardedCharacter->m_Stadium == eStadiums::NONE) return false;
    for (const Item& c : m_Characters)
        if (c->m_Stadium == m_LastAwardedCharacter->m_Stadium && !c->m_Unlocked) return false;
    return true;
}

cCharacterManager::Item cCharacterManager::ShouldPulseCharacterSelectButton() const {
    return m_bShouldPulseCharacterSelectButton ? m_LastAwardedCharacter : nullptr;
}

// The first character of the roster gets no entry at set-up, so it takes the table's first colour
// here, as an unknown id does. White is the last resort when there is no table.
engine::Color cCharacterManager::SkinColourForCharacter(const std::string& id) const {
    const auto found = m_CharacterIDToColour.find(id);
    if (found != m_CharacterIDToColour.end()) return found->second;
    const cSkinColours* table = Main::GameManager ? Main::GameManager->m_SkinColours.get() : nullptr;
    return table ? table->FirstColour() : engine::Color::white();
}

// The two lists are paired by position, and only the length they share is searched. Names are
// compared, not pointers, so another material object with the same name still finds its partner.
std::shared_ptr<engine::Material> cCharacterManager::GetLockedMaterial(
    const std::shared_ptr<engine::Material>& material) const {
    if (!material) return nullptr;
    const std::size_t pairs = std::min(m_UnlockedMaterials.size(), m_LockedMaterials.size());
    for (std::size_t i = 0; i < pairs; ++i)
        if (m_UnlockedMaterials[i] && m_UnlockedMaterials[i]->name() == material->name()) return m_LockedMaterials[i];
    return nullptr;
}

// Walks the roster adding weights until the sum reaches the drawn number. With the default weights
// and a common, a rare and a common character the total is 5: a draw of 1 gives the first, 2 to 4
// the second, 5 the third. Unlocked characters stay in the draw.
cCharacterManager::Item cCharacterManager::GetRandomLockerCharacter() {
    const Item starter = m_StarterCharacterIndex >= 0 && m_StarterCharacterIndex < GetNumOfCharacters()
                             ? m_Characters[static_cast<std::size_t>(m_StarterCharacterIndex)]
                             : nullptr;
    // A roster whose only lockable character is the starter would re-draw forever.
    for (int attempt = 0; attempt <= kMaxLockerRedraws; ++attempt) {
        // The upper bound is exclusive, hence the + 1. The total must cover exactly the characters
        // the loop below adds up, common and rare, or some would be drawn too often or not at all.
        const std::int32_t r = engine::Random::Range(1, m_nTotalLockerCharactersWeighting + 1);
        std::int32_t sum = 0;
        Item drawn;
        for (const Item& c : m_Characters) {
            if (c->m_Rarity == eRarity::EPIC) continue;
            sum += RarityWeight(c->m_Rarity);
            if (sum >= r) {
                drawn = c;
                break;
            }
        }
        // The sum did not reach the drawn number, as with a roster of epics only, where each
        // character is passed over. Drawing again would not help.
        if (!drawn) break;
        if (drawn != starter) return drawn;
    }
    return FallBackToFirstCharacter();
}

// Candidates are collected first, then weighted in the same order, so the index that comes back
// points straight into m_AvailableCharacters. With one rare and one epic candidate at the default
// weights, the epic has 5 chances in 8.
cCharacterManager::Item cCharacterManager::GetRandomPremiumCharacter(bool allowDuplicates) {
    m_AvailableCharacters.clear();
    for (const Item& c : m_Characters)
        if (c->m_Rarity != eRarity::COMMON && (allowDuplicates || !c->m_Unlocked)) m_AvailableCharacters.push_back(c);
    // Reached for instance when every rare and epic character is unlocked and duplicates are not
    // allowed.
    if (m_AvailableCharacters.empty()) return FallBackToFirstCharacter();
    // The weighting helper keeps its list between calls, so weights of an earlier draw must be
    // cleared or the index would no longer match the candidates.
    cRandomWeightedValue::Reset();
    for (const Item& c : m_AvailableCharacters)
        cRandomWeightedValue::AddWeighting(static_cast<float>(RarityWeight(c->m_Rarity)));
    const int index = cRandomWeightedValue::GetRandomItem();
    if (index < 0) return FallBackToFirstCharacter();
    return m_AvailableCharacters[static_cast<std::size_t>(index)];
}

// A locked character is given through the store, and its flag changes when the unlock event
// arrives. An unlocked one causes no store call and gets at most the duplicate feedback.
void cCharacterManager::GiveCharacterForFree(const Item& character, const std::string& reason, bool equip,
                                             eUnlockFeedback feedback) {
    if (!character) return;
    if (!character->m_Unlocked) {
        // Set before the gift, since the unlock event may arrive during the call below. Without
        // equip it is cleared, so a wish left from an earlier gift does not select a character
        // now.
        m_CharacterToSelectOnUnlock = equip ? character : nullptr;
        if (Main::VurnStoreManager) Main::VurnStoreManager->GiveItemForFree(character->m_SoomlaID, reason, false);
        if (feedback != eUnlockFeedback::NONE) GiveUnlockFeedback(character, false);
    } else if (feedback == eUnlockFeedback::NEW_AND_DUPLICATE) {
        GiveUnlockFeedback(character, true);
    }
}

void cCharacterManager::GiveCharacterForFree(const std::string& id, const std::string& reason, bool equip,
                                             eUnlockFeedback feedback) {
    if (Item character = GetCharacterWithSoomlaID(id)) GiveCharacterForFree(character, reason, equip, feedback);
}

// Checks the price first and starts a store purchase only when the balance covers it; otherwise
// the player is sent to a video or to the gem shop. Unknown and already unlocked characters are
// ignored, and so is any request while a real-money purchase is running.
void cCharacterManager::PurchaseCharacter(const std::string& id) {
    if (RealMoneyPurchaseInProgress()) return;
    const Item character = GetCharacterWithSoomlaID(id);
    if (!character || character->m_Unlocked) return;
    auto* store = Main::SaveDataComponentVurnStore.get();
    switch (character->m_UnlockType) {
        case eUnlockType::VIDEOS: {
            const std::string currency = Varnel::Store::cVurnStoreCatalog::GetRVCurrencyForCharacter(id);
            // Each character has its own video currency, one unit per rewarded video. With an
            // amount of 3 and a balance of 2 another video is offered; with 3 the purchase starts
            // at once.
            if (store && store->GetCurrency(currency) >= character->m_UnlockAmount) {
                ExpectAndStartPurchase(character, false);
                return;
            }
            PlaySound(cAudioManager::eSound::BUTTON_PRESS);
            WatchVideoForCharacter(character);
            return;
        }
        case eUnlockType::GEMS:
            if (!store ||
                store->GetCurrency(Varnel::Store::cVurnStoreCatalog::CURRENCY_GEMS) < character->m_UnlockAmount) {
                PlaySound(cAudioManager::eSound::BUTTON_PRESS);
                ShowPage(cPage::ePage::GEM_SHOP_SCREEN);
                return;
            }
            ExpectAndStartPurchase(character, false);
            return;
        case eUnlockType::IAP: ExpectAndStartPurchase(character, true); return;
    }
}

// Hidden characters bought before set-up are already in the roster and handled by the first loop,
// so the second takes only those the id map lacks. Those go straight to the store and join the
// roster at the next set-up.
void cCharacterManager::UnlockAllCharacters() {
    for (const Item& c : m_Characters)
        if (!c->m_Unlocked) GiveCharacterForFree(c, "DEBUG MENU", false, eUnlockFeedback::NONE);
    for (const Item& c : m_HiddenCharacters)
        if (GetCharacterIndexWithSoomlaID(c->m_SoomlaID) < 0 && Main::VurnStoreManager)
            Main::VurnStoreManager->GiveItemForFree(c->m_SoomlaID, "DEBUG MENU", false);
}

// The one place where unlock flags and the count change after set-up. The count goes up with each
// unlock event, so it relies on the category reporting a character once until it is locked again.
void cCharacterManager::OnCharacterStoreEvent(cSingleSelectionCategory::EventType event, const std::string& id) {
    using EventType = cSingleSelectionCategory::EventType;
    const Item character = GetCharacterWithSoomlaID(id);
    if (!character) return;
    switch (event) {
        case EventType::ALREADY_UNLOCKED:
        case EventType::NEWLY_UNLOCKED:
            character->m_Unlocked = true;
            ++m_NumUnlockedCharacters;
            if (event == EventType::NEWLY_UNLOCKED) {
                // The player bought this character, so it gets feedback and is handed on as the
                // one to select; the next test then treats purchase and gift alike. Both fields
                // are cleared once used, so a later unlock does not repeat them.
                if (character == m_ExpectedPurchaseCharacter) {
                    GiveUnlockFeedback(character, false);
                    m_CharacterToSelectOnUnlock = character;
                    m_ExpectedPurchaseCharacter.reset();
                }
                if (character == m_CharacterToSelectOnUnlock) {
                    if (Main::Characters) Main::Characters->Select(id);
                    m_CharacterToSelectOnUnlock.reset();
                }
            }
            // Runs for characters unlocked earlier too, so that the stadiums learn the full state
            // and not only the changes of this session.
            if (character->m_Stadium != eStadiums::NONE && Main::StadiumManager)
                Main::StadiumManager->OnCharacterUnlockedInStadium(static_cast<std::int32_t>(character->m_Stadium));
            break;
        case EventType::NEWLY_LOCKED:
            character->m_Unlocked = false;
            --m_NumUnlockedCharacters;
            break;
        case EventType::ALREADY_SELECTED:
        case EventType::NEWLY_SELECTED: break;
    }
}

int cCharacterManager::ExecutionOrder() const { return ExecutionOrder::CharacterManager; }

void cCharacterManager::Awake() {
    Main::CharacterManager = this;
    engine::DontDestroyOnLoad(gameObject());
    auto* store = Main::SaveDataComponentVurnStore.get();
    if (store && store->IsSaveDataLoaded()) {
        SetUpCharacters();
        return;
    }
    // The store save loads when the save-data manager starts; the roster waits for it.
    m_Loaded = Varnel::SaveData::cSaveDataManager::OnGameDataLoaded.Connect([this] {
        if (!m_bCharactersSetUp) SetUpCharacters();
    });
}

// Must run only once, because it appends to the roster and adds to the totals. Bought hidden
// characters are appended before anything is indexed, so they get ids, colours and weights like
// the rest, and the positions of the listed characters, the starter's among them, do not move.
void cCharacterManager::SetUpCharacters() {
    m_bCharactersSetUp = true;
    auto* store = Main::SaveDataComponentVurnStore.get();
    for (const Item& hidden : m_HiddenCharacters)
        if (store && store->HavePurchase(hidden->m_SoomlaID)) m_Characters.push_back(hidden);

    cSkinColours* skins = Main::GameManager ? Main::GameManager->m_SkinColours.get() : nullptr;
    // Starts the colour sequence afresh, so a character's colour follows from its place in the
    // roster.
    if (skins) skins->ResetDetermisticBag();
    for (std::size_t i = 0; i < m_Characters.size(); ++i) {
        cCharacterItem& c = *m_Characters[i];
        const auto index = static_cast<std::int32_t>(i);
        m_SoomlaIDToIndex[c.m_SoomlaID] = index;
        m_IndexToSoomlaID[index] = c.m_SoomlaID;
        // Locked until the category reports otherwise.
        c.m_Unlocked = false;
        if (Main::StadiumManager)
            Main::StadiumManager->AddCharacterToStadium(m_Characters[i], static_cast<std::int32_t>(c.m_Stadium));
        RegisterVirtualPurchase(c);
        if (i >= 1 && skins) m_CharacterIDToColour[c.m_SoomlaID] = skins->GetDeterministicColor();
    }

    if (Main::Characters && m_StarterCharacterIndex >= 0 && m_StarterCharacterIndex < GetNumOfCharacters())
        Main::Characters->SetStartingItem(m_Characters[static_cast<std::size_t>(m_StarterCharacterIndex)]->m_SoomlaID);

    // Rare characters count in both totals. With the default weights, 10 common, 4 rare and 3 epic
    // characters give 10 + 12 = 22 for the locker and 12 + 15 = 27 for the premium total.
    for (const Item& c : m_Characters) {
        if (c->m_Rarity == eRarity::COMMON) m_nTotalLockerCharactersWeighting += m_nCommonWeighting;
        if (c->m_Rarity == eRarity::RARE) {
            m_nTotalLockerCharactersWeighting += m_nRareWeighting;
            m_nTotalPremiumCharactersWeighting += m_nRareWeighting;
        }
        if (c->m_Rarity == eRarity::EPIC) m_nTotalPremiumCharactersWeighting += m_nEpicWeighting;
    }
}

// Events are matched through the id map, so one that arrives before set-up has no effect.
void cCharacterManager::Start() {
    if (!Main::Characters) return;
    m_Category = Main::Characters->Subscribe(
        [this](cSingleSelectionCategory::EventType event, const std::string& id) { OnCharacterStoreEvent(event, id); });
}

std::int32_t cCharacterManager::RarityWeight(eRarity rarity) const {
    switch (rarity) {
        case eRarity::COMMON: return m_nCommonWeighting;
        case eRarity::RARE: return m_nRareWeighting;
        case eRarity::EPIC: return m_nEpicWeighting;
    }
    return 0;
}

// The award is recorded before the page opens, so a page that reads it on opening sees this one. A
// duplicate leaves the pulse flag as it was.
void cCharacterManager::GiveUnlockFeedback(const Item& character, bool duplicate) {
    m_LastAwardedCharacter = character;
    m_LastAwardedCharacterIsDuplicate = duplicate;
    if (!duplicate) m_bShouldPulseCharacterSelectButton = true;
    ShowPage(cPage::ePage::CHARACTER_WON_SCREEN);
    HidePage(cPage::ePage::GEM_SCREEN);
    if (Main::GameManager && Main::GameManager->m_GemDisplay) Main::GameManager->m_GemDisplay->GemStoreActive(true);
    HidePage(cPage::ePage::STARBAR_SCREEN);
    HidePage(cPage::ePage::CHARACTER_SELECT_SCREEN);
}

void cCharacterManager::RegisterVirtualPurchase(const cCharacterItem& character) {
    using Varnel::Store::cVurnStoreCatalog;
    auto* store = Main::VurnStore.get();
    if (!store) return;
    const std::string currency = character.m_UnlockType == eUnlockType::GEMS ? cVurnStoreCatalog::CURRENCY_GEMS
                                 : character.m_UnlockType == eUnlockType::VIDEOS
                                     ? cVurnStoreCatalog::GetRVCurrencyForCharacter(character.m_SoomlaID)
                                     : std::string();
    // Real-money characters have no virtual currency and are not registered here.
    if (currency.empty()) return;
    const Varnel::Store::cVurnStoreItem* item = store->GetStoreItem(character.m_SoomlaID);
    if (!item) return;
    // Copied because the item belongs to the store, whose catalogue is about to be changed.
    const std::string title = item->m_Title;
    const std::string description = item->m_Description;
    store->AddVirtualPurchase(title, description, currency, character.m_UnlockAmount, character.m_SoomlaID,
                              purchasing::ProductType::NonConsumable);
}

void cCharacterManager::ExpectAndStartPurchase(const Item& character, bool showWait) {
    // Set before the store call, since the unlock event that looks for it may arrive during that
    // call.
    m_ExpectedPurchaseCharacter = character;
    if (Main::VurnStoreManager) Main::VurnStoreManager->StartPurchaseItem(character->m_SoomlaID, showWait);
}

void cCharacterManager::WatchVideoForCharacter(const Item& character) {
    auto* adverts = Main::AdFrameworkManager.get();
    if (!adverts || adverts->IsActive(false)) return;
    // The video can outlast this manager. The reference tests false once the manager is gone, and
    // the captured character pointer keeps its record alive.
    const engine::Ref<cCharacterManager> self(this);
    const bool started = adverts->ShowRewardedVideo(
        kUnlockCharacterPlacement, kUnlockCharacterPlacement, [self, character](bool success) {
            if (!self) return;
            auto* store = Main::SaveDataComponentVurnStore.get();
            if (success && store) {
                const std::string currency =
                    Varnel::Store::cVurnStoreCatalog::GetRVCurrencyForCharacter(character->m_SoomlaID);
                // The new balance decides: with an amount of 3, the third successful video starts
                // the purchase without another press.
                if (store->AddCurrency(currency, 1) >= character->m_UnlockAmount)
                    self->ExpectAndStartPurchase(character, false);
            }
            HidePage(cPage::ePage::VIDEO_LOADING_SCREEN);
        });
    if (started) ShowPage(cPage::ePage::VIDEO_LOADING_SCREEN);
}

// Shared by both draws, so the log line names the locker for a premium draw as well. Callers get
// null when the roster is empty.
cCharacterManager::Item cCharacterManager::FallBackToFirstCharacter() {
    engine::Log::Error("Failed to return random locker character");
    return m_Characters.empty() ? nullptr : m_Characters.front();
}
