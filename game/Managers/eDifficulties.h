// The difficulty levels of obstacle sets and of the remote difficulty keys, from the tutorial up.
#pragma once

#include <cstdint>

enum class eDifficulties : std::int32_t {
    TUTORIAL = 0,
    EASY = 1,
    MEDIUM = 2,
    HARD = 3,
    VERY_HARD = 4,
    IMPOSSIBLE = 5,
    COUNT = 6,
};
