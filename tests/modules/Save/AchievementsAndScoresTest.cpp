/*
 * Checks how achievement progress and leaderboard scores move between the save data, the
 * game-services agent and the social-player registry. Achievement tests replace the agent with one
 * that records each submission, and compare what was sent with what is stored. Score tests start,
 * restart or step a save world and add the registry at a chosen moment, because loaded scores can
 * arrive before there is a player to receive them. Achievement progress goes in as a fraction, but
 * is stored and sent as per cent.
 */
#include <gtest/gtest.h>

#include "framework/GameServices/GameServices.h"
#include "framework/GameServices/NoGameServicesAgent.h"
#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Analytics/cAnalyticsManager.h"
#include "modules/Save/cSaveDataSerializer.h"
#include "modules/Social/cFacebookManager.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/framework/Helpers/TestTools.h"
#include "tests/modules/Save/SaveTestSupport.h"

namespace {

using namespace savetest;
using Kelvane::SocialPlay::AbstractSocialPlayManager;
using Kelvane::SocialPlay::cLeaderboardModes;
using Kelvane::SocialPlay::cSocialPlayerGameData;
using Ach = cSaveDataComponent_Achievements::cAchievements;

// Keeps each submission as its own entry, so tests can check both how many calls were made and
// what each one carried. The inherited agent supplies the rest of the behaviour.
class RecordingAgent : public Kelvane::GameServices::NoGameServicesAgent {
public:
    void SubmitAchievements(const std::vector<std::pair<std::string, double>>& progress,
                            bool showNotification) override {
        calls.push_back(progress);
        // Applies to every submission in these tests, including the one made when stats are
        // committed.
        EXPECT_TRUE(showNotification);
    }
    std::vector<std::vector<std::pair<std::string, double>>> calls;
};

class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        // Comes after Start, so submissions made from here on reach the recording agent.
        Kelvane::GameServices::GameServices::SetAgent(agent);
    }
    cSaveDataComponent_Achievements& achievements() { return *Main::SaveDataComponentAchievements; }
    // Reads the saved per cent directly, past the setter. The index is not checked, so pass only
    // valid achievement numbers.
    float Stored(int a) { return achievements().GetSaveData().m_AchievementProgressData[static_cast<std::size_t>(a)]; }

    RecordingAgent agent;  // outlives the world, whose end drops it as the agent
    SaveWorld world;
};

TEST_F(AchievementsTest, ProgressIsStoredAsClampedPerCentAndReportsChanges) {
    EXPECT_TRUE(achievements().SetAchievementProgress(Ach::DIZZY, 0.5f, false));
    EXPECT_EQ(Stored(Ach::DIZZY), 50.f);
    // The same value again is no change, so the setter returns false.
    EXPECT_FALSE(achievements().SetAchievementProgress(Ach::DIZZY, 0.5f, false));
    // Values outside 0..1 are clamped before they are stored: 1.7 becomes 100 and -0.2 becomes 0.
    achievements().SetAchievementProgress(Ach::ROOKIE, 1.7f, false);
    achievements().SetAchievementProgress(Ach::LOCATION, -0.2f, false);
    EXPECT_EQ(Stored(Ach::ROOKIE), 100.f);
    EXPECT_EQ(Stored(Ach::LOCATION), 0.f);
    EXPECT_FALSE(achievements().SetAchievementProgress(-1, 1.f, false));
    // The count itself is one past the last index, so it is refused just like -1, without touching
    // the data.
    EXPECT_FALSE(achievements().SetAchievementProgress(Ach::ACHIEVEMENT_COUNT, 1.f, false));
    // With false as the last argument, progress is stored but nothing is submitted.
    EXPECT_TRUE(agent.calls.empty());
}

TEST_F(AchievementsTest, ASubmissionSendsOnlyWhatChangedSinceTheLastOne) {
    achievements().SetAchievementProgress(Ach::SUPERSTAR, 0.25f, false);
    // The true argument submits at once and takes along the pending SUPERSTAR change. The
    // identical call after it changes nothing and must not send a second batch.
    achievements().SetAchievementProgress(Ach::COLLEGERUNNER, 1.f, true);
    achievements().SetAchievementProgress(Ach::COLLEGERUNNER, 1.f, true);
    ASSERT_EQ(agent.calls.size(), 1u);
    EXPECT_EQ(agent.calls[0],
              (std::vector<std::pair<std::string, double>>{{Ach::achievementIDs_google[Ach::COLLEGERUNNER], 100.0},
                                                           {Ach::achievementIDs_google[Ach::SUPERSTAR], 25.0}}));
}

TEST_F(AchievementsTest, EveryCompletedRunResendsWhatReachedOnePerCent) {
    Main::SaveDataComponentStats->CommitStatsToSaveDataWithAchievements();
    EXPECT_TRUE(agent.calls.empty());
    // 0.005 is half a per cent, below the limit of one, so the commit resends only the 37 per cent
    // entry.
    achievements().SetAchievementProgress(Ach::ONFIRE, 0.005f, false);
    achievements().SetAchievementProgress(Ach::FEATUREBACK, 0.37f, false);
    Main::SaveDataComponentStats->CommitStatsToSaveDataWithAchievements();
    ASSERT_EQ(agent.calls.size(), 1u);
    ASSERT_EQ(agent.calls[0].size(), 1u);
    EXPECT_EQ(agent.calls[0][0].first, Ach::achievementIDs_google[Ach::FEATUREBACK]);
    // The progress passed through a float, so 37 is compared with a small tolerance.
    EXPECT_NEAR(agent.calls[0][0].second, 37.0, 1e-4);
    achievements().SubmitAchievements();  // the marks were not touched by the resubmission
    // Both changes are still pending, and this path also sends the half per cent that the commit
    // left out.
    EXPECT_EQ(agent.calls.back().size(), 2u);
}

// The game's social-player registry with `boards`, added to the running world.
AbstractSocialPlayManager& AddRegistry(const std::vector<std::string>& boards) {
    auto& object = engine::GameObject::Create("SocialPlayManager");
    // The object stays inactive until its boards are listed, so the component does not become
    // active with an empty list. Activating it earlier would break the order that the score tests
    // rely on.
    object.SetActive(false);
    auto& registry = object.AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
    for (const std::string& name : boards) registry.m_LeaderboardModes.push_back(cLeaderboardModes{name});
    object.SetActive(true);
    return registry;
}

class ScoresTest : public ::testing::Test {
protected:
    Scores& scores() { return Main::SaveDataComponentScores->GetSaveData(); }
    SaveWorld world;
};

TEST_F(ScoresTest, AFirstStartWithoutAScoresFileFlagsANewUser) {
    // The key must be absent beforehand, or its presence after Start would prove nothing.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(cAnalyticsManager::PREFS_ORIGINAL_VERSION));
    world.Start();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(cAnalyticsManager::PREFS_ORIGINAL_VERSION));
}

TEST_F(ScoresTest, SavingCopiesOnlyTheConfiguredBoardsAndTheHighestLevel) {
    world.Start();
    AbstractSocialPlayManager& registry = AddRegistry({"Main", "Weekly", "Friends"});
    // Gives the three boards 10, 20 and 30 in registry order, the order in which they must appear
    // in the saved list.
    for (int i = 0; i < 3; ++i)
        registry.Me()->SetHighscore(10 * (i + 1), registry.m_LeaderboardModes[i].m_LeaderboardName, -1, -1);
    registry.Me()->m_PlayerGameData.m_HighestLevel = 6;
    scores().m_Scores[500] = 0;
    world.Manager().SaveGame();
    EXPECT_EQ(scores().m_Scores.size(), 1000u);
    EXPECT_EQ((std::vector<std::int32_t>(scores().m_Scores.begin(), scores().m_Scores.begin() + 4)),
              (std::vector<std::int32_t>{10, 20, 30, 0}));
    // Only the first three of 1000 entries may be non-zero, which leaves 997 zeros.
    EXPECT_EQ(std::count(scores().m_Scores.begin(), scores().m_Scores.end(), 0), 997);
    EXPECT_EQ(scores().m_HighestLevel, 6);
}

TEST_F(ScoresTest, LoadedScoresWaitForTheRegistryAndAreHandedOverWhenItAppears) {
    Scores old;
    old.m_Scores = {700, 80};  // a short list, as an old file could hold
    old.m_HighestLevel = 4;
    // The file has to be written before Start, since that is when the save is loaded.
    testtools::WriteBytes(world.File("Scores"), Varnel::SaveData::cSaveDataSerializer::Serialize(old));
    world.Start();
    world.Manager().SaveGame();  // before the registry: the loaded scores are the truth
    world.Restart();
    // Saving without a registry must not overwrite the loaded scores with empty ones; they have to
    // survive the restart.
    EXPECT_EQ(scores().m_Scores, (std::vector<std::int32_t>{700, 80}));

    AbstractSocialPlayManager& registry = AddRegistry({"Main", "Weekly", "Friends"});
    // The handover happens during a frame after the registry appears, not inside AddRegistry, so
    // one step is needed.
    world.Step();
    EXPECT_EQ(registry.Me()->GetHighscore("Main"), 700);
    EXPECT_EQ(registry.Me()->GetHighscore("Weekly"), 80);
    EXPECT_EQ(registry.Me()->m_PlayerGameData.GetHighestLevel(), 4);
    EXPECT_EQ(scores().m_Scores.size(), 3u);  // grown to the boards, never read past the end
}

TEST_F(ScoresTest, DeletingClearsTheLocalPlayersScores) {
    world.Start();
    AbstractSocialPlayManager& registry = AddRegistry({"Main"});
    registry.Me()->SetHighscore(50, "Main", -1, -1);
    world.Manager().DeleteSave();
    // Deleting the save must also reset the score held by the registry's player, or a later save
    // could write it back.
    EXPECT_EQ(registry.Me()->GetHighscore("Main"), 0);
}

TEST_F(ScoresTest, AnAcceptedAccountConflictClearsTheLocalBests) {
    world.Start();
    AbstractSocialPlayManager& registry = AddRegistry({"Main"});
    // The manager is added before the event is raised, and the values are set in between, so the
    // event finds something to clear.
    engine::GameObject::Create("FacebookManager").AddComponent<cFacebookManager>();
    registry.Me()->SetHighscore(900, "Main", -1, -1);
    registry.Me()->m_PlayerGameData.m_HighestLevel = 8;
    Main::SaveDataComponentPlayer->GetSaveData().m_HighScore = 900;
    cFacebookManager::OnFBConflictOccured.Raise();
    // The best score lives both in the player save data and in the registry, and the highest level
    // in the registry too; one event has to clear them all.
    EXPECT_EQ(Main::SaveDataComponentPlayer->GetSaveData().m_HighScore, 0);
    EXPECT_EQ(registry.Me()->GetHighscore("Main"), 0);
    EXPECT_EQ(registry.Me()->m_PlayerGameData.GetHighestLevel(), 0);
}

}  // namespace
