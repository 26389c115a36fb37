/*
 * Drives a character model's looks and idle movement. Awake collects the animator, the renderers
 * and the ball that the other methods work on, so they do little before it has run. Update counts
 * one timer down, plays a fidget when it runs out and draws the next wait.
 */
#include "game/Gameplay/Character/cCharacterObject.h"

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace {

bool OnTitle() { return Main::GameManager && Main::GameManager->GetState() == cGameManager::eState::TITLE_SCREEN; }

}  // namespace

void cCharacterObject::SetLocked(bool locked) {
    // Kept as well as drawn, since Update plays no fidgets while the character is locked.
    m_bLocked = locked;
    for (const auto& renderer : m_ObjectRenderers)
        if (renderer) renderer->material().SetFloat("_locked", locked ? 1.f : 0.f);
}

void cCharacterObject::Unlock() {
    SetLocked(false);
    if (m_Animator) m_Animator->SetTrigger(m_UnlockedTrigger);
}

void cCharacterObject::SetBallMaterial(const std::shared_ptr<engine::Material>& material) {
    if (!m_Ball) return;
    for (auto* renderer : m_Ball->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetSharedMaterial(material);
}

bool cCharacterObject::ShouldFidget() const { return m_bInCharacterSelect || OnTitle(); }

void cCharacterObject::Fidget() {
    if (!m_Animator) return;
    // Range leaves out its upper bound, so the draw is 0 to 5; a 3, for example, gives a blend of
    // 0.6.
    const float blend = OnTitle() ? static_cast<float>(engine::Random::Range(0, 6)) / 5.f : 0.f;
    m_Animator->SetFloat(ANIM_FIDGET_BLEND, blend);
    m_Animator->SetTrigger(ANIM_FIDGET);
}

float cCharacterObject::GetFidgetTime() const {
    if (m_bInCharacterSelect) return static_cast<float>(engine::Random::Range(4, 6));
    if (OnTitle()) return static_cast<float>(engine::Random::Range(7, 9));
    return 0;
}

void cCharacterObject::Awake() {
    // The ball is made before the renderer search below, so that its renderers are collected too
    // and follow the locked look.
    if (!m_BallPrefab.empty())
        if (engine::Transform* bone = cObjectPool::FindTransformChild(transform(), "ball_bone"))
            m_Ball = engine::Templates::Instantiate(m_BallPrefab, bone);
    m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        m_ObjectRenderers.emplace_back(renderer);
}

// 1 or 2 seconds, so the first fidget after the model appears comes sooner than the later ones.
void cCharacterObject::OnEnable() { m_fFidgetTimer = static_cast<float>(engine::Random::Range(1, 3)); }

void cCharacterObject::Update() {
    // The timer stands still meanwhile and goes on from the same value afterwards.
    if (!ShouldFidget() || m_bLocked) return;
    m_fFidgetTimer -= engine::Time::deltaTime();
    if (m_fFidgetTimer > 0) return;
    Fidget();
    m_fFidgetTimer = GetFidgetTime();
}
