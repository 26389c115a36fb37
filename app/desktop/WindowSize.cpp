#include "app/desktop/WindowSize.h"

#include <algorithm>

namespace app::desktop {

WindowSize ChoosePortraitSize(int usableWidth, int usableHeight) {
    // Leaves room for title bars and panels; a phone-sized window past 1920 rows gains nothing.
    constexpr double kFill = 0.85;
    constexpr int kMaxHeight = 1920;
    constexpr int kMinHeight = 320;
    int height = std::min(kMaxHeight, static_cast<int>(usableHeight * kFill));
    height = std::min(height, static_cast<int>(usableWidth * kFill * 16 / 9));
    height = std::max(height, kMinHeight);
    return {(height * 9 + 8) / 16, height};
}

}  // namespace app::desktop
