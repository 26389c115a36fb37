// The star meter: a bar that fills towards the star limit at which the locker game opens. It draws
// only from the star dealer's balance events, holds back stars announced as delayed until their
// particles arrive, and counts each change over a short animation; the fill never passes the limit.
#pragma once

#include <cstdint>

#include "game/Managers/ITweakable.h"
#include "game/UI/DelayedCount.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/UI/IAwake.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class cCollectableUiObjectAnimation;

class cLockerKeyMeter : public engine::Component, public IAwake, public ITweakable, public DelayedCount {
public:
    // Wakes once: registers with the game manager and copies the star limit, which then stays.
    void OnAwake() override;
    void RegisterForTweakablesUpdate() override;
    void UpdateTweakables() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Holds the amount back from the shown balance until its particles arrive.
    void DelayStars(std::int32_t amount);
    void ReleaseDelayedStars(std::int32_t value);
    // The filling sound, when the saved balance is still short of the limit.
    void TryPlayFillLoop();
    void RefreshDisplay();
    engine::Vector3 GetFillWorldPosition() const;
    void OnStarEvent(cCurrencyDealer::EventType eventType, std::int32_t value);
    // Counts `amount` more, together with what the running count has not shown yet; a count never
    // starts at or above the limit.
    void restartAnimation(std::int32_t amount);

    engine::Ref<engine::Image> m_MeterImage;
    engine::Ref<engine::GameObject> m_3dObjectTarget;
    engine::Ref<engine::GameObject> m_BarFullObject;
    engine::Ref<engine::GameObject> m_FillBegin;
    engine::Ref<engine::GameObject> m_FillEnd;
    engine::Ref<engine::GameObject> m_FillLerper;
    engine::Ref<cCollectableUiObjectAnimation> m_CollectableAnimation;

private:
    std::int32_t Target() const { return m_nReportedBalance - m_nDelayedValue; }

    engine::Subscription m_Balance;
};
