/*
 * Shows that work sent from other threads is queued and then run by the main thread during
 * World::Step. The tests join the sending thread before they step the world, so the results need
 * no lock and the state before delivery can be checked.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Messages.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class Receiver : public Component {
public:
    std::vector<std::string> received;
    std::thread::id deliveredOn;
    // Awake runs inside AddComponent, so the handler is registered before the sender thread
    // starts.
    void Awake() override {
        RegisterMessage("onNativeAlertCallback", [this](const std::string& text) {
            received.push_back(text);
            deliveredOn = std::this_thread::get_id();
        });
    }
};

TEST(MessagesTest, MessagesFromAnotherThreadArriveOnTheMainThreadNextFrame) {
    World world;
    auto& r = GameObject::Create("VurnApp").AddComponent<Receiver>();
    std::thread sender([] {
        for (int i = 0; i < 50; ++i) SendMessage("VurnApp", "onNativeAlertCallback", std::to_string(i));
    });
    sender.join();
    // The sender has finished by now, so an empty list means the messages are waiting for a frame.
    EXPECT_TRUE(r.received.empty());
    world.Step(1 / 60.f);
    ASSERT_EQ(r.received.size(), 50u);
    EXPECT_EQ(r.received.front(), "0");
    EXPECT_EQ(r.received.back(), "49");
    EXPECT_EQ(r.deliveredOn, std::this_thread::get_id());
}

TEST(MessagesTest, PostedClosuresRunOnTheMainThreadInOrder) {
    World world;
    std::vector<int> order;
    std::thread poster([&] {
        // The closures refer to the local list, which must outlive the Step that runs them.
        PostToMain([&] { order.push_back(1); });
        PostToMain([&] { order.push_back(2); });
    });
    poster.join();
    world.Step(1 / 60.f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MessagesTest, AMessageToAMissingObjectIsLogged) {
    World world;
    testing_support::LogCapture log;
    SendMessage("Nobody", "method", "x");
    // Sending to a name nobody has must not throw. The complaint is looked for after the frame
    // that delivers.
    world.Step(1 / 60.f);
    EXPECT_TRUE(log.Contains("Nobody"));
}

}  // namespace
