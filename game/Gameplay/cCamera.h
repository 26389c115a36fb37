// The run camera: the title pose, the intro sweep into the run, following the player up the field,
// the short shake of a knockout and the sweep down onto a tackle. The game-state machine puts it
// into a pose when a state begins; it lives on the stadium's camera rig, so a stadium change makes
// a new one, which registers itself again.
#pragma once

#include <cstdint>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class cCamera : public engine::Component {
public:
    enum class eCamState : std::int32_t { TITLE = 0, RUN_INTRO = 1, GAMEPLAY = 2, DEATH = 3 };

    // TITLE: the intro's first pose. RUN_INTRO: the sweep starts with the next frame. GAMEPLAY:
    // straight behind the player at the original angle.
    void ResetCamera(eCamState state);
    // A knockout: 0.25 s of shaking, a step every 0.04 s; a second one restarts it.
    void ShakeCamera();
    // The tackle sweep (state DYING); nothing when it already runs.
    void PlayerDied();
    // One shake step: away to a random point of the circle, or back to rest.
    void Shake();
    // The far scenery keeps the world rotation it had when created.
    void UpdateDistancePropRotation();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    eCamState m_CamState = eCamState::TITLE;
    engine::Ref<engine::GameObject> m_Target;
    engine::Transform* m_Transform = nullptr;
    engine::Vector3 m_Position;
    engine::Vector3 m_Rotation;
    engine::Vector3 m_Offset{0, 5, 7};
    float m_OriginalRotationX = 0;
    engine::Vector3 m_AdditionalOffset;
    engine::Vector3 m_ZeroVector;
    bool m_bShaked = false;
    float m_fCameraShakeTotalTimer = 0;
    float m_fCameraShakeTime = 0;
    float m_fCameraShakeTimer = 0;
    float m_fCameraShakeStrength = 0;
    float m_fKnockoutShakeDuration = 0.25f;
    float m_fKnockoutShakeStrength = 0.25f;
    float m_fKnockoutShakeSpeed = 25;
    float m_RunIntroCamAnimTime = 1.5f;
    float m_RunIntroCamAnimTimer = 0;
    engine::AnimationCurve m_RunIntroAnimCurve_X, m_RunIntroAnimCurve_Y, m_RunIntroAnimCurve_Z;
    engine::AnimationCurve m_RunIntroAnimRotationCurve_X, m_RunIntroAnimRotationCurve_Y, m_RunIntroAnimRotationCurve_Z;
    float m_PlayerDyingCamAnimTime = 1.5f;
    float m_PlayerDyingCamAnimTimer = 0;
    engine::AnimationCurve m_PlayerDyingAnimCurve_Z, m_PlayerDyingAnimCurve_Y;
    engine::AnimationCurve m_PlayerDyingAnimRotationCurve_X;
    engine::Ref<engine::GameObject> m_DistanceProps;
    engine::Vector3 m_DistancePropsRotation;

private:
    void ReadTargetZ();
    void Place(bool withAdditionalOffset);
    void SetRotation(engine::Vector3 euler);
    void ApplyIntroPose(float t);
};
