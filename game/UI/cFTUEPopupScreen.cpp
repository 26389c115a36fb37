/*
 * Shows a tutorial pop-up and holds the run still until a fitting gesture arrives. Setup picks the
 * elements, sets the moment from which gestures count and freezes; TappedScreen and SwipedScreen
 * check that moment, log the gesture and, if it fits m_CurrentPopup, call Close before passing any
 * move to the running back. The well-done pop-up takes another path: it leaves the run going, and
 * Update takes it down when m_fDisableTimer runs out.
 */
#include "game/UI/cFTUEPopupScreen.h"

#include <cmath>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

using ePopups = cFTUEPopupScreen::ePopups;

// Seconds of real time during which a freshly shown pop-up ignores gestures.
constexpr float kInputDelaySeconds = 0.5f;
constexpr float kWellDoneSeconds = 1.5f;

cRunningBack* Player() { return Main::GameManager ? Main::GameManager->m_RunningBack.get() : nullptr; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Whether a swipe of (dx, dy) is the gesture the pop-up asks for.
bool SwipeCounts(ePopups popup, float dx, float dy) {
    // A gesture must point the right way and lean along the right axis. An exact diagonal counts
    // as sideways: (30, 30) passes D1_TAP_RIGHT because 30 <= 30, but fails D1_SWIPE_UP, which
    // needs dy strictly larger. Pop-ups in the default branch are not closed by a swipe.
    switch (popup) {
        case ePopups::D1_TAP_RIGHT:
        case ePopups::D1_SPIN_RIGHT: return dx >= 0 && std::abs(dy) <= std::abs(dx);
        case ePopups::D1_TAP_LEFT:
        case ePopups::D1_SPIN_LEFT: return dx <= 0 && std::abs(dy) <= std::abs(dx);
        case ePopups::D1_SWIPE_UP: return dy >= 0 && std::abs(dy) > std::abs(dx);
        case ePopups::NONE: return true;
        default: return false;
    }
}

}  // namespace

const char* cFTUEPopupScreen::PopupName(ePopups popup) {
    switch (popup) {
        case ePopups::NONE: return "NONE";
        case ePopups::D1_TAP_RIGHT: return "D1_TAP_RIGHT";
        case ePopups::D1_SPIN_RIGHT: return "D1_SPIN_RIGHT";
        case ePopups::D1_TAP_LEFT: return "D1_TAP_LEFT";
        case ePopups::D1_SPIN_LEFT: return "D1_SPIN_LEFT";
        case ePopups::D1_SWIPE_UP: return "D1_SWIPE_UP";
        case ePopups::WELL_DONE: return "WELL_DONE";
        case ePopups::HOWTOPLAY: return "HOWTOPLAY";
        case ePopups::KNOCKOUT: return "KNOCKOUT";
    }
    return "UNKNOWN";
}

void cFTUEPopupScreen::OnAwake() {
    if (Main::GameManager) Main::GameManager->m_GameplayFTUEScreen = this;
    HideAll();
    m_fScreenCentreX = static_cast<float>(engine::Screen::width()) * 0.5f;
}

void cFTUEPopupScreen::Setup(std::int32_t popupNumber) {
    m_CurrentPopup = static_cast<ePopups>(popupNumber);
    engine::Log::Info(std::string("Tutorial pop-up ") + PopupName(m_CurrentPopup), this);
    // Real time is used because the time scale is 0 while a pop-up waits. Shown at 12.0 s, it
    // takes gestures from 12.5 s; the cases that set 0 take them at once.
    m_fInputDelayTime = engine::Time::realtimeSinceStartup() + kInputDelaySeconds;
    switch (m_CurrentPopup) {
        case ePopups::D1_TAP_RIGHT:
        case ePopups::D1_SPIN_RIGHT:
            SetActive(m_TintLeft, true);
            m_fInputDelayTime = 0;
            break;
        case ePopups::D1_TAP_LEFT:
        case ePopups::D1_SPIN_LEFT:
            SetActive(m_TintRight, true);
            m_fInputDelayTime = 0;
            break;
        case ePopups::D1_SWIPE_UP:
            SetActive(m_SwipeUp, true);
            m_fInputDelayTime = 0;
            break;
        case ePopups::WELL_DONE:
            if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->SetFTUEComplete();
            if (cRunningBack* player = Player()) player->m_bInputLocked = false;
            SetActive(m_WellDonePopup, true);
            // Arms the countdown in Update; 0 or less means nothing is pending.
            m_fDisableTimer = kWellDoneSeconds;
            if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_GO);
            // The run goes on under it.
            return;
        case ePopups::HOWTOPLAY: SetActive(m_HowToPlayPopup, true); break;
        case ePopups::KNOCKOUT:
            SetActive(m_KnockoutPopup, true);
            SetActive(m_TintFullscreen, true);
            break;
        default: break;
    }
    // NONE gets here through default: no element is shown, yet the run stops until a tap or swipe.
    Freeze();
}

void cFTUEPopupScreen::Update() {
    if (m_fDisableTimer <= 0) return;
    m_fDisableTimer -= engine::Time::deltaTime();
    if (m_fDisableTimer > 0) return;
    // Runs once per countdown, in the frame that reaches zero. Unfreezing is left out because the
    // well-done pop-up did not freeze the run.
    HideAll();
    if (Main::UIManager) Main::UIManager->HidePage(cPage::ePage::FTUE_POPUP_SCREEN);
}

void cFTUEPopupScreen::OnDisable() { HideAll(); }

void cFTUEPopupScreen::TappedScreen(engine::Vector2 position) {
    if (engine::Time::realtimeSinceStartup() < m_fInputDelayTime) return;
    // Logged before the gesture is judged, so one that does not fit the pop-up is recorded too.
    cAnalyticsManager::LogFTUE(PopupName(m_CurrentPopup));
    if (m_CurrentPopup == ePopups::KNOCKOUT) {
        Close();
    } else if (m_CurrentPopup == ePopups::NONE) {
        Close();
        // Close has already enabled the running back again, so the input comes after the freeze
        // has ended. With the centre at 540, a tap at x 539 gives -1 and one at 540 gives 1.
        if (cRunningBack* player = Player()) player->InputRegistered(position.x < m_fScreenCentreX ? -1 : 1);
    }
}

void cFTUEPopupScreen::SwipedScreen(engine::Vector2 start, engine::Vector2 end) {
    if (engine::Time::realtimeSinceStartup() < m_fInputDelayTime) return;
    cAnalyticsManager::LogFTUE(PopupName(m_CurrentPopup));
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    if (!SwipeCounts(m_CurrentPopup, dx, dy)) return;
    Close();
    if (cRunningBack* player = Player()) {
        // Ties go sideways, as in SwipeCounts: (10, 80) jumps, (-40, 40) registers -1.
        if (std::abs(dx) < std::abs(dy))
            player->Jump();
        else
            player->InputRegistered(dx < 0 ? -1 : 1);
    }
}

void cFTUEPopupScreen::HideAll() {
    for (const auto* element : {&m_TintFullscreen, &m_TintRight, &m_TintLeft, &m_SwipeUp, &m_WellDonePopup,
                                &m_HowToPlayPopup, &m_KnockoutPopup, &m_EndPopup})
        SetActive(*element, false);
}

void cFTUEPopupScreen::Close() {
    HideAll();
    if (Main::UIManager) Main::UIManager->HidePage(cPage::ePage::FTUE_POPUP_SCREEN);
    Unfreeze();
}

void cFTUEPopupScreen::Freeze() {
    engine::Time::SetTimeScale(0);
    if (cRunningBack* player = Player()) player->SetEnabled(false);
}

void cFTUEPopupScreen::Unfreeze() {
    if (cRunningBack* player = Player()) player->SetEnabled(true);
    // Sets 1 outright instead of restoring an earlier scale.
    engine::Time::SetTimeScale(1);
}
