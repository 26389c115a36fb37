// The engine pieces the game's visual helpers build on: meshes made at run time, full-screen image
// passes on a camera, and the notification after each rendered frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageEffect.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/RenderPipelineManager.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

class RenderHooksTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }

    Camera& MakeCamera() {
        GameObject& object = GameObject::Create("Cam");
        object.transform().localPosition = {0, 0, -5};
        return object.AddComponent<Camera>();
    }

    World world;
};

std::shared_ptr<Mesh> Strip(Vector3 offset) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({offset, offset + Vector3{0, 2, 0}, offset + Vector3{1, 0, 0}, offset + Vector3{1, 2, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    return mesh;
}

// Tints the camera's image through its material, or writes nothing when it has none.
class Tint : public Component, public ImageEffect {
public:
    std::shared_ptr<Material> material;
    int calls = 0;
    void OnRenderImage(const RenderImage& source, RenderImage& destination) override {
        ++calls;
        EXPECT_EQ(source.width(), 540);
        EXPECT_EQ(destination.height(), 960);
        if (material) Graphics::Blit(source, destination, material);
    }
};

class Throws : public Component, public ImageEffect {
public:
    void OnRenderImage(const RenderImage&, RenderImage&) override { throw std::runtime_error("broken effect"); }
};

}  // namespace

TEST_F(RenderHooksTest, DynamicMeshIsRecordedAndCulledByItsVertices) {
    MakeCamera();
    // The object sits far outside the view, its vertices right in front of the camera, and the
    // other way round: culling must follow the vertices, not the object's origin.
    GameObject& near = GameObject::Create("trail");
    near.transform().localPosition = {500, 0, 0};
    MeshRenderer& nearRenderer = near.AddComponent<MeshRenderer>();
    nearRenderer.dynamicMesh = Strip({-500, 0, 0});
    GameObject& far = GameObject::Create("gone");
    MeshRenderer& farRenderer = far.AddComponent<MeshRenderer>();
    farRenderer.dynamicMesh = Strip({500, 0, 0});

    const RenderFrame frame = RenderFrame::Capture(world);
    const CameraView& view = frame.cameras.at(0);
    const DrawItem* trail = view.Find("trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->dynamicMesh, nearRenderer.dynamicMesh);
    EXPECT_EQ(trail->dynamicMesh->triangles().size(), 6u);
    EXPECT_EQ(view.Find("gone"), nullptr);
}

TEST_F(RenderHooksTest, MeshChangesRaiseItsVersionAndClearEmptiesEveryStream) {
    Mesh mesh;
    const auto before = mesh.version();
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}});
    mesh.SetColors({Color::white(), Color::white()});
    mesh.SetUVs({{0, 0}, {1, 1}});
    mesh.SetTriangles({0, 1, 0});
    EXPECT_EQ(mesh.version(), before + 4);
    EXPECT_FLOAT_EQ(mesh.boundsCentre().x, 1);
    EXPECT_FLOAT_EQ(mesh.boundsRadius(), 1);
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices().empty() && mesh.colors().empty() && mesh.uv().empty() && mesh.triangles().empty());
    EXPECT_FLOAT_EQ(mesh.boundsRadius(), 0);
    EXPECT_GT(mesh.version(), before + 4);
}

TEST_F(RenderHooksTest, ImageEffectsOnTheCameraRunInOrderAndAreRecorded) {
    Camera& camera = MakeCamera();
    Tint& tinted = camera.gameObject().AddComponent<Tint>();
    tinted.material = std::make_shared<Material>();
    Tint& silent = camera.gameObject().AddComponent<Tint>();
    Tint& off = camera.gameObject().AddComponent<Tint>();
    off.SetEnabled(false);
    camera.gameObject().AddComponent<Throws>();

    world.SetRenderer(std::make_unique<HeadlessRenderer>());
    world.Step(1.f / 60);
    const auto& passes = static_cast<HeadlessRenderer*>(world.renderer())->lastFrame().cameras.at(0).imagePasses;
    ASSERT_EQ(passes.size(), 3u);  // the disabled one does not run; the one that throws still counts
    EXPECT_TRUE(passes[0].written);
    EXPECT_EQ(passes[0].material, tinted.material);
    EXPECT_FALSE(passes[1].written);
    EXPECT_EQ(passes[1].material, nullptr);
    EXPECT_FALSE(passes[2].written);
    EXPECT_EQ(tinted.calls, 1);
    EXPECT_EQ(silent.calls, 1);
    EXPECT_EQ(off.calls, 0);
}

TEST_F(RenderHooksTest, EndOfFrameIsRaisedAfterEachRenderedFrameOnly) {
    int raised = 0, framesSeenRendered = 0;
    auto subscription = RenderPipelineManager::endFrameRendering.Connect([&] {
        ++raised;
        framesSeenRendered = static_cast<HeadlessRenderer*>(world.renderer())->framesRendered();
    });
    world.Step(1.f / 60);  // no renderer: nothing is rendered, nothing is told
    EXPECT_EQ(raised, 0);
    world.SetRenderer(std::make_unique<HeadlessRenderer>(FrameRecording::OnRequest));
    world.Run(3);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(framesSeenRendered, 3);  // raised after the frame's render, not before
}
