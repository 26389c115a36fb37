// The asset set: its document lists asset files by checksum; changed ones are fetched one at a time
// into the encrypted asset manifest, and registered data objects are overwritten from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/RemoteData/RemoteAssetObject.h"
#include "framework/RemoteData/cGameAnalyticsHelper.h"
#include "framework/RemoteData/cRemoteAssetData.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;
using Kelvane::RemoteData::cRemoteAssetData;
using Kelvane::RemoteData::RemoteAssetObject;

// A data object that takes the "speed" member of the JSON it is given and counts the overwrites.
class SpeedData final : public RemoteAssetObject {
public:
    using RemoteAssetObject::RemoteAssetObject;
    // JSON without a "speed" member leaves the value as it was but still counts, so the counter
    // shows each refresh even when no value changes.
    void FromJsonOverwrite(const std::string& json) override {
        const auto parsed = nlohmann::json::parse(json);
        if (parsed.contains("speed")) speed = parsed["speed"].get<int>();
        ++overwrites;
    }
    int speed = 1;
    int overwrites = 0;
};

// The pointer is filled in by Create and belongs to the game object. It names the component of the
// latest Create call, so it must not be used between destroying one manager and creating the next.
struct RemoteAssetDataTest : RemoteDataFixture {
    cRemoteAssetData* assets = nullptr;

    // The ordered object keeps files in the order given, which becomes the download order that the
    // queue tests check. Checksums are written as JSON numbers. A file listed here is not served
    // by that alone; ServeAsset does that.
    static std::string Document(const std::vector<std::pair<std::string, std::string>>& files) {
        nlohmann::ordered_json crcs = nlohmann::ordered_json::object();
        for (const auto& [name, text] : files) crcs[name] = std::stoll(Crc(text));
        return nlohmann::ordered_json{{"crcs", crcs}}.dump();
    }
    // Serves the set's document and lists it in the manifest.
    void ServeDocument(const std::string& document) const {
        // Both files come from the same text, so the manifest entry always matches the document.
        // Serving a different document later changes the checksum, which is what makes a running
        // manager fetch it again.
        Serve("remote_data.json", document);
        Serve("crc.json", nlohmann::json{{"crcs", {{"remote_data", std::stoll(Crc(document))}}}}.dump());
    }
    void ServeAsset(const std::string& name, const std::string& text) const {
        Serve("remote_data/files/" + name, text);
    }

    // The callback runs while the object is still inactive, so the source has its name, type and
    // cache file before it wakes. The test's own configure comes last and can override what the
    // fixture set on the manager.
    cRemoteDataManager& Create(const std::function<void(cRemoteDataManager&)>& configure = {}) {
        return CreateManager([&](engine::GameObject& object, cRemoteDataManager& m) {
            auto& source = object.AddComponent<cRemoteAssetData>();
            source.m_CRCName = "remote_data";
            source.m_FileType = FileType::JSON;
            source.m_SaveAsFileName = "vnrd001.dat";
            assets = &source;
            if (configure) configure(m);
        });
    }
    // An idle manager only means the document has arrived; its assets are queued and fetched
    // afterwards, hence the second wait. The comma expression then runs the world on and yields
    // true, while a timeout in either wait returns false at once.
    bool StepUntilAssetsIdle(cRemoteDataManager& manager) {
        return StepUntilIdle(manager) &&
               StepUntil([&] { return assets->AssetsToProcess().empty() && !assets->IsDownloadingAsset(); }) &&
               (world.Run(2), true);
    }
    // Reads the file on disk rather than the component's memory, so it proves what was really
    // saved. A missing file and an unlisted name both give nothing. The space before ".dat" is
    // part of the file name.
    std::optional<std::string> StoredAsset(const std::string& name) const {
        const auto stored = Kelvane::RemoteData::RemoteDataFile::ReadEncryptedJsonSerialization(
            data.path() / "remote_data_manifest .dat");
        if (!stored || !stored->contains(name)) return std::nullopt;
        return (*stored)[name]["assetData"].get<std::string>();
    }
};

TEST_F(RemoteAssetDataTest, FetchesListedAssetsIntoTheEncryptedManifestSkippingHiddenOnes) {
    ServeAsset("Speed.json", R"({"speed":5})");
    // The hidden file is served as well as listed, so the zero requests below mean its name was
    // skipped, not that its download failed.
    ServeAsset(".DS_Store", "junk");
    ServeDocument(Document({{".DS_Store", "junk"}, {"Speed.json", R"({"speed":5})"}}));
    auto& manager = Create();
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    EXPECT_EQ(StoredAsset("Speed.json"), R"({"speed":5})");
    EXPECT_FALSE(StoredAsset(".DS_Store"));
    EXPECT_EQ(Requests(".DS_Store"), 0);
    EXPECT_EQ(assets->GetAssetCRCValue("Speed.json"), Crc(R"({"speed":5})"));
}

TEST_F(RemoteAssetDataTest, AnAssetWhoseChecksumIsBuiltInIsNotFetchedAndKeepsTheBuiltInValues) {
    // Replaces the empty built-in manifest that SetUp shipped, and must do so before Create. The
    // checksum is a string here, whereas the served document holds it as a number.
    Ship("RemoteAssetManifest.dat", nlohmann::json{{"Speed.json", Crc(R"({"speed":5})")}}.dump());
    ServeAsset("Speed.json", R"({"speed":5})");
    ServeDocument(Document({{"Speed.json", R"({"speed":5})"}}));
    auto& manager = Create();
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    EXPECT_EQ(Requests("files/Speed.json"), 0);
    EXPECT_TRUE(assets->AssetManifest().empty());
    SpeedData speed("Speed");
    // Nothing was downloaded for this object, so registering it reports false and its speed stays
    // at the initial 1.
    EXPECT_FALSE(assets->RegisterAsset(&speed));
    EXPECT_EQ(speed.speed, 1);
}

TEST_F(RemoteAssetDataTest, RegisteredObjectsAreRefreshedOnceAfterTheLastQueuedAsset) {
    ServeAsset("Speed.json", R"({"speed":5})");
    ServeAsset("Jump.json", R"({"speed":9})");
    ServeDocument(Document({{"Speed.json", R"({"speed":5})"}, {"Jump.json", R"({"speed":9})"}}));
    std::vector<std::pair<std::string, bool>> downloaded;
    // Set before Create so that the first asset is heard too. The flag is true only for the asset
    // that ends the queue, here Jump.json, which is listed second.
    cRemoteAssetData::OnAssetDataDownloaded = [&](const std::string& name, const std::string&, bool last) {
        downloaded.emplace_back(name, last);
    };
    auto& manager = Create();
    // "Speed(Clone)" is matched to Speed.json: the suffix that instantiated objects carry is not
    // part of the asset name.
    SpeedData speed("Speed(Clone)"), jump("Jump");
    world.Step(1 / 60.f);
    // After a single frame no asset is stored yet, so registration returns false; the value
    // arrives later through the refresh.
    EXPECT_FALSE(assets->RegisterAsset(&speed));
    assets->RegisterAsset(&jump);
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    EXPECT_EQ(downloaded, (std::vector<std::pair<std::string, bool>>{{"Speed.json", false}, {"Jump.json", true}}));
    EXPECT_EQ(speed.speed, 5);
    EXPECT_EQ(jump.speed, 9);
    // One overwrite each shows that the refresh waits for the whole queue. Refreshing after each
    // asset would have given Speed two.
    EXPECT_EQ(speed.overwrites, 1);
    EXPECT_EQ(jump.overwrites, 1);
}

TEST_F(RemoteAssetDataTest, ObjectsAreRefreshedWhenTheQueueEmptiesEvenIfTheLastDownloadFailed) {
    ServeAsset("Speed.json", R"({"speed":5})");
    // Gives the host a 404 status for Jump.json in place of its text, so the last download in the
    // queue fails. Speed must still receive its 5.
    ServeAsset("Jump.json.status", "404");
    ServeDocument(Document({{"Speed.json", R"({"speed":5})"}, {"Jump.json", R"({"speed":9})"}}));
    auto& manager = Create();
    SpeedData speed("Speed");
    world.Step(1 / 60.f);
    assets->RegisterAsset(&speed);
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    EXPECT_EQ(speed.speed, 5);
    EXPECT_FALSE(StoredAsset("Jump.json"));
}

TEST_F(RemoteAssetDataTest, AVariantSuffixPrefersTheVariantOfAnAsset) {
    ServeAsset("Speed.json", R"({"speed":5})");
    // A variant is an asset of its own, named after the base asset plus the suffix, with its own
    // checksum in the document.
    ServeAsset("Speed.json_B", R"({"speed":7})");
    ServeDocument(Document({{"Speed.json", R"({"speed":5})"}, {"Speed.json_B", R"({"speed":7})"}}));
    auto& manager = Create();
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    SpeedData speed("Speed(Clone)");
    assets->RegisterAsset(&speed);
    EXPECT_EQ(speed.speed, 5);
    testing_support::LogCapture log;
    // The suffix is passed as "B" but kept as "_B". Registered objects are overwritten within the
    // call, so speed goes from 5 to 7 without another frame.
    assets->SetVariantSuffix("B");
    EXPECT_EQ(speed.speed, 7);
    EXPECT_TRUE(log.Contains("cRemoteAssetData: Switching to remote_data variant suffix B"));
    EXPECT_TRUE(log.Contains("cRemoteAssetData: Using remote_data variant file Speed.json_B"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(cRemoteAssetData::ASSET_VARIANT_SUFFIX_KEY), "_B");
    // An empty suffix selects the base asset again, and the stored Speed.json brings the speed
    // back to 5.
    assets->SetVariantSuffix("");
    EXPECT_EQ(speed.speed, 5);
}

TEST_F(RemoteAssetDataTest, ADocumentWithoutChecksumsEmptiesTheStoredManifest) {
    ServeAsset("Speed.json", R"({"speed":5})");
    ServeDocument(Document({{"Speed.json", R"({"speed":5})"}}));
    auto& first = Create();
    ASSERT_TRUE(StepUntilAssetsIdle(first));
    // Without this check the final one could pass simply because nothing had ever been stored.
    ASSERT_TRUE(StoredAsset("Speed.json"));
    ServeDocument(R"({"files":[]})");
    first.StartCRCDownload();
    ASSERT_TRUE(StepUntilAssetsIdle(first));
    EXPECT_TRUE(assets->AssetManifest().empty());
    EXPECT_FALSE(StoredAsset("Speed.json"));
}

TEST_F(RemoteAssetDataTest, ADocumentNestedTooDeeplyCountsAsOneWithoutChecksums) {
    ServeAsset("Speed.json", R"({"speed":5})");
    // Built by hand because Document can only write numbers as checksums. The 200000 nested arrays
    // are enough to exhaust the stack of a reader that recurses once per level.
    ServeDocument(R"({"crcs":{"Speed.json":)" + std::string(200000, '[') + std::string(200000, ']') + "}}");
    auto& manager = Create();
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    EXPECT_TRUE(assets->AssetManifest().empty());
    EXPECT_EQ(Requests("Speed.json"), 0);
}

TEST_F(RemoteAssetDataTest, AssetNamesThatCouldChangeTheAddressAreRefused) {
    // Covers path separators of both kinds, the query, fragment and percent signs of an address, a
    // control character, the empty name and the parent folder.
    for (const char* name : {"../secret", "a/b.json", "a\\b.json", "a?x=1", "a#b", "a%2e", "a\nb", "", ".."})
        EXPECT_FALSE(cRemoteAssetData::IsAcceptableAssetName(name)) << name;
    for (const char* name : {"Speed.json", "Speed.json_B", "a-b_c.d"})
        EXPECT_TRUE(cRemoteAssetData::IsAcceptableAssetName(name)) << name;

    // The refused name is listed first, so the stored Speed.json proves that one bad entry does
    // not stop the rest of the list.
    ServeDocument(Document({{"x/../escape.json", "x"}, {"Speed.json", R"({"speed":5})"}}));
    ServeAsset("Speed.json", R"({"speed":5})");
    testing_support::LogCapture log;
    auto& manager = Create();
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    EXPECT_TRUE(log.Contains("lists an asset name that is refused: \"x/../escape.json\""));
    EXPECT_EQ(Requests("escape"), 0);
    EXPECT_TRUE(StoredAsset("Speed.json"));
}

TEST_F(RemoteAssetDataTest, TheStoredManifestAndVariantSurviveARestart) {
    ServeAsset("Speed.json", R"({"speed":5})");
    ServeDocument(Document({{"Speed.json", R"({"speed":5})"}}));
    auto& manager = Create();
    ASSERT_TRUE(StepUntilAssetsIdle(manager));
    assets->SetVariantSuffix("B");
    engine::Destroy(manager.gameObject());
    // Destruction needs a frame to take effect before the second manager is made.
    world.Step(1 / 60.f);
    testing_support::LogCapture log;
    // With no download roots the new manager cannot fetch anything, so the checksum and the suffix
    // below can only come from what the first one stored.
    Create([](cRemoteDataManager& m) { m.m_InitialDownloadRoots = {}; });
    EXPECT_EQ(assets->GetAssetCRCValue("Speed.json"), Crc(R"({"speed":5})"));
    EXPECT_EQ(assets->VariantSuffix(), "_B");
    EXPECT_TRUE(log.Contains("cRemoteAssetData: remote_data variant suffix is currently _B"));
}

TEST_F(RemoteAssetDataTest, TheAnalyticsHelperHandsTheRemoteVariantToTheSet) {
    Create([](cRemoteDataManager& m) { m.m_InitialDownloadRoots = {}; });
    auto& helper =
        engine::GameObject::Create("GameAnalyticsHelper").AddComponent<Kelvane::RemoteData::cGameAnalyticsHelper>();
    world.Step(1 / 60.f);
    EXPECT_EQ(cRemoteDataManager::AssetData.get(), assets);
    EXPECT_FALSE(helper.RefreshABStatus());  // no remote configuration yet
    bool ready = false;
    // The first function tells whether the configuration is ready, the second looks up a key.
    // RefreshABStatus returns false both before these are set and while ready is false, and hands
    // over the variant only on the third call.
    Kelvane::RemoteData::cGameAnalyticsHelper::s_RemoteConfigs = {
        [&] { return ready; },
        [](const std::string& key, const std::string& fallback) { return key == "ab_remote_data" ? "B" : fallback; }};
    EXPECT_FALSE(helper.RefreshABStatus());
    ready = true;
    EXPECT_TRUE(helper.RefreshABStatus());
    EXPECT_EQ(assets->VariantSuffix(), "_B");
}

}  // namespace
