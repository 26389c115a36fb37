// A defender or charger on the field: standing, or running down the field towards the player
// (decreasing z); a charger rushes at high speed with its fire showing. Object generation places and
// sets it up, steps it every frame and recycles it; it is "live" (moves, collides) while this
// component is enabled. Knocked over or tackling, it is no longer live but stays visible until it
// is recycled.
#pragma once

#include <memory>

#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class cDefender : public engine::Component {
public:
    // Makes the defender live at its current position with the given speed down the field (0 =
    // standing): its animation, a charger's fire, a random skin colour.
    void Setup(float speed);
    // Nothing when not live. tackle: it tackled the player; else it is knocked over or smashed, and
    // falls to the side given by the direction (0: the side of the field it stands on). Then it is
    // no longer live.
    void Collided(bool tackle, float direction);
    // The player was tackled: a moving defender stops; a charger is then deactivated.
    void Celebrate();
    // No longer live: no movement, no contacts; a charger's fire and sound stop.
    void Deactivate();
    // One frame's movement, called by object generation: z falls by speed x frame time.
    void DefenderUpdate();
    bool IsLive() const { return enabled(); }

    // Takes its parts, registers with object generation and starts deactivated.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Defenders knock each other over; chargers bash through defenders.
    void OnTriggerEnter(engine::Collider& other) override;

    bool m_bCharger = false;
    float m_fChargeSpeed = 12;
    engine::Vector3 m_Position;
    engine::Transform* m_Transform = nullptr;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Collider> m_Collider;
    std::shared_ptr<engine::Material> m_Material;
    // A charger's fire (set on the template).
    engine::Ref<engine::GameObject> m_OnFirePFX;
    engine::Ref<engine::AudioSource> m_AudioSource;

    int ANIM_ISDEFENDER = engine::Animator::StringToHash("IsDefender");
    int ANIM_CHARGE = engine::Animator::StringToHash("Charge");
    int ANIM_CHARGEBASH = engine::Animator::StringToHash("Charge_Bash");
    int ANIM_IDLE = engine::Animator::StringToHash("Idle");
    int ANIM_IDLEBLEND = engine::Animator::StringToHash("IdleBlend");
    int ANIM_RUN = engine::Animator::StringToHash("Run");
    int ANIM_TACKLED = engine::Animator::StringToHash("Tackled");
    int ANIM_TACKLEDBLEND = engine::Animator::StringToHash("TackledBlend");
    int ANIM_TACKLE = engine::Animator::StringToHash("Tackle");
    int ANIM_TACKLEBLEND = engine::Animator::StringToHash("TackleBlend");
    int ANIM_CELEBRATE = engine::Animator::StringToHash("Celebrate");
    int ANIM_CELEBRATEBLEND = engine::Animator::StringToHash("CelebrateBlend");

    // "TackledBlend" for a fall to the side of the direction (d <= 0: 0.5 or 0.66; d > 0: 0.83 or 1,
    // the second when a random value is above 0.5).
    static float TackledBlend(float direction);

private:
    void SetCollider(bool enabled);
};
