// The stadium ids, shared by the roster, the stadium list, the effects and the store screens. A
// character's stadium is also an index into the stadium list. Named cStadiumManager::eStadiums.
#pragma once

#include <cstdint>

enum class eStadiums : std::int32_t {
    NONE = -1,
    DEFAULT = 0,
    NFC_NORTH = 1,
    NFC_SOUTH = 2,
    NFC_EAST = 3,
    NFC_WEST = 4,
    PRO = 5,
    SNOWY = 6,
    APOCALYPTIC = 7,
    COUNT = 8,
};
