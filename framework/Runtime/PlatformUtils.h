// What the framework needs of Android and of the engine's player: the running activity, the
// display's safe area with a listener for display changes, notch detection, the effective screen
// density, store and web links, opening links, the share sheet, whether another application is
// installed, and reading files inside the application package. Main thread only, except the
// display listener's callback, which only posts a refresh to the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Runtime/SafeAreaInsets.h"
#include "platform/android/AndroidJava.h"
#include "platform/engine/Event.h"

namespace Kelvane::Base::Runtime {

class PlatformUtils {
public:
    // The maker's home page, for links without a usable application identifier.
    static constexpr const char* IndeterminateURL = "https://www.vurn-games.example/";
    // The store application's page of an app, and the store's public web page of it; {0} is the
    // bundle identifier.
    static constexpr const char* AppStoreURLFormat = "market://details?id={0}";
    static constexpr const char* AppWebURLFormat = "https://play.google.com/store/apps/details?id={0}";

    // Raised with SafeArea() when the safe area may have changed (possibly with unchanged values).
    static inline engine::Event<const SafeAreaInsets&> SafeAreaChanged;

    // The Android API level, read once; 0 when it cannot be read.
    static int AndroidSdkInt();
    // The running activity (the player class's "currentActivity").
    static std::shared_ptr<android::AndroidJavaObject> PlayerActivity();
    static bool DisplayHasCutout();

    // Started by the framework root when it is created: with a cutout, registers the display
    // listener and refreshes the safe area; without one nothing is watched and the insets stay 0.
    static void StartWatchingSafeArea();
    // When the application quits.
    static void StopWatchingSafeArea();

    // Reads the four insets from the activity; a top inset is raised to at least 5 % of the window's
    // height.
    static void RefreshSafeArea();
    // Per edge the larger of the display's inset and the application's own.
    static SafeAreaInsets SafeArea();
    // New display insets; raises SafeAreaChanged unless, on every edge, the application's inset is
    // at least both the old and the new display inset.
    static void UpdateSafeArea(int top, int bottom, int left, int right);
    // New application insets for the given edges; raises when the display inset of a given edge is
    // above its old or new application inset.
    static void UpdateSoftSafeArea(std::optional<int> top, std::optional<int> bottom, std::optional<int> left,
                                   std::optional<int> right);

    // The screen's DPI × screen width in pixels ÷ the window's decor view width.
    static float EffectiveDPI();
    // "getWidth" or "getHeight" of the activity's window's decor view, in pixels; an Android error
    // is raised as AndroidJavaException.
    static int DecorViewSize(const char* getter);
    static bool TouchPressureSupported() { return false; }

    // IndeterminateURL when the identifier is blank or not package-name syntax (letters, digits and
    // "_" in "."-separated parts), so outside data cannot steer the link; else the format with {0}
    // replaced by the identifier.
    static std::string GetAppURL(std::string_view format, std::string_view appIdentifier);
    static std::string AppInStoreURL();
    static std::string ShareAppURL();
    static std::string GetAppInStoreURL(std::string_view appIdentifier);

    static void OpenURL(const std::string& url);
    // True when the package manager has a launch intent for the package; an Android error is logged
    // and gives false.
    static bool IsAppInstalled(const std::string& identifier);
    // Calls the activity's "showShareSheet" with the picture as Base64 text (null without bytes); an
    // Android error is swallowed.
    static void ShowShareSheet(const std::string& title, const std::string& subject,
                               std::span<const std::uint8_t> imageData, const std::string& url);

    // The bytes of a file inside the application package; nullopt when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadStreamingAssetBytes(const std::string& fileName);
    // Writes the text to the Android log at information priority with the tag "Kelvane".
    static void TimestampLog(const std::string& text);

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

    // The proxy that Android calls when a display changes.
    class SafeAreaDisplayListener final : public android::JavaObjectImpl {
    public:
        android::JavaValue Call(const std::string& method, const android::JavaArgs& args) override;

        void onDisplayAdded(int) {}
        void onDisplayRemoved(int) {}
        // Any thread: posts RefreshSafeArea to the main thread.
        void onDisplayChanged(int displayId);

        static void Register();
        static void Unregister();
        // The display service of the activity, or null when there is none.
        static std::shared_ptr<android::AndroidJavaObject> DisplayManager();
        // The registered listener's bridge object, or null.
        static const std::shared_ptr<android::AndroidJavaObject>& instance() { return s_instance; }

    private:
        friend class PlatformUtils;
        static inline std::shared_ptr<android::AndroidJavaObject> s_instance;
    };

private:
    static inline std::optional<int> s_androidSdkInt;
    static inline int _safeAreaTop = 0, _safeAreaBottom = 0, _safeAreaLeft = 0, _safeAreaRight = 0;
    static inline int _softSafeAreaTop = 0, _softSafeAreaBottom = 0, _softSafeAreaLeft = 0, _softSafeAreaRight = 0;
};

}  // namespace Kelvane::Base::Runtime
