// The window's first size: portrait 9:16, as large as fits comfortably in the desktop's usable area.
#pragma once

namespace app::desktop {

struct WindowSize {
    int width = 0, height = 0;
};

// `usableWidth` x `usableHeight`: the display's usable bounds in window units.
WindowSize ChoosePortraitSize(int usableWidth, int usableHeight);

}  // namespace app::desktop
