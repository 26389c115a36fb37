// One pool of ready-made scene objects built from a template: idle objects wait, deactivated, under
// the pool's parent object at the pooled position, and are handed out and taken back as a stack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class cObjectPool {
public:
    // The template path (engine::Templates) of what the pool makes.
    std::string m_Prefab;
    // Objects made when the pool is built.
    std::int32_t m_nPoolCount = 0;
    // Height of the pool's parent object.
    float m_YOffset = 0;

    // Records the idle position, creates the parent object (named `name`) under `parent` at local
    // (0, m_YOffset, 0), then makes m_nPoolCount objects.
    void Init(const std::string& name, engine::Transform* parent, engine::Vector3 position);
    void Init(const std::string& prefab, const std::string& name, engine::Transform* parent, engine::Vector3 position);
    void Init(const std::string& prefab, std::int32_t count, const std::string& name, engine::Transform* parent,
              engine::Vector3 position);
    // Count -1 keeps m_nPoolCount. Destroys every idle object, then makes m_nPoolCount new ones.
    void SetPrefab(const std::string& prefab, std::int32_t count = -1);

    // The top idle object, activated; an empty pool makes a new (active) one at the pooled position
    // under the pool's parent. Null only when the template cannot be made.
    engine::Transform* Pop();
    // Deactivates the object at once and moves it to the pooled position under the pool's parent.
    void Push(engine::Transform& object);
    // Makes idle objects until at least `idle` wait, so a working set known in advance (a long
    // on-fire run at the last difficulty) is made once instead of one object at a time mid-run.
    void Reserve(std::int32_t idle);

    // A direct child of that name, else the first match depth first among the children's children.
    static engine::Transform* FindTransformChild(engine::Transform& parent, const std::string& name);
    // The object and all its descendants onto the named layer.
    static void SetObjectsLayer(engine::GameObject& object, const std::string& layerName);

    int IdleCount() const;
    engine::GameObject* Parent() const { return m_Parent.get(); }

private:
    engine::Transform* Make(bool active);

    std::vector<engine::Ref<engine::GameObject>> m_Pool;
    engine::Ref<engine::GameObject> m_Parent;
    engine::Vector3 m_Position;
};
