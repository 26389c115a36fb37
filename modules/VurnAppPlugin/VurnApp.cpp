/*
 * Shows native Android alerts and acts on the button the player presses. A typed alert gets its
 * localised texts from Text, goes to Android through HandOn under a sequence number, and is kept
 * in m_ShowingAlerts under that number. The answer comes back as a message to
 * onNativeAlertCallback, which finds the type by the number and opens the store or the settings.
 * Awake has to run first, since it registers the message handlers and connects the version-update
 * signal. Failed image saves end in the same kind of alert, and a reusable screenshot texture is
 * kept here too.
 */
#include "modules/VurnAppPlugin/VurnApp.h"

#include <chrono>

#include "framework/RemoteData/InvariantParse.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "framework/Runtime/PlatformUtils.h"
#include "modules/ExecutionOrder.h"
#include "modules/VurnAppPlugin/SystemTerms.h"
#include "modules/VurnAppPlugin/VurnApp_AndroidJava.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/localization/LocalizationManager.h"

namespace Varnel {

using Kelvane::Base::Runtime::PlatformUtils;
using Kelvane::RemoteData::cRemoteDataManager;

int VurnApp::ExecutionOrder() const { return ::ExecutionOrder::VurnApp; }

void VurnApp::Awake() {
    const auto millis = engine::Clock::Now().time_since_epoch().count() % 1000;
    // The remainder keeps the sign of the count, so a negative one is shifted into 0 to 999: -250
    // becomes 750.
    engine::Random::InitState(static_cast<int>(millis < 0 ? millis + 1000 : millis));
    Main::VurnApp = this;
    m_CanAccessOSSettings = true;
    // A locale without a culture of its own falls back to the invariant one, so m_CultureInfo is
    // set either way.
    m_CultureInfo = platform::CultureInfo::CreateSpecificCulture(GetCurrentLocale())
                        .value_or(platform::CultureInfo::InvariantCulture());
    // The names have to match those the native side sends, as messages are routed by them.
    RegisterMessage("onNativeAlertCallback", [this](const std::string& data) { onNativeAlertCallback(data); });
    RegisterMessage("onImageSaveSuccess", [this](const std::string& data) { onImageSaveSuccess(data); });
    RegisterMessage("onImageSaveFailed", [this](const std::string& data) { onImageSaveFailed(data); });
    // The flag chooses between the one-button forced alert and the suggestion the player can
    // decline.
    m_VersionUpdate = cRemoteDataManager::VersionUpdateIndicated.Connect([this](bool forceUpdate) {
        if (forceUpdate) ShowVersionForceUpdate();
        else ShowVersionUpdate();
    });
}

std::string VurnApp::GetCurrentLocale() const {
    return m_UseI2Transalation ? platform::LocalizationManager::CurrentLanguageCode() : std::string("en");
}

// The texture is reused while the screen size stays the same, so the next call overwrites the
// pixels of the previous screenshot. A caller that wants to keep an image has to copy it. The
// returned reference is to the member, which points to a new texture after a size change.
const std::shared_ptr<engine::Texture2D>& VurnApp::TakeScreenshot() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    if (!m_Screenshot || m_Screenshot->width() != width || m_Screenshot->height() != height)
        m_Screenshot = std::make_shared<engine::Texture2D>(width, height);
    m_Screenshot->ReadScreenPixels();
    return m_Screenshot;
}

std::string VurnApp::GetAppName() const { return SystemTerms::AppName(GetCurrentLocale()); }

// Looks for the text in the current language, then in the English table through SystemTerms, and
// last takes the english argument. With translation switched off the argument is used directly.
// The placeholder is filled in afterwards, so it works in table texts and fallbacks alike.
std::string VurnApp::Text(const std::string& term, const std::string& english) const {
    std::string text =
        m_UseI2Transalation ? SystemTerms::Translation(term, GetCurrentLocale()).value_or(english) : english;
    static const std::string placeholder = "[GameName]";
    const std::string name = GetAppName();
    // The search continues behind the inserted name, so the replacement is not scanned again.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size()))
        text.replace(at, placeholder.size(), name);
    return text;
}

// Passes an alert to Android and returns its number, or nullopt if the call threw. The number is
// used up even on failure, so a later alert does not get the same one.
std::optional<std::uint64_t> VurnApp::HandOn(const std::string& title, const std::string& message,
                                             const std::string& cancelButton,
                                             const std::optional<std::string>& otherButton) {
    const std::uint64_t sequence = m_NextAlertSequence++;
    try {
        VurnApp_AndroidJava::ShowNativeAlert(title, message, cancelButton, otherButton, sequence);
        return sequence;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, this);
        return std::nullopt;
    }
}

void VurnApp::ShowTypedAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                             const std::string& cancelButton, const std::optional<std::string>& otherButton) {
    // This is set before the hand-over, so it names the last alert attempted, even one that failed
    // to show.
    m_LastNativeMessageType = messageType;
    // An alert that never reached Android gets no answer, so it does not count as showing.
    if (const auto sequence = HandOn(title, message, cancelButton, otherButton)) {
        m_ShowingAlerts[*sequence] = messageType;
        m_ShowingNativeMessage = true;
    }
}

void VurnApp::ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                              const std::string& cancelButton) {
    // nullopt stands for no second button, which is different from a button with an empty label.
    ShowTypedAlert(messageType, title, message, cancelButton, std::nullopt);
}

void VurnApp::ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                              const std::string& cancelButton, const std::string& otherButton) {
    ShowTypedAlert(messageType, title, message, cancelButton, otherButton);
}

// Returns whether the alert was handed over, not which button was pressed. The number is not
// recorded in m_ShowingAlerts, so the answer is logged but triggers no action, and
// m_ShowingNativeMessage does not change here.
bool VurnApp::_ShowNativeAlert(const std::string& title, const std::string& message, const std::string& cancelButton) {
    return HandOn(title, message, cancelButton, std::nullopt).has_value();
}

bool VurnApp::_ShowNativeAlertTwoButtons(const std::string& title, const std::string& message,
                                         const std::string& cancelButton, const std::string& otherButton) {
    return HandOn(title, message, cancelButton, otherButton).has_value();
}

void VurnApp::ShowVersionUpdate() {
    const std::string title = Text("System/SYS_NEW_VERSION_01", "New Version");
    const std::string message = Text("System/SYS_NEW_VERSION_03", "A new version is available. Update now?");
    const std::string cancel = Text("System/SYS_NOTNOW_01", "Not Now");
    const std::string other = Text("System/SYS_OK_01", "OK");
    // A suggestion still waiting for its answer blocks a second one, so repeated signals do not
    // stack alerts. Only the same type is checked, so an open forced alert does not block it.
    for (const auto& [sequence, type] : m_ShowingAlerts)
        if (type == eNativeMessageType::NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION) return;
    ShowNativeAlert(eNativeMessageType::NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION, title, message, cancel, other);
}

// Has a single button, and the callback opens the store for any readable code, so the player is
// not offered a way to decline.
void VurnApp::ShowVersionForceUpdate() {
    const std::string title = Text("System/SYS_NEW_VERSION_01", "New Version");
    const std::string message = Text("System/SYS_NEW_VERSION_02", "A new version is available. Update now?");
    const std::string ok = Text("System/SYS_OK_01", "OK");
    for (const auto& [sequence, type] : m_ShowingAlerts)
        if (type == eNativeMessageType::NATIVE_MESSAGE_FORCE_UPDATE_VERSION) return;
    ShowNativeAlert(eNativeMessageType::NATIVE_MESSAGE_FORCE_UPDATE_VERSION, title, message, ok);
}

// Answer code 1 leads to _OpenSettings; other codes just close the alert. There is no check for
// one already open, so each call shows another.
void VurnApp::RespondToNotificationsNotAuthorized() {
    ShowNativeAlert(
        eNativeMessageType::NATIVE_MESSAGE_GO_TO_SETTINGS, Text("System/SYS_NOTIF_01", "Notifications"),
        Text("System/SYS_NOTIF_02_GP",
             "To ensure you receive notifications, open Settings - Sound & notification - App notifications and set "
             "Block all for [GameName] to the OFF position."),
        Text("System/SYS_NOTNOW_01", "Not Now"), Text("System/SYS_SETTINGS_01", "Settings"));
}

// Expects the button code and the alert's number separated by a bar. For "1|7" the code is 1 and
// alert 7 is looked up; if that was an update suggestion, the store opens.
void VurnApp::onNativeAlertCallback(const std::string& data) {
    const std::size_t bar = data.find('|');
    // Without a bar the whole string is read as the code, and the type stays unset.
    const auto code = Kelvane::RemoteData::InvariantParse::Int32(std::string_view(data).substr(0, bar));
    auto type = std::optional<eNativeMessageType>();
    if (bar != std::string::npos)
        if (const auto sequence = Kelvane::RemoteData::InvariantParse::Int32(std::string_view(data).substr(bar + 1)))
            if (const auto found = m_ShowingAlerts.find(static_cast<std::uint64_t>(*sequence));
                found != m_ShowingAlerts.end()) {
                // The type is copied before the erase invalidates the iterator. Erasing does not
                // depend on a readable code, so a garbled button still closes the alert, and a
                // repeated answer finds no entry and does nothing further.
                type = found->second;
                m_ShowingAlerts.erase(found);
            }
    if (!code) {
        engine::Log::Warning("Can't determine the button press", this);
    } else {
        engine::Log::Info("Button pressed = " + std::to_string(*code), this);
        // An answer that matches no recorded alert is treated as a standard one and only logged.
        switch (type.value_or(eNativeMessageType::NATIVE_MESSAGE_STANDARD)) {
            case eNativeMessageType::NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION:
                if (*code == 1) PlatformUtils::OpenURL(PlatformUtils::AppInStoreURL());
                break;
            case eNativeMessageType::NATIVE_MESSAGE_FORCE_UPDATE_VERSION:
                PlatformUtils::OpenURL(PlatformUtils::AppInStoreURL());
                break;
            case eNativeMessageType::NATIVE_MESSAGE_GO_TO_SETTINGS:
                if (*code == 1) _OpenSettings();
                break;
            default: break;
        }
    }
    // Recomputed from what is left, since several alerts can be open: if 4 and 5 are waiting, the
    // answer to 4 leaves the flag true.
    m_ShowingNativeMessage = !m_ShowingAlerts.empty();
}

void VurnApp::onImageSaveSuccess(const std::string&) { engine::Log::Info("Image Save Succeeded", this); }

void VurnApp::onImageSaveFailed(const std::string&) {
    engine::Log::Info("Image Save Failed", this);
    const std::string title = Text("System/SYS_ERR_01", "Error");
    const std::string message =
        Text("System/SYS_WALL_SAVE_ERR_01",
             "The wallpaper could not be saved to your camera roll. Please check your settings to ensure "
             "[GameName] has permission to save to your photos and you have enough free space.");
    // Where the settings can be opened, the alert offers them through the same type as the
    // notification prompt, so code 1 is handled alike. Otherwise a plain OK alert is shown, whose
    // answer has no effect.
    if (m_CanAccessOSSettings)
        ShowNativeAlert(eNativeMessageType::NATIVE_MESSAGE_GO_TO_SETTINGS, title, message,
                        Text("System/SYS_CANCEL_01", "Cancel"), Text("System/SYS_SETTINGS_01", "Settings"));
    else ShowNativeAlert(eNativeMessageType::NATIVE_MESSAGE_STANDARD, title, message, Text("System/SYS_OK_01", "OK"));
}

// Opens the system's main settings screen, not a page for this app. A Java exception is logged and
// goes no further, so onNativeAlertCallback still reaches its last line and updates the showing
// flag.
void VurnApp::_OpenSettings() {
    try {
        auto intent = android::AndroidJavaClass("android.content.Intent")
                          .CallStatic<std::shared_ptr<android::AndroidJavaObject>>(
                              "<init>", std::string("android.settings.SETTINGS"));
        PlatformUtils::PlayerActivity()->Call("startActivity", intent);
    } catch (const android::AndroidJavaException& e) {
        engine::Log::Exception(e, this);
    }
}

}  // namespace Varnel
