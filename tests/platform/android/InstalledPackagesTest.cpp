// The desktop package manager's installed packages, from the device file's "installed": a launch
// intent for each listed package and none for others; a bad list changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopSystem.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

namespace {

bool HasLaunchIntent(const std::string& package) {
    auto activity = android::AndroidJavaClass(android::kPlayerClassName)
                        .GetStatic<std::shared_ptr<android::AndroidJavaObject>>("currentActivity");
    auto packages = activity->Call<std::shared_ptr<android::AndroidJavaObject>>("getPackageManager");
    return packages->Call<std::shared_ptr<android::AndroidJavaObject>>("getLaunchIntentForPackage", package) != nullptr;
}

TEST(InstalledPackages, TheDeviceFileListsThePackagesThatHaveALaunchIntent) {
    engine::World world;
    android::DesktopSystem::Install();
    EXPECT_FALSE(HasLaunchIntent("com.other.game")) << "none at first";

    device::DeviceFile::Apply(R"({"installed": ["com.other.game", "com.third.game"]})", "test");
    EXPECT_TRUE(HasLaunchIntent("com.other.game"));
    EXPECT_TRUE(HasLaunchIntent("com.third.game"));
    EXPECT_FALSE(HasLaunchIntent("com.fourth.game"));

    for (const char* bad : {R"({"installed": "com.fourth.game"})", R"({"installed": ["com.fourth.game", 3]})",
                            R"({"installed": [""]})"}) {
        SCOPED_TRACE(bad);
        testing_support::LogCapture log;
        device::DeviceFile::Apply(bad, "test");
        EXPECT_TRUE(log.Contains("installed"));
        EXPECT_TRUE(HasLaunchIntent("com.other.game")) << "the last good list stays";
        EXPECT_FALSE(HasLaunchIntent("com.fourth.game"));
    }
}

}  // namespace
