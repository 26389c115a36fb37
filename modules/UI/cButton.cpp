/*
 * Turns a press on an interface control into its effect. The engine button's click and the back
 * key both end in Press, which runs the shared steps and then PerformAction. There the game flow
 * is offered the press first, and the switch handles what it declines, mostly by hiding and
 * showing pages. The managers reached through Main are tested for null before use, so a press made
 * without one of them skips that part instead of failing. The engine button is looked up when
 * first needed and shared by the click, the back key and the interactable state.
 */
#include "modules/UI/cButton.h"

#include <iterator>

#include "framework/GameServices/GameServices.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "framework/Settings/ManagedSettings.h"
#include "haptics/Trembrel.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Audio/cAudioManager.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "modules/Helpers/cScreenShotHelper.h"
#include "modules/RateMe/cRateMeButtonResponder.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Store/cInAppPurchaseMonitor.h"
#include "modules/UI/UIGameFlow.h"
#include "modules/UI/cUIBackButtonManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kButtonNames[] = {CBUTTON_BUTTONS(RB_ENUM_LIST_NAME)};
constexpr std::int32_t kButtonValues[] = {CBUTTON_BUTTONS(RB_ENUM_LIST_VALUE)};
// ButtonName uses an id as an index into the name table, so the listed ids must follow one another
// in order; a gap would pair ids with the wrong names, and the build stops here instead.
static_assert(EnumList::IsSequential(kButtonValues));

using eButton = cButton::eButton;
using ePage = cPage::ePage;

// The four ids that a running store purchase swallows.
bool PurchaseGuarded(eButton button) {
    return button == eButton::CHARACTER_SELECT_LEAVE || button == eButton::CHARACTER_SELECT_ACCEPT ||
           button == eButton::STADIUM_SELECT_LEAVE || button == eButton::STADIUM_SELECT_ACCEPT;
}

void Show(ePage page) {
    // With no interface manager the request is dropped silently.
    if (Main::UIManager) Main::UIManager->ShowPage(page);
}

void Hide(ePage page) {
    if (Main::UIManager) Main::UIManager->HidePage(page);
}

bool PageUp(ePage page) { return Main::UIManager && Main::UIManager->IsPageActive(page); }

void ShowOrHide(ePage page) {
    if (PageUp(page))
        Hide(page);
    else
        Show(page);
}

// The ids that only a debugging build lets act.
bool IsDebugTool(eButton button) {
    return button == eButton::GIVE_STARS || button == eButton::SHOW_DEBUG_MENU || button == eButton::SHOW_DEBUG_INFO ||
           button == eButton::DEBUG_ADVERTS;
}

bool DebugToolsEnabled() {
    // Looked up at each call, with nothing kept here.
    return Kelvane::Base::Settings::ManagedSettings::IsTrue(Kelvane::Base::Runtime::KelvaneManager::Settings(),
                                                            cButton::kDebugToolsSetting);
}

std::string WebShopAddress() {
    const auto& settings = Kelvane::Base::Runtime::KelvaneManager::Settings();
    const auto found = settings.find(cButton::kWebShopSetting);
    // A missing setting gives an empty address, which OpenLink answers with a warning.
    return found == settings.end() ? std::string() : found->second;
}

// Links open only through the platform's opener, which refuses anything but http, https and market.
void OpenLink(const char* what, const std::string& url) {
    // Catches both a web shop setting that is absent and a promoted game that came without a store
    // link.
    if (url.empty()) {
        engine::Log::Warning(std::string("No address for the ") + what + " link, nothing opened");
        return;
    }
    Kelvane::Base::Runtime::PlatformUtils::OpenURL(url);
}

// The screenshot component of the interface camera takes share pictures.
void TakeScreenshot(eButton kind) {
    // A missing manager, camera or helper all come out as a null helper, so one warning covers the
    // three cases.
    engine::Camera* camera = Main::UIManager ? Main::UIManager->m_UICamera.get() : nullptr;
    cScreenShotHelper* helper = camera ? camera->gameObject().GetComponent<cScreenShotHelper>() : nullptr;
    if (helper)
        helper->TakeScreenshot(kind);
    else
        engine::Log::Warning(std::string("No screenshot helper on the interface camera for ") + cButton::ButtonName(kind));
}

// Flips a "disabled" player setting; the answer is the old value, which is whether the sound is now on.
bool FlipPlayerSetting(int setting) {
    cSaveDataComponent_Player* player = Main::SaveDataComponentPlayer.get();
    if (!player) return false;
    // Bound by reference so that the new value lands in the save data itself and not in a copy.
    auto& settings = player->GetSaveData();
    const bool wasDisabled = settings.GetPlayerSetting(setting);
    settings.SetPlayerSetting(setting, !wasDisabled);
    // For example, a stored true (music disabled) becomes false and the call returns true, which
    // the caller passes on as "on". Without a save component nothing is stored and the answer is
    // false.
    return wasDisabled;
}

}  // namespace

const char* cButton::ButtonName(eButton button) {
    // NO_ID is -1 and has no entry in the table, so it is named before the cast.
    if (button == eButton::NO_ID) return "NO_ID";
    // The unsigned cast turns any negative id into a huge index, so the single upper bound below
    // rejects ids on both sides of the list.
    const auto index = static_cast<std::size_t>(button);
    return index < std::size(kButtonNames) ? kButtonNames[index] : "UNKNOWN";
}

void cButton::Awake() {
    // The handler captures this, so the subscription is held in a member that lives as long as the
    // component.
    if (engine::Button* button = TakeButtonComponent()) m_Click = button->onClick.Connect([this] { ButtonPressed(); });
}

void cButton::OnEnable() { RegisterBackButton(); }

void cButton::OnDisable() { DeregisterBackButton(); }

engine::Button* cButton::TakeButtonComponent() {
    // A found component is kept; a failed lookup is tried again at the next call.
    if (!m_ButtonComponent) m_ButtonComponent = gameObject().GetComponent<engine::Button>();
    return m_ButtonComponent.get();
}

void cButton::RegisterBackButton() {
    if (m_RespondToBackButton && Main::BackButtonManager) Main::BackButtonManager->RegisterBackButton(this);
}

void cButton::DeregisterBackButton() {
    // The flag has to keep its value between enabling and disabling: if it were cleared in
    // between, this test would skip the deregistration.
    if (m_RespondToBackButton && Main::BackButtonManager) Main::BackButtonManager->DeRegisterBackButton(this);
}

// Stands in for a tap. The back key has no touch-down, so for the pause control this also makes
// the call that PointerDown makes on a touch.
bool cButton::BackButtonPressed() {
    if (!m_RespondToBackButton || !gameObject().activeInHierarchy()) return false;
    const engine::Button* button = TakeButtonComponent();
    if (!button || !button->interactable()) return false;
    // This asks whether a page is moving; the timed transition is a separate check inside Press,
    // so a back press has to pass both.
    if (Main::UIManager && Main::UIManager->IsTransitioning()) return false;
    // A press the transition timer refused does not pause either.
    if (Press() && m_Button == eButton::GAMEPLAY_PAUSE) UIGameFlow::PauseButtonDown();
    // The key counts as taken even when Press refused it.
    return true;
}

void cButton::PointerDown() {
    if (m_Button == eButton::GAMEPLAY_PAUSE) UIGameFlow::PauseButtonDown();
}

void cButton::SetInteractable(bool interactable) {
    // cPage calls this to lock its controls during transitions; an object without an engine button
    // is passed over.
    if (engine::Button* button = TakeButtonComponent()) button->SetInteractable(interactable);
}

void cButton::ButtonPressed() { Press(); }

bool cButton::Press() {
    // Tested before anything else, so a refused press makes no sound and leaves the input as it
    // was.
    if (UIGameFlow::IsTransitioning()) return false;
    if (Main::AudioManager)
        Main::AudioManager->TryPlaySound(cAudioManager::eSound::BUTTON_PRESS, std::nullopt, true, true, 1);
    UIGameFlow::ResetInput();
    // Comes before PerformAction because the game flow would otherwise see the press first. A
    // swallowed press still counts as accepted: with one purchase running, STADIUM_SELECT_ACCEPT
    // plays its sound, resets the input and returns true, but has no action and no haptic
    // feedback.
    if (PurchaseGuarded(m_Button) && Main::InAppPurchasing && !Main::InAppPurchasing->KnownToBeInProgress.empty())
        return true;
    PerformAction();
    Trembrel::Trigger(Trembrel::iOSFeedbackType::SelectionChange);
    return true;
}

void cButton::PerformAction() {
    // Stands ahead of the game flow's turn, so a debugging id is stopped whichever side would
    // perform it.
    if (IsDebugTool(m_Button) && !DebugToolsEnabled()) {
        engine::Log::Info(std::string("Debug tools are off in this build: ") + ButtonName(m_Button), this);
        return;
    }
    // The game flow gets the whole component, not only the id. True means it has dealt with the
    // press, and the switch is not reached.
    if (UIGameFlow::ButtonAction(*this)) return;
    switch (m_Button) {
        // NOT_SET is the default of m_Button, so this reports a control that was never given an
        // id; the object's name in the message helps to find it.
        case eButton::NOT_SET: engine::Log::Error("Button not set! " + gameObject().name(), this); return;
        case eButton::GAME_RESULT_SHARE:
        case eButton::SHARE_CHARACTER_SHARE:
        // The id is passed along so the helper can tell which of the three share buttons asked.
        case eButton::STADIUM_UNLOCKED_SHARE: TakeScreenshot(m_Button); return;
        // Both answers close the page and return to the title; only the responder call differs.
        case eButton::RATE_ME_SCREEN_OK:
        case eButton::RATE_ME_SCREEN_LATER:
            if (m_Button == eButton::RATE_ME_SCREEN_OK)
                cRateMeButtonResponder::DoRateMe();
            else
                cRateMeButtonResponder::DontRateMe();
            Hide(ePage::RATE_ME_SCREEN);
            UIGameFlow::StartTitleState();
            return;
        case eButton::TOGGLE_MUSIC: {
            // The stored setting means "disabled" while the audio manager is told "on", which is
            // why the old value is the one to pass.
            const bool on = FlipPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_AUDIO);
            if (Main::AudioManager) Main::AudioManager->ToggleMusicGlobal(on);
            return;
        }
        case eButton::TOGGLE_SFX: {
            const bool on = FlipPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX);
            if (Main::AudioManager) Main::AudioManager->ToggleSoundsGlobal(on);
            return;
        }
        case eButton::SETTINGS_SCREEN_ENTER:
            Hide(ePage::TITLE_SCREEN);
            Hide(ePage::GEM_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            Show(ePage::SETTINGS_SCREEN_ANDROID);
            return;
        // Goes back through the title state, unlike REMOVE_ADS_BACK, which shows the three hidden
        // pages itself.
        case eButton::SETTINGS_SCREEN_LEAVE:
            UIGameFlow::StartTitleState();
            Hide(ePage::SETTINGS_SCREEN_ANDROID);
            return;
        // Entering hides no other page, so leaving has nothing to restore.
        case eButton::CREDITS_SCREEN_ENTER: Show(ePage::CREDITS_SCREEN); return;
        case eButton::CREDITS_SCREEN_LEAVE: Hide(ePage::CREDITS_SCREEN); return;
        case eButton::NATIVE_SERVICE_LOGIN: {
            auto& agent = Kelvane::GameServices::GameServices::Agent();
            // One button serves both directions, chosen by the login state at the moment of the
            // press.
            if (agent.IsLoggedIn())
                agent.DoLogOutButtonAction();
            else
                agent.DoLogInButtonAction();
            return;
        }
        case eButton::SHOW_LEADERBOARDS: {
            auto& agent = Kelvane::GameServices::GameServices::Agent();
            const auto board = agent.GetLeaderboardWithName("Main");
            // Falls back to the literal name "Main" both when no such board is found and when the
            // board has an empty CommonName.
            agent.ShowLeaderboard(board && !board->CommonName.empty() ? board->CommonName : "Main");
            return;
        }
        case eButton::VIEW_ACHIEVEMENTS: Kelvane::GameServices::GameServices::Agent().ShowAchievements(); return;
        case eButton::TITLE_SCREEN_REMOVE_ADS:
            Hide(ePage::TITLE_SCREEN);
            Hide(ePage::STARBAR_SCREEN);
            Hide(ePage::GEM_SCREEN);
            Show(ePage::REMOVE_ADS_PURCHASE_SCREEN);
            return;
        // Undoes TITLE_SCREEN_REMOVE_ADS: the three pages hidden there must all be shown again
        // here, so a change to one list needs the same change in the other.
        case eButton::REMOVE_ADS_BACK:
            Hide(ePage::REMOVE_ADS_PURCHASE_SCREEN);
            Show(ePage::TITLE_SCREEN);
            Show(ePage::STARBAR_SCREEN);
            Show(ePage::GEM_SCREEN);
            return;
        case eButton::FREE_GIFT_ENTER:
            Hide(ePage::RESULTS_SCREEN);
            Show(ePage::FREE_GIFT_SCREEN);
            return;
        case eButton::FB_LOGIN:
            if (Main::FacebookManager) Main::FacebookManager->CallFBLogin();
            return;
        case eButton::DAILY_CHALLENGE_SCREEN_ENTER:
            Hide(ePage::TITLE_SCREEN);
            Show(ePage::DAILY_CHALLENGE_SCREEN);
            return;
        case eButton::TITLE_SCREEN_FREE_GEMS:
            Hide(ePage::TITLE_SCREEN);
            Show(ePage::FREE_GEMS);
            return;
        case eButton::GEM_STORE_LEAVE: Hide(ePage::GEM_SHOP_SCREEN); return;
        case eButton::SHOW_DEBUG_INFO: ShowOrHide(ePage::FRAMERATE_OVERLAY_SCREEN); return;
        case eButton::SHOW_DEBUG_MENU: ShowOrHide(ePage::DEBUG_MENU_SCREEN); return;
        case eButton::SHOW_GK_STORE:
            // Away from the title page the press runs the shared steps and opens nothing.
            if (PageUp(ePage::TITLE_SCREEN)) OpenLink("web shop", WebShopAddress());
            return;
        case eButton::SHOW_PRIVACY_POLICY: Kelvane::Privacy::PrivacyHelper::PerformPrivacyButtonAction(); return;
        case eButton::DEBUG_ADVERTS: AdFrameworkInterface::ShowNetworkStatus(); return;
        case eButton::CROSS_PROMO_VIDEO_TAPPED:
            // The player is handed a static function, so the callback does not depend on this
            // button object.
            if (cCrossPromoVideoPlayer::Instance)
                cCrossPromoVideoPlayer::Instance->OnButtonPressed(&cButton::OnCrossPromoVideoPressed);
            return;
        default:
            // Every other id runs the shared steps only.
            return;
    }
}

void cButton::OnCrossPromoVideoPressed(const std::string& video, const std::string& location,
                                       const std::string& storeLink) {
    // Logged before the link is tried, so a press on a video without a store link is still
    // counted.
    cAnalyticsManager::LogCrossPromoVideoPressed(video, location);
    OpenLink("cross-promotion store", storeLink);
}
