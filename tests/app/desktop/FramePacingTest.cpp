#ifdef RB_HAS_WINDOW
#include <gtest/gtest.h>

#include "app/desktop/FramePacer.h"
#include "app/desktop/WindowSize.h"

using app::desktop::FramePacer;

TEST(FramePacerTest, StepsFollowRealTimeAndCarryTheRemainder) {
    FramePacer pacer(0.01, 5);
    EXPECT_EQ(pacer.Advance(0.004), 0);
    EXPECT_EQ(pacer.Advance(0.004), 0);
    EXPECT_EQ(pacer.Advance(0.004), 1);  // 12 ms: one step, 2 ms carried
    EXPECT_EQ(pacer.Advance(0.029), 3);
    EXPECT_NEAR(pacer.untilNextStep(), 0.009, 1e-9);
    EXPECT_EQ(pacer.Advance(-1), 0);  // a clock that steps back adds nothing
}

TEST(FramePacerTest, ASlowFrameRunsAtMostTheBoundAndDropsTheRest) {
    FramePacer pacer(0.01, 5);
    EXPECT_EQ(pacer.Advance(3.0), 5);
    // The backlog is gone: the next short frame is paced normally again.
    EXPECT_EQ(pacer.Advance(0.011), 1);
}

// Loops every 1/60 s (a 60 Hz display); at 30 fps every other frame is shown, at 60 (or no target)
// every one, even with a loop that runs a little early.
TEST(FramePacerTest, FramesShownFollowTheTargetRateWhileStepsKeepTheirLength) {
    struct Case {
        int targetFps;
        double jitter;
        int shownOf12;
    };
    const Case cases[] = {{30, 0, 6}, {60, 0, 12}, {60, -0.002, 12}, {-1, 0, 12}, {30, -0.002, 6}};
    for (const Case& c : cases) {
        FramePacer pacer(1.0 / 60.0, 5);
        int shown = 0, steps = 0;
        for (int i = 0; i < 12; ++i) {
            const double now = i / 60.0 + (i % 2 ? c.jitter : 0);
            steps += pacer.Advance(1.0 / 60.0);
            shown += pacer.PresentDue(now, c.targetFps) ? 1 : 0;
        }
        EXPECT_EQ(shown, c.shownOf12) << c.targetFps << " fps, jitter " << c.jitter;
        EXPECT_EQ(steps, 12) << "the simulation keeps its fixed steps";
    }
}

TEST(WindowSizeTest, PortraitNineBySixteenThatFitsTheDesktop) {
    struct Case {
        int usableWidth, usableHeight, width, height;
    };
    const Case cases[] = {
        {1920, 1040, 497, 884},    // a landscape desktop: the height decides
        {3840, 2400, 1080, 1920},  // a large one: no taller than a phone's screen
        {400, 1000, 340, 604},     // a narrow one: the width decides
        {100, 100, 180, 320},      // tiny: still a usable window
    };
    for (const Case& c : cases) {
        const auto size = app::desktop::ChoosePortraitSize(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
}
#endif
