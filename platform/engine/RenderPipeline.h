// The render pipeline: how each recorded camera is drawn. For a base camera and the overlays stacked
// on it, it settles each camera's render scale, whether it draws into the stack's intermediate
// target or straight into the frame's output surface, which camera resolves the intermediate target
// into the output surface, the camera's passes on the pass-order scale (lower runs first), its
// post-processing keywords and the main directional light's shadow cascades. Each decision is a
// virtual of RenderPipelineExtension whose default is the plain pipeline; an installed extension
// (the game's render module) changes the ones it needs.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/QualitySettings.h"

namespace engine {

class Camera;
class Light;
struct CameraView;

// Pass-order values: where in a camera's frame a pass runs.
namespace PassOrder {
inline constexpr int kShadows = 50;
inline constexpr int kColourGradingLut = 150;
inline constexpr int kOpaque = 250;
inline constexpr int kAfterOpaque = 300;
inline constexpr int kSkybox = 350;
inline constexpr int kAfterSkybox = 400;  // where the colour copy is taken unless a camera says otherwise
inline constexpr int kTransparent = 450;
inline constexpr int kAfterTransparent = 500;
inline constexpr int kPostProcessing = 600;
inline constexpr int kResolve = 1000;
}  // namespace PassOrder

enum class RenderPassKind {
    MainLightShadows,
    ColourGradingLut,
    DrawOpaque,
    DrawSkybox,
    DrawTransparent,
    ColourCopy,
    DepthCopy,
    PostProcessing,
    Resolve,
};
const char* RenderPassName(RenderPassKind kind);

struct RenderPass {
    RenderPassKind kind = RenderPassKind::DrawOpaque;
    int order = 0;
    // Object passes: the pass draws the camera's skybox before its renderers.
    bool drawSkybox = false;
    // Object passes: the scissor in render-target pixels; a zero width or height draws unclipped.
    Rect UsedScissor;
};

enum class RenderTarget { Intermediate, OutputSurface };
enum class SkyboxPlacement { None, SkyboxPass, OpaquePass };

struct ShadowCascade {
    Matrix4x4 view, projection;  // world to the light's eye space, and that to clip space
};

// What the device's graphics interface offers; both of our renderers use load and store actions.
struct RenderCapabilities {
    bool usesLoadStoreActions = true;
};

// Shadows reach this far in front of the camera, split among the cascades.
inline constexpr float kShadowDistance = 50;

class RenderPipelineExtension {
public:
    virtual ~RenderPipelineExtension() = default;

    // The start of a camera's frame: the camera record's own settings (the plain pipeline: native
    // scale off, no early skybox, the colour copy after the skybox).
    virtual void SetupCameraData(const Camera& camera, CameraView& record) const;
    // Marks which cameras of a stack (base first, then its active overlays) resolve the
    // intermediate target into the output surface; the plain pipeline resolves at the last one.
    virtual void ResolveStack(std::span<CameraView> stack) const;
    // A camera draws straight into the output surface (no intermediate target, no depth copy).
    virtual bool DrawsIntoOutputSurface(const CameraView& record) const;
    // The forward opaque pass draws the skybox itself.
    virtual bool OpaquePassDrawsSkybox(const CameraView& record) const;
    // The separate skybox pass is queued.
    virtual bool QueuesSkyboxPass(const CameraView& record, bool hasSkyboxMaterial) const;
    virtual int ColourCopyOrder(const CameraView& record) const;
    // The forward opaque pass's scissor for this camera; `previous` is what the pass holds now.
    virtual Rect OpaqueScissor(const Camera& camera, const CameraView& record, const RenderCapabilities& caps,
                               Rect previous) const;
    virtual bool GeneratesColourGradingLut(const CameraView& record, ColourGradingMode mode) const;
    // The post-processing material's keywords for the grading mode.
    virtual void SetupColourGrading(ColourGradingMode mode, std::vector<const char*>& keywords) const;
    // Called after the engine computed a cascade's matrices; may change them in place.
    virtual void AfterCascadeMatrices(const Camera& camera, const Light& light, Matrix4x4& view,
                                      Matrix4x4& projection) const;
};

struct RenderPipeline {
    // Installed once at start-up; null restores the plain pipeline.
    static void SetExtension(std::shared_ptr<const RenderPipelineExtension> extension);
    static const RenderPipelineExtension& extension();
};

}  // namespace engine
