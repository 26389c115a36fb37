// The seam between the executable and the desktop module (the window, OpenGL, sound and text,
// with the libraries they need): the executable loads the module only when it opens a window, so
// a headless run maps none of them. The module's engine and game are the executable's own.
#pragma once

#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app::desktop {

class DesktopSession {
public:
    virtual ~DesktopSession() = default;
    // The renderer, the sound output and the window's input, plugged into the world.
    virtual void Attach(engine::World& world) = 0;
    // The frame loop in the window; returns the exit code.
    virtual int Run(engine::World& world, const Options& options) = 0;
};

// The module's file, beside the executable, and its one entry: a session with its window open, or
// null with the reason in `error`.
inline constexpr const char* kDesktopModuleFile = "librunningback-desktop.so";
inline constexpr const char* kOpenDesktopSymbol = "rb_open_desktop";
using OpenDesktopFunction = DesktopSession* (*)(std::string& error);

}  // namespace app::desktop
