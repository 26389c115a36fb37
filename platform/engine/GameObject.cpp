/*
 * Searches the object hierarchy, works out active state from it, and passes whatever the world
 * must know about (creation, new components, activation changes, destruction) to the current
 * World. Every component added through this class goes through Attach, which takes ownership first
 * and registers second.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : m_name(std::make_shared<const std::string>(std::move(name))), m_scene(scene), m_transform(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    return World::Current().CreateObject(name, nullptr, parent);
}

GameObject* GameObject::Find(const std::string& name) {
    World& world = World::Current();
    std::vector<GameObject*> stack;
    const std::vector<GameObject*> roots = world.AllRoots();
    // Pushed in reverse so that the stack pops them in order: with roots A and B, the whole
    // subtree of A is searched before B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping here also drops the subtree, because the children are never pushed. That is why
        // testing activeSelf alone is enough.
        if (!o->m_activeSelf || o->m_destroyRequested) continue;
        if (*o->m_name == name) return o;
        const auto& kids = o->m_transform.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o;) {
        if (!o->m_activeSelf) return false;
        const Transform* p = o->m_transform.parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Sampled before and after the flag changes, so toggling a child under an inactive parent
    // stores the flag but sends no notice.
    const bool wasActive = activeInHierarchy();
    m_activeSelf = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) World::Current().OnActiveChanged(*this, nowActive);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference stays valid after the move below, since only the pointer to the component
    // moves.
    Component& c = *component;
    c.m_gameObject = this;
    if (c.renderRole() != Component::RenderRole::None) ++m_drawnComponents;
    m_components.push_back(std::move(component));
    World::Current().RegisterComponent(c);
}

void Destroy(GameObject& object) { World::Current().RequestDestroy(object); }
void Destroy(Component& component) { World::Current().RequestDestroy(component); }
void DontDestroyOnLoad(GameObject& object) { World::Current().MoveToDontDestroyOnLoad(object); }

}  // namespace engine
