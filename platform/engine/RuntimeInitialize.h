// Start-up hooks: functions that modules register at static initialisation and that the
// application runs at fixed points of its start, the earliest before the first scene loads.
#pragma once

#include <functional>

namespace engine {

enum class RuntimeInitializeLoadType { SubsystemRegistration, BeforeSceneLoad, AfterSceneLoad };

class RuntimeInitialize {
public:
    // Returns true so that it can initialise a static. The order among one stage's functions is
    // not fixed.
    static bool Register(RuntimeInitializeLoadType stage, std::function<void()> function);
    static void Run(RuntimeInitializeLoadType stage);
};

}  // namespace engine
