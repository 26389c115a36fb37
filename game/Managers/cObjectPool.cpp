/*
 * Keeps idle copies of one prefab so that objects can be reused instead of created each time. Init
 * makes a holder object and fills the pool; Pop hands out the object returned last, or a new one
 * when none is idle, and Push takes it back inactive under the holder. Objects in use are not
 * tracked, so one returns only when the caller pushes it.
 */
#include "game/Managers/cObjectPool.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

void cObjectPool::Init(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
    // The position and the holder must be set before the loop, because Make and Push read both.
    m_Position = position;
    engine::GameObject& holder = engine::GameObject::Create(name, parent);
    holder.transform().localPosition = {0, m_YOffset, 0};
    m_Parent = &holder;
    for (std::int32_t i = 0; i < m_nPoolCount; ++i)
        if (engine::Transform* made = Make(true)) Push(*made);
}

void cObjectPool::Init(const std::string& prefab, const std::string& name, engine::Transform* parent,
                       engine::Vector3 position) {
    m_Prefab = prefab;
    Init(name, parent, position);
}

void cObjectPool::Init(const std::string& prefab, std::int32_t count, const std::string& name,
                       engine::Transform* parent, engine::Vector3 position) {
    m_Prefab = prefab;
    m_nPoolCount = count;
    Init(name, parent, position);
}

// A count of -1 keeps the pool's size. Only idle objects are replaced: one in use keeps the old
// prefab and would join the new ones when pushed back.
void cObjectPool::SetPrefab(const std::string& prefab, std::int32_t count) {
    if (count != -1) m_nPoolCount = count;
    for (const auto& idle : m_Pool)
        if (idle) engine::Destroy(*idle);
    m_Pool.clear();
    m_Prefab = prefab;
    for (std::int32_t i = 0; i < m_nPoolCount; ++i)
        if (engine::Transform* made = Make(true)) Push(*made);
}

engine::Transform* cObjectPool::Make(bool active) {
    engine::Transform* parent = m_Parent ? &m_Parent->transform() : nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(m_Prefab, parent);
    if (!made) {
        engine::Log::Error("Object pool template not found: " + m_Prefab);
        return nullptr;
    }
    made->transform().localPosition = m_Position;
    made->SetActive(active);
    return &made->transform();
}

engine::Transform* cObjectPool::Pop() {
    while (!m_Pool.empty()) {
        engine::Ref<engine::GameObject> top = m_Pool.back();
        m_Pool.pop_back();
        // An idle object may have been destroyed elsewhere or be about to be; such entries are
        // dropped and the search goes on.
        if (!top || top->destroyRequested()) continue;
        top->SetActive(true);
        return &top->transform();
    }
    // Null comes back only if the template is not found, so callers must check for it.
    return Make(true);
}

void cObjectPool::Push(engine::Transform& object) {
    object.gameObject().SetActive(false);
    if (m_Parent && object.parent() != &m_Parent->transform()) object.SetParent(&m_Parent->transform());
    object.localPosition = m_Position;
    // Without this check an object pushed twice would be listed twice, and two calls of Pop could
    // hand it to two users.
    const bool already =
        std::any_of(m_Pool.begin(), m_Pool.end(), [&](const auto& r) { return r.get() == &object.gameObject(); });
    if (!already) m_Pool.emplace_back(&object.gameObject());
}

void cObjectPool::Reserve(std::int32_t idle) {
    for (std::int32_t have = IdleCount(); have < idle; ++have) {
        engine::Transform* made = Make(true);
        // A missing template would fail on each further try, so the first failure ends the loop.
        if (!made) return;
        Push(*made);
    }
}

// Asks the parent's own Find first, then goes down child by child, so the first branch with a
// match wins.
engine::Transform* cObjectPool::FindTransformChild(engine::Transform& parent, const std::string& name) {
    if (engine::Transform* direct = parent.Find(name)) return direct;
    for (engine::Transform* child : parent.children())
        if (engine::Transform* deeper = FindTransformChild(*child, name)) return deeper;
    return nullptr;
}

void cObjectPool::SetObjectsLayer(engine::GameObject& object, const std::string& layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // An unknown layer name leaves the object and its children as they are.
    if (layer < 0) return;
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children()) SetObjectsLayer(child->gameObject(), layerName);
}

// Entries whose object is gone stay in m_Pool until Pop drops them, so this can be less than the
// list's size.
int cObjectPool::IdleCount() const {
    return static_cast<int>(
        std::count_if(m_Pool.begin(), m_Pool.end(), [](const auto& r) { return static_cast<bool>(r); }));
}
