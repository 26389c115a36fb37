// One stadium's entry in the stadium list: its picture, the set's characters as small figures with
// a tick on each one owned, and a buy button while the stadium is locked. Tapping an unlocked entry
// selects its stadium.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/Managers/cStadiumManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace engine

class cCharacterObject;
class cCharacterManager;
class cStadiumPurchase;

class cStadiumSelectItem : public engine::Component {
public:
    static constexpr std::size_t kSlots = 8;
    enum class eState : std::int32_t { LOCKED = 0, UNLOCKED = 1, SELECTED = 2 };

    // One set character's figure slot.
    class cStadiumPlayers {
    public:
        // The object whose transform the figure is placed in.
        engine::Ref<engine::GameObject> m_Holder;
        std::string m_Soomla;
        engine::Ref<cCharacterObject> m_CharacterObject;
    };

    static const int Skin;
    static const int ANIM_TICKON;

    cStadiumManager::eStadiums m_StadiumType = cStadiumManager::eStadiums::DEFAULT;
    std::vector<engine::Ref<engine::GameObject>> m_UnselectedItems;
    std::vector<engine::Ref<engine::GameObject>> m_SelectedItems;
    engine::Ref<engine::Image> m_ButtonImage;
    engine::Ref<engine::Image> m_StadiumImage;
    engine::Ref<engine::Label> m_UnselectedNameText;
    engine::Ref<engine::Label> m_SelectedNameText;
    engine::Ref<engine::Label> m_UnselectedStateText;
    engine::Ref<engine::Label> m_SelectedStateText;
    engine::Ref<engine::GameObject> m_BuyButton;
    std::array<cStadiumPlayers, kSlots> m_StadiumPlayers;
    std::array<engine::Ref<engine::Image>, kSlots> m_StadiumPlayersTick;
    std::array<engine::Ref<engine::Image>, kSlots> m_StadiumPlayersBkg;
    // Slot backgrounds for a missing and an owned character.
    engine::Color m_BkgLocked{0.35f, 0.35f, 0.35f, 1};
    engine::Color m_BkgUnlocked{1, 1, 1, 1};
    engine::Ref<engine::GameObject> m_UnlockingPFX;
    cStadiumManager::Stadium m_Stadium;
    engine::Ref<cStadiumPurchase> m_Purchase;
    engine::Ref<engine::Button> m_Button;
    eState m_State = eState::LOCKED;
    engine::Ref<cStadiumManager> m_StadiumManager;
    engine::Ref<cCharacterManager> m_CharacterManager;
    bool m_Setup = false;

    void OnEnable() override;

    // Once: the stadium record, the set's figures, the purchase component and the button.
    void Setup();
    void Refresh();
    void SetState(eState state);
    // Selects the stadium when it is unlocked.
    void AttemptSelection();
    void SetSelected(bool bSelected);
    void SetLocked(bool bLocked);

private:
    engine::Subscription m_Click;
};
