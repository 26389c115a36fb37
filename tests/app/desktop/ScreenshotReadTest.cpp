// Built only with the desktop player. Reading the framebuffer gives the picture top row first, as a
// screen capture and a PNG hold it, while GL's own first row is the bottom one.
#ifdef RB_HAS_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <memory>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/Gl.h"
#include "app/desktop/Screenshot.h"

TEST(ScreenshotReadTest, TheFramebufferIsReadTopRowFirst) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<app::desktop::DesktopWindow> window;
    try {
#ifdef __SANITIZE_ADDRESS__
        // Mesa's software rasteriser keeps one buffer of its context until the process ends.
        __lsan::ScopedDisabler mesaKeepsItsBuffer;
#endif
        window = std::make_unique<app::desktop::DesktopWindow>("screenshot test");
    } catch (const app::desktop::WindowError& e) {
        FAIL() << "no offscreen OpenGL 3.3 window (" << e.what() << "): install libegl-mesa0 and libgl1-mesa-dri";
    }
    const int w = window->drawableWidth(), h = window->drawableHeight();
    ASSERT_GT(h, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, h / 2, w, h - h / 2);  // the upper half red
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, w, h / 2);  // the lower half blue
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    ASSERT_TRUE(app::desktop::ReadFramebuffer(w, h, rgb));
    const std::size_t last = (static_cast<std::size_t>(h) - 1) * w * 3;
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[2], 0) << "the first row is the top one";
    EXPECT_EQ(rgb[last], 0);
    EXPECT_EQ(rgb[last + 2], 255);

    std::vector<std::uint8_t> small(3);
    EXPECT_FALSE(app::desktop::ReadFramebuffer(w, h, small)) << "a buffer too small is refused";
    EXPECT_FALSE(app::desktop::ReadFramebuffer(0, h, rgb));
    window.reset();
}
#endif
