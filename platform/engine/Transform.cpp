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

const Matrix4x4& Transform::UpdateWorldMatrix() {
    // Unique over every transform, so a child can tell a rebuilt parent from the one it saw.
    static std::uint64_t s_nextVersion = 1;
    const std::uint64_t parentVersion = m_parent ? m_parent->m_worldVersion : 0;
    if (m_worldVersion != 0 && m_parentSeen == m_parent && m_parentVersionSeen == parentVersion &&
        m_builtPosition == localPosition && m_builtRotation == localRotation && m_builtScale == localScale)
        return m_world;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    m_world = m_parent ? m_parent->m_world.MultiplyAffine(local) : local;
    m_worldVersion = s_nextVersion++;
    m_parentSeen = m_parent;
    m_parentVersionSeen = parentVersion;
    m_builtPosition = localPosition;
    m_builtRotation = localRotation;
    m_builtScale = localScale;
    return m_world;
}

Vector3 Transform::position() const { return m_parent ? m_parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world; }

}  // namespace engine
