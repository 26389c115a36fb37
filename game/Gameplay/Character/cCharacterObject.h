// The component on every character model: its locked and unlocked looks, the ball it carries, and
// the idle fidgets it plays on the title and in character selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"

class cCharacterObject : public engine::Component {
public:
    // Every renderer's "_locked" float: 1 locked, 0 unlocked.
    void SetLocked(bool locked);
    // The unlocked look, then the unlock animation.
    void Unlock();
    void SetInCharacterSelect() { m_bInCharacterSelect = true; }
    // The ball's renderers share this material.
    void SetBallMaterial(const std::shared_ptr<engine::Material>& material);
    // In character selection, or the game is on the title.
    bool ShouldFidget() const;
    // A fidget now: "FidgetBlend" (a random fifth on the title, else 0) and the trigger.
    void Fidget();
    // Seconds to the fidget after next: 4 or 5 in selection, 7 or 8 on the title, else 0.
    float GetFidgetTime() const;

    // Creates the ball on the model's "ball_bone"; takes the animator and every renderer.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    std::string m_UnlockedTrigger = "Character_Unlock";
    // Template path of the ball; empty for a character without one.
    std::string m_BallPrefab;
    float m_MainMenuFidgetAnimInterval[2] = {7, 8};
    float m_CharacterSelectFidgetAnimInterval[2] = {4, 5};
    int ANIM_FIDGET = engine::Animator::StringToHash("Fidget");
    int ANIM_FIDGET_BLEND = engine::Animator::StringToHash("FidgetBlend");
    engine::Ref<engine::Animator> m_Animator;
    std::vector<engine::Ref<engine::MeshRenderer>> m_ObjectRenderers;
    engine::Ref<engine::GameObject> m_Ball;
    float m_fFidgetTimer = 0;
    bool m_bLocked = false;
    bool m_bInCharacterSelect = false;
};
