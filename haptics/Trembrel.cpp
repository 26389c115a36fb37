#include "haptics/Trembrel.h"

#include "platform/engine/StaticReset.h"

namespace {
[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] {
    Trembrel::m_bUseHapticFeedback = false;
    Trembrel::m_bHapticSettingDisabled = false;
});
}  // namespace

void Trembrel::Trigger(iOSFeedbackType /*feedbackType*/) {}
