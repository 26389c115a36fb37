// The one global random generator of gameplay. Seedable; the integer range is max-exclusive and the
// float range inclusive, as game code expects.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class Random {
public:
    static void InitState(int seed);
    // A value in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // A value in [min, max] (both ends included).
    static float Range(float min, float max);
    // A value in [0, 1].
    static float value();
    // A point inside the circle of radius 1 about the origin, evenly spread over its area.
    static Vector2 insideUnitCircle();
};

}  // namespace engine
