// The world: every object, scene, routine and timer of the running application, and the frame.
//
// One frame (Step), in this order:
//   1. engine messages and closures posted from any thread; pending scene loads
//   2. input: the input source is read and touch listeners are called
//   3. Start of every component that has not started yet
//   4. Update
//   5. web requests polled, then routines and timers resumed
//   6. animation
//   7. LateUpdate
//   8. triggers (contact callbacks)
//   9. render, then RenderPipelineManager::endFrameRendering
//  10. destroys requested during the frame take effect
// Within a step, components run by ExecutionOrder, lower first, then in the order they were added to
// their objects (World::ComesFirst). A component enabled during a step that comes later in that order
// is called in the same step; one added during a step waits for the next frame's Start. An exception
// thrown by a callback is logged with the object's name and the frame goes on.
// Steps 3, 4 and 7 walk lists of the components that take part (enabled, awake, on an active
// object, and for 4 and 7 started and of a class that has the call), kept as components change state,
// so idle components cost nothing per frame.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Object;
class InputSource;
class Renderer;

// Hooks of engine features (animation, physics) that run in their own frame step.
using FrameHook = std::function<void()>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being run; there is one at a time.
    static World& Current();
    static World* TryCurrent();

    // One frame of `dt` seconds (unscaled).
    void Step(float dt);
    // Frames at a fixed step.
    void Run(int frames, float dt = 1.f / 60.f);

    // Application state changes, delivered to every awoken component; going to the background
    // then commits the preferences.
    void SetApplicationPaused(bool paused);
    // OnApplicationQuit to every awoken component, then the preferences are committed and the
    // world stops stepping.
    void Quit();
    bool quitRequested() const { return m_quit; }

    void SetInputSource(std::unique_ptr<InputSource> source);
    InputSource* inputSource() const { return m_input.get(); }
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* renderer() const { return m_renderer.get(); }
    void AddAnimationHook(FrameHook hook) { m_animationHooks.push_back(std::move(hook)); }
    void AddTriggerHook(FrameHook hook) { m_triggerHooks.push_back(std::move(hook)); }
    void AddInputHook(FrameHook hook) { m_inputHooks.push_back(std::move(hook)); }

    // All root objects of every loaded scene, scene by scene.
    std::vector<GameObject*> AllRoots() const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }
    std::size_t objectCount() const { return m_objects.size(); }
    std::size_t routineCount() const { return m_routines.size(); }

    // Everything below is the engine's own plumbing, used by GameObject, Component and friends.
    GameObject& CreateObject(const std::string& name, Scene* scene, Transform* parent);
    void RegisterComponent(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void ComponentEnabledChanged(Component& component);
    void MoveToDontDestroyOnLoad(GameObject& root);
    void Reparent(GameObject& object, Transform* parent);

    // Groups creation (scene builders, templates): components wake together, in call order, when the
    // outermost group ends.
    void BeginCreationGroup() { ++m_creationGroupDepth; }
    void EndCreationGroup();

    RoutineId StartRoutine(Component& owner, Routine::Handle handle);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    // Starts a child routine owned by the routine now running; used by `co_await routine`. The flag
    // turns true when the child has ended (finished, failed or stopped).
    std::shared_ptr<bool> StartChildRoutine(Routine::Handle child);

    void AddTimer(Component& owner, const std::string& name, std::function<void()> method, float delay, float rate);
    void CancelTimers(const Component& owner, const std::string* name);
    bool HasTimer(const Component& owner, const std::string& name) const;

    // Loads at once outside a frame; inside a frame the load happens at the start of the next one.
    void LoadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    Scene* GetSceneByName(const std::string& name) const;
    Scene& activeScene();
    void SetActiveScene(Scene& scene) { m_activeScene = &scene; }

    // Time, read through engine::Time.
    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double time = 0, unscaledTime = 0, realtimeSinceStartup = 0;
        int frameCount = 0;
    };
    TimeState& time() { return m_time; }
    bool inFrame() const { return m_inFrame; }

    // Runs a callback on a component, logging an exception with the object's name.
    template <typename Call>
    static void Guard(const Object* context, Call&& call) {
        try {
            call();
        } catch (...) {
            LogFailure(context, std::current_exception());
        }
    }

private:
    static void LogFailure(const Object* context, std::exception_ptr failure);

    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::weak_ptr<void> ownerAlive;
        Routine::Handle handle;
        int suspendedFrame;
        bool stopped = false;
        bool running = false;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
    };
    struct Timer {
        Component* owner;
        std::weak_ptr<void> ownerAlive;
        std::string name;
        std::function<void()> method;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
        bool immediate = false;
    };

    // The ordering rule above, on the pair cached at registration: (ExecutionOrder, sequence).
    static bool ComesFirst(const Component* a, const Component* b);

    // Components due one per-frame call, sorted by ComesFirst. While a walk is under way, `next` is
    // the index it visits next, kept pointing at the same component as entries come and go.
    struct CallList {
        std::vector<Component*> items;
        std::size_t next = 0;
        bool walking = false;
        void Insert(Component& c);
        void Remove(Component& c);
    };
    // Puts a component in the lists its state calls for and takes it out of the others.
    void Relist(Component& c);
    // Calls Update or LateUpdate on each listed component; a class seen without it leaves the list.
    void RunFrameCall(CallList& list, std::uint8_t call);
    std::vector<Component*> AllComponentsInOrder() const;
    void Awaken(Component& c);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunStarts();
    void RunRoutines();
    void RunTimers();
    RoutineEntry& AddRoutine(Component* owner, std::weak_ptr<void> ownerAlive, Routine::Handle handle);
    void ResumeRoutine(RoutineEntry& entry);
    void ProcessPendingLoads();
    void ProcessDestroys();
    void UnloadScene(Scene& scene);
    Scene* LoadNow(const std::string& name, LoadSceneMode mode);
    void DetachFromParentOrScene(GameObject& object);

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> m_objects;
    CallList m_starts, m_updates, m_lateUpdates;
    // The per-frame calls each class was seen not to have (Component::m_lacks), by dynamic type, so
    // later instances of the class are never called for them.
    std::unordered_map<std::type_index, std::uint8_t> m_classLacks;
    std::uint64_t m_nextSequence = 1;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_dontDestroyScene = nullptr;
    int m_nextSceneHandle = 1;
    std::vector<PendingLoad> m_pendingLoads;

    int m_creationGroupDepth = 0;
    std::vector<Component*> m_pendingAwake;
    // Destroys wait for the end of the frame; the liveness token tells whether the target has
    // already gone with its parent.
    struct PendingDestroy {
        GameObject* object;
        Component* component;
        std::weak_ptr<void> alive;
    };
    std::vector<PendingDestroy> m_destroyQueue;

    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    RoutineId m_nextRoutineId = 1;
    RoutineEntry* m_runningRoutine = nullptr;
    std::vector<std::unique_ptr<Timer>> m_timers;

    std::unique_ptr<InputSource> m_input;
    std::unique_ptr<Renderer> m_renderer;
    std::vector<FrameHook> m_animationHooks, m_triggerHooks, m_inputHooks;

    TimeState m_time;
    bool m_inFrame = false;
    bool m_quit = false;
    bool m_launchResumeDelivered = false;
};

}  // namespace engine
