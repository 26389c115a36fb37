// The Android side that native alerts need, for tests: the running activity ("runOnUiThread",
// "startActivity") and the player class that hands it out.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopUiThread.h"

namespace testing_support {

// The running activity as far as alerts need it: "runOnUiThread" and "startActivity".
class FakeActivity final : public android::JavaObjectImpl {
public:
    android::JavaValue Call(const std::string& method, const android::JavaArgs& args) override {
        const auto object = std::get<std::shared_ptr<android::AndroidJavaObject>>(args.at(0));
        if (method == "runOnUiThread") {
            android::DesktopUiThread::Post([object] { object->Call("run"); });
            return {};
        }
        if (method == "startActivity") {
            std::lock_guard lock(mutex);
            started.push_back(object->Call<std::string>("getAction"));
            return {};
        }
        throw android::AndroidJavaException("java.lang.NoSuchMethodError: " + method);
    }
    std::mutex mutex;
    std::vector<std::string> started;
};

class FakePlayer final : public android::JavaClassImpl {
public:
    explicit FakePlayer(std::shared_ptr<FakeActivity> activity)
        : m_activity(std::make_shared<android::AndroidJavaObject>(std::move(activity))) {}
    android::JavaValue GetStatic(const std::string& field) override {
        if (field == "currentActivity") return m_activity;
        return JavaClassImpl::GetStatic(field);
    }

private:
    std::shared_ptr<android::AndroidJavaObject> m_activity;
};

}  // namespace testing_support
