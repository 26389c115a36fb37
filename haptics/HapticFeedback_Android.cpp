/*
 * Plays vibrations through the Android vibrator service, reached over the Java bridge. Both
 * Vibrate overloads go through CanVibrate, which runs Setup, so no caller has to prepare anything.
 * Java exceptions are logged here and do not reach the caller.
 */
#include "haptics/HapticFeedback_Android.h"

#include "framework/Runtime/PlatformUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace {

using android::AndroidJavaException;
using android::AndroidJavaObject;

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { HapticFeedback_Android::ResetStatics(); });

}  // namespace

void HapticFeedback_Android::ResetStatics() {
    g_VibratorService.reset();
    // Must be cleared together with the service: with the flag still set, Setup would return early
    // and CanVibrate would stay false.
    s_setUp = false;
}

void HapticFeedback_Android::Setup() {
    if (s_setUp) return;
    // Set before the attempt, so a missing activity, a missing vibrator or an exception is final
    // until ResetStatics, and later calls do not ask Java again.
    s_setUp = true;
    try {
        const auto activity = Kelvane::Base::Runtime::PlatformUtils::PlayerActivity();
        auto service = activity ? activity->Call<std::shared_ptr<AndroidJavaObject>>("getSystemService",
                                                                                      std::string("vibrator"))
                                : nullptr;
        // A non-null g_VibratorService therefore means both that the service was found and that
        // the device has a vibrator.
        if (service && service->Call<bool>("hasVibrator")) g_VibratorService = std::move(service);
    } catch (const AndroidJavaException& e) {
        engine::Log::Exception(e);
    }
}

bool HapticFeedback_Android::CanVibrate() {
    Setup();
    return g_VibratorService != nullptr;
}

void HapticFeedback_Android::Vibrate(std::int64_t milliseconds) {
    if (!CanVibrate()) return;
    try {
        // std::int64_t is `long` on 64-bit Android and `long long` on 32-bit; the cast gives the
        // bridge one type on both.
        g_VibratorService->Call("vibrate", static_cast<long long>(milliseconds));
    } catch (const AndroidJavaException& e) {
        engine::Log::Exception(e);
    }
}

void HapticFeedback_Android::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (!CanVibrate()) return;
    try {
        g_VibratorService->Call("vibrate", std::vector<long long>(pattern.begin(), pattern.end()), repeat);
    } catch (const AndroidJavaException& e) {
        engine::Log::Exception(e);
    }
}
