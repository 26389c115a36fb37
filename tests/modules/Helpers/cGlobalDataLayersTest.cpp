/*
 * Checks two helpers against a live engine world: one sets a layer on an object and its
 * descendants, the other keeps its object alive when a new scene replaces the old. Each test makes
 * its own World before it creates objects or loads scenes.
 */
#include <gtest/gtest.h>

#include "modules/Helpers/cDontDestroyOnLoad.h"
#include "modules/Helpers/cGlobalData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace {

TEST(cGlobalDataLayers, SetsTheLayerOnTheWholeTreeDepthFirst) {
    engine::World world;
    EXPECT_EQ(cGlobalData::Layer_UI(), engine::LayerMask::NameToLayer("UI"));
    auto& root = engine::GameObject::Create("figure");
    auto& body = engine::GameObject::Create("body", &root.transform());
    auto& head = engine::GameObject::Create("head", &body.transform());
    auto& shadow = engine::GameObject::Create("shadow", &root.transform());
    // Lies outside the tree of root, so its layer must still be 0 after the call.
    auto& other = engine::GameObject::Create("other");
    cGlobalData::SetLayerRecursively(&root.transform(), cGlobalData::Layer_UI());
    for (engine::GameObject* o : {&root, &body, &head, &shadow})
        EXPECT_EQ(o->layer(), cGlobalData::Layer_UI()) << o->name();
    EXPECT_EQ(other.layer(), 0);
    // A null transform must be accepted and do nothing.
    cGlobalData::SetLayerRecursively(nullptr, 3);
}

TEST(cDontDestroyOnLoad, KeepsItsObjectAcrossASceneChange) {
    engine::World world;
    engine::SceneManager::RegisterScene("First", [](engine::Scene& scene) {
        scene.CreateObject("Music").AddComponent<cDontDestroyOnLoad>();
        scene.CreateObject("Level");
    });
    engine::SceneManager::RegisterScene("Second", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("First");
    // Without this check, a scene that never created Music would make the later result misleading.
    ASSERT_NE(engine::GameObject::Find("Music"), nullptr);
    engine::SceneManager::LoadScene("Second");
    // One frame runs after the load before the survivors are looked up; Level serves as the
    // counterpart that must be gone.
    world.Step(1 / 60.f);
    EXPECT_NE(engine::GameObject::Find("Music"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Level"), nullptr);
}

}  // namespace
