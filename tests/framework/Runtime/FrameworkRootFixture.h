// A world with a created framework root, so that the build's identity and settings are published
// as at start-up (with the desktop's Android stand-ins in place, as the application has them).
#pragma once

#include <gtest/gtest.h>

#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace testing_support {

inline constexpr const char* kTestAppIdentifier = "com.example.runningback";

inline void CreateFrameworkRoot(Kelvane::Base::Runtime::KelvaneConfig& config) {
    android::DesktopSystem::Install();
    auto& root = engine::GameObject::Create("KelvaneManager");
    root.SetActive(false);
    root.AddComponent<Kelvane::Base::Runtime::KelvaneManager>().config = &config;
    root.SetActive(true);
}

struct FrameworkRootFixture : ::testing::Test {
    engine::World world;
    Kelvane::Base::Runtime::KelvaneConfig config;

    // Publishes `config` (with the test bundle identifier unless one is set).
    void CreateRoot() {
        if (config.appIdentifier.empty()) config.appIdentifier = kTestAppIdentifier;
        CreateFrameworkRoot(config);
    }
};

}  // namespace testing_support
