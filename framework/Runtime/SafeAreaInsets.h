// The safe area's insets from each screen edge, in pixels.
#pragma once

namespace Kelvane::Base::Runtime {

struct SafeAreaInsets {
    float Top = 0;
    float Bottom = 0;
    float Left = 0;
    float Right = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

}  // namespace Kelvane::Base::Runtime
