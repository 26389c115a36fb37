// The player: runs up the field in one of two lanes, changes lane, spins outwards and jumps on
// swipes, speeds up through the tuned speed levels and hands every new whole unit of distance to
// object generation. It is the single receiver of touch input and raises the tap and swipe events
// the title and tutorial screens listen to; its contacts, the tackle and the on-fire look live here too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/Managers/IReceiveInput.h"
#include "game/Managers/cCharacterManager.h"
#include "modules/Store/cSingleSelectionCategory.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class GameObject;
class Material;
class Transform;
}  // namespace engine

class cObjectGenerationManager;
class cCharacterEffects;
class cCharacterAudio;
class cCamera;
class cOnFireBar;
class cRunData;
namespace Kelvane::RemoteData {
class cRemoteData;
}

class cRunningBack : public engine::Component, public IReceiveInput {
public:
    struct sSpeedLevel {
        // Fraction of the acceleration time (0..1) to fraction of the speed gain.
        engine::AnimationCurve m_AccelerationCurve;
        float m_fMinSpeed = 0;
        float m_fMaxSpeed = 0;
        float m_fTimeToMaxSpeed = 0;
        std::int32_t m_nLevelStartDistance = 0;

        float GetSpeed(float t) const {
            return m_fMinSpeed + m_AccelerationCurve.Evaluate(t) * (m_fMaxSpeed - m_fMinSpeed);
        }
        float GetSpeedFromZero(float t) const { return m_AccelerationCurve.Evaluate(t) * m_fMaxSpeed; }
    };

    // Shader property ids.
    static const int Skin;
    static const int EnableClip;
    // Animator parameter ids.
    static const int ANIM_IDLE, ANIM_SPIN_LEFT, ANIM_SPIN_RIGHT, ANIM_IDLEBLEND, ANIM_RUN, ANIM_LANECHANGE_LEFT,
        ANIM_LANECHANGE_RIGHT, ANIM_TACKLED, ANIM_TACKLEDBLEND, ANIM_RESPAWN, ANIM_ONFIRE_START, ANIM_ONFIRE,
        ANIM_CELEBRATE, ANIM_CELEBRATEBLEND, ANIM_JUMP;

    // IReceiveInput: finger 0 only, one at a time; presses and UI presses cancel each other.
    bool AllowMultitouch() override { return false; }
    std::int32_t GetRequiredFingerIndex() override { return 0; }
    bool TouchCancelsUI() override { return true; }
    bool UICancelsTouch() override { return true; }
    float GetMinimumSwipeLength() override { return 20; }
    // While tackled and waiting (not running, state DYING), a press skips to the continue offer.
    void ProcessTapDown(std::int32_t touchID, engine::Vector2 position) override;
    void ProcessTapStay(std::int32_t, engine::Vector2) override {}
    // Raises OnFingerTap; a tap never steers.
    void ProcessTapUp(std::int32_t touchID, engine::Vector2 start, engine::Vector2 end) override;
    // Raises OnFingerSwipe; steers (lane, spin or jump) while running and not locked.
    void ProcessSwipe(std::int32_t touchID, engine::Vector2 start, engine::Vector2 end) override;
    void ProcessTapCancel(std::int32_t, engine::Vector2) override {}

    // A lane input (-1 or +1) from the tutorial pop-up: now when settled in a lane, else stored.
    void InputRegistered(std::int32_t direction);
    // Back to the start of the field (nothing when already reset); the title puts it in lane 0.
    void ResetPlayer(bool titleScreen);
    // The model's turn about y: 115 degrees for the title pose, 0 otherwise.
    void SetPlayerRotation(bool title);
    // A run starts (state PLAYING).
    void StartRunning();
    // A continue after a tackle (state CONTINUE_RUN): from speed 0 back in the lane.
    void ContinueRunning();
    // Replaces the model with the character's template; nothing without a record.
    void RecreatePlayer(const cCharacterManager::cCharacterItem* character);
    // The store's character selection: a selected character becomes the model.
    void OnCharacterStoreEvent(cSingleSelectionCategory::EventType event, const std::string& storeItemId);
    // -1 towards lane 0 / the left edge, +1 towards lane 1 / the right edge.
    void LaneShift(std::int32_t direction);
    void Jump();

    // The tackle has played out: never while a jump runs; else the current animator state on the
    // first layer has reached its end.
    bool IsDead() const;
    void SetOnFire(bool onFire);
    void SetOnFireMaterial(std::int32_t value);
    void ToggleOnfireMaterial();
    // The golf cart's ride has ended.
    void GolfCartDismount();

    // The player is settled in its lane: x equals the target lane exactly.
    bool IsSettled() const { return m_Position.x == static_cast<float>(m_nTargetLane); }
    // The knockout window: on the way back of a spin, or just after one.
    bool IsKnockoutWindowOpen() const;

    bool m_Running = false;
    engine::Transform* m_Transform = nullptr;
    engine::Ref<engine::Animator> m_PlayerAnimator;
    // The model's own material (a copy made for the player).
    std::shared_ptr<engine::Material> m_PlayerMaterial;
    std::vector<sSpeedLevel> m_RunningSpeedLevels;
    engine::AnimationCurve m_DefaultAccelerationCurve;
    std::int32_t m_nFinalSpeedLevelIndex = 0;
    std::int32_t m_nCurrentSpeedLevel = 0;
    float m_fTimeInCurrentSpeedLevel = 0;
    bool m_bRecoveringSpeed = false;
    float m_fRecoveringSpeedTime = 3;
    bool m_bInputLocked = false;
    float m_fRunningSpeed = 1;
    engine::Vector3 m_Velocity;
    engine::Vector3 m_Position;
    bool m_bSpinning = false;
    engine::AnimationCurve m_SpinCurve;
    float m_fCurveReturnPoint = 0.5f;
    float m_fSpinCurveValue = 0;
    float m_fSpinCurveEval = 0;
    float m_fSpinTime = 0.5f;
    float m_fSpinDistance = 2.1f;
    float m_fSpinX = 0;
    bool m_bSpinningLeft = false;
    float m_StoppedSpinningInvinsibleTime = 0.25f;
    float m_StoppedSpinningInvinsibleTimer = 0;
    bool m_bJumping = false;
    float m_fJumpDuration = 1;
    float m_JumpTimer = 0;
    std::int32_t m_nRoundedZPosition = 0;
    engine::Ref<cObjectGenerationManager> m_ObjectGenerationManager;
    std::int32_t m_nTargetLane = 0;
    float m_fLaneSwapTime = 0.1f;
    bool m_bOnFire = false;
    engine::Vector3 m_OnFireScale{1.5f, 1.5f, 1.5f};
    engine::Vector3 m_NormalScale{1, 1, 1};
    float m_fOnFireSpeedMultiplier = 1.4f;
    std::int32_t m_nOnFireMatValue = 0;
    engine::Ref<cCharacterEffects> m_CharacterEffects;
    bool m_bCanMoveGolfCart = false;
    engine::Ref<cCharacterAudio> m_CharacterAudio;
    engine::Ref<cCamera> m_Camera;
    engine::Ref<cOnFireBar> m_OnFireBar;
    engine::Ref<engine::GameObject> m_PlayerObject;
    bool m_bPlayerReset = false;
    engine::Event<engine::Vector2> OnFingerTap;
    engine::Event<engine::Vector2, engine::Vector2> OnFingerSwipe;
    std::int32_t m_nStackedInput = 0;

    // The run data of the game manager, or null.
    cRunData* RunData() const;

    void Start() override;
    void Update() override;

    // Contacts and the tackle, in cRunningBack_Contacts.cpp.
    // What the player touched, told apart by the other body's tag.
    void OnTriggerEnter(engine::Collider& other) override;
    // The tackle by a defender or charger (by its tag); nothing when not running.
    void Die(engine::GameObject* defender, const std::string& tag);
    // Stars picked up in the run, with their counters and feedback.
    void CollectStars(std::int32_t count);

private:
    void OnRemoteDataProcessed(Kelvane::RemoteData::cRemoteData& data, const std::string& name);
    void ApplyTweakables(Kelvane::RemoteData::cRemoteData& data);
    void PlaceAtPosition();
    void TriggerAnim(int id);
    float LookAheadDistance() const;
    bool GolfCartRiding() const;

    engine::Subscription m_CharacterStore;
    engine::Subscription m_RemoteData;
};
