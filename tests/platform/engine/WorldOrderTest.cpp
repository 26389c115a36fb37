/*
 * Checks in which order World::Step calls components. Small components append their names to the
 * shared list `g_updates`, and each test compares the whole list, so a missing, extra or misplaced
 * call fails. The list is global, so a test clears it before the steps it wants to record. The
 * tests cover execution order and ties, changes made in the middle of a step, creation groups, and
 * classes that have no Update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_updates;

class Ordered : public Component {
public:
    Ordered(std::string id, int order) : m_id(std::move(id)), m_order(order) {}
    int ExecutionOrder() const override { return m_order; }
    void Update() override { g_updates.push_back(m_id); }
    // The apostrophe tells a LateUpdate entry from the Update entry of the same component.
    void LateUpdate() override { g_updates.push_back(m_id + "'"); }

private:
    std::string m_id;
    int m_order;
};

struct Added {
    std::string id;
    int order;
    // The first component of a case gets a fresh object whatever this says, since there is no
    // earlier one to share.
    bool ownObject;  // on a fresh object, else on the first one
};

struct OrderCase {
    const char* name;
    std::vector<Added> added;  // in the order they are added
    std::vector<std::string> updates;
};

}  // namespace

TEST(WorldOrderTest, LowerOrdersRunFirstThenTheOrderOfAdding) {
    // The third case adds x1, y0, x2, y1, x3 with orders 1, 0, 1, 0, 1: both y's run first, then
    // the x's, each group as added. Sharing an object makes no difference.
    const std::vector<OrderCase> cases = {
        {"one order runs as added", {{"a", 0, true}, {"b", 0, false}, {"c", 0, true}}, {"a", "b", "c"}},
        {"a lower order added later runs first",
         {{"late", 5, true}, {"early", -5, true}, {"mid", 0, false}},
         {"early", "mid", "late"}},
        {"ties keep adding order inside each order",
         {{"x1", 1, true}, {"y0", 0, true}, {"x2", 1, false}, {"y1", 0, false}, {"x3", 1, true}},
         {"y0", "y1", "x1", "x2", "x3"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        g_updates.clear();
        GameObject* first = nullptr;
        for (const Added& a : c.added) {
            GameObject& target = a.ownObject || !first ? GameObject::Create(a.id) : *first;
            // Set once per case, so later components that share an object all land on the first
            // one.
            if (!first) first = &target;
            target.AddComponent<Ordered>(a.id, a.order);
        }
        world.Step(1 / 60.f);
        std::vector<std::string> late;
        for (const std::string& id : c.updates) late.push_back(id + "'");
        // Every Update comes before the first LateUpdate, and both follow the same order: a, b, c,
        // then a', b', c'.
        std::vector<std::string> expected = c.updates;
        expected.insert(expected.end(), late.begin(), late.end());
        EXPECT_EQ(g_updates, expected);
    }
}

TEST(WorldOrderTest, AComponentBuiltEarlierButAddedLaterRunsWhereItWasAdded) {
    // Factories build a component before it is added; the order is that of adding, not of building.
    World world;
    g_updates.clear();
    // Both components have order 0, so only the moment of adding can decide between them.
    auto built = std::make_unique<Ordered>("built first", 0);
    GameObject::Create("a").AddComponent<Ordered>("added first", 0);
    GameObject::Create("b").AddComponent(std::move(built));
    world.Step(1 / 60.f);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"added first", "built first", "added first'", "built first'"}));
}

namespace {

// Acts on other components from its Update: what a step does with components whose state changes
// while it runs.
class Actor : public Component {
public:
    std::function<void()> act;
    void Update() override {
        g_updates.push_back("actor");
        // The first step runs before a test sets `act`, and calling an empty std::function throws.
        if (act) act();
    }
};

// Logs OnEnable and Start with a suffix and Update as the bare name, so the list shows which calls
// were made as well as their order.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : m_id(std::move(id)) {}
    void OnEnable() override { g_updates.push_back(m_id + ".OnEnable"); }
    void Start() override { g_updates.push_back(m_id + ".Start"); }
    void Update() override { g_updates.push_back(m_id); }

private:
    std::string m_id;
};

}  // namespace

TEST(WorldOrderTest, ChangesDuringAStepReachComponentsLaterInTheOrder) {
    struct ChangeCase {
        const char* name;
        std::function<void(GameObject& host, Recorder& later, Recorder& earlier)> change;
        // A change takes effect in the same step for a component whose turn is still to come. One
        // whose turn has passed gets OnEnable at once but no Update until the next step.
        std::vector<std::string> step;  // the second step's calls
    };
    const std::vector<ChangeCase> cases = {
        {"a later one disabled is skipped",
         [](GameObject&, Recorder& later, Recorder&) { later.SetEnabled(false); },
         {"earlier", "actor"}},
        {"a later one whose object goes inactive is skipped",
         [](GameObject&, Recorder& later, Recorder&) { later.gameObject().SetActive(false); },
         {"earlier", "actor"}},
        {"a later one enabled again runs in the same step",
         [](GameObject&, Recorder& later, Recorder&) {
             later.SetEnabled(false);
             later.SetEnabled(true);
         },
         {"earlier", "actor", "later.OnEnable", "later"}},
        {"an earlier one disabled and enabled again waits for the next step",
         [](GameObject&, Recorder&, Recorder& earlier) {
             earlier.SetEnabled(false);
             earlier.SetEnabled(true);
         },
         {"earlier", "actor", "earlier.OnEnable", "later"}},
        {"one added waits for the next step's Start",
         [](GameObject& host, Recorder&, Recorder&) { host.AddComponent<Recorder>("added"); },
         {"earlier", "actor", "added.OnEnable", "later"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject& host = GameObject::Create("host");
        // Adding them in this order puts `earlier` before the actor and `later` after it; none of
        // them sets an execution order.
        auto& earlier = host.AddComponent<Recorder>("earlier");
        auto& actor = host.AddComponent<Actor>();
        auto& later = GameObject::Create("later").AddComponent<Recorder>("later");
        // This step gets the Start calls over with, so the recorded step shows only what the
        // change causes.
        world.Step(1 / 60.f);
        bool once = true;
        actor.act = [&] {
            // The exchange clears the flag as it reads it, so the change is made once even if the
            // actor is updated again.
            if (std::exchange(once, false)) c.change(host, later, earlier);
        };
        g_updates.clear();
        world.Step(1 / 60.f);
        EXPECT_EQ(g_updates, c.step);
    }
}

TEST(WorldOrderTest, AStartedComponentMadeActiveInsideACreationGroupIsEnabledWhenTheGroupEnds) {
    World world;
    GameObject& object = GameObject::Create("pooled");
    auto& recorder = object.AddComponent<Recorder>("pooled");
    // The component is started here, so the final list must show OnEnable and Update but no second
    // Start.
    world.Step(1 / 60.f);
    object.SetActive(false);
    g_updates.clear();
    world.BeginCreationGroup();
    object.SetActive(true);
    // While the group is open, activating the object must not call OnEnable yet.
    EXPECT_TRUE(g_updates.empty());
    world.EndCreationGroup();
    world.Step(1 / 60.f);
    EXPECT_TRUE(recorder.started());
    EXPECT_EQ(g_updates, (std::vector<std::string>{"pooled.OnEnable", "pooled"}));
}

TEST(WorldOrderTest, AClassWithoutUpdateStaysOutWhileASubclassWithOneRuns) {
    // The call lists learn per class which calls a class lacks; a subclass is a class of its own.
    struct Plain : Component {};
    struct Derived : Plain {
        void Update() override { g_updates.push_back("derived"); }
    };
    World world;
    g_updates.clear();
    GameObject::Create("a").AddComponent<Plain>();
    // Plain goes through a step before any Derived exists, so the world can already have noted
    // that Plain has no Update. If that note also covered subclasses, Derived would never run.
    world.Step(1 / 60.f);
    GameObject::Create("b").AddComponent<Plain>();
    GameObject::Create("c").AddComponent<Derived>();
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    // Derived is present for two steps, so two entries; the Plain components add none.
    EXPECT_EQ(g_updates, (std::vector<std::string>{"derived", "derived"}));
}
