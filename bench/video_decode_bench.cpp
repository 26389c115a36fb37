// The windowed video backend's decoding rate on a placeholder promotion video: frames decoded,
// converted to RGBA and taken into a texture per second, with the clock always one frame ahead so
// the worker never idles. The video loops, so a run is as long as the benchmark wants.
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "platform/engine/Texture.h"
#include "platform/video/DesktopVideoDecoder.h"

namespace {

const std::string kVideo = RB_BINARY_DIR "/placeholder-videos/xpro_runningback.mp4";
// Between one and two of the placeholder's frame times (1/15 s): a clock this far past the last
// frame taken makes exactly the next one due.
constexpr double kAhead = 0.1;

void BM_DesktopVideoDecode(benchmark::State& state) {
    video::DesktopVideoDecoder decoder;
    video::VideoInfo info;
    std::string error;
    if (!decoder.Open(kVideo, info, error)) {
        state.SkipWithError(("cannot open " + kVideo + ": " + error).c_str());
        return;
    }
    engine::Texture texture;
    double shown = -kAhead;
    for (auto _ : state) {
        // The next frame, whenever the worker has it: every decoded frame is taken.
        for (;;) {
            const auto time = decoder.TakeFrame(shown + kAhead, texture);
            if (time && *time > shown) {
                shown = *time;
                break;
            }
            std::this_thread::yield();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pixels"] = info.width * info.height;
}

BENCHMARK(BM_DesktopVideoDecode)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
