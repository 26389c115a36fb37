// The kinds of entry of the scripted tutorial run: a gap, an obstacle set, a charging set, a pop-up.
#pragma once

#include <cstdint>

enum class eFTUESets : std::int32_t {
    NONE = 0,
    SET = 1,
    CHARGING_SET = 2,
    POPUP = 3,
    COUNT = 4,
};
