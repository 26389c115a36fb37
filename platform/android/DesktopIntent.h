// The desktop stand-in for "android.content.Intent": made with "<init>"(action), it answers
// "getAction".
#pragma once

#include <string>

#include "platform/android/AndroidJava.h"

namespace android {

class DesktopIntent final : public JavaObjectImpl {
public:
    explicit DesktopIntent(std::string action) : m_action(std::move(action)) {}
    JavaValue Call(const std::string& method, const JavaArgs& args) override;
    const std::string& action() const { return m_action; }

    // Registers the class.
    static void Install();

private:
    std::string m_action;
};

}  // namespace android
