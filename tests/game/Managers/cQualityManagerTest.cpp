/*
 * Checks how the quality manager turns a stored or requested level into engine settings. A level
 * is read from PlayerPrefs, clamped, applied as a preset with its frame rate, and written back.
 * Changes may take effect at once or be deferred until UpdateDeferredQuality, and a level whose
 * preset is missing must leave the current one in force.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/Runtime/Main.h"
#include "game/Managers/cQualityManager.h"
#include "game/Scenes/QualityPresets.h"
#include "modules/Helpers/cGlobalData.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eQuality = cQualityManager::eQuality;
using engine::PlayerPrefs;

// The temporary directory is declared before the world, so it is destroyed after it and outlives
// everything the world holds.
class QualityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetPersistentDataPath(m_dir.path());
        // Closed after the path is set, so the next access reads from this test's own directory
        // and not from values still held in memory.
        PlayerPrefs::Close();
        android::DesktopSystem::Install();
        engine::Screen::SetSize(540, 960);
        InstallQualityPresets();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    cQualityManager& Create() { return engine::GameObject::Create("QualityManager").AddComponent<cQualityManager>(); }
    // The stored level as a fresh process would read it.
    static std::optional<int> Committed() {
        PlayerPrefs::Close();
        if (!PlayerPrefs::HasKey(cGlobalData::PREF_KEY_QUALITY_LEVEL)) return std::nullopt;
        return PlayerPrefs::GetInt(cGlobalData::PREF_KEY_QUALITY_LEVEL);
    }

    testing_support::TempDir m_dir;
    engine::World m_world;
};

TEST_F(QualityManagerTest, TheStoredLevelIsClampedAndAppliedWithItsPresetAndFrameRate) {
    struct Case {
        std::optional<int> stored;
        eQuality level;
        int preset, fps;
        float renderScale;
        int cascades;
    };
    // The preset is the level plus three, so 0, 1 and 2 give 3, 4 and 5. Values outside that range
    // go to the nearer end: 7 becomes HIGH and -3 becomes LOW. With nothing stored the level is
    // MEDIUM.
    const Case cases[] = {
        {std::nullopt, eQuality::MEDIUM, 4, 60, 1.0f, 1}, {0, eQuality::LOW, 3, 30, 0.7f, 0},
        {1, eQuality::MEDIUM, 4, 60, 1.0f, 1},           {2, eQuality::HIGH, 5, 60, 1.0f, 2},
        {7, eQuality::HIGH, 5, 60, 1.0f, 2},             {-3, eQuality::LOW, 3, 30, 0.7f, 0},
    };
    for (const Case& c : cases) {
        // -100 marks the case without a stored value, as no case uses that number.
        SCOPED_TRACE(c.stored ? *c.stored : -100);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt(cGlobalData::PREF_KEY_QUALITY_LEVEL, *c.stored);
        ASSERT_TRUE(PlayerPrefs::Save());
        cQualityManager& quality = Create();
        EXPECT_EQ(Main::QualityManager.get(), &quality);
        EXPECT_EQ(quality.GetQualityLevel(false), c.level);
        EXPECT_EQ(quality.GetQualityLevel(true), c.level);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.preset);
        EXPECT_EQ(engine::QualitySettings::current().renderScale, c.renderScale);
        EXPECT_EQ(engine::QualitySettings::current().shadowCascades, c.cascades);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
        EXPECT_EQ(Committed(), static_cast<int>(c.level)) << "the applied level is written and committed";
        // Removes this manager and runs a frame before the next case creates its own.
        engine::Destroy(quality.gameObject());
        m_world.Run(1);
    }
}

TEST_F(QualityManagerTest, EveryChangeIsCommittedAndLowGradesNothing) {
    cQualityManager& quality = Create();
    EXPECT_EQ(quality.m_NativeResolution, (engine::Vector2{540, 960})) << "the window's decor view";
    EXPECT_EQ(quality.m_OriginalResolution, (engine::Vector2{540, 960}));
    // LOW comes last on purpose, since the colour grading check after the loop looks at the level
    // left in force.
    for (eQuality level : {eQuality::LOW, eQuality::HIGH, eQuality::MEDIUM, eQuality::LOW}) {
        quality.SetQualityLevel(level);
        EXPECT_EQ(Committed(), static_cast<int>(level));
        EXPECT_EQ(engine::Application::targetFrameRate(), level == eQuality::LOW ? 30 : 60);
    }
    EXPECT_EQ(engine::QualitySettings::current().colourGrading, engine::ColourGradingMode::Disabled);
}

TEST_F(QualityManagerTest, TheDeferredLevelWaitsUntilItIsApplied) {
    cQualityManager& quality = Create();
    quality.SetQualityLevelDeferred(eQuality::LOW);
    EXPECT_EQ(quality.GetQualityLevel(false), eQuality::MEDIUM);
    // With true the call reports the waiting level, with false the one in force. They differ only
    // between the request and its application.
    EXPECT_EQ(quality.GetQualityLevel(true), eQuality::LOW);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    quality.UpdateDeferredQuality();
    EXPECT_EQ(quality.GetQualityLevel(false), eQuality::LOW);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    quality.SetupDefaultQuality();
    EXPECT_EQ(quality.GetQualityLevel(false), eQuality::MEDIUM);
}

TEST_F(QualityManagerTest, AMissingPresetIsLoggedAndTheLevelKept) {
    std::vector<engine::QualityPreset> presets = engine::QualitySettings::presets();
    // Presets 0 to 4 remain, so MEDIUM on preset 4 can still be applied when the manager is
    // created.
    presets.resize(5);  // no preset 5: HIGH is missing
    engine::QualitySettings::SetPresets(presets);
    cQualityManager& quality = Create();
    testing_support::LogCapture log;
    quality.SetQualityLevelDeferred(eQuality::HIGH);
    quality.UpdateDeferredQuality();
    EXPECT_TRUE(log.Contains("Quality preset 5 is missing; keeping quality MEDIUM"));
    EXPECT_EQ(quality.GetQualityLevel(false), eQuality::MEDIUM);
    // The failed request is dropped as well, so it does not stay pending and fail again at the
    // next update.
    EXPECT_EQ(quality.GetQualityLevel(true), eQuality::MEDIUM);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(Committed(), 1);
}

}  // namespace
