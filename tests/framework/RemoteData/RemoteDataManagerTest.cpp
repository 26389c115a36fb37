// The remote-data manager and its sources against a real HTTPS content network on 127.0.0.1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/Runtime/OnlineTimeManagement.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;

const std::string kTweakables = "<tweakables><initialGems>12</initialGems></tweakables>";
// The old and new texts have the same length and differ only inside, so a test that tells them
// apart relies on content or checksum and not on size.
const std::string kOldAds = "{\"placements\":[\"old\"]}";
const std::string kNewAds = "{\"placements\":[\"new\"]}";

// Adds nothing to the fixture; it gives these tests a suite name of their own, apart from the
// parameterized suites below that share the same base.
struct RemoteDataManagerTest : RemoteDataFixture {};

TEST_F(RemoteDataManagerTest, AFirstStartWithoutNetworkUsesTheEmbeddedCopies) {
    ShipEmbedded("vndl001.dat", kTweakables);
    RecordEvents();
    // Filled in by the callback below, so they may be read only after CreateManager has returned.
    cRemoteData* tweakables = nullptr;
    cRemoteData* ads = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager& m) {
        m.m_InitialDownloadRoots = {"127.0.0.1:1"};  // nothing listens there
        tweakables = &AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
        ads = &AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));

    // The value 12 can only come from the shipped copy, since no download succeeded.
    EXPECT_EQ(tweakables->GetIntFromXml("tweakables/initialGems", {}, 0), 12);
    // The checksum of the embedded copy is stored too, which lets a later manifest with the same
    // checksum skip the download.
    EXPECT_EQ(Pref("m_Prefs_tweakables"), Crc(kTweakables));
    EXPECT_EQ(Pref("m_Prefs_ads"), "");  // nothing held: any manifest entry downloads it
    EXPECT_TRUE(ads->GetJsonString().empty());
    // Without a manifest no set counts as processed, so loading an embedded copy alone raises no
    // event.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager.State(), State::STATE_NONE);
    EXPECT_EQ(manager.CRCAttempts(), 2);   // the one root, then the same root once more
    EXPECT_EQ(manager.FailureCount(), 2);  // each failure past the last root counts a pass
    // The embedded copy is used where it is and is not copied into the cache.
    EXPECT_EQ(Cached("vndl001.dat"), "");
}

// Three sets cover the three outcomes: tweakables already matches its embedded copy, ads has
// nothing held, and config is added by the manager itself. The manifest entry "nobody" has no
// source and must pass without an event.
TEST_F(RemoteDataManagerTest, AManifestRunFetchesChangedSetsSkipsUnchangedOnesAndReportsConfigFirst) {
    const std::string config = "{\"misc\":{\"v\":0}}";
    ShipEmbedded("vndl001.dat", kTweakables);
    Serve("tweakables.xml", kTweakables);
    Serve("ads.json", kNewAds);
    Serve("config.json", config);
    Serve("crc.json", Manifest({{"tweakables", kTweakables}, {"ads", kNewAds}, {"nobody", "x"}, {"config", config}}));
    // Created before the manager so that it is there to receive the server's time when the first
    // response arrives.
    auto& clock =
        engine::GameObject::Create("OnlineTimeManagement").AddComponent<Kelvane::Base::Runtime::OnlineTimeManagement>();
    RecordEvents();
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager& m) {
        m.m_AutomaticallyAddConfigAtRunTime = true;
        AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
        AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));

    EXPECT_EQ(manager.State(), State::STATE_DOWNLOADED_CRC);
    // Config comes first although the manifest lists it last. The flag is true when new content
    // was taken over and false when the set stayed as it was.
    EXPECT_EQ(events, (std::vector<ProcessedEvent>{{"config", true}, {"tweakables", false}, {"ads", true}}));
    EXPECT_EQ(Requests("GET /" + kFolder + "tweakables.xml"), 0);
    EXPECT_EQ(Requests("GET /" + kFolder + "ads.json"), 1);
    EXPECT_EQ(Requests("GET /" + kFolder + "config.json"), 1);
    EXPECT_EQ(Cached("ads001.dat"), kNewAds);
    EXPECT_EQ(Cached("vnconf01.dat"), config);
    // An unchanged set writes no cache file; its embedded copy goes on serving.
    EXPECT_EQ(Cached("vndl001.dat"), "");
    EXPECT_EQ(Pref("m_Prefs_ads"), Crc(kNewAds));
    EXPECT_EQ(Pref("m_Prefs_config"), Crc(config));
    EXPECT_EQ(Pref("m_Prefs_tweakables"), Crc(kTweakables));
    EXPECT_EQ(manager.GetRemoteDataSetWithName("ads")->GetJsonString(), kNewAds);
    EXPECT_TRUE(clock.HaveOnlineTime());  // the server's "Date" reached the time keeper

    // The committed preferences describe the cached copies after a restart.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(Pref("m_Prefs_ads"), Crc(kNewAds));
}

// A config that has not changed shows up in the events two times in one run, whereas the changed
// config of the test above shows up once. Handlers for config must therefore cope with being
// called again for the same content.
TEST_F(RemoteDataManagerTest, AnUnchangedConfigIsAskedTwiceAndReportedTwice) {
    const std::string config = "{\"misc\":{}}";
    ShipEmbedded("vnconf01.dat", config);
    Serve("crc.json", Manifest({{"config", config}}));
    RecordEvents();
    auto& manager =
        CreateManager([](engine::GameObject&, cRemoteDataManager& m) { m.m_AutomaticallyAddConfigAtRunTime = true; });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(events, (std::vector<ProcessedEvent>{{"config", false}, {"config", false}}));
    // Both reports come from comparing checksums; the config itself is not requested.
    EXPECT_EQ(Requests("config.json"), 0);
}

// A component that registers late would otherwise miss the event, as the run is already over when
// it subscribes.
TEST_F(RemoteDataManagerTest, RegisteringAfterASetWasProcessedCallsTheHandlerAtOnce) {
    Serve("ads.json", kNewAds);
    Serve("crc.json", Manifest({{"ads", kNewAds}}));
    auto& manager = CreateManager([](engine::GameObject& object, cRemoteDataManager&) {
        AddSource(object, "ads", FileType::JSON, "ads001.dat");
        AddSource(object, "xpro", FileType::JSON, "xpro001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    std::vector<std::string> heard;
    const auto handler = [&](cRemoteData&, const std::string& name) { heard.push_back(name); };
    const engine::Subscription ads = cRemoteDataManager::RegisterComponent(handler, "ads");
    // No step of the world lies between registering and this check, so the call must have happened
    // inside RegisterComponent.
    EXPECT_EQ(heard, std::vector<std::string>{"ads"});
    const engine::Subscription xpro =
        cRemoteDataManager::RegisterComponent(handler, "xpro");  // listed nowhere, so never processed
    EXPECT_EQ(heard, std::vector<std::string>{"ads"});
}

TEST_F(RemoteDataManagerTest, AManifestNestedTooDeepIsRefusedWithoutTouchingTheSets) {
    // Valid JSON, but deep enough that walking it recursively would exhaust the stack.
    const std::string deep = "{\"crcs\":{\"ads\":" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    // The brackets are balanced, so the text is refused for its depth and not for a syntax error.
    Serve("crc.json", deep);
    Serve("ads.json", kNewAds);
    testing_support::LogCapture log;
    RecordEvents();
    auto& manager = CreateManager([](engine::GameObject& object, cRemoteDataManager&) {
        AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    // Waits for the run to give up, not just to go idle, because a refused manifest counts as a
    // failed request like any other.
    ASSERT_TRUE(StepUntilGivenUp(manager));
    // Excessive depth is reported with the same message as a manifest that is no JSON object.
    EXPECT_TRUE(log.Contains("is not a JSON object"));
    EXPECT_TRUE(events.empty());
    // The set is on the server and has a source, so a request for it would show that the refused
    // manifest had still been used.
    EXPECT_EQ(Requests("ads.json"), 0);
}

TEST_F(RemoteDataManagerTest, AMalformedXmlDownloadKeepsTheDocumentInUse) {
    // The closing tag of the root element is left out, which makes the text malformed.
    const std::string broken = "<tweakables><initialGems>40</initialGems>";
    ShipEmbedded("vndl001.dat", kTweakables);
    Serve("tweakables.xml", broken);
    // The manifest carries the checksum of the broken text itself. The download therefore passes
    // the checksum comparison, and only the XML parser can turn it down.
    Serve("crc.json", Manifest({{"tweakables", broken}}));
    testing_support::LogCapture log;
    RecordEvents();
    cRemoteData* tweakables = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
        tweakables = &AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(tweakables->GetIntFromXml("tweakables/initialGems", {}, 0), 12);
    // Storing the checksum of the broken text would make the next run take the set for up to date.
    EXPECT_EQ(Pref("m_Prefs_tweakables"), Crc(kTweakables));
    // A download that does not parse raises no event at all, unlike a failed download, which is
    // reported with false.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains("is not XML"));
    EXPECT_EQ(Cached("vndl001.dat"), "");
}

// Content and stored checksum part ways here: the new text is used in memory, while the preference
// goes on describing what a restart would load.
TEST_F(RemoteDataManagerTest, ACacheThatCannotBeWrittenKeepsTheOldChecksumSoTheNextRunFetchesAgain) {
    ShipEmbedded("ads001.dat", kOldAds);
    std::filesystem::create_directory(data.path() / "ads001.dat");  // nothing can be renamed over it
    Serve("ads.json", kNewAds);
    Serve("crc.json", Manifest({{"ads", kNewAds}}));
    testing_support::LogCapture log;
    RecordEvents();
    cRemoteData* ads = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
        ads = &AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    // The set counts as changed even though it could not be saved, so listeners pick up the new
    // content during this session.
    EXPECT_EQ(events, (std::vector<ProcessedEvent>{{"ads", true}}));
    EXPECT_EQ(ads->GetJsonString(), kNewAds);  // in use until the application ends
    EXPECT_TRUE(log.Contains("Error trying to save downloaded file"));
    // With the old checksum kept, the manifest still differs at the next run and the set is
    // fetched again. Storing the new one would leave the old text in place after a restart, marked
    // as current.
    EXPECT_EQ(Pref("m_Prefs_ads"), Crc(kOldAds));
}

// Each way a set's download can fail leaves the content and checksum held before.
struct FailedDownload {
    // Used both for the printed parameter and for the test's name, so it has to be unique and made
    // of letters, digits or underscores.
    const char* name;
    // Changes what the server does with a set that is otherwise served correctly.
    std::function<void(const RemoteDataFixture&)> serve;
};
// GoogleTest finds this by overload when it prints a parameter; without it the message would show
// the raw bytes of the struct.
void PrintTo(const FailedDownload& c, std::ostream* os) { *os << c.name; }

struct RemoteDataFailureTest : RemoteDataFixture, ::testing::WithParamInterface<FailedDownload> {};

// The set starts with the old embedded text and the manifest announces the new one, so a download
// is due in each case. The case then spoils that download in its own way.
TEST_P(RemoteDataFailureTest, LeavesTheOldDataAndChecksumInPlace) {
    ShipEmbedded("ads001.dat", kOldAds);
    Serve("ads.json", kNewAds);
    Serve("crc.json", Manifest({{"ads", kNewAds}}));
    // Has to come after the good files are served, since the mismatch case overwrites ads.json and
    // the others add a control file beside it.
    GetParam().serve(*this);
    RecordEvents();
    cRemoteData* ads = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
        ads = &AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(ads->GetJsonString(), kOldAds);
    EXPECT_EQ(Pref("m_Prefs_ads"), Crc(kOldAds));
    EXPECT_EQ(Cached("ads001.dat"), "");
    // The set is still reported as processed, with false, so a listener waiting for it is not left
    // hanging when the download fails.
    EXPECT_EQ(events, (std::vector<ProcessedEvent>{{"ads", false}}));
    // One failed set does not fail the run: the manifest itself was received, and the state
    // reflects that.
    EXPECT_EQ(manager.State(), State::STATE_DOWNLOADED_CRC);
}

// In the mismatch case the request succeeds but the text does not have the checksum from the
// manifest. In the others no usable answer arrives: an error status, a cut connection, or silence,
// which the manager has to end by itself for the test to become idle.
INSTANTIATE_TEST_SUITE_P(
    EachFailure, RemoteDataFailureTest,
    ::testing::Values(
        FailedDownload{"ChecksumMismatch",
                       [](const RemoteDataFixture& f) { f.Serve("ads.json", "{\"placements\":[\"tampered\"]}"); }},
        FailedDownload{"NotFound", [](const RemoteDataFixture& f) { f.Serve("ads.json.status", "404"); }},
        FailedDownload{"DroppedConnection", [](const RemoteDataFixture& f) { f.Serve("ads.json.drop", ""); }},
        FailedDownload{"ServerNeverAnswers", [](const RemoteDataFixture& f) { f.Serve("ads.json.hang", ""); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Roots are tried in turn during the first pass, then root 0 once more; a run never makes more than
// 11 manifest requests. The version gates run once, when the run gives up.
struct FailoverCase {
    // How many roots the manager starts with; all of them answer the manifest request with 404.
    int roots;
    std::vector<int> order;  // the roots asked, in order
    // Goes up by one each time a failure moves past the last root. With two roots the order 0, 1,
    // 0 passes the end once, after root 1, and gives 1. With a single root both requests pass the
    // end and give 2.
    int failureCount;
};
void PrintTo(const FailoverCase& c, std::ostream* os) { *os << c.roots << " roots"; }

struct RemoteDataFailoverTest : RemoteDataFixture, ::testing::WithParamInterface<FailoverCase> {
    // Lies below the minimum version of 200 that the failover test stores, so the version gate has
    // a reason to prompt.
    RemoteDataFailoverTest() { buildVersion = 100; }
    // All roots live on the one test server and differ only in the path, /r0, /r1 and so on, which
    // is how the request log tells them apart.
    std::string Root(int i) const { return peer.host() + "/r" + std::to_string(i); }
    // Lists each logged request under a numbered root, whatever it asked for. The result equals
    // the manifest requests only in tests that add no sources.
    std::vector<int> AskedRoots() const {
        std::vector<int> asked;
        // A log that does not exist yet reads as empty, so the function can be polled before the
        // first request.
        const auto log = engine::Files::ReadText(peer.root() / "requests.log").value_or("");
        // The searched text is six characters long, so the number starts at offset 6 and std::stoi
        // stops at the slash after it: "GET /r10/" gives 10. A path that has no digit after the r
        // would make std::stoi throw.
        for (std::size_t at = log.find("GET /r"); at != std::string::npos; at = log.find("GET /r", at + 1))
            asked.push_back(std::stoi(log.substr(at + 6)));
        return asked;
    }
};

TEST_P(RemoteDataFailoverTest, TriesTheRootsInTurnAndGivesUpAfterOnePass) {
    const FailoverCase& c = GetParam();
    std::vector<std::string> roots;
    for (int i = 0; i < c.roots; ++i) {
        roots.push_back(Root(i));
        peer.WriteFile("r" + std::to_string(i) + "/" + kFolder + "crc.json.status", "404");
    }
    // Version 200 is required and the build is 100, so each run of the gate would raise a prompt,
    // which makes the prompt count a count of gate runs.
    engine::PlayerPrefs::SetInt("crc_config_kmin_key", 200);  // every gate run asks for the forced update
    CountPrompts();
    auto& manager =
        CreateManager([&](engine::GameObject&, cRemoteDataManager& m) { m.m_InitialDownloadRoots = roots; });
    ASSERT_TRUE(StepUntilGivenUp(manager));
    // Half a second more at 60 steps per second, so that a request or prompt too many would show
    // up in the checks below.
    world.Run(30);
    EXPECT_EQ(AskedRoots(), c.order);
    // The manager's own counter is compared with the server's log, which guards against attempts
    // that were counted but not sent, or the reverse.
    EXPECT_EQ(manager.CRCAttempts(), static_cast<int>(c.order.size()));
    EXPECT_EQ(manager.FailureCount(), c.failureCount);
    EXPECT_EQ(manager.State(), State::STATE_NONE);
    EXPECT_EQ(forcedPrompts, 1);
}

// Ten roots are the most that fit a whole pass plus the repeat of root 0 into 11 requests. With
// twelve, the limit ends the run at root 10, so root 11 is not asked, the end of the list is not
// passed and the failure count stays 0.
INSTANTIATE_TEST_SUITE_P(Roots, RemoteDataFailoverTest,
                         ::testing::Values(FailoverCase{1, {0, 0}, 2}, FailoverCase{2, {0, 1, 0}, 1},
                                           FailoverCase{3, {0, 1, 2, 0}, 1},
                                           FailoverCase{10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, 1},
                                           FailoverCase{12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0}),
                         [](const auto& info) { return std::to_string(info.param.roots) + "Roots"; });

// The first run asks 0, 1, 0 and its last failure moves on to root 1. The run after the interval
// picks up there, and its single failure passes the last root, which raises the count from 1 to 2.
TEST_F(RemoteDataFailoverTest, AfterAFailedPassTheIntervalsRunAsksOnlyTheNextRoot) {
    for (int i = 0; i < 2; ++i) peer.WriteFile("r" + std::to_string(i) + "/" + kFolder + "crc.json.status", "404");
    auto& manager = CreateManager([&](engine::GameObject&, cRemoteDataManager& m) {
        m.m_InitialDownloadRoots = {Root(0), Root(1)};
        m.m_NextRunTimeInSeconds = 2;
    });
    ASSERT_TRUE(StepUntilGivenUp(manager));
    EXPECT_EQ(AskedRoots(), (std::vector<int>{0, 1, 0}));
    // The request is logged before its failure has been handled, so the state is awaited as well;
    // otherwise the failure count could be read too early.
    ASSERT_TRUE(StepUntil([&] { return AskedRoots().size() == 4 && manager.State() == State::STATE_NONE; }));
    EXPECT_EQ(AskedRoots(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(manager.FailureCount(), 2);
}

// Only the second root has a manifest and the set. The set must come from the root that delivered
// the manifest, not from the first one.
TEST_F(RemoteDataFailoverTest, AFailingRootHandsTheRunToTheNextOne) {
    peer.WriteFile("r0/" + kFolder + "crc.json.status", "404");
    peer.WriteFile("r1/" + kFolder + "ads.json", kNewAds);
    peer.WriteFile("r1/" + kFolder + "crc.json", Manifest({{"ads", kNewAds}}));
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager& m) {
        m.m_InitialDownloadRoots = {Root(0), Root(1)};
        AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(manager.State(), State::STATE_DOWNLOADED_CRC);
    EXPECT_EQ(Requests("GET /r1/" + kFolder + "ads.json"), 1);
    EXPECT_EQ(Cached("ads001.dat"), kNewAds);
    // The run succeeded on the last root before a failure could move past it, so no pass is
    // counted.
    EXPECT_EQ(manager.FailureCount(), 0);
    EXPECT_EQ(manager.CurrentDownloadRoot(), 0);  // the next run starts from the first root again
}

// Both roots serve the same config, which names root 1 as the only root. The first run takes it
// from root 0 and restarts. On root 1 the checksum matches and the list stays the same, so there
// is no second restart.
TEST_F(RemoteDataFailoverTest, AConfigWithNewRootsRestartsTheRunOnThemOnce) {
    const std::string config = nlohmann::json{{"config", {{"cdn", {Root(1)}}}}}.dump();
    peer.WriteFile("r0/" + kFolder + "config.json", config);
    // Root 0 does not list ads, so the set can only arrive through the restarted run on root 1.
    peer.WriteFile("r0/" + kFolder + "crc.json", Manifest({{"config", config}}));
    peer.WriteFile("r1/" + kFolder + "config.json", config);
    peer.WriteFile("r1/" + kFolder + "ads.json", kNewAds);
    peer.WriteFile("r1/" + kFolder + "crc.json", Manifest({{"config", config}, {"ads", kNewAds}}));
    RecordEvents();
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager& m) {
        m.m_InitialDownloadRoots = {Root(0)};
        m.m_AutomaticallyAddConfigAtRunTime = true;
        AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    // Waiting for the cached set comes first, because an idle moment between the two runs could
    // end the test early.
    ASSERT_TRUE(StepUntil([&] { return Cached("ads001.dat") == kNewAds; }));
    ASSERT_TRUE(StepUntilIdle(manager));
    // Two seconds at 60 steps per second, in which a restart that repeats itself would add
    // manifest requests.
    world.Run(120);
    EXPECT_EQ(manager.DownloadRoots(), std::vector<std::string>{Root(1)});
    // The new roots are stored as the text of a JSON array, the form the stored-roots tests below
    // read back at start.
    EXPECT_EQ(Pref("main_cdns"), nlohmann::json::array({Root(1)}).dump());
    EXPECT_EQ(Requests("GET /r0/" + kFolder + "crc.json"), 1);
    EXPECT_EQ(Requests("GET /r1/" + kFolder + "crc.json"), 1);
    EXPECT_EQ(Requests("config.json"), 1);  // unchanged on the new root
    // The first event is the new config from root 0. The next two are the unchanged config on root
    // 1, reported twice as in the test for an unchanged config, and the last is the newly fetched
    // set.
    EXPECT_EQ(events,
              (std::vector<ProcessedEvent>{{"config", true}, {"config", false}, {"config", false}, {"ads", true}}));
}

// A stored preference text, the roots the manager should end up with, and whether it should log a
// complaint about the text.
struct StoredRootsCase {
    const char* stored;
    std::vector<std::string> roots;
    bool complaint;
};
void PrintTo(const StoredRootsCase& c, std::ostream* os) { *os << c.stored; }

struct StoredRootsTest : RemoteDataFixture, ::testing::WithParamInterface<StoredRootsCase> {};

TEST_P(StoredRootsTest, OnlyAJsonArrayOfTextsReplacesTheInitialRoots) {
    // Stored before the manager is created, because the roots are checked right after creation,
    // without a step of the world.
    engine::PlayerPrefs::SetString("main_cdns", GetParam().stored);
    testing_support::LogCapture log;
    auto& manager = CreateManager(
        [](engine::GameObject&, cRemoteDataManager& m) { m.m_InitialDownloadRoots = {"initial.example"}; });
    EXPECT_EQ(manager.DownloadRoots(), GetParam().roots);
    EXPECT_EQ(log.Contains("are not a JSON array of texts"), GetParam().complaint);
}

// An empty array is well formed but names no root, so the initial ones stay without a complaint.
// One number among the texts makes the whole list unusable; the good entry beside it is not kept.
INSTANTIATE_TEST_SUITE_P(Texts, StoredRootsTest,
                         ::testing::Values(StoredRootsCase{R"(["a.example","b.example:8443/cdn"])",
                                                           {"a.example", "b.example:8443/cdn"},
                                                           false},
                                           StoredRootsCase{"[]", {"initial.example"}, false},
                                           StoredRootsCase{"{}", {"initial.example"}, true},
                                           StoredRootsCase{R"(["a.example",2])", {"initial.example"}, true},
                                           StoredRootsCase{"not json", {"initial.example"}, true}));

TEST_F(RemoteDataManagerTest, ResumesCloserThanTheMinimumTimeStartOneRun) {
    // An empty object is a valid manifest that lists no sets, so a run costs exactly one request.
    Serve("crc.json", "{}");
    auto& manager = CreateManager([](engine::GameObject&, cRemoteDataManager& m) {
        // An hour keeps the interval's own run out of this test, leaving resumes as the only cause
        // of further requests.
        m.m_NextRunTimeInSeconds = 3600;
        m.m_ReRunOnAppResume = true;
        m.m_MinTimeBetweenForceRequests = 10;
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    ASSERT_EQ(Requests("crc.json"), 1);
    // The two steps after the pause give a new run time to begin; without them the wait could see
    // the manager still idle from the run before.
    const auto resume = [&] {
        world.SetApplicationPaused(true);
        world.SetApplicationPaused(false);
        world.Run(2);
        return StepUntilIdle(manager);
    };
    ASSERT_TRUE(resume());
    // This resume follows the starting run within the ten seconds and still causes a request, so
    // the minimum time is not measured from the starting run.
    EXPECT_EQ(Requests("crc.json"), 2);
    world.Run(300);  // 5 s
    ASSERT_TRUE(resume());
    EXPECT_EQ(Requests("crc.json"), 2);
    // The refused resume does not restart the wait. Only about 6 s have passed since it, less than
    // the minimum of 10, yet this one is accepted because it is measured from the last accepted
    // resume.
    world.Run(360);  // 11 s after the first resume
    ASSERT_TRUE(resume());
    EXPECT_EQ(Requests("crc.json"), 3);
}

TEST_F(RemoteDataManagerTest, RepeatsTheRunAfterTheInterval) {
    Serve("crc.json", "{}");
    auto& manager = CreateManager([](engine::GameObject&, cRemoteDataManager& m) { m.m_NextRunTimeInSeconds = 2; });
    ASSERT_TRUE(StepUntilIdle(manager));
    // 90 steps are 1.5 s, short of the two-second interval, so the second request must not have
    // been made yet.
    world.Run(90);
    EXPECT_EQ(Requests("crc.json"), 1);
    ASSERT_TRUE(StepUntil([&] { return Requests("crc.json") == 2; }));
}

// The number goes to the manifest and to the sets alike, and the download still lands in the usual
// cache file.
TEST_F(RemoteDataManagerTest, CacheBustingAddsAFreshNumberToEveryAddress) {
    Serve("ads.json", kNewAds);
    Serve("crc.json", Manifest({{"ads", kNewAds}}));
    auto& manager = CreateManager([](engine::GameObject& object, cRemoteDataManager& m) {
        m.m_AddRandomSeedToAvoidCache = true;
        AddSource(object, "ads", FileType::JSON, "ads001.dat");
    });
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(Cached("ads001.dat"), kNewAds);
    EXPECT_EQ(Requests("crc.json?rnd="), 1);
    EXPECT_EQ(Requests("ads.json?rnd="), 1);
    const std::string query = manager.CacheBustingQuery();
    ASSERT_TRUE(query.starts_with("?rnd="));
    // Five is the length of "?rnd=", so only the digits are parsed. The lower bound belongs to the
    // range and the upper one does not.
    const long long number = std::stoll(query.substr(5));
    EXPECT_GE(number, 10000000);
    EXPECT_LT(number, 999999999);
}

// One valid source is followed by three that each break a single rule: an empty name, a repeated
// name, and a new name with a repeated cache file. Two sets sharing a cache file would overwrite
// each other's copy.
TEST_F(RemoteDataManagerTest, RefusesSourcesWithoutANameOrWithATakenNameOrCacheFile) {
    testing_support::LogCapture log;
    auto& manager = CreateManager([](engine::GameObject& object, cRemoteDataManager&) {
        AddSource(object, "ads", FileType::JSON, "ads001.dat");
        AddSource(object, "", FileType::JSON, "a.dat");
        AddSource(object, "ads", FileType::JSON, "b.dat");
        AddSource(object, "xpro", FileType::JSON, "ads001.dat");
    });
    // Sources are checked during the first step, so the messages are looked for only after it.
    world.Step(1 / 60.f);
    EXPECT_TRUE(log.Contains("Remote Data Name can not be empty"));
    EXPECT_TRUE(log.Contains("Remote Data Names must be unique. At least two occurrences of ads have been found"));
    EXPECT_TRUE(
        log.Contains("Remote Data Save Names must be unique. At least two occurrences of ads001.dat have been found"));
    // Of two sources with the same name the first one stays, as its cache file shows.
    EXPECT_EQ(manager.GetRemoteDataSetWithName("ads")->m_SaveAsFileName, "ads001.dat");
    EXPECT_EQ(manager.GetRemoteDataSetWithName("xpro"), nullptr);
}

TEST_F(RemoteDataManagerTest, AManagerWithoutAGameFolderRemovesItsObject) {
    auto& manager = CreateManager([](engine::GameObject&, cRemoteDataManager& m) { m.m_RemoteGameName.clear(); });
    // Taken while the manager still exists. It turns false once the object is gone, whereas the
    // plain reference must not be used after the step.
    const engine::Ref<cRemoteDataManager> ref(manager);
    world.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    // The static instance has to be cleared too, or later callers would reach a removed component.
    EXPECT_FALSE(cRemoteDataManager::Instance);
}

}  // namespace
