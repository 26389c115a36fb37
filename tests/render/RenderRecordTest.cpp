// The game's render-pipeline additions as the frame record shows them: stacks with native-scale
// overlays, the early skybox, the colour-copy phase, vertical clipping, grading switched off and
// shadow frustum proxies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/Skybox.h"
#include "platform/engine/World.h"
#include "render/CameraRenderData.h"
#include "render/ShadowFrustumProxy.h"
#include "render/ShadowUtils.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Each test builds its scene, calls Record and reads the result back through View. The quality
// settings and RenderSettings::skybox are static and outlive a test, so a test has to set the ones
// it depends on.
class RenderRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        UsePreset(1.f, 2, ColourGradingMode::LowDynamicRange);
    }

    static void UsePreset(float scale, int cascades, ColourGradingMode grading) {
        // The list holds one preset, so the level to select is index 0. ASSERT_TRUE returns from
        // this helper only; after a failure the calling test goes on, marked as failed.
        QualitySettings::SetPresets({{"Test", scale, cascades, grading, 1}});
        ASSERT_TRUE(QualitySettings::SetQualityLevel(0, true));
    }

    Camera& MakeCamera(const std::string& name, float depth = 0) {
        GameObject& object = GameObject::Create(name);
        auto& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    }
    CameraRenderData& DataOf(Camera& camera) {
        auto* data = camera.gameObject().GetComponent<CameraRenderData>();
        return data ? *data : camera.gameObject().AddComponent<CameraRenderData>();
    }
    // Overlays take their place in the stack from the order of calls, and the depth rises with it:
    // on a base at depth 0 the first gets 1 and the second 2. The stack holds a bare pointer, so
    // the overlay has to stay alive while the base is recorded.
    Camera& Overlay(Camera& base, const std::string& name, bool native) {
        Camera& overlay = MakeCamera(name, base.depth + 1 + static_cast<float>(base.cameraStack.size()));
        overlay.clearFlags = CameraClearFlags::Depth;
        DataOf(overlay).m_ForceNativeRenderScale = native;
        base.cameraStack.push_back(&overlay);
        return overlay;
    }
    // The same `frame` is filled on each call, so take views again after recording, and copy a
    // value that must outlast the next record.
    const RenderFrame& Record() {
        recorder.Record(world, frame);
        return frame;
    }
    const CameraView& View(const std::string& name) {
        const CameraView* view = frame.FindCamera(name);
        EXPECT_NE(view, nullptr) << name;
        static const CameraView none;
        return view ? *view : none;
    }

    // Takes every object out of the next record, so a table's cases start from an empty scene.
    void Clear() {
        // The objects are switched off, not destroyed, so they stay in the world under their old
        // names; lookups by name depend on the record leaving inactive cameras out.
        for (GameObject* root : world.AllRoots()) root->SetActive(false);
    }

    World world;
    FrameRecorder recorder;
    RenderFrame frame;
};

std::vector<RenderPassKind> Kinds(const CameraView& view) {
    std::vector<RenderPassKind> kinds;
    for (const RenderPass& pass : view.passes) kinds.push_back(pass.kind);
    return kinds;
}

bool HasPass(const CameraView& view, RenderPassKind kind) { return view.FindPass(kind) != nullptr; }

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

}  // namespace

// The resolver is the last active camera before the first active native overlay, or the last
// active one when there is none. In "ppnp" overlay 2 is native, so overlay 1 resolves and overlay
// 3 does not; in "pxp" the inactive overlay 1 is passed over and overlay 2 resolves.
TEST_F(RenderRecordTest, TheStackResolvesBeforeTheFirstNativeScaleOverlay) {
    // Per overlay: 'p' plain, 'n' native scale, 'x' native but inactive. Expected: who resolves,
    // 'b' for the base camera, else the overlay's position in the string.
    struct Case {
        std::string overlays;
        std::string resolvers;
    };
    const Case cases[] = {
        {"", "b"},       {"p", "0"},     {"pp", "1"},    {"n", "b"},    {"np", "b"},
        {"pn", "0"},     {"pnn", "0"},   {"ppnp", "1"},  {"pxp", "2"},  {"xn", "b"},
    };
    for (const Case& c : cases) {
        Clear();
        Camera& base = MakeCamera("Base");
        std::vector<Camera*> overlays;
        for (std::size_t i = 0; i < c.overlays.size(); ++i) {
            // Both 'n' and 'x' ask for native scale here; 'x' is then switched off but stays in
            // the base's stack, so the recorder has to look at activity and not just at the list.
            Camera& o = Overlay(base, "O" + std::to_string(i), c.overlays[i] != 'p');
            if (c.overlays[i] == 'x') o.gameObject().SetActive(false);
            overlays.push_back(&o);
        }
        Record();
        std::string resolvers;
        for (const CameraView& view : frame.cameras)
            if (view.resolves) resolvers += view.cameraName == "Base" ? "b" : view.cameraName.str().substr(1);
        EXPECT_EQ(resolvers, c.resolvers) << "stack " << c.overlays;
        for (std::size_t i = 0; i < overlays.size(); ++i) {
            // FindCamera is called directly because an inactive overlay has no view, which View
            // would report as a failure.
            const CameraView* view = frame.FindCamera("O" + std::to_string(i));
            if (!view) continue;
            EXPECT_EQ(view->target == RenderTarget::OutputSurface, c.overlays[i] == 'n') << "stack " << c.overlays;
            EXPECT_EQ(HasPass(*view, RenderPassKind::Resolve), view->resolves && view->target == RenderTarget::Intermediate);
        }
    }
}

TEST_F(RenderRecordTest, ANativeScaleOverlayDrawsAtScaleOneIntoTheOutputWithNoDepthCopy) {
    UsePreset(0.7f, 0, ColourGradingMode::LowDynamicRange);
    Camera& base = MakeCamera("Run");
    // Neither rectangle covers the target: the base's is 1080 x 960 pixels and the overlay's 540 x
    // 960 at (270, 480). A recorded 1080 x 1920 can therefore come from neither.
    base.rect = {0, 0, 1, 0.5f};
    Camera& ui = Overlay(base, "UI", true);
    ui.rect = {0.25f, 0.25f, 0.5f, 0.5f};
    Record();

    const CameraView& run = View("Run");
    EXPECT_FLOAT_EQ(run.renderScale, 0.7f);
    EXPECT_EQ(run.target, RenderTarget::Intermediate);
    EXPECT_TRUE(run.resolves);
    EXPECT_TRUE(HasPass(run, RenderPassKind::DepthCopy));
    EXPECT_TRUE(HasPass(run, RenderPassKind::Resolve));

    const CameraView& overlay = View("UI");
    EXPECT_FLOAT_EQ(overlay.renderScale, 1.f);
    EXPECT_EQ(overlay.target, RenderTarget::OutputSurface);
    EXPECT_FALSE(overlay.resolves);
    EXPECT_FALSE(HasPass(overlay, RenderPassKind::DepthCopy));
    EXPECT_FALSE(HasPass(overlay, RenderPassKind::ColourCopy));
    ExpectRect(overlay.pixelRect, 0, 0, kWidth, kHeight);  // its viewport counts as the full one
}

TEST_F(RenderRecordTest, TheEarlySkyboxIsDrawnByTheOpaquePassAndNoOverlayQueuesASkyboxPass) {
    RenderSettings::skybox = std::make_shared<Material>();
    Camera& early = MakeCamera("Early");
    early.clearFlags = CameraClearFlags::Skybox;
    DataOf(early).m_PreOpaqueSkybox = true;
    Camera& overlay = Overlay(early, "Overlay", false);
    // Replaces the depth-only clear set by Overlay, so that the missing skybox pass is due to the
    // camera being an overlay and not to its clear flags.
    overlay.clearFlags = CameraClearFlags::Skybox;
    Camera& plain = MakeCamera("Plain", 5);
    plain.clearFlags = CameraClearFlags::Skybox;
    Camera& flat = MakeCamera("Flat", 6);
    flat.clearFlags = CameraClearFlags::SolidColor;
    DataOf(flat).m_PreOpaqueSkybox = true;
    Record();

    const CameraView& e = View("Early");
    EXPECT_FALSE(HasPass(e, RenderPassKind::DrawSkybox));
    EXPECT_TRUE(e.FindPass(RenderPassKind::DrawOpaque)->drawSkybox);
    EXPECT_EQ(e.skybox, SkyboxPlacement::OpaquePass);
    EXPECT_EQ(e.skyboxMaterial, RenderSettings::skybox);
    EXPECT_FALSE(HasPass(View("Overlay"), RenderPassKind::DrawSkybox));
    EXPECT_EQ(View("Overlay").skybox, SkyboxPlacement::None);

    const CameraView& p = View("Plain");
    EXPECT_TRUE(HasPass(p, RenderPassKind::DrawSkybox));
    EXPECT_FALSE(p.FindPass(RenderPassKind::DrawOpaque)->drawSkybox);
    EXPECT_EQ(p.skybox, SkyboxPlacement::SkyboxPass);
    EXPECT_EQ(View("Flat").skybox, SkyboxPlacement::OpaquePass) << "the opaque pass draws it whatever the clear";

    // A camera's own skybox is used before the scene's; with neither, no skybox pass is queued.
    auto own = std::make_shared<Material>();
    plain.gameObject().AddComponent<Skybox>().material = own;
    Record();
    EXPECT_EQ(View("Plain").skyboxMaterial, own);
    // Plain still has its own material at this point, so Early is the camera left with neither;
    // its early-skybox setting alone must not make the opaque pass draw one.
    RenderSettings::skybox.reset();
    Record();
    EXPECT_EQ(View("Early").skybox, SkyboxPlacement::None);
    EXPECT_FALSE(HasPass(View("Early"), RenderPassKind::DrawSkybox));
}

TEST_F(RenderRecordTest, TheColourCopyRunsAtTheCamerasPhase) {
    RenderSettings::skybox = std::make_shared<Material>();
    Camera& camera = MakeCamera("Cam");
    camera.clearFlags = CameraClearFlags::Skybox;
    struct Case {
        int phase;
        std::vector<RenderPassKind> around;  // the copy's neighbours in the pass order
    };
    const Case cases[] = {
        {300, {RenderPassKind::DepthCopy, RenderPassKind::ColourCopy, RenderPassKind::DrawSkybox}},
        {400, {RenderPassKind::DrawSkybox, RenderPassKind::ColourCopy, RenderPassKind::DrawTransparent}},
        {500, {RenderPassKind::DrawTransparent, RenderPassKind::ColourCopy}},
    };
    for (const Case& c : cases) {
        DataOf(camera).m_ColourCopyPhase = c.phase;
        Record();
        const CameraView& view = View("Cam");
        EXPECT_EQ(view.FindPass(RenderPassKind::ColourCopy)->order, c.phase);
        const std::vector<RenderPassKind> kinds = Kinds(view);
        // std::search looks for an unbroken run, so a pass between the listed neighbours fails the
        // case. For phase 500 just the pass before the copy is fixed.
        const auto at = std::search(kinds.begin(), kinds.end(), c.around.begin(), c.around.end());
        EXPECT_NE(at, kinds.end()) << "phase " << c.phase;
    }
    // The last case left phase 500, so the 400 expected below cannot be a leftover. The world is
    // stepped before recording so that the component is gone by then.
    Destroy(*camera.gameObject().GetComponent<CameraRenderData>());
    world.Step(1.f / 60);
    Record();
    EXPECT_EQ(View("Cam").FindPass(RenderPassKind::ColourCopy)->order, 400) << "no settings: after the skybox";
}

TEST_F(RenderRecordTest, TheOpaquePassIsClippedBetweenTheClipLines) {
    struct Case {
        const char* name;
        bool top, bottom;
        float scale;
        CameraType type;
        bool loadStore;
        // An empty rectangle stands for no clipping.
        Rect expected;
    };
    // The half pixel is added after scaling: 1080.5 at full scale, but 540 + 0.5 = 540.5 at half.
    const float w = kWidth + 0.5f;
    const Case cases[] = {
        {"no line", false, false, 1, CameraType::Game, true, {}},
        {"top only", true, false, 1, CameraType::Game, true, {0, 0, w, 1700}},
        {"bottom only", false, true, 1, CameraType::Game, true, {0, 150, w, kHeight - 150}},
        {"both", true, true, 1, CameraType::Game, true, {0, 150, w, 1550}},
        {"both at half scale", true, true, 0.5f, CameraType::Game, true, {0, 75, kWidth * 0.5f + 0.5f, 775}},
        {"preview camera", true, true, 1, CameraType::Preview, true, {}},
        {"scene view", true, true, 1, CameraType::SceneView, true, {}},
        {"no load and store actions", true, true, 1, CameraType::Game, false, {}},
    };
    for (const Case& c : cases) {
        Clear();
        UsePreset(c.scale, 0, ColourGradingMode::LowDynamicRange);
        // A recorder of its own keeps the changed capability out of the fixture's recorder and out
        // of the next case.
        FrameRecorder local;
        local.capabilities.usesLoadStoreActions = c.loadStore;
        Camera& camera = MakeCamera("Cam");
        camera.cameraType = c.type;
        VerticalClipping& clip = DataOf(camera).verticalClipping();
        GameObject& topBar = GameObject::Create("Top");
        GameObject& bottomBar = GameObject::Create("Bottom");
        // The flag tells a top line (true) from a bottom one (false). DataOf has already added the
        // settings, so the "no line" case tests clipping without lines, not a camera without
        // settings.
        if (c.top) clip.Register(&topBar.AddComponent<RectTransform>(), 1700, true);
        if (c.bottom) clip.Register(&bottomBar.AddComponent<RectTransform>(), 150, false);
        RenderFrame out;
        local.Record(world, out);
        const CameraView& view = out.cameras.at(0);
        SCOPED_TRACE(c.name);
        const RenderPass& opaque = *view.FindPass(RenderPassKind::DrawOpaque);
        ExpectRect(opaque.UsedScissor, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        ExpectRect(view.FindPass(RenderPassKind::DrawTransparent)->UsedScissor, 0, 0, 0, 0);
    }
}

TEST_F(RenderRecordTest, DisabledGradingGeneratesNoLookupTextureAndCarriesTheKeyword) {
    Camera& camera = MakeCamera("Cam");
    camera.renderPostProcessing = true;
    MakeCamera("NoPost", 1);
    struct Case {
        ColourGradingMode mode;
        bool lut;
        std::vector<std::string> keywords;
    };
    const Case cases[] = {
        {ColourGradingMode::LowDynamicRange, true, {}},
        {ColourGradingMode::HighDynamicRange, true, {"_HDR_GRADING"}},
        {ColourGradingMode::Disabled, false, {"_DISABLE_COLOR_GRADING"}},
    };
    for (const Case& c : cases) {
        UsePreset(1, 0, c.mode);
        Record();
        const CameraView& view = View("Cam");
        EXPECT_EQ(HasPass(view, RenderPassKind::ColourGradingLut), c.lut) << static_cast<int>(c.mode);
        // Switching grading off removes the lookup pass but leaves post-processing itself in
        // place.
        EXPECT_TRUE(HasPass(view, RenderPassKind::PostProcessing));
        EXPECT_EQ(std::vector<std::string>(view.postKeywords.begin(), view.postKeywords.end()), c.keywords);
        EXPECT_FALSE(HasPass(View("NoPost"), RenderPassKind::ColourGradingLut)) << "no post-processing, no grading";
        EXPECT_TRUE(View("NoPost").postKeywords.empty());
    }
}

namespace {

// A light looking straight down the world's z axis, so cascade matrices are easy to read.
Light& MakeLight() {
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<Light>();
    light.shadows = true;
    return light;
}

// The object is inactive while the fields are filled in, because the proxy registers when it
// becomes active and needs both camera and light by then. Adding it to an active object would
// leave it unregistered.
ShadowFrustumProxy& MakeProxy(Camera& camera, Light& light, Vector3 position) {
    GameObject& object = GameObject::Create("Proxy");
    object.transform().localPosition = position;
    object.SetActive(false);
    auto& proxy = object.AddComponent<ShadowFrustumProxy>();
    proxy.m_Camera = &camera;
    proxy.m_Light = &light;
    object.SetActive(true);
    return proxy;
}

}  // namespace

TEST_F(RenderRecordTest, CascadesFollowTheQualityAndAProxyShapesOnlyItsCamerasShadows) {
    Light& light = MakeLight();
    Camera& a = MakeCamera("A");
    Camera& b = MakeCamera("B", 1);
    Record();
    EXPECT_EQ(View("A").cascades.size(), 2u);
    EXPECT_TRUE(HasPass(View("A"), RenderPassKind::MainLightShadows));
    const Matrix4x4 before = View("B").cascades.at(0).projection;

    ShadowFrustumProxy& proxy = MakeProxy(a, light, {0, 0, 20});
    // The shape is not set, so the test relies on a sphere being the default.
    proxy.m_Radius = 3;
    Record();
    for (const ShadowCascade& cascade : View("A").cascades) {
        // The sphere's centre sits on the light's axis, r inside the near and far planes.
        const Vector3 centre = cascade.view.MultiplyPoint({0, 0, 20});
        EXPECT_NEAR(centre.x, 0, 1e-3);
        EXPECT_NEAR(centre.y, 0, 1e-3);
        // The radius becomes the half-width of the projection: a point 3 to the side of the centre
        // lands on x = 1, the edge of the clip volume, in both cascades alike.
        EXPECT_NEAR(cascade.projection.MultiplyPoint(centre + Vector3{3, 3, 0}).x, 1, 1e-3);
        // Eye space looks down -z, so adding 3 moves towards the eye, onto the near plane at z =
        // -1.
        EXPECT_NEAR(cascade.projection.MultiplyPoint(centre + Vector3{0, 0, 3}).z, -1, 1e-3);
    }
    EXPECT_EQ(View("B").cascades.at(0).projection.m, before.m) << "another camera's shadows are its own";

    UsePreset(1, 1, ColourGradingMode::LowDynamicRange);
    Record();
    EXPECT_EQ(View("A").cascades.size(), 1u);
    UsePreset(0.7f, 0, ColourGradingMode::Disabled);
    Record();
    EXPECT_TRUE(View("A").cascades.empty());
    EXPECT_FALSE(HasPass(View("A"), RenderPassKind::MainLightShadows));
    (void)b;
}

TEST_F(RenderRecordTest, TheRegistryKeepsOneProxyPerPairAndRetiresOnlyTheOneItHolds) {
    Light& light = MakeLight();
    Camera& a = MakeCamera("A");
    Camera& b = MakeCamera("B");
    ShadowFrustumProxy& first = MakeProxy(a, light, {});
    ShadowFrustumProxy& second = MakeProxy(a, light, {});
    EXPECT_EQ(ShadowUtils::Find(a, light), &second) << "a later one replaces the earlier";
    // `first` no longer holds the pair, so its retirement must compare itself with the entry
    // before removing it; clearing by camera and light alone would drop `second`.
    first.SetEnabled(false);
    EXPECT_EQ(ShadowUtils::Find(a, light), &second) << "retiring the replaced one leaves the active one";
    ShadowFrustumProxy& other = MakeProxy(b, light, {});
    EXPECT_EQ(ShadowUtils::CameraCount(), 2);
    second.SetEnabled(false);
    EXPECT_EQ(ShadowUtils::Find(a, light), nullptr);
    EXPECT_EQ(ShadowUtils::CameraCount(), 1) << "the last proxy of a camera takes its entry";
    EXPECT_EQ(ShadowUtils::Find(b, light), &other);

    GameObject& lonely = GameObject::Create("NoLight");
    lonely.SetActive(false);
    // m_Light stays unset. Camera A has no entry at this point, so a wrong registration would
    // raise the count from 1 to 2.
    auto& missing = lonely.AddComponent<ShadowFrustumProxy>();
    missing.m_Camera = &a;
    lonely.SetActive(true);
    EXPECT_EQ(ShadowUtils::CameraCount(), 1) << "a proxy without its light is never registered";
}

TEST_F(RenderRecordTest, AProxyFitsTheProjectionToItsShapeAtTheSameDistance) {
    Light& light = MakeLight();
    Camera& camera = MakeCamera("Cam");
    ShadowFrustumProxy& proxy = MakeProxy(camera, light, {1, 2, 3});
    // The scale gives half-sizes for a cuboid: x 5 spans -5..5, y 2 spans -2..2, and z 20 puts the
    // depth range at 50 - 20 = 30 to 50 + 20 = 70.
    proxy.transform().localScale = {5, 2, 20};
    proxy.m_Shape = ShadowFrustumProxy::ProxyType::CUBOID;
    // A view 50 from the origin: d = 50.
    Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({0, 30, 40}).inverse();
    Matrix4x4 projection;
    // Both matrices are written. The distance comes from the incoming view, the square root of 900
    // + 1600, which is 50; its position is not kept, as the result is centred on the proxy.
    proxy.ManipulateProjection(view, projection);
    // The eye is 50 behind the proxy along the light, so the proxy sits at depth 50 on the axis.
    const Vector3 centre = view.MultiplyPoint({1, 2, 3});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_NEAR(-centre.z, 50, 1e-3);
    struct Corner {
        Vector3 eye;
        Vector3 ndc;
    };
    // Orthographic bounds x -5..5, y -2..2, depth 30..70 (eye space looks down -z).
    const Corner corners[] = {{{-5, -2, -30}, {-1, -1, -1}}, {{5, 2, -70}, {1, 1, 1}}, {{0, 0, -50}, {0, 0, 0}}};
    for (const Corner& c : corners) {
        const Vector3 p = projection.MultiplyPoint(c.eye);
        EXPECT_NEAR(p.x, c.ndc.x, 1e-4);
        EXPECT_NEAR(p.y, c.ndc.y, 1e-4);
        EXPECT_NEAR(p.z, c.ndc.z, 1e-4);
    }

    proxy.m_Shape = ShadowFrustumProxy::ProxyType::SPHERE;
    // The scale set for the cuboid is still in place and must not affect the sphere, whose
    // half-size is the radius on all axes.
    proxy.m_Radius = 4;
    // The first call rewrote `view`, so it is built again to start from the same distance.
    view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({0, 30, 40}).inverse();
    proxy.ManipulateProjection(view, projection);
    // The near plane lies at 50 - 4 = 46, so z -46 maps to -1; x 4 and y -4 lie on the sides.
    const Vector3 edge = projection.MultiplyPoint({4, -4, -46});
    EXPECT_NEAR(edge.x, 1, 1e-4);
    EXPECT_NEAR(edge.y, -1, 1e-4);
    EXPECT_NEAR(edge.z, -1, 1e-4);
}
