// A world with the canvas "UI" and a page manager building pages from templates registered by the
// test: animated ones play the game's page controller, plain ones have none and switch at once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Scenes/PageKit.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cPage.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

struct PagesFixture : ::testing::Test {
    using ePage = cPage::ePage;

    std::optional<engine::World> world{std::in_place};
    cUIManager* manager = nullptr;

    PagesFixture() { engine::Screen::SetSize(1080, 1920); }
    ~PagesFixture() override { world.reset(); }

    // The canvas "UI", 1080 x 1920 matching the width.
    engine::GameObject& AddHolder(const std::string& name = "UI") {
        auto& holder = engine::GameObject::Create(name);
        holder.AddComponent<engine::RectTransform>();
        holder.AddComponent<engine::Canvas>();
        auto& scaler = holder.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, 1920};
        return holder;
    }

    // A page template at "Pages/<name>" with a content child; `extra` adds to the content.
    static std::string AddTemplate(ePage id, bool animated, std::function<void(engine::GameObject&)> extra = {},
                                   const std::string& suffix = "") {
        const std::string path = std::string("Pages/") + cPage::PageName(id) + suffix;
        engine::Templates::Register(path, [=](engine::GameObject& root) {
            engine::GameObject& content =
                animated ? PageKit::MakePage(root, id) : engine::GameObject::Create("Content", &root.transform());
            if (!animated) root.AddComponent<cPage>().m_Page = id;
            if (extra) extra(content);
        });
        return path;
    }

    // A leave-style button in the content.
    static cButton& AddButton(engine::GameObject& content, cButton::eButton id, bool back) {
        return PageKit::Button(content, "Button", id, "Back", back);
    }

    // The manager with this page list, started by one frame.
    cUIManager& Build(std::vector<cUIManager::sPageResource> list) {
        auto& m = engine::GameObject::Create("UIManager").AddComponent<cUIManager>();
        m.m_PageDrawOrder = std::move(list);
        manager = &m;
        world->Run(1);
        return m;
    }

    cPage& Page(ePage id) const { return *manager->TryGetPage(id); }
    // Enough frames at 60 Hz for a 0.25 s transition and the state after it.
    void Settle() { world->Run(30); }
};
