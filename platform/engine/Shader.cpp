/*
 * Hands out shader property ids in order of first use and keeps the global float values under
 * them. One shared state holds both directions of the mapping, so an id doubles as the index into
 * the name list.
 */
#include "platform/engine/Shader.h"

#include <map>
#include <vector>

#include "platform/engine/StaticReset.h"

namespace engine {

namespace {

struct State {
    std::map<std::string, int> ids;
    // Slot 0 is filled up front, so the first new name gets id 1.
    std::vector<std::string> names{""};
    std::map<int, float> globalFloats;
};

// Built on the first call, so static initialisers elsewhere can ask for ids before this file's own
// statics are ready.
State& TheState() {
    static State state;
    return state;
}

// Ids stay valid across a reset (components may keep them); only the global values go.
const bool g_reset = StaticReset::Register([] { TheState().globalFloats.clear(); });

}  // namespace

int Shader::PropertyToID(const std::string& name) {
    State& state = TheState();
    const auto [it, added] = state.ids.try_emplace(name, static_cast<int>(state.names.size()));
    if (added) state.names.push_back(name);
    return it->second;
}

std::string Shader::PropertyName(int id) {
    const State& state = TheState();
    return id > 0 && id < static_cast<int>(state.names.size()) ? state.names[static_cast<std::size_t>(id)] : "";
}

void Shader::SetGlobalFloat(int id, float value) { TheState().globalFloats[id] = value; }

float Shader::GetGlobalFloat(int id) {
    const auto& floats = TheState().globalFloats;
    const auto found = floats.find(id);
    return found == floats.end() ? 0.f : found->second;
}

}  // namespace engine
