// The cross-promotion panel on the real title page: with the game's own player and the package's
// catalogue it grows in and names the first promoted game; with a player of the test's own, it plays
// the title location's loops, draws the video in the frame record, and stops it at once when the
// title goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "framework/Runtime/Main.h"
#include "game/Managers/cGameManager.h"
#include "modules/UI/cButton.h"
#include "modules/UI/cCrossPromoVideoDisplay.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RenderFrame.h"
#include "tests/game/Scenes/MainSceneLaunch.h"
#include "tests/modules/UI/FakeCrossPromoPlayer.h"

namespace {

using testing_support::FakeCrossPromoPlayer;
using testing_support::MainSceneLaunch;
using ePage = cPage::ePage;

cCrossPromoVideoDisplay* TitlePanel() {
    cPage* title = Main::UIManager ? Main::UIManager->TryGetPage(ePage::TITLE_SCREEN) : nullptr;
    return title ? title->gameObject().GetComponentInChildren<cCrossPromoVideoDisplay>(true) : nullptr;
}

const engine::CanvasItem* RecordedVideo(engine::World& world) {
    static engine::RenderFrame frame;
    frame = engine::RenderFrame::Capture(world);
    for (const auto& canvas : frame.canvases)
        if (const auto* item = canvas.Find("Video", engine::CanvasItemKind::Texture)) return item;
    return nullptr;
}

TEST(CrossPromoPanel, WithTheGamesOwnPlayerTheTitlesPanelShowsTheFirstPromotedGame) {
    MainSceneLaunch launch;
    launch.Step(90);
    ASSERT_EQ(Main::GameManager->GetState(), cGameManager::eState::TITLE_SCREEN);
    cCrossPromoVideoDisplay* panel = TitlePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_Location, "TitleScreen");
    EXPECT_TRUE(panel->m_bShowing);
    EXPECT_NEAR(panel->transform().localScale.x, 1, 1e-3) << "grown in";
    ASSERT_TRUE(panel->m_GameName);
    EXPECT_EQ(panel->m_GameName->text(), "Puck Rush") << "the highest priority of the other games";
    const auto* tap = panel->gameObject().GetComponentInChildren<cButton>(true);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->m_Button, cButton::eButton::CROSS_PROMO_VIDEO_TAPPED);
}

TEST(CrossPromoPanel, WithAVideoTheTitlesPanelGrowsInPlaysAndStopsWhenTheTitleGoes) {
    FakeCrossPromoPlayer* player = nullptr;
    MainSceneLaunch launch([&] {
        player = &engine::GameObject::Create("CrossPromo").AddComponent<FakeCrossPromoPlayer>();
        player->location = FakeCrossPromoPlayer::Location{2, 0, "TitleScreen"};
        player->texture = std::make_shared<engine::Texture>(16, 9);
        player->gameName = "Other Game";
    });
    launch.Step(90);
    ASSERT_EQ(Main::GameManager->GetState(), cGameManager::eState::TITLE_SCREEN);
    cCrossPromoVideoDisplay* panel = TitlePanel();
    ASSERT_NE(panel, nullptr);
    // The game's own player rebuilds its list as the package's data arrives, and each rebuild has
    // the panel look its location up again; it starts the videos once.
    ASSERT_GE(player->calls.size(), 3u);
    EXPECT_EQ(player->calls[0], "locate TitleScreen");
    EXPECT_EQ(player->calls[1], "active TitleScreen");
    EXPECT_EQ(player->calls.back(), "play 2");
    EXPECT_EQ(std::count(player->calls.begin(), player->calls.end(), "play 2"), 1);
    EXPECT_TRUE(panel->m_bShowing);
    EXPECT_NEAR(panel->transform().localScale.x, 1, 1e-3) << "grown in";
    const engine::CanvasItem* video = RecordedVideo(launch.world());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->texture, player->texture);
    ASSERT_TRUE(panel->m_GameName);
    EXPECT_EQ(panel->m_GameName->text(), "Other Game");

    player->calls.clear();
    Main::UIManager->HidePage(ePage::TITLE_SCREEN);
    launch.Step(60);
    ASSERT_FALSE(MainSceneLaunch::PageUp(ePage::TITLE_SCREEN));
    ASSERT_FALSE(player->calls.empty());
    EXPECT_EQ(player->calls.front(), "stop TitleScreen");
}

}  // namespace
