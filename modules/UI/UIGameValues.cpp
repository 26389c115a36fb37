/*
 * Reads each value through a function in one shared Source, at every call and with nothing cached.
 */
#include "modules/UI/UIGameValues.h"

#include <utility>

namespace {

// Set at static initialisation and never reset: the answers read the registry, which resets itself.
UIGameValues::Source& Installed() {
    // A local static exists by the time SetSource first needs it, even during static
    // initialisation.
    static UIGameValues::Source source;
    return source;
}

// R{} is 0 for the amounts but an empty optional for the quality level, which keeps unknown apart
// from level 0.
template <typename R>
R Ask(const std::function<R()>& f) {
    return f ? f() : R{};
}

}  // namespace

bool UIGameValues::SetSource(Source source) {
    Installed() = std::move(source);
    return true;
}

std::int32_t UIGameValues::LastHighscore() { return Ask(Installed().lastHighscore); }
std::int32_t UIGameValues::RateMeRewardAmount() { return Ask(Installed().rateMeRewardAmount); }
std::int32_t UIGameValues::FreeGemsVideoReward() { return Ask(Installed().freeGemsVideoReward); }
std::int32_t UIGameValues::DisableAdsVideoReward() { return Ask(Installed().disableAdsVideoReward); }
std::optional<std::int32_t> UIGameValues::QualityLevel() { return Ask(Installed().qualityLevel); }
