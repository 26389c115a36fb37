/*
 * Steps the world until the frame count is reached or the world asks to quit, then quits it and
 * prints the JSON summary. RunStats carries the frame count and step time from the loop into the
 * shot files and the final line.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "app/RenderDump.h"
#include "app/Summary.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"

namespace app {

int RunHeadless(engine::World& world, const Options& options) {
    const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
    constexpr float kStep = 1.f / 60.f;
    RunStats stats;
    // Null when the world's renderer is of another type; the render record is then left out.
    auto* headless = dynamic_cast<engine::HeadlessRenderer*>(world.renderer());
    auto shot = options.shots.begin();
    int code = 0;
    for (int i = 0; i < frames && !world.quitRequested(); ++i) {
        // The request must come before the Step whose frame it records.
        if (options.dumpRender && headless && i == frames - 1) headless->RecordNextFrame();
        const auto begin = std::chrono::steady_clock::now();
        world.Step(kStep);
        // Only Step is timed, so writing shot files does not raise the average.
        stats.simulationMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ++stats.frames;
        // A loop, since several shots may name the same frame. A failed write sets the exit code
        // but the run goes on.
        for (; shot != options.shots.end() && shot->frame == stats.frames; ++shot) {
            std::string error;
            if (!WriteSummary(shot->name + ".json", stats, error)) {
                std::fprintf(stderr, "runningback: no scene dump: %s\n", error.c_str());
                code = 1;
            }
        }
        if (stats.frames % 600 == 0)
            std::fprintf(stderr, "runningback: frame %d, %.3f ms per frame\n", stats.frames,
                         stats.simulationMilliseconds / stats.frames);
    }
    world.Quit();
    nlohmann::ordered_json summary = BuildSummary(stats, options.dumpScene);
    if (options.dumpRender && headless) summary["render"] = DumpRender(headless->lastFrame());
    const std::string line = summary.dump();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return code;
}

}  // namespace app
