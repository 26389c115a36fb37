/*
 * Turns a feedback type into an Android vibration. Trigger fetches the instance, creating it when
 * needed, and TriggerFeedback then passes three gates: the device can vibrate, the player setting
 * allows it, and the type is enabled in usedFeedbackTypes. The first two are read into fields when
 * the component wakes, and the setting once more in Start, so a trigger itself does not consult
 * the device or the save data for them.
 */
#include "haptics/Trembrel.h"

#include <array>
#include <vector>

#include "framework/Runtime/Main.h"
#include "haptics/HapticFeedback_Android.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticReset.h"

namespace {

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { Trembrel::ResetInstance(); });

// Indexed by the enum's numeric value, so the order must follow iOSFeedbackType: value 3 gives
// "ImpactHeavy".
constexpr std::array<const char*, 8> kTypeNames = {"SelectionChange", "ImpactLight", "ImpactMedium", "ImpactHeavy",
                                                   "Success",         "Warning",     "Failure",      "None"};

}  // namespace

std::string Trembrel::TypeName(iOSFeedbackType feedbackType) {
    // The unsigned cast turns a negative value into a huge index, so one comparison covers both
    // ends: 8 comes back as "8" and -1 as "-1".
    const auto index = static_cast<std::size_t>(feedbackType);
    return index < kTypeNames.size() ? kTypeNames[index] : std::to_string(static_cast<std::int32_t>(feedbackType));
}

Trembrel& Trembrel::Instance() {
    if (!_instance) {
        engine::Log::Warning("No Trembrel instance available. Creating one.");
        // Awake sets _instance while the component is being added; the dereference below relies on
        // that.
        engine::GameObject::Create("Trembrel").AddComponent<Trembrel>();
    }
    return *_instance;
}

void Trembrel::Trigger(iOSFeedbackType feedbackType) { Instance().TriggerFeedback(feedbackType); }

void Trembrel::Awake() {
    // The component that woke last is the one Trigger uses.
    _instance = this;
    // The platform test comes first, so on other platforms the && stops before the Java bridge is
    // touched.
    m_bUseHapticFeedback =
        engine::Application::platform() == engine::RuntimePlatform::Android && HapticFeedback_Android::CanVibrate();
    // Read now as well, so that the press that makes this component already respects the setting.
    ReadSetting();
    LogUsedTypes("Instantiate");
}

// Reads the setting again because the save component may not have existed in Awake, in which case
// haptics counted as enabled.
void Trembrel::Start() { ReadSetting(); }

void Trembrel::OnDestroy() { LogUsedTypes("Release"); }

void Trembrel::ReadSetting() {
    // Without a save component the result is false, so haptics stay on. This is a copy: a setting
    // changed after Start has no effect here until the field is written too.
    m_bHapticSettingDisabled =
        Main::SaveDataComponentPlayer &&
        Main::SaveDataComponentPlayer->GetSaveData().GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_HAPTIC_DISABLED);
}

void Trembrel::LogUsedTypes(const char* step) const {
    if (!debug) return;
    // Stops at Success because Success, Warning and Failure share one answer in IsTypeUsed; one
    // line stands for all three.
    for (int type = 0; type <= static_cast<int>(iOSFeedbackType::Success); ++type)
        if (IsTypeUsed(static_cast<iOSFeedbackType>(type)))
            engine::Log::Info(std::string(step) + " iOS feedback generator " + TypeName(static_cast<iOSFeedbackType>(type)),
                              this);
}

bool Trembrel::IsTypeUsed(iOSFeedbackType feedbackType) const {
    const iOSFeedbackTypeSettings& used = usedFeedbackTypes;
    switch (feedbackType) {
        case iOSFeedbackType::SelectionChange: return used.SelectionChange;
        case iOSFeedbackType::ImpactLight: return used.ImpactLight;
        case iOSFeedbackType::ImpactMedium: return used.ImpactMedium;
        case iOSFeedbackType::ImpactHeavy: return used.ImpactHeavy;
        // The three notification types form one group: with only NotificationWarning set, Success
        // and Failure count as used as well.
        case iOSFeedbackType::Success:
        case iOSFeedbackType::Warning:
        case iOSFeedbackType::Failure:
            return used.NotificationSuccess || used.NotificationWarning || used.NotificationFailure;
        // None, like a value outside the enum, ends at the false below.
        case iOSFeedbackType::None: break;
    }
    return false;
}

void Trembrel::TriggerFeedback(iOSFeedbackType feedbackType) {
    // Leaves silently, since a device without a vibrator or a player who opted out is a normal
    // case and not an error.
    if (!m_bUseHapticFeedback || m_bHapticSettingDisabled) return;
    // None is rejected here too, so on a device with haptics enabled, triggering it logs this
    // error.
    if (!IsTypeUsed(feedbackType)) {
        engine::Log::Error("You cannot trigger a feedback generator without instantiating it first", this);
        return;
    }
    if (debug)
        engine::Log::Info("Trigger iOS feedback generator " + TypeName(feedbackType) + ", advanced mode: False", this);
    switch (feedbackType) {
        // The single impacts differ only in length, from 10 ms for a selection to 80 ms for a
        // heavy impact.
        case iOSFeedbackType::SelectionChange: HapticFeedback_Android::Vibrate(10); break;
        case iOSFeedbackType::ImpactLight: HapticFeedback_Android::Vibrate(25); break;
        case iOSFeedbackType::ImpactMedium: HapticFeedback_Android::Vibrate(50); break;
        case iOSFeedbackType::ImpactHeavy: HapticFeedback_Android::Vibrate(80); break;
        // The braces select the pattern overload. Read as off/on pairs this is no wait, then
        // pulses of 30, 30, 30 and 20 ms with 30 ms gaps, 200 ms in total.
        case iOSFeedbackType::Success: HapticFeedback_Android::Vibrate({0, 30, 30, 30, 30, 30, 30, 20}, -1); break;
        // Two pulses, 50 and 40 ms, with a 60 ms gap: 150 ms in total.
        case iOSFeedbackType::Warning: HapticFeedback_Android::Vibrate({0, 50, 60, 40}, -1); break;
        // Two pulses, 40 and 50 ms, with a 50 ms gap: 140 ms in total, the longer pulse last.
        case iOSFeedbackType::Failure: HapticFeedback_Android::Vibrate({0, 40, 50, 50}, -1); break;
        case iOSFeedbackType::None: break;
    }
}
