// Runs the world without a window at fixed 60 Hz steps, as fast as it can, printing a progress
// line every 600 frames (to stderr) and the summary line at the end (to stdout).
#pragma once

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

int RunHeadless(engine::World& world, const Options& options);

}  // namespace app
