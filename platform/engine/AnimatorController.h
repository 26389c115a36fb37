// An animator controller: the asset an animator plays. Parameters (floats, integers, bools and
// triggers), and layers of states, each state playing one clip (its curves pose the object), with transitions
// on parameter conditions and exit times, behaviours, and clip events that call named methods.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or a trigger; the others compare a float or integer with the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalised time reaches it.
    bool hasExitTime = false;
    float exitTime = 1;
    // A transition from any state may also lead into the state the layer is in.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;

    AnimatorState& AddTransition(AnimatorStateTransition transition) {
        transitions.push_back(std::move(transition));
        return *this;
    }
    template <typename T, typename... Args>
    AnimatorState& AddBehaviour(Args... args) {
        behaviours.push_back([=] { return std::make_unique<T>(args...); });
        return *this;
    }
};

struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    void AddParameter(const std::string& name, AnimatorControllerParameterType type);
    AnimatorControllerParameter& AddParameter(AnimatorControllerParameter parameter);
    // Adds layer 0 on first use.
    AnimatorState& AddState(const std::string& name, float clipLength, bool loop = false, int layer = 0);
    // A transition from any state of the layer.
    void AddAnyStateTransition(AnimatorStateTransition transition, int layer = 0);
    AnimatorControllerLayer& AddLayer(const std::string& name);

    // Null for an unknown state.
    AnimatorState* FindState(const std::string& name, int layer = 0);
    const AnimatorState* FindState(const std::string& name, int layer = 0) const;

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }
    std::vector<AnimatorControllerLayer>& layers() { return m_layers; }

private:
    std::string m_name;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerLayer> m_layers;
};

}  // namespace engine
