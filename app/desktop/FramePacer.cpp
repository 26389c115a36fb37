/*
 * Turns elapsed time into whole steps, carrying the remainder over, and separately decides when a
 * frame is due.
 */
#include "app/desktop/FramePacer.h"

namespace app::desktop {

FramePacer::FramePacer(double step, int maxStepsPerFrame) : m_step(step), m_maxSteps(maxStepsPerFrame) {}

int FramePacer::Advance(double elapsedSeconds) {
    if (elapsedSeconds > 0) m_accumulated += elapsedSeconds;
    int steps = 0;
    while (m_accumulated >= m_step && steps < m_maxSteps) {
        m_accumulated -= m_step;
        ++steps;
    }
    // With 1/60 steps and a bound of 5, a 0.2 second frame runs 5 steps and drops the other 7.
    if (m_accumulated >= m_step) m_accumulated = 0;
    return steps;
}

bool FramePacer::PresentDue(double nowSeconds, int targetFps) {
    // At 30 frames a second with 1/60 steps, a frame is due after 1/30 - 1/120 = 0.025 seconds.
    if (targetFps > 0 && m_presented && nowSeconds - m_lastPresent < 1.0 / targetFps - m_step / 2) return false;
    m_lastPresent = nowSeconds;
    m_presented = true;
    return true;
}

}  // namespace app::desktop
