/*
 * Drives one particle through a timed chain of states: wait, burst out, pause, home in, end.
 * StartState does the work of entering a state and loads its timer, while Update counts that timer
 * down and asks for the next state when it reaches zero. The two moving states share Move, which
 * turns the remaining time into a position and a scale. Arrival pays out the carried value and
 * deactivates the object, which returns it to its pool.
 */
#include "game/UI/cCollectableUiObjectParticle.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/UI/cGemDisplay.h"
#include "game/UI/cLockerKeyMeter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void cCollectableUiObjectParticle::Play(float delay, std::int32_t value) {
    m_nValue = value;
    Play(delay);
}

void cCollectableUiObjectParticle::Play(float delay) {
    m_bReversed = false;
    m_fStartDuration = delay;
    StartState(eState::START);
}

void cCollectableUiObjectParticle::PlayReversed(float delay) {
    m_bReversed = true;
    m_fStartDuration = delay;
    StartState(eState::START);
}

void cCollectableUiObjectParticle::Stop() { gameObject().SetActive(false); }

// Null is accepted: StartPoint and EndPoint then fall back to the particle's own position.
void cCollectableUiObjectParticle::SetStartAndEndTransforms(engine::GameObject* start, engine::GameObject* end) {
    m_StartTransform.Reset(start);
    m_EndTransform.Reset(end);
}

void cCollectableUiObjectParticle::SetDisplayText(const std::string& text) {
    if (m_DisplayText) m_DisplayText->SetText(text);
}

namespace {

// A rectangle's world position follows its anchors, so it is read and set through them.
engine::Vector3 WorldPosition(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) return rect->WorldPosition();
    return object.transform().position();
}

void SetWorldPosition(engine::GameObject& object, engine::Vector3 world) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->SetWorldPosition(world);
    else
        object.transform().SetPosition(world);
}

}  // namespace

engine::Vector3 cCollectableUiObjectParticle::StartPoint() const {
    return WorldPosition(m_StartTransform ? *m_StartTransform : gameObject());
}

engine::Vector3 cCollectableUiObjectParticle::EndPoint() const {
    return WorldPosition(m_EndTransform ? *m_EndTransform : gameObject());
}

void cCollectableUiObjectParticle::StartState(eState newState) {
    m_State = newState;
    switch (newState) {
        case eState::START: {
            const bool playing =
                Main::GameManager && Main::GameManager->GetState() == cGameManager::eState::PLAYING;
            // The trail is switched on outside a run; while a run is playing it is left as it is.
            if (m_TrailFX && !playing) m_TrailFX->SetActive(true);
            gameObject().SetActive(true);
            // The object must be active for Update to count the wait, so zero scale keeps it
            // unseen until the burst sets a scale.
            transform().localScale = {0, 0, 0};
            m_fTimer = m_fStartDuration;
            break;
        }
        case eState::EXPLOSION: {
            const engine::Vector2 r = engine::Random::insideUnitCircle();
            const float length = r.magnitude();
            // A random point almost at the centre has no usable direction; the zero vector avoids
            // dividing by nearly zero.
            const engine::Vector2 d = length > 1e-5f ? engine::Vector2{r.x / length, r.y / length} : engine::Vector2{};
            const engine::Vector3 start = StartPoint();
            // The distance is x plus the random length times y, so y is added to the minimum and
            // is not itself the maximum. With {0.5, 0.5} and r = (0.6, 0), the offset is 0.5 + 0.3
            // = 0.8; the range is 0.5 to 1.
            m_fExplosionPosition = {start.x + d.x * m_fExplosionMinMaxDistance.x + r.x * m_fExplosionMinMaxDistance.y,
                                    start.y + d.y * m_fExplosionMinMaxDistance.x + r.y * m_fExplosionMinMaxDistance.y,
                                    start.z};
            m_fTimer = m_fExplosionDuration;
            break;
        }
        case eState::DELAY:
            m_fTimer = m_fDelayDuration;
            break;
        case eState::HOMING:
            m_fTimer = m_fHomingDuration;
            break;
        case eState::END:
            if (cLockerKeyMeter* meter = m_LockerMeter.get(); meter && meter->m_nDelayedValue != 0) {
                // The share never exceeds what the meter still holds back. With 7 held and 5
                // carried, the first arrival releases 5 and a second one the last 2; later ones
                // find 0 and skip the meter.
                const std::int32_t share = std::min(meter->m_nDelayedValue, m_nValue);
                meter->m_nDelayedValue -= share;
                meter->restartAnimation(share);
            }
            if (cGemDisplay* counter = m_GemDisplay.get()) counter->ReleaseDelayedGems();
            // Cleared so that the next use of this pooled particle does not pay the same value
            // again.
            m_nValue = 0;
            gameObject().SetActive(false);
            break;
    }
}

bool cCollectableUiObjectParticle::Move(engine::Vector3 from, engine::Vector3 to, float duration,
                                        const engine::AnimationCurve& position, const engine::AnimationCurve& scale) {
    // The timer holds the time left: with 0.1 of 0.4 s left, ratio is 0.25, so t is 0.75 forwards
    // and 0.25 reversed. A zero duration counts as finished at once.
    const float ratio = duration > 0 ? m_fTimer / duration : 0.f;
    const float t = m_bReversed ? ratio : 1 - ratio;
    SetWorldPosition(gameObject(), engine::Lerp(from, to, engine::Mathf::Clamp01(position.Evaluate(t))));
    const float s = scale.Evaluate(t);
    transform().localScale = {s, s, s};
    return m_fTimer <= 0;
}

void cCollectableUiObjectParticle::Update() {
    // Stopping at zero lets the last Move of a step evaluate its curves exactly at their end. At
    // most one state change happens per frame, and time left over is not passed on.
    m_fTimer = std::max(0.f, m_fTimer - engine::Time::deltaTime());
    switch (m_State) {
        case eState::START:
            if (m_fTimer <= 0) StartState(eState::EXPLOSION);
            break;
        case eState::EXPLOSION:
            if (Move(StartPoint(), m_fExplosionPosition, m_fExplosionDuration, m_ExplosionPositionCurve,
                     m_ExplosionScaleCurve))
                StartState(eState::DELAY);
            break;
        case eState::DELAY:
            if (m_fTimer <= 0) StartState(eState::HOMING);
            break;
        case eState::HOMING:
            // The end point is read again each frame, so the particle follows a target that moves;
            // the burst point was fixed when the burst began.
            if (Move(m_fExplosionPosition, EndPoint(), m_fHomingDuration, m_HomingPositionCurve, m_HomingScaleCurve))
                StartState(eState::END);
            break;
        case eState::END:
            break;
    }
}
