/*
 * Poses the camera once a frame in LateUpdate according to m_CamState. ResetCamera and PlayerDied
 * choose the state, and the intro passes into GAMEPLAY by itself. Every position goes through
 * Place, which adds m_Offset to the target's z and, on request, m_AdditionalOffset; the intro, the
 * shake and the death sweep all share that one extra offset. Awake has to run first, as it reads
 * the angles that later poses start from.
 */
#include "game/Gameplay/cCamera.h"

#include <cmath>

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cGameManager.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void cCamera::ResetCamera(eCamState state) {
    m_CamState = state;
    ReadTargetZ();
    switch (state) {
        case eCamState::TITLE: ApplyIntroPose(0); break;
        case eCamState::RUN_INTRO: m_RunIntroCamAnimTimer = 0; break;
        case eCamState::GAMEPLAY:
            // Placing without the additional offset ignores whatever the intro, a shake or a sweep
            // left in it.
            Place(false);
            SetRotation({m_OriginalRotationX, 0, 0});
            UpdateDistancePropRotation();
            break;
        case eCamState::DEATH: break;
    }
}

void cCamera::ShakeCamera() {
    m_fCameraShakeTimer = m_fCameraShakeTime;
    m_fCameraShakeStrength = m_fKnockoutShakeStrength;
    m_fCameraShakeTotalTimer = m_fKnockoutShakeDuration;
    m_fCameraShakeTime = 1.f / m_fKnockoutShakeSpeed;
    SetEnabled(true);
}

void cCamera::PlayerDied() {
    if (m_CamState == eCamState::DEATH) return;
    m_PlayerDyingCamAnimTimer = 0;
    m_CamState = eCamState::DEATH;
    // The sweep writes only y and z, so an x left by a shake or the intro would otherwise stay in
    // the pose throughout.
    m_AdditionalOffset = m_ZeroVector;
}

void cCamera::Shake() {
    if (m_bShaked) {
        m_AdditionalOffset = m_ZeroVector;
    } else {
        // A uniform point inside the unit circle.
        const float angle = engine::Random::Range(0.f, 2.f * engine::Mathf::PI);
        // The square root spreads points evenly over the area: a random value of 0.25 gives radius
        // 0.5, and that inner circle holds a quarter of the area. Without it points would crowd
        // the centre.
        const float radius = std::sqrt(engine::Random::value());
        m_AdditionalOffset = {std::cos(angle) * radius * m_fCameraShakeStrength,
                              std::sin(angle) * radius * m_fCameraShakeStrength, 0};
    }
    m_bShaked = !m_bShaked;
}

void cCamera::UpdateDistancePropRotation() {
    if (m_DistanceProps)
        m_DistanceProps->transform().SetRotation(
            engine::Quaternion::Euler(m_DistancePropsRotation.x, m_DistancePropsRotation.y, m_DistancePropsRotation.z));
}

void cCamera::Awake() {
    m_Transform = &transform();
    if (Main::GameManager) Main::GameManager->m_Camera = this;
    // Both angles are read before ResetCamera below, which turns the camera and writes the stored
    // rotation back to the props.
    m_OriginalRotationX = transform().localRotation.eulerAngles().x;
    if (m_DistanceProps) m_DistancePropsRotation = m_DistanceProps->transform().rotation().eulerAngles();
    ResetCamera(eCamState::TITLE);
}

void cCamera::OnEnable() {
    if (Main::GameManager)
        if (cRunningBack* player = Main::GameManager->m_RunningBack.get()) {
            m_Target = &player->gameObject();
            player->m_Camera = this;
        }
    // The interface draws over the run, and nothing else does.
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera || !Main::UIManager) return;
    camera->cameraStack.clear();
    if (Main::UIManager->m_UICamera) camera->cameraStack.push_back(Main::UIManager->m_UICamera);
}

void cCamera::LateUpdate() {
    ReadTargetZ();
    const float dt = engine::Time::deltaTime();
    switch (m_CamState) {
        case eCamState::TITLE: break;
        case eCamState::RUN_INTRO: {
            m_RunIntroCamAnimTimer += dt;
            const float t = m_RunIntroCamAnimTimer / m_RunIntroCamAnimTime;
            ApplyIntroPose(t);
            // Tested after the pose is applied, so the sweep's last pose is shown and following
            // starts a frame later. Gameplay frames set no rotation, so the angles of that last
            // pose remain.
            if (t >= 1) m_CamState = eCamState::GAMEPLAY;
            break;
        }
        case eCamState::GAMEPLAY:
            if (m_fCameraShakeTotalTimer > 0) {
                m_fCameraShakeTotalTimer -= dt;
                if (m_fCameraShakeTotalTimer <= 0) {
                    m_fCameraShakeTotalTimer = 0;
                    m_fCameraShakeTimer = 0;
                    // A shake that ends on an away step takes one more, which zeroes the offset
                    // and clears m_bShaked, so the next shake starts from rest.
                    if (m_bShaked) Shake();
                } else {
                    m_fCameraShakeTimer -= dt;
                    if (m_fCameraShakeTimer <= 0) {
                        Shake();
                        m_fCameraShakeTimer = m_fCameraShakeTime;
                    }
                }
                Place(true);
            } else {
                Place(false);
            }
            break;
        case eCamState::DEATH:
            // Once the time is used up the camera is no longer placed or turned and holds its last
            // pose, even if the target moves on.
            if (m_PlayerDyingCamAnimTimer < m_PlayerDyingCamAnimTime) {
                m_PlayerDyingCamAnimTimer += dt;
                const float t = m_PlayerDyingCamAnimTimer / m_PlayerDyingCamAnimTime;
                m_AdditionalOffset.z = m_PlayerDyingAnimCurve_Z.Evaluate(t);
                m_AdditionalOffset.y = m_PlayerDyingAnimCurve_Y.Evaluate(t);
                Place(true);
                SetRotation(
                    {m_OriginalRotationX + m_PlayerDyingAnimRotationCurve_X.Evaluate(t), m_Rotation.y, m_Rotation.z});
            }
            break;
    }
}

void cCamera::ReadTargetZ() { m_Position.z = m_Target ? m_Target->transform().localPosition.z : 0; }

// Only z follows the target; x and y come from the offsets alone. With the default m_Offset and
// the target at z 100, the camera stands at (0, 5, 107).
void cCamera::Place(bool withAdditionalOffset) {
    const engine::Vector3 a = withAdditionalOffset ? m_AdditionalOffset : m_ZeroVector;
    transform().localPosition = {m_Offset.x + a.x, m_Offset.y + a.y, m_Position.z + m_Offset.z + a.z};
}

void cCamera::SetRotation(engine::Vector3 euler) {
    m_Rotation = euler;
    transform().localRotation = engine::Quaternion::Euler(euler.x, euler.y, euler.z);
}

void cCamera::ApplyIntroPose(float t) {
    m_AdditionalOffset = {m_RunIntroAnimCurve_X.Evaluate(t), m_RunIntroAnimCurve_Y.Evaluate(t),
                          m_RunIntroAnimCurve_Z.Evaluate(t)};
    Place(true);
    SetRotation({m_RunIntroAnimRotationCurve_X.Evaluate(t), m_RunIntroAnimRotationCurve_Y.Evaluate(t),
                 m_RunIntroAnimRotationCurve_Z.Evaluate(t)});
    UpdateDistancePropRotation();
}
