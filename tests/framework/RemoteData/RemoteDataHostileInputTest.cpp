// What a hostile or broken content network can send the remote data, against a real HTTPS host:
// download roots that could never fetch again, oversized and over-nested sets, refused tuning
// values and asset names that climb out of their folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/RemoteData/cRemoteAssetData.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;
using Kelvane::RemoteData::cRemoteAssetData;

// Ships as the package's embedded copy, the data that must still be in use after a failed
// download.
const std::string kOldAds = "{\"placements\":[\"old\"]}";

// Each root is a folder of the same host, so the path in the request log tells which root a
// request went to.
struct RemoteDataHostileInputTest : RemoteDataFixture {
    std::string Root(int i) const { return peer.host() + "/r" + std::to_string(i); }
};

// A config whose roots include one that is not a root is refused whole: the roots in use keep
// working and nothing is stored.
struct BadRootsCase {
    // Names the test instance, and is printed in place of the raw bytes when a case fails.
    const char* name;
    // Builds the content of the config set. It is a function because the working root contains the
    // host, which is known only once the fixture exists.
    std::function<nlohmann::json(const std::string& goodRoot)> config;
    // The part of the log line that quotes the refused root.
    const char* refused;
};
// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of
// BadRootsCase.
void PrintTo(const BadRootsCase& c, std::ostream* os) { *os << c.name; }

struct BadRootsTest : RemoteDataHostileInputTest, ::testing::WithParamInterface<BadRootsCase> {};

TEST_P(BadRootsTest, AreRefusedWholeAndTheRootsInUseKeepWorking) {
    const std::string config = nlohmann::json{{"config", GetParam().config(Root(1))}}.dump();
    // Served under r0 only. Root 1 appears solely as the valid entry inside the refused lists, so
    // any request to it would mean that part of such a list was adopted.
    peer.WriteFile("r0/" + kFolder + "config.json", config);
    peer.WriteFile("r0/" + kFolder + "crc.json", Manifest({{"config", config}}));
    testing_support::LogCapture log;
    auto& manager = CreateManager([&](engine::GameObject&, cRemoteDataManager& m) {
        m.m_InitialDownloadRoots = {Root(0)};
        m.m_AutomaticallyAddConfigAtRunTime = true;
        m.m_NextRunTimeInSeconds = 1;
    });
    // The second manifest request comes a run later, after the config was refused, and so shows
    // that root 0 is still in use.
    ASSERT_TRUE(StepUntil([&] { return Requests("GET /r0/" + kFolder + "crc.json") >= 2; }));
    // One line in total, although the manifest has been requested at least twice by now.
    EXPECT_EQ(log.Count(std::string("the config set's download roots are refused, ") + GetParam().refused), 1);
    EXPECT_EQ(manager.DownloadRoots(), std::vector<std::string>{Root(0)});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("main_cdns"));
    EXPECT_EQ(Requests("GET /r1/"), 0);
}

INSTANTIATE_TEST_SUITE_P(Roots, BadRootsTest,
                         ::testing::Values(BadRootsCase{"Scheme",
                                                        [](const std::string& good) {
                                                            // A root is a host without a scheme. The valid one
                                                            // comes first, so a check that stopped at the first
                                                            // entry would miss the bad one.
                                                            return nlohmann::json{{"cdn", {good, "https://" + good}}};
                                                        },
                                                        "\"https://127.0.0.1"},
                                           BadRootsCase{"Empty",
                                                        [](const std::string& good) {
                                                            return nlohmann::json{{"cdn", {"", good}}};
                                                        },
                                                        "\"\" is not"},
                                           BadRootsCase{"Spaces",
                                                        [](const std::string& good) {
                                                            return nlohmann::json{{"cdn", {good, "cdn example.com"}}};
                                                        },
                                                        "\"cdn example.com\" is not"},
                                           BadRootsCase{"UrlsRoot",
                                                        [](const std::string&) {
                                                            // The single root under "urls" goes through the same
                                                            // check as the "cdn" list.
                                                            return nlohmann::json{{"urls", {{"root", " "}}}};
                                                        },
                                                        "\" \" is not"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteDataHostileInputTest, AStoredRootListAnOlderBuildKeptUncheckedIsDroppedAtStart) {
    // The cases are a scheme in the second entry, an empty root and a root with a space. Dropping
    // the list deletes the preference, so every pass stores its own.
    for (const char* stored : {R"(["a.example","https://b.example"])", R"([""])", R"(["a b"])"}) {
        engine::PlayerPrefs::SetString("main_cdns", stored);
        testing_support::LogCapture log;
        auto& manager = CreateManager(
            [](engine::GameObject&, cRemoteDataManager& m) { m.m_InitialDownloadRoots = {"initial.example"}; });
        // Read without stepping the world: the stored list is judged while the object wakes,
        // before any request could use it.
        EXPECT_EQ(manager.DownloadRoots(), std::vector<std::string>{"initial.example"}) << stored;
        EXPECT_TRUE(log.Contains("which is not a download root; the list is dropped")) << stored;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("main_cdns")) << stored;
        // Ends this manager before the next pass creates another.
        engine::Destroy(manager.gameObject());
        world.Step(1 / 60.f);
    }
}

TEST_F(RemoteDataHostileInputTest, ADownloadOverItsLimitFailsAndKeepsTheLastData) {
    // A little over 200000 bytes, against the limit of 64 * 1024 = 65536 set on the source below.
    const std::string huge = "{\"placements\":[\"" + std::string(200000, 'x') + "\"]}";
    ShipEmbedded("ads001.dat", kOldAds);
    Serve("ads.json", huge);
    // The manifest carries the checksum of the large text, which differs from the embedded copy's,
    // so a download does start.
    Serve("crc.json", Manifest({{"ads", huge}}));
    testing_support::LogCapture log;
    RecordEvents();
    cRemoteData* ads = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
        ads = &AddSource(object, "ads", FileType::JSON, "ads001.dat");
        ads->m_MaxDownloadBytes = 64 * 1024;
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_TRUE(log.Contains("the response is larger than the limit of 65536 bytes"));
    EXPECT_EQ(ads->GetJsonString(), kOldAds);
    // The checksum stays that of the data in use. Recording the new one would make the set look up
    // to date, and it would not be fetched again.
    EXPECT_EQ(Pref("m_Prefs_ads"), Crc(kOldAds));
    EXPECT_EQ(Cached("ads001.dat"), "");
    // Listeners still hear that the set was processed, with the changed flag false.
    EXPECT_EQ(events, (std::vector<ProcessedEvent>{{"ads", false}}));
}

TEST_F(RemoteDataHostileInputTest, AConfigRefusedForItsDepthIsLoggedAndNeitherCachedNorChecksummed) {
    // Two objects around 200 arrays make 202 levels, well over the 64 allowed, in a text of only a
    // few hundred bytes.
    const std::string deep = "{\"config\":{\"misc\":" + std::string(200, '[') + std::string(200, ']') + "}}";
    Serve("config.json", deep);
    Serve("crc.json", Manifest({{"config", deep}}));
    testing_support::LogCapture log;
    RecordEvents();
    auto& manager =
        CreateManager([](engine::GameObject&, cRemoteDataManager& m) { m.m_AutomaticallyAddConfigAtRunTime = true; });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_TRUE(log.Contains("Remote data config: the download nests deeper than 64 levels and is refused"));
    EXPECT_EQ(Cached("vnconf01.dat"), "");
    // Pref returns "<absent>" for a missing key, so the empty text means the key exists but holds
    // no checksum.
    EXPECT_EQ(Pref("m_Prefs_config"), "");
    EXPECT_EQ(events, (std::vector<ProcessedEvent>{{"config", false}}));
}

// A reader that refuses a tuning value keeps the last good one, in this run and after a restart.
TEST_F(RemoteDataHostileInputTest, ARefusedTuningValueKeepsItsLastGoodRemoteValueAcrossARestart) {
    const std::string good = "<tweakables><initialGems>12</initialGems><speed>3</speed></tweakables>";
    const std::string bad = "<tweakables><initialGems>-5</initialGems><speed>4</speed></tweakables>";
    // Plays the part of a game reader that objects to a value while the set is being processed.
    // The default of 0 keeps a missing element from counting as negative.
    const auto refuseNegativeGems = [](cRemoteData& data, const std::string& name) {
        if (name == "tweakables" && data.GetIntFromXml("tweakables/initialGems", {}, 0) < 0)
            data.KeepLastGoodValue("tweakables/initialGems");
    };
    // One application run: serve, create, process. The returned pointers are valid until the
    // caller destroys the manager's object.
    const auto run = [&](const std::string& served) {
        Serve("tweakables.xml", served);
        Serve("crc.json", Manifest({{"tweakables", served}}));
        cRemoteData* tweakables = nullptr;
        auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
            tweakables = &AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
        });
        // The event is static and outlives the manager, so the handler is removed after each run;
        // otherwise the handlers would add up. It is added before the first frame so that it hears
        // the set being processed.
        const engine::EventToken token = cRemoteDataManager::RemoteDataProcessed.Add(refuseNegativeGems);
        EXPECT_TRUE(StepUntilIdle(manager));
        cRemoteDataManager::RemoteDataProcessed.Remove(token);
        return std::make_pair(&manager, tweakables);
    };

    auto [first, firstSet] = run(good);
    EXPECT_EQ(firstSet->GetIntFromXml("tweakables/initialGems", {}, 0), 12);
    engine::Destroy(first->gameObject());
    world.Step(1 / 60.f);

    auto [second, secondSet] = run(bad);
    // The refusal covers one value, not the set: gems stay at 12 from the first run while speed
    // moves from 3 to 4.
    EXPECT_EQ(secondSet->GetIntFromXml("tweakables/initialGems", {}, 0), 12);
    EXPECT_EQ(secondSet->GetIntFromXml("tweakables/speed", {}, 0), 4);
    EXPECT_EQ(Pref("m_Prefs_tweakables"), Crc(bad));  // the download is taken: no fetch loop
    engine::Destroy(second->gameObject());
    world.Step(1 / 60.f);

    // The restart reads the cached copy; the manifest is unchanged, so nothing is downloaded.
    const int fetches = Requests("tweakables.xml");
    auto [third, thirdSet] = run(bad);
    EXPECT_EQ(Requests("tweakables.xml"), fetches);
    // The text served in the second and third runs says -5, so 12 can only be the kept value,
    // which has therefore outlived the restart.
    EXPECT_EQ(thirdSet->GetIntFromXml("tweakables/initialGems", {}, 0), 12);
    EXPECT_EQ(thirdSet->GetIntFromXml("tweakables/speed", {}, 0), 4);
}

TEST_F(RemoteDataHostileInputTest, AssetNamesStartingWithADotAreRefusedWithALogLine) {
    // The checksums 1 to 3 match no real text and no asset is served, since only the judgement of
    // the names matters. ".hidden" has no separator, so its leading dot alone is the reason for
    // refusal.
    const std::string assets = R"({"crcs":{"../../x":1,".hidden":2,"fine.json":3}})";
    Serve("remote_data.json", assets);
    Serve("crc.json", Manifest({{"remote_data", assets}}));
    testing_support::LogCapture log;
    cRemoteAssetData* set = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
        set = &object.AddComponent<cRemoteAssetData>();
        set->m_CRCName = "remote_data";
        set->m_FileType = FileType::JSON;
        set->m_SaveAsFileName = "rdata001.dat";
    });
    // Waits for the document itself rather than for an empty asset queue, because fine.json is
    // accepted but is not on the host.
    ASSERT_TRUE(StepUntil([&] { return manager.started() && set->GetJsonString() == assets; }));
    EXPECT_TRUE(log.Contains("lists an asset name that is refused: \"../../x\""));
    EXPECT_TRUE(log.Contains("lists an asset name that is refused: \".hidden\""));
    // Shows that the refusal is made per name and not for the document as a whole.
    EXPECT_FALSE(log.Contains("refused: \"fine.json\""));
}

}  // namespace
