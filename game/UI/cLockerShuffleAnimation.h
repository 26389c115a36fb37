// The locker game's shuffle: the face-down cards gather one after another at the centre, later
// ones nearer the camera, pause, and spread back to their slots; then the manager deals the
// contents anew and lets the player choose.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class cLockerManager;

class cLockerShuffleAnimation : public engine::Component {
public:
    enum class eState : std::int32_t { START = 0, IMPLOSION = 1, DELAY = 2, EXPLOSION = 3, END = 4 };

    // One card's part in the shuffle.
    struct cLockerShuffleObject {
        engine::Ref<engine::GameObject> m_Transform;
        engine::Vector3 m_OriginalPosition{};
        float m_fDelay = 0;
        float m_fTimer = 0;
        float m_fMaxTime = 0;
    };

    static constexpr float m_fZOffset = -1.0f;

    void StartShuffleAnimation();
    void Update() override;

    engine::Ref<cLockerManager> m_LockerManager;
    engine::Ref<engine::GameObject> m_CentrePosition;
    eState m_State = eState::END;
    std::vector<cLockerShuffleObject> m_ShuffleObjects;
    std::int32_t m_nCount = -1;
    float m_fObjectDelayTime = 0.2f;
    float m_fImplosionTime = 0.75f;
    float m_fDelayTime = 1;
    float m_fExplosionTime = 0.75f;
    engine::AnimationCurve m_ImplosionPositionCurve;
    engine::AnimationCurve m_ExplosionPositionCurve;

private:
    void StartState(eState state);
    // Runs the cards' delays and timers one frame; true once the last card has finished.
    bool Move(float dt, bool explosion);
};
