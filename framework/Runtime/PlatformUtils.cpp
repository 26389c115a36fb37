/*
 * Connects the game to the Android activity for display insets, the SDK level, store links,
 * installed apps, sharing and log lines. Two sets of insets live in static state, one read from
 * the display and one soft, and SafeArea() reports the larger of the two on each side. Display
 * values come in through RefreshSafeArea, once when watching starts and again after a display
 * change. The listener's callback only posts that work to the main thread, where the insets are
 * kept.
 */
#include "framework/Runtime/PlatformUtils.h"

#include <algorithm>

#include "framework/Helpers/Base64.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/android/DesktopSystem.h"
#include "platform/android/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/StaticReset.h"

namespace Kelvane::Base::Runtime {

using android::AndroidJavaClass;
using android::AndroidJavaException;
using android::AndroidJavaObject;

namespace {

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] { PlatformUtils::ResetStatics(); });

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Letters, digits and "_" in non-empty parts separated by "." (so never blank).
bool IsPackageName(std::string_view id) {
    if (id.empty()) return false;
    bool partEmpty = true;
    for (char c : id) {
        if (c == '.') {
            // Catches an empty part before a dot, as in ".a" or "a..b"; the final return catches
            // "a." and other names that end in a dot.
            if (partEmpty) return false;
            partEmpty = true;
        } else if (IsIdentifierChar(c)) {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return !partEmpty;
}

}  // namespace

void PlatformUtils::ResetStatics() {
    SafeAreaChanged.Clear();
    s_androidSdkInt.reset();
    _safeAreaTop = _safeAreaBottom = _safeAreaLeft = _safeAreaRight = 0;
    _softSafeAreaTop = _softSafeAreaBottom = _softSafeAreaLeft = _softSafeAreaRight = 0;
    SafeAreaDisplayListener::s_instance.reset();
}

int PlatformUtils::AndroidSdkInt() {
    // The answer is kept for the life of the process, including the 0 that stands for a failed
    // lookup, so a failure is not tried again until ResetStatics.
    if (!s_androidSdkInt) {
        try {
            s_androidSdkInt = AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
        } catch (const AndroidJavaException&) {
            s_androidSdkInt = 0;
        }
    }
    return *s_androidSdkInt;
}

// Looked up afresh on each call and not cached, so callers don't hold on to an activity that has
// been replaced.
std::shared_ptr<AndroidJavaObject> PlatformUtils::PlayerActivity() {
    return AndroidJavaClass(android::kPlayerClassName).GetStatic<std::shared_ptr<AndroidJavaObject>>("currentActivity");
}

bool PlatformUtils::DisplayHasCutout() {
    return AndroidJavaClass(android::kNotchHelperClassName).CallStatic<bool>("hasNotch", PlayerActivity());
}

void PlatformUtils::StartWatchingSafeArea() {
    // Without a cutout no listener is registered and the display insets stay 0, which leaves
    // SafeArea() to the soft insets.
    if (!DisplayHasCutout()) return;
    // Upside down, the cutout would sit at the bottom, where the insets no longer describe it.
    engine::Screen::SetAutorotateToPortraitUpsideDown(false);
    // Registered before the first reading, so a change that arrives during that reading still gets
    // a refresh of its own.
    SafeAreaDisplayListener::Register();
    RefreshSafeArea();
}

void PlatformUtils::StopWatchingSafeArea() { SafeAreaDisplayListener::Unregister(); }

// The getter is the Java name of a method of the decor view that takes no arguments and returns an
// int, such as "getHeight".
int PlatformUtils::DecorViewSize(const char* getter) {
    return PlayerActivity()
        ->Call<std::shared_ptr<AndroidJavaObject>>("getWindow")
        ->Call<std::shared_ptr<AndroidJavaObject>>("getDecorView")
        ->Call<int>(getter);
}

void PlatformUtils::RefreshSafeArea() {
    const auto activity = PlayerActivity();
    // Not const because it may be raised below: in a window 2400 pixels high the least is 2400 /
    // 20 = 120, so 80 becomes 120 and 150 stays. A value of 0 means no inset at the top and stays
    // 0.
    int top = activity->Call<int>("getSafeInsetTop");
    const int bottom = activity->Call<int>("getSafeInsetBottom");
    const int left = activity->Call<int>("getSafeInsetLeft");
    const int right = activity->Call<int>("getSafeInsetRight");
    // A notch inset is never smaller than 5 % of the window's height.
    if (top > 0) top = std::max(top, DecorViewSize("getHeight") / 20);
    UpdateSafeArea(top, bottom, left, right);
}

SafeAreaInsets PlatformUtils::SafeArea() {
    // The larger inset wins and they are not added: a display top of 100 and a soft top of 60 give
    // 100.
    return {static_cast<float>(std::max(_safeAreaTop, _softSafeAreaTop)),
            static_cast<float>(std::max(_safeAreaBottom, _softSafeAreaBottom)),
            static_cast<float>(std::max(_safeAreaLeft, _softSafeAreaLeft)),
            static_cast<float>(std::max(_safeAreaRight, _softSafeAreaRight))};
}

void PlatformUtils::UpdateSafeArea(int top, int bottom, int left, int right) {
    // A soft inset at least as large as both the old and the new display inset hides the change.
    // With soft 100, a display inset going from 40 to 80 is silent, while 40 to 120 raises the
    // event. A side that is not hidden counts as changed even if its value is the same, so
    // listeners may receive equal insets twice.
    const auto covered = [](int soft, int oldInset, int newInset) { return soft >= newInset && soft >= oldInset; };
    const bool unchanged =
        covered(_softSafeAreaTop, _safeAreaTop, top) && covered(_softSafeAreaBottom, _safeAreaBottom, bottom) &&
        covered(_softSafeAreaLeft, _safeAreaLeft, left) && covered(_softSafeAreaRight, _safeAreaRight, right);
    // Stored even when hidden, because a smaller soft inset may uncover the values later, and
    // before the event, because SafeArea() reads these fields.
    _safeAreaTop = top;
    _safeAreaBottom = bottom;
    _safeAreaLeft = left;
    _safeAreaRight = right;
    if (!unchanged) SafeAreaChanged.Raise(SafeArea());
}

void PlatformUtils::UpdateSoftSafeArea(std::optional<int> top, std::optional<int> bottom, std::optional<int> left,
                                       std::optional<int> right) {
    bool mayHaveChanged = false;
    // A side passed as nullopt keeps its current soft inset. However many sides are given, one
    // call raises the event at most once.
    const auto update = [&](std::optional<int> value, int display, int& soft) {
        if (!value) return;
        mayHaveChanged |= display > *value || display > soft;
        soft = *value;
    };
    update(top, _safeAreaTop, _softSafeAreaTop);
    update(bottom, _safeAreaBottom, _softSafeAreaBottom);
    update(left, _safeAreaLeft, _softSafeAreaLeft);
    update(right, _safeAreaRight, _softSafeAreaRight);
    if (mayHaveChanged) SafeAreaChanged.Raise(SafeArea());
}

float PlatformUtils::EffectiveDPI() {
    const int decorWidth = DecorViewSize("getWidth");
    // A width of 0 or less cannot be divided by, so the screen's own figure is returned unscaled.
    if (decorWidth <= 0) return engine::Screen::dpi();
    // Corrects for a game drawn at another resolution than its window: at 480 dpi, a screen width
    // of 1080 in a window of 1440 gives 480 * 1080 / 1440 = 360.
    return engine::Screen::dpi() * static_cast<float>(engine::Screen::width()) / static_cast<float>(decorWidth);
}

std::string PlatformUtils::GetAppURL(std::string_view format, std::string_view appIdentifier) {
    // The identifier goes into the address unescaped, so it must be a plain package name. An empty
    // one, as AppIdentifier() is before the root awakes, gives IndeterminateURL.
    if (!IsPackageName(appIdentifier)) return IndeterminateURL;
    std::string url(format);
    // Replaces each "{0}", which is 3 characters long, and goes on searching behind the inserted
    // identifier.
    for (std::size_t at = url.find("{0}"); at != std::string::npos; at = url.find("{0}", at + appIdentifier.size()))
        url.replace(at, 3, appIdentifier);
    return url;
}

std::string PlatformUtils::AppInStoreURL() { return GetAppURL(AppStoreURLFormat, KelvaneManager::AppIdentifier()); }

std::string PlatformUtils::ShareAppURL() { return GetAppURL(AppWebURLFormat, KelvaneManager::AppIdentifier()); }

std::string PlatformUtils::GetAppInStoreURL(std::string_view appIdentifier) {
    return GetAppURL(AppStoreURLFormat, appIdentifier);
}

void PlatformUtils::OpenURL(const std::string& url) { android::UrlOpener::Open(url); }

bool PlatformUtils::IsAppInstalled(const std::string& identifier) {
    try {
        const auto packageManager = PlayerActivity()->Call<std::shared_ptr<AndroidJavaObject>>("getPackageManager");
        // Android gives no launch intent for a package that is absent, but also for one that has
        // nothing to launch, so such an installed app reports false as well.
        return packageManager->Call<std::shared_ptr<AndroidJavaObject>>("getLaunchIntentForPackage", identifier) !=
               nullptr;
    } catch (const AndroidJavaException& e) {
        engine::Log::Exception(e);
        return false;
    }
}

void PlatformUtils::ShowShareSheet(const std::string& title, const std::string& subject,
                                   std::span<const std::uint8_t> imageData, const std::string& url) {
    android::JavaValue image;
    // With no image bytes the value stays default-constructed and is not an empty string; the Java
    // method still receives its four arguments.
    if (!imageData.empty()) image = Kelvane::Base::Helpers::Base64::Encode(imageData);
    try {
        PlayerActivity()->Call("showShareSheet", title, subject, image, url);
    } catch (const AndroidJavaException&) {
        // Sharing is a courtesy; a failing share sheet changes nothing in the game.
    }
}

std::optional<std::vector<std::uint8_t>> PlatformUtils::ReadStreamingAssetBytes(const std::string& fileName) {
    return engine::Files::ReadPackageFile(fileName);
}

void PlatformUtils::TimestampLog(const std::string& text) {
    AndroidJavaClass("android.util.Log").CallStatic<int>("i", std::string("Kelvane"), text);
}

android::JavaValue PlatformUtils::SafeAreaDisplayListener::Call(const std::string& method,
                                                                const android::JavaArgs& args) {
    // A missing first argument, or one that is not an int, counts as display 0. The Java callbacks
    // arrive here by name, and an unknown name throws just as a missing Java method would.
    const int displayId = !args.empty() && std::holds_alternative<int>(args[0]) ? std::get<int>(args[0]) : 0;
    if (method == "onDisplayAdded") onDisplayAdded(displayId);
    else if (method == "onDisplayRemoved") onDisplayRemoved(displayId);
    else if (method == "onDisplayChanged") onDisplayChanged(displayId);
    else throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the display listener");
    return {};
}

// The display id is ignored: the insets are read again whichever display changed.
void PlatformUtils::SafeAreaDisplayListener::onDisplayChanged(int) {
    // The insets and SafeAreaChanged belong to the main thread; this runs on the listener's thread.
    engine::PostToMain([] { PlatformUtils::RefreshSafeArea(); });
}

std::shared_ptr<AndroidJavaObject> PlatformUtils::SafeAreaDisplayListener::DisplayManager() {
    try {
        const auto service = AndroidJavaClass("android.content.Context").GetStatic<std::string>("DISPLAY_SERVICE");
        return PlayerActivity()->Call<std::shared_ptr<AndroidJavaObject>>("getSystemService", service);
    } catch (const AndroidJavaException&) {
        // Null tells Register and Unregister that there is no display service to talk to, and both
        // then do nothing more.
        return nullptr;
    }
}

void PlatformUtils::SafeAreaDisplayListener::Register() {
    // Watching twice keeps the first listener, so there is one registration to undo.
    if (s_instance) return;
    const auto manager = DisplayManager();
    if (!manager) return;
    try {
        auto listener = std::make_shared<AndroidJavaObject>(std::make_shared<SafeAreaDisplayListener>());
        manager->Call("registerDisplayListener", listener, std::monostate{});
        // Kept only once registration has succeeded. After a failure the instance stays empty, so
        // a later Register can try again and Unregister has nothing to do.
        s_instance = std::move(listener);
    } catch (const AndroidJavaException& e) {
        engine::Log::Exception(e);
    }
}

void PlatformUtils::SafeAreaDisplayListener::Unregister() {
    // Cleared before the Java call, so a second Unregister does nothing even if this one fails.
    // Android finds the registration by the listener object, so it must be the one that was
    // registered.
    const auto listener = std::exchange(s_instance, nullptr);
    if (!listener) return;
    try {
        if (const auto manager = DisplayManager()) manager->Call("unregisterDisplayListener", listener);
    } catch (const AndroidJavaException&) {
        // The application is quitting; a listener left behind goes with the process.
    }
}

}  // namespace Kelvane::Base::Runtime
