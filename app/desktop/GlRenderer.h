// The desktop renderer: at the render step of a frame that will be drawn it records the frame's
// description (as the headless renderer does), and whenever the window presents it draws the
// latest one with OpenGL, so drawing can run at the display's pace while the simulation keeps its
// fixed step. Overlay cameras draw over their base camera, clearing depth only. A stack draws into
// an intermediate target at its render scale, runs each camera's image passes there, and resolves
// into the window at the camera the record names (graded through a lookup texture unless the
// keyword "_DISABLE_COLOR_GRADING" is on); native-scale cameras and those after the resolve draw
// straight into the window. Object passes clip to their scissor; the skybox (a vertical gradient)
// is drawn by the opaque pass or after it, as recorded. Meshes are lit by the scene's directional
// lights plus a soft sky-and-ground ambient; the main light is shadowed through one shadow map,
// drawn from the base camera's first cascade. Named material
// properties: "_skin" colours the top of a capsule or cylinder (the head), "_OnFire" glows the
// surface orange by its amount, "_locked" draws it dark and grey. After every camera, each canvas
// draws its list over the whole screen: fills and own meshes as triangles in their vertex colours,
// scissors where masks clip, raw images textured by their engine texture (uploaded on change only),
// labels as textures of their lines (made on change only) and meshes on
// the interface's layer through the canvas's camera. Meshes built at run time draw unlit in their
// vertex colours times the material's, from both sides. The renderer installs text metrics measured
// with its fonts, so labels are laid out as they are drawn.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/desktop/FontSet.h"
#include "app/desktop/GlDynamicMeshes.h"
#include "app/desktop/GlImageTextures.h"
#include "app/desktop/GlMesh.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/GlRenderTarget.h"
#include "app/desktop/GlText.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/Renderer.h"

namespace app::desktop {

class GlRenderer final : public engine::Renderer {
public:
    // Needs the window's context to be current. Throws std::runtime_error when a shader fails.
    explicit GlRenderer(engine::FrameRecording recording = engine::FrameRecording::EveryFrame);
    ~GlRenderer() override;

    void Render(engine::World& world) override;
    // Recording on request, the player asks before the last step it runs ahead of a draw, so steps
    // whose frames are never shown record nothing.
    void RecordNextFrame() { m_recordNext = true; }
    // Draws the latest frame description into the current framebuffer.
    void Draw(int width, int height);

private:
    // A base camera and its overlays [first, end): into the scaled intermediate target until the
    // stack resolves, then straight into the window.
    void DrawStack(std::size_t first, std::size_t end, int width, int height);
    // Into a target of that size.
    void DrawView(const engine::CameraView& view, int width, int height);
    void DrawShadowMap(const engine::CameraView& base);
    void DrawSky(const engine::CameraView& view);
    void RunImagePasses(const engine::CameraView& view, int width, int height);
    void Resolve(const engine::CameraView& base, const engine::Rect& drawn, int width, int height);
    // A full-viewport copy of the texture into the bound target.
    void Copy(GLuint source, const engine::Color& tint, bool grade);
    GLuint Lut();
    void DrawOne(const engine::DrawItem& item);
    void DrawCanvas(const engine::CanvasView& canvas, int width, int height);
    void DrawLabel(const engine::CanvasItem& item);

    GlProgram m_program;
    GlProgram m_uiProgram;
    GlProgram m_skyProgram;
    GlProgram m_blitProgram;
    GlRenderTarget m_intermediate{GlRenderTarget::Kind::ColourAndDepth};
    GlRenderTarget m_imagePass{GlRenderTarget::Kind::ColourAndDepth};
    GlRenderTarget m_shadowMap{GlRenderTarget::Kind::DepthOnly};
    GLuint m_emptyVao = 0, m_lut = 0;
    GLuint m_canvasVao = 0, m_canvasVbo = 0, m_canvasEbo = 0;
    GLuint m_quadVao = 0, m_quadVbo = 0;
    std::shared_ptr<FontSet> m_fonts;
    std::array<std::unique_ptr<GlMesh>, 6> m_meshes;
    GlDynamicMeshes m_dynamicMeshes;
    GlText m_text;
    GlImageTextures m_imageTextures;
    engine::FrameRecorder m_recorder;
    engine::RenderFrame m_frame;
    std::vector<engine::LightItem> m_lights;
    engine::FrameRecording m_recording;
    bool m_recordNext = true;
};

}  // namespace app::desktop
