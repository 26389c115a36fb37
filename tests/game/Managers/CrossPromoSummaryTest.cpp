// The run summary's "crosspromo": the games that may show, by priority, and the video playing.
#include <gtest/gtest.h>

#include "game/Managers/RunSummary.h"
#include "tests/framework/CrossPromo/CrossPromoPlayerFixture.h"

namespace {

using namespace cross_promo_testing;

// The section is looked up and called anew each time, so one test can follow it while the player's
// state changes.
struct CrossPromoSummary : CrossPromoPlayerFixture {
    static Json Summary() { return RunSummary::All().at("crosspromo")(); }
};

TEST_F(CrossPromoSummary, ItListsTheGamesByPriorityAndTheOnePlaying) {
    EXPECT_EQ(Summary(), Json::parse(R"({"available": [], "playing": null, "plays": 0})")) << "no player";
    StartWith(FourGames());
    EXPECT_EQ(Summary()["available"], Json::parse(R"(["b.mp4", "c.mp4", "a.mp4", "d.mp4"])"));
    // Games being available does not make one of them the playing one.
    EXPECT_EQ(Summary()["playing"], nullptr);
    player->PlayNextVideo(1);
    EndOfVideo();
    EXPECT_EQ(Summary()["playing"], "c.mp4");
    // Stopping brings the entry back to null instead of leaving the last name in it.
    player->StopVideos();
    EXPECT_EQ(Summary()["playing"], nullptr);
}

}  // namespace
