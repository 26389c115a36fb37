/*
 * Fills each camera's view record with the settings of its CameraRenderData, then answers the
 * pipeline's later questions mostly from that record. SetupCameraData therefore has to run before
 * the hooks that take a record, and over the whole stack before ResolveStack, which reads every
 * overlay's native-scale flag. The clip lines are not copied, so OpaqueScissor goes back to the
 * component for them. The object holds no state of its own.
 */
#include "render/RenderPipelineExtensions.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderFrame.h"
#include "render/CameraRenderData.h"
#include "render/ShadowUtils.h"

namespace {

// The keyword list stores bare pointers; a string literal lives for the whole run, so the pointer
// pushed from here stays valid.
constexpr const char* kDisableColourGrading = "_DISABLE_COLOR_GRADING";

// The flag exists for its initialiser, which installs the extension during static initialisation.
const bool g_installed = [] {
    engine::RenderPipeline::SetExtension(std::make_shared<RenderPipelineExtensions>());
    return true;
}();

// A component already asked to be destroyed counts as absent, so its camera falls back to the
// defaults at once.
const CameraRenderData* SettingsOf(const engine::Camera& camera) {
    const auto* data = camera.gameObject().GetComponent<CameraRenderData>();
    return data && !data->destroyRequested() ? data : nullptr;
}

}  // namespace

void RenderPipelineExtensions::SetupCameraData(const engine::Camera& camera, engine::CameraView& record) const {
    // The base goes first so that the component's choices overwrite its values; without a
    // component the base's values stand.
    engine::RenderPipelineExtension::SetupCameraData(camera, record);
    if (const CameraRenderData* data = SettingsOf(camera)) {
        record.preOpaqueSkybox = data->m_PreOpaqueSkybox;
        record.forceNativeRes = data->m_ForceNativeRenderScale;
        record.colourCopyPhase = data->m_ColourCopyPhase;
    }
}

// Marks exactly one camera of the stack as resolving. The stack must hold at least the base
// camera, since stack[0] is written unconditionally.
void RenderPipelineExtensions::ResolveStack(std::span<engine::CameraView> stack) const {
    // Overlays are stack[1..]; their indices below count from 0.
    const int overlays = static_cast<int>(stack.size()) - 1;
    // In `resolveAt`, -2 means no native-scale overlay was found, -1 that the base camera comes
    // just before the first one, and 0 or more is the overlay just before it. With three overlays
    // of which the second is native, the scan ends with resolveAt 0 and lastActive 2, so the first
    // overlay resolves.
    int lastActive = -1, resolveAt = -2;
    for (int i = 0; i < overlays; ++i) {
        if (stack[static_cast<std::size_t>(i) + 1].forceNativeRes && resolveAt == -2) resolveAt = lastActive;
        lastActive = i;
    }
    bool resolved = overlays == 0 || resolveAt == -1;
    stack[0].resolves = resolved;
    for (int i = 0; i < overlays; ++i) {
        engine::CameraView& overlay = stack[static_cast<std::size_t>(i) + 1];
        // Once a camera has resolved, the test on `resolved` stops the last overlay from doing so
        // again.
        overlay.resolves = !resolved && (i == lastActive || i == resolveAt);
        resolved = resolved || overlay.resolves;
    }
}

bool RenderPipelineExtensions::DrawsIntoOutputSurface(const engine::CameraView& record) const {
    return record.forceNativeRes;
}

bool RenderPipelineExtensions::OpaquePassDrawsSkybox(const engine::CameraView& record) const {
    return record.preOpaqueSkybox;
}

bool RenderPipelineExtensions::QueuesSkyboxPass(const engine::CameraView& record, bool hasSkyboxMaterial) const {
    // The opaque pass already draws this camera's skybox, so a queued pass would draw it twice.
    return !record.preOpaqueSkybox && engine::RenderPipelineExtension::QueuesSkyboxPass(record, hasSkyboxMaterial);
}

int RenderPipelineExtensions::ColourCopyOrder(const engine::CameraView& record) const {
    return record.colourCopyPhase;
}

engine::Rect RenderPipelineExtensions::OpaqueScissor(const engine::Camera& camera, const engine::CameraView& record,
                                                     const engine::RenderCapabilities& caps,
                                                     engine::Rect previous) const {
    // Without load and store actions the pass keeps what it had: clipping needs the target kept.
    if (!caps.usesLoadStoreActions) return previous;
    // Starting from a default rectangle instead of `previous` keeps an earlier clip from carrying
    // over to a camera without clip lines.
    engine::Rect r;
    const CameraRenderData* data = SettingsOf(camera);
    if (record.cameraType == engine::CameraType::Game && data && data->verticalClipping().m_Any)
        data->verticalClipping().GetScissorRect(record.renderScale, r);
    return r;
}

bool RenderPipelineExtensions::GeneratesColourGradingLut(const engine::CameraView& record,
                                                         engine::ColourGradingMode mode) const {
    return mode != engine::ColourGradingMode::Disabled &&
           engine::RenderPipelineExtension::GeneratesColourGradingLut(record, mode);
}

void RenderPipelineExtensions::SetupColourGrading(engine::ColourGradingMode mode,
                                                  std::vector<const char*>& keywords) const {
    // The disabling keyword is added alone: the base, which would add its own for the mode, is not
    // called.
    if (mode == engine::ColourGradingMode::Disabled) {
        keywords.push_back(kDisableColourGrading);
        return;
    }
    engine::RenderPipelineExtension::SetupColourGrading(mode, keywords);
}

void RenderPipelineExtensions::AfterCascadeMatrices(const engine::Camera& camera, const engine::Light& light,
                                                    engine::Matrix4x4& view, engine::Matrix4x4& projection) const {
    ShadowUtils::ApplyProxy(camera, light, view, projection);
}
