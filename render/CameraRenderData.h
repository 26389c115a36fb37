// A camera's settings for the render pipeline beyond the camera's own: whether an overlay renders
// at native scale straight into the output surface, whether the skybox is drawn by the opaque pass
// before the opaque geometry, where the copy of the camera's colour is taken, and the clip lines
// that bound its opaque drawing. A camera without this component gets the defaults.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RenderPipeline.h"
#include "render/VerticalClipping.h"

class CameraRenderData : public engine::Component {
public:
    bool m_ForceNativeRenderScale = false;
    bool m_PreOpaqueSkybox = false;
    int m_ColourCopyPhase = engine::PassOrder::kAfterSkybox;

    // Made with the component and never replaced.
    VerticalClipping& verticalClipping() { return m_VerticalClipping; }
    const VerticalClipping& verticalClipping() const { return m_VerticalClipping; }

private:
    VerticalClipping m_VerticalClipping;
};
