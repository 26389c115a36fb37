/*
 * Exercises object pools in a small world that holds two of them, one for gems and one for field
 * tiles. The fixture registers a template for each, then fills in the pool settings inside a
 * creation group, so that the idle objects can be built when the component wakes. The tests take
 * objects with Pop and hand them back with Push, then compare idle counts, active flags, local
 * positions and the world's object count. The last test uses only static helpers on a hierarchy of
 * its own.
 */
#include <gtest/gtest.h>

#include "game/Managers/cObjectPooling.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

namespace {

struct PoolingFixture : ::testing::Test {
    engine::World world;
    cObjectPooling* pooling = nullptr;

    PoolingFixture() {
        engine::Templates::Register("Test/Gem", [](engine::GameObject& root) {
            root.SetTag("Gem");
            // The child makes each gem two objects, which the object counts in the reserve test
            // depend on.
            engine::GameObject::Create("Sparkle", &root.transform());
        });
        engine::Templates::Register("Test/Tile", [](engine::GameObject& root) { root.SetTag("Tile"); });
        world.BeginCreationGroup();  // the pools are set before the component wakes, as in a scene
        auto& object = engine::GameObject::Create("Pools");
        pooling = &object.AddComponent<cObjectPooling>();
        pooling->m_Pools.resize(2);
        pooling->m_Pools[0].m_Type = eObjectTypes::GEM;
        pooling->m_Pools[0].m_Pool.m_Prefab = "Test/Gem";
        pooling->m_Pools[0].m_Pool.m_nPoolCount = 2;
        // The offset is expected on the pool's parent, not on the pooled objects, which idle at a
        // local y of -10.
        pooling->m_Pools[0].m_Pool.m_YOffset = 0.5f;
        pooling->m_Pools[1].m_Type = eObjectTypes::FIELD;
        pooling->m_Pools[1].m_Pool.m_Prefab = "Test/Tile";
        pooling->m_Pools[1].m_Pool.m_nPoolCount = 1;
        world.EndCreationGroup();
    }
};

}  // namespace

TEST_F(PoolingFixture, PoolsAreBuiltIdleUnderParentsNamedAfterTheirType) {
    EXPECT_EQ(pooling->IdleCount(eObjectTypes::GEM), 2);
    cObjectPool* gems = pooling->PoolOf(eObjectTypes::GEM);
    ASSERT_NE(gems->Parent(), nullptr);
    EXPECT_EQ(gems->Parent()->name(), "GEM");
    EXPECT_EQ(gems->Parent()->transform().localPosition, (engine::Vector3{0, 0.5f, 0}));
    for (engine::Transform* child : gems->Parent()->transform().children()) {
        EXPECT_FALSE(child->gameObject().activeSelf());
        EXPECT_EQ(child->localPosition, (engine::Vector3{0, -10, 0}));
    }
}

TEST_F(PoolingFixture, PoppingNeverFailsAndPushingDeactivatesAtOnce) {
    engine::Transform* a = pooling->Pop(eObjectTypes::GEM);
    engine::Transform* b = pooling->Pop(eObjectTypes::GEM);
    engine::Transform* c = pooling->Pop(eObjectTypes::GEM);  // the pool ran dry: a new one
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(c->gameObject().tag(), "Gem");
    EXPECT_EQ(pooling->IdleCount(eObjectTypes::GEM), 0);

    // Moved away first, so the check below proves that Push puts the object back at its idle
    // position.
    c->localPosition = {1, 0, 40};
    pooling->Push(*c, eObjectTypes::GEM);
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_EQ(c->localPosition, (engine::Vector3{0, -10, 0}));
    pooling->Push(*a, eObjectTypes::GEM);
    pooling->Push(*b, eObjectTypes::GEM);
    EXPECT_EQ(pooling->IdleCount(eObjectTypes::GEM), 3);  // it grew to the most ever out at once
    // The pool works as a stack: a went in before b, so b comes out first.
    EXPECT_EQ(pooling->Pop(eObjectTypes::GEM), b);        // last pushed on top
}

// Reserving makes only what is missing, idle; what is then popped up to that count is reused.
TEST_F(PoolingFixture, ReservedObjectsWaitIdleAndAreReusedWithoutMakingMore) {
    cObjectPool* gems = pooling->PoolOf(eObjectTypes::GEM);
    engine::Transform* out = gems->Pop();
    // Counted after the pop, so the gem that is out is already included and only what Reserve
    // makes can change the number.
    const std::size_t made = world.objectCount();
    gems->Reserve(4);
    EXPECT_EQ(gems->IdleCount(), 4);
    // One of the two gems is still idle, so reaching four takes three more: 3 * 2 = 6 objects.
    EXPECT_EQ(world.objectCount(), made + 3 * 2);  // three gems of two objects each
    for (engine::Transform* child : gems->Parent()->transform().children())
        EXPECT_EQ(child->gameObject().activeSelf(), child == out);
    // Four are idle already, so a smaller request neither makes nor removes anything.
    gems->Reserve(2);
    EXPECT_EQ(world.objectCount(), made + 6);
    for (int i = 0; i < 4; ++i) gems->Pop();
    EXPECT_EQ(world.objectCount(), made + 6);
    EXPECT_EQ(gems->IdleCount(), 0);
}

TEST_F(PoolingFixture, ATypeWithoutAPoolLogsAndFailsSoftly) {
    testing_support::LogCapture log;
    EXPECT_EQ(pooling->Pop(eObjectTypes::CHARGER), nullptr);
    engine::Transform* gem = pooling->Pop(eObjectTypes::GEM);
    pooling->Push(*gem, eObjectTypes::STAR);
    // A push to a type without a pool leaves the object as it was, so it is still active and still
    // the caller's to deal with.
    EXPECT_TRUE(gem->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("No object pool of type CHARGER"));
    EXPECT_TRUE(log.Contains("No object pool of type STAR"));
}

TEST_F(PoolingFixture, ANewTemplateReplacesTheIdleObjectsOnly) {
    engine::Transform* out = pooling->Pop(eObjectTypes::FIELD);
    // The pool's only tile is out at this point, so all three idle objects counted below come from
    // the new template.
    pooling->PoolOf(eObjectTypes::FIELD)->SetPrefab("Test/Gem", 3);
    world.Step(1 / 60.f);
    EXPECT_EQ(pooling->IdleCount(eObjectTypes::FIELD), 3);
    EXPECT_EQ(out->gameObject().tag(), "Tile");  // still on the field, untouched
    engine::Transform* fresh = pooling->Pop(eObjectTypes::FIELD);
    EXPECT_EQ(fresh->gameObject().tag(), "Gem");
}

TEST_F(PoolingFixture, ChildrenAreFoundDirectFirstThenDepthFirst) {
    auto& root = engine::GameObject::Create("Model");
    auto& spine = engine::GameObject::Create("spine", &root.transform());
    auto& deep = engine::GameObject::Create("ball_bone", &spine.transform());
    auto& direct = engine::GameObject::Create("ball_bone", &root.transform());
    // The bone under spine was created first and a plain depth-first walk would meet it first, so
    // this shows that direct children are checked before going deeper.
    EXPECT_EQ(cObjectPool::FindTransformChild(root.transform(), "ball_bone"), &direct.transform());
    EXPECT_EQ(cObjectPool::FindTransformChild(spine.transform(), "ball_bone"), &deep.transform());
    EXPECT_EQ(cObjectPool::FindTransformChild(root.transform(), "none"), nullptr);

    cObjectPool::SetObjectsLayer(root, "UI");
    // This bone is a grandchild of the root, so the layer has to reach the whole hierarchy and not
    // just the direct children.
    EXPECT_EQ(deep.layer(), 5);
    EXPECT_EQ(root.layer(), 5);
}
