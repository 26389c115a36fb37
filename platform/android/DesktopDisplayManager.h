// The desktop stand-in for Android's display manager: display listeners registered with it hear
// "onDisplayChanged" from the manager's own thread (as Android calls listeners registered without
// a handler) whenever the screen size changes or NotifyDisplayChanged is called.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/android/AndroidJava.h"

namespace android {

class DesktopDisplayManager final : public JavaObjectImpl, public std::enable_shared_from_this<DesktopDisplayManager> {
public:
    static constexpr int kDefaultDisplay = 0;

    // The one manager of the process.
    static const std::shared_ptr<DesktopDisplayManager>& Instance();
    ~DesktopDisplayManager() override;

    // "registerDisplayListener"(listener, handler) and "unregisterDisplayListener"(listener). Called
    // on the main thread.
    JavaValue Call(const std::string& method, const JavaArgs& args) override;

    // Any thread: every listener hears onDisplayChanged(displayId), from the manager's thread.
    void NotifyDisplayChanged(int displayId);
    std::size_t listenerCount() const;
    // Ends the thread and forgets every listener.
    void Stop();

private:
    struct Watch;
    void Run(std::stop_token stop);
    void StartIfIdle();

    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::vector<std::shared_ptr<AndroidJavaObject>> m_listeners;
    std::deque<int> m_changes;
    std::shared_ptr<Watch> m_watch;
    std::jthread m_thread;
};

}  // namespace android
