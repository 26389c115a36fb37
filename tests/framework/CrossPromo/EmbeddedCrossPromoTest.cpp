// The package's cross-promotion copies as the build's embedding tool writes them from content/: a first
// start without network reads the shipped catalogue and videos through the seeded manifest.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "tests/framework/RemoteData/RemoteDataFixture.h"

namespace {

using namespace remote_data_testing;
using Kelvane::CrossPromo::cRemoteCrossPromoData;

// The work folder holds what the tool reads and its stderr text, apart from the fixture's package
// folder that receives the output, so none of the inputs can be mistaken for an embedded file.
struct EmbeddedCrossPromoTest : RemoteDataFixture {
    testing_support::TempDir work;

    // Runs the tool into the package folder under the test's bundle identifier, with the given
    // videos in its videos folder; returns what it wrote to stderr.
    std::string Embed(const std::vector<std::pair<std::string, std::string>>& videos) const {
        const auto settingsText = engine::Files::ReadText(std::string(RB_SOURCE_DIR) + "/content/build-settings.txt");
        EXPECT_TRUE(settingsText);
        // The pattern stops at the line's end, so only the identifier's value changes and the
        // other build settings reach the tool as they stand in content/.
        const std::string settings = std::regex_replace(*settingsText, std::regex("appIdentifier=[^\n]*"),
                                                        std::string("appIdentifier=") + testing_support::kTestAppIdentifier);
        EXPECT_TRUE(engine::Files::WriteFileAtomic(work.path() / "build-settings.txt", settings));
        // The folder is made even when no videos are given, so the tool is handed a path that
        // exists.
        std::filesystem::create_directories(work.path() / "videos");
        for (const auto& [name, bytes] : videos)
            EXPECT_TRUE(engine::Files::WriteFileAtomic(work.path() / "videos" / name, bytes));
        const std::string content = std::string(RB_SOURCE_DIR) + "/content/";
        const std::string command = std::string(RB_BINARY_DIR) + "/tools/rb_embed_remote_data --settings '" +
                                    (work.path() / "build-settings.txt").string() + "' --sources '" + content +
                                    "remote-data' --out '" + package.path().string() + "' --crosspromo '" + content +
                                    "crosspromo' --videos '" + (work.path() / "videos").string() + "' 2>'" +
                                    (work.path() / "stderr.txt").string() + "' >/dev/null";
        // A missing video has to be a warning and not an error: the test below supplies one of the
        // four videos and still expects exit status 0.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return engine::Files::ReadText(work.path() / "stderr.txt").value_or("");
    }
};

TEST_F(EmbeddedCrossPromoTest, TheShippedCatalogueAndVideosAreFoundOfflineAndMissingVideosAreLeftOut) {
    // The length is given because the text starts with a zero byte, where the plain constructor
    // would stop: 4 bytes and the 8 letters make 12. The literal is in two parts because the "f"
    // would otherwise be read as another hex digit of \x18.
    const std::string video = std::string("\x00\x00\x00\x18" "ftypisom", 12);
    const std::string warnings = Embed({{"xpro_puckrush.mp4", video}});
    // Each video left out is named in a warning of its own, while the supplied one must not appear
    // in stderr at all.
    for (const char* missing : {"xpro_runningback.mp4", "xpro_hoopdash.mp4", "xpro_aceserve.mp4"})
        EXPECT_NE(warnings.find(std::string("video ") + missing + " is not in"), std::string::npos) << missing;
    EXPECT_EQ(warnings.find("xpro_puckrush.mp4"), std::string::npos);

    cRemoteCrossPromoData* xpro = nullptr;
    auto& manager = CreateManager([&](engine::GameObject& object, cRemoteDataManager& m) {
        xpro = &object.AddComponent<cRemoteCrossPromoData>();
        // With the download roots emptied, the data checked below has to come from the package
        // folder.
        m.m_InitialDownloadRoots = {};
    });
    world.Step(1 / 60.f);

    // The two entries are the catalogue and the one supplied video; the three missing videos get
    // none.
    EXPECT_EQ(xpro->AssetManifest().size(), 2u);
    EXPECT_EQ(xpro->GetAssetCRCValue("xpro_puckrush.mp4"), Crc(video));
    const auto catalogText = engine::Files::ReadText(std::string(RB_SOURCE_DIR) + "/content/crosspromo/Catalog.json");
    ASSERT_TRUE(catalogText);
    // The catalogue is listed under its name with ".dat" added, yet its checksum is that of the
    // plain text in content/.
    EXPECT_EQ(xpro->GetAssetCRCValue("Catalog.json.dat"), Crc(*catalogText));
    // Starts as false, so the check for true proves that GetAssetPath set it.
    bool embedded = false;
    const std::string videoPath = xpro->GetAssetPath("xpro_puckrush.mp4", embedded);
    EXPECT_TRUE(embedded);
    EXPECT_EQ(engine::Files::ReadText(videoPath), video);

    std::vector<cRemoteCrossPromoData::sCatalogItem> items;
    xpro->GetCatalogItems(items);
    std::vector<std::tuple<std::string, std::string, std::string, int>> games;
    for (const auto& item : items) {
        EXPECT_TRUE(item.DoesTagExist("sports")) << item.m_GameName;
        games.emplace_back(item.m_GameName, item.m_AndroidBundleID, item.m_Video, item.m_iPriority);
    }
    // The catalogue still gives all four games, although only the video of Puck Rush was embedded:
    // a missing video does not remove its item here. Comparing the vectors checks the order too.
    EXPECT_EQ(games, (std::vector<std::tuple<std::string, std::string, std::string, int>>{
                         {"Running Back", "com.vurn.runningback", "xpro_runningback.mp4", 1},
                         {"Puck Rush", "com.vurn.puckrush", "xpro_puckrush.mp4", 10},
                         {"Hoop Dash", "com.vurn.hoopdash", "xpro_hoopdash.mp4", 20},
                         {"Ace Serve", "com.vurn.aceserve", "xpro_aceserve.mp4", 30}}));
    // Stops the test before items[1] is read from an empty list.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[1].m_URLSchemes, (std::vector<std::string>{"puckrush", "varnelpuckrush"}));

    // The "xpro" set ships too, for the promotion's locations.
    manager.GetRemoteDataSetWithName("xpro")->Init();
    // The parse result is optional, so it is asserted before it is dereferenced.
    const auto locations = manager.GetRemoteDataSetWithName("xpro")->ParseJsonString();
    ASSERT_TRUE(locations);
    EXPECT_EQ((*locations)["crosspromo"]["locations"]["TitleScreen"]["videoloops"], 2);
}

}  // namespace
