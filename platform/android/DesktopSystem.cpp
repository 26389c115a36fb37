/*
 * Answers the Java calls that start at the running activity, along with a few static classes.
 * PlayerClass hands out one SystemActivity, whose getters wrap small objects for the window,
 * resources, application info and package manager, and which passes methods it does not know on to
 * DesktopActivity. The package set, API level, screen size and insets are looked up when asked
 * for, so an object handed out earlier follows later changes. Install registers the classes by
 * name; the device file and the setters change the values behind them.
 */
#include "platform/android/DesktopSystem.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopActivity.h"
#include "platform/android/DesktopDisplayManager.h"
#include "platform/android/DesktopGameServices.h"
#include "platform/android/DesktopReview.h"
#include "platform/android/DesktopUiThread.h"
#include "platform/android/DesktopVibrator.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace android {
namespace {

// Guards the package set and the log lines, which may be used from the UI thread as well, since
// runOnUiThread runs its runnable there. It is not recursive, so SetInstalledPackages and LogLines
// must be called without it held.
std::mutex g_mutex;
std::set<std::string> g_installed;
std::vector<std::string> g_logLines;
int g_sdkInt = kDesktopSdkInt;

[[maybe_unused]] const bool registered = engine::StaticReset::Register([] {
    std::lock_guard lock(g_mutex);
    g_installed.clear();
    g_logLines.clear();
    g_sdkInt = kDesktopSdkInt;
});

// The oldest level the game runs on up to one well past today's.
[[maybe_unused]] const bool g_deviceKey = device::DeviceFile::RegisterKey("android_sdk", [](const nlohmann::json& value) {
    // The range is checked on the wide value before it is narrowed to int: 4294967330 is refused
    // here, though its low 32 bits are 34. Both ends, 19 and 99, are accepted; 34.0 is not an
    // integer to the parser and is refused.
    if (!value.is_number_integer() || value.get<long long>() < 19 || value.get<long long>() > 99)
        throw std::invalid_argument("must be a whole number from 19 to 99");
    g_sdkInt = value.get<int>();
});

// The packages the package manager knows besides the game itself: a list of package names.
[[maybe_unused]] const bool g_installedKey = device::DeviceFile::RegisterKey("installed", [](const nlohmann::json& value) {
    if (!value.is_array()) throw std::invalid_argument("must be a list of package names");
    // Collected apart, so one bad name leaves the previous packages in place. A repeated name
    // counts once, and an empty list is accepted and clears the set.
    std::set<std::string> packages;
    for (const auto& name : value) {
        if (!name.is_string() || name.get<std::string>().empty())
            throw std::invalid_argument("must be a list of package names");
        packages.insert(name.get<std::string>());
    }
    DesktopSystem::SetInstalledPackages(std::move(packages));
});

// Reads a missing or non-string argument as empty, so getSystemService answers such a call like
// one with an unknown service name, without an exception.
std::string StringArg(const JavaArgs& args, std::size_t i) {
    if (i < args.size())
        if (const auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

class DecorView final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs&) override {
        if (method == "getWidth") return engine::Screen::width();
        if (method == "getHeight") return engine::Screen::height();
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the decor view");
    }
};

class Window final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs&) override {
        if (method == "getDecorView") return std::make_shared<AndroidJavaObject>(std::make_shared<DecorView>());
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the window");
    }
};

// Has no methods to offer: that the object exists at all is the answer, telling the caller the
// package is installed.
class LaunchIntent final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs&) override {
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the intent");
    }
};

class PackageManager final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "getLaunchIntentForPackage") {
            std::lock_guard lock(g_mutex);
            if (g_installed.contains(StringArg(args, 0)))
                return std::make_shared<AndroidJavaObject>(std::make_shared<LaunchIntent>());
            return {};
        }
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the package manager");
    }
};

// The application's resources: the one drawable the desktop package holds under a name.
class Resources final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "getResourceEntryName") {
            // The order of the tests matters: the size comes before args[0] and the type before
            // std::get, which would throw an exception of its own on another type.
            if (args.empty() || !std::holds_alternative<int>(args[0]) || std::get<int>(args[0]) != kApplicationIconId)
                throw AndroidJavaException("android.content.res.Resources$NotFoundException: no such resource");
            return std::string(kApplicationIconName);
        }
        throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the resources");
    }
};

// The application's info; the bridge reads its field "icon" as a call of that name.
class ApplicationInfo final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs&) override {
        // The id leads to the name: "icon" gives kApplicationIconId, and getResourceEntryName on
        // the resources turns that id into kApplicationIconName.
        if (method == "icon") return kApplicationIconId;
        throw AndroidJavaException("java.lang.NoSuchFieldError: no field " + method + " on the application info");
    }
};

// The running activity with the system calls of android.app.Activity; the maker's extension
// methods are answered by DesktopActivity.
class SystemActivity final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "getWindow") return std::make_shared<AndroidJavaObject>(std::make_shared<Window>());
        if (method == "getResources") return std::make_shared<AndroidJavaObject>(std::make_shared<Resources>());
        if (method == "getApplicationInfo")
            return std::make_shared<AndroidJavaObject>(std::make_shared<ApplicationInfo>());
        if (method == "getPackageManager")
            return std::make_shared<AndroidJavaObject>(std::make_shared<PackageManager>());
        if (method == "getSystemService") {
            if (StringArg(args, 0) == "display")
                return std::make_shared<AndroidJavaObject>(DesktopDisplayManager::Instance());
            // Service() writes a record each time it is called, so it is reached only when the
            // vibrator is asked for.
            if (StringArg(args, 0) == "vibrator") return DesktopVibrator::Service();
            return {};
        }
        if (method == "runOnUiThread") {
            if (args.empty() || !std::holds_alternative<std::shared_ptr<AndroidJavaObject>>(args[0]))
                throw AndroidJavaException("java.lang.NullPointerException: runOnUiThread needs a runnable");
            auto runnable = std::get<std::shared_ptr<AndroidJavaObject>>(args[0]);
            // The lambda holds its own shared pointer, so the runnable lives until the task has
            // run. The call is queued even when made on the UI thread, and a std::exception from
            // "run" ends up in the log, not with this caller.
            DesktopUiThread::Post([runnable] { runnable->Call("run"); });
            return {};
        }
        if (method == "startActivity") {
            engine::Log::Info("Activity: start " + (args.empty() ? std::string("nothing") : std::string("an intent")));
            return {};
        }
        return DesktopActivity::Current().Call(method, args);
    }
};

class PlayerClass final : public JavaClassImpl {
public:
    JavaValue GetStatic(const std::string& field) override {
        if (field == "currentActivity") return m_activity;
        return JavaClassImpl::GetStatic(field);
    }

private:
    // Made once with the class, so repeated reads of "currentActivity" give the same object.
    std::shared_ptr<AndroidJavaObject> m_activity =
        std::make_shared<AndroidJavaObject>(std::make_shared<SystemActivity>());
};

class BuildVersion final : public JavaClassImpl {
public:
    JavaValue GetStatic(const std::string& field) override {
        if (field == "SDK_INT") return DesktopSystem::SdkInt();
        return JavaClassImpl::GetStatic(field);
    }
};

class Context final : public JavaClassImpl {
public:
    JavaValue GetStatic(const std::string& field) override {
        if (field == "DISPLAY_SERVICE") return std::string("display");
        return JavaClassImpl::GetStatic(field);
    }
};

class NotchHelper final : public JavaClassImpl {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        if (method != "hasNotch") return JavaClassImpl::CallStatic(method, args);
        const SafeInsets insets = DesktopActivity::Current().safeInsets();
        // One positive side is enough: a top inset of 80 with zeros elsewhere counts as a notch,
        // all zeros do not. The arguments are not looked at.
        return insets.top > 0 || insets.bottom > 0 || insets.left > 0 || insets.right > 0;
    }
};

class SystemLog final : public JavaClassImpl {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        if (method != "i") return JavaClassImpl::CallStatic(method, args);
        const std::string line = "I/" + StringArg(args, 0) + ": " + StringArg(args, 1);
        // Written to stderr before the lock is taken, so slow output does not hold up others who
        // need g_mutex.
        std::fprintf(stderr, "%s\n", line.c_str());
        std::lock_guard lock(g_mutex);
        g_logLines.push_back(line);
        return 0;
    }
};

}  // namespace

// A repeated call builds new class objects, and with them a new activity object; the packages, log
// lines and API level live in globals outside them.
void DesktopSystem::Install() {
    DesktopActivity::Install();
    AndroidJavaClass::Register(kPlayerClassName, std::make_shared<PlayerClass>());
    AndroidJavaClass::Register("android.os.Build$VERSION", std::make_shared<BuildVersion>());
    AndroidJavaClass::Register("android.content.Context", std::make_shared<Context>());
    AndroidJavaClass::Register(kNotchHelperClassName, std::make_shared<NotchHelper>());
    AndroidJavaClass::Register("android.util.Log", std::make_shared<SystemLog>());
    DesktopReview::Register();
    DesktopGameServices::Register();
}

void DesktopSystem::SetInstalledPackages(std::set<std::string> packages) {
    std::lock_guard lock(g_mutex);
    g_installed = std::move(packages);
}

std::vector<std::string> DesktopSystem::LogLines() {
    std::lock_guard lock(g_mutex);
    // Copied while the lock is held, so the caller can walk the lines while new ones arrive.
    return g_logLines;
}

int DesktopSystem::SdkInt() { return g_sdkInt; }

void DesktopSystem::SetSdkInt(int level) { g_sdkInt = level; }

}  // namespace android
