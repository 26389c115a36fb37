// runningback: the game. Opens a window when one can be had, or runs headless with --headless.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/engine/World.h"
#ifdef RB_HAS_WINDOW
#include "app/desktop/DesktopPlayer.h"
#include "app/desktop/DesktopWindow.h"
#endif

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
    for (const std::string& note : app::SettleOptions(
             options, app::DisplayPresent(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"))))
        std::fprintf(stderr, "runningback: %s\n", note.c_str());
#ifdef RB_HAS_WINDOW
    if (options.hasWindow) return 0;
#else
    if (options.hasWindow) return 1;
    if (!options.headless) {
        std::fprintf(stderr, "runningback: no window can be opened; running headless\n");
        options.headless = true;
    }
#endif
    try {
#ifdef RB_HAS_WINDOW
        // Declared before the world, so the world (and its renderer) goes while the GL context still exists.
        std::unique_ptr<app::desktop::DesktopPlayer> player;
#endif
        engine::World world;
#ifdef RB_HAS_WINDOW
        if (!options.headless) {
            try {
                player = std::make_unique<app::desktop::DesktopPlayer>();
            } catch (const app::desktop::WindowError& e) {
                std::fprintf(stderr, "runningback: %s; running headless\n", e.what());
                options.headless = true;
            }
        }
#endif
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        app::ConfigurePlatform(options, world, ec ? std::string(argv[0]) : self.string());
#ifdef RB_HAS_WINDOW
        if (player) {
            player->Attach(world);
            app::Launch();
            return player->Run(world, options);
        }
#endif
        app::Launch();
        return app::RunHeadless(world, options);
    } catch (const app::StartupError& e) {
        std::fprintf(stderr, "runningback: %s\n", e.what());
        return 1;
    }
}
