// The game in a window: opens it, plugs the OpenGL renderer and the mouse, touch and keys into the
// world, and runs the frame loop (fixed simulation steps, drawing whenever the display allows).
// Ends like a headless run, with the summary line on stdout, so a scripted run gives the same
// summary either way.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/desktop/DesktopSession.h"

namespace engine {
class World;
}

namespace app {
struct RunStats;
}

namespace app::desktop {

class DesktopWindow;
class DesktopInput;
class GlRenderer;

class DesktopPlayer final : public DesktopSession {
public:
    // Opens the window; throws WindowError when there is none to be had.
    DesktopPlayer();
    ~DesktopPlayer() override;

    // The renderer, the sound output, and the window's input unless the world already reads a
    // scripted one.
    void Attach(engine::World& world) override;
    // Until the window closes, the game quits or `options.frames` steps have run, writing the
    // shots on their frames; then writes `options.screenshot` and prints the summary. Returns the exit code.
    int Run(engine::World& world, const Options& options) override;

private:
    // The frame just stepped, drawn once more: NAME.png and the summary with the scene in NAME.json.
    bool WriteShot(const std::string& name, const RunStats& stats);

    std::unique_ptr<DesktopWindow> m_window;
    std::unique_ptr<DesktopInput> m_unusedInput;  // takes the window's input while a script drives the game
    DesktopInput* m_input = nullptr;
    GlRenderer* m_renderer = nullptr;
};

}  // namespace app::desktop
