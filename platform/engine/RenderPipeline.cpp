/*
 * Turns the recorded cameras of one stack into a plan for drawing them, asking the installed
 * extension for each decision or the plain one when none is set. SetupStack first fills in every
 * view's settings and scale, then has the resolving views marked, and after that picks targets,
 * queues passes, builds shadow cascades and sorts the passes view by view. The order matters
 * because each stage reads what the one before wrote into the views. The opaque scissor carries
 * over from camera to camera.
 */
#include "platform/engine/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/Skybox.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

std::shared_ptr<const RenderPipelineExtension>& Installed() {
    static std::shared_ptr<const RenderPipelineExtension> installed;
    return installed;
}

const RenderPipelineExtension& Plain() {
    static const RenderPipelineExtension plain;
    return plain;
}

// The material a camera's skybox draws with: its own Skybox component's, else the scene's.
std::shared_ptr<const Material> SkyboxMaterialOf(const Camera& camera) {
    if (const auto* own = camera.gameObject().GetComponent<Skybox>(); own && own->enabled() && own->material)
        return own->material;
    return RenderSettings::skybox;
}

// Cascade i's share of the shadow distance, as fractions of it.
std::pair<float, float> CascadeSplit(int cascade, int count) {
    // Of a distance of 50, one cascade covers 0 to 50, while two cover 0 to 12.5 and 12.5 to 50.
    // SetupCascades clamps the count to 2; a third would repeat the second's range.
    if (count <= 1) return {0.f, 1.f};
    return cascade == 0 ? std::pair{0.f, 0.25f} : std::pair{0.25f, 1.f};
}

}  // namespace

const char* RenderPassName(RenderPassKind kind) {
    switch (kind) {
        case RenderPassKind::MainLightShadows: return "MainLightShadows";
        case RenderPassKind::ColourGradingLut: return "ColourGradingLut";
        case RenderPassKind::DrawOpaque: return "DrawOpaqueObjects";
        case RenderPassKind::DrawSkybox: return "DrawSkybox";
        case RenderPassKind::DrawTransparent: return "DrawTransparentObjects";
        case RenderPassKind::ColourCopy: return "CopyColour";
        case RenderPassKind::DepthCopy: return "CopyDepth";
        case RenderPassKind::PostProcessing: return "PostProcessing";
        case RenderPassKind::Resolve: return "Resolve";
    }
    return "?";
}

void RenderPipelineExtension::SetupCameraData(const Camera&, CameraView& record) const {
    record.forceNativeRes = false;
    record.preOpaqueSkybox = false;
    record.colourCopyPhase = PassOrder::kAfterSkybox;
}

void RenderPipelineExtension::ResolveStack(std::span<CameraView> stack) const {
    for (std::size_t i = 0; i < stack.size(); ++i) stack[i].resolves = i + 1 == stack.size();
}

bool RenderPipelineExtension::DrawsIntoOutputSurface(const CameraView&) const { return false; }

bool RenderPipelineExtension::OpaquePassDrawsSkybox(const CameraView&) const { return false; }

bool RenderPipelineExtension::QueuesSkyboxPass(const CameraView& record, bool hasSkyboxMaterial) const {
    // An overlay keeps the colour its base camera drew, and a skybox pass there would paint over
    // it.
    return record.clearFlags == CameraClearFlags::Skybox && !record.overlay && hasSkyboxMaterial;
}

int RenderPipelineExtension::ColourCopyOrder(const CameraView&) const { return PassOrder::kAfterSkybox; }

Rect RenderPipelineExtension::OpaqueScissor(const Camera&, const CameraView&, const RenderCapabilities&,
                                            Rect previous) const {
    return previous;
}

// SetupPasses asks only when the view has post-processing on, so an override can drop the pass but
// cannot add it to a camera without.
bool RenderPipelineExtension::GeneratesColourGradingLut(const CameraView& record, ColourGradingMode) const {
    return record.postProcessing;
}

void RenderPipelineExtension::SetupColourGrading(ColourGradingMode mode, std::vector<const char*>& keywords) const {
    if (mode == ColourGradingMode::HighDynamicRange) keywords.push_back("_HDR_GRADING");
}

void RenderPipelineExtension::AfterCascadeMatrices(const Camera&, const Light&, Matrix4x4&, Matrix4x4&) const {}

void RenderPipeline::SetExtension(std::shared_ptr<const RenderPipelineExtension> extension) {
    // May destroy the extension held before, so a reference taken from extension() must not be
    // kept across this call.
    Installed() = std::move(extension);
}

const RenderPipelineExtension& RenderPipeline::extension() {
    const auto& installed = Installed();
    return installed ? *installed : Plain();
}

void FrameRecorder::SetupStack(std::size_t first, std::size_t end, RenderFrame& out) {
    const RenderPipelineExtension& ext = RenderPipeline::extension();
    const float scale = QualitySettings::current().renderScale;
    // View i of the span belongs to m_viewCameras[first + i]. The span points into out.cameras,
    // which must not grow while it is in use.
    const std::span<CameraView> stack(out.cameras.data() + first, end - first);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        CameraView& view = stack[i];
        const Camera& camera = *m_viewCameras[first + i];
        view.cameraType = camera.cameraType;
        view.postProcessing = camera.renderPostProcessing;
        ext.SetupCameraData(camera, view);
        view.renderScale = view.forceNativeRes ? 1.f : scale;
        if (view.forceNativeRes)
            view.pixelRect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    ext.ResolveStack(stack);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        CameraView& view = stack[i];
        view.target = ext.DrawsIntoOutputSurface(view) ? RenderTarget::OutputSurface : RenderTarget::Intermediate;
        // SetupPasses empties the pass list and SetupCascades appends to it, so swapping the two
        // would lose the shadow pass.
        SetupPasses(*m_viewCameras[first + i], view);
        SetupCascades(*m_viewCameras[first + i], view);
        // An insertion sort keeps equal orders in set-up order without the buffer a stable sort takes.
        auto& passes = view.passes;
        // Opaque 250, transparent 450, depth copy 300, colour copy 400 and shadows 50 come out as
        // 50, 250, 300, 400, 450.
        for (std::size_t j = 1; j < passes.size(); ++j)
            for (std::size_t k = j; k > 0 && passes[k].order < passes[k - 1].order; --k)
                std::swap(passes[k], passes[k - 1]);
    }
}

void FrameRecorder::SetupPasses(const Camera& camera, CameraView& view) {
    const RenderPipelineExtension& ext = RenderPipeline::extension();
    const ColourGradingMode grading = QualitySettings::current().colourGrading;
    view.passes.clear();
    view.postKeywords.clear();
    const auto add = [&view](RenderPassKind kind, int order) -> RenderPass& {
        RenderPass& pass = view.passes.emplace_back();
        pass.kind = kind;
        pass.order = order;
        return pass;
    };

    if (view.postProcessing && ext.GeneratesColourGradingLut(view, grading))
        add(RenderPassKind::ColourGradingLut, PassOrder::kColourGradingLut);

    // This reference points into the pass vector and may dangle once another pass is added; the
    // skybox choice below reads it only on the branch that has added none.
    RenderPass& opaque = add(RenderPassKind::DrawOpaque, PassOrder::kOpaque);
    opaque.drawSkybox = ext.OpaquePassDrawsSkybox(view);
    // The result becomes the next camera's previous scissor, so the order in which views are set
    // up matters whenever an extension hands it back unchanged.
    m_opaqueScissor = ext.OpaqueScissor(camera, view, capabilities, m_opaqueScissor);
    opaque.UsedScissor = m_opaqueScissor;

    std::shared_ptr<const Material> sky = SkyboxMaterialOf(camera);
    view.skybox = SkyboxPlacement::None;
    if (ext.QueuesSkyboxPass(view, sky != nullptr)) {
        add(RenderPassKind::DrawSkybox, PassOrder::kSkybox);
        view.skybox = SkyboxPlacement::SkyboxPass;
    } else if (opaque.drawSkybox && sky) {
        view.skybox = SkyboxPlacement::OpaquePass;
    }
    // With no placement the record ends up holding null, so a reused view lets go of an earlier
    // material.
    if (view.skybox == SkyboxPlacement::None) sky.reset();
    if (view.skyboxMaterial != sky) view.skyboxMaterial = std::move(sky);

    add(RenderPassKind::DrawTransparent, PassOrder::kTransparent);
    // The copies feed effects that read the camera's own target, so only an intermediate one has them.
    if (view.target == RenderTarget::Intermediate) {
        // Queued after the transparent pass yet due before it; the sort in SetupStack moves it
        // into place by its order value.
        add(RenderPassKind::DepthCopy, PassOrder::kAfterOpaque);
        // Set up, then given its order just before it is queued.
        RenderPass& copy = add(RenderPassKind::ColourCopy, PassOrder::kAfterSkybox);
        copy.order = ext.ColourCopyOrder(view);
    }
    if (view.postProcessing) {
        add(RenderPassKind::PostProcessing, PassOrder::kPostProcessing);
        ext.SetupColourGrading(grading, view.postKeywords);
    }
    // A view that already draws into the output surface gets no resolve, even when ResolveStack
    // marked it.
    if (view.resolves && view.target == RenderTarget::Intermediate) add(RenderPassKind::Resolve, PassOrder::kResolve);
}

void FrameRecorder::SetupCascades(const Camera& camera, CameraView& view) {
    // Cleared before the early return, so a reused view that casts no shadows keeps no old
    // cascades.
    view.cascades.clear();
    const int count = std::clamp(QualitySettings::current().shadowCascades, 0, 2);
    if (view.overlay || count == 0 || !m_mainLight || !m_mainLight->shadows || camera.orthographic) return;
    const RenderPipelineExtension& ext = RenderPipeline::extension();
    const Transform& eye = camera.transform();
    const Vector3 position = eye.position(), forward = eye.forward(), up = eye.up(), right = eye.right();
    // Half the view's height at distance 1: a 90 degree field of view gives 1, so at z = 10 the
    // slice reaches 10 up and down and 10 * aspect to each side.
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.f), aspect = camera.aspect();
    const Transform& lightTransform = m_mainLight->transform();
    const Vector3 lightForward = lightTransform.forward();
    const float shadowDistance = std::min(kShadowDistance, camera.farClipPlane);
    for (int i = 0; i < count; ++i) {
        const auto [from, to] = CascadeSplit(i, count);
        // With a near plane at 0.3 and a far plane at 20, the shadow distance is 20 and two
        // cascades cover 0.3 to 5 and 5 to 20.
        const float nearZ = std::max(camera.nearClipPlane, from * shadowDistance), farZ = to * shadowDistance;
        // The slice's bounding sphere: the centre of its eight corners and the farthest of them.
        Vector3 corners[8];
        Vector3 centre;
        for (int k = 0; k < 8; ++k) {
            const float z = k < 4 ? nearZ : farZ;
            const float h = z * tanHalf, w = h * aspect;
            // Bit 0 of k picks right or left and bit 1 up or down, so k = 6 is the far, upper left
            // corner.
            corners[k] = position + forward * z + right * ((k & 1) ? w : -w) + up * ((k & 2) ? h : -h);
            centre += corners[k] * (1.f / 8.f);
        }
        float radius = 0;
        for (const Vector3& c : corners) radius = std::max(radius, (c - centre).magnitude());
        // From behind the slice, far enough back that casters between the light and the slice count.
        const float back = radius + kShadowDistance;
        // For a radius of 10 the light's eye sits 60 behind the centre, so the sphere lies between
        // depths 50 and 70, and 70 is the far plane below.
        const Vector3 from3 = centre - lightForward * back;
        const Matrix4x4 lightToWorld = Matrix4x4::Translate(from3) * Matrix4x4::Rotate(lightTransform.rotation());
        ShadowCascade& cascade = view.cascades.emplace_back();
        // Flips z, since a transform's forward is +z while OpenGL eye space looks along -z.
        cascade.view = Matrix4x4::Scale({1, 1, -1}) * lightToWorld.inverse();
        cascade.projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0, back + radius);
        ext.AfterCascadeMatrices(camera, *m_mainLight, cascade.view, cascade.projection);
    }
    view.passes.push_back({RenderPassKind::MainLightShadows, PassOrder::kShadows, false, {}});
}

}  // namespace engine
