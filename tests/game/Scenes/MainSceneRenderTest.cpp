// The real main scene as the renderer records it at a low and a high quality preset: the run
// camera scaled with its skybox drawn by the opaque pass, the interface camera at native scale into
// the output surface, grading and shadows following the preset, the shadows fitted to the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/Scenes/GameScenes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

namespace {

using engine::RenderPassKind;

// 120 frames of the main scene at one quality level, the last one recorded.
class RenderedLaunch {
public:
    // `level`: the stored quality level (LOW 0, HIGH 2), which the quality manager applies at start.
    explicit RenderedLaunch(const std::filesystem::path& data, int level) {
        engine::Files::SetPersistentDataPath(data);
        engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
        engine::PlayerPrefs::Close();
        m_world.emplace();
        engine::Screen::SetSize(1080, 1920);
        engine::PlayerPrefs::SetInt("prefs_key_quality_level", level);
        auto renderer = std::make_unique<engine::HeadlessRenderer>(engine::FrameRecording::OnRequest);
        m_renderer = renderer.get();
        m_world->SetRenderer(std::move(renderer));
        RegisterGameScenes();
        engine::SceneManager::LoadScene(kMainSceneName);
        m_world->Run(119);
        m_renderer->RecordNextFrame();
        m_world->Run(1);
    }
    ~RenderedLaunch() {
        m_world.reset();
        engine::PlayerPrefs::Close();
    }
    const engine::RenderFrame& frame() const { return m_renderer->lastFrame(); }

private:
    std::optional<engine::World> m_world;
    engine::HeadlessRenderer* m_renderer = nullptr;
};

}  // namespace

TEST(MainSceneRenderTest, TheLowPresetScalesTheWorldButNotTheInterfaceAndDropsGradingAndShadows) {
    testing_support::TempDir data;
    RenderedLaunch launch(data.path(), 0);
    const engine::RenderFrame& frame = launch.frame();
    const engine::CameraView* run = frame.FindCamera("RunCamera");
    const engine::CameraView* ui = frame.FindCamera("UICamera");
    ASSERT_TRUE(run && ui);
    EXPECT_FLOAT_EQ(run->renderScale, 0.7f);
    EXPECT_EQ(run->target, engine::RenderTarget::Intermediate);
    EXPECT_TRUE(run->resolves) << "the interface camera is native scale: the world resolves before it";
    EXPECT_EQ(run->skybox, engine::SkyboxPlacement::OpaquePass);
    EXPECT_EQ(run->FindPass(RenderPassKind::DrawSkybox), nullptr);
    EXPECT_EQ(run->FindPass(RenderPassKind::ColourGradingLut), nullptr);
    ASSERT_EQ(run->postKeywords.size(), 1u);
    EXPECT_STREQ(run->postKeywords[0], "_DISABLE_COLOR_GRADING");
    EXPECT_TRUE(run->cascades.empty());

    EXPECT_TRUE(ui->overlay);
    EXPECT_FLOAT_EQ(ui->renderScale, 1.f);
    EXPECT_EQ(ui->target, engine::RenderTarget::OutputSurface);
    EXPECT_FALSE(ui->resolves);
    EXPECT_EQ(ui->FindPass(RenderPassKind::DepthCopy), nullptr);
}

TEST(MainSceneRenderTest, TheHighPresetGradesAndFitsTheShadowsAroundThePlayer) {
    testing_support::TempDir data;
    RenderedLaunch launch(data.path(), 2);
    const engine::CameraView* run = launch.frame().FindCamera("RunCamera");
    ASSERT_TRUE(run);
    EXPECT_NE(run->FindPass(RenderPassKind::ColourGradingLut), nullptr);
    EXPECT_TRUE(run->postKeywords.empty());
    ASSERT_EQ(run->cascades.size(), 2u);
    // Both cascades are the player's box: x and y within its half sizes of 4.
    for (const engine::ShadowCascade& cascade : run->cascades) {
        EXPECT_NEAR(cascade.projection(0, 0), 2.f / 8, 1e-4);
        EXPECT_NEAR(cascade.projection(1, 1), 2.f / 8, 1e-4);
    }
    const engine::CameraView* ui = launch.frame().FindCamera("UICamera");
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->cascades.empty()) << "overlays cast no shadows of their own";
}
