// The desktop stand-in for the running Android activity and its extension: it answers "awake",
// "removeVarnelSplash", the four "getSafeInset*" getters (from the --safe-insets setting, 0 by
// default), "showShareSheet" (logged; the picture is kept in the data folder) and "moveTaskToBack"
// (logged, and handed to the window, which minimises; the game runs on).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/AndroidJava.h"

namespace android {

struct SafeInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
};

class DesktopActivity final : public JavaObjectImpl {
public:
    JavaValue Call(const std::string& method, const JavaArgs& args) override;

    // The activity behind `kPlayerClassName`'s "currentActivity"; installed on first use.
    static DesktopActivity& Install();
    static DesktopActivity& Current();

    void SetSafeInsets(SafeInsets insets) { m_insets = insets; }
    SafeInsets safeInsets() const { return m_insets; }
    // Parses "T,B,L,R" (non-negative pixels); false for anything else.
    static bool ParseSafeInsets(const std::string& text, SafeInsets& out);

    // What the game asked of the activity, in order, for tests and the headless summary.
    const std::vector<std::string>& calls() const { return m_calls; }
    bool splashRemoved() const { return m_splashRemoved; }
    // What "moveTaskToBack" does beyond its log line: the desktop window minimises itself.
    void SetMoveTaskToBackHandler(std::function<void()> handler) { m_moveTaskToBack = std::move(handler); }

private:
    SafeInsets m_insets;
    std::vector<std::string> m_calls;
    bool m_splashRemoved = false;
    std::function<void()> m_moveTaskToBack;
};

}  // namespace android
