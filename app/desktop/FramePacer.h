// Fixed-step pacing for the window: the simulation advances in steps of one fixed length, as many
// as real time asks for, but never more than a bound per displayed frame, so a slow frame (or a
// window held still by the desktop) makes the game lag instead of locking it up catching up.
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

private:
    double m_step;
    int m_maxSteps;
    double m_accumulated = 0;
};

}  // namespace app::desktop
