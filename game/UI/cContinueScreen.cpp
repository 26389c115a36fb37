/*
 * Runs the countdown of the continue offer and ends the run when it expires. Enabling the page
 * resets the timer, fills in the cost and the rally message and takes the back key. Frame time,
 * taps and back presses all go through IncreaseTimer, whose guard decides whether time may pass
 * and keeps the level-complete state from being requested twice in one countdown.
 */
#include "game/UI/cContinueScreen.h"

#include <algorithm>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "localisation/ScriptLocalization.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "modules/UI/cUIManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"

namespace {

// Seconds a tap or the back key takes off the countdown.
constexpr float kSkipStep = 2;

cRunData* RunData() { return Main::GameManager ? Main::GameManager->m_RunData.get() : nullptr; }

// Text without the "{0}" mark comes back unchanged, and just the first mark is replaced.
std::string ReplaceFirst(std::string text, const std::string& number) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
    return text;
}

}  // namespace

void cContinueScreen::Awake() {
    if (Main::GameManager) Main::GameManager->m_ContinueScreen = this;
}

void cContinueScreen::OnEnable() {
    StartCountdown();
    RegisterBackButton();
}

void cContinueScreen::StartCountdown() {
    const cRunData* run = RunData();
    if (m_GemCostText) m_GemCostText->SetText(ReplaceFirst("{0}", std::to_string(run ? run->ContinueGemsCost() : 0)));
    m_fSkipTimer = 0;
    UpdateTimerImage();
    SetRallyMessage();
    m_bActive = true;
}

void cContinueScreen::OnDisable() { DeregisterBackButton(); }

// With a high score of 500 and a close distance of 100, a run of 520 gives -20 and the
// new-high-score text, 450 gives 50 and the close text with that number, and 350 gives 150 and the
// low-score text. A difference of exactly 0 also takes the low-score text.
void cContinueScreen::SetRallyMessage() {
    if (!m_ContinueMessage) return;
    const cRunData* run = RunData();
    const std::int32_t high =
        Main::SaveDataComponentPlayer ? Main::SaveDataComponentPlayer->GetSaveData().GetHighScore() : 0;
    const std::int32_t diff = high - (run ? run->m_nRunTotalDistance : 0);
    const std::int32_t close = Main::TweakablesManager ? Main::TweakablesManager->m_nCloseToHSRallyDistance : 0;
    using Terms = ScriptLocalization::UI_Continue;
    if (diff < 0) m_ContinueMessage->SetText(Terms::Rally_NewHighScore());
    else if (diff == 0 || diff > close) m_ContinueMessage->SetText(Terms::Rally_LowScore());
    else m_ContinueMessage->SetText(ReplaceFirst(Terms::Rally_CloseToHighScore(), std::to_string(diff)));
}

void cContinueScreen::Update() {
    if (Main::UIManager && Main::UIManager->IsPageActive(cPage::ePage::GEM_SHOP_SCREEN)) {
        // An open gem shop holds the countdown at its start, so the player gets the full time
        // again on closing it. The zero step just redraws the image.
        m_fSkipTimer = 0;
        IncreaseTimer(0);
    } else {
        IncreaseTimer(engine::Time::deltaTime());
    }
}

void cContinueScreen::TappedScreen() { IncreaseTimer(kSkipStep); }

void cContinueScreen::IncreaseTimer(float seconds) {
    // A native message freezes the countdown for taps as well as for frame time.
    if (!m_bActive || (Main::VurnApp && Main::VurnApp->IsShowingNativeMessage()) || m_fSkipTimer >= m_fSkipTime) return;
    m_fSkipTimer += seconds;
    UpdateTimerImage();
    if (m_fSkipTimer >= m_fSkipTime && Main::GameManager)
        Main::GameManager->StartState(cGameManager::eState::LEVEL_COMPLETE);
}

// The fill is the share of time left: 2 s into 8 s gives (2 - 8) / -8 = 0.75. The clamp covers a
// tap that overshoots the end, and a zero skip time avoids the division.
void cContinueScreen::UpdateTimerImage() {
    if (!m_TimerImage) return;
    m_TimerImage->SetFillAmount(m_fSkipTime == 0 ? 0
                                                 : std::clamp((m_fSkipTimer - m_fSkipTime) / -m_fSkipTime, 0.f, 1.f));
}

void cContinueScreen::RegisterBackButton() {
    if (Main::BackButtonManager) Main::BackButtonManager->RegisterBackButton(this);
}

void cContinueScreen::DeregisterBackButton() {
    if (Main::BackButtonManager) Main::BackButtonManager->DeRegisterBackButton(this);
}

// False leaves the press unhandled, as when the page is hidden, in transition or already expired.
// True is returned even if IncreaseTimer ignored the step.
bool cContinueScreen::BackButtonPressed() {
    if (!gameObject().activeInHierarchy() || (Main::UIManager && Main::UIManager->IsTransitioning()) ||
        m_fSkipTimer >= m_fSkipTime)
        return false;
    IncreaseTimer(kSkipStep);
    return true;
}
