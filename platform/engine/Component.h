// A component lives on a game object and receives the engine's callbacks. The engine's calls, in
// frame order, are documented in World.h. A disabled component still receives direct calls; only the
// engine's callbacks stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    std::string ToString() const override;

    // Behaviours: a disabled one gets no Update and no routines start on it.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The class's place in the engine's call order: lower runs first, equal orders run in creation
    // order. Applies to Awake, Start and every per-frame call.
    virtual int ExecutionOrder() const { return 0; }

    // Engine callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that the class has none, so the world stops calling them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Routines run once per frame until they end, StopRoutine is called, or the object is
    // deactivated or destroyed. The routine runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Timers by name: call `method` after `delay` seconds (scaled time), and with InvokeRepeating
    // every `rate` seconds after that, for as long as the component exists.
    void Invoke(const std::string& name, std::function<void()> method, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> method, float delay, float rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Engine messages (SendMessage) addressed to this component's object by method name.
    void RegisterMessage(const std::string& method, std::function<void(const std::string&)> handler);
    bool ReceiveMessage(const std::string& method, const std::string& argument);

    // What the frame record takes from this component; set by the classes it draws, so the record
    // needs no type test per component.
    // The interface's roles (canvas, graphic kinds, mask, particles) matter inside a canvas only.
    enum class RenderRole : std::uint8_t {
        None,
        Mesh,
        Text,
        Light,
        Camera,
        Canvas,
        Graphic,
        OwnMesh,
        Label,
        Mask,
        Particles,
        Texture
    };
    RenderRole renderRole() const { return m_renderRole; }

    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }
    bool destroyRequested() const { return m_destroyRequested; }

protected:
    explicit Component(RenderRole role) : Component() { m_renderRole = role; }

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    RenderRole m_renderRole = RenderRole::None;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable delivered and not yet matched by OnDisable
    bool m_destroyRequested = false;
    int m_order = 0;
    std::uint64_t m_sequence = 0;
    // Per-frame calls, as bits: those the class was seen not to have, and the world's call lists
    // that hold this component.
    enum : std::uint8_t { kStartCall = 1, kUpdateCall = 2, kLateUpdateCall = 4 };
    std::uint8_t m_lacks = 0;
    std::uint8_t m_listed = 0;
    std::unordered_map<std::string, std::function<void(const std::string&)>> m_messages;

    void Kill() { Object::Kill(); }
};

}  // namespace engine
