// Sets the platform up from the command line (folders, clock, network, input, the Android
// stand-ins), runs the start-up registrations and loads the first scene, as a phone's engine
// would at launch.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws StartupError (unusable data folder, unreadable input file...) before anything runs.
void ConfigurePlatform(const Options& options, engine::World& world, const std::string& executablePath);
// Registrations, then the first scene.
void Launch();

}  // namespace app
