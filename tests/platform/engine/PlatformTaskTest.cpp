/*
 * Follows a coroutine that awaits a task answered from outside, once with a value and once with an
 * exception. The routine suspends on the task, a closure posted to the main thread completes it,
 * and the next World::Step runs that closure and resumes the routine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Messages.h"
#include "platform/engine/PlatformTask.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    std::string outcome;
    // No frame has the number -1, so it stands for a routine that has not resumed.
    int resumedAt = -1;

    // The task is taken by value, so the coroutine keeps its own copy while suspended. Copies
    // share one state: the test completes and inspects its own copy.
    Routine Await(PlatformTask<int> task) {
        try {
            const int value = co_await task;
            outcome = "value " + std::to_string(value);
        } catch (const std::exception& e) {
            outcome = std::string("error ") + e.what();
        }
        // Both the value and the exception path lead here, so the frame is recorded either way.
        resumedAt = Time::frameCount();
    }
};

TEST(PlatformTaskTest, AnAwaitingRoutineResumesOnTheFrameAfterTheAnswerWithTheValueOrTheException) {
    struct Case {
        bool fails;
        const char* outcome;
    };
    for (const Case c : {Case{false, "value 7"}, Case{true, "error no store"}}) {
        World world;
        auto& waiter = GameObject::Create("Waiter").AddComponent<Waiter>();
        PlatformTask<int> task;
        auto completion = task.GetCompletion();
        waiter.StartRoutine(waiter.Await(task));
        // Frames without an answer must leave the routine suspended and the outcome empty.
        for (int i = 0; i < 3; ++i) world.Step(1.f / 60.f);
        EXPECT_EQ(waiter.outcome, "");
        // The service answers from its main-thread closure; later answers change nothing.
        PostToMain([&] {
            if (c.fails) completion.SetException(std::make_exception_ptr(std::runtime_error("no store")));
            else completion.SetResult(7);
            completion.SetResult(8);
        });
        // Step raises the frame count by one, so this is the number of the frame that runs the
        // closure, and the routine must resume in that same frame.
        const int answeredAt = Time::frameCount() + 1;
        world.Step(1.f / 60.f);
        EXPECT_EQ(waiter.outcome, c.outcome);
        EXPECT_EQ(waiter.resumedAt, answeredAt);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.IsFaulted(), c.fails);
    }
}

}  // namespace
