/*
 * Copies the streams handed in and derives a bounding sphere from the vertices alone. The streams
 * are not checked against each other, and each edit, even one that sets equal data, ends by
 * raising the version.
 */
#include "platform/engine/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
    m_vertices = vertices;
    // The box's centre and the farthest vertex from it: loose, but one pass and never too small.
    Vector3 lo = vertices.empty() ? Vector3{} : vertices.front(), hi = lo;
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    m_centre = (lo + hi) * 0.5f;
    // Half the box's diagonal, so the sphere reaches the box's corners even where no vertex lies:
    // a 6 x 8 x 0 box gives 5.
    m_radius = (hi - lo).magnitude() * 0.5f;
    Changed();
}

void Mesh::SetColors(const std::vector<Color>& colors) {
    m_colors = colors;
    Changed();
}

void Mesh::SetUVs(const std::vector<Vector2>& uvs) {
    m_uv = uvs;
    Changed();
}

void Mesh::SetTriangles(const std::vector<int>& triangles) {
    m_triangles = triangles;
    Changed();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_colors.clear();
    m_uv.clear();
    m_triangles.clear();
    m_centre = {};
    m_radius = 0;
    Changed();
}

void Mesh::Changed() { ++m_version; }

}  // namespace engine
