/*
 * Picks what the banner shows each time it is enabled, then times its own closing. The challenge
 * number survives between showings, which is what moves the banner on to the next unfinished
 * challenge. Without a manager nothing is chosen, but the timer still runs and hides the page.
 */
#include "game/UI/cDailyChallengeNotificationScreen.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/UI/cDailyChallengesScreen.h"
#include "modules/UI/cPage.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void cDailyChallengeNotificationScreen::Setup() {
    m_DailyChallengeManager = Main::DailyChallengeManager;
    // The setup flag stays false here, so the next enable tries again.
    if (!m_DailyChallengeManager) return;
    m_DailyChallengeScreen = m_DailyChallengeManager->m_DailyChallengeScreen;
    m_bSetup = true;
}

void cDailyChallengeNotificationScreen::OnEnable() {
    if (!m_bSetup) Setup();
    m_fScreenTimer = 0;
    cDailyChallengeManager* manager = m_DailyChallengeManager.get();
    if (!manager) return;

    int shown = 0;
    for (int tried = 0; tried < cDailyChallengeManager::kChallenges && shown == 0; ++tried) {
        // Steps 0 to 1, 1 to 2, 2 to 3 and 3 back to 1. At most one full round is tried, so a
        // finished set ends the loop with shown at 0.
        m_nChallengeToDisplay = m_nChallengeToDisplay % cDailyChallengeManager::kChallenges + 1;
        // The completion check counts challenges from 0, the other queries from 1.
        if (!manager->IsChallengeComplete(m_nChallengeToDisplay - 1)) shown = m_nChallengeToDisplay;
    }
    if (shown != 0) {
        cDailyChallengesScreen::SetChallengeTitle(m_ChallengeTitleText.get(), manager->GetChallengeType(shown),
                                                  manager->GetChallengeQuantity(shown));
        if (m_ChallengeProgressText)
            m_ChallengeProgressText->SetText(
                cDailyChallengesScreen::QuantityRemainingText(manager->GetChallengeProgressQuantityRemaining(shown)));
        if (m_ChallengeProgressImage) m_ChallengeProgressImage->SetFillAmount(manager->GetChallengeProgressNormalised(shown));
    }
    Show(m_ShowChallengeHolder, shown != 0);
    Show(m_ShowTimerHolder, shown == 0);
    RefreshTime();
}

void cDailyChallengeNotificationScreen::Update() {
    RefreshTime();
    // Once the time is reached this return keeps HidePage from being called again; the
    // remaining-time text above still refreshes while the page stays active.
    if (m_fScreenTimer >= m_fScreenTime) return;
    m_fScreenTimer = std::min(m_fScreenTime, m_fScreenTimer + engine::Time::deltaTime());
    if (m_fScreenTimer >= m_fScreenTime && Main::UIManager)
        Main::UIManager->HidePage(cPage::ePage::DAILY_CHALLENGE_NOTIFICATION_SCREEN);
}

void cDailyChallengeNotificationScreen::RefreshTime() {
    if (m_TimeRemainingText && m_DailyChallengeManager)
        m_TimeRemainingText->SetText(m_DailyChallengeManager->GetChallengeTimeRemainingString());
}
