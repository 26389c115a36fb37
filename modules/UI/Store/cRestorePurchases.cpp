/*
 * Turns a click into one restore request and drops further clicks until the store manager's end
 * event clears the flag.
 */
#include "modules/UI/Store/cRestorePurchases.h"

#include "framework/Runtime/Main.h"
#include "haptics/Trembrel.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/UIGameFlow.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"

using Varnel::Store::cVurnStoreManager;

void cRestorePurchases::Awake() {
    m_Finished = cVurnStoreManager::OnEndMarketRestore.Connect([this] { FinishedRestoring(); });
    if (auto* button = gameObject().GetComponent<engine::Button>())
        m_Click = button->onClick.Connect([this] { StartRestorePurchases(); });
}

void cRestorePurchases::OnDestroy() {
    m_Finished.Reset();
    m_Click.Reset();
}

void cRestorePurchases::StartRestorePurchases() {
    if (!Main::VurnStoreManager || m_IsRestoring) return;
    Trembrel::Trigger(Trembrel::iOSFeedbackType::SelectionChange);
    if (Main::AudioManager)
        Main::AudioManager->TryPlaySound(cAudioManager::eSound::BUTTON_PRESS, std::nullopt, true, true, 1);
    UIGameFlow::ResetInput();
    // Set before the request, so that an end event raised inside RestorePurchases still clears it;
    // set afterwards, the flag would stay true and block later clicks.
    m_IsRestoring = true;
    Main::VurnStoreManager->RestorePurchases();
}
