/*
 * Checks what a frame record holds for a scene: which cameras draw and in what order, which
 * renderers each one sees, how its items are sorted, and the matrices, lights, texts and materials
 * they carry. Tests build objects in the fixture's world and capture it once with
 * RenderFrame::Capture, record it repeatedly with one FrameRecorder when state kept between frames
 * matters, or step the world with a headless renderer attached. The first tests cover the matrix
 * and camera arithmetic behind this. Objects join the world without being passed to it, so the
 * world must exist before they are created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

// Room for rounding in chains of rotations and matrix products.
constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

class RenderFrameTest : public ::testing::Test {
protected:
    // The screen size is global and other tests change it, so it is set again before each test;
    // the centre used below is (270, 480).
    void SetUp() override { Screen::SetSize(540, 960); }

    // The object has no parent, so the local values given are its world values. It gets no tag and
    // is therefore not the main camera.
    Camera& MakeCamera(const std::string& name, Vector3 position, Quaternion rotation = {}) {
        GameObject& object = GameObject::Create(name);
        object.transform().localPosition = position;
        object.transform().localRotation = rotation;
        return object.AddComponent<Camera>();
    }
    // With no material given the renderer still draws, and as opaque, which the sorting tests
    // depend on.
    MeshRenderer& MakeMesh(const std::string& name, PrimitiveType mesh, Vector3 position,
                           std::shared_ptr<Material> material = nullptr) {
        GameObject& object = GameObject::Create(name);
        object.transform().localPosition = position;
        return object.AddComponent<MeshRenderer>(mesh, std::move(material));
    }

    World world;
    FrameRecorder recorder;
    RenderFrame frame;
};

}  // namespace

TEST(Matrix4x4Test, RotationMatchesTheQuaternionAndInverseUndoesTRS) {
    // Turned about three axes at once, so that a wrong order of the rotations would show.
    const Quaternion q = Quaternion::Euler(30, 70, -20);
    const Vector3 v{1, 2, 3};
    ExpectNear(Matrix4x4::Rotate(q).MultiplyVector(v), q * v);
    const Matrix4x4 m = Matrix4x4::TRS({4, -2, 9}, q, {2, 3, 0.5f});
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(v)), v);
    // Scale comes first, then rotation, then translation: {1, 2, 3} scaled by {2, 3, 0.5} is {2,
    // 6, 1.5} before it is turned and moved.
    ExpectNear(m.MultiplyPoint(v), Vector3{4, -2, 9} + q * Vector3{2, 6, 1.5f});
}

TEST_F(RenderFrameTest, WorldToScreenAndScreenPointRayAgree) {
    Camera& camera = MakeCamera("Main Camera", {0, 5, -10}, Quaternion::Euler(20, 0, 0));
    // Straight ahead lands on the centre of the screen.
    ExpectNear(camera.WorldToScreenPoint(camera.transform().position() + camera.transform().forward() * 7),
               {270, 480, 7});
    // A point's screen position casts a ray back through it.
    const Vector3 world{2, 1, 6};
    // The third component is the depth along the camera's view, as the 7 above shows, not a pixel
    // value.
    const Vector3 screen = camera.WorldToScreenPoint(world);
    const Ray ray = camera.ScreenPointToRay(screen);
    const Vector3 toPoint = world - ray.origin;
    // The direction has length 1, so multiplying it by the distance to the point must give the
    // offset itself.
    ExpectNear(ray.direction * toPoint.magnitude(), toPoint);
    // Viewport round trip, and right of the camera is right on the screen.
    ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
    EXPECT_GT(camera.WorldToScreenPoint(world + camera.transform().right()).x, screen.x);
    EXPECT_GT(camera.WorldToScreenPoint(world + camera.transform().up()).y, screen.y);
}

TEST_F(RenderFrameTest, ProjectionMatrixPutsPointsWhereWorldToViewportDoes) {
    // The two projections build different matrices, and for the perspective one MultiplyPoint also
    // has to divide by w.
    for (bool ortho : {false, true}) {
        Camera& camera = MakeCamera("Cam", {1, 3, -8}, Quaternion::Euler(10, -15, 0));
        camera.orthographic = ortho;
        const Vector3 world{-1, 0.5f, 4};
        const Vector3 clip = (camera.projectionMatrix() * camera.worldToCameraMatrix()).MultiplyPoint(world);
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        // Clip space runs from -1 to 1 and the viewport from 0 to 1, hence the halving and the
        // shift.
        EXPECT_NEAR(clip.x * 0.5f + 0.5f, viewport.x, kEps) << ortho;
        EXPECT_NEAR(clip.y * 0.5f + 0.5f, viewport.y, kEps) << ortho;
        // The point lies between the near and far planes, so its depth must fall strictly inside
        // the clip range.
        EXPECT_GT(clip.z, -1.f);
        EXPECT_LT(clip.z, 1.f);
        Destroy(camera.gameObject());
    }
}

TEST_F(RenderFrameTest, MainCameraIsTheTaggedOneAndCamerasDrawByDepth) {
    Camera& ui = MakeCamera("UI", {});
    ui.depth = 5;
    Camera& world3d = MakeCamera("World", {});
    // Drawn first by its lower depth although it was created second.
    world3d.depth = -1;
    // Neither camera is tagged yet, and there is no falling back on some other camera.
    EXPECT_EQ(Camera::main(), nullptr);
    world3d.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &world3d);

    // Capture returns a frame of its own; this local one hides the fixture's.
    const RenderFrame frame = RenderFrame::Capture(world);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].cameraName, "World");
    EXPECT_EQ(frame.cameras[1].cameraName, "UI");
    ui.SetEnabled(false);
    EXPECT_EQ(RenderFrame::Capture(world).cameras.size(), 1u);
}

// The first four objects are to be drawn, and each of the others is left out for a single reason:
// behind the camera, outside its view, switched off, inactive, or on a layer that is masked out. A
// failure therefore points to one rule.
TEST_F(RenderFrameTest, DrawsVisibleRenderersOpaqueFrontToBackThenTransparentBackToFront) {
    MakeCamera("Cam", {0, 0, 0});
    MakeMesh("far", PrimitiveType::Cube, {0, 0, 20});
    MakeMesh("near", PrimitiveType::Sphere, {0, 0, 5});
    // Transparent items are blended over what is already drawn, so they come after the opaque
    // ones, the farthest first: 30 before 3.
    auto glass = Material::Create("glass", {1, 1, 1, 0.5f}, true);
    MakeMesh("glass near", PrimitiveType::Quad, {0, 0, 3}, glass);
    MakeMesh("glass far", PrimitiveType::Quad, {0, 0, 30}, glass);
    MakeMesh("behind", PrimitiveType::Cube, {0, 0, -5});
    MakeMesh("off to the side", PrimitiveType::Cube, {100, 0, 5});
    MakeMesh("hidden", PrimitiveType::Cube, {0, 0, 6}).SetEnabled(false);
    MakeMesh("inactive", PrimitiveType::Cube, {0, 0, 7}).gameObject().SetActive(false);
    MakeMesh("other layer", PrimitiveType::Cube, {0, 0, 8}).gameObject().SetLayer(5);
    // Clears bit 5 and leaves the other layers visible.
    Camera::allCameras()[0]->cullingMask = ~(1 << 5);

    const RenderFrame frame = RenderFrame::Capture(world);
    const CameraView& view = frame.cameras.at(0);
    std::vector<std::string> names;
    for (const DrawItem& item : view.items) names.push_back(item.objectName);
    EXPECT_EQ(names, (std::vector<std::string>{"near", "far", "glass far", "glass near"}));
    EXPECT_TRUE(view.Find("glass far")->transparent());
}

// The distances are 2, 3 and 9, so sorting by distance alone would give exactly the reverse. The
// queue decides first, then sortingOrder, and distance just between equals.
TEST_F(RenderFrameTest, RenderQueueAndSortingOrderComeBeforeDistance) {
    MakeCamera("Cam", {0, 0, 0});
    auto late = Material::Create("late", Color::white());
    // This queue comes after the default opaque one, so the nearest cube is drawn last.
    late->SetRenderQueue(Material::kAlphaTestQueue);
    MakeMesh("alpha-tested near", PrimitiveType::Cube, {0, 0, 2}, late);
    MakeMesh("ordered", PrimitiveType::Cube, {0, 0, 3}).sortingOrder = 1;
    MakeMesh("plain far", PrimitiveType::Cube, {0, 0, 9});
    const RenderFrame frame = RenderFrame::Capture(world);
    std::vector<std::string> names;
    for (const DrawItem& item : frame.cameras.at(0).items) names.push_back(item.objectName);
    EXPECT_EQ(names, (std::vector<std::string>{"plain far", "ordered", "alpha-tested near"}));
}

// Culling has to go by the bounds of the object, not by its centre.
TEST_F(RenderFrameTest, ALargeObjectWhoseCentreIsOutOfViewIsStillDrawn) {
    MakeCamera("Cam", {0, 1, 0});
    MeshRenderer& field = MakeMesh("field", PrimitiveType::Plane, {30, 0, 10});
    field.transform().localScale = {10, 1, 10};
    EXPECT_NE(RenderFrame::Capture(world).cameras.at(0).Find("field"), nullptr);
    // At the same place but small it must go, which shows that the first result was not a lack of
    // culling.
    field.transform().localScale = {1, 1, 1};
    EXPECT_EQ(RenderFrame::Capture(world).cameras.at(0).Find("field"), nullptr);
}

TEST_F(RenderFrameTest, ChildRenderersUseTheWholeParentChain) {
    MakeCamera("Cam", {0, 0, -10});
    GameObject& parent = GameObject::Create("parent");
    parent.transform().localPosition = {0, 0, 5};
    parent.transform().localScale = {2, 2, 2};
    GameObject& child = GameObject::Create("child", &parent.transform());
    // The parent doubles this offset to 2 and adds its own z of 5. From the camera at z -10 that
    // is a distance of 15.
    child.transform().localPosition = {1, 0, 0};
    child.AddComponent<MeshRenderer>(PrimitiveType::Capsule);
    const RenderFrame frame = RenderFrame::Capture(world);
    const DrawItem* item = frame.cameras.at(0).Find("child");
    ASSERT_NE(item, nullptr);
    ExpectNear(item->localToWorld.GetPosition(), {2, 0, 5});
    EXPECT_NEAR(item->distance, 15, kEps);
}

TEST_F(RenderFrameTest, LightsAreRecordedWithTheirDirection) {
    GameObject& sun = GameObject::Create("Sun");
    // A quarter turn about x tips the forward axis from +z to straight down.
    sun.transform().localRotation = Quaternion::Euler(90, 0, 0);
    Light& light = sun.AddComponent<Light>();
    light.intensity = 1.5f;
    const RenderFrame frame = RenderFrame::Capture(world);
    ASSERT_EQ(frame.lights.size(), 1u);
    ExpectNear(frame.lights[0].direction, {0, -1, 0});
    EXPECT_FLOAT_EQ(frame.lights[0].intensity, 1.5f);
}

TEST_F(RenderFrameTest, InstancedMaterialChangesOnlyItsRenderer) {
    auto shared = Material::Create("kit", {1, 0, 0});
    MeshRenderer& a = MakeMesh("a", PrimitiveType::Capsule, {}, shared);
    MeshRenderer& b = MakeMesh("b", PrimitiveType::Capsule, {}, shared);
    // Set while both still share the material, so it reaches both, and the copy made later carries
    // it along.
    shared->SetFloat("_OnFire", 1);
    EXPECT_EQ(b.sharedMaterial()->GetFloat("_OnFire"), 1);

    // The first call to material() gives the renderer a copy of its own; changes through it no
    // longer touch the shared material or the other renderer.
    a.material().SetColor("_skin", {0.5f, 0.3f, 0.2f});
    EXPECT_TRUE(a.hasInstancedMaterial());
    // From then on both accessors lead to the one copy, and another call does not make a second.
    EXPECT_EQ(&a.material(), a.sharedMaterial().get());
    EXPECT_TRUE(a.material().HasProperty("_skin"));
    EXPECT_EQ(a.material().GetFloat("_OnFire"), 1);  // copied from the shared one
    EXPECT_FALSE(shared->HasProperty("_skin"));
    EXPECT_FALSE(b.sharedMaterial()->HasProperty("_skin"));
}

TEST_F(RenderFrameTest, MaterialPropertiesReadDefaultsWhenUnset) {
    Material m("m", {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(m.color(), (Color{0.1f, 0.2f, 0.3f}));
    // Reading a property that was not set gives a default and does not fail: white for a colour, 0
    // for a number.
    EXPECT_EQ(m.GetColor("_Missing"), Color::white());
    EXPECT_EQ(m.GetFloat("_Missing"), 0.f);
    EXPECT_EQ(m.GetTexture("_MainTex"), "");
    m.SetTexture("_MainTex", "logo");
    EXPECT_EQ(m.GetTexture("_MainTex"), "logo");
    EXPECT_FALSE(m.transparent());
    // Transparency also moves the material to the transparent queue, which places its items after
    // the opaque ones.
    m.SetTransparent(true);
    EXPECT_EQ(m.renderQueue(), Material::kTransparentQueue);
}

TEST_F(RenderFrameTest, HeadlessRendererRecordsEachFrame) {
    auto renderer = std::make_unique<HeadlessRenderer>();
    // Taken before the pointer is moved into the world, which owns the renderer from then on; the
    // reference is the test's way to the recorded frames.
    HeadlessRenderer& headless = *renderer;
    world.SetRenderer(std::move(renderer));
    MakeCamera("Cam", {0, 0, -5});
    MeshRenderer& box = MakeMesh("box", PrimitiveType::Cube, {});
    // A step ends in a rendered frame, so no separate call is needed to record one.
    world.Step(1.f / 60);
    EXPECT_EQ(headless.framesRendered(), 1);
    EXPECT_NE(headless.lastFrame().cameras.at(0).Find("box"), nullptr);
    EXPECT_EQ(headless.lastFrame().screenWidth, 540);
    Destroy(box.gameObject());
    // Two steps follow the destruction before the record is checked, so the test does not depend
    // on which of them clears the object away.
    world.Step(1.f / 60);
    world.Step(1.f / 60);
    EXPECT_EQ(headless.lastFrame().cameras.at(0).Find("box"), nullptr);
}

TEST_F(RenderFrameTest, TextsAreDrawnAsTransparentQuadsInTheirColour) {
    MakeCamera("Cam", {0, 0, 0});
    GameObject& label = GameObject::Create("label");
    label.transform().localPosition = {0, 0, 10};
    TextMesh& text = label.AddComponent<TextMesh>();
    text.color = {1, 1, 0};
    text.characterSize = 0.5f;
    GameObject::Create("empty").AddComponent<TextMesh>();  // no text: nothing to draw
    MakeMesh("wall", PrimitiveType::Cube, {0, 0, 12});

    text.text = "30";
    const RenderFrame frame = RenderFrame::Capture(world);
    const CameraView& view = frame.cameras.at(0);
    // The wall and the label; the text object with nothing to show adds no item.
    ASSERT_EQ(view.items.size(), 2u);
    EXPECT_EQ(view.items[1].objectName, "label");  // after the opaque wall, though nearer
    EXPECT_EQ(view.items[1].text, "30");
    EXPECT_EQ(view.items[1].mesh, PrimitiveType::Quad);
    EXPECT_TRUE(view.items[1].transparent());
    // The item's material takes its colour from the text, which was given no material here.
    EXPECT_EQ(view.items[1].material->color(), (Color{1, 1, 0}));
    EXPECT_FLOAT_EQ(view.items[1].characterSize, 0.5f);
}

// A stack is drawn in the order of its list, directly after its base and before the next base
// camera. The depth of a stacked camera counts for nothing there: UI with 10 comes before HUD with
// -3, and both before Later with 5.
TEST_F(RenderFrameTest, StackedCamerasDrawRightAfterTheirBaseAsOverlays) {
    Camera& base = MakeCamera("Run", {});
    Camera& later = MakeCamera("Later", {});
    later.depth = 5;
    Camera& ui = MakeCamera("UI", {});
    ui.depth = 10;
    Camera& hud = MakeCamera("HUD", {});
    hud.depth = -3;
    Camera& off = MakeCamera("Off", {});
    off.SetEnabled(false);
    // The switched-off camera sits in the middle to show that it is skipped without ending the
    // stack.
    base.cameraStack = {&ui, &off, &hud};

    struct Drawn {
        std::string name;
        bool overlay;
        bool operator==(const Drawn&) const = default;
    };
    // Captures afresh on each call, so it shows the state after the latest change.
    const auto drawn = [this] {
        std::vector<Drawn> order;
        const RenderFrame captured = RenderFrame::Capture(world);
        for (const CameraView& view : captured.cameras) order.push_back({view.cameraName, view.overlay});
        return order;
    };
    // UI and HUD appear once each: being in an active stack keeps them from also drawing on their
    // own.
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{"Run", false}, {"UI", true}, {"HUD", true}, {"Later", false}}));
    // An inactive base takes its stack with it; the stacked cameras then draw by their own depth.
    base.gameObject().SetActive(false);
    // By depth: -3, 5, 10. None of them is an overlay any more.
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{"HUD", false}, {"Later", false}, {"UI", false}}));
    base.gameObject().SetActive(true);
    // A stacked camera that is gone is passed over.
    Destroy(hud.gameObject());
    // The step lets the destruction take effect. The stack's list itself is left as it was.
    world.Step(1.f / 60);
    EXPECT_EQ(drawn(), (std::vector<Drawn>{{"Run", false}, {"UI", true}, {"Later", false}}));
}

// The world matrices are kept from frame to frame: each case changes the hierarchy between two
// records of the same recorder, and the child must be drawn where the whole chain puts it now.
TEST_F(RenderFrameTest, CachedWorldMatricesFollowEveryChangeAboveThem) {
    MakeCamera("Cam", {0, 0, -20});
    GameObject& grand = GameObject::Create("grand");
    GameObject& parent = GameObject::Create("parent", &grand.transform());
    GameObject& other = GameObject::Create("other");
    other.transform().localPosition = {0, 3, 0};
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().localPosition = {1, 0, 0};
    child.AddComponent<MeshRenderer>(PrimitiveType::Cube);

    // The name of the change is for the failure message; expected is the child's world position
    // after it.
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vector3 expected;
    };
    // The changes add up, so the order of the cases matters. After the grandparent moves to z 5,
    // the parent's turn takes the child's offset from (1, 0, 0) to (0, 0, -1), giving z 4;
    // doubling the scale gives 5 - 2 = 3. With the child's offset set to (0, 1, 0) the scale makes
    // it 2 up, at (0, 2, 5).
    const std::vector<Case> cases{
        {"nothing", [] {}, {1, 0, 0}},
        {"grandparent moves",
         [&] {
             grand.transform().localPosition = {0, 0, 5};
         },
         {1, 0, 5}},
        {"parent turns", [&] { parent.transform().localRotation = Quaternion::Euler(0, 90, 0); }, {0, 0, 4}},
        {"grandparent scales",
         [&] {
             grand.transform().localScale = {2, 2, 2};
         },
         {0, 0, 3}},
        {"child moves",
         [&] {
             child.transform().localPosition = {0, 1, 0};
         },
         {0, 2, 5}},
        {"grandparent moves while the parent is inactive",
         [&] {
             parent.SetActive(false);
             // Recorded while the child is not drawn, so the move that follows happens unseen by
             // the recorder's drawn items; on its return the child must not show the old matrix.
             recorder.Record(world, frame);
             grand.transform().localPosition = {0, 0, 0};
             parent.SetActive(true);
         },
         {0, 2, 0}},
        {"re-parented", [&] { parent.transform().SetParent(&other.transform()); }, {0, 4, 0}},
    };
    for (const Case& c : cases) {
        c.apply();
        // Goes through the fixture's recorder and not through Capture, since one recorder has to
        // live through the changes for its kept matrices to be tested.
        recorder.Record(world, frame);
        const DrawItem* item = frame.cameras.at(0).Find("child");
        ASSERT_NE(item, nullptr) << c.change;
        ExpectNear(item->localToWorld.GetPosition(), c.expected);
        ExpectNear(item->localToWorld.GetPosition(), child.transform().position());
        // The child is the one renderer in the scene, so the first item is the child; its matrix
        // must agree with the one worked out from the transform.
        ExpectNear(frame.cameras.at(0).items.at(0).localToWorld.GetPosition(),
                   LocalToWorldMatrix(child.transform()).GetPosition());
    }
}

// Items whose queue, order and distance are equal keep the order of the objects' roots, the
// meshes of a root before its texts, then the order within the tree.
TEST_F(RenderFrameTest, EqualItemsKeepRootsThenMeshesBeforeTextsThenTreeOrder) {
    MakeCamera("Cam", {0, 0, 0});
    auto glass = Material::Create("glass", {1, 1, 1, 0.5f}, true);
    GameObject& first = GameObject::Create("first");
    first.transform().localPosition = {0, 0, 10};
    // A text with a mesh beneath it. The children sit at their root's position, so the four items
    // tie on distance as well as on queue and sorting order.
    GameObject& label = GameObject::Create("first label", &first.transform());
    label.AddComponent<TextMesh>().text = "7";
    GameObject::Create("first pane", &first.transform()).AddComponent<MeshRenderer>(PrimitiveType::Quad, glass);
    GameObject::Create("first inner", &label.transform()).AddComponent<MeshRenderer>(PrimitiveType::Quad, glass);
    MakeMesh("second pane", PrimitiveType::Quad, {0, 0, 10}, glass);

    const RenderFrame captured = RenderFrame::Capture(world);
    std::vector<std::string> names;
    for (const DrawItem& item : captured.cameras.at(0).items) names.push_back(item.objectName);
    // In the first tree the walk goes down before it goes across: "first inner", under the label,
    // precedes "first pane". The label's text follows both meshes, and the second root comes last
    // although it holds a mesh.
    EXPECT_EQ(names, (std::vector<std::string>{"first inner", "first pane", "first label", "second pane"}));
}

TEST_F(RenderFrameTest, AnOnRequestRendererRecordsOnlyTheFramesAskedFor) {
    auto renderer = std::make_unique<HeadlessRenderer>(FrameRecording::OnRequest);
    HeadlessRenderer& headless = *renderer;
    world.SetRenderer(std::move(renderer));
    MakeCamera("Cam", {0, 0, -5});
    MeshRenderer& box = MakeMesh("box", PrimitiveType::Cube, {});
    world.Step(1.f / 60);
    // The frame counts as rendered although nothing was recorded, so the last frame is still
    // empty.
    EXPECT_EQ(headless.framesRendered(), 1);
    EXPECT_TRUE(headless.lastFrame().cameras.empty());
    // Has to come before the step whose frame is wanted.
    headless.RecordNextFrame();
    world.Step(1.f / 60);
    EXPECT_NE(headless.lastFrame().cameras.at(0).Find("box"), nullptr);
    // The request holds for one frame: later changes are not recorded.
    Destroy(box.gameObject());
    world.Step(1.f / 60);
    world.Step(1.f / 60);
    // One for each of the four steps, recorded or not.
    EXPECT_EQ(headless.framesRendered(), 4);
    // The destroyed box is still there because the earlier record is kept until another one is
    // asked for.
    EXPECT_NE(headless.lastFrame().cameras.at(0).Find("box"), nullptr);
}
