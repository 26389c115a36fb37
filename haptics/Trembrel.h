// Stand-in: haptic feedback as its feedback types and entry point; no vibration is made. The real
// feedback is short vibrations for button presses and the hard moments of a run.
#pragma once

#include <cstdint>

class Trembrel {
public:
    enum class iOSFeedbackType : std::int32_t {
        SelectionChange = 0,
        ImpactLight = 1,
        ImpactMedium = 2,
        ImpactHeavy = 3,
        Success = 4,
        Warning = 5,
        Failure = 6,
        None = 7,
    };

    // Plays a feedback of the type when the device can vibrate and haptics are on.
    static void Trigger(iOSFeedbackType feedbackType);
};
