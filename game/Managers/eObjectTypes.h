// The kinds of field object: object generation spawns by them, the pools hand them out and take
// them back by them, and contacts tell field objects apart by them.
#pragma once

#include <cstdint>

enum class eObjectTypes : std::int32_t {
    NONE = 0,
    DEFENDER = 1,
    STAR = 2,
    GEM = 3,
    FIELD = 4,
    CHARGER = 5,
    HIGHSCORE_MARKER = 6,
    FTUE_POPUP_TRIGGERS = 7,
    TRAINING_DUMMY = 8,
    COUNT = 9,
    GK_LOGO = 10,
    GOLF_CART = 11,
};

// The enumerator's name ("DEFENDER"); "UNKNOWN" for a number outside the list.
const char* ToString(eObjectTypes type);
