// The challenge table follows the "dailyChallenges" value of a "tweakables" set downloaded from a
// real HTTPS content network: good rows replace and append by index, hostile ones are skipped or
// stop the reading, each logged, and the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "game/Managers/cDailyChallengeManager.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;
using T = cDailyChallengeManager::eChallengeTypes;
using ChallengeRowsDownloadTest = RemoteDataFixture;

// The manager with a table of five rows, after the set `value` was downloaded.
cDailyChallengeManager& Download(ChallengeRowsDownloadTest& t, const std::string& value) {
    // The value goes into the XML unescaped, so a test may pass only text without markup
    // characters.
    const std::string xml = "<tweakables><dailyChallenges>" + value + "</dailyChallenges></tweakables>";
    t.Serve("tweakables.xml", xml);
    // The manifest is built from the very text that is served, so the two agree however hostile
    // the rows are. What is tested is therefore the reading of the rows and not a refused file.
    t.Serve("crc.json", RemoteDataFixture::Manifest({{"tweakables", xml}}));
    auto& remote = t.CreateManager([](engine::GameObject& object, cRemoteDataManager&) {
        RemoteDataFixture::AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
    });
    t.world.BeginCreationGroup();
    auto& manager = engine::GameObject::Create("DailyChallengeManager").AddComponent<cDailyChallengeManager>();
    // Five rows fill indexes 0 to 4, which makes 5 the first index past the end. Both tests rely
    // on that number.
    manager.m_DailyChallenges = {{T::DISTANCE, 100, true, false},
                                 {T::GEMS, 5, true, false},
                                 {T::STARS, 2, true, false},
                                 {T::SMASH, 3},
                                 {T::ONFIRE, 1}};
    t.world.EndCreationGroup();
    // An ASSERT macro would not compile here, because it returns without a value and this function
    // returns a reference.
    EXPECT_TRUE(t.StepUntilIdle(remote));
    // The tests read the table as soon as this returns, so the manager gets one more frame after
    // the download has settled.
    t.world.Step(1 / 60.f);
    return manager;
}

TEST_F(ChallengeRowsDownloadTest, ARowReplacesByIndexAndOneAtTheEndIsAppended) {
    // The fields are index, type number, quantity, tutorial flag and first-day flag. Type 11 reads
    // back as PLAY_RUN and type 1 as DISTANCE_TOTAL. Index 5 equals the size of the table, so that
    // row is appended.
    cDailyChallengeManager& m = Download(*this, "0,11,3,true,false|5,1,2000,false,false");
    ASSERT_EQ(m.m_DailyChallenges.size(), 6u);
    EXPECT_EQ(m.m_nDailyChallengeCount, 6) << "later draws choose from the appended row too";
    EXPECT_EQ(m.m_DailyChallenges[0].m_ChallengeType, T::PLAY_RUN);
    EXPECT_EQ(m.m_DailyChallenges[0].m_Quantity, 3);
    EXPECT_TRUE(m.m_DailyChallenges[0].m_TutorialChallenge);
    EXPECT_EQ(m.m_DailyChallenges[5].m_ChallengeType, T::DISTANCE_TOTAL);
    EXPECT_EQ(m.m_DailyChallenges[5].m_Quantity, 2000);
    EXPECT_FALSE(m.m_DailyChallenges[5].m_Day1Challenge);
}

TEST_F(ChallengeRowsDownloadTest, HostileRowsAreEachSkippedWithALogLineAndTheReadingStopsAtOneWithoutNumbers) {
    testing_support::LogCapture log;
    // The first eight rows fail on the index (-1, 9), the type (26, 2147483647, 6, 10) or the
    // quantity (0, the smallest 32-bit number). The ninth still finds index 5 free, since no
    // skipped row was appended. The quantity 99999999999 does not fit 32 bits and ends the
    // reading.
    cDailyChallengeManager& m = Download(*this,
                                         "-1,11,3,false,false|"
                                         "9,11,3,false,false|"
                                         "5,26,3,false,false|"
                                         "5,2147483647,3,false,false|"
                                         "5,6,3,false,false|"
                                         "5,10,3,false,false|"
                                         "5,11,0,false,false|"
                                         "5,11,-2147483648,false,false|"
                                         "5,12,2,false,true|"
                                         "6,11,99999999999,false,false|"
                                         "6,13,1,false,false");
    // The last row would be a valid append at index 6, so a size of 6 and not 7 shows that it was
    // never reached.
    ASSERT_EQ(m.m_DailyChallenges.size(), 6u) << "only the good row before the stop";
    EXPECT_EQ(m.m_DailyChallenges[5].m_ChallengeType, T::UNLOCK_CHARACTERS);
    EXPECT_TRUE(m.m_DailyChallenges[5].m_Day1Challenge);
    EXPECT_EQ(log.Count("skipped"), 8);
    EXPECT_EQ(log.Count("are not read"), 1);
}

}  // namespace
