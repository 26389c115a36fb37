// The cross-promotion classes' log lines: every line carries one marker, so that the promotion's
// traffic can be picked out of the engine's log.
#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace Kelvane::CrossPromo {

class CrossPromoDebug {
public:
    static constexpr std::string_view kMarker = "$!$CrossPromo$!$";

    // An information line.
    static void Log(std::string_view message, const engine::Object* context = nullptr);
    // A line for something that went wrong and was dropped (a failed download, a refused name).
    static void Warning(std::string_view message, const engine::Object* context = nullptr);
};

}  // namespace Kelvane::CrossPromo
