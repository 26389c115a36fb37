// The stadium list as set on the stadium manager, and the templates each stadium brings besides the
// field objects: its camera rig (the run camera with its curves, the light and the far stands that
// travel with the camera) and the objects at the start of the field. The field tiles, defenders and
// chargers are the field's own templates for every stadium; the stadiums differ in sky, light, end
// zone, stands and running sound.
#include <memory>
#include <string>

#include "game/Gameplay/cCamera.h"
#include "game/Managers/cStadiumManager.h"
#include "game/Scenes/ActorData.h"
#include "game/Scenes/FieldData.h"
#include "game/Scenes/SceneShapes.h"
#include "modules/Helpers/cDisableOnQuality.h"
#include "modules/Helpers/cGlobalData.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Skybox.h"
#include "render/CameraRenderData.h"
#include "render/ShadowFrustumProxy.h"

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using eSound = cAudioManager::eSound;

struct StadiumLook {
    const char* id;
    eStadiums type;
    const char* name;  // the catalogue's name
    Color sky, endZone, stands, light;
    eSound running;
};

// In catalogue order, which is also the order of eStadiums.
constexpr StadiumLook kStadiums[] = {
    {"kvr_default_stadium",
     eStadiums::DEFAULT,
     "Default",
     {0.45f, 0.65f, 0.9f},
     {0.1f, 0.25f, 0.6f},
     {0.35f, 0.35f, 0.4f},
     {1, 0.97f, 0.9f},
     eSound::SFX_PLAYERRUNNING_GRASS},
    {"kvr_zdqnorth",
     eStadiums::NFC_NORTH,
     "Zdqnorth",
     {0.55f, 0.6f, 0.7f},
     {0.35f, 0.2f, 0.05f},
     {0.3f, 0.3f, 0.32f},
     {0.9f, 0.92f, 1},
     eSound::SFX_PLAYERRUNNING_GRASS},
    {"kvr_zdqsouth",
     eStadiums::NFC_SOUTH,
     "Zdqsouth",
     {0.95f, 0.7f, 0.45f},
     {0.6f, 0.1f, 0.1f},
     {0.42f, 0.36f, 0.3f},
     {1, 0.9f, 0.75f},
     eSound::SFX_PLAYERRUNNING_GRASS},
    {"kvr_zdqeast",
     eStadiums::NFC_EAST,
     "Zdqeast",
     {0.5f, 0.7f, 0.95f},
     {0.05f, 0.15f, 0.45f},
     {0.3f, 0.32f, 0.4f},
     {1, 1, 1},
     eSound::SFX_PLAYERRUNNING_GRASS},
    {"kvr_zdqwest",
     eStadiums::NFC_WEST,
     "Zdqwest",
     {0.9f, 0.55f, 0.35f},
     {0.75f, 0.55f, 0.1f},
     {0.4f, 0.3f, 0.25f},
     {1, 0.85f, 0.7f},
     eSound::SFX_PLAYERRUNNING_GRASS},
    {"kvr_zdqpro",
     eStadiums::PRO,
     "Zdqcollege",
     {0.15f, 0.15f, 0.3f},
     {0.45f, 0.1f, 0.5f},
     {0.2f, 0.2f, 0.25f},
     {0.85f, 0.85f, 1},
     eSound::SFX_PLAYERRUNNING_HARD},
    {"kvr_snowy",
     eStadiums::SNOWY,
     "Zdqsnowy",
     {0.8f, 0.85f, 0.92f},
     {0.85f, 0.9f, 0.95f},
     {0.55f, 0.6f, 0.65f},
     {0.9f, 0.95f, 1},
     eSound::SFX_PLAYERRUNNING_HARD},
    {"kvr_apocalypse",
     eStadiums::APOCALYPTIC,
     "Apocalypse",
     {0.35f, 0.22f, 0.15f},
     {0.25f, 0.2f, 0.15f},
     {0.2f, 0.17f, 0.15f},
     {1, 0.6f, 0.4f},
     eSound::SFX_PLAYERRUNNING_HARD},
};

// From in front of the player, looking back at him on the title, round behind him for the run.
// The stands cost the most to draw: below HIGH they neither cast nor take shadows, and on LOW they
// draw unlit. Templates wake their components once built, so the settings are in place by then.
cDisableOnQuality& LightenBelowHigh(GameObject& stand) {
    auto& lighten = stand.AddComponent<cDisableOnQuality>();
    lighten.m_ShaderToSwap = "Unlit";
    lighten.m_bDisableShadowsOnLowEnd = true;
    return lighten;
}

void SetRunCurves(cCamera& camera, float originalRotationX) {
    camera.m_Offset = {0.5f, 3.2f, -5.5f};
    camera.m_RunIntroAnimCurve_X = AnimationCurve::EaseInOut(0, 2.5f, 1, 0);
    camera.m_RunIntroAnimCurve_Y = AnimationCurve::EaseInOut(0, -1.6f, 1, 0);
    camera.m_RunIntroAnimCurve_Z = AnimationCurve::EaseInOut(0, 9.f, 1, 0);
    camera.m_RunIntroAnimRotationCurve_X = AnimationCurve::EaseInOut(0, 6, 1, originalRotationX);
    camera.m_RunIntroAnimRotationCurve_Y = AnimationCurve::EaseInOut(0, 200, 1, 0);
    camera.m_RunIntroAnimRotationCurve_Z = AnimationCurve::Constant(0, 1, 0);
    // Down and in onto the tackle.
    camera.m_PlayerDyingAnimCurve_Z = AnimationCurve::EaseInOut(0, 0, 1, 3);
    camera.m_PlayerDyingAnimCurve_Y = AnimationCurve::EaseInOut(0, 0, 1, -1.5f);
    camera.m_PlayerDyingAnimRotationCurve_X = AnimationCurve::EaseInOut(0, 0, 1, 12);
}

void CameraRig(GameObject& rig, const StadiumLook& look) {
    constexpr float kRotationX = 15;
    GameObject& sun = GameObject::Create("Sun", &rig.transform());
    sun.transform().localRotation = engine::Quaternion::Euler(50, -30, 0);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = look.light;
    light.shadows = true;

    GameObject& view = GameObject::Create("RunCamera", &rig.transform());
    view.SetTag("MainCamera");
    view.transform().localRotation = engine::Quaternion::Euler(kRotationX, 0, 0);
    auto& lens = view.AddComponent<engine::Camera>();
    lens.backgroundColor = look.sky;
    lens.fieldOfView = 55;
    lens.farClipPlane = 250;
    // The interface has a camera of its own.
    lens.cullingMask &= ~(1 << cGlobalData::Layer_UI());
    // A gradient sky, drawn by the opaque pass before the field rather than in a pass of its own.
    lens.clearFlags = engine::CameraClearFlags::Skybox;
    lens.renderPostProcessing = true;
    auto sky = std::make_shared<engine::Material>();
    sky->SetColor("_TopColor", look.sky);
    sky->SetColor("_BottomColor", {look.sky.r + (1 - look.sky.r) * 0.55f, look.sky.g + (1 - look.sky.g) * 0.55f,
                                   look.sky.b + (1 - look.sky.b) * 0.55f, 1});
    view.AddComponent<engine::Skybox>().material = std::move(sky);
    view.AddComponent<CameraRenderData>().m_PreOpaqueSkybox = true;

    // The shadows fit a box around the running back: the camera follows the player at a fixed
    // offset, so a box at the player's place below the camera follows the player too.
    GameObject& volume = GameObject::Create("PlayerShadowVolume", &view.transform());
    volume.transform().localPosition = {-0.5f, -0.8f, 5.9f};
    volume.transform().localScale = {4, 4, 12};
    auto& proxy = volume.AddComponent<ShadowFrustumProxy>();
    proxy.m_Camera = &lens;
    proxy.m_Light = &light;
    proxy.m_Shape = ShadowFrustumProxy::ProxyType::CUBOID;

    GameObject& props = GameObject::Create("DistanceProps", &view.transform());
    props.transform().localPosition = {0, -2, 90};
    LightenBelowHigh(Shape(props, "FarStand", PrimitiveType::Cube, look.stands, {0, 6, 0}, {60, 14, 4}));
    LightenBelowHigh(Shape(props, "FarStandRoof", PrimitiveType::Cube, look.endZone, {0, 13.5f, 0}, {62, 1, 5}))
        .m_bDisableOnLow = true;

    auto& camera = view.AddComponent<cCamera>();
    camera.m_DistanceProps = &props;
    SetRunCurves(camera, kRotationX);
}

void StartObjects(GameObject& root, const StadiumLook& look) {
    Shape(root, "EndZone", PrimitiveType::Cube, look.endZone, {0.5f, -0.01f, -5}, {9, 0.02f, 10});
    Shape(root, "GoalLine", PrimitiveType::Cube, {0.95f, 0.95f, 0.92f}, {0.5f, 0.005f, 0}, {9, 0.01f, 0.2f});
    Shape(root, "GoalPost", PrimitiveType::Cylinder, {0.95f, 0.85f, 0.2f}, {0.5f, 1.5f, -10}, {0.15f, 1.5f, 0.15f});
    Shape(root, "CrossBar", PrimitiveType::Cube, {0.95f, 0.85f, 0.2f}, {0.5f, 3, -10}, {4, 0.12f, 0.12f});
    for (float x : {-7.f, 8.f})
        LightenBelowHigh(Shape(root, "Stand", PrimitiveType::Cube, look.stands, {x, 2, 20}, {3, 4, 60}));
}

void Scoreboard(GameObject& root) {
    root.transform().localPosition = {0.5f, 7, 30};
    Shape(root, "Board", PrimitiveType::Cube, {0.08f, 0.08f, 0.1f}, {0, 0, 0}, {6, 3, 0.3f});
    GameObject& view = GameObject::Create("ScoreboardCamera", &root.transform());
    view.transform().localPosition = {0, 0, -6};
    auto& lens = view.AddComponent<engine::Camera>();
    lens.depth = 2;
    lens.rect = {0.7f, 0.75f, 0.28f, 0.22f};
    lens.SetEnabled(false);
}

void FreeGiftBox(GameObject& root) {
    root.transform().localPosition = {2.5f, 0, 3};
    Shape(root, "Box", PrimitiveType::Cube, {0.85f, 0.15f, 0.5f}, {0, 0.35f, 0}, {0.7f, 0.7f, 0.7f});
    Shape(root, "Ribbon", PrimitiveType::Cube, {1, 0.85f, 0.2f}, {0, 0.36f, 0}, {0.72f, 0.72f, 0.12f});
}

}  // namespace

std::string ActorTemplates::CameraRig(const std::string& stadiumId) { return "Stadiums/" + stadiumId + "/CameraRig"; }
std::string ActorTemplates::StartObjects(const std::string& stadiumId) {
    return "Stadiums/" + stadiumId + "/StartObjects";
}

void RegisterStadiumTemplates() {
    for (const StadiumLook& look : kStadiums) {
        engine::Templates::Register(ActorTemplates::CameraRig(look.id),
                                    [&look](GameObject& root) { CameraRig(root, look); });
        engine::Templates::Register(ActorTemplates::StartObjects(look.id),
                                    [&look](GameObject& root) { StartObjects(root, look); });
    }
    engine::Templates::Register(ActorTemplates::kScoreboard, Scoreboard);
    engine::Templates::Register(ActorTemplates::kFreeGiftBox, FreeGiftBox);
}

void FillStadiums(cStadiumManager& stadiums) {
    stadiums.m_Stadiums.clear();
    for (const StadiumLook& look : kStadiums) {
        auto stadium = std::make_shared<cStadiumManager::cStadium>();
        stadium->m_SoomlaID = look.id;
        stadium->m_StadiumType = look.type;
        stadium->m_Name = std::string("Stadiums/") + look.name;
        stadium->m_StadiumImage = std::string("StadiumSelect/") + look.name;
        stadium->m_PlayerRunningSFX = look.running;
        cStadiumManager::cStadiumPrefabs prefabs;
        prefabs.m_ObjectPrefab = FieldTemplates::kFieldTile;
        prefabs.m_DefendersPrefab = FieldTemplates::kDefender;
        prefabs.m_ChargersPrefab = FieldTemplates::kCharger;
        prefabs.m_CameraPrefab = ActorTemplates::CameraRig(look.id);
        prefabs.m_StartObjectsPrefab = ActorTemplates::StartObjects(look.id);
        stadium->m_StadiumPrefabs.push_back(prefabs);
        stadiums.m_Stadiums.push_back(std::move(stadium));
    }
    stadiums.m_StarterStadium = eStadiums::DEFAULT;
    stadiums.m_ScoreboardPrefab = ActorTemplates::kScoreboard;
    stadiums.m_FreeGiftPrefab = ActorTemplates::kFreeGiftBox;
}
