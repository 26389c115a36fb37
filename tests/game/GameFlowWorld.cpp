#include "tests/game/GameFlowWorld.h"

#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/Main.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGemsManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/SaveDataObjects.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/UI/cUIManager.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

namespace gameflow {

GameFlowWorld::GameFlowWorld() {
    engine::Files::SetPersistentDataPath(m_dir.path());
    engine::PlayerPrefs::Close();
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor("com.example.runningback");
    m_world.emplace();

    auto& world = *m_world;
    world.BeginCreationGroup();
    Varnel::SaveData::AddSaveDataComponents(engine::GameObject::Create("SaveDataManager"));
    engine::GameObject::Create("TweakablesManager").AddComponent<cTweakablesManager>();
    engine::GameObject::Create("UIManager").AddComponent<cUIManager>();
    engine::GameObject::Create("DailyChallengeManager").AddComponent<cDailyChallengeManager>();
    engine::GameObject::Create("RateMeManager").AddComponent<cRateMeManager>();
    engine::GameObject::Create("UserNotificationManager").AddComponent<cUserNotificationManager>();
    engine::GameObject::Create("FreeGemsManager").AddComponent<cFreeGemsManager>();
    engine::GameObject::Create("AdFrameworkManager").AddComponent<AdFrameworkManager>();
    world.EndCreationGroup();

    stars.Limit = 85;
    Main::Gems = &gems;
    Main::Stars = &stars;
    Main::NoAds = &noAds;
    // A player who has not run out of runs before the free-gems offer.
    stats().GetSaveData().SetFreeGemsCoreLoopsLeft(10);
}

GameFlowWorld::~GameFlowWorld() {
    m_world.reset();
    engine::PlayerPrefs::Close();
}

cGameManager& GameFlowWorld::Start() {
    engine::GameObject::Create("GameManager").AddComponent<cGameManager>();
    Step();
    return game();
}

void GameFlowWorld::Step(int frames) { m_world->Run(frames); }

cGameManager& GameFlowWorld::game() const { return *Main::GameManager; }
cTweakablesManager& GameFlowWorld::tweakables() const { return *Main::TweakablesManager; }
cUIManager& GameFlowWorld::ui() const { return *Main::UIManager; }
cDailyChallengeManager& GameFlowWorld::challenges() const { return *Main::DailyChallengeManager; }
cRateMeManager& GameFlowWorld::rateMe() const { return *Main::RateMeManager; }
cUserNotificationManager& GameFlowWorld::notifications() const { return *Main::UserNotificationManager; }
cFreeGemsManager& GameFlowWorld::freeGems() const { return *Main::FreeGemsManager; }
AdFrameworkManager& GameFlowWorld::ads() const { return *Main::AdFrameworkManager; }
cSaveDataComponent_Player& GameFlowWorld::player() const { return *Main::SaveDataComponentPlayer; }
cSaveDataComponent_Stats& GameFlowWorld::stats() const { return *Main::SaveDataComponentStats; }

bool GameFlowWorld::PageUp(ePage page) const { return ui().IsPageActive(page); }

const std::vector<std::string>& GameFlowWorld::States() const { return cGameManager::StatesEntered(); }

void GameFlowWorld::Mark() { m_mark = States().size(); }

std::vector<std::string> GameFlowWorld::StatesSinceMark() const {
    return {States().begin() + static_cast<std::ptrdiff_t>(m_mark), States().end()};
}

}  // namespace gameflow
