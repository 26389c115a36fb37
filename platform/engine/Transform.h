// Position, rotation and scale of a game object relative to its parent, and the ordered children.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& gameObject() const { return m_owner; }
    Transform* parent() const { return m_parent; }
    // Re-parents, keeping the local values. Null makes the object a root of its scene.
    void SetParent(Transform* parent);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform& GetChild(int index) const { return *m_children.at(index); }
    const std::vector<Transform*>& children() const { return m_children; }
    // The first direct child of that name, or null.
    Transform* Find(const std::string& name) const;

    // Place among the parent's children (or the scene's roots); later siblings draw over earlier
    // ones in the user interface. An index past the end moves the object last.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void Translate(Vector3 delta) { localPosition += delta; }
    // Turns about the object's own axis (in its local frame) by the angle in degrees.
    void RotateSelf(Vector3 axis, float degrees);
    // From world space into this object's local space (the inverse of its world matrix).
    Matrix4x4 worldToLocalMatrix() const;

    // The local-to-world matrix, brought up to date for a walk from the roots down: the parent's
    // must be current already. It is rebuilt only when the local values, the parent or the
    // parent's matrix changed since it was last built, so a still subtree costs a compare each.
    const Matrix4x4& UpdateWorldMatrix();

private:
    friend class GameObject;
    friend class World;
    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    // The cached world matrix and what it was built from.
    Matrix4x4 m_world;
    std::uint64_t m_worldVersion = 0;  // 0: never built
    std::uint64_t m_parentVersionSeen = 0;
    const Transform* m_parentSeen = nullptr;
    Vector3 m_builtPosition{}, m_builtScale{};
    Quaternion m_builtRotation{};
};

}  // namespace engine
