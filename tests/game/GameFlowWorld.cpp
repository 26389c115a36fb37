/*
 * Builds the world that the game-flow tests run in and gives them short ways to step it and to
 * look at its managers. The constructor points the process-wide file paths at a temporary
 * directory, creates the world, adds the managers in one creation group and then starts the advert
 * library. The game manager is left out until Start, so a test can arrange saves and settings
 * before the first state is entered. The accessors read the pointers in Main, and Mark with
 * StatesSinceMark cuts the list of entered states down to the part a test cares about.
 */
#include "tests/game/GameFlowWorld.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/Runtime/KelvaneMain.h"
#include "framework/Runtime/Main.h"
#include "game/Managers/cDailyChallengeManager.h"
#include "game/Managers/cFreeGemsManager.h"
#include "game/Managers/cFreeGiftManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/Scenes/ChallengeTable.h"
#include "game/Managers/cVideoAdsManager.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/RateMe/cRateMeManager.h"
#include "modules/Save/SaveDataObjects.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "modules/Store/cVurnStore.h"
#include "modules/Store/cVurnStoreManager.h"
#include "modules/UI/cUIManager.h"
#include "modules/UserNotifications/cLocalNotificationRules.h"
#include "modules/UserNotifications/cUserNotificationManager.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "tests/modules/AdFramework/ScriptedAdverts.h"

namespace gameflow {

namespace {

// Every page id as a page without a controller, so each transition completes at once, under a
// canvas "UI" that the manager builds them into.
void AddPages(cUIManager& manager) {
    auto& holder = engine::GameObject::Create("UI");
    holder.AddComponent<engine::RectTransform>();
    holder.AddComponent<engine::Canvas>();
    holder.AddComponent<engine::CanvasScaler>();
    constexpr std::int32_t kIds[] = {CPAGE_PAGES(RB_ENUM_LIST_VALUE)};
    for (const std::int32_t id : kIds) {
        const auto page = static_cast<ePage>(id);
        // NOT_SET is in the list but stands for no page, so it gets neither a template nor a place
        // in the draw order.
        if (page == ePage::NOT_SET) continue;
        const std::string path = std::string("GameFlowWorld/") + cPage::PageName(page);
        // The page is captured by value because the lambda is called when the page is built, after
        // this turn of the loop is over.
        engine::Templates::Register(path, [page](engine::GameObject& root) {
            engine::GameObject::Create("Content", &root.transform());
            root.AddComponent<cPage>().m_Page = page;
        });
        // The path must be the one registered above, since it is how the manager finds the
        // template. Pages are drawn in the order of the macro list.
        manager.m_PageDrawOrder.push_back({page, path});
    }
}

}  // namespace

// The order matters: paths, preferences and the game id are set before the world exists, so that
// nothing created in it sees the values of an earlier test.
GameFlowWorld::GameFlowWorld() {
    engine::Files::SetPersistentDataPath(m_dir.path());
    // The package built beside the executable: the simulated store's products and signing key.
    engine::Files::SetPackagePath(std::filesystem::path(RB_BINARY_DIR) / "content");
    // Preferences are shared by the whole process. Closing them here and in the destructor keeps
    // values held for one world out of the next.
    engine::PlayerPrefs::Close();
    Kelvane::Base::Runtime::KelvaneMain::SetUniqueGameIDFor("com.example.runningback");
    // The world is optional so that it can be created at this point, after the setup above, and
    // destroyed by hand in the destructor.
    m_world.emplace();

    auto& world = *m_world;
    // Grouping the objects lets the save object be created first although the store, created last,
    // must exist before the save loads.
    world.BeginCreationGroup();
    Varnel::SaveData::AddSaveDataComponents(engine::GameObject::Create("SaveDataManager"));
    engine::GameObject::Create("TweakablesManager").AddComponent<cTweakablesManager>();
    // The pages are listed before the group ends, so the manager has its full draw order when it
    // begins to work.
    AddPages(engine::GameObject::Create("UIManager").AddComponent<cUIManager>());
    engine::GameObject::Create("DailyChallengeManager").AddComponent<cDailyChallengeManager>().m_DailyChallenges =
        ChallengeTable::Rows();
    engine::GameObject::Create("RateMeManager").AddComponent<cRateMeManager>();
    // Rules and manager share one object; QueueNotificationPrePrompt later reaches the rules
    // through the manager.
    auto& notifications = engine::GameObject::Create("UserNotificationManager");
    notifications.AddComponent<cLocalNotificationRules>();
    notifications.AddComponent<cUserNotificationManager>();
    engine::GameObject::Create("FreeGemsManager").AddComponent<cFreeGemsManager>();
    engine::GameObject::Create("FreeGiftManager").AddComponent<cFreeGiftManager>().m_FreeGiftTimeIntervals = {300, 3600};
    engine::GameObject::Create("AdFrameworkManager").AddComponent<AdFrameworkManager>();
    engine::GameObject::Create("VideoAdsManager").AddComponent<cVideoAdsManager>();
    // As in the main scene: the store exists before the save manager loads, which starts purchasing.
    auto& store = engine::GameObject::Create("VurnStoreManager");
    store.AddComponent<Varnel::Store::cVurnStoreManager>();
    store.AddComponent<Varnel::Store::cVurnStore>();
    world.EndCreationGroup();
    // The advert library as after the consent signal, with the game's own "ads" set.
    std::ifstream ads(std::filesystem::path(RB_SOURCE_DIR) / "content" / "remote-data" / "ads.json");
    // The iterator pair reads the whole file into the string, the empty braces standing for the
    // end of the stream.
    testing_support::StartAdvertLibrary(std::string(std::istreambuf_iterator<char>(ads), {}));
    // A player who has not run out of runs before the free-gems offer.
    stats().GetSaveData().SetFreeGemsCoreLoopsLeft(10);
}

// The world goes first, while its directory still exists, and the preferences are closed next. The
// temporary directory is a member and is destroyed only after this body.
GameFlowWorld::~GameFlowWorld() {
    m_world.reset();
    engine::PlayerPrefs::Close();
}

// Call it once, and not in a fixture that adds a game manager of its own, because each call
// creates another GameManager object.
cGameManager& GameFlowWorld::Start() {
    engine::GameObject::Create("GameManager").AddComponent<cGameManager>();
    Step();
    return game();
}

void GameFlowWorld::Step(int frames) { m_world->Run(frames); }

// Runs no frame if the store is ready already. It gives up after 120 frames without reporting it,
// so a test that needs the store should check for itself.
void GameFlowWorld::StepUntilStoreInitialised() {
    for (int frame = 0; frame < 120 && !Main::VurnStoreManager->HasVurnStoreBeenInitialised(); ++frame) Step();
}

// This and the accessors below dereference Main's pointers on each call, so the manager must exist
// by then. game() in particular needs Start, or a game manager added by the test.
cGameManager& GameFlowWorld::game() const { return *Main::GameManager; }
cTweakablesManager& GameFlowWorld::tweakables() const { return *Main::TweakablesManager; }
cUIManager& GameFlowWorld::ui() const { return *Main::UIManager; }
cDailyChallengeManager& GameFlowWorld::challenges() const { return *Main::DailyChallengeManager; }
cRateMeManager& GameFlowWorld::rateMe() const { return *Main::RateMeManager; }
cUserNotificationManager& GameFlowWorld::notifications() const { return *Main::UserNotificationManager; }

void GameFlowWorld::QueueNotificationPrePrompt() const {
    cLocalNotificationRules& rules = *notifications().GetLocalNotificationRules();
    // Tells the rules about the gifts without giving any: a first threshold of 3 means three
    // calls. The threshold list must not be empty.
    for (std::int32_t gift = 0; gift < rules.m_GiftsBetweenRequests.front(); ++gift) rules.SetFreeGiftGiven();
}
cFreeGemsManager& GameFlowWorld::freeGems() const { return *Main::FreeGemsManager; }
cFreeGiftManager& GameFlowWorld::freeGift() const { return *Main::FreeGiftManager; }
AdFrameworkManager& GameFlowWorld::ads() const { return *Main::AdFrameworkManager; }
cVideoAdsManager& GameFlowWorld::videos() const { return *Main::VideoAdsManager; }
cSaveDataComponent_Player& GameFlowWorld::player() const { return *Main::SaveDataComponentPlayer; }
cSaveDataComponent_Stats& GameFlowWorld::stats() const { return *Main::SaveDataComponentStats; }
cSaveDataComponent_VurnStore& GameFlowWorld::store() const { return *Main::SaveDataComponentVurnStore; }
cCurrencyDealer& GameFlowWorld::gems() const { return *Main::Gems; }
cBoundedCurrencyDealer& GameFlowWorld::stars() const { return *Main::Stars; }
cSimpleStoreItem& GameFlowWorld::noAds() const { return *Main::NoAds; }

bool GameFlowWorld::PageUp(ePage page) const { return ui().IsPageActive(page); }

const std::vector<std::string>& GameFlowWorld::States() const { return cGameManager::StatesEntered(); }

// Stores a position in the list, not an iterator, so it stays valid when the list grows and moves
// in memory.
void GameFlowWorld::Mark() { m_mark = States().size(); }

// Returns a copy. With 3 states entered at the mark and 5 now, it holds the fourth and fifth;
// without a mark it holds the whole list.
std::vector<std::string> GameFlowWorld::StatesSinceMark() const {
    return {States().begin() + static_cast<std::ptrdiff_t>(m_mark), States().end()};
}

}  // namespace gameflow
