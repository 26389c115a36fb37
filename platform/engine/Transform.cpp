/*
 * Converts an object's position, rotation and scale between parent space and world space, and
 * keeps its place among its siblings. The world-space getters walk up the parent chain on each
 * call and store nothing, while UpdateWorldMatrix caches its result and trusts the parent's cached
 * matrix to be current. A change of parent is handed to the world, which also has scene lists to
 * update; sibling order is changed directly in the parent's or the scene's list.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace engine {

void Transform::SetParent(Transform* parent) {
    // Setting the same parent again keeps the sibling place, where Reparent would move the object
    // to the end.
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

namespace {

// The list an object is ordered in: its parent's children, or its scene's roots.
template <typename T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index counts places without the item: in A, B, C, moving A
    // to 1 gives B, A, C, and 2 or more puts it last.
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
    list.insert(list.begin() + at, item);
}

template <typename T>
int IndexWithin(const std::vector<T*>& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

}  // namespace

int Transform::GetSiblingIndex() const {
    if (m_parent) return IndexWithin<Transform>(m_parent->m_children, this);
    return m_owner.scene() ? IndexWithin<GameObject>(m_owner.scene()->m_roots, &m_owner) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (m_parent) MoveWithin<Transform>(m_parent->m_children, this, index);
    else if (m_owner.scene()) MoveWithin<GameObject>(m_owner.scene()->m_roots, &m_owner, index);
}

void Transform::SetAsLastSibling() {
    // The size is one past the last place; MoveWithin clamps it once the item is out.
    SetSiblingIndex(static_cast<int>(m_parent          ? m_parent->m_children.size()
                                     : m_owner.scene() ? m_owner.scene()->m_roots.size()
                                                       : 0));
}

Quaternion Transform::rotation() const { return m_parent ? m_parent->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion world) {
    // Solves world = parent * local for the local rotation.
    localRotation = m_parent ? m_parent->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    // Scales multiply axis by axis and rotations between levels are ignored, so below a rotated,
    // unevenly scaled parent the result is only approximate.
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 s = lossyScale();
    const Vector3 v = rotation().Inverse() * (world - position());
    // Undoes TransformPoint in reverse order: offset, rotation, then scale. An axis scaled to 0
    // cannot be undone and gives 0 instead of a division by zero.
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::RotateSelf(Vector3 axis, float degrees) {
    localRotation = localRotation * Quaternion::AngleAxis(degrees, axis);
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return Matrix4x4::TRS(position(), rotation(), lossyScale()).inverse();
}

const Matrix4x4& Transform::UpdateWorldMatrix() {
    // Unique over every transform, so a child can tell a rebuilt parent from the one it saw.
    static std::uint64_t s_nextVersion = 1;
    // A change higher up arrives through the versions: a rebuilt grandparent makes the parent
    // rebuild under a new version, which then differs from the one seen here.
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

void Transform::SetPosition(Vector3 world) {
    localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

}  // namespace engine
