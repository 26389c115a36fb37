#include <gtest/gtest.h>

// The desktop suites compile only with the player; a machine without its libraries must say so
// rather than pass by running nothing.
#ifndef RB_HAS_WINDOW
TEST(DesktopPlayerTest, IsBuilt) {
    FAIL() << "the desktop player was not built: install libsdl2-dev, libsdl2-mixer-dev, libsdl2-ttf-dev, libgl-dev, "
              "libegl1, "
              "libegl-mesa0, libgl1-mesa-dri and libstb-dev, then configure again";
}
#endif
