// The Android side of haptic feedback: the system vibrator service, asked for once, and kept only
// when the device has a vibrator.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/android/AndroidJava.h"

class HapticFeedback_Android {
public:
    // The first call asks the activity for the service.
    static bool CanVibrate();
    // One vibration of `milliseconds`.
    static void Vibrate(std::int64_t milliseconds);
    // Alternating off and on times in ms, starting with an off time; -1 plays it once.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);

    // Back to the state of a fresh process (tests).
    static void ResetStatics();

    static inline std::shared_ptr<android::AndroidJavaObject> g_VibratorService;

private:
    static void Setup();
    static inline bool s_setUp = false;
};
