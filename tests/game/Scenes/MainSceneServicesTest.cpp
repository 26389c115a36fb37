// The real main scene in a build without a consent platform: the hub signals once, at its start,
// and never again, so every listener must have registered by then whatever order the framework
// root's start-up queue holds its components in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Analytics/GAInit.h"
#include "framework/Privacy/PrivacyHelper.h"
#include "framework/Runtime/Main.h"
#include "framework/Services/FBInit.h"
#include "framework/Services/FirebaseInit.h"
#include "game/Scenes/GameScenes.h"
#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "platform/analytics/crash/CrashSdk.h"
#include "platform/android/DesktopPrivacyCMP.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Kelvane::Privacy::PrivacyHelper;

// The package built beside the tests, its build settings integrating no consent platform.
void PackageWithoutConsentPlatform(const fs::path& package) {
    const fs::path built = fs::path(RB_BINARY_DIR) / "content";
    fs::create_directories(package);
    // Unchanged entries are linked rather than copied. The settings are left out because writing
    // through a link would alter the built package that other launches use.
    for (const auto& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "build-settings.txt")
            fs::create_symlink(entry.path(), package / entry.path().filename());
    std::ifstream in(built / "build-settings.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Writes the settings with the one flag turned from True to False. Were the flag's text not
    // found, the copy would stay as built, which the CMPIntegrated check in the test would show.
    std::ofstream(package / "build-settings.txt")
        << std::regex_replace(text.str(), std::regex("privacyhelper\\.cmp\\.integrated=True"),
                              "privacyhelper.cmp.integrated=False");
}

// Counts the recorded calls of one name in the service's log under the data folder, one JSON
// object to a line. A file that does not exist yields no lines and so 0; a line without a call
// entry makes at() throw.
int Count(const fs::path& data, const std::string& standIn, const std::string& call) {
    int n = 0;
    std::ifstream in(data / "device" / (standIn + ".jsonl"));
    for (std::string line; std::getline(in, line);) n += nlohmann::json::parse(line).at("call") == call ? 1 : 0;
    return n;
}

struct MainSceneServicesTest : ::testing::TestWithParam<bool> {};

TEST_P(MainSceneServicesTest, EveryListenerHearsTheOneSignalWhateverTheRootsQueueOrder) {
    testing_support::TempDir data, package;
    PackageWithoutConsentPlatform(package.path());
    engine::Files::SetPersistentDataPath(data.path());
    engine::Files::SetPackagePath(package.path());
    // Drops preferences held from an earlier test, so the next use opens them in this data folder.
    engine::PlayerPrefs::Close();
    {
        // The inner scope ends the world before the preferences close and the temporary folders
        // go.
        engine::World world;
        android::DesktopPrivacyCMP::Install();
        std::vector<std::function<void()>> queue = {
            &PrivacyHelper::AddToKelvaneManager, &Kelvane::Services::FirebaseInit::AddToKelvaneManager,
            &Kelvane::Services::FBInit::AddToKelvaneManager, &Kelvane::Analytics::GAInit::AddToKelvaneManager};
        // The parameter runs the same four registrations in reverse, so the privacy helper is
        // queued first in one run and last in the other.
        if (GetParam()) std::reverse(queue.begin(), queue.end());
        // The queue is filled before the scene loads, so the framework root finds it ready.
        for (const auto& add : queue) add();
        RegisterGameScenes();
        engine::SceneManager::LoadScene(kMainSceneName);
        for (int frame = 0; frame < 10; ++frame) {
            // Waiting for the crash SDK's check before each frame keeps the ten frames from
            // depending on how fast it finishes.
            crash::Sdk::WaitForCheck();
            world.Run(1);
        }

        EXPECT_FALSE(PrivacyHelper::CMPIntegrated());
        EXPECT_TRUE(PrivacyHelper::NotIntegratedSignalled());
        ASSERT_TRUE(Main::AdFrameworkManager);
        const auto* bridge = Main::AdFrameworkManager->gameObject().GetComponent<AdFrameworkInterface>();
        ASSERT_NE(bridge, nullptr);
        EXPECT_TRUE(bridge->InitialiseCalled());
        // Exactly 1 catches both a missed signal and a second initialisation.
        EXPECT_EQ(Count(data.path(), "ads", "init"), 1) << "the advert library initialised once";
        ASSERT_TRUE(Main::AnalyticsManager);
        EXPECT_TRUE(Main::AnalyticsManager->GameAnalyticsEnabled()) << "analytics on";
        EXPECT_TRUE(Kelvane::Services::FBInit::IsInitialised()) << "the social SDK up";
        EXPECT_EQ(Count(data.path(), "social", "init"), 1);
        EXPECT_TRUE(Kelvane::Services::FirebaseInit::SuccessfullyInitialised());
        EXPECT_EQ(Count(data.path(), "crash", "setAnalyticsCollectionEnabled"), 0)
            << "crash reporting registers after the signal and keeps the SDK's own collection";
    }
    engine::PlayerPrefs::Close();
}

// Bool() supplies false, then true: InOrder and Reversed.
INSTANTIATE_TEST_SUITE_P(QueueOrders, MainSceneServicesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reversed" : "InOrder"; });

}  // namespace
