/*
 * Picks the pre-prompt's body text from the reason carried by the PrePromptPrepared signal, which
 * OnAwake connects to; this code leaves the text as it was until the signal fires.
 */
#include "game/UI/cAllowNotificationScreen.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "localisation/ScriptLocalization.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "platform/engine/Label.h"

void cAllowNotificationScreen::OnAwake() {
    if (Main::GameManager) Main::GameManager->m_AllowNotificationScreen = this;
    // Any reason other than FREE_GIFT, including one added later, gets the daily challenge text.
    m_PrePromptPrepared = cLocalNotificationRules::PrePromptPrepared.Connect([this](auto reason) {
        if (reason == cLocalNotificationRules::ePrePromptReason::FREE_GIFT)
            SetupForFreeGift();
        else
            SetupForDailyChallenge();
    });
}

void cAllowNotificationScreen::SetupForFreeGift() {
    if (m_BodyText) m_BodyText->SetText(ScriptLocalization::UI_NotificationScreen::NotifyFreeGift());
}

void cAllowNotificationScreen::SetupForDailyChallenge() {
    if (m_BodyText) m_BodyText->SetText(ScriptLocalization::UI_NotificationScreen::NotifyDailyChallenge());
}
