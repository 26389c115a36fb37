// The application object: seeds the game's random generator, chooses the culture that numbers and
// dates are shown in, shows Android's native alerts for the rest of the game (the version prompts
// that the remote data's version gates ask for among them) and acts on the pressed button.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Texture2D.h"
#include "platform/localization/CultureInfo.h"

namespace Varnel {

class VurnApp : public engine::Component {
public:
    enum class eNativeMessageType {
        NATIVE_MESSAGE_STANDARD = 0,
        NATIVE_MESSAGE_GO_TO_SETTINGS = 1,
        NATIVE_MESSAGE_FORCE_UPDATE_VERSION = 2,
        NATIVE_MESSAGE_SUGGEST_UPDATE_VERSION = 3,
        NATIVE_MESSAGE_NO_CONNECTION_FOR_PURCHASE = 4,
    };

    // A search-index entry of another platform; Android does not read them.
    struct cCoreSpotlightSetup {
        std::string m_Title;
        std::vector<std::string> m_AlternateNames;
        std::string m_description;
        std::vector<std::string> m_Keywords;
        std::string m_Image = "AppIcon76x76";
    };

    // Take the texts and the language from the localisation package (the default) or always use
    // English.
    bool m_UseI2Transalation = true;
    std::vector<cCoreSpotlightSetup> m_CoreSpotlightSetup;

    int ExecutionOrder() const override;
    void Awake() override;

    // Records the type, shows a one- or two-button alert and marks an alert as showing.
    void ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                         const std::string& cancelButton);
    void ShowNativeAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                         const std::string& cancelButton, const std::string& otherButton);
    // Show an alert of no type, touching neither the type nor the showing flag. False (logged)
    // when Android could not be asked.
    bool _ShowNativeAlert(const std::string& title, const std::string& message, const std::string& cancelButton);
    bool _ShowNativeAlertTwoButtons(const std::string& title, const std::string& message,
                                    const std::string& cancelButton, const std::string& otherButton);

    // The suggested-update prompt (Not Now / OK), unless one is already on screen.
    void ShowVersionUpdate();
    // The forced-update prompt (OK opens the store page), unless one is already on screen.
    void ShowVersionForceUpdate();
    // The prompt that leads to the system settings when notifications are blocked.
    void RespondToNotificationsNotAuthorized();

    // The engine message "onNativeAlertCallback": "code|sequence" of the pressed button.
    void onNativeAlertCallback(const std::string& data);
    void onImageSaveSuccess(const std::string& data);
    void onImageSaveFailed(const std::string& data);
    // Opens the operating system's settings; an Android error is logged.
    void _OpenSettings();

    // Reads the screen into one kept texture (made anew only when the screen's size changed) and
    // returns it; call it once the frame has been drawn.
    const std::shared_ptr<engine::Texture2D>& TakeScreenshot();
    // The texture of the last capture; null before the first.
    const std::shared_ptr<engine::Texture2D>& GetLastScreenShot() const { return m_Screenshot; }

    std::string GetAppName() const;
    bool IsShowingNativeMessage() const { return m_ShowingNativeMessage; }
    eNativeMessageType GetLastShownNativeMessage() const { return m_LastNativeMessageType; }
    // The localisation package's current language code, or "en" without translation.
    std::string GetCurrentLocale() const;
    const platform::CultureInfo& GetCultureInfo() const { return m_CultureInfo; }
    bool CanAccessOSSettings() const { return m_CanAccessOSSettings; }

    // Nothing to do on Android.
    void EnableScreenEdgeProtection(bool) {}
    void SpotlightRegisterSearchTerms() {}
    bool RequestNativeAppReview() { return false; }
    bool IsOtherAudioPlaying() const { return false; }

private:
    // A term's text when translating, else the English text; "[GameName]" becomes the app's name.
    std::string Text(const std::string& term, const std::string& english) const;
    // Hands the alert to Android; the sequence number of a shown alert, nullopt when it failed.
    std::optional<std::uint64_t> HandOn(const std::string& title, const std::string& message,
                                        const std::string& cancelButton, const std::optional<std::string>& otherButton);
    void ShowTypedAlert(eNativeMessageType messageType, const std::string& title, const std::string& message,
                        const std::string& cancelButton, const std::optional<std::string>& otherButton);

    eNativeMessageType m_LastNativeMessageType = eNativeMessageType::NATIVE_MESSAGE_STANDARD;
    bool m_CanAccessOSSettings = false;
    bool m_ShowingNativeMessage = false;
    platform::CultureInfo m_CultureInfo = platform::CultureInfo::InvariantCulture();
    // The typed alerts on screen by sequence number, so that an answer is judged by the alert
    // that was answered even when a newer one came in between.
    std::map<std::uint64_t, eNativeMessageType> m_ShowingAlerts;
    std::uint64_t m_NextAlertSequence = 1;
    engine::Subscription m_VersionUpdate;
    std::shared_ptr<engine::Texture2D> m_Screenshot;
};

}  // namespace Varnel
