// A world with the framework root, fresh data and package folders, a remote-data manager carrying
// the "xpro" set and the cross-promotion data, and the player's object (engine video player,
// locations, player). Helpers write the catalogue and the video files where the data finds them,
// hand the "xpro" set a new text as a download would, and record the player's events.
#pragma once

#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/CrossPromo/cCrossPromoVideoLocations.h"
#include "framework/CrossPromo/cCrossPromoVideoPlayer.h"
#include "framework/CrossPromo/cRemoteCrossPromoData.h"
#include "framework/RemoteData/cRemoteData.h"
#include "framework/RemoteData/cRemoteDataManager.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/VideoPlayer.h"
#include "tests/framework/Runtime/FrameworkRootFixture.h"
#include "tests/support/TempDir.h"

namespace cross_promo_testing {

using Kelvane::CrossPromo::cRemoteCrossPromoData;
using Kelvane::RemoteData::cRemoteData;
using Kelvane::RemoteData::cRemoteDataManager;
using Json = nlohmann::ordered_json;

// One catalogue game: its package (also its other-platform bundle id), video, priority text (empty:
// none given), tags and URL schemes.
struct Game {
    std::string package;
    std::string video;
    std::string priority;
    std::vector<std::string> tags = {"sports"};
    std::vector<std::string> schemes = {};
    std::string name = {};
};

// Sports games of priorities 30, 10, 20 and none, so the order shown is B, C, A, D.
inline std::vector<Game> FourGames() {
    return {{"com.other.a", "a.mp4", "30", {"sports"}, {}, "Game A"},
            {"com.other.b", "b.mp4", "10", {"sports"}, {}, "Game B"},
            {"com.other.c", "c.mp4", "20", {"arcade"}, {}, "Game C"},
            {"com.other.d", "d.mp4", "", {"sports", "puzzle"}, {}, "Game D"}};
}

// Tags "sports" and "arcade", and locations of 1, "3" (text), 0, -1 and no loops.
inline const char* kLocations = R"({"crosspromo": {
    "tags": ["sports", "arcade"],
    "locations": {"Once": {"videoloops": 1, "gamesplayed": 2}, "Thrice": {"videoloops": "3"},
                  "Zero": {"videoloops": 0}, "Minus": {"videoloops": -1}, "Absent": {}}}})";

struct CrossPromoPlayerFixture : testing_support::FrameworkRootFixture {
    testing_support::TempDir data, package;
    cRemoteDataManager* manager = nullptr;
    cRemoteData* xpro = nullptr;
    cRemoteCrossPromoData* promoData = nullptr;
    engine::GameObject* object = nullptr;
    engine::VideoPlayer* video = nullptr;
    cCrossPromoVideoLocations* locations = nullptr;
    cCrossPromoVideoPlayer* player = nullptr;
    std::vector<std::string> shown;
    int removed = 0;
    int rebuilt = 0;

    void SetUp() override {
        engine::Files::SetPersistentDataPath(data.path());
        engine::Files::SetPackagePath(package.path());
        CreateRoot();
        world.Step(1 / 60.f);
        auto& managerObject = engine::GameObject::Create("RemoteDataManager");
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<cRemoteDataManager>();
        manager->m_RemoteGameName = "runningback";
        manager->m_RemotePlatformName = "android";
        manager->m_CrcFileName = "crc.json";
        // The cross-promotion data brings the "xpro" set as one of the manager's additional sources.
        promoData = &managerObject.AddComponent<cRemoteCrossPromoData>();
        managerObject.SetActive(true);
        // The manager loads its sets in its start, before any reader.
        world.Step(1 / 60.f);
        xpro = manager->GetRemoteDataSetWithName("xpro");
        ASSERT_NE(xpro, nullptr);
        cCrossPromoVideoPlayer::VideoShown.Add([this](const std::string& v, const std::string&) { shown.push_back(v); });
        cCrossPromoVideoPlayer::AvailableItemRemoved.Add([this] { ++removed; });
        cCrossPromoVideoPlayer::CatalogUpdated.Add([this] { ++rebuilt; });
    }

    // The catalogue as the content network serves it, with a file for every listed video unless
    // `withVideos` is false.
    void WriteCatalog(const std::vector<Game>& games, bool withVideos = true) {
        Json catalog = Json::array();
        for (const Game& g : games) {
            Json entry = {{"iosBundleID", g.package}, {"androidBundleID", g.package}, {"video", g.video},
                          {"iosID", "1" + g.video},    {"tags", g.tags},                {"urlSchemes", g.schemes},
                          {"gameName", g.name}};
            if (!g.priority.empty()) entry["priority"] = g.priority;
            catalog.push_back(entry);
            if (withVideos) WriteVideo(g.video);
        }
        WriteAsset("Catalog.json.dat", Json{{"catalog", catalog}}.dump());
    }
    // Every video is a copy of a real placeholder video, so the engine's player opens it.
    void WriteVideo(const std::string& name) {
        std::ifstream in(std::string(RB_BINARY_DIR) + "/placeholder-videos/xpro_puckrush.mp4", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << "the build's placeholder videos are missing";
        WriteAsset(name, bytes);
    }
    // A downloaded asset: its file in the data folder and its manifest entry.
    void WriteAsset(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(data.path() / ("_crossPromo_" + name), bytes));
        promoData->SetAsset(name, name, "0", false);
    }
    // A manifest entry for the asset without its file.
    void ListOnly(const std::string& name) { promoData->SetAsset(name, name, "0", false); }

    // The player's object, started; its locations read the "xpro" set at their start.
    void CreatePlayer() {
        object = &engine::GameObject::Create("CrossPromoVideoPlayer");
        object->SetActive(false);
        video = &object->AddComponent<engine::VideoPlayer>();
        locations = &object->AddComponent<cCrossPromoVideoLocations>();
        player = &object->AddComponent<cCrossPromoVideoPlayer>();
        object->SetActive(true);
        world.Step(1 / 60.f);
    }
    // The "xpro" set receives `text`, as from a download.
    void DownloadLocations(const std::string& text) {
        xpro->SetData(text);
        xpro->DataHasChanged();
    }
    // The catalogue, the locations and the player, ready to play.
    void StartWith(const std::vector<Game>& games, const std::string& set = kLocations) {
        WriteCatalog(games);
        CreatePlayer();
        DownloadLocations(set);
    }
    std::vector<std::string> Available() const {
        std::vector<std::string> videos;
        for (const auto& item : player->m_AvailableVideos) videos.push_back(item.m_Video);
        return videos;
    }
    // The end of one play of the current video.
    void EndOfVideo() { video->loopPointReached.Raise(*video); }
};

}  // namespace cross_promo_testing
