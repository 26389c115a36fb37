// Fixed-step pacing for the window: the simulation advances in steps of one fixed length, as many
// as real time asks for, but never more than a bound per displayed frame, so a slow frame (or a
// window held still by the desktop) makes the game lag instead of locking it up catching up. The
// frames shown are held to the target frame rate apart from the steps, which keep their length.
#pragma once

namespace app::desktop {

class FramePacer {
public:
    explicit FramePacer(double step = 1.0 / 60.0, int maxStepsPerFrame = 5);

    // Adds the real time since the last call and returns how many steps to run now. Time beyond the
    // bound is dropped.
    int Advance(double elapsedSeconds);
    double step() const { return m_step; }
    // Seconds until the next step is due (for sleeping when no vsync holds the loop).
    double untilNextStep() const { return m_step - m_accumulated; }
    // Whether a frame may be shown at this time (seconds, rising), at most targetFps a second
    // (0 or less: always). Up to half a step early counts as due, so a display that runs at the
    // target rate is not halved by jitter.
    bool PresentDue(double nowSeconds, int targetFps);

private:
    double m_step;
    int m_maxSteps;
    double m_accumulated = 0;
    double m_lastPresent = 0;
    bool m_presented = false;
};

}  // namespace app::desktop
