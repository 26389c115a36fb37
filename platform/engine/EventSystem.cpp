/*
 * Turns each frame's touches into press, drag, release and click calls on UI components. Enabling
 * a system adds it to a shared list and hooks the current world's input step, which hands the
 * touches to the most recently enabled system. A press raycasts once and remembers its target
 * objects by touch id, and later phases of that touch go to those objects rather than to whatever
 * lies under the pointer. Disabling a system releases its held presses as canceled.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/StaticReset.h"
#include "platform/engine/UIInputModule.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
std::vector<UIRaycaster*> g_raycasters;
std::vector<Ref<EventSystem>> g_enabled;  // most recently enabled last
World* g_hookedWorld = nullptr;
const bool g_reset = StaticReset::Register([] {
    g_raycasters.clear();
    g_enabled.clear();
    // Forgetting the world makes the next OnEnable install the hook again.
    g_hookedWorld = nullptr;
});

// The nearest object, from `hit` upwards, with an active enabled component handling H.
template <typename H>
GameObject* HandlerOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->destroyRequested()) return o;
    return nullptr;
}

// Calls every active enabled handler of H on the object; one that throws is logged and skipped.
template <typename H, typename F>
void Execute(GameObject* object, F&& call) {
    if (!object) return;
    // The handlers are gathered before any is called, since a call may add or remove components.
    // Each is checked again just before its turn, so one that an earlier handler disabled is
    // skipped.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        World::Guard(c, [&] { call(*dynamic_cast<H*>(c)); });
    }
}

GameObject* TopmostHit(Vector2 point) {
    const auto hits = EventSystem::RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

// Adds one hook per world however many systems are enabled. The hook looks up the current system
// each time it runs, so it does nothing while none is enabled.
void InstallHook() {
    World& world = World::Current();
    if (g_hookedWorld == &world) return;
    g_hookedWorld = &world;
    world.AddInputHook([] {
        if (EventSystem* system = EventSystem::current()) system->Process(Input::touches());
    });
}
}  // namespace

EventSystem* EventSystem::current() {
    for (auto it = g_enabled.rbegin(); it != g_enabled.rend(); ++it)
        if (EventSystem* system = it->get()) return system;
    return nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<GameObject*> hits;
    auto raycasters = g_raycasters;  // a raycaster may unregister while answering
    // The stable sort keeps registration order among equals: A, B and C with orders 0, 5 and 0 are
    // asked as B, A, C.
    std::stable_sort(raycasters.begin(), raycasters.end(),
                     [](const UIRaycaster* a, const UIRaycaster* b) { return a->sortOrder() > b->sortOrder(); });
    for (UIRaycaster* raycaster : raycasters) raycaster->Raycast(screenPoint, hits);
    return hits;
}

bool EventSystem::IsPointerOverSelectable(Vector2 screenPoint) {
    for (GameObject* hit : RaycastAll(screenPoint))
        if (hit && hit->GetComponentInParent<Selectable>()) return true;
    return false;
}

// Registering twice has no effect. The list holds plain pointers, so a raycaster must be removed
// before it is destroyed.
void EventSystem::AddRaycaster(UIRaycaster& raycaster) {
    if (std::find(g_raycasters.begin(), g_raycasters.end(), &raycaster) == g_raycasters.end())
        g_raycasters.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(UIRaycaster& raycaster) { std::erase(g_raycasters, &raycaster); }

void EventSystem::OnEnable() {
    // Dropping its own old entry first lets a system enabled again move to the end, where
    // current() looks first.
    std::erase_if(g_enabled, [&](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    g_enabled.emplace_back(this);
    InstallHook();
}

void EventSystem::OnDisable() {
    std::erase_if(g_enabled, [&](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    // Presses held now are let go without a click; the rest of those touches is ignored.
    auto pointers = std::move(m_pointers);
    m_pointers.clear();
    for (auto& [id, pointer] : pointers) Release(pointer, pointer.data.position, true);
}

bool EventSystem::Dispatching() const {
    if (!isActiveAndEnabled()) return false;
    const auto* module = gameObject().GetComponent<UIInputModule>();
    return module && module->enabled();
}

void EventSystem::Process(const std::vector<Touch>& touches) {
    if (!Dispatching()) return;
    for (const Touch& touch : touches) {
        auto known = m_pointers.find(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began:
                if (known == m_pointers.end()) Press(touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Touches with an unknown id, such as those begun while the system was off, are
                // ignored until they begin anew.
                if (known != m_pointers.end()) Move(known->second, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (known == m_pointers.end()) break;
                // The pointer leaves the map before any handler runs, so a handler that disables
                // the system cannot have it released a second time by OnDisable.
                Pointer pointer = std::move(known->second);
                m_pointers.erase(known);
                Move(pointer, touch.position);
                Release(pointer, touch.position, touch.phase == TouchPhase::Canceled);
                break;
        }
        if (!Dispatching()) return;  // a handler turned the system off
    }
}

void EventSystem::Press(const Touch& touch) {
    Pointer& pointer = m_pointers[touch.fingerId];
    pointer.data = PointerEventData{touch.fingerId, touch.position, touch.position, {}, false};
    GameObject* hit = TopmostHit(touch.position);
    // The three targets are looked up separately and may differ: pressing a button inside a
    // scrolling list can give the button the click and the list the drag. Over empty space all
    // three are null and the calls do nothing.
    pointer.down = HandlerOf<IPointerDownHandler>(hit);
    pointer.click = HandlerOf<IPointerClickHandler>(hit);
    pointer.drag = HandlerOf<IDragHandler>(hit);
    const PointerEventData data = pointer.data;
    Execute<IPointerDownHandler>(pointer.down.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
    pointer.data.delta = position - pointer.data.position;
    pointer.data.position = position;
    // Distance is measured from the press position, not the last one, so slow movement adds up.
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
    // starts a drag, and OnDrag follows at once with delta (6, 8).
    if (!pointer.data.dragging && pointer.drag &&
        (position - pointer.data.pressPosition).magnitude() >= pixelDragThreshold) {
        pointer.data.dragging = true;
        pointer.click = nullptr;  // a drag never clicks
        const PointerEventData data = pointer.data;
        Execute<IDragHandler>(pointer.drag.get(), [&](IDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (pointer.data.dragging && pointer.data.delta != Vector2{}) {
        const PointerEventData data = pointer.data;
        Execute<IDragHandler>(pointer.drag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(Pointer& pointer, Vector2 position, bool canceled) {
    pointer.data.position = position;
    const PointerEventData data = pointer.data;
    Execute<IPointerUpHandler>(pointer.down.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click target is looked up again under the release point, after OnPointerUp has run.
    // Releasing over another child of the same clickable object therefore still clicks.
    if (!canceled && !data.dragging && pointer.click &&
        HandlerOf<IPointerClickHandler>(TopmostHit(position)) == pointer.click.get())
        Execute<IPointerClickHandler>(pointer.click.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) Execute<IDragHandler>(pointer.drag.get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace engine
