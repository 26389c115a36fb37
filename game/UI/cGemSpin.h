// The gem counter's icon: each gem change spins it a few half turns and swells it; between spins it
// sways gently, and not at all while the game is paused.
#pragma once

#include <cstdint>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

class cGemSpin : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // A new spin during a spin carries on from the current turn and keeps the icon swollen.
    void Spin();

    std::int32_t m_nHalfSpinsPerPlay = 8;
    float m_fSpinAngle = 0;
    float m_fScaleApex = 1.25f;
    float m_fScaleApexTime = 0;
    float m_fOriginalScale = 1;
    float m_fScalePerc = 0;
    float m_fDuration = 2;
    float m_fTimer = 0;
    engine::AnimationCurve m_SpinCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve m_ScaleCurve{{{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {1, 0, 0, 0}}};
    bool m_bActiveSpinning = false;
    engine::Ref<engine::ParticleSystem> m_ActiveSpinningParticleSystem;
    float m_fIdleSpinSpeedMultiplier = 1;
    float m_fIdleSpinAngleStrenth = 0.5f;
    float m_fIdleSpinValue = 0;

private:
    void SetYaw(float degrees);
    void SetScale(float scale);
    void Sparkle(bool on);
};
