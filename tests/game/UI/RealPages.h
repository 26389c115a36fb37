// The game manager woken together with the main scene's own layouts of a few pages, in the game-flow
// world (its placeholders stand in for every other page): the screens as the game builds them, shown
// and hidden through the page manager.
#pragma once

#include <initializer_list>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "game/Scenes/PageContent.h"
#include "modules/UI/cPage.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "tests/game/GameFlowWorld.h"

namespace realpages {

using ePage = cPage::ePage;

class RealPages {
public:
    // Then one frame: the game manager has entered the title.
    RealPages(gameflow::GameFlowWorld& flow, std::initializer_list<ePage> pages) : m_flow(flow) {
        auto& world = engine::World::Current();
        world.BeginCreationGroup();
        engine::GameObject::Create("GameManager").AddComponent<cGameManager>();
        for (const ePage id : pages) PageContent::Find(id)(engine::GameObject::Create(cPage::PageName(id)));
        world.EndCreationGroup();
        flow.Step();
    }

    // Shown, and its in-transition played out.
    void Show(ePage page) {
        Main::UIManager->ShowPage(page);
        m_flow.Step(30);
    }
    void Hide(ePage page) {
        Main::UIManager->HidePage(page);
        m_flow.Step(30);
    }
    // The component below the page's content, shown or not.
    template <typename T>
    T& Find(ePage page) const {
        return *Main::UIManager->TryGetPage(page)->gameObject().GetComponentInChildren<T>(true);
    }
    // Frames of `dt` seconds each.
    void Run(int frames, float dt) { engine::World::Current().Run(frames, dt); }

private:
    gameflow::GameFlowWorld& m_flow;
};

// The social registry with the one leaderboard "Main", woken in a creation group of its own, for pages
// that post scores or show other players.
class SocialRegistry {
public:
    SocialRegistry() {
        auto& world = engine::World::Current();
        world.BeginCreationGroup();
        m_registry =
            &engine::GameObject::Create("SocialPlay").AddComponent<Kelvane::SocialPlay::AbstractSocialPlayManager>();
        m_registry->m_LeaderboardModes = {{"Main"}};
        world.EndCreationGroup();
    }
    Kelvane::SocialPlay::AbstractSocialPlayManager* operator->() const { return m_registry; }

private:
    Kelvane::SocialPlay::AbstractSocialPlayManager* m_registry = nullptr;
};

}  // namespace realpages
