// Particle effects: a stop holds a burst where it is without hiding it, a play starts it again
// from the beginning, and showing the object again clears a stop.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

TEST(ParticleSystemTest, StopHoldsABurstAndPlayRestartsIt) {
    engine::World world;
    GameObject& object = GameObject::Create("Sparks");
    auto& sparks = object.AddComponent<ParticleSystem>();
    sparks.duration = 0.5f;
    for (int i = 0; i < 12; ++i) world.Step(1 / 60.f);
    sparks.Stop();
    EXPECT_FALSE(sparks.isPlaying());
    const float heldAt = sparks.time();
    for (int i = 0; i < 60; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(sparks.time(), heldAt) << "a stopped effect does not run on";
    EXPECT_TRUE(object.activeSelf()) << "a stopped burst keeps its object shown";

    sparks.Play();
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_EQ(sparks.time(), 0);
    for (int i = 0; i < 40; ++i) world.Step(1 / 60.f);
    EXPECT_FALSE(object.activeSelf()) << "a played burst hides its object when it ends";

    sparks.Stop();
    object.SetActive(true);
    EXPECT_TRUE(sparks.isPlaying()) << "showing the object again restarts it";
}

}  // namespace
