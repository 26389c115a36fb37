// Tracked fingers over the touches of each frame's input step. A press takes the lowest free finger
// index and keeps it until it lifts, so the first finger down is always finger 0, whatever ids the
// input backend hands out; listeners hear each finger go down, move and go up.
#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace engine {

struct Finger {
    int index = 0;
    Vector2 screenPosition;
};

class TrackedFingers {
public:
    // Starts tracking in the running world (at its input step, after the input source). Calling it
    // again in the same world changes nothing.
    static void Enable();
    static bool enabled();

    // A lift and a cancel both raise onFingerUp.
    static inline Event<const Finger&> onFingerDown;
    static inline Event<const Finger&> onFingerMove;
    static inline Event<const Finger&> onFingerUp;

    // Forgets every current press without telling anyone; the rest of those touches is ignored,
    // so a finger still on the glass must lift and press again to be heard.
    static void ResetDevice();
    static int activeFingerCount();

    // One frame's touches; the input hook calls it, tests may too.
    static void Process(const std::vector<Touch>& touches);
};

}  // namespace engine
