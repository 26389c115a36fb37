/*
 * Reads the frame clock from the current world, which is looked up again on every call.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace engine {

namespace {
// With no current world, reads and writes land on one shared fallback; a time scale set then is
// kept there, not in a world.
World::TimeState& T() {
    static World::TimeState none;
    World* w = World::TryCurrent();
    return w ? w->time() : none;
}
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.f, scale); }
// A float's steps grow coarser as the time grows; timeAsDouble skips this narrowing.
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
int Time::frameCount() { return T().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }

}  // namespace engine
