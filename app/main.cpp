// runningback: the game. Opens a window when one can be had, or runs headless with --headless.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/engine/World.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    try {
        options = app::ParseCommandLine(args);
    } catch (const app::UsageError& e) {
        std::fprintf(stderr, "runningback: %s\n%s", e.what(), app::UsageText());
        return 2;
    }
    if (options.help) {
        std::printf("%s", app::UsageText());
        return 0;
    }
    // No window backend is built into this binary yet.
    if (options.hasWindow) return 1;
    if (!options.headless) {
        std::fprintf(stderr, "runningback: no window can be opened; running headless\n");
        options.headless = true;
    }
    try {
        engine::World world;
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        app::ConfigurePlatform(options, world, ec ? std::string(argv[0]) : self.string());
        app::Launch();
        return app::RunHeadless(world, options);
    } catch (const app::StartupError& e) {
        std::fprintf(stderr, "runningback: %s\n", e.what());
        return 1;
    }
}
