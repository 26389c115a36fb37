/*
 * Runs coroutine routines on a host component and checks when they advance. StartRoutine runs a
 * body up to its first wait, and the world's frames then resume it whenever that wait is over.
 * Routines report through the host's fields or through references to the test's locals, so each
 * test starts them, runs some frames and reads the results. Frames are a sixtieth of a second
 * here, which is how seconds turn into frame counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

class Host : public Component {
public:
    std::vector<int> frames;
    int childSteps = 0;

    Routine EveryFrame() {
        while (true) {
            frames.push_back(Time::frameCount());
            co_await NextFrame{};
        }
    }
    Routine Child() {
        ++childSteps;
        co_await NextFrame{};
        ++childSteps;
    }
    // The coroutine keeps the reference, not a copy of the flag, so the caller's variable must
    // outlive the routine.
    Routine Parent(bool& reached) {
        co_await Child();
        reached = true;
    }
    Routine Timed(float& doneAt) {
        co_await Seconds{1.0f};
        doneAt = Time::time();
    }
    Routine RealTimed(float& doneAt) {
        co_await RealSeconds{1.0f};
        doneAt = Time::unscaledTime();
    }
};

struct RoutineTest : ::testing::Test {
    // Declared before host because members are initialised in this order, and host's object needs
    // a world to be created in.
    World world;
    Host& host = GameObject::Create("host").AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    host.StartRoutine(host.EveryFrame());
    EXPECT_EQ(host.frames, (std::vector<int>{0}));
    world.Run(3);
    EXPECT_EQ(host.frames, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    host.StartRoutine(host.EveryFrame());
    world.Run(2);
    host.gameObject().SetActive(false);
    world.Run(2);
    EXPECT_EQ(host.frames.size(), 3u);
    host.gameObject().SetActive(true);
    host.StartRoutine(host.EveryFrame());
    // Three entries from the first routine plus one from the new routine's immediate run make 4.
    // The count is taken now because host must not be read once its object is destroyed.
    const auto before = host.frames.size();
    Destroy(host.gameObject());
    world.Run(3);
    EXPECT_EQ(world.routineCount(), 0u);
    EXPECT_EQ(before, 4u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    const RoutineId a = host.StartRoutine(host.EveryFrame());
    host.StartRoutine(host.EveryFrame());
    host.StopRoutine(a);
    world.Run(2);
    EXPECT_EQ(host.frames.size(), 4u);  // two first runs, then one routine for two frames
}

TEST_F(RoutineTest, AParentWaitsForItsChild) {
    bool reached = false;
    host.StartRoutine(host.Parent(reached));
    // The child's first half already runs inside StartRoutine, while the parent stays suspended
    // until the child has finished.
    EXPECT_EQ(host.childSteps, 1);
    EXPECT_FALSE(reached);
    world.Run(3);
    EXPECT_EQ(host.childSteps, 2);
    EXPECT_TRUE(reached);
}

TEST_F(RoutineTest, ScaledWaitsFreezeWithTimeButRealWaitsDoNot) {
    float scaledDone = -1, realDone = -1;
    Time::SetTimeScale(0);
    host.StartRoutine(host.Timed(scaledDone));
    host.StartRoutine(host.RealTimed(realDone));
    // At scale 0 these 120 frames add two real seconds but no scaled time, so the scaled wait
    // still holds its -1 marker.
    world.Run(120);
    EXPECT_LT(scaledDone, 0);
    EXPECT_GE(realDone, 1.0f);
    Time::SetTimeScale(1);
    world.Run(61);
    EXPECT_GE(scaledDone, 1.0f);
}

TEST_F(RoutineTest, InvokeRepeatingFiresOnScheduleUntilCancelled) {
    int calls = 0;
    host.InvokeRepeating(
        "Poll", [&] { ++calls; }, 3.f, 3.f);
    // The first call is due after 3 seconds, or 180 frames. Frame 179 is just short of it, frame
    // 181 just past it, and the second call falls at frame 360.
    world.Run(60 * 3 - 1);
    EXPECT_EQ(calls, 0);
    world.Run(2);
    EXPECT_EQ(calls, 1);
    world.Run(60 * 3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(host.IsInvoking("Poll"));
    host.CancelInvoke("Poll");
    world.Run(60 * 6);
    EXPECT_EQ(calls, 2);
}

}  // namespace
