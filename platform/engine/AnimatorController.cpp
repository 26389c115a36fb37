/*
 * Builds up and searches the controller asset. Parameters are unique by name, while layers are
 * addressed by index and come into being when a state or transition first needs them. States live
 * by value in their layer's vector, so the references and pointers handed out here hold only until
 * that vector, or the vector of layers, grows.
 */
#include "platform/engine/AnimatorController.h"

namespace engine {

void AnimatorController::AddParameter(const std::string& name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = name;
    parameter.type = type;
    AddParameter(std::move(parameter));
}

AnimatorControllerParameter& AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    // Adding a name again replaces the whole parameter in place, so its position is kept and no
    // duplicate arises.
    for (auto& existing : m_parameters)
        if (existing.name == parameter.name) return existing = std::move(parameter);
    return m_parameters.emplace_back(std::move(parameter));
}

AnimatorControllerLayer& AnimatorController::AddLayer(const std::string& name) {
    AnimatorControllerLayer layer;
    layer.name = name;
    return m_layers.emplace_back(std::move(layer));
}

// Creates every layer up to the index asked for: layer 2 on an empty controller adds "Base Layer"
// and two called "Layer". The index must not be negative. The clip takes the state's name.
AnimatorState& AnimatorController::AddState(const std::string& name, float clipLength, bool loop, int layer) {
    while (static_cast<int>(m_layers.size()) <= layer) AddLayer(m_layers.empty() ? "Base Layer" : "Layer");
    AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = clipLength;
    state.clip.loop = loop;
    return m_layers[static_cast<std::size_t>(layer)].states.emplace_back(std::move(state));
}

void AnimatorController::AddAnyStateTransition(AnimatorStateTransition transition, int layer) {
    while (static_cast<int>(m_layers.size()) <= layer) AddLayer(m_layers.empty() ? "Base Layer" : "Layer");
    m_layers[static_cast<std::size_t>(layer)].anyStateTransitions.push_back(std::move(transition));
}

// With duplicate names the first state added is found; an index outside the layers gives null.
AnimatorState* AnimatorController::FindState(const std::string& name, int layer) {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return nullptr;
    for (auto& state : m_layers[static_cast<std::size_t>(layer)].states)
        if (state.name == name) return &state;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(const std::string& name, int layer) const {
    // Casting const away lets both overloads share one search, which modifies nothing; the result
    // is const again on return.
    return const_cast<AnimatorController*>(this)->FindState(name, layer);
}

}  // namespace engine
