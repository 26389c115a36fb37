// This part of the main scene: the skin colour table, the golf cart, the on-fire meter, the title's
// tap router, the tutorial pop-up, the store's models, the stadium and character managers, and the
// player's effects and voice.
#include "game/Scenes/ActorData.h"

#include <string>

#include "game/Gameplay/Character/cCharacterAudio.h"
#include "game/Gameplay/Character/cCharacterEffects.h"
#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Gameplay/Character/cSkinColours.h"
#include "game/Gameplay/Misc/cGolfCart.h"
#include "game/Managers/cCharacterManager.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Scenes/SceneShapes.h"
#include "game/UI/cFTUEPopupScreen.h"
#include "game/UI/cOnFireBar.h"
#include "game/UI/cTapToPlay.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreManager.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using eSound = cAudioManager::eSound;
using eEffect = cCharacterEffects::eEffect;

// A hidden effect object below the player: a burst for `duration` seconds, or a loop.
GameObject& Effect(GameObject& player, const std::string& name, Color color, Vector3 at, Vector3 scale, float duration,
                   bool loop) {
    GameObject& fx = Shape(player, name, PrimitiveType::Sphere, color, at, scale, true);
    auto& particles = fx.AddComponent<engine::ParticleSystem>();
    particles.duration = duration;
    particles.loop = loop;
    fx.SetActive(false);
    return fx;
}

void GolfCart(engine::Scene& scene) {
    GameObject& root = scene.CreateObject("GolfCart");
    // One body, so the cart hears its model's contacts.
    root.AddComponent<engine::Rigidbody>();
    // The root carries the body and the script, while the model below it carries the shapes and
    // the collider, so the script can handle the visible cart apart from its own object.
    GameObject& model = GameObject::Create("GolfCartModel", &root.transform());
    Shape(model, "Cart", PrimitiveType::Cube, {0.95f, 0.95f, 0.95f}, {0, 0.45f, 0}, {1.1f, 0.6f, 1.8f});
    Shape(model, "Roof", PrimitiveType::Cube, {0.1f, 0.45f, 0.2f}, {0, 1.5f, -0.1f}, {1.1f, 0.08f, 1.3f});
    // One wheel at each corner, from the four combinations of the two x and two z offsets.
    for (float x : {-0.55f, 0.55f})
        for (float z : {-0.6f, 0.6f})
            Shape(model, "Wheel", PrimitiveType::Cylinder, {0.08f, 0.08f, 0.08f}, {x, 0.2f, z}, {0.35f, 0.05f, 0.35f});
    auto& collider = model.AddComponent<engine::BoxCollider>();
    // Centre and size together make a box from 0 to 1.2 in height, 1.1 to either side and from
    // -0.9 to 1.5 along z, so it reaches further ahead of the model's origin than behind it.
    collider.center = {0, 0.6f, 0.3f};
    collider.size = {2.2f, 1.2f, 2.4f};
    // Added last, once the body, the shapes and the collider are in place.
    root.AddComponent<cGolfCart>().m_GolfCart = &model;
}

}  // namespace

void RegisterActorTemplates() {
    RegisterCharacterTemplates();
    RegisterStadiumTemplates();
}

void FillSkinColours(cSkinColours& skins) {
    // Assigning replaces the whole table, so filling twice still leaves six entries. The tones run
    // from light to dark.
    skins.m_SkinColours = {
        {{0.96f, 0.8f, 0.69f}, 2}, {{0.87f, 0.68f, 0.52f}, 3}, {{0.74f, 0.53f, 0.38f}, 3},
        {{0.6f, 0.4f, 0.27f}, 3},  {{0.45f, 0.3f, 0.2f}, 3},   {{0.3f, 0.2f, 0.13f}, 2},
    };
}

// Builds the effect objects below the player and hands their addresses to the component, which
// therefore relies on them staying alive as long as it uses them.
void FillPlayerEffects(GameObject& player, cCharacterEffects& effects) {
    // The running trail takes the stadium's ground: grass in the open stadiums, dust and snow in the
    // others. The night stadium has none.
    struct Trail {
        eStadiums stadium;
        Color color;
    };
    // Has one row for each real stadium, leaving out NONE and COUNT. A new stadium needs a row of
    // its own, or the component gets no entry for it.
    const Trail trails[] = {
        {eStadiums::DEFAULT, {0.3f, 0.7f, 0.25f, 0.6f}},     {eStadiums::NFC_NORTH, {0.3f, 0.6f, 0.25f, 0.6f}},
        {eStadiums::NFC_SOUTH, {0.35f, 0.7f, 0.25f, 0.6f}},  {eStadiums::NFC_EAST, {0.3f, 0.65f, 0.3f, 0.6f}},
        {eStadiums::NFC_WEST, {0.6f, 0.5f, 0.3f, 0.6f}},     {eStadiums::SNOWY, {0.95f, 0.97f, 1.f, 0.7f}},
        {eStadiums::APOCALYPTIC, {0.4f, 0.35f, 0.3f, 0.6f}}, {eStadiums::PRO, {0, 0, 0, 0}},
    };
    // Emptied first, like the pools further down, so a repeated call does not leave duplicate
    // entries.
    effects.m_StadiumFX.clear();
    for (const Trail& t : trails) {
        cCharacterEffects::sStadiumFx fx;
        fx.m_Stadium = t.stadium;
        // An alpha of 0 marks a stadium without a trail, as for PRO. Its entry is still added
        // below, with m_Running_FX left at its default, so the list keeps one entry per stadium.
        if (t.color.a > 0)
            fx.m_Running_FX = &Effect(player, "RunningFX", t.color, {0, 0.1f, -0.4f}, {0.5f, 0.15f, 0.8f}, 1, true);
        effects.m_StadiumFX.push_back(fx);
    }
    effects.m_Respawn_FX = &Effect(player, "RespawnFX", {0.6f, 0.9f, 1, 0.5f}, {0, 1, 0}, {2, 2.4f, 2}, 0.6f, false);
    // The two on-fire effects loop because the state has no fixed length here; they run until
    // something switches them off, unlike the respawn and gem bursts.
    effects.m_OnFire_FX = &Effect(player, "OnFireFX", {1, 0.55f, 0.1f, 0.45f}, {0, 1, 0}, {1.3f, 2.2f, 1.3f}, 1, true);
    effects.m_OnFire_Depleting_FX =
        &Effect(player, "OnFireDepletingFX", {1, 0.2f, 0.1f, 0.35f}, {0, 1, 0}, {1.2f, 2, 1.2f}, 1, true);
    effects.m_Gem_FX = &Effect(player, "GemFX", {0.2f, 0.55f, 1, 0.6f}, {0, 1.2f, 0}, {0.8f, 0.8f, 0.8f}, 0.4f, false);
    effects.m_CollisionPool.clear();
    effects.m_StarPool.clear();
    // Four objects of each kind, so that hits or stars following each other faster than a burst of
    // 0.35 or 0.4 seconds can each have their own.
    for (int i = 0; i < 4; ++i) {
        effects.m_CollisionPool.emplace_back(
            &Effect(player, "CollisionFX", {1, 1, 0.85f, 0.6f}, {0, 1, 0.4f}, {1.4f, 1.4f, 1.4f}, 0.35f, false));
        effects.m_StarPool.emplace_back(
            &Effect(player, "StarFX", {1, 0.9f, 0.2f, 0.6f}, {0, 1.2f, 0}, {0.9f, 0.9f, 0.9f}, 0.4f, false));
    }
    // These point at the first object of each pool and not at a fifth one, so playing them also
    // uses that pool member. Calling front() needs the loop above to have added at least one.
    effects.m_Collision_FX = effects.m_CollisionPool.front();
    effects.m_Star_FX = effects.m_StarPool.front();
}

void FillPlayerVoice(cCharacterAudio& audio) {
    // Adds each sound from first to last, both included, by counting through the enumerator
    // values. The bags therefore depend on the order in which eSound is declared: a sound inserted
    // inside a run joins that bag, and a number without a sound in a run would be added too.
    const auto fill = [](cShuffleBag<eSound>& bag, eSound first, eSound last) {
        for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id) bag.Add(static_cast<eSound>(id));
    };
    fill(audio.m_PositiveVO, eSound::VO_POSITIVE_WHOYODADDY_01, eSound::VO_POSITIVE_NOTHISTIME_01);
    fill(audio.m_NegativeVO, eSound::VO_DEATH_GOTTASTAYFOCUSED_01, eSound::VO_DEATH_NOTTHISTIME_01);
    // Goes into the same bag as the death lines above, so the negative voice draws from both runs.
    fill(audio.m_NegativeVO, eSound::VO_NEGATIVE_COMEONEMAN_01, eSound::VO_NEGATIVE_COMEON_01);
    fill(audio.m_GrimholtSFX, eSound::VO_GRIMHOLT_GRIMHOLTDOUBLE_01, eSound::VO_GRIMHOLT_OHYOUGONEATTHIS_01);
    fill(audio.m_HighscoreSFX, eSound::VO_HIGHSCORE_IMFOCUSEDMAN_01, eSound::VO_HIGHSCORE_ITSREDTIME_01);
    fill(audio.m_TitleScreenSFX, eSound::VO_TITLE_DORVANKESHGRIMHOLT_01, eSound::VO_TITLE_TESSILGRIMHOLT_02);
    fill(audio.m_LevelStartSFX, eSound::VO_LEVELSTART_ITSGAMETIME_01, eSound::VO_LEVELSTART_WHOINDAHOUSE_01);
    audio.m_PositiveVOPriorityDelay = 2;
    audio.m_PositiveVODelay = 6;
}

// Runs in a fixed order: templates, then the objects and managers, then the store, and the player
// last. The player itself is not created here and has to be in the scene already.
void AddActorObjects(engine::Scene& scene) {
    // Done first, so the templates are registered by the time the stadium and character managers
    // are filled.
    RegisterActorTemplates();

    FillSkinColours(scene.CreateObject("SkinColours").AddComponent<cSkinColours>());
    GolfCart(scene);
    scene.CreateObject("OnFireBar").AddComponent<cOnFireBar>();
    scene.CreateObject("TapToPlay").AddComponent<cTapToPlay>().m_Pages = {cPage::ePage::TITLE_SCREEN};
    scene.CreateObject("TutorialPopup").AddComponent<cFTUEPopupScreen>();
    FillStadiums(scene.CreateObject("StadiumManager").AddComponent<cStadiumManager>());
    FillRoster(scene.CreateObject("CharacterManager").AddComponent<cCharacterManager>());
    // The store is made with the scene, before the save manager loads, because it starts purchasing on
    // the save manager's one-time start event.
    GameObject& store = scene.CreateObject("VurnStoreManager");
    store.AddComponent<Varnel::Store::cVurnStoreManager>();
    store.AddComponent<Varnel::Store::cVurnStore>();

    // The player is recognised by its cRunningBack component and is looked for among the root
    // objects only; placed below another object it would get neither effects nor voice, and
    // nothing would report it. The new effect objects hang below the player, so they do not add to
    // the roots being walked.
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (!root->GetComponent<cRunningBack>()) continue;
        // Effects and voice are checked separately, so a player with only one of the two
        // components still gets that one filled.
        if (auto* effects = root->GetComponent<cCharacterEffects>()) FillPlayerEffects(*root, *effects);
        if (auto* audio = root->GetComponent<cCharacterAudio>()) FillPlayerVoice(*audio);
    }
}
