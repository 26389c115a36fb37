#include "modules/UI/cButton.h"

#include <iterator>

#include "framework/Runtime/Main.h"
#include "haptics/Trembrel.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/UI/UIGameFlow.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kButtonNames[] = {CBUTTON_BUTTONS(RB_ENUM_LIST_NAME)};
constexpr std::int32_t kButtonValues[] = {CBUTTON_BUTTONS(RB_ENUM_LIST_VALUE)};
static_assert(EnumList::IsSequential(kButtonValues));

using eButton = cButton::eButton;
using ePage = cPage::ePage;

// The four ids that a running store purchase swallows.
bool PurchaseGuarded(eButton button) {
    return button == eButton::CHARACTER_SELECT_LEAVE || button == eButton::CHARACTER_SELECT_ACCEPT ||
           button == eButton::STADIUM_SELECT_LEAVE || button == eButton::STADIUM_SELECT_ACCEPT;
}

void Show(ePage page) {
    if (Main::UIManager) Main::UIManager->ShowPage(page);
}

void Hide(ePage page) {
    if (Main::UIManager) Main::UIManager->HidePage(page);
}

// Flips a "disabled" player setting; the answer is the old value, which is whether the sound is now on.
bool FlipDisabledSetting(int setting) {
    cSaveDataComponent_Player* player = Main::SaveDataComponentPlayer.get();
    if (!player) return false;
    auto& settings = player->GetSaveData();
    const bool wasDisabled = settings.GetPlayerSetting(setting);
    settings.SetPlayerSetting(setting, !wasDisabled);
    return wasDisabled;
}

}  // namespace

const char* cButton::ButtonName(eButton button) {
    if (button == eButton::NO_ID) return "NO_ID";
    const auto index = static_cast<std::size_t>(button);
    return index < std::size(kButtonNames) ? kButtonNames[index] : "UNKNOWN";
}

void cButton::Awake() {
    if (engine::Button* button = TakeButtonComponent()) m_Click = button->onClick.Connect([this] { ButtonPressed(); });
}

void cButton::OnEnable() { RegisterBackButton(); }

void cButton::OnDisable() { DeregisterBackButton(); }

engine::Button* cButton::TakeButtonComponent() {
    if (!m_ButtonComponent) m_ButtonComponent = gameObject().GetComponent<engine::Button>();
    return m_ButtonComponent.get();
}

void cButton::RegisterBackButton() {
    if (m_RespondToBackButton && Main::BackButtonManager) Main::BackButtonManager->RegisterBackButton(this);
}

void cButton::DeregisterBackButton() {
    if (m_RespondToBackButton && Main::BackButtonManager) Main::BackButtonManager->DeRegisterBackButton(this);
}

bool cButton::BackButtonPressed() {
    if (!m_RespondToBackButton || !gameObject().activeInHierarchy()) return false;
    const engine::Button* button = TakeButtonComponent();
    if (!button || !button->interactable()) return false;
    if (Main::UIManager && Main::UIManager->IsTransitioning()) return false;
    ButtonPressed();
    if (m_Button == eButton::GAMEPLAY_PAUSE) UIGameFlow::PauseButtonDown();
    return true;
}

void cButton::PointerDown() {
    if (m_Button == eButton::GAMEPLAY_PAUSE) UIGameFlow::PauseButtonDown();
}

void cButton::SetInteractable(bool interactable) {
    if (engine::Button* button = TakeButtonComponent()) button->SetInteractable(interactable);
}

void cButton::ButtonPressed() {
    if (UIGameFlow::IsTransitioning()) return;
    if (Main::AudioManager)
        Main::AudioManager->TryPlaySound(cAudioManager::eSound::BUTTON_PRESS, std::nullopt, true, true, 1);
    UIGameFlow::ResetInput();
    if (PurchaseGuarded(m_Button) && Main::InAppPurchasing && !Main::InAppPurchasing->KnownToBeInProgress.empty())
        return;
    PerformAction();
    Trembrel::Trigger(Trembrel::iOSFeedbackType::SelectionChange);
}

void cButton::PerformAction() {
    switch (m_Button) {
        case eButton::NOT_SET: engine::Log::Error("Button not set! " + gameObject().name(), this); return;
        case eButton::TOGGLE_MUSIC: {
            const bool on = FlipDisabledSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
            if (Main::AudioManager) Main::AudioManager->ToggleMusicGlobal(on);
            return;
        }
        case eButton::TOGGLE_SFX: {
            const bool on = FlipDisabledSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX);
            if (Main::AudioManager) Main::AudioManager->ToggleSoundsGlobal(on);
            return;
        }
        case eButton::SETTINGS_SCREEN_ENTER:
            Hide(ePage::TITLE_SCREEN);
            Hide(ePage::GEM_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            Show(ePage::SETTINGS_SCREEN_ANDROID);
            return;
        case eButton::SETTINGS_SCREEN_LEAVE:
            UIGameFlow::StartTitleState();
            Hide(ePage::SETTINGS_SCREEN_ANDROID);
            return;
        case eButton::CREDITS_SCREEN_ENTER: Show(ePage::CREDITS_SCREEN); return;
        case eButton::CREDITS_SCREEN_LEAVE: Hide(ePage::CREDITS_SCREEN); return;
        case eButton::TITLE_SCREEN_REMOVE_ADS:
            Hide(ePage::TITLE_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            Hide(ePage::GEM_SCREEN);
            Show(ePage::REMOVE_ADS_PURCHASE_SCREEN);
            return;
        case eButton::REMOVE_ADS_BACK:
            Hide(ePage::REMOVE_ADS_PURCHASE_SCREEN);
            Show(ePage::TITLE_SCREEN);
            Show(ePage::STARBAR_SCREEN);
            Show(ePage::GEM_SCREEN);
            return;
        case eButton::RESULTS_SCREEN_RETRY:
            Hide(ePage::GEM_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            Hide(ePage::RESULTS_SCREEN);
            UIGameFlow::RetryRun();
            if (Main::AudioManager) Main::AudioManager->TryPlaySound(cAudioManager::eSound::SFX_STARTGAME);
            return;
        default:
            // Every other id runs the shared steps only.
            return;
    }
}
