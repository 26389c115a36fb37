// The character carousel: one live figure per roster entry on a horizontal scroll list. The figure
// nearest the middle grows, comes nearer and turns once the list is still; its details, lock and
// purchase buttons are shown below. Arrows step one character, repeating while held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Managers/cCharacterManager.h"
#include "modules/UI/cScrollBox.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

class cCharacterObject;
class cCharacterPurchase;

class cCharacterSelectScrollBox : public cScrollBox {
public:
    static const int Skin;

    engine::Ref<engine::Label> m_ContentName_Text;
    engine::Ref<engine::Label> m_ContentCount_Text;
    engine::Ref<engine::Label> m_ContentCollected_Text;
    engine::Ref<engine::Label> m_ContentStadium_Text;
    engine::Ref<engine::Label> m_ContentRarity_Text;
    engine::Ref<engine::Button> m_LeftButton;
    engine::Ref<engine::Button> m_RightButton;
    engine::Ref<engine::Button> m_CoinPurchaseButton;
    engine::Ref<engine::Button> m_RealPurchaseButton;
    engine::Ref<engine::Button> m_RVPurchaseButton;
    engine::Ref<engine::Button> m_HomeButton;
    engine::Ref<cCharacterPurchase> m_CoinPurchaseScript;
    engine::Ref<cCharacterPurchase> m_RealPurchaseScript;
    engine::Ref<cCharacterPurchase> m_RVPurchaseScript;
    engine::Ref<engine::Label> m_CoinPurchaseValue;
    engine::Ref<engine::Label> m_RVPurchaseValue;
    engine::Ref<engine::GameObject> m_DebugUnlockCharacterButton;
    // Share of the half screen width within which a character grows.
    float m_ScalePercentage = 0.4f;
    std::int32_t m_SmallScale = 200;
    std::int32_t m_LargeScale = 300;
    float m_SmallZ = -200;
    float m_LargeZ = -450;
    // Degrees per second.
    float m_RotationSpeed = 60;
    // Seconds of stillness before the middle character turns.
    float m_RotationDelay = 0.5f;
    // Degrees.
    float m_DefaultRotation = 180;
    engine::Ref<engine::GameObject> m_RarityCommonText;
    engine::Ref<engine::GameObject> m_RarityRareText;
    engine::Ref<engine::GameObject> m_RarityEpicText;
    // Template path of the lock icon; empty for none.
    std::string m_LockIconPrefab;
    bool m_bRotating = false;
    float m_fRotationDelayed = 0;
    std::vector<engine::Ref<engine::GameObject>> m_ContentObjects;
    std::vector<engine::Ref<engine::GameObject>> m_LockIcons;
    std::vector<std::string> m_ContentNames;
    std::vector<engine::Ref<cCharacterObject>> m_CharactersLocked;
    std::string m_SelectedSoomlaID;
    // -1 none, 0 next, 1 previous.
    std::int32_t m_ScrollArrowButtonHeldDown = -1;
    float m_ScrollArrowInitialDelay = 0.75f;
    float m_ScrollArrowSubsequentDelay = 0.04f;
    float m_ScrollArrowTimer = 0;
    std::int32_t m_nLastUnlocked = -1;
    bool m_bFTUE = false;
    engine::Ref<engine::GameObject> m_FTUEArrow;
    bool m_bForceRefresh = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DragEnd() override;
    void OnDrag() override;
    void Scroll(bool bLeft) override;
    void RefreshElements(std::int32_t index, bool bPlaySound) override;

    // Once: a holder and a figure per roster entry.
    void Setup();
    void CreateCharacterInstance(std::int32_t i);
    // Every figure's lock from its record.
    void Refresh();
    // Selects the middle character when it is owned; else glides back to the last owned one seen.
    bool EquipContent();
    void ScrollToCharacter(const std::string& soomlaID);
    void ScrollToLastUnlocked();
    void HighlightCharacterForTutorial(const std::string& soomlaId, bool highlight);
    void onCurrencyBalanceChanged(const std::string& strID, std::int32_t balance, std::int32_t amountAdded);

    void MoveToNextContent_PointerDown() { ArrowDown(0); }
    void MoveToNextContent_PointerUp() { ArrowUp(); }
    void MoveToPreviousContent_PointerDown() { ArrowDown(1); }
    void MoveToPreviousContent_PointerUp() { ArrowUp(); }

private:
    void ArrowDown(std::int32_t held);
    void ArrowUp();
    // Enables the arrow; disabling one that was enabled stops a held repeat.
    void SetArrow(engine::Button* arrow, bool enabled);
    void PlaceByScreenX(std::int32_t i, bool turning, std::int32_t nearest);

    engine::Subscription m_Balance;
    engine::Subscription m_ArrowEvents[4];
};
