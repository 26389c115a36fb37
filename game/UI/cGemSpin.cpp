/*
 * Drives the icon's turn and size from two curves over one spin timer. Spin sets the total angle
 * and refills the timer; Update then unwinds the angle to zero, so a spin ends facing front. The
 * swell has its own progress value, which lets a restarted spin begin at the peak of the scale
 * curve. Idle sway runs only when no spin is active.
 */
#include "game/UI/cGemSpin.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
constexpr float kTwoPi = 2 * engine::Mathf::PI;
}

void cGemSpin::Awake() {
    m_fOriginalScale = transform().localScale.x;
    const auto& keys = m_ScaleCurve.keys();
    float highest = 0;
    // Finds the time of the highest key; the first wins a tie, and the i == 0 case lets a curve
    // with only negative values work. The default keys give 0.2.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i == 0 || keys[i].value > highest) {
            highest = keys[i].value;
            m_fScaleApexTime = keys[i].time;
        }
    }
    Sparkle(false);
}

void cGemSpin::OnEnable() {
    // A spin cut off by disabling would leave the icon turned and swollen, so it is dropped here
    // and the icon put back to rest.
    if (!m_bActiveSpinning) return;
    m_fTimer = 0;
    m_bActiveSpinning = false;
    SetYaw(0);
    SetScale(m_fOriginalScale);
    Sparkle(false);
}

void cGemSpin::SetYaw(float degrees) {
    const engine::Vector3 euler = transform().localRotation.eulerAngles();
    transform().localRotation = engine::Quaternion::Euler(euler.x, degrees, euler.z);
}

void cGemSpin::SetScale(float scale) { transform().localScale = {scale, scale, scale}; }

// The effect plays while shown; showing it again restarts it.
void cGemSpin::Sparkle(bool on) {
    engine::ParticleSystem* sparkle = m_ActiveSpinningParticleSystem.get();
    if (!sparkle) return;
    sparkle->gameObject().SetActive(false);
    if (on) sparkle->gameObject().SetActive(true);
}

void cGemSpin::Spin() {
    m_fSpinAngle = static_cast<float>(m_nHalfSpinsPerPlay) * 180.f;
    if (m_fTimer > 0) {
        // Adds the current turn within a half turn, so the icon doesn't jump. With 8 half spins
        // and a yaw of 250, the angle is 1440 + 70 = 1510.
        m_fSpinAngle += std::fmod(transform().localRotation.eulerAngles().y, 180.f);
        m_fScalePerc = m_fScaleApexTime;
    } else {
        m_fScalePerc = 0;
    }
    m_fTimer = m_fDuration;
    Sparkle(true);
    m_fIdleSpinValue = 0;
    m_bActiveSpinning = true;
}

void cGemSpin::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_bActiveSpinning) {
        m_fTimer = std::max(0.f, m_fTimer - dt);
        const float t = m_fDuration > 0 ? 1 - m_fTimer / m_fDuration : 1.f;
        // The curve runs down the remaining angle: of 1440 degrees, 720 are left when it reads 0.5
        // and none when it reads 1.
        SetYaw(m_fSpinAngle * (1 - engine::Mathf::Clamp01(m_SpinCurve.Evaluate(t))));
        // After a restart this holds the peak until t catches up: with an apex at 0.2 and a
        // duration of 2, for the first 0.4 seconds.
        m_fScalePerc = std::max(m_fScalePerc, t);
        SetScale(m_fOriginalScale * (1 + m_ScaleCurve.Evaluate(m_fScalePerc) * (m_fScaleApex - 1)));
        if (m_fTimer <= 0) {
            m_bActiveSpinning = false;
            Sparkle(false);
        }
        return;
    }
    if (engine::Time::timeScale() <= 0) return;
    m_fIdleSpinValue = std::fmod(m_fIdleSpinValue + m_fIdleSpinSpeedMultiplier * dt, kTwoPi);
    // fmod keeps the sign, so a negative speed multiplier needs this to keep the phase from 0 up
    // to a full turn.
    if (m_fIdleSpinValue < 0) m_fIdleSpinValue += kTwoPi;
    float yaw = transform().localRotation.eulerAngles().y;
    if (yaw < 0) yaw += 360.f;
    SetYaw(yaw + m_fIdleSpinAngleStrenth * std::sin(m_fIdleSpinValue - engine::Mathf::PI / 2));
}
