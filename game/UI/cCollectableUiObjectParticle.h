// One fly-to-counter particle: it waits its turn in the burst, bursts out from its start to a random
// point nearby, pauses, then homes in on its end and, on arrival, releases its share of the held-back
// amount into the star meter or the gem counter it belongs to.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class cGemDisplay;
class cLockerKeyMeter;

class cCollectableUiObjectParticle : public engine::Component {
public:
    enum class eState : std::int32_t { START = 0, EXPLOSION = 1, DELAY = 2, HOMING = 3, END = 4 };

    // Starts after `delay` seconds carrying `value` into the star meter.
    void Play(float delay, std::int32_t value);
    void Play(float delay);
    void PlayReversed(float delay);
    // Deactivates without releasing anything.
    void Stop();
    void SetStartAndEndTransforms(engine::GameObject* start, engine::GameObject* end);
    void SetDisplayText(const std::string& text);
    void StartState(eState newState);

    void Update() override;

    std::int32_t m_nValue = 0;
    engine::Ref<engine::GameObject> m_StartTransform;
    engine::Ref<engine::GameObject> m_EndTransform;
    eState m_State = eState::START;
    float m_fTimer = 0;
    float m_fStartDuration = 0;
    float m_fExplosionDuration = 0.3f;
    float m_fDelayDuration = 0.1f;
    float m_fHomingDuration = 0.4f;
    engine::Vector2 m_fExplosionMinMaxDistance{0.5f, 0.5f};
    engine::Vector3 m_fExplosionPosition{};
    engine::AnimationCurve m_ExplosionPositionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve m_ExplosionScaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve m_HomingPositionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve m_HomingScaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
    engine::Ref<cLockerKeyMeter> m_LockerMeter;
    engine::Ref<cGemDisplay> m_GemDisplay;
    engine::Ref<engine::Label> m_DisplayText;
    engine::Ref<engine::GameObject> m_TrailFX;
    bool m_bReversed = false;

private:
    // Moves from `from` to `to` along the step's curves; true when the step is over.
    bool Move(engine::Vector3 from, engine::Vector3 to, float duration, const engine::AnimationCurve& position,
              const engine::AnimationCurve& scale);
    engine::Vector3 StartPoint() const;
    engine::Vector3 EndPoint() const;
};
