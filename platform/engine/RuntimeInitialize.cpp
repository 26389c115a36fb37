/*
 * Keeps one list of functions per start-up stage and runs a stage's list in registration order,
 * each call going through World::Guard.
 */
#include "platform/engine/RuntimeInitialize.h"

#include <map>
#include <vector>

#include "platform/engine/World.h"

namespace engine {

namespace {
std::map<RuntimeInitializeLoadType, std::vector<std::function<void()>>>& Stages() {
    // Created on first use, so a static initialiser elsewhere can register at any moment.
    static std::map<RuntimeInitializeLoadType, std::vector<std::function<void()>>> stages;
    return stages;
}
}  // namespace

bool RuntimeInitialize::Register(RuntimeInitializeLoadType stage, std::function<void()> function) {
    Stages()[stage].push_back(std::move(function));
    return true;
}

void RuntimeInitialize::Run(RuntimeInitializeLoadType stage) {
    for (auto& f : Stages()[stage]) World::Guard(nullptr, f);
}

}  // namespace engine
