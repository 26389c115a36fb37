/*
 * Checks the outlet through which a consumer that arrives late is handed to code that waits for
 * it. A consumer can be set once and never be null; Connect tells the caller whether one is
 * already there and otherwise keeps the listener until SetConsumer calls it. The outlets in
 * KelvaneMain are static, so ResetStatics has to empty them between runs.
 */
#include "framework/Runtime/Outlet.h"

#include <gtest/gtest.h>

#include "framework/Runtime/KelvaneMain.h"

namespace {

using Kelvane::Base::Runtime::IAppLinkConsumer;
using Kelvane::Base::Runtime::KelvaneMain;
using Kelvane::Base::Runtime::Outlet;

struct LinkConsumer : IAppLinkConsumer {
    void Refresh(const std::string&) override {}
};

TEST(Outlet, TheConsumerIsSetOnceAndNeverNull) {
    Outlet<IAppLinkConsumer> outlet;
    EXPECT_EQ(outlet.Consumer(), nullptr);
    try {
        outlet.SetConsumer(nullptr);
        FAIL() << "null accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Consumer cannot be null");
    }
    // The refused null hasn't used up the single slot, so a real consumer is still accepted.
    const auto first = std::make_shared<LinkConsumer>();
    outlet.SetConsumer(first);
    try {
        outlet.SetConsumer(std::make_shared<LinkConsumer>());
        FAIL() << "second consumer accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Consumer already set.");
    }
    // The refused second consumer leaves the first in place.
    EXPECT_EQ(outlet.Consumer(), first);
}

TEST(Outlet, OnlyTheLastListenerWaitingIsCalledAndOnlyOnce) {
    Outlet<IAppLinkConsumer> outlet;
    int firstCalls = 0, secondCalls = 0;
    EXPECT_FALSE(outlet.Connect([&] { ++firstCalls; }));
    // The outlet holds one listener, so this replaces the first, which is then never called.
    EXPECT_FALSE(outlet.Connect([&] { ++secondCalls; }));
    // A refused null must not wake the listener either, as there would be no consumer for it to
    // use.
    EXPECT_THROW(outlet.SetConsumer(nullptr), std::invalid_argument);
    EXPECT_EQ(secondCalls, 0);
    outlet.SetConsumer(std::make_shared<LinkConsumer>());
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_THROW(outlet.SetConsumer(std::make_shared<LinkConsumer>()), std::logic_error);
    EXPECT_EQ(secondCalls, 1);
}

TEST(Outlet, ConnectingWhenAConsumerIsThereNeitherKeepsNorCallsTheListener) {
    Outlet<IAppLinkConsumer> outlet;
    outlet.SetConsumer(std::make_shared<LinkConsumer>());
    int calls = 0;
    // True means the caller can use the consumer at once, so a callback as well would make it do
    // its work twice.
    EXPECT_TRUE(outlet.Connect([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
}

TEST(KelvaneMain, TheOutletsStartUnconnectedAndResetWithTheProcessState) {
    EXPECT_EQ(KelvaneMain::AppInstanceIdOutlet.Consumer(), nullptr);
    EXPECT_EQ(KelvaneMain::RemoteConfigOutlet.Consumer(), nullptr);
    KelvaneMain::AppLinkOutlet.SetConsumer(std::make_shared<LinkConsumer>());
    // Without the reset the outlet would stay taken, and the next SetConsumer would throw.
    KelvaneMain::ResetStatics();
    EXPECT_EQ(KelvaneMain::AppLinkOutlet.Consumer(), nullptr);
}

}  // namespace
