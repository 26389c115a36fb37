// Stand-in: the run display's on-fire meter, its rules without its drawing: it fills with
// knockouts, then drains while the player is on fire. It switches on-fire mode on and off for the
// running back and object generation, counts each fire in the run data, and flashes the player as
// the fire runs out. The running back resets it with the player and reads how long the fire still
// burns.
#pragma once

#include <cstdint>

#include "game/Managers/ITweakable.h"
#include "platform/engine/Component.h"

class cOnFireBar : public engine::Component, public ITweakable {
public:
    // Not on fire, timers 0; object generation's on-fire rates off; the player's fire off.
    void ResetBar();
    // Seconds of on-fire left.
    float GetTimer() const { return m_fOnFireTimer; }
    // A knockout: one stage more, or straight to full with force (a charger); full sets the player
    // on fire. Nothing while on fire.
    void IncreaseOnFireBar(bool forceOnFire);
    // The full fire at once; a logo pickup's (logo true) keeps the knockouts already counted.
    void StartOnGKLogoFire(bool logo);

    // The number of knockouts and the fire's length are the tuning values.
    void RegisterForTweakablesUpdate() override;
    void UpdateTweakables() override;

    // Stores itself in the game manager, registers for tuning values and resets.
    void Awake() override;
    // Drains the fire, flashing the player in its second half.
    void Update() override;

    bool m_bOnFire = false;
    std::int32_t m_nCurrentOnFireStage = 0;
    std::int32_t m_nMaxOnFireStage = 5;
    float m_fOnFireDuration = 5;
    float m_fOnFireTimer = 0;
    float m_fOnFireFlashTimer = 0;
    bool m_bFlashing = false;
    // The meter's fill, 0..1.
    float m_fFill = 0;
    float m_fFadeTime = 1;
    float m_fFadeTimer = 0;
    bool m_SpriteDisplayed = true;
    bool m_GKLogo = false;
    bool m_bOnScreen = false;
};
