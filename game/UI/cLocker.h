// One card of the locker game: the character it holds, its back and face, the flip clips, the tap
// and open effects, and the delay after which a chosen card opens itself as the stars arrive. The
// locker manager deals the contents and asks the card to show, open and close.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Managers/cCharacterManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animation;
class GameObject;
class Label;
class ParticleSystem;
}  // namespace engine
class cLockerManager;

class cLocker : public engine::Component {
public:
    enum class eState : std::int32_t {
        CLOSED = 0,
        PURCHASE_ATTEMPTED = 1,
        WAITING_TO_OPEN = 2,
        OPENING = 3,
        OPEN = 4,
        CLOSED_BY_PLAYER = 5,
    };

    static inline const std::string m_CloseTrigger = "Card_Flip_To_Back";
    static inline const std::string m_OpenTrigger = "Card_Flip_To_Front";
    static inline const std::string Skin = "_skin";
    static constexpr float m_fEffectDelay = 0.3f;

    void SetLockerContents(cCharacterManager::Item team, bool bAltColour);
    void ShowContents();
    void CloseLocker(bool playSound, bool bInstant);
    void OpenLocker();
    void OpenLockerDelayed(float fDelay) { m_fOpenDelay = fDelay; }
    bool IsLockerOpen() const { return m_State == eState::OPEN; }
    bool IsLockerAvailableToOpen() const { return m_fOpenDelay == 0 && m_State != eState::OPEN; }
    const cCharacterManager::Item& GetContent() const { return m_CharacterItem; }
    void SetEffectActive(bool bActive);
    void PlayTapEffect();
    // A debug view of the content: face, name and figure instead of the back.
    void CheatRevealContent(bool bShow);

    // The card's purchase button.
    void PurchaseItem() {}
    void OnPurchaseStart() {}
    void OnPurchaseSuccess() { m_State = eState::WAITING_TO_OPEN; }
    void OnPurchaseFailed() { m_State = eState::CLOSED; }

    void Update() override;
    void OnDisable() override;

    eState m_State = eState::CLOSED;
    engine::Ref<cLockerManager> m_LockerManager;
    engine::Ref<engine::GameObject> m_Door;
    engine::Ref<engine::GameObject> m_CharacterHolder;
    engine::Ref<engine::Label> m_CharacterName;
    engine::Ref<engine::Label> m_CharacterRarity;
    engine::Ref<engine::GameObject> m_TapEffect;
    engine::Ref<engine::GameObject> m_OpenEffect;
    engine::Ref<engine::Animation> m_OpenAnimation;
    std::vector<engine::Ref<engine::ParticleSystem>> m_OpenParticleSystems;
    float m_fEffectDelayTimer = 0;
    engine::Ref<engine::GameObject> m_CardFront;
    engine::Ref<engine::GameObject> m_StarTarget;
    // The figure; its transform is read through it, so nothing points into a destroyed figure.
    engine::Ref<engine::GameObject> m_LockerItem;
    cCharacterManager::Item m_CharacterItem;
    float m_fOpenDelay = 0;
    engine::Ref<engine::Animation> m_LockerAnimator;

private:
    // Looks the open effect's animation and particle effects up once, inactive ones included.
    void FindOpenEffectParts();
    void ShowName(bool show);
    void PlayClip(const std::string& name);

    bool m_bOpenEffectPartsFound = false;
};
