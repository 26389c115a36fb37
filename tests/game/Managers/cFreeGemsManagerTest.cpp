// The pacing of the free-gems offer over the real run statistics: due after the initial count of
// completed runs, again after the same count once declined, sooner once accepted.
#include <gtest/gtest.h>

#include "framework/Runtime/Main.h"
#include "game/Managers/cFreeGemsManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "modules/Save/cSaveDataComponent_Stats.h"
#include "platform/engine/GameObject.h"
#include "tests/game/GameFlowWorld.h"

namespace {

class FreeGemsManagerTest : public ::testing::Test {
protected:
    FreeGemsManagerTest() { flow.StepUntilStoreInitialised(); }

    cSaveDataComponent_Stats::cSaveDataStats& stats() { return flow.stats().GetSaveData(); }
    // Completed runs until the offer is due; -1 when it is not due within 100.
    int RunsUntilDue() {
        for (int runs = 0; runs <= 100; ++runs) {
            if (flow.freeGems().CanShowFreeGemsPopup()) return runs;
            stats().CommitStatsToSaveDataWithAchievements();
        }
        return -1;
    }

    gameflow::GameFlowWorld flow;
};

TEST_F(FreeGemsManagerTest, TheOfferIsDueAfterTenRunsThenTenAfterADeclineAndFiveAfterAVideo) {
    // The world counts a new player's runs as the manager did when it was created.
    EXPECT_EQ(stats().FreeGemsCoreLoopsTarget(), 10);
    EXPECT_EQ(RunsUntilDue(), 10);
    flow.freeGems().OfferDeclined();
    EXPECT_EQ(RunsUntilDue(), 10);

    const std::int32_t gems = flow.gems().PersistedBalance();
    flow.freeGems().WatchedVideo(25);
    EXPECT_EQ(flow.gems().PersistedBalance(), gems + 25) << "the video's reward is paid";
    EXPECT_EQ(stats().FreeGemsCoreLoopsTarget(), 5);
    EXPECT_EQ(RunsUntilDue(), 5);
}

TEST_F(FreeGemsManagerTest, TheCountsFollowTheTuningValues) {
    auto& tweakables = flow.tweakables();
    tweakables.m_nRunsToShowFreeGemsInitial = 3;
    tweakables.m_nRunsToShowAfterFirstAccept = 2;
    tweakables.UpdateTweakables();
    flow.freeGems().OfferDeclined();
    EXPECT_EQ(RunsUntilDue(), 3);
    flow.freeGems().WatchedVideo(1);
    EXPECT_EQ(RunsUntilDue(), 2);
}

TEST_F(FreeGemsManagerTest, ASavedCountIsKeptWhenTheManagerIsCreatedAgain) {
    stats().SetFreeGemsCoreLoopsTarget(5);
    stats().SetFreeGemsCoreLoopsLeft(2);
    engine::GameObject::Create("FreeGemsManager2").AddComponent<cFreeGemsManager>();
    EXPECT_EQ(stats().FreeGemsCoreLoopsLeft(), 2);
    EXPECT_EQ(RunsUntilDue(), 2);
}

}  // namespace
