// Stand-in: the per-location settings of the cross-promotion videos, as far as the player hands them
// out: the record of one location. Nothing reads the remote settings yet, so no location has any.
#pragma once

#include <cstdint>
#include <string>

class cCrossPromoVideoLocations {
public:
    class cXProLocationInfo {
    public:
        // Times each video plays before the next; less than 1: the same video repeats endlessly.
        std::int32_t m_NumberOfLoops = -1;
        std::int32_t m_NumberOfGames = 0;
        std::string name;
    };
};
