// The desktop stand-in for the Android vibrator service, handed out by the activity's
// "getSystemService"("vibrator"). It answers "hasVibrator" and both "vibrate" forms (a duration in
// ms; a pattern of alternating off and on times with a repeat index) by recording them in
// device/vibrator.jsonl. The device file's "vibrator" key is true (the default), false (a device
// without a vibrator) or "error" (every "vibrate" throws, as a failing service does).
#pragma once

#include <memory>

#include "platform/android/AndroidJava.h"

namespace android {

class DesktopVibrator {
public:
    // The service object; each call also records "getSystemService".
    static std::shared_ptr<AndroidJavaObject> Service();
};

}  // namespace android
