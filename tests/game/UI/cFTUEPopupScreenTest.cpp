// The tutorial pop-ups on the real tutorial page over a run: which gestures free the run and what
// they hand the running back, the real-time delay that holds while game time is frozen, the
// self-closing well-done pop-up, and the frozen running back still raising its touch events.
#include <gtest/gtest.h>

#include <string>

#include "game/Gameplay/Character/cRunningBack.h"
#include "game/Managers/cGameManager.h"
#include "game/Managers/cObjectGenerationManager.h"
#include "game/UI/cFTUEPopupScreen.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TrackedFingers.h"
#include "platform/engine/Time.h"
#include "framework/Runtime/Main.h"
#include "game/Scenes/GameScenes.h"
#include "modules/UI/cUIManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "tests/game/Scenes/MainSceneLaunch.h"

namespace {

using testing_support::MainSceneLaunch;

using ePage = cPage::ePage;
using ePopups = cFTUEPopupScreen::ePopups;
using engine::Vector2;

// What the running back was handed: a lane input (-1, +1), a jump (2) or nothing (0).
int Handed(const cRunningBack& player, std::int32_t laneBefore) {
    // Tested first, so a jump is reported as 2 whatever the lane or spin fields hold at that
    // moment.
    if (player.m_bJumping) return 2;
    // The difference gives the direction: a target lane one higher than before reads as +1, one
    // lower as -1.
    if (player.m_nTargetLane != laneBefore) return player.m_nTargetLane - laneBefore;
    if (player.m_bSpinning) return player.m_bSpinningLeft ? -1 : 1;
    // An input that has not yet become a lane change or a spin is still waiting here; 0 means that
    // nothing was handed over.
    return player.m_nStackedInput;
}

class TutorialPopups : public ::testing::Test {
protected:
    void SetUp() override {
        // Frames run at 60 a second here, so this gives the launch half a second before the
        // managers are used.
        m_launch.Step(30);
        // The pop-ups come from the test alone, not from the tutorial's markers.
        Main::ObjectGenerationManager->SetFTUEComplete();
        Main::GameManager->StartState(cGameManager::eState::LEVEL_STARTING);
        // Two seconds for the start of the level to pass into play. If it has not, the assertion
        // below fails in SetUp and googletest skips the test body.
        m_launch.Step(120);
        ASSERT_EQ(Main::GameManager->GetState(), cGameManager::eState::PLAYING);
        ASSERT_TRUE(Main::GameManager->m_GameplayFTUEScreen) << "the tutorial page registers its controller";
    }
    // Dereferences a pointer that SetUp has asserted, so it may be used from the test bodies but
    // not earlier.
    cFTUEPopupScreen& Screen() { return *Main::GameManager->m_GameplayFTUEScreen; }
    cRunningBack& Player() { return *Main::GameManager->m_RunningBack; }
    // Shows the pop-up as object generation does, and lets the page come in.
    void Raise(ePopups popup) {
        // The page is shown before its controller is set up, the same order as in the test that
        // cannot use this helper.
        Main::UIManager->ShowPage(ePage::FTUE_POPUP_SCREEN);
        Screen().Setup(static_cast<std::int32_t>(popup));
        m_launch.Step(30);
    }
    // Both halves are needed: stopped time with a live player, or a disabled player with time
    // running, does not count as frozen.
    bool Frozen() { return engine::Time::timeScale() == 0 && !Player().enabled(); }

    // googletest makes a new fixture for each test, so a test starts from a launch of its own and
    // not from the run the last one left.
    MainSceneLaunch m_launch;
};

TEST_F(TutorialPopups, OnlyTheAskedGestureFreesTheRunAndMovesThePlayer) {
    struct Case {
        const char* name;
        ePopups popup;
        bool swipe;
        // For a tap, x is the offset from the centre of the screen and y is not used. Positive y
        // points up.
        Vector2 delta;  // a swipe's travel in pixels
        bool frees;
        int handed;
    };
    // Gestures start at the centre, so the sign of delta.x alone decides the side a tap falls on.
    const float half = static_cast<float>(engine::Screen::width()) * 0.5f;
    // A swipe is judged by its larger component. {200, 300} is mostly vertical and jumps on the
    // swipe-up pop-up, while {300, 200} is sideways and is refused. With no pop-up type set, a
    // downward {0, -300} also counts as a jump, since only the axis matters there.
    const Case cases[] = {
        {"tap right: a tap only logs", ePopups::D1_TAP_RIGHT, false, {}, false, 0},
        {"tap right: a leftward swipe", ePopups::D1_TAP_RIGHT, true, {-300, 0}, false, 0},
        {"tap right: a rightward swipe", ePopups::D1_TAP_RIGHT, true, {300, 40}, true, 1},
        {"spin right: a mostly vertical swipe", ePopups::D1_SPIN_RIGHT, true, {100, 300}, false, 0},
        {"tap left: a leftward swipe", ePopups::D1_TAP_LEFT, true, {-300, -20}, true, -1},
        {"spin left: a rightward swipe", ePopups::D1_SPIN_LEFT, true, {300, 0}, false, 0},
        {"swipe up: up and to the right", ePopups::D1_SWIPE_UP, true, {200, 300}, true, 2},
        {"swipe up: sideways", ePopups::D1_SWIPE_UP, true, {300, 200}, false, 0},
        {"swipe up: down", ePopups::D1_SWIPE_UP, true, {0, -300}, false, 0},
        {"how to play: a swipe", ePopups::HOWTOPLAY, true, {300, 0}, false, 0},
        {"how to play: a tap", ePopups::HOWTOPLAY, false, {}, false, 0},
        {"knockout: a swipe", ePopups::KNOCKOUT, true, {300, 0}, false, 0},
        {"knockout: a tap", ePopups::KNOCKOUT, false, {}, true, 0},
        {"none: a tap left of the centre", ePopups::NONE, false, {-200, 0}, true, -1},
        {"none: any swipe, a jump when mostly vertical", ePopups::NONE, true, {0, -300}, true, 2},
        {"none: any swipe, a lane when mostly sideways", ePopups::NONE, true, {300, -100}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last row handed over, or Handed would report it again. The target lane
        // is not reset, which is why it is read afresh before each gesture.
        Player().m_bJumping = false;
        Player().m_bSpinning = false;
        Player().m_nStackedInput = 0;
        Raise(c.popup);
        ASSERT_TRUE(Frozen());
        ASSERT_TRUE(MainSceneLaunch::PageUp(ePage::FTUE_POPUP_SCREEN));
        // Past the real-time delay of the pop-ups that have one.
        m_launch.Step(31);
        // Read just before the gesture, so a lane change from an earlier row is not counted as
        // this one's.
        const std::int32_t lane = Player().m_nTargetLane;
        const Vector2 start{half, 800};
        if (c.swipe)
            Screen().SwipedScreen(start, {start.x + c.delta.x, start.y + c.delta.y});
        else
            Screen().TappedScreen({start.x + c.delta.x, start.y});
        // Checked before another frame runs, so the gesture itself must free the run, and the
        // input is read before the game can use it up.
        EXPECT_EQ(!Frozen(), c.frees);
        EXPECT_EQ(Handed(Player(), lane), c.handed);
        // Half a second for the page to leave. It must still be up if the gesture was refused.
        m_launch.Step(30);
        EXPECT_EQ(MainSceneLaunch::PageUp(ePage::FTUE_POPUP_SCREEN), !c.frees);
        // A refused gesture leaves the page up, time stopped and the player disabled. All three
        // are undone by hand so that the next row starts from a running game.
        if (!c.frees) {
            Main::UIManager->HidePage(ePage::FTUE_POPUP_SCREEN);
            engine::Time::SetTimeScale(1);
            Player().SetEnabled(true);
            m_launch.Step(30);
        }
    }
}

TEST_F(TutorialPopups, GesturesInTheFirstHalfSecondOfRealTimeAreIgnoredWhileTimeIsFrozen) {
    for (const ePopups popup : {ePopups::KNOCKOUT, ePopups::NONE}) {
        SCOPED_TRACE(cFTUEPopupScreen::PopupName(popup));
        // Raise is not used here because its 30 frames would use up the half second under test.
        Main::UIManager->ShowPage(ePage::FTUE_POPUP_SCREEN);
        Screen().Setup(static_cast<std::int32_t>(popup));
        m_launch.Step(20);  // a third of a second, with game time stopped
        Screen().TappedScreen({10, 10});
        Screen().SwipedScreen({10, 10}, {300, 10});
        EXPECT_TRUE(Frozen()) << "inside the delay";
        // 32 frames in all, or 0.53 s, which is just past the half second.
        m_launch.Step(12);
        Screen().TappedScreen({10, 10});
        EXPECT_FALSE(Frozen()) << "after the delay";
        m_launch.Step(30);
    }
}

TEST_F(TutorialPopups, TheSwipePopupsAnswerAtOnceAndHowToPlayOnlyToItsButton) {
    Raise(ePopups::D1_TAP_LEFT);
    Screen().SwipedScreen({500, 800}, {100, 800});
    EXPECT_FALSE(Frozen()) << "no delay for the swipe pop-ups";
    m_launch.Step(30);

    Raise(ePopups::HOWTOPLAY);
    // Well past the delay of the other pop-ups, so a refusal here comes from the pop-up's kind and
    // not from its age.
    m_launch.Step(60);
    Screen().TappedScreen({500, 800});
    Screen().SwipedScreen({500, 800}, {500, 1400});
    EXPECT_TRUE(Frozen());
    cButton* done = MainSceneLaunch::ButtonOn(ePage::FTUE_POPUP_SCREEN, cButton::eButton::FTUE_HOWTOPLAY_DONE);
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(done->gameObject().activeInHierarchy()) << "the how-to-play panel shows its button";
    // Pressing the button is what ends this pop-up; the tap and the swipe above have already been
    // refused.
    done->ButtonPressed();
    EXPECT_FALSE(Frozen());
    m_launch.Step(30);
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::FTUE_POPUP_SCREEN));
}

TEST_F(TutorialPopups, WellDoneHandsOverTheControlsWithoutFreezingAndClosesItself) {
    // Locked first, so that the unlocking below can be put down to the pop-up.
    Player().m_bInputLocked = true;
    Raise(ePopups::WELL_DONE);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Player().m_bInputLocked);
    EXPECT_TRUE(MainSceneLaunch::PageUp(ePage::FTUE_POPUP_SCREEN));
    m_launch.Step(70);  // 1.5 s from the set-up, with the page's own half second in
    EXPECT_TRUE(MainSceneLaunch::PageUp(ePage::FTUE_POPUP_SCREEN));
    // Raise took 30 frames, so the page is seen up at frame 100 (1.67 s) and must be gone by frame
    // 130 (2.17 s).
    m_launch.Step(30);
    EXPECT_FALSE(MainSceneLaunch::PageUp(ePage::FTUE_POPUP_SCREEN));
}

// The input manager hands touches to the running back directly, so a pop-up that disabled it
// still hears them through its events.
TEST_F(TutorialPopups, TheFrozenRunningBackStillRaisesItsTouchEvents) {
    Raise(ePopups::D1_TAP_RIGHT);
    ASSERT_FALSE(Player().enabled());
    int taps = 0, swipes = 0;
    auto tap = Player().OnFingerTap.Connect([&](Vector2) { ++taps; });
    auto swipe = Player().OnFingerSwipe.Connect([&](Vector2, Vector2) { ++swipes; });
    // Left of the centre, which leaves room for the swipe to travel 400 px to the right.
    const float x = static_cast<float>(engine::Screen::width()) * 0.3f;
    const float y = static_cast<float>(engine::Screen::height()) * 0.5f;
    // The touches are processed before the step, so the frame that follows already sees their
    // results.
    const auto frame = [&](std::vector<engine::Touch> touches) {
        engine::TrackedFingers::Process(touches);
        m_launch.Step(1);
    };
    // Down and up on the same spot makes a tap. This pop-up ignores taps, so the run stays frozen
    // for the swipe that follows.
    frame({engine::Touch{1, {x, y}, {}, engine::TouchPhase::Began}});
    frame({engine::Touch{1, {x, y}, {}, engine::TouchPhase::Ended}});
    EXPECT_EQ(taps, 1);
    // A new finger id starts a separate gesture, which travels 400 px to the right in all and must
    // count as one swipe.
    frame({engine::Touch{2, {x, y}, {}, engine::TouchPhase::Began}});
    frame({engine::Touch{2, {x + 150, y}, {}, engine::TouchPhase::Moved}});
    frame({engine::Touch{2, {x + 400, y}, {}, engine::TouchPhase::Ended}});
    EXPECT_EQ(swipes, 1);
    m_launch.Step(5);
    EXPECT_FALSE(Frozen()) << "the page's router handed the rightward swipe on";
}

}  // namespace
