#include <gtest/gtest.h>

#include <atomic>

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopSystem.h"
#include "platform/android/DesktopUiThread.h"
#include "platform/engine/World.h"

namespace {

class Runnable final : public android::JavaObjectImpl {
public:
    std::atomic<bool> ran{false}, onUiThread{false};
    android::JavaValue Call(const std::string& method, const android::JavaArgs&) override {
        if (method == "run") {
            onUiThread = android::DesktopUiThread::IsCurrent();
            ran = true;
        }
        return {};
    }
};

TEST(SystemActivityTest, RunOnUiThreadRunsTheRunnableOnTheUiThread) {
    engine::World world;
    android::DesktopSystem::Install();
    auto activity = android::AndroidJavaClass(android::kPlayerClassName)
                        .GetStatic<std::shared_ptr<android::AndroidJavaObject>>("currentActivity");
    auto runnable = std::make_shared<Runnable>();
    activity->Call("runOnUiThread", std::make_shared<android::AndroidJavaObject>(runnable));
    android::DesktopUiThread::WaitIdle();
    EXPECT_TRUE(runnable->ran);
    EXPECT_TRUE(runnable->onUiThread);
    EXPECT_THROW(activity->Call("runOnUiThread"), android::AndroidJavaException);
}

}  // namespace
