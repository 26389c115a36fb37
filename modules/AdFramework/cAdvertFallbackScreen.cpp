/*
 * Runs the countdown of a fallback reward by polling the manager every Update instead of being
 * notified. Once the fallback is active the panel opens with the manager's seconds; running out,
 * the close button and the back key all finish through End, which reports to CompleteFallback.
 * m_bShowing guards against ending the same countdown twice.
 */
#include "modules/AdFramework/cAdvertFallbackScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/Runtime/Main.h"
#include "localisation/ScriptLocalization.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"

void cAdvertFallbackScreen::Start() {
    if (m_Panel) m_Panel->SetActive(false);
    if (m_CloseButton) m_CloseSubscription = m_CloseButton->onClick.Connect([this] { End(false); });
}

void cAdvertFallbackScreen::OnDestroy() {
    m_CloseSubscription.Reset();
    // A screen destroyed in mid-countdown must not stay registered as a back button listener.
    if (m_bShowing) DeregisterBackButton();
}

AdFrameworkManager* cAdvertFallbackScreen::Manager() const { return Main::AdFrameworkManager.get(); }

void cAdvertFallbackScreen::Update() {
    AdFrameworkManager* manager = Manager();
    if (!manager || !manager->IsFallbackActive()) {
        // The fallback ended elsewhere or the manager is gone, so the screen closes without
        // reporting a result.
        if (m_bShowing) Close();
        return;
    }
    if (!m_bShowing) Open(static_cast<float>(manager->m_FallbackTime));
    m_fTimeLeft -= engine::Time::unscaledDeltaTime();
    if (m_fTimeLeft <= 0) {
        End(true);
        return;
    }
    ShowTimeLeft();
}

void cAdvertFallbackScreen::Open(float seconds) {
    m_bShowing = true;
    m_fTimeLeft = seconds;
    if (m_Panel) m_Panel->SetActive(true);
    ShowTimeLeft();
    RegisterBackButton();
}

void cAdvertFallbackScreen::Close() {
    m_bShowing = false;
    if (m_Panel) m_Panel->SetActive(false);
    DeregisterBackButton();
}

void cAdvertFallbackScreen::End(bool giveReward) {
    if (!m_bShowing) return;
    // Closing first clears m_bShowing, so a completion run by CompleteFallback cannot end this
    // countdown again.
    Close();
    if (AdFrameworkManager* manager = Manager()) manager->CompleteFallback(giveReward);
}

void cAdvertFallbackScreen::ShowTimeLeft() {
    if (!m_CountdownText) return;
    std::string text = ScriptLocalization::UI_Video::FallbackCountdown();
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 still reads 1.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(m_fTimeLeft, 0.f))));
    // A translation without the placeholder is shown as it stands.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, seconds);
    m_CountdownText->SetText(std::move(text));
}

void cAdvertFallbackScreen::RegisterBackButton() {
    if (Main::BackButtonManager) Main::BackButtonManager->RegisterBackButton(this);
}

void cAdvertFallbackScreen::DeregisterBackButton() {
    if (Main::BackButtonManager) Main::BackButtonManager->DeRegisterBackButton(this);
}

bool cAdvertFallbackScreen::BackButtonPressed() {
    if (!m_bShowing) return false;
    End(false);
    return true;
}
