// The locker game's deal: the six cards fly one after another from the dealer to their slots,
// spinning and growing along the curves; when the last has landed the manager turns them face up.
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

class cLockerDealingAnimation : public engine::Component {
public:
    // One card in flight.
    struct cDealingCard {
        engine::Ref<engine::GameObject> m_Transform;
        engine::Vector3 m_FromPosition{};
        engine::Vector3 m_ToPosition{};
        float m_fDelay = 0;
        float m_fTimer = 0;
    };

    void Deal();
    void Update() override;

    engine::Ref<cLockerManager> m_LockerManager;
    engine::Ref<engine::GameObject> m_DealerTransfrom;
    engine::Vector3 m_DealerPosition{};
    float m_fCardDealTime = 1;
    float m_fCardDelayTime = 0.2f;
    engine::AnimationCurve m_PositionCurve;
    engine::AnimationCurve m_RotationCurve;
    engine::AnimationCurve m_ScaleCurve;
    std::int32_t m_nCount = -1;
    std::vector<cDealingCard> m_Cards;
};
