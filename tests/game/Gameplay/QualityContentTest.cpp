// The scene helpers that adapt content to the quality level or animate it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/Gameplay/cSkittleColour.h"
#include "game/Managers/cQualityManager.h"
#include "game/Rotate.h"
#include "game/Scenes/QualityPresets.h"
#include "modules/FastlaneScreenshotTool/cScreenshotCanvasScaler.h"
#include "modules/Helpers/cDisableBasedOnQuality.h"
#include "modules/Helpers/cDisableOnQuality.h"
#include "modules/Helpers/cMaterialTimeProperty.h"
#include "modules/Helpers/cSharedMaterialTimeProperty.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Shader.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using eQuality = cQualityManager::eQuality;

// Gives each test a world with a quality manager and a data folder of its own. Members are
// destroyed in reverse order, so the world goes before the temporary folder, and TearDown closes
// the preferences before either of them.
class QualityContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data path is set before the preferences are closed and before the quality manager is
        // created, so nothing from an earlier test's folder stays open for this one.
        engine::Files::SetPersistentDataPath(m_dir.path());
        engine::PlayerPrefs::Close();
        android::DesktopSystem::Install();
        InstallQualityPresets();
        m_quality = &engine::GameObject::Create("QualityManager").AddComponent<cQualityManager>();
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    testing_support::TempDir m_dir;
    engine::World m_world;
    cQualityManager* m_quality = nullptr;
};

// Each flag acts at its own level only: on MEDIUM, onLow alone leaves the object active, and on
// LOW, onMedium alone does the same. The shader swap and the shadows don't depend on those flags.
// The swap happens on LOW even if the object is then turned off, and shadows go on both LOW and
// MEDIUM. HIGH changes nothing, even with both flags set.
TEST_F(QualityContentTest, DisableOnQualityLightensTheObjectForItsLevel) {
    struct Case {
        eQuality level;
        bool onLow, onMedium;
        bool active, shaderSwapped, shadows;
    };
    const Case cases[] = {
        {eQuality::HIGH, true, true, true, false, true},     {eQuality::MEDIUM, true, false, true, false, false},
        {eQuality::MEDIUM, false, true, false, false, false}, {eQuality::LOW, true, false, false, true, false},
        {eQuality::LOW, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(cQualityManager::QualityName(c.level)) + (c.onLow ? " onLow" : "") +
                     (c.onMedium ? " onMedium" : ""));
        m_quality->SetQualityLevel(c.level);
        // A new material for each case, because the swap is written to the shared material and
        // would otherwise carry over into the next case.
        auto material = engine::Material::Create("Crowd", engine::Color::white());
        engine::GameObject& crowd = engine::GameObject::Create("Crowd");
        // Kept inactive while it is put together, so the components wake with their fields set
        // once the object is activated below.
        crowd.SetActive(false);
        auto& renderer = crowd.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, material);
        auto& shimmer = crowd.AddComponent<cMaterialTimeProperty>();
        auto& disable = crowd.AddComponent<cDisableOnQuality>();
        disable.m_bDisableOnLow = c.onLow;
        disable.m_bDisableOnMedium = c.onMedium;
        disable.m_ShaderToSwap = "Unlit";
        disable.m_bDisableShadowsOnLowEnd = true;
        crowd.SetActive(true);

        EXPECT_EQ(crowd.activeSelf(), c.active);
        EXPECT_EQ(material->shader(), c.shaderSwapped ? "Unlit" : "Standard") << "the shared material";
        // The time animation is expected to stop exactly when the shader is swapped, and to go on
        // otherwise, even on an object that was turned off.
        EXPECT_EQ(shimmer.enabled(), !c.shaderSwapped);
        EXPECT_EQ(renderer.castShadows, c.shadows);
        EXPECT_EQ(renderer.receiveShadows, c.shadows);
        EXPECT_FALSE(disable.enabled()) << "its work is done when created";
    }
}

// The comparison is strict: an object set to turn off below MEDIUM stays on at MEDIUM and goes off
// at LOW. With a script given, only that script is disabled. Without one, the whole object is
// deactivated.
TEST_F(QualityContentTest, DisableBasedOnQualityTurnsOffBelowItsLevel) {
    struct Case {
        eQuality level, below;
        bool withScript, off;
    };
    const Case cases[] = {{eQuality::LOW, eQuality::MEDIUM, false, true},
                          {eQuality::LOW, eQuality::MEDIUM, true, true},
                          {eQuality::MEDIUM, eQuality::MEDIUM, true, false},
                          {eQuality::HIGH, eQuality::MEDIUM, false, false}};
    for (const Case& c : cases) {
        m_quality->SetQualityLevel(c.level);
        engine::GameObject& stand = engine::GameObject::Create("Stand");
        stand.SetActive(false);
        auto& rotate = stand.AddComponent<Rotate>();
        auto& disable = stand.AddComponent<cDisableBasedOnQuality>();
        disable.m_DisableBelow = c.below;
        if (c.withScript) disable.m_ScriptToDisable = &rotate;
        stand.SetActive(true);
        // What counts as off depends on the case: the script's enabled flag if one was given,
        // otherwise the object's active flag.
        const bool off = c.withScript ? !rotate.enabled() : !stand.activeSelf();
        EXPECT_EQ(off, c.off) << cQualityManager::QualityName(c.level) << (c.withScript ? " script" : " object");
        if (c.withScript) {
            // Turning off a script must not take its object down with it.
            EXPECT_TRUE(stand.activeSelf());
        }
    }
}

TEST_F(QualityContentTest, MaterialTimeAnimatesItsOwnCopyAndWrapsOncePerFrame) {
    auto shared = engine::Material::Create("Logo", engine::Color::white());
    engine::GameObject& logo = engine::GameObject::Create("Logo");
    auto& image = logo.AddComponent<engine::Image>();
    image.material = shared;
    auto& shimmer = logo.AddComponent<cMaterialTimeProperty>();
    shimmer.m_Image = &image;
    shimmer.m_TimeMax = 0.5f;
    shimmer.m_TimeMultiplier = 3;  // 0.05 a frame at 60 Hz
    // One frame brings the time to 3 / 60 = 0.05, and the component has made its own copy of the
    // material by then.
    m_world.Run(1);
    ASSERT_TRUE(shimmer.materialInstance());
    EXPECT_NE(image.material, shared) << "the image draws with its own copy";
    EXPECT_EQ(image.material, shimmer.materialInstance());
    m_world.Run(10);  // 0.55: past the maximum once
    // Eleven frames in all give 11 * 0.05 = 0.55, and taking off the maximum of 0.5 once leaves
    // 0.05.
    EXPECT_NEAR(shimmer.m_CurrentTime, 0.05f, 1e-4f);
    EXPECT_NEAR(image.material->GetFloat("_MaterialTime"), 0.05f, 1e-4f);
    EXPECT_FALSE(shared->HasProperty("_MaterialTime")) << "the shared material is untouched";

    // A frame longer than the maximum wraps once only.
    m_world.Step(1.0f);
    // The long frame adds 1 * 3 to 0.05, and a single wrap takes off 0.5, which leaves 2.55. The
    // time can therefore stay above its maximum after a slow frame, and later frames bring it down
    // one wrap at a time.
    EXPECT_NEAR(shimmer.m_CurrentTime, 0.05f + 3 - 0.5f, 1e-3f);

    engine::GameObject& gem = engine::GameObject::Create("Gem");
    auto& renderer = gem.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, shared);
    auto& glow = gem.AddComponent<cMaterialTimeProperty>();
    // With a renderer in place of an image, the value goes to the renderer's instanced material.
    // The same shared material is used as for the logo, so the last check covers both routes.
    glow.m_Renderer = &renderer;
    m_world.Run(1);
    EXPECT_TRUE(renderer.hasInstancedMaterial());
    // The multiplier is left at its default here, and one frame moves the value by exactly one
    // frame's time, 1/60.
    EXPECT_NEAR(renderer.material().GetFloat("_MaterialTime"), 1.f / 60.f, 1e-5f);
    EXPECT_FALSE(shared->HasProperty("_MaterialTime"));
}

// Here the shared materials themselves are written, unlike with the per-object component, so
// everything that draws with them moves together. Each entry has its own property name, maximum
// and multiplier, and the global value runs on a timer of its own.
TEST_F(QualityContentTest, SharedMaterialTimeDrivesEachMaterialAndTheGlobalValue) {
    auto grass = engine::Material::Create("Grass", engine::Color::white());
    auto water = engine::Material::Create("Water", engine::Color::white());
    auto& shared = engine::GameObject::Create("Shimmer").AddComponent<cSharedMaterialTimeProperty>();
    shared.m_UseGlobalValue = true;
    shared.m_GlobalPropertyName = "_GlobalTime";
    // Sized before any frame runs. The component keeps a pointer into this vector, as the last
    // check shows, and a later resize could leave that pointer dangling.
    shared.m_SharedMaterials.resize(2);
    shared.m_SharedMaterials[0].m_SharedMaterial = grass;
    shared.m_SharedMaterials[0].m_TimeMax = 0.25f;
    shared.m_SharedMaterials[1].m_SharedMaterial = water;
    shared.m_SharedMaterials[1].m_PropertyName = "_Wave";
    shared.m_SharedMaterials[1].m_TimeMultiplier = 0.5f;
    m_world.Run(90);  // 1.5 s
    EXPECT_EQ(shared.m_nMaterialsCount, 2);
    // 1.5 s is six full cycles of 0.25, so the value stands at the end of a cycle, and the
    // expected reading there is the maximum and not zero.
    EXPECT_NEAR(grass->GetFloat("_MaterialTime"), 0.25f, 1e-3f);  // wraps once a frame: lands on 0.25 after 1.5 s
    // 1.5 s at half speed is 0.75, written under the entry's own property name and not the default
    // one.
    EXPECT_NEAR(water->GetFloat("_Wave"), 0.75f, 1e-3f);
    EXPECT_NEAR(engine::Shader::GetGlobalFloat("_GlobalTime"), 0.5f, 1e-3f);
    EXPECT_NEAR(engine::Material().GetFloat("_GlobalTime"), 0.5f, 1e-3f) << "seen by a material that sets none";
    // After an update the pointer is left on the last entry handled, which is the second of two.
    EXPECT_EQ(shared.m_SetupReference, &shared.m_SharedMaterials[1]);
}

TEST_F(QualityContentTest, SkittleColourKeepsARepeatWithAWarningAndReachesAllSeven) {
    engine::GameObject& gem = engine::GameObject::Create("Gem");
    // Inactive from the start, so the first colour is picked inside the loop, where it can be
    // checked.
    gem.SetActive(false);
    auto& skittle = gem.AddComponent<cSkittleColour>();
    // The renderer sits on a child, so the component has to find it below its own object.
    engine::GameObject& model = engine::GameObject::Create("Model", &gem.transform());
    auto& renderer = model.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere,
                                                              engine::Material::Create("Gem", engine::Color::white()));
    testing_support::LogCapture log;
    // A fixed seed makes the sequence of picks repeatable, so the checks that all seven colours
    // and at least one repeat turn up cannot fail by chance from run to run.
    engine::Random::InitState(11);
    std::set<std::size_t> seen;
    int repeats = 0;
    for (int i = 0; i < 200; ++i) {
        const engine::Color before = renderer.material().GetColor("_Skittle");
        // False only before the first pick. There is no earlier colour to compare with then, so
        // neither branch below applies to an unwarned first round.
        const bool had = renderer.material().HasProperty("_Skittle");
        // The log keeps growing over the 200 rounds, so a warning in this round shows as a rise in
        // the count.
        const int warnings = log.Count("Skittle's the same colour as previous");
        gem.SetActive(true);
        const engine::Color after = renderer.material().GetColor("_Skittle");
        const auto at = std::find(skittle.m_Colours.begin(), skittle.m_Colours.end(), after);
        ASSERT_NE(at, skittle.m_Colours.end());
        // Stores the index in the palette, so the size of the set at the end is the number of
        // different colours picked.
        seen.insert(static_cast<std::size_t>(at - skittle.m_Colours.begin()));
        if (log.Count("Skittle's the same colour as previous") > warnings) {
            ++repeats;
            EXPECT_TRUE(had && after == before) << "a warned pick keeps the colour shown";
        } else if (had) {
            EXPECT_NE(after, before) << "an unwarned pick changes the colour";
        }
        gem.SetActive(false);
    }
    EXPECT_EQ(seen.size(), 7u);
    // Without at least one repeat, the branch for warned picks would never have been tested.
    EXPECT_GT(repeats, 0);
    EXPECT_EQ(skittle.m_Colours[1], (engine::Color{1, 235.f / 255.f, 4.f / 255.f, 1}));
    EXPECT_FALSE(renderer.sharedMaterial()->name().empty());
    EXPECT_TRUE(renderer.hasInstancedMaterial()) << "each gem colours its own material";
}

TEST_F(QualityContentTest, RotateTurnsAboutTheObjectsOwnForwardAxis) {
    engine::GameObject& star = engine::GameObject::Create("Star");
    // The object's forward axis is turned away from the world's z on purpose. A quarter turn about
    // world z would swing forward from x to y and fail the first check, while a turn about its own
    // axis leaves forward alone.
    star.transform().localRotation = engine::Quaternion::Euler(0, 90, 0);  // forward along +x
    auto& rotate = star.AddComponent<Rotate>();
    rotate.speed = 90;
    // 60 frames make one second, so a speed of 90 degrees per second gives a quarter turn.
    m_world.Run(60);
    const engine::Vector3 forward = star.transform().forward(), up = star.transform().up();
    EXPECT_NEAR(forward.x, 1, 1e-3f);
    // The absolute value accepts a turn in either direction.
    EXPECT_NEAR(std::abs(up.z), 1, 1e-3f) << "a quarter turn about its forward axis lays up along z";
    EXPECT_NEAR(up.y, 0, 1e-3f);
}

TEST(ScreenshotCanvasScalerTest, ScalesForTheOverrideSizeNotTheScreen) {
    engine::World world;
    auto& scaler = engine::GameObject::Create("Canvas").AddComponent<cScreenshotCanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // The ratios are 768 / 384 = 2 and 1024 / 2048 = 0.5. The size passed to ScaleFor below would
    // give 2.8125 and 0.9375 instead, so a scaler that used it would fail.
    scaler.referenceResolution = {384, 2048};  // x = 2, y = 0.5 against 768 x 1024
    struct Case {
        engine::ScreenMatchMode mode;
        float match, scale;
    };
    // A match of 0.5 gives 1, the geometric mean of 2 and 0.5, where a plain average would give
    // 1.25. A match of 3 is clamped to 1 and gives the height ratio of 0.5. Without the clamp it
    // would give 1/32.
    const Case cases[] = {{engine::ScreenMatchMode::Expand, 0, 2},
                          {engine::ScreenMatchMode::Shrink, 0, 0.5f},
                          {engine::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
                          {engine::ScreenMatchMode::MatchWidthOrHeight, 1, 0.5f},
                          {engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},
                          {engine::ScreenMatchMode::MatchWidthOrHeight, 3, 0.5f}};
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor({1080, 1920}), c.scale, 1e-5f) << static_cast<int>(c.mode) << " " << c.match;
    }
    scaler.uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3;
    // In this mode the sizes play no part and the scale factor comes back unchanged.
    EXPECT_EQ(scaler.ScaleFor({1080, 1920}), 3);
}

}  // namespace
