// The action lines "FRAME pause" and "FRAME resume": the application going to the background and
// coming back, as a phone's home button and return would send them.
#include <stdexcept>

#include "platform/engine/ScriptedInput.h"
#include "platform/engine/World.h"

namespace {

engine::ScriptedInput::ActionReader Sets(bool paused, const char* word) {
    return [paused, word](const std::vector<std::string>& args) {
        if (!args.empty()) throw std::invalid_argument(std::string(word) + " takes no arguments");
        return std::function<void()>([paused] { engine::World::Current().SetApplicationPaused(paused); });
    };
}

const bool g_pause = engine::ScriptedInput::RegisterAction("pause", Sets(true, "pause"));
const bool g_resume = engine::ScriptedInput::RegisterAction("resume", Sets(false, "resume"));

}  // namespace
