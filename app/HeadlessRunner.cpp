#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/Summary.h"
#include "platform/engine/World.h"

namespace app {

int RunHeadless(engine::World& world, const Options& options) {
    const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
    constexpr float kStep = 1.f / 60.f;
    RunStats stats;
    for (int i = 0; i < frames && !world.quitRequested(); ++i) {
        const auto begin = std::chrono::steady_clock::now();
        world.Step(kStep);
        stats.simulationMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ++stats.frames;
        if (stats.frames % 600 == 0)
            std::fprintf(stderr, "runningback: frame %d, %.3f ms per frame\n", stats.frames,
                         stats.simulationMilliseconds / stats.frames);
    }
    world.Quit();
    const std::string line = BuildSummary(stats, options.dumpScene).dump();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace app
