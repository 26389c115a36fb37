/*
 * Pins down when component callbacks run, in what order, and what happens to objects when they are
 * destroyed or their scene is replaced. Recorder components append their callbacks to one shared
 * list, and the tests compare that list before and after stepping the world. World::Step advances
 * a single frame and World::Run several, so work put off to a frame shows up only after one of
 * them. The rest covers scene loading and the clock in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// One list serves all recorders, since the order of calls between different objects is part of
// what is tested.
std::vector<std::string> g_calls;

// Logs each callback as "id.Callback". The id tells recorders apart, and the order feeds
// ExecutionOrder, where lower numbers run first.
class Recorder : public Component {
public:
    explicit Recorder(std::string id = "r", int order = 0) : m_id(std::move(id)), m_order(order) {}
    int ExecutionOrder() const override { return m_order; }
    void Awake() override { g_calls.push_back(m_id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_id + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_id + ".Start"); }
    void Update() override { g_calls.push_back(m_id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_id + ".OnDestroy"); }

private:
    std::string m_id;
    int m_order;
};

// Fails in the middle of a frame, to show that one component's exception does not stop the others.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

struct LifecycleTest : ::testing::Test {
    // The list is global and outlives a test, so entries from an earlier one would otherwise
    // appear in this one's comparisons.
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& go = GameObject::Create("a");
    go.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, while Start waits for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtItsFirstActivation) {
    auto& go = GameObject::Create("a");
    // Deactivating has to come before AddComponent, because on an active object the component
    // would wake at once.
    go.SetActive(false);
    go.AddComponent<Recorder>("a");
    world.Step(1 / 60.f);
    EXPECT_TRUE(g_calls.empty());
    go.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    // Activating again repeats OnEnable but not Awake, which runs once in a component's life.
    EXPECT_EQ(g_calls.back(), "a.OnEnable");
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Awake"), 1);
}

TEST_F(LifecycleTest, ChildOfInactiveParentWakesWhenTheParentActivates) {
    auto& parent = GameObject::Create("p");
    parent.SetActive(false);
    // The child is active itself. The inactive parent alone holds back its callbacks.
    auto& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(g_calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrderWithinAScene) {
    // The objects are created in an order that differs from their execution order. "late" is
    // created first yet wakes last, so waking has to wait until the whole builder has run.
    SceneManager::RegisterScene("ordered", [](Scene& s) {
        s.CreateObject("late").AddComponent<Recorder>("late", 100);
        s.CreateObject("first").AddComponent<Recorder>("first", -50);
        s.CreateObject("x").AddComponent<Recorder>("x", 0);
        s.CreateObject("y").AddComponent<Recorder>("y", 0);
    });
    SceneManager::LoadScene("ordered");
    // Awake and OnEnable run as a pair for one component before the next one wakes. The order is
    // -50, 0, 0, 100, and the tie between x and y goes to the one created first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Awake", "first.OnEnable", "x.Awake", "x.OnEnable", "y.Awake",
                                                 "y.OnEnable", "late.Awake", "late.OnEnable"}));
    g_calls.clear();
    world.Step(1 / 60.f);
    // The first four calls of the frame are all Starts, so no component updates before the others
    // have started.
    const std::vector<std::string> starts(g_calls.begin(), g_calls.begin() + 4);
    EXPECT_EQ(starts, (std::vector<std::string>{"first.Start", "x.Start", "y.Start", "late.Start"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButStillAwakes) {
    auto& go = GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>("a");
    r.SetEnabled(false);
    world.Step(1 / 60.f);
    // The component was enabled when added, so it woke first. Disabling it before its first frame
    // also holds back Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesReferences) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    Ref<Recorder> ref = child.AddComponent<Recorder>("c");
    Ref<GameObject> parentRef = parent;
    // A full frame first gets Start out of the way, so the list cleared next will hold just the
    // calls of the frame that destroys.
    world.Step(1 / 60.f);
    g_calls.clear();
    Destroy(parent);
    // Destroy only marks the object. Until the frame ends references still resolve and no teardown
    // callback has run.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(g_calls.empty());
    world.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(parentRef);
    // The child was not destroyed by name but went with its parent, and its Ref reads as null
    // instead of dangling.
    EXPECT_EQ(ref.get(), nullptr);
    // The component still ran this frame, then was torn down.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAChildItsParentAndAComponentInOneFrameTearsEachDownOnce) {
    auto& parent = GameObject::Create("p");
    auto& child = GameObject::Create("c", &parent.transform());
    auto& r = child.AddComponent<Recorder>("c");
    g_calls.clear();
    // The recorder is now due for teardown by three routes: through its parent, through its own
    // object and directly. OnDestroy must still run once.
    Destroy(parent);
    Destroy(child);  // already going with its parent
    Destroy(r);
    world.Step(1 / 60.f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, AnExceptionIsLoggedWithTheObjectAndTheFrameGoesOn) {
    // The capture has to exist before the frame that throws.
    testing_support::LogCapture log;
    GameObject::Create("bad").AddComponent<Thrower>();
    GameObject::Create("good").AddComponent<Recorder>("good");
    world.Step(1 / 60.f);
    EXPECT_TRUE(log.Contains("boom"));
    // LateUpdate belongs to a later phase than the throwing Update, so seeing it shows that the
    // frame ran on past the failure.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "good.LateUpdate"), g_calls.end());
}

TEST_F(LifecycleTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoadObjects) {
    SceneManager::RegisterScene("one", [](Scene& s) { s.CreateObject("inOne"); });
    SceneManager::RegisterScene("two", [](Scene& s) { s.CreateObject("inTwo"); });
    SceneManager::LoadScene("one");
    // Created while "one" is loaded, this object would go with that scene if it were not marked to
    // stay.
    auto& keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("two");
    // No frame is stepped after the second load, so the old scene's objects must be gone as soon
    // as LoadScene returns.
    EXPECT_EQ(GameObject::Find("inOne"), nullptr);
    EXPECT_NE(GameObject::Find("inTwo"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::RegisterScene("main", [](Scene& s) { s.CreateObject("mainObject"); });
    auto op = SceneManager::LoadSceneAsync("main", LoadSceneMode::Additive);
    op->allowSceneActivation = false;
    // Five frames are more than the load needs, so progress standing at 0.9 means that it is held
    // back, not slow.
    world.Run(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("mainObject"), nullptr);
    // Allowing activation does nothing by itself. The next frame creates the objects and completes
    // the operation.
    op->allowSceneActivation = true;
    world.Step(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("mainObject"), nullptr);
    auto unload = SceneManager::UnloadSceneAsync("main");
    world.Step(1 / 60.f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("mainObject"), nullptr);
}

TEST_F(LifecycleTest, ScaledTimeStopsAtZeroScaleWhileUnscaledTimeRuns) {
    world.Run(60);
    Time::SetTimeScale(0);
    world.Run(60);
    // Each run is 60 frames of 1/60 second. The second run adds a second to unscaled time alone,
    // while the frame count takes in both runs.
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
    EXPECT_EQ(Time::frameCount(), 120);
}

}  // namespace
