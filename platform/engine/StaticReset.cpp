/*
 * Collects reset callbacks and runs them in the order they were registered. The list and its lock
 * are function-local statics, so initialisers in other files can register before main.
 */
#include "platform/engine/StaticReset.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticReset::Register(std::function<void()> reset) {
    std::lock_guard lock(Mutex());
    Resets().push_back(std::move(reset));
    return true;
}

void StaticReset::RunAll() {
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(Mutex());
        // Run from a copy with the lock released, so a reset may itself call Register without
        // deadlocking.
        resets = Resets();
    }
    for (auto& r : resets) r();
}

}  // namespace engine
