/*
 * A chain of states drives the cards: StartState does the work of entering a state, and Update
 * decides each frame when to leave it. The per-card delays and timers in m_ShuffleObjects link the
 * two, as StartState fills them and Move drains them. StartShuffleAnimation begins a run; before
 * the first one m_State is END, in which Update does nothing.
 */
#include "game/UI/cLockerShuffleAnimation.h"

#include <algorithm>

#include "framework/Runtime/Main.h"
#include "game/UI/cLockerManager.h"
#include "game/UI/cLocker.h"
#include "modules/Audio/cAudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void cLockerShuffleAnimation::StartShuffleAnimation() {
    // The card list is built on the first run and reused afterwards. A slot without a locker keeps
    // an empty reference but still takes its turn in the timing.
    if (m_ShuffleObjects.empty()) {
        m_nCount = cLockerManager::LOCKERS_COUNT;
        m_ShuffleObjects.resize(static_cast<std::size_t>(m_nCount));
        for (std::size_t i = 0; i < m_ShuffleObjects.size(); ++i)
            if (m_LockerManager && m_LockerManager->m_Lockers[i])
                m_ShuffleObjects[i].m_Transform = &m_LockerManager->m_Lockers[i]->gameObject();
    }
    // The home positions are read again on every run, so a change in the manager's slots since the
    // last shuffle is picked up.
    for (std::size_t i = 0; i < m_ShuffleObjects.size(); ++i)
        if (m_LockerManager) m_ShuffleObjects[i].m_OriginalPosition = m_LockerManager->m_LockerPositions[i];
    StartState(eState::START);
}

void cLockerShuffleAnimation::StartState(eState state) {
    m_State = state;
    auto play = [](cAudioManager::eSound sound) {
        if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
    };
    auto arm = [this](float time) {
        for (std::size_t i = 0; i < m_ShuffleObjects.size(); ++i) {
            // With the default delay of 0.2, the cards wait 0, 0.2, 0.4 seconds and so on. The
            // wait grows with the index in both directions of movement, which makes the last card
            // the last to finish.
            m_ShuffleObjects[i].m_fTimer = m_ShuffleObjects[i].m_fMaxTime = time;
            m_ShuffleObjects[i].m_fDelay = m_fObjectDelayTime * static_cast<float>(i);
        }
    };
    switch (state) {
        case eState::START:
            for (const cLockerShuffleObject& object : m_ShuffleObjects)
                if (object.m_Transform) object.m_Transform->transform().SetPosition(object.m_OriginalPosition);
            break;
        case eState::IMPLOSION:
            arm(m_fImplosionTime);
            play(cAudioManager::eSound::SFX_LOCKERSHUFFLE_04);
            break;
        case eState::DELAY:
            // The pause borrows the first card's timer, which is free once the implosion is over;
            // entering EXPLOSION arms it afresh.
            if (!m_ShuffleObjects.empty()) m_ShuffleObjects.front().m_fTimer = m_fDelayTime;
            break;
        case eState::EXPLOSION:
            arm(m_fExplosionTime);
            play(cAudioManager::eSound::SFX_LOCKERSHUFFLE_05);
            break;
        case eState::END:
            if (m_LockerManager) {
                // The contents change before the manager enters CHOICE, so the player chooses
                // among the new ones.
                m_LockerManager->ShuffleContent();
                m_LockerManager->StartState(cLockerManager::eState::CHOICE);
            }
            break;
    }
}

bool cLockerShuffleAnimation::Move(float dt, bool explosion) {
    // Reporting an empty list as finished keeps the states moving and keeps back() below from
    // being called on nothing.
    if (m_ShuffleObjects.empty()) return true;
    const engine::Vector3 centre = m_CentrePosition ? m_CentrePosition->transform().position() : engine::Vector3{};
    const auto count = static_cast<std::ptrdiff_t>(m_ShuffleObjects.size());
    for (std::ptrdiff_t n = 0; n < count; ++n) {
        // The explosion walks from the last card to the first.
        const std::ptrdiff_t i = explosion ? count - 1 - n : n;
        cLockerShuffleObject& object = m_ShuffleObjects[static_cast<std::size_t>(i)];
        // The frame that uses up a delay does not move the card; its movement begins with the next
        // frame.
        if (object.m_fDelay > 0) {
            object.m_fDelay -= dt;
            continue;
        }
        if (object.m_fTimer <= 0) continue;
        object.m_fTimer = std::max(0.f, object.m_fTimer - dt);
        // Progress runs from 0 to 1: with 0.5 of 0.75 seconds left, t is about 0.33.
        const float t = object.m_fMaxTime > 0 ? 1 - object.m_fTimer / object.m_fMaxTime : 1;
        if (!object.m_Transform) continue;
        engine::Transform& transform = object.m_Transform->transform();
        if (!explosion) {
            // The z shift goes from the full count for the first card down to one step for the
            // last, so the gathered cards do not share a depth.
            engine::Vector3 target = centre;
            // Later cards lie nearer the camera.
            target.z += m_fZOffset * static_cast<float>(cLockerManager::LOCKERS_COUNT - i);
            const float a = engine::Mathf::Clamp01(m_ImplosionPositionCurve.Evaluate(t));
            transform.SetPosition(engine::Lerp(object.m_OriginalPosition, target, a));
        } else {
            // Every card spreads from this one point, not from the depth where the implosion left
            // it.
            engine::Vector3 from = centre;
            from.z -= 0.5f;
            const float a = engine::Mathf::Clamp01(m_ExplosionPositionCurve.Evaluate(t));
            transform.SetPosition(engine::Lerp(from, object.m_OriginalPosition, a));
        }
    }
    const cLockerShuffleObject& last = m_ShuffleObjects.back();
    return last.m_fDelay <= 0 && last.m_fTimer <= 0;
}

void cLockerShuffleAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    switch (m_State) {
        case eState::START: StartState(eState::IMPLOSION); break;
        case eState::IMPLOSION:
            if (Move(dt, false)) StartState(eState::DELAY);
            break;
        case eState::DELAY: {
            if (m_ShuffleObjects.empty()) {
                StartState(eState::EXPLOSION);
                break;
            }
            float& timer = m_ShuffleObjects.front().m_fTimer;
            timer = std::max(0.f, timer - dt);
            if (timer <= 0) StartState(eState::EXPLOSION);
            break;
        }
        case eState::EXPLOSION:
            if (Move(dt, true)) StartState(eState::END);
            break;
        case eState::END: break;
    }
}
