/*
 * Checks the built-in shapes as raw vertex and index data, without a window or a GL context. One
 * test runs six shapes through the same geometric rules: extents, bounding radius, normal length
 * and triangle winding. The other pins down which way the two flat shapes face, which the first
 * would accept either way round.
 */
#ifdef RB_HAS_WINDOW
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/PrimitiveMesh.h"
#include "platform/engine/RenderFrame.h"

using engine::PrimitiveType;
using engine::Vector3;

TEST(PrimitiveMeshTest, EveryShapeHasItsSizeUnitNormalsAndOutwardWinding) {
    struct Case {
        PrimitiveType type;
        Vector3 min, max;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto mesh = app::desktop::BuildPrimitiveMesh(c.type);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The limits start far outside any shape's size, so the first vertex replaces them all.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : mesh.vertices) {
            const Vector3 p{v.position[0], v.position[1], v.position[2]};
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            // The radius must reach the farthest vertex from the origin, about 0.866 for a corner
            // of the unit cube. The small slack absorbs float rounding.
            EXPECT_LE(p.magnitude(), engine::PrimitiveBoundingRadius(c.type) + 1e-4f);
            EXPECT_NEAR((Vector3{v.normal[0], v.normal[1], v.normal[2]}).magnitude(), 1.f, 1e-4f);
        }
        // Comparing both ends of each axis catches a shape that is too small or off centre as well
        // as one that is too large.
        for (float d : {lo.x - c.min.x, lo.y - c.min.y, lo.z - c.min.z, hi.x - c.max.x, hi.y - c.max.y, hi.z - c.max.z})
            EXPECT_NEAR(d, 0.f, 1e-4f);
        int inward = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& e = mesh.vertices[mesh.indices[i + 2]];
            const Vector3 pa{a.position[0], a.position[1], a.position[2]};
            const Vector3 cross = Vector3::Cross(Vector3{b.position[0], b.position[1], b.position[2]} - pa,
                                                 Vector3{e.position[0], e.position[1], e.position[2]} - pa);
            // The cross product of two edges must point the same way as the first corner's normal.
            // A product of zero counts as a failure too, so triangles without area are caught.
            if (Vector3::Dot(cross, Vector3{a.normal[0], a.normal[1], a.normal[2]}) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(PrimitiveMeshTest, TheQuadFacesACameraLookingAlongZAndThePlaneFacesUp) {
    const auto quad = app::desktop::BuildPrimitiveMesh(PrimitiveType::Quad);
    // A camera looking along +z sees surfaces whose normals point back at it, towards -z.
    EXPECT_EQ(quad.vertices[0].normal[2], -1.f);
    const auto plane = app::desktop::BuildPrimitiveMesh(PrimitiveType::Plane);
    EXPECT_EQ(plane.vertices[0].normal[1], 1.f);
}
#endif
