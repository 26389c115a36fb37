// The cross-promotion player on a catalogue in the data folder: which games may show and in what
// order, how many times each video plays before the next, games whose video file is missing, the
// advert removal switching the videos off, and the rebuilds that restart the rotation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/Runtime/PlatformUtils.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Application.h"
#include "tests/framework/CrossPromo/CrossPromoPlayerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace cross_promo_testing;
using Strings = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
struct CrossPromoPlayer : CrossPromoPlayerFixture {};

TEST_F(CrossPromoPlayer, OnlyOtherUninstalledGamesSharingATagShowInPriorityOrder) {
    struct Case {
        const char* platform;
        engine::RuntimePlatform runtime;
        // What the package manager answers for.
        std::set<std::string> installed;
    };
    // The same installed game is recognised in two ways: on Android by its package name, on the
    // other platform by one of its URL schemes. The installed set therefore holds a different kind
    // of name in each case.
    const Case cases[] = {
        {"Android: packages", engine::RuntimePlatform::Android, {"com.other.installed"}},
        {"other platform: URL schemes", engine::RuntimePlatform::IPhonePlayer, {"installedscheme"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        engine::Application::SetPlatform(c.runtime);
        android::DesktopSystem::SetInstalledPackages(c.installed);
        std::vector<Game> games = FourGames();
        // The three added games each break one condition: the first carries the running game's own
        // identifier, the second is installed, and the third shares no tag with the set.
        games.push_back({testing_support::kTestAppIdentifier, "self.mp4", "1"});
        games.push_back({"com.other.installed", "installed.mp4", "2", {"sports"}, {"installedscheme"}});
        games.push_back({"com.other.untagged", "untagged.mp4", "0", {"puzzle"}});
        // The player is made in the first case and kept for the second, which only rewrites the
        // catalogue and has UpdateCatalog read it under the new platform.
        if (!player) StartWith(games);
        WriteCatalog(games);
        testing_support::LogCapture log;
        player->UpdateCatalog();

        EXPECT_EQ(Available(), (Strings{"b.mp4", "c.mp4", "a.mp4", "d.mp4"})) << "no priority sorts last";
        EXPECT_TRUE(log.Contains("This video is for this game!: self.mp4"));
        EXPECT_TRUE(log.Contains("Game already installed : com.other.installed"));
        EXPECT_TRUE(log.Contains("Available video : a.mp4"));
        // A game without a shared tag is passed over without a log line, unlike the two refusals
        // above.
        EXPECT_FALSE(log.Contains("untagged.mp4"));
    }
}

TEST_F(CrossPromoPlayer, EachVideoPlaysItsLocationsLoopsThenTheNextAndTheRotationWraps) {
    struct Case {
        const char* location;
        // Videos shown after seven ends of play.
        Strings shown;
        // Whether the player loops at the start of the first video.
        bool loopingAtStart;
    };
    // Seven ends follow the first play, so "Once" shows eight videos and wraps after the fourth.
    // With "Thrice" the third end brings c and the sixth brings a, whose second play is under way
    // after the seventh. A loop count of zero or less, which includes the absent member's default
    // of -1, repeats the first video without end.
    const Case cases[] = {
        {"Once", {"b.mp4", "c.mp4", "a.mp4", "d.mp4", "b.mp4", "c.mp4", "a.mp4", "d.mp4"}, false},
        {"Thrice", {"b.mp4", "c.mp4", "a.mp4"}, true},
        {"Zero", {"b.mp4"}, true},
        {"Minus", {"b.mp4"}, true},
        {"Absent", {"b.mp4"}, true},
    };
    StartWith(FourGames());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // Rebuilding the list puts the rotation back at b, so a case does not go on from where the
        // last one stopped.
        player->UpdateCatalog();
        shown.clear();
        const auto location = player->GetLocationInfo(c.location);
        ASSERT_TRUE(location);
        player->SetLastActiveLocation(c.location);
        player->PlayNextVideo(location->m_NumberOfLoops);
        EXPECT_EQ(video->isLooping, c.loopingAtStart);
        EXPECT_TRUE(video->isPlaying());
        for (int end = 0; end < 7; ++end) EndOfVideo();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(CrossPromoPlayer, TheLastPlayOfAVideoDoesNotLoop) {
    StartWith(FourGames());
    player->PlayNextVideo(3);
    // The flag is noted at the start and after each end. With three plays it is true, true, then
    // false for the last play of b, so that the video ends and the rotation can move on; c then
    // starts with true.
    std::vector<bool> looping{video->isLooping};
    for (int end = 0; end < 3; ++end) {
        EndOfVideo();
        looping.push_back(video->isLooping);
    }
    EXPECT_EQ(looping, (std::vector<bool>{true, true, false, true})) << "three plays of b, then c's first";
    EXPECT_EQ(shown, (Strings{"b.mp4", "c.mp4"}));
    // The address is a file in the data folder, whose name is the video's name with "_crossPromo_"
    // in front.
    EXPECT_EQ(video->url, (data.path() / "_crossPromo_c.mp4").string());
    EXPECT_EQ(player->GetActiveCatalogGameName(), "Game C");
}

TEST_F(CrossPromoPlayer, GamesWhoseVideoIsMissingLeaveTheListOneEventEach) {
    WriteCatalog(FourGames(), false);
    // Games a and c get a manifest entry but no file, while b and d get neither, so both ways of
    // missing a video are met in one run.
    ListOnly("a.mp4");
    ListOnly("c.mp4");
    CreatePlayer();
    DownloadLocations(kLocations);
    // Building the list does not look for the files; a missing one is noticed only when its turn
    // to play comes.
    ASSERT_EQ(Available().size(), 4u);
    testing_support::LogCapture log;
    // One call goes through the whole list: each of the four games fails, is removed with an event
    // and gives way to the next, until the list is empty and the call ends without a play.
    player->PlayNextVideo(1);

    EXPECT_EQ(removed, 4);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(Available().empty());
    EXPECT_FALSE(video->isPlaying());
    EXPECT_EQ(player->GetVideoTexture(), nullptr);
    // The advert removal is not owned here, so the answer is no because there is nothing left to
    // show.
    EXPECT_FALSE(player->CanShowAds([] { return false; }));
    EXPECT_EQ(log.Count("Asset was null!"), 2) << "b and d have no manifest entry";
    EXPECT_TRUE(log.Contains("File: " + (data.path() / "_crossPromo_a.mp4").string() + " doesnt exist!"));
    EXPECT_EQ(player->GetActiveCatalogGameName(), "");
}

TEST_F(CrossPromoPlayer, AMissingVideoIsSkippedAndTheOthersPlay) {
    WriteCatalog(FourGames());
    // The deleted file belongs to b, the first in priority order, so the very first attempt to
    // play meets the gap.
    std::filesystem::remove(data.path() / "_crossPromo_b.mp4");
    CreatePlayer();
    DownloadLocations(kLocations);
    player->PlayNextVideo(1);
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(shown.size(), 1u);
    // Only b is ruled out; the test does not fix which of the remaining games plays first after a
    // removal.
    EXPECT_NE(shown[0], "b.mp4");
    EXPECT_EQ(Available(), (Strings{"c.mp4", "a.mp4", "d.mp4"}));
}

TEST_F(CrossPromoPlayer, OwningTheAdvertRemovalHidesTheVideosUnlessTheSetSaysOtherwise) {
    struct Case {
        const char* noAdsDisables;  // the member's JSON, or null when absent
        bool owned;
        bool shows;
    };
    // Owning the advert removal hides the videos unless the member is 0: an absent member counts
    // as on, and so does a text with another number such as "2". Without ownership the videos show
    // in both cases tried.
    const Case cases[] = {
        {nullptr, true, false}, {"1", true, false}, {"\"2\"", true, false}, {"0", true, true},
        {nullptr, false, true}, {"1", false, true},
    };
    WriteCatalog(FourGames());
    CreatePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noAdsDisables ? c.noAdsDisables : "absent");
        // Set back so that the case with "0" does not leave the switch off for the case after it,
        // whose set lacks the member.
        locations->m_bDisabledOnNoAds = true;
        const std::string member = c.noAdsDisables ? std::string(R"(, "noAdsDisables": )") + c.noAdsDisables : "";
        // The first piece closes "locations" but leaves "crosspromo" open, so the optional member
        // lands beside the tags; the final two braces close "crosspromo" and the document.
        DownloadLocations(R"({"crosspromo": {"tags": ["sports"], "locations": {"Once": {}})" + member + "}}");
        testing_support::LogCapture log;
        EXPECT_EQ(player->CanShowAds([&] { return c.owned; }), c.shows);
        EXPECT_EQ(log.Contains("No ads owned"), !c.shows);
    }
}

TEST_F(CrossPromoPlayer, EveryRebuildRestartsAtTheFirstGame) {
    struct Case {
        const char* trigger;
        // A plain function pointer, so the lambdas cannot capture and are handed the fixture
        // instead.
        void (*rebuild)(CrossPromoPlayerFixture&);
    };
    const Case cases[] = {
        {"downloads finished", [](CrossPromoPlayerFixture&) { cRemoteCrossPromoData::OnFinishedDownloadingAssets.Raise(true); }},
        {"back from the background", [](CrossPromoPlayerFixture& f) { f.player->OnApplicationPause(false); }},
        {"locations changed", [](CrossPromoPlayerFixture& f) { f.DownloadLocations(kLocations); }},
        {"player enabled", [](CrossPromoPlayerFixture& f) {
             f.player->SetEnabled(false);
             f.player->SetEnabled(true);
         }},
    };
    StartWith(FourGames());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        player->UpdateCatalog();
        // One play and one end move the rotation on to c, so a restart at b can be told from a
        // rotation that simply went on.
        player->PlayNextVideo(1);
        EndOfVideo();
        ASSERT_EQ(player->GetActiveCatalogGameName(), "Game C");
        shown.clear();
        const int before = rebuilt;
        c.rebuild(*this);
        // Exactly one rebuild is expected for each trigger; switching the player off and on again
        // counts as one together.
        EXPECT_EQ(rebuilt, before + 1);
        EXPECT_EQ(player->GetActiveCatalogGameName(), "") << "nothing is current until the next play";
        player->PlayNextVideo(1);
        EXPECT_EQ(shown, Strings{"b.mp4"});
    }
    const int before = rebuilt;
    // The flag passed to the event tells whether the downloads succeeded, and only true leads to a
    // rebuild.
    cRemoteCrossPromoData::OnFinishedDownloadingAssets.Raise(false);
    EXPECT_EQ(rebuilt, before) << "a failed download changes nothing";
}

TEST_F(CrossPromoPlayer, APressTellsTheCurrentGameAndItsStorePageAndStopsOnlyItsOwnLocation) {
    StartWith(FourGames());
    std::vector<Strings> presses;
    // Gathers what the callback gets: video, location and store address. An empty list means the
    // callback was not called.
    const auto press = [&] {
        player->OnButtonPressed([&](const std::string& v, const std::string& l, const std::string& url) {
            presses.push_back({v, l, url});
        });
    };
    press();
    EXPECT_TRUE(presses.empty()) << "nothing current before the first play";

    player->SetLastActiveLocation("Once");
    player->PlayNextVideo(1);
    press();
    ASSERT_EQ(presses.size(), 1u);
    // The store address is made from the current game's Android bundle identifier, and the
    // location is the one set last.
    EXPECT_EQ(presses[0], (Strings{"b.mp4", "Once", "market://details?id=com.other.b"}));
    EXPECT_EQ(player->GetActiveCatalogItem().m_AndroidBundleID, "com.other.b");

    // The active location is "Once", so a stop in the name of "Thrice" must leave the video
    // playing.
    player->StopVideos("Thrice");
    EXPECT_TRUE(video->isPlaying()) << "another location's panel";
    player->StopVideos("Once");
    EXPECT_FALSE(video->isPlaying());
    EndOfVideo();
    EXPECT_EQ(shown, Strings{"b.mp4"}) << "a stopped rotation does not move on";
}

}  // namespace
