// A scene object: name, tag, layer, active flag, transform, ordered components. The world owns every
// object; an object's components die with it. Destroy takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    // A new active object in the active scene (or under `parent`, in the parent's scene).
    static GameObject& Create(const std::string& name, Transform* parent = nullptr);
    // The first active object of that name in any loaded scene, or null.
    static GameObject* Find(const std::string& name);

    const std::string& name() const { return *m_name; }
    void SetName(std::string name) { m_name = std::make_shared<const std::string>(std::move(name)); }
    // The name as held, shared with the frame record so drawing an object copies no characters.
    const std::shared_ptr<const std::string>& sharedName() const { return m_name; }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    std::string ToString() const override { return *m_name; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // Adds a component built elsewhere (by a factory that knows only the base type).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->destroyRequested())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object first, then its children depth-first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->m_transform.parent() ? &o->m_transform.parent()->gameObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Components the frame record takes (renderers, texts, lights, cameras), so it passes the rest by.
    int drawnComponentCount() const { return m_drawnComponents; }
    bool destroyRequested() const { return m_destroyRequested; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Transform* child : m_transform.children()) child->gameObject().CollectInChildren(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void Kill() { Object::Kill(); }

    std::shared_ptr<const std::string> m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyRequested = false;
    Scene* m_scene;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_drawnComponents = 0;
};

// Destroy at the end of the frame (object with its children, or one component).
void Destroy(GameObject& object);
void Destroy(Component& component);
// Keeps a root object (and its children) alive across single-mode scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
