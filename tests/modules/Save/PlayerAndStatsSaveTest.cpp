/*
 * Runs the player and stats payloads inside a simulated game world and checks what their setters
 * store, save and reset. The fixture fixes the clock and starts a world, then each test reaches
 * the payloads through the components in Main. Whether a setter saved is read from the manager's
 * version counter, which a full save raises by one, so tests note it first and compare the
 * difference afterwards. Tests about loading save first and then reload or restart the world. The
 * last test adds the social registry beside the saves.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/AbstractSocialPlayManager.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "modules/Helpers/cGlobalData.h"
#include "modules/Social/cSocialPlayerManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/modules/Save/SaveTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace savetest;
using namespace std::chrono;
using engine::PlayerPrefs;
using StatsComponent = cSaveDataComponent_Stats;
using PlayerComponent = cSaveDataComponent_Player;

class PlayerAndStatsSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the world starts, so times taken during the start are already
        // simulated. It stands at 10:00 UTC, and the offset of 60 minutes makes that 11:00 local
        // time, which lets tests tell the two apart.
        engine::Clock::StartSimulated(sys_days{2026y / December / 26} + 10h);
        engine::Clock::SetLocalOffsetMinutes(60);
        world.Start();
    }
    // The payload is fetched anew on each call, so a test can use this on both sides of a load or
    // restart without holding a reference to a replaced payload.
    Player& player() { return Main::SaveDataComponentPlayer->GetSaveData(); }
    Stats& stats() { return Main::SaveDataComponentStats->GetSaveData(); }
    int version() { return world.Manager().GetSaveDataVersion(); }

    SaveWorld world;
};

TEST_F(PlayerAndStatsSaveTest, ANewPlayerPayloadHasItsDefaults) {
    EXPECT_EQ(player().m_PlayerSettings.size(), 50u);
    EXPECT_EQ(player().m_DailyChallenges, std::vector<Point3>(3));
    // -1 stands for no gift yet in both fields, and the first day of year 1 for an expiry that was
    // not set.
    EXPECT_EQ(player().m_LastFreeGiftGiven, -1);
    EXPECT_EQ(player().m_LastFreeGiftIndex, -1);
    EXPECT_EQ(player().GetCurrentDailyChallengeExpireDate(), engine::TimePoint(sys_days{year{1} / January / 1}));
}

TEST_F(PlayerAndStatsSaveTest, SettingsAreCheckedAtBothEndsAndOnlyValidOnesSave) {
    const int before = version();
    // The list has 50 slots, yet 8 and 49 are refused as well as -1 and 50. The limit is therefore
    // the range of defined settings and not the size of the list.
    for (int index : {-1, 8, 49, 50}) {
        player().SetPlayerSetting(index, true);
        EXPECT_FALSE(player().GetPlayerSetting(index)) << index;
    }
    EXPECT_EQ(version(), before);
    player().SetPlayerSetting(PlayerComponent::PLAYER_HAS_HAPTIC_DISABLED, true);
    // Reading by the literal 7 pins the enum value to its slot in the saved list; renumbering the
    // settings would give old files another meaning.
    EXPECT_TRUE(player().GetPlayerSetting(7));
    EXPECT_EQ(version(), before + 1);
}

TEST_F(PlayerAndStatsSaveTest, HighScoresAccumulateEveryOfferedScore) {
    // Just a score above the best returns true, so the second 100 does not count as a new record.
    // The accumulated total takes all three offers: 100 + 100 + 40 = 240.
    EXPECT_TRUE(player().TrySetHighScore(100));
    EXPECT_FALSE(player().TrySetHighScore(100));
    EXPECT_FALSE(player().TrySetHighScore(40));
    EXPECT_EQ(player().GetHighScore(), 100);
    EXPECT_EQ(player().GetAccumulatedHighScore(), 240);
    EXPECT_EQ(player().AddSpins(3), 3);
}

TEST_F(PlayerAndStatsSaveTest, FreeGiftTimesAreWholeUtcSeconds) {
    std::int32_t last = 0, since = 0, index = 0;
    const auto now =
        static_cast<std::int32_t>(duration_cast<seconds>(engine::Clock::UtcNow().time_since_epoch()).count());
    player().GetLastFreeGiftData(last, since, index);
    EXPECT_EQ(last, -1);
    // With no gift given, the last time is -1 and the elapsed time is still a plain subtraction:
    // now - (-1) = now + 1. Callers have to look at last before they use since.
    EXPECT_EQ(since, now + 1);
    EXPECT_EQ(index, -1);
    player().SetLastFreeGiftData(4);
    // The gift is stored at now, and 90.7 seconds later the elapsed time reads 90, because the
    // fraction is cut and not rounded.
    engine::Clock::Advance(duration<double>(90.7));
    player().GetLastFreeGiftData(last, since, index);
    EXPECT_EQ(last, now);
    EXPECT_EQ(since, 90);
    EXPECT_EQ(index, 4);
}

TEST_F(PlayerAndStatsSaveTest, TheDailyChallengeExpiryKeepsTheSecond) {
    // The expiry is stored in separate date and time fields down to the second, so the 750 ms are
    // lost and 23:59:58 comes back.
    const engine::TimePoint expiry = sys_days{2027y / February / 28} + 23h + 59min + 58s + 750ms;
    player().SetDailyChallengeExpireDate(expiry);
    EXPECT_EQ(player().GetCurrentDailyChallengeExpireDate(), floor<seconds>(expiry));
    // Month 13 forms no valid date, and the getter then answers with the same year 1 date as an
    // unset expiry.
    player().m_nDailyChallenge_ExpireMonth = 13;  // as a damaged file could hold
    EXPECT_EQ(player().GetCurrentDailyChallengeExpireDate(), engine::TimePoint(sys_days{year{1} / January / 1}));
}

TEST_F(PlayerAndStatsSaveTest, ChallengeAndTutorialSettersSave) {
    const int before = version();
    player().SetDailyChallenges({Point3(1, 2, 3)});
    player().SetDailyChallengeRewardCollected(true);
    player().SetFTUERunsComplete(true);
    player().SetDailyChallengeFTUEComplete(true);
    player().SetEquipCharacterFTUEComplete(true);
    // Five setters raise the counter by five, so none of them may skip its save or save twice.
    EXPECT_EQ(version(), before + 5);
    EXPECT_EQ(player().GetDailyChallenges().size(), 1u);
}

TEST_F(PlayerAndStatsSaveTest, ResettingThePlayerKeepsSpinsAndTutorialFlags) {
    player().m_nAccumulatedSpins = 9;
    player().m_bFTUERunsComplete = true;
    player().m_HighScore = 5;
    player().m_DailyChallenges = {Point3(1, 1, 1)};
    Main::SaveDataComponentPlayer->ResetData();
    EXPECT_EQ(player().m_nAccumulatedSpins, 9);
    EXPECT_TRUE(player().m_bFTUERunsComplete);
    EXPECT_EQ(player().m_HighScore, 0);
    // The reset leaves the list at its length of one and puts a default point in it. It does not
    // go back to the three points of a new payload.
    EXPECT_EQ(player().m_DailyChallenges, std::vector<Point3>(1));
}

TEST_F(PlayerAndStatsSaveTest, TheFirstStoreAdditionMarksMoneySpentOnce) {
    const int before = version();
    // Two purchases raise the counter once: the first turns the setting on, which saves, and the
    // second finds it already on.
    Main::SaveDataComponentVurnStore->AddPurchase("kvr_hawk", -1);
    Main::SaveDataComponentVurnStore->AddPurchase("kvr_snowy", -1);
    EXPECT_TRUE(player().GetPlayerSetting(PlayerComponent::PLAYER_SETTINGS_HAS_SPENT_REAL_MONEY));
    EXPECT_EQ(version(), before + 1);
}

TEST_F(PlayerAndStatsSaveTest, FirstBootTimeIsWrittenAtTheFirstStartWithAPlayerFile) {
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstBootTime"));
    // The start in SetUp found no player file, so the key is still absent. Saving creates the
    // file, and the load that follows finds it and writes the time.
    world.Manager().SaveGame();
    world.Manager().LoadSaveGame();
    EXPECT_EQ(PlayerPrefs::GetString("FirstBootTime"), "12/26/2026 11:00:00");  // local time
}

TEST_F(PlayerAndStatsSaveTest, StatsAreCheckedAtBothEnds) {
    testing_support::LogCapture log;
    // Both ends are tried with SetTempStat, and IncreaseTempStat shares the check, which makes
    // three log lines. The 3 passed to GetStatAsInt below is the kind of value, not the stat, and
    // is logged with a different message.
    stats().SetTempStat(-1, 1.f, false);
    stats().SetTempStat(8, 1.f, false);
    stats().IncreaseTempStat(8, 2);
    EXPECT_EQ(log.Count("Trying to access an out of bounds stat"), 3);
    EXPECT_EQ(stats().GetStatAsInt(StatsComponent::LOCKER_GAMES_PLAYED, 3), 0);
    EXPECT_EQ(log.Count("Trying to access an undefined stat: 3"), 1);
    EXPECT_EQ(stats().GetStatAsFloat(50, StatsComponent::SAVE_STAT), 0.f);
}

TEST_F(PlayerAndStatsSaveTest, CommittingDropsFractionsAndKeepsThePreviousRun) {
    // The fraction is dropped from the sum and not from each step: 2.7 + 2.7 = 5.4 is saved as 5,
    // whereas cutting each step would give 4. The previous run keeps the uncut 5.4.
    stats().IncreaseTempStat(StatsComponent::PLAYER_SCORE, 2.7f);
    stats().IncreaseTempStat(StatsComponent::PLAYER_SCORE, 2.7f);
    // The last argument true also puts the 4 into the saved total at once. The commit then adds
    // the temporary 4 again, which gives the 8 expected below.
    stats().SetTempStat(StatsComponent::LEVELS_COMPLETED, 4, true);
    const int before = version();
    stats().CommitStatsToSaveData();
    EXPECT_EQ(stats().GetStatAsFloat(StatsComponent::PLAYER_SCORE, StatsComponent::SAVE_STAT), 5.f);
    EXPECT_FLOAT_EQ(stats().GetStatAsFloat(StatsComponent::PLAYER_SCORE, StatsComponent::PREVIOUS_TEMP_STAT), 5.4f);
    EXPECT_EQ(stats().GetStatAsFloat(StatsComponent::PLAYER_SCORE, StatsComponent::TEMP_STAT), 0.f);
    EXPECT_EQ(stats().GetStatAsInt(StatsComponent::LEVELS_COMPLETED, StatsComponent::SAVE_STAT), 8);
    EXPECT_EQ(version(), before + 1);
}

TEST_F(PlayerAndStatsSaveTest, ElevenCompletedRunsCountTheLoopsPastZero) {
    PlayerPrefs::SetInt(cGlobalData::PREFS_KEY_RUNS_PER_SESSION, 2);
    for (int i = 0; i < 11; ++i) Main::SaveDataComponentStats->CommitStatsToSaveDataWithAchievements();
    EXPECT_EQ(stats().m_nNumberOfCompletedRuns, 11);
    // The counter starts at 10 and is not held at zero, so eleven runs leave -1. The session
    // counter continues from the stored 2 to 13.
    EXPECT_EQ(stats().m_nFreeGemsCoreLoopsLeft, -1);
    EXPECT_EQ(stats().m_nInterstitialCoreLoops, 11);
    EXPECT_EQ(PlayerPrefs::GetInt(cGlobalData::PREFS_KEY_RUNS_PER_SESSION), 13);
}

TEST_F(PlayerAndStatsSaveTest, LoadingClearsTheRunStatisticsButKeepsTotalsAndCounters) {
    // No commit follows, so the 3 found in the saved total after the restart got there through the
    // true argument.
    stats().SetTempStat(StatsComponent::VIDEO_LOCKER, 3.f, true);
    stats().m_PreviousTempStats[1] = 6.f;
    stats().m_nNumberOfCompletedRuns = 7;
    world.Manager().SaveGame();
    world.Restart();
    EXPECT_EQ(stats().GetStatAsFloat(StatsComponent::VIDEO_LOCKER, StatsComponent::TEMP_STAT), 0.f);
    EXPECT_EQ(stats().GetStatAsFloat(1, StatsComponent::PREVIOUS_TEMP_STAT), 0.f);
    EXPECT_EQ(stats().GetStatAsFloat(StatsComponent::VIDEO_LOCKER, StatsComponent::SAVE_STAT), 3.f);
    EXPECT_EQ(stats().m_nNumberOfCompletedRuns, 7);
}

}  // namespace

namespace {

// The game's registry beside the saves: deleting the saves clears the local player's data, and the
// registry's hand-over keeps a save's best on "Main" once the registry appears.
TEST_F(PlayerAndStatsSaveTest, DeletingTheSavesClearsTheGameRegistrysLocalPlayer) {
    auto& object = engine::GameObject::Create("SocialPlayerManager");
    // The object stays inactive until the leaderboard modes are filled in, so the registry first
    // becomes active with "Main" already known.
    object.SetActive(false);
    auto& registry = object.AddComponent<Varnel::VNSocial::cSocialPlayerManager>();
    registry.m_LeaderboardModes = {Kelvane::SocialPlay::cLeaderboardModes{"Main"}};
    object.SetActive(true);
    Kelvane::SocialPlay::SocialPlayer* me = registry.Me();
    ASSERT_NE(me, nullptr);
    me->SetHighscore(400, "Main", -1, -1);
    me->m_PlayerGameData.m_HighestLevel = 3;

    world.Manager().DeleteSave();

    // The pointer taken before the deletion is read again here, so deleting has to clear the local
    // player in place and must not replace the object.
    EXPECT_EQ(me->GetHighscore("Main"), 0);
    EXPECT_EQ(me->m_PlayerGameData.GetHighestLevel(), 0);
    EXPECT_EQ(registry.GetNumberOfSocialPlayers(), 1) << "Me stays";
}

}  // namespace
