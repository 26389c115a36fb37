/*
 * Owns the scenes, objects, routines and timers of the one running world and drives them frame by
 * frame. Step runs the phases in a fixed order, from messages and scene loads through input,
 * starts, updates, routines, late updates and rendering to the queued destroys. Components sit in
 * sorted call lists that Relist keeps in step with their state, so a frame visits only those with
 * something to call. User code can change objects in the middle of a phase, so loops work on
 * copies, adjust their position or mark entries and sweep them later.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RenderPipelineManager.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/WebRequest.h"

namespace engine {

namespace {
World* g_current = nullptr;

}  // namespace

// The engine's one ordering rule: lower execution order first, then creation (registration) order.
bool World::ComesFirst(const Component* a, const Component* b) {
    if (a->m_order != b->m_order) return a->m_order < b->m_order;
    return a->m_sequence < b->m_sequence;
}

World::World() {
    if (g_current) throw std::logic_error("only one engine world can run at a time");
    g_current = this;
    // A world starts with an empty loaded scene, so there is an active scene before anything is
    // loaded.
    auto scene = std::make_unique<Scene>("Untitled", m_nextSceneHandle++);
    scene->m_loaded = true;
    m_activeScene = scene.get();
    m_scenes.push_back(std::move(scene));
}

World::~World() {
    // Tear down as an application quit would: every object destroyed, then every static reset.
    m_quit = true;
    // AllRoots returns a copy, which the loop needs because each DestroyNow takes its object out
    // of the scene's list.
    for (GameObject* root : AllRoots()) DestroyNow(*root);
    for (auto& r : m_routines)
        if (r->handle) r->handle.destroy();
    m_routines.clear();
    m_timers.clear();
    m_objects.clear();
    // Cleared only after the objects are gone, so OnDestroy can still reach the world. Callbacks
    // of the requests aborted next find no world running.
    g_current = nullptr;
    WebRequest::AbortAll();
    StaticReset::RunAll();
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no engine world is running");
    return *g_current;
}

World* World::TryCurrent() { return g_current; }

void World::LogFailure(const Object* context, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Exception(e, context);
    } catch (...) {
        Log::Exception(std::runtime_error("unknown exception"), context);
    }
}

// ---- per-frame call lists ----

void World::CallList::Insert(Component& c) {
    const auto at = std::upper_bound(items.begin(), items.end(), &c, ComesFirst);
    const auto index = static_cast<std::size_t>(at - items.begin());
    items.insert(at, &c);
    // Keeps the walk on the same component when one is put in before it. With next at 3 and an
    // insert at 1, the component just called moves from 2 to 3; next becomes 4, or it would be
    // called twice. One inserted at or after next is still reached in this walk.
    if (walking && index < next) ++next;
}

void World::CallList::Remove(Component& c) {
    // The binary search needs a component's order and sequence to stay unchanged while it is
    // listed.
    const auto at = std::lower_bound(items.begin(), items.end(), &c, ComesFirst);
    if (at == items.end() || *at != &c) return;
    const auto index = static_cast<std::size_t>(at - items.begin());
    items.erase(at);
    // With next at 3 and a removal at 1, the component due next moves from 3 to 2; without the
    // step back it would be skipped.
    if (walking && index < next) --next;
}

void World::Relist(Component& c) {
    // Works out which lists the component belongs in: none while it is disabled or dead, the start
    // list until it has started, then the update lists except for calls its class is known to
    // lack. Only the differences from m_listed are applied, so calling this again changes nothing.
    std::uint8_t want = 0;
    if (c.m_enableCalled && c.IsAlive())
        want = c.m_started ? std::uint8_t((Component::kUpdateCall | Component::kLateUpdateCall) & ~c.m_lacks)
                           : std::uint8_t(Component::kStartCall);
    const auto fix = [&](CallList& list, std::uint8_t bit) {
        if ((want & bit) == (c.m_listed & bit)) return;
        if (want & bit) list.Insert(c);
        else list.Remove(c);
        c.m_listed ^= bit;
    };
    fix(m_starts, Component::kStartCall);
    fix(m_updates, Component::kUpdateCall);
    fix(m_lateUpdates, Component::kLateUpdateCall);
}

std::vector<Component*> World::AllComponentsInOrder() const {
    std::vector<Component*> all;
    for (const auto& [key, object] : m_objects)
        for (const auto& c : object->m_components) all.push_back(c.get());
    // The map's own order carries no meaning, so the result is sorted into call order.
    std::sort(all.begin(), all.end(), ComesFirst);
    return all;
}

// ---- objects and components ----

GameObject& World::CreateObject(const std::string& name, Scene* scene, Transform* parent) {
    // A parent decides the scene, whatever scene was passed in.
    if (parent) scene = parent->gameObject().scene();
    if (!scene) scene = &activeScene();
    auto owned = std::make_unique<GameObject>(name, scene);
    GameObject& object = *owned;
    m_objects.emplace(&object, std::move(owned));
    if (parent) {
        object.m_transform.m_parent = parent;
        parent->m_children.push_back(&object.m_transform);
    } else {
        scene->m_roots.push_back(&object);
    }
    return object;
}

void World::RegisterComponent(Component& c) {
    // Sequence and order are set before anything can list the component, since the call lists are
    // sorted by them.
    c.m_sequence = m_nextSequence++;
    c.m_order = c.ExecutionOrder();
    if (const auto known = m_classLacks.find(typeid(c)); known != m_classLacks.end()) c.m_lacks = known->second;
    if (m_creationGroupDepth > 0) {
        // Inside a creation group waking is put off until EndCreationGroup, so an Awake can find
        // the other objects of the group.
        m_pendingAwake.push_back(&c);
    } else if (c.gameObject().activeInHierarchy()) {
        Awaken(c);
    }
}

void World::EndCreationGroup() {
    // Groups nest; only the end of the outermost one wakes the components.
    if (--m_creationGroupDepth > 0) return;
    // Moved out first, because an Awake below may open a group of its own and fill the member
    // again.
    auto pending = std::move(m_pendingAwake);
    m_pendingAwake.clear();
    std::stable_sort(pending.begin(), pending.end(), ComesFirst);
    for (Component* c : pending) {
        // Checked when its turn comes, since an earlier Awake in this loop may have switched the
        // object off or asked for its destruction.
        if (!c->IsAlive() || c->m_destroyRequested || !c->gameObject().activeInHierarchy()) continue;
        // One that is already awake was switched on again during the group and needs only its
        // OnEnable.
        if (!c->m_awoken) Awaken(*c);
        else if (c->m_enabled) DeliverEnable(*c);
    }
}

void World::Awaken(Component& c) {
    // Set before Awake runs, so that switching the object off and on inside Awake does not wake it
    // twice.
    c.m_awoken = true;
    Guard(&c, [&] { c.Awake(); });
    // Awake may have disabled the component or its object, so the conditions are read afresh
    // afterwards.
    if (c.IsAlive() && c.m_enabled && c.gameObject().activeInHierarchy()) DeliverEnable(c);
}

void World::DeliverEnable(Component& c) {
    // The flag pairs the calls: OnEnable never comes twice without an OnDisable between, however
    // many paths lead here.
    if (c.m_enableCalled) return;
    c.m_enableCalled = true;
    // The lists are updated before the callback, so a component that disables itself in OnEnable
    // is taken out again correctly.
    Relist(c);
    Guard(&c, [&] { c.OnEnable(); });
}

void World::DeliverDisable(Component& c) {
    if (!c.m_enableCalled) return;
    c.m_enableCalled = false;
    Relist(c);
    Guard(&c, [&] { c.OnDisable(); });
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
    // Walk the subtree whose hierarchy activity just changed; children that are themselves
    // inactive keep their state.
    std::vector<GameObject*> stack{&object};
    std::vector<GameObject*> affected;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != &object && !o->m_activeSelf) continue;
        affected.push_back(o);
        // Pushed last to first, so the stack yields the children in sibling order, each parent
        // before its children.
        for (auto it = o->m_transform.m_children.rbegin(); it != o->m_transform.m_children.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    if (m_creationGroupDepth > 0 && nowActive) {
        // Woken and enabled, in call order, when the group ends.
        for (GameObject* o : affected)
            for (auto& c : o->m_components) m_pendingAwake.push_back(c.get());
        return;
    }
    for (GameObject* o : affected) {
        // Copied because the callbacks may add components, which would invalidate a walk over the
        // object's own list.
        std::vector<Component*> comps;
        for (auto& c : o->m_components) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->m_destroyRequested) continue;
            if (nowActive) {
                if (!c->m_awoken) Awaken(*c);
                else if (c->m_enabled) DeliverEnable(*c);
            } else {
                DeliverDisable(*c);
                // Switching the object off ends its routines; disabling just the component, in
                // ComponentEnabledChanged, leaves them running.
                StopRoutinesOf(*c);
            }
        }
    }
}

void World::ComponentEnabledChanged(Component& c) {
    // A component that has not woken needs nothing here: Awaken reads m_enabled when its time
    // comes.
    if (!c.m_awoken || !c.gameObject().activeInHierarchy()) return;
    if (c.m_enabled) DeliverEnable(c);
    else DeliverDisable(c);
}

void World::RequestDestroy(GameObject& object) {
    if (object.m_destroyRequested) return;
    object.m_destroyRequested = true;
    // The token lets ProcessDestroys see that the target has already gone, for example along with
    // its parent, before it touches the pointer.
    m_destroyQueue.push_back({&object, nullptr, object.AliveToken()});
}

void World::RequestDestroy(Component& component) {
    if (component.m_destroyRequested) return;
    component.m_destroyRequested = true;
    m_destroyQueue.push_back({nullptr, &component, component.AliveToken()});
}

void World::DetachFromParentOrScene(GameObject& object) {
    Transform& t = object.m_transform;
    if (t.m_parent) {
        std::erase(t.m_parent->m_children, &t);
        t.m_parent = nullptr;
    } else if (object.m_scene) {
        std::erase(object.m_scene->m_roots, &object);
    }
}

// Puts the object last among its new siblings. The parent must lie outside the object's own
// subtree, which SetParent checks: in a cycle the walk below would never end.
void World::Reparent(GameObject& object, Transform* parent) {
    DetachFromParentOrScene(object);
    const bool wasActive = object.activeInHierarchy();
    if (parent) {
        object.m_transform.m_parent = parent;
        parent->m_children.push_back(&object.m_transform);
        // The subtree moves into the parent's scene.
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->m_scene = parent->gameObject().m_scene;
            for (Transform* c : o->m_transform.m_children) stack.push_back(&c->gameObject());
        }
    } else {
        object.m_scene->m_roots.push_back(&object);
    }
    const bool nowActive = object.activeInHierarchy();
    if (wasActive != nowActive) OnActiveChanged(object, nowActive);
}

void World::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    DeliverDisable(c);
    // A component that never woke gets no OnDestroy, just as it got no Awake.
    if (c.m_awoken) Guard(&c, [&] { c.OnDestroy(); });
    StopRoutinesOf(c);
    CancelTimers(c, nullptr);
    // The pending list holds plain pointers, so the component must leave it before it is freed.
    std::erase(m_pendingAwake, &c);
    c.Kill();
    GameObject& owner = c.gameObject();
    if (c.renderRole() != Component::RenderRole::None) --owner.m_drawnComponents;
    // Frees the component, so this comes last; the owner was fetched beforehand.
    std::erase_if(owner.m_components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    // Children first, so that every OnDestroy still finds its parent.
    std::vector<Transform*> children = object.m_transform.m_children;
    // Walks a copy, because each child removes itself from the parent's list as it goes.
    for (Transform* child : children) DestroyNow(child->gameObject());
    std::vector<Component*> comps;
    for (auto& c : object.m_components) comps.push_back(c.get());
    for (Component* c : comps) DestroyComponentNow(*c);
    DetachFromParentOrScene(object);
    object.Kill();
    // The map owns the object, so this frees it; it has to be out of its parent or scene by then.
    m_objects.erase(&object);
}

void World::ProcessDestroys() {
    // An OnDestroy may ask for more destroys. They land in the emptied member queue and are
    // handled by another round in the same frame.
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        // Components first: their objects may also be queued and would take them along.
        for (const PendingDestroy& d : queue)
            if (d.component && !d.alive.expired()) DestroyComponentNow(*d.component);
        for (const PendingDestroy& d : queue)
            if (d.object && !d.alive.expired()) DestroyNow(*d.object);
    }
}

void World::MoveToDontDestroyOnLoad(GameObject& root) {
    if (root.m_transform.m_parent) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects", &root);
        return;
    }
    if (!m_dontDestroyScene) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad", m_nextSceneHandle++);
        scene->m_loaded = true;
        m_dontDestroyScene = scene.get();
        m_scenes.push_back(std::move(scene));
    }
    // Already moved, so a repeated call keeps its place among the roots.
    if (root.m_scene == m_dontDestroyScene) return;
    std::erase(root.m_scene->m_roots, &root);
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_scene = m_dontDestroyScene;
        for (Transform* c : o->m_transform.m_children) stack.push_back(&c->gameObject());
    }
    m_dontDestroyScene->m_roots.push_back(&root);
}

std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> roots;
    for (const auto& s : m_scenes) roots.insert(roots.end(), s->m_roots.begin(), s->m_roots.end());
    return roots;
}

// ---- scenes ----

Scene* World::GetSceneByName(const std::string& name) const {
    for (const auto& s : m_scenes)
        if (s->m_name == name) return s.get();
    return nullptr;
}

Scene& World::activeScene() { return *m_activeScene; }

void World::UnloadScene(Scene& scene) {
    std::vector<GameObject*> roots = scene.m_roots;
    // Destroys at once instead of queueing, since the scene itself is freed a few lines below.
    for (GameObject* root : roots) DestroyNow(*root);
    scene.m_loaded = false;
    if (m_activeScene == &scene) m_activeScene = nullptr;
    std::erase_if(m_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // There must be an active scene at all times: the first remaining one other than the
    // persistent scene takes over, or a new empty one if none is left.
    if (!m_activeScene) {
        for (auto& s : m_scenes)
            if (s.get() != m_dontDestroyScene) {
                m_activeScene = s.get();
                break;
            }
    }
    if (!m_activeScene) {
        auto fresh = std::make_unique<Scene>("Untitled", m_nextSceneHandle++);
        fresh->m_loaded = true;
        m_activeScene = fresh.get();
        m_scenes.push_back(std::move(fresh));
    }
}

void World::ProcessPendingLoads() {
    // Moved out so that loads queued again below wait for the next frame instead of being seen
    // again in this loop.
    auto pending = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& load : pending) {
        if (load.unload) {
            if (Scene* s = GetSceneByName(load.name)) UnloadScene(*s);
            // The operation completes even if the scene has gone in the meantime, so a waiter is
            // not left hanging.
            load.op->m_progress = 1;
            load.op->m_done = true;
            continue;
        }
        // Loading takes a frame to reach 0.9; activation then waits until it is allowed.
        if (!load.immediate && load.op->m_framesWaited++ < 1) {
            load.op->m_progress = 0.45f;
            m_pendingLoads.push_back(std::move(load));
            continue;
        }
        load.op->m_progress = 0.9f;
        // Looked at again each frame, with progress staying at 0.9 until activation is allowed.
        if (!load.op->allowSceneActivation) {
            m_pendingLoads.push_back(std::move(load));
            continue;
        }
        LoadNow(load.name, load.mode);
        load.op->m_progress = 1;
        load.op->m_done = true;
    }
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!SceneManager::HasScene(name)) {
        // The caller gets null for an unregistered name, not an operation that never ends.
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_pendingLoads.push_back({name, mode, op, false});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    m_pendingLoads.push_back({name, LoadSceneMode::Additive, op, true});
    return op;
}

// ---- routines and timers ----

World::RoutineEntry& World::AddRoutine(Component* owner, std::weak_ptr<void> ownerAlive, Routine::Handle handle) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = m_nextRoutineId++;
    entry->owner = owner;
    entry->ownerAlive = std::move(ownerAlive);
    entry->handle = handle;
    entry->suspendedFrame = m_time.frameCount;
    // Entries are held by pointer, so the returned reference stays valid when a routine starts
    // others and the vector grows.
    m_routines.push_back(std::move(entry));
    return *m_routines.back();
}

RoutineId World::StartRoutine(Component& owner, Routine::Handle handle) {
    if (!handle) return 0;
    RoutineEntry& e = AddRoutine(&owner, owner.AliveToken(), handle);
    const RoutineId id = e.id;
    // The routine runs at once up to its first wait, so it may already have ended when the id is
    // returned.
    ResumeRoutine(e);
    return id;
}

std::shared_ptr<bool> World::StartChildRoutine(Routine::Handle child) {
    if (!m_runningRoutine) throw std::logic_error("a routine can only be awaited inside a routine");
    RoutineEntry* parent = m_runningRoutine;
    // The child takes over the parent's owner, so stopping that owner's routines stops both.
    RoutineEntry& e = AddRoutine(parent->owner, parent->ownerAlive, child);
    auto done = e.done;
    ResumeRoutine(e);
    m_runningRoutine = parent;
    return done;
}

void World::ResumeRoutine(RoutineEntry& e) {
    // Saved and restored because a routine can start another one while it runs.
    RoutineEntry* outer = m_runningRoutine;
    m_runningRoutine = &e;
    // Keeps RunRoutines from resuming this routine again or destroying its frame while it is
    // executing.
    e.running = true;
    // The old wait condition is over. If the routine suspends without setting a new one, it simply
    // continues next frame.
    e.handle.promise().ready = nullptr;
    e.handle.resume();
    e.running = false;
    m_runningRoutine = outer;
    e.suspendedFrame = m_time.frameCount;
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            // The owner may have been destroyed while the routine ran, so it is passed on only
            // while its token still holds.
            Log::Exception(ex, e.ownerAlive.expired() ? nullptr : e.owner);
        } catch (...) {
            Log::Exception(std::runtime_error("unknown exception in routine"),
                           e.ownerAlive.expired() ? nullptr : e.owner);
        }
        e.stopped = true;
    }
    if (promise.done) e.stopped = true;
    // Also set after a failure, so a parent that waits on this flag goes on.
    if (e.stopped) *e.done = true;
}

void World::StopRoutine(RoutineId id) {
    for (auto& r : m_routines)
        if (r->id == id) {
            // Only marked here, because a routine may stop itself while running; the sweep in
            // RunRoutines destroys the frame later.
            r->stopped = true;
            *r->done = true;
        }
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& r : m_routines)
        if (r->owner == &owner) {
            r->stopped = true;
            *r->done = true;
        }
}

void World::RunRoutines() {
    // Fixed up front: routines started during the loop have already run their first part and wait
    // for the next frame.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i) {
        RoutineEntry& e = *m_routines[i];
        if (e.stopped || e.running) continue;
        if (e.ownerAlive.expired()) {
            e.stopped = true;
            *e.done = true;
            continue;
        }
        // A routine resumes at most once per frame: one that suspended in frame 7 is looked at
        // again in frame 8.
        if (e.suspendedFrame >= m_time.frameCount) continue;
        auto& ready = e.handle.promise().ready;
        bool go = true;
        if (ready) {
            try {
                go = ready();
            } catch (const std::exception& ex) {
                Log::Exception(ex, e.owner);
                // A wait condition that throws ends the routine, otherwise it would throw again
                // every frame.
                e.stopped = true;
                *e.done = true;
                continue;
            }
        }
        if (go) ResumeRoutine(e);
    }
    // Sweep ended routines; a routine that is running (stopped from inside itself) waits.
    std::erase_if(m_routines, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->stopped || r->running) return false;
        r->handle.destroy();
        return true;
    });
}

void World::AddTimer(Component& owner, const std::string& name, std::function<void()> method, float delay, float rate) {
    auto t = std::make_unique<Timer>();
    t->owner = &owner;
    t->ownerAlive = owner.AliveToken();
    t->name = name;
    t->method = std::move(method);
    // Counted in scaled time, so timers stand still while timeScale is 0. A negative delay counts
    // as 0.
    t->due = m_time.time + std::max(0.f, delay);
    t->rate = rate;
    m_timers.push_back(std::move(t));
}

void World::CancelTimers(const Component& owner, const std::string* name) {
    // Marked, not erased, because a timer's method may cancel timers while RunTimers walks the
    // list by index. A null name cancels all of the owner's timers.
    for (auto& t : m_timers)
        if (t->owner == &owner && (!name || t->name == *name)) t->cancelled = true;
}

bool World::HasTimer(const Component& owner, const std::string& name) const {
    for (const auto& t : m_timers)
        if (t->owner == &owner && t->name == name && !t->cancelled) return true;
    return false;
}

void World::RunTimers() {
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count && i < m_timers.size(); ++i) {
        Timer* t = m_timers[i].get();
        if (t->cancelled || t->ownerAlive.expired()) {
            t->cancelled = true;
            continue;
        }
        if (m_time.time < t->due) continue;
        // A negative rate fires once. A repeat adds the rate to the old due time, so late frames
        // cause no drift: due at 1.0 with rate 0.5 and the time at 2.2, it fires once now, is due
        // at 1.5 and catches up over the next frames. The minimum keeps a rate of 0 moving
        // forward.
        if (t->rate < 0) t->cancelled = true;
        else t->due += std::max(t->rate, 1e-4f);
        auto method = t->method;
        Guard(t->owner, method);
    }
    std::erase_if(m_timers, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

// ---- the frame ----

void World::RunFrameCall(CallList& list, std::uint8_t call) {
    list.walking = true;
    list.next = 0;
    while (list.next < list.items.size()) {
        // Advanced before the call, so that Insert and Remove during it see this component as
        // already visited.
        Component* c = list.items[list.next++];
        if (c->m_destroyRequested) continue;
        if (call == Component::kUpdateCall) Guard(c, [c] { c->Update(); });
        else Guard(c, [c] { c->LateUpdate(); });
        // The call itself shows whether the class lacks this method. The finding is stored per
        // class, so components registered later are not listed for it at all.
        if (c->m_lacks & call) {
            m_classLacks[typeid(*c)] |= call;
            Relist(*c);
        }
    }
    list.walking = false;
}

void World::RunStarts() {
    // Components added by a Start start next frame.
    const std::uint64_t addedBefore = m_nextSequence;
    m_starts.walking = true;
    m_starts.next = 0;
    while (m_starts.next < m_starts.items.size()) {
        Component* c = m_starts.items[m_starts.next++];
        // Components added during this pass have a sequence at or above the mark; they stay listed
        // and start next frame.
        if (c->m_sequence >= addedBefore || c->m_destroyRequested) continue;
        // Marked and relisted before Start runs, so a Start that disables and enables its
        // component is not called again, and the first Update follows in the same frame.
        c->m_started = true;
        Relist(*c);
        Guard(c, [c] { c->Start(); });
    }
    m_starts.walking = false;
}

void World::Step(float dt) {
    if (m_quit) return;
    m_inFrame = true;
    // Raised before any phase runs, since routines compare it with the frame in which they
    // suspended.
    m_time.frameCount += 1;
    m_time.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, time grows by 0.01 and unscaledTime by 0.02.
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.unscaledTime += dt;
    m_time.time += m_time.deltaTime;
    m_time.realtimeSinceStartup += dt;
    if (Clock::IsSimulated()) Clock::Advance(std::chrono::duration<double>(dt));

    // 1. messages, posted closures, scene loads
    Messages::DeliverPending();
    ProcessPendingLoads();
    // 2. input
    if (m_input) Guard(nullptr, [&] { m_input->Poll(m_time.frameCount); });
    for (auto& hook : m_inputHooks) Guard(nullptr, hook);
    // 3. starts
    RunStarts();
    if (!m_launchResumeDelivered) {
        // The platform reports a resume at launch, after the first starts.
        m_launchResumeDelivered = true;
        SetApplicationPaused(false);
    }
    // 4. updates
    RunFrameCall(m_updates, Component::kUpdateCall);
    // 5. web requests, routines, timers
    WebRequest::PollAll();
    RunRoutines();
    RunTimers();
    // 6. animation
    for (auto& hook : m_animationHooks) Guard(nullptr, hook);
    // 7. late updates
    RunFrameCall(m_lateUpdates, Component::kLateUpdateCall);
    // 8. triggers
    for (auto& hook : m_triggerHooks) Guard(nullptr, hook);
    // 9. render
    if (m_renderer) {
        Guard(nullptr, [&] { m_renderer->Render(*this); });
        Guard(nullptr, [] { RenderPipelineManager::endFrameRendering.Raise(); });
    }
    // 10. destroys
    ProcessDestroys();
    m_inFrame = false;
}

void World::Run(int frames, float dt) {
    for (int i = 0; i < frames && !m_quit; ++i) Step(dt);
}

void World::SetApplicationPaused(bool paused) {
    for (Component* c : AllComponentsInOrder())
        if (c->IsAlive() && c->m_awoken && !c->m_destroyRequested) Guard(c, [&] { c->OnApplicationPause(paused); });
    // The process may be ended in the background without another call.
    if (paused) PlayerPrefs::Save();
}

void World::Quit() {
    for (Component* c : AllComponentsInOrder())
        if (c->IsAlive() && c->m_awoken) Guard(c, [&] { c->OnApplicationQuit(); });
    PlayerPrefs::Save();
    // Only sets the flag: a Step in progress runs to its end, later ones return at once, and the
    // objects live until the world is destroyed.
    m_quit = true;
}

void World::SetInputSource(std::unique_ptr<InputSource> source) { m_input = std::move(source); }
void World::SetRenderer(std::unique_ptr<Renderer> renderer) { m_renderer = std::move(renderer); }

}  // namespace engine
