/*
 * Checks where the distance of the run in progress is read from and what becomes of it when
 * another account's data is accepted. RunProgress::TotalDistance follows the live game manager and
 * falls back to 0 when there is none. The second test sets high scores on two leaderboards and in
 * the save, accepts the conflict, and looks at what each of them holds afterwards. The game-flow
 * world supplies the player and, once started, the game manager, so leaving out its start gives
 * the case without a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "game/Gameplay/cRunData.h"
#include "modules/Helpers/RunProgress.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "platform/engine/GameObject.h"
#include "tests/game/GameFlowWorld.h"

namespace {

using Kelvane::SocialPlay::AbstractSocialPlayManager;
using Kelvane::SocialPlay::cLeaderboardModes;

AbstractSocialPlayManager& AddRegistry(const std::vector<std::string>& boards) {
    auto& object = engine::GameObject::Create("SocialPlayManager");
    // The boards are filled in while the object is inactive, so the list is complete by the time
    // the registry becomes active.
    object.SetActive(false);
    auto& registry = object.AddComponent<AbstractSocialPlayManager>();
    for (const std::string& name : boards) registry.m_LeaderboardModes.push_back(cLeaderboardModes{name});
    object.SetActive(true);
    return registry;
}

TEST(RunProgressSourceTest, ReadsTheGameManagersRunOnlyWhileItLives) {
    gameflow::GameFlowWorld w;
    EXPECT_EQ(RunProgress::TotalDistance(), 0) << "before the game manager exists";
    w.Start().m_RunData->m_nRunTotalDistance = 321;
    EXPECT_EQ(RunProgress::TotalDistance(), 321);
    engine::Destroy(w.game().gameObject());
    // The destroyed manager is checked only after a step, which lets the destruction take effect.
    w.Step();
    EXPECT_FALSE(Main::GameManager);
    EXPECT_EQ(RunProgress::TotalDistance(), 0) << "after the game manager is gone";
}

// Accepting the other account's data clears the scores and offers the run in progress to "Main".
TEST(RunProgressSourceTest, AcceptingAnAccountConflictOffersTheRunInProgress) {
    struct Case {
        const char* name;
        bool withGame;
        std::int32_t distance;
        std::int32_t mainBest;  // after the conflict is accepted
    };
    const Case cases[] = {
        {"a run in progress", true, 321, 321},
        {"no game manager", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameflow::GameFlowWorld w;
        if (c.withGame) w.Start().m_RunData->m_nRunTotalDistance = c.distance;
        AbstractSocialPlayManager& registry = AddRegistry({"Main", "Weekly"});
        // The old best of 500 is above the run's 321, so reading 321 afterwards proves that the
        // score was cleared first and not merely compared with the run.
        registry.Me()->SetHighscore(500, "Main", -1, -1);
        registry.Me()->SetHighscore(40, "Weekly", -1, -1);
        w.player().GetSaveData().m_HighScore = 900;

        w.player().OnAcceptFBConflict();

        // The run is offered to "Main" alone. "Weekly" and the saved high score end at 0 even when
        // a run is in progress.
        EXPECT_EQ(registry.Me()->GetHighscore("Main"), c.mainBest);
        EXPECT_EQ(registry.Me()->GetHighscore("Weekly"), 0);
        EXPECT_EQ(w.player().GetSaveData().m_HighScore, 0);
    }
}

}  // namespace
