/*
 * Exercises the notification state through its static interface, with a fresh world and a
 * temporary data folder for each test. A restart is imitated by destroying the world, building
 * another and pointing it at the same folder, so whatever survives must have come from the state
 * file. Permission requests advance only as the world is stepped, and their answer is scripted
 * through the settings or a device file. Faulty input is checked on three paths: an unreadable
 * state file, refused settings and a refused Android level.
 */
#include "platform/notifications/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

#include "platform/android/DesktopSystem.h"
#include "platform/device/DeviceFile.h"
#include "platform/engine/Files.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using notifications::NotificationCenter;

namespace {

struct NotificationCenterTest : ::testing::Test {
    testing_support::TempDir dir;
    // Optional, so that a test can end one world and start another while the folder stays in
    // place.
    std::optional<engine::World> world;
    void SetUp() override {
        // The zone is fixed before the world exists, so local times do not depend on the machine;
        // tzset makes the C library take up the changed variable.
        setenv("TZ", "UTC0", 1);
        tzset();
        world.emplace();
        engine::Files::SetPersistentDataPath(dir.path());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.f / 60.f);
    }
};

notifications::ScheduledNotification At(const char* title, int hour) {
    notifications::ScheduledNotification n;
    n.title = title;
    n.text = "text";
    n.channel = "General";
    n.fireTime = engine::LocalTime::FromFields(2026, 3, 3, hour, 0, 0);
    return n;
}

}  // namespace

TEST_F(NotificationCenterTest, TheStateSurvivesARestartAndAnUnreadableFileIsSetAside) {
    NotificationCenter::RegisterChannel({"General", "Reminders", "Come back", 3});
    // Registering the same id again replaces the channel: one remains, with the later description.
    NotificationCenter::RegisterChannel({"General", "Reminders", "Renamed", 3});
    NotificationCenter::Schedule(At("one", 10));
    world.reset();  // a new process
    world.emplace();
    engine::Files::SetPersistentDataPath(dir.path());
    ASSERT_EQ(NotificationCenter::Channels().size(), 1u);
    EXPECT_EQ(NotificationCenter::Channels()[0].description, "Renamed");
    ASSERT_EQ(NotificationCenter::Scheduled().size(), 1u);
    EXPECT_EQ(NotificationCenter::Scheduled()[0].fireTime, engine::LocalTime::FromFields(2026, 3, 3, 10, 0, 0));

    world.reset();
    world.emplace();
    engine::Files::SetPersistentDataPath(dir.path());
    // Valid JSON of the wrong shape: the channels are a number. It is written before this world
    // first asks for the state, so the faulty file is what gets read.
    std::ofstream(NotificationCenter::StatePath()) << "{\"channels\": 7}";
    // Capturing has to start before the call below, which loads the file and logs the fault.
    testing_support::LogCapture log;
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    EXPECT_TRUE(log.Contains("notifications.json.bad"));
    EXPECT_TRUE(std::filesystem::exists(NotificationCenter::StatePath().string() + ".bad"));
}

TEST_F(NotificationCenterTest, ARequestStaysPendingForItsFramesThenTakesTheScriptedAnswer) {
    device::DeviceFile::Apply(R"({"notifications": {"allow": false, "pending_frames": 3}, "android_sdk": 33})", "test");
    EXPECT_FALSE(NotificationCenter::AreNotificationsEnabled());
    NotificationCenter::RequestPermission();
    // With three pending frames the request is still open after two, and the third settles it.
    Frames(2);
    EXPECT_TRUE(NotificationCenter::RequestPending());
    Frames(1);
    EXPECT_FALSE(NotificationCenter::RequestPending());
    EXPECT_FALSE(NotificationCenter::AreNotificationsEnabled());

    // Only the answer changes; the three-frame wait from the device file still applies. An earlier
    // refusal does not block a second request.
    NotificationCenter::settings().allow = true;
    NotificationCenter::RequestPermission();
    Frames(3);
    EXPECT_TRUE(NotificationCenter::AreNotificationsEnabled());
    std::ifstream state(NotificationCenter::StatePath());
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(state), {}).find("\"permission\": \"granted\""),
              std::string::npos);
}

TEST_F(NotificationCenterTest, BelowLevel33ThePermissionIsTheSettingAndNothingIsAsked) {
    // 32 is the highest level at which no permission is asked for, so this tests the edge.
    android::DesktopSystem::SetSdkInt(32);
    for (bool allow : {true, false}) {
        NotificationCenter::settings().allow = allow;
        NotificationCenter::RequestPermission();
        EXPECT_FALSE(NotificationCenter::RequestPending());
        EXPECT_EQ(NotificationCenter::AreNotificationsEnabled(), allow);
    }
}

TEST_F(NotificationCenterTest, BadSettingsAreRefusedWithTheirFault) {
    // In turn: not an object, a number for a flag, a negative frame count and an unknown key.
    const char* bad[] = {R"([])", R"({"allow": 1})", R"({"pending_frames": -1})", R"({"sound": true})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(NotificationCenter::ParseSettings(nlohmann::json::parse(text)), std::invalid_argument);
    }
    testing_support::LogCapture log;
    device::DeviceFile::Apply(R"({"android_sdk": 7})", "test");
    // A refused level does not throw out of Apply; it is logged and the default level stays in
    // force.
    EXPECT_EQ(android::DesktopSystem::SdkInt(), android::kDesktopSdkInt);
    EXPECT_TRUE(log.Contains("android_sdk"));
}
