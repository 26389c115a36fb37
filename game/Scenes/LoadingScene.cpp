// The first scene "Loading": a canvas with the game's name, a "Loading" caption and the progress
// bar that the loading screen fills.
#include "game/Scenes/MainSceneParts.h"
#include "game/Scenes/PageKit.h"
#include "game/UI/cLoadingScreen.h"
#include "localisation/ScriptLocalization.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Slider.h"

void BuildLoadingScene(engine::Scene& scene) {
    using engine::GameObject;
    GameObject& root = scene.CreateObject("LoadingScreen");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // Sizes and offsets below are in units of this portrait reference. On a screen of that shape
    // the 800-wide bar leaves 140 units free on either side.
    scaler.referenceResolution = {1080, 1920};
    PageKit::Panel(root, "Backdrop", {0.05f, 0.08f, 0.16f, 1});
    PageKit::Place(PageKit::Text(root, "Title", ScriptLocalization::App_Name(), 110).gameObject(), {0.5f, 0.6f}, {0, 0},
                   {1000, 200});
    // Caption and bar share the anchor {0.5, 0.3}, so they stay together on other screen shapes.
    // Measured between centres, the caption sits 90 units above the bar; half of each height adds
    // up to 50 + 24 = 74, which leaves a gap of 16.
    PageKit::Place(PageKit::Text(root, "Caption", ScriptLocalization::UI_General::Loading(), 56).gameObject(),
                   {0.5f, 0.3f}, {0, 90}, {800, 100});

    GameObject& bar = GameObject::Create("ProgressBar", &root.transform());
    PageKit::Place(bar, {0.5f, 0.3f}, {0, 0}, {800, 48});
    auto& track = bar.AddComponent<engine::Image>();
    track.color = {0.2f, 0.22f, 0.3f, 1};
    // The fill is a child of the bar, so its rect is measured against the track and follows it
    // when the bar is placed or resized.
    GameObject& fill = GameObject::Create("Fill", &bar.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.Stretch();
    fill.AddComponent<engine::Image>().color = {0.95f, 0.75f, 0.2f, 1};
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.fillRect = &fillRect;
    // The bar shows progress and takes no input, so a touch must not move its value.
    slider.SetInteractable(false);

    // Added last because it needs the address of the finished slider.
    root.AddComponent<cLoadingScreen>().m_ProgressSlider = &slider;
}
