// The desktop stand-ins for the Android system services the framework asks about: the API level, the
// display service, the window's decor view (the screen size), the package manager, the notch
// helper (a notch exists when safe insets were given), the application icon's resource and the
// system log. Install puts them in place behind the running activity.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace android {

// The notch helper of the open-source display library: static "hasNotch"(activity).
inline constexpr const char* kNotchHelperClassName = "notch.NotchHelper";
// The API level the desktop reports as "SDK_INT" unless the device file's "android_sdk" sets one.
inline constexpr int kDesktopSdkInt = 34;
// The application icon: its resource id and the drawable's name in the package.
inline constexpr int kApplicationIconId = 0x7f080001;
inline constexpr const char* kApplicationIconName = "app_icon";

class DesktopSystem {
public:
    // Installs the activity (DesktopActivity::Install) and these stand-ins; a later call puts them
    // back in place.
    static void Install();

    // Packages for which the package manager has a launch intent; none at first, or those of the
    // device file's "installed".
    static void SetInstalledPackages(std::set<std::string> packages);

    // The lines written to the system log, as "I/tag: text".
    static std::vector<std::string> LogLines();

    // The API level reported as "SDK_INT".
    static int SdkInt();
    static void SetSdkInt(int level);
};

}  // namespace android
