#include "game/UI/cAllowNotificationScreen.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Label.h"

void cAllowNotificationScreen::OnAwake() {
    if (Main::GameManager) Main::GameManager->m_AllowNotificationScreen = this;
}

void cAllowNotificationScreen::SetupForFreeGift() {
    if (m_BodyText) m_BodyText->SetText(ScriptLocalization::UI_NotificationScreen::NotifyFreeGift());
}

void cAllowNotificationScreen::SetupForDailyChallenge() {
    if (m_BodyText) m_BodyText->SetText(ScriptLocalization::UI_NotificationScreen::NotifyDailyChallenge());
}
