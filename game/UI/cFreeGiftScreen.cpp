/*
 * Takes one gift from the press that opens the box to the last payment. Update steps m_State: it
 * waits for the press, starts the payout a frame later, and once the box animation reports its end
 * pays the amount in timed chunks. m_nRewardUIItemsLeft and m_bRemainderWaiting record what is
 * still owed, so PayRest can settle it in one sum when the page is disabled or the app pauses or
 * quits. AdvertSeen cuts a gem gift into chunks again and returns to releasing, which pays the
 * same amount a second time.
 */
#include "game/UI/cFreeGiftScreen.h"

#include <algorithm>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cGemOperations.h"
#include "game/Managers/cInputManager.h"
#include "game/Managers/cStarOperations.h"
#include "game/UI/cCollectableUiObjectAnimation.h"
#include "game/UI/cGemDisplay.h"
#include "game/UI/cLockerKeyMeter.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/UI/cPage.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"

namespace {

using eSound = cAudioManager::eSound;

constexpr const char* kStars = "currency_stars";
// The first chunk follows the box's end closely, whatever the spacing of the rest.
constexpr float kFirstChunkWait = 0.15f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Sound(eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

cGemDisplay* GemCounter() { return Main::GameManager ? Main::GameManager->m_GemDisplay.get() : nullptr; }
cLockerKeyMeter* StarMeter() { return Main::GameManager ? Main::GameManager->m_LockerKeyMeter.get() : nullptr; }

void GemStoreActive(bool active) {
    if (cGemDisplay* counter = GemCounter()) counter->GemStoreActive(active);
}

}  // namespace

void cFreeGiftScreen::Awake() {
    if (Main::FreeGiftManager) Main::FreeGiftManager->m_FreeGiftScreen = this;
}

void cFreeGiftScreen::OnEnable() {
    if (Main::FreeGiftManager) Main::FreeGiftManager->m_FreeGiftScreen = this;
    Prepare();
}

void cFreeGiftScreen::Prepare() {
    m_State = eState::PREPARE;
    GemStoreActive(false);
    m_bDoubleReward = false;
    m_SoomlaIDToGive.clear();
    m_NumItemsToGive = 0;
    m_nRewardUIItemsLeft = 0;
    m_bRemainderWaiting = false;
    Show(m_TapToOpen, true);
    for (const auto* hidden : {&m_NextButtonLeft, &m_NextButtonCentre, &m_DoubleButton, &m_RewardTitleText,
                               &m_RewardStarsIcon, &m_RewardGemsIcon, &m_DoubledText, &m_OpenBoxPFX})
        Show(*hidden, false);
    if (m_RewardText) m_RewardText->SetText("");
    if (m_ButtonsAnimation) m_ButtonsAnimation->Play(kButtonsOff);
    // Presses are ignored until this runs down, so one still held from opening the page does not
    // open the box.
    m_InputTimer = m_InputDelay;
    m_State = eState::WAIT_TO_OPEN_GIFT;
}

void cFreeGiftScreen::OnDisable() {
    PayRest();
    // StartPayout redirects one of these two burst animations; restoring both means it does not
    // matter which, and a missing one is skipped.
    for (cCollectableUiObjectAnimation* bursts :
         {GemCounter() ? GemCounter()->m_GemCollectAnim.get() : nullptr,
          StarMeter() ? StarMeter()->m_CollectableAnimation.get() : nullptr})
        if (bursts) bursts->RestoreOriginalTargetTransforms();
    GemStoreActive(true);
}

void cFreeGiftScreen::OnApplicationPause(bool paused) {
    // A mobile system may end a paused app without a quit call, so the rest is paid now.
    if (paused) PayRest();
}

void cFreeGiftScreen::OnApplicationQuit() { PayRest(); }

void cFreeGiftScreen::Update() {
    const float dt = engine::Time::deltaTime();
    switch (m_State) {
        case eState::WAIT_TO_OPEN_GIFT:
            m_InputTimer = std::max(0.f, m_InputTimer - dt);
            if (m_InputTimer <= 0 && Main::InputManager && Main::InputManager->IsPressed()) OpenGift();
            break;
        case eState::OPEN_GIFT: StartPayout(); break;
        case eState::RELEASING_GIFT:
            if (m_nRewardUIItemsLeft > 0) {
                m_fRewardUITimer = std::max(0.f, m_fRewardUITimer - dt);
                if (m_fRewardUITimer <= 0) {
                    // Overshoot is dropped and at most one chunk goes out per frame: a delay of
                    // 0.1 s with frames of 0.25 s pays one chunk each frame.
                    m_fRewardUITimer = m_fRewardUIDelay;
                    ReleaseChunk();
                }
            }
            if (m_nRewardUIItemsLeft <= 0) FinishPayout();
            break;
        default: break;
    }
}

void cFreeGiftScreen::OpenGift() {
    Show(m_TapToOpen, false);
    // Without a manager both keep the values from Prepare, and StartPayout then finds nothing to
    // pay.
    if (Main::FreeGiftManager) Main::FreeGiftManager->GetAndAwardFreeGift(m_SoomlaIDToGive, m_NumItemsToGive, false);
    Sound(eSound::BUTTON_PRESS);
    if (m_GiftBoxAnimator) {
        m_GiftBoxAnimator->ResetTrigger("Idle");
        m_GiftBoxAnimator->SetTrigger("Open");
    }
    Show(m_OpenBoxPFX, true);
    Sound(eSound::SFX_FREEGIFT_OPEN);
    m_State = eState::OPEN_GIFT;
}

cCollectableUiObjectAnimation* cFreeGiftScreen::GiftBursts() const {
    if (m_bRewardIsLockerKeys) return StarMeter() ? StarMeter()->m_CollectableAnimation.get() : nullptr;
    return GemCounter() ? GemCounter()->m_GemCollectAnim.get() : nullptr;
}

// Splits the amount into equal chunks plus one for the remainder. For 23 items, chunks of 5 and 1
// s in total: remainder 3, 4 + 1 = 5 chunks, 0.2 s apart, the first after 0.15 s. False means
// there is nothing to pay, and returning then also avoids dividing by zero.
bool cFreeGiftScreen::CutIntoChunks() {
    const std::int32_t value = std::max(m_nRewardUIItemValue, 1);
    m_nRemainder = m_NumItemsToGive % value;
    m_nRewardUIItemsLeft = m_NumItemsToGive / value + (m_nRemainder != 0 ? 1 : 0);
    m_bRemainderWaiting = m_nRemainder != 0;
    if (m_nRewardUIItemsLeft <= 0) return false;
    m_fRewardUIDelay = m_fTotalRewardUITime / static_cast<float>(m_nRewardUIItemsLeft);
    m_fRewardUITimer = std::min(m_fRewardUIDelay, kFirstChunkWait);
    return true;
}

void cFreeGiftScreen::StartPayout() {
    // The gift is marked before anything is paid, so from here on leaving the page must still pay
    // the full amount, which PayRest sees to.
    if (Main::FreeGiftManager) Main::FreeGiftManager->MarkGiftAsCollected();
    // Must be set before GiftBursts, which picks its animation by it; an id other than kStars
    // counts as gems.
    m_bRewardIsLockerKeys = m_SoomlaIDToGive == kStars;
    if (cCollectableUiObjectAnimation* bursts = GiftBursts())
        bursts->SetTargetTransforms(m_RewardSpawnPosition.get(), bursts->m_OriginalEndForwardTransform.get());
    const bool anything = CutIntoChunks();
    Show(m_DoubleButton, !m_bRewardIsLockerKeys);
    Show(m_NextButtonLeft, !m_bRewardIsLockerKeys);
    Show(m_NextButtonCentre, m_bRewardIsLockerKeys);
    Show(m_RewardTitleText, true);
    if (m_RewardText) m_RewardText->SetText(std::to_string(m_NumItemsToGive));
    Show(m_bRewardIsLockerKeys ? m_RewardStarsIcon : m_RewardGemsIcon, true);
    // Nothing to pay: the box need not be waited for.
    if (anything)
        m_State = eState::WAITING_FOR_GIFT_ANIMATION;
    else
        FinishPayout();
}

void cFreeGiftScreen::AnimationComplete() {
    // A late or repeated event, say after PayRest has settled the gift, must not start the release
    // again.
    if (m_State != eState::WAITING_FOR_GIFT_ANIMATION) return;
    if (m_bRewardIsLockerKeys)
        if (cLockerKeyMeter* meter = StarMeter()) meter->TryPlayFillLoop();
    Sound(eSound::SFX_FREEGIFT_REVEAL);
    m_State = eState::RELEASING_GIFT;
}

void cFreeGiftScreen::Pay(std::int32_t amount) {
    if (amount <= 0) return;
    if (m_bRewardIsLockerKeys)
        cStarOperations::CollectFreeGiftReward(amount);
    else
        cGemOperations::CollectFreeGiftReward(amount);
}

void cFreeGiftScreen::ReleaseChunk() {
    // The odd part goes first: 23 in chunks of 5 pays 3, 5, 5, 5, 5.
    if (m_bRemainderWaiting) {
        m_bRemainderWaiting = false;
        Pay(m_nRemainder);
    } else {
        Pay(m_nRewardUIItemValue);
    }
    --m_nRewardUIItemsLeft;
}

void cFreeGiftScreen::FinishPayout() {
    m_State = eState::WAIT_FOR_PLAYER_TO_EXIT_SCREEN;
    if (m_ButtonsAnimation) m_ButtonsAnimation->Play(kButtonsIn);
    // Holds after a doubled gem payout, when the offer is used up and a single centred button
    // remains.
    if (!m_bRewardIsLockerKeys && m_bDoubleReward) {
        Show(m_DoubleButton, false);
        Show(m_NextButtonLeft, false);
        Show(m_NextButtonCentre, true);
    }
}

void cFreeGiftScreen::PayRest() {
    if (m_State != eState::WAITING_FOR_GIFT_ANIMATION && m_State != eState::RELEASING_GIFT) return;
    if (m_nRewardUIItemsLeft > 0) {
        // The remainder is one of the chunks left, so it is taken off before multiplying. Before
        // any chunk, 23 gives 3 + 4 * 5; after the 3 and one 5, it gives 3 * 5 = 15.
        const std::int32_t wholeChunks = m_nRewardUIItemsLeft - (m_bRemainderWaiting ? 1 : 0);
        Pay((m_bRemainderWaiting ? m_nRemainder : 0) + wholeChunks * m_nRewardUIItemValue);
    }
    m_nRewardUIItemsLeft = 0;
    m_bRemainderWaiting = false;
    // With the state changed too, a pause followed by disabling the page pays only once.
    m_State = eState::WAIT_FOR_PLAYER_TO_EXIT_SCREEN;
}

void cFreeGiftScreen::SetButtonsInteractable(bool interactable) {
    if (cPage* page = Main::UIManager ? Main::UIManager->TryGetPage(cPage::ePage::FREE_GIFT_SCREEN) : nullptr)
        page->SetButtonsInteractable(interactable);
}

void cFreeGiftScreen::AdvertSeen(bool bReceiveReward) {
    SetButtonsInteractable(true);
    if (!bReceiveReward) return;
    if (!m_bRewardIsLockerKeys) {
        // Counts from the full amount and overwrites what is owed, so the first payout must be
        // over by now.
        CutIntoChunks();
        Show(m_DoubleButton, false);
        Show(m_NextButtonLeft, false);
        Show(m_NextButtonCentre, false);
    }
    m_bDoubleReward = true;
    if (m_RewardText) m_RewardText->SetText("");
    Show(m_DoubledText, true);
    Show(m_RewardStarsIcon, false);
    Show(m_RewardGemsIcon, false);
    Show(m_RewardTitleText, false);
    Sound(eSound::SFX_FREEGIFT_REVEAL);
    // Skips the wait for the box, which is already open. A star gift was not cut again, so with no
    // chunks left the next Update goes straight to FinishPayout.
    m_State = eState::RELEASING_GIFT;
}
