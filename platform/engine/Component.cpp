/*
 * Connects a component to the current world, which keeps its routines and timers and is told when
 * it is switched on or off. The component itself holds only its flags and the message handlers
 * registered by name. Most calls here need the component to be attached to a game object already.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::name() const { return m_gameObject->name(); }
std::string Component::ToString() const {
    return (m_gameObject ? m_gameObject->name() : std::string("?")) + " (" + ClassNameOf(*this) + ")";
}

// Runs only if the class has no override, or if an override calls it. An override must not do so,
// or it marks itself as lacking the call and the world stops making it.
void Component::Update() { m_lacks |= kUpdateCall; }
void Component::LateUpdate() { m_lacks |= kLateUpdateCall; }

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // The flag is already set here, so the world sees the new state. Before attachment only the
    // flag changes.
    if (m_gameObject) World::Current().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject && m_gameObject->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    if (!m_gameObject->activeInHierarchy()) {
        // A routine cannot run on an inactive object; it is dropped, as the platform does.
        Log::Warning("Routine couldn't be started because the game object '" + m_gameObject->name() + "' is inactive",
                     this);
        // 0 stands for no routine started.
        return 0;
    }
    return World::Current().StartRoutine(*this, routine.Release());
}

void Component::StopRoutine(RoutineId id) { World::Current().StopRoutine(id); }
void Component::StopAllRoutines() { World::Current().StopRoutinesOf(*this); }

void Component::Invoke(const std::string& name, std::function<void()> method, float delay) {
    // The negative rate marks a timer that fires once.
    World::Current().AddTimer(*this, name, std::move(method), delay, -1.f);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> method, float delay, float rate) {
    World::Current().AddTimer(*this, name, std::move(method), delay, rate);
}
void Component::CancelInvoke(const std::string& name) { World::Current().CancelTimers(*this, &name); }
// A null name selects all timers of this component.
void Component::CancelInvoke() { World::Current().CancelTimers(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Current().HasTimer(*this, name); }

void Component::RegisterMessage(const std::string& method, std::function<void(const std::string&)> handler) {
    // Registering a name again replaces its earlier handler.
    m_messages[method] = std::move(handler);
}

bool Component::ReceiveMessage(const std::string& method, const std::string& argument) {
    auto it = m_messages.find(method);
    if (it == m_messages.end()) return false;
    // A copy, because the handler may register the same name again and so replace the stored
    // function while it runs.
    auto handler = it->second;
    World::Guard(this, [&] { handler(argument); });
    return true;
}

}  // namespace engine
