/*
 * Turns the running back's tap and swipe events into page actions. The event handlers only store
 * positions and raise flags; Update takes the flags, copies the positions into the input fields
 * and calls the handler for each listed page. It also makes the subscriptions, because the running
 * back may not exist yet when the component is enabled, and OnDisable drops them.
 */
#include "game/UI/cTapToPlay.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/cCamera.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cFTUEPopupScreen.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"

namespace {

using ePage = cPage::ePage;

cRunningBack* Player() { return Main::GameManager ? Main::GameManager->m_RunningBack.get() : nullptr; }

cFTUEPopupScreen* Popup() { return Main::GameManager ? Main::GameManager->m_GameplayFTUEScreen.get() : nullptr; }

bool PageUp(ePage page) { return Main::UIManager && Main::UIManager->IsPageActive(page); }

void PlaySound(cAudioManager::eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

}  // namespace

void cTapToPlay::TouchFingerUp(engine::Vector2 position) {
    m_TouchEnd = position;
    m_HaveTouch = true;
}

void cTapToPlay::TouchFingerSwipe(engine::Vector2 start, engine::Vector2 end) {
    m_TouchStart = start;
    m_TouchEnd = end;
    m_HaveSwipe = true;
}

void cTapToPlay::OnEnable() {
    m_fDelayTimer = m_fInputDelayTime;
    m_nPageCount = static_cast<std::int32_t>(m_Pages.size());
}

void cTapToPlay::OnDisable() {
    // The connected callbacks capture this object, so both connections end here; clearing the flag
    // lets Update connect again after the next enable.
    m_Tap.Reset();
    m_Swipe.Reset();
    touchRegistered = false;
}

void cTapToPlay::Update() {
    // Nothing below runs during a page transition, so the input delay does not count down then
    // either.
    if (Main::UIManager && Main::UIManager->IsTransitioning()) return;
    if (!touchRegistered)
        if (cRunningBack* player = Player()) {
            m_Tap = player->OnFingerTap.Connect([this](engine::Vector2 p) { TouchFingerUp(p); });
            m_Swipe =
                player->OnFingerSwipe.Connect([this](engine::Vector2 s, engine::Vector2 e) { TouchFingerSwipe(s, e); });
            touchRegistered = true;
        }
    if (m_fDelayTimer > 0) {
        // Unscaled time keeps the delay the same length when game time is slowed or stopped.
        m_fDelayTimer -= engine::Time::unscaledDeltaTime();
        // Input that arrives during the delay is thrown away rather than kept for later; the frame
        // in which the timer runs out goes on to deliver whatever is waiting.
        if (m_fDelayTimer > 0) {
            m_HaveTouch = m_HaveSwipe = false;
            return;
        }
    }
    if (m_HaveTouch) {
        // Lowering the flag first means one tap is delivered once. Only one position is stored, so
        // of two taps between updates the later one counts.
        m_HaveTouch = false;
        m_InputStart = m_TouchEnd;
        for (ePage page : m_Pages) {
            if (page == ePage::TITLE_SCREEN) TappedTitle();
            if (page == ePage::FTUE_POPUP_SCREEN)
                if (cFTUEPopupScreen* popup = Popup()) popup->TappedScreen(m_InputStart);
        }
    }
    if (m_HaveSwipe) {
        m_HaveSwipe = false;
        m_InputStart = m_TouchStart;
        m_InputEnd = m_TouchEnd;
        for (ePage page : m_Pages)
            if (page == ePage::FTUE_POPUP_SCREEN)
                if (cFTUEPopupScreen* popup = Popup()) popup->SwipedScreen(m_InputStart, m_InputEnd);
    }
}

void cTapToPlay::TappedTitle() {
    // The router lives on no page: it serves the title while the game is on it and, when a page
    // manager is present, while the title page is up.
    if (!Main::GameManager || Main::GameManager->GetState() != cGameManager::eState::TITLE_SCREEN) return;
    if (Main::UIManager && !PageUp(ePage::TITLE_SCREEN)) return;
    // While one of these pages is up, the tap must not reach the field and start a run.
    for (ePage blocking : {ePage::GEM_SHOP_SCREEN, ePage::ALLOW_NOTIFICATIONS_SCREEN, ePage::REMOVE_ADS_PURCHASE_SCREEN,
                           ePage::DISABLE_ADS_SCREEN, ePage::RATE_ME_SCREEN, ePage::DEBUG_MENU_SCREEN,
                           ePage::VIDEO_LOADING_SCREEN, ePage::PURCHASE_IN_PROGRESS_SCREEN, ePage::FREE_GEMS})
        if (PageUp(blocking)) return;
    if (Main::AdFrameworkManager && Main::AdFrameworkManager->IsActive(true)) return;
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::RaycastHit hit;
        const engine::Ray ray = camera->ScreenPointToRay({m_InputStart.x, m_InputStart.y, 0});
        // The ray reaches as far as the camera's far plane. A hit on the gift opens its page and
        // returns, so the same tap does not also start a run; a miss or another object falls
        // through to the start.
        if (engine::Physics::Raycast(ray.origin, ray.direction, hit, camera->farClipPlane) &&
            hit.collider->gameObject().CompareTag("FreeGift")) {
            PlaySound(cAudioManager::eSound::BUTTON_PRESS);
            Main::UIManager->HidePage(ePage::TITLE_SCREEN);
            Main::UIManager->ShowPage(ePage::FREE_GIFT_SCREEN);
            return;
        }
    }
    if (Main::GameManager) {
        if (Main::GameManager->m_Camera) Main::GameManager->m_Camera->ResetCamera(cCamera::eCamState::RUN_INTRO);
        Main::GameManager->StartState(cGameManager::eState::LEVEL_STARTING);
    }
    PlaySound(cAudioManager::eSound::SFX_STARTGAME);
}
