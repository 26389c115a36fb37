#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace engine {

void Transform::SetParent(Transform* parent) {
    if (parent == m_parent) return;
    for (Transform* p = parent; p; p = p->m_parent)
        if (p == this) return;  // never under its own subtree
    World::Current().Reparent(m_owner, parent);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : m_children)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

Quaternion Transform::rotation() const { return m_parent ? m_parent->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion world) {
    localRotation = m_parent ? m_parent->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return position() + rotation() * Vector3::Scale(lossyScale(), local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 s = lossyScale();
    const Vector3 v = rotation().Inverse() * (world - position());
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vector3 Transform::position() const { return m_parent ? m_parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world; }

}  // namespace engine
