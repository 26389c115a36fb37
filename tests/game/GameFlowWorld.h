// A world holding what the game-state machine talks to: the save object, the tuning values, the page
// manager, the store manager with its models, and the managers the entry actions call, each reachable
// for a test to arrange. The game manager itself is added by Start, after the test has arranged its
// surroundings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Managers/cGameManager.h"
#include "modules/Save/cSaveDataComponent_VurnStore.h"
#include "modules/Store/cBoundedCurrencyDealer.h"
#include "modules/Store/cCurrencyDealer.h"
#include "modules/Store/cSimpleStoreItem.h"
#include "platform/engine/World.h"
#include "tests/support/TempDir.h"

class cTweakablesManager;
class cUIManager;
class cDailyChallengeManager;
class cRateMeManager;
class cUserNotificationManager;
class cFreeGemsManager;
class cFreeGiftManager;
class AdFrameworkManager;
class cVideoAdsManager;
class cSaveDataComponent_Player;
class cSaveDataComponent_Stats;

namespace gameflow {

using eState = cGameManager::eState;
using ePage = cPage::ePage;

class GameFlowWorld {
public:
    GameFlowWorld();
    ~GameFlowWorld();

    // Adds the game manager and runs one frame, so that it has entered the title.
    cGameManager& Start();
    void Step(int frames = 1);
    // Purchasing answers its initialisation some frames after the save has loaded.
    void StepUntilStoreInitialised();

    cGameManager& game() const;
    cTweakablesManager& tweakables() const;
    cUIManager& ui() const;
    cDailyChallengeManager& challenges() const;
    cRateMeManager& rateMe() const;
    cUserNotificationManager& notifications() const;
    // Collects free gifts up to the rules' first threshold, which queues the pre-prompt.
    void QueueNotificationPrePrompt() const;
    cFreeGemsManager& freeGems() const;
    cFreeGiftManager& freeGift() const;
    // The advert manager on the real advert library, started with the game's "ads" set.
    AdFrameworkManager& ads() const;
    cVideoAdsManager& videos() const;
    cSaveDataComponent_Player& player() const;
    cSaveDataComponent_Stats& stats() const;
    cSaveDataComponent_VurnStore& store() const;
    // The store manager's models; they follow the store save once it has loaded (at Start).
    cCurrencyDealer& gems() const;
    cBoundedCurrencyDealer& stars() const;
    cSimpleStoreItem& noAds() const;

    bool PageUp(ePage page) const;
    // The states entered since start, by name.
    const std::vector<std::string>& States() const;
    // The states entered since the mark.
    std::vector<std::string> StatesSinceMark() const;
    void Mark();

private:
    testing_support::TempDir m_dir;
    std::optional<engine::World> m_world;
    std::size_t m_mark = 0;
};

}  // namespace gameflow
