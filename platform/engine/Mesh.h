// A mesh built by code at run time (a trail, a ribbon): vertices with colours and texture
// coordinates, and triangles as index triples. A mesh renderer given one draws it in place of its
// primitive; the renderers read it as it is when they draw, and `version` tells them it changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Mesh {
public:
    // Each setter replaces that stream; missing colours draw white, missing texture coordinates (0, 0).
    void SetVertices(const std::vector<Vector3>& vertices);
    void SetColors(const std::vector<Color>& colors);
    void SetUVs(const std::vector<Vector2>& uvs);
    // Triples of vertex indices; a triple naming a vertex that does not exist is not drawn.
    void SetTriangles(const std::vector<int>& triangles);
    // Empties every stream.
    void Clear();

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<int>& triangles() const { return m_triangles; }
    // Raised by every change, so a renderer uploads a mesh again only when it changed.
    std::uint64_t version() const { return m_version; }

    // The bounding sphere of the vertices in the mesh's local space (radius 0 when empty).
    Vector3 boundsCentre() const { return m_centre; }
    float boundsRadius() const { return m_radius; }

private:
    void Changed();

    std::vector<Vector3> m_vertices;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<int> m_triangles;
    std::uint64_t m_version = 0;
    Vector3 m_centre;
    float m_radius = 0;
};

}  // namespace engine
