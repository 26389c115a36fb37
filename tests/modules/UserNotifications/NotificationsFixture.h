// A world with the notification manager and its rules on one object, in a fresh data folder, at a
// fixed instant in UTC.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>

#include "framework/Runtime/Main.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/notifications/NotificationCenter.h"
#include "tests/support/TempDir.h"

struct NotificationsFixture : ::testing::Test {
    testing_support::TempDir dir;
    std::optional<engine::World> world;
    cUserNotificationManager* manager = nullptr;
    cLocalNotificationRules* rules = nullptr;

    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        tzset();
        PrepareWorld();
        engine::PlayerPrefs::Close();
    }
    // A world's end resets the engine's statics: each new world sets them again.
    void PrepareWorld() {
        engine::Files::SetPersistentDataPath(dir.path());
        // The package built beside the tests, for the term table.
        engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
        engine::Clock::StartSimulated(*engine::Clock::ParseIso8601("2026-03-02T23:00:00Z"));
        android::DesktopSystem::Install();
    }
    void TearDown() override {
        world.reset();
        engine::PlayerPrefs::Close();
    }

    // `configure` sets the manager's editor values before it wakes.
    template <typename F>
    void Create(F configure) {
        world.emplace();
        PrepareWorld();
        world->BeginCreationGroup();
        auto& object = engine::GameObject::Create("UserNotificationManager");
        rules = &object.AddComponent<cLocalNotificationRules>();
        manager = &object.AddComponent<cUserNotificationManager>();
        configure(*manager, *rules);
        world->EndCreationGroup();
        world->Step(1.f / 60.f);
    }
    void Create() {
        Create([](auto&, auto&) {});
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(1.f / 60.f);
    }
};
