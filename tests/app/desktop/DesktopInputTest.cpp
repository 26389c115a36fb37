// Built only with the desktop player; DesktopPlayerBuiltTest.cpp reports it missing otherwise.
#ifdef RB_HAS_WINDOW
#include <gtest/gtest.h>

#include "app/desktop/DesktopInput.h"
#include "platform/engine/Application.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/World.h"

using app::desktop::DesktopInput;
using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Poll results are read back through the static Input::touches(), so a test sees what game code
// would see after the input step. The 400 by 800 screen fixes the centre at (200, 400), which the
// swipe and tap expectations rely on. The world is declared before the input, so it exists first
// and is destroyed last.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(400, 800); }

    // Polls one frame and returns its touches.
    std::vector<Touch> Frame() {
        // The counter moves on with each call, so two calls to Frame() stand for two successive
        // frames even when no event came between them.
        input.Poll(frame++);
        return Input::touches();
    }

    engine::World world;
    DesktopInput input;
    int frame = 0;
};

}  // namespace

TEST_F(DesktopInputTest, PressDragReleaseIsOneFingerThroughItsPhases) {
    input.PointerDown(DesktopInput::kMousePointer, {10, 20});
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].position, (Vector2{10, 20}));

    // With no event since the last poll, a finger that is still down is reported as Stationary
    // instead of vanishing from the list.
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);

    // Moves that arrive within one frame are one move with the whole delta.
    input.PointerMove(0, {15, 20});
    // The delta runs from the last reported position, not from the previous event: (30, 50) minus
    // (10, 20) is (20, 30), where the second move alone would give (15, 30).
    input.PointerMove(0, {30, 50});
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t[0].position, (Vector2{30, 50}));
    EXPECT_EQ(t[0].deltaPosition, (Vector2{20, 30}));

    // The release is at the last known position, so no Moved frame comes first. The ended touch
    // stays listed for one frame and is gone in the next.
    input.PointerUp(0, {30, 50});
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(DesktopInputTest, AClickShorterThanAFrameStillBeginsAndEndsInTurn) {
    // All three events are queued before the first poll. They come out one phase a frame, so game
    // code still sees a Began frame and then an Ended frame.
    input.PointerDown(0, {5, 5});
    input.PointerMove(0, {6, 6});
    input.PointerUp(0, {7, 7});
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    for (TouchPhase phase : expected) {
        const auto t = Frame();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].phase, phase);
    }
    EXPECT_TRUE(Frame().empty());
}

TEST_F(DesktopInputTest, FingersAreTrackedApartAndStrayEventsAreDropped) {
    input.PointerMove(3, {1, 1});  // never went down
    input.PointerUp(4, {1, 1});
    input.PointerDown(0, {10, 10});
    input.PointerDown(1, {100, 100});
    auto t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[1].fingerId, 1);
    // A lifted finger keeps its place in the list for its Ended frame, so both touches are still
    // present here.
    input.PointerUp(1, {100, 100});
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[1].phase, TouchPhase::Ended);
    // Finger 1 has already ended, so finger 0 is the one touch left to cancel.
    input.CancelAll();
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(DesktopInputTest, KeysPlaySwipesFromTheCentreTapsAtTheCentreAndTheBackKey) {
    struct Case {
        Vector2 direction;
        Vector2 end;
    };
    // A swipe runs a quarter of the screen in two frames, as the scripted ones do.
    const Case cases[] = {{{-1, 0}, {100, 400}}, {{1, 0}, {300, 400}}, {{0, 1}, {200, 600}}, {{0, -1}, {200, 200}}};
    for (const Case& c : cases) {
        input.Swipe(c.direction);
        auto t = Frame();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].phase, TouchPhase::Began);
        EXPECT_EQ(t[0].position, (Vector2{200, 400}));
        t = Frame();
        EXPECT_EQ(t.at(0).phase, TouchPhase::Moved);
        t = Frame();
        EXPECT_EQ(t.at(0).phase, TouchPhase::Ended);
        EXPECT_EQ(t.at(0).position, c.end);
        EXPECT_TRUE(Frame().empty());
    }

    input.TapCentre();
    auto t = Frame();
    EXPECT_EQ(t.at(0).phase, TouchPhase::Began);
    EXPECT_EQ(t.at(0).position, (Vector2{200, 400}));
    // The tap uses a finger id different from the mouse's, so the two can be told apart.
    EXPECT_NE(t.at(0).fingerId, DesktopInput::kMousePointer);
    EXPECT_EQ(Frame().at(0).phase, TouchPhase::Ended);

    // The key reads as down for one frame, with no release call needed.
    input.Back();
    Frame();
    EXPECT_TRUE(Input::backKeyDown());
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
}

TEST_F(DesktopInputTest, TypedTextAndFocusReachTheKeyboardAtTheInputStep) {
    auto keyboard = std::make_shared<engine::Keyboard>();
    engine::Keyboard::SetCurrent(keyboard);
    std::u32string received;
    keyboard->onTextInput.Add([&](char32_t c) { received.push_back(c); });

    input.TypeText("a\xC3\xA9");                     // a, e-acute
    input.TypeText("\xE2\x82\xAC\xF0\x9F\x8F\x88");  // euro sign, an American football
    // 0xFF cannot occur in UTF-8, and the final 0xC3 opens a two-byte sequence that has no second
    // byte. The z between them must survive.
    input.TypeText("\xFFz\xC3");                     // stray bytes are dropped
    input.SetFocused(false);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(engine::Keyboard::applicationFocused());
    Frame();
    EXPECT_EQ(received, (std::u32string{U'a', U'\u00e9', U'\u20ac', U'\U0001F3C8', U'z'}));
    EXPECT_FALSE(engine::Keyboard::applicationFocused());
    input.SetFocused(true);
    Frame();
    EXPECT_TRUE(engine::Keyboard::applicationFocused());
}
#endif
