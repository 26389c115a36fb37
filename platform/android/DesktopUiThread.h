// The desktop stand-in for Android's user-interface thread: tasks posted to it run one after
// another, in posting order, on a thread of its own. Android objects that must be built there
// (dialogs) check IsCurrent().
#pragma once

#include <functional>

namespace android {

class DesktopUiThread {
public:
    // Any thread. A task that throws is reported in the engine's log; the thread goes on.
    static void Post(std::function<void()> task);
    // Blocks until every task posted before the call has run (tests).
    static void WaitIdle();
    static bool IsCurrent();
    // Runs what is queued, then ends the thread; the next Post starts a new one.
    static void Stop();
};

}  // namespace android
