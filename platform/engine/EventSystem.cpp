#include "platform/engine/EventSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/StaticReset.h"

namespace engine {

namespace {
std::vector<UIRaycaster*> g_raycasters;
std::vector<Ref<EventSystem>> g_enabled;  // most recently enabled last
const bool g_reset = StaticReset::Register([] {
    g_raycasters.clear();
    g_enabled.clear();
});
}  // namespace

EventSystem* EventSystem::current() {
    for (auto it = g_enabled.rbegin(); it != g_enabled.rend(); ++it)
        if (EventSystem* system = it->get()) return system;
    return nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<GameObject*> hits;
    const auto raycasters = g_raycasters;  // a raycaster may unregister while answering
    for (UIRaycaster* raycaster : raycasters) raycaster->Raycast(screenPoint, hits);
    return hits;
}

bool EventSystem::IsPointerOverSelectable(Vector2 screenPoint) {
    for (GameObject* hit : RaycastAll(screenPoint))
        if (hit && hit->GetComponentInParent<Selectable>()) return true;
    return false;
}

void EventSystem::AddRaycaster(UIRaycaster& raycaster) {
    if (std::find(g_raycasters.begin(), g_raycasters.end(), &raycaster) == g_raycasters.end())
        g_raycasters.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(UIRaycaster& raycaster) { std::erase(g_raycasters, &raycaster); }

void EventSystem::OnEnable() {
    std::erase_if(g_enabled, [&](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    g_enabled.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(g_enabled, [&](const Ref<EventSystem>& r) { return !r || r.get() == this; });
}

}  // namespace engine
