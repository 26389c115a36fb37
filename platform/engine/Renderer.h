// The render backend: it draws what each camera sees at the render step of the frame. Headless, it
// only counts frames; the desktop player plugs in a real one.
#pragma once

namespace engine {

class World;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
};

class HeadlessRenderer final : public Renderer {
public:
    void Render(World&) override { ++m_frames; }
    int framesRendered() const { return m_frames; }

private:
    int m_frames = 0;
};

}  // namespace engine
