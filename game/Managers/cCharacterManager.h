// The roster of playable characters. Ownership belongs to the store: this manager mirrors the
// unlocks of the "Characters" category and adds what the game needs on top: each character's
// model, rarity, stadium and unlock rule, its skin colour, the locker and capsule draws, free gifts
// and purchases of characters.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Managers/eStadiums.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class cCharacterSelectScreen;

class cCharacterManager : public engine::Component {
public:
    enum class eRarity : std::int32_t { COMMON = 0, RARE = 1, EPIC = 2 };
    enum class eUnlockType : std::int32_t { IAP = 0, GEMS = 1, VIDEOS = 2 };
    enum class eUnlockFeedback : std::int32_t { NONE = 0, NEW_ONLY = 1, NEW_AND_DUPLICATE = 2 };

    class cCharacterItem {
    public:
        std::string m_SoomlaID;
        eStadiums m_Stadium = eStadiums::NONE;
        // Template path of the model.
        std::string m_CharacterPrefab;
        // Localisation term of the display name.
        std::string m_Name;
        eRarity m_Rarity = eRarity::COMMON;
        eUnlockType m_UnlockType = eUnlockType::IAP;
        // Gems, or videos, needed.
        std::int32_t m_UnlockAmount = 1;
        bool m_Unlocked = false;
    };
    // Records are shared by the roster, the stadiums and the screens.
    using Item = std::shared_ptr<cCharacterItem>;

    Item GetCharacterWithSoomlaID(const std::string& id) const;
    // -1 for an id not in the roster.
    std::int32_t GetCharacterIndexWithSoomlaID(const std::string& id) const;
    std::string GetCharacterName(std::int32_t index) const;
    // "<NAME_NOT_FOUND>" for an id not in the roster.
    std::string GetCharacterName(const std::string& id) const;
    std::int32_t GetNumOfCharacters() const { return static_cast<std::int32_t>(m_Characters.size()); }
    std::int32_t GetNumUnlockedCharacters(bool includeStarter) const {
        return includeStarter ? m_NumUnlockedCharacters : m_NumUnlockedCharacters - 1;
    }
    // Every rare and epic character is unlocked.
    bool HasUnlockedAllPremiumCharacters() const;
    // The last awarded character has a stadium, and none of that stadium's characters is locked.
    bool LastAwardedCharacterEnvironmentUnlocked() const;
    // The last awarded character while the pulse flag is set.
    Item ShouldPulseCharacterSelectButton() const;
    bool GetPulseCharacterSelectButton() const { return m_bShouldPulseCharacterSelectButton; }
    void SetPulseCharacterSelectButton(bool pulse) { m_bShouldPulseCharacterSelectButton = pulse; }
    // The character's colour, else the skin table's first colour.
    engine::Color SkinColourForCharacter(const std::string& id) const;
    // The locked look paired with the unlocked material of the same name, or null.
    std::shared_ptr<engine::Material> GetLockedMaterial(const std::shared_ptr<engine::Material>& material) const;

    // The locker game's draw: common and rare characters by weight, never the starter.
    Item GetRandomLockerCharacter();
    // The capsule's draw: rare and epic characters by weight, the locked ones only unless duplicates
    // are allowed.
    Item GetRandomPremiumCharacter(bool allowDuplicates);

    void GiveCharacterForFree(const Item& character, const std::string& reason, bool equip, eUnlockFeedback feedback);
    void GiveCharacterForFree(const std::string& id, const std::string& reason, bool equip, eUnlockFeedback feedback);
    // Buys by the character's unlock type: videos, gems or real money.
    void PurchaseCharacter(const std::string& id);
    void StopExpectingPurchase() { m_ExpectedPurchaseCharacter.reset(); }
    // Gives every locked and every unbought hidden character, silently.
    void UnlockAllCharacters();

    // Observer of the "Characters" category.
    void OnCharacterStoreEvent(cSingleSelectionCategory::EventType event, const std::string& id);

    const Item& LastAwardedCharacter() const { return m_LastAwardedCharacter; }
    bool LastAwardedCharacterIsDuplicate() const { return m_LastAwardedCharacterIsDuplicate; }

    int ExecutionOrder() const override;
    // Sets the roster up once the store save is loaded (at once when it already is): hidden
    // characters bought, id maps, stadium lists, virtual purchases, skin colours, the starting item
    // and the draw weights.
    void Awake() override;
    void Start() override;

    // Set on the scene object.
    std::int32_t m_StarterCharacterIndex = 0;
    std::vector<Item> m_Characters;
    std::vector<Item> m_HiddenCharacters;
    std::vector<std::shared_ptr<engine::Material>> m_UnlockedMaterials;
    std::vector<std::shared_ptr<engine::Material>> m_LockedMaterials;
    engine::Ref<cCharacterSelectScreen> m_CharacterScreen;

    Item m_ExpectedPurchaseCharacter;
    Item m_CharacterToSelectOnUnlock;
    // Unlocked characters, the starter included.
    std::int32_t m_NumUnlockedCharacters = 0;
    bool m_bShouldPulseCharacterSelectButton = false;
    std::map<std::string, std::int32_t> m_SoomlaIDToIndex;
    std::map<std::int32_t, std::string> m_IndexToSoomlaID;
    std::int32_t m_nTotalLockerCharactersWeighting = 0;
    std::int32_t m_nTotalPremiumCharactersWeighting = 0;
    std::int32_t m_nCommonWeighting = 1;
    std::int32_t m_nRareWeighting = 3;
    std::int32_t m_nEpicWeighting = 5;
    std::vector<Item> m_AvailableCharacters;
    std::map<std::string, engine::Color> m_CharacterIDToColour;

    // Re-draws of the locker draw that may land on the starter before it gives up.
    static constexpr int kMaxLockerRedraws = 64;

private:
    void SetUpCharacters();
    std::int32_t RarityWeight(eRarity rarity) const;
    void GiveUnlockFeedback(const Item& character, bool duplicate);
    void RegisterVirtualPurchase(const cCharacterItem& character);
    void ExpectAndStartPurchase(const Item& character, bool showWait);
    void WatchVideoForCharacter(const Item& character);
    Item FallBackToFirstCharacter();

    Item m_LastAwardedCharacter;
    bool m_LastAwardedCharacterIsDuplicate = false;
    engine::Subscription m_Category;
    engine::Subscription m_Loaded;
    bool m_bCharactersSetUp = false;
};
