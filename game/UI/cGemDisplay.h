// The gem counter shown over the title, the run and the reward screens. It draws only from the gem
// dealer's balance events; an amount announced as delayed is held back from the number until its
// particles arrive, and each change counts up over a short animation.
#pragma once

#include <cstdint>

#include "game/UI/DelayedCount.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

class cButton;
class cCollectableUiObjectAnimation;
class cGemSpin;

class cGemDisplay : public engine::Component, public IAwake, public DelayedCount {
public:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Holds the amount back from the shown balance until its particles arrive.
    void DelayGems(std::int32_t amount);
    // An arriving particle's share of the held-back amount: an even part for each particle still in
    // flight, the last one taking the rest.
    void ReleaseDelayedGems();
    void RefreshDisplayCount();
    // The "+" and the counter as a way into the gem store.
    void GemStoreActive(bool active);
    engine::Vector3 GetTargetWorldPosition() const;
    engine::Vector3 GetTarget3DAnchorPosition();
    void OnGemEvent(cCurrencyDealer::EventType eventType, std::int32_t value);
    // Counts `amount` more, together with what the running count has not shown yet.
    void restartAnimation(std::int32_t amount);

    engine::Ref<engine::Label> m_ValueText;
    engine::Ref<engine::GameObject> m_3DTargetObject;
    engine::Ref<engine::RectTransform> m_TargetRectTransform;
    engine::Ref<cCollectableUiObjectAnimation> m_GemCollectAnim;
    engine::Ref<cGemSpin> m_GemSpin;
    engine::Ref<engine::GameObject> m_PlusIcon;
    engine::Ref<cButton> m_GemStoreButton;

private:
    engine::Subscription m_Balance;
};
