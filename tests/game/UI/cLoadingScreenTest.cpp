/*
 * Runs the loading screen frame by frame against a stub main scene and checks its progress bar,
 * its final state and what it records about the launch. The fixture points the saved data at a
 * temporary directory and creates the world; a test then prepares preferences, shader variants or
 * analytics, calls Launch, and lets time pass with Seconds. Preparation has to come before Launch,
 * because the screen acts on it from its first frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/Scenes/GameScenes.h"
#include "game/UI/cLoadingScreen.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ShaderVariantCollection.h"
#include "platform/engine/Slider.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace {

// The loading screen on an object of its own (so that unloading "Loading" leaves it), with a
// main scene that builds nothing, stepped in tenths of a second.
struct LoadingFixture : ::testing::Test {
    testing_support::TempDir dir;
    // Optional so that it can be created after the data path is set and destroyed before the
    // preferences are closed.
    std::optional<engine::World> world;
    cLoadingScreen* screen = nullptr;
    engine::Slider* bar = nullptr;

    LoadingFixture() {
        engine::Files::SetPersistentDataPath(dir.path());
        // Drops preferences that an earlier test may have left open on another directory, so the
        // next access opens them under the new path.
        engine::PlayerPrefs::Close();
        world.emplace();
        // The object made here is what the test later looks for as proof that the main scene was
        // built.
        engine::SceneManager::RegisterScene(kMainSceneName,
                                            [](engine::Scene& scene) { scene.CreateObject("MainRoot"); });
    }
    ~LoadingFixture() override {
        // The world goes first, while the preferences and the directory its objects may use are
        // still there.
        world.reset();
        engine::PlayerPrefs::Close();
    }

    void Launch() {
        auto& object = engine::GameObject::Create("LoadingScreen");
        bar = &object.AddComponent<engine::Slider>();
        screen = &object.AddComponent<cLoadingScreen>();
        // Wired up before the first frame, so the screen has a bar to write to as soon as it
        // updates.
        screen->m_ProgressSlider = bar;
    }
    // Adding 0.5 rounds to the nearest frame: 4.9 s becomes 49 frames even if the product falls
    // slightly below 49.
    void Seconds(float s) { world->Run(static_cast<int>(s * 10 + 0.5f), 0.1f); }
};

TEST_F(LoadingFixture, TheBarFillsWithTimeFromATenthToFull) {
    Launch();
    world->Run(1, 0.1f);
    EXPECT_FLOAT_EQ(bar->value(), 0.1f) << "held at a tenth while the load waits to start";
    // 0.2 s of delay, then 4.8 s more: 5 s since start.
    Seconds(4.9f);
    // The bar shows elapsed time over ten seconds, so 5 s gives 0.5. The tolerance is about one
    // frame, which is worth 0.01.
    EXPECT_NEAR(bar->value(), 0.5f, 0.011f);
    Seconds(6);
    // 11 s have passed by now, so the value is also held at 1 and does not run on to 1.1.
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_EQ(screen->m_State, cLoadingScreen::eState::DONE);
    EXPECT_NE(engine::GameObject::Find("MainRoot"), nullptr);
    EXPECT_EQ(&engine::SceneManager::GetActiveScene(), engine::SceneManager::GetSceneByName(kMainSceneName));
}

struct LaunchCase {
    int sessionsBefore;
    bool withVariants;
    bool firstLaunch;
};

class LoadingLaunchTest : public LoadingFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LoadingLaunchTest, CountsTheLaunchAndReportsTheLoadTimeOnce) {
    const LaunchCase& c = GetParam();
    // For 0 the key is left unwritten, as on a new install, instead of being stored as 0.
    if (c.sessionsBefore > 0) engine::PlayerPrefs::SetInt(cLoadingScreen::kSessionCountKey, c.sessionsBefore);
    engine::ShaderVariantCollection* variants = nullptr;
    if (c.withVariants) {
        variants = &engine::ShaderVariantCollection::Create(cLoadingScreen::kShaderVariantsPath);
        variants->Add({"Unlit", {}});
    }
    // The analytics manager as the main scene has it, switched on, so the load time is recorded.
    engine::GameObject::Create("AnalyticsManager").AddComponent<cAnalyticsManager>().OnCMPNotIntegrated();
    Launch();
    Seconds(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cLoadingScreen::kSessionCountKey), c.sessionsBefore + 1);
    std::vector<std::string> loadTimes;
    std::ifstream record(dir.path() / "device" / "analytics.jsonl");
    for (std::string line; std::getline(record, line);) {
        const auto call = nlohmann::json::parse(line);
        // The record holds one JSON object a line; the first argument of a design call is the
        // event's name.
        if (call["call"] == "design") loadTimes.push_back(call["args"][0]);
    }
    EXPECT_EQ(loadTimes.size(), 1u) << "once, though the load stays done for many frames";
    EXPECT_EQ(loadTimes, std::vector<std::string>{c.firstLaunch ? "AppTime:Loading:FirstTime" : "AppTime:Loading:Time"});
    EXPECT_TRUE(screen->m_LoadTimeLogged);
    EXPECT_EQ(screen->m_State, cLoadingScreen::eState::DONE) << "with or without variants to warm";
    if (variants) {
        EXPECT_TRUE(variants->isWarmedUp());
    }
}

// One earlier session is the nearest case to a first launch, and it must already report the
// ordinary load time.
INSTANTIATE_TEST_SUITE_P(Launches, LoadingLaunchTest,
                         ::testing::Values(LaunchCase{0, true, true}, LaunchCase{1, false, false},
                                           LaunchCase{5, true, false}));

}  // namespace
