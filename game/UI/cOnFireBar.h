// The run display's on-fire meter: it fills with knockouts, then drains while the player is on fire.
// It switches on-fire mode on and off for the running back and object generation, counts each fire
// in the run data, and flashes the player and its fill as the fire runs out. It slides in with the
// first knockout and out a moment after the last one.
#pragma once

#include <cstdint>

#include "game/Managers/ITweakable.h"
#include "modules/UI/IAwake.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animation;
class Image;
}  // namespace engine

class cRunningBack;

class cOnFireBar : public engine::Component, public IAwake, public ITweakable {
public:
    // The clips on the meter's own object.
    static constexpr const char* kStaticOff = "UI_OnFireBar_StaticOff";
    static constexpr const char* kTransIn = "UI_OnFireBar_TransIn";
    static constexpr const char* kTransOut = "UI_OnFireBar_TransOut";

    // Not on fire, timers 0, the fill empty and off screen; object generation's on-fire rates off;
    // the player's fire off.
    void ResetBar();
    // Seconds of on-fire left.
    float GetTimer() const { return m_fOnFireTimer; }
    // A knockout: one stage more, or straight to full with force (a charger); full sets the player
    // on fire. Nothing while on fire.
    void IncreaseOnFireBar(bool forceOnFire);
    // The full fire at once; a logo pickup's (logo true) keeps the knockouts already counted and
    // keeps the meter hidden.
    void StartOnGKLogoFire(bool logo);

    // The number of knockouts and the fire's length are the tuning values; a value that would
    // leave the meter unable to fill or drain is refused with a log line.
    void RegisterForTweakablesUpdate() override;
    void UpdateTweakables() override;

    // Stores itself in the game manager, registers for tuning values, takes its clips and resets.
    void OnAwake() override;
    // Drains the fire, flashing the player in its second half; slides out after the last knockout.
    void Update() override;

    bool m_bOnFire = false;
    std::int32_t m_nCurrentOnFireStage = 0;
    std::int32_t m_nMaxOnFireStage = 5;
    float m_fOnFireDuration = 5;
    float m_fOnFireTimer = 0;
    float m_fOnFireFlashTimer = 0;
    bool m_bFlashing = false;
    engine::Ref<engine::Image> m_HolderSprite;
    engine::Ref<engine::Image> m_IconSprite;
    // The meter's fill, 0..1.
    engine::Ref<engine::Image> m_FillSprite;
    engine::AnimationCurve m_FadeCurve;
    float m_fFadeTime = 1;
    float m_fFadeTimer = 0;
    bool m_SpriteDisplayed = true;
    engine::Color m_Color{1, 1, 1, 1};
    bool m_GKLogo = false;
    engine::Ref<engine::Animation> m_Animation;
    bool m_bOnScreen = false;
    engine::Ref<cRunningBack> m_RunningBack;

private:
    // The game manager's running back, taken again while it has not registered yet.
    cRunningBack* Player();
    void SetFill(float amount);
    void Play(const char* clip);
};
