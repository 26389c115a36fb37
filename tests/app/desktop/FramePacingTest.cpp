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
