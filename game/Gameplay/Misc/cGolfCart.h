// The golf cart: touched on the field, it carries the player faster for a few seconds, smashing
// through defenders and collecting what it runs over. The cart model follows the player during the
// ride and pulses in its second half as the ride runs out.
#pragma once

#include <optional>

#include "game/Managers/ITweakable.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class cGolfCart : public engine::Component, public ITweakable {
public:
    // The player's contact with the pickup: the model appears beside the player and the ride runs
    // for m_fRideDuration seconds.
    void StartRide();
    bool IsRiding() const { return m_bIsRiding; }
    // Seconds of the ride left.
    float GetTimer() const { return m_fRideTimer; }

    // The ride's length is the tuning value "golfCartDuration".
    void RegisterForTweakablesUpdate() override;
    void UpdateTweakables() override;

    int ExecutionOrder() const override;
    // Becomes the game manager's golf cart, registers for tuning values, hides the model.
    void Awake() override;
    void Update() override;
    // The model follows the player after the frame's moves.
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The cart model, set on the scene object.
    engine::Ref<engine::GameObject> m_GolfCart;
    engine::Vector3 m_OriginalScale{1, 1, 1};
    float m_fRideDuration = 5;
    float m_fRideTimer = 0;
    bool m_bIsRiding = false;

    // The uniform scale of the ride's second half at engine time `time`; none in the first half.
    static std::optional<float> PulseScale(float timer, float duration, float time);

private:
    void FollowPlayer();
};
