// A tuning value refused in a download keeps its last good remote value, in the run and after a
// restart, through the game's own reader of the "tweakables" set.
#include <gtest/gtest.h>

#include "game/Managers/cTweakablesManager.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;
using TweakablesLastGoodValueTest = RemoteDataFixture;

TEST_F(TweakablesLastGoodValueTest, ARefusedKeyKeepsItsLastGoodValueAcrossARestart) {
    const std::string good = "<tweakables><initialGems>12</initialGems><maxStarCount>40</maxStarCount></tweakables>";
    const std::string bad = "<tweakables><initialGems>-5</initialGems><maxStarCount>50</maxStarCount></tweakables>";
    // One launch: the content network serves `served`, the tuning values read what the set holds.
    const auto launch = [&](const std::string& served) {
        Serve("tweakables.xml", served);
        Serve("crc.json", Manifest({{"tweakables", served}}));
        auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
            AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
        });
        auto& tweakables = engine::GameObject::Create("TweakablesManager").AddComponent<cTweakablesManager>();
        EXPECT_TRUE(StepUntilIdle(manager));
        world.Step(1 / 60.f);
        const std::pair values{tweakables.m_nInitialGems, tweakables.m_nMaxStarCount};
        engine::Destroy(manager.gameObject());
        engine::Destroy(tweakables.gameObject());
        world.Step(1 / 60.f);
        return values;
    };

    EXPECT_EQ(launch(good), std::make_pair(12, 40));
    testing_support::LogCapture log;
    EXPECT_EQ(launch(bad), std::make_pair(12, 50)) << "the refused key keeps 12, the good one is taken";
    EXPECT_TRUE(log.Contains("\"initialGems\" is malformed"));
    EXPECT_EQ(launch(bad), std::make_pair(12, 50)) << "the next start reads the kept value from the cache";
}

}  // namespace
