// Frame time of the running world. Scaled time stops when timeScale is 0; unscaled time does not.
#pragma once

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static int frameCount();
    static float realtimeSinceStartup();
};

}  // namespace engine
