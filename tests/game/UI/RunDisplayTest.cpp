// The run page as the main scene lays it out: the on-fire meter filling, burning, flashing and sliding
// in and out, its tuning, and the score chase's choice of the next player to overtake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/Runtime/Main.h"
#include "framework/SocialPlay/SocialPlayer.h"
#include "game/Gameplay/cRunData.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cTweakablesManager.h"
#include "game/UI/cOnFireBar.h"
#include "game/UI/cScoreChaseAvatar.h"
#include "game/UI/cScoreboardHighScore.h"
#include "modules/Save/cSaveDataComponent_Player.h"
#include "modules/Social/cAvatarDisplay.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TextMesh.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/game/UI/RealPages.h"
#include "tests/support/LogCapture.h"

namespace {

using ePage = cPage::ePage;
using Kelvane::SocialPlay::eSocialType;
using Kelvane::SocialPlay::SocialPlayer;

// Plays the run page's on-fire meter and score chase in a game-flow world, and checks the stadium
// scoreboard's saved best. The meter tests feed knockouts or start a fire, then advance time in
// frames of this length and read the fill, the stage, the flags and the sliding animation. The
// chase tests fill a social registry with scores, set the run's distance directly and look at
// which player the avatar shows. Small frames matter to the meter, since its flashes can be as
// little as 0.06 seconds apart.
constexpr float kStep = 0.01f;

class OnFireMeter : public ::testing::Test {
protected:
    // The page is shown before the meter is fetched from the game manager, and a null pointer here
    // is left for the first test to report.
    OnFireMeter() {
        pages.Show(ePage::GAMEPLAY_SCREEN);
        bar = Main::GameManager->m_OnFireBar.get();
    }
    float Fill() const { return bar->m_FillSprite->fillAmount(); }
    bool Playing(const char* clip) const { return bar->m_Animation->IsPlaying(clip); }
    // The meter's right edge is inside the page's left edge.
    bool OnScreen() const {
        const auto* rect = bar->gameObject().GetComponent<engine::RectTransform>();
        // The position is taken as the meter's centre, measured from the page's left edge: a meter
        // 100 wide at x = -50 has its right edge at 0 and counts as off screen.
        return rect->anchoredPosition().x + rect->sizeDelta.x / 2 > 0;
    }
    // Seconds of scaled time in small frames.
    void Seconds(float seconds) { pages.Run(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    // Declaration order is construction order: the pages take the world by reference and step it
    // while being built, so the world must come first.
    gameflow::GameFlowWorld flow;
    realpages::RealPages pages{flow, {ePage::GAMEPLAY_SCREEN}};
    cOnFireBar* bar = nullptr;
};

TEST_F(OnFireMeter, TheRunPageRegistersItsMeterWithTheTuningsKnockoutCount) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gameObject().name(), "OnFireBar");
    EXPECT_EQ(bar->m_nMaxOnFireStage, Main::TweakablesManager->m_nKnockoutsToOnFire);
    EXPECT_FALSE(OnScreen()) << "off screen until the first knockout";
    EXPECT_EQ(Fill(), 0);
}

TEST_F(OnFireMeter, KnockoutsFillItAndTheLastStartsAFireThatDrainsIt) {
    // A small maximum set by hand keeps the expected thirds independent of the game's tuning.
    bar->m_nMaxOnFireStage = 3;
    bar->IncreaseOnFireBar(false);
    EXPECT_TRUE(Playing(cOnFireBar::kTransIn));
    EXPECT_NEAR(Fill(), 1.f / 3, 1e-6);
    bar->IncreaseOnFireBar(false);
    EXPECT_NEAR(Fill(), 2.f / 3, 1e-6);
    EXPECT_FALSE(bar->m_bOnFire);
    bar->IncreaseOnFireBar(false);
    EXPECT_TRUE(bar->m_bOnFire);
    EXPECT_EQ(Fill(), 1);
    // The fire is also counted in the run's totals, once for the completed meter.
    EXPECT_EQ(Main::GameManager->m_RunData->m_nRunTotalOnFire, 1);

    bar->IncreaseOnFireBar(false);
    EXPECT_EQ(bar->m_nCurrentOnFireStage, 3) << "knockouts during a fire count nothing";
    Seconds(bar->m_fOnFireDuration / 2);
    EXPECT_NEAR(Fill(), 0.5f, 0.01f);
    EXPECT_TRUE(bar->m_bOnScreen) << "the meter stays in while it burns";
    // The extra 0.05 seconds is five frames of slack, so rounding in the summed frame times cannot
    // leave the fire just short of its end.
    Seconds(bar->m_fOnFireDuration / 2 + 0.05f);
    EXPECT_FALSE(bar->m_bOnFire);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(bar->m_nCurrentOnFireStage, 0);
    EXPECT_EQ(bar->m_FillSprite->color.a, 1) << "the fill is left visible";
}

TEST_F(OnFireMeter, AChargerFillsItAtOnce) {
    bar->IncreaseOnFireBar(true);
    EXPECT_TRUE(bar->m_bOnFire);
    EXPECT_EQ(bar->m_nCurrentOnFireStage, bar->m_nMaxOnFireStage);
    EXPECT_EQ(Fill(), 1);
}

TEST_F(OnFireMeter, ALogoFireHidesTheMeterAndKeepsTheKnockoutsCounted) {
    bar->m_nMaxOnFireStage = 3;
    bar->IncreaseOnFireBar(false);
    bar->IncreaseOnFireBar(false);
    // The true argument makes this a logo fire, which slides the meter out; the flashing test
    // passes false and watches the fill itself.
    bar->StartOnGKLogoFire(true);
    // One frame lets the meter act on the fire before its slide is checked.
    Seconds(kStep);
    EXPECT_TRUE(Playing(cOnFireBar::kTransOut));
    EXPECT_FALSE(bar->m_bOnScreen);
    Seconds(bar->m_fOnFireDuration / 2);
    EXPECT_NEAR(Fill(), 2.f / 3, 1e-6) << "a logo fire leaves the fill alone";
    Seconds(bar->m_fOnFireDuration / 2 + 0.05f);
    // Asserted, since a knockout during a fire is not counted and the steps below would then mean
    // nothing.
    ASSERT_FALSE(bar->m_bOnFire);
    EXPECT_EQ(bar->m_nCurrentOnFireStage, 2);

    // The two knockouts from before the logo fire still count, so this one makes three and starts
    // an ordinary fire with a full meter.
    bar->IncreaseOnFireBar(false);
    EXPECT_EQ(bar->m_nCurrentOnFireStage, 3);
    EXPECT_TRUE(bar->m_bOnFire) << "the third knockout completes the meter";
    EXPECT_FALSE(bar->m_GKLogo);
    EXPECT_EQ(Fill(), 1);
    EXPECT_TRUE(Playing(cOnFireBar::kTransIn));
}

TEST_F(OnFireMeter, ItSlidesOutOneSecondAfterTheLastKnockout) {
    bar->IncreaseOnFireBar(false);
    Seconds(0.6f);
    bar->IncreaseOnFireBar(false);
    // This is 1.5 seconds after the first knockout but 0.9 after the second, so the meter is still
    // in only if the wait was restarted.
    Seconds(0.9f);
    EXPECT_TRUE(bar->m_bOnScreen) << "the second knockout started the second again";
    EXPECT_TRUE(OnScreen());
    // Now 1.05 seconds after the second knockout, just past the wait.
    Seconds(0.15f);
    EXPECT_FALSE(bar->m_bOnScreen);
    EXPECT_TRUE(Playing(cOnFireBar::kTransOut));
    // The flag drops as the slide begins; the meter's rectangle leaves the page only once the
    // animation has played.
    Seconds(0.5f);
    EXPECT_FALSE(OnScreen());
}

TEST_F(OnFireMeter, TheSecondHalfFlashesEveryQuarterSecondThenFasterBelowAQuarter) {
    // With five seconds of fire, half is left at 2.5 seconds and a quarter at 3.75, the two marks
    // the checks below rely on.
    bar->m_fOnFireDuration = 5;
    bar->StartOnGKLogoFire(false);
    std::vector<float> toggles;
    bool shown = bar->m_SpriteDisplayed;
    // Advances one frame at a time and notes when visibility changes, so a toggle's time is exact
    // to one frame. The loop ends only when the fire does.
    for (int frame = 1; bar->m_bOnFire; ++frame) {
        Seconds(kStep);
        if (bar->m_SpriteDisplayed != shown) {
            shown = bar->m_SpriteDisplayed;
            toggles.push_back(static_cast<float>(frame) * kStep);
            EXPECT_EQ(bar->m_FillSprite->color.a, shown ? 1 : 0);
        }
    }
    // Guards the front() call below and makes sure both flashing rates were reached: about six
    // toggles fit into the slow part, so more than ten must include fast ones.
    ASSERT_GT(toggles.size(), 10u);
    EXPECT_NEAR(toggles.front(), 2.5f, 2 * kStep) << "flashing starts at half the fire";
    EXPECT_TRUE(bar->m_bFlashing || !bar->m_bOnFire);
    for (std::size_t i = 1; i < toggles.size(); ++i) {
        // With a first toggle at 2.50 and gaps of 0.24, the sixth comes at 3.70, still before the
        // quarter mark, so the seventh is due at 3.94; from there the gaps are 0.06.
        const float gap = toggles[i] - toggles[i - 1];
        // The gap is chosen at the toggle that starts it, by the share left then.
        const float expected = toggles[i - 1] <= 3.75f + kStep / 2 ? 0.24f : 0.06f;
        EXPECT_NEAR(gap, expected, 1.5f * kStep) << "toggle " << i << " at " << toggles[i];
    }
    EXPECT_TRUE(bar->m_SpriteDisplayed) << "the end of the fire shows the fill again";
}

// Values that could never fill or drain the meter are refused and named.
TEST_F(OnFireMeter, TuningThatCannotWorkKeepsTheMetersValuesWithALogLine) {
    // The kept flags say which tuning value is refused. Each is judged by itself, so a bad
    // knockout count does not stop a good duration from being taken.
    struct Case {
        const char* name;
        std::int32_t knockouts;
        float duration;
        bool knockoutsKept;
        bool durationKept;
    };
    const Case cases[] = {
        {"no knockouts", 0, 4, true, false}, {"negative knockouts", -2, 4, true, false},
        {"no duration", 4, 0, false, true},  {"negative duration", 4, -1, false, true},
        {"both", 0, 0, true, true},          {"both fine", 6, 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Known values are restored for each case, because an accepted tuning from an earlier one
        // would otherwise remain.
        bar->m_nMaxOnFireStage = 3;
        bar->m_fOnFireDuration = 5;
        Main::TweakablesManager->m_nKnockoutsToOnFire = c.knockouts;
        Main::TweakablesManager->m_fOnFireDuration = c.duration;
        testing_support::LogCapture log;
        bar->UpdateTweakables();
        EXPECT_EQ(bar->m_nMaxOnFireStage, c.knockoutsKept ? 3 : c.knockouts);
        EXPECT_EQ(bar->m_fOnFireDuration, c.durationKept ? 5 : c.duration);
        // A log line names a value exactly when that value was refused.
        EXPECT_EQ(log.Contains("knockoutsToOnFire"), c.knockoutsKept);
        EXPECT_EQ(log.Contains("onFireDuration"), c.durationKept);

        // Clears the stage and fire of the previous case, so the single knockout is counted from
        // an empty meter.
        bar->ResetBar();
        bar->IncreaseOnFireBar(false);
        // A maximum of zero knockouts would turn the fill's division into infinity or NaN.
        EXPECT_TRUE(std::isfinite(Fill()));
        bar->StartOnGKLogoFire(false);
        // Uses the duration the meter ended up with, 4, 5 or 7 seconds depending on the case, plus
        // ten frames of slack.
        Seconds(bar->m_fOnFireDuration + 0.1f);
        EXPECT_FALSE(bar->m_bOnFire) << "the fire ends";
        EXPECT_TRUE(std::isfinite(Fill()));
    }
}

// The chase, over a registry holding the local player and friends on the social network.
class ScoreChase : public ::testing::Test {
protected:
    ScoreChase() { chase = &pages.Find<cScoreChaseAvatar>(ePage::GAMEPLAY_SCREEN); }
    SocialPlayer& Friend(std::int32_t best) {
        SocialPlayer& player = social->AddPlayer();
        // The account puts the player on the network that a chase limited to Facebook looks at,
        // and it is the type the avatar is expected to show.
        player.AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "friend", "", "");
        player.SetHighscore(best, "Main", 0, -1);
        return player;
    }
    void MyBest(std::int32_t best) { social->UpdateMyScore(best, "Main", 0, 0); }
    void Show() { pages.Show(ePage::GAMEPLAY_SCREEN); }
    // The run at that distance, one frame on.
    void At(std::int32_t distance) {
        // The distance is written straight into the run data, so a test can jump past several
        // players without playing the run.
        Main::GameManager->m_RunData->m_nRunTotalDistance = distance;
        flow.Step();
    }
    bool Shown() const { return chase->m_DisplayObject->activeSelf(); }
    Varnel::VNSocial::cAvatarDisplay& avatar() const { return *chase->m_Avatar; }

    // Built in this order: the world, then the registry, then the page, so the chase wakes with a
    // registry already present.
    gameflow::GameFlowWorld flow;
    realpages::SocialRegistry social;
    realpages::RealPages pages{flow, {ePage::GAMEPLAY_SCREEN}};
    cScoreChaseAvatar* chase = nullptr;
};

TEST_F(ScoreChase, ItChasesEachPlayerAboveTheDistanceInTurnTheLocalPlayersBestAmongThem) {
    SocialPlayer& low = Friend(100);
    SocialPlayer& high = Friend(300);
    MyBest(200);
    Show();
    struct Step {
        std::int32_t distance;
        const SocialPlayer* chased;  // null: hidden
        std::int32_t shown;          // the distance still to run
    };
    // A player counts as passed when the distance equals their best: at 100 the chase moves from
    // low to the local player, with 200 - 100 = 100 to run. At 300 nobody is above, and the avatar
    // hides.
    const Step steps[] = {
        {0, &low, 100},    {60, &low, 40},  {100, social->Me(), 100}, {150, social->Me(), 50},
        {200, &high, 100}, {299, &high, 1}, {300, nullptr, 0},        {400, nullptr, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.distance);
        At(s.distance);
        EXPECT_EQ(Shown(), s.chased != nullptr);
        if (!s.chased) continue;
        EXPECT_EQ(avatar().m_SocialPlayer, s.chased);
        EXPECT_EQ(avatar().m_Score->text(), std::to_string(s.shown));
        EXPECT_EQ(avatar().m_SocialType,
                  s.chased == social->Me() ? eSocialType::SOCIAL_SELF : eSocialType::SOCIAL_FACEBOOK);
    }
}

TEST_F(ScoreChase, TheLocalPlayerBelowTheDistanceIsPassedLikeAnyoneElse) {
    MyBest(50);
    SocialPlayer& ahead = Friend(100);
    Show();
    At(10);
    EXPECT_EQ(avatar().m_SocialPlayer, social->Me());
    // The jump from 10 to 60 passes the local best of 50, leaving 100 - 60 = 40 to the friend.
    At(60);
    EXPECT_EQ(avatar().m_SocialPlayer, &ahead);
    EXPECT_EQ(chase->m_NextHighScore, 100);
    EXPECT_EQ(avatar().m_Score->text(), "40");
}

TEST_F(ScoreChase, PastTheTopItShowsTheLocalPlayerWithTheRunningDistanceWhenAsked) {
    chase->m_ShowMyHighscore = true;
    Friend(100);
    Show();
    At(50);
    // Still the distance to the friend, 100 - 50, which here happens to equal the distance run;
    // the 170 below tells the two apart.
    EXPECT_EQ(avatar().m_Score->text(), "50");
    At(150);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(avatar().m_SocialPlayer, social->Me());
    At(170);
    EXPECT_EQ(avatar().m_Score->text(), "170");
}

TEST_F(ScoreChase, WithNobodyToChaseItLooksAgainOnlyWhenThePlayersChangeOrThePageIsShown) {
    // Limits the chase to one network, where the local player has no account yet, so their best of
    // 400 is passed over.
    chase->m_SocialTypes = {eSocialType::SOCIAL_FACEBOOK};
    MyBest(400);
    Show();
    At(10);
    EXPECT_FALSE(Shown()) << "the local player is not known to the social network";
    // Known now, but the registry's players are the same ones: no search yet.
    social->Me()->AddSocialAccount(eSocialType::SOCIAL_FACEBOOK, "me-on-the-network", "", "");
    At(20);
    EXPECT_FALSE(Shown());
    // Showing the page again starts a new search, which now finds the local player through the
    // added account.
    pages.Hide(ePage::GAMEPLAY_SCREEN);
    Show();
    At(30);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(avatar().m_SocialPlayer, social->Me());

    pages.Hide(ePage::GAMEPLAY_SCREEN);
    // Leaves the registry with nobody to chase, so the avatar stays hidden until someone joins.
    social->Me()->ResetAllData();
    Show();
    At(40);
    ASSERT_FALSE(Shown());
    // The page stays up this time; the added player alone must set off the search on the next
    // frame.
    SocialPlayer& joined = Friend(500);
    At(50);
    EXPECT_TRUE(Shown()) << "a player joining starts a search";
    EXPECT_EQ(avatar().m_SocialPlayer, &joined);
}

// The stadium's scoreboard shows the saved best when it is made and again at each title.
TEST(ScoreboardHighScore, ShowsTheSavedBestAndRefreshesAtTheTitle) {
    gameflow::GameFlowWorld flow;
    flow.player().GetSaveData().ResetHighScore(321);
    cGameManager& game = flow.Start();
    auto& board = engine::GameObject::Create("HighScore");
    // The text mesh is added before the scoreboard component, which already writes the saved best
    // into it when it is made.
    auto& text = board.AddComponent<engine::TextMesh>();
    board.AddComponent<cScoreboardHighScore>();
    EXPECT_EQ(text.text, "321");
    EXPECT_EQ(game.m_ScoreboardHighscore.get(), board.GetComponent<cScoreboardHighScore>());
    flow.player().GetSaveData().ResetHighScore(4567);
    // Entering the title again is what brings the newly saved best onto the board.
    game.StartState(cGameManager::eState::TITLE_SCREEN);
    EXPECT_EQ(text.text, "4567");
}

}  // namespace
