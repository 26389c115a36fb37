/*
 * Makes intents through the bridge: "<init>" on the registered class wraps a new DesktopIntent,
 * which then answers for its stored action.
 */
#include "platform/android/DesktopIntent.h"

#include <memory>

namespace android {

namespace {

class IntentClass final : public JavaClassImpl {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
        if (method != "<init>") return JavaClassImpl::CallStatic(method, args);
        // An action that is missing or not text is not an error; the intent then holds empty text.
        const auto* action = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        return std::make_shared<AndroidJavaObject>(std::make_shared<DesktopIntent>(action ? *action : std::string()));
    }
};

}  // namespace

JavaValue DesktopIntent::Call(const std::string& method, const JavaArgs&) {
    if (method == "getAction") return m_action;
    throw AndroidJavaException("java.lang.NoSuchMethodError: no method " + method + " on the intent");
}

// Must run before bridged code looks the class up by name.
void DesktopIntent::Install() { AndroidJavaClass::Register("android.content.Intent", std::make_shared<IntentClass>()); }

}  // namespace android
