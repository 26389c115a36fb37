// What the modules may read of the run in progress, which the game owns. The game names the source
// once, from a static initialiser; without one (or between runs) the distance reads 0.
#pragma once

#include <cstdint>
#include <functional>

class RunProgress {
public:
    using DistanceSource = std::function<std::int32_t()>;
    // Returns true so that it can initialise a static.
    static bool SetTotalDistanceSource(DistanceSource source);
    // The total distance of the run in progress.
    static std::int32_t TotalDistance();
};
