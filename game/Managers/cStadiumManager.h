// The stadiums: their records and template sets, the selected one and its instances in the scene
// (camera rig, start objects, the scoreboard and its camera, the free-gift box). Ownership belongs to
// the store: this manager mirrors the "Stadiums" category, gives a stadium for free once all of its
// characters are unlocked, and gives all of a stadium's characters when the stadium is bought.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Managers/cCharacterManager.h"
#include "game/Managers/eStadiums.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class cStadiumSelectScreen;

class cStadiumManager : public engine::Component {
public:
    using eStadiums = ::eStadiums;
    using Item = cCharacterManager::Item;

    // Template paths of one look of a stadium.
    class cStadiumPrefabs {
    public:
        std::string m_ObjectPrefab;  // a field tile
        std::string m_DefendersPrefab;
        std::string m_ChargersPrefab;
        std::string m_CameraPrefab;  // the camera rig
        std::string m_StartObjectsPrefab;
    };

    class cStadium {
    public:
        // Unlocked characters of the stadium.
        std::vector<Item> GetCollected() const;

        std::string m_SoomlaID;
        eStadiums m_StadiumType = eStadiums::NONE;
        // The first set is used.
        std::vector<cStadiumPrefabs> m_StadiumPrefabs;
        // Localisation term of the display name.
        std::string m_Name;
        bool m_Unlocked = false;
        // Filled from the roster.
        std::vector<Item> m_Characters;
        bool m_CanUse = true;
        // Texture name of the selection screen's picture.
        std::string m_StadiumImage;
        cAudioManager::eSound m_PlayerRunningSFX = cAudioManager::eSound::SFX_PLAYERRUNNING_GRASS;
    };
    using Stadium = std::shared_ptr<cStadium>;

    // Null outside the list.
    Stadium GetStadium(std::int32_t index) const;
    Stadium GetStadiumWithSoomlaID(const std::string& id) const;
    // The stadium of the category's selected item, or null.
    Stadium GetSelectedStadium() const;
    std::string GetStadiumName(std::int32_t index) const;
    // "<NAME_NOT_FOUND>" for an id not in the list.
    std::string GetStadiumName(const std::string& id) const;
    // The number of stadiums.
    std::int32_t GetNumOfCharacters() const { return static_cast<std::int32_t>(m_Stadiums.size()); }
    std::int32_t GetNumUnlockedStadium(bool includeDefault) const {
        return includeDefault ? m_NumUnlockedStadiums : m_NumUnlockedStadiums - 1;
    }
    Stadium GetLastAwardedStadium() const { return m_LastAwardedStadium; }
    std::int32_t GetRemainingLockedCharactersInStadiumCount(std::int32_t index) const;
    // Ignored outside the list (a character without a stadium).
    void AddCharacterToStadium(const Item& character, std::int32_t index);
    // The selected stadium becomes the equipped one: its camera rig and start objects replace the
    // current ones, and the field, defender and charger pools are rebuilt.
    void RecreateStadium();
    void PurchaseStadium(const std::string& id);
    void StopExpectingPurchase() { m_ExpectedPurchaseStadium.reset(); }
    void GiveStadiumForFree(std::int32_t index, const std::string& reason);
    void GiveStadiumForFree(const Stadium& stadium, const std::string& reason);
    void GiveStadiumForFree(const std::string& id, const std::string& reason);
    // Gives the stadium for free once none of its characters is locked.
    void OnCharacterUnlockedInStadium(std::int32_t index);
    // A random locked character of the stadium, or null when all are unlocked.
    Item GetRandomLockedCharacterFromStadium(std::int32_t index) const;

    // Observer of the "Stadiums" category.
    void OnStadiumStoreEvent(cSingleSelectionCategory::EventType event, const std::string& id);

    int ExecutionOrder() const override;
    // Registers, stays across loads, creates the scoreboard and takes its camera.
    void Awake() override;
    // Maps the ids, sets the starting item, subscribes, builds the stadium and the free-gift box.
    void Start() override;

    // Set on the scene object.
    eStadiums m_StarterStadium = eStadiums::DEFAULT;
    std::vector<Stadium> m_Stadiums;
    eStadiums m_EquippedStadium = eStadiums::DEFAULT;
    engine::Ref<cStadiumSelectScreen> m_StadiumScreen;
    Stadium m_LastAwardedStadium;
    Stadium m_ExpectedPurchaseStadium;
    Stadium m_StadiumToSelectOnUnlock;
    std::map<std::string, std::int32_t> m_SoomlaIDToIndex;
    std::map<std::int32_t, std::string> m_IndexToSoomlaID;
    // Unlocked stadiums, the default included.
    std::int32_t m_NumUnlockedStadiums = 0;
    engine::Ref<engine::GameObject> m_Camera;
    engine::Ref<engine::GameObject> m_StartObjects;
    std::string m_ScoreboardPrefab;
    // Films the scoreboard; enabled on the title.
    engine::Ref<engine::Camera> m_ScoreboardCamera;
    std::string m_FreeGiftPrefab;

private:
    std::int32_t IndexOf(const std::string& id) const;

    engine::Subscription m_Category;
};
