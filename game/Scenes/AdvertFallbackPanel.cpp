// The fallback reward's panel over every page, on a canvas of its own sorted above the pages': a
// backdrop that takes the touches beneath it, the countdown and a close control, handed to the
// fallback screen beside the advert manager.
#include "game/Scenes/MainSceneParts.h"
#include "game/Scenes/PageKit.h"
#include "localisation/ScriptLocalization.h"
#include "modules/AdFramework/cAdvertFallbackScreen.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

// Finds the fallback screen by object name and component, so that object must exist before this
// runs; if either lookup fails, nothing is built. The screen gets its pointers last, once the
// whole hierarchy stands.
void AddAdvertFallbackPanel(engine::Scene& scene, engine::Camera& camera) {
    auto* screen = engine::GameObject::Find("AdFrameworkManager");
    auto* fallback = screen ? screen->GetComponent<cAdvertFallbackScreen>() : nullptr;
    if (!fallback) return;
    engine::GameObject& canvas = scene.CreateObject("AdvertFallbackCanvas");
    canvas.AddComponent<engine::RectTransform>();
    auto& surface = canvas.AddComponent<engine::Canvas>();
    surface.renderMode = engine::RenderMode::ScreenSpaceCamera;
    surface.worldCamera = &camera;
    surface.planeDistance = 10;
    surface.sortingOrder = 1;
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    // A match of 0 scales by width alone: a screen 540 pixels wide halves every size whatever its
    // height, so a taller screen gains room instead of larger controls.
    scaler.matchWidthOrHeight = 0;
    engine::GameObject& panel = PageKit::Panel(canvas, "AdvertFallback", {0.02f, 0.03f, 0.08f, 0.95f});
    // The Image lookup is used unchecked, so this relies on Panel having given its object one.
    panel.GetComponent<engine::Image>()->raycastTarget = true;
    auto& countdown = PageKit::Text(panel, "Countdown", "", 64);
    PageKit::Place(countdown.gameObject(), {0.5f, 0.6f}, {0, 0}, {1000, 200});

    engine::GameObject& close = engine::GameObject::Create("Close", &panel.transform());
    close.AddComponent<engine::RectTransform>();
    auto& face = close.AddComponent<engine::Image>();
    face.color = {0.12f, 0.36f, 0.75f, 1};
    auto& control = close.AddComponent<engine::Button>();
    control.targetGraphic = &face;
    PageKit::Text(close, "Caption", ScriptLocalization::UI_Video::FallbackClose(), 48).rectTransform().Stretch();
    // Anchored to the middle of the bottom edge and raised 220 reference units, so the control
    // keeps its distance from the bottom on screens of other heights.
    PageKit::Place(close, {0.5f, 0}, {0, 220}, {420, 140});
    PageKit::OnUILayer(canvas);

    // The panel is not deactivated here; showing and hiding it is left to the screen that receives
    // these pointers.
    fallback->m_Panel = &panel;
    fallback->m_CountdownText = &countdown;
    fallback->m_CloseButton = &control;
}
