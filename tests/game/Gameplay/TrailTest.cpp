/*
 * Moves an object through a stepped world and checks the mesh its trail builds, then checks a
 * separate image effect. Each move sets the position and runs a sixtieth of a second, so the
 * number of moves sets the ages of the points as well as where they can be laid. The tests compare
 * the trail's list of points, newest first, with the vertices, triangles, texture coordinates and
 * colours of its mesh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Gameplay/cTrail.h"
#include "game/Misc/cCustomImageEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

// The world is declared first because members are built in order: it has to exist before the
// runner is created.
struct TrailTest : ::testing::Test {
    engine::World world;
    engine::GameObject& runner = engine::GameObject::Create("Runner");
    cTrail& trail = runner.AddComponent<cTrail>();

    void MoveTo(float z) {
        // The position is set before the step, so that the trail's update sees it in the same
        // frame.
        runner.transform().SetPosition({0, 0, z});
        world.Step(1.f / 60.f);
    }
};

TEST_F(TrailTest, DrawsThroughTheObjectsRendererAndStaysEmptyBelowTwoPoints) {
    auto* renderer = runner.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->dynamicMesh, trail.mesh());
    MoveTo(0);
    EXPECT_EQ(trail.sections.size(), 1u);
    EXPECT_TRUE(trail.mesh()->vertices().empty());
    EXPECT_TRUE(trail.mesh()->triangles().empty());
    MoveTo(0.05f);  // within the minimum distance: no new point
    EXPECT_EQ(trail.sections.size(), 1u);
    EXPECT_TRUE(trail.mesh()->vertices().empty());
}

TEST_F(TrailTest, TwoVerticesAPointInLocalSpaceWithStripTriangles) {
    for (float z : {0.f, 1.f, 2.f}) MoveTo(z);
    const engine::Mesh& mesh = *trail.mesh();
    ASSERT_EQ(trail.sections.size(), 3u);
    ASSERT_EQ(mesh.vertices().size(), 6u);
    // Newest first, in the runner's space (it stands at z = 2).
    const std::vector<engine::Vector3> vertices = {{0, 0, 0}, {0, 2, 0}, {0, 0, -1}, {0, 2, -1}, {0, 0, -2}, {0, 2, -2}};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_NEAR(mesh.vertices()[i].y, vertices[i].y, 1e-5f) << i;
        EXPECT_NEAR(mesh.vertices()[i].z, vertices[i].z, 1e-5f) << i;
    }
    // Three points give two quads: 0 1 2 and 2 1 3 join the newer pair of points, and the same
    // pattern raised by two joins the older pair.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}));
    // u: 0 for the newest, then the age over the lifetime.
    const float age = engine::Time::time() - trail.sections[2].time;
    EXPECT_EQ(mesh.uv()[0].x, 0);
    EXPECT_EQ(mesh.uv()[1].y, 1);
    EXPECT_NEAR(mesh.uv()[4].x, age / 2, 1e-5f);
    EXPECT_EQ(mesh.colors()[0], engine::Color::white());
    EXPECT_NEAR(mesh.colors()[5].a, 1 - age / 2, 1e-5f) << "fading towards the end colour";
}

TEST_F(TrailTest, AStillTrailKeepsEachPointUntilItIsTwoSecondsOldThenDisappears) {
    for (float z : {0.f, 1.f, 2.f, 3.f}) MoveTo(z);
    const float oldest = trail.sections.back().time, newest = trail.sections.front().time;
    int frames = 0;
    // The condition looks one frame ahead, so the loop ends just before the oldest point expires.
    // That point is already three frames old, so about 116 of the 120 frames in two seconds are
    // left to run.
    while (engine::Time::time() + 1.f / 60.f < oldest + 2.f - 1e-3f) {
        MoveTo(3);
        ++frames;
    }
    EXPECT_EQ(trail.sections.size(), 4u) << "no point is dropped before it is 2 s old";
    EXPECT_GT(frames, 100);
    while (engine::Time::time() <= newest + 2.f + 1.f / 60.f) MoveTo(3);
    EXPECT_EQ(trail.sections.size(), 1u) << "only the point laid afresh where it stands";
    EXPECT_TRUE(trail.mesh()->vertices().empty());
    trail.Clear();
    EXPECT_TRUE(trail.sections.empty());
}

TEST_F(TrailTest, AFlatTrailRunsAlongTheRightAndIsOffset) {
    trail.faceUpwards = true;
    trail.height = 1;
    MoveTo(0);
    MoveTo(1);
    const engine::Mesh& mesh = *trail.mesh();
    ASSERT_EQ(mesh.vertices().size(), 4u);
    // The two edges lie one height apart along x, from -0.08 to 0.92, as both are shifted by
    // -0.08.
    EXPECT_NEAR(mesh.vertices()[0].x, -0.08f, 1e-5f);
    EXPECT_NEAR(mesh.vertices()[1].x, 0.92f, 1e-5f);
    EXPECT_NEAR(mesh.vertices()[1].y, 0, 1e-5f);
}

TEST(CustomImageEffectTest, CopiesThroughItsMaterialOnlyWhenItHasOne) {
    engine::World world;
    auto& effect = engine::GameObject::Create("Camera").AddComponent<cCustomImageEffect>();
    const engine::RenderImage source(100, 200);
    engine::RenderImage untouched(100, 200);
    effect.OnRenderImage(source, untouched);
    EXPECT_FALSE(untouched.written());

    effect.m_EffectMaterial = engine::Material::Create("Effect", engine::Color::white());
    // A fresh image, so its written flag can come from this call alone.
    engine::RenderImage destination(100, 200);
    effect.OnRenderImage(source, destination);
    EXPECT_TRUE(destination.written());
    EXPECT_EQ(destination.material(), effect.m_EffectMaterial);
}

}  // namespace
