/*
 * Builds the running field in code: templates for the tiles, opponents, pickups and markers, two
 * shared animator controllers, the pool table and the scene objects that use them. AddFieldObjects
 * drives it in order: templates are registered, the generator is created and filled, then the
 * pools, then the player, and last the game manager is pointed at the player. The template
 * functions are callbacks that dress the root they are given. Templates and pools meet only
 * through the FieldTemplates names, so both must use the same key.
 */
#include "game/Scenes/FieldData.h"

#include <string>

#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/Misc/cDefender.h"
#include "game/Gameplay/Misc/cHighScoreMarker.h"
#include "game/Gameplay/Misc/cTrainingDummy.h"
#include "game/Gameplay/cSkittleColour.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cInputManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/Managers/cObjectPooling.h"
#include "game/Rotate.h"
#include "game/Scenes/SceneShapes.h"
#include "modules/Audio/cAudioManager.h"
#include "modules/Audio/cIngameSound.h"
#include "modules/Helpers/cMaterialTimeProperty.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/UIInputModule.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameterType;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The placeholder palette: the opposing team in red, the player's side in its character's colours.
namespace Palette {
constexpr Color Grass{0.22f, 0.55f, 0.2f};
constexpr Color LaneGrass{0.27f, 0.62f, 0.25f};
constexpr Color Chalk{0.95f, 0.95f, 0.92f};
constexpr Color Defender{0.78f, 0.12f, 0.12f};
constexpr Color Helmet{0.95f, 0.85f, 0.2f};
constexpr Color Charger{0.95f, 0.45f, 0.08f};
constexpr Color Fire{1.f, 0.7f, 0.1f, 0.8f};
constexpr Color Gem{0.2f, 0.55f, 1.f};
constexpr Color Star{1.f, 0.88f, 0.15f};
constexpr Color Logo{0.6f, 0.2f, 0.85f};
constexpr Color Cart{0.95f, 0.95f, 0.95f};
constexpr Color CartRoof{0.1f, 0.45f, 0.2f};
constexpr Color Dummy{0.55f, 0.5f, 0.42f};
constexpr Color Marker{1.f, 0.75f, 0.1f, 0.7f};
}  // namespace Palette

// Layers are stacked in tiny height steps so that they do not flicker against each other: the
// grass lies at 1, the lanes reach 1.01 and the chalk 1.015. A plane is 10 units wide before
// scaling, so 0.9 by 1.4 gives 9 by 14, and centring it at z 7 covers 0 to 14.
void FieldTile(GameObject& tile) {
    // The tile's origin is its near edge, one unit below the running surface; it runs 14 units on.
    Shape(tile, "Grass", PrimitiveType::Plane, Palette::Grass, {0, 1, 7}, {0.9f, 1, 1.4f});
    Shape(tile, "Lanes", PrimitiveType::Cube, Palette::LaneGrass, {0, 1.005f, 7}, {2, 0.01f, 14});
    // There is no line at 14: the next tile's line at 0 falls there, which keeps the 3.5 spacing
    // unbroken across the join.
    for (float z : {0.f, 3.5f, 7.f, 10.5f})
        Shape(tile, "YardLine", PrimitiveType::Cube, Palette::Chalk, {0, 1.01f, z}, {9, 0.01f, 0.12f});
    // Each sideline straddles the edge of the grass, from 4.4 to 4.6 on either side.
    for (float x : {-4.5f, 4.5f})
        Shape(tile, "Sideline", PrimitiveType::Cube, Palette::Chalk, {x, 1.01f, 7}, {0.2f, 0.01f, 14});
}

void Player(GameObject& root, Color body) {
    Shape(root, "Body", PrimitiveType::Capsule, body, {0, 0.9f, 0}, {0.7f, 0.9f, 0.7f});
    Shape(root, "Helmet", PrimitiveType::Sphere, Palette::Helmet, {0, 1.85f, 0}, {0.45f, 0.45f, 0.45f});
}

// Both opponents share the figure, animator and collider. The charger flag picks the tag and
// colour and adds the fire and the sound, so a change to the common part affects both.
void DefenderTemplate(GameObject& root, bool charger) {
    root.SetTag(charger ? "Charger" : "Defender");
    Player(root, charger ? Palette::Charger : Palette::Defender);
    root.AddComponent<engine::Animator>().SetController(DefenderAnimatorController());
    auto& collider = root.AddComponent<engine::CapsuleCollider>();
    // Matches the body: from 0 to 1.8 in height and 0.7 across. The helmet reaches about 2.08 and
    // so stands partly outside the collider.
    collider.center = {0, 0.9f, 0};
    collider.radius = 0.35f;
    collider.height = 1.8f;
    auto& defender = root.AddComponent<cDefender>();
    if (charger) {
        GameObject& fire =
            Shape(root, "OnFirePFX", PrimitiveType::Sphere, Palette::Fire, {0, 1.1f, 0.3f}, {1.1f, 1.4f, 1.1f}, true);
        // Starts hidden; the defender component gets the pointer so that it can reach the effect
        // later. Plain defenders have no such object, and their m_OnFirePFX is not set here.
        fire.SetActive(false);
        defender.m_OnFirePFX = &fire;
        // The charge's own looping sound, played while the charger is out and sound is on.
        GameObject& sound = GameObject::Create("ChargerSFX", &root.transform());
        auto& source = sound.AddComponent<engine::AudioSource>();
        source.clip = engine::Resources::LoadAudioClip(std::string("Audio/Sounds/") +
                                                       cAudioManager::SoundName(cAudioManager::eSound::SFX_CHARGER));
        source.loop = true;
        // Creating an instance must not start the loop, or chargers would be heard while still
        // waiting in the pool.
        source.playOnAwake = false;
        sound.AddComponent<cIngameSound>();
    }
}

// The model is centred on the root, so the height above the ground comes from the pool's offset of
// 0.6. The child's name matters: the logo template looks up "Model" to find its renderer.
void Pickup(GameObject& root, const char* tag, PrimitiveType shape, Color color, Vector3 scale) {
    root.SetTag(tag);
    Shape(root, "Model", shape, color, {0, 0, 0}, scale);
    // One radius serves every pickup whatever its model's scale; for a gem, 0.225 in half-width,
    // it reaches well past the visible shape.
    root.AddComponent<engine::SphereCollider>().radius = 0.4f;
}

void GolfCartPickup(GameObject& root) {
    root.SetTag("Golf_Cart");
    Shape(root, "Cart", PrimitiveType::Cube, Palette::Cart, {0, 0.4f, 0}, {0.9f, 0.5f, 1.4f});
    Shape(root, "Roof", PrimitiveType::Cube, Palette::CartRoof, {0, 1.1f, -0.1f}, {0.9f, 0.08f, 1.0f});
    auto& collider = root.AddComponent<engine::BoxCollider>();
    // The box takes the cart's footprint and runs from 0 to 1 in height, so the roof, at 1.06 and
    // above, lies outside it.
    collider.center = {0, 0.5f, 0};
    collider.size = {0.9f, 1, 1.4f};
}

// Only a tag and a box, with nothing drawn. The box spans x from -2.5 to 3.5 and stands 2 units
// high, but is just 0.2 deep along the run.
void FTUEPopupTrigger(GameObject& root) {
    root.SetTag("FTUEPopup");
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.center = {0.5f, 1, 0};
    collider.size = {6, 2, 0.2f};
}

// Unlike the runner and the defenders, each call builds a controller of its own, so dummies do not
// share one.
void TrainingDummy(GameObject& root) {
    root.SetTag("Dummy");
    Shape(root, "Bag", PrimitiveType::Cylinder, Palette::Dummy, {0, 0.8f, 0}, {0.7f, 0.8f, 0.7f});
    auto controller = std::make_shared<engine::AnimatorController>("TrainingDummy");
    controller->AddParameter("Tackled", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("TackledBlend", AnimatorControllerParameterType::Float);
    controller->AddState("Idle", 1, true);
    // With no conditions and an exit time of 1, the dummy goes back to idle by itself after the
    // full 0.8 seconds.
    controller->AddState("Tackled", 0.8f).AddTransition({"Idle", {}, true, 1});
    controller->AddAnyStateTransition({"Tackled", {{AnimatorConditionMode::If, "Tackled"}}});
    root.AddComponent<engine::Animator>().SetController(controller);
    auto& collider = root.AddComponent<engine::CapsuleCollider>();
    collider.center = {0, 0.8f, 0};
    collider.radius = 0.35f;
    collider.height = 1.6f;
    root.AddComponent<cTrainingDummy>();
}

// The flat line and its collider share a width of 9 centred on x 0.5, so both run from -4 to 5.
// The collider rises to 2 so that it meets a runner's body and not just the ground.
void HighScoreMarker(GameObject& root) {
    root.SetTag("HighScoreMarker");
    Shape(root, "Line", PrimitiveType::Cube, Palette::Marker, {0.5f, 0.02f, 0}, {9, 0.02f, 0.4f}, true);
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.center = {0.5f, 1, 0};
    collider.size = {9, 2, 0.4f};
    auto& marker = root.AddComponent<cHighScoreMarker>();
    GameObject& cheer =
        Shape(root, "HighScorePFX", PrimitiveType::Sphere, Palette::Star, {0.5f, 2.5f, 0}, {1, 1, 1}, true);
    // Hidden from the start; the marker component holds the pointer it needs to show it.
    cheer.SetActive(false);
    marker.m_HighScorePFX = &cheer;
}

}  // namespace

// Built on the first call and then shared: each caller gets the same controller, so changing it
// through one pointer changes it for every figure that uses it.
std::shared_ptr<engine::AnimatorController> RunningBackAnimatorController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("RunningBack");
        for (const char* trigger :
             {"Idle", "Spin_Left", "Spin_Right", "Run", "LaneChange_Left", "LaneChange_Right", "Tackled", "Respawn",
              "OnFireStart", "Celebrate", "Jump", "Fidget", "Character_Unlock"})
            c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
        for (const char* blend : {"IdleBlend", "TackledBlend", "CelebrateBlend", "FidgetBlend"})
            c->AddParameter(blend, AnimatorControllerParameterType::Float);
        c->AddParameter("OnFire", AnimatorControllerParameterType::Bool);
        c->AddState("Idle", 2, true);
        c->AddState("Run", 0.6f, true);
        c->AddState("Celebrate", 1.5f, true);
        // One-shots that return to the run when their clip has played.
        struct OneShot {
            const char* name;
            float length;
        };
        // Each element spells out OneShot because a range-for cannot deduce a type from bare
        // nested braces.
        for (const OneShot s :
             {OneShot{"LaneChange_Left", 0.25f}, OneShot{"LaneChange_Right", 0.25f}, OneShot{"Spin_Left", 0.5f},
              OneShot{"Spin_Right", 0.5f}, OneShot{"Respawn", 0.6f}, OneShot{"OnFireStart", 0.4f}})
            c->AddState(s.name, s.length).AddTransition({"Run", {}, true, 1});
        // The menu figures: a fidget on the title and in selection, and the unlock flourish.
        c->AddState("Fidget", 1.5f).AddTransition({"Idle", {}, true, 1});
        // The menu clips fall back to Idle rather than Run, so a figure on show does not start
        // running when its flourish ends.
        c->AddState("Character_Unlock", 1.2f).AddTransition({"Idle", {}, true, 1});
        auto& jump = c->AddState("Jump", 1.f);
        // The event sits near the end of the one-second clip, so a jump cut short before 0.9 plays
        // no landing sound.
        jump.clip.events.push_back({0.9f, "PlayLandSFX", ""});
        jump.AddTransition({"Run", {}, true, 1});
        // No transition of its own leads out of this state: the runner stays down until another
        // trigger, such as Respawn or Idle, is set.
        auto& tackled = c->AddState("Tackled", 1.2f);
        tackled.clip.events.push_back({0.6f, "PlayNegativeVO", ""});
        // One string serves as both the trigger and the target state, so a name in this list must
        // be declared above as a parameter and added as a state.
        for (const char* trigger :
             {"Idle", "Run", "LaneChange_Left", "LaneChange_Right", "Spin_Left", "Spin_Right", "Respawn", "OnFireStart",
              "Jump", "Tackled", "Celebrate", "Fidget", "Character_Unlock"})
            c->AddAnyStateTransition({trigger, {{AnimatorConditionMode::If, trigger}}});
        return c;
    }();
    return controller;
}

// Shared in the same way as the runner's controller, by defenders and chargers alike. Tackled and
// Tackle have no exit of their own and last until another trigger is set.
std::shared_ptr<engine::AnimatorController> DefenderAnimatorController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Defender");
        c->AddParameter("IsDefender", AnimatorControllerParameterType::Bool);
        for (const char* trigger : {"Charge", "Charge_Bash", "Idle", "Run", "Tackled", "Tackle", "Celebrate"})
            c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
        for (const char* blend : {"IdleBlend", "TackledBlend", "TackleBlend", "CelebrateBlend"})
            c->AddParameter(blend, AnimatorControllerParameterType::Float);
        c->AddState("Idle", 2, true);
        c->AddState("Run", 0.6f, true);
        c->AddState("Charge", 0.4f, true);
        // A bash returns to the looping charge and not to Run, so a charger carries on charging
        // after it.
        c->AddState("Charge_Bash", 0.4f).AddTransition({"Charge", {}, true, 1});
        c->AddState("Tackled", 1.f);
        c->AddState("Tackle", 1.f);
        c->AddState("Celebrate", 1.5f, true);
        // Repeats the trigger list above; a new action has to be added to both lists and given a
        // state of the same name.
        for (const char* trigger : {"Charge", "Charge_Bash", "Idle", "Run", "Tackled", "Tackle", "Celebrate"})
            c->AddAnyStateTransition({trigger, {{AnimatorConditionMode::If, trigger}}});
        return c;
    }();
    return controller;
}

void RegisterFieldTemplates() {
    using namespace FieldTemplates;
    engine::Templates::Register(kFieldTile, FieldTile);
    engine::Templates::Register(kDefender, [](GameObject& root) { DefenderTemplate(root, false); });
    engine::Templates::Register(kCharger, [](GameObject& root) { DefenderTemplate(root, true); });
    engine::Templates::Register(kGem, [](GameObject& root) {
        Pickup(root, "Gem", PrimitiveType::Sphere, Palette::Gem, {0.45f, 0.6f, 0.45f});
        root.AddComponent<Rotate>().speed = 90;
        root.AddComponent<cSkittleColour>();
    });
    engine::Templates::Register(kStar, [](GameObject& root) {
        Pickup(root, "Star", PrimitiveType::Sphere, Palette::Star, {0.5f, 0.5f, 0.15f});
        root.AddComponent<Rotate>().speed = 120;
    });
    engine::Templates::Register(kGKLogo, [](GameObject& root) {
        Pickup(root, "GK_Logo", PrimitiveType::Cylinder, Palette::Logo, {0.7f, 0.05f, 0.7f});
        // The logo shimmers through its own copy of the material.
        auto& shimmer = root.AddComponent<cMaterialTimeProperty>();
        // Must follow the Pickup call, which creates the child; neither the child nor its renderer
        // is checked before use.
        shimmer.m_Renderer = root.transform().Find("Model")->gameObject().GetComponent<engine::MeshRenderer>();
        shimmer.m_TimeMax = 2;
    });
    engine::Templates::Register(kGolfCart, GolfCartPickup);
    engine::Templates::Register(kFTUEPopup, FTUEPopupTrigger);
    engine::Templates::Register(kTrainingDummy, TrainingDummy);
    engine::Templates::Register(kHighScoreMarker, HighScoreMarker);
}

// Replaces whatever the pools held, so calling it again does not double the entries. The tiles
// show the margin: 70 units of field need at most six tiles of 14 units, and nine are pooled.
void FillPools(cObjectPooling& pooling) {
    using namespace FieldTemplates;
    struct PoolEntry {
        eObjectTypes type;
        const char* prefab;
        int count;
        // Set to 0.6 for the gem, star and logo, whose models are centred on their roots; the
        // figures and the cart are built upwards from the origin and need no lift.
        float yOffset;
    };
    // Sized for the densest field: 60 units ahead and 10 behind at the shortest gaps.
    const PoolEntry pools[] = {
        {eObjectTypes::FIELD, kFieldTile, 9, 0},
        {eObjectTypes::DEFENDER, kDefender, 48, 0},
        {eObjectTypes::CHARGER, kCharger, 8, 0},
        {eObjectTypes::GEM, kGem, 6, 0.6f},
        {eObjectTypes::STAR, kStar, 12, 0.6f},
        {eObjectTypes::GK_LOGO, kGKLogo, 2, 0.6f},
        {eObjectTypes::GOLF_CART, kGolfCart, 2, 0},
        {eObjectTypes::FTUE_POPUP_TRIGGERS, kFTUEPopup, 3, 0},
        {eObjectTypes::TRAINING_DUMMY, kTrainingDummy, 6, 0},
        {eObjectTypes::HIGHSCORE_MARKER, kHighScoreMarker, 1, 0},
    };
    pooling.m_Pools.clear();
    for (const PoolEntry& p : pools) {
        cObjectPooling::sObjectPoolType entry;
        entry.m_Type = p.type;
        entry.m_Pool.m_Prefab = p.prefab;
        entry.m_Pool.m_nPoolCount = p.count;
        entry.m_Pool.m_YOffset = p.yOffset;
        // The entry is declared afresh on each pass, so moving it out leaves nothing behind that a
        // later pass would use.
        pooling.m_Pools.push_back(std::move(entry));
    }
}

// The object carrying the game manager must already be a root of this scene: the closing loop
// looks at roots only, and without a match the player is silently left unlinked.
void AddFieldObjects(engine::Scene& scene) {
    // The pool entries refer to their prefabs by these keys, so the keys must be registered before
    // a pool makes its first instance.
    RegisterFieldTemplates();

    GameObject& events = scene.CreateObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::UIInputModule>();
    events.AddComponent<cInputManager>();

    // Generation exists before the pools: each pooled defender registers with it when it wakes.
    auto& generation = scene.CreateObject("ObjectGeneration").AddComponent<cObjectGenerationManager>();
    FillObstacleSets(generation);
    FillDifficulties(generation);
    FillTutorial(generation);

    FillPools(scene.CreateObject("ObjectPooling").AddComponent<cObjectPooling>());

    // The player gets physics, audio, effects and control here but no visible shape.
    GameObject& player = scene.CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<engine::Rigidbody>();
    auto& capsule = player.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 0.9f, 0};
    // Slightly slimmer than a defender's 0.35, so side by side the two capsules touch once their
    // centres are within 0.65 of each other.
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    player.AddComponent<cCharacterAudio>();
    auto& effects = player.AddComponent<cCharacterEffects>();
    auto& runningBack = player.AddComponent<cRunningBack>();
    // The effects component is added before the runner so that its address is at hand for this
    // link.
    runningBack.m_CharacterEffects = &effects;
    FillSpeedLevels(runningBack);

    // The game manager's reference to the player, as the editor would have set it.
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* manager = root->GetComponent<cGameManager>()) manager->m_RunningBack = &runningBack;
}
