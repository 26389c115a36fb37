// Haptic feedback: short vibrations for button presses and the hard moments of a run, played when
// the device can vibrate and the player has not switched them off. One component, made on its own
// object the first time anything asks for it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/Runtime/BuildDeclarations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Trembrel : public engine::Component {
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

    struct iOSFeedbackTypeSettings {
        bool SelectionChange = true;
        bool ImpactLight = true;
        bool ImpactMedium = true;
        bool ImpactHeavy = true;
        bool NotificationSuccess = true;
        bool NotificationWarning = true;
        bool NotificationFailure = true;
    };

    static constexpr Kelvane::Base::Runtime::BuildDeclaration BuildDeclarations[] = {
        Kelvane::Base::Runtime::AdditionalAndroidPermissionAttribute{"android.permission.VIBRATE"}};

    // The component, made on an object "Trembrel" when there is none.
    static Trembrel& Instance();
    // Plays a feedback of the type through the instance.
    static void Trigger(iOSFeedbackType feedbackType);
    static std::string TypeName(iOSFeedbackType feedbackType);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TriggerFeedback(iOSFeedbackType feedbackType);
    // Forgets the instance (tests; a fresh process).
    static void ResetInstance() { _instance = {}; }

    // The device can vibrate.
    bool m_bUseHapticFeedback = false;
    // The player has switched haptics off (a copy of the player setting).
    bool m_bHapticSettingDisabled = false;
    iOSFeedbackTypeSettings usedFeedbackTypes;
    // A log line for each feedback step.
    bool debug = true;

private:
    bool IsTypeUsed(iOSFeedbackType feedbackType) const;
    void LogUsedTypes(const char* step) const;
    void ReadSetting();

    static inline engine::Ref<Trembrel> _instance;
};
