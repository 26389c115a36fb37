// What the widgets read of the game's values, which the game owns: the last run's high score at its
// start, the rate-me reward, the reward values of the two advert placements that texts quote, and
// the quality level in force. The game installs its answers once, from a static initialiser;
// without them (or without the game's managers) the amounts read 0 and the quality level is unknown.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class UIGameValues {
public:
    struct Source {
        std::function<std::int32_t()> lastHighscore;
        std::function<std::int32_t()> rateMeRewardAmount;
        std::function<std::int32_t()> freeGemsVideoReward;
        std::function<std::int32_t()> disableAdsVideoReward;
        // The level in force (not the one pending on the settings page); empty without a manager.
        std::function<std::optional<std::int32_t>()> qualityLevel;
    };
    // Returns true so that it can initialise a static.
    static bool SetSource(Source source);

    static std::int32_t LastHighscore();
    static std::int32_t RateMeRewardAmount();
    static std::int32_t FreeGemsVideoReward();
    static std::int32_t DisableAdsVideoReward();
    static std::optional<std::int32_t> QualityLevel();
};
