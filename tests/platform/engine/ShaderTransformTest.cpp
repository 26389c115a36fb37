// Shader property ids and global floats, and a transform's world-to-local matrix and turn about its
// own axis.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Shader.h"
#include "platform/engine/World.h"

namespace {

// A value set by id must be readable by name and the other way round, so both routes have to reach
// the same stored property.
TEST(ShaderTest, IdsAreStablePerNameAndMaterialsSetFloatsByThem) {
    const int time = engine::Shader::PropertyToID("_MaterialTime");
    EXPECT_EQ(engine::Shader::PropertyToID("_MaterialTime"), time);
    EXPECT_NE(engine::Shader::PropertyToID("_Wave"), time);
    EXPECT_EQ(engine::Shader::PropertyName(time), "_MaterialTime");
    EXPECT_EQ(engine::Shader::PropertyName(0), "");
    engine::Material material;
    material.SetFloat(time, 0.25f);
    EXPECT_EQ(material.GetFloat("_MaterialTime"), 0.25f);
    EXPECT_EQ(material.GetFloat(time), 0.25f);

    // A global float shows through every material that does not set the property itself.
    engine::Shader::SetGlobalFloat("_Wave", 0.5f);
    // The material has set only _MaterialTime so far, so _Wave falls back to the global 0.5. Once
    // the material sets 0.1 itself, its own value wins.
    EXPECT_EQ(material.GetFloat("_Wave"), 0.5f);
    material.SetFloat("_Wave", 0.1f);
    EXPECT_EQ(material.GetFloat("_Wave"), 0.1f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_Unset"), 0);
}

TEST(TransformTest, WorldToLocalUndoesTheChainAndRotateSelfTurnsAboutTheLocalAxis) {
    engine::World world;
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    parent.transform().localPosition = {1, 2, 3};
    parent.transform().localRotation = engine::Quaternion::Euler(0, 90, 0);
    parent.transform().localScale = {2, 2, 2};
    engine::GameObject& child = engine::GameObject::Create("Child", &parent.transform());
    // The parent's scale doubles this offset, so the child's origin lies at (1, 4, 3) in the
    // world. A matrix that left out the parent's scale, turn or position would disagree with
    // InverseTransformPoint below.
    child.transform().localPosition = {0, 1, 0};
    const engine::Vector3 points[] = {{0, 0, 0}, {5, -1, 2}, {-3, 4, 7}};
    for (engine::Vector3 p : points) {
        const engine::Vector3 local = child.transform().worldToLocalMatrix().MultiplyPoint3x4(p);
        const engine::Vector3 expected = child.transform().InverseTransformPoint(p);
        EXPECT_NEAR(local.x, expected.x, 1e-4f);
        EXPECT_NEAR(local.y, expected.y, 1e-4f);
        EXPECT_NEAR(local.z, expected.z, 1e-4f);
    }

    // The parent's quarter turn about y has pointed the child's forward along world +x. Turning
    // about that local axis leaves it in place, whereas a turn about world z would swing it
    // towards y and bring forward.x to 0.
    child.transform().RotateSelf(engine::Vector3::forward(), 90);
    const engine::Vector3 forward = child.transform().forward(), up = child.transform().up();
    EXPECT_NEAR(forward.x, 1, 1e-4f) << "the forward axis (the parent's +x) stays";
    // Up moves from world y onto the z axis. The absolute value accepts either direction of turn.
    EXPECT_NEAR(std::abs(up.z), 1, 1e-4f);
}

}  // namespace
