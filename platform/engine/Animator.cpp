/*
 * Runs the state machines of enabled animators. OnEnable lists the animator in a shared registry
 * and hooks StepAll into the current world; StepAll then calls Advance on each listed animator
 * that is still active. Bind copies the controller's parameters and picks a starting state per
 * layer, and Advance enters that state on its first step. In a step each layer takes at most one
 * transition, moves its time, poses the object, fires clip events and updates its behaviours, in
 * that order. States are pointers into the controller, which the animator shares ownership of.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

namespace {

struct Registry {
    World* world = nullptr;
    std::vector<Ref<Animator>> animators;  // enabling order
};
Registry g_registry;
// The reset also forgets the world, so the next animator enabled installs the hook again.
const bool g_reset = StaticReset::Register([] { g_registry = Registry{}; });

void StepAll() {
    // Stepping runs event handlers and behaviours that may enable or disable animators and so edit
    // the registry; the loop therefore walks a copy. One enabled during the loop is not in this
    // copy.
    const auto animators = g_registry.animators;
    for (const Ref<Animator>& ref : animators) {
        Animator* animator = ref.get();
        // A copied entry may have been destroyed or disabled by an animator stepped before it.
        if (!animator || !animator->isActiveAndEnabled()) continue;
        const float dt =
            animator->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        World::Guard(animator, [&] { animator->Advance(dt); });
    }
    std::erase_if(g_registry.animators, [](const Ref<Animator>& r) { return !r; });
}

void Install() {
    World& world = World::Current();
    // One hook per world is enough for all animators; adding it again would step each of them
    // twice.
    if (g_registry.world == &world) return;
    g_registry.world = &world;
    world.AddAnimationHook(StepAll);
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const { return shortNameHash == Animator::StringToHash(name); }

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps the ids of non-ASCII names the same whether or not plain
    // char is signed.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// While inactive the new controller is just stored; clearing m_bound makes the next Play, Advance
// or enabling bind it.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_bound = false;
    if (isActiveAndEnabled()) Bind();
}

// Discards parameter values, layer states and behaviour instances, the latter without an
// OnStateExit, then starts from the controller's defaults. Without a controller there are no
// layers, so Advance has nothing to loop over.
void Animator::Bind() {
    m_parameters.clear();
    m_layers.clear();
    m_bound = true;
    if (!m_controller) return;
    for (const auto& p : m_controller->parameters()) {
        Parameter value{p.type};
        value.f = p.defaultFloat;
        value.i = p.defaultInt;
        // A trigger starts unset whatever its defaultBool says.
        value.b = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
        m_parameters[StringToHash(p.name)] = value;
    }
    m_layers.resize(m_controller->layers().size());
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const auto& layer = m_controller->layers()[i];
        const AnimatorState* first =
            layer.defaultState.empty() ? nullptr : m_controller->FindState(layer.defaultState, static_cast<int>(i));
        // A default name that matches no state also falls back to the first state; a layer without
        // states keeps null and is skipped by Advance.
        if (!first && !layer.states.empty()) first = &layer.states.front();
        // The state is chosen but not entered: its behaviours are created and told when Advance
        // first reaches it.
        m_layers[i].state = first;
    }
}

void Animator::Rebind() { Bind(); }

void Animator::SetTrigger(int id) {
    auto it = m_parameters.find(id);
    if (it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Trigger) it->second.b = true;
    // Not yet enabled (a parent enabled first sets it): kept for the controller's parameter of that
    // id when the animator binds.
    else if (!m_bound && it == m_parameters.end()) m_parameters[id] = Parameter{AnimatorControllerParameterType::Trigger, 0, 0, true};
}

void Animator::ResetTrigger(int id) {
    auto it = m_parameters.find(id);
    if (it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Trigger) it->second.b = false;
}

bool Animator::IsTriggerSet(int id) const {
    auto it = m_parameters.find(id);
    return it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Trigger && it->second.b;
}

void Animator::SetBool(int id, bool value) {
    auto it = m_parameters.find(id);
    if (it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Bool) it->second.b = value;
}

bool Animator::GetBool(int id) const {
    auto it = m_parameters.find(id);
    return it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Bool && it->second.b;
}

void Animator::SetFloat(int id, float value) {
    auto it = m_parameters.find(id);
    if (it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Float) it->second.f = value;
}

float Animator::GetFloat(int id) const {
    auto it = m_parameters.find(id);
    return it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Float ? it->second.f : 0.f;
}

void Animator::SetInteger(int id, int value) {
    auto it = m_parameters.find(id);
    if (it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Int) it->second.i = value;
}

int Animator::GetInteger(int id) const {
    auto it = m_parameters.find(id);
    return it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Int ? it->second.i : 0;
}

AnimatorStateInfo Animator::InfoOf(const LayerState& layer) const {
    AnimatorStateInfo info;
    if (!layer.state) return info;
    info.shortNameHash = StringToHash(layer.state->name);
    info.normalizedTime = layer.normalizedTime;
    info.speed = layer.state->speed;
    info.loop = layer.state->clip.loop;
    // The state's speed is multiplied by the animator's: a 1 second clip at state speed 2 and
    // animator speed 1 reports 0.5. A product of 0 reports the plain clip length instead of
    // dividing by zero.
    const float rate = std::abs(layer.state->speed * speed);
    info.length = rate > 0 ? layer.state->clip.length / rate : layer.state->clip.length;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(m_layers.size())) return {};
    return InfoOf(m_layers[static_cast<std::size_t>(layer)]);
}

// All conditions must hold together, and one naming an unknown parameter fails the transition,
// even for IfNot. Normalised time keeps growing in a looping clip, so an exit time of 0.9 is met
// from 0.9 onwards, not once per cycle.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition, float normalizedTime) const {
    if (transition.hasExitTime && normalizedTime < transition.exitTime) return false;
    // With neither an exit time nor a condition there is nothing to set the transition off.
    if (!transition.hasExitTime && transition.conditions.empty()) return false;
    for (const AnimatorCondition& c : transition.conditions) {
        auto it = m_parameters.find(StringToHash(c.parameter));
        if (it == m_parameters.end()) return false;
        const Parameter& p = it->second;
        // Integers are compared as floats, so an integer 3 is Greater than a threshold of 2.5.
        const float value = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = p.b; break;
            case AnimatorConditionMode::IfNot: holds = !p.b; break;
            case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
            case AnimatorConditionMode::Less: holds = value < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        auto it = m_parameters.find(StringToHash(c.parameter));
        if (it != m_parameters.end() && it->second.type == AnimatorControllerParameterType::Trigger)
            it->second.b = false;
    }
}

// Re-entering the current state is a full restart with exit and enter calls. The caller must pass
// a valid layer index and a non-null state.
void Animator::Enter(int layerIndex, const AnimatorState* state, float normalizedTime) {
    LayerState& layer = m_layers[static_cast<std::size_t>(layerIndex)];
    // A state that Bind chose but no step has entered yet gets no exit call, since its behaviours
    // were never created.
    if (layer.state && layer.entered) {
        // Exit is told with the leaving state's own behaviours.
        const AnimatorStateInfo leaving = InfoOf(layer);
        for (auto& behaviour : layer.behaviours) behaviour->OnStateExit(*this, leaving, layerIndex);
    }
    layer.state = state;
    layer.normalizedTime = normalizedTime;
    layer.behaviours.clear();
    // Each entry makes fresh behaviour instances, so values they hold do not carry over from an
    // earlier visit or to other animators.
    for (const auto& make : state->behaviours) layer.behaviours.push_back(make());
    layer.entered = true;
    const AnimatorStateInfo entering = InfoOf(layer);
    for (auto& behaviour : layer.behaviours) behaviour->OnStateEnter(*this, entering, layerIndex);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!m_bound) Bind();
    if (!m_controller || layer < 0 || layer >= static_cast<int>(m_layers.size())) return;
    if (const AnimatorState* state = m_controller->FindState(std::string(stateName), layer))
        Enter(layer, state, normalizedTime);
}

void Animator::FireEvents(const AnimatorState& state, float from, float to) {
    // A step that stands still or runs backwards fires nothing, which also means Advance(0) poses
    // without events.
    if (state.clip.events.empty() || state.clip.length <= 0 || to <= from) return;
    // Gathered as references first because a handler may add or remove components while the events
    // are being called.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
    auto call = [&](const AnimationEvent& e) {
        for (const Ref<Component>& c : receivers)
            if (c) c->ReceiveMessage(e.functionName, e.stringParameter);
    };
    // An event fires when the played span (from, to] passes its place; one at the very start of the
    // state fires on the state's first step. A looping clip passes each event once per cycle.
    auto passes = [&](float t) { return (t > from && t <= to) || (from == 0 && t == 0); };
    for (const AnimationEvent& e : state.clip.events) {
        // Event times are in seconds, the played span in cycles: an event at 0.5 s of a 2 s clip
        // sits at 0.25.
        const float at = e.time / state.clip.length;
        if (!state.clip.loop) {
            if (passes(at)) call(e);
            continue;
        }
        // Tries each cycle the span touches. From 0.9 to 1.2 with an event at 0.1, cycle 0 puts it
        // at 0.1, outside the span, and cycle 1 at 1.1, inside, so it fires once.
        for (float cycle = std::floor(from); cycle <= std::floor(to); cycle += 1)
            if (passes(cycle + at)) call(e);
    }
}

void Animator::PoseAt(const AnimatorState& state, float normalizedTime) {
    if (state.clip.curves.empty()) return;
    // A looping clip wraps; one that does not holds its last pose.
    float cycles = normalizedTime;
    // Keeps the fraction, so 2.25 poses at 0.25 and exactly 1 poses the start of the clip again.
    if (state.clip.loop) cycles -= std::floor(cycles);
    else cycles = std::fmin(cycles, 1.f);
    state.clip.Sample(gameObject(), cycles * state.clip.length);
}

void Animator::Advance(float deltaTime) {
    if (!m_bound) Bind();
    for (int i = 0; i < static_cast<int>(m_layers.size()); ++i) {
        const auto& layerAsset = m_controller->layers()[static_cast<std::size_t>(i)];
        LayerState& layer = m_layers[static_cast<std::size_t>(i)];
        if (!layer.state) continue;
        if (!layer.entered) Enter(i, layer.state, layer.normalizedTime);
        const AnimatorStateTransition* taken = nullptr;
        // Transitions from any state are tried before the state's own, and in both lists the first
        // that holds wins, so their order in the controller is their priority. Exit times are
        // tested against the time reached by the previous step.
        for (const auto& t : layerAsset.anyStateTransitions) {
            if (!t.canTransitionToSelf && t.destination == layer.state->name) continue;
            if (ConditionsHold(t, layer.normalizedTime)) {
                taken = &t;
                break;
            }
        }
        if (!taken)
            for (const auto& t : layer.state->transitions)
                if (ConditionsHold(t, layer.normalizedTime)) {
                    taken = &t;
                    break;
                }
        if (taken) {
            // Triggers are cleared before Enter, so one that a behaviour sets while exiting or
            // entering stays for a later step.
            ConsumeTriggers(*taken);
            if (const AnimatorState* next = m_controller->FindState(taken->destination, i)) Enter(i, next, 0);
        }
        // Read again after a possible transition: a newly entered state is advanced by the whole
        // deltaTime in this same step.
        const AnimatorState& state = *layer.state;
        const float from = layer.normalizedTime;
        if (state.clip.length > 0) layer.normalizedTime += deltaTime * speed * state.speed / state.clip.length;
        // Posing comes before the events, so handlers find the object as it stands at the new
        // time.
        PoseAt(state, layer.normalizedTime);
        FireEvents(state, from, layer.normalizedTime);
        if (layer.state != &state) continue;  // an event handler jumped elsewhere
        const AnimatorStateInfo info = InfoOf(layer);
        for (auto& behaviour : layer.behaviours) behaviour->OnStateUpdate(*this, info, i);
    }
}

void Animator::OnEnable() {
    Install();
    // Removing its own entry first keeps the animator listed once; it rejoins at the end, since
    // stepping follows enabling order.
    std::erase_if(g_registry.animators, [&](const Ref<Animator>& r) { return !r || r.get() == this; });
    g_registry.animators.emplace_back(this);
    // Triggers set while it was not enabled survive the binding, so a component enabled before this
    // one in the same activation can fire it (those left from before a disable were dropped then).
    std::vector<int> pending;
    for (const auto& [id, p] : m_parameters)
        if (p.type == AnimatorControllerParameterType::Trigger && p.b) pending.push_back(id);
    // Bind clears the parameters, which is why the set triggers were collected above. Setting them
    // again afterwards drops ids that the controller does not declare as triggers.
    Bind();
    for (int id : pending) SetTrigger(id);
}

void Animator::OnDisable() {
    std::erase_if(g_registry.animators, [&](const Ref<Animator>& r) { return !r || r.get() == this; });
    // Makes the next use bind again, and lets SetTrigger store ids it does not know until then.
    m_bound = false;
    // What was left unconsumed is not carried into the next enabling.
    for (auto& [id, p] : m_parameters)
        if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
}

}  // namespace engine
