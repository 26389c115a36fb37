// The animator: plays an animator controller on its object. Each animation step (the world's
// animation step) it takes the first transition whose conditions hold, advances the state's
// normalised time, poses the object by the clip's curves (Advance(0) poses without moving on),
// calls the clip's events by method name and the state's behaviours. Parameters
// are addressed by name or by their hash (StringToHash). Disabling the animator or its object
// returns it, with its parameters, to the controller's defaults.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Component.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Whole cycles played plus the fraction of the current one; a clip that does not loop keeps
    // counting past 1.
    float normalizedTime = 0;
    float length = 0;  // seconds of one cycle at the state's speed
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
public:
    // The id of a parameter or state name; equal names give equal ids.
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return m_controller; }

    // Unknown parameters, and parameters of another type, are ignored.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    // Whether a trigger is set and not yet consumed by a transition.
    bool IsTriggerSet(int id) const;

    // An empty info for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    // Jumps to a state at once (behaviours are told); unknown states are ignored.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Back to the default states and parameter values.
    void Rebind();

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // One animation step of `deltaTime` seconds; the world's animation step calls it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        const AnimatorState* state = nullptr;
        float normalizedTime = 0;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
        bool entered = false;  // OnStateEnter delivered
    };

    void Bind();
    bool ConditionsHold(const AnimatorStateTransition& transition, float normalizedTime) const;
    void ConsumeTriggers(const AnimatorStateTransition& transition);
    void Enter(int layer, const AnimatorState* state, float normalizedTime);
    AnimatorStateInfo InfoOf(const LayerState& layer) const;
    void FireEvents(const AnimatorState& state, float from, float to);
    void PoseAt(const AnimatorState& state, float normalizedTime);

    std::shared_ptr<const AnimatorController> m_controller;
    std::map<int, Parameter> m_parameters;
    std::vector<LayerState> m_layers;
    bool m_bound = false;
};

}  // namespace engine
