// A portrait screen-space canvas in a fresh world, with helpers to place rectangles and feed
// touches straight to the event system.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIInputModule.h"
#include "platform/engine/World.h"

// The members are initialised in the order they are declared, so `world` exists before the first
// GameObject::Create, which is passed no world. It is also destroyed last, after the references
// into it have gone out of use. Keep it first when adding members.
struct UiFixture : ::testing::Test {
    engine::World world;
    engine::GameObject& canvasObject = engine::GameObject::Create("UI");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::CanvasScaler& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    engine::GameObject& eventObject = engine::GameObject::Create("EventSystem");
    engine::EventSystem& events = eventObject.AddComponent<engine::EventSystem>();
    engine::UIInputModule& module = eventObject.AddComponent<engine::UIInputModule>();

    // The screen and the reference resolution are equal, so both scale ratios are 1 (1080/1080 and
    // 1920/1920) and one canvas unit is one pixel.
    UiFixture() {
        engine::Screen::SetSize(1080, 1920);
        scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, 1920};
    }

    // A rectangle of `size` centred at `centre` (canvas units from the parent's centre).
    engine::RectTransform& Rect(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                                engine::Transform* parent = nullptr) {
        // Without a parent the rectangle hangs directly under the canvas.
        engine::GameObject& o = engine::GameObject::Create(name, parent ? parent : &canvasObject.transform());
        auto& r = o.AddComponent<engine::RectTransform>();
        r.sizeDelta = size;
        r.SetAnchoredPosition(centre);
        return r;
    }
    engine::Image& Panel(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                         engine::Transform* parent = nullptr) {
        return Rect(name, centre, size, parent).gameObject().AddComponent<engine::Image>();
    }

    // Sends one touch per Process call. The default id keeps successive calls on the same finger;
    // pass different ids for several fingers.
    void Touch(engine::TouchPhase phase, engine::Vector2 p, int id = 1) {
        events.Process({engine::Touch{id, p, {}, phase}});
    }
    // Press and release go in as two Process calls with no world step between them.
    void Tap(engine::Vector2 p) {
        Touch(engine::TouchPhase::Began, p);
        Touch(engine::TouchPhase::Ended, p);
    }
};
