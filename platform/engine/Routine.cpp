#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

WaitAwaiter Seconds::operator co_await() const {
    const double due = Time::timeAsDouble() + seconds;
    return {[due] { return Time::timeAsDouble() >= due; }};
}

WaitAwaiter RealSeconds::operator co_await() const {
    const double due = Time::unscaledTimeAsDouble() + seconds;
    return {[due] { return Time::unscaledTimeAsDouble() >= due; }};
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    if (!child) return false;
    std::shared_ptr<bool> childDone = World::Current().StartChildRoutine(child);
    // The child may have finished at once; then the parent goes on without waiting.
    if (*childDone) return false;
    parent.promise().ready = [childDone] { return *childDone; };
    return true;
}

}  // namespace engine
