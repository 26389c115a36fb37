// Every piece of static state (registries, static events, framework statics) registers a reset
// here, so that tearing a world down leaves the process as fresh as a new one.
#pragma once

#include <functional>

namespace engine {

class StaticReset {
public:
    // Returns true so that it can initialise a static: `static const bool r = StaticReset::Register(...)`.
    static bool Register(std::function<void()> reset);
    // Runs every registered reset (the world does this when it is destroyed).
    static void RunAll();
};

}  // namespace engine
