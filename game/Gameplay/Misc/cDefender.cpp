/*
 * Takes a defender through its life on the field: Awake finds its parts and leaves it deactivated,
 * Setup makes it live, and a hit, a tackle or a charger's celebration deactivates it again. The
 * component's enabled flag is the live state; contacts, celebration and movement all test it, so a
 * defender that is down reacts to nothing until the next Setup.
 */
#include "game/Gameplay/Misc/cDefender.h"

#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cSkinColours.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void cDefender::Setup(float speed) {
    // DefenderUpdate writes this copy back to the transform, so the object must be placed before
    // Setup is called; a later move of the transform would be overwritten.
    m_Position = transform().localPosition;
    m_fChargeSpeed = speed;
    if (m_Animator) {
        if (m_bCharger) {
            m_Animator->SetTrigger(ANIM_CHARGE);
        } else if (speed != 0) {
            m_Animator->SetTrigger(ANIM_RUN);
        } else {
            m_Animator->SetFloat(ANIM_IDLEBLEND, 1);
            m_Animator->SetTrigger(ANIM_IDLE);
        }
    }
    if (m_bCharger && m_OnFirePFX) m_OnFirePFX->SetActive(true);
    cSkinColours* skins = Main::GameManager ? Main::GameManager->m_SkinColours.get() : nullptr;
    if (m_Material && skins) m_Material->SetColor("_skin", skins->GetRandomColor());
    SetEnabled(true);
    SetCollider(true);
}

void cDefender::Collided(bool tackle, float direction) {
    if (!IsLive()) return;
    if (m_Animator) {
        if (tackle) {
            m_Animator->SetFloat(ANIM_TACKLEBLEND, static_cast<float>(engine::Random::Range(0, 2)));
            m_Animator->SetTrigger(ANIM_TACKLE);
        } else {
            // Without a direction the side comes from x: at x = 1 it is 1 and the blend 0.83 or 1,
            // at x = 0 it is -1 and the blend 0.5 or 0.66.
            const float side = direction != 0 ? direction : (transform().localPosition.x > 0 ? 1.f : -1.f);
            m_Animator->SetFloat(ANIM_TACKLEDBLEND, TackledBlend(side));
            m_Animator->SetTrigger(ANIM_TACKLED);
        }
    }
    Deactivate();
}

void cDefender::Celebrate() {
    if (!IsLive()) return;
    float blend = 1;
    // A moving defender is stopped by the zero speed and gets a drawn blend, 3 / 6 = 0.5 for a
    // draw of 3; a standing one keeps blend 1.
    if (m_fChargeSpeed != 0) {
        m_fChargeSpeed = 0;
        blend = static_cast<float>(engine::Random::Range(0, 6)) / 6.f;
    }
    if (m_Animator) {
        m_Animator->SetFloat(ANIM_CELEBRATEBLEND, blend);
        m_Animator->SetTrigger(ANIM_CELEBRATE);
    }
    if (m_bCharger) Deactivate();
}

void cDefender::Deactivate() {
    SetEnabled(false);
    SetCollider(false);
    if (!m_bCharger) return;
    if (m_OnFirePFX) m_OnFirePFX->SetActive(false);
    if (m_AudioSource) m_AudioSource->Stop();
}

void cDefender::DefenderUpdate() {
    if (!gameObject().activeInHierarchy() || !IsLive() || m_fChargeSpeed == 0) return;
    // At speed 12 a frame of 0.02 seconds lowers z by 0.24.
    m_Position.z -= m_fChargeSpeed * engine::Time::deltaTime();
    transform().localPosition = m_Position;
}

float cDefender::TackledBlend(float direction) {
    const bool second = engine::Random::value() > 0.5f;
    if (direction <= 0) return second ? 0.66f : 0.5f;
    return second ? 1.f : 0.83f;
}

void cDefender::Awake() {
    m_Transform = &transform();
    m_bCharger = gameObject().CompareTag("Charger");
    m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    m_Collider = gameObject().GetComponentInChildren<engine::Collider>(true);
    if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
        // The result is dropped: the call is made for its effect on the renderer, and the material
        // kept is the one the renderer holds afterwards.
        renderer->material();
        m_Material = renderer->sharedMaterial();
    }
    if (m_bCharger) {
        if (m_Material) m_Material->SetFloat("_OnFire", 0.5f);
        m_AudioSource = gameObject().GetComponentInChildren<engine::AudioSource>(true);
    }
    if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->RegisterDefender(*this);
    // Has to follow the lookups above, since it switches off the collider and stops the audio
    // source found there.
    Deactivate();
}

void cDefender::OnEnable() {
    if (m_Animator) m_Animator->SetBool(ANIM_ISDEFENDER, true);
}

void cDefender::OnDestroy() {
    if (Main::ObjectGenerationManager) Main::ObjectGenerationManager->DeregisterDefender(*this);
}

void cDefender::OnTriggerEnter(engine::Collider& other) {
    cDefender* them = other.attachedBody().GetComponent<cDefender>();
    if (!IsLive() || !them || !them->IsLive()) return;
    // Each pair is settled here whichever of the two hears the contact first; the second then finds
    // the loser no longer live.
    if (m_bCharger && them->m_bCharger) return;
    // Only the defender goes down. The charger just gets its bash animation and stays live, so it
    // can run through several.
    if (m_bCharger || them->m_bCharger) {
        cDefender& charger = m_bCharger ? *this : *them;
        cDefender& defender = m_bCharger ? *them : *this;
        defender.Collided(false, 0);
        if (charger.m_Animator) charger.m_Animator->SetTrigger(charger.ANIM_CHARGEBASH);
        return;
    }
    // Between two defenders the one with the lower z falls: at 10 and 14 it is the one at 10. With
    // equal z the other one falls.
    const float ourZ = transform().localPosition.z, theirZ = them->transform().localPosition.z;
    (ourZ < theirZ ? *this : *them).Collided(false, 0);
}

void cDefender::SetCollider(bool enabled) {
    if (m_Collider) m_Collider->SetEnabled(enabled);
}
