// The cross-promotion data against a real HTTPS content network: the checksum file, the queue of
// changed assets, the encrypted manifest with its package seed, and the catalogue's reading rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace remote_data_testing;
using Kelvane::CrossPromo::cRemoteCrossPromoData;
using Kelvane::RemoteData::RemoteDataFile;
using CatalogItem = cRemoteCrossPromoData::sCatalogItem;
using Files = std::vector<std::pair<std::string, std::string>>;

// The priority is written as text, as the catalogue carries it; the reader must turn "10" into the
// number 10.
const std::string kCatalog = R"({"catalog":[{"iosBundleID":"com.vurn.puckrush","video":"xpro_puckrush.mp4",)"
                             R"("iosID":"1000000002","priority":"10","gameName":"Puck Rush"}]})";
// The length must be given because the first byte is zero, at which a plain C string would end.
// The 9 counts two leading bytes, five letters, 0xff and the literal's closing zero.
const std::string kVideo = std::string("\x00\x01video\xff", 9);

// A test first ships package files and serves network files, then calls Create, steps until
// settled and compares events, requests, stored files and the component's state. Files put in
// place after Create count for a later run, which the test must start itself.
struct CrossPromoDataTest : RemoteDataFixture {
    // Set by Create and owned by the manager's object. It dangles once that object is destroyed,
    // so Create must run again before the next use.
    cRemoteCrossPromoData* xpro = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        RemoteDataFixture::SetUp();
        // The main remote data's own manifest, so that its run ends well.
        Serve("crc.json", R"({"crcs":{}})");
        // The events belong to the class, not to an object, so the handlers can be added before
        // Create and miss nothing of the first run.
        cRemoteCrossPromoData::OnStartDownloadingAssets.Add([this] { events.push_back("start"); });
        cRemoteCrossPromoData::OnAssetDataDownloaded.Add(
            [this](const std::string& name, const std::string&, bool last) {
                // The order and the last flag are part of the record: a single fetched catalogue
                // gives "asset Catalog.json last" between "start" and "finished".
                events.push_back("asset " + name + (last ? " last" : ""));
            });
        cRemoteCrossPromoData::OnFinishedDownloadingAssets.Add(
            [this](bool good) { events.push_back(good ? "finished" : "failed"); });
    }

    // A checksum file of the texts by name; `asText` writes the checksums as JSON strings.
    static std::string Checksums(const Files& files, bool asText = false) {
        // The ordered type keeps the files in the order given, where plain json would sort them by
        // name. Tests compare the whole text, so the order matters.
        nlohmann::ordered_json crcs = nlohmann::ordered_json::object();
        for (const auto& [name, text] : files)
            crcs[name] = asText ? nlohmann::ordered_json(Crc(text)) : nlohmann::ordered_json(std::stoll(Crc(text)));
        return nlohmann::ordered_json{{"crcs", crcs}}.dump();
    }
    void ServeXpro(const std::string& name, const std::string& text) const {
        peer.WriteFile("res/CrossPromo/runningback/" + name, text);
    }
    // The package's checksum file (checksums as text, as the seed must match numbers by their text)
    // and a plain copy of each asset.
    void ShipCrossPromo(const Files& files) const {
        ShipEmbedded("CrossPromo001.dat", Checksums(files, /*asText=*/true));
        // Names containing "json" gain a ".dat" ending in the package: Catalog.json becomes
        // EmbeddedRemoteData_Catalog.json.dat, while xpro_puckrush.mp4 just gets the prefix. A
        // failed assertion here leaves this helper but does not stop the calling test.
        for (const auto& [name, text] : files)
            ASSERT_TRUE(engine::Files::WriteFileAtomic(
                package.path() / ("EmbeddedRemoteData_" + name + (name.find("json") != std::string::npos ? ".dat" : "")),
                text));
    }

    // With `online` false the manager has no download roots, so the data must come from the
    // package or from files of an earlier run.
    cRemoteDataManager& Create(bool online = true) {
        return CreateManager([&](engine::GameObject& object, cRemoteDataManager& manager) {
            auto& component = object.AddComponent<cRemoteCrossPromoData>();
            component.configurationName = "runningback";
            xpro = &component;
            if (!online) manager.m_InitialDownloadRoots = {};
        });
    }
    // An idle manager is not enough, as the promotion data has work of its own: the checksum
    // download, the asset in progress and the queue behind it. All three must be over before files
    // and events are compared.
    bool StepUntilSettled(cRemoteDataManager& manager) {
        return StepUntilIdle(manager) && StepUntil([&] {
                   return !xpro->IsDownloading() && !xpro->IsDownloadingAsset() && xpro->AssetsToProcess().empty();
               });
    }
    // Reads the file rather than the component's memory, so a test sees what a restart would find.
    std::optional<nlohmann::json> StoredManifest() const {
        return RemoteDataFile::ReadEncryptedJsonSerialization(data.path() / "CrossPromoData_manifest.dat");
    }
    std::optional<std::string> Downloaded(const std::string& name) const {
        return engine::Files::ReadText(data.path() / ("_crossPromo_" + name));
    }
    // Between the cases of a table: no promotion object, files or served promotion folder left.
    void Reset(cRemoteDataManager& manager) {
        // The object goes before its files do, so that it is no longer there to use or rewrite
        // them. `xpro` is left dangling until the next Create.
        engine::Destroy(manager.gameObject());
        world.Step(1 / 60.f);
        // The second prefix also covers a manifest set aside as ".bad". Package files stay, so a
        // table that needs other contents must ship them again.
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            if (entry.path().filename().string().starts_with("_crossPromo_") ||
                entry.path().filename().string().starts_with("CrossPromoData_"))
                std::filesystem::remove(entry.path());
        // This also removes side files such as Catalog.json.hang, which would otherwise disturb
        // the next case.
        std::filesystem::remove_all(peer.root() / "res");
        events.clear();
    }
    // `embedded` is an output: true for a package copy, false for a downloaded one. Callers preset
    // it to the opposite of what they expect, so a value that was never written fails the test.
    std::string AssetPath(const std::string& name, bool& embedded) const { return xpro->GetAssetPath(name, embedded); }
};

// Without a network the manifest is built from the package's checksum file, and lookups lead to
// the package copies.
TEST_F(CrossPromoDataTest, AnOfflineFirstStartSeedsTheManifestFromThePackageAndReadsItsCatalogue) {
    ShipCrossPromo({{"Catalog.json", kCatalog}, {"xpro_puckrush.mp4", kVideo}});
    testing_support::LogCapture log;
    auto& manager = Create(/*online=*/false);
    ASSERT_TRUE(StepUntilSettled(manager));
    EXPECT_TRUE(log.Contains("$!$CrossPromo$!$Can't download data as no URL is provided"));

    // The test never adds this set itself; it arrives with the promotion component.
    const auto* set = manager.GetRemoteDataSetWithName("xpro");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_FileType, cRemoteData::eFileType::JSON);
    EXPECT_EQ(set->m_SaveAsFileName, "xpro001.dat");

    const auto stored = StoredManifest();
    ASSERT_TRUE(stored);
    // The manifest key carries the ".dat" ending as well, so the catalogue is looked up as
    // "Catalog.json.dat" and not by its served name. The video's key is its plain name.
    EXPECT_EQ((*stored)["Catalog.json.dat"]["assetData"], "EmbeddedRemoteData_Catalog.json.dat");
    EXPECT_EQ((*stored)["xpro_puckrush.mp4"]["crc"], Crc(kVideo));
    bool embedded = false;
    EXPECT_EQ(AssetPath("xpro_puckrush.mp4", embedded),
              package.path().string() + "/EmbeddedRemoteData_xpro_puckrush.mp4");
    EXPECT_TRUE(embedded);

    std::vector<CatalogItem> items;
    xpro->GetCatalogItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_GameName, "Puck Rush");
    EXPECT_EQ(items[0].m_iPriority, 10);

    xpro->Init();
    EXPECT_EQ(xpro->GetJsonString(), Checksums({{"Catalog.json", kCatalog}, {"xpro_puckrush.mp4", kVideo}}, true));
}

// Three assets are seeded, and each meets another fate: the catalogue's checksum differs and is
// fetched, the video's matches and is left alone, and xpro_old.mp4 is no longer listed and leaves
// the manifest.
TEST_F(CrossPromoDataTest, OnlyChangedAssetsAreFetchedAndTheNewCopiesOutliveARestart) {
    ShipCrossPromo({{"Catalog.json", kCatalog}, {"xpro_puckrush.mp4", kVideo}, {"xpro_old.mp4", "old"}});
    const std::string newCatalog = R"({"catalog":[]})";
    const std::string served = Checksums({{".DS_Store", "x"}, {"Catalog.json", newCatalog}, {"xpro_puckrush.mp4", kVideo}});
    ServeXpro("crc.json", served);
    ServeXpro("Catalog.json", newCatalog);
    // The video is served although no request is expected, so a needless fetch would succeed and
    // show in the request count.
    ServeXpro("xpro_puckrush.mp4", kVideo);
    auto& manager = Create();
    ASSERT_TRUE(StepUntilSettled(manager));

    // The video's checksum, a number on the server, is the text the package seed holds.
    EXPECT_EQ(Requests("xpro_puckrush.mp4"), 0);
    EXPECT_EQ(Requests(".DS_Store"), 0);
    EXPECT_EQ(Requests("/res/CrossPromo/runningback/Catalog.json"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "asset Catalog.json last", "finished"}));
    EXPECT_EQ(Downloaded("Catalog.json.dat"), newCatalog);
    EXPECT_EQ(Downloaded("CrossPromo001.dat"), served);
    const auto stored = StoredManifest();
    ASSERT_TRUE(stored);
    // The missing "EmbeddedRemoteData_" prefix tells a downloaded copy from a package one. The
    // checksum is kept as text although the server sent a number.
    EXPECT_EQ((*stored)["Catalog.json.dat"], (nlohmann::json{{"assetData", "Catalog.json.dat"}, {"crc", Crc(newCatalog)}}));
    EXPECT_FALSE(stored->contains("xpro_old.mp4"));

    engine::Destroy(manager.gameObject());
    world.Step(1 / 60.f);
    // The restart is offline, so the checksum text and the asset path can only come from what the
    // first run stored.
    Create(/*online=*/false);
    xpro->Init();
    EXPECT_EQ(xpro->GetJsonString(), served);
    bool embedded = true;
    EXPECT_EQ(AssetPath("Catalog.json.dat", embedded), data.path().string() + "/_crossPromo_Catalog.json.dat");
    EXPECT_FALSE(embedded);
    // The list starts with one item to show that a readable but empty catalogue clears it, unlike
    // an unreadable one, which leaves the list alone.
    std::vector<CatalogItem> items{CatalogItem{}};
    xpro->GetCatalogItems(items);
    EXPECT_TRUE(items.empty());
}

// Each case first completes a good download, then offers a new version that fails in its own way.
// The failure must leave the file, the manifest in memory and the stored manifest agreeing on the
// old version.
TEST_F(CrossPromoDataTest, AFailedOrMismatchingDownloadKeepsTheOldFileAndManifest) {
    struct Case {
        const char* name;
        const char* sideFile;  // beside the served asset, as the peer reads it
        const char* sideText;
        const char* logged;
    };
    const Case cases[] = {
        {"mismatch", nullptr, nullptr, "Expected and calculated CRC values do not match! Will not process Catalog.json"},
        {"status", ".status", "500", "Error in request to https://"},
        {"dropped", ".drop", "", "Error in request to https://"},
        // The fixture's manager gives each request 2 s, as the game's gives 30.
        {"hanging", ".hang", "", "Error in request to https://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = R"({"catalog":[{"v":1}]})", next = R"({"catalog":[{"v":2}]})";
        ServeXpro("crc.json", Checksums({{"Catalog.json", good}}));
        ServeXpro("Catalog.json", good);
        auto& manager = Create();
        ASSERT_TRUE(StepUntilSettled(manager));
        ASSERT_EQ(Downloaded("Catalog.json.dat"), good);

        ServeXpro("crc.json", Checksums({{"Catalog.json", next}}));
        // Without a side file the body itself is wrong: the checksum file announces `next`, but
        // other text arrives. The other cases serve the right body and let the peer spoil the
        // transfer.
        ServeXpro("Catalog.json", c.sideFile ? next : R"({"catalog":"tampered"})");
        if (c.sideFile) ServeXpro(std::string("Catalog.json") + c.sideFile, c.sideText);
        // Drops the events of the good first run, so the comparison below sees just the failed
        // one.
        events.clear();
        testing_support::LogCapture log;
        manager.StartCRCDownload();
        ASSERT_TRUE(StepUntilSettled(manager));
        EXPECT_TRUE(log.Contains(c.logged));
        // No "asset" event comes between the two, so listeners are never told of a file that was
        // not accepted.
        EXPECT_EQ(events, (std::vector<std::string>{"start", "failed"}));
        EXPECT_EQ(Downloaded("Catalog.json.dat"), good);
        // The old checksum has to stay with the old file. If the new one were recorded, the next
        // comparison would take the asset as up to date and never fetch it.
        EXPECT_EQ(xpro->GetAssetCRCValue("Catalog.json.dat"), Crc(good));
        EXPECT_EQ((*StoredManifest())["Catalog.json.dat"]["crc"], Crc(good));
        Reset(manager);
    }
}

TEST_F(CrossPromoDataTest, AssetNamesThatAreNotPlainFileNamesAreRefusedBeforeAnyPathIsBuilt) {
    // Refused are both kinds of slash, a double dot even inside a name, characters with a meaning
    // in a URL, spaces, the empty name and letters beyond ASCII.
    for (const char* name : {"../x", "a/b.mp4", "a\\b", "..", "a..b", "a?x=1", "a%2e", "a b", "", "vid\xc3\xa9o.mp4"})
        EXPECT_FALSE(cRemoteCrossPromoData::IsAcceptableAssetName(name)) << name;
    // A single leading dot passes this check; hidden files are dropped by a separate rule when the
    // checksum file is read.
    for (const char* name : {"Catalog.json", "xpro_puck-rush.mp4", ".DS_Store", "A1.b_c-d"})
        EXPECT_TRUE(cRemoteCrossPromoData::IsAcceptableAssetName(name)) << name;

    // "../x" starts with "." and is dropped with the hidden files; the others are refused by name.
    ServeXpro("crc.json",
              Checksums({{"../x", "evil"}, {"sub/../../y.json", "evil"}, {"a/b.mp4", "evil"}, {"xpro_ok.mp4", "ok"}}));
    ServeXpro("xpro_ok.mp4", "ok");
    testing_support::LogCapture log;
    auto& manager = Create();
    ASSERT_TRUE(StepUntilSettled(manager));
    EXPECT_TRUE(log.Contains("lists an asset name that is refused: \"a/b.mp4\""));
    EXPECT_TRUE(log.Contains("lists an asset name that is refused: \"sub/../../y.json\""));
    EXPECT_EQ(Requests("GET /res/CrossPromo/runningback/.."), 0);
    EXPECT_EQ(Requests("y.json"), 0);
    EXPECT_EQ(Requests("b.mp4"), 0);
    EXPECT_EQ(Downloaded("xpro_ok.mp4"), "ok");
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "x"));
    // Of the four listed names just xpro_ok.mp4 gets an entry, so a bad name costs its own asset
    // and not the whole run.
    EXPECT_EQ(xpro->AssetManifest().size(), 1u);
}

// The cases fail at successive depths: decryption, parsing, the outer type, an entry's type, and
// lastly a well-formed entry whose file name is a path. In each the old bytes are kept beside the
// new manifest.
TEST_F(CrossPromoDataTest, AnUnreadableManifestIsSetAsideAndSeededAgainFromThePackage) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
    };
    const Case cases[] = {
        {"not encrypted", [](const auto& path) { ASSERT_TRUE(engine::Files::WriteFileAtomic(path, "garbage!")); }},
        {"not JSON", [](const auto& path) { RemoteDataFile::WriteEncryptedText(path, "{nope"); }},
        {"an array", [](const auto& path) { RemoteDataFile::WriteEncryptedText(path, "[1,2]"); }},
        {"an entry that is no asset", [](const auto& path) { RemoteDataFile::WriteEncryptedText(path, R"({"a":3})"); }},
        {"a path in an entry",
         [](const auto& path) {
             RemoteDataFile::WriteEncryptedText(path, R"({"a.mp4":{"assetData":"../../etc/passwd","crc":"1"}})");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShipCrossPromo({{"Catalog.json", kCatalog}});
        const auto manifest = data.path() / "CrossPromoData_manifest.dat";
        c.write(manifest);
        // Read back after writing, because the encrypted bytes differ from the text passed in and
        // the ".bad" copy must match them exactly.
        const auto original = engine::Files::ReadText(manifest);
        testing_support::LogCapture log;
        auto& manager = Create(/*online=*/false);
        EXPECT_TRUE(log.Contains("is set aside as " + manifest.string() + ".bad"));
        EXPECT_EQ(engine::Files::ReadText(data.path() / "CrossPromoData_manifest.dat.bad"), original);
        const auto stored = StoredManifest();
        ASSERT_TRUE(stored);
        EXPECT_EQ(*stored, (nlohmann::json{{"Catalog.json.dat",
                                            {{"assetData", "EmbeddedRemoteData_Catalog.json.dat"}, {"crc", Crc(kCatalog)}}}}));
        Reset(manager);
    }
}

// Of five elements three survive: the first lacks an iosID and the last is not an object. The kept
// ones have iosBundleID, video and iosID, and stay in file order whatever their priority.
TEST_F(CrossPromoDataTest, TheCatalogueKeepsCompleteEntriesWithTheirDefaultsAndOwnScheme) {
    const std::string catalog = R"({"catalog":[
        {"androidBundleID":"com.vurn.noios","video":"a.mp4","iosBundleID":"com.vurn.noios"},
        {"iosBundleID":"com.vurn.puckrush","video":"p.mp4","iosID":"2","urlSchemes":["puckrush"],"tags":["sports",3],
         "priority":"10","gameName":"Puck Rush","androidBundleID":"com.vurn.puckrush.android"},
        {"iosBundleID":"com.vurn.hoopdash","video":"h.mp4","iosID":"3","urlSchemes":["varnelhoopdash"],"priority":"x"},
        {"iosBundleID":"plain","video":"s.mp4","iosID":"4"},
        "not an entry"]})";
    ShipCrossPromo({{"Catalog.json", catalog}});
    Create(/*online=*/false);
    std::vector<CatalogItem> items;
    xpro->GetCatalogItems(items);
    ASSERT_EQ(items.size(), 3u);

    EXPECT_EQ(items[0].m_iosBundleID, "com.vurn.puckrush");
    EXPECT_EQ(items[0].m_AndroidBundleID, "com.vurn.puckrush.android");
    // The game's own scheme is "varnel" plus the last part of its iosBundleID, added after the
    // listed ones: com.vurn.puckrush gives varnelpuckrush.
    EXPECT_EQ(items[0].m_URLSchemes, (std::vector<std::string>{"puckrush", "varnelpuckrush"}));
    // The number 3 among the tags is skipped without losing the entry.
    EXPECT_EQ(items[0].m_Tags, (std::vector<std::string>{"sports"}));
    EXPECT_TRUE(items[0].DoesTagExist("sports"));
    EXPECT_FALSE(items[0].DoesTagExist("golf"));
    EXPECT_EQ(items[0].m_iPriority, 10);
    EXPECT_EQ(items[0].m_GameName, "Puck Rush");
    EXPECT_EQ(items[0].m_Video, "p.mp4");
    EXPECT_EQ(items[0].m_IOSID, "2");

    // With no androidBundleID given, the iosBundleID stands in for it.
    EXPECT_EQ(items[1].m_AndroidBundleID, "com.vurn.hoopdash");
    // The entry already lists its own scheme, so it is not added a second time.
    EXPECT_EQ(items[1].m_URLSchemes, (std::vector<std::string>{"varnelhoopdash"}));
    // A priority that is no number, here "x", falls back to 9999, the same value a missing one
    // gets below.
    EXPECT_EQ(items[1].m_iPriority, 9999);
    EXPECT_EQ(items[1].m_GameName, "");
    EXPECT_TRUE(items[1].m_Tags.empty());

    // An id without a dot is used whole.
    EXPECT_EQ(items[2].m_URLSchemes, (std::vector<std::string>{"varnelplain"}));
    EXPECT_EQ(items[2].m_iPriority, 9999);
}

TEST_F(CrossPromoDataTest, ACatalogueThatCannotBeReadLeavesTheListAsItWas) {
    const std::pair<std::string, std::string> cases[] = {
        {"{oops", "GetCatalogItems : Json was null"},
        {"[]", "GetCatalogItems : Json was null"},
        {R"({"games":[]})", "GetCatalogItems : Doesnt contain catalog"},
        {R"({"catalog":{}})", "GetCatalogItems : catalogItems = null"},
        {"", "GetCatalogItems - Catalog doesn't exist at "},
    };
    for (const auto& [text, logged] : cases) {
        SCOPED_TRACE(text);
        ShipCrossPromo({{"Catalog.json", text}});
        auto& manager = Create(/*online=*/false);
        // Two default items stand for a list filled earlier; a failed read must neither clear nor
        // extend it.
        std::vector<CatalogItem> items(2);
        testing_support::LogCapture log;
        xpro->GetCatalogItems(items);
        EXPECT_TRUE(log.Contains(logged));
        EXPECT_EQ(items.size(), 2u);
        Reset(manager);
    }
}

// The manifest is seeded from the package first, then emptied by a served file that has no "crcs".
// The run reports "failed" with no "start", as no asset download began.
TEST_F(CrossPromoDataTest, AChecksumFileWithoutChecksumsEmptiesTheManifest) {
    ShipCrossPromo({{"Catalog.json", kCatalog}});
    ServeXpro("crc.json", R"({"files":[]})");
    auto& manager = Create();
    ASSERT_TRUE(StepUntilSettled(manager));
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(xpro->AssetManifest().empty());
    // The stored file must exist and hold an empty object; a missing file would not compare equal.
    EXPECT_EQ(StoredManifest(), nlohmann::json::object());
    std::vector<CatalogItem> items;
    testing_support::LogCapture log;
    xpro->GetCatalogItems(items);
    // The package still holds the catalogue, but assets are found through the manifest, so without
    // an entry the lookup fails.
    EXPECT_TRUE(log.Contains("GetAsset(Catalog.json.dat) failed"));
    EXPECT_TRUE(items.empty());
}

TEST_F(CrossPromoDataTest, NeitherAQueuedAssetNorARunningChecksumDownloadIsStartedTwice) {
    ServeXpro("crc.json", Checksums({{"xpro_a.mp4", "a"}}));
    // The peer holds this request open, which keeps the asset in progress while the checksum file
    // is processed again.
    ServeXpro("xpro_a.mp4.hang", "");
    auto& manager = Create();
    ASSERT_TRUE(StepUntil([&] { return xpro->IsDownloadingAsset(); }));
    // A second checksum file listing the same asset while it downloads.
    xpro->ProcessCRCJson();
    xpro->ProcessCRCJson();
    EXPECT_EQ(xpro->AssetsToProcess().size(), 1u);

    const std::string checksumRequest = "GET /res/CrossPromo/runningback/crc.json";
    ServeXpro("crc.json.hang", "");
    // Create has already fetched the checksum file, so the test counts from here rather than from
    // zero.
    const int before = Requests(checksumRequest);
    xpro->RequestDownload();
    ASSERT_TRUE(xpro->IsDownloading());
    // Waits for the request to reach the peer; before that, a second one could not be told from
    // the first.
    ASSERT_TRUE(StepUntil([&] { return Requests(checksumRequest) == before + 1; }));
    xpro->RequestDownload();
    // The manager's event is a second way to ask for the same download, and it too must be ignored
    // while one is running.
    cRemoteDataManager::CRCDownloadRequested.Raise();
    // The condition is never true, so this steps up to its limit and gives a wrongly started
    // second request time to arrive.
    StepUntil([] { return false; }, 60);
    EXPECT_EQ(Requests(checksumRequest), before + 1);
    ASSERT_TRUE(StepUntilSettled(manager));
    EXPECT_EQ(Requests("xpro_a.mp4"), 1);
}

}  // namespace
