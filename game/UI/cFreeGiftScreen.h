// The free-gift page: a tap opens the gift box, and once its animation is over the gift (gems or
// stars) flies to its counter in chunks; a gem gift can be doubled by a video. The gift is marked
// collected as the box opens, so whatever is still unpaid when the page goes away, or the
// application pauses or quits, is paid at once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class Label;
}  // namespace engine

class cCollectableUiObjectAnimation;

class cFreeGiftScreen : public engine::Component {
public:
    enum class eState : std::int32_t {
        PREPARE = 0,
        WAIT_TO_OPEN_GIFT = 1,
        OPEN_GIFT = 2,
        WAITING_FOR_GIFT_ANIMATION = 3,
        RELEASING_GIFT = 4,
        WAIT_FOR_PLAYER_TO_EXIT_SCREEN = 5,
    };

    static constexpr const char* kButtonsIn = "DoubleUpBtns";
    static constexpr const char* kButtonsOff = "DoubleUpBtnsIdleOffScreen";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

    // After the double-reward video: with the reward the gift is paid a second time.
    void AdvertSeen(bool bReceiveReward);
    // The box animation's end: the gift starts paying out.
    void AnimationComplete();
    void Flash() {}
    bool HasDoubleReward() const { return m_bDoubleReward; }

    eState m_State = eState::PREPARE;
    engine::Ref<engine::Animator> m_GiftBoxAnimator;
    engine::Ref<engine::Animation> m_ButtonsAnimation;
    engine::Ref<engine::GameObject> m_OpenBoxPFX;
    engine::Ref<engine::GameObject> m_NextButtonLeft;
    engine::Ref<engine::GameObject> m_NextButtonCentre;
    engine::Ref<engine::GameObject> m_DoubleButton;
    engine::Ref<engine::Label> m_RewardText;
    engine::Ref<engine::GameObject> m_DoubledText;
    engine::Ref<engine::GameObject> m_RewardStarsIcon;
    engine::Ref<engine::GameObject> m_RewardGemsIcon;
    engine::Ref<engine::GameObject> m_TapToOpen;
    engine::Ref<engine::GameObject> m_RewardTitleText;
    std::string m_SoomlaIDToGive;
    std::int32_t m_NumItemsToGive = 0;
    bool m_bRewardIsLockerKeys = false;
    static constexpr float m_InputDelay = 0.5f;
    float m_InputTimer = 0;
    bool m_bDoubleReward = false;
    engine::Ref<engine::GameObject> m_RewardSpawnPosition;
    std::int32_t m_nRewardUIItemsLeft = 0;
    std::int32_t m_nRewardUIItemValue = 5;
    float m_fTotalRewardUITime = 2;
    float m_fRewardUITimer = 0;
    float m_fRewardUIDelay = 0;
    std::int32_t m_nRemainder = 0;
    bool m_bRemainderWaiting = false;

private:
    void Prepare();
    void OpenGift();
    void StartPayout();
    // Cuts the gift into chunks; false for a gift of nothing.
    bool CutIntoChunks();
    void ReleaseChunk();
    void FinishPayout();
    // Pays every chunk not yet paid in one go.
    void PayRest();
    void Pay(std::int32_t amount);
    cCollectableUiObjectAnimation* GiftBursts() const;
    void SetButtonsInteractable(bool interactable);
};
