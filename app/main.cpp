// runningback: the game. Opens a window when one can be had, or runs headless with --headless.
// The window comes from the desktop module beside the executable, loaded only to open one.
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
#ifdef RB_DESKTOP_MODULE
#include "app/desktop/ModuleLoader.h"
#endif

// Returns 2 for a command line that ParseCommandLine rejects, 1 when start-up fails, and otherwise
// the result of the help, the module check or the run.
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
    for (const std::string& note :
         app::SettleOptions(options, app::DisplayPresent(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                                         std::getenv("SDL_VIDEODRIVER"))))
        std::fprintf(stderr, "runningback: %s\n", note.c_str());
    // With the error_code overload a failed read of /proc does not throw; argv[0] then stands in,
    // which may be a relative path or a bare name.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string executable = ec ? std::string(argv[0]) : self.string();
#ifdef RB_DESKTOP_MODULE
    // Answers whether the module loads, 0 for yes and 1 for no, and ends before any world is made.
    if (options.hasWindow) {
        std::string error;
        if (app::desktop::DesktopModuleLoads(executable, error)) return 0;
        std::fprintf(stderr, "runningback: %s\n", error.c_str());
        return 1;
    }
#else
    if (options.hasWindow) return 1;
    if (!options.headless) {
        std::fprintf(stderr, "runningback: no window can be opened; running headless\n");
        options.headless = true;
    }
#endif
    try {
#ifdef RB_DESKTOP_MODULE
        // Declared before the world, so the world (and its renderer) goes while the GL context still exists.
        std::unique_ptr<app::desktop::DesktopSession> desktop;
#endif
        engine::World world;
#ifdef RB_DESKTOP_MODULE
        // Two failures part ways here: a ModuleError ends the program with 1, while a
        // NoWindowError only sets headless and leaves desktop null, so the run goes on below
        // without a window.
        if (!options.headless) {
            try {
                desktop = app::desktop::OpenDesktop(executable);
            } catch (const app::desktop::ModuleError& e) {
                std::fprintf(stderr, "runningback: %s\n", e.what());
                return 1;
            } catch (const app::desktop::NoWindowError& e) {
                std::fprintf(stderr, "runningback: %s; running headless\n", e.what());
                options.headless = true;
            }
        }
#endif
        // Comes after the window attempt because that can still switch options.headless on.
        app::ConfigurePlatform(options, world, executable);
#ifdef RB_DESKTOP_MODULE
        // The world is attached before Launch, and the session's Run then takes the place of
        // RunHeadless.
        if (desktop) {
            desktop->Attach(world);
            app::Launch();
            return desktop->Run(world, options);
        }
#endif
        app::Launch();
        return app::RunHeadless(world, options);
    } catch (const app::StartupError& e) {
        std::fprintf(stderr, "runningback: %s\n", e.what());
        return 1;
    }
}
