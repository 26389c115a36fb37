// One score slot of a person on one leaderboard: the score, the board's additional data and the
// rank the service reported (-1 for none).
#pragma once

#include <cstdint>

namespace Kelvane::SocialPlay {

struct cSocialPlayerScores {
    std::int32_t Score = 0;
    std::int32_t AdditionalData = -1;
    std::int32_t NativeRank = -1;
};

}  // namespace Kelvane::SocialPlay
