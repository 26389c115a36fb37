// The advert library's data set "ads", from the package and from the content network (the real
// HTTPS peer), reaching the library through the bridge; a remote-data manager without the set
// makes no push.
#include <gtest/gtest.h>

#include <fstream>

#include "modules/AdFramework/AdFrameworkInterface.h"
#include "modules/AdFramework/AdFrameworkManager.h"
#include "modules/AdFramework/cRemoteAdFrameworkData.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;
using json = nlohmann::json;

// The two sets differ only in the reward, 25 against 40, so the value read back tells which one is
// in force.
const std::string kPackaged = R"({"locations":{"FreeGemsPopup":{"kind":"rewarded","reward":25}}})";
const std::string kDownloaded = R"({"locations":{"FreeGemsPopup":{"kind":"rewarded","reward":40}}})";

struct RemoteAdFrameworkDataTest : RemoteDataFixture {
    // Reads the library's call record afresh at each use: one JSON object per line, of which the
    // first argument of each "setNewData" call is kept. A record that does not exist gives an
    // empty list.
    std::vector<json> Pushes() const {
        std::vector<json> pushes;
        std::ifstream in(data.path() / "device" / "ads.jsonl");
        for (std::string line; std::getline(in, line);)
            if (const json call = json::parse(line); call.at("call") == "setNewData") pushes.push_back(call.at("args").at(0));
        return pushes;
    }
};

TEST_F(RemoteAdFrameworkDataTest, TheLibraryGetsThePackagedSetAtStartAndTheDownloadedOneOnceProcessed) {
    ShipEmbedded(cRemoteAdFrameworkData::CacheFileName, kPackaged);
    Serve("ads.json", kDownloaded);
    Serve("crc.json", Manifest({{"ads", kDownloaded}}));
    engine::GameObject::Create("AdFrameworkManager").AddComponent<AdFrameworkManager>();
    // Capture begins before the remote-data manager is created, as the registration message may be
    // logged during its start.
    testing_support::LogCapture log;
    auto& manager = CreateManager([](engine::GameObject& object, cRemoteDataManager&) {
        object.AddComponent<cRemoteAdFrameworkData>();
    });
    ASSERT_TRUE(StepUntilIdle(manager));

    // Guards front() and back() below, which are undefined on an empty vector. The count is a
    // minimum because only the first and the last push are fixed.
    ASSERT_GE(Pushes().size(), 2u);
    EXPECT_EQ(Pushes().front(), json::parse(kPackaged)) << "pushed at its start";
    EXPECT_EQ(Pushes().back(), json::parse(kDownloaded));
    // Asking the library itself shows that it took the new set, beyond the push having been
    // recorded.
    EXPECT_EQ(AdFrameworkInterface::GetRewardValueForLocation("FreeGemsPopup"), 40);
    EXPECT_TRUE(log.Contains("Registering for remote data callback"));
    EXPECT_TRUE(log.Contains("Received callback as remote data has been processed - update the adFramework!"));
    EXPECT_EQ(cRemoteAdFrameworkData::Instance(), manager.gameObject().GetComponent<cRemoteAdFrameworkData>());
}

TEST_F(RemoteAdFrameworkDataTest, ASetThatNeverLoadedIsNotPushed) {
    engine::GameObject::Create("AdFrameworkManager").AddComponent<AdFrameworkManager>();
    auto& manager = CreateManager([](engine::GameObject& object, cRemoteDataManager&) {
        object.AddComponent<cRemoteAdFrameworkData>();
    });
    // Nothing is shipped or served here, so the test waits for the manager to give up before it
    // looks for pushes.
    ASSERT_TRUE(StepUntilGivenUp(manager));
    EXPECT_TRUE(Pushes().empty()) << "no package copy, no download: no text to push";
}

}  // namespace
