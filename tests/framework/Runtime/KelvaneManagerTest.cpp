/*
 * Drives the framework root through simulated frames and checks what it does when it wakes, starts
 * and polls. The fixture supplies the world and a filled config; CreateRoot wakes a root, and
 * stepping the world then starts it and runs later work. Start-up components and deferred actions
 * go through static calls, so they can be queued before any root exists, and the order of
 * queueing, CreateRoot and the first step decides each outcome. Two tests need no root: they check
 * how settings pairs are inflated and how the config text is parsed.
 */
#include <gtest/gtest.h>

#include "framework/Runtime/KelvaneConfig.h"
#include "framework/Runtime/KelvaneManager.h"
#include "framework/Settings/ManagedSettings.h"
#include "platform/android/DesktopActivity.h"
#include "platform/android/DesktopSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

using engine::NetworkReachability;
using Kelvane::Base::Runtime::KelvaneConfig;
using Kelvane::Base::Runtime::KelvaneManager;
using Kelvane::Base::Settings::ManagedSettings;

namespace {

class ServiceA : public engine::Component {};
class ServiceB : public engine::Component {};
// A service that queues another one when it wakes, as a start-up service may.
class Queuing : public engine::Component {
public:
    // This runs while the root is still working through its queue, so the call comes neither
    // before the start nor after it.
    void Awake() override { KelvaneManager::AddComponentOnStart<ServiceB>("Late"); }
};
class Failing : public engine::Component {
public:
    // Throwing from the constructor means the component never exists, so the failure hits the root
    // in the middle of its start.
    Failing() { throw std::runtime_error("cannot build"); }
};

struct KelvaneManagerTest : ::testing::Test {
    engine::World world;
    KelvaneConfig config;
    void SetUp() override {
        config.appIdentifier = "com.vurn.runningback";
        config.p4Version = 42;
        config.buildVersion = "1.2.3";
        config.buildYear = "2026";
        // Keys and values alternate in one flat list. The second value is in lower case on
        // purpose, because only the exact text "True" counts as true.
        config.settings = {"fbinit.call", "True", "fbinit.enablealae", "true"};
        engine::Application::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        android::DesktopSystem::Install();
    }
    KelvaneManager& CreateRoot() {
        auto& root = engine::GameObject::Create("KelvaneManager");
        // The object is inactive while it is put together, so the manager doesn't wake before its
        // config is set. Activating it earlier would make it wake without a config.
        root.SetActive(false);
        auto& manager = root.AddComponent<KelvaneManager>();
        manager.config = &config;
        root.SetActive(true);
        return manager;
    }
};

TEST_F(KelvaneManagerTest, PublishesTheBuildIdentityAndSettingsWhenCreated) {
    auto& activity = android::DesktopActivity::Current();
    // No frame is stepped in this test: the identity and settings must be readable as soon as the
    // root is awake, before it starts.
    CreateRoot();
    EXPECT_EQ(KelvaneManager::AppIdentifier(), "com.vurn.runningback");
    EXPECT_EQ(KelvaneManager::P4Version(), 42);
    EXPECT_EQ(KelvaneManager::BuildVersion(), "1.2.3");
    EXPECT_EQ(KelvaneManager::BuildYear(), "2026");
    EXPECT_TRUE(ManagedSettings::IsTrue(KelvaneManager::Settings(), "fbinit.call"));
    EXPECT_FALSE(ManagedSettings::IsTrue(KelvaneManager::Settings(), "fbinit.enablealae"));     // lower-case true
    EXPECT_FALSE(ManagedSettings::IsTrue(KelvaneManager::Settings(), "fbinit.beforePrivacy"));  // absent
    EXPECT_EQ(std::count(activity.calls().begin(), activity.calls().end(), "awake"), 1);
}

TEST(ManagedSettingsTest, InflatesPairsWithLaterKeysWinningAndAnUnpairedTailIgnored) {
    using Map = std::map<std::string, std::string>;
    // The key "b" has no value after it, so it is dropped rather than stored with an empty one.
    EXPECT_EQ(ManagedSettings::Inflate({"a", "1", "b"}), (Map{{"a", "1"}}));
    EXPECT_EQ(ManagedSettings::Inflate({"a", "1", "a", "2"}), (Map{{"a", "2"}}));
    EXPECT_EQ(ManagedSettings::Inflate({}), Map{});
    // The match is exact: other case, other words for true and even a trailing space all give
    // false.
    for (const char* text : {"true", "1", "yes", "TRUE", "True "})
        EXPECT_FALSE(ManagedSettings::IsTrue({{"k", text}}, "k")) << text;
    EXPECT_TRUE(ManagedSettings::IsTrue({{"k", "True"}}, "k"));
}

TEST_F(KelvaneManagerTest, CreatesQueuedComponentsOnChildObjectsAtStartThenClosesTheQueue) {
    // Equal names are not merged: each named entry gets its own child, in queue order. The entry
    // without a name goes on the root itself, so three entries give two children.
    KelvaneManager::AddComponentOnStart<ServiceA>("PrivacyHelper");
    KelvaneManager::AddComponentOnStart<ServiceB>("PrivacyHelper");
    KelvaneManager::AddComponentOnStart<ServiceB>(std::nullopt);
    auto& root = CreateRoot();
    EXPECT_EQ(root.transform().childCount(), 0);  // nothing before the root starts
    world.Step(1 / 60.f);
    ASSERT_EQ(root.transform().childCount(), 2);
    auto& first = root.transform().GetChild(0).gameObject();
    auto& second = root.transform().GetChild(1).gameObject();
    EXPECT_EQ(first.name(), "PrivacyHelper");
    EXPECT_EQ(second.name(), "PrivacyHelper");
    EXPECT_NE(first.GetComponent<ServiceA>(), nullptr);
    EXPECT_NE(second.GetComponent<ServiceB>(), nullptr);
    EXPECT_NE(root.gameObject().GetComponent<ServiceB>(), nullptr);
    // The exception is caught by hand because its text is checked too. FAIL returns from the test
    // instead of throwing, so the handler below can't swallow it.
    try {
        KelvaneManager::AddComponentOnStart<ServiceA>("Late");
        FAIL() << "queueing after the start was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "KelvaneManager has already started");
    }
}

TEST_F(KelvaneManagerTest, AComponentQueuedWhileTheRootStartsIsMadeInTheSamePass) {
    testing_support::LogCapture log;
    // "First" becomes child 0, and its Awake queues "Late", which must become child 1 in the same
    // frame. The root therefore has to take in entries added while it goes through the queue.
    KelvaneManager::AddComponentOnStart<Queuing>("First");
    auto& root = CreateRoot();
    world.Step(1 / 60.f);
    ASSERT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().GetChild(1).gameObject().name(), "Late");
    EXPECT_NE(root.transform().GetChild(1).gameObject().GetComponent<ServiceB>(), nullptr);
    // Queueing during the start is accepted but logged; once the pass is over, the same call
    // throws.
    EXPECT_TRUE(log.Contains("queued while the root starts"));
    EXPECT_THROW(KelvaneManager::AddComponentOnStart<ServiceA>("After"), std::logic_error);
}

TEST_F(KelvaneManagerTest, ASecondRootFindsTheQueueClosedAndSaysSo) {
    testing_support::LogCapture log;
    KelvaneManager::AddComponentOnStart<ServiceA>("PrivacyHelper");
    auto& first = CreateRoot();
    world.Step(1 / 60.f);
    // The first root has already used and closed the queue, so this one only logs and stays
    // without children.
    auto& second = CreateRoot();
    world.Step(1 / 60.f);
    EXPECT_EQ(first.transform().childCount(), 1);
    EXPECT_EQ(second.transform().childCount(), 0);
    EXPECT_TRUE(log.Contains("a second framework root adds no start-up components"));
}

TEST_F(KelvaneManagerTest, AFailingQueuedComponentStillClosesTheQueueAndSkipsThePoll) {
    testing_support::LogCapture log;
    KelvaneManager::AddComponentOnStart<Failing>("Broken");
    auto& root = CreateRoot();
    world.Step(1 / 60.f);
    // The error is logged and doesn't escape from the step, yet the queue still closes and the
    // reachability poll is not scheduled.
    EXPECT_TRUE(log.Contains("cannot build"));
    EXPECT_THROW(KelvaneManager::AddComponentOnStart<ServiceA>("Late"), std::logic_error);
    EXPECT_FALSE(root.IsInvoking("PollReachability"));
}

TEST_F(KelvaneManagerTest, PollsReachabilityEveryThreeSecondsAndReportsOnlyChanges) {
    std::vector<std::pair<NetworkReachability, bool>> raised;
    KelvaneManager::PolledReachabilityChanged.Add(
        [&](NetworkReachability r, bool was) { raised.emplace_back(r, was); });
    CreateRoot();
    world.Run(179);  // the start happens in frame 1; the first poll is 3 s later
    EXPECT_TRUE(raised.empty());
    // At 60 frames a second, 3 s are 180 frames. With the start in frame 1 the poll is due in
    // frame 181, so 179 frames fall just short and two more reach it.
    world.Run(2);
    ASSERT_EQ(raised.size(), 1u);
    // The first poll raises the event even though the network hasn't changed since SetUp. The flag
    // follows the new value, true here and false for NotReachable below, not the value before.
    EXPECT_EQ(raised[0], std::make_pair(NetworkReachability::ReachableViaLocalAreaNetwork, true));
    // These 360 frames cover two more polls, which find the same value and raise nothing.
    world.Run(360);
    EXPECT_EQ(raised.size(), 1u);
    engine::Application::OverrideReachability(NetworkReachability::NotReachable);
    // One full interval holds a poll wherever the last one fell, so the change must have been seen
    // by its end.
    world.Run(180);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], std::make_pair(NetworkReachability::NotReachable, false));
    EXPECT_EQ(KelvaneManager::PolledReachability(), NetworkReachability::NotReachable);
}

TEST_F(KelvaneManagerTest, DeferredActionsRunOneFrameLaterInOrderAndAFailureStopsNone) {
    std::vector<std::string> ran;
    // An action queued before there is a root is kept and runs in the first frame after the root
    // is created.
    KelvaneManager::DoLater([&] { ran.push_back("before root"); });
    CreateRoot();
    EXPECT_TRUE(ran.empty());
    world.Step(1 / 60.f);
    EXPECT_EQ(ran, (std::vector<std::string>{"before root"}));

    testing_support::LogCapture log;
    KelvaneManager::DoLater([&] { ran.push_back("a"); });
    KelvaneManager::DoLater([&] { throw std::runtime_error("action failed"); });
    // The inner action is queued while the batch runs and must wait for the next frame, so an
    // action that queues itself again can't hold up a frame forever.
    KelvaneManager::DoLater([&] {
        ran.push_back("b");
        KelvaneManager::DoLater([&] { ran.push_back("queued while running"); });
    });
    // DoLater itself runs nothing; the one entry is still "before root".
    EXPECT_EQ(ran.size(), 1u);
    world.Step(1 / 60.f);
    EXPECT_EQ(ran, (std::vector<std::string>{"before root", "a", "b"}));
    EXPECT_TRUE(log.Contains("action failed"));
    world.Step(1 / 60.f);
    EXPECT_EQ(ran.back(), "queued while running");
    world.Run(3);
    // The four entries are "before root", "a", "b" and "queued while running"; the throwing action
    // adds none.
    EXPECT_EQ(ran.size(), 4u);  // each action ran exactly once
}

TEST(KelvaneConfigTest, ParsesIdentityAndSettingsInOrderAndNamesBadLines) {
    const auto config = KelvaneConfig::Parse(
        "# build\n[identity]\nappIdentifier=com.a.b\np4Version=7\nbuildVersion=1.0\nbuildYear=2026\n[settings]\n"
        "adframework.init={\"a\":1}\nfbinit.call=True\n");
    EXPECT_EQ(config.appIdentifier, "com.a.b");
    EXPECT_EQ(config.p4Version, 7);
    // The settings keep file order as a flat list of key, value, key, value, the form that Inflate
    // takes.
    EXPECT_EQ(config.settings, (std::vector<std::string>{"adframework.init", "{\"a\":1}", "fbinit.call", "True"}));
    // In turn: a version that isn't a number, a pair before any section, an unknown section and an
    // unknown key. ADD_FAILURE doesn't leave the loop, so the other inputs are still tried.
    for (const char* bad : {"[identity]\np4Version=seven\n", "key=value\n", "[other]\n", "[identity]\ncolour=red\n"}) {
        try {
            KelvaneConfig::Parse(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
