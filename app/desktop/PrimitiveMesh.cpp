/*
 * Builds vertex and index lists for the primitive shapes. Round shapes are made by turning a
 * profile, a list of points from bottom to top, about the y axis; flat faces and discs are added
 * directly. Their triangles go through one helper that fixes the winding from the vertex normals,
 * so the builders need not care about corner order beyond going round the face. Vertices must be
 * in the mesh before triangles refer to them.
 */
#include "app/desktop/PrimitiveMesh.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace app::desktop {

namespace {

using engine::Vector3;

// A point of a profile turned about the y axis: radius, height and the profile's normal.
struct ProfilePoint {
    // The normal's two parts need not have unit length, as Lathe normalises them, but they must
    // not both be zero.
    float radius, y, normalRadius, normalY;
};

Vector3 PositionOf(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
Vector3 NormalOf(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

MeshVertex Vertex(Vector3 p, Vector3 n, float u, float v) { return {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}}; }

// Adds a triangle wound outwards (by the vertices' normals); slivers at the poles are dropped.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 pa = PositionOf(mesh.vertices[a]), pb = PositionOf(mesh.vertices[b]),
                  pc = PositionOf(mesh.vertices[c]);
    // The cross product points to the side from which the corners run counter-clockwise; its
    // length is twice the triangle's area.
    const Vector3 cross = Vector3::Cross(pb - pa, pc - pa);
    if (cross.magnitude() < 1e-9f) return;
    const Vector3 normal = NormalOf(mesh.vertices[a]) + NormalOf(mesh.vertices[b]) + NormalOf(mesh.vertices[c]);
    // If it points against the summed normals the triangle faces inwards, and swapping two corners
    // turns it round.
    if (Vector3::Dot(cross, normal) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow each other round the edge, because the quad is split along the diagonal
// from a to c.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// Makes a grid with one row per profile point. The profile needs at least two points, since v is
// divided by their number less one.
void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // One column more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, so a texture does not run backwards across the seam.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j <= segments; ++j) {
            const float angle = 2.f * engine::Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            Vector3 n{p.normalRadius * c, p.normalY, p.normalRadius * s};
            n = n / n.magnitude();
            mesh.vertices.push_back(Vertex({p.radius * c, p.y, p.radius * s}, n,
                                           static_cast<float>(j) / static_cast<float>(segments),
                                           static_cast<float>(i) / static_cast<float>(profile.size() - 1)));
        }
    }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // With base 0 and 32 segments a row has 33 vertices, so i = 1, j = 2 gives a = 35 and
            // the quad 35, 36, 69, 68.
            const std::uint32_t a = base + i * columns + j;
            AddQuad(mesh, a, a + 1, a + columns + 1, a + columns);
        }
}

// A half sphere of `rings` bands from the equator to a pole, centred at `centreY`.
void AddCap(std::vector<ProfilePoint>& profile, float radius, float centreY, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        // Both caps list their points upwards, the bottom one from pole to equator and the top one
        // from equator to pole, so they can be joined into one profile.
        const int k = top ? i : rings - i;
        const float phi = 0.5f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(rings);
        const float ny = top ? std::sin(phi) : -std::sin(phi);
        profile.push_back({radius * std::cos(phi), centreY + radius * ny, std::cos(phi), ny});
    }
}

// The disc has its own rim vertices, so its flat normal is not shared with a wall, and the sign of
// normalY decides which side faces out.
void Disc(MeshData& mesh, float y, float radius, float normalY, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(Vertex({0, y, 0}, {0, normalY, 0}, 0.5f, 0.5f));
    for (int j = 0; j <= segments; ++j) {
        const float angle = 2.f * engine::Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        mesh.vertices.push_back(Vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, {0, normalY, 0},
                                       0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)));
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
        AddTriangle(mesh, centre, centre + 1 + j, centre + 2 + j);
}

// Each face gets four vertices of its own, 24 in all, so the edges stay sharp. For the +x face, u
// is +y and v is +z, and the first corner is (0.5, -0.5, -0.5).
MeshData Cube() {
    MeshData mesh;
    const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3 n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::fabs(n.y) > 0 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 v = Vector3::Cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            mesh.vertices.push_back(Vertex((n + u * c[0] + v * c[1]) * 0.5f, n, (c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f));
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

// The square is centred on the origin and faces along the normal; size 10 puts its corners at -5
// and 5.
MeshData FlatSquare(float size, Vector3 normal, Vector3 u, Vector3 v) {
    MeshData mesh;
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& c : corners)
        mesh.vertices.push_back(Vertex((u * c[0] + v * c[1]) * size, normal, c[0] + 0.5f, c[1] + 0.5f));
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

}  // namespace

MeshData BuildPrimitiveMesh(engine::PrimitiveType type) {
    constexpr int kSegments = 32;
    constexpr int kRings = 8;
    MeshData mesh;
    switch (type) {
        case engine::PrimitiveType::Cube: return Cube();
        case engine::PrimitiveType::Plane: return FlatSquare(10.f, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
        case engine::PrimitiveType::Quad: return FlatSquare(1.f, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
        case engine::PrimitiveType::Sphere: {
            std::vector<ProfilePoint> profile;
            AddCap(profile, 0.5f, 0.f, false, kRings);
            // Both caps contain the equator, so one copy is dropped: 9 - 1 + 9 = 17 points.
            profile.pop_back();
            AddCap(profile, 0.5f, 0.f, true, kRings);
            Lathe(mesh, profile, kSegments);
            return mesh;
        }
        case engine::PrimitiveType::Capsule: {
            std::vector<ProfilePoint> profile;
            // Here both equators stay, at y = -0.5 and 0.5, and the band between them becomes the
            // straight wall. The whole runs from -1 to 1.
            AddCap(profile, 0.5f, -0.5f, false, kRings);
            AddCap(profile, 0.5f, 0.5f, true, kRings);
            Lathe(mesh, profile, kSegments);
            return mesh;
        }
        case engine::PrimitiveType::Cylinder: {
            Lathe(mesh, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}}, kSegments);
            Disc(mesh, 1.f, 0.5f, 1.f, kSegments);
            Disc(mesh, -1.f, 0.5f, -1.f, kSegments);
            return mesh;
        }
    }
    // Reached only for a value outside the cases above, which gives an empty mesh.
    return mesh;
}

}  // namespace app::desktop
