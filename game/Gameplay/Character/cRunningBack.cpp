/*
 * Moves the player through a run: swipes become lane changes, spins and jumps, and Update turns
 * speed and those states into a position each frame. m_Position is the working copy and
 * PlaceAtPosition writes it to the transform, so a change to it shows only after that call. Store
 * events rebuild the model through RecreatePlayer, which ends in ResetPlayer; StartRunning then
 * begins a run from the reset state, while ContinueRunning resumes one where it stopped. The
 * model's animator and material may be missing, so the methods check for them.
 */
#include "game/Gameplay/Character/cRunningBack.h"

#include <algorithm>
#include <cmath>

#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "framework/Runtime/Main.h"
#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cCharacterObject.h"
#include "game/Gameplay/Misc/cGolfCart.h"
#include "game/Gameplay/cCamera.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/RunSummary.h"
#include "game/Managers/TweakablesText.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cInputManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cObjectPool.h"
#include "game/UI/cOnFireBar.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/VurnAppPlugin/VurnApp.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;
using eSound = cAudioManager::eSound;
using eEffect = cCharacterEffects::eEffect;

// The names are hashed once at start-up, so that triggers are fired by number; each string must
// match the animator's parameter name exactly.
const int cRunningBack::Skin = engine::Animator::StringToHash("_skin");
const int cRunningBack::EnableClip = engine::Animator::StringToHash("_Enable_Clip");
const int cRunningBack::ANIM_IDLE = engine::Animator::StringToHash("Idle");
const int cRunningBack::ANIM_SPIN_LEFT = engine::Animator::StringToHash("Spin_Left");
const int cRunningBack::ANIM_SPIN_RIGHT = engine::Animator::StringToHash("Spin_Right");
const int cRunningBack::ANIM_IDLEBLEND = engine::Animator::StringToHash("IdleBlend");
const int cRunningBack::ANIM_RUN = engine::Animator::StringToHash("Run");
const int cRunningBack::ANIM_LANECHANGE_LEFT = engine::Animator::StringToHash("LaneChange_Left");
const int cRunningBack::ANIM_LANECHANGE_RIGHT = engine::Animator::StringToHash("LaneChange_Right");
const int cRunningBack::ANIM_TACKLED = engine::Animator::StringToHash("Tackled");
const int cRunningBack::ANIM_TACKLEDBLEND = engine::Animator::StringToHash("TackledBlend");
const int cRunningBack::ANIM_RESPAWN = engine::Animator::StringToHash("Respawn");
const int cRunningBack::ANIM_ONFIRE_START = engine::Animator::StringToHash("OnFireStart");
const int cRunningBack::ANIM_ONFIRE = engine::Animator::StringToHash("OnFire");
const int cRunningBack::ANIM_CELEBRATE = engine::Animator::StringToHash("Celebrate");
const int cRunningBack::ANIM_CELEBRATEBLEND = engine::Animator::StringToHash("CelebrateBlend");
const int cRunningBack::ANIM_JUMP = engine::Animator::StringToHash("Jump");

namespace {

constexpr float kTitleRotation = 115.f;
constexpr float kLookAheadShare = 0.9f;

// Each sound has an even chance.
void PlayEitherOf(eSound first, eSound second) {
    if (!Main::AudioManager) return;
    Main::AudioManager->TryPlaySound(engine::Random::value() < 0.5f ? first : second);
}

void PlaySound(eSound sound) {
    if (Main::AudioManager) Main::AudioManager->TryPlaySound(sound);
}

// The whole units the player has run up the field in the current run (tutorial runs included).
const bool g_distanceField = RunSummary::Register("distance", [] {
    const cRunningBack* player = Main::GameManager ? Main::GameManager->m_RunningBack.get() : nullptr;
    return nlohmann::ordered_json(player ? player->m_nRoundedZPosition : 0);
});

}  // namespace

// Null without a game manager or a run, so callers check the result before use.
cRunData* cRunningBack::RunData() const { return Main::GameManager ? Main::GameManager->m_RunData.get() : nullptr; }

// ---- lifecycle ----

void cRunningBack::Start() {
    m_Transform = &transform();
    // Takes over where the scene placed the object; later moves start from this copy.
    m_Position = m_Transform->localPosition;
    if (Main::GameManager) {
        Main::GameManager->m_RunningBack = this;
        m_Camera = Main::GameManager->m_Camera;
        m_OnFireBar = Main::GameManager->m_OnFireBar;
    }
    if (m_Camera) m_Camera->m_Target = &gameObject();
    if (Main::InputManager) Main::InputManager->RegisterInputReceiver(this, true);
    m_ObjectGenerationManager = Main::ObjectGenerationManager;
    m_CharacterAudio = gameObject().GetComponent<cCharacterAudio>();
    if (!m_CharacterEffects) m_CharacterEffects = gameObject().GetComponent<cCharacterEffects>();

    // The set held now applies from the first run, network or not; later downloads arrive as events.
    if (cRemoteDataManager::Instance)
        if (cRemoteData* held = cRemoteDataManager::Instance->GetRemoteDataSetWithName(TweakablesText::kDataSetName))
            ApplyTweakables(*held);
    m_RemoteData = cRemoteDataManager::RegisterComponent(
        [this](cRemoteData& data, const std::string& name) { OnRemoteDataProcessed(data, name); },
        TweakablesText::kDataSetName);

    // An empty list gives -1, which keeps Update's level-up check from reaching into the list.
    m_nFinalSpeedLevelIndex = static_cast<std::int32_t>(m_RunningSpeedLevels.size()) - 1;
    // Each level begins at the top speed of the one before, so that a level-up brings no jump in
    // speed. With top speeds of 10, 14 and 18, the second level starts at 10 and the third at 14;
    // the first keeps its own minimum.
    for (std::size_t i = 1; i < m_RunningSpeedLevels.size(); ++i)
        m_RunningSpeedLevels[i].m_fMinSpeed = m_RunningSpeedLevels[i - 1].m_fMaxSpeed;

    if (Main::Characters)
        m_CharacterStore =
            Main::Characters->Subscribe([this](cSingleSelectionCategory::EventType event, const std::string& id) {
                OnCharacterStoreEvent(event, id);
            });
}

void cRunningBack::OnCharacterStoreEvent(cSingleSelectionCategory::EventType event, const std::string& storeItemId) {
    // Being selected already rebuilds the model just as a new selection does; other store events
    // leave it alone.
    if (event != cSingleSelectionCategory::EventType::ALREADY_SELECTED &&
        event != cSingleSelectionCategory::EventType::NEWLY_SELECTED)
        return;
    if (!Main::CharacterManager) return;
    const auto character = Main::CharacterManager->GetCharacterWithSoomlaID(storeItemId);
    RecreatePlayer(character.get());
}

void cRunningBack::RecreatePlayer(const cCharacterManager::cCharacterItem* character) {
    // An unknown character leaves the present model in place.
    if (!character) return;
    if (m_PlayerObject) engine::Destroy(*m_PlayerObject);
    // The references are dropped before the new model is made, so that a failed Instantiate leaves
    // them empty rather than pointing at the destroyed model.
    m_PlayerObject.Reset();
    m_PlayerAnimator.Reset();
    m_PlayerMaterial.reset();
    engine::GameObject* model = engine::Templates::Instantiate(character->m_CharacterPrefab, &transform());
    if (!model) return;
    model->transform().localPosition = {0, 0, 0};
    m_PlayerObject = model;
    SetPlayerRotation(true);
    m_PlayerAnimator = model->GetComponentInChildren<engine::Animator>(true);
    if (auto* renderer = model->GetComponentInChildren<engine::MeshRenderer>(true)) {
        // Called for its effect on the renderer, not its result: it has to come before
        // sharedMaterial(), whose pointer is kept for later changes such as _OnFire.
        renderer->material();
        m_PlayerMaterial = renderer->sharedMaterial();
        m_PlayerMaterial->SetFloat("_Enable_Clip", 0);
        if (m_PlayerMaterial->HasProperty("_skin") && Main::CharacterManager)
            m_PlayerMaterial->SetColor("_skin", Main::CharacterManager->SkinColourForCharacter(character->m_SoomlaID));
    }
    // cCharacterObject::Awake creates m_Ball, so this reaches the ball only if that has run and
    // the model has a ball prefab and bone.
    if (auto* figure = model->GetComponent<cCharacterObject>(); figure && figure->m_Ball)
        if (auto* ball = figure->m_Ball->GetComponentInChildren<engine::MeshRenderer>(true))
            ball->material().SetFloat("_Enable_Clip", 0);
    // The root may itself be the body, so its own name is tested before its children are searched.
    engine::Transform* body = model->name() == "body_dummy"
                                  ? &model->transform()
                                  : cObjectPool::FindTransformChild(model->transform(), "body_dummy");
    if (body) {
        // The collider belongs to the model, so each new model needs its own.
        auto& capsule = body->gameObject().AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 0, 0.25f};
        capsule.radius = 0.25f;
        capsule.height = 1;
        capsule.direction = engine::CapsuleCollider::Direction::Z;
    }
    // ResetPlayer returns at once when the flag is set, and the new animator would then miss its
    // idle trigger and blend.
    m_bPlayerReset = false;
    ResetPlayer(true);
}

// ---- input ----

void cRunningBack::ProcessTapDown(std::int32_t, engine::Vector2) {
    if (m_bInputLocked || m_Running || !Main::GameManager) return;
    // While the player is dying, a tap cuts the wait short and goes straight to the continue
    // screen.
    if (Main::GameManager->m_State != cGameManager::eState::DYING) return;
    if (Main::VurnApp) Main::VurnApp->EnableScreenEdgeProtection(false);
    Main::GameManager->StartState(cGameManager::eState::CONTINUE_SCREEN);
}

void cRunningBack::ProcessTapUp(std::int32_t, engine::Vector2, engine::Vector2 end) { OnFingerTap.Raise(end); }

void cRunningBack::ProcessSwipe(std::int32_t, engine::Vector2 start, engine::Vector2 end) {
    // Raised before the checks, so listeners hear swipes even while input is locked or the player
    // stands still.
    OnFingerSwipe.Raise(start, end);
    if (m_bInputLocked || !m_Running) return;
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // The longer axis decides: dx -40 with dy 25 is a move to the left. A tie counts as vertical,
    // and the sign of dy is not looked at, so up and down both jump.
    if (std::abs(dx) > std::abs(dy)) {
        const std::int32_t direction = dx < 0 ? -1 : 1;
        if (IsSettled()) {
            LaneShift(direction);
            // A fresh move replaces an older waiting one, which would otherwise follow it.
            m_nStackedInput = 0;
        } else {
            // One swipe can wait, and a later one overwrites it; Update plays it once the player
            // has settled.
            m_nStackedInput = direction;
        }
    } else if (!m_bJumping && !m_bSpinning) {
        Jump();
    }
}

// Moves or stacks like a sideways swipe, but without the checks for locked input and for running.
void cRunningBack::InputRegistered(std::int32_t direction) {
    if (IsSettled()) LaneShift(direction);
    else m_nStackedInput = direction;
}

void cRunningBack::TriggerAnim(int id) {
    if (m_PlayerAnimator) m_PlayerAnimator->SetTrigger(id);
}

void cRunningBack::LaneShift(std::int32_t direction) {
    // Lanes are 0 and 1, and direction is -1 for left or 1 for right. From lane 0, a 1 moves to
    // lane 1, while a -1 points off the field and becomes a spin that leaves the target lane as it
    // is.
    const bool towardsOtherLane = (direction == -1 && m_nTargetLane == 1) || (direction == 1 && m_nTargetLane == 0);
    const bool towardsEdge = (direction == -1 && m_nTargetLane == 0) || (direction == 1 && m_nTargetLane == 1);
    if (towardsOtherLane) {
        m_nTargetLane += direction;
        TriggerAnim(direction == 1 ? ANIM_LANECHANGE_RIGHT : ANIM_LANECHANGE_LEFT);
        PlayEitherOf(eSound::SFX_SWITCHLANE_01, eSound::SFX_SWITCHLANE_02);
    } else if (towardsEdge) {
        m_bSpinning = true;
        m_bSpinningLeft = direction == -1;
        TriggerAnim(m_bSpinningLeft ? ANIM_SPIN_LEFT : ANIM_SPIN_RIGHT);
        m_fSpinCurveValue = 0;
        if (cRunData* run = RunData()) run->AddSpin();
        // Ends what is left of the previous spin's window, so that the new spin opens its own only
        // past m_fCurveReturnPoint.
        m_StoppedSpinningInvinsibleTimer = -1;
        PlayEitherOf(eSound::SFX_SPIN_01, eSound::SFX_SPIN_02);
    }
}

void cRunningBack::Jump() {
    m_bJumping = true;
    m_JumpTimer = 0;
    TriggerAnim(ANIM_JUMP);
    PlayEitherOf(eSound::SFX_SWITCHLANE_01, eSound::SFX_SWITCHLANE_02);
}

bool cRunningBack::IsKnockoutWindowOpen() const {
    // Open on the way back from a spin and for a short time after it; the outward part of the spin
    // does not count.
    return (m_bSpinning && m_fSpinCurveValue > m_fCurveReturnPoint) || m_StoppedSpinningInvinsibleTimer > 0;
}

// ---- the frame ----

bool cRunningBack::GolfCartRiding() const {
    return Main::GameManager && Main::GameManager->m_GolfCart && Main::GameManager->m_GolfCart->IsRiding();
}

float cRunningBack::LookAheadDistance() const {
    // Fire takes precedence over the cart. At speed 10 with the timer at 5, the result is 10 * 5 *
    // 0.9 = 45 units.
    if (m_bOnFire && m_OnFireBar) return m_fRunningSpeed * m_OnFireBar->GetTimer() * kLookAheadShare;
    if (GolfCartRiding()) return m_fRunningSpeed * (Main::GameManager->m_GolfCart->GetTimer() * kLookAheadShare);
    return 0;
}

void cRunningBack::PlaceAtPosition() {
    if (m_Transform) m_Transform->localPosition = m_Position;
}

void cRunningBack::Update() {
    const float dt = engine::Time::deltaTime();
    if (!m_Running) {
        // The jump is timed even after running stops, because IsDead answers false until it is
        // over.
        if (m_bJumping) {
            m_JumpTimer += dt;
            if (m_JumpTimer >= m_fJumpDuration) m_bJumping = false;
        }
        return;
    }
    // The height is read back each frame because PlaceAtPosition writes the whole vector and would
    // otherwise undo a height set on the transform since then.
    if (m_Transform) m_Position.y = m_Transform->localPosition.y;

    if (m_nStackedInput != 0 && !m_bSpinning && IsSettled()) {
        const std::int32_t stacked = m_nStackedInput;
        // Cleared before the move, so that one swipe gives one move.
        m_nStackedInput = 0;
        LaneShift(stacked);
    }

    if (!m_RunningSpeedLevels.empty()) {
        const std::size_t index = static_cast<std::size_t>(
            std::clamp(m_nCurrentSpeedLevel, 0, static_cast<std::int32_t>(m_RunningSpeedLevels.size()) - 1));
        const sSpeedLevel& level = m_RunningSpeedLevels[index];
        if (m_bRecoveringSpeed) {
            m_fTimeInCurrentSpeedLevel += dt;
            // After a continue, speed climbs from zero over m_fRecoveringSpeedTime. The time is
            // not reset at the end, so the level's own climb goes on from there: 2 s of recovery
            // in a 10 s level carries on at about a fifth of the way.
            m_fRunningSpeed = level.GetSpeedFromZero(m_fTimeInCurrentSpeedLevel / m_fRecoveringSpeedTime);
            if (m_fTimeInCurrentSpeedLevel >= m_fRecoveringSpeedTime) m_bRecoveringSpeed = false;
        } else if (m_fTimeInCurrentSpeedLevel < level.m_fTimeToMaxSpeed) {
            m_fTimeInCurrentSpeedLevel += dt;
            m_fRunningSpeed = level.GetSpeed(m_fTimeInCurrentSpeedLevel / level.m_fTimeToMaxSpeed);
        }
    }

    float forward = m_fRunningSpeed * dt;
    // Applied once even if fire and cart coincide, and to this step only, so m_fRunningSpeed stays
    // the plain speed. Speed 10, a 0.02 s frame and a multiplier of 1.5 give 0.3 units instead of
    // 0.2.
    if (m_bOnFire || GolfCartRiding()) forward *= m_fOnFireSpeedMultiplier;
    m_Position.z += forward;

    // The lane number is also its x coordinate: lanes lie at 0 and 1.
    const float lane = static_cast<float>(m_nTargetLane);
    const float xBefore = m_Position.x;
    // A jump comes first: x holds still until it ends, and a lane change or spin begun meanwhile
    // plays out afterwards.
    if (m_bJumping) {
        m_JumpTimer += dt;
        if (m_JumpTimer >= m_fJumpDuration) m_bJumping = false;
    } else if (m_bSpinning) {
        m_fSpinCurveValue += dt / m_fSpinTime;
        // The curve value goes from 0 to 1 in m_fSpinTime, and the result is the distance from the
        // lane. Lane 1 swings right and lane 0 left: an offset of 0.4 puts x at 1.4 or at -0.4.
        m_fSpinCurveEval = m_SpinCurve.Evaluate(m_fSpinCurveValue) * m_fSpinDistance;
        m_fSpinX = m_nTargetLane == 1 ? m_fSpinCurveEval : -m_fSpinCurveEval;
        // The spin ends on an exact 0, so the curve has to finish at 0 and must not touch it on
        // the way. x then lands back on the lane in this same frame.
        if (m_fSpinCurveEval == 0) {
            m_bSpinning = false;
            m_StoppedSpinningInvinsibleTimer = m_StoppedSpinningInvinsibleTime;
            if (m_CharacterAudio) m_CharacterAudio->TryPlayPositiveVO(false, false);
        }
        m_Position.x = lane + m_fSpinX;
    } else {
        const float d = lane - m_Position.x;
        if (d != 0) {
            // The lanes are one unit apart, so a full change takes m_fLaneSwapTime: with 0.1 s and
            // 0.02 s frames, each step is 0.2 and five are needed. The clamp shortens the last
            // step so that it does not overshoot.
            const float reach = dt / m_fLaneSwapTime;
            m_Position.x += std::clamp(d, -reach, reach);
        }
    }
    // The distance covered in this frame, not per second.
    m_Velocity = {m_Position.x - xBefore, 0, forward};
    PlaceAtPosition();

    // Spawning is tried when the whole unit changes, not each frame: 12.3 to 12.9 does nothing,
    // and 12.9 to 14.1 makes one call, with 14.
    const auto whole = static_cast<std::int32_t>(m_Position.z);
    if (whole != m_nRoundedZPosition) {
        m_nRoundedZPosition = whole;
        if (m_ObjectGenerationManager) m_ObjectGenerationManager->TrySpawnSet(whole, LookAheadDistance());
    }

    // Recovery and the level's climb share one timer, so a level-up waits until recovery is over.
    // At most one level is gained per frame, and the final index keeps the next level inside the
    // list.
    if (!m_bRecoveringSpeed && m_nCurrentSpeedLevel < m_nFinalSpeedLevelIndex) {
        const cRunData* run = RunData();
        const sSpeedLevel& next = m_RunningSpeedLevels[static_cast<std::size_t>(m_nCurrentSpeedLevel + 1)];
        if (run && run->m_nRunTotalDistance >= next.m_nLevelStartDistance) {
            ++m_nCurrentSpeedLevel;
            m_fTimeInCurrentSpeedLevel = 0;
        }
    }

    // Runs in the same frame that ends a spin. A window of 0.1 s at 0.04 s a frame reads 0.06,
    // 0.02, then -0.02, where it closes and the countdown stops.
    if (m_StoppedSpinningInvinsibleTimer >= 0) m_StoppedSpinningInvinsibleTimer -= dt;
}

// ---- resets and runs ----

void cRunningBack::SetPlayerRotation(bool title) {
    if (m_PlayerObject)
        m_PlayerObject->transform().localRotation = engine::Quaternion::Euler(0, title ? kTitleRotation : 0.f, 0);
}

void cRunningBack::ResetPlayer(bool titleScreen) {
    // Repeated resets do nothing until StartRunning or RecreatePlayer clears the flag.
    if (m_bPlayerReset) return;
    // Range leaves out the 2, so a run draws lane 0 or 1. x starts at 0 in both cases, and Update
    // slides over to lane 1 once the player runs.
    m_nTargetLane = titleScreen ? 0 : engine::Random::Range(0, 2);
    if (m_Transform) m_Position.y = m_Transform->localPosition.y;
    m_Position.x = 0;
    m_Position.z = 0;
    PlaceAtPosition();
    m_nRoundedZPosition = 0;
    m_fRunningSpeed = 0;
    m_nCurrentSpeedLevel = 0;
    m_fTimeInCurrentSpeedLevel = 0;
    // A tackle during the climb back after a continue must not carry the climb into the next run.
    m_bRecoveringSpeed = false;
    m_bSpinning = false;
    m_fSpinX = 0;
    if (m_CharacterEffects) m_CharacterEffects->StopAllEffects();
    if (m_OnFireBar) m_OnFireBar->ResetBar();
    if (m_ObjectGenerationManager) m_ObjectGenerationManager->m_bUseOnFireRates = false;
    TriggerAnim(ANIM_IDLE);
    if (m_PlayerAnimator) m_PlayerAnimator->SetFloat(ANIM_IDLEBLEND, 0);
    m_bPlayerReset = true;
}

void cRunningBack::StartRunning() {
    m_Running = true;
    // Lets the next ResetPlayer through. Speed and level are not touched here; their starting
    // values come from the last reset.
    m_bPlayerReset = false;
    TriggerAnim(ANIM_RUN);
    SetPlayerRotation(false);
    if (m_CharacterEffects) m_CharacterEffects->PlayEffect(eEffect::RUNNING);
    if (m_CharacterAudio) m_CharacterAudio->TryPlayLevelStartSFX();
}

// Keeps the distance run, the speed level and the target lane; just the speed starts again from
// zero.
void cRunningBack::ContinueRunning() {
    m_fRunningSpeed = 0;
    m_Running = true;
    m_fTimeInCurrentSpeedLevel = 0;
    m_bRecoveringSpeed = true;
    // A spin or lane change may have been cut off midway, so x is put straight onto the target
    // lane.
    m_Position.x = static_cast<float>(m_nTargetLane);
    PlaceAtPosition();
    m_bSpinning = false;
    m_fSpinX = 0;
    TriggerAnim(ANIM_RESPAWN);
    if (m_CharacterEffects) {
        m_CharacterEffects->PlayEffect(eEffect::RESPAWN);
        m_CharacterEffects->PlayEffect(eEffect::RUNNING);
    }
    PlaySound(eSound::SFX_RESURRECTION);
}

// ---- the tackle's end and the on-fire look ----

bool cRunningBack::IsDead() const {
    // The jump has to finish first; Update ends it even when the player is not running.
    if (m_bJumping || !m_PlayerAnimator) return false;
    // The tackled state's own time: a looping run state has long passed 1 before the tackle plays.
    const engine::AnimatorStateInfo state = m_PlayerAnimator->GetCurrentAnimatorStateInfo(0);
    return state.IsName("Tackled") && state.normalizedTime >= 1;
}

void cRunningBack::SetOnFire(bool onFire) {
    if (onFire && m_CharacterAudio) m_CharacterAudio->TryPlayGrimholtSFX();
    // SetOnFire(false) may come when nothing burns; the old value keeps the end sound for a fire
    // that really went out.
    const bool wasOnFire = m_bOnFire;
    m_bOnFire = onFire;
    SetOnFireMaterial(onFire ? 1 : 0);
    if (onFire) {
        transform().localScale = m_OnFireScale;
        TriggerAnim(ANIM_ONFIRE_START);
        if (m_PlayerAnimator) m_PlayerAnimator->SetBool(ANIM_ONFIRE, true);
        if (m_CharacterEffects) m_CharacterEffects->PlayEffect(eEffect::ON_FIRE);
        return;
    }
    transform().localScale = m_NormalScale;
    if (m_PlayerAnimator) m_PlayerAnimator->SetBool(ANIM_ONFIRE, false);
    if (m_CharacterEffects) {
        // Either look may be showing, since the depleting one replaces the full one, so both are
        // stopped.
        m_CharacterEffects->StopEffect(eEffect::ON_FIRE);
        m_CharacterEffects->StopEffect(eEffect::ON_FIRE_DEPLETING);
    }
    if (wasOnFire) PlaySound(eSound::SFX_ONFIRE_END);
}

void cRunningBack::SetOnFireMaterial(std::int32_t value) {
    // Remembered even without a material, so that ToggleOnfireMaterial knows which way to flip.
    m_nOnFireMatValue = value;
    if (m_PlayerMaterial) m_PlayerMaterial->SetFloat("_OnFire", static_cast<float>(value));
}

// Flips the look alone; m_bOnFire, and with it the extra speed, stays as it is.
void cRunningBack::ToggleOnfireMaterial() { SetOnFireMaterial(m_nOnFireMatValue == 0 ? 1 : 0); }

void cRunningBack::GolfCartDismount() {
    m_bInputLocked = false;
    if (m_CharacterEffects) m_CharacterEffects->PlayEffect(eEffect::RUNNING);
    TriggerAnim(ANIM_RUN);
    // This is the capsule on the player's own object, not the one RecreatePlayer adds to the
    // model's body.
    if (auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    m_Position.y = 0;
    // Must follow at once: the next running Update reads the height back from the transform and
    // would lose the 0.
    PlaceAtPosition();
}
