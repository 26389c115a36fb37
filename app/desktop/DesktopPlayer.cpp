#include "app/desktop/DesktopPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Summary.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/GlRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlAudioOutput.h"
#include "platform/android/DesktopActivity.h"
#include "platform/engine/Application.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/World.h"
#include "platform/video/DesktopVideoDecoder.h"

namespace app::desktop {

namespace {

// The headless runner's step, to the bit, so that both runs step the same simulation.
constexpr float kStep = 1.f / 60.f;
constexpr int kMaxCatchUpSteps = 5;

}  // namespace

DesktopPlayer::DesktopPlayer() : m_window(std::make_unique<DesktopWindow>("Running Back")) {}

DesktopPlayer::~DesktopPlayer() {
    android::DesktopActivity::Current().SetMoveTaskToBackHandler(nullptr);
    engine::Texture2D::SetScreenReader(nullptr);
}

void DesktopPlayer::Attach(engine::World& world) {
    auto renderer = std::make_unique<GlRenderer>(engine::FrameRecording::OnRequest);
    m_renderer = renderer.get();
    world.SetRenderer(std::move(renderer));
    // A capture during a step shows the last frame drawn: it is drawn once more, then read back.
    engine::Texture2D::SetScreenReader([this](int width, int height, std::span<std::uint8_t> rgb) {
        const int w = m_window->drawableWidth(), h = m_window->drawableHeight();
        if (w != width || h != height) return false;
        m_renderer->Draw(w, h);
        return ReadFramebuffer(w, h, rgb);
    });
    auto input = std::make_unique<DesktopInput>();
    m_input = input.get();
    // A scripted run sees the platform a headless one does: no keyboard either.
    if (world.inputSource()) {
        m_unusedInput = std::move(input);
    } else {
        world.SetInputSource(std::move(input));
        engine::Keyboard::SetCurrent(std::make_shared<engine::Keyboard>());
    }
    // The back key on the bare title sends the application to the background.
    android::DesktopActivity::Current().SetMoveTaskToBackHandler([window = m_window.get()] { window->Minimise(); });
    // Without a sound device the game plays on silently, by time, as it does headless.
    if (auto audio = SdlAudioOutput::Open()) engine::AudioOutput::SetCurrent(std::move(audio));
    // Videos show their pictures in a window; headless they play by time alone.
    video::VideoDecoder::SetWindowedFactory([] { return std::make_unique<video::DesktopVideoDecoder>(); });
}

int DesktopPlayer::Run(engine::World& world, const Options& options) {
    using Clock = std::chrono::steady_clock;
    RunStats stats;
    FramePacer pacer(kStep, kMaxCatchUpSteps);
    const auto start = Clock::now();
    auto last = start;
    auto shot = options.shots.begin();
    int code = 0;
    while (!world.quitRequested() && (options.frames < 0 || stats.frames < options.frames)) {
        if (!m_window->PumpEvents(*m_input)) break;
        const auto now = Clock::now();
        int steps = pacer.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (options.frames >= 0) steps = std::min(steps, options.frames - stats.frames);
        // A shot's frame ends its batch, so it is the frame recorded.
        if (shot != options.shots.end() && shot->frame > stats.frames)
            steps = std::min(steps, shot->frame - stats.frames);
        for (int i = 0; i < steps && !world.quitRequested(); ++i) {
            if (i == steps - 1) m_renderer->RecordNextFrame();
            const auto begin = Clock::now();
            world.Step(kStep);
            stats.simulationMilliseconds += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            ++stats.frames;
        }
        for (; shot != options.shots.end() && shot->frame <= stats.frames; ++shot) {
            if (shot->frame == stats.frames && !WriteShot(shot->name, stats)) code = 1;
        }
        const bool present =
            pacer.PresentDue(std::chrono::duration<double>(now - start).count(), engine::Application::targetFrameRate());
        if (present) {
            m_renderer->Draw(m_window->drawableWidth(), m_window->drawableHeight());
            m_window->Present();
        }
        // A held frame does not wait on the display, so the loop sleeps to the next step instead.
        if (!present || !m_window->vsync())
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, pacer.untilNextStep())));
    }
    world.Quit();

    if (options.screenshot) {
        // The last frame once more, read back before it is shown.
        m_renderer->Draw(m_window->drawableWidth(), m_window->drawableHeight());
        std::string error;
        if (!WriteScreenshot(*options.screenshot, m_window->drawableWidth(), m_window->drawableHeight(), error)) {
            std::fprintf(stderr, "runningback: no screenshot: %s\n", error.c_str());
            code = 1;
        }
    }
    const std::string line = BuildSummary(stats, options.dumpScene).dump();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return code;
}

bool DesktopPlayer::WriteShot(const std::string& name, const RunStats& stats) {
    m_renderer->Draw(m_window->drawableWidth(), m_window->drawableHeight());
    std::string error;
    if (WriteScreenshot(name + ".png", m_window->drawableWidth(), m_window->drawableHeight(), error) &&
        WriteSummary(name + ".json", stats, error))
        return true;
    std::fprintf(stderr, "runningback: no shot: %s\n", error.c_str());
    return false;
}

}  // namespace app::desktop
