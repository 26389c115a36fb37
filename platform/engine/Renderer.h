// The render backend: it draws what each camera sees at the render step of the frame. Headless, it
// records the frame's description (RenderFrame) so tests can see what would be drawn; the desktop
// player plugs in one that draws it with OpenGL.
#pragma once

#include "platform/engine/RenderFrame.h"
#include "platform/engine/World.h"

namespace engine {

// When a backend records the frame's description: at every render step, or only at the one after
// RecordNextFrame was called, so that frames nobody reads or shows cost nothing.
enum class FrameRecording { EveryFrame, OnRequest };

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
};

class HeadlessRenderer final : public Renderer {
public:
    explicit HeadlessRenderer(FrameRecording recording = FrameRecording::EveryFrame) : m_recording(recording) {}

    void Render(World& world) override {
        if (m_recording == FrameRecording::EveryFrame || m_requested) m_recorder.Record(world, m_last);
        m_requested = false;
        ++m_frames;
    }
    // Records the next frame rendered, whatever the mode.
    void RecordNextFrame() { m_requested = true; }
    int framesRendered() const { return m_frames; }
    // The description of the last frame recorded (empty before the first).
    const RenderFrame& lastFrame() const { return m_last; }

private:
    FrameRecording m_recording;
    bool m_requested = false;
    int m_frames = 0;
    FrameRecorder m_recorder;
    RenderFrame m_last;
};

}  // namespace engine
