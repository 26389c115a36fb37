/*
 * Each frame LateUpdate drops expired sections, lays a new one if the object has moved far enough,
 * and rebuilds the whole mesh from what is left. Awake must run first, because RebuildMesh uses
 * the mesh unchecked.
 */
#include "game/Gameplay/cTrail.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return std::sqrt(engine::Vector3::Dot(d, d));
}

engine::Color Lerp(engine::Color a, engine::Color b, float u) {
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
}

}  // namespace

void cTrail::Awake() {
    m_Mesh = std::make_shared<engine::Mesh>();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
    // The renderer shares this mesh, so rebuilding it in place is enough to change what is drawn.
    renderer->dynamicMesh = m_Mesh;
}

void cTrail::Clear() {
    sections.clear();
    if (m_Mesh) m_Mesh->Clear();
}

void cTrail::LateUpdate() {
    engine::Transform& t = transform();
    engine::Vector3 position = t.position();
    if (faceUpwards) position += faceUpwardsPositionOffset;
    const float now = engine::Time::time();

    while (!sections.empty() && now > sections.back().time + time) sections.pop_back();
    // When every point has expired, a new one is laid even if the object stands still.
    if (sections.empty() || Distance(sections.front().point, position) > minDistance)
        sections.push_front({position, faceUpwards ? t.right() : t.up(), now});
    RebuildMesh(now);
}

void cTrail::RebuildMesh(float now) {
    m_Vertices.clear();
    m_Colours.clear();
    m_UVs.clear();
    m_Triangles.clear();
    if (sections.size() >= 2) {
        // Sections are kept in world space and converted with the current transform each frame;
        // otherwise the laid ribbon would move along with the object.
        const engine::Matrix4x4 toLocal = transform().worldToLocalMatrix();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const sTronTrailSection& s = sections[i];
            // The newest section is pinned to 0, and a lifetime of 0 or less avoids the division.
            // With a lifetime of 2, a point 0.5 s old gets 0.25.
            const float u = i == 0 || time <= 0 ? 0.f : engine::Mathf::Clamp01((now - s.time) / time);
            m_Vertices.push_back(toLocal.MultiplyPoint3x4(s.point));
            m_Vertices.push_back(toLocal.MultiplyPoint3x4(s.point + s.upDir * height));
            m_UVs.push_back({u, 0});
            m_UVs.push_back({u, 1});
            const engine::Color colour = Lerp(startColor, endColor, u);
            m_Colours.push_back(colour);
            m_Colours.push_back(colour);
        }
        for (int k = 0; k + 1 < static_cast<int>(sections.size()); ++k) {
            const int v = 2 * k;
            // Two triangles join neighbouring sections: k = 1 gives (2, 3, 4) and (4, 3, 5).
            m_Triangles.insert(m_Triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
        }
    }
    // Cleared first so that last frame's triangles cannot index a shorter vertex list. With fewer
    // than two sections the mesh stays empty.
    m_Mesh->Clear();
    m_Mesh->SetVertices(m_Vertices);
    m_Mesh->SetColors(m_Colours);
    m_Mesh->SetUVs(m_UVs);
    m_Mesh->SetTriangles(m_Triangles);
}
