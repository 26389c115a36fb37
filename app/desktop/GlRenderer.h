// The desktop renderer: at the render step of a frame that will be drawn it records the frame's
// description (as the headless renderer does), and whenever the window presents it draws the
// latest one with OpenGL, so drawing can run at the display's pace while the simulation keeps its
// fixed step. Overlay cameras draw over their base camera, clearing depth only. Meshes are
// lit by the scene's directional lights plus a soft sky-and-ground ambient. Named material
// properties: "_skin" colours the top of a capsule or cylinder (the head), "_OnFire" glows the
// surface orange by its amount, "_locked" draws it dark and grey.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/desktop/GlMesh.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/GlText.h"
#include "platform/engine/RenderFrame.h"
#include "platform/engine/Renderer.h"

namespace app::desktop {

class GlRenderer final : public engine::Renderer {
public:
    // Needs the window's context to be current. Throws std::runtime_error when a shader fails.
    explicit GlRenderer(engine::FrameRecording recording = engine::FrameRecording::EveryFrame);

    void Render(engine::World& world) override;
    // Recording on request, the player asks before the last step it runs ahead of a draw, so steps
    // whose frames are never shown record nothing.
    void RecordNextFrame() { m_recordNext = true; }
    // Draws the latest frame description into the current framebuffer.
    void Draw(int width, int height);

private:
    void DrawView(const engine::CameraView& view, int width, int height);
    void DrawOne(const engine::DrawItem& item);

    GlProgram m_program;
    std::array<std::unique_ptr<GlMesh>, 6> m_meshes;
    GlText m_text;
    engine::FrameRecorder m_recorder;
    engine::RenderFrame m_frame;
    std::vector<engine::LightItem> m_lights;
    engine::FrameRecording m_recording;
    bool m_recordNext = true;
};

}  // namespace app::desktop
