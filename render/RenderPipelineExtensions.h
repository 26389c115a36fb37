// The game's additions to the render pipeline, installed at start-up: native-scale overlays that
// draw straight into the output surface (the stack resolves before the first of them), the skybox
// drawn by the opaque pass, the colour copy at a chosen phase, vertical clipping of the opaque pass,
// colour grading switched off, and shadow frustum proxies. Each camera's choices come from its
// CameraRenderData; a camera without one draws as the plain pipeline would.
#pragma once

#include "platform/engine/RenderPipeline.h"

class RenderPipelineExtensions final : public engine::RenderPipelineExtension {
public:
    void SetupCameraData(const engine::Camera& camera, engine::CameraView& record) const override;
    void ResolveStack(std::span<engine::CameraView> stack) const override;
    bool DrawsIntoOutputSurface(const engine::CameraView& record) const override;
    bool OpaquePassDrawsSkybox(const engine::CameraView& record) const override;
    bool QueuesSkyboxPass(const engine::CameraView& record, bool hasSkyboxMaterial) const override;
    int ColourCopyOrder(const engine::CameraView& record) const override;
    engine::Rect OpaqueScissor(const engine::Camera& camera, const engine::CameraView& record,
                               const engine::RenderCapabilities& caps, engine::Rect previous) const override;
    bool GeneratesColourGradingLut(const engine::CameraView& record, engine::ColourGradingMode mode) const override;
    void SetupColourGrading(engine::ColourGradingMode mode, std::vector<const char*>& keywords) const override;
    void AfterCascadeMatrices(const engine::Camera& camera, const engine::Light& light, engine::Matrix4x4& view,
                              engine::Matrix4x4& projection) const override;
};
