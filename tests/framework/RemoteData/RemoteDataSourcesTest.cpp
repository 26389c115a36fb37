// Where the manager's sets come from and what a launch does with damaged local files: sets brought
// by provider components, which asset source serves the game, the manifest-download event, a cached
// copy that cannot be read and an application package without its built-in asset checksums.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/RemoteData/IAdditionalRemoteDataSourceProvider.h"
#include "framework/RemoteData/cRemoteAssetData.h"
#include "platform/engine/Files.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;
using Kelvane::RemoteData::cRemoteAssetData;
using Kelvane::RemoteData::IAdditionalRemoteDataSourceProvider;

// A component that brings the sets it is given.
class SetProvider final : public engine::Component, public IAdditionalRemoteDataSourceProvider {
public:
    void AddRemoteDataSources(const cRemoteDataManager::SourceAdditionDelegate& addSource) override {
        ++asked;
        for (const auto& source : sources) addSource(source);
    }
    std::vector<cRemoteDataManager::AdditionalSource> sources;
    int asked = 0;
};

struct RemoteDataSourcesTest : RemoteDataFixture {
    // Takes the manager and its sets out of the world before the next case makes another.
    void Remove(cRemoteDataManager& manager) {
        engine::Destroy(manager.gameObject());
        world.Step(1 / 60.f);
        cRemoteDataManager::AssetData.Reset();
    }
    // The names of the object's sources, in component order.
    static std::vector<std::string> SourceNames(const cRemoteDataManager& manager) {
        std::vector<std::string> names;
        for (const cRemoteData* source : manager.gameObject().GetComponents<cRemoteData>())
            names.push_back(source->m_CRCName);
        return names;
    }
};

TEST_F(RemoteDataSourcesTest, ProvidersAddTheirSetsWhenTheManagerWakesAndTheSetsDownloadLikeAnyOther) {
    const std::string ads = R"({"placements":["title"]})";
    const std::string xpro = R"({"games":[]})";
    Serve("ads.json", ads);
    Serve("xpro.json", xpro);
    Serve("crc.json", Manifest({{"ads", ads}, {"xpro", xpro}}));
    RecordEvents();
    SetProvider* first = nullptr;
    SetProvider* second = nullptr;
    SetProvider* elsewhere = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
        AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
        first = &object.AddComponent<SetProvider>();
        first->sources = {{"ads", FileType::JSON, "ads001.dat"}};
        second = &object.AddComponent<SetProvider>();
        second->sources = {{"xpro", FileType::JSON, "xpro001.dat"}};
        // A provider on another object is not the manager's.
        elsewhere = &engine::GameObject::Create("Other").AddComponent<SetProvider>();
        elsewhere->sources = {{"stray", FileType::JSON, "stray.dat"}};
    });

    // Added on waking, behind the placed set, in the providers' order; nothing else set on them.
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(second->asked, 1);
    EXPECT_EQ(elsewhere->asked, 0);
    EXPECT_EQ(SourceNames(manager), (std::vector<std::string>{"tweakables", "ads", "xpro"}));
    const auto* added = manager.gameObject().GetComponents<cRemoteData>()[1];
    EXPECT_EQ(added->m_FileType, FileType::JSON);
    EXPECT_EQ(added->m_SaveAsFileName, "ads001.dat");
    EXPECT_TRUE(added->m_SaveDownloadedFile);

    ASSERT_TRUE(StepUntilIdle(manager));
    ASSERT_TRUE(manager.GetRemoteDataSetWithName("ads") && manager.GetRemoteDataSetWithName("xpro"));
    EXPECT_EQ(manager.GetRemoteDataSetWithName("ads")->GetJsonString(), ads);
    EXPECT_EQ(manager.GetRemoteDataSetWithName("xpro")->GetJsonString(), xpro);
    EXPECT_EQ(Cached("ads001.dat"), ads);
    EXPECT_EQ(Cached("xpro001.dat"), xpro);
    EXPECT_EQ(manager.GetRemoteDataSetWithName("stray"), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), ProcessedEvent{"ads", true}), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), ProcessedEvent{"xpro", true}), events.end());
}

// The game's asset set is the first asset source that the manager accepts, whatever stands before it.
TEST_F(RemoteDataSourcesTest, TheFirstAcceptedAssetSourceServesTheAssets) {
    struct Source {
        const char* name;
        bool asset;
        const char* cache;
    };
    struct Case {
        const char* what;
        std::vector<Source> sources;
        int chosen;  // index into sources; -1: none
    };
    const Case cases[] = {
        {"plain sets only", {{"ads", false, "ads001.dat"}, {"xpro", false, "xpro001.dat"}}, -1},
        {"behind a plain set", {{"ads", false, "ads001.dat"}, {"remote_data", true, "vnrd001.dat"}}, 1},
        {"the first of two", {{"remote_data", true, "vnrd001.dat"}, {"more_data", true, "vnrd002.dat"}}, 0},
        {"the first is refused for its name", {{"", true, "vnrd001.dat"}, {"more_data", true, "vnrd002.dat"}}, 1},
        {"the first is refused for its cache file",
         {{"ads", false, "shared.dat"}, {"remote_data", true, "shared.dat"}, {"more_data", true, "vnrd002.dat"}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<cRemoteData*> made;
        auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager& m) {
            m.m_InitialDownloadRoots = {"127.0.0.1:1"};
            for (const Source& s : c.sources) {
                cRemoteData* source =
                    s.asset ? &object.AddComponent<cRemoteAssetData>() : &object.AddComponent<cRemoteData>();
                source->m_CRCName = s.name;
                source->m_FileType = FileType::JSON;
                source->m_SaveAsFileName = s.cache;
                made.push_back(source);
            }
        });
        world.Step(1 / 60.f);
        ASSERT_TRUE(manager.started());
        cRemoteData* expected = c.chosen < 0 ? nullptr : made[static_cast<std::size_t>(c.chosen)];
        EXPECT_EQ(static_cast<cRemoteData*>(cRemoteDataManager::AssetData.get()), expected);
        Remove(manager);
    }
}

// Each manifest request announces itself as it starts: a run that has to try its root twice is
// heard twice, and nothing is raised for requests that were never made.
TEST_F(RemoteDataSourcesTest, EveryManifestRequestIsAnnouncedWhenItStarts) {
    Serve("crc.json", Manifest({}));
    int announced = 0;
    const auto subscription = cRemoteDataManager::CRCDownloadRequested.Connect([&] { ++announced; });
    auto& manager = CreateManager();
    EXPECT_EQ(announced, 0) << "nothing is asked before the manager starts";
    world.Step(1 / 60.f);
    EXPECT_EQ(announced, 1) << "raised as the request starts, before any answer";
    ASSERT_TRUE(StepUntilIdle(manager));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Requests("crc.json"), 1);

    Remove(manager);
    auto& unreachable =
        CreateManager([](engine::GameObject&, cRemoteDataManager& m) { m.m_InitialDownloadRoots = {"127.0.0.1:1"}; });
    announced = 0;
    ASSERT_TRUE(StepUntilGivenUp(unreachable));
    EXPECT_EQ(announced, unreachable.CRCAttempts());
    EXPECT_EQ(announced, 2) << "the one root, then once more";
}

// A cached copy that cannot be read is reported and forgotten: its checksum is cleared so the next
// manifest run fetches the set even though the manifest's checksum is the one stored before.
TEST_F(RemoteDataSourcesTest, AnUnreadableCachedCopyIsReportedAndTheSetIsFetchedAgain) {
    const std::string ads = R"({"placements":["title"]})";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a length longer than the file", std::string("\x7f{\"a\":1}", 8)},
        {"a length prefix that never ends", std::string("\xff\xff\xff\xff\xff\xff", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve("ads.json", ads);
        Serve("crc.json", Manifest({{"ads", ads}}));
        std::filesystem::remove(peer.root() / "requests.log");
        ASSERT_TRUE(engine::Files::WriteFileAtomic(data.path() / "ads001.dat", std::string_view(c.bytes)));
        engine::PlayerPrefs::SetString("m_Prefs_ads", Crc(ads));
        events.clear();
        RecordEvents();
        testing_support::LogCapture log;
        cRemoteData* source = nullptr;
        auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
            source = &AddSource(object, "ads", FileType::JSON, "ads001.dat");
        });
        world.Step(1 / 60.f);
        EXPECT_EQ(log.Count("Error trying to load saved downloaded file"), 1);
        EXPECT_TRUE(source->GetJsonString().empty()) << "nothing of the damaged copy is used";

        ASSERT_TRUE(StepUntilIdle(manager));
        EXPECT_EQ(Requests("ads.json"), 1);
        EXPECT_EQ(source->GetJsonString(), ads);
        EXPECT_EQ(Cached("ads001.dat"), ads) << "the copy is written anew";
        EXPECT_EQ(Pref("m_Prefs_ads"), Crc(ads));
        EXPECT_NE(std::find(events.begin(), events.end(), ProcessedEvent{"ads", true}), events.end());
        Remove(manager);
        cRemoteDataManager::RemoteDataProcessed.Clear();
    }
}

// The built-in asset checksums are part of the package: without them (or with a file that is not a
// JSON object) the asset source fails with an error naming the file, and the other sets carry on.
TEST_F(RemoteDataSourcesTest, APackageWithoutItsAssetChecksumsFailsTheAssetSourceOnly) {
    const std::string tweakables = "<tweakables><initialGems>12</initialGems></tweakables>";
    struct Case {
        const char* what;
        std::optional<std::string> manifest;  // none: the file is missing
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"a JSON array", std::string("[]")},
        {"not JSON", std::string("checksums")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(package.path() / "RemoteAssetManifest.dat");
        if (c.manifest) Ship("RemoteAssetManifest.dat", *c.manifest);
        Serve("tweakables.xml", tweakables);
        Serve("crc.json", Manifest({{"tweakables", tweakables}}));
        testing_support::LogCapture log;
        cRemoteData* settings = nullptr;
        auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager&) {
            auto& assets = object.AddComponent<cRemoteAssetData>();
            assets.m_CRCName = "remote_data";
            assets.m_FileType = FileType::JSON;
            assets.m_SaveAsFileName = "vnrd001.dat";
            settings = &AddSource(object, "tweakables", FileType::XML, "vndl001.dat");
        });
        EXPECT_TRUE(log.Contains("RemoteAssetManifest.dat")) << "the error names the package file";
        ASSERT_TRUE(StepUntilIdle(manager));
        EXPECT_EQ(settings->GetIntFromXml("tweakables/initialGems", {}, 0), 12);
        Remove(manager);
    }
}

}  // namespace
