// Stand-in: haptic feedback as its feedback types, entry point and the two flags the settings page
// and its haptic button use; this device reports no feedback support, so no vibration is made and
// the settings page hides its haptic toggle. The real feedback is short vibrations for button
// presses and the hard moments of a run.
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

    // The device supports feedback.
    static inline bool m_bUseHapticFeedback = false;
    // The player turned feedback off (a copy of the player setting).
    static inline bool m_bHapticSettingDisabled = false;
};
