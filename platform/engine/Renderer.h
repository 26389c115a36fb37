// The render backend: it draws what each camera sees at the render step of the frame. Headless, it
// records the frame's description (RenderFrame) so tests can see what would be drawn; the desktop
// player plugs in one that draws it with OpenGL.
#pragma once

#include "platform/engine/RenderFrame.h"
#include "platform/engine/World.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
};

class HeadlessRenderer final : public Renderer {
public:
    void Render(World& world) override {
        m_last = RenderFrame::Capture(world);
        ++m_frames;
    }
    int framesRendered() const { return m_frames; }
    // The description of the last frame rendered (empty before the first).
    const RenderFrame& lastFrame() const { return m_last; }

private:
    int m_frames = 0;
    RenderFrame m_last;
};

}  // namespace engine
